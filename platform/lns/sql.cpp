/*
 * Keeps statements for the life of a connection and ends read-only transactions without raising.
 */
#include "platform/lns/sql.h"

#include "platform/runtime/errors.h"

namespace lns {

Statement& SqlConnection::Cached(std::string_view sql) {
    auto it = cached_.find(sql);
    if (it == cached_.end()) {
        it = cached_.emplace(std::string(sql), std::make_unique<Statement>(Prepare(sql))).first;
    }
    // Reset on every hand-out, so each caller starts from the first row.
    it->second->Reset();
    return *it->second;
}

void SqlConnection::EndRead() {
    try {
        Commit();
    } catch (const runtime::AutomationError&) {
        // A failed commit can leave the transaction open: it is rolled back, and a failing
        // rollback is swallowed too.
        try {
            if (InTransaction()) Rollback();
        } catch (const runtime::AutomationError&) {
            // The engine ends the read when the connection closes.
        }
    }
}

}  // namespace lns
