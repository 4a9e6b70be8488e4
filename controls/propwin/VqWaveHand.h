#pragma once

#include <cstdint>
#include <memory>

#include "controls/propwin/PropWinControl.h"
#include "platform/forms/image_list.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/timer.h"

namespace propwin {

// A small waving hand: while its timer runs it shows the frames of the wave one after the
// other, by default one every 100 ms. Stopping keeps the frame shown, and starting again goes on
// with the next one. Only the interval is persisted ("TimerIntervall").
class VqWaveHand : public PropWinControl {
public:
    static constexpr int32_t kDefaultInterval = 100;

    VqWaveHand();

    bool TimerEnabled() const;
    void SetTimerEnabled(bool value);
    int32_t TimerIntervall() const;
    // Tells the container that "TimerIntervall" changed; an interval the timer refuses raises 380.
    void SetTimerIntervall(int32_t value);

    // The frame shown last (0 before the first tick and after the last frame of a wave).
    int16_t FrameCounter() const { return counter_; }
    forms::PictureBox& PictureBox() const;
    forms::ImageList& Frames() const;

protected:
    void Build() override;
    void OnReadProperties(forms::PropertyBag& bag) override;
    void OnWriteProperties(forms::PropertyBag& bag) override;

private:
    void Tick();

    std::shared_ptr<forms::Timer> timer_;
    std::shared_ptr<forms::PictureBox> pic_finger_;
    std::shared_ptr<forms::ImageList> iml_fingers_;
    int16_t counter_ = 0;
};

}  // namespace propwin
