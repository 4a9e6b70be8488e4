#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/collection.h"
#include "platform/runtime/variant.h"

class VQ_IniFil;

// Where the switch plug-in's outside table files lie, and the reading rules every table query
// shares: scalars, lists, numbers, the numeric membership test, defaults and the intersection of
// output types over switch events. The tables are read only, through one INI reader each.
namespace table_files {

inline constexpr std::string_view kProxyProgId = "kivonProxy.Application";
// The setting that names the development host's program file (HKEY_LOCAL_MACHINE, value of
// kDevelopmentHostKey). When the proxy's registration names that program instead of the proxy
// itself, the tables are taken from beside the plug-in. Empty or missing: no development host.
inline constexpr std::string_view kDevelopmentHostKey = "SOFTWARE\\Torva\\Tables";
inline constexpr std::string_view kDevelopmentHostValue = "DevelopmentHost";
inline constexpr std::string_view kControllerModuleTable = "QD16.ini";
inline constexpr std::string_view kFunctionProfileTable = "TLP.ini";
inline constexpr std::string_view kRadioDevicesTable = "RcDevices.ini";
inline constexpr std::string_view kSwitchEventsSection = "SwitchEvents";
inline constexpr std::string_view kOutputTypesKeyPrefix = "OutputNvTypesBySwitchEvent_";

// The program file of a registered server command line: the text inside its leading quotes, or
// the text before the first blank that starts an argument (" /" or " -").
std::string ServerProgramOf(std::string_view command_line);
// The table directory for a registered server command line: the folder of its program file up
// to and including the last separator. The program directory and "\" instead when nothing is
// registered, the program file has no folder, or it is the development host `development_host`
// (letter case ignored; empty names none).
std::string TableDirectory(std::string_view registered_command_line, std::string_view program_dir,
                           std::string_view development_host);
// The same for the proxy's current registration, this program's folder and the setting.
std::string TableDirectory();
// The radio devices table, always beside the program.
std::string RadioDevicesTablePath(std::string_view program_dir);

// The file, section and key of the latest ReadScalar or ReadList: a rule that fails on a table
// names where (one UI thread reads the tables, so it is the read of the failing query).
struct TableKey {
    std::string File;
    std::string Section;
    std::string Key;
};
const TableKey& LastKeyRead();

// Token 1 of the value; "" for a missing file, section or key.
std::string ReadScalar(VQ_IniFil& table, std::string_view section, std::string_view key);

enum class ListItems { Texts, Numbers };
// Tokens 1, 2, ... up to the first empty one, as texts or as numbers (Double).
std::shared_ptr<runtime::Collection> ReadList(VQ_IniFil& table, std::string_view section,
                                              std::string_view key, ListItems items);

// The leading number of a text (blanks skipped, "." as the decimal point); 0 without one.
double Number(std::string_view text);
// Rounded halves to even; 6 (overflow) when the number does not fit the type.
uint8_t ByteOf(std::string_view text);
int16_t IntegerOf(std::string_view text);
int32_t LongOf(std::string_view text);

// A list of 16-bit type ids in the order of the value, an id named again kept once; 6 for an
// id that is no 16-bit number.
std::shared_ptr<runtime::Collection> ReadTypeList(VQ_IniFil& table, std::string_view section, std::string_view key);
// A list of 32-bit whole numbers (priorities, input uses), a number named again kept once.
std::shared_ptr<runtime::Collection> ReadLongList(VQ_IniFil& table, std::string_view section, std::string_view key);
// Appends each item of `from` that `to` does not hold yet (membership rule), in order.
void AppendNew(runtime::Collection& to, const runtime::Collection& from);

// True when an item of `col`, read as a number through its text, equals `value` read the same way.
bool ElementExists(const runtime::Collection& col, const runtime::Variant& value);

// Item 1 of a list; 9 (subscript out of range) for an empty list.
runtime::Variant DefaultOf(const runtime::Collection& list);

// The output variable types that every given switch event allows, in the order of the first
// event's list, each a 16-bit integer keyed "KEY:" and its number; a type the first event's list
// names twice keeps its first place. 6 for a type that is no 16-bit number.
std::shared_ptr<runtime::Collection> SupportedNvTypesOutputBySwitchEvents(
    VQ_IniFil& table, const runtime::Collection& switch_events);

}  // namespace table_files
