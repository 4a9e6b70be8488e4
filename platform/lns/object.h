#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/automation/dispatch.h"
#include "platform/runtime/variant.h"

namespace lns {

// Class numbers answered by "ClassId". The walk from a LonMark object to its device, system and
// network relies on 28, 7, 3 and 1; the others only have to be distinct.
namespace class_id {
inline constexpr int16_t ObjectServer = 0;
inline constexpr int16_t Network = 1;
inline constexpr int16_t Networks = 2;
inline constexpr int16_t System = 3;
inline constexpr int16_t Systems = 4;
inline constexpr int16_t Subsystem = 5;
inline constexpr int16_t Subsystems = 6;
inline constexpr int16_t AppDevice = 7;
inline constexpr int16_t AppDevices = 8;
inline constexpr int16_t NetworkVariable = 10;
inline constexpr int16_t NetworkVariables = 11;
inline constexpr int16_t ConfigProperty = 12;
inline constexpr int16_t ConfigProperties = 13;
inline constexpr int16_t DeviceTemplate = 14;
inline constexpr int16_t DeviceTemplates = 15;
inline constexpr int16_t Interface = 16;
inline constexpr int16_t TemplateLibrary = 17;
inline constexpr int16_t Channel = 18;
inline constexpr int16_t DetailInfo = 19;
inline constexpr int16_t NvField = 20;
inline constexpr int16_t LonMarkObject = 28;
inline constexpr int16_t LonMarkObjects = 29;
inline constexpr int16_t Extension = 40;
inline constexpr int16_t Extensions = 41;
inline constexpr int16_t ComponentApp = 42;
inline constexpr int16_t ComponentApps = 43;
}  // namespace class_id

class LnsObject;

// A member an object offers to late-bound callers (by name or dispatch id).
struct LateBoundMember {
    const char* Name;
    std::function<runtime::Variant(LnsObject& self, std::span<runtime::Variant> args)> Get;
    // Empty for a member that cannot be assigned.
    std::function<void(LnsObject& self, std::span<runtime::Variant> args,
                       const runtime::Variant& value)>
        Let;
    // The dispatch id callers that go by number use (kByPosition: 10, 11, ... in table order).
    // Fixed ids lie below 10 and never take 1 (ClassId) or 2 (Parent).
    automation::DispId Id = kByPosition;
    static constexpr automation::DispId kByPosition = -1;
};
using LateBoundTable = std::vector<LateBoundMember>;

// Every object of the object server: it knows its class and the object above it, so that a
// caller can walk from any object up to the network. Late-bound callers reach "ClassId" and
// "Parent" of every object, and the members of each class's table, by name.
class LnsObject : public automation::Dispatch {
public:
    virtual int16_t ClassId() const = 0;
    // The object that holds this one; nullptr above the object server.
    virtual std::shared_ptr<LnsObject> Parent() const = 0;

    automation::DispId IdOfName(std::string_view name) const override;
    runtime::Variant Invoke(automation::DispId id, automation::InvokeKind kind,
                            std::span<runtime::Variant> args,
                            const runtime::Variant& value) override;

protected:
    // The class's own late-bound members; their dispatch ids are 10, 11, ... in table order
    // unless a member fixes its own. Dispatch id 0, the default member, is "Item" when the
    // class has one.
    virtual const LateBoundTable& LateBound() const;

private:
    const LateBoundMember* MemberOfId(automation::DispId id) const;
};

using LnsObjectRef = std::shared_ptr<LnsObject>;

class ObjectServer;
class Networks;
class Network;
class System;
class Subsystem;
class TemplateLibrary;
class AppDevice;
class DeviceInterface;
class DeviceTemplate;
class Channel;
class DetailInfo;
class LonMarkObject;
class ConfigProperty;
class NetworkVariable;
class NvField;
class Extension;
class Extensions;
class ComponentApp;
class ComponentApps;
class NetworkDb;

}  // namespace lns
