#pragma once

#include <memory>
#include <string>

#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/window/M_Resources_Window.h"
#include "framework/window/host_calls.h"
#include "framework/window/testing/TestDeviceWindow.h"
#include "frame_fixture.h"
#include "libs/utilities/RegistryUtility.h"

// The test device layer's window with the host's parts it uses: the registry object, the
// product key, the texts, and links that count the host calls.
class WindowTest : public FrameTest {
protected:
    static constexpr int64_t kLocalMachine = 0x80000002;
    static constexpr const char* kProductKey = "SOFTWARE\\kivon\\TestPlugIn";

    void SetUp() override {
        FrameTest::SetUp();
        M_PlugIn_Declarations::gobjRegistryUtility = std::make_shared<RegistryUtility>();
        M_Resources::gstrProductKey = kProductKey;
        M_Resources::SetStringTables({&TestDeviceTexts(), &M_Resources::FrameTexts()});
        host_calls::SetLinks({[this] { ++captions_set; }, [this] { ++help_menus; },
                              [this] { ++device_checks; return device_answers; },
                              [this] { ++end_app; }});
        window = std::make_shared<TestDeviceWindow>();
    }
    void TearDown() override {
        host_calls::SetLinks({});
        window.reset();
        FrameTest::TearDown();
    }

    // Opens the window for a command as the host does: pages by mode, then Display.
    void Open(int32_t mode) {
        M_PlugIn_Declarations::glngCommandMode = mode;
        forms::Load(*window);
        M_Controls::SetPagesForMode(*window->ButtonBar, mode, host_calls::DeviceIsAccessible);
        window->Display();
    }

    std::string Stored(const char* name) const {
        return M_PlugIn_Declarations::gobjRegistryUtility->ReadString(kLocalMachine, kProductKey, "Settings", name,
                                                                     "absent");
    }
    void Store(const char* name, const std::string& value) const {
        M_PlugIn_Declarations::gobjRegistryUtility->WriteString(kLocalMachine, kProductKey, "Settings", name, value);
    }

    std::shared_ptr<TestDeviceWindow> window;
    bool device_answers = true;
    int captions_set = 0, help_menus = 0, device_checks = 0, end_app = 0;
};
