#include "libs/splash/VQ_SplScr.h"

#include <memory>
#include <string>

#include "libs/splash/frmSplash.h"
#include "platform/automation/class_table.h"
#include "platform/forms/event_loop.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/variant.h"

namespace {

// Added to a negative interval to bridge midnight in the repaint timer.
constexpr float kSecondsPerDay = 86400.0f;

frmSplash& Window() {
    return SplashWindow();
}
// Indexes the window's label array; the callers pass frmSplash constants such as kCopyright.
forms::Label& Item(int16_t index) {
    return Window().lbl(index);
}

// Converts text such as "100" to 100 through runtime::CInt on a Variant, so the rules and failures
// of that conversion apply.
int16_t LimitFromText(const std::string& text) {
    return runtime::CInt(runtime::Variant(text));
}

}  // namespace

VQ_SplScr::VQ_SplScr() {
    // Reading the fonts loads the window, so that every later setter finds it ready.
    Window().FontOf(Window().lblProductName());
    Window().FontOf(Window().lblVersion());
    Window().FontOf(Item(frmSplash::kCopyright));
    // The brand label starts with an empty caption until a caller sets one.
    VqSplashBrandText("");
    // The late-bound members are entered only when the object is first used, through this
    // callback.
    EnterMembersOnFirstUse([this] { EnterLateBoundMembers(); });
}

void VQ_SplScr::VqSplashShow() {
    Window().Display();
}

void VQ_SplScr::VqSplashHide() {
    forms::Unload(Window());
}

bool VQ_SplScr::VqSplashCenter() {
    return Window().Center();
}
void VQ_SplScr::VqSplashCenter(bool value) {
    Window().Center(value);
}

// The value is kept in left_pos_ as well as applied to the window; VqSplashTopPos does the same
// with top_pos_.
void VQ_SplScr::VqSplashLeftPos(float value) {
    left_pos_ = value;
    Window().LeftPos(value);
}

void VQ_SplScr::VqSplashTopPos(float value) {
    top_pos_ = value;
    Window().TopPos(value);
}

forms::StdFontRef VQ_SplScr::VqSplashProgressBarFont() {
    return Window().FontOf(Window().VQpgb());
}
void VQ_SplScr::VqSplashProgressBarFont(const forms::StdFontRef& value) {
    Window().SetFontOf(Window().VQpgb(), value);
}

// The limits are stored as numbers but exposed as text. A maximum of 100 reads back as "100", and
// the setter converts through LimitFromText.
std::string VQ_SplScr::VqSplashProgressBarMax() {
    return std::to_string(Window().ProgressBarMax());
}
void VQ_SplScr::VqSplashProgressBarMax(const std::string& value) {
    Window().ProgressBarMax(LimitFromText(value));
}

std::string VQ_SplScr::VqSplashProgressBarMin() {
    return std::to_string(Window().ProgressBarMin());
}
void VQ_SplScr::VqSplashProgressBarMin(const std::string& value) {
    Window().ProgressBarMin(LimitFromText(value));
}

bool VQ_SplScr::VqSplashProgressBarVisible() {
    return Window().VQpgb().Visible();
}
// Resize runs after the visibility change so the window's layout accounts for the bar being shown
// or hidden.
void VQ_SplScr::VqSplashProgressBarVisible(bool value) {
    Window().VQpgb().SetVisible(value);
    Window().Resize();
}

int16_t VQ_SplScr::VqSplashProgressBarValue() {
    return Window().VQpgb().Value();
}

// The time of day wraps at midnight; an interval across it is taken from the day before, so that
// the limit keeps working instead of waiting for the clock to pass the old time again.
void VQ_SplScr::VqSplashProgressBarValue(int16_t value) {
    frmSplash& window = Window();
    // The bar's value is set on every call; only the repaint is limited.
    window.VQpgb().SetValue(value);
    auto now = static_cast<float>(runtime::CurrentClock().SecondsSinceMidnight());
    float elapsed = now - last_repaint_;
    // Worked case: last_repaint_ at 86399.5 and now at 0.7 give -86398.8, and adding 86400 gives
    // 1.2, so the window repaints.
    if (elapsed < 0.0f) elapsed += kSecondsPerDay;
    if (elapsed > 1.0f) {
        window.Refresh();
        last_repaint_ = now;
    }
    // Events are processed on every call, so the window stays responsive between repaints.
    forms::DoEvents();
}

std::string VQ_SplScr::VqSplashProgressBarText() {
    return Window().ProgressBarText();
}
void VQ_SplScr::VqSplashProgressBarText(const std::string& value) {
    Window().ProgressBarText(value);
}

