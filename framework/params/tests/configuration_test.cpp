/*
 * Tests the configuration workflows (writing the set, reading it, checking values and copying it
 * to other objects) against a set fixture whose device "Probe1" starts with known bytes.
 * TestWindow takes the window hooks the workflows call, counting them and keeping the
 * pending-change state in one flag. TestConfiguration declares the fixture's parameters and lets a
 * test run code before the write, replace the write step, or have the multi-device window pick its
 * objects. SetUp fills the M_PlugIn_Declarations globals the workflows read, builds both objects
 * and logs each new status text. Each test sets gblnParametersChanged itself, and ExpectWindowBack
 * checks the state every workflow must restore.
 */
#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/params/cConfiguration.h"
#include "framework/params/cParamComboBox.h"
#include "framework/params/tests/set_fixture.h"
#include "platform/forms/control.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/log_box.h"
#include "platform/runtime/clock.h"

namespace {

using namespace std::chrono_literals;

// The main window as the workflows see it, recording what they ask of it.
class TestWindow : public ConfigurationWindow {
  public:
    // Keeps a reference, so the form must outlive this window; the fixture passes its main form.
    explicit TestWindow(forms::Form& form) : form_(form) {}
    forms::Form& MainWindow() override { return form_; }
    // As a device layer's hook does when asked: the set now is what the device holds.
    void SetControls() override {
        // Counted so a read can be checked to refresh the controls exactly once.
        ++set_controls;
        // Only the read-failure test turns clearing on; elsewhere the change flags survive a
        // refresh, so a test can see whether the workflow itself cleared them.
        if (!set_controls_clears) return;
        M_PlugIn_Declarations::gblnParametersChanged = false;
        changes_pending = false;
    }
    void ShowLogger() override { ++logger_shown; }
    void SetNoEvents(bool value) override { no_events.push_back(value); }
    void HideNotWrittenHint() override { hint_visible = false; }
    void ClearChangesPending() override { changes_pending = false; }
    // Both parts of the saved state come from the one flag, and a restore takes back ApplyEnabled
    // only, so a save and restore round-trips changes_pending.
    PendingState ChangesPending() override { return {.ApplyEnabled = changes_pending, .Changed = changes_pending}; }
    void RestoreChangesPending(const PendingState& State) override { changes_pending = State.ApplyEnabled; }

    int set_controls = 0;
    bool set_controls_clears = false;
    int logger_shown = 0;
    // Each SetNoEvents argument in call order, so a test can check that events are switched off
    // and then back on.
    std::vector<bool> no_events;
    // Starts true, like changes_pending, so that a successful write shows up as both being
    // cleared.
    bool hint_visible = true;
    bool changes_pending = true;

  private:
    forms::Form& form_;
};

class TestConfiguration : public cConfiguration {
  public:
    TestConfiguration(std::shared_ptr<ConfigurationWindow> window, params_testing::SetTest& set)
        : cConfiguration(std::move(window), params_testing::kSetSection), set_(set) {}
    // Declares the fixture's parameters on this configuration's own list; a test that builds a new
    // configuration must call this again.
    void FetchCPs() override { set_.Declare(*Parameters()); }
    void BeforeWriteToLns() override {
        if (before_write) before_write();
    }
    std::function<void()> before_write;
    // When set, replaces the base write step, so a test can make the write fail without any log
    // text of its own.
    bool WriteSetToLns() override { return write_set ? write_set() : cConfiguration::WriteSetToLns(); }
    std::function<bool()> write_set;
    // The user's part in the multi-device window: tick every offered object and press OK.
    std::shared_ptr<MultiDeviceWindow> CreateMultiDeviceWindow() override {
        auto window = std::make_shared<MultiDeviceWindow>();
        // The handler holds the window by raw pointer, so the window must still exist when
        // SearchCompleted fires and when the posted click runs.
        window->SearchCompleted.Connect([w = window.get(), this] {
            if (tick_all) {
                // List items are numbered from 1, so the loop runs up to and including ItemCount.
                for (int32_t at = 1; at <= w->lvwObjects->ItemCount(); ++at) w->lvwObjects->Item(at).SetChecked(true);
            }
            // Posted rather than called, so OK is pressed from the event loop after the search
            // handler has returned.
            forms::Post([w] { w->cmdOK->UserClick(); });
        });
        return window;
    }
    // When false, OK is pressed with nothing ticked, which the copy test uses to check that an
    // empty choice writes nothing.
    bool tick_all = true;

