/*
 * Locates the table files and reads scalar and list keys from them through VQ_IniFil. Every read
 * first stores its file, section and key in one module-wide slot, which LastKeyRead returns, so a
 * later failure can name the key it came from. Lists are numbered tokens read from position 1 up
 * to the first empty one. The distinct readers convert each token to a 16- or 32-bit number and
 * drop numeric duplicates. The switch-event reader keeps only the output types allowed by every
 * event.
 */
#include "libs/pluginutils/table_files.h"

#include <algorithm>
#include <vector>

#include "libs/inifile/vq_inifil.h"
#include "libs/pluginutils/M_Registry.h"
#include "platform/files/program_dir.h"
#include "platform/registry/registry.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/text_case.h"

namespace table_files {

namespace {

size_t LastSeparator(std::string_view path) { return path.find_last_of("\\/"); }

// A list is read token by token with a 16-bit position, as the reader counts.
constexpr int kLastPosition = 32767;

}  // namespace

// After leading spaces, a quoted path runs to the next quote, or to the end if the quote is never
// closed. Otherwise the program runs up to the first " /" or " -", with trailing spaces cut.
// Example: "  C:\P\app.exe /REG" gives "C:\P\app.exe". A line of only spaces gives an empty text.
std::string ServerProgramOf(std::string_view command_line) {
    const size_t start = command_line.find_first_not_of(' ');
    if (start == std::string_view::npos) return {};
    command_line.remove_prefix(start);
    if (command_line.front() == '"') {
        command_line.remove_prefix(1);
        return std::string(command_line.substr(0, command_line.find('"')));
    }
    size_t end = command_line.size();
    for (const char* argument : {" /", " -"}) end = std::min(end, command_line.find(argument));
    std::string_view program = command_line.substr(0, end);
    while (!program.empty() && program.back() == ' ') program.remove_suffix(1);
    return std::string(program);
}

// Returns the registered program's directory with its trailing separator. It falls back to the own
// program directory plus a backslash when the program has no separator, or when its file name
// matches the development host (case ignored). An empty host never matches. Example:
// "D:\x\srv.exe" gives "D:\x\".
std::string TableDirectory(std::string_view registered_command_line, std::string_view program_dir,
                           std::string_view development_host) {
    const std::string own = std::string(program_dir) + "\\";
    const std::string program = ServerProgramOf(registered_command_line);
    const size_t cut = LastSeparator(program);
    if (cut == std::string::npos) return own;
    const std::string last = program.substr(cut + 1);
    if (!development_host.empty() && runtime::LCase(last) == runtime::LCase(development_host)) return own;
    return program.substr(0, cut + 1);
}

// A registry read error leaves the host name empty, so the proxy's registered directory is used
// unless its program has no separator.
std::string TableDirectory() {
    std::string development_host;
    try {
        development_host = registry::ReadString(registry::Hive::LocalMachine, kDevelopmentHostKey,
                                                kDevelopmentHostValue, "");
    } catch (const runtime::AutomationError&) {
        // An unreadable setting names no development host.
    }
    return TableDirectory(M_Registry::GetLocalServerPath(kProxyProgId), files::ProgramDir(), development_host);
}

std::string RadioDevicesTablePath(std::string_view program_dir) {
    return std::string(program_dir) + "\\" + std::string(kRadioDevicesTable);
}

namespace {

TableKey last_key_read;

void NoteRead(const VQ_IniFil& table, std::string_view section, std::string_view key) {
    last_key_read = {table.IniFilename(), std::string(section), std::string(key)};
}

}  // namespace

const TableKey& LastKeyRead() { return last_key_read; }

std::string ReadScalar(VQ_IniFil& table, std::string_view section, std::string_view key) {
    NoteRead(table, section, key);
    return table.VqIniGetString(std::string(section), std::string(key), 1);
}

std::shared_ptr<runtime::Collection> ReadList(VQ_IniFil& table, std::string_view section,
                                              std::string_view key, ListItems items) {
    NoteRead(table, section, key);
    auto list = std::make_shared<runtime::Collection>();
    const std::string s(section), k(key);
    // Positions stop at 32767 so the index always fits the reader's 16-bit argument. The first
    // empty token ends the list.
    for (int n = 1; n <= kLastPosition; ++n) {
        std::string token = table.VqIniGetString(s, k, static_cast<int16_t>(n));
        if (token.empty()) break;
        if (items == ListItems::Numbers) list->Add(runtime::Variant(Number(token)));
        else list->Add(runtime::Variant(std::move(token)));
    }
    return list;
}

double Number(std::string_view text) { return runtime::Val(text); }
uint8_t ByteOf(std::string_view text) { return runtime::CByte(Number(text)); }
int16_t IntegerOf(std::string_view text) { return runtime::CInt(Number(text)); }
int32_t LongOf(std::string_view text) { return runtime::CLng(Number(text)); }

// Items are compared by the number their text converts to, not by text or Variant type. Each call
// is a linear scan.
bool ElementExists(const runtime::Collection& col, const runtime::Variant& value) {
    const double wanted = Number(value.ToString());
    for (const auto& item : col) {
        if (Number(item.ToString()) == wanted) return true;
    }
    return false;
}

namespace {

// Conversion happens before the duplicate check, so values that convert to the same integer
// collapse into one, in first-seen order. Example: 3, 3.4 and 5 under CInt give 3 and 5.
template <class Convert>
std::shared_ptr<runtime::Collection> ReadDistinct(VQ_IniFil& table, std::string_view section, std::string_view key,
                                                  Convert convert) {
    auto list = std::make_shared<runtime::Collection>();
    const auto read = ReadList(table, section, key, ListItems::Numbers);
    for (const auto& item : *read) {
        const runtime::Variant number(convert(item.ToDouble()));
        if (!ElementExists(*list, number)) list->Add(number);
    }
    return list;
}

}  // namespace

std::shared_ptr<runtime::Collection> ReadTypeList(VQ_IniFil& table, std::string_view section, std::string_view key) {
    return ReadDistinct(table, section, key, [](double n) { return runtime::CInt(n); });
}

std::shared_ptr<runtime::Collection> ReadLongList(VQ_IniFil& table, std::string_view section, std::string_view key) {
    return ReadDistinct(table, section, key, [](double n) { return runtime::CLng(n); });
}

void AppendNew(runtime::Collection& to, const runtime::Collection& from) {
    for (const auto& item : from) {
        if (!ElementExists(to, item)) to.Add(item);
    }
}

// Collections are 1-based, so the default is the first item in file order.
runtime::Variant DefaultOf(const runtime::Collection& list) { return list.Item(1); }

// Starts from the first event's output types, keyed "KEY:" plus the number so duplicates are
// skipped. Each further event then removes the types its own list lacks. Example: event lists
// 1,2,3 and 2,3,4 leave 2 and 3. With no events, the result is empty.
std::shared_ptr<runtime::Collection> SupportedNvTypesOutputBySwitchEvents(
    VQ_IniFil& table, const runtime::Collection& switch_events) {
    auto result = std::make_shared<runtime::Collection>();
    if (switch_events.Count() == 0) return result;
    auto key_of = [](const runtime::Variant& event) {
        return std::string(kOutputTypesKeyPrefix) + std::to_string(runtime::CLng(event));
    };
    const auto first =
        ReadList(table, kSwitchEventsSection, key_of(switch_events.Item(1)), ListItems::Numbers);
    for (const auto& item : *first) {
        const int16_t type = runtime::CInt(item.ToDouble());
        const std::string key = "KEY:" + std::to_string(type);
        if (!result->Contains(key)) result->Add(runtime::Variant(type), key);
    }
    // Once nothing is left no event can add anything; the last list read is the one that left
    // nothing, which is what a failing default names.
    for (int32_t e = 2; e <= switch_events.Count() && result->Count() > 0; ++e) {
        const auto allowed = ReadList(table, kSwitchEventsSection, key_of(switch_events.Item(e)),
                                      ListItems::Numbers);
        // Keys are gathered first and removed after the walk, so the collection is not changed
        // while it is being iterated.
        std::vector<std::string> drop;
        for (const auto& item : *result) {
            if (!ElementExists(*allowed, item)) drop.push_back("KEY:" + item.ToString());
        }
        for (const auto& key : drop) {
            if (result->Contains(key)) result->Remove(std::string_view(key));
        }
    }
    return result;
}

}  // namespace table_files