forms::Color VQ_SplScr::VqSplashProgressBarTextColor() {
    return Window().VQpgb().TextColor();
}
void VQ_SplScr::VqSplashProgressBarTextColor(forms::Color value) {
    Window().VQpgb().SetTextColor(value);
}
forms::Color VQ_SplScr::VqSplashProgressBarBackColor() {
    return Window().VQpgb().BackColor();
}
void VQ_SplScr::VqSplashProgressBarBackColor(forms::Color value) {
    Window().VQpgb().SetBackColor(value);
}
forms::Color VQ_SplScr::VqSplashProgressBarBarColor() {
    return Window().VQpgb().BarColor();
}
void VQ_SplScr::VqSplashProgressBarBarColor(forms::Color value) {
    Window().VQpgb().SetBarColor(value);
}
forms::Color VQ_SplScr::VqSplashBackColor() {
    return Window().BackColor();
}
void VQ_SplScr::VqSplashBackColor(forms::Color value) {
    Window().SetBackColor(value);
}

// The window takes the picture's size at its next layout pass.
void VQ_SplScr::VqSplashPicture(forms::PictureRef value) {
    // The copy into picture_ must happen before the move, because value is moved into the window
    // next.
    picture_ = value;
    Window().pic().SetPicture(std::move(value));
}

forms::StdFontRef VQ_SplScr::VqSplashProductFont() {
    return Window().FontOf(Window().lblProductName());
}
void VQ_SplScr::VqSplashProductFont(const forms::StdFontRef& value) {
    Window().SetFontOf(Window().lblProductName(), value);
}
forms::Color VQ_SplScr::VqSplashProductColor() {
    return Window().lblProductName().ForeColor();
}
void VQ_SplScr::VqSplashProductColor(forms::Color value) {
    Window().lblProductName().SetForeColor(value);
}
std::string VQ_SplScr::VqSplashProductText() {
    return Window().lblProductName().Caption();
}
void VQ_SplScr::VqSplashProductText(const std::string& value) {
    Window().lblProductName().SetCaption(value);
}

forms::StdFontRef VQ_SplScr::VqSplashVersionFont() {
    return Window().FontOf(Window().lblVersion());
}
void VQ_SplScr::VqSplashVersionFont(const forms::StdFontRef& value) {
    Window().SetFontOf(Window().lblVersion(), value);
}
forms::Color VQ_SplScr::VqSplashVersionColor() {
    return Window().lblVersion().ForeColor();
}
void VQ_SplScr::VqSplashVersionColor(forms::Color value) {
    Window().lblVersion().SetForeColor(value);
}
std::string VQ_SplScr::VqSplashVersionText() {
    return Window().lblVersion().Caption();
}
void VQ_SplScr::VqSplashVersionText(const std::string& value) {
    Window().lblVersion().SetCaption(value);
}

forms::Color VQ_SplScr::VqSplashCopyrightColor() {
    return Item(frmSplash::kCopyright).ForeColor();
}
void VQ_SplScr::VqSplashCopyrightColor(forms::Color value) {
    Item(frmSplash::kCopyright).SetForeColor(value);
}
std::string VQ_SplScr::VqSplashCopyrightText() {
    return Item(frmSplash::kCopyright).Caption();
}
void VQ_SplScr::VqSplashCopyrightText(const std::string& value) {
    Item(frmSplash::kCopyright).SetCaption(value);
}

forms::Color VQ_SplScr::VqSplashCompanyColor() {
    return Item(frmSplash::kCompany).ForeColor();
}
void VQ_SplScr::VqSplashCompanyColor(forms::Color value) {
    Item(frmSplash::kCompany).SetForeColor(value);
}
std::string VQ_SplScr::VqSplashCompanyText() {
    return Item(frmSplash::kCompany).Caption();
}
void VQ_SplScr::VqSplashCompanyText(const std::string& value) {
    Item(frmSplash::kCompany).SetCaption(value);
}
forms::StdFontRef VQ_SplScr::VqSplashCompanyFont() {
    return Window().FontOf(Item(frmSplash::kCompany));
}
void VQ_SplScr::VqSplashCompanyFont(const forms::StdFontRef& value) {
    Window().SetFontOf(Item(frmSplash::kCompany), value);
}

