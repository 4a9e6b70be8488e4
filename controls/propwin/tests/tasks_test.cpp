// The task list: adding, editing, deleting and checking tasks through the note window, and the
// note window itself (closing requests, title colour, dragging and sizing).
#include <set>

#include "controls/propwin/VqTasks.h"
#include "controls/propwin/task_record.h"
#include "controls/propwin/tests/propwin_fixture.h"
#include "platform/forms/mouse_capture.h"
#include "platform/forms/text_metrics.h"
#include "platform/forms/user_input.h"

namespace {

using forms::ListItem;
using propwin::frmNote;
using propwin::VqTasks;
using runtime::Variant;

constexpr forms::KeyAscii kEscape = 27;
// The same separators as the store's records; the Tag of a task joins text, time and date with
// kBar.
const std::string kBar = "\xC2\xA6";   // ¦
const std::string kGuil = "\xC2\xAB";  // «

// The clock is fixed at 05.03.2004 14:07:30, so a new note shows "14:07" and "05.03.2004" without
// the seconds. changes counts DataChanged, the signal the tests check for which actions count as a
// change.
class TasksTest : public propwin_testing::PropWinTest {
protected:
    void SetUp() override {
        PropWinTest::SetUp();
        clock->Set({2004, 3, 5, 14, 7, 30, 0});
        host->Show();
        // The control is placed on the host after the host is shown, and its properties are set up
        // as for a new control.
        tasks = Place<VqTasks>(propwin::kTasks.ProgId, "ctlTasks");
        tasks->Extender().InitProperties();
        tasks->DataChanged.Connect([this] { ++changes; });
    }

    forms::ListView& List() { return tasks->TaskListView(); }
    frmNote& Note() {
        // EXPECT rather than ASSERT, so the missing note is reported against the test that
        // expected one.
        EXPECT_NE(tasks->Note(), nullptr);
        return *tasks->Note();
    }

    // A task as a store loads it: no key, a Tag and the first line.
    ListItem& Loaded(const std::string& text, const std::string& time = "09:30",
                     const std::string& date = "06.03.2004") {
        // Empty key, as a store loads tasks; the tests need keyless items to show that deleting
        // and opening do not mix up tasks that share an empty key.
        auto& item = List().AddItem(0, "", "");
        item.SetTag(Variant(text + "\xC2\xA6" + time + "\xC2\xA6" + date));
        item.SetSubItem(1, text);
        return item;
    }

    // Writes into the open note's text box as the user would, then closes it with Escape.
    void WriteAndClose(const std::string& text) {
        // The whole text is selected first so that typing replaces it; for an empty text,
        // backspace (key 8) removes the selection, since typing nothing would change nothing.
        auto& note = Note();
        ASSERT_TRUE(forms::user::Focus(note.ContentBox()));
        note.ContentBox().SetSelStart(0);
        note.ContentBox().SetSelLength(static_cast<int32_t>(note.ContentBox().Text().size()));
        if (text.empty())
            forms::user::Key(note, 8);  // backspace over the selection
        else
            forms::user::Type(note, text);
        forms::user::Key(note, kEscape);
    }

    void TypeAtEnd(const std::string& text) {
        // The caret goes to the end of the text, so the typed text is added after what the box
        // holds.
        auto& box = Note().ContentBox();
        ASSERT_TRUE(forms::user::Focus(box));
        box.SetSelStart(static_cast<int32_t>(box.Text().size()));
        forms::user::Type(Note(), text);
    }

    void DoubleClick(ListItem& item) {
        forms::user::Click(List());
        List().UserClickItem(item);
        forms::user::DoubleClick(List());
    }

