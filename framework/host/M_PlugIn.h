#pragma once

#include <cstdint>
#include <string>

// Start and ending of a plug-in program: one start-up for both ways a program starts (as a
// tool's automation server or from a command line), one ending for every way it ends.
namespace M_PlugIn {

// Reads the command line (the whole line; the text before the first "/" is the program's) and
// acts on it. A program started as an automation server never gets here.
void Main(const std::string& CommandLine);

void InitApp();
void InitErrorManager();
// Safe to enter again while it runs (an unload it causes calls it) and once it has run to its
// end (the program's objects are released): such a call does nothing.
void EndApp();
void SaveLanguage();
// A registry text as a language offset: anything that is not a 16-bit number is English (0).
int16_t LanguageOf(const std::string& text);
// Where every plug-in program of the family keeps its language: HKEY_LOCAL_MACHINE, this key,
// subkey "Options", value "Language".
inline constexpr const char* kPlugInsKey = "SOFTWARE\\TORVA\\PlugIns";
void DeleteProductKey();
void InitHelpMenu();

// Registers (command 50), opens a session for the first matching slot, or refuses the command.
void ValidateCommand(int32_t& CommandId, int16_t& ClassId, std::string& ObjectName);

// The refusal of a command that no slot serves, with the ids shown as texts, then the ending.
void RefuseCommand(const std::string& CommandIdText, const std::string& ClassIdText);

// The plug-in INI file: the program folder, "\", the project name and ".ini".
std::string IniFilePath();

// Forgets that an ending ran (for tests that start the host again in one process).
void ResetEnding();

}  // namespace M_PlugIn
