/*
 * Tests the program's start and end: splitting the command line, whole runs of M_PlugIn::Main, the
 * state InitApp fills, how the language value is read, where the log goes, and how the ending
 * copes with a missing INI file, being entered again, tool-owned objects and product-key deletion.
 * StartupTest adds a program file that records its own second start, and a registry reader that
 * shows a missing value as "<absent>". Each case of the CommandLines table runs Main, checks its
 * effects, then clears the fixture, the LCA and product registry keys and the message boxes. That
 * way no case sees what an earlier one wrote.
 */
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <thread>

#include "framework/host/command_line.h"
#include "framework/host/host_steps.h"
#include "framework/host/tests/host_fixture.h"
#include "framework/host/tests/test_monitoring.h"
#include "libs/errmng/VQ_ErrMng.h"
#include "platform/forms/ui_language.h"
#include "platform/lns/type_catalog.h"
#include "platform/store/store.h"
#include <unistd.h>

namespace host_test {
namespace {

using namespace M_PlugIn_Declarations;

// The cases fix the splitting rules. Text up to the first '/' is dropped, and empty pieces from
// "//" or a trailing '/' are skipped. Keys are upper-cased. A value runs from the first ':' to the
// next ':' ("28:7" gives "28") and keeps its spaces. A key with no ':' gets an empty value.
TEST(CommandLineSplit, PiecesKeysAndValues) {
    struct Case {
        const char* line;
        std::vector<std::pair<std::string, std::string>> pieces;
    };
    const Case cases[] = {
        {"", {}},
        {"program without keys", {}},
        {"x/reg:1000", {{"REG", "1000"}}},
        {"x/CLASSID:28/COMMANDID:13/OBJECTNAME:p//S", {{"CLASSID", "28"}, {"COMMANDID", "13"}, {"OBJECTNAME", "p"}}},
        {"x/S/OBJECTNAME:p", {{"S", ""}, {"OBJECTNAME", "p"}}},
        {"x/CLASSID:28:7", {{"CLASSID", "28"}}},
        {"x/ni: a b /Remote", {{"NI", " a b "}, {"REMOTE", ""}}},
        {"x/", {}},
    };
    for (const auto& c : cases) {
        const auto pieces = host::SplitCommandLine(c.line);
        ASSERT_EQ(pieces.size(), c.pieces.size()) << c.line;
        for (size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(pieces[i].Key, c.pieces[i].first) << c.line;
            EXPECT_EQ(pieces[i].Value, c.pieces[i].second) << c.line;
        }
    }
}

class StartupTest : public HostTest {
public:
    // A stand-in for the program's own file: a second start with "/regserver" leaves a mark.
    std::filesystem::path InstallSelf() {
        // The file has the project's name, so that a start of "the program" from the program
        // folder runs this script.
        const auto self = program_dir.path() / "TorvaTestPlugIn";
        const auto mark = program_dir.path() / "regserver.mark";
        // The script writes its arguments into the mark file; 0755 makes it executable.
        std::ofstream(self) << "#!/bin/sh\necho \"$@\" > '" << mark.string() << "'\n";
        chmod(self.c_str(), 0755);
        return mark;
    }

