#pragma once

#include <cstdint>
#include <string_view>

class FileUtility;
class RegistryUtility;
class StringTokenizer;
class KD_CompApp;
class KD_DeviceTemplate;
class KD_Extension;

// The utility objects the library's classes share on the calling thread, each made on first use.
namespace shared_objects {

RegistryUtility& Registry();
FileUtility& Files();
StringTokenizer& Tokenizer();
KD_CompApp& CompApp();
KD_DeviceTemplate& DeviceTemplate();
KD_Extension& Extension();

// The hive number HKEY_LOCAL_MACHINE as the registry object takes it.
int64_t LocalMachine();

// Starts a plug-in program so that it registers itself: the file with the one argument
// "/REG:" and the language, not waited for. Only a file that exists and may be executed is
// started; anything else (or a start that fails) is logged and skipped. True when started.
bool StartRegistration(std::string_view program, int16_t language);

// Appends a line to the library's log file; a log that cannot be written is left alone.
void Log(std::string_view line);

}  // namespace shared_objects
