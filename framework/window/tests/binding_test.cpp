/*
 * Tests of the M_Controls binding family, which registers a parameter of each kind in a cParams
 * set and ties it to a configuration property looked up by name. SetUp opens the test window and
 * sets the property and variable sections that the lookups use; TearDown empties them before the
 * base fixture tears down. Bind sends a kind to its Add* member and gives each controlled kind the
 * next unused box index. The tests check where each name is found, that a duplicate name within
 * one kind is refused, and what the selected item data of a combo box is.
 */
#include <climits>
#include <memory>
#include <string>

#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/tests/testplugin/test_device_layer.h"
#include "framework/params/cParam1Byte.h"
#include "framework/params/cParam2Byte.h"
#include "framework/params/cParamCheckBox.h"
#include "framework/params/cParamComboBox.h"
#include "framework/params/cParamOptBtn.h"
#include "framework/params/cParamTextBox.h"
#include "framework/params/cParams.h"
#include "framework/window/M_Controls_Binding.h"
#include "framework/window/tests/window_fixture.h"
#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/text_box.h"
#include "platform/lns/config_property.h"
#include "platform/testing/error_of.h"

namespace {

// The binding family on the test program's INI table and the sensor of the host's network: the
// LonMark object "Occupancy Sensor" has its own property OccIndicator (index 1) and the variable
// nvoOccupancy with the property nciAlarm (INI "nciAlarm=1,1"); the device has DeviceVersion.
class BindingTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Open(1);
        // Binding lookups use these two sections from here on. TearDown empties them again so that
        // no later test inherits them.
        M_Controls::SetBindingSections({test_plugin::kCpSection, test_plugin::kNvSection});
    }
    void TearDown() override {
        // Cleared before the base TearDown, which is the reverse of the order in SetUp.
        M_Controls::SetBindingSections({});
        WindowTest::TearDown();
    }

    // Each kind as the registry's class id names it.
    enum class Kind : int16_t {
        TextBox = PA_CLASSID_TEXTBOX_PARAMETER,
        ComboBox = PA_CLASSID_COMBOBOX_PARAMTER,
        CheckBox = PA_CLASSID_CHECKBOX_PARAMETER,
        OptionButton = PA_CLASSID_OPTIONBUTTON_PARAMETER,
        OneByte = PA_CLASSID_1BYTE_PARAMETER,
        TwoByte = PA_CLASSID_2BYTE_PARAMETER,
    };
    // What one Bind call yields: whether the property was found, the parameter that was registered
    // either way, and the window box for the text, combo and check kinds. The box stays null for
    // the other kinds.
    struct Bound {
        bool Found = false;
        std::shared_ptr<ParamCommon> Parameter;
        const forms::Control* Control = nullptr;  // where the kind has one
    };

    // Binds through the member of `kind`; each controlled kind takes the next box of its array.
    Bound Bind(Kind kind, const std::string& CpName, const std::string& Name, bool IsDeviceCp) {
        Bound bound;
        switch (kind) {
            case Kind::TextBox: {
                std::shared_ptr<cParamTextBox> p;
                bound.Found = M_Controls::AddTextBoxCp(*parameters, *window, CpName, next_text, p, Name, IsDeviceCp);
                // The box is taken at the same index that was passed to AddTextBoxCp, and then the
                // counter moves on. For example, the first text bind gets TextBox 0 and the second
                // gets TextBox 1.
                bound.Control = &window->Item<forms::TextBox>("TextBox", next_text++);
                bound.Parameter = p;
                break;
            }
            case Kind::ComboBox: {
                std::shared_ptr<cParamComboBox> p;
                bound.Found = M_Controls::AddComboBoxCp(*parameters, *window, CpName, next_combo, p, Name, IsDeviceCp);
                bound.Control = &window->Item<forms::ComboBox>("ComboBox", next_combo++);
                bound.Parameter = p;
                break;
            }
            case Kind::CheckBox: {
                std::shared_ptr<cParamCheckBox> p;
                bound.Found = M_Controls::AddCheckBoxCp(*parameters, *window, CpName, next_check, p, Name, IsDeviceCp);
                bound.Control = &window->Item<forms::CheckBox>("CheckBox", next_check++);
                bound.Parameter = p;
                break;
            }
            case Kind::OptionButton: {
                std::shared_ptr<cParamOptBtn> p;
                // Option buttons, 1-byte and 2-byte kinds take no window or index. Control stays
                // null for them, so the test skips the tag check.
                bound.Found = M_Controls::AddOptionButtonCp(*parameters, CpName, p, Name, IsDeviceCp);
                bound.Parameter = p;
                break;
            }
            case Kind::OneByte: {
                std::shared_ptr<cParam1Byte> p;
                bound.Found = M_Controls::Add1ByteCp(*parameters, CpName, p, Name, IsDeviceCp);
                bound.Parameter = p;
                break;
            }
            case Kind::TwoByte: {
                std::shared_ptr<cParam2Byte> p;
                bound.Found = M_Controls::Add2ByteCp(*parameters, CpName, p, Name, IsDeviceCp);
                bound.Parameter = p;
                break;
            }
        }
        return bound;
    }

    // Each test starts with an empty set, because gtest builds a new fixture for each test. The
    // final count check depends on the set holding only what the cases registered.
    std::shared_ptr<cParams> parameters = std::make_shared<cParams>();
    // The next free index in each control array. Each one starts at 0 per test, and only the kind
    // that owns the counter advances it.
    int16_t next_text = 0;
    int16_t next_combo = 0;
    int16_t next_check = 0;
};

