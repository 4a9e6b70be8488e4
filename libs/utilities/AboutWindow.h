#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/forms/form.h"
#include "platform/forms/picture.h"
#include "platform/runtime/object.h"

// The about box: the window frame hands over two pictures and five texts, then shows it. The
// box lays them out itself and closes with its OK button.
class AboutWindow : public runtime::Object {
public:
    AboutWindow();
    ~AboutWindow() override;

    forms::PictureRef Picture;
    forms::PictureRef SecondPicture;
    std::string Title;
    std::string ProductLine;
    std::string LnsVersion;
    std::string ManufacturerLine;
    std::string LegalWarning;

    // Shows the box with the values handed over, centred on `owner` when given. Not modal, unless
    // `UntilClosed`: then it returns when the user has closed the box (or when nothing could
    // ever close it).
    void Show(forms::Form* owner = nullptr, bool UntilClosed = false);
    // The box's window (loaded once shown), for the renderer and tests.
    forms::Form& Window() const { return *form_; }

private:
    std::shared_ptr<forms::Form> form_;
};

inline constexpr std::string_view kAboutWindowProgId = "TorvaUtilities.AboutWindow";
inline constexpr std::string_view kAboutWindowClassId = "{8F3A1D64-0B7C-4E52-A9D6-5C2E81F47B03}";

void RegisterAboutWindowClass();
