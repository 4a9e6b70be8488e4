/*
 * Holds the preset commands of the sixteen standard functions and builds, from a device's traits,
 * the entries that the function list and the event lists offer. FunctionEntries pairs each text
 * piece with a preset row. MatchingFunction walks those same rows in order and returns the first
 * whose eight commands equal a button's, after SkippedFor drops the rows that belong to the other
 * kind of device. The only state is the constant table, which DefaultPresets hands out as a copy.
 */
#include "plugins/switch/std_functions.h"

#include <algorithm>

namespace std_functions {

namespace {

// A one-letter alias, so that the table's empty cells read as gaps; each such cell sends no
// message for that event.
constexpr int32_t _ = EV_NO_MSG;

// Rows 14 and 15 are rows 1 and 8 with the buttons' roles exchanged, for the radio receiver.
constexpr PresetTable kPresets = {{
    {EV_TOGGLE, _, _, _, _, _, _, _},
    {EV_ON, _, _, _, EV_OFF, _, _, _},
    {EV_TOGGLE, EV_TOGGLE, _, EV_TOGGLE, _, _, _, _},
    {EV_ON, _, _, _, _, _, _, _},
    {EV_OFF, _, _, _, _, _, _, _},
    {EV_ON, EV_OFF, _, EV_OFF, _, _, _, _},
    {EV_OFF, EV_ON, _, EV_ON, _, _, _, _},
    {_, EV_TOGGLE, EV_DIMM_TOGGLE, EV_STOP, _, _, _, _},
    {_, EV_ON, EV_DIMM_UP, EV_STOP, _, EV_OFF, EV_DIMM_DOWN, EV_STOP},
    {EV_STOP, _, EV_SB_TOGGLE, _, _, _, _, _},
    {EV_SLAT_UP, _, EV_SB_UP, _, EV_SLAT_DOWN, _, EV_SB_DOWN, _},
    {_, EV_SCENE_RCL, EV_SCENE_LRN, _, _, _, _, _},
    {_, _, _, _, _, _, _, _},
    {_, _, _, _, _, _, _, _},
    {EV_OFF, _, _, _, EV_ON, _, _, _},
    {_, EV_OFF, EV_DIMM_DOWN, EV_STOP, _, EV_ON, EV_DIMM_UP, EV_STOP},
}};

bool SkippedFor(int32_t row, bool radio_receiver) {
    // The receiver uses rows 14 and 15 in place of rows 1 and 8, and rows 2 and 11 are skipped for
    // it too, so a receiver whose commands equal one of these four rows matches no function.
    if (radio_receiver) return row == 1 || row == 2 || row == 8 || row == 11;
    // Other devices skip the receiver's swapped rows, so {EV_OFF, _, _, _, EV_ON, _, _, _} matches
    // no function on them.
    return row == 14 || row == 15;
}

}  // namespace

// Returned by value, so a caller can edit its copy, such as the user-defined row, while the
// constant stays as it is.
PresetTable DefaultPresets() { return kPresets; }

std::vector<Entry> FunctionEntries(const DeviceTraits& device) {
    const bool all = !device.TwoButtonOnly;
    std::vector<Entry> entries;
    // A two-button device gets only pieces 2, 11, 13 and 14, plus 9 with a step value and 12 with
    // a scene number.
    if (all) entries.push_back({1, 0});
    // For the radio receiver, piece 2 points at row 14, the twin of row 1 that SkippedFor leaves
    // it.
    entries.push_back({2, device.RadioReceiver ? 14 : 1});
    if (all) {
        // Pieces 3 to 7 map to rows 2 to 6, one for one.
        for (int16_t piece = 3; piece <= 7; ++piece) entries.push_back({piece, piece - 1});
    }
    if (device.StepValue) {
        if (all) entries.push_back({8, 7});
        entries.push_back({9, device.RadioReceiver ? 15 : 8});
    }
    if (all) entries.push_back({10, 9});
    entries.push_back({11, 10});
    if (device.SceneNumber) entries.push_back({12, 11});
    // The last two entries carry the reserved rows 12 and 13 directly, not piece minus one.
    entries.push_back({13, kNoFunction});
    entries.push_back({14, kUserDefined});
    return entries;
}

std::vector<Entry> EventEntries(const DeviceTraits& device) {
    const bool all = !device.TwoButtonOnly;
    // Each command keeps a fixed piece, so a command that is left out leaves a gap in the piece
    // numbers and does not shift the later pieces.
    std::vector<Entry> entries{{1, EV_OFF}, {2, EV_ON}};
    if (all) entries.push_back({3, EV_TOGGLE});
    if (device.StepValue) {
        entries.push_back({4, EV_DIMM_DOWN});
        entries.push_back({5, EV_DIMM_UP});
        if (all) entries.push_back({6, EV_DIMM_TOGGLE});
    }
    entries.insert(entries.end(), {{7, EV_STOP}, {8, EV_SB_DOWN}, {9, EV_SB_UP}});
    if (all) entries.push_back({10, EV_SB_TOGGLE});
    entries.insert(entries.end(), {{11, EV_SLAT_DOWN}, {12, EV_SLAT_UP}});
    if (device.SceneNumber) entries.insert(entries.end(), {{13, EV_SCENE_RCL}, {14, EV_SCENE_LRN}});
    // No message and the invalid marker (-1) close every list.
    entries.insert(entries.end(), {{15, EV_NO_MSG}, {16, EV_SEND_INVALID}});
    return entries;
}

std::optional<int32_t> MatchingFunction(const PresetTable& presets, const EventSet& events, bool radio_receiver) {
    // Rows 12 and 13 are both empty in the defaults, so an all-empty set returns 12 unless the
    // table passed in has changed row 12.
    for (int32_t row = 0; row < kFunctionCount; ++row) {
        if (SkippedFor(row, radio_receiver)) continue;
        if (std::ranges::equal(presets[static_cast<size_t>(row)], events)) return row;
    }
    return std::nullopt;
}

}  // namespace std_functions
