/*
 * Reads and writes extension records. Each row of the extensions table has an owner (class and
 * id), a key, three value slots and a description. A value is stored as a kind column beside a
 * value column, so ReadValue can fetch the cell's storage class as well and hand both to
 * DecodeExtensionValue, which checks that they agree. Writes check text first and run inside
 * NetworkDb::Write. Extensions lists an owner's records and adds or removes them by key.
 */
#include "platform/lns/extension.h"

#include "platform/lns/factory.h"
#include "platform/lns/list_rows.h"

namespace lns {

namespace {

// Each value column has a kind beside it, so that a number read back is a number.
enum Kind : int64_t { kNone = 0, kInt = 1, kReal = 2, kText = 3 };

// which is 0, 1 or 2 and selects columns v1 to v3; e.g. which 1 reads v2_kind and v2. Column names
// go into the SQL text because they cannot be bound.
ExtValue ReadValue(NetworkDb& db, int64_t id, int which) {
    const std::string value = "v" + std::to_string(which + 1);
    // Column 1 is the SQL that StorageClassOf builds from the kind and value columns; its text
    // result becomes the storage class the decoder checks.
    auto st = db.Sql().Prepare("SELECT " + value + "_kind, " +
                               db.Sql().StorageClassOf(value + "_kind", value) + ", " + value +
                               " FROM extensions WHERE id = ?");
    st.Bind(1, id);
    if (!st.Step()) Fail(err::ObjectNotFound, "The extension record is gone");
    const std::string storage = st.Text(1);
    // storage and bytes are held as strings here because StoredExtValue only views them, so they
    // must outlive the decode call. Every cell is read as text and parsed back into a number by
    // the decoder.
    const std::string bytes = st.Text(2);
    return DecodeExtensionValue({st.Int(0), storage, bytes});
}

void WriteValue(const std::shared_ptr<NetworkDb>& db, int64_t id, int which,
                const ExtValue& value) {
    // Text is checked before the write starts, so a refused value changes nothing.
    if (const auto* t = std::get_if<std::string>(&value)) CheckExtensionText(*t, "value");
    // kSql is indexed by which, so which must be 0, 1 or 2.
    static const char* kSql[] = {"UPDATE extensions SET v1_kind = ?, v1 = ? WHERE id = ?",
                                 "UPDATE extensions SET v2_kind = ?, v2 = ? WHERE id = ?",
                                 "UPDATE extensions SET v3_kind = ?, v3 = ? WHERE id = ?"};
    db->Write([&] {
        auto st = db->Sql().Prepare(kSql[which]);
        if (auto* i = std::get_if<int64_t>(&value)) {
            st.Bind(1, static_cast<int64_t>(kInt)).Bind(2, *i);
        } else if (auto* r = std::get_if<double>(&value)) {
            st.Bind(1, static_cast<int64_t>(kReal)).Bind(2, *r);
        } else if (auto* t = std::get_if<std::string>(&value)) {
            st.Bind(1, static_cast<int64_t>(kText)).Bind(2, *t);
        } else {
            // The empty variant stores kind 0 with a NULL cell, the only storage the decoder
            // accepts for kind 0.
            st.Bind(1, static_cast<int64_t>(kNone)).BindNull(2);
        }
        st.Bind(3, id).Run();
    });
}

}  // namespace

LnsObjectRef Extension::Parent() const {
    auto st = db_->Sql().Prepare("SELECT owner_class, owner_id FROM extensions WHERE id = ?");
    st.Bind(1, id_);
    if (!st.Step()) Fail(err::ObjectNotFound, "The extension record is gone");
    return ExtensionCollection(db_, static_cast<int16_t>(st.Int(0)), st.Int(1));
}

std::string Extension::Key() const {
    return QueryText(*db_, "SELECT key FROM extensions WHERE id = ?", id_);
}
ExtValue Extension::Value1() const { return ReadValue(*db_, id_, 0); }
ExtValue Extension::Value2() const { return ReadValue(*db_, id_, 1); }
ExtValue Extension::Value3() const { return ReadValue(*db_, id_, 2); }
void Extension::SetValue1(const ExtValue& value) { WriteValue(db_, id_, 0, value); }
void Extension::SetValue2(const ExtValue& value) { WriteValue(db_, id_, 1, value); }
void Extension::SetValue3(const ExtValue& value) { WriteValue(db_, id_, 2, value); }

std::string Extension::Description() const {
    return QueryText(*db_, "SELECT description FROM extensions WHERE id = ?", id_);
}

void Extension::SetDescription(std::string_view text) {
    CheckExtensionText(text, "description");
    db_->Write([&] {
        db_->Sql()
            .Prepare("UPDATE extensions SET description = ? WHERE id = ?")
            .Bind(1, text)
            .Bind(2, id_)
            .Run();
    });
}

Extensions::Extensions(std::shared_ptr<NetworkDb> db, int16_t owner_class, int64_t owner_id,
                       LnsObjectRef owner)
    : LnsCollection<Extension>(
          class_id::Extensions, std::move(owner),
          [db, owner_class, owner_id] {
              // ROW_NUMBER gives each record its zero-based position in id order as the third
              // column, e.g. the records with ids 4, 9 and 12 get 0, 1 and 2.
              return ListRows(*db,
                              "SELECT id, key, ROW_NUMBER() OVER (ORDER BY id) - 1 FROM extensions "
                              "WHERE owner_class = ? AND owner_id = ? ORDER BY id",
                              owner_class, owner_id);
          },
          [db](int64_t id) { return std::make_shared<Extension>(db, id); }),
      db_(std::move(db)),
      owner_class_(owner_class),
      owner_id_(owner_id) {}

std::shared_ptr<Extension> Extensions::Add(std::string_view key) {
    // An empty key is refused before the write starts, so nothing is stored.
    if (key.empty()) Fail(err::BadName, "An extension record needs a key");
    int64_t id = 0;
    db_->Write([&] {
        // Looked for inside the write, so that two writers cannot both add the key. NOCASE
        // folds ASCII letters only, as names of the object server compare.
        auto existing = db_->Sql().Prepare(
            "SELECT 1 FROM extensions WHERE owner_class = ? AND owner_id = ? AND "
            "key = ? COLLATE NOCASE");
        existing.Bind(1, static_cast<int64_t>(owner_class_)).Bind(2, owner_id_).Bind(3, key);
        if (existing.Step()) {
            Fail(err::DuplicateName, "An extension record \"" + std::string(key) + "\" exists");
        }
        db_->Sql()
            .Prepare("INSERT INTO extensions(owner_class, owner_id, key) VALUES(?, ?, ?)")
            .Bind(1, static_cast<int64_t>(owner_class_))
            .Bind(2, owner_id_)
            .Bind(3, key)
            .Run();
        // The new row's id is read right after the insert, inside the same write, while it still
        // names this row.
        id = db_->Sql().LastInsertRowId();
    });
    return std::make_shared<Extension>(db_, id);
}

void Extensions::Remove(std::string_view key) {
    // Item raises err::ObjectNotFound for an absent key before any write begins; the row is then
    // deleted by its id.
    const auto record = Item(key);
    db_->Write([&] {
        db_->Sql().Prepare("DELETE FROM extensions WHERE id = ?").Bind(1, record->RowId()).Run();
    });
}

}  // namespace lns
