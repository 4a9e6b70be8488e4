/*
 * Gives cRegResult its one late-bound property, RegResult (number 1), converted with CInt when
 * written.
 */
#include "libs/pluginutils/cRegResult.h"

#include "platform/runtime/convert.h"

cRegResult::cRegResult() {
    AddProperty(
        "RegResult", 1, [this](auto) { return runtime::Variant(RegResult); },
        [this](auto, const runtime::Variant& value) { RegResult = runtime::CInt(value); });
}
