#pragma once

#include <cstdint>
#include <ostream>
#include <string>

namespace lnsnet {

// Plays the network tool: finds the component application registered for `command_id` on the
// LonMark object of `object_path` (on the object, else its template, system or server), creates
// its ProgID (out of process), hands it the command as a tool does (NetworkName, SendCommand,
// Visible) and stays with it until its window is closed or it ends.
int Launch(const std::string& object_path, int32_t command_id, std::ostream& out);

}  // namespace lnsnet
