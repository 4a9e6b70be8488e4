#include "plugins/lightsensor/calibration_date_record.h"

#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"
#include "libs/utilities/ExtensionStore.h"
#include "platform/lns/lonmark_object.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/error_scope.h"
#include "platform/runtime/errors.h"

namespace m_PlugInSpecific {

namespace {

namespace decl = M_PlugIn_Declarations;

constexpr int16_t kValueSlot = 1;
constexpr int16_t kNotCalibrated = 1066;

ExtensionStore& Store() {
    if (!decl::gobjExtensionStore) runtime::Raise(runtime::err::ObjectNotSet);
    return *decl::gobjExtensionStore;
}

std::shared_ptr<lns::Extensions> RecordOwner() {
    if (!decl::gobjLonMarkObject) runtime::Raise(runtime::err::ObjectNotSet);
    return decl::gobjLonMarkObject->Extensions();
}

}  // namespace

void WriteCalibrationDate() {
    runtime::ResumeNext([] {
        const std::string today = M_Resources::ShortDateText(runtime::CurrentClock().Now());
        Store().Write(RecordOwner(), kCalibrationRecord, runtime::Variant(today), kValueSlot);
    });
}

std::string ReadCalibrationDate() {
    std::string stored;
    runtime::ResumeNext([&] {
        stored = Store().Read(RecordOwner(), kCalibrationRecord, runtime::Variant(""), kValueSlot).ToString();
    });
    return stored.empty() ? M_Resources::gLoadResString(kNotCalibrated) : stored;
}

}  // namespace m_PlugInSpecific
