/*
 * Keeps the NV settings page's type lists consistent for the two variants, a channel (cQD16) and a
 * radio receiver. The Adjust methods take the chosen types, priority or input use and keep each
 * value the variant's tables accept, given the values settled before it. A value that is not
 * accepted is replaced by the table's default. Output comes first, then the inputs, then priority
 * or use. The lists are then refilled in that order with the settled values selected, and Changed
 * reports whether any of them differs from what was handed in. Type lists are combo boxes of
 * catalogue names carrying the type id as item data, while priority and input use are combo-box
 * parameters filled with resource texts.
 */
#include <limits>
#include <optional>
#include <string>

#include "framework/host/M_Resources.h"
#include "framework/params/cParamComboBox.h"
#include "framework/params/cParams.h"
#include "framework/host/M_PlugIn_Declarations.h"
#include "libs/lnsutils/KD_NvTypes.h"
#include "libs/pluginutils/table_files.h"
#include "libs/utilities/FormUtility.h"
#include "platform/forms/combo_box.h"
#include "platform/runtime/convert.h"
#include "plugins/switch/SwitchConfiguration.h"
#include "plugins/switch/SwitchWindow.h"
#include "plugins/switch/cQD16.h"
#include "plugins/switch/cRadioReceiver.h"
#include "plugins/switch/switch_controls.h"

namespace decl = M_PlugIn_Declarations;
using namespace switch_controls;
using M_Resources::gLoadResString;

namespace {

constexpr int16_t kPriorityTexts = 1089;  // piece p + 1: priority p
constexpr int16_t kInputUseTexts = 1097;  // piece u + 2: input use u

// A type id handed in from a list: none when it cannot be one ("nothing selected" among them),
// so that the rules take their default instead.
std::optional<int16_t> TypeIdOf(int32_t value) {
    // Anything outside int16_t has no type id: 70000, for example, is above 32767 and gives none,
    // so KeptOrDefault falls back to the default.
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max()) return {};
    return static_cast<int16_t>(value);
}

using List = std::shared_ptr<runtime::Collection>;

// An empty collection, used when a needed type id is out of range, so the list it feeds ends up
// cleared with no items.
List NoList() { return std::make_shared<runtime::Collection>(); }

// `given` when it is a type id that `allowed` accepts, else `fallback()`.
template <class Allowed, class Fallback>
int16_t KeptOrDefault(int32_t given, Allowed allowed, Fallback fallback) {
    const auto type = TypeIdOf(given);
    // `allowed` is only asked about an id that fits int16_t, and `fallback` only runs when that id
    // is missing or refused.
    return type && allowed(*type) ? *type : fallback();
}

}  // namespace

const cQD16* SwitchWindow::ChannelTables() const {
    const auto* configuration = Configuration();
    return configuration ? configuration->QD16().get() : nullptr;
}

const cRadioReceiver* SwitchWindow::ReceiverTables() const {
    const auto* configuration = Configuration();
    return configuration ? configuration->RadioReceiver().get() : nullptr;
}

void SwitchWindow::AdjustNvTypesQD16(int32_t PrimeInputType, int32_t SecInputType, int32_t OutputType,
                                     int32_t Priority, const runtime::Collection& SwitchEvents, bool& Changed) {
    // Cleared first, so an early return for a configuration without channel tables reports no
    // change.
    Changed = false;
    const cQD16* tables = ChannelTables();
    if (!tables) return;
    const cQD16& qd16 = *tables;
    // Output is settled from the switch events alone; every later check is made against this
    // settled output, not against the one handed in.
    const int16_t output = KeptOrDefault(
        OutputType, [&](int16_t t) { return qd16.OutputNvTypeSupportedBySwitchEvents(SwitchEvents, t); },
        [&] { return qd16.DefaultNvTypeOutputBySwitchEvents(SwitchEvents); });
    const int16_t prime = KeptOrDefault(
        PrimeInputType, [&](int16_t t) { return qd16.PrimeInputNvTypeSupportedByOutputNvType(output, t); },
        [&] { return qd16.DefaultNvTypePrimeInputByOutputNvType(output); });
    const int16_t secondary = KeptOrDefault(
        SecInputType, [&](int16_t t) { return qd16.SecInputNvTypeSupportedByOutputNvType(t, output); },
        [&] { return qd16.DefaultNvTypeSecInputByOutputNvTypeAll(output); });
    // Priority is no type id, so it is checked as given, together with the settled secondary type
    // and output.
    const int32_t priority = qd16.SecInputNvTypePriorityOutputNvTypeCombiIsValid(secondary, Priority, output)
                                 ? Priority
                                 : qd16.DefaultSecInputPriorityByNvTypes(secondary, output);
    // Filled in the same dependent order: each list's contents come from the values settled above
    // it.
    FillOutputTypeCBOQD16(SwitchEvents, output);
    FillPrimeInputTypeCBOQD16(output, prime);
    FillSecInputTypeCBOQD16(output, secondary);
    FillSecInputPriorityCBOQD16(secondary, output, priority);
    // The settled values are int16_t and the inputs int32_t, so an input out of that range always
    // counts as changed: OutputType 70000 becomes the default, which differs.
    Changed = output != OutputType || prime != PrimeInputType || secondary != SecInputType || priority != Priority;
}