    std::shared_ptr<VqTasks> tasks;
    int changes = 0;
};

// A new task's item exists, with a key starting "Key", while its note is open; closed empty or
// with only spaces, the item goes again, no change is counted and the delete button stays
// disabled.
TEST_F(TasksTest, ANewTaskClosedWithoutTextGoesSilently) {
    for (const std::string text : {"", "   "}) {
        SCOPED_TRACE("\"" + text + "\"");
        forms::user::Click(tasks->ButtonAddTask());
        ASSERT_EQ(List().ItemCount(), 1);
        EXPECT_TRUE(List().Item(1).Key().starts_with("Key"));
        EXPECT_TRUE(Note().Visible());
        EXPECT_EQ(Note().TimeLabel().Caption(), "14:07");
        EXPECT_EQ(Note().DateLabel().Caption(), "05.03.2004");
        WriteAndClose(text);
        EXPECT_EQ(List().ItemCount(), 0);
        EXPECT_EQ(tasks->Note(), nullptr);
        EXPECT_EQ(changes, 0);
        EXPECT_FALSE(tasks->ButtonDelTask().Enabled());
    }
}

TEST_F(TasksTest, ATaskWrittenInTheNoteShowsItsFirstLineAndKeepsTextTimeAndDate) {
    forms::user::Click(tasks->ButtonAddTask());
    // The note opened at 14:07 keeps that time however long the user writes.
    clock->Set({2004, 3, 6, 9, 0, 0, 0});
    ASSERT_TRUE(forms::user::Focus(Note().ContentBox()));
    forms::user::Type(Note(), "Call back");
    // Enter (key 13) starts a new line, stored as "\r\n"; the list then shows only "Call back",
    // the part before the '\r'.
    forms::user::Key(Note(), 13);
    forms::user::Type(Note(), "ask for the plans");
    EXPECT_EQ(Note().Content(), "Call back\r\nask for the plans");
    forms::user::Key(Note(), kEscape);

    ASSERT_EQ(List().ItemCount(), 1);
    EXPECT_EQ(List().Item(1).SubItem(1), "Call back");
    EXPECT_EQ(List().Item(1).Text(), "");
    EXPECT_EQ(List().Item(1).Tag().ToString(), "Call back\r\nask for the plans\xC2\xA6" "14:07\xC2\xA6" "05.03.2004");
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(tasks->ButtonDelTask().Enabled());
    EXPECT_EQ(tasks->Note(), nullptr);
}

// A second Add click keeps the open note and adds no second item: 2 loaded + 1 added = 3. A
// double-click unloads the open note, and its unsaved edits are lost, so the first task's Tag is
// unchanged and no change is counted.
TEST_F(TasksTest, OnlyOneNoteIsOpenAndADoubleClickReplacesItWithoutItsEdits) {
    auto& first = Loaded("Order parts");
    auto& second = Loaded("Check the sensor", "11:45", "07.03.2004");
    forms::user::Click(tasks->ButtonAddTask());
    const auto adding = tasks->Note();
    forms::user::Click(tasks->ButtonAddTask());
    EXPECT_EQ(tasks->Note(), adding);
    EXPECT_EQ(List().ItemCount(), 3);

    DoubleClick(first);
    EXPECT_FALSE(adding->IsLoaded());
    EXPECT_EQ(Note().Content(), "Order parts");
    TypeAtEnd(" today");

    DoubleClick(second);
    EXPECT_EQ(Note().Content(), "Check the sensor");
    EXPECT_EQ(Note().TimeLabel().Caption(), "11:45");
    EXPECT_EQ(Note().DateLabel().Caption(), "07.03.2004");
    EXPECT_EQ(first.Tag().ToString(), "Order parts\xC2\xA6" "09:30\xC2\xA6" "06.03.2004");
    EXPECT_EQ(changes, 0);
    // Nothing selected: a double click opens nothing.
    for (const auto& item : List().Items()) item->SetSelected(false);
    const auto open = tasks->Note();
    forms::user::DoubleClick(List());
    EXPECT_EQ(tasks->Note(), open);
}

// The three items all have empty keys. Deleting the second keeps the first task's note open with
// its unsaved "!", and only deleting the first closes it; each delete is one change.
TEST_F(TasksTest, DeletingClosesOnlyTheNoteOfTheDeletedTaskEvenAmongKeylessTasks) {
    auto& first = Loaded("Order parts");
    auto& second = Loaded("Check the sensor");
    Loaded("Paint the wall");
    DoubleClick(first);
    TypeAtEnd("!");

    List().UserClickItem(second);
    forms::user::Click(tasks->ButtonDelTask());
    EXPECT_EQ(changes, 1);
    ASSERT_NE(tasks->Note(), nullptr);
    EXPECT_EQ(Note().Content(), "Order parts!");

    List().UserClickItem(first);
    forms::user::Click(tasks->ButtonDelTask());
    EXPECT_EQ(tasks->Note(), nullptr);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(List().ItemCount(), 1);
    EXPECT_EQ(List().Item(1).SubItem(1), "Paint the wall");
    EXPECT_TRUE(tasks->ButtonDelTask().Enabled());

    // The button stays enabled, but with nothing selected a click does nothing.
    forms::user::Click(tasks->ButtonDelTask());
    EXPECT_EQ(List().ItemCount(), 1);
    EXPECT_EQ(changes, 2);

    List().UserClickItem(List().Item(1));
    forms::user::Click(tasks->ButtonDelTask());
    EXPECT_EQ(List().ItemCount(), 0);
    EXPECT_FALSE(tasks->ButtonDelTask().Enabled());
    EXPECT_EQ(changes, 3);
}

// Clearing a stored task's text deletes it and, unlike an empty new task, counts as one change.
TEST_F(TasksTest, ClearingAStoredTasksTextRemovesItAsAChange) {
    auto& task = Loaded("Order parts");
    Loaded("Check the sensor");
    DoubleClick(task);
    WriteAndClose("");
    EXPECT_EQ(List().ItemCount(), 1);
    EXPECT_EQ(List().Item(1).SubItem(1), "Check the sensor");
    EXPECT_EQ(changes, 1);
}

// Each toggle of the check mark is a change of its own, so checking and then clearing gives 2.
TEST_F(TasksTest, CheckingAndClearingADoneMarkIsAChange) {
    auto& task = Loaded("Order parts");
    List().UserCheckItem(task);
    EXPECT_TRUE(task.Checked());
    List().UserCheckItem(task);
    EXPECT_FALSE(task.Checked());
    EXPECT_EQ(changes, 2);
}

// The clock never advances here, yet each of the 1000 new tasks gets its own key, and each closed
// note with text "t" counts one change.
TEST_F(TasksTest, AThousandAddsOnOneClockTickGiveAThousandKeys) {
    std::set<std::string> keys;
    for (int i = 0; i < 1000; ++i) {
        forms::user::Click(tasks->ButtonAddTask());
        ASSERT_EQ(List().ItemCount(), i + 1);
        keys.insert(List().Item(i + 1).Key());
        tasks->Note()->SetContent("t");
        forms::user::Key(Note(), kEscape);
    }
    EXPECT_EQ(keys.size(), 1000u);
    EXPECT_EQ(changes, 1000);
}

// A task's time and date are the last two pieces of its Tag, so its text may hold "¦" itself.
TEST_F(TasksTest, ANoteOpenedAndClosedWithoutAnEditLeavesTheTagAsItWas) {
    // The Tag is split from the right: the last two pieces are the time and date, and all before
    // them is the text, kBar included. With only two pieces, the second becomes the time and the
    // date stays empty; with one, the time is empty too. Closing without an edit keeps even these
    // short Tags exactly as they were.
    const struct {
        std::string Tag, Text, Time, Date;
    } cases[] = {
        {"a" + kBar + "b" + kBar + "14:07" + kBar + "05.03.2004", "a" + kBar + "b", "14:07", "05.03.2004"},
        {"Call back\r\nsoon" + kBar + "14:07" + kBar + "05.03.2004", "Call back\r\nsoon", "14:07", "05.03.2004"},
        {kBar + kBar + "09:30" + kBar + "06.03.2004", kBar, "09:30", "06.03.2004"},
        {"x" + kBar + kBar + kBar + "y" + kBar + "09:30" + kBar + "06.03.2004", "x" + kBar + kBar + kBar + "y", "09:30", "06.03.2004"},
        // Tags a host may have set: fewer pieces than a task has.
        {"a" + kBar + "b", "a", "b", ""},
        {"only a text", "only a text", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Tag);
        List().ClearItems();
        auto& item = List().AddItem(0, "", "");
        item.SetTag(Variant(c.Tag));
        DoubleClick(item);
        EXPECT_EQ(Note().Content(), c.Text);
        EXPECT_EQ(Note().ContentBox().Text(), c.Text);
        EXPECT_EQ(Note().TimeLabel().Caption(), c.Time);
        EXPECT_EQ(Note().DateLabel().Caption(), c.Date);
        forms::user::Key(Note(), kEscape);
        EXPECT_EQ(tasks->Note(), nullptr);
        EXPECT_EQ(item.Tag().ToString(), c.Tag);
        EXPECT_EQ(item.SubItem(1), c.Text.substr(0, c.Text.find('\r')));
    }
}

// A text that holds kBar, once edited, is stored with its time and date behind it and comes
// through BuildTaskRecord and ParseTaskRecord whole, because the time and date are taken from the
// end.
TEST_F(TasksTest, AnEditedTextHoldingTheSeparatorIsStoredAndReadBackWhole) {
    auto& item = List().AddItem(0, "", "");
    item.SetTag(Variant("a" + kBar + "b" + kBar + "14:07" + kBar + "05.03.2004"));
    DoubleClick(item);
    TypeAtEnd(" c");
    forms::user::Key(Note(), kEscape);
    const std::string tag = "a" + kBar + "b c" + kBar + "14:07" + kBar + "05.03.2004";
    EXPECT_EQ(item.Tag().ToString(), tag);
    EXPECT_EQ(item.SubItem(1), "a" + kBar + "b c");

    const auto stored = propwin::ParseTaskRecord(propwin::BuildTaskRecord(List()));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].Tag, tag);
    EXPECT_EQ(stored[0].FirstLine, "a" + kBar + "b c");
    // Opened again, the note shows the text, time and date it was closed with.
    DoubleClick(item);
    EXPECT_EQ(Note().Content(), "a" + kBar + "b c");
    EXPECT_EQ(Note().TimeLabel().Caption(), "14:07");
    EXPECT_EQ(Note().DateLabel().Caption(), "05.03.2004");
}

