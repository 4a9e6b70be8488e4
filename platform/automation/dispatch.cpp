/*
 * Turns late-bound calls by name or by dispatch id into one virtual Invoke, and implements
 * DispatchTable, which keeps its members in a vector searched linearly. The name-based Get, Let,
 * Set and Call first resolve the name through IdOfName, so both routes reach Invoke with an id.
 * DispatchTable fills its vector lazily: a constructor stores an entry function, and the first
 * IdOfName or Invoke runs it through Members(). Failed lookups raise kNotSupported with the
 * member's name or id in the text.
 */
#include "platform/automation/dispatch.h"

#include "platform/runtime/errors.h"
#include "platform/runtime/text_case.h"

namespace automation {
namespace {

// The text is the standard text of kNotSupported followed by what was asked for in parentheses,
// such as "(Reset)" or "(dispatch id 7)".
[[noreturn]] void RaiseNotSupported(std::string_view member) {
    runtime::Raise(kNotSupported,
                   runtime::ErrorText(kNotSupported) + " (" + std::string(member) + ")");
}

}  // namespace

runtime::Variant Dispatch::Get(std::string_view name, std::vector<runtime::Variant>& args) {
    return Invoke(IdOfName(name), InvokeKind::Get, args, {});
}
// A named rvalue parameter is an lvalue, so this reaches the lvalue overload; whatever the member
// writes into by-reference arguments is dropped with the temporary.
runtime::Variant Dispatch::Get(std::string_view name, std::vector<runtime::Variant>&& args) {
    return Get(name, args);
}
void Dispatch::Let(std::string_view name, const runtime::Variant& value, std::vector<runtime::Variant>&& args) {
    Invoke(IdOfName(name), InvokeKind::Let, args, value);
}
void Dispatch::Set(std::string_view name, const runtime::Variant& object, std::vector<runtime::Variant>&& args) {
    Invoke(IdOfName(name), InvokeKind::Set, args, object);
}
runtime::Variant Dispatch::Call(std::string_view name, std::vector<runtime::Variant>& args) {
    return Invoke(IdOfName(name), InvokeKind::Call, args, {});
}
runtime::Variant Dispatch::Call(std::string_view name, std::vector<runtime::Variant>&& args) {
    return Call(name, args);
}

runtime::Variant Dispatch::Get(DispId id, std::vector<runtime::Variant>&& args) {
    return Invoke(id, InvokeKind::Get, args, {});
}
void Dispatch::Let(DispId id, const runtime::Variant& value, std::vector<runtime::Variant>&& args) {
    Invoke(id, InvokeKind::Let, args, value);
}
void Dispatch::Set(DispId id, const runtime::Variant& object, std::vector<runtime::Variant>&& args) {
    Invoke(id, InvokeKind::Set, args, object);
}
runtime::Variant Dispatch::Call(DispId id, std::vector<runtime::Variant>& args) {
    return Invoke(id, InvokeKind::Call, args, {});
}
runtime::Variant Dispatch::Call(DispId id, std::vector<runtime::Variant>&& args) { return Call(id, args); }

std::shared_ptr<Dispatch> DispatchOf(const runtime::Variant& value) {
    runtime::ObjectRef object = value.ToObject();
    if (!object) runtime::Raise(runtime::err::ObjectNotSet);
    // An object that is not a Dispatch fails this cast and raises kNotSupported rather than
    // ObjectNotSet.
    auto dispatch = std::dynamic_pointer_cast<Dispatch>(object);
    if (!dispatch) RaiseNotSupported("no late-bound members");
    return dispatch;
}

runtime::Variant& Argument(std::span<runtime::Variant> args, size_t index) {
    // With two arguments passed, index 2 raises; the returned reference lets a member write a
    // by-reference argument back.
    if (index >= args.size()) {
        runtime::Raise(kWrongArguments);
    }
    return args[index];
}

DispId DispatchTable::IdOfName(std::string_view name) const {
    // Members() enters a waiting table first, so the first lookup pays for the entry; Add keeps
    // names unique, so at most one member matches.
    for (const auto& member : Members()) {
        if (runtime::SameText(member.Name, name)) return member.Id;
    }
    RaiseNotSupported(name);
}

runtime::Variant DispatchTable::Invoke(DispId id, InvokeKind kind, std::span<runtime::Variant> args,
                                       const runtime::Variant& value) {
    const Member& member = MemberOf(id);
    // Get and Call share one path: a member with a Call function runs it for either kind,
    // otherwise its Get runs, so reading a method calls it and calling a property reads it. Let
    // and Set never stand in for each other.
    switch (kind) {
        case InvokeKind::Get:
        case InvokeKind::Call:
            if (member.Call) return member.Call(args);
            if (member.Get) return member.Get(args);
            break;
        case InvokeKind::Let:
            if (member.Let) {
                member.Let(args, value);
                return {};
            }
            break;
        case InvokeKind::Set:
            if (member.Set) {
                member.Set(args, value);
                return {};
            }
            break;
    }
    // Reached when the member lacks the function for this kind, such as Let on a property entered
    // with only a getter.
    RaiseNotSupported(member.Name);
}

void DispatchTable::AddProperty(std::string name, DispId id, Getter get, Putter let, Putter set) {
    Add({std::move(name), id, std::move(get), std::move(let), std::move(set), {}});
}

void DispatchTable::AddMethod(std::string name, DispId id, Method call) {
    Add({std::move(name), id, {}, {}, {}, std::move(call)});
}

// A call made after the table was already entered is stored alone and runs at the next lookup.
void DispatchTable::EnterMembersOnFirstUse(std::function<void()> enter) {
    if (!enter_) {
        enter_ = std::move(enter);
        return;
    }
    // A derived class's members follow its base's, as when each constructor entered its own.
    enter_ = [first = std::move(enter_), then = std::move(enter)] {
        first();
        then();
    };
}

const std::vector<DispatchTable::Member>& DispatchTable::Members() const {
    if (enter_) {
        // Taken out first: the members it adds must not enter the table a second time.
        auto enter = std::move(enter_);
        // A moved-from std::function is not guaranteed to be empty, hence the explicit clear.
        // Should `enter` raise, the members it added before that stay and the rest are never
        // entered.
        enter_ = nullptr;
        enter();
    }
    return members_;
}

void DispatchTable::Add(Member member) {
    for (const auto& known : members_) {
        // Ids are compared exactly and names without letter case, so "reset" after "Reset" raises
        // just as a reused id does.
        if (known.Id == member.Id || runtime::SameText(known.Name, member.Name)) {
            runtime::RaiseAbout(runtime::err::InvalidCall,
                                "member " + member.Name + " entered twice");
        }
    }
    members_.push_back(std::move(member));
}

const DispatchTable::Member& DispatchTable::MemberOf(DispId id) const {
    for (const auto& member : Members()) {
        if (member.Id == id) return member;
    }
    RaiseNotSupported("dispatch id " + std::to_string(id));
}

}  // namespace automation
