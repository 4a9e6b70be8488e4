// The menu dispatcher, help, the about box, the splash layout and the small utilities, on the
// test device layer started by the real host.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/window/M_Controls_Menu.h"
#include "framework/window/M_HtmlHelp.h"
#include "framework/window/M_PlugInWindows.h"
#include "framework/window/M_Utilities.h"
#include "libs/splash/VQ_SplScr.h"
#include "libs/splash/frmSplash.h"
#include "libs/utilities/AboutWindow.h"
#include "libs/utilities/DocumentViewer.h"
#include "platform/forms/text_box.h"
#include "platform/forms/menu_bar.h"
#include "platform/forms/user_input.h"
#include "window_fixture.h"

namespace {

namespace decl = M_PlugIn_Declarations;

// Reads the shared Language value from the local machine's Options key, or "absent" when the value
// is not set.
std::string Language() {
    return registry::ReadValue(registry::Hive::LocalMachine, "SOFTWARE\\TORVA\\PlugIns\\Options", "Language")
        .value_or("absent");
}

TEST_F(WindowTest, LanguageToolsWriteTheSharedSettingOnlyWhenItChanges) {
    struct Case {
        const char* Stored;  // nullptr: no value yet
        const char* Tool;
        const char* After;
        bool Message;
    } cases[] = {
        {nullptr, "German", "1000", true},
        {"0", "English", "0", false},
        {"1000", "German", "1000", false},
        {"1000", "English", "0", true},
        {"abc", "English", "abc", false},  // not a number reads as English
    };
    // A click writes the setting and shows a message only when the tool's value differs from the
    // stored one. Nothing stored counts as differing from German, and "abc" reads as English, so
    // clicking English leaves it unchanged.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Tool) + " after " + (c.Stored ? c.Stored : "nothing"));
        // Each case restarts and reopens the window, so checks and messages from one case do not
        // reach the next.
        Restart();
        StoreLanguage(0);
        Open(1);
        if (c.Stored) {
            registry::WriteValue(registry::Hive::LocalMachine, "SOFTWARE\\TORVA\\PlugIns\\Options", "Language",
                                 c.Stored);
        } else {
            registry::DeleteValue(registry::Hive::LocalMachine, "SOFTWARE\\TORVA\\PlugIns\\Options", "Language");
        }
        // The boxes are cleared after opening, so only a box shown by the tool click is counted.
        ui->MessageBoxes.clear();
        // The offset is kept to show that the click leaves the running program's language alone.
        const int16_t offset = M_Resources::gintLanguageOffset;
        auto& band = window->ActiveBar->Band("Language");
        auto& tool = band.Tool(c.Tool);
        window->ActiveBar->UserClickTool(tool);
        EXPECT_EQ(Language(), c.After);
        // The check marks the setting the plug-ins start in next, whether it changed or not.
        EXPECT_TRUE(tool.Checked());
        EXPECT_FALSE(band.Tool(std::string(c.Tool) == "German" ? "English" : "German").Checked());
        ASSERT_EQ(ui->MessageBoxes.size(), c.Message ? 1u : 0u);
        if (c.Message) {
            const auto& box = ui->MessageBoxes[0];
            // The message names the clicked tool's caption.
            EXPECT_EQ(box.Prompt, "The language will be changed for all TORVA Plug-ins to " + tool.Caption() +
                                      ".\r\n\r\nThis setting takes effect only after the plug-in is restarted.");
            EXPECT_EQ(box.Icon(), forms::msgbox::Information);
            EXPECT_EQ(box.Title, window->Caption());
        }
        // The running program keeps its language.
        EXPECT_EQ(M_Resources::gintLanguageOffset, offset);
        // The menu still shows its English caption, so no texts were reloaded.
        EXPECT_EQ(window->ActiveBar->Band("MainMenu").Tool("File").Caption(), "&File");
        // The window is unloaded so that the next Restart opens a fresh one.
        forms::Unload(*window);
    }
}

// The menu opens with the running language checked.
TEST_F(WindowTest, TheLanguageInEffectIsChecked) {
    // Offset 0 checks English and offset 1000 checks German, and never both.
    for (int16_t offset : {int16_t{0}, int16_t{1000}}) {
        Restart();
        StoreLanguage(offset);
        Open(1);
        auto& band = window->ActiveBar->Band("Language");
        EXPECT_EQ(band.Tool("English").Checked(), offset == 0) << offset;
        EXPECT_EQ(band.Tool("German").Checked(), offset == 1000) << offset;
        forms::Unload(*window);
    }
}

