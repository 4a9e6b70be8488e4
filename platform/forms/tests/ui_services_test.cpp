/*
 * Drives the scripted UI services through the fixture's ui object. Tests queue answers on it, such
 * as message box results, a chosen file or a cancel. The forms API (MsgBox, CommonDialog, Ui(),
 * colour resolution) then consumes those answers in order and records each request for inspection.
 * It also covers the fallbacks: an unscripted box takes its default button, or throws when the
 * services are strict, and printing is held until the document is sent.
 */
#include <gtest/gtest.h>

#include "platform/forms/colors.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/errors.h"
#include "platform/forms/ui_services.h"
#include "platform/runtime/errors.h"
#include "platform/forms/tests/forms_fixture.h"

namespace {

using namespace forms;

class ScriptedUiTest : public forms_testing::FormsTest {};

TEST_F(ScriptedUiTest, MessageBoxesAnswerFromTheScriptAndAreRecorded) {
    // Queued answers are used first in, first out: the first box gets No, the second Retry.
    ui->AnswerMessageBox(MsgBoxResult::No);
    ui->AnswerMessageBox(MsgBoxResult::Retry);
    SetAppTitle("Plug-in");

    // The flag word is split again on record into buttons, icon and default button, so one value
    // carries all three.
    EXPECT_EQ(MsgBox("Quit?", msgbox::YesNo | msgbox::Question | msgbox::DefaultButton2, "Main"),
              MsgBoxResult::No);
    EXPECT_EQ(MsgBox("Again?", msgbox::RetryCancel | msgbox::Exclamation), MsgBoxResult::Retry);

    ASSERT_EQ(ui->MessageBoxes.size(), 2u);
    const auto& first = ui->MessageBoxes[0];
    EXPECT_EQ(first.Prompt, "Quit?");
    EXPECT_EQ(first.Title, "Main");
    EXPECT_EQ(first.Buttons(), msgbox::YesNo);
    EXPECT_EQ(first.Icon(), msgbox::Question);
    EXPECT_EQ(first.DefaultButton(), 2);
    EXPECT_EQ(ui->MessageBoxes[1].Title, "Plug-in");  // a box without a title takes the program's
    EXPECT_EQ(ui->MessageBoxes[1].Icon(), msgbox::Exclamation);
    // The log line reads "MsgBox: <title>: <prompt>".
    EXPECT_EQ(ui->Log[0], "MsgBox: Main: Quit?");
    EXPECT_EQ(ui->Unscripted, 0);
}

TEST_F(ScriptedUiTest, AnUnscriptedBoxTakesTheDefaultButtonOrFailsWhenStrict) {
    // With no script, DefaultButton3 on Yes/No/Cancel selects Cancel; OKCancel without a default
    // flag falls back to its first button, OK.
    EXPECT_EQ(MsgBox("?", msgbox::YesNoCancel | msgbox::DefaultButton3), MsgBoxResult::Cancel);
    EXPECT_EQ(MsgBox("?", msgbox::OKCancel), MsgBoxResult::OK);
    EXPECT_EQ(ui->Unscripted, 2);

    // A strict ScriptedUi throws for an unscripted box, and the box must not stay counted as open
    // after the throw.
    SetUi(std::make_shared<ScriptedUi>(true));
    EXPECT_THROW(MsgBox("?"), runtime::AutomationError);
    EXPECT_FALSE(IsMessageBoxOpen());
}

TEST_F(ScriptedUiTest, FileDialogsAnswerOrCancelWithError32755) {
    CommonDialog cdl("cdl");
    cdl.DialogTitle = "Open parameter file";
    cdl.Filter = "Parameter files (*.par)|*.par";
    cdl.InitDir = "/data";
    cdl.Flags = file_dialog_flags::FileMustExist;
    ui->AnswerFileDialog("/data/room 1.par");
    cdl.ShowOpen();
    EXPECT_EQ(cdl.FileName, "/data/room 1.par");
    // FileTitle is the last path component, spaces kept.
    EXPECT_EQ(cdl.FileTitle(), "room 1.par");
    ASSERT_EQ(ui->FileDialogs.size(), 1u);
    EXPECT_FALSE(ui->FileDialogs[0].Save);
    EXPECT_EQ(ui->FileDialogs[0].Filter, "Parameter files (*.par)|*.par");
    EXPECT_EQ(ui->FileDialogs[0].InitDir, "/data");
    EXPECT_EQ(ui->FileDialogs[0].Flags, file_dialog_flags::FileMustExist);

    // Cancelled without CancelError: nothing changes.
    ui->CancelFileDialog();
    // Without CancelError, a cancelled Save leaves FileName as it was, though the request is still
    // recorded.
    cdl.ShowSave();
    EXPECT_EQ(cdl.FileName, "/data/room 1.par");
    EXPECT_TRUE(ui->FileDialogs[1].Save);

    // With CancelError set, the same cancel throws DialogCancelled instead.
    cdl.CancelError = true;
    ui->CancelFileDialog();
    try {
        cdl.ShowSave();
        FAIL();
    } catch (const runtime::AutomationError& e) {
        EXPECT_EQ(e.Number, runtime::err::DialogCancelled);
    }
}

TEST_F(ScriptedUiTest, DesktopServicesAreRecorded) {
    EXPECT_TRUE(Ui().ShowHelp("/help/plugin.chm", 1002));
    ui->DocumentsAvailable = false;
    // The document request is recorded even though ShowDocument reports failure.
    EXPECT_FALSE(Ui().ShowDocument("/doc/device.pdf"));
    Ui().SetMousePointer(pointer::Hourglass);
    Ui().SetMousePointer(pointer::Default);
    Ui().Beep();
    EXPECT_EQ(ui->HelpCalls.at(0), std::make_pair(std::string("/help/plugin.chm"), 1002));
    EXPECT_EQ(ui->Documents.at(0), "/doc/device.pdf");
    EXPECT_EQ(ui->MousePointers, (std::vector<int16_t>{pointer::Hourglass, pointer::Default}));
    EXPECT_EQ(ui->Beeps, 1);
}

TEST_F(ScriptedUiTest, PrintedLinesCountOnceTheDocumentIsSent) {
    Ui().PrintLine("first");
    Ui().PrintLine("second");
    // Lines are buffered until EndDoc sends the document.
    EXPECT_TRUE(ui->PrintedLines.empty());
    Ui().EndDoc();
    EXPECT_EQ(ui->PrintedLines, (std::vector<std::string>{"first", "second"}));
    // With the printer gone, PrintLine itself raises PrinterError rather than waiting for EndDoc.
    ui->PrinterAvailable = false;
    try {
        Ui().PrintLine("third");
        FAIL();
    } catch (const runtime::AutomationError& e) {
        EXPECT_EQ(e.Number, err::PrinterError);
    }
}

TEST_F(ScriptedUiTest, SystemColoursResolveThroughTheServices) {
    // The test relies on ButtonFace reading slot 15 of SystemColors; WindowBackground keeps its
    // default, and a plain RGB value passes through unchanged.
    ui->SystemColors[15] = RGB(1, 2, 3);
    EXPECT_EQ(ResolveColor(color::ButtonFace), RGB(1, 2, 3));
    EXPECT_EQ(ResolveColor(color::WindowBackground), RGB(255, 255, 255));
    EXPECT_EQ(ResolveColor(RGB(255, 255, 128)), RGB(255, 255, 128));
    // A value with the high bit set is a system colour, and its low bits give the index:
    // 0x80000008 gives 8.
    EXPECT_TRUE(IsSystemColor(0x8000000F));
    EXPECT_EQ(SystemColorIndex(0x80000008), 8);
}

}  // namespace
