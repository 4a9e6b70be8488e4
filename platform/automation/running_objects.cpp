/*
 * Keeps one process-wide, mutex-guarded list of class names and objects, searched in order with
 * the case-insensitive SameText; registering a matching name replaces its object, and revoking
 * removes every matching entry.
 */
#include "platform/automation/running_objects.h"

#include <utility>
#include <vector>
#include <mutex>
#include <string>

#include "platform/runtime/text_case.h"

namespace automation {
namespace {

struct Table {
    std::mutex Lock;
    std::vector<std::pair<std::string, runtime::ObjectRef>> Objects;
};

Table& TheTable() {
    // A function-local static is built on first use, and C++ makes that initialisation
    // thread-safe.
    static Table table;
    return table;
}

}  // namespace

void RegisterActiveObject(std::string_view class_name, runtime::ObjectRef object) {
    auto& table = TheTable();
    std::lock_guard guard(table.Lock);
    for (auto& [name, running] : table.Objects) {
        if (runtime::SameText(name, class_name)) {
            running = std::move(object);
            return;
        }
    }
    table.Objects.emplace_back(std::string(class_name), std::move(object));
}

void RevokeActiveObject(std::string_view class_name) {
    auto& table = TheTable();
    std::lock_guard guard(table.Lock);
    std::erase_if(table.Objects, [&](const auto& entry) { return runtime::SameText(entry.first, class_name); });
}

runtime::ObjectRef GetActiveObject(std::string_view class_name) {
    auto& table = TheTable();
    std::lock_guard guard(table.Lock);
    for (const auto& [name, running] : table.Objects) {
        // The reference is copied while the lock is held, so the caller keeps the object even if
        // it is revoked right afterwards.
        if (runtime::SameText(name, class_name)) return running;
    }
    return nullptr;
}

}  // namespace automation