  private:
    params_testing::SetTest& set_;
};

class ConfigurationTest : public params_testing::SetTest {
  protected:
    void SetUp() override {
        SetTest::SetUp();
        namespace D = M_PlugIn_Declarations;
        D::gobjSystem = system;
        // The workflows find the network, device, object and ini file through these globals, so
        // they must be set before any workflow runs.
        D::gobjNetwork = server->Networks()->Item("Set");
        D::gobjAppDevice = Device("Probe1");
        D::gobjLonMarkObject = Object("Probe1");
        D::gobjIniFile = ini;
        // The caption is what the message boxes use as their title.
        main->SetCaption("Probe Plug-in");
        window = std::make_shared<TestWindow>(*main);
        config = std::make_shared<TestConfiguration>(window, *this);
        // Declares the parameters once for the fixture's configuration; FetchCPs is not part of
        // the constructor.
        config->FetchCPs();
        main->line->AddChangeHook([this](forms::Control&, std::string_view property) {
            if (property != "StatusText") return;
            const auto& text = main->line->StatusText();
            // Consecutive repeats are dropped, so statuses lists each distinct text change in
            // order.
            if (statuses.empty() || statuses.back() != text) statuses.push_back(text);
        });
    }
    void TearDown() override {
        // Drops anything still posted, such as an OK click, so it cannot run in the next test, and
        // goes back to the default clock after a ManualClock.
        forms::ResetEventLoop();
        runtime::SetClock(nullptr);
        SetTest::TearDown();
    }
    // The window as every workflow must leave it.
    void ExpectWindowBack() {
        EXPECT_TRUE(main->Enabled());
        EXPECT_EQ(ui->MousePointer(), forms::pointer::Default);
        EXPECT_EQ(main->line->StatusText(), "Ready.");
    }

    // The last line of the log box that holds text.
    forms::LogLine LastLine() const {
        const auto& lines = main->box->Lines();
        // Walks from the end and skips empty lines; with no text at all it returns a default
        // LogLine.
        for (auto at = lines.rbegin(); at != lines.rend(); ++at) {
            if (!at->Text.empty()) return *at;
        }
        return {};
    }

