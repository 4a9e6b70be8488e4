/*
 * Answers a radio receiver channel's rules from the function profile table and registers them as
 * callable by name through automation dispatch. The constructor points two table readers at their
 * files and only then registers the members, so every registered call finds both tables named.
 * profiles_ points at the function profile table, senders_ at the radio devices table in the
 * program directory. Queries come in pairs, one taking a profile index and one using fpt_index_,
 * which the "FptIndex" property sets; the checks build a list and test membership with
 * ElementExists. Each call reads the table again, and a command argument that holds no collection
 * is treated as an empty one.
 */
#include "plugins/switch/cRadioReceiver.h"

#include <string>

#include "libs/inifile/vq_inifil.h"
#include "libs/pluginutils/table_files.h"
#include "platform/files/program_dir.h"
#include "platform/runtime/convert.h"

namespace tf = table_files;

namespace {

// Section mapping each profile string to the number of radio channels it uses.
constexpr const char* kFpts = "FPTs";

// Dispatch ids follow the members' order on the class's interface.
constexpr automation::DispId kExpertMode = 1;
constexpr automation::DispId kElementExists = 40;
constexpr automation::DispId kUsedRfChannelsBySupportedFpt = 41;
// First id of a run handed out with id++ in AddMembers, so inserting or moving a registration
// there shifts the id of every later member; in this order FptIndex is 47 and
// OutputNvTypeIsValidBySwitchEvents is 66.
constexpr automation::DispId kSupportedNvTypesOutputBySwitchEvents = 44;

// Per-profile sections are named by the profile number in decimal, so Section(5) is "5".
std::string Section(int32_t index) { return std::to_string(index); }
// Builds a numbered key: Key("InputValueTypesByOutputValueType_", 83) gives
// "InputValueTypesByOutputValueType_83".
std::string Key(const char* prefix, int32_t number) { return prefix + std::to_string(number); }

// A whole number written with an optional sign: the only text an input use is read from.
bool IsWholeNumber(const std::string& text) {
    // Skips one leading sign, so "-12" and "+3" pass; "" and a lone "-" fail at the next test, and
    // "1.5" or " 7" fail on the first character that is not a digit.
    size_t at = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    if (at == text.size()) return false;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9') return false;
    }
    return true;
}

}  // namespace

cRadioReceiver::cRadioReceiver()
    : cRadioReceiver(tf::TableDirectory() + std::string(tf::kFunctionProfileTable),
                     tf::RadioDevicesTablePath(files::ProgramDir())) {}

cRadioReceiver::cRadioReceiver(const std::string& profile_table, const std::string& sender_table)
    : senders_(std::make_unique<VQ_IniFil>()), profiles_(std::make_unique<VQ_IniFil>()) {
    // Both readers are given their files here, before the registrations below can hand out any
    // call that reads them.
    profiles_->IniFilename(profile_table);
    senders_->IniFilename(sender_table);
    // This class's members are registered first, the sender members after them.
    AddMembers();
    AddSenderMembers();
}

cRadioReceiver::~cRadioReceiver() = default;

bool cRadioReceiver::ElementExists(const runtime::Collection& col, const runtime::Variant& Value) {
    // Static, so the automation method can call it without going through an object; the value is
    // matched as the Variant given.
    return tf::ElementExists(col, Value);
}

uint8_t cRadioReceiver::UsedRfChannelsBySupportedFpt(const std::string& SupportedFptString) const {
    // The profile string itself is the key in "FPTs"; a value above 255 does not fit the byte.
    return tf::ByteOf(tf::ReadScalar(*profiles_, kFpts, SupportedFptString));
}

cRadioReceiver::List cRadioReceiver::SupportedNvTypesOutputBySwitchEvents(
    const runtime::Collection& SwitchEvents) const {
    return tf::SupportedNvTypesOutputBySwitchEvents(*profiles_, SwitchEvents);
}

bool cRadioReceiver::OutputNvTypeSupportedBySwitchEvents(const runtime::Collection& SwitchEvents,
                                                         int16_t NvTypeId) const {
    // Wraps the id in a Variant so it is matched against the collection's entries.
    return ElementExists(*SupportedNvTypesOutputBySwitchEvents(SwitchEvents), runtime::Variant(NvTypeId));
}

int16_t cRadioReceiver::DefaultNvTypeOutputBySwitchEvents(const runtime::Collection& SwitchEvents) const {
    // An empty output list, for commands that no type fits, raises an error instead of giving a
    // default.
    return tf::DefaultOf(*SupportedNvTypesOutputBySwitchEvents(SwitchEvents)).ToInt16();
}

