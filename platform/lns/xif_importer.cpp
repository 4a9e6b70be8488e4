/*
 * Imports a device interface file as a new device template. ImportDeviceTemplate reads and parses
 * the file, then checks its program id and the new name against the existing templates. It inserts
 * the interface into the library's database inside a write and hands back a DeviceTemplate for the
 * new row. The failures it checks come back as a return code, with a message in LastError, rather
 * than as exceptions.
 */
#include "platform/lns/xif_importer.h"

#include <fstream>
#include <iterator>

#include "platform/files/paths.h"
#include "platform/lns/db_object.h"
#include "platform/lns/network_db.h"
#include "platform/lns/text.h"
#include "platform/lns/xif_reader.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/text_encoding.h"

namespace lns {

namespace {

// Far above any device interface; a bigger file is not one.
constexpr std::streamoff kMaxXifBytes = 8 << 20;

std::optional<std::string> ReadFile(std::string_view path) {
    std::filesystem::path native;
    try {
        // A path that cannot be converted counts as unreadable.
        native = files::ToNativePath(path);
    } catch (const runtime::AutomationError&) {
        return std::nullopt;
    }
    std::error_code ec;
    // Only regular files are read; the error code keeps is_regular_file from throwing.
    if (path.empty() || !std::filesystem::is_regular_file(native, ec)) return std::nullopt;
    std::ifstream in(native, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg gives a negative size on failure; files above the limit are refused before allocating.
    if (size < 0 || size > kMaxXifBytes) return std::nullopt;
    in.seekg(0);
    std::string bytes(static_cast<size_t>(size), '\0');
    if (!in.read(bytes.data(), size)) return std::nullopt;
    // The bytes are decoded to text before parsing.
    return runtime::DecodeText(bytes);
}

}  // namespace

int16_t XifImporter::ImportDeviceTemplate(const std::shared_ptr<DeviceTemplates>& templates,
                                          std::string_view name, std::string_view xif_path,
                                          std::shared_ptr<DeviceTemplate>& imported,
                                          std::string_view program_id) {
    // Cleared first, so a success leaves it empty.
    LastError.clear();
    const auto text = ReadFile(xif_path);
    if (!text) {
        LastError = "\"" + std::string(xif_path) + "\" cannot be read";
        return kFileNotReadable;
    }
    XifFile xif;
    try {
        xif = ParseXif(*text);
    } catch (const XifError& e) {
        LastError = e.what();
        return kNotXif;
    }
    // An empty program_id skips the check; ids compare without regard to letter case.
    if (!program_id.empty() && !EqualNoCase(xif.program_id, program_id)) {
        LastError = "the file describes the program id " + xif.program_id + ", not " +
                    std::string(program_id);
        return kOtherProgramId;
    }
    // The templates' parent must be a database object; null templates end here too.
    const auto library = std::dynamic_pointer_cast<DbObject>(templates ? templates->Parent() : nullptr);
    if (!library) {
        LastError = "no template library to import into";
        return kNetworkRefused;
    }
    // Names clash without regard to letter case, and the check comes before any insertion.
    for (const auto& existing : templates->All()) {
        if (EqualNoCase(existing->Name(), name)) {
            LastError = "a template named \"" + std::string(name) + "\" exists";
            return kNameTaken;
        }
    }
    // The caller's name replaces the one the file gives.
    xif.interface.name = name;
    const auto db = library->Db();
    int64_t id = 0;
    try {
        // Automation errors from the insertion become kNetworkRefused with their description.
        db->Write([&] { id = InsertTemplate(*db, xif.interface); });
    } catch (const runtime::AutomationError& e) {
        LastError = e.Description;
        return kNetworkRefused;
    }
    // `imported` is set only on success.
    imported = std::make_shared<DeviceTemplate>(db, id);
    return kImported;
}

}  // namespace lns
