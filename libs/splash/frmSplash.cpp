#include "libs/splash/frmSplash.h"

#include <cstdint>

#include "libs/utilities/FormUtility.h"
#include "platform/forms/colors.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/text_metrics.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/errors.h"

namespace {

constexpr int32_t kMargin = 135;
// The picture area's size before a picture is given.
constexpr int32_t kBlankPictureWidth = 4800;
constexpr int32_t kBlankPictureHeight = 3600;

const forms::Color kLightYellow = forms::RGB(255, 255, 128);

// Layout arithmetic on positions that callers may have set anywhere: a result beyond the range
// of a position ends the pass with an overflow instead of wrapping around.
int32_t Position(int64_t value) {
    if (value < INT32_MIN || value > INT32_MAX) runtime::Raise(runtime::err::Overflow);
    return static_cast<int32_t>(value);
}

forms::Font ArialFont(float size, bool bold = false) {
    forms::Font font;
    font.Name = "Arial";
    font.Size = size;
    font.Bold = bold;
    return font;
}

forms::Font ItemFont() { return ArialFont(8.25f); }

// The text lines stand one line of their font apart, the height each auto-sized line takes, so
// that no line reaches into the next: a step shorter than the line would cut off the
// descenders of the line above wherever the line below is opaque.
int32_t LineStep() {
    static const int32_t step = forms::TextHeight(ItemFont());
    return step;
}

void SetUpLabel(forms::Label& label, const forms::Font& font, forms::Color color) {
    label.SetBackStyle(0);
    label.SetFont(font);
    label.SetForeColor(color);
    label.SetAutoSize(true);
}

}  // namespace

frmSplash::frmSplash() : forms::Form("frmSplash") {
    Load.Connect([this] { FrameWidth(45); });
    QueryUnload.Connect([](bool& cancel, int16_t mode) {
        if (mode == forms::unload_mode::FormControlMenu) cancel = true;
    });
}

void frmSplash::CreateControls() {
    fonts_.clear();
    SetBorderStyle(forms::form_border::None);
    SetControlBox(false);
    SetMinButton(false);
    SetMaxButton(false);
    SetShowInTaskbar(false);
    SetBackColor(forms::color::Desktop);

    auto area = Add<forms::PictureBox>("pic");
    area->SetBorderStyle(0);
    area->Move(frame_width_, frame_width_, kBlankPictureWidth, kBlankPictureHeight);
    area->SetAutoSize(true);

    auto bar = Add<forms::ProgressBar>("VQpgb", -1, area.get());
    bar->Move(kMargin, 0, 2625, 225);
    bar->SetBackColor(forms::color::ButtonFace);
    bar->SetTextColor(forms::color::WindowText);
    bar->SetBarColor(forms::RGB(0, 0, 255));
    forms::Font bar_font;
    bar_font.Name = "MS Sans Serif";
    bar_font.Size = 8.25f;
    bar->SetFont(bar_font);

    for (int16_t i = 0; i <= kBrand; ++i) {
        auto item = Add<forms::Label>("lbl", i, area.get());
        bool yellow = i <= kLicense1;
        SetUpLabel(*item, ItemFont(), yellow ? kLightYellow : forms::color::Black);
    }
    lbl(kBrand).Move(3495, 2310, lbl(kBrand).Width(), lbl(kBrand).Height());

    auto version = Add<forms::Label>("lblVersion", -1, area.get());
    SetUpLabel(*version, ArialFont(12.0f, true), kLightYellow);
    version->Move(kMargin, 945, version->Width(), version->Height());

    auto product = Add<forms::Label>("lblProductName", -1, area.get());
    SetUpLabel(*product, ArialFont(48.0f, true), kLightYellow);
    product->Move(kMargin, 0, product->Width(), product->Height());
}

void frmSplash::Display() {
    Show(forms::FormShow::Modeless);
    Resize();
    forms::DoEvents();
}

void frmSplash::Center(bool value) {
    center_ = value;
    if (center_) {
        CenterOnScreen();
    } else {
        SetLeft(runtime::CLng(left_pos_));
        SetTop(runtime::CLng(top_pos_));
    }
}

void frmSplash::LeftPos(float value) {
    left_pos_ = value;
    if (!center_) SetLeft(runtime::CLng(left_pos_));
}

