#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/control.h"
#include "platform/forms/event.h"
#include "platform/forms/property_bag.h"

namespace forms {

// A user control: a control built from other controls, whose code lives in a control library.
// It sits on a container's form like any control; its children are controls of the same form
// with the user control as their container.
//
// The container drives it through the container events: InitProperties for a new instance,
// ReadProperties and WriteProperties with the container's property bag, and Resize whenever its
// width or height changed (from code, from the container, or from the control itself). The
// control tells its container that a persisted property changed with PropertyChanged, so that the
// container saves it again. When the container's form unloads, the instance on it ends: Terminate
// lets the control close what it opened of its own (a window of its own would otherwise outlive
// the container and keep the program running).
class UserControl : public Control {
public:
    UserControl(std::string name, int16_t index = -1);

    bool HasCaption() const override { return false; }

    // The font of whatever holds the control (its container control, else its form), which a
    // new instance takes as its own.
    forms::Font AmbientFont() const;

    // Raises PropertyChangedNotice for the container.
    void PropertyChanged(const std::string& property);

    Event<> InitProperties;
    Event<PropertyBag&> ReadProperties;
    Event<PropertyBag&> WriteProperties;
    Event<> Resize;
    // The container's side of PropertyChanged: the name of the persisted property.
    Event<const std::string&> PropertyChangedNotice;
    Event<> Terminate;

protected:
    void Retired() override;
};

}  // namespace forms
