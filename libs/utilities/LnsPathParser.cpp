/*
 * Splits and joins object paths. SplitObjectPath fills up to five named parts and counts them all;
 * JoinObjectPath writes the given parts back with "\" between them and drops trailing empty ones.
 * The registration gives the class table a factory for new instances.
 */
#include "libs/utilities/LnsPathParser.h"

#include <array>
#include <memory>

#include "platform/automation/class_table.h"
#include "platform/runtime/errors.h"

void LnsPathParser::SplitObjectPath(std::string_view path, std::string& NetworkName,
                                    std::string& SystemName, std::string& SubsystemPath,
                                    std::string& DeviceName, std::string& LonMarkObjectName,
                                    int16_t& Count) const {
    std::array<std::string*, 5> parts{&NetworkName, &SystemName, &SubsystemPath, &DeviceName,
                                      &LonMarkObjectName};
    for (auto* part : parts) part->clear();
    Count = 0;
    if (path.empty()) return;
    // The separator is chosen once for the whole path. Any "\" makes it the separator, so "A/B\C"
    // splits into "A/B" and "C".
    const char separator = path.find('\\') != std::string_view::npos ? '\\' : '/';
    size_t start = 0;
    int count = 0;
    while (true) {
        const size_t end = path.find(separator, start);
        // Empty pieces are kept and counted. "Net\" gives Count 2 with an empty SystemName, and
        // "Net\\Sub" gives Count 3 with SubsystemPath "Sub".
        const auto piece = path.substr(start, end == std::string_view::npos ? end : end - start);
        if (count < 5) *parts[static_cast<size_t>(count)] = std::string(piece);
        // The count stays a 16-bit number however long the path is.
        if (count < 32767) ++count;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    Count = static_cast<int16_t>(count);
}

std::string LnsPathParser::JoinObjectPath(std::string_view NetworkName, std::string_view SystemName,
                                          std::string_view SubsystemPath, std::string_view DeviceName,
                                          std::string_view LonMarkObjectName) const {
    const std::array<std::string_view, 5> parts{NetworkName, SystemName, SubsystemPath, DeviceName,
                                                LonMarkObjectName};
    size_t used = parts.size();
    while (used > 0 && parts[used - 1].empty()) --used;
    std::string path;
    for (size_t i = 0; i < used; ++i) {
        // Only "\" is refused; "/" and "." inside a part pass into the path as they stand.
        if (parts[i].find('\\') != std::string_view::npos) {
            runtime::Raise(runtime::err::InvalidCall,
                           "\"" + std::string(parts[i]) + "\" cannot be part of an object path",
                           "LnsPathParser");
        }
        if (i) path += '\\';
        path += parts[i];
    }
    return path;
}

void RegisterLnsPathParserClass() {
    automation::RegisterClass(kLnsPathParserProgId, kLnsPathParserClassId,
                              [] { return std::make_shared<LnsPathParser>(); });
}
