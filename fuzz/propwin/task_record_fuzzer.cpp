// The task record is read from the network database, where any program may have written it:
// any bytes must give a defined list of tasks, no more than the record has pieces for, and what
// was read must store and read back the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "controls/propwin/task_record.h"
#include "platform/runtime/text_split.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto tasks = propwin::ParseTaskRecord(text);
    if (tasks.size() >= runtime::SplitText(text, propwin::kTaskSeparator).size()) __builtin_trap();

    forms::ListView list("lvwTasks");
    list.AddColumn(1, "Done", "");
    list.AddColumn(2, "Task", "");
    for (const auto& task : tasks) {
        auto& item = list.AddItem(0, "", "");
        item.SetTag(runtime::Variant(task.Tag));
        item.SetChecked(task.Done);
    }
    const auto again = propwin::ParseTaskRecord(propwin::BuildTaskRecord(list));
    if (again.size() != tasks.size()) __builtin_trap();
    for (size_t i = 0; i < tasks.size(); ++i) {
        if (again[i].Done != tasks[i].Done || again[i].Tag != tasks[i].Tag || again[i].FirstLine != tasks[i].FirstLine)
            __builtin_trap();
    }
    return 0;
}