void SwitchWindow::AdjustNvTypesRadio(int32_t InputType, int32_t OutputType, int32_t InputUse,
                                      const runtime::Collection& SwitchEvents, bool& Changed) {
    Changed = false;
    const cRadioReceiver* tables = ReceiverTables();
    if (!tables) return;
    const cRadioReceiver& radio = *tables;
    // The output must lie in the list both the commands and the receiver allow, not merely in what
    // the commands allow.
    const int16_t output = RadioOutputType(OutputType, SwitchEvents);
    const int16_t input = KeptOrDefault(
        InputType, [&](int16_t t) { return radio.InputNvTypeSupportedByOutputNvType(output, t); },
        [&] { return radio.DefaultNvTypeInputByOutputNvType(output); });
    // The input use is valid only for the settled input and output pair; otherwise that pair's
    // default use is taken.
    const int32_t use = radio.InputNvTypeUseOutputNvTypeCombiIsValid(input, InputUse, output)
                            ? InputUse
                            : radio.DefaultInputUseByNvTypes(input, output);
    FillOutputTypeCBORadio(SwitchEvents, output);
    FillInputTypeCBORadio(output, input);
    FillInputUseCBORadio(input, output, use);
    Changed = output != OutputType || input != InputType || use != InputUse;
}

// Refills only the output list; the input type and input use lists are left as they are.
void SwitchWindow::AdjustOutputNvTypeRadio(int32_t OutputType, const runtime::Collection& SwitchEvents,
                                           bool& Changed) {
    Changed = false;
    if (!ReceiverTables()) return;
    const int16_t output = RadioOutputType(OutputType, SwitchEvents);
    FillOutputTypeCBORadio(SwitchEvents, output);
    Changed = output != OutputType;
}

int16_t SwitchWindow::RadioOutputType(int32_t OutputType, const runtime::Collection& SwitchEvents) const {
    // The list offers only what the receiver itself has: a type outside it is no choice, and the
    // default is the first the list offers.
    const auto offered = RadioOutputTypes(SwitchEvents);
    return KeptOrDefault(
        OutputType, [&](int16_t t) { return cRadioReceiver::ElementExists(*offered, runtime::Variant(t)); },
        [&] { return table_files::DefaultOf(*offered).ToInt16(); });
}

// Keeps the order of the command-based list, dropping each type the receiver's own list lacks.
// Without receiver tables the result is empty.
std::shared_ptr<runtime::Collection> SwitchWindow::RadioOutputTypes(const runtime::Collection& SwitchEvents) const {
    auto offered = std::make_shared<runtime::Collection>();
    const cRadioReceiver* tables = ReceiverTables();
    if (!tables) return offered;
    const cRadioReceiver& radio = *tables;
    const auto own = radio.SupportedNvTypesOutput();
    const auto by_commands = radio.SupportedNvTypesOutputBySwitchEvents(SwitchEvents);
    for (const auto& type : *by_commands) {
        if (cRadioReceiver::ElementExists(*own, type)) offered->Add(type);
    }
    return offered;
}

void SwitchWindow::FillOutputTypeCBOQD16(const runtime::Collection& SwitchEvents, int32_t Selected) {
    const cQD16* qd16 = ChannelTables();
    if (!qd16) return;
    const List types = qd16->SupportedNvTypesOutputBySwitchEvents(SwitchEvents);
    FillTypeList(kOutputTypeList, *types, Selected);
}

void SwitchWindow::FillPrimeInputTypeCBOQD16(int32_t OutputType, int32_t Selected) {
    const cQD16* qd16 = ChannelTables();
    if (!qd16) return;
    const auto output = TypeIdOf(OutputType);
    // An output id out of range leaves the list empty rather than asking the tables.
    const List types = output ? qd16->SupportedNvTypesPrimeInputByOutputNvType(*output) : NoList();
    FillTypeList(kPrimeInputTypeList, *types, Selected);
}

