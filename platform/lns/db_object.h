#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/lns/network_db.h"
#include "platform/lns/object.h"

namespace lns {

// An object that lives as a row of a network database. The object is a light handle: every
// property is read from the database when asked, so values another process wrote are seen.
class DbObject : public LnsObject {
public:
    int64_t RowId() const { return id_; }
    const std::shared_ptr<NetworkDb>& Db() const { return db_; }

protected:
    DbObject(std::shared_ptr<NetworkDb> db, int64_t id) : db_(std::move(db)), id_(id) {}

    std::shared_ptr<NetworkDb> db_;
    int64_t id_;
};

// A read set on the object's network, or none while there is no object (a plug-in that has
// not found its device yet) or it lives in no network.
inline std::optional<ReadSet> ReadSetOf(const DbObject* object) {
    if (object == nullptr || !object->Db()) return std::nullopt;
    return std::optional<ReadSet>(std::in_place, *object->Db());
}

}  // namespace lns
