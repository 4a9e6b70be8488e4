/*
 * Answers the rules of one controller channel by reading the controller module table. Module data
 * comes from the "Modules" section, terminal counts per profile string from "FPTs", and
 * per-profile type, priority and default keys from a section named by the profile number. Most
 * questions come in pairs: one takes an explicit profile index, the other uses the stored
 * fpt_index_. The checks build the matching list and test membership with Holds. Nothing is kept
 * between calls; each call reads the table again, so answers follow FptIndex and ExpertMode as
 * they stand at that moment. Only kCombinedProfile switches the input lookups to keys that also
 * carry the output type.
 */
#include "plugins/switch/cQD16.h"

#include <array>
#include <cmath>
#include <string>

#include "libs/inifile/vq_inifil.h"
#include "libs/pluginutils/table_files.h"
#include "platform/runtime/convert.h"

namespace tf = table_files;

namespace {

// Section holding per-module-type keys suffixed with the type's number, such as "ChannelCount_8".
constexpr const char* kModules = "Modules";
// Section mapping each profile string to the number of terminals it uses.
constexpr const char* kFpts = "FPTs";
// The one profile whose inputs' types follow the output's type.
constexpr int32_t kCombinedProfile = 21201;

// The order in which the tool offers the module types; MT_YC4 and MT_YC8 are never offered.
constexpr std::array<eKivonModuleType, 19> kOfferedModuleTypes = {
    MT_ZT4, MT_ZT4_10V, MT_ZT8, MT_ZT8_10V, MT_HN2, MT_HN4, MT_HN4_DC, MT_HN4_DMI, MT_KX16, MT_KX8,
    MT_WF2, MT_WF4, MT_RV4, MT_RV8, MT_PW4, MT_JM8, MT_RV2, MT_HN3, MT_KX4};

// Builds a numbered key: Key("ChannelCount_", MT_KX16) gives "ChannelCount_1", since the enum
// converts to its number.
std::string Key(const char* prefix, int32_t number) { return prefix + std::to_string(number); }
// Per-profile sections are named by the profile number in decimal, so Section(5) is "5".
std::string Section(int32_t index) { return std::to_string(index); }

// Dereferences the list, so callers must pass a non-null collection; the value is wrapped in a
// Variant before the lookup.
bool Holds(const cQD16::List& list, int32_t value) {
    return tf::ElementExists(*list, runtime::Variant(value));
}

}  // namespace

// Delegates to the path constructor with the table directory joined to the controller module
// table's name.
cQD16::cQD16() : cQD16(tf::TableDirectory() + std::string(tf::kControllerModuleTable)) {}

// The reader is created before any query can run, and every query below goes through table_; only
// the file name is set here.
cQD16::cQD16(const std::string& table_path) : table_(std::make_unique<VQ_IniFil>()) {
    table_->IniFilename(table_path);
}

// Defined here rather than in the header because VQ_IniFil is only forward-declared there, and the
// unique_ptr needs the complete type to delete it.
cQD16::~cQD16() = default;

uint8_t cQD16::ChannelCountByModuleType(eKivonModuleType ModuleType) const {
    // A table number above 255 does not fit the byte and surfaces as an error rather than being
    // cut down.
    return tf::ByteOf(tf::ReadScalar(*table_, kModules, Key("ChannelCount_", ModuleType)));
}

uint8_t cQD16::TerminalsPerChannelByModuleType(eKivonModuleType ModuleType) const {
    return tf::ByteOf(tf::ReadScalar(*table_, kModules, Key("TerminalsPerChannel_", ModuleType)));
}

bool cQD16::SupportsDimmingByModuleType(eKivonModuleType ModuleType) const {
    // Any positive number counts as dimming; 0, a negative number or a missing key means none.
    return tf::Number(tf::ReadScalar(*table_, kModules, Key("Dimming_", ModuleType))) > 0;
}

