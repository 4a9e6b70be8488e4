#include "platform/registry/registry_file.h"

#include <pthread.h>
#include <sys/stat.h>

#include <memory>
#include <string>

namespace registry {

namespace {

// Bumped when the tables change; a file of a later layout is refused rather than misread.
constexpr int64_t kLayout = 1;

// Keys are rows with their folded path (the identity, unique per hive), the folded path of
// their parent (for enumeration) and their own name in the case of the first writer. A key's
// values go with it when the key row is deleted.
constexpr const char* kSchema = R"sql(
CREATE TABLE reg_keys(
  id     INTEGER PRIMARY KEY,
  hive   INTEGER NOT NULL,
  path   TEXT NOT NULL,
  parent TEXT NOT NULL,
  name   TEXT NOT NULL,
  UNIQUE(hive, path));
CREATE INDEX reg_keys_by_parent ON reg_keys(hive, parent, path);
CREATE TABLE reg_values(
  key_id INTEGER NOT NULL REFERENCES reg_keys(id) ON DELETE CASCADE,
  fold   TEXT NOT NULL,
  name   TEXT NOT NULL,
  data   TEXT NOT NULL,
  PRIMARY KEY(key_id, fold)) WITHOUT ROWID;
PRAGMA user_version = 1;
)sql";

int64_t Layout(store::Database& db) {
    auto query = db.Prepare("PRAGMA user_version");
    return query.Step() ? query.Int(0) : 0;
}

void EnsureSchema(store::Database& db) {
    if (Layout(db) == kLayout) return;
    store::Transaction tx(db);
    // Another process may have created the tables while this one waited for the lock.
    int64_t layout = Layout(db);
    if (layout == 0) {
        db.Exec(kSchema);
    } else if (layout != kLayout) {
        throw runtime::AutomationError(
            store::kStoreError,
            "The registry file " + db.file().string() + " has layout " + std::to_string(layout) +
                ", which this program does not know",
            "registry");
    }
    tx.Commit();
}

// Which file a connection has open: a registry file that was deleted or replaced since (a
// restored copy, a cleaned folder) must not go on receiving writes that nobody will read.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

FileIdentity IdentityOf(const std::filesystem::path& file) {
    struct stat info {};
    if (stat(file.c_str(), &info) != 0) return {};
    return {info.st_dev, info.st_ino};
}

struct Connection {
    std::mutex mutex;
    std::filesystem::path file;
    FileIdentity identity;
    std::unique_ptr<store::Database> db;
};

Connection& TheConnection() {
    static Connection connection;
    static const int hooked = pthread_atfork(
        [] {
            TheConnection().mutex.lock();
            TheConnection().db.reset();
        },
        [] { TheConnection().mutex.unlock(); }, [] { TheConnection().mutex.unlock(); });
    (void)hooked;
    return connection;
}

}  // namespace

RegistryFile::RegistryFile() {
    Connection& connection = TheConnection();
    lock_ = std::unique_lock<std::mutex>(connection.mutex);
    std::filesystem::path file = store::TorvaHome() / "registry.db";
    if (!connection.db || connection.file != file || connection.identity != IdentityOf(file) ||
        connection.identity == FileIdentity{}) {
        connection.db.reset();
        auto db = std::make_unique<store::Database>(file);
        db->SetLabel("the registry");
        EnsureSchema(*db);
        connection.db = std::move(db);
        connection.file = file;
        connection.identity = IdentityOf(file);
    }
    db_ = connection.db.get();
}

}  // namespace registry
