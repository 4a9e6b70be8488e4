/*
 * Drives the command module window as a user would. It looks in the occupied-mode list for the
 * entry whose item data equals the requested command, selects it and presses OK through the button
 * line.
 */
#include "plugins/cmdmodule/tour/scripted_user.h"

#include "platform/forms/combo_box.h"
#include "plugins/cmdmodule/cmdmodule_program.h"

namespace cmdmodule {

namespace {

constexpr int16_t kOccupiedCommandBox = 0;

}  // namespace

bool ChooseOccupiedCommandAndPressOK(CmdModuleWindow& window, int32_t Command) {
    auto& combo = window.Item<forms::ComboBox>("ComboBox", kOccupiedCommandBox);
    for (int32_t position = 0; position < combo.ListCount(); ++position) {
        // Entries are matched by their item data, never by position or caption.
        if (combo.ItemData(position) != Command) continue;
        combo.SetListIndex(position);
        window.VQButtonLine->UserOK();
        return true;
    }
    return false;
}

}  // namespace cmdmodule
