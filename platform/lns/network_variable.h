#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/lns/collection.h"
#include "platform/lns/db_object.h"

namespace lns {

// A network variable of a device or template. Its value reads and writes as text in its
// format specifier (the variable's default format until set; "RAW" for the bytes).
// Monitor settings (tag, poll interval, monitoring option, report by exception) are kept in the
// database; changed inside the change bracket they are stored together when it closes.
class NetworkVariable : public DbObject {
public:
    NetworkVariable(std::shared_ptr<NetworkDb> db, int64_t id) : DbObject(std::move(db), id) {}

    int16_t ClassId() const override { return class_id::NetworkVariable; }
    LnsObjectRef Parent() const override;  // the collection that holds it

    std::string Name() const;
    int32_t Index() const;  // counted from 0 within the device or template
    int16_t TypeId() const;
    // Changes the type; only for a variable of changeable type, and refused (err::TypeChangeRefused)
    // when a failure was injected. The length of the value follows the new type's length when the
    // description declared one, else it stays.
    void SetTypeIndex(int16_t type_index);
    bool ChangeableType() const;
    int32_t Length() const;

    std::shared_ptr<lns::AppDevice> AppDevice() const;  // nullptr for a template's variable

    std::string Value() const;
    void SetValue(std::string_view text);
    std::string RawValue() const;
    void SetRawValue(std::string_view text);

    std::string FormatSpec() const;
    void SetFormatSpec(std::string_view format);

    // Tenths of a second between two looks at a monitored value; 0 looks at every poll.
    int32_t PollInterval() const;
    void SetPollInterval(int32_t interval);
    int32_t MonitorTag() const;
    void SetMonitorTag(int32_t tag);
    bool MonitoringOption() const;
    void SetMonitoringOption(bool on);
    bool ReportByException() const;
    void SetReportByException(bool on);
    // True opens the bracket around changes of the monitor settings, False closes it and
    // stores what was changed inside.
    void ChangeBracket(bool open);

    std::shared_ptr<lns::ConfigProperties> ConfigProperties() const;

    // A field of a structured value, by name (err::ObjectNotFound when the type has none).
    std::shared_ptr<NvField> Field(std::string_view name) const;

private:
    struct Pending {
        std::optional<int32_t> poll, tag;
        std::optional<bool> option, rbe;
        std::optional<std::string> format;
    };
    void Store(const Pending& changes);

    bool bracket_open_ = false;
    Pending pending_;

protected:
    const LateBoundTable& LateBound() const override;
};

// A named part of a structured value: Length bytes from Offset, an unsigned or signed
// big-endian number.
class NvField : public DbObject {
public:
    NvField(std::shared_ptr<NetworkDb> db, int64_t nv_id, std::string name)
        : DbObject(std::move(db), nv_id), name_(std::move(name)) {}

    int16_t ClassId() const override { return class_id::NvField; }
    LnsObjectRef Parent() const override;  // the variable

    const std::string& Name() const { return name_; }
    std::string Value() const;
    void SetValue(std::string_view text);

private:
    std::string name_;

protected:
    const LateBoundTable& LateBound() const override;
};

}  // namespace lns
