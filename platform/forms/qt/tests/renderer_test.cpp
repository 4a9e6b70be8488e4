// The renderer against the offscreen platform: windows mirror the model, user input reaches the
// model by the same rules as scripted input, and the model's word is what the widgets show.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QPointer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/forms/button_bar.h"
#include "platform/forms/button_line.h"
#include "platform/forms/user_input.h"
#include "platform/forms/check_box.h"
#include "platform/forms/list_view.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/form.h"
#include "platform/forms/log_box.h"
#include "platform/forms/menu_bar.h"
#include "platform/forms/qt/form_window.h"
#include "platform/forms/qt/help_window.h"
#include "platform/forms/qt/qt_convert.h"
#include "platform/forms/qt/renderer.h"
#include "platform/forms/qt/testing/offscreen_application.h"
#include "platform/forms/qt/testing/window_checks.h"
#include "platform/forms/qt/ui_services_qt.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"
#include "platform/forms/text_metrics.h"
#include "platform/forms/ui_language.h"
#include "platform/forms/ui_services.h"
#include "platform/runtime/errors.h"
#include "platform/testing/error_of.h"
#include "platform/testing/temp_home.h"

namespace {

using namespace forms;

class SampleForm : public Form {
public:
    SampleForm() : Form("frmSample") {
        SetCaption("Sample");
        Move(1500, 1500, 4800, 3600);
    }
    std::shared_ptr<Label> lbl;
    std::shared_ptr<TextBox> txtA, txtB;
    std::shared_ptr<ComboBox> cbo;
    std::shared_ptr<CheckBox> chk;
    std::shared_ptr<Frame> fra;
    std::shared_ptr<OptionButton> optA, optB;
    std::shared_ptr<CommandButton> cmd;

protected:
    void CreateControls() override {
        lbl = Add<Label>("lbl");
        lbl->Move(150, 150, 1500, 300);
        lbl->SetBackColor(color::Red);
        lbl->SetCaption("&Name");
        txtA = Add<TextBox>("txtA");
        txtA->Move(1800, 150, 1500, 300);
        txtB = Add<TextBox>("txtB");
        txtB->Move(1800, 600, 1500, 300);
        cbo = Add<ComboBox>("cbo");
        cbo->Move(1800, 1050, 1500, 315);
        cbo->SetStyle(combo_style::DropdownList);
        cbo->AddItem("Auto");
        cbo->AddItem("Manual");
        chk = Add<CheckBox>("chk");
        chk->Move(150, 1050, 1500, 300);
        chk->SetCaption("Active");
        fra = Add<Frame>("fra");
        fra->Move(150, 1500, 3000, 1000);
        optA = Add<OptionButton>("opt", 0, fra.get());
        optA->Move(150, 300, 1200, 300);
        optB = Add<OptionButton>("opt", 1, fra.get());
        optB->Move(1500, 300, 1200, 300);
        cmd = Add<CommandButton>("cmd");
        cmd->Move(3300, 2700, 1200, 375);
        cmd->SetCaption("OK");
    }
};

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        forms::qt::OffscreenApplication();
        ResetForms();
        ResetEventLoop();
        qt::InstallRenderer();
        form = std::make_shared<SampleForm>();
        form->Show();
        window = qt::WindowOf(*form);
        ASSERT_NE(window, nullptr);
        QCoreApplication::processEvents();
    }

    void TearDown() override {
        for (const auto& f : LoadedForms()) {
            f->QueryUnload = {};
            Unload(*f);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qt::RemoveRenderer();
        ResetForms();
    }

    // A multi-line box below the sample's controls.
    std::shared_ptr<TextBox> AddMultiLineBox() {
        auto note = form->Add<TextBox>("txtNote");
        note->SetMultiLine(true);
        note->Move(150, 2700, 3000, 600);
        return note;
    }

    template <class W>
    W& Widget(const Control& control) {
        auto* w = qobject_cast<W*>(window->WidgetOf(control));
        EXPECT_NE(w, nullptr) << control.Name();
        return *w;
    }

    std::shared_ptr<SampleForm> form;
    qt::FormWindow* window = nullptr;
};

TEST_F(RendererTest, TheWindowMirrorsTheForm) {
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Sample");
    EXPECT_EQ(window->size(), QSize((4800 - 120) / 15, (3600 - 420) / 15));
    EXPECT_EQ(window->pos(), QPoint(100, 100));
    auto& label = Widget<QLabel>(*form->lbl);
    EXPECT_EQ(label.geometry(), QRect(10, 10, 100, 20));
    EXPECT_EQ(label.text(), "Name");
    auto& option = Widget<QRadioButton>(*form->optB);
    EXPECT_EQ(option.parentWidget(), window->WidgetOf(*form->fra));
    EXPECT_EQ(option.geometry().topLeft(), QPoint(100, 20));

    // A screenshot shows the label's red background where the model put it.
    testing_support::TempDir dir;
    const QString file = QString::fromStdString((dir.path() / "sample.png").string());
    ASSERT_TRUE(window->grab().save(file));
    QImage shot(file);
    ASSERT_FALSE(shot.isNull());
    const qreal scale = shot.width() / static_cast<qreal>(window->width());
    EXPECT_EQ(shot.pixelColor(QPoint(static_cast<int>(15 * scale), static_cast<int>(25 * scale))), QColor(255, 0, 0));
}

// A label or check box of its container's colour shows the container as the container draws
// itself (a group box draws a tinted panel), not a rectangle of the flat colour; also when the
// container takes their colour after them.
TEST_F(RendererTest, ControlsOfTheirContainersColourShowTheContainer) {
    auto label = form->Add<Label>("lblIn", -1, form->fra.get());
    label->Move(150, 660, 1200, 240);
    label->SetCaption("A");
    auto check = form->Add<CheckBox>("chkIn", -1, form->fra.get());
    check->Move(1500, 660, 1200, 240);
    check->SetCaption("B");
    for (const Color page : {color::ButtonFace, color::WindowBackground}) {
        SCOPED_TRACE(page);
        label->SetBackColor(page);
        check->SetBackColor(page);
        form->fra->SetBackColor(page);
        QCoreApplication::processEvents();
        const QImage shot = window->grab().toImage();
        const qreal scale = shot.width() / static_cast<qreal>(window->width());
        const auto pixel = [&](QPoint at) {
            return shot.pixelColor(QPoint(static_cast<int>(at.x() * scale), static_cast<int>(at.y() * scale)));
        };
        for (const Control* control : {static_cast<Control*>(label.get()), static_cast<Control*>(check.get())}) {
            SCOPED_TRACE(control->Name());
            QWidget* widget = window->WidgetOf(*control);
            const QPoint inside = widget->mapTo(window, QPoint(widget->width() - 2, widget->height() / 2));
            const QPoint beside = widget->mapTo(window, QPoint(widget->width() + 4, widget->height() / 2));
            EXPECT_EQ(pixel(inside), pixel(beside));
        }
    }
}

