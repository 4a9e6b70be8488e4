/*
 * Builds the handles and collections of the network database. Each factory runs a listing query
 * for an owner, wraps the rows in a typed collection whose parent is the owning object, and
 * supplies a maker that creates a handle for a row id. Handles share the NetworkDb and read their
 * columns on demand through QueryText, QueryInt and QueryOptionalInt, which use cached statements.
 * Variable and property collections also get an all-maker that can read whole rows in one query.
 * OwnerObject maps an owner class and id back to its object.
 */
#include "platform/lns/factory.h"

#include <array>
#include <span>
#include <utility>

#include "platform/lns/component_app.h"
#include "platform/lns/config_property.h"
#include "platform/lns/device.h"
#include "platform/lns/device_template.h"
#include "platform/lns/extension.h"
#include "platform/lns/list_rows.h"
#include "platform/lns/lonmark_object.h"
#include "platform/lns/network.h"
#include "platform/lns/network_variable.h"
#include "platform/lns/object_server.h"

namespace lns {

namespace {

// Returns a factory that captures the shared database, so every handle it makes shares the same
// NetworkDb.
template <class T>
std::function<std::shared_ptr<T>(int64_t)> Maker(const std::shared_ptr<NetworkDb>& db) {
    return [db](int64_t id) { return std::make_shared<T>(db, id); };
}

// Reads the first column of the one row of a cached statement.
template <class T, class Read>
T QueryOne(NetworkDb& db, const char* sql, int64_t id, Read read) {
    // The cached statement is shared between calls, so it is reset on both paths; a statement left
    // stepped would carry its state into the next use of the same SQL.
    auto& st = db.Cached(sql);
    st.Bind(1, id);
    if (!st.Step()) {
        st.Reset();
        Fail(err::ObjectNotFound, "The object is no longer in the network");
    }
    // The value is read before Reset, because a reset statement no longer holds the row.
    T value = read(st);
    st.Reset();
    return value;
}

}  // namespace

std::string QueryText(NetworkDb& db, const char* sql, int64_t id) {
    return QueryOne<std::string>(db, sql, id, [](Statement& st) { return st.Text(0); });
}

int64_t QueryInt(NetworkDb& db, const char* sql, int64_t id) {
    return QueryOne<int64_t>(db, sql, id, [](Statement& st) { return st.Int(0); });
}

std::optional<int64_t> QueryOptionalInt(NetworkDb& db, const char* sql, int64_t id) {
    return QueryOne<std::optional<int64_t>>(db, sql, id, [](Statement& st) {
        // A NULL column gives nullopt, while a missing row still raises ObjectNotFound as the
        // other queries do.
        return st.IsNull(0) ? std::nullopt : std::optional<int64_t>(st.Int(0));
    });
}

// Unlike QueryOne, an absent LonMark object row gives nullopt instead of raising.
std::optional<OwnerRow> LmoOwner(NetworkDb& db, int64_t lmo_id) {
    auto& st = db.Cached("SELECT owner_class, owner_id FROM lmos WHERE id = ?");
    st.Bind(1, lmo_id);
    std::optional<OwnerRow> owner;
    if (st.Step()) owner = OwnerRow{static_cast<int16_t>(st.Int(0)), st.Int(1)};
    st.Reset();
    return owner;
}

std::shared_ptr<Network> NetworkOf(const std::shared_ptr<NetworkDb>& db) {
    // The database holds the server weakly; once it is gone, lock yields an empty pointer for the
    // Network.
    return std::make_shared<Network>(db, db->server.lock());
}

std::shared_ptr<Systems> SystemCollection(const std::shared_ptr<NetworkDb>& db) {
    // The third column is the id here, where the LonMark, variable and property listings supply
    // their own index column.
    auto listing = ListingOf(db, "SELECT id, name, id FROM systems ORDER BY id");
    return std::make_shared<Systems>(class_id::Systems, NetworkOf(db), std::move(listing.all),
                                     Maker<System>(db), std::move(listing.lookups));
}

std::shared_ptr<Subsystems> SubsystemCollection(const std::shared_ptr<NetworkDb>& db,
                                                int64_t system_id,
                                                std::optional<int64_t> parent_subsystem) {
    // A nested subsystem's parent is the enclosing subsystem; a top-level subsystem's parent is
    // its system.
    LnsObjectRef parent;
    if (parent_subsystem) {
        parent = std::make_shared<Subsystem>(db, *parent_subsystem);
    } else {
        parent = std::make_shared<System>(db, system_id);
    }
    // Top-level subsystems have a NULL parent_id, which IFNULL turns into 0, so one bound
    // parameter covers both cases; e.g. no parent binds 0 and matches rows whose parent_id is NULL
    // or 0.
    const int64_t parent_id = parent_subsystem.value_or(0);
    auto listing = ListingOf(db,
                             "SELECT id, name, id FROM subsystems WHERE system_id = ? "
                             "AND IFNULL(parent_id, 0) = ? ORDER BY id",
                             system_id, parent_id);
    return std::make_shared<Subsystems>(class_id::Subsystems, parent, std::move(listing.all),
                                        Maker<Subsystem>(db), std::move(listing.lookups));
}

std::shared_ptr<AppDevices> DeviceCollection(const std::shared_ptr<NetworkDb>& db,
                                             int64_t subsystem_id) {
    // Devices are found through the device_subsystems link table, so a device can be listed under
    // several subsystems, the same links DeviceSubsystemCollection reads from the device's side.
    auto listing = ListingOf(db,
                             "SELECT d.id, d.name, d.id FROM devices d JOIN device_subsystems s "
                             "ON s.device_id = d.id WHERE s.subsystem_id = ? ORDER BY d.id",
                             subsystem_id);
    return std::make_shared<AppDevices>(
        class_id::AppDevices, std::make_shared<Subsystem>(db, subsystem_id), std::move(listing.all),
        Maker<AppDevice>(db), std::move(listing.lookups));
}

std::shared_ptr<Subsystems> DeviceSubsystemCollection(const std::shared_ptr<NetworkDb>& db,
                                                      int64_t device_id) {
    // Ordered by subsystem id, which equals s.id through the join.
    auto listing =
        ListingOf(db,
                  "SELECT s.id, s.name, s.id FROM subsystems s JOIN device_subsystems d "
                  "ON d.subsystem_id = s.id WHERE d.device_id = ? ORDER BY d.subsystem_id",
                  device_id);
    return std::make_shared<Subsystems>(
        class_id::Subsystems, std::make_shared<AppDevice>(db, device_id), std::move(listing.all),
        Maker<Subsystem>(db), std::move(listing.lookups));
}

std::shared_ptr<DeviceTemplates> TemplateCollection(const std::shared_ptr<NetworkDb>& db,
                                                    int64_t system_id) {
    // Templates belong to a system, and the parent is that system's template library.
    auto listing = ListingOf(
        db, "SELECT id, name, id FROM templates WHERE system_id = ? ORDER BY id", system_id);
    return std::make_shared<DeviceTemplates>(
        class_id::DeviceTemplates, std::make_shared<TemplateLibrary>(db, system_id),
        std::move(listing.all), Maker<DeviceTemplate>(db), std::move(listing.lookups));
}

std::shared_ptr<LonMarkObjects> LmoCollection(const std::shared_ptr<NetworkDb>& db,
                                              int16_t owner_class, int64_t owner_id) {
    // LonMark objects are ordered by lm_index, with id breaking ties, and each handle also
    // receives the owner class and id.
    auto listing = ListingOf(db,
                             "SELECT id, name, lm_index FROM lmos WHERE owner_class = ? AND "
                             "owner_id = ? ORDER BY lm_index, id",
                             owner_class, owner_id);
    return std::make_shared<LonMarkObjects>(
        class_id::LonMarkObjects, std::make_shared<DeviceInterface>(db, owner_class, owner_id),
        std::move(listing.all),
        [db, owner_class, owner_id](int64_t id) {
            return std::make_shared<LonMarkObject>(db, id, owner_class, owner_id);
        },
        std::move(listing.lookups));
}

std::shared_ptr<NetworkVariables> NvCollection(const std::shared_ptr<NetworkDb>& db,
                                               int16_t owner_class, int64_t owner_id,
                                               std::optional<int64_t> lmo_id) {
    // The same selections with every column the variables need.
    static const std::string whole_by_lmo = std::string(NetworkVariable::kListColumns) +
                                            "WHERE n.lmo_id = ? ORDER BY n.nv_index, n.id";
    static const std::string whole_by_owner =
        std::string(NetworkVariable::kListColumns) +
        "WHERE n.owner_class = ? AND n.owner_id = ? ORDER BY n.nv_index, n.id";
    LnsObjectRef parent;
    SqlListing listing;
    const std::string* whole = nullptr;
    // ids holds up to two bound parameters, and id_count says how many the chosen selection uses:
    // one for a LonMark object, two for an owner class and id.
    std::array<int64_t, 2> ids{};
    size_t id_count = 1;
    if (lmo_id) {
        const int64_t lmo = *lmo_id;
        parent = std::make_shared<LonMarkObject>(db, lmo);
        listing = ListingOf(db,
                            "SELECT id, name, nv_index FROM nvs WHERE lmo_id = ? "
                            "ORDER BY nv_index, id",
                            lmo);
        whole = &whole_by_lmo;
        ids = {lmo, 0};
    } else {
        parent = std::make_shared<DeviceInterface>(db, owner_class, owner_id);
        listing = ListingOf(db,
                            "SELECT id, name, nv_index FROM nvs WHERE owner_class = ? AND "
                            "owner_id = ? ORDER BY nv_index, id",
                            owner_class, owner_id);
        whole = &whole_by_owner;
        // The class widens to int64 so that it sits in the same parameter array as the id.
        ids = {owner_class, owner_id};
        id_count = 2;
    }
    // Only the short listing of ids, names and indexes is taken now; handles read their other
    // columns later.
    auto nvs = std::make_shared<NetworkVariables>(class_id::NetworkVariables, std::move(parent),
                                                  std::move(listing.all), Maker<NetworkVariable>(db),
                                                  std::move(listing.lookups));
    // In a read set the whole rows come with the listing; outside one each handle reads what it
    // is asked when asked, so the collection's short listing is all it needs.
    nvs->SetAllMaker(
        [db, whole, ids, id_count]() -> std::optional<std::vector<std::shared_ptr<NetworkVariable>>> {
            // A snapshot of 0 means no read set is open, and nullopt then leaves the collection
            // with its short listing.
            if (db->Snapshot() == 0) return std::nullopt;
            // The span passes only the first id_count ids, e.g. just the object id for the LonMark
            // selection.
            return NetworkVariable::List(db, *whole, std::span<const int64_t>(ids.data(), id_count));
        });
    return nvs;
}

namespace {

// A selection of properties with every column they need, and with their details.
struct CpSelection {
    // list and details share one filter, so both selections cover the same rows in the same order.
    std::string list, details;
    explicit CpSelection(const char* filter)
        : list(std::string(ConfigProperty::kListColumns) + filter),
          details(std::string(ConfigProperty::kDetailColumns) + filter) {}
};

// The collection of the properties `listing` lists for `parent`; listed whole by `whole`,
// which takes the `ids` of the listing as its parameters, all of the owner's.
template <size_t N>
std::shared_ptr<ConfigProperties> CpListing(const std::shared_ptr<NetworkDb>& db,
                                            LnsObjectRef parent, SqlListing listing,
                                            const CpSelection& whole, int16_t owner_class,
                                            int64_t owner_id, std::array<int64_t, N> ids) {
    auto cps = std::make_shared<ConfigProperties>(class_id::ConfigProperties, std::move(parent),
                                                  std::move(listing.all), Maker<ConfigProperty>(db),
                                                  std::move(listing.lookups));
    // Only the owner is fixed for every row; the shape's other fields keep their defaults.
    ConfigProperty::Shape fixed;
    fixed.owner_class = owner_class;
    fixed.owner_id = owner_id;
    // whole is captured by reference, so it must outlive the collection; every caller passes a
    // function-level static.
    cps->SetAllMaker([db, &whole, ids, fixed] {
        return ConfigProperty::List(db, whole.list, whole.details, ids, fixed);
    });
    return cps;
}

}  // namespace

std::shared_ptr<ConfigProperties> CpCollection(const std::shared_ptr<NetworkDb>& db,
                                               const CpScope& scope) {
    static const CpSelection by_nv("WHERE c.nv_id = ? ORDER BY c.cp_index, c.id");
    // Object-level properties exclude those of its variables, and owner-level ones exclude both,
    // so the three levels do not overlap.
    static const CpSelection by_lmo(
        "WHERE c.lmo_id = ? AND c.nv_id IS NULL ORDER BY c.cp_index, c.id");
    static const CpSelection by_owner(
        "WHERE c.owner_class = ? AND c.owner_id = ? AND c.lmo_id IS NULL AND c.nv_id IS NULL "
        "ORDER BY c.cp_index, c.id");
    // The narrowest scope wins: a variable's properties, then a LonMark object's, then the
    // device-level ones; e.g. a scope with both nv_id and lmo_id lists by nv_id alone.
    if (scope.nv_id) {
        const int64_t nv = *scope.nv_id;
        return CpListing(db, std::make_shared<NetworkVariable>(db, nv),
                         ListingOf(db,
                                   "SELECT id, name, cp_index FROM cps WHERE nv_id = ? "
                                   "ORDER BY cp_index, id",
                                   nv),
                         by_nv, scope.owner_class, scope.owner_id, std::array{nv});
    }
    if (scope.lmo_id) {
        const int64_t lmo = *scope.lmo_id;
        return CpListing(db, std::make_shared<LonMarkObject>(db, lmo),
                         ListingOf(db,
                                   "SELECT id, name, cp_index FROM cps WHERE lmo_id = ? AND nv_id IS "
                                   "NULL ORDER BY cp_index, id",
                                   lmo),
                         by_lmo, scope.owner_class, scope.owner_id, std::array{lmo});
    }
    return CpListing(db, std::make_shared<DeviceInterface>(db, scope.owner_class, scope.owner_id),
                     ListingOf(db,
                               "SELECT id, name, cp_index FROM cps WHERE owner_class = ? AND "
                               "owner_id = ? AND lmo_id IS NULL AND nv_id IS NULL "
                               "ORDER BY cp_index, id",
                               scope.owner_class, scope.owner_id),
                     by_owner, scope.owner_class, scope.owner_id,
                     std::array<int64_t, 2>{scope.owner_class, scope.owner_id});
}

std::shared_ptr<ConfigProperties> VariableCpCollection(const std::shared_ptr<NetworkDb>& db,
                                                       int16_t owner_class, int64_t owner_id) {
    // Gathers the properties of all of the owner's variables at once, joined through nvs and
    // grouped by variable id.
    static const CpSelection by_variables(
        "JOIN nvs n ON n.id = c.nv_id WHERE n.owner_class = ? AND n.owner_id = ? "
        "ORDER BY c.nv_id, c.cp_index, c.id");
    return CpListing(db, std::make_shared<DeviceInterface>(db, owner_class, owner_id),
                     ListingOf(db,
                               "SELECT c.id, c.name, c.cp_index FROM cps c JOIN nvs n ON n.id = "
                               "c.nv_id WHERE n.owner_class = ? AND n.owner_id = ? "
                               "ORDER BY c.nv_id, c.cp_index, c.id",
                               owner_class, owner_id),
                     by_variables, owner_class, owner_id,
                     std::array<int64_t, 2>{owner_class, owner_id});
}

std::shared_ptr<Extensions> ExtensionCollection(const std::shared_ptr<NetworkDb>& db,
                                                int16_t owner_class, int64_t owner_id) {
    // The owner object becomes the collection's parent; an owner class that OwnerObject does not
    // list gives a null parent.
    return std::make_shared<Extensions>(db, owner_class, owner_id,
                                        OwnerObject(db, owner_class, owner_id));
}

std::shared_ptr<ComponentApps> ComponentAppCollection(const std::shared_ptr<NetworkDb>& db,
                                                      int16_t owner_class, int64_t owner_id) {
    return std::make_shared<ComponentApps>(db, owner_class, owner_id,
                                           OwnerObject(db, owner_class, owner_id));
}

// Maps an owner class to a fresh handle for its object, and a class not listed here yields
// nullptr. The object server comes from the database's weak pointer and is empty once released.
LnsObjectRef OwnerObject(const std::shared_ptr<NetworkDb>& db, int16_t owner_class,
                         int64_t owner_id) {
    switch (owner_class) {
        case class_id::ObjectServer: return db->server.lock();
        case class_id::Network: return NetworkOf(db);
        case class_id::System: return std::make_shared<System>(db, owner_id);
        case class_id::AppDevice: return std::make_shared<AppDevice>(db, owner_id);
        case class_id::DeviceTemplate: return std::make_shared<DeviceTemplate>(db, owner_id);
        case class_id::LonMarkObject: return std::make_shared<LonMarkObject>(db, owner_id);
        default: return nullptr;
    }
}

}  // namespace lns
