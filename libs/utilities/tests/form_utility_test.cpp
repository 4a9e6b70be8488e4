/*
 * Tests FormUtility on the forms test fixture: texts of variant values, the red range mark of text
 * boxes, loaded forms found by name, forms centred on an owner or the screen, combo items chosen
 * by item data, and creation through the automation class table.
 */
#include <gtest/gtest.h>

#include "libs/utilities/FormUtility.h"
#include "platform/automation/class_table.h"
#include "platform/forms/colors.h"
#include "platform/runtime/convert.h"
#include "platform/forms/tests/forms_fixture.h"

namespace {

using forms::color::Red;
using forms::color::WindowText;

class FormUtilityTest : public forms_testing::FormsTest {
protected:
    FormUtility util;
};

TEST_F(FormUtilityTest, ValueAsTextIsEmptyForValuesWithoutText) {
    const std::vector<std::pair<runtime::Variant, std::string>> cases = {
        {runtime::Variant(), ""},
        {runtime::Variant::Null(), ""},
        {runtime::Variant::Missing(), ""},
        {runtime::Variant(nullptr), ""},
        {runtime::Variant("Room 1"), "Room 1"},
        {runtime::Variant(int32_t{42}), "42"},
        {runtime::Variant(std::string()), ""},
    };
    // Empty, Null, Missing and a null object all give "", just like the empty string.
    for (const auto& [value, text] : cases) EXPECT_EQ(util.ValueAsText(value), text);

    // Numbers read as the user's number settings write them.
    runtime::SetDecimalSeparator(',');
    // The same 2.5 gives "2,5" or "2.5", so the text follows the separator set at the time of the
    // call.
    EXPECT_EQ(util.ValueAsText(runtime::Variant(2.5)), "2,5");
    runtime::SetDecimalSeparator('.');
    EXPECT_EQ(util.ValueAsText(runtime::Variant(2.5)), "2.5");
}

TEST_F(FormUtilityTest, RangeMarkComesAndGoesWithTheNumber) {
    forms::TextBox box("txt");
    struct Step {
        double number;
        forms::Color expected;
    };
    // Range 1..65535: the limits are inside; a marked box gets its normal colour back.
    const Step steps[] = {{1, WindowText}, {0, Red}, {0.5, Red}, {65535, WindowText},
                          {65536, Red}, {300, WindowText}};
    // The steps reuse one box, so the expected colours also show that a mark from 0, 0.5 or 65536
    // is cleared by the next in-range number.
    for (const auto& step : steps) {
        util.MarkTextBox(box, step.number, 1, 65535);
        EXPECT_EQ(box.ForeColor(), step.expected) << step.number;
    }
    // Inside the range the box has the normal colour, whatever it had before.
    box.SetForeColor(forms::color::Blue);
    util.MarkTextBox(box, 5, 1, 10);
    EXPECT_EQ(box.ForeColor(), WindowText);
}

TEST_F(FormUtilityTest, LoadedFormsAreFoundByNameWithoutCase) {
    auto main = std::make_shared<forms::Form>("frmMain");
    EXPECT_FALSE(util.IsFormLoaded("frmMain"));
    forms::Load(*main);
    EXPECT_TRUE(util.IsFormLoaded("FRMMAIN"));
    EXPECT_FALSE(util.IsFormLoaded("frmError"));
    // With an empty second argument nothing is found, even for a loaded form.
    EXPECT_FALSE(util.IsFormLoaded("frmMain", {}));
    forms::Unload(*main);
    EXPECT_FALSE(util.IsFormLoaded("frmMain"));
}

TEST_F(FormUtilityTest, FormsAreCentredOnTheirOwnerOrTheScreen) {
    forms::Form owner("frmMain"), dialog("frmError");
    owner.Move(1000, 2000, 6000, 4000);
    dialog.Move(0, 0, 2000, 1000);
    // Centred on the owner: left = 1000 + (6000 - 2000) / 2 = 3000, top = 2000 + (4000 - 1000) / 2
    // = 3500.
    util.CenterForm(dialog, &owner);
    EXPECT_EQ(dialog.Left(), 3000);
    EXPECT_EQ(dialog.Top(), 3500);

    ui->ScreenWidthTwips = 15360;
    ui->ScreenHeightTwips = 11520;
    // Without an owner the screen is used: (15360 - 2000) / 2 = 6680 and (11520 - 1000) / 2 =
    // 5260.
    util.CenterForm(dialog);
    EXPECT_EQ(dialog.Left(), 6680);
    EXPECT_EQ(dialog.Top(), 5260);
}

TEST_F(FormUtilityTest, SelectComboItemChoosesByItemDataAsAUserWould) {
    forms::ComboBox combo("cbo", 0);
    for (int32_t data : {10, 13, 20}) {
        combo.AddItem("entry " + std::to_string(data));
        combo.SetItemData(combo.NewIndex(), data);
    }
    int clicks = 0;
    combo.Click.Connect([&] { ++clicks; });
    EXPECT_TRUE(util.SelectComboItem(combo, 13));
    EXPECT_EQ(combo.ListIndex(), 1);
    // Choosing the item already selected still raises Click, so two successful calls give two
    // clicks.
    EXPECT_TRUE(util.SelectComboItem(combo, 13));
    EXPECT_EQ(clicks, 2);
    // With no item holding 99 the call returns false, and neither the selection nor the click
    // count changes.
    EXPECT_FALSE(util.SelectComboItem(combo, 99));
    EXPECT_EQ(combo.ListIndex(), 1);
    EXPECT_EQ(clicks, 2);
}

TEST_F(FormUtilityTest, IsCreatableByItsName) {
    RegisterFormUtilityClass();
    // A second registration must not fail, and the class is then created both by ProgID and by
    // class id.
    RegisterFormUtilityClass();
    auto object = automation::CreateObject(kFormUtilityProgId);
    EXPECT_NE(std::dynamic_pointer_cast<FormUtility>(object), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<FormUtility>(automation::CreateObject(kFormUtilityClassId)),
              nullptr);
}

}  // namespace
