/*
 * Builds the program's secondary windows: the splash screen's pictures, fonts and text lines, the
 * about box and the device information window. It draws on picture and text resources and on the
 * global objects of the plug-in declarations. GetVersionText turns the host program's version into
 * the text that both the splash and the about box show. InitSplash raises ObjectNotSet when no
 * splash object exists. ShowAbout instead returns silently when there is no about window, and
 * fills each field in its own error scope, so one failing resource leaves that field as it was and
 * the rest still fill.
 */
#include "framework/window/M_PlugInWindows.h"

#include <memory>
#include <string>

#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"
#include "framework/host/PlugInProgram.h"
#include "framework/window/frmMain.h"
#include "libs/lnsutils/KD_DevInfoWindow.h"
#include "libs/splash/VQ_SplScr.h"
#include "libs/utilities/AboutWindow.h"
#include "libs/utilities/StringTokenizer.h"
#include "platform/forms/colors.h"
#include "platform/lns/object_server.h"
#include "platform/runtime/error_scope.h"
#include "platform/runtime/errors.h"

namespace decl = M_PlugIn_Declarations;

namespace M_PlugInWindows {

namespace {

// Picture resource ids for LoadResPicture; the ids in the 1850s below are text resources.
constexpr int16_t kSplashPicture = 102;
constexpr int16_t kAboutPicture = 103;
constexpr int16_t kSecondAboutPicture = 104;
constexpr int16_t kAboutTitle = 1850;
constexpr int16_t kProductLine = 1851;
constexpr int16_t kManufacturerLine = 1852;
constexpr int16_t kLegalWarning = 1858;
constexpr const char* kSplashFontName = "Tahoma";

// One text line of the splash: colour, text and place, in this order.
using ColorSetter = void (VQ_SplScr::*)(forms::Color);
using TextSetter = void (VQ_SplScr::*)(const std::string&);
using PlaceSetter = void (VQ_SplScr::*)(int32_t);

// Holds pointers to the member setters of one splash line plus that line's position, so SetLine
// can apply any of the splash's line groups in one call.
struct SplashLine {
    ColorSetter Color;
    TextSetter Text;
    PlaceSetter Left;
    PlaceSetter Top;
    int32_t LeftValue;
    int32_t TopValue;
};

// The colour is always set to 0 and is set first, followed by the text, then left and top.
void SetLine(VQ_SplScr& splash, const SplashLine& line, const std::string& text) {
    (splash.*line.Color)(0);
    (splash.*line.Text)(text);
    (splash.*line.Left)(line.LeftValue);
    (splash.*line.Top)(line.TopValue);
}

}  // namespace

// Joins the three version numbers with dots; for example, Major 2, Minor 1 and Revision 7 give
// "2.1.7".
std::string GetVersionText() {
    const auto& program = host::Program();
    return std::to_string(program.Major) + "." + std::to_string(program.Minor) + "." +
           std::to_string(program.Revision);
}

void InitSplash() {
    if (!decl::gobjSplash) runtime::Raise(runtime::err::ObjectNotSet);
    VQ_SplScr& splash = *decl::gobjSplash;
    splash.VqSplashPicture(M_Resources::LoadResPicture(kSplashPicture));
    splash.VqSplashProgressBarVisible(false);
    splash.VqSplashProgressBarBarColor(forms::color::GrayText);
    // The label font is fetched, renamed and written back through its setter. The other fonts
    // below are changed only through the object their getter returns.
    auto label_font = splash.VqSplashLabelFont();
    label_font->Name(kSplashFontName);
    splash.VqSplashLabelFont(label_font);
    splash.VqSplashBorderWidth(15);
    splash.VqSplashBackColor(0);
    SetLine(splash, {&VQ_SplScr::VqSplashBrandColor, &VQ_SplScr::VqSplashBrandText, &VQ_SplScr::VqSplashBrandLeft,
                     &VQ_SplScr::VqSplashBrandTop, 5985, 3795}, "");
    auto brand_font = splash.VqSplashBrandFont();
    brand_font->Name(kSplashFontName);
    brand_font->Bold(true);
    brand_font->Italic(true);
    brand_font->Size(14);
    SetLine(splash, {&VQ_SplScr::VqSplashCopyrightColor, &VQ_SplScr::VqSplashCopyrightText,
                     &VQ_SplScr::VqSplashCopyrightLeft, &VQ_SplScr::VqSplashCopyrightTop, 5835, 5415}, "");
    SetLine(splash, {&VQ_SplScr::VqSplashLicense1Color, &VQ_SplScr::VqSplashLicense1Text,
                     &VQ_SplScr::VqSplashLicense1Left, &VQ_SplScr::VqSplashLicense1Top, 540, 5130}, "");
    SetLine(splash, {&VQ_SplScr::VqSplashLicense2Color, &VQ_SplScr::VqSplashLicense2Text,
                     &VQ_SplScr::VqSplashLicense2Left, &VQ_SplScr::VqSplashLicense2Top, 540, 5415}, "");
    // The status line, written while the program connects.
    SetLine(splash, {&VQ_SplScr::VqSplashLicense3Color, &VQ_SplScr::VqSplashLicense3Text,
                     &VQ_SplScr::VqSplashLicense3Left, &VQ_SplScr::VqSplashLicense3Top, 150, 4200}, "");
    SetLine(splash, {&VQ_SplScr::VqSplashProductColor, &VQ_SplScr::VqSplashProductText,
                     &VQ_SplScr::VqSplashProductLeft, &VQ_SplScr::VqSplashProductTop, 6000, 2595}, "");
    auto product_font = splash.VqSplashProductFont();
    product_font->Size(32);
    product_font->Name(kSplashFontName);
    // The version line gets a leading "v", as in "v2.1.7".
    SetLine(splash, {&VQ_SplScr::VqSplashVersionColor, &VQ_SplScr::VqSplashVersionText,
                     &VQ_SplScr::VqSplashVersionLeft, &VQ_SplScr::VqSplashVersionTop, 6525, 2850},
            "v" + GetVersionText());
    auto version_font = splash.VqSplashVersionFont();
    version_font->Name(kSplashFontName);
    version_font->Size(8);
    version_font->Bold(false);
    SetLine(splash, {&VQ_SplScr::VqSplashCompanyColor, &VQ_SplScr::VqSplashCompanyText,
                     &VQ_SplScr::VqSplashCompanyLeft, &VQ_SplScr::VqSplashCompanyTop, 5835, 5640}, "");
    splash.VqSplashCompanyFont()->Name(kSplashFontName);
}

void ShowAbout(frmMain* Owner) {
    if (!decl::gobjAboutWindow) return;
    AboutWindow& about = *decl::gobjAboutWindow;
    using runtime::ResumeNext;
    ResumeNext([&] { about.Picture = M_Resources::LoadResPicture(kAboutPicture); });
    ResumeNext([&] { about.Title = M_Resources::gLoadResString(kAboutTitle); });
    ResumeNext([&] {
        about.ProductLine = StringTokenizer().FillPlaceholders(M_Resources::gLoadResString(kProductLine),
                                                               {runtime::Variant(GetVersionText())});
    });
    ResumeNext([&] {
        // Cleared first, so the field is empty rather than left over from an earlier call when no
        // object server exists or Version fails.
        about.LnsVersion.clear();
        if (decl::gobjObjectServer) about.LnsVersion = decl::gobjObjectServer->Version();
    });
    ResumeNext([&] { about.ManufacturerLine = M_Resources::gLoadResString(kManufacturerLine); });
    ResumeNext([&] { about.SecondPicture = M_Resources::LoadResPicture(kSecondAboutPicture); });
    ResumeNext([&] { about.LegalWarning = M_Resources::gLoadResString(kLegalWarning); });
    // The second argument is true only when no owner window is given.
    ResumeNext([&] { about.Show(Owner, Owner == nullptr); });
}

void ShowDeviceInfo(frmMain& Form) {
    // The window is owned by this function and destroyed when it returns. It gets the current
    // language offset and the main window's caption before Show.
    auto window = std::make_unique<KD_DevInfoWindow>();
    window->Language(M_Resources::gintLanguageOffset);
    window->FormCaption(Form.Caption());
    window->Show(runtime::Variant(decl::gobjAppDevice), true, &Form);
}

}  // namespace M_PlugInWindows
