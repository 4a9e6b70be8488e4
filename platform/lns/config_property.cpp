#include "platform/lns/config_property.h"

#include "platform/lns/device.h"
#include "platform/lns/factory.h"
#include "platform/lns/simulation.h"
#include "platform/lns/value_format.h"

namespace lns {

namespace {

struct CpRow {
    int16_t owner_class;
    int64_t owner_id;
    std::string name;
    int32_t element_length;
    int32_t dimension;
};

CpRow ReadRow(NetworkDb& db, int64_t id) {
    auto& st = db.Cached(
        "SELECT owner_class, owner_id, name, element_length, dimension FROM cps WHERE id = ?");
    st.Bind(1, id);
    if (!st.Step()) {
        st.Reset();
        Fail(err::ObjectNotFound, "The configuration property is gone");
    }
    CpRow row{static_cast<int16_t>(st.Int(0)), st.Int(1), st.Text(2),
              static_cast<int32_t>(st.Int(3)), static_cast<int32_t>(st.Int(4))};
    st.Reset();
    return row;
}

// What a read needs, in one statement: a read is one look at the database, not four.
struct CpRead {
    CpRow row;
    std::string default_format;
    std::vector<uint8_t> value;
};

// A property of a device is read from the device, which must answer.
static_assert(class_id::AppDevice == 7, "the owner class of devices is written into the query");
CpRead ReadForValue(NetworkDb& db, int64_t id) {
    auto& st = db.Cached(
        "SELECT c.owner_class, c.owner_id, c.name, c.element_length, c.dimension, c.format, "
        "c.value, IFNULL(d.answering, 1) FROM cps c LEFT JOIN devices d ON c.owner_class = 7 "
        "AND d.id = c.owner_id WHERE c.id = ?");
    st.Bind(1, id);
    if (!st.Step()) {
        st.Reset();
        Fail(err::ObjectNotFound, "The configuration property is gone");
    }
    CpRead read{{static_cast<int16_t>(st.Int(0)), st.Int(1), st.Text(2),
                 static_cast<int32_t>(st.Int(3)), static_cast<int32_t>(st.Int(4))},
                st.Text(5), st.Blob(6)};
    const bool answering = st.Int(7) != 0;
    st.Reset();
    // The device's own check gives the error its text.
    if (!answering) db.CheckAnswering(read.row.owner_id);
    return read;
}

void StoreBytes(NetworkDb& db, int64_t id, const std::vector<uint8_t>& bytes) {
    db.Cached("UPDATE cps SET value = ? WHERE id = ?").BindBlob(1, bytes).Bind(2, id).Run();
}

}  // namespace

LnsObjectRef ConfigProperty::Parent() const {
    auto st = db_->Sql().Prepare("SELECT owner_class, owner_id, lmo_id, nv_id FROM cps WHERE id = ?");
    st.Bind(1, id_);
    if (!st.Step()) Fail(err::ObjectNotFound, "The configuration property is gone");
    CpScope scope{static_cast<int16_t>(st.Int(0)), st.Int(1), std::nullopt, std::nullopt};
    if (!st.IsNull(3)) scope.nv_id = st.Int(3);
    else if (!st.IsNull(2)) scope.lmo_id = st.Int(2);
    return CpCollection(db_, scope);
}

std::string ConfigProperty::Name() const {
    return QueryText(*db_, "SELECT name FROM cps WHERE id = ?", id_);
}

int32_t ConfigProperty::Index() const {
    return static_cast<int32_t>(QueryInt(*db_, "SELECT cp_index FROM cps WHERE id = ?", id_));
}

int32_t ConfigProperty::TypeScope() const {
    return static_cast<int32_t>(QueryInt(*db_, "SELECT scope FROM cps WHERE id = ?", id_));
}

int32_t ConfigProperty::TypeIndex() const {
    return static_cast<int32_t>(QueryInt(*db_, "SELECT type_index FROM cps WHERE id = ?", id_));
}

std::string ConfigProperty::DefaultFormat() const {
    return QueryText(*db_, "SELECT format FROM cps WHERE id = ?", id_);
}

void ConfigProperty::SetFormatSpec(std::string_view format) {
    format_ = std::string(FormatName(ParseFormat(format)));
}

int32_t ConfigProperty::ElementLength() const { return ReadRow(*db_, id_).element_length; }
int32_t ConfigProperty::Dimension() const { return ReadRow(*db_, id_).dimension; }

std::string ConfigProperty::Value() const {
    const CpRead read = ReadForValue(*db_, id_);
    return FormatBytes(read.value, read.row.element_length,
                       ParseFormat(format_.empty() ? read.default_format : format_));
}

void ConfigProperty::SetValue(std::string_view text) {
    const CpRow row = ReadRow(*db_, id_);
    // Parsed before anything is touched, so a bad text changes nothing.
    const auto bytes = ParseBytes(text, row.element_length, row.element_length * row.dimension,
                                  ParseFormat(FormatSpec()));
    db_->Write([&] {
        db_->CheckDevice(row.owner_class, row.owner_id, FaultKind::CpWrite, row.name);
        StoreBytes(*db_, id_, bytes);
    });
}

std::string ConfigProperty::ElementValue(int32_t element) const {
    const CpRead read = ReadForValue(*db_, id_);
    const CpRow& row = read.row;
    if (element < 0 || element >= row.dimension) {
        Fail(err::BadIndex, "No element " + std::to_string(element) + " in \"" + row.name + "\"");
    }
    const auto& bytes = read.value;
    const auto from = static_cast<size_t>(element) * static_cast<size_t>(row.element_length);
    if (from + static_cast<size_t>(row.element_length) > bytes.size()) {
        Fail(err::BadValue, "The stored value of \"" + row.name + "\" is too short");
    }
    std::vector<uint8_t> part(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                              bytes.begin() + static_cast<std::ptrdiff_t>(from + row.element_length));
    return FormatBytes(part, row.element_length,
                       ParseFormat(format_.empty() ? read.default_format : format_));
}

void ConfigProperty::SetElementValue(int32_t element, std::string_view text) {
    const CpRow row = ReadRow(*db_, id_);
    if (element < 0 || element >= row.dimension) {
        Fail(err::BadIndex, "No element " + std::to_string(element) + " in \"" + row.name + "\"");
    }
    const auto part =
        ParseBytes(text, row.element_length, row.element_length, ParseFormat(FormatSpec()));
    db_->Write([&] {
        db_->CheckDevice(row.owner_class, row.owner_id, FaultKind::CpWrite, row.name);
        auto bytes = db_->ReadBlob("cps", id_);
        bytes.resize(static_cast<size_t>(row.element_length * row.dimension), 0);
        std::copy(part.begin(), part.end(),
                  bytes.begin() + static_cast<std::ptrdiff_t>(element) * row.element_length);
        StoreBytes(*db_, id_, bytes);
    });
}

std::shared_ptr<lns::AppDevice> ConfigProperty::AppDevice() const {
    const CpRow row = ReadRow(*db_, id_);
    if (row.owner_class != class_id::AppDevice) return nullptr;
    return std::make_shared<lns::AppDevice>(db_, row.owner_id);
}

}  // namespace lns
