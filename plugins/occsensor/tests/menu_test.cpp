// The occupancy sensor's File and Help tools that work on the configuration set and the device:
// reading, writing and copying the set through the shared workflows, and the device information.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/params/cConfiguration.h"
#include "framework/params/cParams.h"
#include "framework/window/testing/ScriptedUser.h"
#include "libs/lnsutils/frmDevInfo.h"
#include "libs/utilities/MultiDeviceWindow.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/list_view.h"
#include "platform/forms/menu_bar.h"
#include "platform/forms/text_box.h"
#include "platform/forms/ui_services.h"
#include "platform/lns/config_property.h"
#include "platform/lns/device.h"
#include "platform/lns/lonmark_object.h"
#include "platform/lns/simulation.h"
#include "occsensor_fixture.h"

namespace {

namespace decl = M_PlugIn_Declarations;

class OccSensorMenuTest : public OccSensorTest {
protected:
    void ClickTool(const char* band, const char* tool) {
        window->ActiveBar->UserClickTool(window->ActiveBar->Band(band).Tool(tool));
    }
    std::string Box(int16_t index) const { return window->Item<forms::TextBox>("TextBox", index).Text(); }

    // The first loaded form of type T, or nullptr.
    template <class T>
    static T* Loaded() {
        for (const auto& form : forms::LoadedForms()) {
            if (auto* found = dynamic_cast<T*>(form.get())) return found;
        }
        return nullptr;
    }