    std::shared_ptr<TestWindow> window;
    std::shared_ptr<TestConfiguration> config;
    std::vector<std::string> statuses;
};

TEST_F(ConfigurationTest, WriteParametersIsTrueOnlyWithoutARedLine) {
    M_PlugIn_Declarations::gblnParametersChanged = true;
    // Edit gives the set the values whose bytes are checked below.
    Edit();
    EXPECT_TRUE(config->WriteParameters());
    // Properties are separated by "|" and bytes by tabs.
    EXPECT_EQ(AllBytes("Probe1"), "2\t3|99\t200\t7|9");
    EXPECT_FALSE(M_PlugIn_Declarations::gblnParametersChanged);
    EXPECT_FALSE(window->hint_visible);
    EXPECT_FALSE(window->changes_pending);
    // The write bracket must be closed after a success as well as after a failure.
    EXPECT_FALSE(system->WriteBracketOpen());
    EXPECT_EQ(window->logger_shown, 0);
    ExpectWindowBack();
    ASSERT_FALSE(statuses.empty());
    // The first status recorded is the one the write sets first.
    EXPECT_EQ(statuses.front(), "Writing parameters...");

    // A property the device refuses: nothing is written, and the change stays pending.
    window->hint_visible = window->changes_pending = true;
    M_PlugIn_Declarations::gblnParametersChanged = true;
    byte->SetValue(1);
    // The write of property "Trio" fails; the other properties keep their bytes too, and the byte
    // just set to 1 is not written.
    lns::InjectFault(*Device("Probe1"), {lns::FaultKind::CpWrite, "Trio", 0});
    EXPECT_FALSE(config->WriteParameters());
    EXPECT_EQ(AllBytes("Probe1"), "2\t3|99\t200\t7|9");
    EXPECT_TRUE(M_PlugIn_Declarations::gblnParametersChanged);
    EXPECT_TRUE(window->hint_visible);
    EXPECT_TRUE(window->changes_pending);
    EXPECT_EQ(window->logger_shown, 1);
    // The logger is shown through the window hook, and the global request flag stays off.
    EXPECT_FALSE(M_Controls::gblnShowLogger);
    EXPECT_FALSE(system->WriteBracketOpen());
    ExpectWindowBack();
}

// A write that fails in a step with no words of its own is still told as failed, never as
// completed, and its changes stay pending.
TEST_F(ConfigurationTest, AWriteThatFailsWithoutAWordIsToldAsFailed) {
    M_PlugIn_Declarations::gblnParametersChanged = true;
    window->changes_pending = true;
    // The replaced step returns false without logging anything, so any red line must come from the
    // workflow.
    config->write_set = [] { return false; };
    EXPECT_FALSE(config->WriteParameters());
    std::vector<std::string> texts;
    for (const auto& line : main->box->Lines()) texts.push_back(line.Text);
    // No line may say that writing completed.
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& text) { return text.find("completed") != std::string::npos; }),
              0);
    // Only the workflow's general error text appears, exactly once.
    EXPECT_EQ(RedLines(), std::vector<std::string>{"An error occurred while writing parameters."});
    EXPECT_TRUE(M_PlugIn_Declarations::gblnParametersChanged);
    EXPECT_TRUE(window->changes_pending);
    ExpectWindowBack();
}

TEST_F(ConfigurationTest, TheDeviceLayerSetsItsFixedValuesInsideTheWriteBracket) {
    // A device that expects a byte set in every write.
    bool bracket_open = false;
    config->before_write = [&] {
        // Read inside the hook, so it records whether the bracket was open when the device layer
        // ran.
        bracket_open = system->WriteBracketOpen();
        byte->SetValue(42);
    };
    config->ReadSettings();
    M_PlugIn_Declarations::gblnParametersChanged = true;
    // Changes only the high byte: the device held 1 and 44 (300 = 1*256 + 44), and the write gives
    // 7 and 44.
    word->SetValue1(7);
    EXPECT_TRUE(config->WriteParameters());
    EXPECT_TRUE(bracket_open);
    // The last byte shows the 42 set in the hook, so values set there are written with the set.
    EXPECT_EQ(AllBytes("Probe1"), "7\t44|12\t200\t7|42");
}

TEST_F(ConfigurationTest, AnInvalidValueStopsWritesBeforeAnything) {
    auto combo = config->Parameters()->AddComboBoxParameter(
        "Mode", main->Add<forms::ComboBox>("ComboBox", 0), Cp("Probe1", "Byte"), "Byte");
    // The combo looks at one byte of "Byte", starting at the first.
    combo->ConsiderPartOfCpOnly(1, 1);
    combo->SetValue(5);  // no entry carries 5
    M_PlugIn_Declarations::gblnParametersChanged = true;
    Edit();
    main->line->SetStatusText("Before");
    EXPECT_FALSE(config->WriteParameters());
    // The extended write runs the same check, so it shows a second box.
    config->WriteParametersEx();
    ASSERT_EQ(ui->MessageBoxes.size(), 2u);
    EXPECT_EQ(ui->MessageBoxes[0].Prompt, "One or more values are out of range !\r\n\r\nPlease check the red marked values.");
    EXPECT_EQ(ui->MessageBoxes[0].Title, "Probe Plug-in");
    // These are the device's starting bytes: the check stops the write before the edits reach the
    // device.
    EXPECT_EQ(AllBytes("Probe1"), "1\t44|12\t200\t7|3");
    EXPECT_TRUE(main->box->Lines().empty());
    // Neither the log nor the status line is touched when the check refuses.
    EXPECT_EQ(main->line->StatusText(), "Before");
    EXPECT_TRUE(M_PlugIn_Declarations::gblnParametersChanged);
    // And in German.
    M_Resources::gintLanguageOffset = 1000;
    // checkValues on its own shows the same box as the writes, in the current language.
    EXPECT_FALSE(config->checkValues());
    EXPECT_EQ(ui->MessageBoxes.back().Prompt,
              "Einer oder mehrere Werte sind außerhalb der gültigen Bereiche !\r\n\r\n"
              "Bitte überprüfen Sie die rot markierten Werte.");
}

