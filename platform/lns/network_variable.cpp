/*
 * Reads and writes network variables and their structured fields as rows of the nvs and nv_fields
 * tables, counting each access and checking the owning device first. A handle answers either from
 * a listing that List made inside a read set, which it shares in one block with the other handles,
 * or by reading its row afresh; Current decides which by comparing snapshots. Watch settings go
 * through Own and Change: changes held by an open bracket win over this process's settings, which
 * win over the stored columns. Every write runs inside NetworkDb::Write, so the device check and
 * the update land together.
 */
#include "platform/lns/network_variable.h"

#include "platform/lns/device.h"
#include "platform/lns/device_accesses.h"
#include "platform/lns/factory.h"
#include "platform/lns/simulation.h"
#include "platform/lns/typed_format.h"
#include "platform/lns/value_format.h"

namespace lns {

// The columns of an nvs row that most operations need; length is the value's byte count, which
// SetValue and SetRawValue require the parsed text to match exactly.
struct NvRow {
    int16_t owner_class;
    int64_t owner_id;
    std::optional<int64_t> lmo_id;
    std::string name;
    int32_t length;
    bool changeable;
};

namespace {

NvRow ReadRow(NetworkDb& db, int64_t id) {
    auto& st = db.Cached(
        "SELECT owner_class, owner_id, lmo_id, name, element_length, changeable FROM nvs "
        "WHERE id = ?");
    st.Bind(1, id);
    if (!st.Step()) {
        // The cached statement is reset before Fail as well as on success, since a cached
        // statement must be reset before anything else runs it.
        st.Reset();
        Fail(err::ObjectNotFound, "The network variable is gone");
    }
    NvRow row{static_cast<int16_t>(st.Int(0)), st.Int(1), std::nullopt, st.Text(3),
              static_cast<int32_t>(st.Int(4)), st.Int(5) != 0};
    // lmo_id stays empty when the column is NULL, which marks a variable of the device or template
    // itself rather than of an object.
    if (!st.IsNull(2)) row.lmo_id = st.Int(2);
    st.Reset();
    return row;
}

// Reading a device's variable asks the device.
NvRow ReadableRow(NetworkDb& db, int64_t id) {
    NvRow row = ReadRow(db, id);
    // The read is counted before the device check, so a read refused by a silent or failing device
    // still counts.
    CountAccess(db, row.owner_class, row.owner_id, &DeviceAccesses::VariableReads);
    db.CheckDevice(row.owner_class, row.owner_id, FaultKind::NvRead, row.name);
    return row;
}

void WriteBytes(NetworkDb& db, int64_t id, const NvRow& row,
                const std::function<std::vector<uint8_t>(std::vector<uint8_t>)>& change) {
    // Counted outside the transaction; the check runs inside Write so that a refused write changes
    // nothing, and `change` gets the current value bytes so a field write can alter just its part.
    CountAccess(db, row.owner_class, row.owner_id, &DeviceAccesses::VariableWrites);
    db.Write([&] {
        db.CheckDevice(row.owner_class, row.owner_id, FaultKind::NvWrite, row.name);
        auto bytes = change(db.ReadBlob("nvs", id));
        db.Cached("UPDATE nvs SET value = ? WHERE id = ?").BindBlob(1, bytes).Bind(2, id).Run();
    });
}

}  // namespace

// A variable's row as listed in a read set; its value lies in the listing's values.
struct NetworkVariable::Listed {
    NvRow row;
    int32_t index = 0;
    int16_t type_id = 0;
    std::string format;
    int32_t poll = 0;
    std::pair<size_t, size_t> value;  // start and length in Listing::values
};

// What the variables of one listing share: the read set they were listed in and their rows.
struct NetworkVariable::Listing {
    uint64_t snapshot = 0;
    std::vector<Listed> rows;
    std::vector<uint8_t> values;  // one buffer for all, not one each
};

std::vector<std::shared_ptr<NetworkVariable>> NetworkVariable::List(
    const std::shared_ptr<NetworkDb>& db, const std::string& sql, std::span<const int64_t> ids) {
    // The listing and its handles in one block, which every handle keeps alive.
    struct Block {
        Listing listing;
        std::vector<NetworkVariable> handles;
    };
    auto block = std::make_shared<Block>();
    Listing& listing = block->listing;
    listing.snapshot = db->Snapshot();
    auto& st = db->Cached(sql);
    // Parameters are numbered from 1 in the order of `ids`.
    int n = 1;
    for (const int64_t id : ids) st.Bind(n++, id);
    std::vector<int64_t> row_ids;
    while (st.Step()) {
        row_ids.push_back(st.Int(0));
        Listed& listed = listing.rows.emplace_back();
        // Columns follow kListColumns: column 8 is element_length and 7 is changeable, so NvRow's
        // length comes from 8 and changeable from 7, not in column order.
        listed.row = {static_cast<int16_t>(st.Int(1)), st.Int(2), std::nullopt, st.Text(4),
                      static_cast<int32_t>(st.Int(8)), st.Int(7) != 0};
        if (!st.IsNull(3)) listed.row.lmo_id = st.Int(3);
        listed.index = static_cast<int32_t>(st.Int(5));
        listed.type_id = static_cast<int16_t>(st.Int(6));
        listed.format = st.Text(9);
        listed.poll = static_cast<int32_t>(st.Int(10));
        const auto value = st.BlobView(11);
        // Values are appended to one buffer and addressed by start and length: rows holding 2-byte
        // and 4-byte values get {0,2} and {2,4}.
        listed.value = {listing.values.size(), value.size()};
        listing.values.insert(listing.values.end(), value.begin(), value.end());
    }
    st.Reset();
    // The rows first, then the handles: a handle points at its row.
    block->handles.reserve(row_ids.size());
    std::vector<std::shared_ptr<NetworkVariable>> nvs;
    nvs.reserve(row_ids.size());
    for (size_t at = 0; at < row_ids.size(); ++at) {
        NetworkVariable& nv = block->handles.emplace_back(db, row_ids[at]);
        // Outside a read set nothing listed holds past this statement.
        if (listing.snapshot != 0) {
            nv.listing_ = &listing;
            nv.listed_ = &listing.rows[at];
        }
        // The aliasing pointer shares ownership of the whole block but points at one handle, so
        // the listing lives as long as any handle from it.
        nvs.emplace_back(block, &nv);
    }
    return nvs;
}

const NetworkVariable::Listed* NetworkVariable::Current() const {
    // A listed row is used only while the same snapshot is open; once the read set ends Snapshot
    // no longer matches (it is 0 outside one) and the handle reads afresh.
    if (listed_ && listing_->snapshot == db_->Snapshot()) return listed_;
    return nullptr;
}

NvRow NetworkVariable::Row() const {
    if (const Listed* listed = Current()) return listed->row;
    return ReadRow(*db_, id_);
}

template <class F>
auto NetworkVariable::ReadValue(F&& use) const {
    if (const Listed* listed = Current()) {
        const NvRow& row = listed->row;
        CountAccess(*db_, row.owner_class, row.owner_id, &DeviceAccesses::VariableReads);
        // Only a device's variable is checked. Answering and MayFail keep one answer per device
        // for the read set; the per-object checks run only when those find something.
        if (row.owner_class == class_id::AppDevice) {
            // The device is asked once for the read set; its own checks give the error its text.
            if (!db_->Answering(row.owner_id)) db_->CheckAnswering(row.owner_id);
            if (db_->MayFail(row.owner_id, FaultKind::NvRead)) {
                db_->CheckFault(row.owner_id, FaultKind::NvRead, row.name);
            }
        }
        // The bytes are a view into the listing's shared buffer, so `use` must not keep them past
        // its call.
        const auto bytes =
            std::span<const uint8_t>(listing_->values).subspan(listed->value.first, listed->value.second);
        return use(row, bytes);
    }
    // Outside a listing, reading the row counts the access and checks the device before the value
    // blob is read.
    const NvRow row = ReadableRow(*db_, id_);
    const auto bytes = db_->ReadBlob("nvs", id_);
    return use(row, std::span<const uint8_t>(bytes));
}

LnsObjectRef NetworkVariable::Parent() const {
    const NvRow row = Row();
    return NvCollection(db_, row.owner_class, row.owner_id, row.lmo_id);
}

std::string NetworkVariable::Name() const { return Row().name; }

int32_t NetworkVariable::Index() const {
    if (const Listed* listed = Current()) return listed->index;
    // Index and TypeId are not part of NvRow, so outside a listing each needs its own query.
    return static_cast<int32_t>(QueryInt(*db_, "SELECT nv_index FROM nvs WHERE id = ?", id_));
}

int16_t NetworkVariable::TypeId() const {
    if (const Listed* listed = Current()) return listed->type_id;
    return static_cast<int16_t>(QueryInt(*db_, "SELECT type_id FROM nvs WHERE id = ?", id_));
}

bool NetworkVariable::ChangeableType() const { return Row().changeable; }

int32_t NetworkVariable::Length() const { return Row().length; }

void NetworkVariable::SetTypeIndex(int16_t type_index) {
    // The changeable flag is checked before opening the write, so a refused change never starts a
    // transaction.
    const NvRow row = ReadRow(*db_, id_);
    if (!row.changeable) {
        Fail(err::TypeChangeRefused, "The type of \"" + row.name + "\" cannot be changed");
    }
    db_->Write([&] {
        db_->CheckDevice(row.owner_class, row.owner_id, FaultKind::TypeChange, row.name);
        auto st = db_->Sql().Prepare("SELECT length FROM nv_types WHERE type_id = ?");
        st.Bind(1, static_cast<int64_t>(type_index));
        int32_t length = row.length;
        // An unknown type_index keeps the current length; a known one resizes the value, cutting
        // bytes or padding with zeros: a 2-byte value under a 4-byte type gets two zero bytes
        // after it.
        if (st.Step()) length = static_cast<int32_t>(st.Int(0));
        auto bytes = db_->ReadBlob("nvs", id_);
        bytes.resize(static_cast<size_t>(length), 0);
        db_->Sql()
            .Prepare("UPDATE nvs SET type_id = ?, element_length = ?, value = ? WHERE id = ?")
            .Bind(1, static_cast<int64_t>(type_index))
            .Bind(2, static_cast<int64_t>(length))
            .BindBlob(3, bytes)
            .Bind(4, id_)
            .Run();
    });
}

std::shared_ptr<lns::AppDevice> NetworkVariable::AppDevice() const {
    const NvRow row = Row();
    // A template's variable has no device, so this gives nullptr.
    if (row.owner_class != class_id::AppDevice) return nullptr;
    return std::make_shared<lns::AppDevice>(db_, row.owner_id);
}

std::optional<int64_t> NetworkVariable::ObjectRow() const { return Row().lmo_id; }

std::string NetworkVariable::Value() const {
    return ReadValue([this](const NvRow& row, std::span<const uint8_t> bytes) {
        // The format is this process's own setting if there is one, else the stored one; typed
        // text needs a standard type node for the type id, otherwise the bytes are formatted using
        // row.length.
        const ValueFormat format = ParseFormat(FormatSpec());
        if (format == ValueFormat::Typed) {
            if (const auto* type = StandardTypeNode(TypeId())) return FormatTyped(bytes, *type);
        }
        return FormatBytes(bytes, row.length, format);
    });
}

void NetworkVariable::SetValue(std::string_view text) {
    const NvRow row = ReadRow(*db_, id_);
    const ValueFormat format = ParseFormat(FormatSpec());
    const auto* type = format == ValueFormat::Typed ? StandardTypeNode(TypeId()) : nullptr;
    const auto bytes = type ? ParseTyped(text, *type) : ParseBytes(text, row.length, row.length, format);
    // Both parsers must give exactly row.length bytes; the message quotes at most 80 characters of
    // the text.
    if (bytes.size() != static_cast<size_t>(row.length)) {
        Fail(err::BadValue, "The value \"" + std::string(text.substr(0, 80)) + "\" does not fit the variable");
    }
    // The change ignores the current bytes and replaces the whole value.
    WriteBytes(*db_, id_, row, [&](std::vector<uint8_t>) { return bytes; });
}

std::string NetworkVariable::RawValue() const {
    return ReadValue([](const NvRow&, std::span<const uint8_t> bytes) { return FormatRaw(bytes); });
}

void NetworkVariable::SetRawValue(std::string_view text) {
    const NvRow row = ReadRow(*db_, id_);
    const auto bytes = ParseBytes(text, row.length, row.length, ValueFormat::Raw);
    WriteBytes(*db_, id_, row, [&](std::vector<uint8_t>) { return bytes; });
}

template <class T>
std::optional<T> NetworkVariable::Own(std::optional<T> WatchSettings::*setting) const {
    // pending_ holds the changes made inside an open bracket, so they are seen before the bracket
    // closes.
    if (pending_.*setting) return pending_.*setting;
    if (const WatchSettings* own = db_->OwnSettings(id_)) return own->*setting;
    return std::nullopt;
}

std::string NetworkVariable::FormatSpec() const {
    if (auto own = Own(&WatchSettings::format)) return *own;
    if (const Listed* listed = Current()) return listed->format;
    return QueryText(*db_, "SELECT format FROM nvs WHERE id = ?", id_);
}

void NetworkVariable::SetFormatSpec(std::string_view format) {
    WatchSettings change;
    // The spec is kept under the name of the format it parses to, so every spelling ParseFormat
    // accepts comes back in one form.
    change.format = std::string(FormatName(ParseFormat(format)));
    Change(change);
}

int32_t NetworkVariable::PollInterval() const {
    if (auto own = Own(&WatchSettings::poll)) return *own;
    if (const Listed* listed = Current()) return listed->poll;
    return static_cast<int32_t>(QueryInt(*db_, "SELECT poll FROM nvs WHERE id = ?", id_));
}

void NetworkVariable::SetPollInterval(int32_t interval) {
    if (interval < 0) Fail(err::BadValue, "A poll interval cannot be negative");
    WatchSettings change;
    change.poll = interval;
    Change(change);
}

// The tag has no stored column: without a setting of this process it reads 0.
int32_t NetworkVariable::MonitorTag() const { return Own(&WatchSettings::tag).value_or(0); }

void NetworkVariable::SetMonitorTag(int32_t tag) {
    WatchSettings change;
    change.tag = tag;
    Change(change);
}

bool NetworkVariable::MonitoringOption() const {
    if (auto own = Own(&WatchSettings::option)) return *own;
    // The option and report-by-exception flags fall back to their stored columns, never to the
    // listing.
    return QueryInt(*db_, "SELECT monitor_option FROM nvs WHERE id = ?", id_) != 0;
}

void NetworkVariable::SetMonitoringOption(bool on) {
    WatchSettings change;
    change.option = on;
    Change(change);
}

bool NetworkVariable::ReportByException() const {
    if (auto own = Own(&WatchSettings::rbe)) return *own;
    return QueryInt(*db_, "SELECT rbe FROM nvs WHERE id = ?", id_) != 0;
}

void NetworkVariable::SetReportByException(bool on) {
    WatchSettings change;
    change.rbe = on;
    Change(change);
}

void NetworkVariable::ChangeBracket(bool open) {
    bracket_open_ = open;
    if (open) return;
    // pending_ is copied and cleared before Change; bracket_open_ is already false, so Change
    // hands the whole set to SetOwnSettings at once.
    const WatchSettings changes = pending_;
    pending_ = {};
    Change(changes);
}

void NetworkVariable::Change(const WatchSettings& changes) {
    if (bracket_open_) {
        pending_.Take(changes);
        return;
    }
    db_->SetOwnSettings(id_, changes);
}

std::shared_ptr<lns::ConfigProperties> NetworkVariable::ConfigProperties() const {
    const NvRow row = Row();
    // The properties of the same owner, narrowed to this variable by its row id.
    return CpCollection(db_, {row.owner_class, row.owner_id, std::nullopt, id_});
}

std::shared_ptr<NvField> NetworkVariable::Field(std::string_view name) const {
    // The name matches without regard to case; the field keeps the stored spelling, so the
    // exact-name lookup in ReadField later finds it.
    auto st = db_->Sql().Prepare("SELECT name FROM nv_fields WHERE nv_id = ? AND name = ? COLLATE NOCASE");
    st.Bind(1, id_).Bind(2, name);
    if (!st.Step()) {
        Fail(err::ObjectNotFound, "The variable \"" + Name() + "\" has no field \"" +
                                      std::string(name) + "\"");
    }
    return std::make_shared<NvField>(db_, id_, st.Text(0));
}

namespace {

struct FieldRow {
    int32_t offset, length;
    bool is_signed;
};

FieldRow ReadField(NetworkDb& db, int64_t nv_id, const std::string& name) {
    auto st = db.Sql().Prepare(
        "SELECT offset, length, signed FROM nv_fields WHERE nv_id = ? AND name = ?");
    st.Bind(1, nv_id).Bind(2, name);
    if (!st.Step()) Fail(err::ObjectNotFound, "No field \"" + name + "\"");
    return {static_cast<int32_t>(st.Int(0)), static_cast<int32_t>(st.Int(1)), st.Int(2) != 0};
}

}  // namespace

LnsObjectRef NvField::Parent() const { return std::make_shared<NetworkVariable>(db_, id_); }

std::string NvField::Value() const {
    const FieldRow field = ReadField(*db_, id_, name_);
    // The row is read only for its access count and device checks; its result is not needed.
    ReadableRow(*db_, id_);
    const auto bytes = db_->ReadBlob("nvs", id_);
    const auto end = static_cast<size_t>(field.offset + field.length);
    // A field that ends past the stored value is refused: offset 2 and length 2 over a 3-byte
    // value gives end 4, which is more than 3.
    if (end > bytes.size()) Fail(err::BadValue, "The field \"" + name_ + "\" lies outside the value");
    std::vector<uint8_t> part(bytes.begin() + field.offset, bytes.begin() + static_cast<std::ptrdiff_t>(end));
    return FormatBytes(part, field.length, field.is_signed ? ValueFormat::Signed : ValueFormat::Unsigned);
}

void NvField::SetValue(std::string_view text) {
    const FieldRow field = ReadField(*db_, id_, name_);
    const NvRow row = ReadRow(*db_, id_);
    const auto part = ParseBytes(text, field.length, field.length,
                                 field.is_signed ? ValueFormat::Signed : ValueFormat::Unsigned);
    WriteBytes(*db_, id_, row, [&](std::vector<uint8_t> bytes) {
        const auto end = static_cast<size_t>(field.offset + field.length);
        // Unlike reading, writing a field past the end grows the value with zeros: offset 2 and
        // length 2 over 3 bytes resizes it to 4.
        if (end > bytes.size()) bytes.resize(end, 0);
        std::copy(part.begin(), part.end(), bytes.begin() + field.offset);
        return bytes;
    });
}

}  // namespace lns
