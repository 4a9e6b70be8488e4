#include "platform/store/store.h"

#include <sys/stat.h>

#include <cstdlib>
#include <system_error>
#include <utility>

namespace store {

namespace {

std::string Capitalized(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

// What the engine's result code means to a user, about the database `label`.
std::string UserText(int code, const std::string& label) {
    std::string text;
    switch (code & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED: text = label + " is busy in another program; try again"; break;
        case SQLITE_CONSTRAINT:
            text = label + " refused the change: it conflicts with an entry it holds (one of "
                           "the same name, or one that others refer to)";
            break;
        case SQLITE_FULL: text = label + " cannot grow: the disk is full"; break;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH: text = label + " cannot be changed: its file is read-only"; break;
        case SQLITE_CANTOPEN:
            text = label + " cannot be opened: its file or folder is missing or not accessible";
            break;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB: text = label + " is damaged or is not a database"; break;
        case SQLITE_IOERR:
            text = label + " could not be read or written (an error of the disk or file system)";
            break;
        case SQLITE_NOMEM: text = "There is not enough memory to use " + label; break;
        default: text = label + " could not carry out the operation (an internal error)"; break;
    }
    return Capitalized(text) + ".";
}

std::string DefaultLabel(const std::filesystem::path& file) {
    return "the data file \"" + file.filename().string() + "\"";
}

// The engine's text stays with the error for the log; the user reads what it means.
[[noreturn]] void Raise(int code, const std::string& label, const std::string& engine_text,
                        const std::string& what) {
    runtime::AutomationError error(kStoreError, UserText(code, label), "store");
    error.Detail = engine_text + " (" + what + ")";
    throw error;
}

[[noreturn]] void Fail(const Database& owner, int code, const std::string& what) {
    Raise(code, owner.label(), sqlite3_errmsg(owner.handle()), what);
}

void Check(const Database& owner, int rc, const std::string& what) {
    if (rc != SQLITE_OK) Fail(owner, rc, what);
}

}  // namespace

Database::Database(const std::filesystem::path& file) : file_(file), label_(DefaultLabel(file)) {
    int rc = sqlite3_open_v2(file.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        const std::string engine_text =
            db_ ? sqlite3_errmsg(db_) : "cannot allocate the database";
        sqlite3_close(db_);
        db_ = nullptr;
        Raise(rc, label_, engine_text, "open " + file.string());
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
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0) {
        device_ = info.st_dev;
        inode_ = info.st_ino;
    }
}

Database::~Database() {
    // The engine removes its journal files by name when the last connection closes; when the
    // file was replaced, those names belong to the new file and must be left alone.
    if (db_ && Replaced()) {
        int keep = 1;
        sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
    }
    sqlite3_close(db_);
}

bool Database::Replaced() const {
    struct stat info {};
    if (::stat(file_.c_str(), &info) != 0) return true;
    return info.st_dev != device_ || info.st_ino != inode_;
}

void Database::Exec(std::string_view sql) {
    std::string text(sql);
    char* message = nullptr;
    int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        std::string engine_text = message ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        Raise(rc, label_, engine_text, text);
    }
}

Statement Database::Prepare(std::string_view sql) { return Statement(*this, sql); }

int64_t Database::LastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }

int Database::Changes() const { return sqlite3_changes(db_); }

Statement::Statement(Database& db, std::string_view sql) : db_(&db) {
    Check(db,
          sqlite3_prepare_v2(db.handle(), sql.data(), static_cast<int>(sql.size()), &stmt_,
                             nullptr),
          "prepare " + std::string(sql));
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), stmt_(std::exchange(other.stmt_, nullptr)) {}

Statement& Statement::Bind(int index, int64_t value) {
    Check(*db_, sqlite3_bind_int64(stmt_, index, value), "bind");
    return *this;
}

Statement& Statement::Bind(int index, double value) {
    Check(*db_, sqlite3_bind_double(stmt_, index, value), "bind");
    return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
    Check(*db_,
          sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                            SQLITE_TRANSIENT),
          "bind");
    return *this;
}

Statement& Statement::BindBlob(int index, const std::vector<uint8_t>& bytes) {
    static const uint8_t empty = 0;
    Check(*db_,
          sqlite3_bind_blob(stmt_, index, bytes.empty() ? &empty : bytes.data(),
                            static_cast<int>(bytes.size()), SQLITE_TRANSIENT),
          "bind");
    return *this;
}

Statement& Statement::BindNull(int index) {
    Check(*db_, sqlite3_bind_null(stmt_, index), "bind");
    return *this;
}

bool Statement::Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(*db_, rc, std::string("step ") + sqlite3_sql(stmt_));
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
