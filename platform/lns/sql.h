#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pgstore {
class ServerAddress;
}
namespace store {
class Database;
}

namespace lns {

// What one backend's prepared statement does; the object layer uses it through Statement.
class SqlStatementImpl {
public:
    virtual ~SqlStatementImpl() = default;
    virtual void BindInt(int index, int64_t value) = 0;
    virtual void BindReal(int index, double value) = 0;
    virtual void BindText(int index, std::string_view text) = 0;
    virtual void BindBlob(int index, const std::vector<uint8_t>& bytes) = 0;
    virtual void BindNull(int index) = 0;
    virtual bool Step() = 0;
    virtual void Reset() = 0;
    virtual bool IsNull(int column) const = 0;
    virtual int64_t Int(int column) const = 0;
    virtual double Real(int column) const = 0;
    virtual std::string Text(int column) const = 0;
    virtual std::vector<uint8_t> Blob(int column) const = 0;
    // The same without a copy, valid until the next Step, Reset or view of this statement.
    virtual std::string_view TextView(int column) const = 0;
    virtual std::span<const uint8_t> BlobView(int column) const = 0;
};

// A backend's own statement class (bound and read the way store::Statement is) behind the
// interface: a statement of its own, or one its connection keeps.
template <class S>
class BackendStatement : public SqlStatementImpl {
public:
    template <class Db>
    BackendStatement(Db& db, std::string_view sql) : owned_(std::in_place, db, sql), st_(*owned_) {}
    explicit BackendStatement(S& kept) : st_(kept) {}

    void BindInt(int index, int64_t value) override { st_.Bind(index, value); }
    void BindReal(int index, double value) override { st_.Bind(index, value); }
    void BindText(int index, std::string_view text) override { st_.Bind(index, text); }
    void BindBlob(int index, const std::vector<uint8_t>& bytes) override { st_.BindBlob(index, bytes); }
    void BindNull(int index) override { st_.BindNull(index); }
    bool Step() override { return st_.Step(); }
    void Reset() override { st_.Reset(); }
    bool IsNull(int column) const override { return st_.IsNull(column); }
    int64_t Int(int column) const override { return st_.Int(column); }
    double Real(int column) const override { return st_.Real(column); }
    std::string Text(int column) const override { return st_.Text(column); }
    std::vector<uint8_t> Blob(int column) const override { return st_.Blob(column); }
    // A backend that cannot lend its own memory lends a copy kept here.
    std::string_view TextView(int column) const override {
        if constexpr (requires { st_.TextView(column); }) {
            return st_.TextView(column);
        } else {
            text_ = st_.Text(column);
            return text_;
        }
    }
    std::span<const uint8_t> BlobView(int column) const override {
        if constexpr (requires { st_.BlobView(column); }) {
            return st_.BlobView(column);
        } else {
            blob_ = st_.Blob(column);
            return blob_;
        }
    }

private:
    std::optional<S> owned_;
    S& st_;
    mutable std::string text_;
    mutable std::vector<uint8_t> blob_;
};

// A prepared statement of either backend, in the file engine's dialect ("?" parameters
// numbered from 1, columns from 0). A NULL column reads as 0 or empty.
class Statement {
public:
    explicit Statement(std::unique_ptr<SqlStatementImpl> impl) : impl_(std::move(impl)) {}

    Statement& Bind(int index, int64_t value) { impl_->BindInt(index, value); return *this; }
    Statement& Bind(int index, int value) { return Bind(index, static_cast<int64_t>(value)); }
    Statement& Bind(int index, double value) { impl_->BindReal(index, value); return *this; }
    Statement& Bind(int index, std::string_view text) { impl_->BindText(index, text); return *this; }
    Statement& Bind(int index, const char* text) { return Bind(index, std::string_view(text)); }
    Statement& Bind(int index, const std::string& text) { return Bind(index, std::string_view(text)); }
    Statement& BindBlob(int index, const std::vector<uint8_t>& bytes) {
        impl_->BindBlob(index, bytes);
        return *this;
    }
    Statement& BindNull(int index) { impl_->BindNull(index); return *this; }

