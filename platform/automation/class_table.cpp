/*
 * Keeps a process-wide table of creatable classes, each known by a ProgID and a class id that are
 * matched without regard to case, together with a factory that builds its objects. Registering
 * either adds an entry or replaces the factory of the single entry holding both names.
 * CreateObject falls back to a server program when no entry matches, and every access to the table
 * holds its mutex.
 */
#include "platform/automation/class_table.h"
#include "platform/automation/remote.h"

#include <mutex>

#include "platform/runtime/errors.h"
#include "platform/runtime/text_case.h"

namespace automation {
namespace {

struct Registered {
    ClassEntry Names;
    Factory Create;
};

struct Table {
    std::mutex Lock;
    std::vector<Registered> Classes;
};

// A function-local static, built on first use, so it exists whichever caller reaches it first.
Table& TheTable() {
    static Table table;
    return table;
}

// Linear search in which the first entry whose ProgID or class id matches wins.
Registered* Find(Table& table, std::string_view name) {
    for (auto& entry : table.Classes) {
        if (runtime::SameText(entry.Names.ProgId, name) || runtime::SameText(entry.Names.ClassId, name)) {
            return &entry;
        }
    }
    return nullptr;
}

[[noreturn]] void RaiseCannotCreate(std::string_view name) {
    runtime::Raise(runtime::err::CannotCreateObject,
                   runtime::ErrorText(runtime::err::CannotCreateObject) + " (" + std::string(name) + ")");
}

}  // namespace

void RegisterClass(std::string_view prog_id, std::string_view class_id, Factory factory) {
    if (prog_id.empty() || class_id.empty() || !factory) {
        runtime::RaiseAbout(runtime::err::InvalidCall,
                            "a class needs a ProgID, a class id and a factory");
    }
    auto& table = TheTable();
    std::lock_guard guard(table.Lock);
    Registered* by_prog_id = nullptr;
    Registered* by_class_id = nullptr;
    for (auto& entry : table.Classes) {
        if (runtime::SameText(entry.Names.ProgId, prog_id)) by_prog_id = &entry;
        if (runtime::SameText(entry.Names.ClassId, class_id)) by_class_id = &entry;
    }
    // Each name must lead to the same entry or to none: registering ("A", "{1}") while "A" is held
    // with "{2}" finds an entry for A but none for {1}, and is refused.
    if (by_prog_id != by_class_id) {
        runtime::RaiseAbout(runtime::err::InvalidCall, std::string(prog_id) + " " +
                                                           std::string(class_id) +
                                                           " is registered under other names");
    }
    // Both names already belong to one entry, so only its factory is replaced and the table keeps
    // its size.
    if (by_prog_id != nullptr) {
        by_prog_id->Create = std::move(factory);
        return;
    }
    table.Classes.push_back({{std::string(prog_id), std::string(class_id)}, std::move(factory)});
}

runtime::ObjectRef CreateObject(std::string_view prog_id_or_class_id) {
    Factory factory;
    {
        auto& table = TheTable();
        std::lock_guard guard(table.Lock);
        // The factory is copied so that the lock can be released before it runs.
        if (Registered* entry = Find(table, prog_id_or_class_id)) factory = entry->Create;
    }
    // The factory runs outside the lock: it may create further objects itself.
    if (!factory) {
        // Not a class of this process: perhaps one of a registered server program.
        if (runtime::ObjectRef remote = remote::CreateServerObject(prog_id_or_class_id)) return remote;
        RaiseCannotCreate(prog_id_or_class_id);
    }
    runtime::ObjectRef object = factory();
    // A factory that returns null counts as a failed creation.
    if (!object) RaiseCannotCreate(prog_id_or_class_id);
    return object;
}

// Looks only at the table, not at the server programs that CreateObject would also try.
bool IsRegistered(std::string_view prog_id_or_class_id) {
    auto& table = TheTable();
    std::lock_guard guard(table.Lock);
    return Find(table, prog_id_or_class_id) != nullptr;
}

// Copies the names in registration order, so the caller holds no reference into the locked table.
std::vector<ClassEntry> RegisteredClasses() {
    auto& table = TheTable();
    std::lock_guard guard(table.Lock);
    std::vector<ClassEntry> entries;
    for (const auto& entry : table.Classes) entries.push_back(entry.Names);
    return entries;
}

}  // namespace automation
