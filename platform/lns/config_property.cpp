#include "platform/lns/config_property.h"

#include <algorithm>
#include <array>

#include "platform/lns/device.h"
#include "platform/lns/device_accesses.h"
#include "platform/lns/factory.h"
#include "platform/lns/simulation.h"
#include "platform/lns/value_format.h"

namespace lns {

namespace {

// Inside a read set the device is asked once for the set whether it answers (unless `answers`
// says it was found answering) and whether any of its property reads may fail; its own checks
// give the error its text.
void CheckReadInSet(NetworkDb& db, const ConfigProperty& cp, bool answers = false) {
    const ConfigProperty::Shape& row = cp.Row();
    if (row.owner_class != class_id::AppDevice) return;
    if (!answers && !db.Answering(row.owner_id)) db.CheckAnswering(row.owner_id);
    if (db.MayFail(row.owner_id, FaultKind::CpRead)) {
        db.CheckFault(row.owner_id, FaultKind::CpRead, cp.Name());
    }
}

// The bytes of a property; a property of a device is read from the device, which must answer
// and must not refuse the read.
static_assert(class_id::AppDevice == 7, "the owner class of devices is written into the queries");
std::vector<uint8_t> ReadValue(NetworkDb& db, const ConfigProperty& cp) {
    const int64_t id = cp.RowId();
    const ConfigProperty::Shape& row = cp.Row();
    if (db.Snapshot() != 0) {
        // Inside a read set the value alone is read.
        CheckReadInSet(db, cp);
        return db.ReadBlob("cps", id);
    }
    // Checks already answered in this transaction need not be asked again.
    if (row.owner_class == class_id::AppDevice &&
        db.DeviceClear(row.owner_id, FaultKind::CpRead).value_or(false)) {
        return db.ReadBlob("cps", id);
    }
    // Otherwise the value and the device's checks come in one statement.
    auto& st = db.Cached(
        "SELECT c.value, IFNULL(d.answering, 1), EXISTS (SELECT 1 FROM faults f WHERE "
        "f.device_id = d.id AND f.kind = ? AND (f.object = '' OR f.object = c.name COLLATE "
        "NOCASE)) FROM cps c LEFT JOIN devices d ON c.owner_class = 7 AND d.id = c.owner_id "
        "WHERE c.id = ?");
    st.Bind(1, FaultKindName(FaultKind::CpRead)).Bind(2, id);
    if (!st.Step()) {
        st.Reset();
        Fail(err::ObjectNotFound, "The configuration property is gone");
    }
    auto value = st.Blob(0);
    const bool answering = st.Int(1) != 0;
    const bool refused = st.Int(2) != 0;
    st.Reset();
    // The device's own checks give the error its text.
    if (!answering) db.CheckAnswering(row.owner_id);
    if (refused) db.CheckFault(row.owner_id, FaultKind::CpRead, cp.Name());
    return value;
}

// The write and the device's checks (it answers, no write failure is injected for the property)
// in one statement, which is all or nothing by itself. When it changes nothing, the checks run
// again on their own to say why.
void StoreBytes(NetworkDb& db, const ConfigProperty& cp, const std::vector<uint8_t>& bytes) {
    const int64_t id = cp.RowId();
    const ConfigProperty::Shape& row = cp.Row();
    CountAccess(db, row.owner_class, row.owner_id, &DeviceAccesses::PropertyWrites);
    // Checks already answered in this transaction need not be asked again.
    const auto clear = row.owner_class == class_id::AppDevice
                           ? db.DeviceClear(row.owner_id, FaultKind::CpWrite)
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
    db.CheckDevice(row.owner_class, row.owner_id, FaultKind::CpWrite, cp.Name());
    Fail(err::ObjectNotFound, "The configuration property is gone");
}

// The details from the columns lmo_id, name, cp_index, scope and type_index, in this order
// from column `first`.
ConfigProperty::Details DetailsAt(const Statement& st, int first) {
    ConfigProperty::Details details;
    if (!st.IsNull(first)) details.lmo_id = st.Int(first);
    details.name = st.Text(first + 1);
    details.index = static_cast<int32_t>(st.Int(first + 2));
    details.scope = static_cast<int32_t>(st.Int(first + 3));
    details.type_index = static_cast<int32_t>(st.Int(first + 4));
    return details;
}

}  // namespace

// What the properties of one listing share: the read set they were listed in (0 outside one)
// and whether their device was found answering in it, and their details in listing order,
// listed in the read set or read together on the first ask.
struct ConfigProperty::Listing {
    uint64_t snapshot = 0;
    bool answering = false;
    const std::string* sql = nullptr;
    // The details statement's parameters (a listing takes one or two).
    std::array<int64_t, 2> ids{};
    size_t id_count = 0;
    bool read = false;
    // The rows came with the listing, from `snapshot`: they hold only while it is open.
    bool listed = false;
    std::vector<std::pair<int64_t, Details>> rows;
    // The values listed in a read set, one after another (one buffer for all, not one each).
    std::vector<uint8_t> values;

