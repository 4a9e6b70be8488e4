#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/automation/dispatch.h"
#include "platform/runtime/collection.h"
#include "plugins/switch/rf_sender_table.h"

class VQ_IniFil;

// What the radio receiver's input variable is used for.
enum eKivonInputUse : int32_t {
    NU_NUL_UNSIGNED = 255,
    NU_NUL = -1,
    NU_FEEDBACK = 0,
    NU_OVERRIDE = 1,
    NU_AVERAGE = 2,
    NU_LOGICAL_OR = 3,
    NU_LOGICAL_AND = 4,
};

// The rules of the radio receiver, answered from its function-profile table ("TLP.ini" in the
// table directory) and the table of radio sender types ("RcDevices.ini" beside the plug-in).
// Public, so that a client handed the object reaches its members by name; clients cannot
// create one. One object per configuration set, made only for a radio receiver; the owner sets
// FptIndex from the channel's FptIndex property before it asks anything that depends on it
// ("current" below: the profile section of FptIndex).
//
// Type ids are 16-bit; lists are collections in the table's order, an id named twice kept once.
// A missing table, section or key reads as an empty list or 0. Errors reach the caller: 9 for
// the default of an empty list, 6 for a table number outside the answer's type.
class cRadioReceiver : public automation::DispatchTable {
public:
    using List = std::shared_ptr<runtime::Collection>;

    // Reads the tables of the table directory and of the program's folder.
    cRadioReceiver();
    // Reads the profile table at `profile_table` and the sender table at `sender_table`.
    cRadioReceiver(const std::string& profile_table, const std::string& sender_table);
    ~cRadioReceiver() override;

    // True: the radio channels' profile lists also hold the expert-only profiles.
    bool ExpertMode = false;

    int32_t FptIndex() const { return fpt_index_; }
    void FptIndex(int32_t value) { fpt_index_ = value; }

    // The radio sender table: each member by the sender type's name, and its twin with "2" by
    // the sender type's index.
    TextListRef GetRfSenderTypeNames() const;
    uint8_t GetRfSenderTypeIndex(const std::string& SenderTypeName) const;
    std::string GetRfSenderTypeNameByTypeIndex(uint8_t SenderTypeIndex) const;
    std::string GetRfSenderDesc(const std::string& SenderTypeName, int16_t Language) const;
    std::string GetRfSenderDesc2(uint8_t SenderTypeIndex, int16_t Language) const;
    int16_t GetRfSenderFilterOrg(const std::string& SenderTypeName) const;
    int16_t GetRfSenderFilterOrg2(uint8_t SenderTypeIndex) const;
    bool GetRfSenderFilterLearnFlag(const std::string& SenderTypeName) const;
    bool GetRfSenderFilterLearnFlag2(uint8_t SenderTypeIndex) const;
    uint8_t GetRfLearnBitPosition(const std::string& SenderTypeName) const;
    uint8_t GetRfLearnBitPosition2(uint8_t SenderTypeIndex) const;
    bool IsLearnBitSet(uint8_t DB0, uint8_t DB1, uint8_t DB2, uint8_t DB3, uint8_t SenderTypeIndex) const;
    std::string GetRfChannelDesc(const std::string& SenderTypeName, uint8_t ChannelIndex, int16_t Language) const;
    std::string GetRfChannelDesc2(uint8_t SenderTypeIndex, uint8_t ChannelIndex, int16_t Language) const;
    eRfObjectType GetRfChannelType(const std::string& SenderTypeName, uint8_t ChannelIndex) const;
    eRfObjectType GetRfChannelType2(uint8_t SenderTypeIndex, uint8_t ChannelIndex) const;
    uint8_t GetRfChannelDataBytePos(const std::string& SenderTypeName, uint8_t ChannelIndex) const;
    uint8_t GetRfChannelDataBytePos2(uint8_t SenderTypeIndex, uint8_t ChannelIndex) const;
    uint8_t GetRfChannelDataBitPos(const std::string& SenderTypeName, uint8_t ChannelIndex) const;
    uint8_t GetRfChannelDataBitPos2(uint8_t SenderTypeIndex, uint8_t ChannelIndex) const;
    bool GetRfChannelInvert(const std::string& SenderTypeName, uint8_t ChannelIndex) const;
    bool GetRfChannelInvert2(uint8_t SenderTypeIndex, uint8_t ChannelIndex) const;
    eRfRockerId GetRfChannelRockerId(const std::string& SenderTypeName, uint8_t ChannelIndex) const;
    eRfRockerId GetRfChannelRockerId2(uint8_t SenderTypeIndex, uint8_t ChannelIndex) const;
    eRfUpDown GetRfChannelButton(const std::string& SenderTypeName, uint8_t ChannelIndex) const;
    eRfUpDown GetRfChannelButton2(uint8_t SenderTypeIndex, uint8_t ChannelIndex) const;
    eRfTimebase GetRfChannelTimebase(const std::string& SenderTypeName, uint8_t ChannelIndex) const;
    eRfTimebase GetRfChannelTimebase2(uint8_t SenderTypeIndex, uint8_t ChannelIndex) const;
    uint8_t GetRfChannelTimout(const std::string& SenderTypeName, uint8_t ChannelIndex) const;
    uint8_t GetRfChannelTimout2(uint8_t SenderTypeIndex, uint8_t ChannelIndex) const;
    int32_t GetRfChannelLinearValueSetting(const std::string& SenderTypeName, uint8_t ChannelIndex,
                                           uint8_t SettingType) const;
    int32_t GetRfChannelLinearValueSetting2(uint8_t SenderTypeIndex, uint8_t ChannelIndex, uint8_t SettingType) const;
    uint8_t GetRfChannelEPI(const std::string& SenderTypeName, uint8_t ChannelIndex) const;
    uint8_t GetRfChannelEPI2(uint8_t SenderTypeIndex, uint8_t ChannelIndex) const;
    std::shared_ptr<runtime::Collection> SupportedRfChannelFpts(const std::string& SenderTypeName,
                                                                uint8_t ChannelIndex) const;
    std::shared_ptr<runtime::Collection> SupportedRfChannelFpts2(uint8_t SenderTypeIndex, uint8_t ChannelIndex) const;
    // The first FPT of the channel; 9 for a channel without FPTs.
    std::string DefaultRfChannelFpt(const std::string& SenderTypeName, uint8_t ChannelIndex) const;
    std::string DefaultRfChannelFpt2(uint8_t SenderTypeIndex, uint8_t ChannelIndex) const;
    bool RfChannelSupportsFpt(const std::string& SenderTypeName, uint8_t ChannelIndex,
                              const std::string& SupportedFptString) const;
    bool RfChannelSupportsFpt2(uint8_t SenderTypeIndex, uint8_t ChannelIndex,
                               const std::string& SupportedFptString) const;

