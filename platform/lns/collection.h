#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/lns/errors.h"
#include "platform/lns/object.h"
#include "platform/lns/text.h"

namespace lns {

// One member of a collection as the network database lists it: its row, its name and the index
// the object carries itself (a LonMark object's 0-based index, a variable's or property's index
// within its device).
struct ItemRow {
    int64_t id = 0;
    std::string name;
    int32_t index = 0;
};

// Look-ups a collection can make without listing every member; each may be empty, and the
// collection then finds the member in the full listing. Positions count from 1.
struct CollectionLookups {
    std::function<int32_t()> count;
    std::function<std::optional<int64_t>(int32_t position)> at;
    std::function<std::optional<int64_t>(std::string_view name)> named;  // letter case ignored
};

// A collection of the object server. Members are listed afresh on every call, so a collection
// taken before another process changed the network still answers with what is there now.
//   Item(position)    1 .. Count, in the order of the device's own numbering; this is the
//                     number the plug-in INI files give for a property, variable or object;
//   ItemByIndex(i)    the member whose Index is i;
//   Item(name)        the member of that name, letter case ignored.
// An absent member raises err::ObjectNotFound.
template <class T>
class LnsCollection : public LnsObject {
public:
    using Lister = std::function<std::vector<ItemRow>()>;
    using Maker = std::function<std::shared_ptr<T>(int64_t id)>;
    // Makes every member from one listing that carries all they need (may be empty). When it
    // answers nothing, the members are made from the collection's own listing.
    using AllMaker = std::function<std::optional<std::vector<std::shared_ptr<T>>>()>;

    LnsCollection(int16_t class_id, LnsObjectRef parent, Lister list, Maker make,
                  CollectionLookups lookups = {})
        : class_id_(class_id),
          parent_(std::move(parent)),
          list_(std::move(list)),
          make_(std::move(make)),
          lookups_(std::move(lookups)) {}

    int16_t ClassId() const override { return class_id_; }
    LnsObjectRef Parent() const override { return parent_; }

    int32_t Count() const {
        if (lookups_.count) return lookups_.count();
        return static_cast<int32_t>(list_().size());
    }

    std::shared_ptr<T> Item(int32_t position) const {
        if (lookups_.at && position >= 1) {
            if (auto id = lookups_.at(position)) return make_(*id);
        }
        const auto rows = list_();
        if (position < 1 || position > static_cast<int32_t>(rows.size())) {
            Fail(err::ObjectNotFound, "No item at position " + std::to_string(position) +
                                          " (the collection holds " +
                                          std::to_string(rows.size()) + ")");
        }
        return make_(rows[static_cast<size_t>(position - 1)].id);
    }

    std::shared_ptr<T> Item(std::string_view name) const {
        if (lookups_.named) {
            if (auto id = lookups_.named(name)) return make_(*id);
            Fail(err::ObjectNotFound, "No item named \"" + std::string(name) + "\"");
        }
        for (const auto& row : list_()) {
            if (EqualNoCase(row.name, name)) return make_(row.id);
        }
        Fail(err::ObjectNotFound, "No item named \"" + std::string(name) + "\"");
    }

    std::shared_ptr<T> ItemByIndex(int32_t index) const {
        for (const auto& row : list_()) {
            if (row.index == index) return make_(row.id);
        }
        Fail(err::ObjectNotFound, "No item with index " + std::to_string(index));
    }

    // Late-bound: "Count", and "Item" by position (a number) or by name (a text).
    const LateBoundTable& LateBound() const override {
        static const LateBoundTable table{
            {"Count",
             [](LnsObject& self, std::span<runtime::Variant>) {
                 return runtime::Variant(static_cast<LnsCollection&>(self).Count());
             },
             {}},
            {"Item",
             [](LnsObject& self, std::span<runtime::Variant> args) {
                 auto& collection = static_cast<LnsCollection&>(self);
                 const auto& key = automation::Argument(args, 0);
                 if (key.kind() == runtime::Variant::Kind::String) {
                     return runtime::Variant(runtime::ObjectRef(collection.Item(key.ToString())));
                 }
                 return runtime::Variant(runtime::ObjectRef(collection.Item(key.ToInt32())));
             },
             {}},
        };
        return table;
    }

    void SetAllMaker(AllMaker make_all) { make_all_ = std::move(make_all); }

    // Every member in order (for listings and loops).
    std::vector<std::shared_ptr<T>> All() const {
        if (make_all_) {
            if (auto all = make_all_()) return std::move(*all);
        }
        std::vector<std::shared_ptr<T>> out;
        for (const auto& row : list_()) out.push_back(make_(row.id));
        return out;
    }

private:
    int16_t class_id_;
    LnsObjectRef parent_;
    Lister list_;
    Maker make_;
    CollectionLookups lookups_;
    AllMaker make_all_;
};

using Systems = LnsCollection<System>;
using Subsystems = LnsCollection<Subsystem>;
using AppDevices = LnsCollection<AppDevice>;
using DeviceTemplates = LnsCollection<DeviceTemplate>;
using LonMarkObjects = LnsCollection<LonMarkObject>;
using ConfigProperties = LnsCollection<ConfigProperty>;
using NetworkVariables = LnsCollection<NetworkVariable>;

}  // namespace lns