TEST_F(BindingTest, EachMemberFindsItsPropertyWhereItsLookUpSays) {
    struct Case {
        Kind kind;
        const char* CpName;
        const char* Name;
        bool IsDeviceCp;
        const char* Cp;  // the property bound; "" when none is found
    };
    const Case cases[] = {
        {Kind::TextBox, "OccIndicator", "", false, "OccIndicator"},
        {Kind::OptionButton, "OccIndicator", "Indicator_Opt", false, "OccIndicator"},
        // The INI places nciAlarm on the object's variable 1: the text, combo and 1-byte kinds
        // take it from there, the check box and 2-byte kinds from the object's own property 1.
        {Kind::ComboBox, "nciAlarm", "", false, "nciAlarm"},
        {Kind::OneByte, "nciAlarm", "Alarm_1", false, "nciAlarm"},
        {Kind::CheckBox, "nciAlarm", "", false, "OccIndicator"},
        {Kind::TwoByte, "nciAlarm", "Alarm_2", false, "OccIndicator"},
        // A device property is taken from the device also for the LonMark object's command; two
        // parameters on parts of one property share it.
        {Kind::CheckBox, "DeviceVersion", "DeviceVersion_1", true, "DeviceVersion"},
        {Kind::TwoByte, "DeviceVersion", "DeviceVersion_2", true, "DeviceVersion"},
        {Kind::OneByte, "DeviceVersion", "", true, "DeviceVersion"},
        // Names the INI lacks (or lists as -1) still register, unavailable and locked.
        {Kind::TextBox, "NotInTheIni", "", false, ""},
        {Kind::ComboBox, "Missing", "", false, ""},
        {Kind::CheckBox, "NotInTheIni", "", false, ""},
        {Kind::OptionButton, "NotInTheIni", "", false, ""},
        {Kind::OneByte, "Missing", "", false, ""},
        {Kind::TwoByte, "NotInTheIni", "", true, ""},
    };
    std::shared_ptr<lns::ConfigProperty> device_version;
    for (const auto& c : cases) {
        // A case registers under Name when Name is non-empty, and otherwise under CpName. For
        // example, {OneByte, "DeviceVersion", ""} registers as "DeviceVersion".
        const std::string registered = *c.Name ? c.Name : c.CpName;
        SCOPED_TRACE(registered + " on " + c.CpName);
        const Bound bound = Bind(c.kind, c.CpName, c.Name, c.IsDeviceCp);
        // A case expects a find exactly when its Cp is non-empty, and the parameter's availability
        // must follow the same flag.
        const bool expected = *c.Cp != 0;
        EXPECT_EQ(bound.Found, expected);
        // A parameter must come back even when the name is not found. Every case registers one and
        // is counted at the end.
        ASSERT_TRUE(bound.Parameter);
        // The lookup is keyed by the kind's class id, so the same name under different kinds
        // refers to different parameters.
        EXPECT_EQ(parameters->ParameterAllByName(registered, static_cast<int16_t>(c.kind)).get(), bound.Parameter.get());
        EXPECT_EQ(bound.Parameter->Available(), expected);
        if (bound.Control) {
            EXPECT_EQ(bound.Control->Tag(), registered);
        }
        if (expected) {
            EXPECT_EQ(bound.Parameter->CpIniName(), c.CpName);
            ASSERT_TRUE(bound.Parameter->ConfigProperty());
            EXPECT_EQ(bound.Parameter->ConfigProperty()->Name(), c.Cp);
            if (c.IsDeviceCp) {
                // The first device case records its property, and each later device case must
                // reach the same index. Parts of one property share it.
                if (!device_version) device_version = bound.Parameter->ConfigProperty();
                EXPECT_EQ(bound.Parameter->ConfigProperty()->Index(), device_version->Index())
                    << "one property for all parts";
            }
        } else if (auto locked = std::dynamic_pointer_cast<ControlBoundParam>(bound.Parameter)) {
            EXPECT_EQ(locked->LockMode(), LM_DISABLED_GREY_NO_VALUE);
        }
    }
    EXPECT_TRUE(ui->MessageBoxes.empty()) << "a name the INI lacks is no error";
    // Each case adds exactly one parameter. Repeated names such as NotInTheIni belong to different
    // kinds, which keeps them apart.
    EXPECT_EQ(parameters->AllParameters()->Count(), static_cast<int32_t>(std::size(cases)));
}

