/*
 * Resolves member names to dispatch ids and dispatches reads, calls and assignments for late-bound
 * objects, using the LateBoundTable each class gives. ClassId and Parent are answered for every
 * object; other members come from the table, either by a fixed id or by position from
 * kFirstMember. IdOfName and MemberOfId must agree on that numbering.
 */
#include "platform/lns/object.h"

#include "platform/lns/text.h"

namespace lns {

namespace {

constexpr automation::DispId kClassId = 1;
constexpr automation::DispId kParent = 2;
constexpr automation::DispId kFirstMember = 10;
constexpr automation::DispId kDefaultMember = 0;

[[noreturn]] void NotSupported(const std::string& what) {
    runtime::Raise(automation::kNotSupported,
                   runtime::ErrorText(automation::kNotSupported) + " (" + what + ")");
}

}  // namespace

const LateBoundTable& LnsObject::LateBound() const {
    static const LateBoundTable none;
    return none;
}

automation::DispId LnsObject::IdOfName(std::string_view name) const {
    if (EqualNoCase(name, "ClassId")) return kClassId;
    if (EqualNoCase(name, "Parent")) return kParent;
    const auto& table = LateBound();
    for (size_t i = 0; i < table.size(); ++i) {
        if (!EqualNoCase(table[i].Name, name)) continue;
        if (table[i].Id != LateBoundMember::kByPosition) return table[i].Id;
        // A positional member's id is its index plus 10: the third entry (i = 2) gets 12.
        return kFirstMember + static_cast<automation::DispId>(i);
    }
    NotSupported(std::string(name));
}

const LateBoundMember* LnsObject::MemberOfId(automation::DispId id) const {
    const auto& table = LateBound();
    // The positional guess is accepted only for an entry without a fixed id, so a fixed id that
    // falls in that range is still found by the scan below.
    if (id >= kFirstMember && static_cast<size_t>(id - kFirstMember) < table.size()) {
        const auto& member = table[static_cast<size_t>(id - kFirstMember)];
        if (member.Id == LateBoundMember::kByPosition) return &member;
    }
    for (const auto& member : table) {
        if (member.Id == id) return &member;
    }
    // Id 0, the default member, falls back to a member named Item.
    if (id == kDefaultMember) {
        for (const auto& member : table) {
            if (EqualNoCase(member.Name, "Item")) return &member;
        }
    }
    return nullptr;
}

runtime::Variant LnsObject::Invoke(automation::DispId id, automation::InvokeKind kind,
                                   std::span<runtime::Variant> args,
                                   const runtime::Variant& value) {
    const bool reading = kind == automation::InvokeKind::Get || kind == automation::InvokeKind::Call;
    if (id == kClassId && reading) return runtime::Variant(ClassId());
    if (id == kParent && reading) return runtime::Variant(runtime::ObjectRef(Parent()));
    if (const auto* member = MemberOfId(id)) {
        if (reading) return member->Get(*this, args);
        // Any kind other than Get or Call, or Let on a member with a setter, is refused.
        if (kind == automation::InvokeKind::Let && member->Let) {
            member->Let(*this, args, value);
            return {};
        }
        NotSupported(std::string(member->Name) + " cannot be assigned");
    }
    NotSupported("dispatch id " + std::to_string(id));
}

}  // namespace lns