cRadioReceiver::List cRadioReceiver::SupportedNvUsageTypesInput() const {
    return SupportedNvUsageTypesInputByFptIndex(fpt_index_);
}

int16_t cRadioReceiver::DefaultNvTypeInput() const { return DefaultNvTypeInputByFptIndex(fpt_index_); }

int16_t cRadioReceiver::DefaultNvTypeInputByFptIndex(int32_t Index) const {
    return tf::IntegerOf(tf::ReadScalar(*profiles_, Section(Index), "InputValueDefaultType"));
}

int16_t cRadioReceiver::DefaultNvTypeOutput() const { return DefaultNvTypeOutputByFptIndex(fpt_index_); }

int16_t cRadioReceiver::DefaultNvTypeOutputByFptIndex(int32_t Index) const {
    return tf::IntegerOf(tf::ReadScalar(*profiles_, Section(Index), "OutputValueDefaultType"));
}

cRadioReceiver::List cRadioReceiver::SupportedNvTypesInput() const {
    return SupportedNvTypesInputByFptIndex(fpt_index_);
}

cRadioReceiver::List cRadioReceiver::SupportedNvTypesOutput() const {
    return SupportedNvTypesOutputByFptIndex(fpt_index_);
}

cRadioReceiver::List cRadioReceiver::SupportedNvTypesInputByFptIndexAndOutputNvType(int32_t Index,
                                                                                    int16_t NvTypeId) const {
    // Every profile here uses the per-output-type key, with no combined-profile switch as in the
    // controller.
    return tf::ReadTypeList(*profiles_, Section(Index), Key("InputValueTypesByOutputValueType_", NvTypeId));
}

cRadioReceiver::List cRadioReceiver::SupportedNvTypesInputByOutputNvType(int16_t NvTypeId) const {
    return SupportedNvTypesInputByFptIndexAndOutputNvType(fpt_index_, NvTypeId);
}

bool cRadioReceiver::InputNvTypeSupportedByOutputNvType(int16_t OutputNvTypeId, int16_t NvTypeId) const {
    return ElementExists(*SupportedNvTypesInputByOutputNvType(OutputNvTypeId), runtime::Variant(NvTypeId));
}

int16_t cRadioReceiver::DefaultNvTypeInputByOutputNvType(int16_t NvTypeId) const {
    return tf::DefaultOf(*SupportedNvTypesInputByOutputNvType(NvTypeId)).ToInt16();
}

cRadioReceiver::List cRadioReceiver::SupportedNvTypesInputByFptIndexAndOutputNvTypeAndInputUse(
    int32_t Index, int16_t NvTypeId, int32_t InputUse) const {
    // Key example: output type 83 with input use 2 reads
    // "InputValueTypesByOutputValueTypeAndNviUsageType_83_2".
    return tf::ReadTypeList(*profiles_, Section(Index),
                            Key("InputValueTypesByOutputValueTypeAndNviUsageType_", NvTypeId) + "_" +
                                std::to_string(InputUse));
}

cRadioReceiver::List cRadioReceiver::SupportedNvTypesInputByOutputNvTypeAndInputUse(int16_t NvTypeId,
                                                                                    int32_t InputUse) const {
    return SupportedNvTypesInputByFptIndexAndOutputNvTypeAndInputUse(fpt_index_, NvTypeId, InputUse);
}

cRadioReceiver::List cRadioReceiver::SupportedInputUsesByNvTypes(int16_t InputSnvtId, int16_t OutputSnvtId) const {
    auto uses = std::make_shared<runtime::Collection>();
    // Tries every input use from NU_NUL to NU_LOGICAL_AND in ascending order, one table read each,
    // keeping those whose list names the input type under the output type.
    for (int32_t use = NU_NUL; use <= NU_LOGICAL_AND; ++use) {
        if (ElementExists(*SupportedNvTypesInputByOutputNvTypeAndInputUse(OutputSnvtId, use),
                          runtime::Variant(InputSnvtId))) {
            uses->Add(runtime::Variant(use));
        }
    }
    return uses;
}

bool cRadioReceiver::InputNvTypeUseOutputNvTypeCombiIsValid(int16_t InputSnvtId, int32_t InputUse,
                                                            int16_t OutputSnvtId) const {
    // Built from SupportedInputUsesByNvTypes, so the current profile's "NviUsageTypes" list plays
    // no part in the check.
    return ElementExists(*SupportedInputUsesByNvTypes(InputSnvtId, OutputSnvtId), runtime::Variant(InputUse));
}