forms::Color VQ_SplScr::VqSplashLicense1Color() {
    return Item(frmSplash::kLicense1).ForeColor();
}
void VQ_SplScr::VqSplashLicense1Color(forms::Color value) {
    Item(frmSplash::kLicense1).SetForeColor(value);
}
std::string VQ_SplScr::VqSplashLicense1Text() {
    return Item(frmSplash::kLicense1).Caption();
}
void VQ_SplScr::VqSplashLicense1Text(const std::string& value) {
    Item(frmSplash::kLicense1).SetCaption(value);
}
forms::Color VQ_SplScr::VqSplashLicense2Color() {
    return Item(frmSplash::kLicense2).ForeColor();
}
void VQ_SplScr::VqSplashLicense2Color(forms::Color value) {
    Item(frmSplash::kLicense2).SetForeColor(value);
}
std::string VQ_SplScr::VqSplashLicense2Text() {
    return Item(frmSplash::kLicense2).Caption();
}
void VQ_SplScr::VqSplashLicense2Text(const std::string& value) {
    Item(frmSplash::kLicense2).SetCaption(value);
}
forms::Color VQ_SplScr::VqSplashLicense3Color() {
    return Item(frmSplash::kLicense3).ForeColor();
}
void VQ_SplScr::VqSplashLicense3Color(forms::Color value) {
    Item(frmSplash::kLicense3).SetForeColor(value);
}
std::string VQ_SplScr::VqSplashLicense3Text() {
    return Item(frmSplash::kLicense3).Caption();
}
void VQ_SplScr::VqSplashLicense3Text(const std::string& value) {
    Item(frmSplash::kLicense3).SetCaption(value);
}

forms::StdFontRef VQ_SplScr::VqSplashLabelFont() {
    return Window().FontOf(Item(frmSplash::kCopyright));
}
void VQ_SplScr::VqSplashLabelFont(const forms::StdFontRef& value) {
    for (int16_t item : {frmSplash::kCopyright, frmSplash::kLicense1, frmSplash::kLicense2,
                         frmSplash::kLicense3}) {
        Window().SetFontOf(Item(item), value);
    }
}

// DontMoveProgressBar(true) keeps an explicit position. Width and height setters leave that flag
// alone.
void VQ_SplScr::VqSplashProgressBarTopPos(int32_t value) {
    Window().VQpgb().SetTop(value);
    Window().DontMoveProgressBar(true);
}
int32_t VQ_SplScr::VqSplashProgressBarTopPos() {
    return Window().VQpgb().Top();
}
void VQ_SplScr::VqSplashProgressBarLeftPos(int32_t value) {
    Window().VQpgb().SetLeft(value);
    Window().DontMoveProgressBar(true);
}
int32_t VQ_SplScr::VqSplashProgressBarLeftPos() {
    return Window().VQpgb().Left();
}
void VQ_SplScr::VqSplashProgressBarWidth(int32_t value) {
    Window().VQpgb().SetWidth(value);
}
int32_t VQ_SplScr::VqSplashProgressBarWidth() {
    return Window().VQpgb().Width();
}
void VQ_SplScr::VqSplashProgressBarHeight(int32_t value) {
    Window().VQpgb().SetHeight(value);
}
int32_t VQ_SplScr::VqSplashProgressBarHeight() {
    return Window().VQpgb().Height();
}

void VQ_SplScr::VqSplashBorderWidth(int16_t value) {
    Window().FrameWidth(value);
}
int16_t VQ_SplScr::VqSplashBorderWidth() {
    return Window().FrameWidth();
}

// top chooses between Top and Left. Either way the item is flagged so the window does not move it
// later.
void VQ_SplScr::PlaceItem(int16_t item, bool top, int32_t value) {
    if (top) {
        Item(item).SetTop(value);
    } else {
        Item(item).SetLeft(value);
    }
    Window().DontMoveItem(item, true);
}

