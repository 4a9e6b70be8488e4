#pragma once

#include <memory>
#include <string>

#include "platform/lns/collection.h"
#include "platform/lns/db_object.h"

namespace lns {

// The description of a kind of device: what every device made from it offers.
class DeviceTemplate : public DbObject {
public:
    DeviceTemplate(std::shared_ptr<NetworkDb> db, int64_t id) : DbObject(std::move(db), id) {}

    int16_t ClassId() const override { return class_id::DeviceTemplate; }
    LnsObjectRef Parent() const override;  // the template library's templates

    std::string Name() const;
    std::string ProgramId() const;
    // Six characters naming the maker; characters 2 to 7 of the program id unless the
    // description gave one.
    std::string ManufacturerText() const;
    std::shared_ptr<lns::DeviceInterface> Interface() const;
    std::shared_ptr<lns::Extensions> Extensions() const;
    std::shared_ptr<lns::ComponentApps> ComponentApps() const;

protected:
    const LateBoundTable& LateBound() const override;
};

}  // namespace lns
