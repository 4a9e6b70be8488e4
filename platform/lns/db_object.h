#pragma once

#include <cstdint>
#include <memory>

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

}  // namespace lns
