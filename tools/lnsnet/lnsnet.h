#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lnsnet {

// Exit statuses: 0 done, 1 the network refused (an object not found, a device that does not
// answer, a value it would not take), 2 a bad command line or a bad description file.
inline constexpr int kOk = 0;
inline constexpr int kRefused = 1;
inline constexpr int kUsage = 2;

// Runs one lnsnet command (the arguments after the program name) against the networks of
// $TORVA_HOME/lns.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);


}  // namespace lnsnet
