#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "controls/propwin/PropWinControl.h"
#include "controls/propwin/register.h"
#include "platform/automation/class_table.h"
#include "platform/forms/tests/forms_fixture.h"
#include "platform/testing/temp_home.h"

namespace propwin_testing {

// A loaded host form on the scripted desktop and the manual clock, with the controls registered.
class PropWinTest : public forms_testing::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        RegisterPropWinControlClasses();
        host = std::make_shared<forms::Form>("frmHost");
        forms::Font ambient;
        ambient.Name = "Arial";
        ambient.Size = 10.0f;
        host->SetFont(ambient);
        forms::Load(*host);
    }

    // A control created by its registered name and placed on the host form.
    template <class T>
    std::shared_ptr<T> Place(std::string_view prog_id, const std::string& name) {
        auto control = std::dynamic_pointer_cast<T>(automation::CreateObject(prog_id));
        EXPECT_NE(control, nullptr) << prog_id;
        control->Site(*host, name);
        return control;
    }

    // A 24-bit bitmap file of width x height pixels in the test's folder.
    std::string Bitmap(const std::string& name, int32_t width, int32_t height) {
        const uint32_t row = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
        const uint32_t pixels = row * static_cast<uint32_t>(height);
        std::vector<uint8_t> bytes{'B', 'M'};
        const auto put = [&](uint32_t value, int count) {
            for (int i = 0; i < count; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
        };
        put(54 + pixels, 4), put(0, 4), put(54, 4), put(40, 4), put(static_cast<uint32_t>(width), 4);
        put(static_cast<uint32_t>(height), 4), put(1, 2), put(24, 2), put(0, 4), put(pixels, 4);
        put(2835, 4), put(2835, 4), put(0, 4), put(0, 4);
        bytes.resize(bytes.size() + pixels, 0x80);
        return WriteFile(name, bytes);
    }

    std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
        const auto path = folder.path() / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    testing_support::TempDir folder;
    std::shared_ptr<forms::Form> host;
};

}  // namespace propwin_testing