void SwitchWindow::FillSecInputTypeCBOQD16(int32_t OutputType, int32_t Selected) {
    const cQD16* qd16 = ChannelTables();
    if (!qd16) return;
    const auto output = TypeIdOf(OutputType);
    const List types = output ? qd16->SupportedNvTypesSecInputByOutputNvTypeAll(*output) : NoList();
    FillTypeList(kSecInputTypeList, *types, Selected);
}

void SwitchWindow::FillSecInputPriorityCBOQD16(int32_t SecInputType, int32_t OutputType, int32_t Selected) {
    const cQD16* qd16 = ChannelTables();
    if (!qd16) return;
    const auto secondary = TypeIdOf(SecInputType);
    const auto output = TypeIdOf(OutputType);
    const List priorities =
        secondary && output ? qd16->SupportedPrioritiesSecInputByNvTypes(*secondary, *output) : NoList();
    // With a first piece of 1, priority 0 loads piece 1 of kPriorityTexts and priority 3 loads
    // piece 4.
    FillChoiceParameter("SecInputPriority", kPriorityTexts, 1, *priorities, Selected);
}

void SwitchWindow::FillOutputTypeCBORadio(const runtime::Collection& SwitchEvents, int32_t Selected) {
    // Only what the commands and the receiver's own profile both allow.
    if (!ReceiverTables()) return;
    FillTypeList(kOutputTypeList, *RadioOutputTypes(SwitchEvents), Selected);
}

void SwitchWindow::FillInputTypeCBORadio(int32_t OutputType, int32_t Selected) {
    const cRadioReceiver* radio = ReceiverTables();
    if (!radio) return;
    const auto output = TypeIdOf(OutputType);
    const List types = output ? radio->SupportedNvTypesInputByOutputNvType(*output) : NoList();
    FillTypeList(kRadioInputTypeList, *types, Selected);
}

void SwitchWindow::FillInputUseCBORadio(int32_t InputType, int32_t OutputType, int32_t Selected) {
    const cRadioReceiver* radio = ReceiverTables();
    if (!radio) return;
    const auto input = TypeIdOf(InputType);
    const auto output = TypeIdOf(OutputType);
    const List uses = input && output ? radio->SupportedInputUsesByNvTypes(*input, *output) : NoList();
    // With a first piece of 2, input use 0 loads piece 2 of kInputUseTexts.
    FillChoiceParameter("InputUse", kInputUseTexts, 2, *uses, Selected);
}

void SwitchWindow::FillNvTypeCBO(forms::ComboBox& ComboBox, const runtime::Collection& NvTypeIds) {
    // The type catalogue is made on first use and kept for every later fill.
    if (!nv_types_) nv_types_ = std::make_shared<KD_NvTypes>();
    for (const auto& item : NvTypeIds) {
        // The id is read as a double and converted with runtime::CInt before it is looked up.
        const int16_t type = runtime::CInt(item.ToDouble());
        std::string name;
        if (!nv_types_->KD_GetSNVTypeScaleProperties(type, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                     &name)) {
            continue;  // a type the catalogue does not know cannot be chosen
        }
        ComboBox.AddItem(name);
        // The id rides along as item data on the entry just added, so selecting by id finds the
        // right name.
        ComboBox.SetItemData(ComboBox.NewIndex(), type);
    }
}

void SwitchWindow::FillTypeList(int16_t Index, const runtime::Collection& NvTypeIds, int32_t Selected) {
    auto& list = Item<forms::ComboBox>("ComboBox", Index);
    // Cleared first so that a refill replaces the entries instead of appending to them.
    list.Clear();
    FillNvTypeCBO(list, NvTypeIds);
    // Selection goes by item data, so Selected is a type id, not a list position.
    decl::gobjFormUtility->SelectComboItem(list, Selected);
}

void SwitchWindow::FillChoiceParameter(const char* Name, int16_t TextId, int16_t FirstPiece,
                                       const runtime::Collection& Values, int32_t Selected) {
    // The parameter is looked up by name in the configuration's parameter set, and its list is
    // rebuilt from the given values.
    auto parameter = Configuration()->Parameters()->ComboBoxParameterByName(Name);
    parameter->ClearComboBox();
    for (const auto& item : Values) {
        const int32_t value = item.ToInt32();
        // The text piece is value + FirstPiece narrowed to int16_t; the item's data stays the raw
        // value.
        parameter->AddComboBoxItem(gLoadResString(TextId, static_cast<int16_t>(value + FirstPiece)), value);
    }
    // The value the parameter holds already is only shown again: it is no change of the device.
    if (parameter->Value() == Selected) parameter->SetComboBox();
    else parameter->SetValue(Selected);
}
