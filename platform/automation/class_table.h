#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/object.h"

namespace automation {

// The table of creatable classes of this process, by ProgID ("Library.Class") and by class id
// ("{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"); both are compared without regard to letter case,
// as the registry compares its keys.
//
// How a library's classes get into the table: each library offers one registration function
// (for example RegisterStringTokenizerClass) that calls RegisterClass for its classes and may be
// called any number of times. A program calls the functions of the libraries it links before
// it creates objects. Registration is explicit on purpose: a registrar object at namespace scope
// in a static library is dropped by the linker when nothing else in its file is referenced, and
// the class would then be missing without any sign.

using Factory = std::function<runtime::ObjectRef()>;

struct ClassEntry {
    std::string ProgId;
    std::string ClassId;
};

// Adds a class. Registering the same ProgID with the same class id again replaces the factory
// (so registration functions are idempotent); a ProgID already taken by another class id, or a
// class id by another ProgID, raises 5, as does an empty name or a missing factory.
void RegisterClass(std::string_view prog_id, std::string_view class_id, Factory factory);

// A new object of the class named by its ProgID or class id; 429 "ActiveX component can't
// create object" for a name the table does not hold or a factory that gives nothing.
runtime::ObjectRef CreateObject(std::string_view prog_id_or_class_id);

bool IsRegistered(std::string_view prog_id_or_class_id);

// The classes in the order of their first registration.
std::vector<ClassEntry> RegisteredClasses();

}  // namespace automation