int32_t cRadioReceiver::DefaultInputUseByNvTypes(int16_t InputSnvtId, int16_t OutputSnvtId) const {
    // An input and output pair that no use accepts gives an empty list and an error.
    return tf::DefaultOf(*SupportedInputUsesByNvTypes(InputSnvtId, OutputSnvtId)).ToInt32();
}

int32_t cRadioReceiver::DefaultInputUseByFptIndex(int32_t Index) const {
    const std::string text = tf::ReadScalar(*profiles_, Section(Index), "NviUsageDefaultType");
    // A missing key, or any text that is not a whole number such as "1.5" or empty, yields NU_NUL
    // instead of an error.
    if (!IsWholeNumber(text)) return NU_NUL;
    return tf::LongOf(text);
}

bool cRadioReceiver::NvTypesCombiIsValidBySwitchEvents(const runtime::Collection& SwitchEvents, int32_t,
                                                       int16_t, int16_t OutputNvTypeId) const {
    return OutputNvTypeSupportedBySwitchEvents(SwitchEvents, OutputNvTypeId);
}

bool cRadioReceiver::OutputNvTypeIsValidBySwitchEvents(const runtime::Collection& SwitchEvents,
                                                       int16_t OutputNvTypeId) const {
    return OutputNvTypeSupportedBySwitchEvents(SwitchEvents, OutputNvTypeId);
}

cRadioReceiver::List cRadioReceiver::SupportedNvUsageTypesInputByFptIndex(int32_t Index) const {
    // Read as a list of long numbers from the profile's section, apart from any type.
    return tf::ReadLongList(*profiles_, Section(Index), "NviUsageTypes");
}

cRadioReceiver::List cRadioReceiver::SupportedNvTypesInputByFptIndex(int32_t Index) const {
    return tf::ReadTypeList(*profiles_, Section(Index), "InputValueTypes");
}

cRadioReceiver::List cRadioReceiver::SupportedNvTypesOutputByFptIndex(int32_t Index) const {
    return tf::ReadTypeList(*profiles_, Section(Index), "OutputValueTypes");
}

