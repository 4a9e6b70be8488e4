#include <gtest/gtest.h>

#include "libs/lnsutils/KD_General.h"
#include "libs/lnsutils/M_Resources.h"
#include "libs/lnsutils/M_Utils.h"
#include "libs/lnsutils/classes.h"
#include "libs/lnsutils/tests/lnsutils_fixture.h"
#include "platform/automation/class_table.h"
#include "platform/forms/form.h"
#include "platform/forms/list_view.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"

namespace {

using lnsutils_testing::TypesNetworkTest;

TEST(InsertSeparators, GroupsCharacters) {
    struct Case {
        const char* text;
        int16_t group;
        const char* separator;
        const char* expected;
    };
    const Case cases[] = {
        {"0123456789ABCDEF", 2, ":", "01:23:45:67:89:AB:CD:EF"},
        {"ABCDEF", 2, ":", "AB:CD:EF"},
        {"ABCDE", 2, ":", "AB:CD:E"},
        {"", 2, ":", ""},
        {"ABCD", 0, ":", "ABCD"},
        {"ABCD", -3, ":", "ABCD"},
        {"ABCD", 2, "--", "AB--CD--"},  // a longer separator is never dropped at the end
        {"ÄÖÜß", 2, "·", "ÄÖ·Üß"},      // characters, not bytes
        {"ABCD", 2, "", "ABCD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(M_Utils::InsertSeparators(c.text, c.group, c.separator), c.expected) << c.text;
    }
}

TEST(StripSystemName, CutsTheFirstName) {
    KD_General general;
    EXPECT_EQ(general.KdStripSystemName("Alpha.Beta.Gamma"), "Beta.Gamma");
    EXPECT_EQ(general.KdStripSystemName("Alpha.Beta"), "Beta");
    EXPECT_EQ(general.KdStripSystemName("Alpha"), "");
    EXPECT_EQ(general.KdStripSystemName("Alpha."), "");
    EXPECT_EQ(general.KdStripSystemName(".Beta"), "Beta");
    EXPECT_EQ(general.KdStripSystemName(""), "");
}

TEST_F(TypesNetworkTest, ParentWalkFindsTheNearestOfAClass) {
    KD_General general;
    auto nv = Nv("nvoLevel");
    EXPECT_EQ(general.KdGetParentObject(device, lns::class_id::AppDevice), device);
    auto found = general.KdGetParentObject(nv, lns::class_id::System);
    ASSERT_TRUE(found);
    EXPECT_EQ(std::dynamic_pointer_cast<lns::LnsObject>(found)->ClassId(), lns::class_id::System);
    EXPECT_EQ(std::dynamic_pointer_cast<lns::LnsObject>(general.KdGetParentObject(nv, lns::class_id::LonMarkObject))->ClassId(),
              lns::class_id::LonMarkObject);
    EXPECT_FALSE(general.KdGetParentObject(nv, 99));
    EXPECT_FALSE(general.KdGetParentObject(nullptr, lns::class_id::System));
    // Late-bound: whatever is no object gives none.
    std::vector<runtime::Variant> args{runtime::Variant("text"), runtime::Variant(int16_t{3})};
    EXPECT_TRUE(general.Call("KdGetParentObject", args).IsObject());
    EXPECT_FALSE(general.Call("KdGetParentObject", args).ToObject());
}

TEST(LoadResStringsToControls, CaptionsFromTagsAndNoToolTips) {
    auto form = std::make_shared<forms::Form>("frmTest");
    form->SetCaption("designed");
    auto& label = *form->Add<forms::Label>("lblName");
    label.SetTag("1003/1004");
    label.SetToolTipText("design tip");
    auto& plain = *form->Add<forms::Label>("lblState");
    plain.SetTag("1005");
    auto& untagged = *form->Add<forms::Label>("lblFixed");
    untagged.SetCaption("+placeholder");
    auto& text = *form->Add<forms::TextBox>("txtName");
    text.SetTag("1003");
    auto& tabs = *form->Add<forms::TabStrip>("tabMain");
    tabs.AddTab(1, "KEY:0", "+tab").SetTag(runtime::Variant("1006/7"));
    auto& list = *form->Add<forms::ListView>("lvwInfo");
    list.AddColumn(1, "a", "+col").Tag = runtime::Variant("1010");

    M_Resources::gintLanguageOffset() = 1000;
    M_Resources::LoadResStringsToControls(*form);
    M_Resources::gintLanguageOffset() = 0;

    EXPECT_EQ(form->Caption(), "designed");  // an empty form tag keeps the designed caption
    EXPECT_EQ(label.Caption(), "Name");
    EXPECT_EQ(label.ToolTipText(), "");
    EXPECT_EQ(plain.Caption(), "Status");
    EXPECT_EQ(untagged.Caption(), "+placeholder");
    EXPECT_EQ(tabs.TabItem(1).Caption(), "Identifikation");
    EXPECT_EQ(list.Column(1).Text, "Version");
}

TEST(Classes, AreCreatableByTheirProgIds) {
    RegisterKdLnsUtilsClasses();
    RegisterKdLnsUtilsClasses();
    for (const char* prog_id : {"KD_LnsUtils.KD_General", "KD_LnsUtils.KD_NvTypes", "KD_LnsUtils.KD_ChangeNvType"}) {
        auto object = std::dynamic_pointer_cast<automation::Dispatch>(automation::CreateObject(prog_id));
        ASSERT_TRUE(object) << prog_id;
    }
    auto general = std::dynamic_pointer_cast<automation::Dispatch>(automation::CreateObject("KD_LnsUtils.KD_General"));
    EXPECT_EQ(general->Call("KdStripSystemName", {runtime::Variant("A.B")}).ToString(), "B");
}

}  // namespace
