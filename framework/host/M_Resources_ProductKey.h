#pragma once

#include <string>

namespace M_Resources {

// "SOFTWARE\kivon\" and the product name: the plug-in's own key under HKEY_LOCAL_MACHINE (its
// language and window position). Set at start.
extern std::string gstrProductKey;

}  // namespace M_Resources
