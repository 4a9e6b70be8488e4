#include "plugins/switch/rf_sender_table.h"

#include "libs/inifile/vq_inifil.h"
#include "libs/pluginutils/table_files.h"

namespace rf_senders {

namespace {

constexpr int16_t kLanguageStep = 1000;

std::string Token(VQ_IniFil& table, std::string_view sender, std::string_view key, int16_t n) {
    return table.VqIniGetString(std::string(sender), std::string(key), n);
}

uint8_t ChannelByte(VQ_IniFil& table, std::string_view sender, std::string_view key, uint8_t channel) {
    return table_files::ByteOf(GetSenderValue(table, sender, key, channel, kNoLanguage));
}

bool ChannelFlag(VQ_IniFil& table, std::string_view sender, std::string_view key, uint8_t channel) {
    return table_files::Number(GetSenderValue(table, sender, key, channel, kNoLanguage)) != 0;
}

// The list key of a channel carries the channel in its name.
std::string FptListKey(std::string_view prefix, uint8_t channel) {
    return std::string(prefix) + std::to_string(channel);
}

}  // namespace

std::string GetSenderValue(VQ_IniFil& table, std::string_view sender, std::string_view key, int32_t ChannelIndex,
                           int16_t Language) {
    std::string name(key);
    if (ChannelIndex >= 0) name += "_" + std::to_string(ChannelIndex);
    if (Language > 0) name += "_" + std::to_string(Language / kLanguageStep);
    return table.VqIniGetString2(std::string(sender), name);
}

TextListRef GetRfSenderTypeNames(VQ_IniFil& table) { return table.GetSectionsEx(); }

uint8_t GetRfSenderTypeIndex(VQ_IniFil& table, std::string_view sender) {
    return table_files::ByteOf(GetSenderValue(table, sender, "SenderTypeIndex", kNoChannel, kNoLanguage));
}

std::string GetRfSenderTypeNameByTypeIndex(VQ_IniFil& table, uint8_t SenderTypeIndex) {
    const auto names = GetRfSenderTypeNames(table);
    if (!names) return {};
    for (const auto& name : *names) {
        if (GetRfSenderTypeIndex(table, name) == SenderTypeIndex) return name;
    }
    return {};
}

std::string GetRfSenderDesc(VQ_IniFil& table, std::string_view sender, int16_t Language) {
    return GetSenderValue(table, sender, "SenderDesc", kNoChannel, Language);
}

int16_t GetRfSenderFilterOrg(VQ_IniFil& table, std::string_view sender) {
    if (GetSenderValue(table, sender, "SenderFilter", kNoChannel, kNoLanguage).empty()) return -1;
    return table_files::IntegerOf(Token(table, sender, "SenderFilter", 1));
}

bool GetRfSenderFilterLearnFlag(VQ_IniFil& table, std::string_view sender) {
    return table_files::Number(Token(table, sender, "SenderFilter", 2)) != 0;
}

uint8_t GetRfLearnBitPosition(VQ_IniFil& table, std::string_view sender) {
    return table_files::ByteOf(Token(table, sender, "SenderFilter", 3));
}

bool IsLearnBitSet(VQ_IniFil& table, uint8_t DB0, uint8_t DB1, uint8_t DB2, uint8_t DB3, uint8_t SenderTypeIndex) {
    const std::string sender = GetRfSenderTypeNameByTypeIndex(table, SenderTypeIndex);
    const uint8_t position = sender.empty() ? 0 : GetRfLearnBitPosition(table, sender);
    // Positions that are multiples of 8 (0: the sender has no learn bit) or above the fourth
    // byte name no bit: no telegram can carry a clear learn bit there.
    if (position % 8 == 0 || position > 31) return false;
    const uint8_t bytes[] = {DB0, DB1, DB2, DB3};
    const uint8_t data = bytes[position / 8];
    const int bit = position % 8 - 1;
    return (data & (1u << bit)) == 0;
}

std::string GetRfChannelDesc(VQ_IniFil& table, std::string_view sender, uint8_t ChannelIndex, int16_t Language) {
    return GetSenderValue(table, sender, "ChannelDesc", ChannelIndex, Language);
}

eRfObjectType GetRfChannelType(VQ_IniFil& table, std::string_view sender, uint8_t ChannelIndex) {
    return static_cast<eRfObjectType>(ChannelByte(table, sender, "ChannelType", ChannelIndex));
}

uint8_t GetRfChannelDataBytePos(VQ_IniFil& table, std::string_view sender, uint8_t ChannelIndex) {
    return ChannelByte(table, sender, "ChannelDataByte", ChannelIndex);
}

uint8_t GetRfChannelDataBitPos(VQ_IniFil& table, std::string_view sender, uint8_t ChannelIndex) {
    return ChannelByte(table, sender, "ChannelDataBit", ChannelIndex);
}

bool GetRfChannelInvert(VQ_IniFil& table, std::string_view sender, uint8_t ChannelIndex) {
    return ChannelFlag(table, sender, "ChannelInvert", ChannelIndex);
}

eRfRockerId GetRfChannelRockerId(VQ_IniFil& table, std::string_view sender, uint8_t ChannelIndex) {
    return static_cast<eRfRockerId>(ChannelByte(table, sender, "ChannelRId", ChannelIndex));
}

eRfUpDown GetRfChannelButton(VQ_IniFil& table, std::string_view sender, uint8_t ChannelIndex) {
    return static_cast<eRfUpDown>(ChannelByte(table, sender, "ChannelButton", ChannelIndex));
}

eRfTimebase GetRfChannelTimebase(VQ_IniFil& table, std::string_view sender, uint8_t ChannelIndex) {
    return static_cast<eRfTimebase>(ChannelByte(table, sender, "ChannelTimebase", ChannelIndex));
}

uint8_t GetRfChannelTimout(VQ_IniFil& table, std::string_view sender, uint8_t ChannelIndex) {
    return ChannelByte(table, sender, "ChannelTimeout", ChannelIndex);
}

int32_t GetRfChannelLinearValueSetting(VQ_IniFil& table, std::string_view sender, uint8_t ChannelIndex,
                                       uint8_t SettingType) {
    static constexpr const char* kPoints[] = {"X1", "Y1", "X2", "Y2"};
    std::string key = "Channel";
    if (SettingType <= LVST_Y2) key += kPoints[SettingType];
    return table_files::LongOf(GetSenderValue(table, sender, key, ChannelIndex, kNoLanguage));
}

uint8_t GetRfChannelEPI(VQ_IniFil& table, std::string_view sender, uint8_t ChannelIndex) {
    return ChannelByte(table, sender, "ChannelEPI", ChannelIndex);
}

std::shared_ptr<runtime::Collection> SupportedRfChannelFpts(VQ_IniFil& table, std::string_view sender,
                                                            uint8_t ChannelIndex, bool ExpertMode) {
    using table_files::ListItems;
    auto list = table_files::ReadList(table, sender, FptListKey("ChannelFPTs_", ChannelIndex), ListItems::Texts);
    if (ExpertMode) {
        const auto expert =
            table_files::ReadList(table, sender, FptListKey("ChannelFPTsEx_", ChannelIndex), ListItems::Texts);
        for (const auto& fpt : *expert) list->Add(fpt);
    }
    return list;
}

bool RfChannelSupportsFpt(VQ_IniFil& table, std::string_view sender, uint8_t ChannelIndex,
                          std::string_view SupportedFptString, uint8_t used, bool ExpertMode) {
    const runtime::Variant fpt{std::string(SupportedFptString)};
    for (int channel = ChannelIndex; channel < ChannelIndex + used; ++channel) {
        if (channel > UINT8_MAX) return false;
        const auto list = SupportedRfChannelFpts(table, sender, static_cast<uint8_t>(channel), ExpertMode);
        if (!table_files::ElementExists(*list, fpt)) return false;
    }
    return true;
}

}  // namespace rf_senders
