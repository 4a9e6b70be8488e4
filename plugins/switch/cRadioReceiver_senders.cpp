#include <string>

#include "libs/inifile/vq_inifil.h"
#include "libs/pluginutils/table_files.h"
#include "platform/runtime/convert.h"
#include "plugins/switch/cRadioReceiver.h"

namespace rf = rf_senders;

TextListRef cRadioReceiver::GetRfSenderTypeNames() const { return rf::GetRfSenderTypeNames(*senders_); }

uint8_t cRadioReceiver::GetRfSenderTypeIndex(const std::string& SenderTypeName) const {
    return rf::GetRfSenderTypeIndex(*senders_, SenderTypeName);
}

std::string cRadioReceiver::GetRfSenderTypeNameByTypeIndex(uint8_t SenderTypeIndex) const {
    return rf::GetRfSenderTypeNameByTypeIndex(*senders_, SenderTypeIndex);
}

std::string cRadioReceiver::GetRfSenderDesc(const std::string& SenderTypeName, int16_t Language) const {
    return rf::GetRfSenderDesc(*senders_, SenderTypeName, Language);
}

std::string cRadioReceiver::GetRfSenderDesc2(uint8_t SenderTypeIndex, int16_t Language) const {
    return GetRfSenderDesc(GetRfSenderTypeNameByTypeIndex(SenderTypeIndex), Language);
}

int16_t cRadioReceiver::GetRfSenderFilterOrg(const std::string& SenderTypeName) const {
    return rf::GetRfSenderFilterOrg(*senders_, SenderTypeName);
}

int16_t cRadioReceiver::GetRfSenderFilterOrg2(uint8_t SenderTypeIndex) const {
    return GetRfSenderFilterOrg(GetRfSenderTypeNameByTypeIndex(SenderTypeIndex));
}

bool cRadioReceiver::GetRfSenderFilterLearnFlag(const std::string& SenderTypeName) const {
    return rf::GetRfSenderFilterLearnFlag(*senders_, SenderTypeName);
}

bool cRadioReceiver::GetRfSenderFilterLearnFlag2(uint8_t SenderTypeIndex) const {
    return GetRfSenderFilterLearnFlag(GetRfSenderTypeNameByTypeIndex(SenderTypeIndex));
}

uint8_t cRadioReceiver::GetRfLearnBitPosition(const std::string& SenderTypeName) const {
    return rf::GetRfLearnBitPosition(*senders_, SenderTypeName);
}

uint8_t cRadioReceiver::GetRfLearnBitPosition2(uint8_t SenderTypeIndex) const {
    return GetRfLearnBitPosition(GetRfSenderTypeNameByTypeIndex(SenderTypeIndex));
}

bool cRadioReceiver::IsLearnBitSet(uint8_t DB0, uint8_t DB1, uint8_t DB2, uint8_t DB3, uint8_t SenderTypeIndex) const {
    return rf::IsLearnBitSet(*senders_, DB0, DB1, DB2, DB3, SenderTypeIndex);
}

std::string cRadioReceiver::GetRfChannelDesc(const std::string& SenderTypeName, uint8_t ChannelIndex,
                                             int16_t Language) const {
    return rf::GetRfChannelDesc(*senders_, SenderTypeName, ChannelIndex, Language);
}

std::string cRadioReceiver::GetRfChannelDesc2(uint8_t SenderTypeIndex, uint8_t ChannelIndex, int16_t Language) const {
    return GetRfChannelDesc(GetRfSenderTypeNameByTypeIndex(SenderTypeIndex), ChannelIndex, Language);
}

// The channel getters by name and by index differ only in how the sender type is found.
#define TORVA_RF_CHANNEL_GETTER(Type, Name)                                                                \
    Type cRadioReceiver::Name(const std::string& SenderTypeName, uint8_t ChannelIndex) const {          \
        return rf::Name(*senders_, SenderTypeName, ChannelIndex);                                       \
    }                                                                                                    \
    Type cRadioReceiver::Name##2(uint8_t SenderTypeIndex, uint8_t ChannelIndex) const {                 \
        return Name(GetRfSenderTypeNameByTypeIndex(SenderTypeIndex), ChannelIndex);                     \
    }

