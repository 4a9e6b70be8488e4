#pragma once

#include <memory>
#include <string>

#include "controls/propwin/identities.h"
#include "platform/automation/dispatch.h"
#include "platform/forms/form.h"
#include "platform/forms/property_bag.h"
#include "platform/forms/user_control.h"

namespace propwin {

// What every control of the library shares: the automation object a container creates by name
// or class id, its place on the container's form, its fixed size and the container events.
//
// A created control is placed with Site; its user control and children are made there, the
// children named "<site name>.<child name>" so that several controls can share one form. Until
// then the members that reach a child raise 91. The container then raises the user control's
// container events (InitProperties or ReadProperties, WriteProperties whenever it saves).
class PropWinControl : public automation::DispatchTable {
public:
    ~PropWinControl() override;

    const ControlIdentity& Identity() const { return identity_; }

    // Places the control on `form` inside `container` (nullptr: on the form itself) under
    // `name`. A control is placed once; a second Site raises 5.
    void Site(forms::Form& form, const std::string& name, forms::Control* container = nullptr);
    bool Sited() const { return site_ != nullptr; }
    // The user control on the container's form; 91 before Site.
    forms::UserControl& Extender() const;

protected:
    explicit PropWinControl(const ControlIdentity& identity);

    // Makes the children inside the user control (runs within Site).
    virtual void Build() = 0;
    virtual void OnInitProperties() {}
    virtual void OnReadProperties(forms::PropertyBag& bag) = 0;
    virtual void OnWriteProperties(forms::PropertyBag& bag) = 0;
    // The container's form unloads: the control's instance on it ends.
    virtual void OnTerminate() {}

    // A handler for an event of the form's controls, which may outlive this object: once the
    // object is gone the handler does nothing.
    template <class F>
    auto WhileAlive(F handler) const {
        return [alive = std::weak_ptr<const int>(alive_), handler](auto&&... args) {
            if (alive.lock()) handler(std::forward<decltype(args)>(args)...);
        };
    }

    // A child of the user control, made on the container's form.
    template <class T>
    std::shared_ptr<T> AddChild(const std::string& name) {
        return form_->Add<T>(site_->Name() + "." + name, -1, site_.get());
    }

private:
    void KeepFixedSize();

    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
    ControlIdentity identity_;
    forms::Form* form_ = nullptr;
    std::shared_ptr<forms::UserControl> site_;
};

}  // namespace propwin
