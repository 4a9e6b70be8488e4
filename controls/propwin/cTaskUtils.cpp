#include "controls/propwin/cTaskUtils.h"

#include <memory>
#include <optional>
#include <string>

#include "controls/propwin/task_record.h"
#include "platform/lns/errors.h"
#include "platform/runtime/errors.h"

namespace propwin {

using runtime::Variant;

namespace {

// Dispatch ids of the extension-record collection and of a record.
constexpr automation::DispId kItem = 0;
constexpr automation::DispId kItemForWrite = 6;
constexpr automation::DispId kAdd = 4;
constexpr automation::DispId kValue1 = 4;

// Value 1 and 2 as named, any other number value 3.
automation::DispId ValueId(int16_t slot) {
    if (slot == 1 || slot == 2) return kValue1 + slot - 1;
    return kValue1 + 2;
}

std::shared_ptr<automation::Dispatch> FindRecord(automation::Dispatch& extensions, std::string_view name) {
    try {
        return automation::DispatchOf(extensions.Get(kItem, {Variant(std::string(name))}));
    } catch (const runtime::AutomationError&) {
        return nullptr;
    }
}

// The record's value as text; nullopt when the record holds no such value.
std::optional<std::string> ReadValue(automation::Dispatch& record, int16_t slot) {
    try {
        return record.Get(ValueId(slot)).ToString();
    } catch (const runtime::AutomationError& e) {
        if (e.Number == lns::err::ValueNotSet) return std::nullopt;
        // A value that cannot be read counts as empty.
        return std::string();
    }
}

int16_t Fill(forms::ListView& list, const std::string& value) {
    const auto tasks = ParseTaskRecord(value);
    for (const auto& task : tasks) {
        auto& item = list.AddItem(0, "", "");
        item.SetTag(Variant(task.Tag));
        item.SetChecked(task.Done);
        // A list without the task column shows no first line; the task itself is read.
        if (list.ColumnCount() > 1) item.SetSubItem(1, task.FirstLine);
    }
    return static_cast<int16_t>(tasks.size());
}

std::shared_ptr<automation::Dispatch> RecordForWrite(automation::Dispatch& extensions, std::string_view name) {
    const Variant key{std::string(name)};
    try {
        return automation::DispatchOf(extensions.Get(kItemForWrite, {key}));
    } catch (const runtime::AutomationError&) {
        // Not there yet: made now. A failure here reaches the caller.
        return automation::DispatchOf(extensions.Get(kAdd, {key}));
    }
}

forms::ListView& ListArgument(std::span<Variant> args) {
    auto list = runtime::ObjectAs<forms::ListView>(automation::Argument(args, 0));
    if (!list) runtime::Raise(runtime::err::ObjectNotSet);
    return *list;
}

automation::Dispatch& ExtensionsArgument(std::span<Variant> args) {
    return *automation::DispatchOf(automation::Argument(args, 1));
}

// The collection a read looks its record up in; nullptr when it is Nothing or no collection at
// all, in which no record can be found, so the read ends as on a missing record.
std::shared_ptr<automation::Dispatch> CollectionToRead(std::span<Variant> args) {
    Variant& collection = automation::Argument(args, 1);
    try {
        return automation::DispatchOf(collection);
    } catch (const runtime::AutomationError&) {
        return nullptr;
    }
}

std::string NameArgument(std::span<Variant> args) {
    if (args.size() < 3 || args[2].IsMissing()) return std::string(cTaskUtils::kTaskRecordName);
    return args[2].ToString();
}

int16_t SlotArgument(std::span<Variant> args) {
    if (args.size() < 4 || args[3].IsMissing()) return 1;
    return args[3].ToInt16();
}

}  // namespace

cTaskUtils::cTaskUtils() {
    AddMethod("VqReadTask", 1, [](auto args) {
        auto& list = ListArgument(args);
        const auto records = CollectionToRead(args);
        return Variant(records ? VqReadTask(list, *records) : int16_t{0});
    });
    AddMethod("VqAddTask", 2, [](auto args) {
        VqAddTask(ListArgument(args), ExtensionsArgument(args));
        return Variant();
    });
    AddMethod("VqReadTaskEx", 3, [](auto args) {
        auto& list = ListArgument(args);
        const auto records = CollectionToRead(args);
        return Variant(records ? VqReadTaskEx(list, *records, NameArgument(args), SlotArgument(args)) : int16_t{0});
    });
    AddMethod("VqAddTaskEx", 4, [](auto args) {
        VqAddTaskEx(ListArgument(args), ExtensionsArgument(args), NameArgument(args), SlotArgument(args));
        return Variant();
    });
}

int16_t cTaskUtils::VqReadTask(forms::ListView& ListViewCollection, automation::Dispatch& ExtensionsCollection) {
    const auto record = FindRecord(ExtensionsCollection, kTaskRecordName);
    if (!record) return 0;
    ListViewCollection.ClearItems();
    const auto value = ReadValue(*record, 1);
    if (!value) return 0;
    return Fill(ListViewCollection, *value);
}

void cTaskUtils::VqAddTask(const forms::ListView& ListViewCollection, automation::Dispatch& ExtensionsCollection) {
    VqAddTaskEx(ListViewCollection, ExtensionsCollection, kTaskRecordName, 1);
}

int16_t cTaskUtils::VqReadTaskEx(forms::ListView& ListViewCollection, automation::Dispatch& ExtensionsCollection,
                                 std::string_view ExtensionName, int16_t ExtValueSlot) {
    const auto record = FindRecord(ExtensionsCollection, ExtensionName);
    if (!record) return 0;
    const auto value = ReadValue(*record, ExtValueSlot);
    if (!value) return 0;
    ListViewCollection.ClearItems();
    return Fill(ListViewCollection, *value);
}

void cTaskUtils::VqAddTaskEx(const forms::ListView& ListViewCollection, automation::Dispatch& ExtensionsCollection,
                             std::string_view ExtensionName, int16_t ExtValueSlot) {
    const std::string value = BuildTaskRecord(ListViewCollection);
    RecordForWrite(ExtensionsCollection, ExtensionName)->Let(ValueId(ExtValueSlot), Variant(value));
}

}  // namespace propwin
