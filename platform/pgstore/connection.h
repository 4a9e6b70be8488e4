#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/pgstore/server_address.h"

struct pg_conn;
struct pg_result;

namespace pgstore {

// A bound parameter: nothing (NULL), a number, a text or bytes.
using Param = std::variant<std::monostate, int64_t, double, std::string, std::vector<uint8_t>>;

// The rows a statement returned; columns are numbered from 0, rows from 0.
class Result {
public:
    explicit Result(pg_result* result) : result_(result) {}
    ~Result();
    Result(Result&& other) noexcept;
    Result& operator=(Result&&) = delete;
    Result(const Result&) = delete;

    int Rows() const;
    // Rows a statement without a result set changed.
    int64_t Changed() const;
    bool IsNull(int row, int column) const;
    int64_t Int(int row, int column) const;
    double Real(int row, int column) const;
    std::string Text(int row, int column) const;
    std::vector<uint8_t> Blob(int row, int column) const;

private:
    pg_result* result_;
};

// A notification another session sent with NOTIFY on a channel this one listens to.
struct Notification {
    std::string channel;
    std::string payload;
};

// One session with the database server. Errors raise store::kStoreError with a description in
// the user's words that names the server; the server's own text is the error's Detail.
class Connection {
public:
    explicit Connection(const ServerAddress& server);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Statements without parameters (schema, settings); several may be separated by ";".
    // Gives the command tag of the last one ("COMMIT", "ROLLBACK", ...).
    std::string Exec(std::string_view sql);
    // A statement with parameters $1, $2, ...; prepared on the server the first time this
    // connection runs that text, and reused after.
    Result Query(const std::string& sql, const std::vector<Param>& params = {});

    // How errors name what the connection serves ("the network \"Demo\""); by default the
    // server's address.
    void SetLabel(std::string label) { label_ = std::move(label); }
    const std::string& Label() const { return label_; }

    // The notifications that have arrived, without waiting.
    std::vector<Notification> TakeNotifications();
    // Waits up to `timeout_ms` for a notification to arrive; true when one is there.
    bool WaitForNotification(int timeout_ms);

    bool InTransaction() const;
    pg_conn* handle() const { return conn_; }

    // The id the last insert of this session gave a row of an identity column.
    int64_t LastInsertRowId();
    // Rows the last statement run through a Statement changed.
    int64_t last_changes = 0;

private:
    [[noreturn]] void Fail(pg_result* result, const std::string& what);

    pg_conn* conn_ = nullptr;
    std::string label_;
    std::map<std::string, std::string> prepared_;  // statement text -> its name on the server
};

// BEGIN ... COMMIT; rolled back when left without Commit (also by an exception).
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();
    void Rollback();

private:
    Connection& connection_;
    bool open_ = true;
};

}  // namespace pgstore
