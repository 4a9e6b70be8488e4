#include "platform/pgstore/connection.h"

#include <poll.h>

#include <cstdlib>
#include <utility>

#include "platform/pgstore/client.h"
#include "platform/pgstore/server_errors.h"
#include "platform/store/store.h"

namespace pgstore {

namespace {

[[noreturn]] void Raise(const std::string& text, const std::string& detail) {
    runtime::AutomationError error(store::kStoreError, text, "store");
    error.Detail = detail;
    throw error;
}

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

// A parameter in the form the server reads: text for numbers and texts, binary for bytes.
struct WireParam {
    std::string text;
    const std::vector<uint8_t>* bytes = nullptr;
    bool null = false;
};

WireParam ToWire(const Param& param) {
    WireParam wire;
    if (std::holds_alternative<std::monostate>(param)) wire.null = true;
    if (auto* number = std::get_if<int64_t>(&param)) wire.text = std::to_string(*number);
    if (auto* real = std::get_if<double>(&param)) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.17g", *real);
        wire.text = buffer;
    }
    if (auto* text = std::get_if<std::string>(&param)) wire.text = *text;
    if (auto* bytes = std::get_if<std::vector<uint8_t>>(&param)) wire.bytes = bytes;
    return wire;
}

}  // namespace

Result::~Result() { Client().clear(result_); }

Result::Result(Result&& other) noexcept : result_(std::exchange(other.result_, nullptr)) {}

int Result::Rows() const { return Client().ntuples(result_); }

int64_t Result::Changed() const { return std::strtoll(Client().cmdTuples(result_), nullptr, 10); }

bool Result::IsNull(int row, int column) const { return Client().getisnull(result_, row, column) != 0; }

int64_t Result::Int(int row, int column) const {
    const char* text = Client().getvalue(result_, row, column);
    // Booleans come as "t" and "f".
    if (text[0] == 't') return 1;
    if (text[0] == 'f') return 0;
    return std::strtoll(text, nullptr, 10);
}

double Result::Real(int row, int column) const {
    return std::strtod(Client().getvalue(result_, row, column), nullptr);
}

std::string Result::Text(int row, int column) const {
    return std::string(Client().getvalue(result_, row, column),
                       static_cast<size_t>(Client().getlength(result_, row, column)));
}

std::vector<uint8_t> Result::Blob(int row, int column) const {
    if (IsNull(row, column)) return {};
    size_t size = 0;
    unsigned char* bytes = Client().unescapeBytea(
        reinterpret_cast<const unsigned char*>(Client().getvalue(result_, row, column)), &size);
    if (!bytes) Raise("There is not enough memory to read a value.", "PQunescapeBytea");
    std::vector<uint8_t> out(bytes, bytes + size);
    Client().freemem(bytes);
    return out;
}

Connection::Connection(const ServerAddress& server) : label_("the database server at " + server.Describe()) {
    // A host that does not answer at all must not hold the program for minutes; the string
    // may set its own limit, which comes later and wins.
    const char* keys[] = {"connect_timeout", "application_name", "dbname", nullptr};
    const char* values[] = {"10", "torva", server.Connection().c_str(), nullptr};
    conn_ = Client().connectdbParams(keys, values, 1);
    if (!conn_ || Client().status(conn_) != CONNECTION_OK) {
        const std::string text = ConnectFailureText(conn_, server);
        const std::string detail = conn_ ? Trimmed(Client().errorMessage(conn_)) : "out of memory";
        Client().finish(conn_);
        conn_ = nullptr;
        Raise(text, detail);
    }
    // The server's notices ("already exists, skipping") are for people typing statements; a
    // program's own output is no place for them.
    Client().setNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
    // Every statement reads the same on every server: no settings of the server's
    // administrator change how texts or bytes come back.
    Exec("SET client_encoding = 'UTF8'; SET bytea_output = 'hex'; "
         "SET standard_conforming_strings = on");
}

Connection::~Connection() { Client().finish(conn_); }