TEST_F(RendererTest, PropertyChangesReachTheWidgets) {
    form->lbl->SetCaption("Value");
    form->txtA->SetText("42");
    form->chk->SetValue(check_value::Checked);
    form->cbo->SetListIndex(1);
    form->cmd->SetLeft(3000);
    form->txtB->SetVisible(false);
    form->SetCaption("Renamed");
    EXPECT_EQ(Widget<QLabel>(*form->lbl).text(), "Value");
    EXPECT_EQ(Widget<QLineEdit>(*form->txtA).text(), "42");
    EXPECT_TRUE(Widget<QCheckBox>(*form->chk).isChecked());
    EXPECT_EQ(Widget<QComboBox>(*form->cbo).currentIndex(), 1);
    EXPECT_EQ(Widget<QPushButton>(*form->cmd).x(), 200);
    EXPECT_TRUE(Widget<QLineEdit>(*form->txtB).isHidden());
    EXPECT_EQ(window->windowTitle(), "Renamed");

    auto late = form->Add<Label>("lblLate");
    late->SetCaption("added later");
    EXPECT_EQ(Widget<QLabel>(*late).text(), "added later");

    // The window shows the form's icon; a pointer number shows as the widget's cursor.
    QImage red(16, 16, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(red.save(&buffer, "PNG"));
    form->SetIcon(LoadPicture(std::vector<uint8_t>(png.begin(), png.end())));
    const QImage shown = window->windowIcon().pixmap(16, 16).toImage();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.pixelColor(8, 8), QColor(255, 0, 0));
    form->txtA->SetMousePointer(pointer::SizeNWSE);
    EXPECT_EQ(Widget<QLineEdit>(*form->txtA).cursor().shape(), Qt::SizeFDiagCursor);
    form->txtA->SetMousePointer(pointer::Default);
    EXPECT_EQ(Widget<QLineEdit>(*form->txtA).cursor().shape(), Qt::IBeamCursor);
}

TEST_F(RendererTest, TypedKeysGoThroughTheModel) {
    int changes = 0;
    form->txtA->Change.Connect([&] { ++changes; });
    form->txtA->KeyPress.Connect([](KeyAscii& k) { if (k >= '0' && k <= '9') k = 0; });
    auto& edit = Widget<QLineEdit>(*form->txtA);
    QTest::keyClicks(&edit, "a1b");
    EXPECT_EQ(form->txtA->Text(), "ab");
    EXPECT_EQ(edit.text(), "ab");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(form->ActiveControl(), form->txtA.get());
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(form->txtA->Text(), "a");
}