TORVA_RF_CHANNEL_GETTER(eRfObjectType, GetRfChannelType)
TORVA_RF_CHANNEL_GETTER(uint8_t, GetRfChannelDataBytePos)
TORVA_RF_CHANNEL_GETTER(uint8_t, GetRfChannelDataBitPos)
TORVA_RF_CHANNEL_GETTER(bool, GetRfChannelInvert)
TORVA_RF_CHANNEL_GETTER(eRfRockerId, GetRfChannelRockerId)
TORVA_RF_CHANNEL_GETTER(eRfUpDown, GetRfChannelButton)
TORVA_RF_CHANNEL_GETTER(eRfTimebase, GetRfChannelTimebase)
TORVA_RF_CHANNEL_GETTER(uint8_t, GetRfChannelTimout)
TORVA_RF_CHANNEL_GETTER(uint8_t, GetRfChannelEPI)
#undef TORVA_RF_CHANNEL_GETTER

int32_t cRadioReceiver::GetRfChannelLinearValueSetting(const std::string& SenderTypeName, uint8_t ChannelIndex,
                                                       uint8_t SettingType) const {
    return rf::GetRfChannelLinearValueSetting(*senders_, SenderTypeName, ChannelIndex, SettingType);
}

int32_t cRadioReceiver::GetRfChannelLinearValueSetting2(uint8_t SenderTypeIndex, uint8_t ChannelIndex,
                                                        uint8_t SettingType) const {
    return GetRfChannelLinearValueSetting(GetRfSenderTypeNameByTypeIndex(SenderTypeIndex), ChannelIndex, SettingType);
}

std::shared_ptr<runtime::Collection> cRadioReceiver::SupportedRfChannelFpts(const std::string& SenderTypeName,
                                                                            uint8_t ChannelIndex) const {
    return rf::SupportedRfChannelFpts(*senders_, SenderTypeName, ChannelIndex, ExpertMode);
}

std::shared_ptr<runtime::Collection> cRadioReceiver::SupportedRfChannelFpts2(uint8_t SenderTypeIndex,
                                                                             uint8_t ChannelIndex) const {
    return SupportedRfChannelFpts(GetRfSenderTypeNameByTypeIndex(SenderTypeIndex), ChannelIndex);
}

std::string cRadioReceiver::DefaultRfChannelFpt(const std::string& SenderTypeName, uint8_t ChannelIndex) const {
    return table_files::DefaultOf(*SupportedRfChannelFpts(SenderTypeName, ChannelIndex)).ToString();
}

std::string cRadioReceiver::DefaultRfChannelFpt2(uint8_t SenderTypeIndex, uint8_t ChannelIndex) const {
    return table_files::DefaultOf(*SupportedRfChannelFpts2(SenderTypeIndex, ChannelIndex)).ToString();
}

bool cRadioReceiver::RfChannelSupportsFpt(const std::string& SenderTypeName, uint8_t ChannelIndex,
                                          const std::string& SupportedFptString) const {
    return rf::RfChannelSupportsFpt(*senders_, SenderTypeName, ChannelIndex, SupportedFptString,
                                    UsedRfChannelsBySupportedFpt(SupportedFptString), ExpertMode);
}

bool cRadioReceiver::RfChannelSupportsFpt2(uint8_t SenderTypeIndex, uint8_t ChannelIndex,
                                           const std::string& SupportedFptString) const {
    return RfChannelSupportsFpt(GetRfSenderTypeNameByTypeIndex(SenderTypeIndex), ChannelIndex, SupportedFptString);
}

namespace {

using automation::Argument;
using runtime::Variant;

std::string Text(std::span<Variant> args, size_t i) { return Argument(args, i).ToString(); }
uint8_t Byte(std::span<Variant> args, size_t i) { return runtime::CByte(Argument(args, i)); }
int16_t Integer(std::span<Variant> args, size_t i) { return runtime::CInt(Argument(args, i)); }

}  // namespace

