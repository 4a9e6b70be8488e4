#pragma once

#include <cstdint>
#include <string_view>

// The names a container creates the controls by, their class ids, and the size each control
// keeps whatever its container asks for (twips).
namespace propwin {

inline constexpr std::string_view kTypeLibraryId = "{6AFCAF15-A04E-44D2-974E-E749B0ABCE8C}";

struct ControlIdentity {
    std::string_view ProgId;
    std::string_view ClassId;
    int32_t Width;
    int32_t Height;
};

inline constexpr ControlIdentity kBrowsePicture{"Vq_PropWinControls.VqBrowsePicture",
                                                "{134A36D5-CAC7-40BE-8AB1-1A937D53BD46}", 4140, 3090};
inline constexpr ControlIdentity kBrowseIcon{"Vq_PropWinControls.VqBrowseIcon",
                                             "{9EAABCCE-9988-47A2-9E5B-3EA2CDC7D6BF}", 4140, 1440};
inline constexpr ControlIdentity kTasks{"Vq_PropWinControls.VqTasks", "{B5E5F188-01A2-4E1C-A35B-057DE2E089FF}",
                                        4140, 2415};
inline constexpr ControlIdentity kDescription{"Vq_PropWinControls.VqDescription",
                                              "{A3BD899F-7EEC-4773-9F6E-5E1E59946755}", 4140, 2040};
inline constexpr ControlIdentity kWaveHand{"Vq_PropWinControls.VqWaveHand",
                                           "{ED001783-40A0-4309-A46D-B5FA878DF293}", 480, 480};

// The task store, a class without a window: created by name, or its members called directly.
inline constexpr std::string_view kTaskUtilsProgId = "Vq_PropWinControls.cTaskUtils";
inline constexpr std::string_view kTaskUtilsClassId = "{D646BD20-9678-46B5-A9B7-665A141A0FFE}";
inline constexpr std::string_view kTaskUtilsInterfaceId = "{5133ABBF-5831-11D6-B83E-00010219BCCA}";

}  // namespace propwin
