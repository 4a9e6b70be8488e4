#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/lns/collection.h"
#include "platform/lns/db_object.h"

namespace lns {

// A functional block of a device or of a device template.
class LonMarkObject : public DbObject {
public:
    LonMarkObject(std::shared_ptr<NetworkDb> db, int64_t id) : DbObject(std::move(db), id) {}
    // With the owner (its class and row) that the caller already knows, which spares looking
    // it up again on the way to the object's properties.
    LonMarkObject(std::shared_ptr<NetworkDb> db, int64_t id, int16_t owner_class, int64_t owner_id)
        : DbObject(std::move(db), id), owner_(std::pair(owner_class, owner_id)) {}

    int16_t ClassId() const override { return class_id::LonMarkObject; }
    // The collection that holds it (the interface's LonMark objects).
    LnsObjectRef Parent() const override;

    std::string Name() const;
    // Counted from 0 within the device (or template).
    int32_t Index() const;
    // The functional profile number the description gave (0 when none).
    int32_t Type() const;

    std::shared_ptr<lns::ConfigProperties> ConfigProperties() const;
    std::shared_ptr<lns::NetworkVariables> NetworkVariables() const;
    std::shared_ptr<lns::Extensions> Extensions() const;
    std::shared_ptr<lns::ComponentApps> ComponentApps() const;

    // The device that holds the object; nullptr for an object of a template.
    std::shared_ptr<lns::AppDevice> AppDevice() const;

protected:
    const LateBoundTable& LateBound() const override;

private:
    std::optional<std::pair<int16_t, int64_t>> owner_;
};

}  // namespace lns
