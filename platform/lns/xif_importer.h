#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/lns/collection.h"
#include "platform/lns/device_template.h"

namespace lns {

// Imports a device template from a text XIF file (see xif_reader.h) into a system's templates.
class XifImporter : public runtime::Object {
public:
    enum Result : int16_t {
        kImported = 0,
        kFileNotReadable = 1,  // missing, unreadable or larger than any device interface
        kNotXif = 2,           // the text is not a XIF this reader takes (LastError says where)
        kNameTaken = 3,        // the network holds a template of that name already
        kNetworkRefused = 4,   // the database refused the template (LastError says why)
        kOtherProgramId = 5,   // the file describes another device than the one asked for
    };

    // Reads the file and adds the template `name` with the file's program id and interface, all
    // in one transaction of the network (or the caller's open one). With `program_id` given, a
    // file of another program id (letter case ignored) is refused before anything is written.
    // `imported` receives the new template; it is left as it was when the result is not kImported.
    int16_t ImportDeviceTemplate(const std::shared_ptr<DeviceTemplates>& templates,
                                 std::string_view name, std::string_view xif_path,
                                 std::shared_ptr<DeviceTemplate>& imported,
                                 std::string_view program_id = {});

    std::string LastError;
};

}  // namespace lns