cQD16::List cQD16::SupportedFptsByModuleType(eKivonModuleType ModuleType) const {
    auto fpts = tf::ReadList(*table_, kModules, Key("FPTs_", ModuleType), tf::ListItems::Texts);
    // ExpertMode is read at call time, so changing it alters the next answer without reloading
    // anything.
    if (ExpertMode) {
        const auto expert = tf::ReadList(*table_, kModules, Key("FPTsEx_", ModuleType), tf::ListItems::Texts);
        // Expert profiles are added after the regular ones with Add, so a profile named under both
        // keys appears twice.
        for (const auto& fpt : *expert) fpts->Add(fpt);
    }
    return fpts;
}

std::string cQD16::DefaultFptByModuleType(eKivonModuleType ModuleType) const {
    // Goes through SupportedFptsByModuleType, so in expert mode the default is chosen from the
    // list that includes the expert profiles; an empty list raises an error instead of returning
    // text.
    return tf::DefaultOf(*SupportedFptsByModuleType(ModuleType)).ToString();
}

uint8_t cQD16::UsedTerminalsBySupportedFpt(const std::string& SupportedFpt) const {
    return tf::ByteOf(tf::ReadScalar(*table_, kFpts, SupportedFpt));
}

uint8_t cQD16::UsedChannelsByModuleTypeAndSupportedFpt(eKivonModuleType ModuleType,
                                                       const std::string& SupportedFpt) const {
    // Read first because it is the divisor below.
    const uint8_t per_channel = TerminalsPerChannelByModuleType(ModuleType);
    // A module type the table gives no terminals per channel holds no profile at all.
    if (per_channel == 0) return 0;
    // Adding 0.49 before the byte conversion rounds up only fractions from 0.51 on: 3 terminals at
    // 2 per channel give 1.5 + 0.49 = 1.99, so 2 channels, while 4 terminals give 2.0 + 0.49 =
    // 2.49, still 2.
    const double channels = static_cast<double>(UsedTerminalsBySupportedFpt(SupportedFpt)) / per_channel + 0.49;
    return runtime::CByte(channels);
}

bool cQD16::ModuleChannelSupportsFpt(eKivonModuleType ModuleType, int32_t Channel,
                                     const std::string& SupportedFpt) const {
    const int32_t count = ChannelCountByModuleType(ModuleType);
    // The terminals check here refuses such a module type outright, before the placement rules
    // below can run with 0 channels used.
    if (Channel > count || TerminalsPerChannelByModuleType(ModuleType) == 0) return false;
    const int32_t used = UsedChannelsByModuleTypeAndSupportedFpt(ModuleType, SupportedFpt);
    // Counts the channels from Channel to the last one inclusive: on 8 channels, channel 7 leaves
    // 2, enough for a two-channel profile but not for a three-channel one.
    const bool room = count - Channel + 1 >= used;
    // Single-channel profiles, and every profile on MT_JM8, may start at any channel with room.
    if (ModuleType == MT_JM8 || used <= 1) return room;
    // Multi-channel profiles must start a block: with 2 channels used, channels 1, 3, 5 and 7 pass
    // (remainder 1) and the even ones fail; with 3 used on 8 channels, only 1 and 4 pass, since 7
    // has just 2 left.
    return room && Channel % used == 1;
}

cQD16::List cQD16::SupportedNvTypesOutputBySwitchEvents(const runtime::Collection& SwitchEvents) const {
    // The lookup lives in table_files and is given this object's table.
    return tf::SupportedNvTypesOutputBySwitchEvents(*table_, SwitchEvents);
}

cQD16::List cQD16::SupportedModuleTypes() const {
    auto types = std::make_shared<runtime::Collection>();
    // Walks the fixed offer order, so the result keeps that order whatever the enum's numbering;
    // each step reads one type's profile list again, which also follows ExpertMode.
    for (const eKivonModuleType type : kOfferedModuleTypes) {
        // Stores the type as its number so callers can compare it with the enum values.
        if (Holds(SupportedFptsByModuleType(type), fpt_index_)) types->Add(runtime::Variant(int32_t{type}));
    }
    return types;
}

