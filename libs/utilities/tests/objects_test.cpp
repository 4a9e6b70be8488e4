/*
 * Exercises the utility library's automation objects end to end. Each class is registered and then
 * created by both of its names. The extension store runs against a device of an in-memory network,
 * the document viewer against a scripted desktop, and the about box against scripted windows, keys
 * and an idle-wait hook. Each test that swaps the user interface with forms::SetUi sets it back to
 * null at its end, so later tests do not inherit a scripted UI or what it recorded.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "libs/utilities/AboutWindow.h"
#include "libs/utilities/DocumentViewer.h"
#include "libs/utilities/ExtensionStore.h"
#include "libs/utilities/SpareUtility.h"
#include "platform/automation/class_table.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/scripted_ui.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/user_input.h"
#include "platform/lns/description.h"
#include "platform/lns/device.h"
#include "platform/lns/network.h"
#include "platform/lns/object_server.h"
#include "platform/store/store.h"
#include "platform/testing/error_of.h"

namespace {

// Registers the four classes that the creation test looks up; the test calls it twice, so a
// repeated registration must not raise.
void RegisterAll() {
    RegisterSpareUtilityClass();
    RegisterAboutWindowClass();
    RegisterExtensionStoreClass();
    RegisterDocumentViewerClass();
}

TEST(OutsideObjects, CreatableByClassIdAndProgId) {
    RegisterAll();
    RegisterAll();  // registering twice is harmless
    const std::pair<std::string_view, std::string_view> names[] = {
        {kSpareUtilityProgId, kSpareUtilityClassId},
        {kAboutWindowProgId, kAboutWindowClassId},
        {kExtensionStoreProgId, kExtensionStoreClassId},
        {kDocumentViewerProgId, kDocumentViewerClassId},
    };
    for (const auto& [prog_id, class_id] : names) {
        auto by_id = automation::CreateObject(class_id);
        auto by_name = automation::CreateObject(prog_id);
        // Both lookups must succeed, and the two objects must share one dynamic type; streaming
        // prog_id names the failing class in the message.
        ASSERT_TRUE(by_id && by_name) << prog_id;
        EXPECT_EQ(typeid(*by_id), typeid(*by_name)) << prog_id;
    }
}

class ExtensionStoreTest : public ::testing::Test {
protected:
    // Builds a fresh object server with one network, described in text, that holds one device of
    // template T in subsystem B. It then reaches that device through 1-based Item calls down the
    // networks, systems, subsystems and devices, so each test starts with a device that has no
    // extension records.
    void SetUp() override {
        auto server = lns::ObjectServer::Create();
        server->Open();
        lns::CreateNetwork(*server, "Demo",
                           lns::ParseDescription("subsystem B\ntemplate T program=90000C5001020304\nobject O index=1\n"
                                                 "device D template=T subsystem=B\n"));
        device = server->Networks()->Item("Demo")->Systems()->Item(1)->Subsystems()->Item(1)->AppDevices()->Item(1);
    }
    std::shared_ptr<lns::AppDevice> device;
    // gtest builds a new fixture for every test, so each test also gets a store of its own.
    ExtensionStore store;
};

// Read takes the collection, the record name, a default and a slot; a slot that was never written
// gives back the default.
TEST_F(ExtensionStoreTest, ValuesComeBackBySlotAndDefaultsFillTheGaps) {
    auto records = device->Extensions();
    // Nothing has been written yet, so the empty default comes back.
    EXPECT_EQ(store.Read(records, "CtrlMode", runtime::Variant(""), 1).ToString(), "");
    store.Write(records, "CtrlMode", runtime::Variant(int32_t{2}), 1);
    store.Write(records, "CtrlMode", runtime::Variant("text"), 3);
    store.Write(records, "Other", runtime::Variant(1.5), 2);
    // A fresh collection of the same device reads what the database holds.
    auto again = device->Extensions();
    EXPECT_EQ(store.Read(again, "CtrlMode", runtime::Variant(""), 1).ToInt32(), 2);
    // Slots 1 and 3 of CtrlMode hold values but slot 2 does not, so its default "none" is
    // returned: the slots of one name are stored apart.
    EXPECT_EQ(store.Read(again, "CtrlMode", runtime::Variant("none"), 2).ToString(), "none");
    EXPECT_EQ(store.Read(again, "CtrlMode", runtime::Variant(""), 3).ToString(), "text");
    EXPECT_DOUBLE_EQ(store.Read(again, "Other", runtime::Variant(), 2).ToDouble(), 1.5);
    store.Write(again, "CtrlMode", runtime::Variant(int32_t{0}), 1);
    // Overwriting with 0 must read back as 0 rather than the default 7, so a stored zero is not
    // taken for a missing value.
    EXPECT_EQ(store.Read(device->Extensions(), "CtrlMode", runtime::Variant(7), 1).ToInt32(), 0);
}

TEST_F(ExtensionStoreTest, BadSlotsAndValuesAreRefusedWithoutWriting) {
    auto records = device->Extensions();
    // The passing tests use slots 1 to 3; here 0, 4 and -1 each raise error 5 from both Write and
    // Read.
    for (int16_t slot : {0, 4, -1}) {
        EXPECT_EQ(testing_support::ErrorOf([&] { store.Write(records, "R", runtime::Variant(1), slot); }), 5);
        EXPECT_EQ(testing_support::ErrorOf([&] { store.Read(records, "R", runtime::Variant(), slot); }), 5);
    }
    // An object reference as the value raises 13, and a null collection raises 91.
    EXPECT_EQ(testing_support::ErrorOf([&] { store.Write(records, "R", runtime::Variant(records), 1); }), 13);
    EXPECT_EQ(testing_support::ErrorOf([&] { store.Read(nullptr, "R", runtime::Variant(), 1); }), 91);
    // None of the refused calls left a record behind.
    EXPECT_EQ(device->Extensions()->Count(), 0);
}

TEST_F(ExtensionStoreTest, LateBoundReadAndWrite) {
    auto records = device->Extensions();
    // Late-bound calls take the same arguments as the direct methods, each wrapped in a Variant,
    // in the order collection, name, value, slot.
    store.Call("Write", {runtime::Variant(records), runtime::Variant("R"), runtime::Variant(int32_t{5}), runtime::Variant(int16_t{2})});
    EXPECT_EQ(store.Call("Read", {runtime::Variant(records), runtime::Variant("R"), runtime::Variant(0), runtime::Variant(int16_t{2})}).ToInt32(), 5);
}

TEST(DocumentViewerTest, OpensAnExistingDocumentThroughTheDesktop) {
    auto ui = std::make_shared<forms::ScriptedUi>();
    forms::SetUi(ui);
    const auto doc = (store::TorvaHome() / "doc.pdf").string();
    // A file with content is written under the store's home folder so that Show's check for an
    // existing file can pass.
    std::ofstream(doc) << "x";
    DocumentViewer viewer;
    EXPECT_FALSE(viewer.Show());  // no path yet
    viewer.DocumentPath = doc + ".missing";
    // A path to a file that does not exist is refused.
    EXPECT_FALSE(viewer.Show());
    viewer.DocumentPath = doc;
    EXPECT_TRUE(viewer.Show());
    // With the desktop reporting no way to open documents, Show returns false even for an existing
    // file.
    ui->DocumentsAvailable = false;
    EXPECT_FALSE(viewer.Show());
    // The test expects just two requests at the desktop, the first one carrying doc: the calls
    // with an existing file reach it, the refused last one included, while the missing path never
    // does.
    EXPECT_EQ(ui->Documents.size(), 2u);
    EXPECT_EQ(ui->Documents.front(), doc);
    forms::SetUi(nullptr);
}

// Show must copy Title, ProductLine and LnsVersion into the caption and the lblProduct and
// lblLnsVersion labels, and leave lblWarning empty when nothing sets it.
TEST(AboutWindowTest, ShowsWhatWasHandedOverAndClosesWithOk) {
    forms::SetUi(std::make_shared<forms::ScriptedUi>());
    AboutWindow about;
    about.Title = "About the sensor";
    about.ProductLine = "Sensor (1.3.1100)";
    about.LnsVersion = "Server 3.2";
    about.Show();
    auto& window = about.Window();
    EXPECT_TRUE(window.Visible());
    EXPECT_EQ(window.Caption(), "About the sensor");
    EXPECT_EQ(window.Item<forms::Label>("lblProduct").Caption(), "Sensor (1.3.1100)");
    EXPECT_EQ(window.Item<forms::Label>("lblLnsVersion").Caption(), "Server 3.2");
    EXPECT_EQ(window.Item<forms::Label>("lblWarning").Caption(), "");
    window.Item<forms::CommandButton>("cmdOK").Click();
    EXPECT_FALSE(window.Visible());
    // Return and Escape close it as OK does.
    for (const forms::KeyAscii key : {13, 27}) {
        SCOPED_TRACE(key);
        about.Show();
        ASSERT_TRUE(window.Visible());
        // The reference taken before the loop is used after each new Show, so the test relies on
        // Window() handing back the same form every time.
        forms::user::Key(window, key);
        EXPECT_FALSE(window.Visible());
    }
    forms::SetUi(nullptr);
}

TEST(AboutWindowTest, OpensCentredOnTheWindowItWasAskedFrom) {
    auto ui = std::make_shared<forms::ScriptedUi>();
    ui->ScreenWidthTwips = 15360;
    ui->ScreenHeightTwips = 11520;
    forms::SetUi(ui);
    forms::Form owner("frmOwner");
    // Move takes left, top, width and height, as the expected positions below use them.
    owner.Move(4000, 3000, 9000, 7000);
    AboutWindow about;
    about.Show(&owner);
    auto& window = about.Window();
    ASSERT_TRUE(window.Visible());
    // Were the box 5000 wide, it would open at 4000 + (9000 - 5000) / 2 = 6000, centred within the
    // owner's width.
    EXPECT_EQ(window.Left(), 4000 + (9000 - window.Width()) / 2);
    EXPECT_EQ(window.Top(), 3000 + (7000 - window.Height()) / 2);
    // Asked for with no window of the program shown: the screen's middle.
    about.Window().Item<forms::CommandButton>("cmdOK").Click();
    about.Show();
    // After closing with OK it is shown without an owner and centres on the screen size given to
    // the scripted UI, e.g. (15360 - 5000) / 2 = 5180 for a box 5000 wide.
    EXPECT_EQ(window.Left(), (15360 - window.Width()) / 2);
    EXPECT_EQ(window.Top(), (11520 - window.Height()) / 2);
    forms::SetUi(nullptr);
}

// Shown until closed (a start without a command, which ends right after): the call returns only
// when the user has closed the box, whichever way.
TEST(AboutWindowTest, ShownUntilClosedReturnsWhenTheUserClosedIt) {
    forms::SetUi(std::make_shared<forms::ScriptedUi>());
    AboutWindow about;
    for (const forms::KeyAscii key : {13, 27}) {
        SCOPED_TRACE(key);
        int waits = 0;
        // The hook runs each time the modal Show waits, and on its third call it presses the key.
        forms::SetIdleWait([&] {
            // The user reads the box a while, then closes it.
            if (++waits == 3) forms::user::Key(about.Window(), key);
            return true;
        });
        about.Show(nullptr, true);
        // Show must return right after that close, so waits stops at exactly 3.
        EXPECT_EQ(waits, 3);
        EXPECT_FALSE(about.Window().Visible());
    }
    // With nobody to close it (no window system), it does not wait for ever.
    forms::ResetEventLoop();
    EXPECT_THROW(about.Show(nullptr, true), runtime::AutomationError);
    forms::SetUi(nullptr);
}

}  // namespace
