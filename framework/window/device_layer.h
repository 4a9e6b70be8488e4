#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "framework/host/PlugInProgram.h"
#include "framework/window/frame_program.h"

// A device layer as its program holds it: its identity and its main window, one per process,
// made on first use. Each plug-in keeps one and hands out its program record and window from it.
template <class Window>
class DeviceLayer {
public:
    // `forget` clears what the device layer keeps beside its window, so that a test can start
    // the program again in one process.
    explicit DeviceLayer(DeviceLayerIdentity identity, std::function<void()> forget = {})
        : identity_(std::move(identity)), forget_(std::move(forget)) {}
    // The program record's hooks hold the layer itself.
    DeviceLayer(const DeviceLayer&) = delete;
    DeviceLayer& operator=(const DeviceLayer&) = delete;

    // The program record, with the frame attached to this layer's window.
    host::PlugInProgram Program() {
        return DeviceLayerProgram(identity_, [this] { return std::static_pointer_cast<frmMain>(MainWindow()); });
    }

    std::shared_ptr<Window> MainWindow() {
        if (!window_) window_ = std::make_shared<Window>();
        return window_;
    }

    void ResetMainWindow() {
        window_.reset();
        if (forget_) forget_();
    }

private:
    DeviceLayerIdentity identity_;
    std::function<void()> forget_;
    std::shared_ptr<Window> window_;
};
