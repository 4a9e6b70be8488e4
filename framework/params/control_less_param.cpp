/*
 * Carries out the transfers of parameters without a control: fetching the property through the
 * registry, moving the value to and from either the device's property or an external cConfigProp
 * mirror, and the fixed-width number coding. Direct transfers do nothing for an external parameter
 * and external ones do nothing for a direct parameter. A transfer clears the change mark only
 * after its part's read or write returns, so a raised error leaves the mark set. FixedWidthParam
 * hands its width and signedness to the registry's raw number coding with UsedBytes 0, the whole
 * width.
 */
#include "framework/params/control_less_param.h"

#include "framework/params/cConfigProp.h"
#include "framework/params/cParams.h"
#include "platform/runtime/errors.h"

bool ControlLessParam::FetchCp(bool ForceFetch) {
    if (CpIsExternal()) return false;
    // Both early answers come from Available: false for an unavailable parameter, true for one
    // already fetched that is not forced.
    if (!Available() || (CpFetched() && !ForceFetch)) return Available();
    std::shared_ptr<lns::ConfigProperty> found;
    // A failed look-up returns before SetConfigProperty, so any earlier property is kept.
    if (!Parent()->FetchCpOf(CpIniName(), SuperiorLnsObject, found)) return false;
    SetConfigProperty(std::move(found));
    return true;
}

void ControlLessParam::ReadFromLns(bool FetchCpIfRequired) {
    if (CpIsExternal()) return;
    if (FetchCpIfRequired && !FetchCp(false)) return;
    // Without FetchCpIfRequired an unfetched parameter is skipped silently and keeps its value and
    // change mark.
    if (!CpFetched()) return;
    ReadPart();
    SetChanged(false);
}

void ControlLessParam::WriteToLns() {
    if (CpIsExternal() || !CpFetched()) return;
    WritePart();
    SetChanged(false);
}

void ControlLessParam::WriteToExtCp() {
    if (!CpIsExternal()) return;
    WriteExtPart();
    SetChanged(false);
}

void ControlLessParam::ReadFromExtCp() {
    if (!CpIsExternal()) return;
    ReadExtPart();
    SetChanged(false);
}

void ControlLessParam::CheckPart(int16_t BytePos, int32_t last_byte_offset) {
    if (CpIsExternal() || LateFetch) return;
    const int32_t length = PropertyLength();
    // Positions count from 1: with a 4-byte property, a part whose first byte is at 4 is accepted
    // when last_byte_offset is 0, and refused when it is 1.
    if (BytePos < 1 || BytePos + last_byte_offset > length) RefusePart("invalid parameters");
}

void FixedWidthParam::ConsiderPartOfCpOnly(int16_t BytePos) {
    CheckPart(BytePos, 0);
    // Only the first byte is checked, so a 2-byte part at position 4 of a 4-byte property passes
    // here.
    StorePart(BytePos, width_);
}

void FixedWidthParam::CheckValueFits(int32_t value) const {
    cParams::CheckNumberFits(value, width_, signed_value_);
}

void FixedWidthParam::ReadPart() { SetValue(ValueOnDevice()); }

int32_t FixedWidthParam::ValueOnDevice() const {
    if (!ConfigProperty()) runtime::RaiseAbout(runtime::err::ObjectNotSet, "the property of " + Name());
    int32_t number = 0;
    Parent()->ReadCpNumber(*ConfigProperty(), number, signed_value_, BytePos(), width_, 0);
    return number;
}

void FixedWidthParam::WritePart() {
    Parent()->WriteCpNumber(*ConfigProperty(), Value(), signed_value_, BytePos(), width_, 0);
}

void FixedWidthParam::ReadExtPart() {
    int32_t number = 0;
    Parent()->ReadExtCpNumber(*ConfigPropExt(), number, signed_value_, BytePos(), width_, 0);
    SetValue(number);
}

void FixedWidthParam::WriteExtPart() {
    Parent()->WriteExtCpNumber(*ConfigPropExt(), Value(), signed_value_, BytePos(), width_, 0);
}
