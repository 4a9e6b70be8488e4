/*
 * Reads a device template's fields from its row in the templates table and builds the interface,
 * extension and component-application objects that belong to it, keyed by the template class and
 * id. Each getter runs its own query. A row that has been deleted raises err::ObjectNotFound on
 * the next call.
 */
#include "platform/lns/device_template.h"

#include "platform/lns/component_app.h"
#include "platform/lns/device.h"
#include "platform/lns/extension.h"
#include "platform/lns/factory.h"

namespace lns {

LnsObjectRef DeviceTemplate::Parent() const {
    return TemplateCollection(db_, QueryInt(*db_, "SELECT system_id FROM templates WHERE id = ?", id_));
}

std::string DeviceTemplate::Name() const {
    return QueryText(*db_, "SELECT name FROM templates WHERE id = ?", id_);
}

std::string DeviceTemplate::ProgramId() const {
    return QueryText(*db_, "SELECT program_id FROM templates WHERE id = ?", id_);
}

std::string DeviceTemplate::ManufacturerText() const {
    std::string text = QueryText(*db_, "SELECT manufacturer FROM templates WHERE id = ?", id_);
    if (!text.empty()) return text;
    const std::string program = ProgramId();
    // Falls back to the six characters after the first, e.g. a program id "ABCDEFGH" gives
    // "BCDEFG". A program id shorter than seven characters gives an empty text.
    return program.size() >= 7 ? program.substr(1, 6) : std::string();
}

std::shared_ptr<lns::DeviceInterface> DeviceTemplate::Interface() const {
    return std::make_shared<DeviceInterface>(db_, class_id::DeviceTemplate, id_);
}

std::shared_ptr<lns::Extensions> DeviceTemplate::Extensions() const {
    return ExtensionCollection(db_, class_id::DeviceTemplate, id_);
}

std::shared_ptr<lns::ComponentApps> DeviceTemplate::ComponentApps() const {
    return ComponentAppCollection(db_, class_id::DeviceTemplate, id_);
}

}  // namespace lns
