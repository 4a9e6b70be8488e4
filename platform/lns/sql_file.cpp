// The network database on a file of the embedded engine.
#include <unordered_map>

#include "platform/lns/sql.h"
#include "platform/store/store.h"

namespace lns {

namespace {

using FileStatement = BackendStatement<store::Statement>;

// The connection of a network file; FileStatement wraps the engine's own statements.
class FileSql : public SqlConnection {
public:
    explicit FileSql(const std::filesystem::path& file) : db_(file) {}

    // Clears the base's kept statements before db_ closes, as DropCached requires of every
    // backend.
    ~FileSql() override { DropCached(); }
    FileSql(const FileSql&) = delete;
    FileSql& operator=(const FileSql&) = delete;

    void Exec(std::string_view sql) override { db_.Exec(sql); }
    Statement Prepare(std::string_view sql) override {
        return Statement(std::make_unique<FileStatement>(db_, sql));
    }
    // The engine's own kept statements, so that finding one costs what it costs without this
    // layer.
    Statement& Cached(std::string_view sql) override {
        store::Statement& kept = db_.Cached(sql);
        // Keyed by the engine statement's address, so each kept engine statement gets one wrapper,
        // made on first use, which borrows it rather than owning it.
        auto& slot = wrapped_[&kept];
        if (!slot) slot = std::make_unique<Statement>(std::make_unique<FileStatement>(kept));
        return *slot;
    }
    int64_t LastInsertRowId() override { return db_.LastInsertRowId(); }
    int64_t Changes() override { return db_.Changes(); }
    // The write lock at the start, so that a transaction never fails half-way on a lock that
    // another process took after it began.
    void BeginWrite() override { db_.Cached("BEGIN IMMEDIATE").Run(); }
    void BeginRead() override { db_.Cached("BEGIN").Run(); }
    // The engine is in autocommit only outside an explicit transaction, so 0 means one is open.
    bool InTransaction() const override { return sqlite3_get_autocommit(db_.handle()) == 0; }
    // The engine's data_version changes when another connection commits to the file.
    int64_t DataVersion() override { return Number("PRAGMA data_version"); }
    // The layout number lives in user_version, which reads 0 on a file that never set it.
    int64_t LayoutVersion() override { return Number("PRAGMA user_version"); }
    void SetLayoutVersion(int64_t version) override {
        db_.Exec("PRAGMA user_version = " + std::to_string(version));
    }
    void CreateSchema(std::string_view sql) override { db_.Exec(sql); }
    bool HasTable(std::string_view name) override {
        auto& st = Cached("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?");
        st.Bind(1, name);
        const bool found = st.Step() && st.Int(0) != 0;
        st.Reset();
        return found;
    }
    bool Replaced() const override { return db_.Replaced(); }
    void SetLabel(std::string label) override { db_.SetLabel(std::move(label)); }
    std::string StorageClassOf(std::string_view, std::string_view column) override {
        // The file engine records each value's storage class itself, so the kind column is not
        // needed.
        return "typeof(" + std::string(column) + ")";
    }
    store::Database* FileDatabase() override { return &db_; }

private:
    int64_t Number(const char* pragma) {
        auto& st = Cached(pragma);
        const int64_t value = st.Step() ? st.Int(0) : 0;
        st.Reset();
        return value;
    }

    store::Database db_;
    // Declared after db_, so these wrappers are destroyed before db_ closes the statements they
    // borrow.
    std::unordered_map<const store::Statement*, std::unique_ptr<Statement>> wrapped_;
};

}  // namespace

std::unique_ptr<SqlConnection> OpenFileSql(const std::filesystem::path& file) {
    return std::make_unique<FileSql>(file);
}

}  // namespace lns
