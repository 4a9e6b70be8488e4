#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/list_view.h"

// The text in which a task list is kept in an extension record:
//
//   count«flag¦text¦hh:mm¦dd.mm.yyyy«flag¦...«
//
// the number of tasks, then per task its done flag ("1" or "0"), "¦" and the list item's Tag as
// it stands, each task followed by «. Neither separator is escaped: a « or ¦ inside a task's
// text shifts the pieces when the record is read back.
namespace propwin {

inline constexpr std::string_view kTaskSeparator = "\xC2\xAB";   // «
inline constexpr std::string_view kFieldSeparator = "\xC2\xA6";  // ¦

// A task's Tag, "text¦hh:mm¦dd.mm.yyyy", taken apart.
struct TaskParts {
    std::string Text, Time, Date;
};

// The time and date are the Tag's last two pieces and the text everything before them, so a text
// that holds "¦" itself comes back whole. A Tag of fewer than three pieces gives its pieces in the
// order text, time.
TaskParts SplitTaskTag(std::string_view tag);
// The Tag of a task: SplitTaskTag's inverse.
std::string JoinTaskTag(const TaskParts& parts);
// What a list shows of a task's text: the text up to its first carriage return.
std::string FirstLine(std::string_view text);

// One task as the record holds it.
struct StoredTask {
    bool Done = false;
    std::string Tag;        // the task without its flag: text¦hh:mm¦dd.mm.yyyy
    std::string FirstLine;  // of the task's text
};

// The record's text for the items of a list view, in list order.
std::string BuildTaskRecord(const forms::ListView& items);

// The tasks of a record's text. The count in front is read as a number (its leading numeric
// part, halves to even); a negative or non-numeric count reads as 0, and no more tasks are read
// than the text holds pieces for. A flag that is no number (or True/False) leaves the task not
// done. Any text gives a defined result.
std::vector<StoredTask> ParseTaskRecord(std::string_view text);

}  // namespace propwin
