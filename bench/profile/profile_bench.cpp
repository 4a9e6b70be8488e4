// Reading entries of a 2,000-line INI file: the first read of the file (open, read, parse) and
// the reads after it, which must be answered from the parsed copy. Beside them, in the same run:
// SimpleIni's cached GetValue and inih's parse of the same file, and the two ways a read can ask
// whether the file changed (a read of an inotify instance, an fstat of an open descriptor) next
// to the stat of the path that an unwatched file costs, the cheapest system call and a clock
// read that needs none.
#include <INIReader.h>
// Plain char text, as the files are: no conversion library needed.
#define SI_NO_CONVERSION
#include <SimpleIni.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <ini.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/profile/file_cache.h"
#include "platform/profile/profile.h"

namespace {

constexpr int kSections = 100;
constexpr int kKeysPerSection = 19;  // with the section lines: 2,000 lines

// A folder with the file, removed at the end of the program.
class BenchFile {
  public:
    BenchFile() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "torva-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        folder_ = pattern;
        // The shared count of file writes lives in the data folder: the bench's own.
        std::filesystem::create_directory(folder_ / "home");
        ::setenv("TORVA_HOME", (folder_ / "home").c_str(), 1);
        path_ = (folder_ / "plugin.ini").string();
        std::ofstream out(path_, std::ios::binary);
        for (int s = 0; s < kSections; ++s) {
            out << "[Section" << s << "]\r\n";
            for (int k = 0; k < kKeysPerSection; ++k) {
                out << "Key" << k << " = value " << s << "," << k << ", some more text\r\n";
            }
        }
        out.close();
        // An unchanged file: modified an hour ago, and its status last changed (which setting
        // the times does) longer ago than the timestamp slack of the cache.
        SetTimes(-3600);
        std::this_thread::sleep_for(
            std::chrono::nanoseconds(profile::ProfileCache::kTimestampSlackNs) +
            std::chrono::milliseconds(100));
    }
    ~BenchFile() { std::filesystem::remove_all(folder_); }

    const std::string& path() const { return path_; }

    // Moves the file's times by seconds from now.
    void SetTimes(int seconds_from_now) const {
        timespec times[2]{};
        ::clock_gettime(CLOCK_REALTIME, &times[0]);
        times[0].tv_sec += seconds_from_now;
        times[1] = times[0];
        ::utimensat(AT_FDCWD, path_.c_str(), times, 0);
    }

  private:
    std::filesystem::path folder_;
    std::string path_;
};

const BenchFile& File() {
    static const BenchFile file;
    return file;
}

void ReportParses(benchmark::State& state, uint64_t before) {
    state.counters["parses_per_read"] = benchmark::Counter(
        static_cast<double>(profile::ProfileCache::Instance().ParseCount() - before),
        benchmark::Counter::kAvgIterations);
}

void BM_FirstRead(benchmark::State& state) {
    File();  // made (and left to settle) before the clock runs
    const uint64_t before = profile::ProfileCache::Instance().ParseCount();
    for (auto _ : state) {
        // Dropping the last run's copy is no part of a first read (and its freeing hands
        // memory back to the system, at a cost the first read of a program never pays).
        state.PauseTiming();
        profile::ProfileCache::Instance().Clear();
        state.ResumeTiming();
        benchmark::DoNotOptimize(profile::GetString(File().path(), "Section50", "Key9"));
    }
    ReportParses(state, before);
}
BENCHMARK(BM_FirstRead);

// Reads one value again and again after a first read that parsed the file.
void TimeLaterReads(benchmark::State& state) {
    profile::ProfileCache::Instance().Clear();
    profile::GetString(File().path(), "Section50", "Key9");
    const uint64_t before = profile::ProfileCache::Instance().ParseCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(profile::GetString(File().path(), "Section50", "Key9"));
    }
    ReportParses(state, before);
}

// The usual case: a file that has not changed for a while; only the change watch is asked (or,
// on a file system it cannot follow, the file's status).
void BM_LaterRead(benchmark::State& state) {
    TimeLaterReads(state);
}
BENCHMARK(BM_LaterRead);

