#include "platform/process/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>

#include "platform/runtime/errors.h"

extern char** environ;

namespace process {
namespace {

std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

// Only our own children are reaped: waiting for any child would steal the exit status of
// processes that other code in the program waits for.
std::set<pid_t>& Running() {
    static std::set<pid_t> running;
    return running;
}

void ReapEnded() {
    for (auto it = Running().begin(); it != Running().end();) {
        int status = 0;
        const pid_t done = waitpid(*it, &status, WNOHANG);
        it = (done == *it || (done < 0 && errno == ECHILD)) ? Running().erase(it) : std::next(it);
    }
}

[[noreturn]] void RaiseStartError(const std::string& path, int error) {
    const bool missing = error == ENOENT || error == ENOTDIR;
    const int32_t number =
        missing ? runtime::err::FileNotFound : runtime::err::PathFileAccessError;
    runtime::RaiseAbout(number, "cannot start \"" + path + "\" (" + std::strerror(error) + ")");
}

// A NUL ends an argument on its way to the program, so such a text would arrive cut short.
void RefuseNul(const std::string& path, const std::vector<std::string>& args) {
    const auto has_nul = [](const std::string& text) {
        return text.find('\0') != std::string::npos;
    };
    bool refused = has_nul(path);
    for (const auto& arg : args) refused = refused || has_nul(arg);
    if (refused) {
        runtime::RaiseAbout(runtime::err::InvalidCall,
                            "cannot start \"" + path.substr(0, path.find('\0')) +
                                "\" with a NUL character in its path or arguments");
    }
}

}  // namespace

pid_t Start(const std::string& path, const std::vector<std::string>& args) {
    RefuseNul(path, args);
    std::vector<char*> argv;
    argv.reserve(args.size() + 2);
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    std::lock_guard guard(Lock());
    ReapEnded();
    pid_t pid = 0;
    const int error = posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) RaiseStartError(path, error);
    Running().insert(pid);
    return pid;
}

int Wait(pid_t pid) {
    {
        std::lock_guard guard(Lock());
        if (Running().erase(pid) == 0) return -1;
    }
    int status = 0;
    pid_t done = 0;
    do {
        done = waitpid(pid, &status, 0);
    } while (done < 0 && errno == EINTR);
    if (done != pid) return -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace process
