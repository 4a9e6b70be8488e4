#include "controls/propwin/task_record.h"

#include <algorithm>

#include "platform/runtime/convert.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/text_split.h"
#include "platform/runtime/variant.h"

namespace propwin {

namespace {

// The count in front of the tasks, at most `available`.
size_t TaskCount(std::string_view text, size_t available) {
    double count = 0.0;
    try {
        count = runtime::Val(text);
    } catch (const runtime::AutomationError&) {
        return 0;  // beyond any number ("1e999"): no count
    }
    if (!(count > 0.5)) return 0;  // negative, zero, halves down to 0, or no number
    // Beyond the 16-bit range, as beyond the pieces, only the tasks present are read.
    if (count >= 32767.5) return available;
    return std::min(available, static_cast<size_t>(runtime::CInt(count)));
}

bool FlagIsSet(std::string_view flag) {
    try {
        return runtime::Variant(std::string(flag)).ToBool();
    } catch (const runtime::AutomationError&) {
        return false;
    }
}

StoredTask ParseTask(std::string_view piece) {
    StoredTask task;
    const size_t flag_end = piece.find(kFieldSeparator);
    task.Done = FlagIsSet(piece.substr(0, flag_end));
    if (flag_end == std::string_view::npos) return task;
    const std::string_view tag = piece.substr(flag_end + kFieldSeparator.size());
    task.Tag = std::string(tag);
    task.FirstLine = FirstLine(SplitTaskTag(tag).Text);
    return task;
}

}  // namespace

TaskParts SplitTaskTag(std::string_view tag) {
    const std::vector<std::string_view> pieces = runtime::SplitText(tag, kFieldSeparator);
    TaskParts parts;
    if (pieces.size() < 3) {
        parts.Text = std::string(pieces[0]);
        if (pieces.size() == 2) parts.Time = std::string(pieces[1]);
        return parts;
    }
    const std::string_view time = pieces[pieces.size() - 2];
    const std::string_view date = pieces.back();
    // The text ends where the separator in front of the time begins.
    parts.Text = std::string(tag.substr(0, static_cast<size_t>(time.data() - tag.data()) - kFieldSeparator.size()));
    parts.Time = std::string(time);
    parts.Date = std::string(date);
    return parts;
}

std::string JoinTaskTag(const TaskParts& parts) {
    std::string tag = parts.Text;
    tag += kFieldSeparator;
    tag += parts.Time;
    tag += kFieldSeparator;
    tag += parts.Date;
    return tag;
}

std::string FirstLine(std::string_view text) { return std::string(text.substr(0, text.find('\r'))); }

std::string BuildTaskRecord(const forms::ListView& items) {
    std::string text = std::to_string(items.ItemCount());
    text += kTaskSeparator;
    for (const auto& item : items.Items()) {
        text += item->Checked() ? "1" : "0";
        text += kFieldSeparator;
        text += item->Tag().ToString();
        text += kTaskSeparator;
    }
    return text;
}

std::vector<StoredTask> ParseTaskRecord(std::string_view text) {
    std::vector<std::string_view> pieces = runtime::SplitText(text, kTaskSeparator);
    // The « after the last task leaves an empty piece that is no task.
    if (pieces.size() > 1 && pieces.back().empty()) pieces.pop_back();
    const size_t count = TaskCount(pieces.front(), pieces.size() - 1);
    std::vector<StoredTask> tasks;
    tasks.reserve(count);
    for (size_t i = 1; i <= count; ++i) tasks.push_back(ParseTask(pieces[i]));
    return tasks;
}

}  // namespace propwin
