/*
 * Tests VqOnError, the manager's entry point for a reported error. Memory errors end the program
 * after a short message box; any other error is logged, shown in the shared dialog and answered 2
 * once Continue is clicked. Further tests cover standard error when there is no display, where and
 * when the log file is written, errors and trace calls that arrive while the dialog is open,
 * several managers sharing one dialog, and creating and driving the manager by name and through
 * late binding.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "libs/errmng/tests/errmng_fixture.h"
#include "platform/automation/class_table.h"
#include "platform/forms/headless_ui.h"
#include "platform/forms/ui_services.h"

namespace {

using OnError = ErrMngTest;

TEST_F(OnError, MemoryErrorsEndTheProgramWithAShortMessage) {
    // Three error numbers the manager treats as a memory problem; each gets a fresh manager and an
    // emptied list of message boxes.
    for (int32_t number : {7, 326, static_cast<int32_t>(0x8007000Eu)}) {
        auto manager = PlugInManager();
        ui->MessageBoxes.clear();
        // The answer 3 tells the caller to end the program; for these errors the dialog, the beep
        // and the log are all left unused.
        EXPECT_EQ(manager->VqOnError(5, runtime::AutomationError(number, "x"), "M", "P"), 3)
            << number;
        ASSERT_EQ(ui->MessageBoxes.size(), 1u) << number;
        const auto& box = ui->MessageBoxes[0];
        EXPECT_EQ(box.Title, "Error");
        EXPECT_EQ(box.Prompt.rfind("There is a memory problem", 0), 0u);
        EXPECT_EQ(box.Icon(), forms::msgbox::Critical);
        EXPECT_EQ(box.Buttons(), forms::msgbox::OKOnly);
        EXPECT_EQ(manager->Result(), 3);
        EXPECT_FALSE(manager->Busy());
        EXPECT_FALSE(std::filesystem::exists(LogPath())) << number;
        EXPECT_EQ(ui->Beeps, 0);
    }
}

// A program ends when no window is loaded: a manager that was only set up must leave none.
TEST_F(OnError, TheDialogIsLoadedOnlyWhileAnErrorIsShown) {
    auto manager = PlugInManager();
    EXPECT_TRUE(forms::LoadedForms().empty());
    EXPECT_EQ(ReportAndContinue(*manager, 91, "Object variable not set", 0), 2);
    EXPECT_TRUE(forms::LoadedForms().empty());
    // The product name can still be read back after the dialog is unloaded, so the dialog's values
    // outlive its window.
    EXPECT_EQ(ErrorDialogValues().VqErrProductName(), "Occupancy Sensor");
}

TEST_F(OnError, OtherErrorsShowTheDialogAndLeaveTheProcedure) {
    auto manager = PlugInManager();
    manager->VqCallStack("before");
    // The hourglass set before the error must be back to the default pointer once the dialog
    // closes.
    ui->SetMousePointer(forms::pointer::Hourglass);
    std::vector<std::string> shown;
    // Queued before ReportAndContinue queues its click, so the labels are read while the dialog is
    // still open.
    forms::Post([&] {
        for (int16_t i = 0; i < 4; ++i) {
            shown.push_back(ErrorDialog().Item<forms::Label>("lblError", i).Caption());
        }
    });
    EXPECT_EQ(ReportAndContinue(*manager, 91, "Object variable not set", 0), 2);
    // The four labels show module, procedure, line and error number.
    EXPECT_EQ(shown, (std::vector<std::string>{"frmMain", "cmdOK_Click", "0", "91"}));
    EXPECT_EQ(manager->Result(), 2);
    EXPECT_FALSE(manager->Busy());
    EXPECT_EQ(ui->MousePointer(), forms::pointer::Default);
    EXPECT_EQ(ui->Beeps, 1);
    EXPECT_FALSE(ErrorDialog().Visible());
    // ErrorValues keeps module at 0, line at 2, number at 3 and description at 4 after the dialog
    // has closed.
    const auto& values = manager->ErrorValues();
    EXPECT_EQ(values[0], "frmMain");
    EXPECT_EQ(values[2], "0");
    EXPECT_EQ(values[3], "91");
    EXPECT_EQ(values[4], "Object variable not set");
    // The trace moves on again once the dialog is closed.
    manager->VqCallStack("after");
    // Both "before" and "after" are in the trace, so recording was held only while the dialog was
    // open.
    EXPECT_EQ(manager->Trace().OldestFirst().size(), 2u);
}

// Without a display nobody sees the dialog; whoever started the program reads on standard error
// what it says, in the program's language, and the program goes on as after Continue.
TEST_F(OnError, WithoutADisplayTheDialogIsOneLineOnStandardError) {
    const struct {
        int16_t language;
        const char* line;
    } cases[] = {
        {1000, "Error (Occupancy Sensor): An unexpected error occurred! Module: frmMain, Procedure: "
               "cmdOK_Click, Line-No.: 10, Error-No: 53, Description: File not found\n"},
        {2000, "Fehler (Occupancy Sensor): Ein unerwarteter Fehler ist aufgetreten! Modul: "
               "frmMain, Prozedur: cmdOK_Click, Zeilen-Nr.: 10, Fehler-Nr: 53, Beschreibung: "
               "File not found\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // A headless desktop replaces the scripted one, so no dialog can be shown.
        forms::SetUi(std::make_shared<forms::HeadlessUi>("TorvaOccSensor"));
        auto manager = PlugInManager();
        manager->VqErrLanguage(c.language);
        testing::internal::CaptureStderr();
        EXPECT_EQ(ReportAndContinue(*manager, 53, "File not found"), 2);
        // The line ends with a newline and uses the language's words for the titles, while the
        // description stays as reported.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
        EXPECT_FALSE(manager->Busy());
    }
}

TEST_F(OnError, TheLogKeepsTheTechnicalDetailThatTheDescriptionLeavesOut) {
    auto manager = PlugInManager();
    runtime::AutomationError error(static_cast<int32_t>(0x80004005u),
                                   "The network \"Demo\" is busy in another program; try again.");
    // Detail is kept apart from the description; the manager appends it in square brackets to the
    // value it records and writes it to the log.
    error.Detail = "database is locked (BEGIN IMMEDIATE)";
    ClickWhenShown("cmdGoFurther");
    manager->VqOnError(10, error, "frmMain", "cmdOK_Click");
    EXPECT_EQ(manager->ErrorValues()[4],
              "The network \"Demo\" is busy in another program; try again. [database is locked "
              "(BEGIN IMMEDIATE)]");
    EXPECT_NE(ReadFile(LogPath()).find("database is locked"), std::string::npos);
}

TEST_F(OnError, LogSeparatesProtocolsByAnEmptyLine) {
    auto manager = PlugInManager();
    ReportAndContinue(*manager, 5);
    std::string first = ReadFile(LogPath());
    ReportAndContinue(*manager, 9);
    std::string both = ReadFile(LogPath());
    ASSERT_EQ(both.substr(0, first.size()), first);
    // Each protocol is framed by a line of 70 dashes: the first file ends with that line and one
    // empty line, and the second protocol starts right after with its own dash line.
    const std::string separator_line = std::string(70, '-') + "\r\n";
    EXPECT_EQ(first.substr(first.size() - separator_line.size() - 2), separator_line + "\r\n");
    EXPECT_EQ(both.substr(first.size(), separator_line.size()), separator_line);
}

TEST_F(OnError, LogIsWrittenOnlyWhereItBelongs) {
    using namespace std::string_literals;
    struct Case {
        std::string name;
        bool save;
        std::string log_file;
        std::string folder_tail;  // appended to the application folder
    };
    // Four ways the log must not be written: saving switched off, no file name, a name climbing
    // into the parent folder, and a folder cut short by a NUL; the error is still shown and
    // answered 2.
    for (const Case& c :
         {Case{"saving off", false, "occsensor.LOG", ""}, Case{"empty name", true, "", ""},
          Case{"name leaving the folder", true, "../occsensor.LOG", ""},
          // The NUL would cut the path at ".../elsewhere.txt" when the file is opened.
          Case{"folder with a NUL", true, "occsensor.LOG", "/elsewhere.txt\0/sub"s}}) {
        // Each case gets its own application folder, so is_empty shows that nothing at all was
        // written there.
        testing_support::TempDir app;
        auto manager = PlugInManager();
        manager->VqErrAppPath(app.path().string() + c.folder_tail);
        manager->VqSaveErrLogFile(c.save);
        manager->VqErrLogFile(c.log_file);
        EXPECT_EQ(ReportAndContinue(*manager, 5), 2) << c.name;
        EXPECT_TRUE(std::filesystem::is_empty(app.path())) << c.name;
        // This check catches the "../" case, which would write beside the application folder.
        EXPECT_FALSE(std::filesystem::exists(app.path().parent_path() / "occsensor.LOG")) << c.name;
    }
}

// With no application folder the log goes to the program's log folder; when there is none to
// be had, the log is passed over like any unwritable one and the error is still shown.
TEST_F(OnError, MissingLogFolderIsPassedOver) {
    // A regular file stands where the home folder's parent would be, so no folder can be made
    // below it, and the program folder does not exist.
    const std::filesystem::path blocker = folder.path() / "not-a-folder";
    { std::ofstream(blocker) << "x"; }
    ScopedEnv program_dir("TORVA_PROGRAM_DIR", (folder.path() / "missing").string());
    ScopedEnv home("TORVA_HOME", (blocker / "home").string());
    auto manager = PlugInManager();
    manager->VqErrAppPath("");
    // Writing an entry directly must not throw either.
    EXPECT_NO_THROW(manager->VqWriteLogfile("entry"));
    EXPECT_EQ(ReportAndContinue(*manager, 5), 2);
    EXPECT_EQ(ui->Beeps, 1);
    // The missing program folder must not be created for the log.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing"));
}

TEST_F(OnError, FolderWithOrWithoutTrailingSeparatorGivesTheSameLog) {
    // Three managers, with the folder ending plain, in a backslash and in a slash, write to the
    // same log.
    for (std::string suffix : {"", "\\", "/"}) {
        auto manager = PlugInManager();
        manager->VqErrAppPath(folder.path().string() + suffix);
        manager->VqWriteLogfile("entry");
    }
    // Each entry ends with CRLF, and later writes append rather than replace.
    EXPECT_EQ(ReadFile(LogPath()), "entry\r\nentry\r\nentry\r\n");
}

TEST_F(OnError, UnwritableLogIsPassedOver) {
    auto manager = PlugInManager();
    manager->VqErrAppPath((folder.path() / "missing").string());
    // The log cannot be opened in a missing folder; the error is still shown with its single beep
    // and answered 2.
    EXPECT_EQ(ReportAndContinue(*manager, 5), 2);
    EXPECT_EQ(ui->Beeps, 1);
}

TEST_F(OnError, CallsWhileTheDialogIsOpenChangeNothing) {
    auto manager = PlugInManager();
    manager->VqCallStack("failing path");
    // This call comes from the event loop while the dialog is open, so it is not recorded.
    forms::Post([&] { manager->VqCallStack("event handler during the dialog"); });
    ReportAndContinue(*manager, 5);
    EXPECT_EQ(manager->Trace().OldestFirst().size(), 1u);
}

// An event handler that fails while the dialog is open: its protocol goes to the log, the
// caller leaves its procedure, and the dialog on screen still shows the first error.
TEST_F(OnError, ErrorDuringTheDialogIsLoggedWithoutASecondDialog) {
    auto manager = PlugInManager();
    int second_answer = -1;
    int shows = 0;
    ErrorDialog().Activate.Connect([&] { ++shows; });
    // The nested report runs inside the first dialog: it returns 2 at once without a second
    // dialog, while the manager stays busy and the dialog still shows error 5.
    forms::Post([&] {
        second_answer = manager->VqOnError(77, runtime::AutomationError(11, "Division by zero"),
                                           "frmMain", "tmrPoll_Timer");
        EXPECT_TRUE(manager->Busy());
        EXPECT_TRUE(ErrorDialog().Visible());
        EXPECT_EQ(ErrorDialog().Item<forms::Label>("lblError", 3).Caption(), "5");
    });
    ClickWhenShown("cmdGoFurther");
    // The first error, number 5, opens the dialog; the closures queued above run during it.
    EXPECT_EQ(manager->VqOnError(12, runtime::AutomationError(5, "Invalid procedure call"),
                                 "frmMain", "cmdOK_Click"),
              2);
    EXPECT_EQ(second_answer, 2);
    EXPECT_FALSE(manager->Busy());
    EXPECT_EQ(manager->ErrorValues()[3], "5");
    // The dialog's protocol belongs to the first error; the second one is found only in the log.
    EXPECT_EQ(ErrorDialog().Protocol().find("Division by zero"), std::string::npos);
    std::string log = ReadFile(LogPath());
    size_t second = log.find("Description:\tDivision by zero");
    size_t first = log.find("Description:\tInvalid procedure call");
    ASSERT_NE(second, std::string::npos);
    ASSERT_NE(first, std::string::npos);
    EXPECT_LT(first, second);  // the first was logged before its dialog opened
    EXPECT_EQ(ui->Beeps, 1);
    // Activate may fire at most once, as only one dialog was opened.
    EXPECT_LE(shows, 1);
}

// Every plug-in object has its own manager, and they share the thread's one dialog. An error
// reported through a second manager while the dialog is open is logged by that manager and
// leaves the dialog, and what it shows, to the first.
TEST_F(OnError, SecondManagerDuringTheDialogLeavesItToTheFirst) {
    auto first = PlugInManager();
    auto second = PlugInManager("Switch");
    // The second manager writes its own log, so its error must appear in switch.LOG and not in the
    // first manager's log.
    second->VqErrLogFile("switch.LOG");
    int second_answer = -1;
    forms::Post([&] {
        second_answer = second->VqOnError(30, runtime::AutomationError(11, "Division by zero"),
                                          "frmSwitch", "tmrPoll_Timer");
        EXPECT_TRUE(ErrorDialog().Visible());
        EXPECT_EQ(ErrorDialog().Item<forms::Label>("lblError", 3).Caption(), "5");
        // The caption still names the first manager's product, not "Switch".
        EXPECT_EQ(ErrorDialog().Caption(), "Error (Occupancy Sensor)");
    });
    ClickWhenShown("cmdGoFurther");
    EXPECT_EQ(first->VqOnError(12, runtime::AutomationError(5, "Invalid procedure call"),
                               "frmMain", "cmdOK_Click"),
              2);
    EXPECT_EQ(second_answer, 2);
    EXPECT_FALSE(second->Busy());
    EXPECT_EQ(ui->Beeps, 1);
    EXPECT_EQ(ErrorDialog().Protocol().find("Division by zero"), std::string::npos);
    EXPECT_NE(ReadFile(folder.path() / "switch.LOG").find("Description:\tDivision by zero"),
              std::string::npos);
    EXPECT_EQ(ReadFile(LogPath()).find("Division by zero"), std::string::npos);
}

TEST_F(OnError, CreatableByItsNameAndUsableAsTheErrorHandler) {
    // Registration makes the class creatable by the name passed to CreateObject; a new object has
    // language 1000 and its trace starts at slot 1.
    RegisterErrMngClass();
    auto object = automation::CreateObject("VQ_ErrorManager.VQ_ErrMng");
    auto manager = std::dynamic_pointer_cast<VQ_ErrMng>(object);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->VqErrLanguage(), 1000);
    EXPECT_EQ(manager->Trace().CallTraceIndex(), 1);

    // ErrorScope runs numbered steps for the module and procedure, and reports a raised error to
    // the manager with the step's number as the line.
    runtime::ErrorScope scope(manager.get(), "frmMain", "cmdOK_Click");
    bool next_step_ran = false;
    ClickWhenShown("cmdGoFurther");
    scope.Step(10, [] { runtime::Raise(runtime::err::SubscriptOutOfRange); });
    scope.Step(20, [&] { next_step_ran = true; });
    // After Continue the scope is left, so step 20 is skipped.
    EXPECT_TRUE(scope.Left());
    EXPECT_FALSE(next_step_ran);
    EXPECT_EQ(manager->ErrorValues()[2], "10");
}

// The caller's error object as a late-bound client hands it over.
class ErrObject : public automation::DispatchTable {
  public:
    // Each property gets a name and an id and returns a fixed value; Source is added only on
    // request, so errors can be reported with and without it.
    ErrObject(int32_t number, std::string description, bool with_source) {
        AddProperty("Number", 1, [number](auto) { return runtime::Variant(number); });
        AddProperty("Description", 2, [description](auto) { return runtime::Variant(description); });
        if (with_source) AddProperty("Source", 3, [](auto) { return runtime::Variant("TorvaOccSensor"); });
    }
};

TEST_F(OnError, LateBoundClientsSetEveryPropertyAndReport) {
    RegisterErrMngClass();
    auto object = automation::CreateObject("VQ_ErrorManager.VQ_ErrMng");
    auto manager = std::dynamic_pointer_cast<VQ_ErrMng>(object);
    auto late = automation::DispatchOf(runtime::Variant(object));
    // Every property is set by name through the dispatch interface, with 16-bit integers for the
    // version numbers and the language.
    late->Let("VqErrLogFile", runtime::Variant("occsensor.LOG"));
    late->Let("VqErrAppPath", runtime::Variant(folder.path().string() + "\\"));
    late->Let("VqErrAppMajor", runtime::Variant(int16_t(1)));
    late->Let("VqErrAppMinor", runtime::Variant(int16_t(3)));
    late->Let("VqErrAppRevision", runtime::Variant(int16_t(1100)));
    late->Let("VqErrLanguage", runtime::Variant(int16_t(2000)));
    late->Let("VqSaveErrLogFile", runtime::Variant(true));
    late->Let("VqErrProductName", runtime::Variant("Occupancy Sensor"));
    late->Let("VqErrToolTips", runtime::Variant(true));
    late->Let("VqErrSupportHeader", runtime::Variant("Call us"));
    // The program line joins the product name with major, minor and revision separated by dots.
    EXPECT_EQ(manager->ProgramInfoLine(), "Occupancy Sensor 1.3.1100");
    EXPECT_EQ(late->Get("VqErrLanguage").ToInt32(), 2000);
    EXPECT_TRUE(late->Get("VqSaveErrLogFile").ToBool());
    EXPECT_EQ(late->Get("VqErrSupportHeader").ToString(), "Call us");

    // Only a window can be the dialog's owner.
    auto form = std::make_shared<forms::Form>("frmMain");
    // Set with a form works, with the manager object itself it throws, and with null it clears the
    // owner.
    late->Set("VqErrParentForm", runtime::Variant(runtime::ObjectRef(form)));
    EXPECT_EQ(manager->VqErrParentForm(), form);
    EXPECT_THROW(late->Set("VqErrParentForm", runtime::Variant(object)), runtime::AutomationError);
    late->Set("VqErrParentForm", runtime::Variant(nullptr));
    EXPECT_EQ(manager->VqErrParentForm(), nullptr);

    late->Call("VqCallStack", {runtime::Variant("[frmMain] Public Sub Display()")});
    EXPECT_EQ(manager->Trace().OldestFirst().size(), 1u);
    // The same report is made with and without a Source property on the error object; both are
    // answered 2.
    for (bool with_source : {true, false}) {
        ClickWhenShown("cmdGoFurther");
        auto error = std::make_shared<ErrObject>(91, "Object variable not set", with_source);
        const auto answer = late->Call("VqOnError", {runtime::Variant(int32_t(40)), runtime::Variant(error),
                                                     runtime::Variant("frmMain"), runtime::Variant("Display")});
        EXPECT_EQ(answer.ToInt32(), 2);
        EXPECT_EQ(manager->ErrorValues()[3], "91");
        EXPECT_EQ(manager->ErrorValues()[4], "Object variable not set");
    }
    EXPECT_NE(ReadFile(LogPath()).find("Object variable not set"), std::string::npos);
    // A number where the error object belongs names no error.
    EXPECT_THROW(late->Call("VqOnError", {runtime::Variant(int32_t(1)), runtime::Variant(int32_t(91)),
                                          runtime::Variant("M"), runtime::Variant("P")}),
                 runtime::AutomationError);
}

}  // namespace