int16_t cQD16::DefaultNvTypePrimeInput() const { return DefaultNvTypePrimeInputByFptIndex(fpt_index_); }

int16_t cQD16::DefaultNvTypePrimeInputByFptIndex(int32_t Index) const {
    return tf::IntegerOf(tf::ReadScalar(*table_, Section(Index), "InputPrimeValueDefaultType"));
}

cQD16::List cQD16::SupportedNvTypesPrimeInput() const { return SupportedNvTypesPrimeInputByFptIndex(fpt_index_); }

int16_t cQD16::DefaultNvTypeSecInput() const { return DefaultNvTypeSecInputByFptIndex(fpt_index_); }

int16_t cQD16::DefaultNvTypeSecInputByOutputNvTypeAll(int16_t OutputType) const {
    // For profiles other than kCombinedProfile the list ignores OutputType and is the union over
    // all priorities.
    return tf::DefaultOf(*SupportedNvTypesSecInputByOutputNvTypeAll(OutputType)).ToInt16();
}

int16_t cQD16::DefaultNvTypeSecInputByFptIndex(int32_t Index) const {
    return tf::IntegerOf(tf::ReadScalar(*table_, Section(Index), "InputSecValueDefaultType"));
}

cQD16::List cQD16::SupportedNvTypesSecInput(int32_t Priority) const {
    return SupportedNvTypesSecInputByFptIndex(fpt_index_, Priority);
}

cQD16::List cQD16::SupportedNvTypesSecInputAll() const { return SupportedNvTypesSecInputAllByFptIndex(fpt_index_); }

cQD16::List cQD16::SupportedPrioritiesSecInput() const {
    // Read directly from the current section, apart from any type;
    // SupportedPrioritiesSecInputByNvType instead derives priorities from the per-priority type
    // lists.
    return tf::ReadLongList(*table_, Section(fpt_index_), "Priorities");
}

cQD16::List cQD16::SupportedPrioritiesSecInputByNvType(int16_t SecInputType) const {
    auto priorities = std::make_shared<runtime::Collection>();
    // Tries each priority from 0 to 7 in ascending order, one table read each, so the result is
    // ascending and holds only priorities whose list names the type.
    for (int32_t p = PRIO_AUTO; p <= PRIO_SAFETY; ++p) {
        if (Holds(SupportedNvTypesSecInput(p), SecInputType)) priorities->Add(runtime::Variant(p));
    }
    return priorities;
}

cQD16::List cQD16::SupportedPrioritiesSecInputByNvTypes(int16_t SecInputType, int16_t OutputType) const {
    // Only the combined profile has per-output-type lists; every other profile falls back to the
    // per-priority lists, and OutputType plays no part.
    if (fpt_index_ != kCombinedProfile) return SupportedPrioritiesSecInputByNvType(SecInputType);
    auto priorities = std::make_shared<runtime::Collection>();
    for (int32_t p = PRIO_AUTO; p <= PRIO_SAFETY; ++p) {
        if (Holds(SupportedNvTypesSecInputByOutputNvTypeAndPriority(OutputType, p), SecInputType)) {
            priorities->Add(runtime::Variant(p));
        }
    }
    return priorities;
}

uint8_t cQD16::DefaultSecInputPriorityByFptIndex(int32_t Index) const {
    return tf::ByteOf(tf::ReadScalar(*table_, Section(Index), "PriorityDefault"));
}

uint8_t cQD16::DefaultSecInputPriorityByNvTypes(int16_t SecInputType, int16_t OutputType) const {
    // The priority list is built from the types, so an input type that no priority accepts gives
    // an empty list and an error instead of a default.
    return tf::DefaultOf(*SupportedPrioritiesSecInputByNvTypes(SecInputType, OutputType)).ToByte();
}

bool cQD16::SecInputNvTypePriorityCombiIsValid(int16_t SecInputType, int32_t Priority) const {
    // Valid means the priority is among those whose type list names the type in the current
    // profile, not merely listed under "Priorities".
    return Holds(SupportedPrioritiesSecInputByNvType(SecInputType), Priority);
}

