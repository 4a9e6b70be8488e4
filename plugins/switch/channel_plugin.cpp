#include "plugins/switch/channel_plugin.h"

#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/cMonitorPoint.h"
#include "framework/host/cMonitorPoints.h"
#include "framework/host/family_plugins.h"
#include "framework/params/cParam1Byte.h"
#include "framework/params/cParams.h"
#include "framework/window/cMonitoring.h"
#include "libs/pluginutils/table_files.h"
#include "platform/lns/network_variable.h"
#include "plugins/switch/SwitchConfiguration.h"
#include "plugins/switch/cQD16.h"
#include "plugins/switch/cRadioReceiver.h"

namespace D = M_PlugIn_Declarations;

namespace channel_plugin {

namespace {

constexpr const char* kPlugInKey = "PlugIn";

std::shared_ptr<cMonitorPoint> Point(const std::string& Name) {
    if (!D::gobjMonitoring || !D::gobjMonitoring->MonitorPoints()) return nullptr;
    const auto& points = *D::gobjMonitoring->MonitorPoints();
    return points.Contains(Name) ? points.GetMonitorPointByName(Name) : nullptr;
}

}  // namespace

std::optional<int16_t> PointType(const std::string& Name) {
    const auto point = Point(Name);
    const auto variable = point ? point->NetworkVariable() : nullptr;
    if (!variable) return std::nullopt;
    return variable->TypeId();
}

bool PointAvailable(const std::string& Name) {
    const auto point = Point(Name);
    return point && point->Available() && point->NetworkVariable();
}

std::optional<int64_t> ObjectCpByte(const char* Cp) {
    auto configuration = std::dynamic_pointer_cast<SwitchConfiguration>(D::gobjConfiguration);
    if (!configuration || !D::gobjLonMarkObject) return std::nullopt;
    int64_t number = 0;
    if (!configuration->ObjectCpNumber(*D::gobjLonMarkObject, Cp, 1, number)) return std::nullopt;
    return number;
}

std::optional<int32_t> Parameter1Byte(const std::string& Name) {
    if (!D::gobjConfiguration || !D::gobjConfiguration->Parameters()) return std::nullopt;
    // Any kind: a parameter of that name declared as another kind is no one-byte number.
    const auto parameter =
        std::dynamic_pointer_cast<cParam1Byte>(D::gobjConfiguration->Parameters()->ParameterAllByName(Name, 0));
    if (!parameter) return std::nullopt;
    return parameter->Value();
}

bool Start(VQ_IniFil& Table, int32_t FptIndex, const std::function<bool()>& Allowed) {
    const std::string prog_id = table_files::ReadScalar(Table, std::to_string(FptIndex), kPlugInKey);
    if (prog_id.empty() || !Allowed()) return false;
    return host::StartFamilyPlugIn(prog_id);
}

}  // namespace channel_plugin

using channel_plugin::ObjectCpByte;
using channel_plugin::Parameter1Byte;
using channel_plugin::PointAvailable;
using channel_plugin::PointType;

namespace {

// After the members of the receiver's interface.
constexpr automation::DispId kStartPlugInId = 100;

bool PointFits(const char* point, const runtime::Collection& types) {
    const auto type = PointType(point);
    return type && table_files::ElementExists(types, runtime::Variant(*type));
}

}  // namespace

bool cQD16::StartPlugIn() const {
    return channel_plugin::Start(*table_, fpt_index_, [this] { return PlugInStartAllowed(); });
}

bool cQD16::PlugInStartAllowed() const {
    // A channel's output is "nvoSwSwitch"; it has no "nvoValue".
    if (!PointFits("nviPrimeValue", *SupportedNvTypesPrimeInput())) return false;
    if (!PointFits("nviSecValue", *SupportedNvTypesSecInputAll())) return false;
    if (!PointFits("nvoSwSwitch", *SupportedNvTypesOuput())) return false;
    const auto module_type = ObjectCpByte("ModuleType");
    if (!module_type || !table_files::ElementExists(*SupportedModuleTypes(), runtime::Variant(static_cast<int32_t>(*module_type)))) {
        return false;
    }
    const auto module_number = ObjectCpByte("ModuleNumber");
    if (!module_number || *module_number <= 0) return false;
    const auto module_channel = Parameter1Byte("ModuleChannel");
    return module_channel && *module_channel > 0;
}

bool cRadioReceiver::StartPlugIn() const {
    return channel_plugin::Start(*profiles_, fpt_index_, [this] { return PlugInStartAllowed(); });
}

bool cRadioReceiver::PlugInStartAllowed() const {
    if (!PointFits("nvoValue", *SupportedNvTypesOutput())) return false;
    return !PointAvailable("nviValue") || PointFits("nviValue", *SupportedNvTypesInput());
}

void cRadioReceiver::AddStartPlugInMember() {
    AddMethod("StartPlugIn", kStartPlugInId, [this](std::span<runtime::Variant>) { return runtime::Variant(StartPlugIn()); });
}
