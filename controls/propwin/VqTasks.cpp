#include "controls/propwin/VqTasks.h"

#include "controls/propwin/M_Utils.h"
#include "controls/propwin/task_record.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/errors.h"

namespace propwin {

using runtime::Variant;

namespace {

constexpr int32_t kHighestKeyNumber = 2147483646;

// Runs a step whose failure is skipped, as the note's close request does with each of its steps.
template <class F>
void Skipping(F step) {
    try {
        step();
    } catch (const runtime::AutomationError&) {
    }
}

}  // namespace

VqTasks::VqTasks() : FrameControl(kTasks, {std::string(kPutTextHere) + "  ", kPutTextHere, 1770}) {
    AddObjectMember("ButtonAddTask", 5, [this]() -> forms::Control& { return ButtonAddTask(); });
    AddObjectMember("ButtonDelTask", 6, [this]() -> forms::Control& { return ButtonDelTask(); });
    AddObjectMember("TaskListView", 7, [this]() -> forms::Control& { return TaskListView(); });
    AddObjectMember("ColumnHdrImageList", 8, [this]() -> forms::Control& { return ColumnHdrImageList(); });
    AddTagMember("AddButtonTag", 9, [this]() -> forms::Control& { return ButtonAddTask(); });
    AddTagMember("DelButtonTag", 10, [this]() -> forms::Control& { return ButtonDelTask(); });
    AddFontMember(11);
}

VqTasks::~VqTasks() {
    // The control ends: its note goes with it.
    try {
        CloseNote();
    } catch (...) {
    }
}

void VqTasks::OnTerminate() {
    // The container closes: the note, a window of its own, goes with the control (dropping what
    // was typed since it opened, as any close but its own request does), so that the container's
    // end is the program's end.
    Skipping([&] { CloseNote(); });
}

void VqTasks::BuildChildren() {
    img_col_hdr_ = AddChild<forms::ImageList>("imgColHdr");
    img_col_hdr_->SetVisible(false);

    lvw_tasks_ = AddChild<forms::ListView>("lvwTasks");
    lvw_tasks_->Move(255, 600, 3660, 1365);
    lvw_tasks_->SetView(3);
    lvw_tasks_->SetCheckboxes(true);
    lvw_tasks_->SetFullRowSelect(true);
    lvw_tasks_->SetHideSelection(false);
    lvw_tasks_->SetColumnHeaderIcons(img_col_hdr_.get());
    // The first column holds only the check box (the item's own text stays empty), the second
    // the first line of the task.
    lvw_tasks_->AddColumn(1, "Done", "", 330);
    lvw_tasks_->AddColumn(2, "Task", "", 3180);

    // 1080 twips rather than 1035: "hinzufügen" needs the style's margins around it to fit.
    cmd_add_task_ = AddChild<forms::CommandButton>("cmdAddTask");
    cmd_add_task_->Move(1695, 2055, 1080, 345);
    cmd_add_task_->SetCaption("hinzufügen");
    cmd_del_task_ = AddChild<forms::CommandButton>("cmdDelTask");
    cmd_del_task_->Move(2835, 2055, 1080, 345);
    cmd_del_task_->SetCaption("entfernen");
    cmd_del_task_->SetEnabled(false);

    TakesFont(*lvw_tasks_);
    TakesFont(*cmd_add_task_);
    TakesFont(*cmd_del_task_);
    PersistTag("AddButtonTag", *cmd_add_task_);
    PersistTag("DelButtonTag", *cmd_del_task_);

    cmd_add_task_->Click.Connect(WhileAlive([this] { AddTask(); }));
    cmd_del_task_->Click.Connect(WhileAlive([this] { DeleteTask(); }));
    lvw_tasks_->DblClick.Connect(WhileAlive([this] { OpenSelectedTask(); }));
    lvw_tasks_->ItemClick.Connect(WhileAlive([this](forms::ListItem&) { cmd_del_task_->SetEnabled(true); }));
    lvw_tasks_->ItemCheck.Connect(WhileAlive([this](forms::ListItem&) { DataChanged(); }));
}

forms::CommandButton& VqTasks::ButtonAddTask() const {
    Extender();
    return *cmd_add_task_;
}

forms::CommandButton& VqTasks::ButtonDelTask() const {
    Extender();
    return *cmd_del_task_;
}

forms::ListView& VqTasks::TaskListView() const {
    Extender();
    return *lvw_tasks_;
}

forms::ImageList& VqTasks::ColumnHdrImageList() const {
    Extender();
    return *img_col_hdr_;
}

std::string VqTasks::NewKey() const {
    // The list refuses a key twice; a number drawn before is drawn again.
    for (;;) {
        std::string key = "Key" + std::to_string(M_Utils::RandomNumber(0, kHighestKeyNumber));
        if (lvw_tasks_->FindItem(key) == nullptr) return key;
    }
}

forms::ListItemRef VqTasks::RefOf(const forms::ListItem& item) const {
    for (const auto& ref : lvw_tasks_->Items())
        if (ref.get() == &item) return ref;
    runtime::Raise(runtime::err::ObjectNotSet);
}

void VqTasks::AddTask() {
    if (mfrmNote) return;
    auto& item = lvw_tasks_->AddItem(0, NewKey(), "");
    const runtime::DateTime now = runtime::CurrentClock().Now();
    // The item becomes a task only when its note is closed with a text.
    OpenNote(item, "", runtime::Format(now, "hh:mm"), runtime::Format(now, "dd.mm.yyyy"));
}

void VqTasks::DeleteTask() {
    forms::ListItem* selected = lvw_tasks_->SelectedItem();
    // The button stays enabled after a delete that leaves items: with none selected it does nothing.
    if (selected == nullptr) return;
    if (mfrmNote && mfrmNote->CheckZombie(selected)) CloseNote();
    lvw_tasks_->RemoveItem(selected->Index());
    if (lvw_tasks_->ItemCount() == 0) cmd_del_task_->SetEnabled(false);
    if (lvw_tasks_->CanFocus()) lvw_tasks_->SetFocus();
    DataChanged();
}

void VqTasks::OpenSelectedTask() {
    forms::ListItem* selected = lvw_tasks_->SelectedItem();
    if (selected == nullptr) return;
    // The open note goes without keeping what was typed since it opened.
    if (mfrmNote) CloseNote();
    const TaskParts task = SplitTaskTag(selected->Tag().ToString());
    OpenNote(*selected, task.Text, task.Time, task.Date);
}

void VqTasks::OpenNote(forms::ListItem& item, const std::string& content, const std::string& time,
                       const std::string& date) {
    auto note = std::make_shared<frmNote>();
    note->SetListViewItem(RefOf(item));
    note->SetCreationTime(time);
    note->SetCreationDate(date);
    note->SetContent(content);
    note->RequestShutdown.Connect(
        WhileAlive([this](const std::string& text, const std::string& at, const std::string& on) {
            NoteShutdown(text, at, on);
        }));
    closed_note_.reset();
    opened_with_ = content;
    mfrmNote = note;
    note->Show(forms::FormShow::Modeless);
}

void VqTasks::NoteShutdown(const std::string& content, const std::string& time, const std::string& date) {
    if (!mfrmNote) return;
    const forms::ListItemRef item = mfrmNote->ListViewItem();
    const auto in_list = [&] { return item && item->View() == lvw_tasks_.get(); };
    if (content.find_first_not_of(' ') == std::string::npos) {
        // A task that had a text before (it was stored) is removed as a change the host must
        // store; a new item that never had one just goes.
        const bool was_task = in_list() && !item->Tag().ToString().empty();
        Skipping([&] {
            if (in_list()) lvw_tasks_->RemoveItem(item->Index());
        });
        Skipping([&] { CloseNote(); });
        if (was_task) DataChanged();
        return;
    }
    Skipping([&] {
        if (in_list()) item->SetSubItem(1, FirstLine(content));
    });
    // A note closed as it was opened leaves its task as it stands, whatever shape its Tag has.
    Skipping([&] {
        if (in_list() && content != opened_with_) item->SetTag(Variant(JoinTaskTag({content, time, date})));
    });
    Skipping([&] { cmd_del_task_->SetEnabled(true); });
    Skipping([&] { CloseNote(); });
    DataChanged();
}

void VqTasks::CloseNote() {
    if (!mfrmNote) return;
    closed_note_ = std::move(mfrmNote);
    mfrmNote.reset();
    forms::Unload(*closed_note_);
}

}  // namespace propwin
