#pragma once

#include <sqlite3.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/errors.h"

namespace store {

// What a database call that failed raises: a description in the user's words that names the
// database (see Database::SetLabel) and what went wrong (busy in another program, damaged, no
// room, ...); the engine's own text with the statement or file is its Detail.
inline constexpr int32_t kStoreError = static_cast<int32_t>(0x80004005u);

class Statement;

// One open database file. Opened in WAL mode with a busy timeout, so that several processes
// can read and write the same file.
class Database {
public:
    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs statements that take no parameters and return no rows (schema, pragmas).
    void Exec(std::string_view sql);
    Statement Prepare(std::string_view sql);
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
    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    std::string label_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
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

// The root of all state: $TORVA_HOME, else $XDG_DATA_HOME/torva, else ~/.local/share/torva.
// Created when missing; a path that cannot be made a folder raises kStoreError.
std::filesystem::path TorvaHome();

}  // namespace store