void Connection::Fail(pg_result* result, const std::string& what) {
    const char* state = result ? Client().resultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    // Only the client library's own errors lack the server's code, and those are about the
    // connection: it broke, or the server went away.
    const std::string sqlstate = Client().status(conn_) == CONNECTION_BAD || !state ? "" : state;
    const std::string detail = Trimmed(Client().errorMessage(conn_)) + " (" + what + ")";
    Client().clear(result);
    Raise(StatementFailureText(sqlstate, label_), detail);
}

std::string Connection::Exec(std::string_view sql) {
    const std::string text(sql);
    PGresult* result = Client().exec(conn_, text.c_str());
    const auto status = Client().resultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail(result, text);
    std::string tag = Client().cmdStatus(result);
    Client().clear(result);
    return tag;
}

Result Connection::Query(const std::string& sql, const std::vector<Param>& params) {
    auto it = prepared_.find(sql);
    if (it == prepared_.end()) {
        const std::string name = "s" + std::to_string(prepared_.size() + 1);
        PGresult* made = Client().prepare(conn_, name.c_str(), sql.c_str(), 0, nullptr);
        if (Client().resultStatus(made) != PGRES_COMMAND_OK) Fail(made, "prepare " + sql);
        Client().clear(made);
        it = prepared_.emplace(sql, name).first;
    }
    std::vector<WireParam> wire;
    wire.reserve(params.size());
    for (const auto& param : params) wire.push_back(ToWire(param));
    std::vector<const char*> values;
    std::vector<int> lengths, formats;
    for (const auto& w : wire) {
        if (w.bytes) {
            // No bytes still need a pointer: a null one would send NULL.
            static const char kNoBytes = 0;
            values.push_back(w.bytes->empty() ? &kNoBytes
                                              : reinterpret_cast<const char*>(w.bytes->data()));
            lengths.push_back(static_cast<int>(w.bytes->size()));
            formats.push_back(1);
        } else {
            values.push_back(w.null ? nullptr : w.text.c_str());
            lengths.push_back(0);
            formats.push_back(0);
        }
    }
    PGresult* result = Client().execPrepared(conn_, it->second.c_str(), static_cast<int>(values.size()),
                                      values.data(), lengths.data(), formats.data(), 0);
    const auto status = Client().resultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail(result, sql);
    return Result(result);
}

std::vector<Notification> Connection::TakeNotifications() {
    if (!Client().consumeInput(conn_)) Fail(nullptr, "receive notifications");
    std::vector<Notification> out;
    while (PGnotify* note = Client().notifies(conn_)) {
        out.push_back({note->relname, note->extra ? note->extra : ""});
        Client().freemem(note);
    }
    return out;
}

bool Connection::WaitForNotification(int timeout_ms) {
    pollfd watch{Client().socket(conn_), POLLIN, 0};
    if (::poll(&watch, 1, timeout_ms) <= 0) return false;
    if (!Client().consumeInput(conn_)) Fail(nullptr, "receive notifications");
    return true;
}

int64_t Connection::LastInsertRowId() { return Query("SELECT lastval()").Int(0, 0); }

bool Connection::InTransaction() const {
    return Client().transactionStatus(conn_) != PQTRANS_IDLE;
}

Transaction::Transaction(Connection& connection) : connection_(connection) {
    connection_.Exec("BEGIN");
}

Transaction::~Transaction() {
    if (!open_) return;
    try {
        connection_.Exec("ROLLBACK");
    } catch (...) {
        // A connection that broke has lost the transaction with it: the server rolls it back.
    }
}

void Transaction::Commit() {
    open_ = false;
    // The server answers COMMIT of a transaction that an error spoilt with a rollback, not an
    // error: the caller must not think the work was saved.
    if (connection_.Exec("COMMIT") == "ROLLBACK") {
        Raise(StatementFailureText("40000", connection_.Label()),
              "COMMIT of a failed transaction was rolled back");
    }
}

void Transaction::Rollback() {
    open_ = false;
    connection_.Exec("ROLLBACK");
}

}  // namespace pgstore