// The record's separators would cut a task apart where it is read back: the note takes neither
// from the keyboard nor from a paste, while those its stored text already holds stay.
TEST_F(TasksTest, TheNoteTakesNoTypedOrPastedSeparator) {
    forms::user::Click(tasks->ButtonAddTask());
    ASSERT_TRUE(forms::user::Focus(Note().ContentBox()));
    // Both separators are dropped as they are typed, so "a", "b" and "c" remain.
    forms::user::Type(Note(), "a" + kGuil + "b" + kBar + "c");
    EXPECT_EQ(Note().ContentBox().Text(), "abc");
    EXPECT_EQ(Note().Content(), "abc");
    forms::user::Key(Note(), kEscape);
    EXPECT_EQ(List().Item(1).Tag().ToString(), "abc" + kBar + "14:07" + kBar + "05.03.2004");

    auto& kept = Loaded("x" + kBar + "y");
    DoubleClick(kept);
    auto& box = Note().ContentBox();
    ASSERT_TRUE(forms::user::Focus(box));
    // A paste reaches the box as its new text.
    box.SetText("x" + kBar + "y" + kBar + "p" + kGuil + "q" + kGuil + "z");
    EXPECT_EQ(box.Text(), "x" + kBar + "ypqz");
    // SelStart counts characters: x, kBar, y, p, q and z make 6, the end of the text, though kBar
    // takes two bytes; the "!" typed next lands at the end.
    EXPECT_EQ(box.SelStart(), 6);  // after what was pasted
    forms::user::Type(Note(), "!");
    EXPECT_EQ(Note().Content(), "x" + kBar + "ypqz!");
    forms::user::Key(Note(), kEscape);
    EXPECT_EQ(kept.Tag().ToString(), "x" + kBar + "ypqz!" + kBar + "09:30" + kBar + "06.03.2004");
}

