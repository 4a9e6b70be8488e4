#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/forms/property_bag.h"

// The container's file of property bags: one section "[name]" per control, followed by the
// lines of its bag. Names are compared as written.
namespace propwin_host {

using BagFile = std::map<std::string, forms::PropertyBag>;

// The bags of the text. A line before the first section or a malformed bag line raises 13
// naming the line; nothing is half read.
BagFile ParseBagFile(std::string_view text);
std::string BagFileText(const BagFile& bags);

// The file at `path`: an empty set when there is none. A file that cannot be read, is larger
// than a few megabytes, or does not parse raises an automation error that names the file.
BagFile ReadBagFile(const std::filesystem::path& path);
// Replaces the file in one step (its folder is made when missing); a failure raises 75.
void WriteBagFile(const std::filesystem::path& path, const BagFile& bags);

}  // namespace propwin_host
