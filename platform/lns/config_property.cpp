#include "platform/lns/config_property.h"

#include "platform/lns/device.h"
#include "platform/lns/factory.h"
#include "platform/lns/simulation.h"
#include "platform/lns/value_format.h"

namespace lns {

namespace {

// The bytes of a property; a property of a device is read from the device, which must answer.
static_assert(class_id::AppDevice == 7, "the owner class of devices is written into the queries");
std::vector<uint8_t> ReadValue(NetworkDb& db, int64_t id, const ConfigProperty::Shape& row) {
    if (db.Snapshot() != 0) {
        // Inside a read set the device is asked once for the set, and the value alone is read.
        if (row.owner_class == class_id::AppDevice && !db.Answering(row.owner_id)) {
            db.CheckAnswering(row.owner_id);
        }
        return db.ReadBlob("cps", id);
    }
    auto& st = db.Cached(
        "SELECT c.value, IFNULL(d.answering, 1) FROM cps c LEFT JOIN devices d ON "
        "c.owner_class = 7 AND d.id = c.owner_id WHERE c.id = ?");
    st.Bind(1, id);
    if (!st.Step()) {
        st.Reset();
        Fail(err::ObjectNotFound, "The configuration property is gone");
    }
    auto value = st.Blob(0);
    const bool answering = st.Int(1) != 0;
    st.Reset();
    // The device's own check gives the error its text.
    if (!answering) db.CheckAnswering(row.owner_id);
    return value;
}

// The write and the device's checks (it answers, no write failure is injected for the property)
// in one statement, which is all or nothing by itself. When it changes nothing, the checks run
// again on their own to say why.
void StoreBytes(NetworkDb& db, int64_t id, const ConfigProperty::Shape& row,
                const std::vector<uint8_t>& bytes) {
    // Checks already answered in this transaction need not be asked again.
    const auto clear = row.owner_class == class_id::AppDevice ? db.CpWritesClear(row.owner_id)
                                                              : std::optional<bool>(true);
    if (clear.value_or(false)) {
        db.Cached("UPDATE cps SET value = ? WHERE id = ?").BindBlob(1, bytes).Bind(2, id).Run();
        if (db.Sql().Changes() == 0)
            Fail(err::ObjectNotFound, "The configuration property is gone");
        return;
    }
    auto& st = db.Cached(
        "UPDATE cps SET value = ?1 WHERE id = ?2 AND (owner_class <> 7 OR "
        "((SELECT answering FROM devices WHERE id = cps.owner_id) <> 0 AND NOT EXISTS "
        "(SELECT 1 FROM faults WHERE device_id = cps.owner_id AND kind = ?3 AND "
        "(object = '' OR object = cps.name COLLATE NOCASE))))");
    st.BindBlob(1, bytes).Bind(2, id).Bind(3, FaultKindName(FaultKind::CpWrite)).Run();
    if (db.Sql().Changes() != 0) return;
    db.CheckDevice(row.owner_class, row.owner_id, FaultKind::CpWrite, row.name);
    Fail(err::ObjectNotFound, "The configuration property is gone");
}

}  // namespace

ConfigProperty::Shape ConfigProperty::ShapeOf(const Statement& st, int first) {
    Shape row;
    row.owner_class = static_cast<int16_t>(st.Int(first));
    row.owner_id = st.Int(first + 1);
    if (!st.IsNull(first + 2)) row.lmo_id = st.Int(first + 2);
    if (!st.IsNull(first + 3)) row.nv_id = st.Int(first + 3);
    row.name = st.Text(first + 4);
    row.index = static_cast<int32_t>(st.Int(first + 5));
    row.scope = static_cast<int32_t>(st.Int(first + 6));
    row.type_index = static_cast<int32_t>(st.Int(first + 7));
    row.element_length = static_cast<int32_t>(st.Int(first + 8));
    row.dimension = static_cast<int32_t>(st.Int(first + 9));
    row.default_format = st.Text(first + 10);
    return row;
}

std::vector<std::shared_ptr<ConfigProperty>> ConfigProperty::List(
    const std::shared_ptr<NetworkDb>& db, std::string_view sql, const std::vector<int64_t>& ids) {
    auto& st = db->Cached(sql);
    int n = 1;
    for (const int64_t id : ids) st.Bind(n++, id);
    const uint64_t snapshot = db->Snapshot();
    std::vector<std::shared_ptr<ConfigProperty>> cps;
    while (st.Step()) {
        auto cp = std::make_shared<ConfigProperty>(db, st.Int(0));
        cp->shape_ = ShapeOf(st, 1);
        if (snapshot != 0) cp->listed_ = Listed{snapshot, st.Blob(12)};
        cps.push_back(std::move(cp));
    }
    st.Reset();
    return cps;
}

const std::vector<uint8_t>& ConfigProperty::Bytes(std::vector<uint8_t>& read) const {
    const Shape& row = Row();
    if (listed_ && listed_->snapshot == db_->Snapshot()) {
        // The device's own check gives the error its text.
        if (row.owner_class == class_id::AppDevice && !db_->Answering(row.owner_id)) {
            db_->CheckAnswering(row.owner_id);
        }
        return listed_->value;
    }
    read = ReadValue(*db_, id_, row);
    return read;
}

const ConfigProperty::Shape& ConfigProperty::Row() const {
    if (shape_) return *shape_;
    auto& st = db_->Cached(
        "SELECT c.owner_class, c.owner_id, c.lmo_id, c.nv_id, c.name, c.cp_index, c.scope, "
        "c.type_index, c.element_length, c.dimension, c.format FROM cps c WHERE c.id = ?");
    st.Bind(1, id_);
    if (!st.Step()) {
        st.Reset();
        Fail(err::ObjectNotFound, "The configuration property is gone");
    }
    shape_ = ShapeOf(st, 0);
    st.Reset();
    return *shape_;
}

LnsObjectRef ConfigProperty::Parent() const {
    const Shape& row = Row();
    CpScope scope{row.owner_class, row.owner_id, std::nullopt, std::nullopt};
    if (row.nv_id)
        scope.nv_id = row.nv_id;
    else if (row.lmo_id)
        scope.lmo_id = row.lmo_id;
    return CpCollection(db_, scope);
}

std::string ConfigProperty::Name() const {
    return Row().name;
}

int32_t ConfigProperty::Index() const {
    return Row().index;
}

int32_t ConfigProperty::TypeScope() const {
    return Row().scope;
}

int32_t ConfigProperty::TypeIndex() const {
    return Row().type_index;
}

std::string ConfigProperty::DefaultFormat() const {
    return Row().default_format;
}

void ConfigProperty::SetFormatSpec(std::string_view format) {
    format_ = std::string(FormatName(ParseFormat(format)));
}

int32_t ConfigProperty::ElementLength() const {
    return Row().element_length;
}
int32_t ConfigProperty::Dimension() const {
    return Row().dimension;
}

std::string ConfigProperty::Value() const {
    const Shape& row = Row();
    std::vector<uint8_t> read;
    return FormatBytes(Bytes(read), row.element_length,
                       ParseFormat(format_.empty() ? row.default_format : format_));
}

void ConfigProperty::SetValue(std::string_view text) {
    const Shape& row = Row();
    // Parsed before anything is touched, so a bad text changes nothing.
    const auto bytes = ParseBytes(text, row.element_length, row.element_length * row.dimension,
                                  ParseFormat(format_.empty() ? row.default_format : format_));
    db_->WriteOne([&] { StoreBytes(*db_, id_, row, bytes); });
}

std::string ConfigProperty::ElementValue(int32_t element) const {
    const Shape& row = Row();
    if (element < 0 || element >= row.dimension) {
        Fail(err::BadIndex, "No element " + std::to_string(element) + " in \"" + row.name + "\"");
    }
    std::vector<uint8_t> read;
    const auto& bytes = Bytes(read);
    const auto from = static_cast<size_t>(element) * static_cast<size_t>(row.element_length);
    if (from + static_cast<size_t>(row.element_length) > bytes.size()) {
        Fail(err::BadValue, "The stored value of \"" + row.name + "\" is too short");
    }
    std::vector<uint8_t> part(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                              bytes.begin() + static_cast<std::ptrdiff_t>(from + row.element_length));
    return FormatBytes(part, row.element_length, ParseFormat(FormatSpec()));
}

void ConfigProperty::SetElementValue(int32_t element, std::string_view text) {
    const Shape& row = Row();
    if (element < 0 || element >= row.dimension) {
        Fail(err::BadIndex, "No element " + std::to_string(element) + " in \"" + row.name + "\"");
    }
    const auto part =
        ParseBytes(text, row.element_length, row.element_length, ParseFormat(FormatSpec()));
    // The other elements are read and written back in the same transaction, so a change of
    // theirs by another process cannot be lost between the two.
    db_->Write([&] {
        auto bytes = db_->ReadBlob("cps", id_);
        bytes.resize(static_cast<size_t>(row.element_length * row.dimension), 0);
        std::copy(part.begin(), part.end(),
                  bytes.begin() + static_cast<std::ptrdiff_t>(element) * row.element_length);
        StoreBytes(*db_, id_, row, bytes);
    });
}

std::shared_ptr<lns::AppDevice> ConfigProperty::AppDevice() const {
    const Shape& row = Row();
    if (row.owner_class != class_id::AppDevice) return nullptr;
    return std::make_shared<lns::AppDevice>(db_, row.owner_id);
}

}  // namespace lns