    const Details* Find(NetworkDb& db, size_t position, int64_t id) {
        if (listed && snapshot != db.Snapshot()) {
            rows.clear();
            read = listed = false;
        }
        if (!read) {
            auto& st = db.Cached(*sql);
            for (size_t n = 0; n < id_count; ++n) st.Bind(static_cast<int>(n) + 1, ids[n]);
            while (st.Step()) rows.emplace_back(st.Int(0), DetailsAt(st, 1));
            st.Reset();
            read = true;
        }
        // The rows may have changed in between (another process): then this row is read alone.
        if (position < rows.size() && rows[position].first == id) return &rows[position].second;
        return nullptr;
    }
};

std::vector<std::shared_ptr<ConfigProperty>> ConfigProperty::List(
    const std::shared_ptr<NetworkDb>& db, const std::string& sql, const std::string& details_sql,
    std::span<const int64_t> ids, const Shape& fixed) {
    // The listing and its handles, in one block: a listing costs one allocation for all its
    // handles, not one each. A handle keeps the block alive.
    struct Block {
        Listing listing;
        std::vector<ConfigProperty> handles;
    };
    auto block = std::make_shared<Block>();
    Listing* listing = &block->listing;
    if (ids.size() > listing->ids.size()) {
        Fail(err::BadValue, "A property listing takes at most two parameters");
    }
    auto& st = db->Cached(sql);
    st.Bind(1, fixed.owner_id);
    int n = 2;
    for (const int64_t id : ids) st.Bind(n++, id);
    const uint64_t snapshot = db->Snapshot();
    listing->snapshot = snapshot;
    listing->sql = &details_sql;
    std::copy(ids.begin(), ids.end(), listing->ids.begin());
    listing->id_count = ids.size();
    // The rows first, then the handles, made in place once their number is known.
    struct Listed {
        int64_t id = 0;
        std::optional<int64_t> nv_id;
        int32_t element_length = 0, dimension = 0;
        size_t format = 0;  // in `formats`
        std::pair<size_t, size_t> value;
    };
    std::vector<Listed> rows;
    rows.reserve(64);
    // The properties of a listing mostly share one format: each name is looked up once in a run.
    std::vector<std::pair<std::string, std::optional<ValueFormat>>> formats;
    while (st.Step()) {
        // A device found not answering (or gone) is left to the value read, which says so.
        if (rows.empty() && snapshot != 0 && fixed.owner_class == class_id::AppDevice) {
            listing->answering = st.Int(5) != 0;
        }
        Listed& row = rows.emplace_back();
        row.id = st.Int(0);
        if (!st.IsNull(11)) row.nv_id = st.Int(11);
        row.element_length = static_cast<int32_t>(st.Int(1));
        row.dimension = static_cast<int32_t>(st.Int(2));
        const std::string_view format_text = st.TextView(3);
        if (formats.empty() || format_text != formats.back().first) {
            // An unknown one is left to the value read, which says so.
            formats.emplace_back(std::string(format_text), FindFormat(format_text));
        }
        row.format = formats.size() - 1;
        if (snapshot != 0) {
            const auto value = st.BlobView(4);
            row.value = {listing->values.size(), value.size()};
            listing->values.insert(listing->values.end(), value.begin(), value.end());
            listing->rows.emplace_back(row.id, DetailsAt(st, 6));
        }
    }
    st.Reset();
    listing->read = listing->listed = snapshot != 0;
    block->handles.reserve(rows.size());
    std::vector<std::shared_ptr<ConfigProperty>> cps;
    cps.reserve(rows.size());
    for (const Listed& listed : rows) {
        ConfigProperty& cp = block->handles.emplace_back(db, listed.id);
        Shape& row = cp.shape_.emplace(fixed);
        row.nv_id = listed.nv_id;
        row.element_length = listed.element_length;
        row.dimension = listed.dimension;
        row.default_format = formats[listed.format].first;
        cp.default_format_ = formats[listed.format].second;
        if (snapshot != 0) cp.listed_ = listed.value;
        cp.listing_ = listing;
        cp.position_ = cps.size();
        cps.emplace_back(block, &cp);
    }
    return cps;
}

std::span<const uint8_t> ConfigProperty::Bytes(std::vector<uint8_t>& read) const {
    CountAccess(*db_, Row().owner_class, Row().owner_id, &DeviceAccesses::PropertyReads);
    if (listed_ && listing_->snapshot == db_->Snapshot()) {
        // The listing found whether the device answers; once it is known to, it is not asked.
        CheckReadInSet(*db_, *this, listing_->answering);
        listing_->answering = true;
        return std::span<const uint8_t>(listing_->values).subspan(listed_->first, listed_->second);
    }
    read = ReadValue(*db_, *this);
    return read;
}

void ConfigProperty::ReadRow() const {
    auto& st = db_->Cached(
        "SELECT c.owner_class, c.owner_id, c.nv_id, c.element_length, c.dimension, c.format, "
        "c.lmo_id, c.name, c.cp_index, c.scope, c.type_index FROM cps c WHERE c.id = ?");
    st.Bind(1, id_);
    if (!st.Step()) {
        st.Reset();
        Fail(err::ObjectNotFound, "The configuration property is gone");
    }
    Shape row;
    row.owner_class = static_cast<int16_t>(st.Int(0));
    row.owner_id = st.Int(1);
    if (!st.IsNull(2)) row.nv_id = st.Int(2);
    row.element_length = static_cast<int32_t>(st.Int(3));
    row.dimension = static_cast<int32_t>(st.Int(4));
    row.default_format = st.Text(5);
    Details details = DetailsAt(st, 6);
    st.Reset();
    if (!shape_) shape_ = std::move(row);
    details_ = std::move(details);
}

const ConfigProperty::Shape& ConfigProperty::Row() const {
    if (!shape_) ReadRow();
    return *shape_;
}

const ConfigProperty::Details& ConfigProperty::Described() const {
    if (details_) return *details_;
    if (listing_) {
        if (const Details* listed = listing_->Find(*db_, position_, id_)) {
            details_ = *listed;
            return *details_;
        }
    }
    ReadRow();
    return *details_;
}

ValueFormat ConfigProperty::Format() const {
    if (format_) return *format_;
    if (!default_format_) default_format_ = ParseFormat(Row().default_format);
    return *default_format_;
}

std::string ConfigProperty::FormatSpec() const {
    return format_ ? std::string(FormatName(*format_)) : DefaultFormat();
}

LnsObjectRef ConfigProperty::Parent() const {
    const Shape& row = Row();
    CpScope scope{row.owner_class, row.owner_id, std::nullopt, std::nullopt};
    if (row.nv_id)
        scope.nv_id = row.nv_id;
    else if (const auto lmo = Described().lmo_id)
        scope.lmo_id = lmo;
    return CpCollection(db_, scope);
}

std::string ConfigProperty::Name() const {
    return Described().name;
}

int32_t ConfigProperty::Index() const {
    return Described().index;
}

int32_t ConfigProperty::TypeScope() const {
    return Described().scope;
}

int32_t ConfigProperty::TypeIndex() const {
    return Described().type_index;
}

std::string ConfigProperty::DefaultFormat() const {
    return Row().default_format;
}

void ConfigProperty::SetFormatSpec(std::string_view format) {
    format_ = ParseFormat(format);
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
    return FormatBytes(Bytes(read), row.element_length, Format());
}

void ConfigProperty::SetValue(std::string_view text) {
    const Shape& row = Row();
    // Parsed before anything is touched, so a bad text changes nothing.
    const auto bytes =
        ParseBytes(text, row.element_length, row.element_length * row.dimension, Format());
    db_->WriteOne([&] { StoreBytes(*db_, *this, bytes); });
}

std::string ConfigProperty::ElementValue(int32_t element) const {
    const Shape& row = Row();
    if (element < 0 || element >= row.dimension) {
        Fail(err::BadIndex, "No element " + std::to_string(element) + " in \"" + Name() + "\"");
    }
    std::vector<uint8_t> read;
    const auto bytes = Bytes(read);
    const auto from = static_cast<size_t>(element) * static_cast<size_t>(row.element_length);
    if (from + static_cast<size_t>(row.element_length) > bytes.size()) {
        Fail(err::BadValue, "The stored value of \"" + Name() + "\" is too short");
    }
    return FormatBytes(bytes.subspan(from, static_cast<size_t>(row.element_length)),
                       row.element_length, Format());
}

void ConfigProperty::SetElementValue(int32_t element, std::string_view text) {
    const Shape& row = Row();
    if (element < 0 || element >= row.dimension) {
        Fail(err::BadIndex, "No element " + std::to_string(element) + " in \"" + Name() + "\"");
    }
    const auto part =
        ParseBytes(text, row.element_length, row.element_length, Format());
    // The other elements are read and written back in the same transaction, so a change of
    // theirs by another process cannot be lost between the two.
    db_->Write([&] {
        auto bytes = db_->ReadBlob("cps", id_);
        bytes.resize(static_cast<size_t>(row.element_length * row.dimension), 0);
        std::copy(part.begin(), part.end(),
                  bytes.begin() + static_cast<std::ptrdiff_t>(element) * row.element_length);
        StoreBytes(*db_, *this, bytes);
    });
}

std::shared_ptr<lns::AppDevice> ConfigProperty::AppDevice() const {
    const Shape& row = Row();
    if (row.owner_class != class_id::AppDevice) return nullptr;
    return std::make_shared<lns::AppDevice>(db_, row.owner_id);
}

}  // namespace lns