    // True while a row is there to read.
    bool Step() { return impl_->Step(); }
    // Runs a statement that returns no rows.
    void Run() {
        while (Step()) {
        }
        Reset();
    }
    void Reset() { impl_->Reset(); }

    bool IsNull(int column) const { return impl_->IsNull(column); }
    int64_t Int(int column) const { return impl_->Int(column); }
    double Real(int column) const { return impl_->Real(column); }
    std::string Text(int column) const { return impl_->Text(column); }
    std::vector<uint8_t> Blob(int column) const { return impl_->Blob(column); }
    // Without a copy: valid until the next Step, Reset or view of this statement.
    std::string_view TextView(int column) const { return impl_->TextView(column); }
    std::span<const uint8_t> BlobView(int column) const { return impl_->BlobView(column); }

  private:
    std::unique_ptr<SqlStatementImpl> impl_;
};

// The connection of one network's database, on a file or on a database server. Statements
// and schema are written once, in the file engine's dialect; the server backend turns them
// into its own. Errors raise store::kStoreError in the user's words.
class SqlConnection {
public:
    virtual ~SqlConnection() = default;

    // Statements that take no parameters and return no rows.
    virtual void Exec(std::string_view sql) = 0;
    virtual Statement Prepare(std::string_view sql) = 0;
    // A statement kept for the life of the connection, reset and without bindings. Only for
    // statements that are read to the end (or reset) before anything else runs them.
    virtual Statement& Cached(std::string_view sql);
    virtual int64_t LastInsertRowId() = 0;
    // Rows the last statement changed.
    virtual int64_t Changes() = 0;

    // A transaction that writes: it waits for (or shuts out) the other writers of the network.
    virtual void BeginWrite() = 0;
    // A transaction that only reads, from one snapshot.
    virtual void BeginRead() = 0;
    // A write transaction that changes the layout of the database: it also waits for (or shuts
    // out) every other client that is making or changing a layout, so that two clients that
    // start together on a new or older database cannot both make it.
    virtual void BeginLayoutChange() { BeginWrite(); }
    virtual void Commit() { Cached("COMMIT").Run(); }
    virtual void Rollback() { Cached("ROLLBACK").Run(); }
    // Ends a transaction that only read: nothing can be lost, so a failed end is left to the
    // engine.
    void EndRead();
    virtual bool InTransaction() const = 0;

    // A number that changes whenever another connection committed a change to the network
    // (and may change for this one's own).
    virtual int64_t DataVersion() = 0;
    // The layout number of the schema; 0 for a database without one.
    virtual int64_t LayoutVersion() = 0;
    virtual void SetLayoutVersion(int64_t version) = 0;
    // Makes the tables of a schema written in the file engine's dialect.
    virtual void CreateSchema(std::string_view sql) = 0;
    virtual bool HasTable(std::string_view name) = 0;

    // True when the file this connection opened was removed or replaced by another; never for
    // a server.
    virtual bool Replaced() const = 0;

    // How errors name the database to the user ("the network \"Demo\"").
    virtual void SetLabel(std::string label) = 0;

    // An expression giving the storage class ("null", "integer", "real", "text" or "blob") of
    // the value in `column`, a column of no declared type whose kind (1 whole number, 2 real)
    // is in `kind_column`. Both are names of this program's own columns.
    virtual std::string StorageClassOf(std::string_view kind_column, std::string_view column) = 0;

    // The file engine's connection under this one; nullptr on a server.
    virtual store::Database* FileDatabase() { return nullptr; }

protected:
    // Backends call it first in their destructors: the kept statements must go before the
    // connection they belong to closes.
    void DropCached() { cached_.clear(); }

private:
    std::map<std::string, std::unique_ptr<Statement>, std::less<>> cached_;
};

// The connection of a network file.
std::unique_ptr<SqlConnection> OpenFileSql(const std::filesystem::path& file);

// Begins a transaction on a server under the lock under which its clients make or change its
// shared tables and the schemas of its databases.
inline constexpr const char* kBeginServerLayoutChange =
    "BEGIN; SELECT pg_advisory_xact_lock(7464001);";

// The connection of a network kept on a server, in the schema of that name.
std::unique_ptr<SqlConnection> OpenServerSql(const pgstore::ServerAddress& server,
                                             const std::string& schema);

}  // namespace lns
