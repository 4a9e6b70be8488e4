#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/automation/dispatch.h"
#include "platform/lns/type_catalog.h"

// Scaling and unit of a standard network-variable type, or of one field of it, from the
// resource catalogue. Outputs are optional: a null pointer is an output the caller left out.
class KD_NvTypes : public automation::DispatchTable {
public:
    KD_NvTypes();

    // True when the catalogue knows the type. For a whole type or field of a short or long
    // integer category the numeric outputs and the name (prefixed with the type's name and
    // " / " for a field) are written; a structure or enumeration gives its own name only;
    // every other category an empty name. A scaling whose factor rounds to 0, or A = 0, gives
    // False with every output untouched. A field the type does not have raises err::BadIndex.
    bool KD_GetSNVTypeScaleProperties(int16_t SNVType, int16_t FieldIndex = 0, int32_t* Factor = nullptr,
                                      float* Resolution = nullptr, float* RangeMin = nullptr,
                                      float* RangeMax = nullptr, float* ValueOffset = nullptr,
                                      uint8_t* ByteLength = nullptr, std::string* TypeTreeNodeName = nullptr);

    // True when the catalogue knows the type; writes the unit symbol, the catalogue's unit
    // name and the (prefixed) node name.
    bool KD_GetSNVTypeUnitProperties(int16_t SNVType, int16_t FieldIndex = 0, std::string* UnitMnemonic = nullptr,
                                     std::string* UnitName = nullptr, std::string* TypeTreeNodeName = nullptr);

    // The unit symbol this system shows for a catalogue unit code; empty for an unknown code.
    static std::string GetUnitMnemonic(int32_t Code);

private:
    struct Chosen {
        const lns::TypeTreeNode* Node = nullptr;
        std::string Prefix;
    };
    // The common start: the catalogue, the type and the node; nothing when either is missing.
    bool Choose(int16_t SNVType, int16_t FieldIndex, lns::CatalogTypeEntryRef& entry, Chosen& chosen,
                bool& catalogue_found);

    std::shared_ptr<lns::ResourceCatalog> m_Catalogue;
};
