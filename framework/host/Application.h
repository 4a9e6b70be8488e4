#pragma once

#include <cstdint>
#include <memory>

#include "platform/automation/dispatch.h"

namespace forms {
class Form;
}

// The plug-in's automation interface, created by "<Project>.Application": a tool sets the
// connection options, may hand over its own LNS objects or a result object, and sends a command.
// Its state is the host's; creating one runs the host's start-up.
class Application : public automation::DispatchTable {
public:
    Application();

    // The read-only error of the identity members.
    [[noreturn]] static void RaiseReadOnly();

private:
    int32_t Geometry(int32_t (forms::Form::*get)() const) const;
    void SetGeometry(void (forms::Form::*set)(int32_t), const runtime::Variant& value) const;
    bool Minimized() const;
    void SetMinimized(bool value);
    bool Visible() const;
    void SetVisible(bool value) const;
    void SendCommand(std::span<runtime::Variant> args) const;
    void SetLnsObjectByTool(const runtime::Variant& value) const;
    void SetLnsServer(const runtime::Variant& value) const;

    int16_t saved_window_state_ = 0;
};

// Enters the program's Application class (ProgID "<Project>.Application") in the automation
// table; creating it runs the host's start-up.
void RegisterApplicationClass();
