#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/lns/lns.h"
#include "platform/lns/object.h"

// The small LNS operations that the session, the window frame and the device layers share.
namespace M_LNS_Utilities {

// Whether the device (the session's own device when `AppDevice` is null) answers its test.
// The answer of the last real test stands for 10 seconds on the monotonic clock; `Force` tests
// again at once, and a program that never tested always tests.
bool DeviceIsAccessible(const std::shared_ptr<lns::AppDevice>& AppDevice, bool Force);
// Why the last real test failed, as the device said it ("The device "Switch 1" does not
// answer"); empty after a test the device answered.
const std::string& LastTestFailure();

// The first object of class `ClassId` above `Object`, walking "Parent"; null when none.
lns::LnsObjectRef FindParentByClassId(const lns::LnsObjectRef& Object, int16_t ClassId);

// The look-ups of a property or variable by the indices the plug-in INI section gives for its
// name in the device template's table. Found null: a missing name goes to the error manager as
// error 10000. The result argument stays unchanged when nothing is found.
void FetchNvCp(const std::string& CpName, const std::string& Section,
               const std::shared_ptr<lns::LonMarkObject>& LonmarkObject,
               std::shared_ptr<lns::ConfigProperty>& ConfigProperty, bool* Found = nullptr);
// Like FetchNvCp, but always among the object's own properties: a property the INI places on
// one of the object's variables is taken from the object's own list by the same index.
void FetchLmoCp(const std::string& CpName, const std::string& Section,
                const std::shared_ptr<lns::LonMarkObject>& LonmarkObject,
                std::shared_ptr<lns::ConfigProperty>& ConfigProperty, bool* Found = nullptr);
void FetchDevCp(const std::string& CpName, const std::string& Section,
                const std::shared_ptr<lns::AppDevice>& AppDevice,
                std::shared_ptr<lns::ConfigProperty>& ConfigProperty, bool* Found = nullptr);
void FetchDevNv(const std::string& NvName, const std::string& Section,
                const std::shared_ptr<lns::AppDevice>& AppDevice,
                std::shared_ptr<lns::NetworkVariable>& NetworkVariable, bool* Found = nullptr);
void FetchNv(const std::string& NvName, const std::string& Section,
             const std::shared_ptr<lns::LonMarkObject>& LonmarkObject,
             std::shared_ptr<lns::NetworkVariable>& NetworkVariable, bool* Found = nullptr);

// The plug-in's entry in the plug-in registry: written at every ending, removed on "UNREG".
void Register();
void Unregister();

// Forgets the last device test (for tests).
void ResetDeviceTestCache();

}  // namespace M_LNS_Utilities
