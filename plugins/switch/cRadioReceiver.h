#pragma once

#include <cstdint>
#include <memory>

#include "platform/automation/dispatch.h"
#include "plugins/switch/rf_sender_table.h"

class VQ_IniFil;

// The rules of the radio receiver, answered from its function-profile table ("TLP.ini" in the
// table directory) and the table of radio sender types ("RcDevices.ini" beside the plug-in).
// Public, so that a client handed the object reaches its members by name; clients cannot
// create one. One object per configuration set, made only for a radio receiver; the owner sets
// FptIndex from the channel's FptIndex property before it asks anything that depends on it.
class cRadioReceiver : public automation::DispatchTable {
public:
    cRadioReceiver();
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
    // The radio channels an FPT occupies (section "FPTs" of the profile table); 0 when unlisted.
    uint8_t UsedRfChannelsBySupportedFpt(const std::string& SupportedFptString) const;
    bool RfChannelSupportsFpt(const std::string& SenderTypeName, uint8_t ChannelIndex,
                              const std::string& SupportedFptString) const;
    bool RfChannelSupportsFpt2(uint8_t SenderTypeIndex, uint8_t ChannelIndex,
                               const std::string& SupportedFptString) const;

    // The readers of the profile table and of the sender table.
    VQ_IniFil& ProfileTable() const { return *profiles_; }
    VQ_IniFil& SenderTable() const { return *senders_; }

private:
    // Enters the sender table's members in the dispatch table.
    void AddSenderMembers();

    int32_t fpt_index_ = 0;
    // Released in this order: the profile table, then the sender table.
    std::unique_ptr<VQ_IniFil> senders_;
    std::unique_ptr<VQ_IniFil> profiles_;
};
