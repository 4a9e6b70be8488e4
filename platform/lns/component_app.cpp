/*
 * Maps component application entries onto rows of the component_apps table. A ComponentApp holds
 * only a row id: each getter runs its SELECT on every call, and each setter runs one UPDATE inside
 * the database's Write, so no value is kept between calls. The Field enum indexes two parallel
 * tables of SQL texts. ComponentApps lists the rows of one owner, given by owner_class and
 * owner_id, in id order, and Add inserts a row for that owner and returns a handle on it.
 */
#include "platform/lns/component_app.h"

#include "platform/lns/factory.h"
#include "platform/lns/list_rows.h"

namespace lns {

namespace {

// The writable fields; the column names are fixed texts of this file, never outside input.
enum Field { kName, kCommandId, kDefault, kDescription, kVersion, kServer, kClassId, kMaker };

// Each table is indexed by Field, so its texts must stay in the enum's order: kVersion is 4 and
// picks the fifth text. A new field needs a text at the same place in both tables.
const char* SelectSql(Field f) {
    static const char* kSql[] = {
        "SELECT name FROM component_apps WHERE id = ?",
        "SELECT command_id FROM component_apps WHERE id = ?",
        "SELECT is_default FROM component_apps WHERE id = ?",
        "SELECT description FROM component_apps WHERE id = ?",
        "SELECT version FROM component_apps WHERE id = ?",
        "SELECT registered_server FROM component_apps WHERE id = ?",
        "SELECT component_class_id FROM component_apps WHERE id = ?",
        "SELECT manufacturer_id FROM component_apps WHERE id = ?"};
    return kSql[f];
}

const char* UpdateSql(Field f) {
    static const char* kSql[] = {
        "UPDATE component_apps SET name = ? WHERE id = ?",
        "UPDATE component_apps SET command_id = ? WHERE id = ?",
        "UPDATE component_apps SET is_default = ? WHERE id = ?",
        "UPDATE component_apps SET description = ? WHERE id = ?",
        "UPDATE component_apps SET version = ? WHERE id = ?",
        "UPDATE component_apps SET registered_server = ? WHERE id = ?",
        "UPDATE component_apps SET component_class_id = ? WHERE id = ?",
        "UPDATE component_apps SET manufacturer_id = ? WHERE id = ?"};
    return kSql[f];
}

template <class V>
void Update(const std::shared_ptr<NetworkDb>& db, int64_t id, Field f, V value) {
    // The value binds to parameter 1 and the id to parameter 2, matching every UPDATE text; the
    // setters widen integers and bools to int64_t first.
    db->Write([&] { db->Sql().Prepare(UpdateSql(f)).Bind(1, value).Bind(2, id).Run(); });
}

}  // namespace

LnsObjectRef ComponentApp::Parent() const {
    auto st = db_->Sql().Prepare("SELECT owner_class, owner_id FROM component_apps WHERE id = ?");
    st.Bind(1, id_);
    // A handle whose row has been deleted has no parent and raises ObjectNotFound.
    if (!st.Step()) Fail(err::ObjectNotFound, "The component application is gone");
    return ComponentAppCollection(db_, static_cast<int16_t>(st.Int(0)), st.Int(1));
}

std::string ComponentApp::Name() const { return QueryText(*db_, SelectSql(kName), id_); }
void ComponentApp::SetName(std::string_view v) { Update(db_, id_, kName, v); }
int32_t ComponentApp::CommandId() const {
    return static_cast<int32_t>(QueryInt(*db_, SelectSql(kCommandId), id_));
}
void ComponentApp::SetCommandId(int32_t v) { Update(db_, id_, kCommandId, static_cast<int64_t>(v)); }
bool ComponentApp::Default() const { return QueryInt(*db_, SelectSql(kDefault), id_) != 0; }
// Stored as 0 or 1; Default reads any nonzero value as true.
void ComponentApp::SetDefault(bool v) { Update(db_, id_, kDefault, static_cast<int64_t>(v)); }
std::string ComponentApp::Description() const {
    return QueryText(*db_, SelectSql(kDescription), id_);
}
void ComponentApp::SetDescription(std::string_view v) { Update(db_, id_, kDescription, v); }
std::string ComponentApp::Version() const { return QueryText(*db_, SelectSql(kVersion), id_); }
void ComponentApp::SetVersion(std::string_view v) { Update(db_, id_, kVersion, v); }
std::string ComponentApp::RegisteredServer() const {
    return QueryText(*db_, SelectSql(kServer), id_);
}
void ComponentApp::SetRegisteredServer(std::string_view v) { Update(db_, id_, kServer, v); }
int16_t ComponentApp::ComponentClassId() const {
    return static_cast<int16_t>(QueryInt(*db_, SelectSql(kClassId), id_));
}
void ComponentApp::SetComponentClassId(int16_t v) {
    Update(db_, id_, kClassId, static_cast<int64_t>(v));
}
std::string ComponentApp::ManufacturerId() const { return QueryText(*db_, SelectSql(kMaker), id_); }
void ComponentApp::SetManufacturerId(std::string_view v) { Update(db_, id_, kMaker, v); }

// No look-ups are passed, so Count, Item and ItemByIndex each run the listing query; the maker
// builds a handle without reading its row.
ComponentApps::ComponentApps(std::shared_ptr<NetworkDb> db, int16_t owner_class, int64_t owner_id,
                             LnsObjectRef owner)
    : LnsCollection<ComponentApp>(
          class_id::ComponentApps, std::move(owner),
          [db, owner_class, owner_id] {
              // The third column numbers the rows from 0 in id order and serves as each entry's
              // index: ids 4, 9 and 12 get indexes 0, 1 and 2, so ItemByIndex(1) and Item(2) both
              // give id 9.
              return ListRows(*db,
                              "SELECT id, name, ROW_NUMBER() OVER (ORDER BY id) - 1 FROM component_apps "
                              "WHERE owner_class = ? AND owner_id = ? ORDER BY id",
                              owner_class, owner_id);
          },
          [db](int64_t id) { return std::make_shared<ComponentApp>(db, id); }),
      db_(std::move(db)),
      owner_class_(owner_class),
      owner_id_(owner_id) {}

std::shared_ptr<ComponentApp> ComponentApps::Add(std::string_view name,
                                                 std::string_view registered_server,
                                                 int16_t component_class_id) {
    int64_t id = 0;
    db_->Write([&] {
        db_->Sql()
            .Prepare("INSERT INTO component_apps(owner_class, owner_id, name, registered_server, "
                     "component_class_id) VALUES(?, ?, ?, ?, ?)")
            .Bind(1, static_cast<int64_t>(owner_class_))
            .Bind(2, owner_id_)
            .Bind(3, name)
            .Bind(4, registered_server)
            .Bind(5, static_cast<int64_t>(component_class_id))
            .Run();
        // The row id is taken inside the same Write callback, straight after the insert, so it
        // names the row just inserted.
        id = db_->Sql().LastInsertRowId();
    });
    return std::make_shared<ComponentApp>(db_, id);
}

}  // namespace lns