TEST_F(ConfigurationTest, ReadParametersAsksFirstWhenParametersChanged) {
    M_PlugIn_Declarations::gblnParametersChanged = true;
    byte->SetValue(42);
    main->line->SetStatusText("Before");
    // Answering No leaves the edited value, the status line and the enabled window as they were.
    ui->AnswerMessageBox(forms::MsgBoxResult::No);
    config->ReadParameters();
    ASSERT_EQ(ui->MessageBoxes.size(), 1u);
    EXPECT_NE(ui->MessageBoxes[0].Prompt.find("read parameters from \"Probe\" ?"), std::string::npos);
    EXPECT_EQ(ui->MessageBoxes[0].DefaultButton(), 2);
    EXPECT_EQ(byte->Value(), 42);
    EXPECT_EQ(main->line->StatusText(), "Before");
    EXPECT_TRUE(main->Enabled());

    ui->AnswerMessageBox(forms::MsgBoxResult::Yes);
    config->ReadParameters();
    // Answering Yes reads the device's 3 over the edit.
    EXPECT_EQ(byte->Value(), 3);
    // Still set, because this window's SetControls leaves the flag when set_controls_clears is
    // false.
    EXPECT_TRUE(M_PlugIn_Declarations::gblnParametersChanged);
    EXPECT_EQ(window->set_controls, 1);
    EXPECT_EQ(window->no_events, (std::vector<bool>{true, false}));
    ExpectWindowBack();

    // A device that does not answer: the error leaves the procedure, and the window comes back.
    M_PlugIn_Declarations::gblnParametersChanged = false;
    lns::SetAnswering(*Device("Probe1"), false);
    config->ReadParameters();
    // Events are switched back on even though the read failed.
    EXPECT_EQ(window->no_events.back(), false);
    ExpectWindowBack();
}

// A read the device does not answer replaces nothing it could not read: the log says which
// parameter failed on which device, never that reading completed, and the edits stay edits to
// be written.
TEST_F(ConfigurationTest, AReadThatFailsIsLoggedAndKeepsTheEditsPending) {
    namespace D = M_PlugIn_Declarations;
    // Here a refresh clears the change flags, so flags that stay set after a failed read show that
    // no refresh happened.
    window->set_controls_clears = true;
    const auto red_line = [](const char* start, const char* end) {
        return testing::AllOf(testing::StartsWith(start), testing::EndsWith(end));
    };
    // The successful first read matters: once a value has been read, a failure says the values
    // shown are not all the device's.
    config->ReadParameters();  // the window shows what the device held then
    // One round in English and one in German, with the same steps.
    for (const int16_t offset : {int16_t{0}, int16_t{1000}}) {
        SCOPED_TRACE(offset);
        M_Resources::gintLanguageOffset = offset;
        main->box->Clear();
        byte->SetValue(42);
        D::gblnParametersChanged = true;
        window->changes_pending = true;
        lns::SetAnswering(*Device("Probe1"), false);
        ui->AnswerMessageBox(forms::MsgBoxResult::Yes);
        config->ReadParameters();
        // The device answers again at once, so the next round and the final read start from a
        // working device.
        lns::SetAnswering(*Device("Probe1"), true);
        EXPECT_EQ(byte->Value(), 42);
        EXPECT_TRUE(D::gblnParametersChanged);
        EXPECT_TRUE(window->changes_pending);
        ASSERT_EQ(RedLines().size(), 1u);
        if (offset == 0) {
            // Only the start and end are fixed; the text in parentheses is not checked.
            EXPECT_THAT(RedLines()[0], red_line("The parameter \"Byte\" could not be read from \"Probe1\" (",
                                                "). The values shown are not all those of the device."));
        } else {
            EXPECT_THAT(RedLines()[0], red_line("Der Parameter \"Byte\" konnte nicht von \"Probe1\" gelesen werden (",
                                                "). Die angezeigten Werte sind nicht alle die des Geräts."));
        }
        for (const auto& line : main->box->Lines()) {
            EXPECT_EQ(line.Text.find(offset == 0 ? "Reading parameters completed." : "Lesen der Parameter abgeschlossen."),
                      std::string::npos);
        }
        // At least one, since the count builds up over both rounds.
        EXPECT_GE(window->logger_shown, 1);
        EXPECT_TRUE(main->Enabled());
        EXPECT_EQ(ui->MousePointer(), forms::pointer::Default);
    }

    // The device answers again: the read replaces the edit and says it completed.
    M_Resources::gintLanguageOffset = 0;
    main->box->Clear();
    ui->AnswerMessageBox(forms::MsgBoxResult::Yes);
    config->ReadParameters();
    // A successful read replaces the edit with the device's 3, and the hook clears both flags.
    EXPECT_EQ(byte->Value(), 3);
    EXPECT_FALSE(D::gblnParametersChanged);
    EXPECT_FALSE(window->changes_pending);
    EXPECT_TRUE(RedLines().empty());
    ASSERT_GE(main->box->Lines().size(), 2u);
    // The second line of the log carries the completion text.
    EXPECT_THAT(main->box->Lines()[1].Text, testing::HasSubstr("Reading parameters completed."));
}

