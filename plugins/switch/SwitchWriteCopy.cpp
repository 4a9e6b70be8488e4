// The switch's steps in the shared write and copy workflows: the network-variable types of the
// controller module's channels and of the radio receiver, written in one transaction with the
// configuration properties, and the copy's choice of targets.
#include <optional>
#include <string>
#include <vector>

#include "framework/host/M_Controls_LogLines.h"
#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"
#include "framework/host/cMonitorPoints.h"
#include "framework/params/cParam1Byte.h"
#include "framework/params/cParamComboBox.h"
#include "framework/params/param_utilities.h"
#include "framework/params/raw_format.h"
#include "framework/params/set_transaction.h"
#include "framework/window/M_Controls.h"
#include "framework/window/M_Controls_Binding.h"
#include "framework/window/cMonitoring.h"
#include "libs/inifile/vq_inifil.h"
#include "platform/forms/colors.h"
#include "platform/forms/combo_box.h"
#include "platform/lns/device.h"
#include "platform/lns/device_template.h"
#include "platform/lns/lonmark_object.h"
#include "platform/lns/network_variable.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/error_scope.h"
#include "platform/runtime/errors.h"
#include "plugins/switch/SwitchConfiguration.h"
#include "plugins/switch/SwitchWindow.h"
#include "plugins/switch/cQD16.h"
#include "plugins/switch/switch_controls.h"
#include "plugins/switch/switch_declarations.h"

namespace {

namespace D = M_PlugIn_Declarations;
using namespace switch_controls;
using M_Controls::WriteToLogBox;
using M_Resources::gLoadResString;
namespace colour = M_Controls::log_color;

// Resource-string ids that gLoadResString turns into the log lines of the type writes and of the
// copy.
constexpr int16_t kTextTypesHeading = 1554;
constexpr int16_t kTextTypesCancelled = 1545;
constexpr int16_t kTextTargetTypesCancelled = 1546;
constexpr int16_t kTextTargetNotChecked = 1547;
// The standard types are defined under this program id and scope.
constexpr const char* kStandardProgramId = "0000000000000000";
constexpr uint8_t kStandardScope = 0;
// Logged by CopyEndedFor when a target's variable types and its configuration properties do not
// agree after the copy.
constexpr const char* kNvTypeConfigError = " - NV type config error";
// kNvSection names the INI section for the type writes and checks on copy targets, and kCpSection
// names the section FetchLmoCp reads an object's properties from.
constexpr const char* kNvSection = "TORVA Switch NVs 1.0 ";
constexpr const char* kCpSection = "TORVA Switch CPs 1.0 ";

using TypedPoint = SwitchTypedVariable;
// Each typed point pairs a monitor point with the combo box that holds its chosen type. The order
// is load-bearing: CopyStarting stores the types in this order, and CopyingTo writes
// copy_types_[i] to kChannelPoints[i].Point.
constexpr TypedPoint kChannelPoints[] = {
    {"nviPrimeValue", kPrimeInputTypeList}, {"nviSecValue", kSecInputTypeList}, {"nvoSwSwitch", kOutputTypeList}};
// The radio output always has its type written, while the input is written only when its monitor
// point is Available.
constexpr TypedPoint kRadioOutput = {"nvoValue", kOutputTypeList};
constexpr TypedPoint kRadioInput = {"nviValue", kRadioInputTypeList};
// The push-button assignments stay with the device they were made for.
constexpr const char* kNotCopied[] = {"SwitchMap_1", "SwitchMap_2"};

// Raises ObjectNotSet when there is no monitoring object, so every caller below gets an error
// instead of a null dereference.
cMonitorPoints& Points() {
    if (!D::gobjMonitoring) runtime::RaiseAbout(runtime::err::ObjectNotSet, "the switch's monitor points");
    return *D::gobjMonitoring->MonitorPoints();
}

void LogTypesHeading() { WriteToLogBox("  " + gLoadResString(kTextTypesHeading), colour::Plain, true, false, 0); }

// Logs the network variable's name, or the point's own name when the point has no variable.
// blank_lines is passed through as the log box's last argument.
void LogTypedVariable(const char* point, int16_t blank_lines) {
    const auto variable = Points().GetMonitorPointByName(point)->NetworkVariable();
    WriteToLogBox("    - " + (variable ? variable->Name() : std::string(point)), colour::Success, true, false,
                  blank_lines);
}

// An empty line goes first, so the error text stands apart from the entries above it.
void LogCancelled(int16_t text) {
    WriteToLogBox("", colour::Plain, true, false, 0);
    WriteToLogBox(gLoadResString(text), colour::Error, true, false, 1);
}

void LogError(const runtime::AutomationError& error) {
    WriteToLogBox(std::to_string(error.Number) + " - " + error.Description, colour::Error, true, false, 0);
}

// A list counts as chosen only when its selected item's data differs from kNoItemData, which is
// the case with nothing selected.
bool HasValidChoice(const forms::ComboBox& list) { return M_Controls::GetSelectedItemData(list) != M_Controls::kNoItemData; }

}  // namespace

