// A scrambled INI file is read by descrambling it in memory. Whatever its bytes, the extended
// reader answers every query (failures are shown, never raised) and leaves no other file behind.
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "fuzz/inifile/fuzz_home.h"
#include "libs/inifile/vq_inifilex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path& folder = FuzzFolder();
    const std::filesystem::path path = folder / "scrambled.ini";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    M_Declaration::gobjIniFileServer.reset();  // every input is loaded afresh
    VQ_IniFilEx reader;
    reader.IniFilename(path.string());
    reader.IniFileIsXORed(true);
    reader.HoldFileIniFileInMemory(true);
    const TextListRef sections = reader.GetSectionsEx();
    if (!sections) return 0;
    for (const auto& section : *sections) {
        const TextListRef lines = reader.GetSectionValuesEx(section);
        if (!lines) continue;
        for (const auto& line : *lines) {
            const std::string key = line.substr(0, line.find('='));
            reader.VqIniGetString2(section, key);
            reader.VqIniGetString(section, key, 2);
            reader.VqIniGetIndex(section, key, 1);
        }
    }
    reader.ReReadIfIniFileHasBeenChanged();
    return 0;
}
