#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/lns/db_object.h"
#include "platform/lns/sql.h"
#include "platform/lns/value_format.h"

namespace lns {

// A configuration property: Dimension elements of ElementLength bytes each. Its value reads and
// writes as text in its format (FormatSpec); "RAW" is the bytes in order, each a decimal
// number 0-255, separated by single tabs. See value_format.h for the other formats.
// A write to a property of a device checks that the device answers and that no write failure
// was injected, then stores the bytes (inside the system's transaction when one is open).
class ConfigProperty : public DbObject {
public:
    ConfigProperty(std::shared_ptr<NetworkDb> db, int64_t id) : DbObject(std::move(db), id) {}

    struct Shape;
    // The properties one statement lists (those of one owner: of one variable, of none, or of
    // all its variables), with the shape a value read or write needs, and with their values and details when the
    // statement runs in a read set. `sql` selects kListColumns, `details_sql` kDetailColumns of
    // the same rows in the same order; `details_sql` takes `ids` as its integer parameters,
    // `sql` the owner's row first and then `ids`. Both live as long as the program (the listing
    // keeps the details statement for later). The owner is `fixed`'s; each row names its own
    // variable (the last column).
    // The details (name, index, type) listed in a read set answer while it is open: its rows
    // stay what the database holds. Otherwise they are read for the whole listing the first
    // time one of its properties is asked for them, so a walk outside a read set that only
    // reads values never reads them.
    // The answering column asks once per listing, not once per property, whether the owner
    // (when it is a device) answers; the columns after it are kDetailColumns' but the first.
    static constexpr const char* kListColumns =
        "SELECT c.id, c.element_length, c.dimension, c.format, c.value, "
        "(SELECT answering FROM devices WHERE id = ?), c.lmo_id, c.name, c.cp_index, c.scope, "
        "c.type_index, c.nv_id FROM cps c ";
    static constexpr const char* kDetailColumns =
        "SELECT c.id, c.lmo_id, c.name, c.cp_index, c.scope, c.type_index FROM cps c ";
    static std::vector<std::shared_ptr<ConfigProperty>> List(const std::shared_ptr<NetworkDb>& db,
                                                             const std::string& sql,
                                                             const std::string& details_sql,
                                                             std::span<const int64_t> ids,
                                                             const Shape& fixed);

    int16_t ClassId() const override { return class_id::ConfigProperty; }
    LnsObjectRef Parent() const override;  // the collection that holds it

    std::string Name() const;
    int32_t Index() const;          // counted from 0 within the device or template
    int32_t TypeScope() const;      // 0 standard, 3 the maker's own, ...
    int32_t TypeIndex() const;      // the type within its scope

    // The format in use for this handle; starts as the property's default format.
    std::string FormatSpec() const;
    // Raises err::BadFormat for a format the server does not know.
    void SetFormatSpec(std::string_view format);
    std::string DefaultFormat() const;

    std::string Value() const;
    void SetValue(std::string_view text);

    // One element, counted from 0, in the current format.
    std::string ElementValue(int32_t element) const;
    void SetElementValue(int32_t element, std::string_view text);

    int32_t ElementLength() const;
    int32_t Dimension() const;
    int32_t Length() const { return ElementLength() * Dimension(); }

    // The device that holds it; nullptr for a property of a template.
    std::shared_ptr<lns::AppDevice> AppDevice() const;

    // What a property is never changes after the network is made (only its value does), so a
    // handle reads it once: a value read or write is then one statement. The shape is what a
    // value read or write needs; the details are the rest.
    struct Shape {
        int16_t owner_class = 0;
        int64_t owner_id = 0;
        std::optional<int64_t> nv_id;
        int32_t element_length = 0, dimension = 0;
        std::string default_format;
    };
    struct Details {
        std::optional<int64_t> lmo_id;
        std::string name;
        int32_t index = 0, scope = 0, type_index = 0;
    };
    const Shape& Row() const;
    const Details& Described() const;

  private:
    struct Listing;
    // The value's bytes: as listed while the read set it was listed in is open, else read now.
    // `read` holds them when they are read now.
    std::span<const uint8_t> Bytes(std::vector<uint8_t>& read) const;
    // The format values are read and written in: the handle's own, else the property's.
    ValueFormat Format() const;
    // Reads the shape and the details of this one row.
    void ReadRow() const;

    std::optional<ValueFormat> format_;  // chosen for this handle
    mutable std::optional<ValueFormat> default_format_;
    mutable std::optional<Shape> shape_;
    mutable std::optional<Details> details_;
    // Where the value listed in a read set lies in the listing's values (start, length).
    std::optional<std::pair<size_t, size_t>> listed_;
    // The listing the handle came from and its place in it. The listing and its handles are
    // kept in one block that every handle keeps alive, so the listing outlives the handle.
    Listing* listing_ = nullptr;
    size_t position_ = 0;

  protected:
    const LateBoundTable& LateBound() const override;
};

}  // namespace lns
