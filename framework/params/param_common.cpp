/*
 * Holds the checks the parameter kinds share, each raising a run-time error (91 for a missing
 * registry, property or control, 13 for a wrong control, invalid parameters for a bad part). Also
 * holds the number kinds' transfers, which hand value_, its signedness and the part to the
 * registry's routines for properties and mirrors.
 */
#include "framework/params/param_common.h"

#include "framework/params/cConfigProp.h"
#include "framework/params/cParams.h"
#include "platform/runtime/errors.h"

std::shared_ptr<cParams> ParamCommon::Parent() const {
    auto parent = parent_.lock();
    if (!parent) runtime::RaiseAbout(runtime::err::ObjectNotSet, "the parameter's registry");
    return parent;
}

int32_t ParamCommon::PropertyLength() const {
    if (!config_property_) {
        runtime::RaiseAbout(runtime::err::ObjectNotSet, "the configuration property of " + name_);
    }
    return config_property_->ElementLength();
}

void RaiseWrongControl(const char* needed) {
    runtime::RaiseAbout(runtime::err::TypeMismatch, std::string(needed) + " is needed");
}

void RaiseNoControl(const std::string& name) {
    runtime::RaiseAbout(runtime::err::ObjectNotSet, "the control of " + name);
}

void ParamCommon::RefusePart(const char* description) {
    runtime::Raise(runtime::err::InvalidParameters, description, "ConsiderPartOfCpOnly");
}

void ControlBoundPartParam::ConsiderPartOfCpOnly(int16_t BytePos, uint8_t ByteLength) {
    const int32_t length = PropertyLength();
    // The part must end inside one element: with a length of 4, BytePos 3 and ByteLength 2 end at
    // byte 4 and pass, while ByteLength 3 would end at byte 5 and is refused.
    if (ByteLength == 0 || BytePos < 1 || BytePos + ByteLength - 1 > length) {
        RefusePart("ungültige Parameter");
    }
    StorePart(BytePos, ByteLength);
}

void BoundNumberParam::WriteToLns() {
    if (CpIsExternal() || !Available()) return;
    // Changed is cleared only after the write returns, so a raised error leaves it set for a later
    // attempt.
    Parent()->WriteCpNumber(*ConfigProperty(), value_, signed_value_, BytePos(), ByteLength(), 0);
    SetChanged(false);
}

void BoundNumberParam::WriteToExtCp() {
    if (!CpIsExternal()) return;
    Parent()->WriteExtCpNumber(*ConfigPropExt(), value_, signed_value_, BytePos(), ByteLength(), 0);
    SetChanged(false);
}

void BoundNumberParam::ReadFromLns() {
    if (CpIsExternal() || !Available()) return;
    Parent()->ReadCpNumber(*ConfigProperty(), value_, signed_value_, BytePos(), ByteLength(), 0);
    ShowValue();
    SetChanged(false);
}

void BoundNumberParam::ReadFromExtCp() {
    if (!CpIsExternal()) return;
    Parent()->ReadExtCpNumber(*ConfigPropExt(), value_, signed_value_, BytePos(), ByteLength(), 0);
    ShowValue();
    SetChanged(false);
}
