#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/automation/dispatch.h"
#include "platform/lns/extension.h"
#include "platform/runtime/variant.h"

// Values that a plug-in keeps beside a device in the network database: a record of an LNS
// extensions collection, found by its name, with three value slots (1 to 3).
class ExtensionStore : public automation::DispatchTable {
public:
    ExtensionStore();

    // The value in `Slot` of the record `RecordName`; `Default` when the record or the value
    // is absent. A slot outside 1..3 raises 5; no collection raises 91.
    runtime::Variant Read(const std::shared_ptr<lns::Extensions>& Extensions,
                          std::string_view RecordName, const runtime::Variant& Default,
                          int16_t Slot) const;

    // Stores `Value` (a number or a text) in `Slot` of the record, adding the record when it is
    // missing. An object, Null or an error value raises 13 and stores nothing.
    void Write(const std::shared_ptr<lns::Extensions>& Extensions, std::string_view RecordName,
               const runtime::Variant& Value, int16_t Slot) const;
};

inline constexpr std::string_view kExtensionStoreProgId = "TorvaUtilities.ExtensionStore";
inline constexpr std::string_view kExtensionStoreClassId = "{E64B0A29-7D3C-4F81-B5A2-1C9D8E07F356}";

void RegisterExtensionStoreClass();