// A set whose first read fails shows none of the device's values: the red line says that none
// could be read, not that the values shown are not all the device's; once a read succeeded, a
// failed one says that again.
TEST_F(ConfigurationTest, AFailedFirstReadSaysThatTheWindowShowsNoValue) {
    struct Case {
        int16_t Language;
        const char* Start;
        const char* EndNeverRead;
        const char* EndReadBefore;
    };
    const Case cases[] = {
        {0, "The parameter \"Byte\" could not be read from \"Probe1\" (",
         "). No value of the device could be read: the window shows none.",
         "). The values shown are not all those of the device."},
        {1000, "Der Parameter \"Byte\" konnte nicht von \"Probe1\" gelesen werden (",
         "). Kein Wert des Geräts konnte gelesen werden: Das Fenster zeigt keinen.",
         "). Die angezeigten Werte sind nicht alle die des Geräts."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Language);
        M_Resources::gintLanguageOffset = c.Language;
        // A new configuration has never read a value, so its first failure says that none could be
        // read.
        config = std::make_shared<TestConfiguration>(window, *this);
        config->FetchCPs();
        const auto failed_read = [&](const char* end) {
            main->box->Clear();
            lns::SetAnswering(*Device("Probe1"), false);
            config->ReadParameters();
            lns::SetAnswering(*Device("Probe1"), true);
            ASSERT_EQ(RedLines().size(), 1u);
            EXPECT_THAT(RedLines()[0], testing::AllOf(testing::StartsWith(c.Start), testing::EndsWith(end)));
        };
        failed_read(c.EndNeverRead);
        // A second failure still uses the never-read text: failed reads do not count as having
        // read.
        failed_read(c.EndNeverRead);
        config->ReadParameters();
        ASSERT_TRUE(config->Parameters()->AllValuesRead());
        // After one full read the same failure switches to the not-all-values ending.
        failed_read(c.EndReadBefore);
    }
}

TEST_F(ConfigurationTest, ProgressRepaintsAtMostEveryTwoSeconds) {
    auto clock = std::make_shared<runtime::ManualClock>();
    // Progress reads time from this clock, which moves only through Advance.
    runtime::SetClock(clock);
    int repaints = 0;
    main->AddChangeHook([&](forms::Control&, std::string_view property) {
        if (property == "Refresh") ++repaints;
    });
    for (int i = 0; i < 50; ++i) {
        config->mobjMultiDevWin_Progress();
        clock->Advance(100ms);
    }
    // Fifty calls 100 ms apart span 0 to 4.9 s, and with at most one repaint in any two seconds
    // that leaves room for three.
    EXPECT_EQ(repaints, 3);
}

