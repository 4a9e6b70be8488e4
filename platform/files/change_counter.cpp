#include "platform/files/change_counter.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/files/descriptor.h"
#include "platform/store/store.h"

namespace files {
namespace {

constexpr size_t kSize = sizeof(uint64_t);

std::mutex& MapMutex() {
    static std::mutex mutex;
    return mutex;
}

// A new counter appears whole: written beside its place and linked there, so that no process
// ever finds it shorter than its size. Losing the race to another process is fine.
void Create(const std::string& path) {
    const std::string temporary = path + "." + std::to_string(::getpid()) + ".tmp";
    Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (fd.get() < 0) return;
    const uint64_t zero = 0;
    const bool written = ::write(fd.get(), &zero, kSize) == static_cast<ssize_t>(kSize);
    if (fd.Close() && written) (void)::link(temporary.c_str(), path.c_str());
    ::unlink(temporary.c_str());
}

// Only a file of the counter's size can be mapped without a read past its end; one of another
// owner could be changed under us by that user.
bool Usable(const struct stat& info) {
    return S_ISREG(info.st_mode) && info.st_size == static_cast<off_t>(kSize) &&
           info.st_uid == ::geteuid();
}

const char* HomeSetting() {
    const char* home = std::getenv("TORVA_HOME");
    return home ? home : "";
}

uint64_t* MapCounter() {
    std::string path;
    try {
        path = (store::TorvaHome() / ChangeCounter::kFileName).string();
    } catch (...) {
        return nullptr;  // no data folder: no shared count
    }
    int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        Create(path);
        fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    }
    Descriptor file(fd);
    struct stat info {};
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !Usable(info)) return nullptr;
    void* mapped = ::mmap(nullptr, kSize, PROT_READ | PROT_WRITE, MAP_SHARED, file.get(), 0);
    return mapped == MAP_FAILED ? nullptr : static_cast<uint64_t*>(mapped);
}

}  // namespace

ChangeCounter& ChangeCounter::Instance() {
    static ChangeCounter counter;
    return counter;
}

const ChangeCounter::Mapping& ChangeCounter::Now() {
    const char* home = HomeSetting();
    // The C library never frees a value the setting had, so the same text at the same place
    // is the same setting: the usual read compares no text.
    if (const Mapping* mapping = mapping_.load(std::memory_order_acquire);
        mapping && (mapping->setting == home || mapping->home == home)) {
        return *mapping;
    }
    std::lock_guard lock(MapMutex());
    if (const Mapping* mapping = mapping_.load(std::memory_order_acquire);
        mapping && mapping->home == home) {
        return *mapping;
    }
    static auto* kept = new std::vector<std::unique_ptr<Mapping>>();  // for good: see Mapping
    kept->push_back(std::make_unique<Mapping>(Mapping{home, home, MapCounter()}));
    mapping_.store(kept->back().get(), std::memory_order_release);
    return *kept->back();
}

std::optional<uint64_t> ChangeCounter::Current() {
    uint64_t* count = Now().count;
    if (!count) return std::nullopt;
    return std::atomic_ref<uint64_t>(*count).load(std::memory_order_acquire);
}

void ChangeCounter::Bump() {
    if (uint64_t* count = Now().count) {
        std::atomic_ref<uint64_t>(*count).fetch_add(1, std::memory_order_release);
    }
}

}  // namespace files
