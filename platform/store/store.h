#pragma once

#include <sqlite3.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/runtime/errors.h"

namespace store {

// What a database call that failed raises: a description in the user's words that names the
// database (see Database::SetLabel) and what went wrong (busy in another program, damaged, no
// room, ...); the engine's own text with the statement or file is its Detail.
inline constexpr int32_t kStoreError = static_cast<int32_t>(0x80004005u);

class Statement;

// How long a connection opened from now on waits for another process's lock before a statement
// fails with the "busy in another program" error. 30 s unless set otherwise.
void SetBusyTimeout(std::chrono::milliseconds timeout);
std::chrono::milliseconds BusyTimeout();

// One open database file. Opened in WAL mode with a busy timeout, so that several processes
// can read and write the same file. Commits are durable (synchronous=FULL): what a commit
// returned for survives a power cut.
//
// A file that is not a database, or one that another program keeps locked for longer than the
// busy timeout, raises kStoreError with a text that says so and names the database; the Detail
// keeps the engine's text and, for a lock, how long the connection waited.
//
// A connection is used by one thread at a time (the engine takes no lock of its own for it);
// code that shares one between threads serialises the calls, as the registry does.
class Database {
public:
    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs statements that take no parameters and return no rows (schema, pragmas).
    void Exec(std::string_view sql);
    Statement Prepare(std::string_view sql);
    // A prepared statement kept for the life of the connection, reset and without bindings.
    // Only for statements that are read to the end (or reset) before anything else runs them.
    Statement& Cached(std::string_view sql);
    // The layout number a program stored in the file (0 for a new file).
    int64_t UserVersion();
    // True while a transaction (of any kind) is open on this connection.
    bool InTransaction() const;
    int64_t LastInsertRowId() const;
    int Changes() const;
    sqlite3* handle() const { return db_; }
    const std::filesystem::path& file() const { return file_; }

    // How errors name the database to the user ("the network \"Demo\""); by default "the data
    // file" with the file's name.
    void SetLabel(std::string label) { label_ = std::move(label); }
    const std::string& label() const { return label_; }

    // True when the file at the path is no longer the one this connection opened: removed, or
    // replaced by another file (a restored copy, a network made again). Writes would then go
    // into a file that nobody reads.
    bool Replaced() const;

private:
    // Statements are long and mostly differ early and late: a hash of the length and a few
    // sampled words is enough to tell them apart, at a fraction of hashing every byte.
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const;
    };

    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    std::string label_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    std::unordered_map<std::string, std::unique_ptr<Statement>, TextHash, std::equal_to<>> cached_;
};

// A prepared statement. Parameters are numbered from 1.
class Statement {
public:
    Statement(Database& db, std::string_view sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;

    Statement& Bind(int index, int64_t value);
    Statement& Bind(int index, int value) { return Bind(index, static_cast<int64_t>(value)); }
    Statement& Bind(int index, double value);
    Statement& Bind(int index, std::string_view text);
    Statement& Bind(int index, const char* text) { return Bind(index, std::string_view(text)); }
    Statement& Bind(int index, const std::string& text) { return Bind(index, std::string_view(text)); }
    Statement& BindBlob(int index, const std::vector<uint8_t>& bytes);
    Statement& BindNull(int index);

    // True while a row is there to read.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();
    void Reset();

    bool IsNull(int column) const;
    int64_t Int(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;
    std::vector<uint8_t> Blob(int column) const;
    // The same without a copy, valid until the next Step or Reset (or another read of the
    // column as another kind).
    std::string_view TextView(int column) const;
    std::span<const uint8_t> BlobView(int column) const;

  private:
    Database* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// BEGIN IMMEDIATE ... COMMIT; rolled back when left without Commit (also by an exception).
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();
    void Rollback();
    bool open() const { return open_; }

private:
    Database& db_;
    bool open_ = true;
};

// A read of several rows from one snapshot: BEGIN ... COMMIT around the reads, so the set is
// consistent and the engine takes its read lock once, not once per statement. Inside a
// transaction that is already open it does nothing. Nothing may be written while it is open.
class ReadTransaction {
  public:
    explicit ReadTransaction(Database& db);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

  private:
    Database& db_;
    bool open_ = false;
};

// The root of all state: $TORVA_HOME, else $XDG_DATA_HOME/torva, else ~/.local/share/torva.
// Created when missing; a path that cannot be made a folder raises kStoreError.
std::filesystem::path TorvaHome();

}  // namespace store
