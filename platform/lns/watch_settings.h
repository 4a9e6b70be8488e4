#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace lns {

// What a program sets to watch a variable: the format its values come in, the poll interval,
// the monitor tag, the monitoring option and report by exception. They serve that program's
// watch alone, so they live in its process (see OwnWatchSettings) and never in the database:
// another program reading or writing the variable never meets them, and nothing of them
// outlives the program. What a program has not set is the variable's stored setting.
struct WatchSettings {
    std::optional<std::string> format;
    std::optional<int32_t> poll, tag;
    std::optional<bool> option, rbe;

    bool Empty() const { return !format && !poll && !tag && !option && !rbe; }

    // Takes what `changes` sets and keeps the rest.
    void Take(const WatchSettings& changes) {
        if (changes.format) format = changes.format;
        if (changes.poll) poll = changes.poll;
        if (changes.tag) tag = changes.tag;
        if (changes.option) option = changes.option;
        if (changes.rbe) rbe = changes.rbe;
    }
};

// What this process set to watch the variables of each network, by the network (see
// NetworkDb::Identity) and the variable's row. Every connection of the process to a network
// shares them: a tool's object server handed to a plug-in watches what the plug-in set.
class OwnWatchSettings {
  public:
    // Null when the process set nothing for the variable.
    static const WatchSettings* Find(const std::string& network, int64_t nv_id);
    static void Take(const std::string& network, int64_t nv_id, const WatchSettings& changes);
    // The variables of the network this process set anything for, with their settings.
    static const std::map<int64_t, WatchSettings>& Of(const std::string& network);
    // A network made anew in this process keeps nothing of the one it replaced.
    static void Forget(const std::string& network);
};

}  // namespace lns
