#include "platform/registry/registry_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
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

void EnsureSchema(store::Database& db) {
    if (db.UserVersion() == kLayout) return;
    store::Transaction tx(db);
    // Another process may have created the tables while this one waited for the lock.
    int64_t layout = db.UserVersion();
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

// The environment the data folder is derived from; while it stays the same, so does the folder,
// and the folder need not be looked at again.
struct HomeSetting {
    std::string torva_home, xdg_data_home, home;
    bool operator==(const HomeSetting&) const = default;
};

HomeSetting CurrentHomeSetting() {
    auto read = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    };
    return {read("TORVA_HOME"), read("XDG_DATA_HOME"), read("HOME")};
}

// The folder and the file are looked at when the connection opens, not at every call. After
// that a call asks only the descriptor of the file it opened: a registry file that was deleted
// or replaced since (a restored copy, a cleaned folder) has no name left, and the connection is
// opened again rather than go on receiving writes that nobody will read.
struct Connection {
    std::mutex mutex;
    HomeSetting setting;
    int fd = -1;
    std::unique_ptr<store::Database> db;

    bool Usable() {
        if (!db || fd < 0) return false;
        struct stat info {};
        if (::fstat(fd, &info) != 0 || info.st_nlink == 0) return false;
        return setting == CurrentHomeSetting();
    }
    void Close() {
        db.reset();
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
};

Connection& TheConnection() {
    static Connection connection;
    static const int hooked = pthread_atfork(
        [] {
            TheConnection().mutex.lock();
            TheConnection().Close();
        },
        [] { TheConnection().mutex.unlock(); }, [] { TheConnection().mutex.unlock(); });
    (void)hooked;
    return connection;
}

}  // namespace

RegistryFile::RegistryFile() {
    Connection& connection = TheConnection();
    lock_ = std::unique_lock<std::mutex>(connection.mutex);
    if (!connection.Usable()) {
        connection.Close();
        HomeSetting setting = CurrentHomeSetting();
        std::filesystem::path file = store::TorvaHome() / "registry.db";
        auto db = std::make_unique<store::Database>(file);
        db->SetLabel("the registry");
        EnsureSchema(*db);
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            throw runtime::AutomationError(
                store::kStoreError, "cannot open " + file.string() + ": " + std::strerror(errno),
                "registry");
        }
        connection.db = std::move(db);
        connection.fd = fd;
        connection.setting = std::move(setting);
    }
    db_ = connection.db.get();
}

}  // namespace registry