TEST_F(WindowTest, ToolsOfferedByMode) {
    const std::vector<std::string> parameter_tools = {"OpenFile", "SaveFile", "FileSeperator", "ReadParameters",
                                                      "WriteParameters", "SpreadParameters", "ParameterSeperator"};
    // Modes 2, 3 and 4 hide the seven parameter tools, while 1 and 100 keep them. Manual, AppDoc
    // and InfoSeperator are hidden in every mode.
    for (int32_t mode : {1, 2, 3, 4, 100}) {
        SCOPED_TRACE(mode);
        auto bar = std::make_shared<forms::MenuBar>("ActiveBar");
        auto& file = bar->AddBand("File");
        for (const auto& tool : parameter_tools) file.AddTool(tool);
        file.AddTool("Language");
        file.AddTool("Quit");
        auto& help = bar->AddBand("Help");
        for (const char* tool : {"Manual", "AppDoc", "InfoSeperator", "DeviceInfo", "About"}) help.AddTool(tool);
        M_Controls::HideMenuTools(*bar, mode);
        const bool offered = mode != 2 && mode != 3 && mode != 4;
        for (const auto& tool : parameter_tools) EXPECT_EQ(file.Tool(tool).Visible(), offered) << tool;
        EXPECT_TRUE(file.Tool("Language").Visible());
        EXPECT_TRUE(file.Tool("Quit").Visible());
        for (const char* tool : {"Manual", "AppDoc", "InfoSeperator"}) EXPECT_FALSE(help.Tool(tool).Visible());
        EXPECT_TRUE(help.Tool("DeviceInfo").Visible());
        EXPECT_TRUE(help.Tool("About").Visible());
    }
    // The host hides them through the frame when it opens the session.
    Open(3);
    EXPECT_FALSE(window->ActiveBar->Band("File").Tool("ReadParameters").Visible());
    EXPECT_TRUE(window->ActiveBar->Band("File").Tool("Quit").Visible());
}

TEST_F(WindowTest, HelpOpensThePagesTopicOrTheDefaultTopic) {
    Open(1);
    ui->HelpCalls.clear();
    // F1 on the page of key 2 asks for topic 1002; the Manual tool for the default topic.
    window->ButtonBar_ButtonClick(window->ButtonBar->Group(1).Button(2));
    ASSERT_EQ(decl::gintPageIndex, 2);
    forms::user::KeyUp(*window, 112);
    auto& manual = window->ActiveBar->Band("Help").Tool("Manual");
    manual.SetVisible(true);  // hidden in every mode; the dispatcher still serves it
    manual.SetEnabled(true);
    window->ActiveBar->UserClickTool(manual);
    forms::user::KeyUp(*window, 113);  // another key: nothing
    // There are exactly two help calls: F1 with 1002 and Manual with -1, the default topic. Key
    // 113 added none.
    ASSERT_EQ(ui->HelpCalls.size(), 2u);
    EXPECT_EQ(ui->HelpCalls[0], std::make_pair(decl::gstrHelpFilePath, int32_t{1002}));
    EXPECT_EQ(ui->HelpCalls[1], std::make_pair(decl::gstrHelpFilePath, int32_t{-1}));
    EXPECT_TRUE(ui->MessageBoxes.empty());
}

// A viewer that finds nothing names the file; a missing viewer component gets its own text.
class FailingHelp : public forms::ScriptedUi {
public:
    // The call is recorded first so that HelpCalls still sees it. Then FileNotFound is raised when
    // a component is missing, and otherwise false is returned.
    bool ShowHelp(const std::string& file, int32_t context) override {
        forms::ScriptedUi::ShowHelp(file, context);
        if (MissingComponent) runtime::Raise(runtime::err::FileNotFound);
        return false;
    }
    bool MissingComponent = false;
};

