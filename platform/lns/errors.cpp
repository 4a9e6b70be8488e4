/*
 * Raises object-server errors as runtime::AutomationError with the source "LNS".
 */
#include "platform/lns/errors.h"

#include "platform/runtime/errors.h"

namespace lns {

void Fail(int32_t number, const std::string& description) {
    throw runtime::AutomationError(number, description, "LNS");
}

}  // namespace lns
