// Copying the set to another LonMark object or device: each parameter and mirror writes, with its
// own coding, to the target's property of the same INI name, in one transaction per target.
#include <string>

#include "framework/host/M_Controls_LogLines.h"
#include "framework/host/M_Resources.h"
#include "framework/params/cConfigProp.h"
#include "framework/params/cParam1Byte.h"
#include "framework/params/cParam2Byte.h"
#include "framework/params/cParamASCII.h"
#include "framework/params/cParamCheckBox.h"
#include "framework/params/cParamComboBox.h"
#include "framework/params/cParamOptBtn.h"
#include "framework/params/cParamTextBox.h"
#include "framework/params/cParams.h"
#include "framework/params/param_utilities.h"
#include "framework/params/set_transaction.h"
#include "platform/forms/ui_services.h"
#include "platform/lns/device.h"
#include "platform/lns/device_template.h"
#include "platform/lns/lonmark_object.h"
#include "platform/runtime/errors.h"

namespace {

constexpr int16_t kTextNotWrittenToTarget = 1538;
constexpr int32_t kStepDeviceTemplate = 1000;

std::string TargetName(const lns::LnsObjectRef& target) {
    if (auto object = std::dynamic_pointer_cast<lns::LonMarkObject>(target)) return object->Name();
    if (auto device = std::dynamic_pointer_cast<lns::AppDevice>(target)) return device->Name();
    return {};
}

// The device that holds a LonMark object: its collection, the interface, the device.
std::shared_ptr<lns::AppDevice> DeviceOf(const lns::LonMarkObject& object) {
    lns::LnsObjectRef at = object.Parent();
    for (int step = 0; step < 2 && at; ++step) at = at->Parent();
    auto device = std::dynamic_pointer_cast<lns::AppDevice>(at);
    if (!device) runtime::RaiseAbout(runtime::err::ObjectNotSet, "the device of the LonMark object");
    return device;
}

// The message of a walk that could not go on, in the form the support staff know.
void ShowWalkFailure(const char* procedure, const runtime::AutomationError& error, int32_t step,
                     const std::string& property) {
    const std::string text = std::string("Fehler in ") + procedure + " !!!\r\nNummer : " +
                             std::to_string(error.Number) + "\r\nBeschreibung : " + error.Description +
                             "\r\nZeile : " + std::to_string(step) + "\r\nConfigProperty : " + property;
    forms::MsgBox(text, forms::msgbox::Critical, forms::AppTitle());
}

}  // namespace

// One item (parameter or mirror) written to the target's property for one write. False when the
// target refused the write: the caller cancels the target's transaction.
template <class Item, class Fetch>
static bool CopyItem(cParams& registry, Item& item, const lns::LnsObjectRef& target, Fetch& fetch) {
    const auto held = item.ConfigProperty();
    bool changed = false;
    if constexpr (requires { item.Changed(); }) changed = item.Changed();
    cParams::PropertyRef found;
    bool succeed = false;
    try {
        fetch(item.CpIniName(), found, succeed);
    } catch (const runtime::AutomationError&) {
        succeed = false;
    }
    if (!succeed || !found) {
        // The handler may point its argument elsewhere; the caller's target stays as it was.
        lns::LnsObjectRef dev_lmo = target;
        std::string cp_name = held ? held->Name() : item.CpIniName();
        registry.CpNotFoundWhileWriting(dev_lmo, cp_name);
        return true;
    }
    bool written = true;
    item.SetConfigProperty(found);
    try {
        item.WriteToLns();
    } catch (const runtime::AutomationError& error) {
        written = false;
        M_Controls::WriteToLogBox(
            param_utilities::Tokenizer().FillPlaceholders(
                M_Resources::gLoadResString(kTextNotWrittenToTarget),
                {runtime::Variant(item.Name()), runtime::Variant(TargetName(target)),
                 runtime::Variant(error.Number), runtime::Variant(error.Description)}),
            M_Controls::log_color::Error, true, false, 0);
    }
    item.SetConfigProperty(held);
    // The parameter's own device was not written: what was changed stays marked.
    if constexpr (requires { item.SetChanged(changed); }) item.SetChanged(changed);
    return written;
}

template <class Fetch>
bool cParams::CopyTo(const lns::LnsObjectRef& target, Fetch&& fetch) {
    SetTransaction transaction(system_);
    // The target is asked for each property once: parameters on parts of one property each
    // write their part into what the first of them read and the others wrote.
    OneReadPerProperty once(*this);
    bool ok = true;
    ForEachInWriteOrder([&](const auto& param) {
        if (!ok || param->CpIsExternal() || !param->Available() || param->DontWriteToLns()) return;
        ok = CopyItem(*this, *param, target, fetch);
    });
    // The mirrors go with the bytes their buffers hold; their DontWriteToLns does not hold them.
    config_props_.ForEach([&](const std::shared_ptr<cConfigProp>& mirror) {
        if (!ok || !mirror->Available()) return;
        ok = CopyItem(*this, *mirror, target, fetch);
    });
    if (!ok) {
        transaction.Cancel();
        return false;
    }
    return transaction.Commit();
}

bool cParams::WriteToLnsLmo(const std::shared_ptr<lns::LonMarkObject>& LonmarkObject, VQ_IniFil& IniFile,
                            const std::string& IniFileCpSection) {
    std::shared_ptr<lns::DeviceTemplate> device_template;
    try {
        if (!LonmarkObject) runtime::RaiseAbout(runtime::err::ObjectNotSet, "the LonMark object");
        device_template = DeviceOf(*LonmarkObject)->DeviceTemplate();
    } catch (const runtime::AutomationError& error) {
        ShowWalkFailure("WriteParamsToLnsLmo", error, kStepDeviceTemplate, "");
        return false;
    }
    return CopyTo(LonmarkObject, [&](const std::string& cp_ini_name, PropertyRef& found, bool& succeed) {
                      FetchLmoCp(cp_ini_name, IniFileCpSection, IniFile, *device_template,
                                 *LonmarkObject, found, &succeed);
                  });
}

bool cParams::WriteToLnsDev(const std::shared_ptr<lns::AppDevice>& AppDevice, VQ_IniFil& IniFile,
                            const std::string& IniFileCpSection) {
    std::shared_ptr<lns::DeviceTemplate> device_template;
    try {
        if (!AppDevice) runtime::RaiseAbout(runtime::err::ObjectNotSet, "the device");
        device_template = AppDevice->DeviceTemplate();
    } catch (const runtime::AutomationError& error) {
        ShowWalkFailure("WriteParamsToLnsDev", error, kStepDeviceTemplate, "");
        return false;
    }
    return CopyTo(AppDevice, [&](const std::string& cp_ini_name, PropertyRef& found, bool& succeed) {
                      FetchDevCp(cp_ini_name, IniFileCpSection, IniFile, *device_template,
                                 *AppDevice, found, &succeed);
                  });
}