TEST_F(WindowTest, HelpThatCannotBeShownIsExplained) {
    struct Case {
        int16_t Offset;
        bool MissingComponent;
        std::string Prompt;
    } cases[] = {
        {0, false, "The help file \"/opt/help/\" was not found !"},
        {1000, false, "Die Hilfe-Datei  \"/opt/help/\" wurde nicht gefunden !"},
        // The pages are there but cannot be shown: the words name what is missing on this system.
        {0, true,
         "At least one of the required components to show the html help was not found.\r\n"
         "Please make sure that the help pages of this plug-in are installed beside the program\r\n"
         "and can be read."},
        {1000, true,
         "Mindestens eine der Komponenten, die zum Anzeigen der HTML-Hilfe nötig sind, wurde nicht gefunden.\r\n"
         "Bitte stellen Sie sicher, dass die Hilfeseiten dieses Plug-ins beim Programm installiert\r\n"
         "und lesbar sind."},
    };
    // One failing ui serves all the cases. SetAppTitle supplies the title that each box must
    // carry.
    auto failing = std::make_shared<FailingHelp>();
    forms::SetUi(failing);
    forms::SetAppTitle("Occupancy Sensor");
    for (const auto& c : cases) {
        // Offset 1000 selects the German texts for the message.
        M_Resources::gintLanguageOffset = c.Offset;
        failing->MessageBoxes.clear();
        failing->MissingComponent = c.MissingComponent;
        M_HtmlHelp::ShowHtmlHelp(nullptr, "/opt/help/", 1002);
        ASSERT_EQ(failing->MessageBoxes.size(), 1u);
        const auto& box = failing->MessageBoxes[0];
        EXPECT_EQ(box.Prompt, c.Prompt);
        EXPECT_EQ(box.Icon(), forms::msgbox::Critical);
        EXPECT_EQ(box.Title, "Occupancy Sensor");
    }
    // Set back to 0, because this test changed the offset directly.
    M_Resources::gintLanguageOffset = 0;
}

// A path from an INI file may use "\\"; the desktop and the user get it as this system writes it.
TEST_F(WindowTest, HelpAndDocumentsAreHandedOverAsNativePaths) {
    testing_support::TempDir folder;
    std::filesystem::create_directories(folder.path() / "docs");
    std::ofstream(folder.path() / "docs" / "manual.html") << "help";
    // The same file written two ways: with backslashes, as an INI file may hold it, and with this
    // system's separator.
    const std::string written = folder.path().string() + "\\docs\\manual.html";
    const std::string native = (folder.path() / "docs" / "manual.html").string();
    EXPECT_TRUE(M_Utilities::FileExists(written));

    M_HtmlHelp::ShowHtmlHelp(nullptr, written, -1);
    // The first call shows the help without a message. The second call finds no help and names the
    // file by its native path.
    ui->HelpAvailable = false;
    M_HtmlHelp::ShowHtmlHelp(nullptr, written, -1);
    ASSERT_EQ(ui->HelpCalls.size(), 2u);
    EXPECT_EQ(ui->HelpCalls[0].first, native);
    ASSERT_EQ(ui->MessageBoxes.size(), 1u);
    EXPECT_EQ(ui->MessageBoxes[0].Prompt, "The help file \"" + native + "\" was not found !");

    // ShowDocument converts the path the same way before handing it to the ui.
    M_Utilities::ShowDocument(written);
    ASSERT_EQ(ui->Documents.size(), 1u);
    EXPECT_EQ(ui->Documents[0], native);
}

TEST_F(WindowTest, AboutBoxAndSplashAreFilledFromTheProgram) {
    for (int16_t offset : {int16_t{0}, int16_t{1000}}) {
        Restart();
        StoreLanguage(offset);
        Open(1);
        window->ActiveBar->UserClickTool(window->ActiveBar->Band("Help").Tool("About"));
        // The About tool creates gobjAboutWindow, with its title from text 1850 in the running
        // language.
        const AboutWindow& about = *decl::gobjAboutWindow;
        EXPECT_EQ(about.Title, M_Resources::gLoadResString(1850));
        EXPECT_EQ(about.LnsVersion, decl::gobjObjectServer->Version());
        EXPECT_EQ(about.SecondPicture, nullptr);  // the programs have no picture 104
        EXPECT_TRUE(about.Window().Visible());
        // Over the window it was asked from, not in the screen's corner.
        EXPECT_EQ(about.Window().Left(), window->Left() + (window->Width() - about.Window().Width()) / 2);
        EXPECT_EQ(about.Window().Top(), window->Top() + (window->Height() - about.Window().Height()) / 2);
        forms::Unload(*window);
    }
    // Made from the layer's Major, Minor and Revision: 1, 3 and 1100.
    EXPECT_EQ(M_PlugInWindows::GetVersionText(), "1.3.1100");

    // The splash layout: every line placed, only the version shown.
    decl::gobjSplash = std::make_shared<VQ_SplScr>();
    M_PlugInWindows::InitSplash();
    VQ_SplScr& splash = *decl::gobjSplash;
    EXPECT_EQ(splash.VqSplashVersionText(), "v1.3.1100");
    EXPECT_EQ(splash.VqSplashVersionLeft(), 6525);
    EXPECT_EQ(splash.VqSplashVersionTop(), 2850);
    EXPECT_EQ(splash.VqSplashLicense3Left(), 150);
    EXPECT_EQ(splash.VqSplashLicense3Top(), 4200);
    EXPECT_EQ(splash.VqSplashBrandLeft(), 5985);
    EXPECT_EQ(splash.VqSplashProductTop(), 2595);
    EXPECT_EQ(splash.VqSplashBorderWidth(), 15);
    EXPECT_FALSE(splash.VqSplashProgressBarVisible());
    EXPECT_EQ(splash.VqSplashProgressBarBarColor(), forms::color::GrayText);
    EXPECT_EQ(splash.VqSplashBrandFont()->Size(), 14.0f);
    EXPECT_TRUE(splash.VqSplashBrandFont()->Italic());
    EXPECT_EQ(splash.VqSplashProductFont()->Size(), 32.0f);
    EXPECT_EQ(splash.VqSplashVersionFont()->Size(), 8.0f);
    EXPECT_EQ(splash.VqSplashLabelFont()->Name(), "Tahoma");
    EXPECT_EQ(splash.VqSplashCompanyFont()->Name(), "Tahoma");
    EXPECT_EQ(splash.VqSplashProductText(), "");
    decl::gobjSplash.reset();
}