void VQ_SplScr::VqSplashCopyrightTop(int32_t value) {
    PlaceItem(frmSplash::kCopyright, true, value);
}
int32_t VQ_SplScr::VqSplashCopyrightTop() {
    return Item(frmSplash::kCopyright).Top();
}
void VQ_SplScr::VqSplashCopyrightLeft(int32_t value) {
    PlaceItem(frmSplash::kCopyright, false, value);
}
int32_t VQ_SplScr::VqSplashCopyrightLeft() {
    return Item(frmSplash::kCopyright).Left();
}
void VQ_SplScr::VqSplashCompanyTop(int32_t value) {
    PlaceItem(frmSplash::kCompany, true, value);
}
int32_t VQ_SplScr::VqSplashCompanyTop() {
    return Item(frmSplash::kCompany).Top();
}
void VQ_SplScr::VqSplashCompanyLeft(int32_t value) {
    PlaceItem(frmSplash::kCompany, false, value);
}
int32_t VQ_SplScr::VqSplashCompanyLeft() {
    return Item(frmSplash::kCompany).Left();
}
void VQ_SplScr::VqSplashLicense1Top(int32_t value) {
    PlaceItem(frmSplash::kLicense1, true, value);
}
int32_t VQ_SplScr::VqSplashLicense1Top() {
    return Item(frmSplash::kLicense1).Top();
}
void VQ_SplScr::VqSplashLicense1Left(int32_t value) {
    PlaceItem(frmSplash::kLicense1, false, value);
}
int32_t VQ_SplScr::VqSplashLicense1Left() {
    return Item(frmSplash::kLicense1).Left();
}
void VQ_SplScr::VqSplashLicense2Top(int32_t value) {
    PlaceItem(frmSplash::kLicense2, true, value);
}
int32_t VQ_SplScr::VqSplashLicense2Top() {
    return Item(frmSplash::kLicense2).Top();
}
void VQ_SplScr::VqSplashLicense2Left(int32_t value) {
    PlaceItem(frmSplash::kLicense2, false, value);
}
int32_t VQ_SplScr::VqSplashLicense2Left() {
    return Item(frmSplash::kLicense2).Left();
}
void VQ_SplScr::VqSplashLicense3Top(int32_t value) {
    PlaceItem(frmSplash::kLicense3, true, value);
}
int32_t VQ_SplScr::VqSplashLicense3Top() {
    return Item(frmSplash::kLicense3).Top();
}
void VQ_SplScr::VqSplashLicense3Left(int32_t value) {
    PlaceItem(frmSplash::kLicense3, false, value);
}
int32_t VQ_SplScr::VqSplashLicense3Left() {
    return Item(frmSplash::kLicense3).Left();
}

// Product, version and brand positions are set directly, without the don't-move flag that
// PlaceItem sets.
void VQ_SplScr::VqSplashProductTop(int32_t value) {
    Window().lblProductName().SetTop(value);
}
int32_t VQ_SplScr::VqSplashProductTop() {
    return Window().lblProductName().Top();
}
void VQ_SplScr::VqSplashProductLeft(int32_t value) {
    Window().lblProductName().SetLeft(value);
}
int32_t VQ_SplScr::VqSplashProductLeft() {
    return Window().lblProductName().Left();
}
void VQ_SplScr::VqSplashVersionTop(int32_t value) {
    Window().lblVersion().SetTop(value);
}
int32_t VQ_SplScr::VqSplashVersionTop() {
    return Window().lblVersion().Top();
}
void VQ_SplScr::VqSplashVersionLeft(int32_t value) {
    Window().lblVersion().SetLeft(value);
}
int32_t VQ_SplScr::VqSplashVersionLeft() {
    return Window().lblVersion().Left();
}

void VQ_SplScr::VqSplashMousePointer(int16_t value) {
    Window().SetMousePointer(value);
}
int16_t VQ_SplScr::VqSplashMousePointer() {
    return Window().MousePointer();
}

forms::Color VQ_SplScr::VqSplashBrandColor() {
    return Item(frmSplash::kBrand).ForeColor();
}
void VQ_SplScr::VqSplashBrandColor(forms::Color value) {
    Item(frmSplash::kBrand).SetForeColor(value);
}
std::string VQ_SplScr::VqSplashBrandText() {
    return Item(frmSplash::kBrand).Caption();
}
void VQ_SplScr::VqSplashBrandText(const std::string& value) {
    Item(frmSplash::kBrand).SetCaption(value);
}
forms::StdFontRef VQ_SplScr::VqSplashBrandFont() {
    return Window().FontOf(Item(frmSplash::kBrand));
}
void VQ_SplScr::VqSplashBrandFont(const forms::StdFontRef& value) {
    Window().SetFontOf(Item(frmSplash::kBrand), value);
}
void VQ_SplScr::VqSplashBrandTop(int32_t value) {
    Item(frmSplash::kBrand).SetTop(value);
}
int32_t VQ_SplScr::VqSplashBrandTop() {
    return Item(frmSplash::kBrand).Top();
}
void VQ_SplScr::VqSplashBrandLeft(int32_t value) {
    Item(frmSplash::kBrand).SetLeft(value);
}
int32_t VQ_SplScr::VqSplashBrandLeft() {
    return Item(frmSplash::kBrand).Left();
}

// Each creation through the class table makes a new VQ_SplScr, whose constructor loads the window
// before any property is used.
void RegisterSplScrClass() {
    automation::RegisterClass(VQ_SplScr::kProgId, VQ_SplScr::kClassId,
                              [] { return std::make_shared<VQ_SplScr>(); });
}