void frmSplash::TopPos(float value) {
    top_pos_ = value;
    if (!center_) SetTop(runtime::CLng(top_pos_));
}

int16_t frmSplash::ProgressBarMax() const { return VQpgb().Max(); }

void frmSplash::ProgressBarMax(int16_t value) { VQpgb().SetMax(value); }

int16_t frmSplash::ProgressBarMin() const { return VQpgb().Min(); }

void frmSplash::ProgressBarMin(int16_t value) { VQpgb().SetMin(value); }

std::string frmSplash::ProgressBarText() const { return VQpgb().Text(); }

void frmSplash::ProgressBarText(const std::string& value) { VQpgb().SetText(value); }

bool frmSplash::DontMoveItem(int16_t item) const {
    return dont_move_.at(static_cast<size_t>(item));
}

void frmSplash::DontMoveItem(int16_t item, bool value) {
    dont_move_.at(static_cast<size_t>(item)) = value;
}

void frmSplash::FrameWidth(int16_t value) {
    frame_width_ = value;
    pic().SetLeft(value);
    pic().SetTop(value);
    Resize();
}

// Centring runs in every pass whatever Center says, so a window placed with Center off moves
// back to the middle at the next pass.
void frmSplash::Resize() {
    forms::PictureBox& area = pic();
    SetWidth(Position(2 * int64_t{area.Left()} + area.Width()));
    SetHeight(Position(2 * int64_t{area.Top()} + area.Height()));
    if (!dont_move_bar_) {
        VQpgb().SetTop(Position(int64_t{area.Height()} - VQpgb().Height() - kMargin));
    }
    ArrangeItemLabels();
    CenterOnScreen();
}

// The five text lines form one left-aligned block whose widest line ends 135 twips from the
// picture's right edge. Lines a caller placed keep their place and do not widen the block; the
// lines above still stack on them.
void frmSplash::ArrangeItemLabels() {
    const forms::PictureBox& area = pic();
    int32_t block_width = 0;
    for (int16_t i = kCopyright; i <= kLicense3; ++i) {
        if (!DontMoveItem(i) && lbl(i).Width() > block_width) block_width = lbl(i).Width();
    }
    const int32_t block_left = Position(int64_t{area.Width()} - block_width - kMargin);
    for (int16_t i = kCopyright; i <= kLicense3; ++i) {
        if (!DontMoveItem(i)) lbl(i).SetLeft(block_left);
    }
    auto stack = [this](int16_t item, int64_t top) {
        if (!DontMoveItem(item)) lbl(item).SetTop(Position(top));
    };
    stack(kLicense3, int64_t{area.Height()} - lbl(kLicense3).Height() - kMargin);
    const int64_t line = LineStep();
    stack(kLicense2, int64_t{lbl(kLicense3).Top()} - line);
    stack(kLicense1, int64_t{lbl(kLicense2).Top()} - line);
    // The company line stands one empty line above the first free text line.
    stack(kCompany, int64_t{lbl(kLicense1).Top()} - 2 * line);
    stack(kCopyright, int64_t{lbl(kCompany).Top()} - line);
}

void frmSplash::CenterOnScreen() {
    FormUtility().CenterForm(*this, nullptr);
}

forms::StdFontRef frmSplash::FontOf(forms::Control& control) {
    auto& font = fonts_[&control];
    if (!font) {
        font = std::make_shared<forms::StdFont>(control.Font());
        font->Attach(control.shared_from_this());
    }
    return font;
}

void frmSplash::SetFontOf(forms::Control& control, const forms::StdFontRef& font) {
    if (!font) runtime::Raise(runtime::err::ObjectNotSet);
    auto& current = fonts_[&control];
    if (current) current->Detach(&control);
    current = font;
    font->Attach(control.shared_from_this());
}

namespace {

std::shared_ptr<frmSplash>& WindowSlot() {
    thread_local std::shared_ptr<frmSplash> window;
    return window;
}

}  // namespace

frmSplash& SplashWindow() {
    auto& window = WindowSlot();
    if (!window) window = std::make_shared<frmSplash>();
    if (!window->IsLoaded()) forms::Load(*window);
    return *window;
}

void ResetSplashWindow() {
    auto& window = WindowSlot();
    if (window && window->IsLoaded()) forms::Unload(*window);
    window.reset();
}
