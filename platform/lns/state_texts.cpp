/*
 * Turns a device state code into its display text in English or German by scanning kTexts, with a
 * fallback that shows the code itself.
 */
#include "platform/lns/state_texts.h"

#include "platform/lns/device.h"

namespace lns {

namespace {

struct StateText {
    int16_t state;
    const char* english;
    const char* german;
};

// One row per code; a code listed twice shows only its first texts.
constexpr StateText kTexts[] = {
    {device_state::Unconfigured, "Unconfigured", "Nicht konfiguriert"},
    {device_state::Applicationless, "Applicationless", "Ohne Applikation"},
    {device_state::ConfiguredOnline, "Configured, online", "Konfiguriert, online"},
    {device_state::ConfiguredHardOffline, "Configured, hard offline", "Konfiguriert, hart offline"},
    {device_state::ConfiguredSoftOffline, "Configured, soft offline", "Konfiguriert, soft offline"},
    {device_state::ConfiguredBypassed, "Configured, bypassed", "Konfiguriert, umgangen"},
};

}  // namespace

std::string DeviceStateText(int16_t state, bool german) {
    for (const auto& t : kTexts) {
        if (t.state == state) return german ? t.german : t.english;
    }
    // An unlisted code, a negative one included, is shown by its number after the fallback words.
    return std::string(german ? "Unbekannter Status " : "Unknown state ") + std::to_string(state);
}

}  // namespace lns
