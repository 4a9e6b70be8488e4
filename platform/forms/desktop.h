#pragma once

namespace forms {

// Whether the environment offers a display (DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM set).
bool HasDisplay();
// Whether this program shows real windows: a Desktop with the renderer is made. Windows that
// nobody sees have no user to close them.
bool ShowsWindows();

// The desktop a program runs on: real windows through the Qt renderer when there is a display,
// the headless desktop services otherwise (message boxes go to standard error).
// The renderer's module and Qt's libraries are loaded only when windows are wanted, so that a
// headless start does not pay for them. Make it at the start of main and keep it while the program runs;
// `argc` and `argv` must outlive it.
class Desktop {
public:
    Desktop(int& argc, char** argv);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // Whether the program shows real windows.
    bool Windowed() const { return close_ != nullptr; }

private:
    using Close = void (*)();
    Close close_ = nullptr;
};

}  // namespace forms
