#pragma once

#include <QWidget>
#include <string_view>

#include "platform/forms/control.h"

namespace forms::qt {

// The widget that shows a control, with its user signals wired to the model's user actions;
// nullptr for kinds that have no widget (timer, image list, common dialog).
QWidget* MakeWidget(Control& control, QWidget* parent);

// Brings the widget in line with the control after `property` changed ("" for everything).
void SyncWidget(Control& control, QWidget& widget, std::string_view property);

}  // namespace forms::qt
