// The late-bound members of the splash object, numbered in interface order (a property's two
// accessors share one number). Fonts and the picture are assigned by reference.
#include <memory>
#include <span>

#include "libs/splash/VQ_SplScr.h"

using automation::DispId;
using runtime::Variant;

namespace {

// Nothing goes on to the setter; any other object must be a picture.
forms::PictureRef PictureOf(const Variant& value) {
    auto object = value.ToObject();
    auto picture = std::dynamic_pointer_cast<forms::Picture>(object);
    if (object && !picture) runtime::Raise(runtime::err::TypeMismatch);
    return picture;
}

// Nothing goes on to the setter, which refuses it.
forms::StdFontRef FontOf(const Variant& value) {
    auto object = value.ToObject();
    auto font = std::dynamic_pointer_cast<forms::StdFont>(object);
    if (object && !font) runtime::Raise(runtime::err::TypeMismatch);
    return font;
}

}  // namespace

void VQ_SplScr::EnterLateBoundMembers() {
    // One helper per value type: the member's getter and setter, and how a Variant becomes the
    // setter's argument.
    auto Flag = [this](const char* name, DispId id, bool (VQ_SplScr::*get)(), void (VQ_SplScr::*set)(bool)) {
        AddProperty(
            name, id, [this, get](auto) { return Variant((this->*get)()); },
            [this, set](auto, const Variant& value) { (this->*set)(value.ToBool()); });
    };
    auto Single = [this](const char* name, DispId id, float (VQ_SplScr::*get)() const,
                         void (VQ_SplScr::*set)(float)) {
        AddProperty(
            name, id, [this, get](auto) { return Variant((this->*get)()); },
            [this, set](auto, const Variant& value) { (this->*set)(value.ToSingle()); });
    };
    auto Text = [this](const char* name, DispId id, std::string (VQ_SplScr::*get)(),
                       void (VQ_SplScr::*set)(const std::string&)) {
        AddProperty(
            name, id, [this, get](auto) { return Variant((this->*get)()); },
            [this, set](auto, const Variant& value) { (this->*set)(value.ToString()); });
    };
    auto Integer = [this](const char* name, DispId id, int16_t (VQ_SplScr::*get)(),
                          void (VQ_SplScr::*set)(int16_t)) {
        AddProperty(
            name, id, [this, get](auto) { return Variant((this->*get)()); },
            [this, set](auto, const Variant& value) { (this->*set)(value.ToInt16()); });
    };
    auto Long = [this](const char* name, DispId id, int32_t (VQ_SplScr::*get)(), void (VQ_SplScr::*set)(int32_t)) {
        AddProperty(
            name, id, [this, get](auto) { return Variant((this->*get)()); },
            [this, set](auto, const Variant& value) { (this->*set)(value.ToInt32()); });
    };
    // Colours cross as 32-bit numbers; a system colour has the top bit set.
    auto Colour = [this](const char* name, DispId id, forms::Color (VQ_SplScr::*get)(),
                      void (VQ_SplScr::*set)(forms::Color)) {
        AddProperty(
            name, id, [this, get](auto) { return Variant(static_cast<int32_t>((this->*get)())); },
            [this, set](auto, const Variant& value) {
                (this->*set)(static_cast<forms::Color>(value.ToInt32()));
            });
    };
    auto Font = [this](const char* name, DispId id, forms::StdFontRef (VQ_SplScr::*get)(),
                    void (VQ_SplScr::*set)(const forms::StdFontRef&)) {
        auto assign = [this, set](auto, const Variant& value) { (this->*set)(FontOf(value)); };
        AddProperty(name, id, [this, get](auto) { return Variant(runtime::ObjectRef((this->*get)())); }, assign,
                    assign);
    };

    AddMethod("VqSplashShow", 1, [this](auto) {
        VqSplashShow();
        return Variant();
    });
    AddMethod("VqSplashHide", 2, [this](auto) {
        VqSplashHide();
        return Variant();
    });
    Flag("VqSplashCenter", 3, &VQ_SplScr::VqSplashCenter, &VQ_SplScr::VqSplashCenter);
    Single("VqSplashLeftPos", 4, &VQ_SplScr::VqSplashLeftPos, &VQ_SplScr::VqSplashLeftPos);
    Single("VqSplashTopPos", 5, &VQ_SplScr::VqSplashTopPos, &VQ_SplScr::VqSplashTopPos);
    Font("VqSplashProgressBarFont", 6, &VQ_SplScr::VqSplashProgressBarFont, &VQ_SplScr::VqSplashProgressBarFont);
    Text("VqSplashProgressBarMax", 7, &VQ_SplScr::VqSplashProgressBarMax, &VQ_SplScr::VqSplashProgressBarMax);
    Text("VqSplashProgressBarMin", 8, &VQ_SplScr::VqSplashProgressBarMin, &VQ_SplScr::VqSplashProgressBarMin);
    Flag("VqSplashProgressBarVisible", 9, &VQ_SplScr::VqSplashProgressBarVisible, &VQ_SplScr::VqSplashProgressBarVisible);
    Integer("VqSplashProgressBarValue", 10, &VQ_SplScr::VqSplashProgressBarValue, &VQ_SplScr::VqSplashProgressBarValue);
    Text("VqSplashProgressBarText", 11, &VQ_SplScr::VqSplashProgressBarText, &VQ_SplScr::VqSplashProgressBarText);
    Colour("VqSplashProgressBarTextColor", 12, &VQ_SplScr::VqSplashProgressBarTextColor, &VQ_SplScr::VqSplashProgressBarTextColor);
    Colour("VqSplashProgressBarBackColor", 13, &VQ_SplScr::VqSplashProgressBarBackColor, &VQ_SplScr::VqSplashProgressBarBackColor);
    Colour("VqSplashProgressBarBarColor", 14, &VQ_SplScr::VqSplashProgressBarBarColor, &VQ_SplScr::VqSplashProgressBarBarColor);
    Colour("VqSplashBackColor", 15, &VQ_SplScr::VqSplashBackColor, &VQ_SplScr::VqSplashBackColor);
    AddProperty(
        "VqSplashPicture", 16, [this](auto) { return Variant(runtime::ObjectRef(VqSplashPicture())); }, {},
        [this](auto, const Variant& value) { VqSplashPicture(PictureOf(value)); });
    Font("VqSplashProductFont", 17, &VQ_SplScr::VqSplashProductFont, &VQ_SplScr::VqSplashProductFont);
    Colour("VqSplashProductColor", 18, &VQ_SplScr::VqSplashProductColor, &VQ_SplScr::VqSplashProductColor);
    Text("VqSplashProductText", 19, &VQ_SplScr::VqSplashProductText, &VQ_SplScr::VqSplashProductText);
    Font("VqSplashVersionFont", 20, &VQ_SplScr::VqSplashVersionFont, &VQ_SplScr::VqSplashVersionFont);
    Colour("VqSplashVersionColor", 21, &VQ_SplScr::VqSplashVersionColor, &VQ_SplScr::VqSplashVersionColor);
    Text("VqSplashVersionText", 22, &VQ_SplScr::VqSplashVersionText, &VQ_SplScr::VqSplashVersionText);
    Colour("VqSplashCopyrightColor", 23, &VQ_SplScr::VqSplashCopyrightColor, &VQ_SplScr::VqSplashCopyrightColor);
    Text("VqSplashCopyrightText", 24, &VQ_SplScr::VqSplashCopyrightText, &VQ_SplScr::VqSplashCopyrightText);
    Colour("VqSplashCompanyColor", 25, &VQ_SplScr::VqSplashCompanyColor, &VQ_SplScr::VqSplashCompanyColor);
    Text("VqSplashCompanyText", 26, &VQ_SplScr::VqSplashCompanyText, &VQ_SplScr::VqSplashCompanyText);
    Font("VqSplashCompanyFont", 27, &VQ_SplScr::VqSplashCompanyFont, &VQ_SplScr::VqSplashCompanyFont);
    Colour("VqSplashLicense1Color", 28, &VQ_SplScr::VqSplashLicense1Color, &VQ_SplScr::VqSplashLicense1Color);
    Text("VqSplashLicense1Text", 29, &VQ_SplScr::VqSplashLicense1Text, &VQ_SplScr::VqSplashLicense1Text);
    Colour("VqSplashLicense2Color", 30, &VQ_SplScr::VqSplashLicense2Color, &VQ_SplScr::VqSplashLicense2Color);
    Text("VqSplashLicense2Text", 31, &VQ_SplScr::VqSplashLicense2Text, &VQ_SplScr::VqSplashLicense2Text);
    Colour("VqSplashLicense3Color", 32, &VQ_SplScr::VqSplashLicense3Color, &VQ_SplScr::VqSplashLicense3Color);
    Text("VqSplashLicense3Text", 33, &VQ_SplScr::VqSplashLicense3Text, &VQ_SplScr::VqSplashLicense3Text);
    Font("VqSplashLabelFont", 34, &VQ_SplScr::VqSplashLabelFont, &VQ_SplScr::VqSplashLabelFont);
    Long("VqSplashProgressBarTopPos", 35, &VQ_SplScr::VqSplashProgressBarTopPos, &VQ_SplScr::VqSplashProgressBarTopPos);
    Long("VqSplashProgressBarLeftPos", 36, &VQ_SplScr::VqSplashProgressBarLeftPos, &VQ_SplScr::VqSplashProgressBarLeftPos);
    Long("VqSplashProgressBarWidth", 37, &VQ_SplScr::VqSplashProgressBarWidth, &VQ_SplScr::VqSplashProgressBarWidth);
    Long("VqSplashProgressBarHeight", 38, &VQ_SplScr::VqSplashProgressBarHeight, &VQ_SplScr::VqSplashProgressBarHeight);
    Integer("VqSplashBorderWidth", 39, &VQ_SplScr::VqSplashBorderWidth, &VQ_SplScr::VqSplashBorderWidth);
    Long("VqSplashCopyrightTop", 40, &VQ_SplScr::VqSplashCopyrightTop, &VQ_SplScr::VqSplashCopyrightTop);
    Long("VqSplashCopyrightLeft", 41, &VQ_SplScr::VqSplashCopyrightLeft, &VQ_SplScr::VqSplashCopyrightLeft);
    Long("VqSplashCompanyTop", 42, &VQ_SplScr::VqSplashCompanyTop, &VQ_SplScr::VqSplashCompanyTop);
    Long("VqSplashCompanyLeft", 43, &VQ_SplScr::VqSplashCompanyLeft, &VQ_SplScr::VqSplashCompanyLeft);
    Long("VqSplashLicense1Top", 44, &VQ_SplScr::VqSplashLicense1Top, &VQ_SplScr::VqSplashLicense1Top);
    Long("VqSplashLicense1Left", 45, &VQ_SplScr::VqSplashLicense1Left, &VQ_SplScr::VqSplashLicense1Left);
    Long("VqSplashLicense2Top", 46, &VQ_SplScr::VqSplashLicense2Top, &VQ_SplScr::VqSplashLicense2Top);
    Long("VqSplashLicense2Left", 47, &VQ_SplScr::VqSplashLicense2Left, &VQ_SplScr::VqSplashLicense2Left);
    Long("VqSplashLicense3Top", 48, &VQ_SplScr::VqSplashLicense3Top, &VQ_SplScr::VqSplashLicense3Top);
    Long("VqSplashLicense3Left", 49, &VQ_SplScr::VqSplashLicense3Left, &VQ_SplScr::VqSplashLicense3Left);
    Long("VqSplashProductTop", 50, &VQ_SplScr::VqSplashProductTop, &VQ_SplScr::VqSplashProductTop);
    Long("VqSplashProductLeft", 51, &VQ_SplScr::VqSplashProductLeft, &VQ_SplScr::VqSplashProductLeft);
    Long("VqSplashVersionTop", 52, &VQ_SplScr::VqSplashVersionTop, &VQ_SplScr::VqSplashVersionTop);
    Long("VqSplashVersionLeft", 53, &VQ_SplScr::VqSplashVersionLeft, &VQ_SplScr::VqSplashVersionLeft);
    Integer("VqSplashMousePointer", 54, &VQ_SplScr::VqSplashMousePointer, &VQ_SplScr::VqSplashMousePointer);
    Colour("VqSplashBrandColor", 55, &VQ_SplScr::VqSplashBrandColor, &VQ_SplScr::VqSplashBrandColor);
    Text("VqSplashBrandText", 56, &VQ_SplScr::VqSplashBrandText, &VQ_SplScr::VqSplashBrandText);
    Font("VqSplashBrandFont", 57, &VQ_SplScr::VqSplashBrandFont, &VQ_SplScr::VqSplashBrandFont);
    Long("VqSplashBrandTop", 58, &VQ_SplScr::VqSplashBrandTop, &VQ_SplScr::VqSplashBrandTop);
    Long("VqSplashBrandLeft", 59, &VQ_SplScr::VqSplashBrandLeft, &VQ_SplScr::VqSplashBrandLeft);
}
