#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

// Running a program of the build from a test, in a process of its own, and reading what it said.
namespace testing_support {

// Starts `program` with `args` (argument 0 is the program's path) and the environment of the
// test, its output into `out_file` and its error output into `err_file` (dropped by default).
// Returns its process id, or -1 when it cannot be started.
pid_t StartProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                   const std::filesystem::path& out_file = "/dev/null",
                   const std::filesystem::path& err_file = "/dev/null");

// The exit status of a started program; -1 when it did not exit by itself.
int WaitProgram(pid_t pid);

struct ProgramRun {
    int Status = -1;
    std::string Out, Err;
};

// Runs `program` with `args` to its end: its exit status, output and error output.
ProgramRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args);

}  // namespace testing_support
