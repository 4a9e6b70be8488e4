#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace process {

// Starts a program with an argument vector and returns at once with its process id. The program
// is executed directly, never through a shell, so that no argument can change what runs: each
// element of `args` reaches the program as one argument, exactly as given. The program's own
// argument 0 is `path`. Children that have ended since the last start are reaped here, so none
// stays behind as a zombie while the caller never waits.
//
// Raises 53 when the program file is missing, 75 when it cannot be run, and 5 when the path or
// an argument holds a NUL character (it could not reach the program whole).
pid_t Start(const std::string& path, const std::vector<std::string>& args);

// Waits for a child started by Start to end and returns its exit status (128 + the signal number
// when a signal ended it); -1 when the process is not a child that Start left running (already
// reaped, or never started here).
int Wait(pid_t pid);

}  // namespace process
