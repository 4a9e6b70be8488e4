// Every kind reads and writes a property of the demo network, and lnsnet shows the bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/params/cConfigProp.h"
#include "framework/params/cParam1Byte.h"
#include "framework/params/cParam2Byte.h"
#include "framework/params/cParamASCII.h"
#include "framework/params/cParamCheckBox.h"
#include "framework/params/cParamComboBox.h"
#include "framework/params/cParamOptBtn.h"
#include "framework/params/cParamTextBox.h"
#include "framework/params/tests/params_fixture.h"
#include "platform/forms/user_input.h"
#include "tools/lnsnet/lnsnet.h"

namespace {

// Builds the Demo network from demo/network.lnsnet with lnsnet's create command, then keeps two
// LonMark objects whose properties the test uses.
class DemoNetworkTest : public params_testing::ParamsTest {
  protected:
    void SetUp() override {
        ParamsTest::SetUp();
        const auto description = testing_support::SourceDir() / ".." / ".." / ".." / "demo" / "network.lnsnet";
        std::ostringstream out, err;
        // A failing create aborts SetUp, which skips the test body instead of running it on a
        // missing network.
        ASSERT_EQ(lnsnet::Run({"create", "Demo", description.string()}, out, err), 0) << err.str();
        auto demo = server->Networks()->Item("Demo")->Systems()->Item(1);
        auto building = demo->Subsystems()->Item("Building");
        sensor = building->Subsystems()->Item("Floor1")->AppDevices()->Item("OccSensor 1")
                     ->Interface()->LonMarkObjects()->Item("Occupancy Sensor");
        tester = building->AppDevices()->Item("Test Device 1")->Interface()->LonMarkObjects()
                     ->Item("Test Object");
    }
    // Look-ups by name on the occupancy sensor object; TesterCp does the same on the test object.
    std::shared_ptr<lns::ConfigProperty> SensorCp(const std::string& name) {
        return sensor->ConfigProperties()->Item(name);
    }
    std::shared_ptr<lns::ConfigProperty> TesterCp(const std::string& name) {
        return tester->ConfigProperties()->Item(name);
    }
    // What `lnsnet get Demo DEVICE OBJECT NAME --format RAW` prints.
    static std::string Shown(const std::string& device, const std::string& object,
                             const std::string& name) {
        // The EXPECT records a failed get but still returns whatever was printed, so the caller's
        // comparison then fails with that text.
        std::ostringstream out, err;
        EXPECT_EQ(lnsnet::Run({"get", "Demo", device, object, name, "--format", "RAW"}, out, err), 0)
            << err.str();
        return out.str();
    }
    std::shared_ptr<lns::LonMarkObject> sensor, tester;
};

TEST_F(DemoNetworkTest, EveryKindReadsAndWritesADemoProperty) {
    auto send_time = params->AddTextBoxParameter("MaxSendTime", TextBox(1), SensorCp("MaxSendTime"), "MaxSendTime");
    // The SNVT scaling makes the text box show tenths: 60 reads as "6.0", and "12.5" is written
    // back as 125.
    send_time->SetSnvtType(SNVT_time_sec);
    auto indicator = params->AddComboBoxParameter("OccIndicator", ComboBox(1), SensorCp("OccIndicator"), "OccIndicator");
    indicator->AddComboBoxItem("off", 0);
    indicator->AddComboBoxItem("on", 1);
    auto check = CheckBox(1);
    auto cmd_off = params->AddCheckBoxParameter("OccCmdOff", check, SensorCp("OccCmdOff"), "OccCmdOff");
    cmd_off->SetValueChecked(1);
    cmd_off->SetValueUnchecked(0);
    auto pulses = params->AddOptionButtonParameter("AlarmPulseCount", SensorCp("AlarmPulseCount"), "AlarmPulseCount");
    auto three = OptionButton(0);
    auto five = OptionButton(1);
    pulses->AddOptionButton(three, "3");
    pulses->AddOptionButton(five, "5");
    auto level = params->Add1ByteParameter("DebounceLow", SensorCp("Debounce"), "Debounce");
    // Only the second byte of Debounce belongs to this parameter, so a write of 51 leaves the
    // first byte at 0.
    level->ConsiderPartOfCpOnly(2);
    auto offset = params->Add2ByteParameter("Offset", TesterCp("Offset"), "Offset");
    offset->SetSignedValue(true);
    auto label = params->AddAsciiParameter("Label", TesterCp("Label"), "Label");
    // The label covers bytes 1 to 4 of the property; the bytes after them stay 0.
    label->ConsiderPartOfCpOnly(1, 4);
    auto table = params->AddConfigProp("Table", TesterCp("Table"), "Table");
    // This parameter takes its value from the table mirror rather than from its own property, and
    // uses part 3 of it.
    auto second = params->Add2ByteParameterExtCp("Table2", table);
    second->ConsiderPartOfCpOnly(3);

    for (const auto& item : *params->AllParameters()) {
        std::static_pointer_cast<ParamCommon>(item.ToObject())->ReadFromLns();
    }
    // The mirror is read after the loop and before second reads from it, so second sees the
    // mirror's fresh bytes.
    table->ReadFromLns();
    second->ReadFromExtCp();
    EXPECT_EQ(send_time->TextBoxControl()->Text(), "6.0");  // 60 tenths of a second
    EXPECT_EQ(indicator->ComboBoxControl()->List(indicator->ComboBoxControl()->ListIndex()), "on");
    EXPECT_EQ(check->Value(), 1);
    EXPECT_TRUE(three->Value());
    EXPECT_EQ(level->Value(), 50);
    EXPECT_EQ(offset->Value(), -10);
    EXPECT_EQ(label->Value(), "Test");
    EXPECT_EQ(second->Value(), 2);

    send_time->TextBoxControl()->SetText("12.5");
    // Selecting index 0 ("off") writes 0; clicking the check box turns its checked 1 into
    // unchecked 0.
    forms::user::Select(*indicator->ComboBoxControl(), 0);
    forms::user::Click(*check);
    forms::user::Click(*five);
    level->SetValue(51);
    offset->SetValue(-300);
    label->SetValue("Demo");
    second->SetValue(515);
    // Only parameters marked changed are returned. Each write must clear the mark, which the loop
    // checks.
    const auto to_write = params->GetAllParamsShouldBeWrittenToLns();
    for (const auto& item : *to_write) {
        auto param = std::static_pointer_cast<ParamCommon>(item.ToObject());
        EXPECT_TRUE(param->Changed()) << param->Name();
        param->WriteToLns();
        // WriteToExtCp puts second's 515 into the mirror, so the table write after the loop
        // carries it: 515 = 2*256 + 3 appears as the bytes 2 and 3.
        param->WriteToExtCp();
        EXPECT_FALSE(param->Changed()) << param->Name();
    }
    table->WriteToLns();

    struct Shows {
        const char* device;
        const char* object;
        const char* name;
        const char* bytes;
    };
    // Expected raw bytes of each property after the writes. For example, -300 as 16 bits is 65236
    // = 254*256 + 212.
    const std::vector<Shows> shown = {
        {"OccSensor 1", "Occupancy Sensor", "MaxSendTime", "0\t125\n"},
        {"OccSensor 1", "Occupancy Sensor", "OccIndicator", "0\n"},
        {"OccSensor 1", "Occupancy Sensor", "OccCmdOff", "0\n"},
        {"OccSensor 1", "Occupancy Sensor", "AlarmPulseCount", "5\n"},
        {"OccSensor 1", "Occupancy Sensor", "Debounce", "0\t51\n"},
        {"Test Device 1", "Test Object", "Offset", "254\t212\n"},
        {"Test Device 1", "Test Object", "Label", "68\t101\t109\t111\t0\t0\t0\t0\n"},
        {"Test Device 1", "Test Object", "Table", "0\t1\t2\t3\t0\t3\n"},
    };
    for (const auto& s : shown) EXPECT_EQ(Shown(s.device, s.object, s.name), s.bytes) << s.name;
}

}  // namespace
