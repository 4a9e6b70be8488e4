#pragma once

#include <filesystem>
#include <string>

namespace files {

// The folder of the running program (without a trailing separator): where its INI file, string
// tables and help files are installed. The environment variable TORVA_PROGRAM_DIR, when set and
// not empty, takes its place (tests and the demo run programs from the build folder).
// A program installed as <prefix>/bin/<name> keeps its files in <prefix>/share/torva/<name>,
// which then counts as its folder.
std::string ProgramDir();

// The program folder of the program file `exe`, by the rules above.
std::string ProgramDirOf(const std::filesystem::path& exe);

// The running program's own file, to start it again: <TORVA_PROGRAM_DIR>/<name> when that
// variable is set, else the file this process runs (which, installed, is in bin/ and not in the
// program folder above).
std::string ProgramFile(const std::string& name);

// Where the program's log and error files go: the program folder when this process may write
// there, otherwise $TORVA_HOME/log (created when missing), because an installed program folder
// is usually read-only for the user.
std::string LogDir();

}  // namespace files
