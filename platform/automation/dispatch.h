#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/errors.h"
#include "platform/runtime/object.h"
#include "platform/runtime/variant.h"

namespace automation {

using DispId = int32_t;

// Run-time errors of late-bound calls.
inline constexpr int32_t kNotSupported = runtime::err::NotSupported;
inline constexpr int32_t kWrongArguments = runtime::err::WrongArguments;

enum class InvokeKind { Get, Let, Set, Call };

// The late-bound interface: members reached by name or dispatch id at run time, with Variant
// arguments. A member may change its arguments, which is how by-reference arguments come back
// to the caller. Names are compared without regard to letter case.
class Dispatch : public runtime::Object {
public:
    // The dispatch id of a member; 438 for a name the object does not have.
    virtual DispId IdOfName(std::string_view name) const = 0;
    // Runs member `id` as `kind`; `value` is what Let and Set assign (Empty otherwise). 438 for
    // an id the object does not have or a kind the member does not support.
    virtual runtime::Variant Invoke(DispId id, InvokeKind kind, std::span<runtime::Variant> args,
                                    const runtime::Variant& value) = 0;

    // By name. The lvalue forms let the caller see what by-reference arguments became.
    runtime::Variant Get(std::string_view name, std::vector<runtime::Variant>& args);
    runtime::Variant Get(std::string_view name, std::vector<runtime::Variant>&& args = {});
    void Let(std::string_view name, const runtime::Variant& value, std::vector<runtime::Variant>&& args = {});
    void Set(std::string_view name, const runtime::Variant& object, std::vector<runtime::Variant>&& args = {});
    runtime::Variant Call(std::string_view name, std::vector<runtime::Variant>& args);
    runtime::Variant Call(std::string_view name, std::vector<runtime::Variant>&& args = {});

    // By dispatch id.
    runtime::Variant Get(DispId id, std::vector<runtime::Variant>&& args = {});
    void Let(DispId id, const runtime::Variant& value, std::vector<runtime::Variant>&& args = {});
    void Set(DispId id, const runtime::Variant& object, std::vector<runtime::Variant>&& args = {});
    runtime::Variant Call(DispId id, std::vector<runtime::Variant>& args);
    runtime::Variant Call(DispId id, std::vector<runtime::Variant>&& args = {});
};

// The Dispatch of a Variant's object: 91 when it holds Nothing or no object, 438 when the
// object has no late-bound members.
std::shared_ptr<Dispatch> DispatchOf(const runtime::Variant& value);

// Argument `index` (from 0) of a call; 450 when the caller passed fewer.
runtime::Variant& Argument(std::span<runtime::Variant> args, size_t index);

// A Dispatch whose members are entered in a table, so a class exposes its late-bound members
// with one line each:
//
//   class Sensor : public automation::DispatchTable {
//   public:
//       Sensor() {
//           AddProperty("ClassId", 1, [this](auto) { return runtime::Variant(class_id_); });
//           AddMethod("Reset", 2, [this](auto args) { Reset(args); return runtime::Variant(); });
//       }
//   };
//
// Get also calls a method (a function used as a value) and Call also reads a property.
class DispatchTable : public Dispatch {
public:
    using Getter = std::function<runtime::Variant(std::span<runtime::Variant> args)>;
    using Putter = std::function<void(std::span<runtime::Variant> args, const runtime::Variant& value)>;
    using Method = std::function<runtime::Variant(std::span<runtime::Variant> args)>;

    DispatchTable() = default;
    // The table's entries refer to this object; a copy would call into the original.
    DispatchTable(const DispatchTable&) = delete;
    DispatchTable& operator=(const DispatchTable&) = delete;

    DispId IdOfName(std::string_view name) const override;
    runtime::Variant Invoke(DispId id, InvokeKind kind, std::span<runtime::Variant> args,
                            const runtime::Variant& value) override;

protected:
    // A property; leave `let` or `set` empty for one that cannot be assigned that way. A name or
    // id used twice raises 5.
    void AddProperty(std::string name, DispId id, Getter get, Putter let = {}, Putter set = {});
    void AddMethod(std::string name, DispId id, Method call);
    // Runs `enter` (which adds the members) when a caller first looks a member up, not when the
    // object is made: most objects are only ever called directly, and entering a table of many
    // members is a cost every program start would pay for nothing.
    void EnterMembersOnFirstUse(std::function<void()> enter);

private:
    struct Member {
        std::string Name;
        DispId Id;
        Getter Get;
        Putter Let;
        Putter Set;
        Method Call;
    };

    void Add(Member member);
    const Member& MemberOf(DispId id) const;
    // The members, entered first when they wait for their first use.
    const std::vector<Member>& Members() const;

    std::vector<Member> members_;
    mutable std::function<void()> enter_;
};

}  // namespace automation