// The same reads through a path relative to the working folder, which the change watch cannot
// follow.
void BM_LaterReadRelativePath(benchmark::State& state) {
    const auto folder = std::filesystem::path(File().path()).parent_path();
    const auto saved = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    profile::ProfileCache::Instance().Clear();
    profile::GetString("plugin.ini", "Section50", "Key9");
    const uint64_t before = profile::ProfileCache::Instance().ParseCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(profile::GetString("plugin.ini", "Section50", "Key9"));
    }
    ReportParses(state, before);
    std::filesystem::current_path(saved);
}
BENCHMARK(BM_LaterReadRelativePath);

// A file changed moments ago (kept recent for the whole run by a time in the future): followed
// by the change watch it is answered from memory too; otherwise its bytes are compared with the
// parsed ones on every read. Changes the file's times, so the profile reads above run first.
void BM_LaterReadOfRecentFile(benchmark::State& state) {
    File().SetTimes(3600);
    TimeLaterReads(state);
}
BENCHMARK(BM_LaterReadOfRecentFile);

void BM_SimpleIniGetValue(benchmark::State& state) {
    CSimpleIniA ini;
    if (ini.LoadFile(File().path().c_str()) < 0) state.SkipWithError("load failed");
    for (auto _ : state) benchmark::DoNotOptimize(ini.GetValue("Section50", "Key9", ""));
}
BENCHMARK(BM_SimpleIniGetValue);

void BM_InihParse(benchmark::State& state) {
    for (auto _ : state) {
        int entries = 0;
        ini_parse(
            File().path().c_str(),
            [](void* user, const char*, const char*, const char*) {
                ++*static_cast<int*>(user);
                return 1;
            },
            &entries);
        benchmark::DoNotOptimize(entries);
    }
}
BENCHMARK(BM_InihParse);

void BM_InihReaderFirstRead(benchmark::State& state) {
    for (auto _ : state) {
        INIReader ini(File().path());
        benchmark::DoNotOptimize(ini.Get("Section50", "Key9", ""));
    }
}
BENCHMARK(BM_InihReaderFirstRead);

void BM_ChangeCheckInotifyRead(benchmark::State& state) {
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    const auto folder = std::filesystem::path(File().path()).parent_path();
    ::inotify_add_watch(fd, folder.c_str(), IN_MODIFY | IN_ATTRIB | IN_MOVED_TO | IN_CREATE);
    alignas(inotify_event) char buffer[4096];
    for (auto _ : state) benchmark::DoNotOptimize(::read(fd, buffer, sizeof buffer));
    ::close(fd);
}
BENCHMARK(BM_ChangeCheckInotifyRead);

void BM_ChangeCheckFstat(benchmark::State& state) {
    const int fd = ::open(File().path().c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    for (auto _ : state) benchmark::DoNotOptimize(::fstat(fd, &info));
    ::close(fd);
}
BENCHMARK(BM_ChangeCheckFstat);

void BM_ChangeCheckStatOfPath(benchmark::State& state) {
    struct stat info {};
    for (auto _ : state) benchmark::DoNotOptimize(::stat(File().path().c_str(), &info));
}
BENCHMARK(BM_ChangeCheckStatOfPath);

// The least any system call costs here: a check that asks the kernel cannot be cheaper.
void BM_SystemCallFloor(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(::syscall(SYS_getppid));
}
BENCHMARK(BM_SystemCallFloor);

// A clock read, which can stay in user space: what a check "at most every so often" would cost.
// It is no change check: a read within the interval after another process's change would
// still answer the old content.
// (Whether the precise clock needs no system call depends on the machine's clock source.)
void BM_ClockRead(benchmark::State& state) {
    const auto clock = static_cast<clockid_t>(state.range(0));
    timespec now{};
    for (auto _ : state) {
        ::clock_gettime(clock, &now);
        benchmark::DoNotOptimize(now);
    }
    state.SetLabel(clock == CLOCK_MONOTONIC ? "precise" : "coarse");
}
BENCHMARK(BM_ClockRead)->Arg(CLOCK_MONOTONIC)->Arg(CLOCK_MONOTONIC_COARSE);

}  // namespace
