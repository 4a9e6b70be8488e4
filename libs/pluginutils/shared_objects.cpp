/*
 * Provides per-thread instances of the shared utility objects, the HKEY_LOCAL_MACHINE hive number,
 * a launcher that starts a plug-in program with a /REG: argument, and an append-only log. Each
 * accessor builds its object on the first call from a given thread. As a result, threads never
 * share these objects, and state left in one is seen only by later callers on the same thread.
 * StartRegistration reports every skipped start through Log.
 */
#include "libs/pluginutils/shared_objects.h"

#include <unistd.h>

#include <string>

#include "libs/lnsutils/KD_CompApp.h"
#include "libs/lnsutils/KD_DeviceTemplate.h"
#include "libs/lnsutils/KD_Extension.h"
#include "libs/utilities/FileUtility.h"
#include "libs/utilities/RegistryUtility.h"
#include "libs/utilities/StringTokenizer.h"
#include "platform/files/paths.h"
#include "platform/files/program_dir.h"
#include "platform/files/text_writer.h"
#include "platform/process/process.h"
#include "platform/registry/hive.h"
#include "platform/runtime/errors.h"

namespace shared_objects {

RegistryUtility& Registry() {
    thread_local RegistryUtility registry;
    return registry;
}

FileUtility& Files() {
    thread_local FileUtility files;
    return files;
}

StringTokenizer& Tokenizer() {
    thread_local StringTokenizer tokenizer;
    return tokenizer;
}

KD_CompApp& CompApp() {
    thread_local KD_CompApp comp_app;
    return comp_app;
}

KD_DeviceTemplate& DeviceTemplate() {
    thread_local KD_DeviceTemplate device_template;
    return device_template;
}

KD_Extension& Extension() {
    thread_local KD_Extension extension;
    return extension;
}

int64_t LocalMachine() { return registry::kHkeyLocalMachine; }

// Example: language 7 gives the single argument "/REG:7". The executable test uses the native
// path. Only AutomationError from the checks or the start is caught; other exception types reach
// the caller.
bool StartRegistration(std::string_view program, int16_t language) {
    const std::string path(program);
    const std::string argument = "/REG:" + std::to_string(language);
    try {
        if (path.empty() || !Files().FileExists(path) ||
            ::access(files::ToNativePath(path).c_str(), X_OK) != 0) {
            Log("Not started (no executable file): " + path);
            return false;
        }
        process::Start(files::ToNativePath(path).string(), {argument});
        return true;
    } catch (const runtime::AutomationError& e) {
        Log("Not started: " + path + ": " + e.what());
        return false;
    }
}

// The file is opened for append and closed for every line, so no handle stays open between calls.
void Log(std::string_view line) {
    try {
        files::TextWriter log(files::LogDir() + "/KD_PlugInUtils.LOG", files::TextWriter::Mode::Append);
        log.WriteLine(line);
        log.Close();
    } catch (const runtime::AutomationError&) {
        // Logging must never stop a catalogue refresh or a registration.
    }
}

}  // namespace shared_objects