    // The raw bytes of the sensor's Debounce on one of the demo's sensors.
    static std::string DebounceBytes(const std::shared_ptr<lns::LonMarkObject>& sensor) {
        auto property = sensor->ConfigProperties()->Item(std::string("Debounce"));
        property->SetFormatSpec("RAW");
        return property->Value();
    }
    static void SetDebounceBytes(const std::shared_ptr<lns::LonMarkObject>& sensor, const std::string& bytes) {
        auto property = sensor->ConfigProperties()->Item(std::string("Debounce"));
        property->SetFormatSpec("RAW");
        property->SetValue(bytes);
    }
    static std::shared_ptr<lns::LonMarkObject> SecondSensor() {
        auto server = lns::ObjectServer::Create();
        server->Open();
        return server->Networks()->Item("Demo")->Systems()->Item(1)->Subsystems()->Item("Building")
            ->Subsystems()->Item(1)->AppDevices()->Item("OccSensor 2")->Interface()->LonMarkObjects()->Item(1);
    }
};

TEST_F(OccSensorMenuTest, ParameterToolsWorkOnTheConfigurationSet) {
    // The demo's second sensor of the same template (OccSensor 2) takes the copy.
    Open(13);
    ASSERT_TRUE(decl::gobjConfiguration);
    EXPECT_EQ(window->Parameters(), decl::gobjConfiguration->Parameters());

    // Read: the device's new value reaches the box; with unwritten edits only after Yes.
    SetDebounceBytes(Sensor(), "0\t70");
    ClickTool("File", "ReadParameters");
    EXPECT_EQ(Box(2), "7");
    EXPECT_TRUE(ui->MessageBoxes.empty());
    window->Item<forms::TextBox>("TextBox", 2).SetText("8");
    ui->AnswerMessageBox(forms::MsgBoxResult::No);
    ClickTool("File", "ReadParameters");
    ASSERT_EQ(ui->MessageBoxes.size(), 1u);
    EXPECT_EQ(ui->MessageBoxes[0].Prompt,
              "Parameters have been changed !\r\n\r\nDo you want to read parameters from \"Occupancy Sensor\" ?");
    EXPECT_EQ(Box(2), "8");

    // Write: the device takes the edit, the changes are no longer pending.
    ClickTool("File", "WriteParameters");
    EXPECT_EQ(DebounceBytes(Sensor()), "0\t80");
    EXPECT_FALSE(decl::gblnParametersChanged);
    EXPECT_FALSE(window->VQButtonLine->ApplyEnabled());
    EXPECT_EQ(window->VQButtonLine->StatusText(), "Ready.");

    // Copy: the multi-device window offers the other sensor; the user ticks it and presses OK.
    window->Item<forms::TextBox>("TextBox", 2).SetText("11");
    std::vector<std::string> offered;
    forms::Post([&] {
        forms::Post([&] {  // after the window's own search
            auto* multi = Loaded<MultiDeviceWindow>();
            if (!multi) return;
            for (const auto& object : multi->Offered()) {
                auto device = std::dynamic_pointer_cast<lns::AppDevice>(object->Parent()->Parent()->Parent());
                offered.push_back(device ? device->Name() : "?");
            }
            for (int32_t at = 1; at <= multi->lvwObjects->ItemCount(); ++at) multi->lvwObjects->Item(at).SetChecked(true);
            multi->cmdOK->UserClick();
        });
    });
    ClickTool("File", "SpreadParameters");
    EXPECT_EQ(offered, (std::vector<std::string>{"OccSensor 2"}));
    EXPECT_EQ(DebounceBytes(SecondSensor()), "0\t110");
    EXPECT_EQ(DebounceBytes(Sensor()), "0\t80");  // the copy leaves the own device alone
    // ... and its edit pending.
    EXPECT_TRUE(decl::gblnParametersChanged);
    EXPECT_TRUE(window->VQButtonLine->ApplyEnabled());

    // The host releases the set when the program ends (the user lets the pending edit go).
    ui->AnswerMessageBox(forms::MsgBoxResult::Yes);
    forms::Unload(*window);
    EXPECT_FALSE(decl::gobjConfiguration);
}

// A read the silent device does not answer says so in red, naming the device, never that it
// completed; the edit it could not replace stays an edit, which OK writes once the device
// answers again.
TEST_F(OccSensorMenuTest, AFailedReadKeepsTheEditForOk) {
    struct Language {
        int16_t Offset;
        const char* Failed;
        const char* Completed;
    } languages[] = {
        // The first parameter read names the failure: the device answers none.
        {0, "The parameter \"OccIndicator\" could not be read from \"OccSensor 1\" (", "Reading parameters completed."},
        {1000, "Der Parameter \"OccIndicator\" konnte nicht von \"OccSensor 1\" gelesen werden (",
         "Lesen der Parameter abgeschlossen."},
    };
    for (const auto& language : languages) {
        SCOPED_TRACE(language.Offset);
        Restart();
        StoreLanguage(language.Offset);
        SetDebounceBytes(Sensor(), "0\t70");
        Open(13);
        const size_t lines_at_start = window->VqLogBox->Lines().size();
        window->Item<forms::TextBox>("TextBox", 2).SetText("9");
        lns::SetAnswering(*Sensor()->AppDevice(), false);
        ui->AnswerMessageBox(forms::MsgBoxResult::Yes);
        ClickTool("File", "ReadParameters");
        lns::SetAnswering(*Sensor()->AppDevice(), true);

        EXPECT_EQ(Box(2), "9");
        EXPECT_TRUE(decl::gblnParametersChanged);
        EXPECT_TRUE(window->VQButtonLine->ApplyEnabled());
        const auto red = frame_testing::RedLines(*window);
        ASSERT_EQ(red.size(), 1u);
        EXPECT_EQ(red[0].rfind(language.Failed, 0), 0u) << red[0];
        const auto& lines = window->VqLogBox->Lines();
        for (size_t at = lines_at_start; at < lines.size(); ++at) {
            EXPECT_EQ(lines[at].Text.find(language.Completed), std::string::npos) << lines[at].Text;
        }

        window->VQButtonLine->UserOK();
        EXPECT_FALSE(window->IsLoaded());
        EXPECT_EQ(DebounceBytes(Sensor()), "0\t90");
    }
}

// Started on a silent device, the window says the read failed and shows none of the values it
// could not read: their boxes are grey and empty, nothing is judged, OK writes nothing. Read
// parameters brings them once the device answers.
TEST_F(OccSensorMenuTest, AStartOnASilentDeviceShowsNoValueUntilARead) {
    SetDebounceBytes(Sensor(), "0\t70");
    lns::SetAnswering(*Sensor()->AppDevice(), false);
    Open(13);
    ASSERT_TRUE(window->IsLoaded());
    const auto red = frame_testing::RedLines(*window);
    ASSERT_EQ(red.size(), 1u);
    EXPECT_EQ(red[0].rfind("The parameter \"", 0), 0u) << red[0];
    EXPECT_NE(red[0].find("could not be read from \"OccSensor 1\""), std::string::npos) << red[0];
    for (const auto& line : window->VqLogBox->Lines()) {
        EXPECT_EQ(line.Text.find("Reading parameters completed."), std::string::npos) << line.Text;
    }
    EXPECT_TRUE(ui->MessageBoxes.empty());
    auto& debounce = window->Item<forms::TextBox>("TextBox", 2);
    EXPECT_FALSE(debounce.Enabled());
    EXPECT_EQ(debounce.Text(), "");
    EXPECT_FALSE(window->Item<forms::ComboBox>("ComboBox", 1).Enabled());

    // Copy and save would hand on values nobody chose: both are refused with the reason.
    ui->MessageBoxes.clear();
    ClickTool("File", "SpreadParameters");
    ClickTool("File", "SaveFile");
    ASSERT_EQ(ui->MessageBoxes.size(), 2u);
    for (const auto& box : ui->MessageBoxes) {
        EXPECT_EQ(box.Prompt, "The values of \"OccSensor 1\" could not be read: the window shows none of them.\r\n\r\n"
                              "Please read the parameters (File > Read parameters) once the device answers.");
    }
    EXPECT_TRUE(ui->FileDialogs.empty());

    lns::SetAnswering(*Sensor()->AppDevice(), true);
    ClickTool("File", "ReadParameters");
    EXPECT_TRUE(debounce.Enabled());
    EXPECT_EQ(debounce.Text(), "7");
    debounce.SetText("9");
    window->VQButtonLine->UserOK();
    EXPECT_FALSE(window->IsLoaded());
    EXPECT_EQ(DebounceBytes(Sensor()), "0\t90");
}

// With its help pages installed, the Info menu still holds only the device information and the
// About box in every command: help opens with F1, and the help tool is only marked available.
TEST_F(OccSensorMenuTest, TheInfoMenuHoldsDeviceInformationAndAbout) {
    std::filesystem::copy(Source() / "help", program_dir.path() / "help");
    for (int32_t command : {13, 21}) {
        SCOPED_TRACE(command);
        Restart();
        Open(command);
        auto& help = window->ActiveBar->Band("Help");
        std::vector<std::string> shown;
        for (int16_t i = 1; i <= help.ToolCount(); ++i) {
            if (help.ToolAt(i).Visible()) shown.push_back(help.ToolAt(i).Name());
        }
        EXPECT_EQ(shown, (std::vector<std::string>{"DeviceInfo", "About"}));
        EXPECT_TRUE(help.Tool("Manual").Enabled());
        EXPECT_FALSE(help.Tool("AppDoc").Enabled());  // the demo device has no application document
        forms::Unload(*window);
    }
}

TEST_F(OccSensorMenuTest, MonitorModeHasNoConfigurationSet) {
    Open(21);
    EXPECT_FALSE(decl::gobjConfiguration);
    EXPECT_FALSE(window->Parameters());
}

TEST_F(OccSensorMenuTest, DeviceInfoShowsTheSensorOverTheWindow) {
    struct Case {
        int16_t Language;
        const char* PathCaption;
    } cases[] = {{0, "Subsystem Path"}, {1000, "Untersystem-Pfad"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Language);
        Restart();
        StoreLanguage(c.Language);
        Open(13);
        bool seen = false;
        forms::Post([&] {
            auto* info = Loaded<frmDevInfo>();
            ASSERT_TRUE(info);
            EXPECT_TRUE(info->Visible());
            EXPECT_TRUE(info->IsModal());
            // Centred over the window, moved only as far as it takes to lie whole on the screen.
            const auto centred = [](int32_t start, int32_t room, int32_t size, int32_t screen) {
                return std::max(0, std::min(start + (room - size) / 2, screen - size));
            };
            EXPECT_EQ(info->Left(), centred(window->Left(), window->Width(), info->Width(), forms::Ui().ScreenWidth()));
            EXPECT_EQ(info->Top(), centred(window->Top(), window->Height(), info->Height(), forms::Ui().ScreenHeight()));
            EXPECT_LE(info->Top() + info->Height(), forms::Ui().ScreenHeight());
            EXPECT_EQ(info->Caption(), window->Caption());
            EXPECT_EQ(info->Text1(frmDevInfo::kProgramId).Text(), "90:00:0C:50:03:06:0A:01");
            EXPECT_EQ(info->Item<forms::Control>("Frame", 2).Caption(), c.PathCaption);
            seen = true;
            info->cmdClose().UserClick();
        });
        ClickTool("Help", "DeviceInfo");
        EXPECT_TRUE(seen);
        EXPECT_FALSE(Loaded<frmDevInfo>());
        forms::Unload(*window);
    }
}

}  // namespace