// Releasing the control unloads its open note, and no frmNote remains among the loaded forms.
TEST_F(TasksTest, TheNoteGoesWithTheControl) {
    forms::user::Click(tasks->ButtonAddTask());
    const std::weak_ptr<frmNote> note = tasks->Note();
    tasks.reset();
    EXPECT_TRUE(note.expired() || !note.lock()->IsLoaded());
    for (const auto& form : forms::LoadedForms()) EXPECT_EQ(dynamic_cast<frmNote*>(form.get()), nullptr);
}

class NoteTest : public propwin_testing::PropWinTest {
protected:
    // The note stands alone here; RequestShutdown is recorded as "content|time|date", so each test
    // sees what the note would hand its owner.
    void SetUp() override {
        PropWinTest::SetUp();
        note = std::make_shared<frmNote>();
        note->SetContent("Order parts");
        note->SetCreationTime("14:07");
        note->SetCreationDate("05.03.2004");
        note->RequestShutdown.Connect([this](const std::string& content, const std::string& time,
                                             const std::string& date) { requests.push_back(content + "|" + time + "|" + date); });
        note->Show();
    }

    // Drags the grip from its middle by dx, dy twips.
    void DragGrip(float dx, float dy) {
        // The press starts at fractional twips, so where the grip lands is rounded; the case for
        // the smallest window relies on that rounding.
        auto& grip = note->Grip();
        forms::user::MouseDown(grip, 1, 0, 120.4f, 119.6f);
        forms::user::MouseMove(grip, 1, 0, 120.4f + dx, 119.6f + dy);
        forms::user::MouseUp(grip, 1, 0, 120.4f + dx, 119.6f + dy);
    }

