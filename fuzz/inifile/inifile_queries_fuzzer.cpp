// Plug-in INI files and device-template INI files come with the plug-ins and the registration
// tool's catalogues, edited by hand. Whatever they hold, the plug-in INI queries answer or raise
// an AutomationError (6 for numbers beyond 16 bits, 5 and 9 for impossible indices); they never
// crash or hang.
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "fuzz/inifile/fuzz_home.h"
#include "libs/inifile/vq_inifil.h"
#include "platform/runtime/errors.h"

namespace {

void Write(const std::filesystem::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
}

template <class F>
void Try(F&& query) {
    try {
        query();
    } catch (const runtime::AutomationError&) {
        // a clear error is an answer
    }
}

void RunQueries(VQ_IniFil& reader, const std::string& programId) {
    const std::string table = "TORVA OccupancySensor CPs 1.0 ";
    for (int16_t position = 1; position <= 3; ++position) {
        Try([&] { reader.XIndex10ByProgramId("OccIndicator", table, programId, position); });
        Try([&] { reader.XIndex20ByProgramId("X", "Settings", programId, position); });
    }
    Try([&] { reader.String10ByProgramId("OccIndicator", table, programId); });
    Try([&] { reader.VqIniGetAvailableProgIdsForCpTransfer10(programId); });
    Try([&] { reader.VqIniGetDocPath20(programId, 1000); });
    for (int16_t object = 0; object <= 2; ++object) {
        Try([&] { reader.VqIniIsPlugInRegException10(13, programId, object); });
    }
}

}  // namespace

// Input: the plug-in INI, a line "====", then the device-template INI it names as "dvt.ini".
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path& folder = FuzzFolder();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t cut = input.find("\n====\n");
    Write(folder / "plugin.ini", input.substr(0, cut));
    Write(folder / "dvt.ini", cut == std::string_view::npos ? std::string_view() : input.substr(cut + 6));

    VQ_IniFil reader;
    reader.IniFilename((folder / "plugin.ini").string());
    reader.SuppressIniCaching(size % 2 == 1);  // both ways of reading
    std::string firstProgramId;
    Try([&] { reader.VqIniReadDvTEntry10(1, firstProgramId); });
    RunQueries(reader, firstProgramId);
    RunQueries(reader, "9FFFFF0500000401");

    Try([&] {
        const TextListRef names = reader.VqIniGetDvtNamesUsedInPlugInIniFile20();
        for (const auto& name : *names) {
            std::string pid, dvtName, xif, docs;
            uint8_t a = 0, b = 0, c = 0, d = 0;
            Try([&] { reader.VqIniReadDvTEntry20(name, &pid, &dvtName, &xif, &docs); });
            Try([&] { reader.VqIniGetNeuronInfosByDvtName20(name, &a, &b, &c, &d); });
            Try([&] { reader.VqIniGetNeuronInfosByDvtName30(name, &a, &b, &c, &d); });
            Try([&] { reader.VqIniGetVersionsByDvtName30(name, &a, &b); });
            Try([&] { reader.VqIniGetSoftwareVersionByDvtName20(name, a); });
            Try([&] { reader.VqIniGetLmOIndices20(name); });
            Try([&] { reader.VqIniGetAvailableProgIdsForCpTransfer20(pid); });
        }
    });
    for (int16_t reg = 1; reg <= 3; ++reg) {
        for (int16_t dvt = 0; dvt <= 3; ++dvt) Try([&] { reader.VqIniGetLmOIndex10(reg, dvt); });
    }
    Try([&] { reader.VqIniGetProgramIdByCpTransferRulesDvtRefIndex(1); });
    return 0;
}
