#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/lns/object.h"
#include "platform/lns/sql.h"

namespace lns {

enum class FaultKind;

// The database of one network and what the objects of that network share in this process: the
// open transaction, the write bracket and the monitoring memory. Every value is a bound
// parameter; no text from outside ever becomes part of a statement.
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

    struct Watch {
        int32_t tag = 0;
        std::string last;
        int64_t last_look_ms = 0;
        bool by_exception = true;
    };
    std::map<int64_t, Watch> watches;  // by variable row
    int64_t seen_version = -1;
    int64_t seen_local = -1;
    bool recheck = false;  // a watched value waits for its interval

    // Starts watching a variable that was just given a monitor tag, from the value it holds.
    void StartWatch(int64_t nv_id, int32_t tag);

    // A prepared statement kept for the life of the connection, reset and ready for binding.
    // Only for statements that are read to the end (or reset) before anything else runs them.
    Statement& Cached(const char* sql) { return db_->Cached(sql); }

    // The value bytes of a property or variable row.
    std::vector<uint8_t> ReadBlob(std::string_view table, int64_t id);

private:
    // Raises err::NetworkReplaced when the file was removed or replaced since it was opened:
    // what is written now would be lost with the old file.
    void CheckStillInPlace();
    std::string display_name_;

    // Makes the tables, or checks that they are there.
    void Prepare(bool create, const std::string& where);

    std::unique_ptr<SqlConnection> db_;
    bool in_transaction_ = false;
};

}  // namespace lns
