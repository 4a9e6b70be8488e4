#include "platform/store/store.h"

#include <cstdlib>
#include <system_error>
#include <utility>

namespace store {

namespace {

[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    std::string text = what + ": " + (db ? sqlite3_errmsg(db) : "cannot allocate the database");
    throw runtime::AutomationError(kStoreError, text, "store");
}

void Check(sqlite3* db, int rc, const std::string& what) {
    if (rc != SQLITE_OK) Fail(db, what);
}

}  // namespace

Database::Database(const std::filesystem::path& file) : file_(file) {
    int rc = sqlite3_open_v2(file.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        std::string text = "cannot open " + file.string();
        sqlite3* failed = db_;
        db_ = nullptr;
        try {
            Fail(failed, text);
        } catch (...) {
            sqlite3_close(failed);
            throw;
        }
    }
    sqlite3_busy_timeout(db_, 30'000);
    try {
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=NORMAL");
        Exec("PRAGMA foreign_keys=ON");
    } catch (...) {
        sqlite3_close(db_);
        throw;
    }
}

Database::~Database() { sqlite3_close(db_); }

void Database::Exec(std::string_view sql) {
    std::string text(sql);
    char* message = nullptr;
    int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        std::string detail = message ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        throw runtime::AutomationError(kStoreError, detail + " (" + text + ")", "store");
    }
}

Statement Database::Prepare(std::string_view sql) { return Statement(*this, sql); }

int64_t Database::LastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }

int Database::Changes() const { return sqlite3_changes(db_); }

Statement::Statement(Database& db, std::string_view sql) : db_(&db) {
    Check(db.handle(),
          sqlite3_prepare_v2(db.handle(), sql.data(), static_cast<int>(sql.size()), &stmt_,
                             nullptr),
          "prepare " + std::string(sql));
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), stmt_(std::exchange(other.stmt_, nullptr)) {}

Statement& Statement::Bind(int index, int64_t value) {
    Check(db_->handle(), sqlite3_bind_int64(stmt_, index, value), "bind");
    return *this;
}

Statement& Statement::Bind(int index, double value) {
    Check(db_->handle(), sqlite3_bind_double(stmt_, index, value), "bind");
    return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
    Check(db_->handle(),
          sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                            SQLITE_TRANSIENT),
          "bind");
    return *this;
}

Statement& Statement::BindBlob(int index, const std::vector<uint8_t>& bytes) {
    static const uint8_t empty = 0;
    Check(db_->handle(),
          sqlite3_bind_blob(stmt_, index, bytes.empty() ? &empty : bytes.data(),
                            static_cast<int>(bytes.size()), SQLITE_TRANSIENT),
          "bind");
    return *this;
}

Statement& Statement::BindNull(int index) {
    Check(db_->handle(), sqlite3_bind_null(stmt_, index), "bind");
    return *this;
}

bool Statement::Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(db_->handle(), std::string("step ") + sqlite3_sql(stmt_));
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

Transaction::Transaction(Database& db) : db_(db) { db_.Exec("BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
    if (open_) {
        try {
            db_.Exec("ROLLBACK");
        } catch (...) {
            // A failed rollback leaves the journal to undo the work when the file is next opened.
        }
    }
}

void Transaction::Commit() {
    db_.Exec("COMMIT");
    open_ = false;
}

void Transaction::Rollback() {
    open_ = false;
    db_.Exec("ROLLBACK");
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
