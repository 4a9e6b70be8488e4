// The network database on a database server: one schema per network, the same tables and
// statements as on a file, turned into the server's dialect.
#include "platform/lns/sql.h"
#include "platform/pgstore/dialect.h"
#include "platform/pgstore/statement.h"

namespace lns {

namespace {

using ServerStatement = BackendStatement<pgstore::Statement>;

// Every committed change of a network's tables tells the listening clients of that network,
// so that a client finds out without asking the server (see DataVersion).
constexpr const char* kChangeSignal = R"sql(
CREATE OR REPLACE FUNCTION lns_changed() RETURNS trigger LANGUAGE plpgsql AS
  $$ BEGIN PERFORM pg_notify(TG_TABLE_SCHEMA, ''); RETURN NULL; END $$;
)sql";

class ServerSql : public SqlConnection {
public:
    // `schema` is made by the object server ("lns_" and a number), never taken from outside,
    // so it may stand in a statement as it is.
    ServerSql(const pgstore::ServerAddress& server, std::string schema)
        : db_(server), schema_(std::move(schema)) {
        db_.Exec("SET search_path TO " + schema_ + "; LISTEN " + schema_);
    }

    ~ServerSql() override { DropCached(); }
    ServerSql(const ServerSql&) = delete;
    ServerSql& operator=(const ServerSql&) = delete;

    void Exec(std::string_view sql) override { db_.Exec(pgstore::ServerStatement(sql)); }
    Statement Prepare(std::string_view sql) override {
        return Statement(std::make_unique<ServerStatement>(db_, sql));
    }
    int64_t LastInsertRowId() override { return db_.LastInsertRowId(); }
    int64_t Changes() override { return db_.last_changes; }
    // Writers of the same rows wait for each other on the rows' locks; a commit is all or
    // nothing for every other client.
    void BeginWrite() override { db_.Exec("BEGIN"); }
    void BeginRead() override { db_.Exec("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"); }
    void BeginLayoutChange() override { db_.Exec(kBeginServerLayoutChange); }
    bool InTransaction() const override { return db_.InTransaction(); }

    // Counts the change signals that have arrived: no round trip to the server while nothing
    // changed.
    int64_t DataVersion() override {
        version_ += static_cast<int64_t>(db_.TakeNotifications().size());
        return version_;
    }

    int64_t LayoutVersion() override {
        if (!HasTable("layout")) return 0;
        auto& st = Cached("SELECT version FROM layout");
        const int64_t version = st.Step() ? st.Int(0) : 0;
        st.Reset();
        return version;
    }
    void SetLayoutVersion(int64_t version) override {
        db_.Exec("CREATE TABLE IF NOT EXISTS layout(version BIGINT NOT NULL); DELETE FROM layout");
        Prepare("INSERT INTO layout(version) VALUES(?)").Bind(1, version).Run();
    }

    void CreateSchema(std::string_view sql) override {
        db_.Exec("CREATE SCHEMA IF NOT EXISTS " + schema_);
        db_.Exec(pgstore::ServerSchema(sql));
        db_.Exec(kChangeSignal);
        auto tables = Prepare(
            "SELECT table_name FROM information_schema.tables WHERE table_schema = ? AND "
            "table_type = 'BASE TABLE'");
        tables.Bind(1, schema_);
        std::vector<std::string> names;
        while (tables.Step()) names.push_back(tables.Text(0));
        for (const auto& table : names) {
            // Table names come from our own schema text.
            db_.Exec("CREATE OR REPLACE TRIGGER " + table + "_changed AFTER INSERT OR UPDATE OR "
                     "DELETE ON " + table + " FOR EACH STATEMENT EXECUTE FUNCTION lns_changed()");
        }
    }

    bool HasTable(std::string_view name) override {
        auto& st = Cached(
            "SELECT count(*) FROM information_schema.tables WHERE table_schema = ? AND "
            "table_name = ?");
        st.Bind(1, schema_).Bind(2, name);
        const bool found = st.Step() && st.Int(0) != 0;
        st.Reset();
        return found;
    }

    // A column of no declared type is text on the server: what it holds is a number when it
    // reads as one of the kind it is marked with, so that a value marked as a number that is
    // not one is refused as it is in a file.
    std::string StorageClassOf(std::string_view kind_column, std::string_view column) override {
        const std::string k(kind_column), v(column);
        return "CASE WHEN " + v + " IS NULL THEN 'null' WHEN " + k + " IN (1, 2) AND " + v +
               " ~ '^[-+]?[0-9]+$' THEN 'integer' WHEN " + k + " = 2 AND " + v +
               " ~ '^[-+]?([0-9]+[.]?[0-9]*|[.][0-9]+)([eE][-+]?[0-9]+)?$' THEN 'real' "
               "ELSE 'text' END";
    }

    bool Replaced() const override { return false; }
    void SetLabel(std::string label) override { db_.SetLabel(std::move(label)); }

private:
    pgstore::Connection db_;
    std::string schema_;
    int64_t version_ = 0;
};

}  // namespace

std::unique_ptr<SqlConnection> OpenServerSql(const pgstore::ServerAddress& server,
                                             const std::string& schema) {
    return std::make_unique<ServerSql>(server, schema);
}

}  // namespace lns
