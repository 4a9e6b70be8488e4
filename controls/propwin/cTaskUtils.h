#pragma once

#include <cstdint>
#include <string_view>

#include "platform/automation/dispatch.h"
#include "platform/forms/list_view.h"

namespace propwin {

// Keeps the task list of VqTasks in an extension record of the network database and loads it
// back. The host hands over the list view whose items are the tasks and the extension-record
// collection of whichever object it keeps them on (network, device, LonMark object). The record
// is reached late-bound through the collection's automation interface, so any collection that
// answers the record accesses will do.
//
// The members keep no state and are called without an object; an object (created by its
// registered name) answers them late-bound. There a read given no collection (Nothing) finds no
// record: it reads 0 tasks and leaves the list as it was.
class cTaskUtils : public automation::DispatchTable {
public:
    static constexpr std::string_view kTaskRecordName = "5183C07-61539_Mavik3_Tasks";

    cTaskUtils();

    // Loads the tasks from value 1 of the task record; the number of tasks read. Without the
    // record the list stays as it was (0); with the record but no value 1 the list is left
    // empty (0).
    static int16_t VqReadTask(forms::ListView& ListViewCollection, automation::Dispatch& ExtensionsCollection);
    // Stores the list in value 1 of the task record, making the record when it is missing. A
    // failure of the network database reaches the caller; the record then keeps what it held.
    static void VqAddTask(const forms::ListView& ListViewCollection, automation::Dispatch& ExtensionsCollection);
    // As VqReadTask, with another record and value (1 and 2 select those values, any other
    // number value 3); a record without the value leaves the list as it was.
    static int16_t VqReadTaskEx(forms::ListView& ListViewCollection, automation::Dispatch& ExtensionsCollection,
                                std::string_view ExtensionName = kTaskRecordName, int16_t ExtValueSlot = 1);
    static void VqAddTaskEx(const forms::ListView& ListViewCollection, automation::Dispatch& ExtensionsCollection,
                            std::string_view ExtensionName = kTaskRecordName, int16_t ExtValueSlot = 1);
};

}  // namespace propwin