// What the user selects in the box is what a typed key replaces, however it was selected.
TEST_F(RendererTest, ATypedKeyReplacesWhatTheUserSelected) {
    struct Case {
        const char* what;
        std::function<void(QLineEdit&)> select;
        const char* typed;
        const char* text;
    };
    const Case cases[] = {
        {"select all", [](QLineEdit& e) { QTest::keyClick(&e, Qt::Key_A, Qt::ControlModifier); }, "3", "3"},
        {"part of it", [](QLineEdit& e) { e.setSelection(1, 2); }, "x", "1x.0"},
        {"after a letter beyond 16 bits", [](QLineEdit& e) { e.setSelection(2, 2); }, "y", "\xF0\x9F\x98\x80" "y0.0"},
        {"selected, then unselected", [](QLineEdit& e) { e.setSelection(0, 2); e.deselect(); }, "z", "15z0.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool wide = std::string(c.what).find("16 bits") != std::string::npos;
        form->txtA->SetText(wide ? "\xF0\x9F\x98\x80" "150.0" : "150.0");
        auto& edit = Widget<QLineEdit>(*form->txtA);
        form->txtA->SetFocus();
        c.select(edit);
        QTest::keyClicks(&edit, c.typed);
        EXPECT_EQ(form->txtA->Text(), c.text);
        EXPECT_EQ(edit.text().toStdString(), form->txtA->Text());
    }
}

TEST_F(RendererTest, MultiLineBoxesKeepLineEndsAsTheModelDoes) {
    auto note = AddMultiLineBox();
    auto* edit = qobject_cast<QPlainTextEdit*>(window->WidgetOf(*note));
    ASSERT_NE(edit, nullptr);
    note->SetFocus();
    QTest::keyClicks(edit, "ab");
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClicks(edit, "c");
    EXPECT_EQ(note->Text(), "ab\r\nc");
    EXPECT_EQ(edit->toPlainText(), "ab\nc");
}

TEST_F(RendererTest, ALongLogLineIsShownWholeOnSeveralRows) {
    auto log = form->Add<LogBox>("VqLogBox");
    log->Move(150, 2700, 3000, 1200);
    log->AddLine("short", color::Black);
    const std::string long_line =
        "14:03:14 - Not written back to the device: MinDeltaLevel = 5, a line far wider than its box";
    log->AddLine(long_line, color::Red);
    QCoreApplication::processEvents();
    auto& list = Widget<QListWidget>(*log);
    ASSERT_EQ(list.count(), 2);
    const QRect one = list.visualItemRect(list.item(0));
    const QRect whole = list.visualItemRect(list.item(1));
    EXPECT_LE(whole.right(), list.viewport()->width());
    EXPECT_GE(whole.height(), 3 * one.height()) << "the long line is not wrapped";
    EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(list.item(1)->text().toStdString(), long_line);
}

// Every row of a log list is as tall as its text wrapped at the width it is drawn at (a row laid
// out at another width is cut off or drawn over by the next), and the newest row is inside the
// view whole.
void ExpectNewestLineWhole(const QListWidget& list, const std::string& when) {
    SCOPED_TRACE(when);
    ASSERT_GT(list.count(), 0);
    const QRect view = list.viewport()->rect();
    const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    const QFontMetrics metrics(list.font());
    for (int row = 0; row < list.count(); ++row) {
        const QRect rect = list.visualItemRect(list.item(row));
        const QRect text = metrics.boundingRect(QRect(0, 0, rect.width() - 2 * margin, 100000), Qt::TextWordWrap,
                                                list.item(row)->text());
        EXPECT_GE(rect.height(), text.height()) << "row " << row << " is shorter than its text";
        EXPECT_LE(rect.width(), view.width()) << "row " << row << " is wider than the view";
    }
    const QRect newest = list.visualItemRect(list.item(list.count() - 1));
    EXPECT_TRUE(view.contains(newest)) << "the newest row " << newest.top() << "-" << newest.bottom()
                                       << " is not inside the view 0-" << view.bottom();
}

// The log lines of a failed write as the user reads them, in each language: the German ones are
// longer and wrap onto more rows.
struct LogTexts {
    const char* Language;
    std::vector<std::string> Lines;
};

const LogTexts kLogTexts[] = {
    {"English",
     {"14:03:12 - Start writing parameters ...",
      "14:03:14 - The parameter \"OccupiedTime\" could not be written (3 - The device \"CmdModule 1\" does not "
      "answer). No parameter of the set was written.",
      "14:03:15 - Start writing parameters ...",
      "14:03:17 - The parameter \"FanLevels\" could not be written to \"CmdModule 3\" (3 - The device "
      "\"CmdModule 3\" does not answer). Nothing was written to \"CmdModule 3\"."}},
    {"German",
     {"14:03:12 - Starte Schreiben der Parameter ...",
      "14:03:14 - Der Parameter \"OccupiedTime\" konnte nicht geschrieben werden (3 - Das Gerät \"CmdModule 1\" "
      "antwortet nicht). Kein Parameter des Satzes wurde geschrieben.",
      "14:03:15 - Starte Schreiben der Parameter ...",
      "14:03:17 - Der Parameter \"FanLevels\" konnte nicht nach \"CmdModule 3\" geschrieben werden (3 - Das Gerät "
      "\"CmdModule 3\" antwortet nicht). Nach \"CmdModule 3\" wurde nichts geschrieben."}},
};

// A narrow log box on a page of its own, which a page change hides and shows.
TEST_F(RendererTest, TheNewestLogLineIsShownWholeAfterLinesThatWrap) {
    int16_t index = 0;
    for (const auto& texts : kLogTexts) {
        SCOPED_TRACE(texts.Language);
        auto page = form->Add<Frame>("fraPage", index);
        page->Move(150, 150, 4400, 3000);
        auto log = form->Add<LogBox>("VqLogBox", index++, page.get());
        log->Move(120, 240, 2400, 2640);
        QCoreApplication::processEvents();
        auto& list = Widget<QListWidget>(*log);
        // Lines as a failed write adds them, each looked at as the user sees it (once the program
        // is idle: Qt shows or hides a scroll bar the range needs only then) and a moment later,
        // once Qt has laid out what it put off.
        const auto add = [&](std::size_t count, bool shown) {
            for (std::size_t at = 0; at < count; ++at) {
                const bool red = at % 2 == 1;
                log->AddLine(texts.Lines[at % texts.Lines.size()], red ? color::Red : color::Black);
                QCoreApplication::processEvents();
                if (shown) ExpectNewestLineWhole(list, "as the line " + std::to_string(at) + " is added");
            }
            if (!shown) return;
            QTest::qWait(150);
            ExpectNewestLineWhole(list, "a moment after the lines were added");
        };
        add(8, true);

        // The page is left, the box gets another width and a line while hidden, the page comes back.
        page->SetVisible(false);
        QCoreApplication::processEvents();
        log->SetWidth(3600);
        add(3, false);
        page->SetVisible(true);
        QCoreApplication::processEvents();
        ExpectNewestLineWhole(list, "the page shown again, wider");
        page->SetVisible(false);
        log->SetWidth(1800);
        page->SetVisible(true);
        QCoreApplication::processEvents();
        ExpectNewestLineWhole(list, "the page shown again, narrower");
        QTest::qWait(150);
        ExpectNewestLineWhole(list, "a moment after the page was shown");

        // A resize in view.
        log->SetWidth(2600);
        QCoreApplication::processEvents();
        ExpectNewestLineWhole(list, "after a resize");
        QTest::qWait(150);
        ExpectNewestLineWhole(list, "a moment after the resize");

        // A full log drops its oldest lines as each new one comes.
        log->MaxLines = 6;
        add(10, true);
        EXPECT_EQ(list.count(), 6);
        EXPECT_EQ(list.item(5)->text().toStdString(), texts.Lines[9 % texts.Lines.size()]);
        page->SetVisible(false);
    }
}

TEST_F(RendererTest, TypingInAMultiLineBoxGoesWhereTheUserPutTheCaret) {
    auto note = AddMultiLineBox();
    auto* edit = qobject_cast<QPlainTextEdit*>(window->WidgetOf(*note));
    ASSERT_NE(edit, nullptr);
    const auto keys = [edit](std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> pressed) {
        for (const auto& [key, modifiers] : pressed) QTest::keyClick(edit, key, modifiers);
    };
    struct Case {
        const char* what;
        std::function<void()> place;
        const char* typed;
        const char* text;
    };
    const Case cases[] = {
        {"end of the first line", [&] { keys({{Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_End, {}}}); }, "X", "abX\r\ncd"},
        {"the second line selected", [&] { keys({{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Home, Qt::ShiftModifier}}); },
         "Y", "ab\r\nY"},
        {"select all", [&] { keys({{Qt::Key_A, Qt::ControlModifier}}); }, "Z", "Z"},
        {"a selection left where it began",
         [&] { keys({{Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Left, {}}}); },
         "W", "Wab\r\ncd"},
        {"a click after the last line", [&] {
             QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, edit->viewport()->rect().bottomRight() - QPoint(4, 4));
         }, "V", "ab\r\ncdV"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        note->SetText("ab\r\ncd");
        note->SetSelStart(0);
        note->SetFocus();
        c.place();
        QTest::keyClicks(edit, c.typed);
        EXPECT_EQ(note->Text(), c.text);
        EXPECT_EQ(edit->toPlainText(), QString(c.text).remove('\r'));
    }
}

TEST_F(RendererTest, ADisabledControlLooksUnavailableWhateverItsColour) {
    form->lbl->SetForeColor(color::Blue);
    auto& label = Widget<QLabel>(*form->lbl);
    EXPECT_EQ(label.palette().color(QPalette::Active, QPalette::WindowText), QColor(0, 0, 255));
    form->lbl->SetEnabled(false);
    QCoreApplication::processEvents();
    EXPECT_FALSE(label.isEnabled());
    EXPECT_EQ(label.palette().color(QPalette::Disabled, QPalette::WindowText),
              QApplication::palette(&label).color(QPalette::Disabled, QPalette::WindowText));
    EXPECT_NE(label.palette().color(QPalette::Disabled, QPalette::WindowText), QColor(0, 0, 255));
}

TEST_F(RendererTest, ClicksAndChoicesGoThroughTheModel) {
    int chk_clicks = 0, cmd_clicks = 0, cbo_clicks = 0;
    form->chk->Click.Connect([&] { ++chk_clicks; });
    form->cmd->Click.Connect([&] { ++cmd_clicks; });
    form->cbo->Click.Connect([&] { ++cbo_clicks; });
    QTest::mouseClick(&Widget<QCheckBox>(*form->chk), Qt::LeftButton);
    EXPECT_EQ(form->chk->Value(), check_value::Checked);
    EXPECT_EQ(chk_clicks, 1);
    QTest::mouseClick(&Widget<QPushButton>(*form->cmd), Qt::LeftButton);
    EXPECT_EQ(cmd_clicks, 1);
    emit Widget<QComboBox>(*form->cbo).activated(1);
    EXPECT_EQ(form->cbo->ListIndex(), 1);
    EXPECT_EQ(cbo_clicks, 1);

    form->optA->SetValue(true);
    auto& option = Widget<QRadioButton>(*form->optB);
    QTest::mouseClick(&option, Qt::LeftButton, {}, QPoint(6, option.height() / 2));  // on the indicator
    EXPECT_TRUE(form->optB->Value());
    EXPECT_FALSE(form->optA->Value());
    EXPECT_FALSE(Widget<QRadioButton>(*form->optA).isChecked());
    // Clicked again, the chosen option stays chosen, on screen too.
    QTest::mouseClick(&option, Qt::LeftButton, {}, QPoint(6, option.height() / 2));
    EXPECT_TRUE(form->optB->Value());
    EXPECT_TRUE(option.isChecked());
}

// A press on a button of the button line takes the focus from the text box first: the box's
// leave-focus rules have run by the time OK acts.
TEST_F(RendererTest, ThePressedButtonOfTheButtonLineActsAfterTheTextBoxWasLeft) {
    auto line = form->Add<ButtonLine>("VQButtonLine");
    line->Move(150, 3000, 4500, 420);
    QCoreApplication::processEvents();
    std::vector<std::string> log;
    form->txtA->LostFocus.Connect([&] { log.push_back("txtA.LostFocus"); });
    line->OK.Connect([&] { log.push_back("OK"); });
    ASSERT_TRUE(user::Focus(*form->txtA));
    QPushButton* ok = nullptr;
    for (auto* button : window->WidgetOf(*line)->findChildren<QPushButton*>()) {
        if (button->text() == "OK") ok = button;
    }
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(log, (std::vector<std::string>{"txtA.LostFocus", "OK"}));
}

// A tick or a click in a list reaches the model, which draws the list anew; the row Qt signalled
// must outlive its signal (a handler connected after ours still reads it).
TEST_F(RendererTest, ATickInAListReachesTheModelAfterQtIsDoneWithTheRow) {
    auto list = form->Add<ListView>("lvw");
    list->Move(150, 2700, 3000, 900);
    list->SetCheckboxes(true);
    list->AddColumn(1, "c", "Task");
    list->AddItem(1, "a", "First");
    list->AddItem(2, "b", "Second");
    QCoreApplication::processEvents();
    auto& tree = Widget<QTreeWidget>(*list);
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    int checked_after = -1;
    QObject::connect(&tree, &QTreeWidget::itemChanged, &tree,
                     [&](QTreeWidgetItem* row, int) { checked_after = row->checkState(0); });
    tree.topLevelItem(1)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(checked_after, Qt::Checked);
    QCoreApplication::processEvents();
    EXPECT_FALSE(list->Item(1).Checked());
    EXPECT_TRUE(list->Item(2).Checked());
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(tree.topLevelItem(1)->checkState(0), Qt::Checked);
}

TEST_F(RendererTest, ValidateKeepsTheFocusInTheWindowToo) {
    form->txtA->SetFocus();
    int validations = 0, presses = 0;
    form->txtA->Validate.Connect([&](bool& cancel) {
        ++validations;
        cancel = true;
    });
    form->chk->MouseDown.Connect([&](int16_t, int16_t, float, float) { ++presses; });
    QTest::mouseClick(&Widget<QLineEdit>(*form->txtB), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->ActiveControl(), form->txtA.get());
    // A refused click changes nothing on the control clicked, and Validate is asked once.
    validations = 0;
    QTest::mouseClick(&Widget<QCheckBox>(*form->chk), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(validations, 1);
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(form->chk->Value(), check_value::Unchecked);
    EXPECT_FALSE(Widget<QCheckBox>(*form->chk).isChecked());
}

TEST_F(RendererTest, PressesReleasesAndMovesReachTheModelApart) {
    std::vector<std::string> log;
    const auto watch = [&](Control& c) {
        const std::string n = c.Name();
        c.MouseDown.Connect([&log, n](int16_t b, int16_t, float x, float y) {
            log.push_back(n + ".MouseDown " + std::to_string(b) + " " + std::to_string(static_cast<int>(x)) + "," +
                          std::to_string(static_cast<int>(y)));
        });
        c.MouseUp.Connect([&log, n](int16_t b, int16_t, float, float) { log.push_back(n + ".MouseUp " + std::to_string(b)); });
        c.Click.Connect([&log, n] { log.push_back(n + ".Click"); });
        c.DblClick.Connect([&log, n] { log.push_back(n + ".DblClick"); });
    };
    watch(*form->cmd);
    watch(*form->lbl);

    // A held button: the press is heard before the release, and the click only with it.
    auto& button = Widget<QPushButton>(*form->cmd);
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(4, 6));
    EXPECT_EQ(log, (std::vector<std::string>{"cmd.MouseDown 1 60,90"}));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(4, 6));
    EXPECT_EQ(log, (std::vector<std::string>{"cmd.MouseDown 1 60,90", "cmd.MouseUp 1", "cmd.Click"}));

    // A label has no click of its own in the toolkit: the model's comes with the release. A
    // double click arrives from the platform as press, release, double click, release.
    log.clear();
    auto& label = Widget<QLabel>(*form->lbl);
    QTest::mouseClick(&label, Qt::RightButton, {}, QPoint(2, 3));
    ulong time = 100000;
    for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                      QEvent::MouseButtonRelease}) {
        const QPointF at(2, 3);
        QMouseEvent event(type, at, label.mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        event.setTimestamp(time += 50);
        QApplication::sendEvent(&label, &event);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"lbl.MouseDown 2 30,45", "lbl.MouseUp 2", "lbl.Click",
                                             "lbl.MouseDown 1 30,45", "lbl.MouseUp 1", "lbl.Click",
                                             "lbl.DblClick", "lbl.MouseUp 1"}));

    // The button bar's pointer follows its hit test, as the frame's mouse-move handler does it.
    auto bar = form->Add<ButtonBar>("ButtonBar");
    bar->Move(3300, 150, 1200, 2400);
    bar->AddGroup("1", "Pages").AddButton("0", "Configuration");
    bar->MouseMove.Connect([&](int16_t, int16_t, float x, float y) {
        bar->SetMousePointer(bar->HitTest(x, y) == hit::Nothing ? pointer::Default : pointer::Custom);
    });
    auto* bar_widget = window->WidgetOf(*bar);
    ASSERT_NE(bar_widget, nullptr);
    QTest::mouseMove(bar_widget, QPoint(40, (ButtonBar::GroupCaptionHeight + ButtonBar::ButtonHeight / 2) / 15));
    EXPECT_EQ(bar->MousePointer(), pointer::Custom);
    EXPECT_EQ(bar_widget->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(RendererTest, AnOwnedWindowStaysAboveItsOwner) {
    auto owned = std::make_shared<Form>("frmDevInfo");
    owned->Show(FormShow::Modeless, form.get());
    auto* owned_window = qt::WindowOf(*owned);
    ASSERT_NE(owned_window, nullptr);
    ASSERT_NE(owned_window->windowHandle(), nullptr);
    EXPECT_EQ(owned_window->windowHandle()->transientParent(), window->windowHandle());
    owned->Hide();
    owned->Show();
    EXPECT_EQ(owned_window->windowHandle()->transientParent(), nullptr);
}

TEST_F(RendererTest, BringingAWindowToTheFrontActivatesItsForm) {
    auto other = std::make_shared<Form>("frmOther");
    std::vector<std::string> log;
    form->Activate.Connect([&] { log.push_back("frmSample.Activate"); });
    form->Deactivate.Connect([&] { log.push_back("frmSample.Deactivate"); });
    other->Show();
    ASSERT_EQ(ActiveForm(), other.get());
    qt::WindowOf(*other)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(qt::WindowOf(*other)));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(ActiveForm(), form.get());
    EXPECT_EQ(log, (std::vector<std::string>{"frmSample.Deactivate", "frmSample.Activate"}));
}