    std::shared_ptr<frmNote> note;
    std::vector<std::string> requests;
};

// Escape with no focused control, Escape in the text box, the close label, the close box and
// closing the window each send one request, five in all; the first still carries the original
// text. Close returns false and the note stays loaded with its edit, because closing is left to
// the owner.
TEST_F(NoteTest, EscapeTheCloseBoxAndTheWindowsCloseOnlyAskTheOwner) {
    note->Show();
    forms::user::Key(*note, kEscape);  // no control has the focus: the window's own key
    forms::user::Focus(note->ContentBox());
    note->ContentBox().SetSelStart(11);
    forms::user::Type(*note, " now");
    forms::user::Key(*note, kEscape);
    forms::user::Click(note->CloseLabel());
    forms::user::Click(note->CloseBox());
    EXPECT_FALSE(forms::user::Close(*note));
    EXPECT_EQ(requests, (std::vector<std::string>{"Order parts|14:07|05.03.2004", "Order parts now|14:07|05.03.2004",
                                                  "Order parts now|14:07|05.03.2004", "Order parts now|14:07|05.03.2004",
                                                  "Order parts now|14:07|05.03.2004"}));
    EXPECT_TRUE(note->IsLoaded());
    EXPECT_EQ(note->ContentBox().Text(), "Order parts now");
}

TEST_F(NoteTest, EscapeAsksToCloseWhicheverControlHasTheFocus) {
    int focusable = 0;
    for (const auto& control : note->Controls()) {
        // Only controls that can take the focus are tried; for each one, Escape sends exactly one
        // request and leaves the text as it was.
        if (!control->CanFocus()) continue;
        SCOPED_TRACE(control->Name());
        ++focusable;
        requests.clear();
        ASSERT_TRUE(forms::user::Focus(*control));
        forms::user::Key(*note, kEscape);
        EXPECT_EQ(requests, (std::vector<std::string>{"Order parts|14:07|05.03.2004"}));
        EXPECT_EQ(note->ContentBox().Text(), "Order parts");
    }
    EXPECT_GE(focusable, 2);  // the text and the close box
}