bool cQD16::SecInputNvTypePriorityOutputNvTypeCombiIsValid(int16_t SecInputType, int32_t Priority,
                                                           int16_t OutputType) const {
    return Holds(SupportedPrioritiesSecInputByNvTypes(SecInputType, OutputType), Priority);
}

bool cQD16::SecInputNvTypeSupportedByOutputNvType(int16_t SecInputType, int16_t OutputType) const {
    return Holds(SupportedNvTypesSecInputByOutputNvTypeAll(OutputType), SecInputType);
}

bool cQD16::SecInputNvTypeSupported(int16_t Type) const { return Holds(SupportedNvTypesSecInputAll(), Type); }

int16_t cQD16::DefaultNvTypeOutput() const { return DefaultNvTypeOutputByFptIndex(fpt_index_); }

int16_t cQD16::DefaultNvTypeOutputByFptIndex(int32_t Index) const {
    return tf::IntegerOf(tf::ReadScalar(*table_, Section(Index), "OutputValueDefaultType"));
}

cQD16::List cQD16::SupportedNvTypesOuput() const { return SupportedNvTypesOutputByFptIndex(fpt_index_); }

bool cQD16::PrimeInputNvTypeSupportedByFptIndex(int32_t Index, int16_t Type) const {
    return Holds(SupportedNvTypesPrimeInputByFptIndex(Index), Type);
}

bool cQD16::SecInputNvTypeSupportedByFptIndex(int32_t Index, int16_t Type) const {
    return Holds(SupportedNvTypesSecInputAllByFptIndex(Index), Type);
}

bool cQD16::OutputNvTypeSupportedByFptIndex(int32_t Index, int16_t Type) const {
    return Holds(SupportedNvTypesOutputByFptIndex(Index), Type);
}

bool cQD16::OutputNvTypeSupportedBySwitchEvents(const runtime::Collection& SwitchEvents, int16_t Type) const {
    return Holds(SupportedNvTypesOutputBySwitchEvents(SwitchEvents), Type);
}

cQD16::List cQD16::SupportedNvTypesPrimeInputByFptIndexAndOutputNvType(int32_t Index, int16_t OutputType) const {
    // Outside the combined profile the output type is ignored and the profile's plain prime input
    // list is returned.
    if (Index != kCombinedProfile) return SupportedNvTypesPrimeInputByFptIndex(Index);
    // Key example: output type 83 reads "InputPrimeValueTypesByOutputValueType_83" from the
    // profile's section.
    return tf::ReadTypeList(*table_, Section(Index), Key("InputPrimeValueTypesByOutputValueType_", OutputType));
}

cQD16::List cQD16::SupportedNvTypesPrimeInputByOutputNvType(int16_t OutputType) const {
    return SupportedNvTypesPrimeInputByFptIndexAndOutputNvType(fpt_index_, OutputType);
}

int16_t cQD16::DefaultNvTypePrimeInputByOutputNvType(int16_t OutputType) const {
    return tf::DefaultOf(*SupportedNvTypesPrimeInputByOutputNvType(OutputType)).ToInt16();
}

cQD16::List cQD16::SupportedNvTypesSecInputByFptIndexAndOutputNvTypeAndPriority(int32_t Index, int16_t OutputType,
                                                                                int32_t Priority) const {
    if (Index != kCombinedProfile) return SupportedNvTypesSecInputByFptIndex(Index, Priority);
    // Key example: output type 83 at priority 3 reads
    // "InputSecValueTypesByOutputValueTypeAndPriority_83_3".
    return tf::ReadTypeList(*table_, Section(Index),
                            Key("InputSecValueTypesByOutputValueTypeAndPriority_", OutputType) + "_" +
                                std::to_string(Priority));
}

cQD16::List cQD16::SupportedNvTypesSecInputByOutputNvTypeAndPriority(int16_t OutputType, int32_t Priority) const {
    return SupportedNvTypesSecInputByFptIndexAndOutputNvTypeAndPriority(fpt_index_, OutputType, Priority);
}