// A window shown is the one typed keys go to, also a borderless one without a task-bar entry
// (a note): window managers give such tool windows no focus of their own.
TEST_F(RendererTest, AShownWindowTakesTheKeysEvenWithoutATaskBarEntry) {
    auto note = std::make_shared<Form>("frmNote");
    note->SetBorderStyle(form_border::None);
    note->SetShowInTaskbar(false);
    auto text = note->Add<TextBox>("txtContent");
    text->Move(60, 60, 2000, 600);
    note->Show();
    auto* note_window = qt::WindowOf(*note);
    ASSERT_NE(note_window, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowActive(note_window, 1000));
}

TEST_F(RendererTest, FunctionKeysAndSizesReachTheForm) {
    form->SetKeyPreview(true);
    std::vector<int16_t> keys;
    form->KeyUp.Connect([&](int16_t& code, int16_t) { keys.push_back(code); });
    form->txtA->SetFocus();
    QTest::keyClick(&Widget<QLineEdit>(*form->txtA), Qt::Key_F1);
    EXPECT_EQ(keys, (std::vector<int16_t>{112}));

    int resizes = 0;
    form->Resize.Connect([&] { ++resizes; });
    window->resize(400, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->Width(), 400 * 15 + form->NonClientWidth());
    EXPECT_EQ(form->ScaleHeight(), 300 * 15);
    EXPECT_GE(resizes, 1);
}

