// The File menu's parameter files on the occupancy sensor: the dialogs, the messages for the
// files the set rejects, and the window's state after each way through.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/params/cConfiguration.h"
#include "framework/params/cParamTextBox.h"
#include "framework/params/cParams.h"
#include "framework/window/testing/RecordingErrMng.h"
#include "framework/window/testing/ScriptedUser.h"
#include "platform/forms/check_box.h"
#include "platform/forms/menu_bar.h"
#include "platform/forms/text_box.h"
#include "occsensor_fixture.h"

namespace {

namespace decl = M_PlugIn_Declarations;

// The exact flag words the load and save dialogs must be requested with; ExpectDialog compares
// them whole, so any change to the window's dialog flags fails every test that opens these
// dialogs.
constexpr int32_t kLoadFlags = 2101252;
constexpr int32_t kSaveFlags = 2131974;
// The English question asked before a load would replace pending edits; GermanDialogsAndMessages
// checks its German text.
constexpr const char* kChangedQuestion =
    "Parameters have been changed !\r\n\r\nDo you want to load parameters from file?";

// Adds File-menu helpers to OccSensorTest; window, ui, home and program_dir come from the base,
// and the helpers assume Open has already shown the window.
class ParameterFileTest : public OccSensorTest {
protected:
    // Goes through the menu bar's user click, the same path as a real click, so any message box or
    // file dialog opens inside this call and must have its answer queued on ui beforehand.
    void ClickFileTool(const char* tool) {
        window->ActiveBar->UserClickTool(window->ActiveBar->Band("File").Tool(tool));
    }
    // Text of the window's text box at this index; index 2 is the debounce box that TypeDebounce
    // writes, and the tests read it in seconds, so a file value of 50 shows as "5" and 120 as
    // "12".
    std::string Box(int16_t index) const { return window->Item<forms::TextBox>("TextBox", index).Text(); }
    // A user's edit of the debounce time.
    void TypeDebounce(const std::string& seconds) {
        window->Item<forms::TextBox>("TextBox", 2).SetText(seconds);
        // Setting the text runs the box's change handling, which must raise the global changed
        // flag; the question before a load depends on this flag.
        ASSERT_TRUE(decl::gblnParametersChanged);
    }
    // A parameter file as another program or version may have written it.
    std::string WriteDataFile(const std::string& name, const std::string& plug_in, const std::string& program_id,
                              const std::string& version, int debounce_tenths) {
        // Writes the debounce in tenths as the only settings line; 120 becomes "Debounce = 120".
        return WriteDataFile(name, plug_in, program_id, version, "Debounce = " + std::to_string(debounce_tenths));
    }
    // The same with one line of settings as given.
    std::string WriteDataFile(const std::string& name, const std::string& plug_in, const std::string& program_id,
                              const std::string& version, const std::string& settings_line) {
        // Under home, so the written files stay in this test's own folder.
        const auto path = home.path() / name;
        // Binary mode writes "\r\n" as given, matching the line ends the plug-in writes itself.
        std::ofstream out(path, std::ios::binary);
        out << "[General]\r\nPlugInName = " << plug_in << "\r\nProgramId = " << program_id
            << "\r\nDataFileVersion = " << version << "\r\n\r\n[Settings]\r\n" << settings_line << "\r\n";
        // The full path is returned because a refused line's message quotes the file by this path.
        return path.string();
    }
    void ExpectDialog(const forms::FileDialogRequest& dialog, bool save, const char* title, int32_t flags) {
        EXPECT_EQ(dialog.Save, save);
        EXPECT_EQ(dialog.Title, title);
        EXPECT_EQ(dialog.Filter, "Data (*.dat)|*.dat|All (*.*)|*.*");
        // Not the program's folder: the desktop opens the user's documents.
        EXPECT_EQ(dialog.InitDir, "");
        // Compared as one number, not flag by flag.
        EXPECT_EQ(dialog.Flags, flags);
        // A name typed without an extension gets the parameter files' own.
        EXPECT_EQ(dialog.DefaultExt, "dat");
    }
    // After every load, whatever the file held: the changes are pending and the window is back.
    void ExpectLoadedState() {
        EXPECT_TRUE(decl::gblnParametersChanged);
        EXPECT_TRUE(window->VQButtonLine->ApplyEnabled());
        EXPECT_TRUE(window->Enabled());
        EXPECT_EQ(window->VQButtonLine->StatusText(), "Ready.");
    }
};

// Saves the values of a fresh window, edits two of them, then loads the saved file back over the
// edits after answering Yes to the changed question.
TEST_F(ParameterFileTest, SavedValuesComeBackThroughTheDialogs) {
    Open(13);
    const std::string file = (home.path() / "sensor.dat").string();
    // A marker status, so the test can show that saving leaves the status alone.
    window->VQButtonLine->SetStatusText("Before");
    ui->AnswerFileDialog(file);
    ClickFileTool("SaveFile");
    ASSERT_EQ(ui->FileDialogs.size(), 1u);
    ExpectDialog(ui->FileDialogs[0], true, "Save data to file", kSaveFlags);
    // Each line is looked for as a substring, so the order of keys and any other lines are not
    // checked; Debounce 50 is in tenths and comes back as "5" in box 2.
    const std::string saved = ReadFile(file);
    for (const char* line : {"PlugInName = TorvaOccSensor\r\n", "ProgramId = 90000C5003060A01\r\n",
                             "DataFileVersion = 1\r\n", "Debounce = 50\r\n", "MaxSendTime = 60\r\n"}) {
        EXPECT_NE(saved.find(line), std::string::npos) << line;
    }
    // Saving leaves the editing state and the status as they were.
    EXPECT_TRUE(ui->MessageBoxes.empty());
    EXPECT_FALSE(decl::gblnParametersChanged);
    EXPECT_FALSE(window->VQButtonLine->ApplyEnabled());
    EXPECT_EQ(window->VQButtonLine->StatusText(), "Before");
    EXPECT_TRUE(window->Enabled());

    // Edits, including the resend switch whose state follows the value loaded.
    TypeDebounce("9");
    // Clearing the resend box sets MaxSendTime to 0; the load must restore its value, tick the box
    // again and leave the parameter unlocked.
    window->Item<forms::CheckBox>("CheckBox", 0).SetValue(0);
    ASSERT_EQ(window->Parameters()->TextBoxParameterByName("MaxSendTime")->Value(), 0);
    // Two answers queued in the order they are asked: the question comes first, then the file
    // dialog.
    ui->AnswerMessageBox(forms::MsgBoxResult::Yes);
    ui->AnswerFileDialog(file);
    ClickFileTool("OpenFile");
    ASSERT_EQ(ui->MessageBoxes.size(), 1u);
    EXPECT_EQ(ui->MessageBoxes[0].Prompt, kChangedQuestion);
    EXPECT_EQ(ui->MessageBoxes[0].Buttons(), forms::msgbox::YesNo);
    EXPECT_EQ(ui->MessageBoxes[0].Icon(), forms::msgbox::Question);
    EXPECT_EQ(ui->MessageBoxes[0].Title, window->Caption());
    ASSERT_EQ(ui->FileDialogs.size(), 2u);
    ExpectDialog(ui->FileDialogs[1], false, "Load data from file", kLoadFlags);
    EXPECT_EQ(Box(2), "5");
    EXPECT_EQ(Box(0), "6");
    EXPECT_EQ(window->Item<forms::CheckBox>("CheckBox", 0).Value(), 1);
    EXPECT_EQ(window->Parameters()->TextBoxParameterByName("MaxSendTime")->LockMode(), LM_UNLOCKED);
    ExpectLoadedState();
    // Every box and dialog that appeared had a scripted answer.
    EXPECT_EQ(ui->Unscripted, 0);
}

// Cancel at the save dialog, Cancel at the load dialog and No to the changed question each leave
// the window and the files as they were.
TEST_F(ParameterFileTest, CancellingOrDecliningChangesNothing) {
    Open(13);
    const std::string file = (home.path() / "sensor.dat").string();
    ui->CancelFileDialog();
    ClickFileTool("SaveFile");
    EXPECT_FALSE(std::filesystem::exists(file));

    // A successful load first, so that the dialog has a file name to offer again.
    ui->AnswerFileDialog(file);
    ClickFileTool("SaveFile");
    ui->AnswerFileDialog(file);
    ClickFileTool("OpenFile");
    ASSERT_TRUE(ui->MessageBoxes.empty());  // nothing was changed: no question
    TypeDebounce("9");

    ui->AnswerMessageBox(forms::MsgBoxResult::Yes);
    ui->CancelFileDialog();
    ClickFileTool("OpenFile");
    // Four dialogs so far: the cancelled save, the save, the load and the cancelled load; the edit
    // 9 survives the cancelled load.
    EXPECT_EQ(ui->FileDialogs.size(), 4u);
    EXPECT_EQ(Box(2), "9");
    EXPECT_TRUE(window->Enabled());

    // No to the question: not even the dialog.
    ui->AnswerMessageBox(forms::MsgBoxResult::No);
    ClickFileTool("OpenFile");
    // No stops the load before any dialog, so the dialog count stays at four while the question is
    // asked a second time.
    EXPECT_EQ(ui->MessageBoxes.size(), 2u);
    EXPECT_EQ(ui->MessageBoxes[1].Prompt, kChangedQuestion);
    EXPECT_EQ(ui->FileDialogs.size(), 4u);
    EXPECT_EQ(Box(2), "9");
    EXPECT_TRUE(decl::gblnParametersChanged);
    EXPECT_EQ(ui->Unscripted, 0);
}

// Each case restarts and reopens the window, so box 2 starts at "5" and a file with 120 tenths
// shows "12" only if it was loaded.
TEST_F(ParameterFileTest, EachLoadResultShowsItsMessage) {
    // A second template whose sets this one accepts.
    const auto ini = program_dir.path() / "TorvaOccSensor.ini";
    std::string text = ReadFile(ini);
    const std::string own = "DeviceTemplate_1=90000C5003060A01,OccSensor,occsensor.xif\n";
    // Guards the replace below: without the template line, find returns npos and replace would
    // throw.
    ASSERT_NE(text.find(own), std::string::npos);
    // Adds a second template with its own program id; together with the rules section this lets
    // files of that device load here.
    text.replace(text.find(own), own.size(), own + "DeviceTemplate_2=90000C5003060A02,OccSensor2,occsensor2.xif\n");
    text += "\n[CP Transfer Rules 1.0]\nDvt_1=2\n";
    std::ofstream(ini, std::ios::binary) << text;

    struct Case {
        const char* What;
        const char* PlugIn;
        const char* ProgramId;
        const char* Version;
        const char* Message;  // empty: loaded without a box
    } cases[] = {
        {"own file", "TorvaOccSensor", "90000C5003060A01", "1", ""},
        {"another plug-in", "TorvaSwitch", "90000C5003060A01", "1",
         "The selected parameter set is not valid for this plug-in."},
        {"a device listed as transferable", "TorvaOccSensor", "90000C5003060A02", "1", ""},
        {"a device not listed", "TorvaOccSensor", "90000C50FF000001", "1",
         "The selected parameter set is not valid for this device."},
        {"another data-file version", "TorvaOccSensor", "90000C5003060A01", "2",
         "The version of the selected parameter set is not compatible with this plug-in."},
        {"no program id", "TorvaOccSensor", "", "1",
         "The version of the selected parameter set is not compatible with this plug-in."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Restart();
        Open(13);
        // Drops the boxes that opening the window produced, so only this load's boxes are counted.
        ui->MessageBoxes.clear();
        ui->AnswerFileDialog(WriteDataFile("case.dat", c.PlugIn, c.ProgramId, c.Version, 120));
        ClickFileTool("OpenFile");
        // An empty message marks a case that must load.
        const bool loads = std::string(c.Message).empty();
        EXPECT_EQ(Box(2), loads ? "12" : "5");
        if (loads) {
            EXPECT_TRUE(ui->MessageBoxes.empty());
            ExpectLoadedState();
        } else {
            ASSERT_EQ(ui->MessageBoxes.size(), 1u);
            EXPECT_EQ(ui->MessageBoxes[0].Prompt, c.Message);
            EXPECT_EQ(ui->MessageBoxes[0].Icon(), forms::msgbox::Exclamation);
            EXPECT_EQ(ui->MessageBoxes[0].Title, "");  // the program's title
            // A refused file changed nothing: nothing to apply, no question at Cancel.
            EXPECT_FALSE(decl::gblnParametersChanged);
            EXPECT_FALSE(window->VQButtonLine->ApplyEnabled());
            EXPECT_TRUE(window->Enabled());
            EXPECT_EQ(window->VQButtonLine->StatusText(), "Ready.");
        }
        // The flag is a global and outlives the window, so it is reset before unloading to keep a
        // loaded case's pending change out of the next case.
        decl::gblnParametersChanged = false;
        forms::Unload(*window);
    }
}

// A file refused for one of its lines says in its box which line of which file and why, as the
// line's red line in the logger does, in the program's language; a file of another version or
// plug-in keeps its own box, also right after a file refused for a line. Nothing of a refused
// file is applied.
TEST_F(ParameterFileTest, ARefusedFileSaysWhyInItsBox) {
    struct Case {
        const char* What;
        const char* PlugIn;
        const char* Version;
        const char* Line;
        const char* Reason;  // empty: the file's own box, not a line's
        const char* English;
        const char* German;
    } cases[] = {
        {"a debounce time that is no number", "TorvaOccSensor", "1", "Debounce = abc",
         "Type mismatch: \"abc\" is not a number", "", ""},
        {"an indicator its list does not hold", "TorvaOccSensor", "1", "OccIndicator = 99",
         "Invalid procedure call or argument: the list of OccIndicator holds no entry for 99", "", ""},
        {"another data-file version", "TorvaOccSensor", "2", "Debounce = abc", "",
         "The version of the selected parameter set is not compatible with this plug-in.",
         "Die Version des ausgewählten Parametersatzes ist mit diesem Plug-In nicht kompatibel."},
        {"another plug-in", "TorvaSwitch", "1", "Debounce = abc", "",
         "The selected parameter set is not valid for this plug-in.",
         "Der ausgewählte Parametersatz ist für dieses Plug-in nicht gültig."},
    };
    // The whole table runs in English and then in German; the language is stored before Restart so
    // the restarted program uses it, and the window stays open across the cases of one language.
    for (const bool german : {false, true}) {
        StoreLanguage(german ? 1000 : 0);
        Restart();
        Open(13);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.What) + (german ? ", German" : ", English"));
            ui->MessageBoxes.clear();
            // The logger keeps its lines while the window stays open, so only the growth from this
            // count is checked.
            const size_t red_before = frame_testing::RedLines(*window).size();
            // Every case overwrites the same file and uses the window's own program id, so only
            // the version, the plug-in or the settings line decides.
            const std::string file = WriteDataFile("refused.dat", c.PlugIn, "90000C5003060A01", c.Version, c.Line);
            ui->AnswerFileDialog(file);
            ClickFileTool("OpenFile");
            const auto red = frame_testing::RedLines(*window);
            std::string message = german ? c.German : c.English;
            if (std::string(c.Reason).empty()) {
                // A refusal by version or plug-in writes no red line.
                EXPECT_EQ(red.size(), red_before);
            } else {
                // For "Debounce = abc" the box ends with: the line "Debounce = abc" of the file
                // "<path>" is not valid (Type mismatch: "abc" is not a number).
                const std::string line = std::string("\"") + c.Line + "\"";
                const std::string why = std::string("(") + c.Reason + ").";
                message = german ? "Der ausgewählte Parametersatz wurde nicht geladen: die Zeile " + line + " der Datei \"" +
                                       file + "\" ist ungültig " + why
                                 : "The selected parameter set was not loaded: the line " + line + " of the file \"" +
                                       file + "\" is not valid " + why;
                ASSERT_EQ(red.size(), red_before + 1);
                EXPECT_NE(red.back().find(line), std::string::npos) << red.back();
                // The red line is checked only for the quoted line and the closing reason, not for
                // its opening words.
                EXPECT_TRUE(red.back().ends_with(why)) << red.back();
            }
            ASSERT_EQ(ui->MessageBoxes.size(), 1u);
            EXPECT_EQ(ui->MessageBoxes[0].Prompt, message);
            EXPECT_EQ(ui->MessageBoxes[0].Icon(), forms::msgbox::Exclamation);
            // A refused file leaves the debounce at its default and nothing pending.
            EXPECT_EQ(Box(2), "5");
            EXPECT_FALSE(decl::gblnParametersChanged);
        }
        forms::Unload(*window);
    }
}