TEST_F(WindowTest, FileTestsAndTheDocumentViewer) {
    testing_support::TempDir folder;
    const auto file = folder.path() / "manual.html";
    std::ofstream(file) << "help";
    const auto unreadable = folder.path() / "locked.html";
    std::ofstream(unreadable) << "x";
    std::filesystem::permissions(unreadable, std::filesystem::perms::none);
    // A user who can read files without permission still opens it, so the expected result follows
    // whether it could be opened.
    const bool root_reads_anything = std::ifstream(unreadable).is_open();
    struct Case {
        std::string Path;
        bool Exists;
    } cases[] = {
        {file.string(), true},
        {folder.path().string(), false},
        {"", false},
        {(folder.path() / "missing.html").string(), false},
        {unreadable.string(), root_reads_anything},
    };
    // FileExists is false for a folder, an empty path and a missing file.
    for (const auto& c : cases) EXPECT_EQ(M_Utilities::FileExists(c.Path), c.Exists) << c.Path;

    Open(1);
    // Reset so that ShowDocument has to create the viewer.
    decl::gobjDocumentViewer.reset();
    M_Utilities::ShowDocument(file.string());
    auto first = decl::gobjDocumentViewer;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Caption, window->Caption());
    decl::gstrAppDocPath = file.string();
    auto& app_doc = window->ActiveBar->Band("Help").Tool("AppDoc");
    app_doc.SetVisible(true);  // hidden in every mode; the dispatcher still serves it
    app_doc.SetEnabled(true);
    window->ActiveBar->UserClickTool(app_doc);
    // The second showing reuses the same viewer, and both documents reach the ui.
    EXPECT_EQ(decl::gobjDocumentViewer, first);  // the viewer is kept
    EXPECT_EQ(first->DocumentPath, decl::gstrAppDocPath);
    ASSERT_EQ(ui->Documents.size(), 2u);
    EXPECT_EQ(ui->Documents[0], file.string());

    // Time before StartStopwatch does not count: the 2500 ms are ignored and only the later 1500
    // ms read as 1.5 seconds.
    clock->Advance(std::chrono::milliseconds(2500));
    M_Utilities::StartStopwatch();
    clock->Advance(std::chrono::milliseconds(1500));
    EXPECT_NEAR(M_Utilities::ReadStopwatch(), 1.5, 1e-6);
}

TEST_F(WindowTest, QuitClosesThroughTheCloseRequest) {
    Open(1);
    // Setting TextBox 1 to "60" marks a parameter as changed, so Quit asks before closing.
    window->Item<forms::TextBox>("TextBox", 1).SetText("60");
    // The answer is queued before the click that shows the box.
    ui->AnswerMessageBox(forms::MsgBoxResult::No);
    window->ActiveBar->UserClickTool(window->ActiveBar->Band("File").Tool("Quit"));
    EXPECT_TRUE(window->IsLoaded());  // No keeps the program running
    ASSERT_EQ(ui->MessageBoxes.size(), 1u);
    EXPECT_EQ(ui->MessageBoxes[0].Prompt, "Parameters have been changed !\r\n\r\nDo you want to quit the plug-in?");
    ui->AnswerMessageBox(forms::MsgBoxResult::Yes);
    window->ActiveBar->UserClickTool(window->ActiveBar->Band("File").Tool("Quit"));
    EXPECT_FALSE(window->IsLoaded());
    // Answering Yes unloads the window and ends the program.
    EXPECT_TRUE(Ended());
}

}  // namespace