TEST_F(ConfigurationTest, CopyingToThreeObjectsGoesOnAfterOneFails) {
    Edit();
    // Loads the edited values into the external properties that the copy writes to the targets.
    config->Parameters()->WriteAllParamsToExtCps();
    M_PlugIn_Declarations::gblnParametersChanged = true;
    // Only Probe3 stops answering, so the copy must go on to Probe4 after it fails.
    lns::SetAnswering(*Device("Probe3"), false);
    config->WriteParametersEx();
    lns::SetAnswering(*Device("Probe3"), true);
    const std::vector<std::string> sets = {"Writing set 1/3 ...", "Writing set 2/3 ...", "Writing set 3/3 ..."};
    std::vector<std::string> seen;
    for (const auto& s : statuses) {
        // rfind at position 0 is a prefix test.
        if (s.rfind("Writing set", 0) == 0) seen.push_back(s);
    }
    EXPECT_EQ(seen, sets);
    EXPECT_EQ(AllBytes("Probe2"), "2\t3|99\t200\t7|9");
    // Probe3 keeps its starting bytes, while the targets on each side get the edited set.
    EXPECT_EQ(AllBytes("Probe3"), "1\t44|12\t200\t7|3");
    EXPECT_EQ(AllBytes("Probe4"), "2\t3|99\t200\t7|9");
    int failed = 0;
    for (const auto& line : main->box->Lines()) failed += line.Text == "An error occurred while writing parameters.";
    EXPECT_EQ(failed, 1);
    // The last line sums the copy up, naming the target that failed.
    ASSERT_FALSE(RedLines().empty());
    // The summary counts the objects written out of those chosen and names each failed target with
    // its object.
    EXPECT_EQ(RedLines().back(), "Objects written: 2 of 3. Failed: Probe3 / Probe.");
    EXPECT_EQ(LastLine().Text, RedLines().back());
    // Shown once for the whole copy, not once per failed target.
    EXPECT_EQ(window->logger_shown, 1);
    // The own device was not written: its changes stay pending.
    EXPECT_TRUE(M_PlugIn_Declarations::gblnParametersChanged);
    EXPECT_TRUE(window->changes_pending);
    EXPECT_FALSE(system->WriteBracketOpen());
    ExpectWindowBack();

    // Again, every target answering, in German: each is listed as the first time, and the last
    // line (green) says that all took the set.
    const auto listing = [&] {
        std::vector<std::string> lines;
        for (const auto& line : main->box->Lines()) {
            // These prefixes pick out the listing of the path, the devices and their objects.
            if (line.Text.starts_with("  - ") || line.Text.starts_with("    - Probe") || line.Text.starts_with("      - ")) {
                lines.push_back(line.Text);
            }
        }
        return lines;
    };
    const auto first_listing = listing();
    // Three targets give the path line plus one device line and one object line each: 1 + 3*2 = 7.
    EXPECT_EQ(first_listing.size(), 7u);  // the path once, then each device with its object
    main->box->Clear();
    M_Resources::gintLanguageOffset = 1000;
    config->WriteParametersEx();
    // Reset straight away; the log lines were already written in German.
    M_Resources::gintLanguageOffset = 0;
    // The listing lines are the same in both languages, so they hold names only.
    EXPECT_EQ(listing(), first_listing);
    EXPECT_TRUE(RedLines().empty());
    EXPECT_EQ(LastLine().Text, "Geschriebene Objekte: 3 von 3.");
    EXPECT_EQ(LastLine().LineColor, M_Controls::LogBoxColor(M_Controls::log_color::Success));

    // Nothing chosen: no lines, no bracket, the change flag as it was.
    main->box->Clear();
    M_PlugIn_Declarations::gblnParametersChanged = true;
    config->tick_all = false;
    config->WriteParametersEx();
    EXPECT_TRUE(main->box->Lines().empty());
    EXPECT_TRUE(M_PlugIn_Declarations::gblnParametersChanged);
    ExpectWindowBack();
}

}  // namespace