// Reads the type id kept as item data of the list's selected entry, narrowed to 16 bits. It is
// used by WriteWithTypes and CopyStarting.
int16_t SwitchConfiguration::SelectedType(int16_t TypeList) const {
    return runtime::CInt(runtime::Variant(
        M_Controls::GetSelectedItemData(form_->Item<forms::ComboBox>("ComboBox", TypeList))));
}

// A red foreground marks a list whose value is invalid. Only the button maps that the operation
// mode uses are checked: the pair map when only two-button operation is possible, otherwise the
// maps of buttons one and two.
bool SwitchConfiguration::DeviceValuesInvalid() {
    const auto red = [&](int16_t index) {
        return form_->Item<forms::ComboBox>("ComboBox", index).ForeColor() == forms::color::Red;
    };
    const bool two_buttons = TwoButtonOperationOnly();
    if (!two_buttons && (red(kButtonOneMap) || red(kButtonTwoMap))) return true;
    if (two_buttons && red(kButtonPairMap)) return true;
    // A type list of the variant without a choice would leave the type to write undefined. Only
    // the lists the settings page offers count: a template marked as a channel and as a receiver
    // shows the channel's, and a list the user never sees cannot be the user's to mend.
    std::vector<int16_t> lists;
    if (IsQD16()) {
        for (const auto& typed : kChannelPoints) lists.push_back(typed.TypeList);
    } else if (IsRadioReceiver()) {
        lists.push_back(kRadioOutput.TypeList);
        // This matches WriteSetToLns, which writes the radio input's type only when this point is
        // Available.
        if (Points().GetMonitorPointByName(kRadioInput.Point)->Available()) lists.push_back(kRadioInput.TypeList);
    }
    for (int16_t list : lists) {
        if (!HasValidChoice(form_->Item<forms::ComboBox>("ComboBox", list))) return true;
    }
    return false;
}

// A device that is neither variant takes the base write. One marked as both writes the channel's
// types and then the receiver's, each in its own transaction.
bool SwitchConfiguration::WriteSetToLns() {
    const bool channel = IsQD16();
    const bool radio = IsRadioReceiver();
    if (!channel && !radio) return cConfiguration::WriteSetToLns();
    bool written = true;
    if (channel) {
        LogTypesHeading();
        for (size_t i = 0; i < std::size(kChannelPoints); ++i) {
            // Only the last entry gets a blank line after it: with three points, i = 0 and 1 pass
            // 0, and i = 2 passes 1.
            LogTypedVariable(kChannelPoints[i].Point, i + 1 == std::size(kChannelPoints) ? 1 : 0);
        }
        // WriteWithTypes comes first in the &&, so the receiver's write below still runs after the
        // channel's write has failed.
        written = WriteWithTypes({kChannelPoints[0], kChannelPoints[1], kChannelPoints[2]}) && written;
    }
    if (radio) {
        // Read once, so the log lines and the written points agree on whether the input is
        // included.
        const bool with_input = Points().GetMonitorPointByName(kRadioInput.Point)->Available();
        LogTypesHeading();
        LogTypedVariable(kRadioOutput.Point, 0);
        if (with_input) LogTypedVariable(kRadioInput.Point, 1);
        std::vector<TypedPoint> points{kRadioOutput};
        if (with_input) points.push_back(kRadioInput);
        written = WriteWithTypes(points) && written;
    }
    return written;
}