TEST_F(RendererTest, TheCloseBoxAsksTheForm) {
    form->QueryUnload.Connect([](bool& cancel, int16_t mode) { cancel = mode == unload_mode::FormControlMenu; });
    window->close();
    EXPECT_TRUE(form->IsLoaded());
    EXPECT_TRUE(window->isVisible());
    form->QueryUnload = {};
    window->close();
    EXPECT_FALSE(form->IsLoaded());
}

TEST_F(RendererTest, AMessageBoxShowsTheRequestAndAnswersTheButton) {
    QString seen_text, seen_title;
    QMessageBox::Icon seen_icon = QMessageBox::NoIcon;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen_text = box->text();
        seen_title = box->windowTitle();
        seen_icon = box->icon();
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
        box->button(QMessageBox::No)->click();
    });
    const auto answer = MsgBox("Quit now?", msgbox::YesNo | msgbox::Question | msgbox::DefaultButton2, "Sample");
    EXPECT_EQ(answer, MsgBoxResult::No);
    EXPECT_EQ(seen_text, "Quit now?");
    EXPECT_EQ(seen_title, "Sample");
    EXPECT_EQ(seen_icon, QMessageBox::Question);
}

// Escape leaves a box without choosing: Cancel where the box has it, No on a question whose
// default is Yes (the user did not agree), the only button of a notice.
TEST_F(RendererTest, EscapeOnAMessageBoxNeverAgrees) {
    struct Case {
        int32_t style;
        MsgBoxResult answer;
    };
    const Case cases[] = {
        {msgbox::YesNo | msgbox::Question, MsgBoxResult::No},
        {msgbox::YesNo | msgbox::Question | msgbox::DefaultButton2, MsgBoxResult::No},
        {msgbox::YesNoCancel, MsgBoxResult::Cancel},
        {msgbox::OKCancel, MsgBoxResult::Cancel},
        {msgbox::OKOnly, MsgBoxResult::OK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        QTimer::singleShot(0, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            QTest::keyClick(box, Qt::Key_Escape);
        });
        EXPECT_EQ(MsgBox("Load the file?", c.style, "Sample"), c.answer);
    }
}

// The text of a button as drawn, without its access key mark.
QString Shown(const QAbstractButton* button) { return button == nullptr ? QString() : button->text().remove('&'); }

// Qt's own buttons speak the program's language: a German program's message box and file dialog
// say "Ja" and "Abbrechen", and going back to English brings Qt's own texts back.
TEST_F(RendererTest, QtsOwnDialogsSpeakTheProgramsLanguage) {
    struct Case {
        const char* language;
        const char* yes;
        const char* cancel;
    };
    const Case cases[] = {{"de", "Ja", "Abbrechen"}, {"en", "Yes", "Cancel"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        UseUiLanguage(c.language);
        // The file dialog's dates and sizes too.
        EXPECT_EQ(QLocale().name().left(2), QString::fromLatin1(c.language));
        QString yes, no;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            yes = Shown(box->button(QMessageBox::Yes));
            box->button(QMessageBox::No)->click();
        });
        EXPECT_EQ(MsgBox("Quit now?", msgbox::YesNo, "Sample"), MsgBoxResult::No);
        EXPECT_EQ(yes, c.yes);

        QString cancel;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            ASSERT_NE(buttons, nullptr);
            cancel = Shown(buttons->button(QDialogButtonBox::Cancel));
            dialog->reject();
        });
        FileDialogRequest request;
        request.Title = "Load";
        EXPECT_TRUE(Ui().FileDialog(request).Cancelled);
        EXPECT_EQ(cancel, c.cancel);
    }
}

// A file dialog opens in the folder asked for; without one, or when it is gone, in the user's
// documents folder, never in the folder the program was started from.
TEST_F(RendererTest, AFileDialogOpensWhereAskedElseInTheDocuments) {
    testing_support::TempDir home, asked, started_in;
    const auto documents = home.path() / "Documents";
    std::filesystem::create_directories(documents);
    const std::string old_home = getenv("HOME") ? getenv("HOME") : "";
    const std::string old_config = getenv("XDG_CONFIG_HOME") ? getenv("XDG_CONFIG_HOME") : "";
    const auto old_cwd = std::filesystem::current_path();
    setenv("HOME", home.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home.path() / ".config").c_str(), 1);  // no folder names of a desktop
    std::filesystem::current_path(started_in.path());
    struct Case {
        std::string init_dir;
        std::filesystem::path opens_in;
    };
    const Case cases[] = {
        {asked.path().string(), asked.path()},
        {"", documents},
        {(asked.path() / "gone").string(), documents},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.init_dir);
        QString opened;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            opened = dialog->directory().absolutePath();
            dialog->reject();
        });
        FileDialogRequest request;
        request.InitDir = c.init_dir;
        Ui().FileDialog(request);
        EXPECT_EQ(opened.toStdString(), c.opens_in.string());
    }
    std::filesystem::current_path(old_cwd);
    setenv("HOME", old_home.c_str(), 1);
    if (old_config.empty()) unsetenv("XDG_CONFIG_HOME");
    else setenv("XDG_CONFIG_HOME", old_config.c_str(), 1);
}