// Dispatch ids follow the members' order on the class's interface.
void cRadioReceiver::AddSenderMembers() {
    AddMethod("GetRfSenderTypeNames", 2, [this](auto) {
        auto names = std::make_shared<runtime::Collection>();
        if (const auto list = GetRfSenderTypeNames()) {
            for (const auto& name : *list) names->Add(Variant(name));
        }
        return Variant(names);
    });
    AddMethod("GetRfSenderTypeIndex", 3, [this](auto a) { return Variant(GetRfSenderTypeIndex(Text(a, 0))); });
    AddMethod("GetRfSenderTypeNameByTypeIndex", 4,
              [this](auto a) { return Variant(GetRfSenderTypeNameByTypeIndex(Byte(a, 0))); });
    AddMethod("GetRfSenderDesc", 5, [this](auto a) { return Variant(GetRfSenderDesc(Text(a, 0), Integer(a, 1))); });
    AddMethod("GetRfSenderDesc2", 6, [this](auto a) { return Variant(GetRfSenderDesc2(Byte(a, 0), Integer(a, 1))); });
    AddMethod("GetRfSenderFilterOrg", 7, [this](auto a) { return Variant(GetRfSenderFilterOrg(Text(a, 0))); });
    AddMethod("GetRfSenderFilterOrg2", 8, [this](auto a) { return Variant(GetRfSenderFilterOrg2(Byte(a, 0))); });
    AddMethod("GetRfSenderFilterLearnFlag", 9,
              [this](auto a) { return Variant(GetRfSenderFilterLearnFlag(Text(a, 0))); });
    AddMethod("GetRfSenderFilterLearnFlag2", 10,
              [this](auto a) { return Variant(GetRfSenderFilterLearnFlag2(Byte(a, 0))); });
    AddMethod("GetRfLearnBitPosition", 11, [this](auto a) { return Variant(GetRfLearnBitPosition(Text(a, 0))); });
    AddMethod("GetRfLearnBitPosition2", 12, [this](auto a) { return Variant(GetRfLearnBitPosition2(Byte(a, 0))); });
    AddMethod("IsLearnBitSet", 13, [this](auto a) {
        return Variant(IsLearnBitSet(Byte(a, 0), Byte(a, 1), Byte(a, 2), Byte(a, 3), Byte(a, 4)));
    });
    AddMethod("GetRfChannelDesc", 14,
              [this](auto a) { return Variant(GetRfChannelDesc(Text(a, 0), Byte(a, 1), Integer(a, 2))); });
    AddMethod("GetRfChannelDesc2", 15,
              [this](auto a) { return Variant(GetRfChannelDesc2(Byte(a, 0), Byte(a, 1), Integer(a, 2))); });
    automation::DispId id = 16;
#define TORVA_RF_CHANNEL_MEMBER(Name, As)                                                                  \
    AddMethod(#Name, id++, [this](auto a) { return Variant(As(Name(Text(a, 0), Byte(a, 1)))); });        \
    AddMethod(#Name "2", id++, [this](auto a) { return Variant(As(Name##2(Byte(a, 0), Byte(a, 1)))); });
    TORVA_RF_CHANNEL_MEMBER(GetRfChannelType, uint8_t)
    TORVA_RF_CHANNEL_MEMBER(GetRfChannelDataBytePos, uint8_t)
    TORVA_RF_CHANNEL_MEMBER(GetRfChannelDataBitPos, uint8_t)
    TORVA_RF_CHANNEL_MEMBER(GetRfChannelInvert, bool)
    TORVA_RF_CHANNEL_MEMBER(GetRfChannelRockerId, uint8_t)
    TORVA_RF_CHANNEL_MEMBER(GetRfChannelButton, uint8_t)
    TORVA_RF_CHANNEL_MEMBER(GetRfChannelTimebase, uint8_t)
    TORVA_RF_CHANNEL_MEMBER(GetRfChannelTimout, uint8_t)
    AddMethod("GetRfChannelLinearValueSetting", 32, [this](auto a) {
        return Variant(GetRfChannelLinearValueSetting(Text(a, 0), Byte(a, 1), Byte(a, 2)));
    });
    AddMethod("GetRfChannelLinearValueSetting2", 33, [this](auto a) {
        return Variant(GetRfChannelLinearValueSetting2(Byte(a, 0), Byte(a, 1), Byte(a, 2)));
    });
    id = 34;
    TORVA_RF_CHANNEL_MEMBER(GetRfChannelEPI, uint8_t)
#undef TORVA_RF_CHANNEL_MEMBER
    AddMethod("SupportedRfChannelFpts", 36,
              [this](auto a) { return Variant(SupportedRfChannelFpts(Text(a, 0), Byte(a, 1))); });
    AddMethod("SupportedRfChannelFpts2", 37,
              [this](auto a) { return Variant(SupportedRfChannelFpts2(Byte(a, 0), Byte(a, 1))); });
    AddMethod("DefaultRfChannelFpt", 38, [this](auto a) { return Variant(DefaultRfChannelFpt(Text(a, 0), Byte(a, 1))); });
    AddMethod("DefaultRfChannelFpt2", 39,
              [this](auto a) { return Variant(DefaultRfChannelFpt2(Byte(a, 0), Byte(a, 1))); });
    AddMethod("RfChannelSupportsFpt", 42,
              [this](auto a) { return Variant(RfChannelSupportsFpt(Text(a, 0), Byte(a, 1), Text(a, 2))); });
    AddMethod("RfChannelSupportsFpt2", 43,
              [this](auto a) { return Variant(RfChannelSupportsFpt2(Byte(a, 0), Byte(a, 1), Text(a, 2))); });
}