// The types first, then the set, all in one transaction: a type or property the device refuses
// leaves every type and property as it was.
bool SwitchConfiguration::WriteWithTypes(const std::vector<TypedPoint>& points) {
    // Held in an optional so the catch can tell whether a transaction was begun. If reading the
    // types or starting the transaction throws, there is nothing to cancel.
    std::optional<SetTransaction> transaction;
    try {
        std::vector<int16_t> types;
        // All the types are read before the transaction starts.
        for (const auto& typed : points) types.push_back(SelectedType(typed.TypeList));
        transaction.emplace(Parameters()->System());
        bool changed = true;
        // The loop stops at the first type the device refuses, and the transaction is then
        // cancelled.
        for (size_t i = 0; i < points.size() && changed; ++i) {
            changed = Points().GetMonitorPointByName(points[i].Point)->ChangeNvType(types[i], kStandardProgramId,
                                                                                    kStandardScope);
        }
        if (!changed) {
            transaction->Cancel();
            LogCancelled(kTextTypesCancelled);
            return false;
        }
        // The set's own transaction cannot begin inside this one, so the set commits with it.
        if (!Parameters()->WriteToLns(true)) {
            // Cancelling also rolls back the types already changed above.
            transaction->Cancel();
            return false;
        }
        if (transaction->Commit()) return true;
        // A failed commit is raised so the catch cancels and logs it like any other error.
        runtime::Raise(runtime::err::InvalidCall, "The transaction could not be committed");
    } catch (const runtime::AutomationError& error) {
        if (transaction) transaction->Cancel();
        LogError(error);
        LogCancelled(kTextTypesCancelled);
    }
    return false;
}

// Walks three parents up from the object to its device, then looks the property up in the template
// through kCpSection. It returns false without an INI file, without an application device, or when
// the property is not found; otherwise Number holds the raw value converted from Bytes bytes.
bool SwitchConfiguration::ObjectCpNumber(lns::LonMarkObject& LonMarkObject, const char* Cp, int16_t Bytes,
                                         int64_t& Number) {
    if (!D::gobjIniFile) return false;
    const auto device = std::dynamic_pointer_cast<lns::AppDevice>(LonMarkObject.Parent()->Parent()->Parent());
    if (!device) return false;
    cParams::PropertyRef property;
    bool found = false;
    Parameters()->FetchLmoCp(Cp, kCpSection, *D::gobjIniFile, *device->DeviceTemplate(), LonMarkObject, property, &found);
    if (!found || !property) return false;
    std::string raw;
    {
        // The value is read while a RawFormat object on the property exists, and the block ends
        // that object right after the read.
        RawFormat format(*property);
        raw = property->Value();
    }
    Number = param_utilities::Tokenizer().RawBytesToNumber(raw, Bytes);
    return true;
}

// A null argument means the current global object. A target counts as configured only when its
// FptIndex equals qd16_'s and its SwitchType equals this set's SwitchType parameter. Any property
// that cannot be read gives false, while errors from the reads reach the caller.
bool SwitchConfiguration::IsObjectConfigured(lns::LonMarkObject* LonMarkObject) {
    lns::LonMarkObject* object = LonMarkObject ? LonMarkObject : D::gobjLonMarkObject.get();
    if (!object || !qd16_) return false;
    int64_t fpt = 0;
    if (!ObjectCpNumber(*object, "FptIndex", 2, fpt) || fpt != qd16_->FptIndex()) return false;
    int64_t switch_type = 0;
    if (!ObjectCpNumber(*object, "SwitchType", 1, switch_type)) return false;
    const auto own = Parameters()->Parameter1ByteByName("SwitchType");
    return own && switch_type == own->Value();
}

// Only a channel device filters the targets it finds; for any other device NotValidated is left as
// the caller passed it.
void SwitchConfiguration::mobjMultiDevWin_ValidateFoundObject(lns::LonMarkObject& LonMarkObject, bool& NotValidated) {
    const auto device = std::dynamic_pointer_cast<lns::AppDevice>(LonMarkObject.Parent()->Parent()->Parent());
    if (IsQD16()) {
        // A target whose properties cannot be read is not offered, and the log says why: the
        // user looks for it in vain otherwise.
        bool configured = false;
        try {
            configured = IsObjectConfigured(&LonMarkObject);
        } catch (const runtime::AutomationError& error) {
            const std::string text = param_utilities::Tokenizer().FillPlaceholders(
                gLoadResString(kTextTargetNotChecked),
                {runtime::Variant(device ? device->Name() : std::string()), runtime::Variant(LonMarkObject.Name())});
            WriteToLogBox(text + " " + error.Description, colour::Error, true, false, 0);
        }
        // After a caught error configured is still false, so the target is not offered.
        NotValidated = !configured;
    }
    // The status text shows the device being searched, and it runs under ResumeNext so a failure
    // there does not stop the search.
    runtime::ResumeNext([&] {
        if (device) M_Controls::SetStatusText(device->Name());
    });
}

