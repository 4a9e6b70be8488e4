#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/std_font.h"
#include "platform/automation/dispatch.h"
#include "platform/forms/colors.h"
#include "platform/forms/picture.h"
#include "platform/runtime/object.h"

// The automation face of the start-up window. Nearly every member reads or writes the window
// (or one of its controls) at the moment it is called, so all objects of a thread drive the one
// window and a value set before the window is shown is on screen when it is. Failures reach the
// caller as the error that caused them; what was written before stays written.
// Late-bound callers reach every member by name.
class VQ_SplScr : public automation::DispatchTable {
  public:
    static constexpr const char* kProgId = "VQ_SplashScreen.VQ_SplScr";
    static constexpr const char* kClassId = "{5B0E6A61-3C2F-4D1B-9E3A-7A4C2D9F1E02}";

    VQ_SplScr();

    void VqSplashShow();
    void VqSplashHide();
    bool VqSplashCenter();
    void VqSplashCenter(bool value);
    float VqSplashLeftPos() const { return left_pos_; }
    void VqSplashLeftPos(float value);
    float VqSplashTopPos() const { return top_pos_; }
    void VqSplashTopPos(float value);

    forms::StdFontRef VqSplashProgressBarFont();
    void VqSplashProgressBarFont(const forms::StdFontRef& value);
    // The limits cross as texts: a text that is no number raises 13, one beyond 16 bits 6.
    std::string VqSplashProgressBarMax();
    void VqSplashProgressBarMax(const std::string& value);
    std::string VqSplashProgressBarMin();
    void VqSplashProgressBarMin(const std::string& value);
    bool VqSplashProgressBarVisible();
    void VqSplashProgressBarVisible(bool value);
    int16_t VqSplashProgressBarValue();
    // Moves the bar and lets pending window messages run; the whole window is repainted at
    // most once a second however often the value changes.
    void VqSplashProgressBarValue(int16_t value);
    std::string VqSplashProgressBarText();
    void VqSplashProgressBarText(const std::string& value);
    forms::Color VqSplashProgressBarTextColor();
    void VqSplashProgressBarTextColor(forms::Color value);
    forms::Color VqSplashProgressBarBackColor();
    void VqSplashProgressBarBackColor(forms::Color value);
    forms::Color VqSplashProgressBarBarColor();
    void VqSplashProgressBarBarColor(forms::Color value);
    forms::Color VqSplashBackColor();
    void VqSplashBackColor(forms::Color value);
    // The picture last given, also after the window was unloaded and shows none.
    forms::PictureRef VqSplashPicture() const { return picture_; }
    void VqSplashPicture(forms::PictureRef value);

    forms::StdFontRef VqSplashProductFont();
    void VqSplashProductFont(const forms::StdFontRef& value);
    forms::Color VqSplashProductColor();
    void VqSplashProductColor(forms::Color value);
    std::string VqSplashProductText();
    void VqSplashProductText(const std::string& value);
    forms::StdFontRef VqSplashVersionFont();
    void VqSplashVersionFont(const forms::StdFontRef& value);
    forms::Color VqSplashVersionColor();
    void VqSplashVersionColor(forms::Color value);
    std::string VqSplashVersionText();
    void VqSplashVersionText(const std::string& value);
    forms::Color VqSplashCopyrightColor();
    void VqSplashCopyrightColor(forms::Color value);
    std::string VqSplashCopyrightText();
    void VqSplashCopyrightText(const std::string& value);
    forms::Color VqSplashCompanyColor();
    void VqSplashCompanyColor(forms::Color value);
    std::string VqSplashCompanyText();
    void VqSplashCompanyText(const std::string& value);
    forms::StdFontRef VqSplashCompanyFont();
    void VqSplashCompanyFont(const forms::StdFontRef& value);
    forms::Color VqSplashLicense1Color();
    void VqSplashLicense1Color(forms::Color value);
    std::string VqSplashLicense1Text();
    void VqSplashLicense1Text(const std::string& value);
    forms::Color VqSplashLicense2Color();
    void VqSplashLicense2Color(forms::Color value);
    std::string VqSplashLicense2Text();
    void VqSplashLicense2Text(const std::string& value);
    forms::Color VqSplashLicense3Color();
    void VqSplashLicense3Color(forms::Color value);
    std::string VqSplashLicense3Text();
    void VqSplashLicense3Text(const std::string& value);
    // The font of the copyright line; setting it gives the copyright and the three free text
    // lines that font, the company line keeps its own.
    forms::StdFontRef VqSplashLabelFont();
    void VqSplashLabelFont(const forms::StdFontRef& value);

    // Placing the bar or a text line takes it out of the automatic layout for good.
    void VqSplashProgressBarTopPos(int32_t value);
    int32_t VqSplashProgressBarTopPos();
    void VqSplashProgressBarLeftPos(int32_t value);
    int32_t VqSplashProgressBarLeftPos();
    void VqSplashProgressBarWidth(int32_t value);
    int32_t VqSplashProgressBarWidth();
    void VqSplashProgressBarHeight(int32_t value);
    int32_t VqSplashProgressBarHeight();
    void VqSplashBorderWidth(int16_t value);
    int16_t VqSplashBorderWidth();
    void VqSplashCopyrightTop(int32_t value);
    int32_t VqSplashCopyrightTop();
    void VqSplashCopyrightLeft(int32_t value);
    int32_t VqSplashCopyrightLeft();
    void VqSplashCompanyTop(int32_t value);
    int32_t VqSplashCompanyTop();
    void VqSplashCompanyLeft(int32_t value);
    int32_t VqSplashCompanyLeft();
    void VqSplashLicense1Top(int32_t value);
    int32_t VqSplashLicense1Top();
    void VqSplashLicense1Left(int32_t value);
    int32_t VqSplashLicense1Left();
    void VqSplashLicense2Top(int32_t value);
    int32_t VqSplashLicense2Top();
    void VqSplashLicense2Left(int32_t value);
    int32_t VqSplashLicense2Left();
    void VqSplashLicense3Top(int32_t value);
    int32_t VqSplashLicense3Top();
    void VqSplashLicense3Left(int32_t value);
    int32_t VqSplashLicense3Left();
    void VqSplashProductTop(int32_t value);
    int32_t VqSplashProductTop();
    void VqSplashProductLeft(int32_t value);
    int32_t VqSplashProductLeft();
    void VqSplashVersionTop(int32_t value);
    int32_t VqSplashVersionTop();
    void VqSplashVersionLeft(int32_t value);
    int32_t VqSplashVersionLeft();
    void VqSplashMousePointer(int16_t value);
    int16_t VqSplashMousePointer();

    forms::Color VqSplashBrandColor();
    void VqSplashBrandColor(forms::Color value);
    std::string VqSplashBrandText();
    void VqSplashBrandText(const std::string& value);
    forms::StdFontRef VqSplashBrandFont();
    void VqSplashBrandFont(const forms::StdFontRef& value);
    void VqSplashBrandTop(int32_t value);
    int32_t VqSplashBrandTop();
    void VqSplashBrandLeft(int32_t value);
    int32_t VqSplashBrandLeft();

  private:
    void EnterLateBoundMembers();
    void PlaceItem(int16_t item, bool top, int32_t value);

    forms::PictureRef picture_;
    float left_pos_ = 0.0f;
    float top_pos_ = 0.0f;
    // Seconds since midnight of the last forced repaint of the whole window.
    float last_repaint_ = 0.0f;
};

// Enters VQ_SplScr in the automation class table; may be called any number of times.
void RegisterSplScrClass();
