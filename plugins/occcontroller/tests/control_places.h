#pragma once

#include <cstdint>

// The window's controls where the window places them, in twips inside their container: a page
// frame (VQFrame n) or the push-button panel frame. The pages are wider than the frame's default
// and the panel's lists stand in rows, so that every list entry fits its closed box.
namespace occcontroller_testing {

struct ControlPlace {
    const char* Name;
    int16_t Index;
    const char* Container;
    int16_t Frame;  // the page frame's index, when the container is one
    int32_t Left, Top, Width, Height;
    const char* Tag;  // nullptr: none to check
};

inline constexpr ControlPlace kControlPlaces[] = {
    // Operating behaviour.
    {"VQLines", 1, "VQFrame", 0, 180, 180, 5400, 255, "1040"},
    {"ComboBox", 2, "VQFrame", 0, 360, 540, 5220, 315, nullptr},
    {"VQLines", 2, "VQFrame", 0, 180, 1080, 5400, 255, "1035"},
    {"Label", 10, "VQFrame", 0, 360, 1500, 2130, 300, "1036"},
    {"TextBox", 1, "VQFrame", 0, 2550, 1440, 2010, 315, nullptr},
    {"Label", 12, "VQFrame", 0, 4680, 1500, 240, 300, nullptr},
    {"fraDialogButtons", -1, "VQFrame", 0, 180, 1920, 5400, 2295, nullptr},
    {"VQLines", 14, "fraDialogButtons", -1, 0, 0, 5400, 255, "1050"},
    {"Label", 41, "fraDialogButtons", -1, 180, 420, 480, 300, "1051"},
    {"ComboBox", 3, "fraDialogButtons", -1, 720, 360, 2700, 315, nullptr},
    {"Label", 42, "fraDialogButtons", -1, 180, 795, 480, 300, "1052"},
    {"ComboBox", 4, "fraDialogButtons", -1, 720, 735, 2700, 315, nullptr},
    {"VQLines", 16, "fraDialogButtons", -1, 0, 1200, 5400, 255, "1054"},
    {"Label", 35, "fraDialogButtons", -1, 180, 1620, 480, 300, "1051"},
    {"ComboBox", 5, "fraDialogButtons", -1, 720, 1560, 2700, 315, nullptr},
    {"Label", 36, "fraDialogButtons", -1, 180, 1995, 480, 300, "1052"},
    {"ComboBox", 6, "fraDialogButtons", -1, 720, 1935, 2700, 315, nullptr},
    // Outputs.
    {"VQLines", 8, "VQFrame", 1, 180, 180, 5400, 255, "1100"},
    {"Label", 0, "VQFrame", 1, 360, 600, 2130, 300, "1101"},
    {"ComboBox", 0, "VQFrame", 1, 2550, 540, 2370, 315, nullptr},
    {"Label", 6, "VQFrame", 1, 360, 1080, 2130, 300, "1103"},
    {"TextBox", 2, "VQFrame", 1, 2550, 1020, 2010, 315, nullptr},
    {"Label", 13, "VQFrame", 1, 4680, 1080, 240, 300, nullptr},
    {"VQLines", 3, "VQFrame", 1, 180, 1500, 5400, 255, "1105"},
    {"Label", 7, "VQFrame", 1, 360, 1920, 2130, 300, "1106"},
    {"ComboBox", 1, "VQFrame", 1, 2550, 1860, 2370, 315, nullptr},
    {"VQLines", 11, "VQFrame", 1, 180, 2340, 5400, 255, "1110"},
    {"Label", 9, "VQFrame", 1, 360, 2760, 2130, 465, "1111"},
    {"TextBox", 3, "VQFrame", 1, 2550, 2700, 2010, 315, nullptr},
    {"Label", 11, "VQFrame", 1, 360, 3240, 2130, 465, "1112"},
    {"TextBox", 4, "VQFrame", 1, 2550, 3180, 2010, 315, nullptr},
    // Output monitoring (never shown).
    {"VQLines", 12, "VQFrame", 2, 180, 180, 5400, 255, "1070"},
    {"Label", 30, "VQFrame", 2, 360, 4440, 5220, 480, "1090"},
    // Logger.
    {"VQLines", 15, "VQFrame", 3, 180, 180, 5400, 255, "1381"},
    // Receive heartbeat.
    {"VQLines", 0, "VQFrame", 4, 180, 180, 5400, 255, "1030"},
    {"CheckBox", 0, "VQFrame", 4, 360, 540, 1980, 315, "1031"},
    {"TextBox", 0, "VQFrame", 4, 2550, 540, 2010, 315, nullptr},
    {"Label", 14, "VQFrame", 4, 4680, 600, 240, 300, nullptr},
};

}  // namespace occcontroller_testing
