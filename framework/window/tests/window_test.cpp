/*
 * Drives the test device window through the real host, started as a tool would start it, in its
 * configure, monitor and standalone modes. Each test opens the window with WindowTest::Open and
 * then checks what the window recorded in Calls, the host's globals in M_PlugIn_Declarations and
 * M_Controls, the registry and the message boxes that the fixture's ui answered. Cases that loop
 * call Restart before each Open, because the program, its globals and the window are shared and
 * one case would otherwise carry into the next. Some tests replace the window with a subclass
 * before Open. The fixture's factory keeps a window that is already set, so the subclass's
 * overrides run during Display.
 */
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/window/testing/RecordingErrMng.h"
#include "platform/forms/menu_bar.h"

#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"
#include "platform/forms/user_input.h"
#include "framework/host/Application.h"
#include "platform/runtime/errors.h"
#include "window_fixture.h"

namespace {

using Calls = std::vector<std::string>;

// The tool that launched the program asks whether its window is still shown after the user
// closed it (Yes to the close question): it is not, and the closed window is not loaded again,
// which would close it again at the program's end with a second question.
TEST_F(WindowTest, AClosedWindowIsNotLoadedAgainWhenTheToolAsksWhetherItIsShown) {
    Open(1);
    Application application;
    EXPECT_TRUE(application.Get("Visible").ToBool());
    window->Item<forms::TextBox>("TextBox", 1).SetText("60");
    // TextBox 1 was edited, so closing raises the changed-parameters question; this answer must be
    // queued before Close.
    ui->AnswerMessageBox(forms::MsgBoxResult::Yes);
    EXPECT_TRUE(forms::user::Close(*window));
    EXPECT_FALSE(application.Get("Visible").ToBool());
    EXPECT_FALSE(window->IsLoaded());
    // The question came up once, so the window was not loaded again and closed a second time.
    EXPECT_EQ(ui->MessageBoxes.size(), 1u);
}

TEST_F(WindowTest, DisplayPreparesTheConfigureModeAndShowsTheFirstPage) {
    Open(1);
    // In configure mode Display calls InitForCommand with the mode, fills combo boxes 0 to 5 in
    // order, sets the controls, checks the values and switches monitoring off last.
    EXPECT_EQ(window->Calls, (Calls{"InitForCommand 1", "FillComboBox 0", "FillComboBox 1", "FillComboBox 2",
                                    "FillComboBox 3", "FillComboBox 4", "FillComboBox 5", "SetControls",
                                    "CheckValues", "SetMonitoring 0"}));
    EXPECT_EQ(window->Caption(), "Occ 1 / Occupancy Sensor");
    EXPECT_EQ(window->VqLogger->Caption(), "Occ 1 / Occupancy Sensor");
    // The help file of the INI file is not installed: its tool is not available (nor shown).
    EXPECT_FALSE(window->ActiveBar->Band("Help").Tool("Manual").Enabled());
    EXPECT_FALSE(window->ActiveBar->Band("Help").Tool("Manual").Visible());
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(window->VQButtonLine->StatusText(), "Ready.");
    EXPECT_FALSE(window->VQButtonLine->ApplyEnabled());
    EXPECT_FALSE(M_PlugIn_Declarations::gblnParametersChanged);
    ASSERT_EQ(window->VqLogger->Lines().size(), 1u);
    // The fixture fixes the clock at 14:03:12, so the time stamp of the start line is exact.
    EXPECT_EQ(window->VqLogger->Lines()[0].Text, "14:03:12 :Plug-in started");
    EXPECT_EQ(M_PlugIn_Declarations::gintPageIndex, 0);
    EXPECT_EQ(window->ButtonBar->SelectedButton()->Key(), "0");
    EXPECT_TRUE(window->ButtonBar->Enabled());
    EXPECT_TRUE(window->Item<forms::Control>("VQFrame", 0).Visible());
    // A page that is not shown is moved far to the left instead of hidden.
    EXPECT_EQ(window->Item<forms::Control>("VQFrame", 1).Left(), -200000);
    EXPECT_EQ(window->Item<forms::ComboBox>("ComboBox", 3).ListCount(), 2);
    // The host's object server is the window's, whose notifications drive the repaints.
    EXPECT_EQ(M_PlugIn_Declarations::gobjObjectServer, window->LNS());
}

TEST_F(WindowTest, TextsComeFromTagsInTheProgramsLanguage) {
    struct Case {
        int16_t Offset;
        const char* Menu;
        const char* Button;
        const char* Tab;
        const char* Label;
        const char* ToolTip;
        const char* Apply;
    } cases[] = {
        {0, "&File", "Monitoring", "General", "Device name", "Name the device shows in the network", "Apply"},
        {1000, "&Datei", "Überwachen", "Allgemein", "Gerätename", "Name, den das Gerät im Netzwerk zeigt",
         "Übernehmen"},
    };
    for (const auto& c : cases) {
        // Restart comes before StoreLanguage, so every language case starts a fresh program that
        // reads the stored offset when it opens; 0 gives English and 1000 German.
        Restart();
        StoreLanguage(c.Offset);
        Open(1);
        EXPECT_EQ(window->ActiveBar->Band("MainMenu").Tool("File").Caption(), c.Menu);
        EXPECT_GT(window->ActiveBar->LayoutCount(), 0);
        auto& button = window->ButtonBar->Group(1).Button(2);
        EXPECT_EQ(button.Caption(), c.Button);
        EXPECT_EQ(button.ToolTipText(), c.Button);
        EXPECT_EQ(button.LargeImage(), 2);
        EXPECT_EQ(window->Item<forms::TabStrip>("TabStrip", 0).TabItem(1).Caption(), c.Tab);
        EXPECT_EQ(window->Item<forms::Label>("Label", 0).Caption(), c.Label);
        EXPECT_EQ(window->Item<forms::Label>("Label", 0).ToolTipText(), c.ToolTip);
        EXPECT_EQ(window->VQButtonLine->ApplyCaption(), c.Apply);
    }
}

TEST_F(WindowTest, MonitorModeOffersOnlyTheMonitoringPageAndSwitchesMonitoringOn) {
    Open(3);
    EXPECT_EQ(window->ButtonBar->Group(1).ButtonCount(), 1);
    EXPECT_EQ(window->Calls, (Calls{"InitForCommand 3", "FillComboBox 0", "FillComboBox 1", "FillComboBox 2",
                                    "FillComboBox 3", "FillComboBox 4", "FillComboBox 5", "SetMonitoring 1"}));
    EXPECT_EQ(M_PlugIn_Declarations::gintPageIndex, 2);
    EXPECT_TRUE(window->Item<forms::TabStrip>("TabStrip", 1).Visible());
    // Page 2 is on strip 1, so strip 0 is moved off to the left.
    EXPECT_EQ(window->Item<forms::TabStrip>("TabStrip", 0).Left(), -200000);
}

TEST_F(WindowTest, AStandaloneStartShowsTheWindowWithoutTheDevice) {
    Open(100);
    EXPECT_TRUE(window->Visible());
    // rfind at position 0 tests for a prefix: no recorded call may begin with SetMonitoring.
    for (const auto& call : window->Calls) EXPECT_NE(call.rfind("SetMonitoring", 0), 0u) << call;
    // Without a device there is no parameter set to read, write, load, save or copy.
    for (const char* tool : {"OpenFile", "SaveFile", "FileSeperator", "ReadParameters", "WriteParameters",
                             "SpreadParameters", "ParameterSeperator"}) {
        EXPECT_FALSE(window->ActiveBar->Band("File").Tool(tool).Visible()) << tool;
    }
    for (const char* tool : {"Language", "Quit"}) EXPECT_TRUE(window->ActiveBar->Band("File").Tool(tool).Visible());
    EXPECT_EQ(window->ButtonBar->Group(1).ButtonCount(), 1);  // Monitoring is gone
    EXPECT_EQ(window->VQButtonLine->StatusText(), "Ready.");
}

TEST_F(WindowTest, ARedLineWhilePreparingBringsTheLoggerToTheFront) {
    struct Probe : TestDeviceWindow {
        void InitForCommand(int32_t mode) override {
            TestDeviceWindow::InitForCommand(mode);
            // The colour 255 makes this a red line, written while the window is being prepared.
            M_Controls::WriteToLogBox("Reading failed", 255);
        }
    };
    // The window is set before Open, so the fixture's factory keeps this Probe instead of making a
    // new window.
    window = std::make_shared<Probe>();
    Open(1);
    EXPECT_EQ(M_PlugIn_Declarations::gintPageIndex, 4);
    EXPECT_FALSE(M_Controls::gblnShowLogger);
    // The red line switched to page 4, whose frame now holds the log box.
    EXPECT_TRUE(window->Item<forms::Control>("VQFrame", 4).Visible());
    EXPECT_EQ(window->VqLogBox->Lines().at(0).Text, "Reading failed");
    EXPECT_EQ(window->VqLogBox->Container(), &window->Item<forms::Control>("VQFrame", 4));
}

TEST_F(WindowTest, ChoosingATabShowsItsPageWithoutTouchingMonitoring) {
    Open(1);
    window->Calls.clear();
    auto& strip = window->Item<forms::TabStrip>("TabStrip", 0);
    // Clicking the tab that is already selected keeps page 0; only choosing KEY:3 changes the
    // page.
    forms::user::Click(strip);  // the selected tab again: its page stays
    strip.UserSelect(strip.TabItem("KEY:3"));
    EXPECT_EQ(M_PlugIn_Declarations::gintPageIndex, 3);
    EXPECT_TRUE(window->Item<forms::Control>("VQFrame", 3).Visible());
    EXPECT_EQ(window->Item<forms::Control>("VQFrame", 0).Left(), -200000);
    // No window call was made, so choosing a tab does not switch monitoring.
    EXPECT_TRUE(window->Calls.empty());
}

// How a close ends: the prompt, the write, the program's end, what Apply shows.
TEST_F(WindowTest, CloseFlows) {
    enum class Way { OK, Cancel, CloseBox };
    struct Case {
        const char* Name;
        int32_t Mode;
        bool Edited;
        Way How;
        bool WriteCompletes;  // the write clears the changed flag
        const char* Answer;   // "" no prompt expected
        bool Closed;
        bool Written;
        bool ApplyStays;  // when the window stays: Apply still available
    } cases[] = {
        {"OK without edits", 1, false, Way::OK, true, "", true, false, false},
        {"OK in monitor mode", 3, true, Way::OK, true, "Yes", true, false, false},
        {"OK writes, then closes", 1, true, Way::OK, true, "", true, true, false},
        {"OK refused write, No", 1, true, Way::OK, false, "No", false, true, false},
        {"OK refused write, Yes", 1, true, Way::OK, false, "Yes", true, true, false},
        {"Cancel without edits", 1, false, Way::Cancel, true, "", true, false, false},
        {"Cancel, No", 1, true, Way::Cancel, true, "No", false, false, true},
        {"Cancel, Yes", 1, true, Way::Cancel, true, "Yes", true, false, false},
        {"close box, No", 1, true, Way::CloseBox, true, "No", false, false, true},
        {"close box, Yes", 1, true, Way::CloseBox, true, "Yes", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Restart();
        // ui lives across Restart, so its boxes are cleared for each case to count only that
        // case's prompt.
        ui->MessageBoxes.clear();
        Open(c.Mode);
        window->Calls.clear();
        if (c.Edited) window->Item<forms::TextBox>("TextBox", 1).SetText("60");
        EXPECT_EQ(window->VQButtonLine->ApplyEnabled(), c.Edited);
        // The lambda holds c by reference; it runs at the write, and clearing the changed flag
        // there is what lets an OK close without a prompt.
        window->OnWrite = [&] {
            if (c.WriteCompletes) M_PlugIn_Declarations::gblnParametersChanged = false;
        };
        window->WriteSucceeds = c.WriteCompletes;
        if (*c.Answer != '\0') {
            ui->AnswerMessageBox(std::string(c.Answer) == "Yes" ? forms::MsgBoxResult::Yes : forms::MsgBoxResult::No);
        }
        switch (c.How) {
            case Way::OK: window->VQButtonLine->UserOK(); break;
            case Way::Cancel: window->VQButtonLine->UserCancel(); break;
            case Way::CloseBox: forms::user::Close(*window); break;
        }
        EXPECT_EQ(window->IsLoaded(), !c.Closed);
        EXPECT_EQ(Ended(), c.Closed);
        // Written is true only when the single call after clearing Calls is WriteParameters.
        EXPECT_EQ(window->Calls == Calls{"WriteParameters"}, c.Written);
        if (*c.Answer != '\0') {
            ASSERT_EQ(ui->MessageBoxes.size(), 1u) << ui->MessageBoxes.back().Prompt;
            const auto& box = ui->MessageBoxes[0];
            EXPECT_EQ(box.Prompt, "Parameters have been changed !\r\n\r\nDo you want to quit the plug-in?");
            // DefaultButton2 makes No the default answer of the close question.
            EXPECT_EQ(box.Style, forms::msgbox::YesNo | forms::msgbox::Question | forms::msgbox::DefaultButton2);
            EXPECT_EQ(box.Title, window->Caption());
        } else {
            EXPECT_TRUE(ui->MessageBoxes.empty()) << ui->MessageBoxes.front().Prompt;
        }
        if (c.Closed) {
            EXPECT_EQ(window->VQButtonLine->StatusText(), "Disconnecting from LNS server ...");
            // Every close that ends the program stores the window's position, so Top is no longer
            // absent.
            EXPECT_NE(Stored("Top"), "absent");
        } else {
            // The window stays with the edit; after a refused OK Apply is off.
            EXPECT_EQ(window->VQButtonLine->ApplyEnabled(), c.ApplyStays);
            EXPECT_TRUE(M_PlugIn_Declarations::gblnParametersChanged);
            EXPECT_EQ(window->Item<forms::TextBox>("TextBox", 1).Text(), "60");
            // The flag is cleared so that this Unload ends the program without raising the
            // question again.
            M_PlugIn_Declarations::gblnParametersChanged = false;
            forms::Unload(*window);
            EXPECT_TRUE(Ended());
        }
    }
}

TEST_F(WindowTest, ApplyWritesInConfigureModeAndStaysWhileChangesAreUnwritten) {
    struct Case {
        int32_t Mode;
        bool WriteCompletes;
        bool Written;
        bool ApplyAfter;
    } cases[] = {
        {1, true, true, false},
        {1, false, true, true},  // refused (an invalid value): the changes are still there
        {3, true, false, false},
    };
    for (const auto& c : cases) {
        Restart();
        Open(c.Mode);
        window->Calls.clear();
        // This marks the parameters as changed, so Apply has something to write.
        window->ParametersEdited();
        window->OnWrite = [&] {
            if (c.WriteCompletes) M_PlugIn_Declarations::gblnParametersChanged = false;
        };
        EXPECT_TRUE(window->VQButtonLine->UserApply());
        // In monitor mode Apply writes nothing, although UserApply still succeeds.
        EXPECT_EQ(!window->Calls.empty(), c.Written) << c.Mode;
        EXPECT_EQ(window->VQButtonLine->ApplyEnabled(), c.ApplyAfter) << c.Mode;
    }
}

TEST_F(WindowTest, ThePositionIsKeptBetweenRuns) {
    // First run: the designed position; a normal close stores it.
    Open(1);
    int32_t designed_top = window->Top();
    forms::Unload(*window);
    EXPECT_EQ(Stored("Top"), std::to_string(designed_top));

    // Next run opens there; a close while minimised keeps the stored values.
    Store("Top", "1200");
    Store("Left", "2400");
    Restart();
    Open(1);
    EXPECT_EQ(window->Top(), 1200);
    EXPECT_EQ(window->Left(), 2400);
    // The window is moved and then minimised, so the stored values must not take the new place.
    window->Move(3000, 3000, window->Width(), window->Height());
    window->SetWindowState(forms::window_state::Minimized);
    forms::Unload(*window);
    EXPECT_EQ(Stored("Top"), "1200");
    EXPECT_EQ(Stored("Left"), "2400");

    // A value that is no number places the window at 0; only the stored one moves.
    Store("Top", "abc");
    // A Left of -1 leaves the window's own Left as it is: 777, which is set on the window before
    // Open.
    Store("Left", "-1");
    Restart();
    window = std::make_shared<TestDeviceWindow>();
    window->SetLeft(777);
    Open(1);
    EXPECT_EQ(window->Top(), 0);
    EXPECT_EQ(window->Left(), 777);
}

// "/UNREG" removes the product key with the stored position; the main window, which the start
// loaded, unloads without making the key again.
TEST_F(WindowTest, UnregisteringLeavesNoProductKeyBehind) {
    // The product key exists before the call, so its absence afterwards shows that /UNREG removed
    // it.
    Store("Top", "1200");
    M_PlugIn::Main("x/UNREG");
    EXPECT_TRUE(Ended());
    EXPECT_FALSE(window && window->IsLoaded());
    EXPECT_FALSE(registry::KeyExists(registry::Hive::LocalMachine, kProductKey));
}

TEST_F(WindowTest, ElevenNotificationsMakeOneRepaint) {
    Open(3);
    int repaints = 0;
    window->AddChangeHook([&](forms::Control&, std::string_view property) {
        if (property == "Refresh") ++repaints;
    });
    ui->MousePointers.clear();
    // Ten notifications cause no repaint; the eleventh repaints once, and the next eleven repaint
    // once more.
    for (int i = 0; i < 10; ++i) window->LNS_Notification();
    EXPECT_EQ(repaints, 0);
    window->LNS_Notification();
    EXPECT_EQ(repaints, 1);
    for (int i = 0; i < 11; ++i) window->LNS_Notification();
    EXPECT_EQ(repaints, 2);
    // The screen's mouse pointer is set once for each of the two repaints.
    EXPECT_EQ(ui->MousePointers.size(), 2u);  // the screen's pointer set again with each repaint
}

TEST_F(WindowTest, TheBarsOwnCustomiseMenuIsRefused) {
    Open(1);
    auto& customise = window->ActiveBar->AddBand("SysCustomize");
    // The bar's own customise band is refused, while an ordinary band like File still opens.
    EXPECT_FALSE(window->ActiveBar->UserOpenBand(customise));
    EXPECT_TRUE(window->ActiveBar->UserOpenBand(window->ActiveBar->Band("File")));
}

TEST_F(WindowTest, ThePointerOverTheButtonBarFollowsItsHitTest) {
    Open(1);
    auto& bar = *window->ButtonBar;
    struct Case {
        float Y;
        int16_t Pointer;
    } cases[] = {
        {100, forms::pointer::Custom},   // the group caption
        {600, forms::pointer::Custom},   // a button
        {3500, forms::pointer::Default},  // below the buttons
    };
    for (const auto& c : cases) {
        // Only Y changes between the cases: 100 hits the group caption, 600 a button and 3500 the
        // empty area below them.
        forms::user::MouseMove(bar, 0, 0, 600, c.Y);
        EXPECT_EQ(bar.MousePointer(), c.Pointer) << c.Y;
    }
}

}  // namespace

namespace {

TEST_F(WindowTest, AnErrorWhileDisplayingGoesToTheErrorManager) {
    struct Failing : TestDeviceWindow {
        bool Fail = false;
        void InitForCommand(int32_t mode) override {
            TestDeviceWindow::InitForCommand(mode);
            // Fail is set only after the first Open, so that start succeeds and only the second
            // Display raises 5.
            if (Fail) runtime::Raise(5);
        }
    };
    auto failing = std::make_shared<Failing>();
    window = failing;
    Open(1);
    auto errors = std::make_shared<RecordingErrMng>(2);
    M_PlugIn_Declarations::gobjErrMng = errors;
    failing->Fail = true;
    failing->Calls.clear();
    window->Display();
    // The report names frmMain.Display and carries the raised number 5 as its last field.
    EXPECT_EQ(errors->Reports, (Calls{"frmMain.Display 30 5"}));
    // InitForCommand was recorded before the raise, and no later step of Display ran.
    EXPECT_EQ(window->Calls, (Calls{"InitForCommand 1"}));  // the procedure was left
}

TEST_F(WindowTest, MenuTextsGoOnAfterAToolTheBarLacks) {
    forms::MenuBar bar("ActiveBar");
    for (const char* band : {"MainMenu", "File", "Help"}) bar.AddBand(band);
    bar.Band("MainMenu").AddTool("File");
    bar.Band("File").AddTool("Quit");
    bar.Band("Help").AddTool("About");
    RecordingErrMng errors(1);  // go on with the next tool
    M_Resources::LoadResStringsToMenu(bar, &errors);
    EXPECT_EQ(bar.Band("MainMenu").Tool("File").Caption(), "&File");
    EXPECT_EQ(bar.Band("File").Tool("Quit").Caption(), "E&xit");
    EXPECT_EQ(bar.Band("Help").Tool("About").Caption(), "A&bout this plug-in...");
    // The bar has only three of the table's tools; each tool it lacks is reported, and loading
    // goes on to the next.
    EXPECT_EQ(errors.Reports.size(), 12u);  // every tool of the table that the bar lacks
    EXPECT_EQ(errors.Reports.front().rfind("frmMain.LoadResStringsToMenu 20 ", 0), 0u);
    EXPECT_EQ(bar.LayoutCount(), 1);
}

TEST_F(WindowTest, PageButtonsShowTheFramesIconsOrTheProgramsOwn) {
    std::ifstream in(testing_support::SourceDir() / ".." / ".." / "host" / "tests" / "data" / "small.gif",
                     std::ios::binary);
    std::vector<uint8_t> gif((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(gif.empty());
    // The frame's icons unless the program enters its own.
    M_Resources::SetBinaryResource(M_Resources::ResourceType::Icon, 201, gif);
    Open(1);
    auto& images = window->ButtonBar->LargeImages();
    ASSERT_EQ(images.ImageCount(), 5);
    EXPECT_EQ(images.ImageItem(1).Picture->Format(), forms::PictureFormat::Png);
    EXPECT_EQ(images.ImageItem(2).Picture->Format(), forms::PictureFormat::Gif);
    EXPECT_EQ(window->ButtonBar->Group(1).Button(1).LargeImage(), 1);
    EXPECT_EQ(window->ButtonBar->Group(1).Caption(), "Functions");

    // A program without pictures: a missing icon is skipped.
    Restart();
    const auto chain = M_Resources::StringTables();
    // ResetResources drops the string tables as well, so the chain is saved first and set again.
    M_Resources::ResetResources();
    M_Resources::SetStringTables(chain);
    for (int16_t id = 200; id <= 204; ++id) {
        // Icon 203 is left out, so the bar gets four images instead of five.
        if (id != 203) M_Resources::SetBinaryResource(M_Resources::ResourceType::Icon, id, gif);
    }
    Open(1);
    EXPECT_EQ(window->ButtonBar->LargeImages().ImageCount(), 4);
}

}  // namespace

namespace {

// The object server's monitor events reach the window through its server: a monitored variable
// reported at every poll gives one notification per poll.
TEST_F(WindowTest, MonitorEventsOfTheWindowsServerDriveTheRepaints) {
    Open(3);
    auto variable = M_PlugIn_Declarations::gobjLonMarkObject->NetworkVariables()->Item("nvoOccupancy");
    // The monitor settings are changed between ChangeBracket(true) and ChangeBracket(false).
    variable->ChangeBracket(true);
    variable->SetMonitorTag(7);
    // With a poll interval of 0 and no report by exception, the variable is reported at every
    // poll.
    variable->SetPollInterval(0);
    variable->SetReportByException(false);
    variable->SetMonitoringOption(true);
    variable->ChangeBracket(false);
    int repaints = 0;
    window->AddChangeHook([&](forms::Control&, std::string_view property) {
        if (property == "Refresh") ++repaints;
    });
    int events = 0;
    while (events < 22) {
        int delivered = window->LNS()->PollMonitoring();
        ASSERT_GT(delivered, 0);
        events += delivered;
        // The clock moves by 100 ms after each poll, so the next poll is due.
        clock->Advance(std::chrono::milliseconds(100));
    }
    // 22 events make two repaints, at 11 notifications each.
    EXPECT_EQ(repaints, 2);
}

// A parameter's list box offers its entries only: keys choose an entry as a list does, and no
// typed text stands in the box that is not a value the parameter can take.
TEST_F(WindowTest, ParameterListsTakeNoTypedText) {
    Open(1);
    auto& combo = window->Item<forms::ComboBox>("ComboBox", 0);
    EXPECT_EQ(combo.Style(), forms::combo_style::DropdownList);
    ASSERT_TRUE(forms::user::Focus(combo));
    forms::user::Type(*window, "M");
    // Typing M picks Manual, the entry at index 1; xyz matches no entry and leaves the choice as
    // it was.
    EXPECT_EQ(combo.ListIndex(), 1);
    EXPECT_EQ(combo.Text(), "Manual");
    forms::user::Type(*window, "xyz");
    EXPECT_EQ(combo.ListIndex(), 1);
    EXPECT_EQ(combo.Text(), "Manual");
    // Setting a text that is not one of the list's entries raises an AutomationError.
    EXPECT_THROW(combo.SetText("typed"), runtime::AutomationError);
}

}  // namespace
