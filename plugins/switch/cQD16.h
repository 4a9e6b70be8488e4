#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/runtime/collection.h"

class VQ_IniFil;

// The input/output module types of the multi-channel controller.
enum eKivonModuleType : int32_t {
    MT_NUL = -1,
    MT_NUL_UNSIGNED = 255,
    MT_KX8 = 0,
    MT_KX16 = 1,
    MT_RV4 = 2,
    MT_RV8 = 3,
    MT_PW4 = 4,
    MT_HN2 = 5,
    MT_HN4 = 6,
    MT_HN4_DMI = 7,
    MT_ZT4 = 8,
    MT_ZT8 = 9,
    MT_ZT4_10V = 10,
    MT_ZT8_10V = 11,
    MT_YC4 = 12,
    MT_YC8 = 13,
    MT_WF2 = 14,
    MT_WF4 = 15,
    MT_JM8 = 16,
    MT_HN4_DC = 17,
    MT_RV2 = 18,
    MT_HN3 = 19,
    MT_KX4 = 20,
};

// The priority of a channel's secondary input; the six between are numbered only.
enum eKivonPriority : int32_t {
    PRIO_AUTO = 0,
    PRIO_SAFETY = 7,
};

// The rules of a channel of the multi-channel controller, answered from the controller module
// table ("QD16.ini" in the table directory). One object per configuration set, made only for
// the controller's channels; the owner sets FptIndex from the channel's FptIndex property
// before it asks anything that depends on it ("current" below: the section of FptIndex).
//
// Type ids are 16-bit, priorities 0 to 7; lists are collections in the table's order, an id
// named twice kept once. A missing table, section or key reads as an empty list, 0 or False.
// Errors reach the caller: 9 for the default of an empty list, 6 for a table number outside
// the answer's type.
class cQD16 {
public:
    using List = std::shared_ptr<runtime::Collection>;

    // Reads the table of the table directory.
    cQD16();
    // Reads the table at `table_path`.
    explicit cQD16(const std::string& table_path);
    ~cQD16();
    cQD16(const cQD16&) = delete;
    cQD16& operator=(const cQD16&) = delete;

    // True: the module types' profile lists also hold the expert-only profiles.
    bool ExpertMode = false;

    uint8_t ChannelCountByModuleType(eKivonModuleType ModuleType) const;
    uint8_t TerminalsPerChannelByModuleType(eKivonModuleType ModuleType) const;
    bool SupportsDimmingByModuleType(eKivonModuleType ModuleType) const;
    // The profile strings of a module type; the expert ones after them in expert mode.
    List SupportedFptsByModuleType(eKivonModuleType ModuleType) const;
    std::string DefaultFptByModuleType(eKivonModuleType ModuleType) const;
    uint8_t UsedTerminalsBySupportedFpt(const std::string& SupportedFpt) const;
    // The channels a profile occupies on a module type: its terminals over the terminals per
    // channel, rounded up from 0.51 on. 0 for a module type without terminals per channel.
    uint8_t UsedChannelsByModuleTypeAndSupportedFpt(eKivonModuleType ModuleType, const std::string& SupportedFpt) const;
    // Whether channel `Channel` (from 1) can take the profile: enough channels left from it on,
    // and, where the profile takes a block of channels, the first channel of a block (any
    // channel on the MT_JM8). False past the module's channels or without terminals per channel.
    bool ModuleChannelSupportsFpt(eKivonModuleType ModuleType, int32_t Channel, const std::string& SupportedFpt) const;
    List SupportedNvTypesOutputBySwitchEvents(const runtime::Collection& SwitchEvents) const;

    int32_t FptIndex() const { return fpt_index_; }
    void FptIndex(int32_t value) { fpt_index_ = value; }

