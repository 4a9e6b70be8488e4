#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "platform/lns/collection.h"
#include "platform/lns/db_object.h"
#include "platform/lns/extension_text.h"

namespace lns {

// A named record that an application keeps on a network, system, device, template or LonMark
// object: its key, three values and a description.
class Extension : public DbObject {
public:
    Extension(std::shared_ptr<NetworkDb> db, int64_t id) : DbObject(std::move(db), id) {}

    int16_t ClassId() const override { return class_id::Extension; }
    LnsObjectRef Parent() const override;  // the extensions of its owner

    std::string Key() const;
    // A value or description that the record cannot hold (see CheckExtensionText) is refused
    // with err::BadValue and nothing is written; a stored value that cannot be read back
    // (DecodeExtensionValue) raises err::BadValue.
    ExtValue Value1() const;
    ExtValue Value2() const;
    ExtValue Value3() const;
    void SetValue1(const ExtValue& value);
    void SetValue2(const ExtValue& value);
    void SetValue3(const ExtValue& value);
    std::string Description() const;
    void SetDescription(std::string_view text);

protected:
    const LateBoundTable& LateBound() const override;
};

// The extension records of one object. Item(key) raises err::ObjectNotFound for an absent key.
class Extensions : public LnsCollection<Extension> {
public:
    Extensions(std::shared_ptr<NetworkDb> db, int16_t owner_class, int64_t owner_id,
               LnsObjectRef owner);

    // Adds a record with that key (err::DuplicateName when it exists) and returns it.
    std::shared_ptr<Extension> Add(std::string_view key);
    // Removes the record with that key (err::ObjectNotFound when absent).
    void Remove(std::string_view key);

protected:
    const LateBoundTable& LateBound() const override;

private:
    std::shared_ptr<NetworkDb> db_;
    int16_t owner_class_;
    int64_t owner_id_;
};

}  // namespace lns