cQD16::List cQD16::SupportedNvTypesSecInputByOutputNvTypeAll(int16_t OutputType) const {
    // Tests fpt_index_, not an argument, so the union below is built only while the stored profile
    // is the combined one.
    if (fpt_index_ != kCombinedProfile) return SupportedNvTypesSecInputAll();
    auto types = std::make_shared<runtime::Collection>();
    for (int32_t p = PRIO_AUTO; p <= PRIO_SAFETY; ++p) {
        // A type allowed at several priorities appears once, in the place of its lowest priority.
        tf::AppendNew(*types, *SupportedNvTypesSecInputByOutputNvTypeAndPriority(OutputType, p));
    }
    return types;
}

bool cQD16::PrimeInputNvTypeSupportedByFptIndexAndOutputNvType(int32_t Index, int16_t OutputType,
                                                                int16_t Type) const {
    return Holds(SupportedNvTypesPrimeInputByFptIndexAndOutputNvType(Index, OutputType), Type);
}

bool cQD16::PrimeInputNvTypeSupportedByOutputNvType(int16_t OutputType, int16_t Type) const {
    return PrimeInputNvTypeSupportedByFptIndexAndOutputNvType(fpt_index_, OutputType, Type);
}

bool cQD16::SecInputNvTypeSupportedByFptIndexAndOutputNvTypeAndPriority(int32_t Index, int16_t OutputType,
                                                                         int32_t Priority, int16_t Type) const {
    return Holds(SupportedNvTypesSecInputByFptIndexAndOutputNvTypeAndPriority(Index, OutputType, Priority), Type);
}

bool cQD16::NvTypesCombiIsValidBySwitchEvents(const runtime::Collection& SwitchEvents, int32_t Priority,
                                              int16_t PrimeInputType, int16_t SecInputType,
                                              int16_t OutputType) const {
    // The checks short-circuit in this order, so the input lists are read only when the commands
    // allow the output type.
    return OutputNvTypeSupportedBySwitchEvents(SwitchEvents, OutputType) &&
           PrimeInputNvTypeSupportedByFptIndexAndOutputNvType(kCombinedProfile, OutputType, PrimeInputType) &&
           SecInputNvTypeSupportedByFptIndexAndOutputNvTypeAndPriority(kCombinedProfile, OutputType, Priority,
                                                                       SecInputType);
}

int16_t cQD16::DefaultNvTypeOutputBySwitchEvents(const runtime::Collection& SwitchEvents) const {
    return tf::DefaultOf(*SupportedNvTypesOutputBySwitchEvents(SwitchEvents)).ToInt16();
}

cQD16::List cQD16::SupportedNvTypesPrimeInputByFptIndex(int32_t Index) const {
    return tf::ReadTypeList(*table_, Section(Index), "InputPrimeValueTypes");
}

cQD16::List cQD16::SupportedNvTypesSecInputByFptIndex(int32_t Index, int32_t Priority) const {
    // Priority p reads key "InputSecValueTypes_p", for example "InputSecValueTypes_7" for
    // PRIO_SAFETY.
    return tf::ReadTypeList(*table_, Section(Index), Key("InputSecValueTypes_", Priority));
}

cQD16::List cQD16::SupportedNvTypesSecInputAllByFptIndex(int32_t Index) const {
    auto types = std::make_shared<runtime::Collection>();
    // Same union as SupportedNvTypesSecInputByOutputNvTypeAll, but over the plain per-priority
    // keys of the given profile.
    for (int32_t p = PRIO_AUTO; p <= PRIO_SAFETY; ++p) {
        tf::AppendNew(*types, *SupportedNvTypesSecInputByFptIndex(Index, p));
    }
    return types;
}

cQD16::List cQD16::SupportedNvTypesOutputByFptIndex(int32_t Index) const {
    return tf::ReadTypeList(*table_, Section(Index), "OutputValueTypes");
}
