#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/lns/collection.h"
#include "platform/lns/db_object.h"

namespace lns {

// A functional block of a device or of a device template.
class LonMarkObject : public DbObject {
public:
    LonMarkObject(std::shared_ptr<NetworkDb> db, int64_t id) : DbObject(std::move(db), id) {}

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
};

}  // namespace lns
