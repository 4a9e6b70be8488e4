#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/lns/object.h"
#include "platform/lns/sql.h"
#include "platform/lns/watch_settings.h"

namespace lns {

enum class FaultKind;

// How often this process asked a device for a value of one of its properties or variables, and
// gave it one (see device_accesses.h).
struct DeviceAccesses {
    int64_t PropertyReads = 0;
    int64_t PropertyWrites = 0;
    int64_t VariableReads = 0;
    int64_t VariableWrites = 0;
};

// The database of one network and what the objects of that network share in this process: the
// open transaction, the write bracket, what this process set to watch the network's variables
// and where its watches stand. Every value is a bound parameter; no text from outside ever
// becomes part of a statement.
class NetworkDb {
public:
    // Opens (or, with `create`, makes) the database file and its tables.
    NetworkDb(const std::filesystem::path& file, bool create);
    // The same on a database server, in the schema of that name.
    NetworkDb(const pgstore::ServerAddress& server, const std::string& schema, bool create);
    ~NetworkDb();
    NetworkDb(const NetworkDb&) = delete;
    NetworkDb& operator=(const NetworkDb&) = delete;

    SqlConnection& Sql() { return *db_; }
    // The database file; empty for a network on a server.
    const std::filesystem::path& File() const { return file_; }
    std::string Name();
    // The name that messages give the network (its errors say "the network \"Demo\"").
    void SetDisplayName(const std::string& name);

    // The object server the network was opened through (may be gone).
    std::weak_ptr<ObjectServer> server;

    // The system's transaction.
    void Begin();
    void Commit();
    void Cancel();
    bool InTransaction() const { return in_transaction_; }

    // Runs `work` inside the open transaction, or inside a transaction of its own, so that a
    // write and its checks land together or not at all.
    void Write(const std::function<void()>& work);
    // For a write that is one statement (its checks inside it): the statement is all or nothing
    // by itself, so it needs neither a savepoint nor a transaction of its own.
    // Like Write, it raises err::NetworkReplaced for a file that was removed or replaced.
    void WriteOne(const std::function<void()>& statement);

    bool write_bracket = false;

    // Raises err::NotAnswering when the device does not answer.
    void CheckAnswering(int64_t device_id);
    // Raises the injected failure of that kind for the object, when there is one.
    void CheckFault(int64_t device_id, FaultKind kind, std::string_view object);
    // Both, for an operation on a property or variable of its owner: only a device (owner class
    // AppDevice) is asked; the objects of templates and other owners have nobody to answer.
    void CheckDevice(int16_t owner_class, int64_t owner_id, FaultKind kind,
                     std::string_view object);

    // Changes made through this connection; with the database's data version (changes made by
    // other connections) it tells the monitor whether anything can have changed.
    int64_t local_changes = 0;
    int64_t DataVersion();

    // The network as this process tells it from others: its file, or its server and schema.
    const std::string& Identity() const { return identity_; }

    // What this process set to watch the variable of that row (see OwnWatchSettings); null when
    // it set nothing. Nothing of it is in the database.
    const WatchSettings* OwnSettings(int64_t nv_id) const;
    // Takes the changes as this process's settings for the variable. A tag given starts the
    // variable's watch anew from the value it holds now, or ends it (tag 0).
    void SetOwnSettings(int64_t nv_id, const WatchSettings& changes);

    // Where this connection's poller stands with each variable this process gave a tag, by
    // variable row.
    struct Watch {
        std::string last;  // the value last delivered (or the starting point), in its format
        int64_t last_look_ms = 0;
        bool failed = false;  // the last poll found the device silent
    };
    std::map<int64_t, Watch> watches;
    std::map<int64_t, DeviceAccesses> accesses;  // by device row
    int64_t seen_version = -1;
    int64_t seen_local = -1;
    bool recheck = false;  // a watched value waits for its interval, or a setting changed

    // A prepared statement kept for the life of the connection, reset and ready for binding.
    // Only for statements that are read to the end (or reset) before anything else runs them.
    Statement& Cached(std::string_view sql) { return db_->Cached(sql); }

    // The value bytes of a property or variable row.
    std::vector<uint8_t> ReadBlob(std::string_view table, int64_t id);

    // The snapshot the open read set reads from, 0 outside one. Rows read in one snapshot stay
    // what the database holds for as long as that snapshot is open, so a handle may answer
    // from a row it was listed with while the number is still the same.
    uint64_t Snapshot() const { return snapshot_; }
    // Whether the device answers, asked once per device and snapshot inside a read set.
    bool Answering(int64_t device_id);
    // Whether any failure of that kind is injected for the device (for any of its objects),
    // asked once per device, kind and snapshot inside a read set: a read set that finds none
    // need not ask again for each object.
    bool MayFail(int64_t device_id, FaultKind kind);
    // Inside the system's transaction, whether the device answers and has no injected failure
    // of that kind (for any of its objects). The transaction holds the write lock, so only
    // this connection can change that: the answer is kept until its next other write or the
    // transaction's end. Nothing outside the system's transaction.
    std::optional<bool> DeviceClear(int64_t device_id, FaultKind kind);

  private:
    // Makes the tables (when creating), or checks that they are there, and brings an older
    // layout up to this one. `where` names the database in messages.
    void Prepare(bool create, const std::string& where);
    // Raises err::NetworkReplaced when the file was removed or replaced since it was opened:
    // what is written now would be lost with the old file.
    void CheckStillInPlace();
    // Brings the layout up to this one in one transaction; a later layout is refused.
    // layout: the one the file holds, as read by Prepare.
    void BringUpToDate(bool create, const std::string& where, int64_t layout);
    // Writes wait for the end of a read of a set (a ReadSet), which must stay a pure read.
    void RefuseWriteInRead() const;
    struct DeviceAnswers;
    // What is kept of the device for the open read set (made empty when first asked), after
    // forgetting the answers of a read set that has ended; nullptr outside a read set.
    DeviceAnswers* KeptAnswers(int64_t device_id);
    // Watches a variable from the value it holds now.
    void StartWatch(int64_t nv_id);

    friend class ReadSet;

    std::string display_name_;
    std::string identity_;

    std::filesystem::path file_;
    std::unique_ptr<SqlConnection> db_;
    bool in_transaction_ = false;
    uint64_t snapshot_ = 0;
    uint64_t snapshots_ = 0;
    // What a read set has asked of a device, one entry per device (a listing of thousands of
    // devices keeps thousands).
    struct DeviceAnswers {
        std::optional<bool> answering;
        uint8_t kinds_asked = 0, kinds_failing = 0;  // a bit per FaultKind
    };
    // The answers kept for answers_snapshot_.
    uint64_t answers_snapshot_ = 0;
    std::map<int64_t, DeviceAnswers> answers_;
    // DeviceClear's answers in the open transaction, by device and kind.
    std::map<std::pair<int64_t, FaultKind>, bool> clear_in_transaction_;
};

// Reads of a set (the properties of a device, a listing) from one snapshot of the network: the
// engine takes its read lock once for the set, not once per statement. Inside the system's
// transaction it does nothing; nothing may be written while it is open.
class ReadSet {
  public:
    explicit ReadSet(NetworkDb& db);
    ~ReadSet();
    ReadSet(const ReadSet&) = delete;
    ReadSet& operator=(const ReadSet&) = delete;

  private:
    NetworkDb& db_;
    bool outer_;
};

}  // namespace lns
