/*
 * Checks how the parameter registry saves to and loads from a parameter file with [General] and
 * [Settings] sections. A save must match a golden file byte for byte. A load first checks the head
 * (plug-in name, program id through the INI's transfer rules, data file version). It then parses
 * each entry as its parameter's kind and refuses the whole file, changing no value, if any entry
 * cannot be applied. Refusals leave a single red log line naming the entry.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/params/cParamASCII.h"
#include "framework/params/cParamCheckBox.h"
#include "framework/params/cParamComboBox.h"
#include "framework/params/cParamOptBtn.h"
#include "framework/params/cParamTextBox.h"
#include "framework/params/tests/set_fixture.h"

namespace {

constexpr const char* kProbe = "90000C50FF0000AA";

// Reads in binary so the CR LF line ends survive for byte comparison.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A registry with one parameter of each kind, on the properties of Probe1, a text box that is
// not saved and one without a property that is saved by force; and a parameter file beside it.
class FileTest : public params_testing::SetTest {
  protected:
    // Several parameters share the Byte and Word properties of Probe1; level and pair take only
    // part 1 of theirs.
    void SetUp() override {
        SetTest::SetUp();
        form = std::make_shared<forms::Form>("frmProbe");
        params = std::make_shared<cParams>();
        params->SetSystem(system);
        level = params->Add1ByteParameter("Level", Cp("Probe1", "Byte"), "Byte");
        level->ConsiderPartOfCpOnly(1);
        pair = params->Add2ByteParameter("Pair", Cp("Probe1", "Word"), "Word");
        pair->ConsiderPartOfCpOnly(1);
        label = params->AddAsciiParameter("Label", Cp("Probe1", "Label"), "Label");
        enable = params->AddCheckBoxParameter("Enable", form->Add<forms::CheckBox>("Check", 0),
                                              Cp("Probe1", "Byte"), "Byte");
        enable->SetValueChecked(1);
        choice = params->AddOptionButtonParameter("Choice", Cp("Probe1", "Word"), "Word");
        choice->AddOptionButton(form->Add<forms::OptionButton>("Option", 0), "0\t2");
        choice->AddOptionButton(form->Add<forms::OptionButton>("Option", 1), "0\t3");
        delay = params->AddTextBoxParameter("Delay", form->Add<forms::TextBox>("Text", 0),
                                            Cp("Probe1", "Word"), "Word");
        delay->SetSnvtType(Signed);
        hidden = params->AddTextBoxParameter("Hidden", form->Add<forms::TextBox>("Text", 1),
                                             Cp("Probe1", "Word"), "Word");
        // Hidden stays out of the file; forced is written even though it has no property.
        hidden->SetDontWriteToFile(true);
        forced = params->AddTextBoxParameter("Forced", form->Add<forms::TextBox>("Text", 2), nullptr, "");
        forced->SetForceWriteToFile(true);
        // The file lives in the fixture's home directory, so each test starts without it.
        file = (home.path() / "probe.dat").string();
    }
    void Fill() {
        level->SetValue(3);
        pair->SetValue1(1);
        pair->SetValue2(44);
        label->SetValue("Grün");
        enable->SetValue(1);
        choice->SetValue("0\t2");
        delay->SetValue(-12);
        forced->SetValue(7);
    }
    // A file of the probe with the given lines in [Settings].
    void WriteFile(const std::string& settings, const std::string& general =
                                                    "PlugInName = TorvaProbe\r\nProgramId = 90000C50FF0000AA\r\n"
                                                    "DataFileVersion = 1\r\n") {
        // Binary mode keeps the CR LF separators exactly as given.
        std::ofstream out(file, std::ios::binary);
        out << "[General]\r\n" << general << "\r\n[Settings]\r\n" << settings;
    }
    // The data file version is always "1", so a head with version 2 is refused.
    eLoadFromFileErrors Load(const std::string& plug_in = "TorvaProbe", const std::string& program = kProbe) {
        return params->LoadFromFile(file, *ini, plug_in, program, "1");
    }

    std::shared_ptr<forms::Form> form;
    std::shared_ptr<cParam1Byte> level;
    std::shared_ptr<cParam2Byte> pair;
    std::shared_ptr<cParamASCII> label;
    std::shared_ptr<cParamCheckBox> enable;
    std::shared_ptr<cParamOptBtn> choice;
    std::shared_ptr<cParamTextBox> delay;
    std::shared_ptr<cParamTextBox> hidden;
    std::shared_ptr<cParamTextBox> forced;
    std::string file;
};

// Compares the whole saved file with data/golden.dat, including the non-ASCII character of "Grün".
TEST_F(FileTest, TheSavedFileMatchesTheGoldenFileByteForByte) {
    Fill();
    ASSERT_TRUE(params->WriteToFile(file, "TorvaProbe", kProbe, "1"));
    EXPECT_EQ(ReadAll(file), ReadAll(testing_support::SourceDir() / "data" / "golden.dat"));

    // Loaded back into a cleared set, every saved value returns.
    level->SetValue(0);
    pair->SetValue1(0);
    label->SetValue("");
    delay->SetValue(0);
    choice->SetValue("");
    // Choice is cleared to "" and comes back as "0\t2". A loaded value also marks delay as
    // changed.
    EXPECT_EQ(Load(), LE_NO_ERROR);
    EXPECT_EQ(level->Value(), 3);
    EXPECT_EQ(pair->Value1(), 1);
    EXPECT_EQ(pair->Value2(), 44);
    EXPECT_EQ(label->Value(), "Grün");
    EXPECT_EQ(choice->Value(), "0\t2");
    EXPECT_EQ(delay->Value(), -12);
    EXPECT_TRUE(delay->Changed());
}

// Seven CR LF pairs follow "[Settings]\r\n" even when the registry holds no parameters.
TEST_F(FileTest, AnEmptyRegistryWritesTheHeadAndSevenEmptyLines) {
    auto empty = std::make_shared<cParams>();
    ASSERT_TRUE(empty->WriteToFile(file, "P", "X", "1"));
    EXPECT_EQ(ReadAll(file), "[General]\r\nPlugInName = P\r\nProgramId = X\r\nDataFileVersion = 1\r\n\r\n"
                             "[Settings]\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
    // A folder that cannot be written gives false and no file.
    EXPECT_FALSE(empty->WriteToFile((home.path() / "missing" / "x.dat").string(), "P", "X", "1"));
}

// Worked cases: spaces around the plug-in name are ignored, but its case is not. A missing name
// gives LE_WRONG_PLUGIN, and a missing program id gives LE_WRONG_DATAFILE_VERSION. Program id …BB
// is accepted through the transfer rules, while …CC and the lower-case …aa are refused.
TEST_F(FileTest, TheHeadDecidesWhetherAFileIsLoaded) {
    struct Case {
        const char* general;
        const char* plug_in;
        eLoadFromFileErrors result;
    };
    const std::vector<Case> cases = {
        {"PlugInName =  TorvaProbe \r\nProgramId = 90000C50FF0000AA\r\nDataFileVersion = 1\r\n", "TorvaProbe", LE_NO_ERROR},
        {"PlugInName = torvaprobe\r\nProgramId = 90000C50FF0000AA\r\nDataFileVersion = 1\r\n", "TorvaProbe", LE_WRONG_PLUGIN},
        {"ProgramId = 90000C50FF0000AA\r\nDataFileVersion = 1\r\n", "TorvaProbe", LE_WRONG_PLUGIN},
        {"PlugInName = TorvaProbe\r\nDataFileVersion = 1\r\n", "TorvaProbe", LE_WRONG_DATAFILE_VERSION},
        {"PlugInName = TorvaProbe\r\nProgramId = 90000C50FF0000AA\r\nDataFileVersion = 2\r\n", "TorvaProbe", LE_WRONG_DATAFILE_VERSION},
        // The transfer rules let the probe take the lesser probe's sets, nobody else's.
        {"PlugInName = TorvaProbe\r\nProgramId = 90000C50FF0000BB\r\nDataFileVersion = 1\r\n", "TorvaProbe", LE_NO_ERROR},
        {"PlugInName = TorvaProbe\r\nProgramId = 90000C50FF0000CC\r\nDataFileVersion = 1\r\n", "TorvaProbe", LE_WRONG_DEVICE},
        {"PlugInName = TorvaProbe\r\nProgramId = 90000c50ff0000aa\r\nDataFileVersion = 1\r\n", "TorvaProbe", LE_WRONG_DEVICE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.general);
        // The value is reset to 1 before each case, so a refused load shows as an unchanged 1 and
        // an accepted one as 5.
        level->SetValue(1);
        WriteFile("Level = 5\r\n", c.general);
        EXPECT_EQ(Load(c.plug_in), c.result);
        EXPECT_EQ(level->Value(), c.result == LE_NO_ERROR ? 5 : 1);
    }
    // A file that does not exist is reported as LE_WRONG_PLUGIN.
    file = (home.path() / "nothing.dat").string();
    EXPECT_EQ(Load(), LE_WRONG_PLUGIN);
}

// Entries are read as numbers. "13.5" rounds half to even to 14, "7abc" takes its leading 7, and
// "&H10" is hex 16. "- 4" gives -4 and ".5" gives 0. A blank entry leaves 99 without refusing the
// file.
TEST_F(FileTest, EntriesAreReadAsTheirKindsNumbers) {
    struct Case {
        const char* entry;
        int32_t delay;
        eLoadFromFileErrors result = LE_NO_ERROR;
    };
    // An entry with no number at all is no value: the file is refused, not read as 0.
    const std::vector<Case> cases = {{"12.5", 12},  {"13.5", 14}, {"7abc", 7},
                                     {"abc", 99, LE_WRONG_DATAFILE_VERSION},
                                     {"-x", 99, LE_WRONG_DATAFILE_VERSION},
                                     {"&H10", 16}, {"&Hz", 99, LE_WRONG_DATAFILE_VERSION},
                                     {" ", 99},    {"-3", -3},    {"- 4", -4}, {".5", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        delay->SetValue(99);
        pair->SetValue1(0);
        WriteFile(std::string("Delay = ") + c.entry + "\r\nPair = 12,34\r\nChoice = 0\t3\r\n");
        EXPECT_EQ(Load(), c.result);
        EXPECT_EQ(delay->Value(), c.delay);
        // Pair tells whether the whole file was applied: 12 after a load, 0 after a refusal.
        EXPECT_EQ(pair->Value1(), c.result == LE_NO_ERROR ? 12 : 0);
    }
    // The same name under two kinds: both take the first line.
    auto twin = params->Add1ByteParameter("Delay", Cp("Probe1", "Byte"), "Byte");
    WriteFile("Delay = 4\r\nDelay = 5\r\n");
    EXPECT_EQ(Load(), LE_NO_ERROR);
    EXPECT_EQ(twin->Value(), 4);
    EXPECT_EQ(delay->Value(), 4);
}

// One entry that cannot be applied, anywhere in the file, leaves every parameter as it was.
TEST_F(FileTest, AFileWithOneBadLineChangesNothing) {
    auto mode = params->AddComboBoxParameter("Mode", form->Add<forms::ComboBox>("Combo", 0),
                                             Cp("Probe1", "Byte"), "Byte");
    mode->AddComboBoxItem("Off", 0);
    mode->AddComboBoxItem("On", 1);
    const std::vector<std::string> bad = {
        "Enable = yes\r\n",                 // a check box takes numbers only
        "Level = 99999999999\r\n",          // beyond a Long
        "Pair = 1,1e300\r\n",
        // Values that do not fit their parameter.
        "Level = 999\r\n",
        "Level = -5\r\n",
        "Pair = 300,1\r\n",
        "Pair = 1,300\r\n",
        "Mode = 2\r\n",                     // no entry of the list
        "Enable = 7\r\n",                   // neither state of the box
        "Choice = 0\t9\r\n",                // no button stands for it
    };
    for (const auto& line : bad) {
        SCOPED_TRACE(line);
        // The log is cleared per case, so exactly one red line must come from this load.
        main->box->Clear();
        Fill();
        // The change mark is cleared after Fill, so any touch by the refused load would show.
        level->SetChanged(false);
        WriteFile(line + "Delay = 55\r\nChoice = 0\t3\r\n");
        EXPECT_EQ(Load(), LE_WRONG_DATAFILE_VERSION);
        EXPECT_EQ(delay->Value(), -12);
        EXPECT_EQ(level->Value(), 3);
        EXPECT_FALSE(level->Changed());
        EXPECT_EQ(choice->Value(), "0\t2");
        const auto red = RedLines();
        ASSERT_EQ(red.size(), 1u);
        // The red line must contain the entry's key, the text before " = ".
        EXPECT_NE(red[0].find(line.substr(0, line.find(" = "))), std::string::npos) << red[0];
    }
}

TEST_F(FileTest, EmptyTruncatedAndBinaryFilesAreRefusedWithoutChange) {
    Fill();
    ASSERT_TRUE(params->WriteToFile(file, "TorvaProbe", kProbe, "1"));
    const std::string whole = ReadAll(file);
    const std::vector<std::string> contents = {
        "", whole.substr(0, 30), std::string("\0\xff\xfe\x01[General]\0PlugInName", 24),
    };
    for (const auto& content : contents) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
        // Every content must be refused, and delay keeps the -12 set by Fill.
        EXPECT_NE(Load(), LE_NO_ERROR);
        EXPECT_EQ(delay->Value(), -12);
    }
}

}  // namespace
