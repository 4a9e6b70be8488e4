#include "controls/propwin/VqWaveHand.h"

#include "controls/propwin/hand_pictures.h"

namespace propwin {

using runtime::Variant;

VqWaveHand::VqWaveHand() : PropWinControl(kWaveHand) {
    AddProperty(
        "TimerEnabled", 1, [this](auto) { return Variant(TimerEnabled()); },
        [this](auto, const Variant& v) { SetTimerEnabled(v.ToBool()); });
    AddProperty(
        "TimerIntervall", 2, [this](auto) { return Variant(TimerIntervall()); },
        [this](auto, const Variant& v) { SetTimerIntervall(v.ToInt32()); });
}

void VqWaveHand::Build() {
    timer_ = AddChild<forms::Timer>("Timer");
    timer_->SetEnabled(false);
    timer_->SetInterval(kDefaultInterval);
    pic_finger_ = AddChild<forms::PictureBox>("picFinger");
    pic_finger_->Move(0, 0, 480, 480);
    pic_finger_->SetBorderStyle(0);
    pic_finger_->SetPicture(StillHandPicture());
    iml_fingers_ = AddChild<forms::ImageList>("imlFingers");
    iml_fingers_->SetImageSize(32, 32);
    for (int frame = 1; frame <= kHandFrames; ++frame) iml_fingers_->AddImage(-1, {}, HandFramePicture(frame));
    timer_->Tick.Connect(WhileAlive([this] { Tick(); }));
}

forms::PictureBox& VqWaveHand::PictureBox() const {
    Extender();
    return *pic_finger_;
}

forms::ImageList& VqWaveHand::Frames() const {
    Extender();
    return *iml_fingers_;
}

bool VqWaveHand::TimerEnabled() const {
    Extender();
    return timer_->Enabled();
}

void VqWaveHand::SetTimerEnabled(bool value) {
    Extender();
    timer_->SetEnabled(value);
}

int32_t VqWaveHand::TimerIntervall() const {
    Extender();
    return timer_->Interval();
}

void VqWaveHand::SetTimerIntervall(int32_t value) {
    Extender();
    timer_->SetInterval(value);
    Extender().PropertyChanged("TimerIntervall");
}

void VqWaveHand::Tick() {
    ++counter_;
    pic_finger_->SetPicture(iml_fingers_->ImageItem(counter_).Picture);
    if (counter_ == kHandFrames) counter_ = 0;
}

void VqWaveHand::OnReadProperties(forms::PropertyBag& bag) {
    timer_->SetInterval(bag.ReadProperty("TimerIntervall", kDefaultInterval).ToInt32());
}

void VqWaveHand::OnWriteProperties(forms::PropertyBag& bag) {
    bag.WriteProperty("TimerIntervall", timer_->Interval(), kDefaultInterval);
}

}  // namespace propwin