// Qt's file list writes sizes and dates in the program's language, not in the system's (C here),
// and the dialog opens with every column as wide as its entries and heading, all of them inside
// the list.
TEST_F(RendererTest, AFileDialogListsInTheProgramsLanguageWithItsColumnsWhole) {
    testing_support::TempDir config, folder;
    const std::string old_config = getenv("XDG_CONFIG_HOME") ? getenv("XDG_CONFIG_HOME") : "";
    setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);  // no view a user chose earlier
    std::filesystem::create_directories(folder.path() / "Unterverzeichnis der Parameter");
    const auto file = folder.path() / "Erdgeschoss Raum 12 Präsenzmelder.dat";
    std::ofstream(file) << std::string(38298, 'x');
    const QDateTime modified(QDate(2026, 12, 14), QTime(4, 54, 8));
    {
        QFile touched(QString::fromStdString(file.string()));
        ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
        ASSERT_TRUE(touched.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    for (const char* language : {"de", "en"}) {
        SCOPED_TRACE(language);
        UseUiLanguage(language);
        const QLocale locale(QString::fromLatin1(language));
        std::string size, date;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* view = dialog->findChild<QTreeView*>("treeView");
            ASSERT_NE(view, nullptr);
            const QAbstractItemModel& list = *view->model();
            const QModelIndex root = view->rootIndex();
            ASSERT_TRUE(QTest::qWaitFor([&] { return list.rowCount(root) == 2; }));
            for (int row = 0; row < 2; ++row) {
                if (list.index(row, 0, root).data().toString().endsWith(".dat")) {
                    size = list.index(row, 1, root).data().toString().toStdString();
                    date = list.index(row, 3, root).data().toString().toStdString();
                }
            }
            const QHeaderView& header = *view->header();
            const QAbstractItemView& cells = *view;  // what its rows need, column by column
            for (int column = 0; column < 4; ++column) {
                SCOPED_TRACE(column);
                EXPECT_GE(header.sectionSize(column), cells.sizeHintForColumn(column));
                EXPECT_GE(header.sectionSize(column), header.sectionSizeHint(column));
            }
            EXPECT_LE(header.length(), view->viewport()->width());
            dialog->reject();
        });
        FileDialogRequest request;
        request.Title = "Load";
        request.InitDir = folder.path().string();
        request.Filter = "Data (*.dat)|*.dat|All (*.*)|*.*";
        Ui().FileDialog(request);
        EXPECT_EQ(size, locale.formattedDataSize(38298).toStdString());
        EXPECT_EQ(date, locale.toString(modified, QLocale::ShortFormat).toStdString());
    }
    EXPECT_NE(QLocale("de").formattedDataSize(38298), QLocale::c().formattedDataSize(38298));
    if (old_config.empty()) unsetenv("XDG_CONFIG_HOME");
    else setenv("XDG_CONFIG_HOME", old_config.c_str(), 1);
}

// Every column of a file dialog is whole whatever widths the last file dialog of any program left
// in Qt's settings (one file for all programs): the dialog opens as wide for a folder whichever
// widths it found, and the entries of a folder the user goes to after the opening are whole too.
// The owner is as small as the smallest plug-in window.
TEST_F(RendererTest, AFileDialogsColumnsFitTheFolderItListsWhateverAnEarlierDialogLeft) {
    form->Move(1500, 1500, 438 * 15, 451 * 15);
    QCoreApplication::processEvents();
    testing_support::TempDir empty, folder;
    std::filesystem::create_directories(folder.path() / "Unterverzeichnis der Parameter");
    std::ofstream(folder.path() / "Erdgeschoss Raum 12 Präsenzmelder.dat") << std::string(195, 'x');
    std::ofstream(folder.path() / "Sensor.dat") << std::string(38298, '\0');
    const QString folder_path = QString::fromStdString(folder.path().string());

    // Opens the dialog on `start`; `in_dialog` runs in it, which then closes. Qt keeps the
    // widths of its columns for the next dialog.
    const auto open = [&](const std::filesystem::path& start, const std::function<void(QFileDialog&)>& in_dialog) {
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            in_dialog(*dialog);
            dialog->reject();
        });
        FileDialogRequest request;
        request.Title = "Load";
        request.InitDir = start.string();
        request.Filter = "Data (*.dat)|*.dat|All (*.*)|*.*";
        Ui().FileDialog(request);
    };
    const auto leave_widths = [&](std::vector<int> widths) {
        open(folder.path(), [&](QFileDialog& dialog) {
            QHeaderView& header = *dialog.findChild<QTreeView*>("treeView")->header();
            for (int column = 0; column < 4; ++column) header.resizeSection(column, widths[column]);
        });
    };
    // Once the folder's three entries are listed: every heading and entry whole, all columns
    // inside the list.
    const auto expect_whole = [](QFileDialog& dialog) {
        auto* view = dialog.findChild<QTreeView*>("treeView");
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) == 3; }));
        const QHeaderView& header = *view->header();
        const QAbstractItemView& cells = *view;
        for (int column = 0; column < 4; ++column) {
            SCOPED_TRACE(column);
            EXPECT_GE(header.sectionSize(column), cells.sizeHintForColumn(column));
            EXPECT_GE(header.sectionSize(column), header.sectionSizeHint(column));
        }
        EXPECT_LE(header.length(), view->viewport()->width());
    };

    for (const char* language : {"de", "en"}) {
        SCOPED_TRACE(language);
        UseUiLanguage(language);
        // A wide name column and narrow others, then every column narrow.
        int widths[2] = {};
        const std::vector<int> left[2] = {{450, 30, 30, 30}, {30, 30, 30, 30}};
        for (int earlier = 0; earlier < 2; ++earlier) {
            leave_widths(left[earlier]);
            open(folder.path(), [&](QFileDialog& dialog) {
                expect_whole(dialog);
                widths[earlier] = dialog.width();
            });
        }
        EXPECT_EQ(widths[0], widths[1]);

        // Opened on a folder without entries, the user goes to the folder with them.
        leave_widths(left[1]);
        open(empty.path(), [&](QFileDialog& dialog) {
            dialog.setDirectory(folder_path);  // where every way to another folder leads
            expect_whole(dialog);
        });
    }
}

// A box with a short text and a long title is wide enough to show the title whole.
TEST_F(RendererTest, AMessageBoxIsWideEnoughForItsTitle) {
    const std::string title = "N.U.V. Konstantlichtregler - Plug-in: Parameter haben sich geändert";
    int width = 0, title_width = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        width = box->width();
        QFont bold = box->font();
        bold.setBold(true);
        title_width = QFontMetrics(bold).horizontalAdvance(box->windowTitle());
        box->button(QMessageBox::Ok)->click();
    });
    MsgBox("Ready.", msgbox::OKOnly, title);
    EXPECT_GT(title_width, 0);
    // Beside the title, the title bar holds the window's icon and up to three buttons.
    QFont bold = QApplication::font();
    bold.setBold(true);
    EXPECT_GE(width, title_width + 6 * QFontMetrics(bold).height());
}

// A box, and a file dialog, stand over the middle of the window the user works in, not in the
// middle of the screen.
TEST_F(RendererTest, BoxesAndFileDialogsStandOverTheWindowTheUserWorksIn) {
    // In the middle of the screen, so that the file dialog, wide for its columns, can stand
    // centred over it and whole on the screen.
    form->Move(3600, 4500, 4800, 3600);
    QCoreApplication::processEvents();
    const QPoint middle = window->frameGeometry().center();
    QPoint box_middle, dialog_middle;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box_middle = box->frameGeometry().center();
        box->button(QMessageBox::Ok)->click();
    });
    MsgBox("Ready.", msgbox::OKOnly, "Sample");
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog_middle = dialog->frameGeometry().center();
        dialog->reject();
    });
    FileDialogRequest request;
    request.Title = "Load";
    Ui().FileDialog(request);
    // The file dialog may still settle its own size once shown: a few pixels either way.
    for (const QPoint& at : {box_middle, dialog_middle}) {
        EXPECT_LE((at - middle).manhattanLength(), 48) << at.x() << "," << at.y() << " for " << middle.x() << ","
                                                      << middle.y();
    }

    // Right after another window of the program closed (an error dialog), before the window
    // system has given the activation back.
    auto dialog = std::make_shared<Form>("frmError");
    dialog->Move(0, 0, 3000, 1500);
    dialog->Show();
    QCoreApplication::processEvents();
    dialog->Hide();
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box_middle = box->frameGeometry().center();
        box->button(QMessageBox::Ok)->click();
    });
    MsgBox("Ready.", msgbox::OKOnly, "Sample");
    EXPECT_LE((box_middle - middle).manhattanLength(), 48) << box_middle.x() << "," << box_middle.y();
}

