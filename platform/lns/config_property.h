#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/lns/db_object.h"

namespace lns {

// A configuration property: Dimension elements of ElementLength bytes each. Its value reads and
// writes as text in its format (FormatSpec); "RAW" is the bytes in order, each a decimal
// number 0-255, separated by single tabs. See value_format.h for the other formats.
// A write to a property of a device checks that the device answers and that no write failure
// was injected, then stores the bytes (inside the system's transaction when one is open).
class ConfigProperty : public DbObject {
public:
    ConfigProperty(std::shared_ptr<NetworkDb> db, int64_t id) : DbObject(std::move(db), id) {}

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

private:
    std::string format_;

protected:
    const LateBoundTable& LateBound() const override;
};

}  // namespace lns
