#include "platform/store/store.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>

namespace store {

namespace {

std::atomic<int64_t> busy_timeout_ms{30'000};

// The engine's text, in words a user can act on where the cause is outside the program: a
// file that another program keeps locked, or one that is not a database at all.
std::string Reason(sqlite3* db, const std::filesystem::path& file) {
    if (!db) return "cannot allocate the database";
    const std::string engine = sqlite3_errmsg(db);
    switch (sqlite3_errcode(db)) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "the database " + file.string() +
                   " is locked by another program and stayed locked for longer than " +
                   std::to_string(BusyTimeout().count()) + " ms (" + engine + ")";
        case SQLITE_NOTADB:
            return file.string() + " is not a database (" + engine + ")";
        default:
            return engine;
    }
}

[[noreturn]] void Fail(sqlite3* db, const std::filesystem::path& file, const std::string& what) {
    throw runtime::AutomationError(kStoreError, what + ": " + Reason(db, file), "store");
}

void Check(sqlite3* db, const std::filesystem::path& file, int rc, const std::string& what) {
    if (rc != SQLITE_OK) Fail(db, file, what);
}

}  // namespace

void SetBusyTimeout(std::chrono::milliseconds timeout) {
    busy_timeout_ms = timeout.count();
}

std::chrono::milliseconds BusyTimeout() {
    return std::chrono::milliseconds(busy_timeout_ms);
}

Database::Database(const std::filesystem::path& file) : file_(file) {
    auto check = [&](int rc) {
        if (rc == SQLITE_OK) return;
        sqlite3* failed = std::exchange(db_, nullptr);
        try {
            Fail(failed, file, "cannot open " + file.string());
        } catch (...) {
            sqlite3_close(failed);
            throw;
        }
    };
    check(sqlite3_open_v2(file.c_str(), &db_,
                          SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                          nullptr));
    sqlite3_busy_timeout(db_, static_cast<int>(BusyTimeout().count()));
    // The first statement reads the file's header: a file that is not a database fails here.
    check(sqlite3_exec(db_,
                       "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON",
                       nullptr, nullptr, nullptr));
}

Database::~Database() {
    // Statements first: a connection with live statements does not close.
    cached_.clear();
    sqlite3_close(db_);
}

void Database::Exec(std::string_view sql) {
    std::string text(sql);
    char* message = nullptr;
    int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        std::string detail = message ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        const int code = sqlite3_errcode(db_);
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED || code == SQLITE_NOTADB) {
            detail = Reason(db_, file_);
        }
        throw runtime::AutomationError(kStoreError, detail + " (" + text + ")", "store");
    }
}

Statement Database::Prepare(std::string_view sql) { return Statement(*this, sql); }

size_t Database::TextHash::operator()(std::string_view text) const {
    uint64_t hash = text.size() * 0x9E3779B97F4A7C15ull;
    auto mix = [&](size_t at) {
        uint64_t word = 0;
        std::memcpy(&word, text.data() + at, std::min<size_t>(8, text.size() - at));
        hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
        hash ^= hash >> 32;
    };
    if (text.empty()) return hash;
    for (size_t at : {size_t{0}, text.size() / 4, text.size() / 2, text.size() * 3 / 4}) mix(at);
    mix(text.size() > 8 ? text.size() - 8 : 0);
    return hash;
}

Statement& Database::Cached(std::string_view sql) {
    auto found = cached_.find(sql);
    if (found == cached_.end()) {
        auto statement = std::make_unique<Statement>(*this, sql);
        found = cached_.emplace(std::string(sql), std::move(statement)).first;
    } else {
        found->second->Reset();
    }
    return *found->second;
}

int64_t Database::UserVersion() {
    auto& st = Cached("PRAGMA user_version");
    const int64_t version = st.Step() ? st.Int(0) : 0;
    st.Reset();
    return version;
}

bool Database::InTransaction() const {
    return sqlite3_get_autocommit(db_) == 0;
}

int64_t Database::LastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }

int Database::Changes() const { return sqlite3_changes(db_); }

