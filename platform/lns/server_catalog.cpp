/*
 * Keeps the list of networks on a database server as rows pairing each network name with a schema
 * named "lns_" plus a number from a sequence. The constructor makes the sequence, the list and its
 * case-blind unique index. Names and Find read the list. Make builds and fills a new schema and
 * lists it in one write, dropping a replaced network's schema there too, and drops the new schema
 * again on any failure.
 */
#include "platform/lns/server_catalog.h"

#include "platform/lns/errors.h"
#include "platform/lns/network_db.h"
#include "platform/lns/object_server.h"
#include "platform/lns/sql.h"

namespace lns {

namespace {

// Several clients may start on an empty server together: the list is made under a lock.
constexpr const char* kCatalog = R"sql(
CREATE SEQUENCE IF NOT EXISTS public.lns_schema_numbers;
CREATE TABLE IF NOT EXISTS public.lns_networks(name TEXT NOT NULL, schema_name TEXT NOT NULL);
CREATE UNIQUE INDEX IF NOT EXISTS lns_networks_by_name ON public.lns_networks(lower(name));
COMMIT;
)sql";

// Schema names come only from the list, which only this code writes; checked anyway before
// one stands in a statement.
bool SchemaName(const std::string& schema) {
    // "lns_12" passes; "lns_" alone fails on length and "lns_1a" fails at the 'a'.
    if (schema.size() < 5 || schema.compare(0, 4, "lns_") != 0) return false;
    for (size_t i = 4; i < schema.size(); ++i) {
        if (schema[i] < '0' || schema[i] > '9') return false;
    }
    return true;
}

}  // namespace

ServerCatalog::ServerCatalog(const pgstore::ServerAddress& server)
    : address_(server), db_(server) {
    // Every statement is IF NOT EXISTS, so a client that starts on a server already set up leaves
    // the list as it is.
    db_.Exec(std::string(kBeginServerLayoutChange) + kCatalog);
}

std::vector<std::string> ServerCatalog::Names() {
    // COLLATE "C" sorts by bytes, whatever the server's locale.
    auto rows = db_.Query("SELECT name FROM public.lns_networks ORDER BY name COLLATE \"C\"");
    std::vector<std::string> names;
    for (int i = 0; i < rows.Rows(); ++i) names.push_back(rows.Text(i, 0));
    return names;
}

std::optional<std::pair<std::string, std::string>> ServerCatalog::Find(std::string_view name) {
    // Lowering both sides matches the unique index, so a lookup ignores letter case as a folder
    // lookup does.
    auto rows = db_.Query("SELECT name, schema_name FROM public.lns_networks WHERE lower(name) = lower($1)",
                          {std::string(name)});
    if (rows.Rows() == 0) return std::nullopt;
    return std::make_pair(rows.Text(0, 0), rows.Text(0, 1));
}

std::string ServerCatalog::Make(std::string_view name, bool replace,
                                const std::function<void(NetworkDb&)>& fill) {
    // The names a network can have are the same on a server as in a folder.
    (void)NetworkFile("/", name);
    // An early refusal; the name is checked again under FOR UPDATE inside the write, since another
    // client may list it meanwhile.
    if (!replace && Find(name)) {
        Fail(err::DuplicateName, "A network named \"" + std::string(name) + "\" exists");
    }
    const std::string schema =
        "lns_" + std::to_string(db_.Query("SELECT nextval('public.lns_schema_numbers')").Int(0, 0));
    try {
        NetworkDb db(address_, schema, true);
        db.SetDisplayName(std::string(name));
        db.Write([&] {
            db.Sql().Prepare("INSERT INTO meta(key, value) VALUES('name', ?)").Bind(1, name).Run();
            db.Sql().Prepare("INSERT INTO systems(name) VALUES(?)").Bind(1, name).Run();
            if (fill) fill(db);
            auto old = db.Sql().Prepare(
                "SELECT schema_name FROM public.lns_networks WHERE lower(name) = lower(?) FOR UPDATE");
            old.Bind(1, name);
            if (old.Step()) {
                const std::string old_schema = old.Text(0);
                old.Reset();
                if (!replace) Fail(err::DuplicateName, "A network named \"" + std::string(name) + "\" exists");
                db.Sql().Prepare("DELETE FROM public.lns_networks WHERE schema_name = ?").Bind(1, old_schema).Run();
                if (SchemaName(old_schema)) db.Sql().Exec("DROP SCHEMA " + old_schema + " CASCADE");
            }
            db.Sql()
                .Prepare("INSERT INTO public.lns_networks(name, schema_name) VALUES(?, ?)")
                .Bind(1, name)
                .Bind(2, schema)
                .Run();
        });
    } catch (...) {
        // The new schema is dropped, then the original error goes on to the caller.
        try {
            db_.Exec("DROP SCHEMA IF EXISTS " + schema + " CASCADE");
        } catch (...) {
            // An unlisted schema is never opened; it only takes room.
        }
        throw;
    }
    return schema;
}

}  // namespace lns
