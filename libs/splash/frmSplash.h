#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/forms/std_font.h"
#include "platform/forms/form.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/progress_bar.h"
#include "platform/forms/simple_controls.h"

// The start-up window: a picture in a thin frame, labels drawn over it and a progress bar. It
// takes the size of its picture, keeps five small text lines as a block in the picture's lower
// right corner unless a caller placed them, stays centred on the screen, and cannot be closed by
// the user. Its own settings (centring, position, the items a caller placed) outlive an unload;
// its controls start again from their first state at every load.
class frmSplash : public forms::Form {
  public:
    // The small text lines the layout places, by their index in the "lbl" array.
    static constexpr int16_t kCopyright = 0;
    static constexpr int16_t kCompany = 1;
    static constexpr int16_t kLicense1 = 2;
    static constexpr int16_t kLicense2 = 3;
    static constexpr int16_t kLicense3 = 4;
    static constexpr int16_t kBrand = 5;
    static constexpr int16_t kPlacedItems = 5;

    frmSplash();

    // Shows the window, lays it out and lets it paint before the caller goes on.
    void Display();

    bool Center() const { return center_; }
    void Center(bool value);
    float LeftPos() const { return left_pos_; }
    void LeftPos(float value);
    float TopPos() const { return top_pos_; }
    void TopPos(float value);
    int16_t ProgressBarMax() const;
    void ProgressBarMax(int16_t value);
    int16_t ProgressBarMin() const;
    void ProgressBarMin(int16_t value);
    std::string ProgressBarText() const;
    void ProgressBarText(const std::string& value);

    // The layout pass: window size from the picture, the bar's top, the text block, centring.
    void Resize();

    bool DontMoveProgressBar() const { return dont_move_bar_; }
    void DontMoveProgressBar(bool value) { dont_move_bar_ = value; }
    bool DontMoveCopyright() const { return dont_move_[kCopyright]; }
    void DontMoveCopyright(bool value) { dont_move_[kCopyright] = value; }
    bool DontMoveCompany() const { return dont_move_[kCompany]; }
    void DontMoveCompany(bool value) { dont_move_[kCompany] = value; }
    bool DontMoveLicense1() const { return dont_move_[kLicense1]; }
    void DontMoveLicense1(bool value) { dont_move_[kLicense1] = value; }
    bool DontMoveLicense2() const { return dont_move_[kLicense2]; }
    void DontMoveLicense2(bool value) { dont_move_[kLicense2] = value; }
    bool DontMoveLicense3() const { return dont_move_[kLicense3]; }
    void DontMoveLicense3(bool value) { dont_move_[kLicense3] = value; }
    // Whether item 0 to 4 stays out of the layout.
    bool DontMoveItem(int16_t item) const;
    void DontMoveItem(int16_t item, bool value);

    int16_t FrameWidth() const { return frame_width_; }
    void FrameWidth(int16_t value);

    forms::PictureBox& pic() const { return Item<forms::PictureBox>("pic"); }
    forms::ProgressBar& VQpgb() const { return Item<forms::ProgressBar>("VQpgb"); }
    forms::Label& lbl(int16_t index) const { return Item<forms::Label>("lbl", index); }
    forms::Label& lblVersion() const { return Item<forms::Label>("lblVersion"); }
    forms::Label& lblProductName() const { return Item<forms::Label>("lblProductName"); }

    // The font object a control uses (one is made from the control's font on first use), and
    // giving a control another font object.
    forms::StdFontRef FontOf(forms::Control& control);
    void SetFontOf(forms::Control& control, const forms::StdFontRef& font);

  protected:
    void CreateControls() override;

  private:
    void ArrangeItemLabels();
    void CenterOnScreen();

    bool center_ = false;
    float left_pos_ = 0.0f;
    float top_pos_ = 0.0f;
    bool dont_move_bar_ = false;
    std::array<bool, kPlacedItems> dont_move_{};
    int16_t frame_width_ = 45;
    std::map<const forms::Control*, forms::StdFontRef> fonts_;
};

// The window of this thread, created and loaded (hidden) on first use and loaded again after an
// unload.
frmSplash& SplashWindow();
// Forgets the window of this thread (between tests).
void ResetSplashWindow();
