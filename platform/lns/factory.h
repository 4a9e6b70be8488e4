#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/lns/collection.h"
#include "platform/lns/network_db.h"

namespace lns {

// The collections of the model, made once here for every object that offers them.
std::shared_ptr<Systems> SystemCollection(const std::shared_ptr<NetworkDb>& db);
std::shared_ptr<Subsystems> SubsystemCollection(const std::shared_ptr<NetworkDb>& db,
                                                int64_t system_id,
                                                std::optional<int64_t> parent_subsystem);
std::shared_ptr<AppDevices> DeviceCollection(const std::shared_ptr<NetworkDb>& db,
                                             int64_t subsystem_id);
std::shared_ptr<Subsystems> DeviceSubsystemCollection(const std::shared_ptr<NetworkDb>& db,
                                                      int64_t device_id);
std::shared_ptr<DeviceTemplates> TemplateCollection(const std::shared_ptr<NetworkDb>& db,
                                                    int64_t system_id);
std::shared_ptr<LonMarkObjects> LmoCollection(const std::shared_ptr<NetworkDb>& db,
                                              int16_t owner_class, int64_t owner_id);
// The variables of an owner (all of them), or of one of its LonMark objects.
std::shared_ptr<NetworkVariables> NvCollection(const std::shared_ptr<NetworkDb>& db,
                                               int16_t owner_class, int64_t owner_id,
                                               std::optional<int64_t> lmo_id);
// The properties of an owner itself, of a LonMark object, or of a variable.
struct CpScope {
    int16_t owner_class;
    int64_t owner_id;
    std::optional<int64_t> lmo_id;
    std::optional<int64_t> nv_id;
};
std::shared_ptr<ConfigProperties> CpCollection(const std::shared_ptr<NetworkDb>& db,
                                               const CpScope& scope);
// The properties of every variable of a device or template, in one listing: by variable (each
// property's Row().nv_id), then by index.
std::shared_ptr<ConfigProperties> VariableCpCollection(const std::shared_ptr<NetworkDb>& db,
                                                       int16_t owner_class, int64_t owner_id);
std::shared_ptr<Extensions> ExtensionCollection(const std::shared_ptr<NetworkDb>& db,
                                                int16_t owner_class, int64_t owner_id);
std::shared_ptr<ComponentApps> ComponentAppCollection(const std::shared_ptr<NetworkDb>& db,
                                                      int16_t owner_class, int64_t owner_id);

// The object a row of extensions or component apps belongs to.
LnsObjectRef OwnerObject(const std::shared_ptr<NetworkDb>& db, int16_t owner_class,
                         int64_t owner_id);
std::shared_ptr<Network> NetworkOf(const std::shared_ptr<NetworkDb>& db);

// The owner (class and row) of a LonMark object; nothing when the object is gone.
struct OwnerRow {
    int16_t owner_class;
    int64_t owner_id;
};
std::optional<OwnerRow> LmoOwner(NetworkDb& db, int64_t lmo_id);

// One column of one row; err::ObjectNotFound when the row is gone.
std::string QueryText(NetworkDb& db, const char* sql, int64_t id);
int64_t QueryInt(NetworkDb& db, const char* sql, int64_t id);
std::optional<int64_t> QueryOptionalInt(NetworkDb& db, const char* sql, int64_t id);

}  // namespace lns
