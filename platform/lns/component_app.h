#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/lns/collection.h"
#include "platform/lns/db_object.h"

namespace lns {

// An entry through which a network tool offers a program's command on an object.
class ComponentApp : public DbObject {
public:
    ComponentApp(std::shared_ptr<NetworkDb> db, int64_t id) : DbObject(std::move(db), id) {}

    int16_t ClassId() const override { return class_id::ComponentApp; }
    LnsObjectRef Parent() const override;  // the collection of its owner

    std::string Name() const;
    void SetName(std::string_view value);
    int32_t CommandId() const;
    void SetCommandId(int32_t value);
    bool Default() const;
    void SetDefault(bool value);
    std::string Description() const;
    void SetDescription(std::string_view value);
    std::string Version() const;
    void SetVersion(std::string_view value);
    std::string RegisteredServer() const;
    void SetRegisteredServer(std::string_view value);
    // The class of the objects the command applies to (1 network, 3 system, 5 subsystem,
    // 7 device, 28 LonMark object, 0 any).
    int16_t ComponentClassId() const;
    void SetComponentClassId(int16_t value);
    std::string ManufacturerId() const;
    void SetManufacturerId(std::string_view value);

protected:
    const LateBoundTable& LateBound() const override;
};

// The entries of the object server, a system, a device template or a LonMark object.
class ComponentApps : public LnsCollection<ComponentApp> {
public:
    ComponentApps(std::shared_ptr<NetworkDb> db, int16_t owner_class, int64_t owner_id,
                  LnsObjectRef owner);

    std::shared_ptr<ComponentApp> Add(std::string_view name, std::string_view registered_server,
                                      int16_t component_class_id);

protected:
    const LateBoundTable& LateBound() const override;

private:
    std::shared_ptr<NetworkDb> db_;
    int16_t owner_class_;
    int64_t owner_id_;
};

}  // namespace lns
