// The late-bound members of the INI model's classes, numbered by their slot in each interface.
// The setters that only the library uses (path, names, values, Parent) are not among them.
#include "libs/inifile/ini_model.h"
#include "libs/inifile/late_bound.h"
#include "platform/runtime/collection.h"

using automation::Argument;
using late_bound::TextCollection;
using runtime::Variant;

namespace {

// Reads argument index as a text, for names and paths.
std::string Text(std::span<Variant> args, size_t index) { return Argument(args, index).ToString(); }
// Reads argument index as a 32-bit position, counted from 1 by the containers.
int32_t Position(std::span<Variant> args, size_t index) { return Argument(args, index).ToInt32(); }

// The texts of an automation collection, for the one setter that takes a list.
TextListRef TextsOf(const Variant& value) {
    // A value that does not yield a runtime collection becomes a null list, which the model keeps
    // as "no collection at all".
    const auto collection = runtime::ObjectAs<runtime::Collection>(value);
    if (!collection) return nullptr;
    auto texts = std::make_shared<TextList>();
    // The automation collection counts from 1, and each item is turned into its text.
    for (int32_t i = 1; i <= collection->Count(); ++i) texts->push_back(collection->Item(i).ToString());
    return texts;
}

}  // namespace

// The slot numbers are what late-bound clients call by, so changing or reusing one breaks existing
// clients.
cIniFileKey::cIniFileKey() {
    AddProperty("IniKey", 1, [this](auto) { return Variant(IniKey()); });
    AddProperty("IniValue", 2, [this](auto) { return Variant(IniValue()); });
    AddProperty("Parent", 3, [this](auto) { return Variant(Parent()); });
}

cIniFileKeys::cIniFileKeys() {
    // The getter and the setter share slot 1. The getter builds a new automation collection on
    // each read, and the setter copies the client's collection, so later changes on either side do
    // not reach the other.
    AddProperty(
        "IniSectionValuesStringCollection", 1,
        [this](auto) { return TextCollection(IniSectionValuesStringCollection()); }, {},
        [this](auto, const Variant& value) { IniSectionValuesStringCollection(TextsOf(value)); });
    // Returns the new key, or passes on 457 when the name is already present.
    AddMethod("Add", 3, [this](std::span<Variant> args) { return Variant(Add(Text(args, 0))); });
    AddProperty("Count", 4, [this](auto) { return Variant(Count()); });
    // Remove has no result, so an empty Variant is returned.
    AddMethod("Remove", 5, [this](std::span<Variant> args) {
        Remove(Position(args, 0));
        return Variant();
    });
    // An absent position raises 9 from the collection, which goes to the client unchanged.
    AddProperty("Item", 6, [this](std::span<Variant> args) { return Variant(Item(Position(args, 0))); });
    AddProperty("ItemByIniKey", 7,
                [this](std::span<Variant> args) { return Variant(ItemByIniKey(Text(args, 0))); });
    AddProperty("Parent", 8, [this](auto) { return Variant(Parent()); });
}

cIniFileSection::cIniFileSection() {
    AddProperty("IniSection", 1, [this](auto) { return Variant(IniSection()); });
    // Reading this property creates the keys container on first use.
    AddProperty("IniKeys", 2, [this](auto) { return Variant(IniKeys()); });
    AddProperty("Parent", 3, [this](auto) { return Variant(Parent()); });
}

cIniFileSections::cIniFileSections() {
    AddProperty("IniSectionsStringCollection", 1,
                [this](auto) { return TextCollection(IniSectionsStringCollection()); });
    AddMethod("Add", 2, [this](std::span<Variant> args) { return Variant(Add(Text(args, 0))); });
    AddProperty("Count", 3, [this](auto) { return Variant(Count()); });
    AddMethod("Remove", 4, [this](std::span<Variant> args) {
        Remove(Position(args, 0));
        return Variant();
    });
    AddProperty("Item", 5, [this](std::span<Variant> args) { return Variant(Item(Position(args, 0))); });
    AddProperty("ItemByIniSection", 6,
                [this](std::span<Variant> args) { return Variant(ItemByIniSection(Text(args, 0))); });
    AddProperty("Parent", 7, [this](auto) { return Variant(Parent()); });
}

cIniFile::cIniFile() {
    AddProperty("FilePath", 1, [this](auto) { return Variant(FilePath()); });
    AddProperty("IniSections", 2, [this](auto) { return Variant(IniSections()); });
    AddProperty("Parent", 3, [this](auto) { return Variant(Parent()); });
    // The late-bound read reaches the file system and can raise its error.
    AddProperty("FileHasBeenChanged", 4, [this](auto) { return Variant(FileHasBeenChanged()); });
}

cIniFiles::cIniFiles() {
    // When no file is at the path, the client gets the null result that Add returns.
    AddMethod("Add", 1, [this](std::span<Variant> args) { return Variant(Add(Text(args, 0))); });
    AddProperty("Count", 2, [this](auto) { return Variant(Count()); });
    AddMethod("Remove", 3, [this](std::span<Variant> args) {
        Remove(Position(args, 0));
        return Variant();
    });
    AddProperty("Item", 4, [this](std::span<Variant> args) { return Variant(Item(Position(args, 0))); });
    AddProperty("ItemByFilePath", 5,
                [this](std::span<Variant> args) { return Variant(ItemByFilePath(Text(args, 0))); });
    AddProperty("Parent", 6, [this](auto) { return Variant(Parent()); });
    // RemoveByFilePath takes a path, while Remove in slot 3 takes a position; an absent path
    // raises 5.
    AddMethod("RemoveByFilePath", 7, [this](std::span<Variant> args) {
        RemoveByFilePath(Text(args, 0));
        return Variant();
    });
}

// The server exposes only its files container and the existence test; IniFileExists never raises
// to the client.
cIniFileServer::cIniFileServer() {
    AddProperty("IniFiles", 1, [this](auto) { return Variant(IniFiles()); });
    AddMethod("IniFileExists", 2,
              [this](std::span<Variant> args) { return Variant(IniFileExists(Text(args, 0))); });
}