    // The module types whose profiles hold the current profile, in the order the tool offers
    // them; never MT_YC4 or MT_YC8.
    List SupportedModuleTypes() const;
    int16_t DefaultNvTypePrimeInput() const;
    int16_t DefaultNvTypePrimeInputByFptIndex(int32_t Index) const;
    List SupportedNvTypesPrimeInput() const;
    int16_t DefaultNvTypeSecInput() const;
    int16_t DefaultNvTypeSecInputByOutputNvTypeAll(int16_t OutputType) const;
    int16_t DefaultNvTypeSecInputByFptIndex(int32_t Index) const;
    List SupportedNvTypesSecInput(int32_t Priority) const;
    // The secondary input's types over the priorities 0 to 7, first seen first.
    List SupportedNvTypesSecInputAll() const;
    List SupportedPrioritiesSecInput() const;
    List SupportedPrioritiesSecInputByNvType(int16_t SecInputType) const;
    List SupportedPrioritiesSecInputByNvTypes(int16_t SecInputType, int16_t OutputType) const;
    uint8_t DefaultSecInputPriorityByFptIndex(int32_t Index) const;
    uint8_t DefaultSecInputPriorityByNvTypes(int16_t SecInputType, int16_t OutputType) const;
    bool SecInputNvTypePriorityCombiIsValid(int16_t SecInputType, int32_t Priority) const;
    bool SecInputNvTypePriorityOutputNvTypeCombiIsValid(int16_t SecInputType, int32_t Priority,
                                                        int16_t OutputType) const;
    bool SecInputNvTypeSupportedByOutputNvType(int16_t SecInputType, int16_t OutputType) const;
    bool SecInputNvTypeSupported(int16_t Type) const;
    int16_t DefaultNvTypeOutput() const;
    int16_t DefaultNvTypeOutputByFptIndex(int32_t Index) const;
    List SupportedNvTypesOuput() const;
    bool PrimeInputNvTypeSupportedByFptIndex(int32_t Index, int16_t Type) const;
    bool SecInputNvTypeSupportedByFptIndex(int32_t Index, int16_t Type) const;
    bool OutputNvTypeSupportedByFptIndex(int32_t Index, int16_t Type) const;
    bool OutputNvTypeSupportedBySwitchEvents(const runtime::Collection& SwitchEvents, int16_t Type) const;
    // Profile 21201 ties the inputs' types to the output's type; any other profile does not.
    List SupportedNvTypesPrimeInputByFptIndexAndOutputNvType(int32_t Index, int16_t OutputType) const;
    List SupportedNvTypesPrimeInputByOutputNvType(int16_t OutputType) const;
    int16_t DefaultNvTypePrimeInputByOutputNvType(int16_t OutputType) const;
    List SupportedNvTypesSecInputByFptIndexAndOutputNvTypeAndPriority(int32_t Index, int16_t OutputType,
                                                                      int32_t Priority) const;
    List SupportedNvTypesSecInputByOutputNvTypeAndPriority(int16_t OutputType, int32_t Priority) const;
    List SupportedNvTypesSecInputByOutputNvTypeAll(int16_t OutputType) const;
    bool PrimeInputNvTypeSupportedByFptIndexAndOutputNvType(int32_t Index, int16_t OutputType, int16_t Type) const;
    bool PrimeInputNvTypeSupportedByOutputNvType(int16_t OutputType, int16_t Type) const;
    bool SecInputNvTypeSupportedByFptIndexAndOutputNvTypeAndPriority(int32_t Index, int16_t OutputType,
                                                                     int32_t Priority, int16_t Type) const;
    // The output type allowed by the commands, the inputs' types by it under profile 21201 (the
    // combination's own profile, whatever FptIndex holds).
    bool NvTypesCombiIsValidBySwitchEvents(const runtime::Collection& SwitchEvents, int32_t Priority,
                                           int16_t PrimeInputType, int16_t SecInputType, int16_t OutputType) const;
    int16_t DefaultNvTypeOutputBySwitchEvents(const runtime::Collection& SwitchEvents) const;

    // Starts the plug-in program that the current profile names under "PlugIn" for this
    // channel, out of process, when the channel's variable types and module settings fit the
    // profile (PlugInStartAllowed). False: no plug-in named, the condition not met, or a
    // program that is no plug-in of the family (a red line). A program that cannot be started
    // raises 429. Defined with the switch's session (channel_plugin.cpp), whose monitor points
    // and parameters the condition reads.
    bool StartPlugIn() const;

    // The reader of the controller module table.
    VQ_IniFil& Table() const { return *table_; }

private:
    // The variables' types (the channel's output is "nvoSwSwitch") fit the current profile,
    // the module type (property "ModuleType") offers it, and the module number (property
    // "ModuleNumber") and the parameter "ModuleChannel" are set. Anything missing: False.
    bool PlugInStartAllowed() const;

    List SupportedNvTypesPrimeInputByFptIndex(int32_t Index) const;
    List SupportedNvTypesSecInputByFptIndex(int32_t Index, int32_t Priority) const;
    List SupportedNvTypesSecInputAllByFptIndex(int32_t Index) const;
    List SupportedNvTypesOutputByFptIndex(int32_t Index) const;

    int32_t fpt_index_ = 0;
    std::unique_ptr<VQ_IniFil> table_;
};
