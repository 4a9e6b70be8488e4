/*
 * Storage for the product key path declared in the header.
 */
#include "framework/host/M_Resources_ProductKey.h"

namespace M_Resources {

std::string gstrProductKey;

}  // namespace M_Resources