// Takes the source's chosen channel types once, in kChannelPoints order, for CopyingTo to write to
// every target. The push-button maps are kept from being written until CopyFinished releases them.
void SwitchConfiguration::CopyStarting() {
    copy_types_.clear();
    if (IsQD16()) {
        LogTypesHeading();
        for (const auto& typed : kChannelPoints) LogTypedVariable(typed.Point, 0);
        WriteToLogBox("", colour::Plain, true, false, 0);
        for (const auto& typed : kChannelPoints) copy_types_.push_back(SelectedType(typed.TypeList));
    }
    for (const char* name : kNotCopied) SetCopied(name, false);
}

bool SwitchConfiguration::CopyingTo(const std::shared_ptr<lns::LonMarkObject>& Target,
                                    const std::shared_ptr<lns::AppDevice>& Device) {
    // Drops any transaction still held from the previous target.
    target_transaction_.reset();
    // When the source is no channel, copy_types_ is empty, so 0 != 3 lets the target take the set
    // without type writes.
    if (!IsQD16() || copy_types_.size() != std::size(kChannelPoints)) return true;
    if (!Device || !IsQD16(Device)) return true;
    if (!D::gobjIniFile) runtime::RaiseAbout(runtime::err::ObjectNotSet, "the plug-in INI file");
    // The transaction stays open past this call, until CopyEndedFor commits it or cancels it
    // depending on whether the target took the set.
    target_transaction_ = std::make_unique<SetTransaction>(Parameters()->System());
    bool written = true;
    // Writing stops at the first type the target refuses.
    for (size_t i = 0; i < copy_types_.size() && written; ++i) {
        written = Points().WriteNvsTypeLmo(*Target, *D::gobjIniFile, kNvSection, copy_types_[i], kStandardProgramId,
                                           kStandardScope, {kChannelPoints[i].Point});
    }
    if (written) return true;
    target_transaction_.reset();
    LogCancelled(kTextTargetTypesCancelled);
    return false;
}

void SwitchConfiguration::CopyEndedFor(const std::shared_ptr<lns::LonMarkObject>& Target,
                                       const std::shared_ptr<lns::AppDevice>& Device, bool Written) {
    if (target_transaction_) {
        if (Written) {
            // A failed commit is not passed on, so the consistency check below still runs.
            runtime::ResumeNext([&] { target_transaction_->Commit(); });
        } else {
            target_transaction_->Cancel();
        }
        target_transaction_.reset();
    }
    // A target that did not take the set was told as such: its types are not checked, which
    // would only tell its failure again.
    if (!Written || !IsQD16() || !Device || !IsQD16(Device) || !D::gobjIniFile) return;
    // Only channel targets that took the set, with an INI file available, have their types checked
    // against their properties.
    std::vector<std::string> names;
    for (const auto& typed : kChannelPoints) names.emplace_back(typed.Point);
    if (!Points().CheckNvTypeCpConsistencyLmo(*Target, *D::gobjIniFile, kNvSection, kStandardProgramId, kStandardScope,
                                              names)) {
        WriteToLogBox(kNvTypeConfigError, colour::Error, true, false, 0);
    }
}

// Drops any transaction left open and lets the button maps be written again.
void SwitchConfiguration::CopyFinished() {
    target_transaction_.reset();
    for (const char* name : kNotCopied) SetCopied(name, true);
}

void SwitchConfiguration::SetCopied(const char* Name, bool Copied) {
    // Copied false sets DontWriteToLns, so the map is left out of the write. ResumeNext keeps a
    // missing parameter from breaking the copy.
    runtime::ResumeNext([&] { Parameters()->ComboBoxParameterByName(Name)->SetDontWriteToLns(!Copied); });
}