TEST_F(BindingTest, ADuplicateNameOfAKindIsRefused) {
    std::shared_ptr<cParamCheckBox> first;
    std::shared_ptr<cParamCheckBox> second;
    ASSERT_TRUE(M_Controls::AddCheckBoxCp(*parameters, *window, "OccIndicator", 0, first));
    // The second call binds another property, but it registers under the name already taken by the
    // check box kind. This raises error 457 instead of returning false.
    EXPECT_EQ(testing_support::ErrorOf(
                  [&] { M_Controls::AddCheckBoxCp(*parameters, *window, "nciAlarm", 1, second, "OccIndicator"); }),
              457);
    std::shared_ptr<cParam2Byte> other_kind;
    // The same name is accepted for the 2-byte kind, because the duplicate check is made per kind.
    EXPECT_TRUE(M_Controls::Add2ByteCp(*parameters, "OccIndicator", other_kind)) << "each kind keys its own names";
}

TEST_F(BindingTest, TheSelectedItemDataOrNoneOutsideEveryList) {
    auto& combo = window->Item<forms::ComboBox>("ComboBox", 0);
    combo.Clear();
    // The item data -1, 0 and 3 sit at list indices 0, 1 and 2. The -1 shows that a real -1
    // differs from no selection, which reads as INT32_MIN.
    for (int32_t data : {-1, 0, 3}) {
        combo.AddItem("entry " + std::to_string(data));
        combo.SetItemData(combo.NewIndex(), data);
    }
    combo.SetListIndex(-1);
    EXPECT_EQ(M_Controls::GetSelectedItemData(combo), INT32_MIN);
    combo.SetListIndex(0);
    EXPECT_EQ(M_Controls::GetSelectedItemData(combo), -1);
    combo.SetListIndex(2);
    EXPECT_EQ(M_Controls::GetSelectedItemData(combo), 3);
}

}  // namespace
