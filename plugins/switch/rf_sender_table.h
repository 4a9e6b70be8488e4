#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "libs/inifile/ini_types.h"
#include "platform/runtime/collection.h"

class VQ_IniFil;

// The types of a radio sender's channels.
enum eRfObjectType : uint8_t {
    RFOT_UNDEFINED2 = 0,
    RFOT_BITVALUE = 1,
    RFOT_TWOSTATE = 2,
    RFOT_SWITCH = 3,
    RFOT_LINEARVAL = 4,
    RFOT_QUANTVAL = 5,
    RFOT_WINDOWHANDLE = 6,
    RFOT_UNDEFINED = 255,
};
enum eRfRockerId : uint8_t { RFRID_ROCKER_A = 0, RFRID_ROCKER_B = 1, RFRID_ROCKER_C = 2, RFRID_ROCKER_D = 3 };
enum eRfUpDown : uint8_t { RFUD_UP_I_BUTTON = 0, RFUD_DOWN_O_BUTTON = 1 };
enum eRfTimebase : uint8_t { RFTB_TIMER_OFF = 0, RFTB_SECONDS = 1, RFTB_MINUTES = 2, RFTB_HOURS = 3 };
enum eLinearValueSettingType : uint8_t { LVST_X1 = 0, LVST_Y1 = 1, LVST_X2 = 2, LVST_Y2 = 3 };

// The radio sender table ("RcDevices.ini"): one section per sender type, named after it; the
// keys of a channel end in "_" and the channel index, and descriptions in a language other than
// English add "_" and the language divided by 1000. Missing sections and keys read as empty:
// texts "", numbers 0, flags False, lists empty. A number that does not fit its type raises 6.
namespace rf_senders {

inline constexpr int32_t kNoChannel = -1;
inline constexpr int16_t kNoLanguage = -1;

// The whole value of `key` (with channel and language part where they are 0 or more, resp.
// above 0) in the section of `sender`.
std::string GetSenderValue(VQ_IniFil& table, std::string_view sender, std::string_view key,
                           int32_t ChannelIndex, int16_t Language);

// Section names in file order; the reader's cached list.
TextListRef GetRfSenderTypeNames(VQ_IniFil& table);
uint8_t GetRfSenderTypeIndex(VQ_IniFil& table, std::string_view sender);
// The first sender type in file order with that index; "" when none has it.
std::string GetRfSenderTypeNameByTypeIndex(VQ_IniFil& table, uint8_t SenderTypeIndex);

std::string GetRfSenderDesc(VQ_IniFil& table, std::string_view sender, int16_t Language);
// -1 when the sender type has no filter.
int16_t GetRfSenderFilterOrg(VQ_IniFil& table, std::string_view sender);
bool GetRfSenderFilterLearnFlag(VQ_IniFil& table, std::string_view sender);
uint8_t GetRfLearnBitPosition(VQ_IniFil& table, std::string_view sender);
// Whether the learn bit of the sender type is clear in the telegram's data bytes. Positions
// 1 to 7 name bits 0 to 6 of DB0, 9 to 15 those of DB1, and so on; a position that names no
// bit (0: no learn bit; 8, 16, 24; above 31) gives False.
bool IsLearnBitSet(VQ_IniFil& table, uint8_t DB0, uint8_t DB1, uint8_t DB2, uint8_t DB3, uint8_t SenderTypeIndex);

std::string GetRfChannelDesc(VQ_IniFil& table, std::string_view sender, uint8_t ChannelIndex, int16_t Language);
eRfObjectType GetRfChannelType(VQ_IniFil& table, std::string_view sender, uint8_t ChannelIndex);
uint8_t GetRfChannelDataBytePos(VQ_IniFil& table, std::string_view sender, uint8_t ChannelIndex);
uint8_t GetRfChannelDataBitPos(VQ_IniFil& table, std::string_view sender, uint8_t ChannelIndex);
bool GetRfChannelInvert(VQ_IniFil& table, std::string_view sender, uint8_t ChannelIndex);
eRfRockerId GetRfChannelRockerId(VQ_IniFil& table, std::string_view sender, uint8_t ChannelIndex);
eRfUpDown GetRfChannelButton(VQ_IniFil& table, std::string_view sender, uint8_t ChannelIndex);
eRfTimebase GetRfChannelTimebase(VQ_IniFil& table, std::string_view sender, uint8_t ChannelIndex);
uint8_t GetRfChannelTimout(VQ_IniFil& table, std::string_view sender, uint8_t ChannelIndex);
// "ChannelX1" ... "ChannelY2"; any other setting type reads "Channel" alone.
int32_t GetRfChannelLinearValueSetting(VQ_IniFil& table, std::string_view sender, uint8_t ChannelIndex,
                                       uint8_t SettingType);
uint8_t GetRfChannelEPI(VQ_IniFil& table, std::string_view sender, uint8_t ChannelIndex);

// The FPT strings the channel supports; in expert mode followed by the expert-only ones.
std::shared_ptr<runtime::Collection> SupportedRfChannelFpts(VQ_IniFil& table, std::string_view sender,
                                                            uint8_t ChannelIndex, bool ExpertMode);
// Whether an FPT occupying `used` channels fits from `ChannelIndex` on: every one of the `used`
// channels from there lists it; an FPT that occupies no channel always fits.
bool RfChannelSupportsFpt(VQ_IniFil& table, std::string_view sender, uint8_t ChannelIndex,
                          std::string_view SupportedFptString, uint8_t used, bool ExpertMode);

}  // namespace rf_senders