// Tenths in a file of a box that shows whole seconds reach the device as they are.
TEST_F(ParameterFileTest, AFineValueLoadedIsWrittenUnchanged) {
    Open(13);
    // 14 tenths, a value the box can only show as whole seconds.
    ui->AnswerFileDialog(WriteDataFile("fine.dat", "TorvaOccSensor", "90000C5003060A01", "1", 14));
    ClickFileTool("OpenFile");
    EXPECT_EQ(Box(2), "1");
    // The box shows "1", but the parameter keeps 14, so OK sends 14 rather than a value rebuilt
    // from the shown "1".
    EXPECT_EQ(window->Parameters()->TextBoxParameterByName("Debounce")->Value(), 14);
    ExpectLoadedState();
    window->VQButtonLine->UserOK();
    EXPECT_EQ(DeviceCp("Debounce"), "0\t14");
}

TEST_F(ParameterFileTest, SavingRefusals) {
    Open(13);
    // An invalid value: the range message, no dialog.
    window->Parameters()->TextBoxParameterByName("AlarmCheckTime")->SetValueCalc(99);
    ClickFileTool("SaveFile");
    ASSERT_EQ(ui->MessageBoxes.size(), 1u);
    EXPECT_EQ(ui->MessageBoxes[0].Prompt, "One or more values are out of range !\r\n\r\nPlease check the red marked values."
              "\r\n\r\nIntrusion alarm: Measuring time");
    EXPECT_EQ(ui->MessageBoxes[0].Icon(), forms::msgbox::Critical);
    // The check of the values comes before the dialog, so no dialog was requested.
    EXPECT_TRUE(ui->FileDialogs.empty());

    // A file that cannot be written.
    window->Parameters()->TextBoxParameterByName("AlarmCheckTime")->SetValueCalc(10);
    ui->AnswerFileDialog((home.path() / "no such folder" / "sensor.dat").string());
    ClickFileTool("SaveFile");
    ASSERT_EQ(ui->MessageBoxes.size(), 2u);
    EXPECT_EQ(ui->MessageBoxes[1].Prompt, "The parameters could not be saved correctly.");
    EXPECT_EQ(ui->MessageBoxes[1].Icon(), forms::msgbox::Critical);
    EXPECT_TRUE(window->Enabled());
}

