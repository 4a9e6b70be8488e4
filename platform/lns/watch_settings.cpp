#include "platform/lns/watch_settings.h"

#include <unistd.h>

namespace lns {

namespace {

std::map<std::string, std::map<int64_t, WatchSettings>>& All() {
    static std::map<std::string, std::map<int64_t, WatchSettings>> all;
    // A process started as a copy of this one (fork) is another program: it starts with none.
    static pid_t owner = ::getpid();
    if (owner != ::getpid()) {
        all.clear();
        owner = ::getpid();
    }
    return all;
}

}  // namespace

const WatchSettings* OwnWatchSettings::Find(const std::string& network, int64_t nv_id) {
    const auto of = All().find(network);
    if (of == All().end()) return nullptr;
    const auto it = of->second.find(nv_id);
    return it == of->second.end() ? nullptr : &it->second;
}

void OwnWatchSettings::Take(const std::string& network, int64_t nv_id, const WatchSettings& changes) {
    All()[network][nv_id].Take(changes);
}

const std::map<int64_t, WatchSettings>& OwnWatchSettings::Of(const std::string& network) {
    return All()[network];
}

void OwnWatchSettings::Forget(const std::string& network) { All().erase(network); }

}  // namespace lns
