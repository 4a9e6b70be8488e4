#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/forms/string_table.h"

// Whether a program's text chain holds every text its code loads, in English and German. The
// ids are read from the sources of the framework and of the plug-in, in the forms the code
// writes them:
//   - a 16-bit constant: constexpr int16_t kReady = 1517;
//   - a literal text id given to the loader: gLoadResString(1802), gLoadResString(1435, 2)
//   - a control tag: "1030" or "1030/1031"
//   - a menu text row: {"File", "Quit", 1371, 7}
//   - the page buttons of a window: PageButtons({1001, 1002})
// Only ids from 1000 to 1999 count (the English ids; German is id + 1000). Test folders
// ("tests", "testing") are not read.
namespace text_checks {

// A text the code loads that the chain lacks.
struct MissingText {
    int32_t Id;          // the id looked up: the English id, or the German id + 1000
    std::string Source;  // where the code loads it: "file:line"
};

// The text ids loaded by the sources under `folders`, each with the first place it is loaded.
std::map<int32_t, std::string> LoadedTextIds(const std::vector<std::filesystem::path>& folders);

// The folders of the framework's code (host, parameter model, window frame).
std::vector<std::filesystem::path> FrameworkSourceFolders();
// The folder of the plug-in `name` ("occsensor").
std::filesystem::path PlugInSourceFolder(const std::string& name);

// Every text loaded by the code under `folders` that `chain` lacks in English or in German.
std::vector<MissingText> MissingTexts(const std::vector<const forms::StringTable*>& chain,
                                      const std::vector<std::filesystem::path>& folders);

// For a plug-in's tests: fails the current test for each text that the framework or the
// plug-in `name` loads and the program's chain lacks, naming the id and where it is loaded.
void ExpectChainHoldsLoadedTexts(const std::vector<const forms::StringTable*>& chain, const std::string& name);

}  // namespace text_checks
