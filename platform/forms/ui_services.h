#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/forms/colors.h"
#include "platform/forms/font.h"

namespace forms {

// Message box style: buttons + icon + default button, as one number.
namespace msgbox {
inline constexpr int32_t OKOnly = 0;
inline constexpr int32_t OKCancel = 1;
inline constexpr int32_t AbortRetryIgnore = 2;
inline constexpr int32_t YesNoCancel = 3;
inline constexpr int32_t YesNo = 4;
inline constexpr int32_t RetryCancel = 5;
inline constexpr int32_t Critical = 16;
inline constexpr int32_t Question = 32;
inline constexpr int32_t Exclamation = 48;
inline constexpr int32_t Information = 64;
inline constexpr int32_t DefaultButton1 = 0;
inline constexpr int32_t DefaultButton2 = 256;
inline constexpr int32_t DefaultButton3 = 512;
inline constexpr int32_t SystemModal = 4096;

inline constexpr int32_t ButtonsMask = 0x7;
inline constexpr int32_t IconMask = 0x70;
inline constexpr int32_t DefaultMask = 0x300;
}  // namespace msgbox

// The button that closed a message box.
enum class MsgBoxResult : int16_t { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MessageBoxRequest {
    std::string Prompt;
    int32_t Style = msgbox::OKOnly;
    std::string Title;

    int32_t Buttons() const { return Style & msgbox::ButtonsMask; }
    int32_t Icon() const { return Style & msgbox::IconMask; }
    // 1, 2 or 3.
    int DefaultButton() const { return ((Style & msgbox::DefaultMask) >> 8) + 1; }
    // The answer of the default button (what Enter gives).
    MsgBoxResult DefaultAnswer() const;
    // The answer of closing the box without a button (Escape): Cancel where there is one, else
    // No where there is one.
    MsgBoxResult CancelAnswer() const;
};

struct FileDialogRequest {
    bool Save = false;
    std::string Title;
    std::string Filter;
    int16_t FilterIndex = 1;
    std::string InitDir;
    std::string FileName;
    std::string DefaultExt;
    int32_t Flags = 0;
};

struct FileDialogAnswer {
    bool Cancelled = true;
    std::string FileName;
    int16_t FilterIndex = 1;
};

// What the program needs of the desktop beside its own windows. Programs use the renderer's
// implementation; tests a ScriptedUi.
class UiServices {
public:
    virtual ~UiServices() = default;

    // Shows a modal message box; callers go through forms::MsgBox, which stops the timers.
    virtual MsgBoxResult MessageBox(const MessageBoxRequest& request) = 0;
    virtual FileDialogAnswer FileDialog(const FileDialogRequest& request) = 0;
    // Opens the help file at a context (-1: its default topic); false when the file is not there,
    // error 53 when nothing on the desktop can show it.
    virtual bool ShowHelp(const std::string& file, int32_t context) = 0;
    // Opens a document with the desktop's viewer; false when it cannot.
    virtual bool ShowDocument(const std::string& path) = 0;
    // The default printer: one line at a time, EndDoc sends the document. Failures raise 482.
    virtual void PrintLine(const std::string& line) = 0;
    virtual void EndDoc() = 0;
    virtual void Beep() = 0;
    // The screen's mouse pointer (pointer:: numbers).
    virtual int16_t MousePointer() const = 0;
    virtual void SetMousePointer(int16_t pointer) = 0;
    // Screen size in twips.
    virtual int32_t ScreenWidth() const = 0;
    virtual int32_t ScreenHeight() const = 0;
    // Whether visual styles are active.
    virtual bool ThemeActive() const = 0;
    // RGB of a system colour by its index.
    virtual Color SystemColorValue(int index) const = 0;
    // A window of the program's own (not a message box) that shows what went wrong, opened where
    // nobody can see it: its title and text, for whoever started the program. A desktop with
    // windows shows the window itself, so by default nothing more happens.
    virtual void TellUnseenWindow(const std::string& title, const std::string& text) {
        (void)title;
        (void)text;
    }
};

// The services in use: a non-strict ScriptedUi until a program or test installs another.
UiServices& Ui();
void SetUi(std::shared_ptr<UiServices> services);
// The services in use, for one that passes some calls on to them.
std::shared_ptr<UiServices> SharedUi();

// The program's title, shown by a message box without one.
const std::string& AppTitle();
void SetAppTitle(const std::string& title);

// Shows a message box through the UI services; no timer ticks until it is answered.
MsgBoxResult MsgBox(const std::string& prompt, int32_t style = msgbox::OKOnly,
                    const std::string& title = {});

}  // namespace forms
