#pragma once

// Running lnsnet from the tests: in this process, or as the program itself in another one.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/testing/program_run.h"
#include "tools/lnsnet/lnsnet.h"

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
    return testing_support::StartProgram(program, args, "/dev/null", err_file);
}

inline pid_t StartLnsnet(const std::vector<std::string>& args,
                         const std::filesystem::path& err_file = "/dev/null") {
    return StartProgram(LNSNET_PROGRAM, args, err_file);
}

// The exit status of a started program; -1 when it did not exit by itself.
inline int Wait(pid_t pid) { return testing_support::WaitProgram(pid); }

}  // namespace lnsnet_testing
