#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/dispatch.h"
#include "platform/lns/type_catalog.h"

namespace lns {
class ConfigProperty;
class NetworkVariable;
}  // namespace lns

// Changes the type of a network variable of changeable type and keeps its SCPTnvType
// configuration property (standard type 254) in step; SCPTmaxNVLength (255) limits the length.
// Failures answer False; ErrorNumber is accepted and never written.
class KD_ChangeNvType : public automation::DispatchTable {
public:
    KD_ChangeNvType();

    // The type `NvTypeId` of the resources that `ProgramId` and `Scope` name, from the catalogue.
    // Nothing changes when the type is too long for the variable or its description cannot be
    // built. An error setting the type (other than 0x80044304) answers False, with its
    // description in ErrorDesc for scope 0. Errors reading the variable or writing SCPTnvType
    // are raised, the property's value format restored first.
    bool KdChangeNvType(lns::NetworkVariable& NV, int16_t NvTypeId, std::string_view ProgramId, uint8_t Scope,
                        std::string* ErrorDesc = nullptr, int32_t* ErrorNumber = nullptr);

    // The same with the type's category, length and scaling given by the caller; every error
    // after the changeable check answers False with its description in ErrorDesc.
    bool KdChangeNvType2(lns::NetworkVariable& NV, int16_t NvTypeId, std::string_view ProgramId, uint8_t Scope,
                         int32_t NvType, uint8_t TypeLength, int32_t ScalingFactorA, int32_t ScalingFactorB,
                         int32_t ScalingFactorC, std::string* ErrorDesc = nullptr, int32_t* ErrorNumber = nullptr);

    // True when the variable's type is not changeable, or its SCPTnvType names `NvTypeId` (all
    // 16 bits) and the type fits SCPTmaxNVLength.
    bool KdCheckNvTypeCpConsistency(lns::NetworkVariable& NV, int16_t NvTypeId, std::string_view ProgramId,
                                    uint8_t Scope);

    // The 19 bytes of the SCPTnvType description as "RAW" text.
    static std::string TypeDescription(int16_t NvTypeId, std::string_view ProgramId, uint8_t Scope,
                                       int32_t NvType, int32_t TypeLength, int32_t ScalingFactorA,
                                       int32_t ScalingFactorB, int32_t ScalingFactorC);

    // Writes a type description into an SCPTnvType property through its "RAW" format; the
    // property's own format is put back on every path, a failed write included.
    static void WriteTypeProperty(lns::ConfigProperty& property, const std::string& description);

private:
    struct TypeProperties {
        std::shared_ptr<lns::ConfigProperty> NvType;
        std::shared_ptr<lns::ConfigProperty> MaxLength;
    };
    static TypeProperties FindTypeProperties(lns::NetworkVariable& NV);
    static bool LengthFits(const TypeProperties& properties, int32_t length);
    // False with the error's description when setting the type index failed.
    static bool SetTypeIndex(lns::NetworkVariable& NV, int16_t NvTypeId, uint8_t Scope, std::string& error);

    lns::CatalogTypeEntryRef LookUp(lns::NetworkVariable& NV, int16_t NvTypeId, std::string_view ProgramId,
                                    uint8_t Scope);

    std::shared_ptr<lns::ResourceCatalog> m_Catalogue;
};
