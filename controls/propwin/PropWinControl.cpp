#include "controls/propwin/PropWinControl.h"

#include "platform/runtime/errors.h"

namespace propwin {

PropWinControl::PropWinControl(const ControlIdentity& identity) : identity_(identity) {}

PropWinControl::~PropWinControl() = default;

void PropWinControl::Site(forms::Form& form, const std::string& name, forms::Control* container) {
    if (site_) runtime::Raise(runtime::err::InvalidCall, "The control " + site_->Name() + " is placed already");
    site_ = form.Add<forms::UserControl>(name, -1, container);
    form_ = &form;
    site_->SetWidth(identity_.Width);
    site_->SetHeight(identity_.Height);
    // The control keeps its size whatever its container or host asks for.
    site_->Resize.Connect(WhileAlive([this] { KeepFixedSize(); }));
    site_->InitProperties.Connect(WhileAlive([this] { OnInitProperties(); }));
    site_->ReadProperties.Connect(WhileAlive([this](forms::PropertyBag& bag) { OnReadProperties(bag); }));
    site_->WriteProperties.Connect(WhileAlive([this](forms::PropertyBag& bag) { OnWriteProperties(bag); }));
    site_->Terminate.Connect(WhileAlive([this] { OnTerminate(); }));
    Build();
}

forms::UserControl& PropWinControl::Extender() const {
    if (!site_) runtime::Raise(runtime::err::ObjectNotSet, "The control is not placed on a form");
    return *site_;
}

void PropWinControl::KeepFixedSize() {
    site_->SetWidth(identity_.Width);
    site_->SetHeight(identity_.Height);
}

}  // namespace propwin