// Help pages in the program's own help window: the context's page, links followed, Back and
// Forward, one window however often help is asked for, Escape closes it, and it goes with the
// renderer. A missing file is false; a file the window cannot read is error 53.
TEST_F(RendererTest, HelpPagesShowInTheProgramsOwnHelpWindow) {
    testing_support::TempDir dir;
    std::ofstream(dir.path() / "index.html")
        << "<html><head><title>Contents</title></head><body><a href=\"1002.html\">Monitoring</a></body></html>";
    std::ofstream(dir.path() / "1002.html")
        << "<html><head><title>Monitoring</title></head><body><a href=\"index.html\">Contents</a></body></html>";
    const std::string help_file = (dir.path() / "index.html").string();
    auto& services = Ui();
    EXPECT_EQ(qt::HelpWindow(), nullptr);
    EXPECT_FALSE(services.ShowHelp((dir.path() / "missing.html").string(), -1));
    EXPECT_EQ(qt::HelpWindow(), nullptr);

    QWidget* help = nullptr;
    QTextBrowser* pages = nullptr;
    auto shown = [&] { return QFileInfo(pages->source().toLocalFile()).fileName().toStdString(); };
    struct Case {
        int32_t Context;
        const char* Page;
        const char* Title;
    } cases[] = {{1002, "1002.html", "Monitoring"}, {-1, "index.html", "Contents"}, {1003, "index.html", "Contents"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Context);
        EXPECT_TRUE(services.ShowHelp(help_file, c.Context));
        if (help == nullptr) help = qt::HelpWindow();
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(qt::HelpWindow(), help);  // one window, which shows the new page
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(help->parentWidget(), nullptr);
        pages = help->findChild<QTextBrowser*>("Pages");
        ASSERT_NE(pages, nullptr);
        EXPECT_EQ(shown(), c.Page);
        EXPECT_EQ(help->windowTitle().toStdString(), c.Title);
    }
    int help_windows = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) help_windows += widget->objectName() == "HelpWindow";
    EXPECT_EQ(help_windows, 1);

    auto* back = help->findChild<QToolButton*>("Back");
    auto* forward = help->findChild<QToolButton*>("Forward");
    ASSERT_NE(back, nullptr);
    ASSERT_NE(forward, nullptr);
    EXPECT_FALSE(forward->isEnabled());
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(shown(), "1002.html");
    EXPECT_TRUE(forward->isEnabled());
    QTest::mouseClick(forward, Qt::LeftButton);
    EXPECT_EQ(shown(), "index.html");

    // The link of the contents, by keyboard as by mouse.
    pages->setFocus();
    QTest::keyClick(pages, Qt::Key_Tab);
    QTest::keyClick(pages, Qt::Key_Return);
    EXPECT_EQ(shown(), "1002.html");
    QTest::keyClick(pages, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(shown(), "index.html");

    QTest::keyClick(help, Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
    EXPECT_TRUE(services.ShowHelp(help_file, 1002));  // opened again, as it was
    EXPECT_EQ(qt::HelpWindow(), help);
    EXPECT_TRUE(help->isVisible());

    // A page the window cannot read is not a missing file.
    const auto locked = dir.path() / "1004.html";
    std::ofstream(locked) << "<html></html>";
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    if (!std::ifstream(locked).is_open()) {
        EXPECT_EQ(testing_support::ErrorOf([&] { services.ShowHelp(help_file, 1004); }), runtime::err::FileNotFound);
        EXPECT_EQ(shown(), "1002.html");
    }

    const QPointer<QWidget> gone = help;
    qt::RemoveRenderer();
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(qt::HelpWindow(), nullptr);
    qt::InstallRenderer();
}

TEST_F(RendererTest, AModalFormReturnsWhenHiddenFromQtsLoop) {
    auto dialog = std::make_shared<Form>("frmDialog");
    QTimer::singleShot(30, [&] { dialog->Hide(); });
    dialog->Show(FormShow::Modal, form.get());
    EXPECT_FALSE(dialog->Visible());
    EXPECT_EQ(LoopDepth(), 0);
}

TEST_F(RendererTest, TabsAreDrawnInRowsAndClickedThroughTheModel) {
    auto strip = form->Add<TabStrip>("TabStrip");
    strip->Move(150, 2700, 3000, 600);
    for (const char* key : {"A", "B", "C", "D", "E"}) strip->AddTab(-1, std::string("KEY:") + key, std::string("Page ") + key);
    ASSERT_GT(strip->Rows(), 1);
    auto* widget = window->WidgetOf(*strip);
    ASSERT_NE(widget, nullptr);
    const Tab& last = strip->TabItem(5);
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint((last.Left() + last.Width() / 2) / 15, (last.Top() + 100) / 15));
    EXPECT_EQ(strip->SelectedItem()->Key(), "KEY:E");
}

// The tab the model holds selected is drawn apart from the others, and follows the model.
TEST_F(RendererTest, TheSelectedTabIsMarked) {
    auto strip = form->Add<TabStrip>("TabStrip");
    strip->Move(150, 2700, 4500, 600);
    for (const char* key : {"A", "B"}) strip->AddTab(-1, std::string("KEY:") + key, key);
    auto* widget = window->WidgetOf(*strip);
    ASSERT_NE(widget, nullptr);
    // A point inside each tab, clear of its caption.
    const auto colour = [&](const Tab& tab) {
        QCoreApplication::processEvents();
        return widget->grab().toImage().pixelColor((tab.Left() + 60) / 15, (tab.Top() + 60) / 15);
    };
    strip->SetSelectedItem(strip->TabItem(2));
    const QColor selected = colour(strip->TabItem(2));
    EXPECT_NE(colour(strip->TabItem(1)), selected);
    strip->SetSelectedItem(strip->TabItem(1));
    EXPECT_EQ(colour(strip->TabItem(1)), selected);
    EXPECT_NE(colour(strip->TabItem(2)), selected);
}

