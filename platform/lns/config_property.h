#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/lns/db_object.h"
#include "platform/lns/sql.h"

namespace lns {

// A configuration property: Dimension elements of ElementLength bytes each. Its value reads and
// writes as text in its format (FormatSpec); "RAW" is the bytes in order, each a decimal
// number 0-255, separated by single tabs. See value_format.h for the other formats.
// A write to a property of a device checks that the device answers and that no write failure
// was injected, then stores the bytes (inside the system's transaction when one is open).
class ConfigProperty : public DbObject {
public:
    ConfigProperty(std::shared_ptr<NetworkDb> db, int64_t id) : DbObject(std::move(db), id) {}

    // The properties a statement lists, each with its shape, and with its value when the
    // statement runs in a read set. The statement's columns are kListColumns; its integer
    // parameters are `ids`.
    static constexpr const char* kListColumns =
        "SELECT c.id, c.owner_class, c.owner_id, c.lmo_id, c.nv_id, c.name, c.cp_index, "
        "c.scope, c.type_index, c.element_length, c.dimension, c.format, c.value FROM cps c ";
    static std::vector<std::shared_ptr<ConfigProperty>> List(const std::shared_ptr<NetworkDb>& db,
                                                             std::string_view sql,
                                                             const std::vector<int64_t>& ids);

    int16_t ClassId() const override { return class_id::ConfigProperty; }
    LnsObjectRef Parent() const override;  // the collection that holds it

    std::string Name() const;
    int32_t Index() const;          // counted from 0 within the device or template
    int32_t TypeScope() const;      // 0 standard, 3 the maker's own, ...
    int32_t TypeIndex() const;      // the type within its scope

    // The format in use for this handle; starts as the property's default format.
    std::string FormatSpec() const { return format_.empty() ? DefaultFormat() : format_; }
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
    // handle reads it once: a value read or write is then one statement.
    struct Shape {
        int16_t owner_class = 0;
        int64_t owner_id = 0;
        std::optional<int64_t> lmo_id, nv_id;
        std::string name;
        int32_t index = 0, scope = 0, type_index = 0, element_length = 0, dimension = 0;
        std::string default_format;
    };
    const Shape& Row() const;

  private:
    // The value as listed, good while the read set it was listed in is open.
    struct Listed {
        uint64_t snapshot = 0;
        std::vector<uint8_t> value;
    };
    // The value's bytes: as listed while that read set is open, else read now. `read` holds
    // them when they are read now.
    const std::vector<uint8_t>& Bytes(std::vector<uint8_t>& read) const;
    // The shape from the eleven columns owner_class ... format, starting at column `first`.
    static Shape ShapeOf(const Statement& st, int first);

    std::string format_;
    mutable std::optional<Shape> shape_;
    std::optional<Listed> listed_;

  protected:
    const LateBoundTable& LateBound() const override;
};

}  // namespace lns