void cRadioReceiver::AddMembers() {
    using runtime::Variant;
    using Args = std::span<Variant>;
    // Yields null when the argument does not hold a collection.
    auto events = [](const Variant& v) { return runtime::ObjectAs<runtime::Collection>(v); };
    // Replaces null with a new empty collection, so the command-based methods can dereference the
    // result and answer as for no commands.
    auto events_or_empty = [events](const Variant& v) {
        auto c = events(v);
        return c ? c : std::make_shared<runtime::Collection>();
    };
    // The getter ignores its argument; the setter converts any assigned Variant with ToBool.
    AddProperty(
        "ExpertMode", kExpertMode, [this](auto) { return Variant(ExpertMode); },
        [this](auto, const Variant& value) { ExpertMode = value.ToBool(); });
    AddMethod("ElementExists", kElementExists, [](Args a) {
        auto col = runtime::ObjectAs<runtime::Collection>(automation::Argument(a, 0));
        // A first argument that is not a collection answers False rather than failing.
        return Variant(col ? ElementExists(*col, automation::Argument(a, 1)) : false);
    });
    AddMethod("UsedRfChannelsBySupportedFpt", kUsedRfChannelsBySupportedFpt,
              [this](Args a) { return Variant(UsedRfChannelsBySupportedFpt(automation::Argument(a, 0).ToString())); });
    // Each id++ passes the current value and then advances it, so the registrations below take
    // consecutive ids in written order.
    automation::DispId id = kSupportedNvTypesOutputBySwitchEvents;
    AddMethod("SupportedNvTypesOutputBySwitchEvents", id++,
              [=, this](Args a) { return Variant(SupportedNvTypesOutputBySwitchEvents(*events_or_empty(automation::Argument(a, 0)))); });
    AddMethod("OutputNvTypeSupportedBySwitchEvents", id++, [=, this](Args a) {
        return Variant(OutputNvTypeSupportedBySwitchEvents(*events_or_empty(automation::Argument(a, 0)), automation::Argument(a, 1).ToInt16()));
    });
    AddMethod("DefaultNvTypeOutputBySwitchEvents", id++,
              [=, this](Args a) { return Variant(DefaultNvTypeOutputBySwitchEvents(*events_or_empty(automation::Argument(a, 0)))); });
    AddProperty(
        "FptIndex", id++, [this](auto) { return Variant(fpt_index_); },
        [this](auto, const Variant& value) { fpt_index_ = runtime::CLng(value); });
    AddMethod("SupportedNvUsageTypesInput", id++, [this](Args) { return Variant(SupportedNvUsageTypesInput()); });
    AddMethod("DefaultNvTypeInput", id++, [this](Args) { return Variant(DefaultNvTypeInput()); });
    AddMethod("DefaultNvTypeInputByFptIndex", id++,
              [this](Args a) { return Variant(DefaultNvTypeInputByFptIndex(automation::Argument(a, 0).ToInt32())); });
    AddMethod("DefaultNvTypeOutput", id++, [this](Args) { return Variant(DefaultNvTypeOutput()); });
    AddMethod("DefaultNvTypeOutputByFptIndex", id++,
              [this](Args a) { return Variant(DefaultNvTypeOutputByFptIndex(automation::Argument(a, 0).ToInt32())); });
    AddMethod("SupportedNvTypesInput", id++, [this](Args) { return Variant(SupportedNvTypesInput()); });
    AddMethod("SupportedNvTypesOutput", id++, [this](Args) { return Variant(SupportedNvTypesOutput()); });
    AddMethod("SupportedNvTypesInputByFptIndexAndOutputNvType", id++, [this](Args a) {
        return Variant(SupportedNvTypesInputByFptIndexAndOutputNvType(automation::Argument(a, 0).ToInt32(), automation::Argument(a, 1).ToInt16()));
    });
    AddMethod("SupportedNvTypesInputByOutputNvType", id++,
              [this](Args a) { return Variant(SupportedNvTypesInputByOutputNvType(automation::Argument(a, 0).ToInt16())); });
    AddMethod("InputNvTypeSupportedByOutputNvType", id++, [this](Args a) {
        return Variant(InputNvTypeSupportedByOutputNvType(automation::Argument(a, 0).ToInt16(), automation::Argument(a, 1).ToInt16()));
    });
    AddMethod("DefaultNvTypeInputByOutputNvType", id++,
              [this](Args a) { return Variant(DefaultNvTypeInputByOutputNvType(automation::Argument(a, 0).ToInt16())); });
    AddMethod("SupportedNvTypesInputByFptIndexAndOutputNvTypeAndInputUse", id++, [this](Args a) {
        return Variant(
            SupportedNvTypesInputByFptIndexAndOutputNvTypeAndInputUse(automation::Argument(a, 0).ToInt32(), automation::Argument(a, 1).ToInt16(), automation::Argument(a, 2).ToInt32()));
    });
    AddMethod("SupportedNvTypesInputByOutputNvTypeAndInputUse", id++, [this](Args a) {
        return Variant(SupportedNvTypesInputByOutputNvTypeAndInputUse(automation::Argument(a, 0).ToInt16(), automation::Argument(a, 1).ToInt32()));
    });
    AddMethod("SupportedInputUsesByNvTypes", id++,
              [this](Args a) { return Variant(SupportedInputUsesByNvTypes(automation::Argument(a, 0).ToInt16(), automation::Argument(a, 1).ToInt16())); });
    AddMethod("InputNvTypeUseOutputNvTypeCombiIsValid", id++, [this](Args a) {
        return Variant(InputNvTypeUseOutputNvTypeCombiIsValid(automation::Argument(a, 0).ToInt16(), automation::Argument(a, 1).ToInt32(), automation::Argument(a, 2).ToInt16()));
    });
    AddMethod("DefaultInputUseByNvTypes", id++,
              [this](Args a) { return Variant(DefaultInputUseByNvTypes(automation::Argument(a, 0).ToInt16(), automation::Argument(a, 1).ToInt16())); });
    AddMethod("DefaultInputUseByFptIndex", id++,
              [this](Args a) { return Variant(DefaultInputUseByFptIndex(automation::Argument(a, 0).ToInt32())); });
    AddMethod("NvTypesCombiIsValidBySwitchEvents", id++, [=, this](Args a) {
        // Arguments 1 to 3 are still converted and passed, although the called method checks only
        // the output type in argument 3.
        return Variant(NvTypesCombiIsValidBySwitchEvents(*events_or_empty(automation::Argument(a, 0)), automation::Argument(a, 1).ToInt32(), automation::Argument(a, 2).ToInt16(),
                                                         automation::Argument(a, 3).ToInt16()));
    });
    AddMethod("OutputNvTypeIsValidBySwitchEvents", id++, [=, this](Args a) {
        // Same answer as NvTypesCombiIsValidBySwitchEvents, but with only the commands and the
        // output type as arguments.
        return Variant(OutputNvTypeIsValidBySwitchEvents(*events_or_empty(automation::Argument(a, 0)), automation::Argument(a, 1).ToInt16()));
    });
}
