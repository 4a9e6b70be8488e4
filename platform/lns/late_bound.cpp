// The members each class of the model offers to late-bound callers, under the names callers
// read them by.
#include <climits>

#include "platform/lns/lns.h"

namespace lns {

namespace {

using runtime::Variant;
using Args = std::span<Variant>;

// Wraps a getter as a member with no writer, since the third part is left empty. The reader
// downcasts `self` with static_cast, so it must only run on an object that really is a T. Whatever
// `read` returns becomes a Variant through its constructor, so the getter's type decides the
// Variant's kind.
template <class T, class F>
LateBoundMember ReadOnly(const char* name, F read) {
    return {name, [read](LnsObject& self, Args args) { return Variant(read(static_cast<T&>(self), args)); },
            {}};
}

// Like ReadOnly, plus a writer that passes the arguments and the new value on. The writer has no
// result, so a setter's own return value, if it has one, is dropped.
template <class T, class F, class W>
LateBoundMember ReadWrite(const char* name, F read, W write) {
    return {name, [read](LnsObject& self, Args args) { return Variant(read(static_cast<T&>(self), args)); },
            [write](LnsObject& self, Args args, const Variant& value) {
                write(static_cast<T&>(self), args, value);
            }};
}

// A method without a result.
template <class T, class F>
LateBoundMember Action(const char* name, F run) {
    // Only the method's effects matter, so the reader returns an empty Variant after running it.
    // This lets an action sit in the same table shape as a property getter.
    return {name, [run](LnsObject& self, Args args) {
                run(static_cast<T&>(self), args);
                return Variant();
            },
            {}};
}

// A member that callers reach by a fixed dispatch id.
LateBoundMember WithId(LateBoundMember member, automation::DispId id) {
    // `member` is taken by value, so only the returned copy carries the id. Members never passed
    // through here keep whatever Id a LateBoundMember starts with.
    member.Id = id;
    return member;
}

// An extension value as a late-bound caller sees it: a value never set raises, so a caller can
// tell "no value" from an empty text.
Variant ExtensionValueOut(const ExtValue& value) {
    if (const auto* i = std::get_if<int64_t>(&value)) {
        // An integer within the 32-bit range comes back as a 32-bit integer and a wider one as a
        // double. For example, 5000000000 is above INT32_MAX (2147483647), so it is returned as
        // 5e9.
        if (*i >= INT32_MIN && *i <= INT32_MAX) return Variant(static_cast<int32_t>(*i));
        return Variant(static_cast<double>(*i));
    }
    if (const auto* r = std::get_if<double>(&value)) return Variant(*r);
    if (const auto* t = std::get_if<std::string>(&value)) return Variant(*t);
    // Reached only when the value holds none of the three alternatives. That is how an unset value
    // looks, since ExtensionValueIn stores an Empty variant as std::monostate.
    Fail(err::ValueNotSet, "The extension record holds no such value");
}

// The reverse mapping: Empty clears the value, and every integral kind, Boolean included, is
// stored as the 64-bit widening of ToInt32. Both floating kinds are stored as double, and any
// other kind as its ToString text. Integers enter through ToInt32, so an integer written through
// here always takes the 32-bit branch of ExtensionValueOut when read back.
ExtValue ExtensionValueIn(const Variant& value) {
    switch (value.kind()) {
        case Variant::Kind::Empty: return std::monostate{};
        case Variant::Kind::Boolean:
        case Variant::Kind::Integer:
        case Variant::Kind::Long:
        case Variant::Kind::Byte: return static_cast<int64_t>(value.ToInt32());
        case Variant::Kind::Single:
        case Variant::Kind::Double: return value.ToDouble();
        default: return value.ToString();
    }
}

// The getter and setter are template arguments rather than captures, so both lambdas are
// captureless. One instantiation serves each of Value1, Value2 and Value3, each with its own
// dispatch id.
template <ExtValue (Extension::*Read)() const, void (Extension::*Write)(const ExtValue&)>
LateBoundMember ExtensionValue(const char* name, automation::DispId id) {
    return WithId(ReadWrite<Extension>(
                      name, [](Extension& o, Args) { return ExtensionValueOut((o.*Read)()); },
                      [](Extension& o, Args, const Variant& v) { (o.*Write)(ExtensionValueIn(v)); }),
                  id);
}

}  // namespace

// Every LateBound in this file keeps its table in a function-local static. C++ runs that
// initialisation once, even with threads, on the first call, and the table is then shared by all
// objects of the class. The returned reference stays valid for the rest of the program. RemoteFlag
// is the only member here given a fixed dispatch id.
const LateBoundTable& ObjectServer::LateBound() const {
    static const LateBoundTable table{
        ReadOnly<ObjectServer>("Networks", [](ObjectServer& o, Args) { return o.Networks(); }),
        ReadOnly<ObjectServer>("Version", [](ObjectServer& o, Args) { return o.Version(); }),
        // Callers read the remote flag by its number.
        WithId(ReadOnly<ObjectServer>("RemoteFlag", [](ObjectServer& o, Args) { return o.RemoteFlag(); }), 9),
        ReadOnly<ObjectServer>("ComponentApps", [](ObjectServer& o, Args) { return o.ComponentApps(); }),
    };
    return table;
}

const LateBoundTable& Networks::LateBound() const {
    static const LateBoundTable table{
        ReadOnly<Networks>("Count", [](Networks& o, Args) { return o.Count(); }),
        ReadOnly<Networks>("Item", [](Networks& o, Args a) {
            const auto& key = automation::Argument(a, 0);
            // A String key looks a network up by name. Any other kind is converted with ToInt32
            // and goes to the numeric Item overload, so Item("2") asks for a network named "2"
            // while Item(2) uses the number.
            return key.kind() == Variant::Kind::String ? o.Item(key.ToString()) : o.Item(key.ToInt32());
        }),
    };
    return table;
}

const LateBoundTable& Network::LateBound() const {
    static const LateBoundTable table{
        ReadOnly<Network>("Name", [](Network& o, Args) { return o.Name(); }),
        ReadOnly<Network>("Systems", [](Network& o, Args) { return o.Systems(); }),
        ReadOnly<Network>("Extensions", [](Network& o, Args) { return o.Extensions(); }),
    };
    return table;
}

const LateBoundTable& System::LateBound() const {
    // The three transaction actions ignore their arguments and forward straight to System. Whether
    // Commit or Cancel without a Start raises is decided by System, not by this table.
    static const LateBoundTable table{
        ReadOnly<System>("Name", [](System& o, Args) { return o.Name(); }),
        ReadOnly<System>("DomainId", [](System& o, Args) { return o.DomainId(); }),
        ReadOnly<System>("Subsystems", [](System& o, Args) { return o.Subsystems(); }),
        ReadOnly<System>("TemplateLibrary", [](System& o, Args) { return o.TemplateLibrary(); }),
        ReadOnly<System>("ComponentApps", [](System& o, Args) { return o.ComponentApps(); }),
        ReadOnly<System>("Extensions", [](System& o, Args) { return o.Extensions(); }),
        Action<System>("StartTransaction", [](System& o, Args) { o.StartTransaction(); }),
        Action<System>("CommitTransaction", [](System& o, Args) { o.CommitTransaction(); }),
        Action<System>("CancelTransaction", [](System& o, Args) { o.CancelTransaction(); }),
    };
    return table;
}

const LateBoundTable& Subsystem::LateBound() const {
    // Every member here only reads; this table offers no member that adds, removes or renames
    // subsystems.
    static const LateBoundTable table{
        ReadOnly<Subsystem>("Name", [](Subsystem& o, Args) { return o.Name(); }),
        ReadOnly<Subsystem>("Path", [](Subsystem& o, Args) { return o.Path(); }),
        ReadOnly<Subsystem>("AppDevices", [](Subsystem& o, Args) { return o.AppDevices(); }),
        ReadOnly<Subsystem>("Subsystems", [](Subsystem& o, Args) { return o.Subsystems(); }),
    };
    return table;
}

const LateBoundTable& TemplateLibrary::LateBound() const {
    static const LateBoundTable table{
        ReadOnly<TemplateLibrary>("DeviceTemplates", [](TemplateLibrary& o, Args) { return o.DeviceTemplates(); }),
    };
    return table;
}

const LateBoundTable& AppDevice::LateBound() const {
    // Test and LoadApplicationImage read only the first argument, converted to a 32-bit integer
    // and to text respectively; any further arguments are ignored. Any rule about calling
    // LoadApplicationImage, FinishApplicationLoad and CancelApplicationLoad in order belongs to
    // AppDevice, because these entries forward without checks.
    static const LateBoundTable table{
        ReadOnly<AppDevice>("Name", [](AppDevice& o, Args) { return o.Name(); }),
        ReadOnly<AppDevice>("ProgramId", [](AppDevice& o, Args) { return o.ProgramId(); }),
        ReadOnly<AppDevice>("Handle", [](AppDevice& o, Args) { return o.Handle(); }),
        ReadOnly<AppDevice>("DeviceTemplate", [](AppDevice& o, Args) { return o.DeviceTemplate(); }),
        ReadOnly<AppDevice>("Interface", [](AppDevice& o, Args) { return o.Interface(); }),
        ReadOnly<AppDevice>("Subsystems", [](AppDevice& o, Args) { return o.Subsystems(); }),
        ReadOnly<AppDevice>("Extensions", [](AppDevice& o, Args) { return o.Extensions(); }),
        ReadOnly<AppDevice>("State", [](AppDevice& o, Args) { return o.State(); }),
        ReadOnly<AppDevice>("NeuronId", [](AppDevice& o, Args) { return o.NeuronId(); }),
        ReadOnly<AppDevice>("SubnetId", [](AppDevice& o, Args) { return o.SubnetId(); }),
        ReadOnly<AppDevice>("NodeId", [](AppDevice& o, Args) { return o.NodeId(); }),
        ReadOnly<AppDevice>("Channel", [](AppDevice& o, Args) { return o.Channel(); }),
        ReadOnly<AppDevice>("DetailInfo", [](AppDevice& o, Args) { return o.DetailInfo(); }),
        Action<AppDevice>("Test", [](AppDevice& o, Args a) { o.Test(automation::Argument(a, 0).ToInt32()); }),
        Action<AppDevice>("LoadApplicationImage",
                          [](AppDevice& o, Args a) { o.LoadApplicationImage(automation::Argument(a, 0).ToString()); }),
        Action<AppDevice>("FinishApplicationLoad", [](AppDevice& o, Args) { o.FinishApplicationLoad(); }),
        Action<AppDevice>("CancelApplicationLoad", [](AppDevice& o, Args) { o.CancelApplicationLoad(); }),
    };
    return table;
}

const LateBoundTable& DeviceInterface::LateBound() const {
    // The three collections a device or template interface offers, all read-only.
    static const LateBoundTable table{
        ReadOnly<DeviceInterface>("LonMarkObjects", [](DeviceInterface& o, Args) { return o.LonMarkObjects(); }),
        ReadOnly<DeviceInterface>("NetworkVariables", [](DeviceInterface& o, Args) { return o.NetworkVariables(); }),
        ReadOnly<DeviceInterface>("ConfigProperties", [](DeviceInterface& o, Args) { return o.ConfigProperties(); }),
    };
    return table;
}

const LateBoundTable& Channel::LateBound() const {
    static const LateBoundTable table{ReadOnly<Channel>("Name", [](Channel& o, Args) { return o.Name(); })};
    return table;
}

const LateBoundTable& DetailInfo::LateBound() const {
    static const LateBoundTable table{
        ReadOnly<DetailInfo>("VersionNumber", [](DetailInfo& o, Args) { return o.VersionNumber(); })};
    return table;
}

const LateBoundTable& DeviceTemplate::LateBound() const {
    static const LateBoundTable table{
        ReadOnly<DeviceTemplate>("Name", [](DeviceTemplate& o, Args) { return o.Name(); }),
        ReadOnly<DeviceTemplate>("ProgramId", [](DeviceTemplate& o, Args) { return o.ProgramId(); }),
        ReadOnly<DeviceTemplate>("ManufacturerText", [](DeviceTemplate& o, Args) { return o.ManufacturerText(); }),
        ReadOnly<DeviceTemplate>("Interface", [](DeviceTemplate& o, Args) { return o.Interface(); }),
        ReadOnly<DeviceTemplate>("Extensions", [](DeviceTemplate& o, Args) { return o.Extensions(); }),
        ReadOnly<DeviceTemplate>("ComponentApps", [](DeviceTemplate& o, Args) { return o.ComponentApps(); }),
    };
    return table;
}

const LateBoundTable& LonMarkObject::LateBound() const {
    // Type and AppDevice, though public on LonMarkObject, are not in this table, so a late-bound
    // caller cannot read them by name.
    static const LateBoundTable table{
        ReadOnly<LonMarkObject>("Name", [](LonMarkObject& o, Args) { return o.Name(); }),
        ReadOnly<LonMarkObject>("Index", [](LonMarkObject& o, Args) { return o.Index(); }),
        ReadOnly<LonMarkObject>("ConfigProperties", [](LonMarkObject& o, Args) { return o.ConfigProperties(); }),
        ReadOnly<LonMarkObject>("NetworkVariables", [](LonMarkObject& o, Args) { return o.NetworkVariables(); }),
        ReadOnly<LonMarkObject>("Extensions", [](LonMarkObject& o, Args) { return o.Extensions(); }),
        ReadOnly<LonMarkObject>("ComponentApps", [](LonMarkObject& o, Args) { return o.ComponentApps(); }),
    };
    return table;
}

const LateBoundTable& ConfigProperty::LateBound() const {
    // FormatSpec and Value are the only writable members here. Both take the new value as ToString
    // text whatever its kind, so a number written to Value arrives as the text ToString makes of
    // it.
    static const LateBoundTable table{
        ReadOnly<ConfigProperty>("Name", [](ConfigProperty& o, Args) { return o.Name(); }),
        ReadOnly<ConfigProperty>("Index", [](ConfigProperty& o, Args) { return o.Index(); }),
        ReadWrite<ConfigProperty>(
            "FormatSpec", [](ConfigProperty& o, Args) { return o.FormatSpec(); },
            [](ConfigProperty& o, Args, const Variant& v) { o.SetFormatSpec(v.ToString()); }),
        ReadWrite<ConfigProperty>(
            "Value", [](ConfigProperty& o, Args) { return o.Value(); },
            [](ConfigProperty& o, Args, const Variant& v) { o.SetValue(v.ToString()); }),
        ReadOnly<ConfigProperty>("ElementLength", [](ConfigProperty& o, Args) { return o.ElementLength(); }),
        ReadOnly<ConfigProperty>("Dimension", [](ConfigProperty& o, Args) { return o.Dimension(); }),
        ReadOnly<ConfigProperty>("TypeScope", [](ConfigProperty& o, Args) { return o.TypeScope(); }),
        ReadOnly<ConfigProperty>("TypeIndex", [](ConfigProperty& o, Args) { return o.TypeIndex(); }),
    };
    return table;
}

const LateBoundTable& NetworkVariable::LateBound() const {
    // Value and FormatSpec are written as ToString text, while MonitorTag and PollInterval are
    // written as ToInt32 integers. The other six members only read.
    static const LateBoundTable table{
        ReadOnly<NetworkVariable>("Name", [](NetworkVariable& o, Args) { return o.Name(); }),
        ReadOnly<NetworkVariable>("Index", [](NetworkVariable& o, Args) { return o.Index(); }),
        ReadOnly<NetworkVariable>("TypeId", [](NetworkVariable& o, Args) { return o.TypeId(); }),
        ReadOnly<NetworkVariable>("ChangeableType", [](NetworkVariable& o, Args) { return o.ChangeableType(); }),
        ReadOnly<NetworkVariable>("AppDevice", [](NetworkVariable& o, Args) { return o.AppDevice(); }),
        ReadWrite<NetworkVariable>(
            "Value", [](NetworkVariable& o, Args) { return o.Value(); },
            [](NetworkVariable& o, Args, const Variant& v) { o.SetValue(v.ToString()); }),
        ReadWrite<NetworkVariable>(
            "FormatSpec", [](NetworkVariable& o, Args) { return o.FormatSpec(); },
            [](NetworkVariable& o, Args, const Variant& v) { o.SetFormatSpec(v.ToString()); }),
        ReadWrite<NetworkVariable>(
            "MonitorTag", [](NetworkVariable& o, Args) { return o.MonitorTag(); },
            [](NetworkVariable& o, Args, const Variant& v) { o.SetMonitorTag(v.ToInt32()); }),
        ReadWrite<NetworkVariable>(
            "PollInterval", [](NetworkVariable& o, Args) { return o.PollInterval(); },
            [](NetworkVariable& o, Args, const Variant& v) { o.SetPollInterval(v.ToInt32()); }),
        ReadOnly<NetworkVariable>("ConfigProperties", [](NetworkVariable& o, Args) { return o.ConfigProperties(); }),
    };
    return table;
}

const LateBoundTable& NvField::LateBound() const {
    // A field's Value is written as text, the same way as a whole variable's.
    static const LateBoundTable table{
        ReadOnly<NvField>("Name", [](NvField& o, Args) { return o.Name(); }),
        ReadWrite<NvField>(
            "Value", [](NvField& o, Args) { return o.Value(); },
            [](NvField& o, Args, const Variant& v) { o.SetValue(v.ToString()); }),
    };
    return table;
}

const LateBoundTable& Extension::LateBound() const {
    // Value1, Value2 and Value3 answer to dispatch ids 4, 5 and 6 as well as to their names. Key
    // has no setter here, so a record's key cannot be changed through late binding. Description is
    // written as ToString text.
    static const LateBoundTable table{
        ReadOnly<Extension>("Key", [](Extension& o, Args) { return o.Key(); }),
        ExtensionValue<&Extension::Value1, &Extension::SetValue1>("Value1", 4),
        ExtensionValue<&Extension::Value2, &Extension::SetValue2>("Value2", 5),
        ExtensionValue<&Extension::Value3, &Extension::SetValue3>("Value3", 6),
        ReadWrite<Extension>(
            "Description", [](Extension& o, Args) { return o.Description(); },
            [](Extension& o, Args, const Variant& v) { o.SetDescription(v.ToString()); }),
    };
    return table;
}

// Item raises for an absent key and Add for a present one; a caller that wants the record
// either way tries one and then the other, by name or by their fixed numbers.
const LateBoundTable& Extensions::LateBound() const {
    // Add is a ReadOnly member rather than an Action because it returns the record it made, while
    // Remove returns nothing. Add's only argument is read as text, so a numeric key becomes its
    // ToString text.
    static const LateBoundTable table{
        ReadOnly<Extensions>("Count", [](Extensions& o, Args) { return o.Count(); }),
        WithId(ReadOnly<Extensions>("Item",
                                    [](Extensions& o, Args a) {
                                        const auto& key = automation::Argument(a, 0);
                                        // As in Networks, a String key is a record key, and any
                                        // other kind is a number through ToInt32.
                                        return key.kind() == Variant::Kind::String
                                                   ? o.Item(key.ToString())
                                                   : o.Item(key.ToInt32());
                                    }),
               6),
        WithId(ReadOnly<Extensions>(
                   "Add", [](Extensions& o, Args a) { return o.Add(automation::Argument(a, 0).ToString()); }),
               4),
        Action<Extensions>("Remove", [](Extensions& o, Args a) { o.Remove(automation::Argument(a, 0).ToString()); }),
    };
    return table;
}

const LateBoundTable& ComponentApp::LateBound() const {
    // Every member here is writable, and each setter converts the Variant to the type its setter
    // takes. CommandId goes through ToInt32, Default through ToBool and ComponentClassId through
    // ToInt16; the rest go through ToString.
    static const LateBoundTable table{
        ReadWrite<ComponentApp>(
            "Name", [](ComponentApp& o, Args) { return o.Name(); },
            [](ComponentApp& o, Args, const Variant& v) { o.SetName(v.ToString()); }),
        ReadWrite<ComponentApp>(
            "CommandId", [](ComponentApp& o, Args) { return o.CommandId(); },
            [](ComponentApp& o, Args, const Variant& v) { o.SetCommandId(v.ToInt32()); }),
        ReadWrite<ComponentApp>(
            "Default", [](ComponentApp& o, Args) { return o.Default(); },
            [](ComponentApp& o, Args, const Variant& v) { o.SetDefault(v.ToBool()); }),
        ReadWrite<ComponentApp>(
            "Description", [](ComponentApp& o, Args) { return o.Description(); },
            [](ComponentApp& o, Args, const Variant& v) { o.SetDescription(v.ToString()); }),
        ReadWrite<ComponentApp>(
            "Version", [](ComponentApp& o, Args) { return o.Version(); },
            [](ComponentApp& o, Args, const Variant& v) { o.SetVersion(v.ToString()); }),
        ReadWrite<ComponentApp>(
            "RegisteredServer", [](ComponentApp& o, Args) { return o.RegisteredServer(); },
            [](ComponentApp& o, Args, const Variant& v) { o.SetRegisteredServer(v.ToString()); }),
        ReadWrite<ComponentApp>(
            "ComponentClassId", [](ComponentApp& o, Args) { return o.ComponentClassId(); },
            [](ComponentApp& o, Args, const Variant& v) { o.SetComponentClassId(v.ToInt16()); }),
        ReadWrite<ComponentApp>(
            "ManufacturerId", [](ComponentApp& o, Args) { return o.ManufacturerId(); },
            [](ComponentApp& o, Args, const Variant& v) { o.SetManufacturerId(v.ToString()); }),
    };
    return table;
}

// Count and Item as every collection, and Add(name, registered server, class id).
const LateBoundTable& ComponentApps::LateBound() const {
    // Built by a lambda that runs once, starting from a copy of the generic collection table for
    // Count and Item. The qualified call to LnsCollection<ComponentApp>::LateBound is non-virtual,
    // so it reaches the base table rather than this override. Calling the override instead would
    // re-enter the static's own initialisation. `this` is used only by that first call, and later
    // objects share the result.
    static const LateBoundTable table = [this] {
        LateBoundTable t = LnsCollection<ComponentApp>::LateBound();
        // Reads arguments 0, 1 and 2 as the name, the registered server and the class id (the last
        // through ToInt16). It returns the new app, so it is a ReadOnly member rather than an
        // Action.
        t.push_back(ReadOnly<ComponentApps>("Add", [](ComponentApps& o, Args a) {
            return o.Add(automation::Argument(a, 0).ToString(), automation::Argument(a, 1).ToString(),
                         automation::Argument(a, 2).ToInt16());
        }));
        return t;
    }();
    return table;
}

}  // namespace lns