// The model lays out by its own width tables; what the desktop draws must fit in them, and not
// by much less, or auto-sized labels and tabs would look loose.
TEST(QtTextMetricsTest, TheModelsWidthsHoldWhatTheDesktopDraws) {
    forms::qt::OffscreenApplication();
    std::string every_character;
    for (char32_t c = 0x20; c <= 0xFF; ++c) {
        if (c < 0x7F || c >= 0xA0) every_character += QString(QChar(c)).toStdString();
    }
    const std::vector<std::string> texts = {
        every_character, "Occupancy sensor", "Grundeinstellungen", "Größe über Äpfel", "iiiiiiiiiiiiiiii",
        "WWWWMMMM", "C:\\Program Files\\Torva\\plan.bmp", "«Note» ¦ 12:00", "Tab &1"};
    for (const char* name : {"MS Sans Serif", "Tahoma", "Arial", "Courier New"}) {
        for (float size : {8.25f, 9.0f, 10.0f, 12.0f, 14.0f}) {
            for (bool bold : {false, true}) {
                for (bool italic : {false, true}) {
                    Font font{name, size, bold, italic};
                    const QFontMetricsF metrics(qt::ToQFont(font));
                    const int drawn_height = static_cast<int>(std::ceil(metrics.height())) * TwipsPerPixel;
                    EXPECT_GE(TextHeight(font), drawn_height) << name << " " << size;
                    for (const auto& text : texts) {
                        const double drawn = metrics.horizontalAdvance(QString::fromStdString(text));
                        const int drawn_twips = static_cast<int>(std::ceil(drawn)) * TwipsPerPixel;
                        const int model = TextWidth(font, text);
                        EXPECT_GE(model, drawn_twips) << name << " " << size << " " << bold << italic << " " << text;
                        EXPECT_LE(model, drawn_twips + std::max(3 * TwipsPerPixel, drawn_twips / 10))
                            << name << " " << size << " " << bold << italic << " " << text;
                    }
                }
            }
        }
    }
}

// A checked menu tool shows its check mark; a click leaves the mark to the model, and the window
// check sees a menu that shows another mark than the model holds.
TEST_F(RendererTest, AMenuToolShowsTheModelsCheck) {
    auto bar = form->Add<MenuBar>("ActiveBar");
    bar->AddBand("MainMenu").AddTool("Language", "Language");
    auto& band = bar->AddBand("Language");
    MenuTool& english = band.AddTool("English", "English");
    MenuTool& german = band.AddTool("German", "German");
    english.SetChecked(true);
    bar->ToolClick.Connect([&](MenuTool& tool) {
        english.SetChecked(&tool == &english);
        german.SetChecked(&tool == &german);
    });
    auto& menu_bar = Widget<QMenuBar>(*bar);
    const auto shown = [&] {
        std::vector<bool> marks;
        for (QAction* action : menu_bar.actions().at(0)->menu()->actions()) {
            marks.push_back(action->isCheckable() && action->isChecked());
        }
        return marks;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false}));
    menu_bar.actions().at(0)->menu()->actions().at(1)->trigger();
    EXPECT_EQ(shown(), (std::vector<bool>{false, true}));
    // Clicked again, the model keeps its mark though Qt turns a checked action's mark over.
    menu_bar.actions().at(0)->menu()->actions().at(1)->trigger();
    EXPECT_EQ(shown(), (std::vector<bool>{false, true}));
    forms::qt::ExpectWidgetsWhereTheModelPlacesThem(*form, "menu");

    menu_bar.actions().at(0)->menu()->actions().at(1)->setChecked(false);
    EXPECT_NONFATAL_FAILURE(forms::qt::ExpectWidgetsWhereTheModelPlacesThem(*form, "menu"), "tool German");
}

// The text check measures option buttons with their mark, as it does check boxes.
TEST_F(RendererTest, TheTextCheckSeesAnOptionCaptionCutOff) {
    form->optA->SetCaption("On");
    form->optB->SetCaption("Off");
    QCoreApplication::processEvents();
    forms::qt::ExpectNoTextCutOff(*form, "options");
    form->optB->SetCaption("a defined value longer than its button");
    EXPECT_NONFATAL_FAILURE(forms::qt::ExpectNoTextCutOff(*form, "options"), "a defined value longer");
}

// A frame without a border is a container only: a heading or label at its very edge has nothing
// drawn under it. A frame with a border keeps its box and caption, and the window check sees a
// control across either.
TEST_F(RendererTest, AFrameDrawsNothingUnderTheControlsItHolds) {
    struct Case {
        const char* Name;
        int16_t Border;
        const char* Caption;
        int32_t Left, Top;  // of the option button inside
        bool Under;
    } cases[] = {
        {"borderless, control at its corner", 0, "", 0, 0, false},
        {"borderless with a caption, control over it", 0, "Group", 0, 0, false},
        {"bordered, control inside", 1, "Group", 150, 300, false},
        {"bordered, control across its left border", 1, "", 0, 300, true},
        {"bordered, control over its caption", 1, "Group", 150, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        form->fra->SetBorderStyle(c.Border);
        form->fra->SetCaption(c.Caption);
        form->optB->SetVisible(false);
        form->optA->Move(c.Left, c.Top, 1200, 300);
        QCoreApplication::processEvents();
        if (c.Under) {
            EXPECT_NONFATAL_FAILURE(forms::qt::ExpectWidgetsWhereTheModelPlacesThem(*form, "frame"),
                                    "the frame draws under opt 0");
        } else {
            forms::qt::ExpectWidgetsWhereTheModelPlacesThem(*form, "frame");
        }
    }
    // A control of the form laid over the frame's border counts as well.
    form->fra->SetBorderStyle(1);
    form->optA->Move(150, 300, 1200, 300);
    form->cmd->Move(form->fra->Left() + form->fra->Width() - 300, 1800, 600, 375);
    QCoreApplication::processEvents();
    EXPECT_NONFATAL_FAILURE(forms::qt::ExpectWidgetsWhereTheModelPlacesThem(*form, "frame"),
                            "the frame draws under cmd");
}

// A list entry that the open list shows whole but the closed box cuts counts as cut off: the
// user may choose it, and the closed box shows it then. The entry need not be the chosen one.
TEST_F(RendererTest, TheTextCheckSeesAListEntryCutOffInTheClosedBox) {
    struct Case {
        int16_t Style;
        const char* Entry;
        bool Cut;
    };
    for (const auto& c : {Case{combo_style::DropdownList, "Off", false}, Case{combo_style::DropdownCombo, "Off", false},
                          Case{combo_style::DropdownList, "on and off by the push-button", true},
                          Case{combo_style::DropdownCombo, "on and off by the push-button", true}}) {
        SCOPED_TRACE(testing::Message() << c.Style << " " << c.Entry);
        form->cbo->Clear();
        form->cbo->SetStyle(c.Style);
        form->cbo->AddItem("Auto");
        form->cbo->AddItem(c.Entry);
        form->cbo->SetListIndex(0);
        QCoreApplication::processEvents();
        if (c.Cut) {
            EXPECT_NONFATAL_FAILURE(forms::qt::ExpectNoTextCutOff(*form, "combo"), c.Entry);
        } else {
            forms::qt::ExpectNoTextCutOff(*form, "combo");
        }
    }
}

TEST(QtFilterTest, FiltersBecomeQtNameFilters) {
    EXPECT_EQ(qt::QtFilter("Parameter files (*.par)|*.par|All files|*.*;*.bak"),
              "Parameter files (*.par);;All files (*.* *.bak)");
    EXPECT_EQ(qt::QtFilter(""), "");
    // Patterns a description names with semicolons are Qt's only when separated by spaces.
    EXPECT_EQ(qt::QtFilter("Icons (*.ico;*.bmp;*.png)|*.ico;*.bmp;*.png|All files (*.*)|*.*"),
              "Icons (*.ico *.bmp *.png);;All files (*.*)");
}

}  // namespace
