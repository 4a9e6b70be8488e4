#include "platform/lns/network_db.h"
#include "platform/lns/typed_format.h"

#include <optional>

#include "platform/lns/errors.h"
#include "platform/lns/simulation.h"
#include "platform/lns/value_format.h"
#include "platform/pgstore/server_address.h"
#include "platform/runtime/clock.h"
#include "platform/store/store.h"

namespace lns {

namespace {

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS systems(id INTEGER PRIMARY KEY, name TEXT NOT NULL,
  domain_id TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS channels(id INTEGER PRIMARY KEY, name TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS subsystems(id INTEGER PRIMARY KEY, system_id INTEGER NOT NULL,
  parent_id INTEGER, name TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS templates(id INTEGER PRIMARY KEY, system_id INTEGER NOT NULL,
  name TEXT NOT NULL, program_id TEXT NOT NULL, manufacturer TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS devices(id INTEGER PRIMARY KEY, template_id INTEGER NOT NULL,
  name TEXT NOT NULL, neuron_id TEXT NOT NULL DEFAULT '', subnet INTEGER NOT NULL DEFAULT 0,
  node INTEGER NOT NULL DEFAULT 0, channel_id INTEGER, state INTEGER NOT NULL DEFAULT 4,
  answering INTEGER NOT NULL DEFAULT 1, firmware INTEGER NOT NULL DEFAULT 0,
  loading TEXT);
CREATE TABLE IF NOT EXISTS device_subsystems(device_id INTEGER NOT NULL,
  subsystem_id INTEGER NOT NULL, PRIMARY KEY(device_id, subsystem_id));
CREATE TABLE IF NOT EXISTS lmos(id INTEGER PRIMARY KEY, owner_class INTEGER NOT NULL,
  owner_id INTEGER NOT NULL, lm_index INTEGER NOT NULL, name TEXT NOT NULL,
  type INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS nvs(id INTEGER PRIMARY KEY, owner_class INTEGER NOT NULL,
  owner_id INTEGER NOT NULL, lmo_id INTEGER, nv_index INTEGER NOT NULL, name TEXT NOT NULL,
  type_id INTEGER NOT NULL DEFAULT 0, changeable INTEGER NOT NULL DEFAULT 0,
  format TEXT NOT NULL DEFAULT 'UNSIGNED', element_length INTEGER NOT NULL DEFAULT 1,
  value BLOB NOT NULL, poll INTEGER NOT NULL DEFAULT 0, tag INTEGER NOT NULL DEFAULT 0,
  monitor_option INTEGER NOT NULL DEFAULT 0, rbe INTEGER NOT NULL DEFAULT 1);
CREATE TABLE IF NOT EXISTS nv_fields(nv_id INTEGER NOT NULL, name TEXT NOT NULL,
  offset INTEGER NOT NULL, length INTEGER NOT NULL, signed INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS nv_types(type_id INTEGER PRIMARY KEY, length INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS cps(id INTEGER PRIMARY KEY, owner_class INTEGER NOT NULL,
  owner_id INTEGER NOT NULL, lmo_id INTEGER, nv_id INTEGER, cp_index INTEGER NOT NULL,
  name TEXT NOT NULL, scope INTEGER NOT NULL DEFAULT 0, type_index INTEGER NOT NULL DEFAULT 0,
  element_length INTEGER NOT NULL, dimension INTEGER NOT NULL DEFAULT 1,
  format TEXT NOT NULL DEFAULT 'UNSIGNED', value BLOB NOT NULL);
CREATE TABLE IF NOT EXISTS faults(id INTEGER PRIMARY KEY, device_id INTEGER NOT NULL,
  kind TEXT NOT NULL, object TEXT NOT NULL DEFAULT '', error INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS extensions(id INTEGER PRIMARY KEY, owner_class INTEGER NOT NULL,
  owner_id INTEGER NOT NULL, key TEXT NOT NULL, v1_kind INTEGER NOT NULL DEFAULT 0, v1,
  v2_kind INTEGER NOT NULL DEFAULT 0, v2, v3_kind INTEGER NOT NULL DEFAULT 0, v3,
  description TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS component_apps(id INTEGER PRIMARY KEY,
  owner_class INTEGER NOT NULL, owner_id INTEGER NOT NULL, name TEXT NOT NULL DEFAULT '',
  command_id INTEGER NOT NULL DEFAULT 0, is_default INTEGER NOT NULL DEFAULT 0,
  description TEXT NOT NULL DEFAULT '', version TEXT NOT NULL DEFAULT '',
  registered_server TEXT NOT NULL DEFAULT '', component_class_id INTEGER NOT NULL DEFAULT 0,
  manufacturer_id TEXT NOT NULL DEFAULT '');
CREATE INDEX IF NOT EXISTS cps_owner ON cps(owner_class, owner_id, lmo_id, nv_id);
CREATE INDEX IF NOT EXISTS nvs_owner ON nvs(owner_class, owner_id, lmo_id);
CREATE INDEX IF NOT EXISTS lmos_owner ON lmos(owner_class, owner_id);
CREATE INDEX IF NOT EXISTS faults_device ON faults(device_id);
)sql";

// The layout the tables above and the indexes below make. Layout 1 (no version stored) had the
// tables without the indexes; layout 2 kept what programs set to watch variables in the
// variables' rows. A file of a later layout than this program knows is refused.
constexpr int64_t kLayout = 3;

// Every listing and look-up of the object layer has an index that starts with what it filters
// on and ends with what it orders by, so a listing costs what the listed object holds, never
// what the network holds. Layout 1's owner indexes are replaced by longer ones.
constexpr const char* kIndexes = R"sql(
DROP INDEX IF EXISTS cps_owner;
DROP INDEX IF EXISTS nvs_owner;
DROP INDEX IF EXISTS lmos_owner;
DROP INDEX IF EXISTS faults_device;
DROP INDEX IF EXISTS nvs_monitored;
CREATE INDEX IF NOT EXISTS cps_by_owner ON cps(owner_class, owner_id, lmo_id, nv_id, cp_index);
CREATE INDEX IF NOT EXISTS cps_by_lmo ON cps(lmo_id, nv_id, cp_index);
CREATE INDEX IF NOT EXISTS cps_by_nv ON cps(nv_id, cp_index);
CREATE INDEX IF NOT EXISTS nvs_by_owner ON nvs(owner_class, owner_id, nv_index);
CREATE INDEX IF NOT EXISTS nvs_by_lmo ON nvs(lmo_id, nv_index);
CREATE INDEX IF NOT EXISTS nv_fields_by_nv ON nv_fields(nv_id);
CREATE INDEX IF NOT EXISTS lmos_by_owner ON lmos(owner_class, owner_id, lm_index);
CREATE INDEX IF NOT EXISTS faults_by_device ON faults(device_id, kind);
CREATE INDEX IF NOT EXISTS subsystems_by_parent ON subsystems(system_id, IFNULL(parent_id, 0));
CREATE INDEX IF NOT EXISTS templates_by_system ON templates(system_id);
CREATE INDEX IF NOT EXISTS devices_by_name ON devices(name COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS device_subsystems_by_subsystem
  ON device_subsystems(subsystem_id, device_id);
CREATE INDEX IF NOT EXISTS extensions_by_owner ON extensions(owner_class, owner_id);
CREATE INDEX IF NOT EXISTS component_apps_by_owner ON component_apps(owner_class, owner_id);
)sql";

// What a program set to watch a variable is its own since layout 3; a database of an earlier
// layout may still hold what programs set that have long ended. Nothing but a program ever set
// a tag, a poll interval, a monitoring option or report by exception, so each goes back to its
// stored default. A device's variable has the format its template's variable of the same
// place has, as the description made both and nothing but a program changed it since.
void ForgetDeadWatches(SqlConnection& db) {
    db.Exec(
        "UPDATE nvs SET tag = 0, poll = 0, monitor_option = 0, rbe = 1 "
        "WHERE tag <> 0 OR poll <> 0 OR monitor_option <> 0 OR rbe <> 1");
    constexpr const char* kTemplateFormat =
        "(SELECT t.format FROM devices d JOIN nvs t ON t.owner_class = ? AND "
        "t.owner_id = d.template_id AND t.nv_index = nvs.nv_index AND t.name = nvs.name "
        "WHERE d.id = nvs.owner_id)";
    db.Prepare(std::string("UPDATE nvs SET format = ") + kTemplateFormat +
               " WHERE owner_class = ? AND format <> IFNULL(" + kTemplateFormat + ", format)")
        .Bind(1, static_cast<int64_t>(class_id::DeviceTemplate))
        .Bind(2, static_cast<int64_t>(class_id::AppDevice))
        .Bind(3, static_cast<int64_t>(class_id::DeviceTemplate))
        .Run();
}

[[noreturn]] void RefuseLayout(const std::string& where, int64_t layout) {
    Fail(err::NotOpen, "The network database " + where +
                           " was written by a later version (layout " + std::to_string(layout) +
                           "); this program knows layouts up to " + std::to_string(kLayout) +
                           ". Nothing was changed.");
}

}  // namespace

NetworkDb::NetworkDb(const std::filesystem::path& file, bool create)
    : identity_("file " + std::filesystem::absolute(file).lexically_normal().string()), file_(file) {
    if (!create && !std::filesystem::exists(file)) {
        Fail(err::ObjectNotFound, "No network database " + file.string());
    }
    db_ = OpenFileSql(file);
    Prepare(create, file.string());
}

NetworkDb::NetworkDb(const pgstore::ServerAddress& server, const std::string& schema, bool create)
    : identity_("server " + server.Describe() + " schema " + schema), db_(OpenServerSql(server, schema)) {
    Prepare(create, server.Describe());
}

NetworkDb::~NetworkDb() {
    if (!in_transaction_) return;
    try {
        db_->Rollback();
    } catch (...) {
        // The engine undoes what was not committed when the connection closes.
    }
}

void NetworkDb::Prepare(bool create, const std::string& where) {
    // Opening a network of this layout needs no write lock, so a network can be opened while
    // another process holds an open transaction on it.
    int64_t layout = 0;
    {
        // A network file's checks read one snapshot, so that the engine takes its read lock
        // once for them; a server is asked without the round trips a transaction would add.
        std::optional<store::ReadTransaction> read;
        if (store::Database* file = db_->FileDatabase()) read.emplace(*file);
        if (!create && !db_->HasTable("meta")) {
            Fail(err::ObjectNotFound, "\"" + where + "\" is not a network database");
        }
        layout = db_->LayoutVersion();
    }
    BringUpToDate(create, where, layout);
}

void NetworkDb::BringUpToDate(bool create, const std::string& where, int64_t layout) {
    if (layout == kLayout) {
        return;
    } else if (layout > kLayout) {
        RefuseLayout(where, layout);
    }
    try {
        db_->BeginLayoutChange();
        try {
            // Another process may have done it while this one waited for the lock.
            const int64_t layout = db_->LayoutVersion();
            if (layout > kLayout) RefuseLayout(where, layout);
            if (layout < kLayout) {
                if (create) db_->CreateSchema(kSchema);
                db_->Exec(kIndexes);
                if (layout < 3) ForgetDeadWatches(*db_);
                db_->SetLayoutVersion(kLayout);
            }
            db_->Commit();
        } catch (...) {
            if (db_->InTransaction()) db_->Rollback();
            throw;
        }
    } catch (const runtime::AutomationError& e) {
        if (e.Number != store::kStoreError) throw;
        runtime::AutomationError refused(
            err::NotOpen,
            "The network database " + where +
                " cannot be brought up to date; nothing was changed: " + e.Description,
            "LNS");
        refused.Detail = e.Detail;
        throw refused;
    }
}

std::string NetworkDb::Name() {
    auto& st = Cached("SELECT value FROM meta WHERE key = 'name'");
    std::string name = st.Step() ? st.Text(0) : std::string();
    st.Reset();
    return name;
}

void NetworkDb::SetDisplayName(const std::string& name) {
    display_name_ = name;
    db_->SetLabel("the network \"" + name + "\"");
}

void NetworkDb::CheckStillInPlace() {
    if (!db_->Replaced()) return;
    Fail(err::NetworkReplaced, "The network \"" + display_name_ +
                                   "\" was removed or replaced by another program; nothing more "
                                   "can be written to it. Open it again.");
}

void NetworkDb::Begin() {
    if (in_transaction_) Fail(err::TransactionActive, "A transaction is already open");
    clear_in_transaction_.clear();
    db_->BeginWrite();
    try {
        // Checked once the write lock is held: the file cannot be replaced while it is.
        CheckStillInPlace();
    } catch (...) {
        db_->Rollback();
        throw;
    }
    in_transaction_ = true;
}

void NetworkDb::Commit() {
    if (!in_transaction_) Fail(err::NoTransaction, "No transaction is open");
    clear_in_transaction_.clear();
    in_transaction_ = false;
    try {
        CheckStillInPlace();
        db_->Commit();
    } catch (...) {
        if (db_->InTransaction()) db_->Rollback();
        throw;
    }
}

void NetworkDb::Cancel() {
    if (!in_transaction_) Fail(err::NoTransaction, "No transaction is open");
    clear_in_transaction_.clear();
    in_transaction_ = false;
    db_->Rollback();
    // What the monitor saw may have been rolled back with it.
    ++local_changes;
}

void NetworkDb::RefuseWriteInRead() const {
    if (!in_transaction_ && db_->InTransaction()) {
        Fail(err::TransactionActive, "Nothing can be written while a set is being read");
    }
}

void NetworkDb::WriteOne(const std::function<void()>& statement) {
    // One statement is all or nothing by itself, and outside a transaction it commits itself.
    RefuseWriteInRead();
    if (in_transaction_) {
        statement();
        ++local_changes;
        return;
    }
    // No lock is held across the file's check here: it is looked at before the statement, so
    // nothing is written into a file known to be gone, and after it, so a statement that went
    // into a file replaced meanwhile is not reported as done.
    CheckStillInPlace();
    statement();
    ++local_changes;
    CheckStillInPlace();
}

void NetworkDb::Write(const std::function<void()>& work) {
    RefuseWriteInRead();
    // Any write may change what a device's checks answer.
    clear_in_transaction_.clear();
    if (in_transaction_) {
        // A failed write inside the caller's transaction must not leave half of itself behind.
        Cached("SAVEPOINT lns_write").Run();
        try {
            work();
        } catch (...) {
            Cached("ROLLBACK TO lns_write").Run();
            Cached("RELEASE lns_write").Run();
            throw;
        }
        Cached("RELEASE lns_write").Run();
    } else {
        db_->BeginWrite();
        try {
            CheckStillInPlace();
            work();
            db_->Commit();
        } catch (...) {
            if (db_->InTransaction()) db_->Rollback();
            throw;
        }
    }
    ++local_changes;
}

void NetworkDb::CheckAnswering(int64_t device_id) {
    auto& st = Cached("SELECT answering, name FROM devices WHERE id = ?");
    st.Bind(1, device_id);
    const bool found = st.Step();
    const bool answering = found && st.Int(0) != 0;
    const std::string name = found ? st.Text(1) : std::string();
    st.Reset();
    if (!found) Fail(err::ObjectNotFound, "The device is no longer in the network");
    if (!answering) Fail(err::NotAnswering, "The device \"" + name + "\" does not answer");
}

std::optional<bool> NetworkDb::DeviceClear(int64_t device_id, FaultKind kind) {
    if (!in_transaction_) return std::nullopt;
    const auto key = std::make_pair(device_id, kind);
    if (auto known = clear_in_transaction_.find(key); known != clear_in_transaction_.end()) {
        return known->second;
    }
    auto& st = Cached(
        "SELECT answering <> 0 AND NOT EXISTS (SELECT 1 FROM faults f WHERE f.device_id = "
        "d.id AND f.kind = ?) FROM devices d WHERE d.id = ?");
    st.Bind(1, FaultKindName(kind)).Bind(2, device_id);
    const bool clear = st.Step() && st.Int(0) != 0;
    st.Reset();
    clear_in_transaction_[key] = clear;
    return clear;
}

NetworkDb::DeviceAnswers* NetworkDb::KeptAnswers(int64_t device_id) {
    if (snapshot_ == 0 || answers_snapshot_ != snapshot_) {
        answers_.clear();
        answers_snapshot_ = snapshot_;
    }
    if (snapshot_ == 0) return nullptr;
    return &answers_[device_id];
}

bool NetworkDb::Answering(int64_t device_id) {
    DeviceAnswers* kept = KeptAnswers(device_id);
    if (kept && kept->answering) return *kept->answering;
    auto& st = Cached("SELECT answering FROM devices WHERE id = ?");
    st.Bind(1, device_id);
    // A device that is gone answers nothing; the check that follows says why.
    const bool answering = st.Step() && st.Int(0) != 0;
    st.Reset();
    if (kept) kept->answering = answering;
    return answering;
}

bool NetworkDb::MayFail(int64_t device_id, FaultKind kind) {
    static_assert(static_cast<int>(FaultKind::ImageFinish) < 8, "a bit per kind");
    const auto bit = static_cast<uint8_t>(1u << static_cast<unsigned>(kind));
    DeviceAnswers* kept = KeptAnswers(device_id);
    if (kept && (kept->kinds_asked & bit) != 0) return (kept->kinds_failing & bit) != 0;
    auto& st = Cached("SELECT count(*) FROM faults WHERE device_id = ? AND kind = ?");
    st.Bind(1, device_id).Bind(2, FaultKindName(kind));
    const bool may_fail = st.Step() && st.Int(0) != 0;
    st.Reset();
    if (kept) {
        kept->kinds_asked |= bit;
        if (may_fail) kept->kinds_failing |= bit;
    }
    return may_fail;
}

void NetworkDb::CheckFault(int64_t device_id, FaultKind kind, std::string_view object) {
    auto& st = Cached(
        "SELECT f.error, d.name FROM faults f LEFT JOIN devices d ON d.id = f.device_id "
        "WHERE f.device_id = ? AND f.kind = ? AND (f.object = '' OR f.object = ? COLLATE NOCASE) "
        "ORDER BY f.id LIMIT 1");
    st.Bind(1, device_id).Bind(2, FaultKindName(kind)).Bind(3, object);
    const bool found = st.Step();
    int32_t number = found ? static_cast<int32_t>(st.Int(0)) : 0;
    const std::string device = found ? st.Text(1) : std::string();
    st.Reset();
    if (!found) return;
    if (number == 0) {
        switch (kind) {
            case FaultKind::CpWrite:
            case FaultKind::NvWrite: number = err::WriteRefused; break;
            case FaultKind::CpRead:
            case FaultKind::NvRead: number = err::ReadRefused; break;
            case FaultKind::TypeChange: number = err::TypeChangeRefused; break;
            case FaultKind::ImageLoad:
            case FaultKind::ImageFinish: number = err::NotAnswering; break;
        }
    }
    std::string text = "Injected failure (" + std::string(FaultKindName(kind)) + ") of \"" +
                       std::string(object) + "\"";
    // Every device of a template has a property of that name; a refused read is told apart by
    // its device.
    if (kind == FaultKind::CpRead) text += " in the device \"" + device + "\"";
    Fail(number, text);
}

void NetworkDb::CheckDevice(int16_t owner_class, int64_t owner_id, FaultKind kind,
                            std::string_view object) {
    if (owner_class != class_id::AppDevice) return;
    CheckAnswering(owner_id);
    CheckFault(owner_id, kind, object);
}

int64_t NetworkDb::DataVersion() {
    return db_->DataVersion();
}

const WatchSettings* NetworkDb::OwnSettings(int64_t nv_id) const {
    return OwnWatchSettings::Find(identity_, nv_id);
}

void NetworkDb::SetOwnSettings(int64_t nv_id, const WatchSettings& changes) {
    if (changes.Empty()) return;
    OwnWatchSettings::Take(identity_, nv_id, changes);
    // An interval or a format changed may make a value due that was not.
    recheck = true;
    if (!changes.tag) return;
    if (*changes.tag == 0) {
        watches.erase(nv_id);
    } else {
        StartWatch(nv_id);
    }
}

void NetworkDb::StartWatch(int64_t nv_id) {
    auto& st = Cached("SELECT format, element_length, value, type_id FROM nvs WHERE id = ?");
    st.Bind(1, nv_id);
    if (!st.Step()) {
        st.Reset();
        return;
    }
    const WatchSettings* own = OwnSettings(nv_id);
    Watch watch;
    watch.last = FormatVariable(st.Blob(2), static_cast<int32_t>(st.Int(1)),
                                own && own->format ? *own->format : st.Text(0),
                                static_cast<int32_t>(st.Int(3)));
    st.Reset();
    watch.last_look_ms = runtime::CurrentClock().MonotonicMs();
    watches[nv_id] = watch;
}

std::vector<uint8_t> NetworkDb::ReadBlob(std::string_view table, int64_t id) {
    const char* sql = table == "cps" ? "SELECT value FROM cps WHERE id = ?"
                                     : "SELECT value FROM nvs WHERE id = ?";
    auto& st = Cached(sql);
    st.Bind(1, id);
    const bool found = st.Step();
    auto bytes = found ? st.Blob(0) : std::vector<uint8_t>();
    st.Reset();
    if (!found) Fail(err::ObjectNotFound, "The object is no longer in the network");
    return bytes;
}

ReadSet::ReadSet(NetworkDb& db) : db_(db), outer_(!db.Sql().InTransaction()) {
    if (!outer_) return;
    db_.db_->BeginRead();
    db_.snapshot_ = ++db_.snapshots_;
}

ReadSet::~ReadSet() {
    if (!outer_) return;
    db_.snapshot_ = 0;
    db_.db_->EndRead();
}

}  // namespace lns
