// Type files are edited by hand: any text must end in types or a TypeFileError, never in a
// crash, and every type read must be one the catalogue can hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/lns/type_catalog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        auto entries = lns::ParseTypeFile(std::string_view(reinterpret_cast<const char*>(data), size),
                                          lns::kStandardProgramId, 0);
        lns::ResourceCatalog catalog(entries);
        for (const auto& entry : entries) {
            auto found = catalog.Find(entry.TypeIndex, lns::kStandardProgramId, 0);
            if (!found || found->TypeIndex != entry.TypeIndex) std::abort();
            if (entry.Node.Scaling.RawMin > entry.Node.Scaling.RawMax) std::abort();
        }
    } catch (const lns::TypeFileError&) {
    }
    return 0;
}
