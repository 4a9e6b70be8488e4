#pragma once

#include <memory>
#include <string_view>

#include "platform/lns/type_catalog.h"

// Access to the resource catalogue of network-variable types.
namespace M_LmResServer {

// Where the catalogue server program is named: HKEY_LOCAL_MACHINE, this key and subkey, this
// string value.
inline constexpr std::string_view kServerKey = "SOFTWARE\\kivon";
inline constexpr std::string_view kServerSubkey = "Lonmark Resource Server";
inline constexpr std::string_view kServerPathValue = "ResourceServerPath";

// Attaches `catalogue` to the running catalogue. When none runs, starts the server program the
// registry names (by argument vector, only when it is an existing executable file, and at most
// once per process) and asks once more. True when `catalogue` then refers to a catalogue, which
// may be the one an earlier call handed back. Never raises.
bool GetResourceCatalogue(std::shared_ptr<lns::ResourceCatalog>& catalogue);

}  // namespace M_LmResServer