TEST_F(ParameterFileTest, GermanDialogsAndMessages) {
    // The language offset 1000 selects the German texts.
    StoreLanguage(1000);
    Open(13);
    TypeDebounce("9");
    ui->AnswerMessageBox(forms::MsgBoxResult::Yes);
    // Another plug-in's file after an edit: two boxes, the changed question first and then the
    // refusal.
    ui->AnswerFileDialog(WriteDataFile("other.dat", "TorvaSwitch", "90000C5003060A01", "1", 120));
    ClickFileTool("OpenFile");
    ASSERT_EQ(ui->MessageBoxes.size(), 2u);
    EXPECT_EQ(ui->MessageBoxes[0].Prompt,
              "Parameter wurden geändert!\r\n\r\nWollen Sie wirklich einen Parametersatz laden?");
    EXPECT_EQ(ui->MessageBoxes[1].Prompt, "Der ausgewählte Parametersatz ist für dieses Plug-in nicht gültig.");
    // One dialog only, because the question was answered Yes.
    ASSERT_EQ(ui->FileDialogs.size(), 1u);
    EXPECT_EQ(ui->FileDialogs[0].Title, "Lade Daten aus Datei");
    EXPECT_EQ(ui->FileDialogs[0].Filter, "Daten (*.dat)|*.dat|Alle Dateien (*.*)|*.*");
    EXPECT_EQ(window->VQButtonLine->StatusText(), "Bereit.");
}

