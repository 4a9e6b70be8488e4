// The standard functions and push-button commands the switch offers, and the reverse look-up
// from a device's commands to its standard function.
#include "plugins/switch/std_functions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace std_functions;

std::vector<int32_t> Values(const std::vector<Entry>& entries) {
    std::vector<int32_t> values;
    for (const auto& entry : entries) values.push_back(entry.Value);
    return values;
}

TEST(StdFunctions, FunctionListFollowsTheDevice) {
    struct Case {
        DeviceTraits Device;
        std::vector<int32_t> Functions;
    };
    const Case cases[] = {
        {{.TwoButtonOnly = true, .StepValue = true, .SceneNumber = true}, {1, 8, 10, 11, 12, 13}},
        {{.RadioReceiver = true, .StepValue = true, .SceneNumber = true},
         {0, 14, 2, 3, 4, 5, 6, 7, 15, 9, 10, 11, 12, 13}},
        {{.StepValue = true, .SceneNumber = true}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        // Without a dim step no dim function, without a scene number no scene push button.
        {{}, {0, 1, 2, 3, 4, 5, 6, 9, 10, 12, 13}},
        {{.TwoButtonOnly = true, .RadioReceiver = true}, {14, 10, 12, 13}},
    };
    for (const auto& c : cases) EXPECT_EQ(Values(FunctionEntries(c.Device)), c.Functions);
    // The dual-button variants of the radio receiver carry the texts of the functions they replace.
    const auto radio = FunctionEntries({.RadioReceiver = true, .StepValue = true});
    EXPECT_EQ(radio[1], (Entry{2, 14}));
    EXPECT_EQ(radio[8], (Entry{9, 15}));
}

TEST(StdFunctions, EventListsOfferOnlyWhatTheDeviceCanSend) {
    EXPECT_EQ(Values(EventEntries({.StepValue = true, .SceneNumber = true})),
              (std::vector<int32_t>{EV_OFF, EV_ON, EV_TOGGLE, EV_DIMM_DOWN, EV_DIMM_UP, EV_DIMM_TOGGLE, EV_STOP,
                                    EV_SB_DOWN, EV_SB_UP, EV_SB_TOGGLE, EV_SLAT_DOWN, EV_SLAT_UP, EV_SCENE_RCL,
                                    EV_SCENE_LRN, EV_NO_MSG, EV_SEND_INVALID}));
    EXPECT_EQ(Values(EventEntries({.TwoButtonOnly = true})),
              (std::vector<int32_t>{EV_OFF, EV_ON, EV_STOP, EV_SB_DOWN, EV_SB_UP, EV_SLAT_DOWN, EV_SLAT_UP, EV_NO_MSG,
                                    EV_SEND_INVALID}));
    EXPECT_EQ(Values(EventEntries({.TwoButtonOnly = true, .StepValue = true})),
              (std::vector<int32_t>{EV_OFF, EV_ON, EV_DIMM_DOWN, EV_DIMM_UP, EV_STOP, EV_SB_DOWN, EV_SB_UP,
                                    EV_SLAT_DOWN, EV_SLAT_UP, EV_NO_MSG, EV_SEND_INVALID}));
    // Each command keeps its own piece of the list text, whatever is left out before it.
    EXPECT_EQ(EventEntries({.TwoButtonOnly = true, .SceneNumber = true}),
              (std::vector<Entry>{{1, EV_OFF}, {2, EV_ON}, {7, EV_STOP}, {8, EV_SB_DOWN}, {9, EV_SB_UP},
                                  {11, EV_SLAT_DOWN}, {12, EV_SLAT_UP}, {13, EV_SCENE_RCL}, {14, EV_SCENE_LRN},
                                  {15, EV_NO_MSG}, {16, EV_SEND_INVALID}}));
}

TEST(StdFunctions, EveryPresetRowIsFoundOnTheVariantsThatOfferIt) {
    const PresetTable presets = DefaultPresets();
    for (bool radio : {false, true}) {
        for (int32_t row = 0; row < kFunctionCount; ++row) {
            SCOPED_TRACE(testing::Message() << "radio " << radio << ", row " << row);
            const auto found = MatchingFunction(presets, presets[static_cast<size_t>(row)], radio);
            // Rows 12 and 13 both send nothing: "no function" wins.
            if (row == kUserDefined) {
                EXPECT_EQ(found, kNoFunction);
            } else if (radio && (row == 1 || row == 2 || row == 8 || row == 11)) {
                EXPECT_FALSE(found);
            } else if (!radio && (row == 14 || row == 15)) {
                EXPECT_FALSE(found);
            } else {
                EXPECT_EQ(found, row);
            }
        }
    }
    // The radio receiver's dual-button rows are the others' with the buttons exchanged.
    EXPECT_EQ(presets[14], (EventSet{EV_OFF, EV_NO_MSG, EV_NO_MSG, EV_NO_MSG, EV_ON, EV_NO_MSG, EV_NO_MSG, EV_NO_MSG}));
    EXPECT_EQ(presets[8], (EventSet{EV_NO_MSG, EV_ON, EV_DIMM_UP, EV_STOP, EV_NO_MSG, EV_OFF, EV_DIMM_DOWN, EV_STOP}));
    EXPECT_FALSE(MatchingFunction(presets, EventSet{EV_ON, EV_ON, EV_ON, EV_ON, EV_ON, EV_ON, EV_ON, EV_ON}, false));
}

}  // namespace