// The date is drawn whole, and a gap of some pixels keeps the time from running into it.
TEST_F(NoteTest, TheTimeStandsApartFromTheDate) {
    // 90 twips are taken as six pixels, which puts 15 twips in a pixel.
    constexpr int32_t kSixPixels = 90;
    for (const std::string date : {"13.12.2026", "05.03.2004", "28.08.2088", "1.1.1", "31.12.1999 (copied)"}) {
        SCOPED_TRACE(date);
        note->SetCreationDate(date);
        const auto& on = note->DateLabel();
        const auto& at = note->TimeLabel();
        // The date's drawn end is its label's left plus its text width; it must fit inside the
        // label, and the time label must start at least 90 twips further right.
        const int32_t date_end = on.Left() + forms::TextWidth(on.Font(), date);
        EXPECT_LE(date_end, on.Left() + on.Width());
        EXPECT_LE(on.Left() + on.Width(), at.Left());
        EXPECT_GE(at.Left() - date_end, kSixPixels);
        EXPECT_GE(at.Left(), 1110);  // never left of where the note was designed to show it
    }
}

// At the design size, with no border, ScaleWidth equals Width at 4530, and the note has no owner
// window.
TEST_F(NoteTest, IsABorderlessWindowOutsideTheTaskBarAtItsDesignSize) {
    EXPECT_EQ(note->BorderStyle(), forms::form_border::None);
    EXPECT_FALSE(note->ShowInTaskbar());
    EXPECT_EQ(note->Width(), 4530);
    EXPECT_EQ(note->Height(), 3030);
    EXPECT_EQ(note->ScaleWidth(), 4530);
    EXPECT_EQ(note->Owner(), nullptr);
}

TEST_F(NoteTest, TheTitleShowsWhetherTheNoteIsActive) {
    const forms::Color olive = forms::RGB(0x80, 0x80, 0x00);
    // The title bar and close box must always share a colour; the helper checks that on every read
    // and returns the title bar's colour.
    const auto title = [&] {
        EXPECT_EQ(note->TitleBar().BackColor(), note->CloseBox().BackColor());
        return note->TitleBar().BackColor();
    };
    EXPECT_EQ(title(), forms::color::ActiveTitleBar);
    // Showing the host takes the activation away from the note, which turns its title olive;
    // activating the note, or the text box getting the focus again, brings back the active colour.
    host->Show();
    EXPECT_EQ(title(), olive);
    forms::user::ActivateForm(*note);
    EXPECT_EQ(title(), forms::color::ActiveTitleBar);
    forms::user::Focus(note->ContentBox());
    note->ContentBox().LostFocus();
    EXPECT_EQ(title(), olive);
    note->ContentBox().GotFocus();
    EXPECT_EQ(title(), forms::color::ActiveTitleBar);
}