Statement::Statement(Database& db, std::string_view sql) : db_(&db) {
    Check(
        db.handle(), db.file(),
        sqlite3_prepare_v2(db.handle(), sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr),
        "prepare " + std::string(sql));
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), stmt_(std::exchange(other.stmt_, nullptr)) {}

Statement& Statement::Bind(int index, int64_t value) {
    Check(db_->handle(), db_->file(), sqlite3_bind_int64(stmt_, index, value), "bind");
    return *this;
}

Statement& Statement::Bind(int index, double value) {
    Check(db_->handle(), db_->file(), sqlite3_bind_double(stmt_, index, value), "bind");
    return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
    Check(db_->handle(), db_->file(),
          sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                            SQLITE_TRANSIENT),
          "bind");
    return *this;
}

Statement& Statement::BindBlob(int index, const std::vector<uint8_t>& bytes) {
    static const uint8_t empty = 0;
    Check(db_->handle(), db_->file(),
          sqlite3_bind_blob(stmt_, index, bytes.empty() ? &empty : bytes.data(),
                            static_cast<int>(bytes.size()), SQLITE_TRANSIENT),
          "bind");
    return *this;
}

Statement& Statement::BindNull(int index) {
    Check(db_->handle(), db_->file(), sqlite3_bind_null(stmt_, index), "bind");
    return *this;
}

bool Statement::Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // A failed step leaves the statement to be reset, which also ends its read.
    const std::string what = std::string("step ") + sqlite3_sql(stmt_);
    try {
        Fail(db_->handle(), db_->file(), what);
    } catch (...) {
        sqlite3_reset(stmt_);
        throw;
    }
}

void Statement::Run() {
    while (Step()) {
    }
    Reset();
}

void Statement::Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

bool Statement::IsNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

int64_t Statement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }

double Statement::Real(int column) const { return sqlite3_column_double(stmt_, column); }

std::string Statement::Text(int column) const {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    int size = sqlite3_column_bytes(stmt_, column);
    return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

std::vector<uint8_t> Statement::Blob(int column) const {
    auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(stmt_, column));
    int size = sqlite3_column_bytes(stmt_, column);
    return data ? std::vector<uint8_t>(data, data + size) : std::vector<uint8_t>();
}

// The transaction statements are prepared once per connection: parsing them again for every
// write costs as much as a short write itself.
Transaction::Transaction(Database& db) : db_(db) {
    db_.Cached("BEGIN IMMEDIATE").Run();
}

Transaction::~Transaction() {
    if (open_) {
        try {
            db_.Cached("ROLLBACK").Run();
        } catch (...) {
            // A failed rollback leaves the journal to undo the work when the file is next opened.
        }
    }
}

void Transaction::Commit() {
    db_.Cached("COMMIT").Run();
    open_ = false;
}

void Transaction::Rollback() {
    open_ = false;
    db_.Cached("ROLLBACK").Run();
}

ReadTransaction::ReadTransaction(Database& db) : db_(db) {
    if (db_.InTransaction()) return;
    db_.Cached("BEGIN").Run();
    open_ = true;
}

ReadTransaction::~ReadTransaction() {
    if (!open_) return;
    try {
        db_.Cached("COMMIT").Run();
    } catch (...) {
        // Nothing was written: ending a read cannot lose anything.
        if (db_.InTransaction()) sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

std::filesystem::path TorvaHome() {
    std::filesystem::path home;
    if (const char* torva = std::getenv("TORVA_HOME"); torva && *torva) {
        home = torva;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        home = std::filesystem::path(xdg) / "torva";
    } else if (const char* user = std::getenv("HOME"); user && *user) {
        home = std::filesystem::path(user) / ".local" / "share" / "torva";
    } else {
        home = std::filesystem::temp_directory_path() / "torva";
    }
    // TORVA_HOME is outside input: a path that cannot be a folder is a store error like any
    // other, not a filesystem exception that callers of the store would not expect.
    std::error_code error;
    std::filesystem::create_directories(home, error);
    if (error || !std::filesystem::is_directory(home, error)) {
        throw runtime::AutomationError(
            kStoreError,
            "cannot use " + home.string() + " as the data folder: " +
                (error ? error.message() : std::string("it is not a folder")),
            "store");
    }
    return home;
}

}  // namespace store
