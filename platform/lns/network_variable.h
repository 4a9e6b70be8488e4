#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/lns/collection.h"
#include "platform/lns/db_object.h"
#include "platform/lns/watch_settings.h"

namespace lns {

struct NvRow;

// A network variable of a device or template. Its value reads and writes as text in its
// format specifier (the variable's stored format until set; "RAW" for the bytes).
// What a program sets to watch the variable (format, tag, poll interval, monitoring option,
// report by exception) is its own (see WatchSettings): every handle of the variable in this
// process sees it, no other program does, and none of it is written to the database. Changed
// inside the change bracket, the settings take effect together when it closes.
// Outside a read set every answer is read when asked, so a value another process wrote is seen
// by the next read.
class NetworkVariable : public DbObject {
public:
    NetworkVariable(std::shared_ptr<NetworkDb> db, int64_t id) : DbObject(std::move(db), id) {}

    // The variables one statement lists (those of one owner, or of one object) with their whole
    // rows and values, for a listing inside a read set: while that read set is open, each
    // handle answers from its row, which is what the database holds for the set. Once it ends
    // the handles read afresh, as any other. `sql` selects kListColumns and takes `ids` as its
    // integer parameters; it lives as long as the program.
    static constexpr const char* kListColumns =
        "SELECT n.id, n.owner_class, n.owner_id, n.lmo_id, n.name, n.nv_index, n.type_id, "
        "n.changeable, n.element_length, n.format, n.poll, n.value FROM nvs n ";
    static std::vector<std::shared_ptr<NetworkVariable>> List(const std::shared_ptr<NetworkDb>& db,
                                                              const std::string& sql,
                                                              std::span<const int64_t> ids);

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
    // The row of the LonMark object the variable belongs to; none for a variable of the device
    // (or template) itself.
    std::optional<int64_t> ObjectRow() const;

    std::string Value() const;
    void SetValue(std::string_view text);
    std::string RawValue() const;
    void SetRawValue(std::string_view text);

    std::string FormatSpec() const;
    void SetFormatSpec(std::string_view format);

    // The watch's settings: what this process set, else the variable's stored ones (a tag only
    // names a watch of this process: 0 until it sets one).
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
    // makes what was changed inside this process's settings.
    void ChangeBracket(bool open);

    std::shared_ptr<lns::ConfigProperties> ConfigProperties() const;

    // A field of a structured value, by name (err::ObjectNotFound when the type has none).
    std::shared_ptr<NvField> Field(std::string_view name) const;

private:
    // Takes the changes, held back while the change bracket is open.
    void Change(const WatchSettings& changes);
    // What this process set for the variable, the bracket's changes included; none when it set none.
    template <class T>
    std::optional<T> Own(std::optional<T> WatchSettings::*setting) const;

    struct Listed;
    struct Listing;
    // The row the handle was listed with, while the read set it was listed in is open.
    const Listed* Current() const;
    // The variable's row: as listed while that read set is open, else read now.
    NvRow Row() const;
    // Calls `use` with the row and value bytes of a read, after the device's checks: as listed
    // while the read set is open, else read now.
    template <class F>
    auto ReadValue(F&& use) const;

    bool bracket_open_ = false;
    WatchSettings pending_;
    // The listing the handle came from (kept alive with the handle) and its row in it.
    Listing* listing_ = nullptr;
    const Listed* listed_ = nullptr;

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