TEST_F(NoteTest, APressOnTheTitleHandsTheWindowToTheSystemToMove) {
    const int32_t left = note->Left(), top = note->Top();
    // A left press on the title bar or its caption releases the mouse capture and starts a system
    // move; each drag by 300, 150 moves the note by that much, so both together give 600 and 300.
    for (forms::Control* title : {static_cast<forms::Control*>(&note->TitleBar()),
                                  static_cast<forms::Control*>(&note->CaptionLabel())}) {
        ASSERT_TRUE(forms::user::MouseDown(*title, forms::user::mouse_button::Left, 0, 100.0f, 50.0f));
        EXPECT_EQ(forms::CapturedControl(), nullptr);
        EXPECT_TRUE(note->UserMoveActive());
        EXPECT_TRUE(forms::user::DragWindow(*note, 300, 150));
        EXPECT_FALSE(note->UserMoveActive());
    }
    EXPECT_EQ(note->Left(), left + 600);
    EXPECT_EQ(note->Top(), top + 300);
    // A right press, or a press elsewhere, keeps the capture and moves nothing.
    forms::user::MouseDown(note->TitleBar(), forms::user::mouse_button::Right, 0, 100.0f, 50.0f);
    EXPECT_EQ(forms::CapturedControl(), &note->TitleBar());
    forms::user::MouseUp(note->TitleBar(), forms::user::mouse_button::Right, 0, 100.0f, 50.0f);
    EXPECT_EQ(forms::CapturedControl(), nullptr);
    forms::user::MouseDown(note->ContentBox(), forms::user::mouse_button::Left, 0, 100.0f, 50.0f);
    EXPECT_FALSE(forms::user::DragWindow(*note, 300, 150));
    EXPECT_EQ(note->Left(), left + 600);
}

TEST_F(NoteTest, TheGripSizesTheWindowAndLaysItOut) {
    struct Case {
        float Dx, Dy;
        int32_t W, H;  // expected window size afterwards
    };
    // From the design size 4530 x 3030; the grip's smallest place is 1800, 1005.
    const std::vector<Case> cases{
        {600.0f, 300.0f, 5130, 3330},    // larger
        {-1200.0f, -900.0f, 3930, 2430},  // smaller than the design
        {-2130.0f, 0.0f, 3930, 2430},    // left of 1800: ignored as a whole
        {-400.0f, -1426.0f, 3930, 2430},  // above 1005: ignored as a whole
        {-1860.0f, -1155.0f, 2070, 1275},  // exactly the smallest window, after rounding
        {-1.0f, -1.0f, 2070, 1275},        // one twip below it: ignored
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Dx) + ", " + std::to_string(c.Dy));
        DragGrip(c.Dx, c.Dy);
        const int32_t w = note->Width(), h = note->Height();
        EXPECT_EQ(w, c.W);
        EXPECT_EQ(h, c.H);
        // After each size the layout follows the window: the grip stays 30 twips from the right
        // and bottom, the border lines reach the edges, and the text box, title bar, separator,
        // close box and labels keep fixed offsets from the width and height.
        EXPECT_EQ(note->Grip().Left() + note->Grip().Width() + 30, w);
        EXPECT_EQ(note->Grip().Top() + note->Grip().Height() + 30, h);
        EXPECT_EQ(note->BorderLine('l').Y2(), h);
        EXPECT_EQ(note->BorderLine('b').Y1(), h - 15);
        EXPECT_EQ(note->BorderLine('b').Y2(), h - 15);
        EXPECT_EQ(note->BorderLine('b').X2(), w);
        EXPECT_EQ(note->BorderLine('r').Y2(), h);
        EXPECT_EQ(note->BorderLine('r').X1(), w - 15);
        EXPECT_EQ(note->BorderLine('r').X2(), w - 15);
        EXPECT_EQ(note->BorderLine('t').X2(), w);
        EXPECT_EQ(note->ContentBox().Width(), w - 120);
        EXPECT_EQ(note->ContentBox().Height(), h - 675);
        EXPECT_EQ(note->CloseBox().Left(), w - 270);
        EXPECT_EQ(note->TitleBar().Width(), w - 360);
        EXPECT_EQ(note->Separator().X2(), w - 75);
        EXPECT_EQ(note->Separator().Y1(), h - 330);
        EXPECT_EQ(note->Separator().Y2(), h - 330);
        EXPECT_EQ(note->DateLabel().Top(), h - 270);
        EXPECT_EQ(note->TimeLabel().Top(), h - 270);
    }
    // Without a press on the grip, moving over it sizes nothing.
    forms::user::MouseMove(note->Grip(), 0, 0, 900.0f, 900.0f);
    EXPECT_EQ(note->Width(), 2070);
}

}  // namespace
