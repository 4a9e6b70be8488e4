#pragma once

#include <memory>
#include <string>

#include "controls/propwin/FrameControl.h"
#include "controls/propwin/frmNote.h"
#include "platform/forms/image_list.h"
#include "platform/forms/list_view.h"

namespace propwin {

// The task list of a property window: short tasks with a done mark, an add and a delete button,
// and one sticky note at a time in which a task's text is written. The host stores and loads the
// list itself (cTaskUtils) and hears every change of it as DataChanged.
//
// A task is an item of the list view: its check box is the done mark, sub-item 1 shows the first
// line of the text, and the Tag holds the whole task, "text¦hh:mm¦dd.mm.yyyy" (task_record.h).
class VqTasks : public FrameControl {
public:
    VqTasks();
    ~VqTasks() override;

    forms::CommandButton& ButtonAddTask() const;
    forms::CommandButton& ButtonDelTask() const;
    forms::ListView& TaskListView() const;
    forms::ImageList& ColumnHdrImageList() const;

    // The open note, or nullptr.
    const std::shared_ptr<frmNote>& Note() const { return mfrmNote; }

    forms::Event<> DataChanged;

protected:
    void BuildChildren() override;
    void OnTerminate() override;

private:
    void AddTask();
    void DeleteTask();
    void OpenSelectedTask();
    void OpenNote(forms::ListItem& item, const std::string& content, const std::string& time, const std::string& date);
    void NoteShutdown(const std::string& content, const std::string& time, const std::string& date);
    void CloseNote();
    std::string NewKey() const;
    forms::ListItemRef RefOf(const forms::ListItem& item) const;

    std::shared_ptr<forms::ListView> lvw_tasks_;
    std::shared_ptr<forms::ImageList> img_col_hdr_;
    std::shared_ptr<forms::CommandButton> cmd_add_task_, cmd_del_task_;
    std::shared_ptr<frmNote> mfrmNote;
    // The text the open note was opened with.
    std::string opened_with_;
    // The note closed last, kept until the next one opens: it may be closed from inside its own
    // event (Escape in its text box), which must not destroy it under the running handler.
    std::shared_ptr<frmNote> closed_note_;
};

}  // namespace propwin
