/*
 * Drives the shared error dialog on a scripted desktop. Each test queues clicks with forms::Post;
 * they run once VqOnError shows the dialog and waits, and a click on cmdGoFurther ends the wait
 * with the answer 2. The tests cover the dialog's size and position, its texts per language and
 * tooltip setting, printing the protocol, and saving it to a file named after the product, with
 * the questions and messages that Save shows.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "libs/errmng/print_wrap.h"
#include "libs/errmng/tests/errmng_fixture.h"
#include "platform/forms/ui_services.h"

namespace {

using Dialog = ErrMngTest;

forms::CommandButton& Button(const std::string& name) {
    return ErrorDialog().Item<forms::CommandButton>(name);
}

TEST_F(Dialog, OpensSmallAndDetailsEnlargesItOnce) {
    auto manager = PlugInManager();
    int32_t opening_height = 0;
    // The queued closure runs only while VqOnError waits on the dialog, so the opening height is
    // read there and checked after the call returns.
    forms::Post([&] {
        opening_height = ErrorDialog().Height();
        forms::user::Click(Button("cmdDetails"));
        forms::user::Click(Button("cmdDetails"));
        // A second Details click must not enlarge the dialog again: after both clicks the height
        // is 2310.
        EXPECT_EQ(ErrorDialog().Height(), 2310);
        forms::user::Click(Button("cmdGoFurther"));
    });
    EXPECT_EQ(manager->VqOnError(1, runtime::AutomationError(5, "x"), "M", "P"), 2);
    EXPECT_EQ(opening_height, 1365);
}

TEST_F(Dialog, CentredOnTheParentFormOrTheScreen) {
    auto parent = std::make_shared<forms::Form>("frmMain");
    // Move takes left, top, width and height, so the parent's centre is at 1500 + 9000/2 = 6000
    // and 900 + 6000/2 = 3900.
    parent->Move(1500, 900, 9000, 6000);
    for (bool with_parent : {false, true}) {
        auto manager = PlugInManager();
        if (with_parent) manager->VqErrParentForm(parent);
        int32_t centre_x = 0, centre_y = 0;
        forms::Post([&] {
            frmError& dialog = ErrorDialog();
            centre_x = dialog.Left() + dialog.Width() / 2;
            centre_y = dialog.Top() + dialog.Height() / 2;
            forms::user::Click(Button("cmdGoFurther"));
        });
        manager->VqOnError(1, runtime::AutomationError(5, "x"), "M", "P");
        const int32_t expected_x = with_parent ? 1500 + 4500 : ui->ScreenWidthTwips / 2;
        const int32_t expected_y = with_parent ? 900 + 3000 : ui->ScreenHeightTwips / 2;
        // The centre is compared within one twip because the sizes are halved in whole numbers.
        EXPECT_NEAR(centre_x, expected_x, 1) << with_parent;
        EXPECT_NEAR(centre_y, expected_y, 1) << with_parent;
    }
}

TEST_F(Dialog, TextsFollowTheLanguageAndTheTooltipFlag) {
    auto manager = PlugInManager("Präsenzmelder");
    manager->VqErrLanguage(2000);
    // ApplyLanguageTexts sets the texts without showing the dialog, so these checks need no queued
    // clicks.
    manager->ApplyLanguageTexts();
    frmError& dialog = ErrorDialog();
    // The caption is the language's title followed by the product name in brackets.
    EXPECT_EQ(dialog.Caption(), "Fehler (Präsenzmelder)");
    EXPECT_EQ(dialog.Item<forms::Label>("lblText").Caption(),
              "Ein unerwarteter Fehler ist aufgetreten!");
    // Labels of one name form an indexed array; index 2 of lblErrTitel holds the line-number
    // title.
    EXPECT_EQ(dialog.Item<forms::Label>("lblErrTitel", 2).Caption(), "Zeilen-Nr.:");
    EXPECT_EQ(Button("cmdGoFurther").Caption(), "Weiter");
    EXPECT_EQ(Button("cmdSave").ToolTipText(), "Speichern des Fehlerprotokolls");
    EXPECT_EQ(dialog.Item<forms::Label>("lblError", 0).ToolTipText(),
              "Detaillierte Informationen über den aufgetretenen Fehler");

    // With tooltips off, every button and all four labels of both arrays lose their tooltip text.
    manager->VqErrToolTips(false);
    manager->ApplyLanguageTexts();
    for (const char* name : {"cmdGoFurther", "cmdDetails", "cmdPrint", "cmdSave"}) {
        EXPECT_EQ(Button(name).ToolTipText(), "") << name;
    }
    for (int16_t i = 0; i < 4; ++i) {
        EXPECT_EQ(dialog.Item<forms::Label>("lblErrTitel", i).ToolTipText(), "");
        EXPECT_EQ(dialog.Item<forms::Label>("lblError", i).ToolTipText(), "");
    }

    // Language 5000 has no texts here: the caption keeps only the bracketed product name and the
    // button captions are empty, with no fallback to English.
    manager->VqErrLanguage(5000);
    manager->ApplyLanguageTexts();
    EXPECT_EQ(dialog.Caption(), " (Präsenzmelder)");
    EXPECT_EQ(Button("cmdPrint").Caption(), "");
}

TEST_F(Dialog, PrintSendsTheWrappedProtocolAsOneDocument) {
    auto manager = PlugInManager();
    forms::Post([&] {
        forms::user::Click(Button("cmdDetails"));
        forms::user::Click(Button("cmdPrint"));
        forms::user::Click(Button("cmdGoFurther"));
    });
    manager->VqOnError(1, runtime::AutomationError(5, std::string(200, 'd')), "M", "P");
    // The protocol is printed exactly as WrapForPrinter lays it out, in one job; more than 25
    // lines shows that the whole protocol was sent, not a part of it.
    EXPECT_EQ(ui->PrintJobs, 1);
    EXPECT_EQ(ui->PrintedLines, errmng::WrapForPrinter(ErrorDialog().Protocol()));
    EXPECT_GT(ui->PrintedLines.size(), 25u);
}

TEST_F(Dialog, PrinterFailureIsReportedAndTheDialogStays) {
    auto manager = PlugInManager();
    // With no printer, a critical message box titled with the product name reports the failure,
    // and the dialog stays open until Continue.
    ui->PrinterAvailable = false;
    bool still_open = false;
    forms::Post([&] {
        forms::user::Click(Button("cmdDetails"));
        forms::user::Click(Button("cmdPrint"));
        still_open = ErrorDialog().Visible();
        forms::user::Click(Button("cmdGoFurther"));
    });
    EXPECT_EQ(manager->VqOnError(1, runtime::AutomationError(5, "x"), "M", "P"), 2);
    EXPECT_TRUE(still_open);
    ASSERT_EQ(ui->MessageBoxes.size(), 1u);
    EXPECT_EQ(ui->MessageBoxes[0].Icon(), forms::msgbox::Critical);
    EXPECT_EQ(ui->MessageBoxes[0].Title, "Occupancy Sensor");
}

// Fixture for the Save button; the file it writes is the product name with the extension ".ERR" in
// the application folder.
class SaveProtocol : public ErrMngTest {
  protected:
    // Reports an error and clicks Save on the dialog (after Details, which shows the button).
    void ReportAndSave(VQ_ErrMng& manager) {
        forms::Post([] {
            forms::user::Click(Button("cmdDetails"));
            forms::user::Click(Button("cmdSave"));
            forms::user::Click(Button("cmdGoFurther"));
        });
        manager.VqOnError(1, runtime::AutomationError(5, "Invalid procedure call"), "M", "P");
    }

    std::filesystem::path ErrPath() const { return folder.path() / "Occupancy Sensor.ERR"; }
};

TEST_F(SaveProtocol, WritesTheFileAndConfirms) {
    // The folder is given with and without a trailing backslash; both must give the same file and
    // the same path in the message.
    for (std::string suffix : {"", "\\"}) {
        std::filesystem::remove(ErrPath());
        ui->MessageBoxes.clear();
        auto manager = PlugInManager();
        manager->VqErrAppPath(folder.path().string() + suffix);
        ReportAndSave(*manager);
        // The file holds the protocol followed by one CRLF.
        EXPECT_EQ(ReadFile(ErrPath()), ErrorDialog().Protocol() + "\r\n") << suffix;
        ASSERT_EQ(ui->MessageBoxes.size(), 1u);
        // The message joins folder and file name with a forward slash, whatever ending the folder
        // was given.
        const std::string shown = folder.path().string() + "/Occupancy Sensor.ERR";
        EXPECT_EQ(ui->MessageBoxes[0].Prompt,
                  "The error protocol has been written into file '" + shown + "'!");
        EXPECT_EQ(ui->MessageBoxes[0].Icon(), forms::msgbox::Information);
        EXPECT_EQ(ui->MessageBoxes[0].Title, "Occupancy Sensor");
    }
}

TEST_F(SaveProtocol, ExistingFileIsKeptWhenTheUserSaysNo) {
    { std::ofstream(ErrPath(), std::ios::binary) << "earlier protocol"; }
    auto manager = PlugInManager();
    // The file already exists, so Save first asks whether to overwrite it; answered No, it leaves
    // the file and shows nothing further.
    ui->AnswerMessageBox(forms::MsgBoxResult::No);
    ReportAndSave(*manager);
    EXPECT_EQ(ReadFile(ErrPath()), "earlier protocol");
    ASSERT_EQ(ui->MessageBoxes.size(), 1u);
    EXPECT_EQ(ui->MessageBoxes[0].Prompt.rfind("Overwrite existing file '", 0), 0u);
    EXPECT_EQ(ui->MessageBoxes[0].Buttons(), forms::msgbox::YesNo);
    EXPECT_EQ(ui->MessageBoxes[0].Icon(), forms::msgbox::Question);
}

TEST_F(SaveProtocol, ExistingFileIsReplacedWhenTheUserSaysYes) {
    { std::ofstream(ErrPath(), std::ios::binary) << "earlier protocol"; }
    auto manager = PlugInManager();
    ui->AnswerMessageBox(forms::MsgBoxResult::Yes);
    ReportAndSave(*manager);
    EXPECT_EQ(ReadFile(ErrPath()), ErrorDialog().Protocol() + "\r\n");
    // Two boxes: the Yes/No question and then the confirmation.
    EXPECT_EQ(ui->MessageBoxes.size(), 2u);
}

TEST_F(SaveProtocol, FailedWriteShowsNoConfirmation) {
    struct Case {
        std::string name;
        std::string folder;
        std::string product;
    };
    using namespace std::string_literals;
    // Each case must fail before anything is written: a missing folder, a product name that would
    // make "a" a folder, and a folder string with a NUL, which the s suffix keeps inside the
    // std::string.
    for (const Case& c :
         {Case{"missing folder", (folder.path() / "missing").string(), "P"},
          Case{"product name with a separator", folder.path().string(), "a/b"},
          Case{"folder with a NUL", folder.path().string() + "/elsewhere.txt\0/sub"s, "P"}}) {
        ui->MessageBoxes.clear();
        auto manager = PlugInManager(c.product);
        manager->VqErrAppPath(c.folder);
        ReportAndSave(*manager);
        ASSERT_EQ(ui->MessageBoxes.size(), 1u) << c.name;
        EXPECT_EQ(ui->MessageBoxes[0].Prompt.find("has been written"), std::string::npos) << c.name;
        EXPECT_EQ(ui->MessageBoxes[0].Prompt.rfind("The error protocol could not be written", 0),
                  0u)
            << c.name;
        EXPECT_EQ(ui->MessageBoxes[0].Icon(), forms::msgbox::Critical) << c.name;
    }
    // These show that neither the separator created "a" nor the NUL led Save to write
    // "elsewhere.txt" in the test folder.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "a"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "elsewhere.txt"));
}

// The dialog speaks English before any manager passed a language, so Save's messages are never
// empty.
TEST_F(SaveProtocol, DialogStartsInEnglish) {
    // A fresh dialog, before any manager passed it a language, must already use language 1000.
    ResetErrorDialog();
    frmError& dialog = ErrorDialog();
    EXPECT_EQ(dialog.VqErrLanguage(), 1000);
    dialog.VqErrAppPath(folder.path().string());
    dialog.VqErrProductName("Occupancy Sensor");
    // Save is called directly on a dialog that was never shown, with only a folder, a product name
    // and a protocol set.
    dialog.Protocol("text");
    dialog.cmdSave_Click();
    ASSERT_EQ(ui->MessageBoxes.size(), 1u);
    EXPECT_EQ(ui->MessageBoxes[0].Prompt.rfind("The error protocol has been written", 0), 0u);
}

}  // namespace
