#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <memory>

#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"
#include "framework/window/M_Controls.h"
#include "framework/window/M_Resources_Window.h"
#include "framework/window/testing/TestDeviceWindow.h"
#include "libs/utilities/RegistryUtility.h"
#include "platform/forms/form.h"

// The host's parts the window uses, in a home of its own.
class FrameBenchSetup {
public:
    FrameBenchSetup() {
        std::string home = (std::filesystem::temp_directory_path() / "torva-frame-bench-XXXXXX").string();
        if (mkdtemp(home.data()) == nullptr) std::abort();
        home_ = home;
        setenv("TORVA_HOME", home_.c_str(), 1);
        M_PlugIn_Declarations::gobjRegistryUtility = std::make_shared<RegistryUtility>();
        M_Resources::gstrProductKey = "SOFTWARE\\kivon\\BenchPlugIn";
        M_Resources::SetProgramTexts(TestDeviceTexts());
        // A standalone start: the device-dependent steps need a session, which is the host's
        // benchmark; everything the frame does itself runs.
        M_PlugIn_Declarations::glngCommandMode = 100;
    }
    ~FrameBenchSetup() {
        forms::ResetForms();
        M_PlugIn_Declarations::Reset();
        M_Resources::ResetResources();
        M_Controls::ResetLogLines();
        std::filesystem::remove_all(home_);
    }

    // Builds the window of five pages and forty controls and shows it.
    static std::shared_ptr<TestDeviceWindow> BuildAndShow() {
        auto window = std::make_shared<TestDeviceWindow>();
        forms::Load(*window);
        window->Display();
        return window;
    }

private:
    std::filesystem::path home_;
};
