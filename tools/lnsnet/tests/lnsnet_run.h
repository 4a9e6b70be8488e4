#pragma once

// Running lnsnet from the tests: in this process, or as the program itself in another one.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tools/lnsnet/lnsnet.h"

extern char** environ;

namespace lnsnet_testing {

struct Result {
    int status;
    std::string out, err;
};

inline Result Lnsnet(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = lnsnet::Run(args, out, err);
    return {status, out.str(), err.str()};
}

// Starts `program` (the lnsnet program, or a copy of it) with its output dropped and its error
// output into `err_file`.
inline pid_t StartProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                          const std::filesystem::path& err_file = "/dev/null") {
    std::vector<std::string> all{program.string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

inline pid_t StartLnsnet(const std::vector<std::string>& args,
                         const std::filesystem::path& err_file = "/dev/null") {
    return StartProgram(LNSNET_PROGRAM, args, err_file);
}

// The exit status of a started program; -1 when it did not exit by itself.
inline int Wait(pid_t pid) {
    if (pid <= 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace lnsnet_testing
