#include "platform/store/store.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>

namespace store {

namespace {

std::atomic<int64_t> busy_timeout_ms{30'000};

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
    // Busy means the wait ran out: the log says how long it was, so a timeout set too short
    // can be told from a program that holds its lock for ever.
    if ((code & 0xFF) == SQLITE_BUSY || (code & 0xFF) == SQLITE_LOCKED) {
        error.Detail += "; locked by another program for longer than " +
                        std::to_string(BusyTimeout().count()) + " ms";
    }
    throw error;
}

[[noreturn]] void Fail(const Database& owner, int code, const std::string& what) {
    Raise(code, owner.label(), sqlite3_errmsg(owner.handle()), what);
}

void Check(const Database& owner, int rc, const std::string& what) {
    if (rc != SQLITE_OK) Fail(owner, rc, what);
}

}  // namespace

void SetBusyTimeout(std::chrono::milliseconds timeout) {
    busy_timeout_ms = timeout.count();
}

std::chrono::milliseconds BusyTimeout() {
    return std::chrono::milliseconds(busy_timeout_ms);
}

Database::Database(const std::filesystem::path& file) : file_(file), label_(DefaultLabel(file)) {
    auto check = [&](int rc, const std::string& what) {
        if (rc == SQLITE_OK) return;
        sqlite3* failed = std::exchange(db_, nullptr);
        const std::string engine_text =
            failed ? sqlite3_errmsg(failed) : "cannot allocate the database";
        sqlite3_close(failed);
        Raise(rc, label_, engine_text, what);
    };
    check(sqlite3_open_v2(file.c_str(), &db_,
                          SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                          nullptr),
          "open " + file.string());
    sqlite3_busy_timeout(db_, static_cast<int>(BusyTimeout().count()));
    // The first statement reads the file's header: a file that is not a database fails here.
    const std::string settings =
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON";
    check(sqlite3_exec(db_, settings.c_str(), nullptr, nullptr, nullptr),
          "open " + file.string() + ": " + settings);
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0) {
        device_ = info.st_dev;
        inode_ = info.st_ino;
    }
}

Database::~Database() {
    // Statements first: a connection with live statements does not close.
    cached_.clear();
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
    // A failed step leaves the statement to be reset, which also ends its read.
    const std::string what = std::string("step ") + sqlite3_sql(stmt_);
    try {
        Fail(*db_, rc, what);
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
    return std::string(TextView(column));
}

std::vector<uint8_t> Statement::Blob(int column) const {
    const auto bytes = BlobView(column);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::string_view Statement::TextView(int column) const {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    int size = sqlite3_column_bytes(stmt_, column);
    return text ? std::string_view(text, static_cast<size_t>(size)) : std::string_view();
}

std::span<const uint8_t> Statement::BlobView(int column) const {
    auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(stmt_, column));
    int size = sqlite3_column_bytes(stmt_, column);
    return data ? std::span<const uint8_t>(data, static_cast<size_t>(size))
                : std::span<const uint8_t>();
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
    // Nearly always the folder is there already: one look at it is then enough.
    if (std::filesystem::is_directory(home, error)) return home;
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