    // The membership rule of the tables: an item equal to `Value` as a number.
    static bool ElementExists(const runtime::Collection& col, const runtime::Variant& Value);

    // Function-profile table.
    uint8_t UsedRfChannelsBySupportedFpt(const std::string& SupportedFptString) const;
    List SupportedNvTypesOutputBySwitchEvents(const runtime::Collection& SwitchEvents) const;
    bool OutputNvTypeSupportedBySwitchEvents(const runtime::Collection& SwitchEvents, int16_t NvTypeId) const;
    int16_t DefaultNvTypeOutputBySwitchEvents(const runtime::Collection& SwitchEvents) const;
    List SupportedNvUsageTypesInput() const;
    int16_t DefaultNvTypeInput() const;
    int16_t DefaultNvTypeInputByFptIndex(int32_t Index) const;
    int16_t DefaultNvTypeOutput() const;
    int16_t DefaultNvTypeOutputByFptIndex(int32_t Index) const;
    List SupportedNvTypesInput() const;
    List SupportedNvTypesOutput() const;
    List SupportedNvTypesInputByFptIndexAndOutputNvType(int32_t Index, int16_t NvTypeId) const;
    List SupportedNvTypesInputByOutputNvType(int16_t NvTypeId) const;
    bool InputNvTypeSupportedByOutputNvType(int16_t OutputNvTypeId, int16_t NvTypeId) const;
    int16_t DefaultNvTypeInputByOutputNvType(int16_t NvTypeId) const;
    List SupportedNvTypesInputByFptIndexAndOutputNvTypeAndInputUse(int32_t Index, int16_t NvTypeId,
                                                                   int32_t InputUse) const;
    List SupportedNvTypesInputByOutputNvTypeAndInputUse(int16_t NvTypeId, int32_t InputUse) const;
    // The input uses NU_NUL to NU_LOGICAL_AND, ascending, under which the output type allows
    // the input type.
    List SupportedInputUsesByNvTypes(int16_t InputSnvtId, int16_t OutputSnvtId) const;
    bool InputNvTypeUseOutputNvTypeCombiIsValid(int16_t InputSnvtId, int32_t InputUse, int16_t OutputSnvtId) const;
    int32_t DefaultInputUseByNvTypes(int16_t InputSnvtId, int16_t OutputSnvtId) const;
    // The profile's default input use; NU_NUL when the table gives none or no whole number.
    int32_t DefaultInputUseByFptIndex(int32_t Index) const;
    // The output type is allowed by the commands; the input's use and type play no part, the
    // input lists being checked against the output type on their own.
    bool NvTypesCombiIsValidBySwitchEvents(const runtime::Collection& SwitchEvents, int32_t InputUse,
                                           int16_t InputNvTypeId, int16_t OutputNvTypeId) const;
    bool OutputNvTypeIsValidBySwitchEvents(const runtime::Collection& SwitchEvents, int16_t OutputNvTypeId) const;

    // Starts the plug-in program that the current profile names under "PlugIn" for this
    // receiver, out of process, when the variables' types fit the profile
    // (PlugInStartAllowed). False: no plug-in named, the condition not met, or a program that
    // is no plug-in of the family (a red line). A program that cannot be started raises 429.
    // Defined with the switch's session (channel_plugin.cpp), whose monitor points it reads.
    bool StartPlugIn() const;
    // Offers StartPlugIn to late-bound callers; the switch's session adds it to the receiver it
    // makes, the tables alone having no session to start from.
    void AddStartPlugInMember();

    // The readers of the profile table and of the sender table.
    VQ_IniFil& ProfileTable() const { return *profiles_; }
    VQ_IniFil& SenderTable() const { return *senders_; }

private:
    // The output's type ("nvoValue") fits the current profile, and so does the input's
    // ("nviValue") where the receiver has that variable.
    bool PlugInStartAllowed() const;
    // Enters the sender table's members in the dispatch table.
    void AddSenderMembers();
    void AddMembers();
    List SupportedNvUsageTypesInputByFptIndex(int32_t Index) const;
    List SupportedNvTypesInputByFptIndex(int32_t Index) const;
    List SupportedNvTypesOutputByFptIndex(int32_t Index) const;

    int32_t fpt_index_ = 0;
    // Released in this order: the profile table, then the sender table.
    std::unique_ptr<VQ_IniFil> senders_;
    std::unique_ptr<VQ_IniFil> profiles_;
};
