/*
 * Implements the registry calls on two tables of the shared database. reg_keys has one row per key
 * with its folded path, its folded parent path and the name it was first written with. reg_values
 * has one row per value with its folded name. Each call parses the key path, opens a RegistryFile
 * and runs cached statements. Every lookup matches folded forms, so letter case never matters,
 * while stored names keep the caller's case. Writes and deletes run in a Transaction that is
 * committed after their statements. Subkeys are found through the parent column, and descendants
 * through a range on the path.
 */
#include "platform/registry/registry.h"

#include "platform/registry/key_path.h"
#include "platform/registry/registry_file.h"
#include "platform/runtime/errors.h"

namespace registry {

namespace {

// The enum's numbers are the values kept in the hive column.
int HiveId(Hive hive) { return static_cast<int>(hive); }

[[noreturn]] void Refuse(Hive hive, const KeyPath& path, const std::string& why) {
    runtime::Raise(runtime::err::InvalidCall,
                   "Registry key \"" + HiveName(hive) + (path.IsRoot() ? "" : "\\") +
                       path.Text() + "\": " + why,
                   "registry");
}

// Resetting after the read lets the next call bind the cached statement again.
std::optional<int64_t> FindKey(store::Database& db, Hive hive, const std::string& folded) {
    auto& query = db.Cached("SELECT id FROM reg_keys WHERE hive = ? AND path = ?");
    query.Bind(1, HiveId(hive)).Bind(2, folded);
    std::optional<int64_t> id;
    if (query.Step()) id = query.Int(0);
    query.Reset();
    return id;
}

// Creates the key and the keys above it that are missing; a key that exists keeps its name.
int64_t CreateKey(store::Database& db, Hive hive, const KeyPath& path) {
    // Most writes go to a key that is there already.
    if (auto id = FindKey(db, hive, path.Folded())) return *id;
    // DO NOTHING keeps an existing row, so a key that is already there keeps its first name, and
    // only missing ancestors are added.
    auto& insert = db.Cached(
        "INSERT INTO reg_keys(hive, path, parent, name) VALUES(?, ?, ?, ?) "
        "ON CONFLICT(hive, path) DO NOTHING");
    // For "A\B\C" the loop inserts the folded paths of "A", "A\B" and "A\B\C". Each row gets its
    // parent's folded path and its own component, unfolded, as its name.
    KeyPath prefix;
    for (const auto& component : path.components) {
        prefix.components.push_back(component);
        insert.Bind(1, HiveId(hive))
            .Bind(2, prefix.Folded())
            .Bind(3, prefix.FoldedParent())
            .Bind(4, component);
        insert.Run();
    }
    // Looking the key up again gives its id whether this call or an earlier one made the row.
    return *FindKey(db, hive, path.Folded());
}

// Collects column 0 of every row, then resets the statement for its next use.
std::vector<std::string> Names(store::Statement& query) {
    std::vector<std::string> names;
    while (query.Step()) names.push_back(query.Text(0));
    query.Reset();
    return names;
}

}  // namespace

std::optional<std::string> ReadValue(Hive hive, std::string_view key, std::string_view name) {
    KeyPath path = ParseKeyPath(key);
    RegistryFile file;
    auto& query = file.db().Cached(
        "SELECT v.data FROM reg_values v JOIN reg_keys k ON k.id = v.key_id "
        "WHERE k.hive = ? AND k.path = ? AND v.fold = ?");
    // The value name is matched in folded form, so "Foo" and "FOO" read the same value.
    query.Bind(1, HiveId(hive)).Bind(2, path.Folded()).Bind(3, FoldCase(name));
    std::optional<std::string> value;
    if (query.Step()) value = query.Text(0);
    query.Reset();
    return value;
}

std::string ReadString(Hive hive, std::string_view key, std::string_view name,
                       std::string_view fallback) {
    auto value = ReadValue(hive, key, name);
    return value ? *value : std::string(fallback);
}

void WriteValue(Hive hive, std::string_view key, std::string_view name, std::string_view value) {
    // A single value takes the same path as several, in one transaction.
    WriteValues(hive, key, {{std::string(name), std::string(value)}});
}

void WriteValues(Hive hive, std::string_view key,
                 const std::vector<std::pair<std::string, std::string>>& values) {
    KeyPath path = ParseKeyPath(key);
    // Refused before the registry file is opened.
    if (path.IsRoot()) Refuse(hive, path, "the hive root holds no values");
    RegistryFile file;
    store::Transaction tx(file.db());
    // Key creation runs inside the transaction, so new key rows are committed together with the
    // values.
    int64_t id = CreateKey(file.db(), hive, path);
    // A name already under this key, in any letter case, has only its data replaced, so the value
    // name keeps the case of its first write.
    auto& upsert = file.db().Cached(
        "INSERT INTO reg_values(key_id, fold, name, data) VALUES(?, ?, ?, ?) "
        "ON CONFLICT(key_id, fold) DO UPDATE SET data = excluded.data");
    for (const auto& [name, value] : values) {
        upsert.Bind(1, id).Bind(2, FoldCase(name)).Bind(3, name).Bind(4, value).Run();
    }
    tx.Commit();
}

bool KeyExists(Hive hive, std::string_view key) {
    KeyPath path = ParseKeyPath(key);
    // The root has no row of its own, so it is answered without a lookup.
    if (path.IsRoot()) return true;
    RegistryFile file;
    return FindKey(file.db(), hive, path.Folded()).has_value();
}

std::vector<std::string> Subkeys(Hive hive, std::string_view key) {
    KeyPath path = ParseKeyPath(key);
    RegistryFile file;
    auto& query =
        file.db().Cached("SELECT name FROM reg_keys WHERE hive = ? AND parent = ? ORDER BY path");
    query.Bind(1, HiveId(hive)).Bind(2, path.Folded());
    return Names(query);
}

std::vector<std::string> ValueNames(Hive hive, std::string_view key) {
    KeyPath path = ParseKeyPath(key);
    RegistryFile file;
    auto& query = file.db().Cached(
        "SELECT v.name FROM reg_values v JOIN reg_keys k ON k.id = v.key_id "
        "WHERE k.hive = ? AND k.path = ? ORDER BY v.fold");
    query.Bind(1, HiveId(hive)).Bind(2, path.Folded());
    return Names(query);
}

void DeleteValue(Hive hive, std::string_view key, std::string_view name) {
    KeyPath path = ParseKeyPath(key);
    RegistryFile file;
    store::Transaction tx(file.db());
    // For an absent key the subquery finds no id and no row matches, so nothing is deleted.
    file.db()
        .Cached(
            "DELETE FROM reg_values WHERE fold = ? AND key_id = "
            "(SELECT id FROM reg_keys WHERE hive = ? AND path = ?)")
        .Bind(1, FoldCase(name))
        .Bind(2, HiveId(hive))
        .Bind(3, path.Folded())
        .Run();
    tx.Commit();
}

void DeleteKey(Hive hive, std::string_view key) {
    KeyPath path = ParseKeyPath(key);
    if (path.IsRoot()) Refuse(hive, path, "the hive root cannot be deleted");
    if (path.Depth() == 1) Refuse(hive, path, "a first-level key cannot be deleted");
    std::string folded = path.Folded();
    RegistryFile file;
    store::Transaction tx(file.db());
    // The descendants' paths are exactly those that sort between "<key>\" and "<key>]", since
    // "]" follows "\" in byte order. Their values go with them.
    file.db()
        .Cached(
            "DELETE FROM reg_keys WHERE hive = ? AND "
            "(path = ? OR (path > ? AND path < ?))")
        .Bind(1, HiveId(hive))
        .Bind(2, folded)
        .Bind(3, folded + "\\")
        .Bind(4, folded + "]")
        .Run();
    tx.Commit();
}

}  // namespace registry
