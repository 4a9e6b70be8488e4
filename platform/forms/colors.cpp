#include "platform/forms/colors.h"

#include "platform/forms/ui_services.h"

namespace forms {

Color ResolveColor(Color color) {
    if (!IsSystemColor(color)) return color & 0xFFFFFFu;
    return Ui().SystemColorValue(SystemColorIndex(color)) & 0xFFFFFFu;
}

}  // namespace forms
