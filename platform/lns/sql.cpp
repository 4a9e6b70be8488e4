#include "platform/lns/sql.h"

namespace lns {

Statement& SqlConnection::Cached(std::string_view sql) {
    auto it = cached_.find(sql);
    if (it == cached_.end()) {
        it = cached_.emplace(std::string(sql), std::make_unique<Statement>(Prepare(sql))).first;
    }
    it->second->Reset();
    return *it->second;
}

}  // namespace lns
