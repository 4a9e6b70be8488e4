/*
 * Tests the library's small helpers, then its classes as plug-ins reach them. InsertSeparators and
 * KdStripSystemName are checked as pure text functions. KdGetParentObject walks up from a network
 * variable of TypesNetworkTest's network. LoadResStringsToControls is checked by reading captions
 * from each control's tag under the German offset. Each class is then registered, created by its
 * ProgID and called only by member name, with Nothing for objects so that no call reaches a
 * network.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libs/lnsutils/KD_General.h"
#include "libs/lnsutils/M_Resources.h"
#include "libs/lnsutils/M_Utils.h"
#include "libs/lnsutils/classes.h"
#include "libs/lnsutils/tests/lnsutils_fixture.h"
#include "platform/automation/class_table.h"
#include "platform/forms/form.h"
#include "platform/forms/list_view.h"
#include "platform/forms/menu_bar.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"
#include "platform/testing/error_of.h"

namespace {

using lnsutils_testing::TypesNetworkTest;

// A separator goes after every full group of characters, and a group size of zero or less leaves
// the text as it is. For example, "ABCDE" with 2 gives AB, CD and a short last group E: "AB:CD:E".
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

// Drops everything up to and including the first dot, and a name without a dot gives an empty
// text.
TEST(StripSystemName, CutsTheFirstName) {
    KD_General general;
    EXPECT_EQ(general.KdStripSystemName("Alpha.Beta.Gamma"), "Beta.Gamma");
    EXPECT_EQ(general.KdStripSystemName("Alpha.Beta"), "Beta");
    EXPECT_EQ(general.KdStripSystemName("Alpha"), "");
    EXPECT_EQ(general.KdStripSystemName("Alpha."), "");
    EXPECT_EQ(general.KdStripSystemName(".Beta"), "Beta");
    EXPECT_EQ(general.KdStripSystemName(""), "");
}

// The walk starts at the object itself, so a device asked for its own class returns itself. An
// unknown class id such as 99, or a null start, gives no object.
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
    // A text in place of the object gives no error, only an object-typed Variant that holds null.
    EXPECT_TRUE(general.Call("KdGetParentObject", args).IsObject());
    EXPECT_FALSE(general.Call("KdGetParentObject", args).ToObject());
}

// A tag holds one or two numbers separated by "/", and the first number picks the caption. Even
// when the tag has a second number, the control ends with an empty tooltip. Controls with no tag,
// the form included, keep the caption they were designed with.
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
    auto& column = list.AddColumn(1, "a", "+col");
    column.Tag = runtime::Variant("1010/1011");
    column.ToolTipText = "design tip";
    auto& menu = form->Add<forms::MenuBar>("mnuMain")->AddBand("Main").AddTool("Close", "1014");

    // The offset is a process-wide reference, so it is set around this one call only and put back
    // at once.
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
    EXPECT_EQ(list.Column(1).ToolTipText, "");
    EXPECT_EQ(menu.Caption(), "Schließen");
}

// Registering twice checks that a repeated registration is harmless.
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

// Every class of the library, made by its ProgID and used by member names only, as the plug-in
// programs and scripts use them. Objects passed as Nothing keep the calls off any network.
TEST(Classes, EachAnswersByNameWhenCreatedByItsProgId) {
    using runtime::Variant;
    RegisterKdLnsUtilsClasses();
    struct Case {
        const char* prog_id;
        const char* member;
        std::vector<Variant> args;
        Variant result;
        int32_t error;  // 0: the call gives `result`
    };
    // Nothing as the object argument keeps every call off any network, so each row gives either a
    // plain result or an error code.
    const Variant nothing(nullptr);
    // The two KdAddComponentApp rows differ only in their last argument, and the expected result
    // follows it: true gives true, false gives false.
    const Case cases[] = {
        {"KD_LnsUtils.KD_General", "KdStripSystemName", {Variant("Site.Room 1")}, Variant("Room 1"), 0},
        {"KD_LnsUtils.KD_General", "KdGetParentObject", {Variant(int32_t{5})}, nothing, 0},
        {"KD_LnsUtils.KD_NvTypes", "KD_GetSNVTypeUnitProperties",
         {Variant(int16_t{11}), Variant(int16_t{0})}, Variant(false), 0},
        {"KD_LnsUtils.KD_ChangeNvType", "KdCheckNvTypeCpConsistency", {nothing, Variant(int16_t{1})}, {},
         runtime::err::ObjectNotSet},
        {"KD_LnsUtils.KD_DevInfoWindow", "FormCaption", {}, {}, automation::kNotSupported},  // write-only
        {"KD_LnsUtils.KD_CompApp", "KdAddComponentApp",
         {nothing, Variant("Configure"), Variant(int32_t{1}), Variant(int16_t{3}), Variant(false), Variant("A.B"),
          Variant("d"), Variant("1"), Variant("m"), Variant(true)},
         Variant(true), 0},
        {"KD_LnsUtils.KD_CompApp", "KdAddComponentApp",
         {nothing, Variant("Configure"), Variant(int32_t{1}), Variant(int16_t{3}), Variant(false), Variant("A.B"),
          Variant("d"), Variant("1"), Variant("m"), Variant(false)},
         Variant(false), 0},
        {"KD_LnsUtils.KD_AppDevice", "KdLnsUtilsLanguage", {}, Variant(int16_t{0}), 0},
        {"KD_LnsUtils.KD_DeviceTemplate", "KdGetDeviceTemplateByProgramId", {Variant("9FFFFF0500000001"), nothing},
         {}, runtime::err::ObjectNotSet},
        {"KD_LnsUtils.KD_Extension", "KdExtensionExists", {Variant("key"), nothing}, Variant(false), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.prog_id) + " " + c.member);
        auto object = automation::DispatchOf(Variant(automation::CreateObject(c.prog_id)));
        Variant result;
        // A copy is needed because Call can write back into its arguments, as by-reference
        // parameters do, and c.args is const.
        std::vector<Variant> args = c.args;
        // ErrorOf gives the error code the call raised, or 0 when it raised none.
        EXPECT_EQ(testing_support::ErrorOf([&] { result = object->Call(c.member, args); }), c.error);
        // The result is compared only when no error is expected, since a failed call leaves it
        // empty.
        if (c.error == 0) {
            EXPECT_TRUE(result == c.result);
        }
        // Each class answers a member name it does not know with kNotSupported.
        EXPECT_EQ(testing_support::ErrorOf([&] { object->Call("NoSuchMember"); }), automation::kNotSupported);
    }
    // Language and FormCaption are set by name without showing the window. KdLnsUtilsLanguage on
    // KD_AppDevice is written and then read back as 1.
    auto window = automation::DispatchOf(Variant(automation::CreateObject("KD_LnsUtils.KD_DevInfoWindow")));
    window->Let("FormCaption", Variant("Device information"));
    window->Let("Language", Variant(int16_t{1}));
    auto device = automation::DispatchOf(Variant(automation::CreateObject("KD_LnsUtils.KD_AppDevice")));
    device->Let("KdLnsUtilsLanguage", Variant(int16_t{1}));
    EXPECT_EQ(device->Get("KdLnsUtilsLanguage").ToInt16(), 1);
}

}  // namespace
