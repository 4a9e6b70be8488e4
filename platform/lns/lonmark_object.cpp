/*
 * Answers a LonMark object's questions from its row in the lmos table: scalar fields through
 * one-column queries, and its properties, variables, extensions and component apps through the
 * factory's collections. Parent, ConfigProperties and AppDevice need the owner's class and row,
 * which come from LmoOwner unless the object was built with them. A vanished row raises
 * err::ObjectNotFound in Parent and ConfigProperties, but AppDevice returns nullptr instead.
 */
#include "platform/lns/lonmark_object.h"

#include "platform/lns/component_app.h"
#include "platform/lns/device.h"
#include "platform/lns/extension.h"
#include "platform/lns/factory.h"

namespace lns {

LnsObjectRef LonMarkObject::Parent() const {
    const auto owner = LmoOwner(*db_, id_);
    if (!owner) Fail(err::ObjectNotFound, "The LonMark object is gone");
    return LmoCollection(db_, owner->owner_class, owner->owner_id);
}

std::string LonMarkObject::Name() const {
    return QueryText(*db_, "SELECT name FROM lmos WHERE id = ?", id_);
}

int32_t LonMarkObject::Index() const {
    return static_cast<int32_t>(QueryInt(*db_, "SELECT lm_index FROM lmos WHERE id = ?", id_));
}

int32_t LonMarkObject::Type() const {
    return static_cast<int32_t>(QueryInt(*db_, "SELECT type FROM lmos WHERE id = ?", id_));
}

std::shared_ptr<lns::ConfigProperties> LonMarkObject::ConfigProperties() const {
    // An owner given at construction skips the LmoOwner query; otherwise the owner is looked up,
    // and the lookup raises when the row is gone.
    if (owner_) return CpCollection(db_, {owner_->first, owner_->second, id_, std::nullopt});
    const auto owner = LmoOwner(*db_, id_);
    if (!owner) Fail(err::ObjectNotFound, "The LonMark object is gone");
    return CpCollection(db_, {owner->owner_class, owner->owner_id, id_, std::nullopt});
}

std::shared_ptr<lns::NetworkVariables> LonMarkObject::NetworkVariables() const {
    return NvCollection(db_, 0, 0, id_);
}

std::shared_ptr<lns::Extensions> LonMarkObject::Extensions() const {
    return ExtensionCollection(db_, class_id::LonMarkObject, id_);
}

std::shared_ptr<lns::ComponentApps> LonMarkObject::ComponentApps() const {
    return ComponentAppCollection(db_, class_id::LonMarkObject, id_);
}

std::shared_ptr<lns::AppDevice> LonMarkObject::AppDevice() const {
    const auto owner = LmoOwner(*db_, id_);
    if (!owner || owner->owner_class != class_id::AppDevice) return nullptr;
    return std::make_shared<lns::AppDevice>(db_, owner->owner_id);
}

}  // namespace lns
