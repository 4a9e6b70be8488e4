// The filters that keep, per device family, only the newest hardware and software.
#include <algorithm>

#include "libs/pluginutils/KD_PlugInDevices.h"
#include "libs/pluginutils/text_chars.h"

// Prefix is the first nine characters, and Field3 is the text after the second underscore up to
// the third, or to the end. Example: "ABCDEFGHI_x_y_z" gives Prefix "ABCDEFGHI" and Field3 "y".
// With fewer than two underscores, Field3 stays as constructed.
DeviceGroupKey GroupKeyOf(std::string_view DeviceTemplateIniName) {
    DeviceGroupKey key;
    key.Prefix = text_chars::LeftChars(DeviceTemplateIniName, 9);
    size_t start = 0;
    for (int field = 1; field < 3; ++field) {
        start = DeviceTemplateIniName.find('_', start);
        if (start == std::string_view::npos) return key;
        ++start;
    }
    const size_t end = DeviceTemplateIniName.find('_', start);
    key.Field3 = DeviceTemplateIniName.substr(start, end == std::string_view::npos ? end : end - start);
    return key;
}

namespace {

using List = std::vector<KD_PlugInDeviceRef>;

struct Selection {
    KD_PlugInDeviceRef best;
    int hardware = -1;  // the first member's hardware, for the filter that keeps each hardware
};

// Needs a non-empty list because front() supplies the hardware for the each-hardware case.
// Newest-hardware keeps the first record with the highest hardware. The
// software-of-newest-hardware case resets the software maximum whenever a higher hardware appears.
// The each-hardware case takes the last record with the highest software among the first
// candidate's hardware, since >= lets later ties win.
Selection Select(const List& candidates, const DeviceGroupKey& group, eDeviceFilter filter) {
    Selection s;
    int max_hw = -1, max_sw = -1;
    s.hardware = candidates.front()->HardwareVersion;
    for (const auto& c : candidates) {
        if (!(GroupKeyOf(c->DeviceTemplateIniName) == group)) continue;
        const int hw = c->HardwareVersion, sw = c->SoftwareVersion;
        switch (filter) {
            case DF_NEWEST_HARDWARE_ONLY:
                if (hw > max_hw) {
                    s.best = c;
                    max_hw = hw;
                }
                break;
            case DF_NEWEST_SOFTWARE_OF_NEWEST_HARDWARE_ONLY:
                if (hw > max_hw) {
                    max_hw = hw;
                    max_sw = -1;
                }
                if (sw > max_sw) {
                    max_sw = sw;
                    s.best = c;
                }
                break;
            default:
                if (hw == s.hardware && sw >= max_sw) {
                    s.best = c;
                    max_sw = sw;
                }
                break;
        }
    }
    return s;
}

// Newest-hardware drops records that share the last output's ProgramId, plus group members older
// than it. Newest-software-of-newest-hardware drops the whole group. The each-hardware case drops
// only members with the hardware just handled, so the group's other hardware versions come back in
// later rounds.
bool Removed(const KD_PlugInDevice& c, const DeviceGroupKey& group, const KD_PlugInDevice& last,
             int hardware, eDeviceFilter filter) {
    const bool member = GroupKeyOf(c.DeviceTemplateIniName) == group;
    switch (filter) {
        case DF_NEWEST_HARDWARE_ONLY:
            return c.ProgramId == last.ProgramId ||
                   (member && c.HardwareVersion < last.HardwareVersion);
        case DF_NEWEST_SOFTWARE_OF_NEWEST_HARDWARE_ONLY: return member;
        default: return member && c.HardwareVersion == hardware;
    }
}

}  // namespace

std::vector<KD_PlugInDeviceRef> FilterDevices(const std::vector<KD_PlugInDeviceRef>& catalogue,
                                              eDeviceFilter filter) {
    List out;
    // A filter outside the three narrowing ones returns the catalogue as it is, hidden and
    // obsolete records included.
    if (filter != DF_NEWEST_HARDWARE_ONLY && filter != DF_NEWEST_SOFTWARE_OF_NEWEST_HARDWARE_ONLY &&
        filter != DF_NEWEST_SOFTWARE_OF_EACH_HARDWARE_ONLY) {
        return catalogue;
    }
    List candidates;
    for (const auto& r : catalogue) {
        if (r->Visible && !r->Obsolete) candidates.push_back(r);
    }
    // Each round takes the group of the first remaining candidate. It outputs that group's pick,
    // plus every other record with the same ProgramId and a different Description, then erases
    // what Removed selects.
    while (!candidates.empty()) {
        const DeviceGroupKey group = GroupKeyOf(candidates.front()->DeviceTemplateIniName);
        const Selection s = Select(candidates, group, filter);
        out.push_back(s.best);
        for (const auto& c : candidates) {
            if (c->ProgramId == s.best->ProgramId && c->Description != s.best->Description) {
                out.push_back(c);
            }
        }
        const KD_PlugInDeviceRef last = out.back();
        std::erase_if(candidates, [&](const KD_PlugInDeviceRef& c) {
            return Removed(*c, group, *last, s.hardware, filter);
        });
    }
    return out;
}
