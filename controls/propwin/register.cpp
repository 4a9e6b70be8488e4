#include "controls/propwin/register.h"

#include <memory>

#include "controls/propwin/VqBrowseChooser.h"
#include "controls/propwin/VqDescription.h"
#include "controls/propwin/VqTasks.h"
#include "controls/propwin/VqWaveHand.h"
#include "controls/propwin/cTaskUtils.h"
#include "platform/automation/class_table.h"

namespace {

template <class T>
void Register(const propwin::ControlIdentity& identity) {
    automation::RegisterClass(identity.ProgId, identity.ClassId, [] { return std::make_shared<T>(); });
}

}  // namespace

void RegisterPropWinControlClasses() {
    Register<propwin::VqBrowsePicture>(propwin::kBrowsePicture);
    Register<propwin::VqBrowseIcon>(propwin::kBrowseIcon);
    Register<propwin::VqTasks>(propwin::kTasks);
    Register<propwin::VqDescription>(propwin::kDescription);
    Register<propwin::VqWaveHand>(propwin::kWaveHand);
    automation::RegisterClass(propwin::kTaskUtilsProgId, propwin::kTaskUtilsClassId,
                              [] { return std::make_shared<propwin::cTaskUtils>(); });
}