    static std::string Registry(registry::Hive hive, const std::string& key, const std::string& name) {
        // Gives "<absent>" for a missing value, so that checks can tell it from an empty one.
        return registry::ReadValue(hive, key, name).value_or("<absent>");
    }
};

TEST_F(StartupTest, CommandLines) {
    const std::string path = std::string("/OBJECTNAME:") + kObjectPath;
    const std::string refused13 = "The transmitted CommandId (99999999999) is not\r\nsupported for  ClassId 28 !";
    struct Case {
        std::string line;
        std::function<void(StartupTest&)> check;
    };
    const Case cases[] = {
        {"", [](StartupTest& t) {
             EXPECT_EQ(test_plugin::Calls().back(), "ShowAbout");
             EXPECT_NE(Registry(registry::Hive::LocalMachine, kPlugInsKey, "Name"), "<absent>");
             EXPECT_FALSE(gobjErrMng);  // ended
             // The second start runs on its own: wait for its mark to be written whole.
             const auto mark = t.program_dir.path() / "regserver.mark";
             // This polls for at most 1000 × 10 ms, that is 10 s, until the mark holds the
             // complete argument line.
             for (int i = 0; i < 1000 && ReadFile(mark) != "/regserver\n"; ++i) {
                 std::this_thread::sleep_for(std::chrono::milliseconds(10));
             }
             EXPECT_EQ(ReadFile(mark), "/regserver\n");
         }},
        {"x/reg:1000", [](StartupTest&) {
             // The language from "/reg:" goes under the product's own Options key and not under
             // the shared plug-in Options key.
             EXPECT_EQ(Registry(registry::Hive::LocalMachine, "SOFTWARE\\kivon\\Test Plug-In\\Options", "Language"), "1000");
             EXPECT_EQ(Registry(registry::Hive::LocalMachine, "SOFTWARE\\TORVA\\PlugIns\\Options", "Language"), "<absent>");
             // The entry written by the ending is in German.
             EXPECT_EQ(Registry(registry::Hive::LocalMachine, kPlugInsKey, "Description"), "Testgerät");
             EXPECT_EQ(Registry(registry::Hive::LocalMachine, kPlugInsKey, "Scope"), "4");
             EXPECT_EQ(Registry(registry::Hive::LocalMachine, kPlugInsKey, "Version"), "1.3");
         }},
        {"x/UNREG", [](StartupTest&) {
             EXPECT_FALSE(registry::KeyExists(registry::Hive::LocalMachine, kPlugInsKey));
             EXPECT_FALSE(registry::KeyExists(registry::Hive::LocalMachine, "SOFTWARE\\kivon\\Test Plug-In"));
         }},
        {"x/CLASSID:28/COMMANDID:13" + path + "//S", [](StartupTest&) {
             EXPECT_EQ(glngCommandMode, 1);
             EXPECT_EQ(test_plugin::Calls().back(), "Display mode=1 caption=Occ 1 / Occupancy Sensor");
             EXPECT_TRUE(gobjLonMarkObject);
             EXPECT_FALSE(host::StartFailed());
         }},
        {"x/S" + path, [](StartupTest&) {
             EXPECT_EQ(glngCommandMode, 100);
             EXPECT_EQ(test_plugin::Calls().back(), "Display mode=100 caption= / ");
             EXPECT_FALSE(gobjNetwork);
         }},
        {"x/CLASSID:28/COMMANDID:99999999999" + path, [&](StartupTest& t) {
             EXPECT_EQ(t.LastMessage(), refused13);
             EXPECT_EQ(t.ui->MessageBoxes.back().Title, "Test Plug-In");
             EXPECT_TRUE(gblnEnding);
             EXPECT_TRUE(host::StartFailed());
             EXPECT_EQ(glngCommandMode, 0);
         }},
        {"x/reg:70000", [](StartupTest& t) {
             EXPECT_EQ(t.LastMessage(), "The transmitted CommandId (70000) is not\r\nsupported for  ClassId 0 !");
             EXPECT_FALSE(registry::KeyExists(registry::Hive::LocalMachine, "SOFTWARE\\kivon\\Test Plug-In"));
         }},
        {"x/CLASSID:28:7/COMMANDID:13:5" + path, [](StartupTest&) { EXPECT_EQ(glngCommandMode, 1); }},
        {"x/REMOTE/NI:Internet/CLASSID:28/COMMANDID:13" + path, [](StartupTest&) {
             EXPECT_TRUE(gblnRemote);
             EXPECT_EQ(gstrNetworkInterfaceName, "Internet");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        InstallSelf();
        M_PlugIn::Main(c.line);
        c.check(*this);
        Fresh();
        // Main writes under these keys; deleting them keeps registration and language from
        // carrying over into the next case.
        registry::DeleteKey(registry::Hive::LocalMachine, "SOFTWARE\\LonWorks\\LCA");
        registry::DeleteKey(registry::Hive::LocalMachine, "SOFTWARE\\kivon\\Test Plug-In");
        ui->MessageBoxes.clear();
    }
}

TEST_F(StartupTest, InitAppFillsTheHostState) {
    registry::WriteValue(registry::Hive::LocalMachine, "SOFTWARE\\TORVA\\PlugIns\\Options", "Language", "1000");
    // The catalog is stopped first, so the check below shows that InitApp starts it.
    lns::StopResourceCatalog();
    M_PlugIn::InitApp();
    EXPECT_FALSE(gblnEnding);
    EXPECT_TRUE(lns::RunningResourceCatalog());  // the type operations find it
    EXPECT_EQ(gstrVersion, "1.3");
    EXPECT_EQ(M_Resources::gintLanguageOffset, 1000);
    // The error manager's language is 2000 when the host's language offset is 1000.
    EXPECT_EQ(gobjErrMng->VqErrLanguage(), 2000);
    // Read before the language, as the start-up orders it.
    EXPECT_EQ(gstrManufacturerName, "Test Devices Ltd.");
    EXPECT_EQ(M_Resources::gstrProductKey, "SOFTWARE\\kivon\\Test Plug-In");
    // InitApp fills the slots from the layer's InitCommandTable: 1 and 3 are enabled and 2 is left
    // empty.
    EXPECT_TRUE(gudtCommands(1).Enabled);
    EXPECT_EQ(gudtCommands(3).CommandId, 21);
    EXPECT_FALSE(gudtCommands(2).Enabled);
    EXPECT_EQ(gstrHelpFilePath, program_dir.path().string() + "/test_manual.chm");
    EXPECT_TRUE(gobjObjectServer);  // the window's control answered its version
    EXPECT_TRUE(gobjSplash && gobjKbdUtl && gobjSpareUtility && gobjAboutWindow && gobjExtensionStore);
    // The log file name is the project name with ".LOG", and its folder is the program folder with
    // a trailing '/'.
    EXPECT_EQ(gobjErrMng->VqErrLogFile(), "TorvaTestPlugIn.LOG");
    EXPECT_EQ(gobjErrMng->VqErrAppPath(), program_dir.path().string() + "/");
    EXPECT_EQ(test_plugin::Calls().back(), "InitSplash");
}

// The desktop hears the language too, so that its own dialogs and buttons speak it.
TEST_F(StartupTest, LanguageValuesThatAreNoNumberMeanEnglish) {
    // Only "1000" selects German. Text, an empty value and the unknown number 99999 all fall back
    // to offset 0 and "en".
    for (const char* value : {"abc", "", "99999", "1000"}) {
        registry::WriteValue(registry::Hive::LocalMachine, "SOFTWARE\\TORVA\\PlugIns\\Options", "Language", value);
        M_PlugIn::InitApp();
        const bool german = std::string(value) == "1000";
        EXPECT_EQ(M_Resources::gintLanguageOffset, german ? 1000 : 0) << value;
        EXPECT_EQ(forms::UiLanguage(), german ? "de" : "en") << value;
        Fresh();
    }
}

TEST_F(StartupTest, AnUnwritableProgramFolderLogsUnderTheHome) {
    // Write permission is restored right after InitApp so the fixture can still clean the folder.
    chmod(program_dir.path().c_str(), 0555);
    M_PlugIn::InitApp();
    chmod(program_dir.path().c_str(), 0755);
    // When the process runs as root the folder stays writable, so the fallback cannot be tested
    // and the program folder is expected instead.
    if (access(program_dir.path().c_str(), W_OK) == 0 && geteuid() == 0) {
        // root writes anywhere; the folder test then cannot fail.
        EXPECT_EQ(gobjErrMng->VqErrAppPath(), program_dir.path().string() + "/");
        return;
    }
    // The fallback folder under the home ends with a backslash, unlike the program folder's '/'.
    EXPECT_EQ(gobjErrMng->VqErrAppPath(), (store::TorvaHome() / "log").string() + "\\");
}

TEST_F(StartupTest, AMissingIniFileEndsWithItsMessage) {
    // Without the INI file the start stops before the error manager and the splash are created and
    // before the command line is read.
    std::filesystem::remove(program_dir.path() / "TorvaTestPlugIn.ini");
    M_PlugIn::Main("x/CLASSID:28/COMMANDID:13/OBJECTNAME:p");
    ASSERT_EQ(ui->MessageBoxes.size(), 1u);
    EXPECT_EQ(LastMessage(), "The INI file does not exist :\r\n\r\n" + program_dir.path().string() + "/TorvaTestPlugIn.ini");
    EXPECT_EQ(ui->MessageBoxes.back().Icon(), forms::msgbox::Critical);
    EXPECT_TRUE(gblnEnding);
    EXPECT_TRUE(host::StartFailed());
    EXPECT_FALSE(gobjErrMng);
    EXPECT_FALSE(gobjSplash);
    EXPECT_EQ(glngCommandMode, 0);  // the command line was never read
}

TEST_F(StartupTest, EndAppRunsOnceWhenTheUnloadItCausesEndsAgain) {
    M_PlugIn::Main(std::string("x/CLASSID:28/COMMANDID:13/OBJECTNAME:") + kObjectPath);
    // A monitoring object is installed so that the ending has something to switch off, and so the
    // test can count how often it does.
    gobjMonitoring = std::make_shared<cMonitoring>();
    ASSERT_TRUE(test_plugin::MainWindow()->Visible());
    test_plugin::Calls().clear();
    M_PlugIn::EndApp();  // unloads the window, whose handler calls EndApp
    // The unload handler calls EndApp again while the first call is still running; monitoring is
    // switched off exactly once.
    EXPECT_EQ(std::count(test_plugin::Calls().begin(), test_plugin::Calls().end(), "SetMonitoring 0"), 1);
    EXPECT_FALSE(gobjMonitoring);
    EXPECT_TRUE(ChainClosed());
    EXPECT_FALSE(gobjIniFile);
    M_PlugIn::EndApp();  // on released objects: nothing fails
    EXPECT_FALSE(test_plugin::MainWindow()->Visible());
}

// With gblnObjectsByTool set, the ending leaves the LonMark object the tool supplied but still
// releases the host's own object server.
TEST_F(StartupTest, ObjectsOfAToolAreNotClosedByTheEnding) {
    M_PlugIn::InitApp();
    auto lmo = SensorDevice()->Interface()->LonMarkObjects()->Item(2);
    gobjLonMarkObject = lmo;
    gblnObjectsByTool = true;
    gobjObjectServer = lns::ObjectServer::Create();
    M_PlugIn::EndApp();
    EXPECT_EQ(gobjLonMarkObject, lmo);
    EXPECT_FALSE(gobjObjectServer);
}

TEST_F(StartupTest, DeleteProductKeyWithoutAProductNameDeletesNothing) {
    auto program = test_plugin::Program();
    // An empty product name must not turn into a deletion of the parent key, which would take
    // other products' keys with it.
    program.ProductName = "";
    host::SetProgram(program);
    M_PlugIn::InitApp();
    registry::WriteValue(registry::Hive::LocalMachine, "SOFTWARE\\kivon\\Other\\Options", "Language", "0");
    M_PlugIn::DeleteProductKey();
    EXPECT_TRUE(registry::KeyExists(registry::Hive::LocalMachine, "SOFTWARE\\kivon\\Other"));
}

}  // namespace
}  // namespace host_test

namespace host_test {
namespace {

TEST_F(StartupTest, TheHelpMenuOffersWhatExists) {
    M_PlugIn::InitApp();
    // Without gobjAppDevice the help menu raises error 91 to its caller instead of handling it.
    EXPECT_EQ(testing_support::ErrorOf(M_PlugIn::InitHelpMenu), 91) << "no device: the caller hears of it";
    gobjAppDevice = SensorDevice();
    M_PlugIn::InitHelpMenu();
    // The manual flag follows whether the help file exists in the program folder; it is 0 here
    // because the file has not been written yet.
    EXPECT_EQ(test_plugin::Calls().back(), "HelpTools manual=0 appdoc=0");
    std::ofstream(program_dir.path() / "test_manual.chm") << "help";
    M_PlugIn::InitHelpMenu();
    EXPECT_EQ(test_plugin::Calls().back(), "HelpTools manual=1 appdoc=0");
    EXPECT_EQ(gstrHelpFilePath, program_dir.path().string() + "/test_manual.chm");
}

}  // namespace
}  // namespace host_test