TEST_F(ParameterFileTest, FailuresGoToTheErrorManagerAndTheWindowComesBack) {
    Open(13);
    auto errors = std::make_shared<RecordingErrMng>(2);  // leave the procedure
    decl::gobjErrMng = errors;
    const std::string file = (home.path() / "sensor.dat").string();
    // A first save while the device is still there creates sensor.dat for the load below.
    ui->AnswerFileDialog(file);
    ClickFileTool("SaveFile");
    // The device's program id cannot be read.
    decl::gobjAppDevice.reset();
    ui->AnswerFileDialog(file);
    ClickFileTool("OpenFile");
    ui->AnswerFileDialog((home.path() / "second.dat").string());
    ClickFileTool("SaveFile");
    EXPECT_EQ(errors->Reports,
              (std::vector<std::string>{"frmMain.LoadParameters 30 91", "frmMain.SaveParameters 30 91"}));
    // The failing save stopped before writing any file.
    EXPECT_FALSE(std::filesystem::exists(home.path() / "second.dat"));
    EXPECT_TRUE(window->Enabled());
    EXPECT_FALSE(decl::gblnParametersChanged);
    // These failures are reported only to the error manager: no message box, nothing pending, and
    // the window is enabled again.
    EXPECT_TRUE(ui->MessageBoxes.empty());
}

}  // namespace
