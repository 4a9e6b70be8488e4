#pragma once

#include <cstdint>
#include <vector>

#include "platform/lns/collection.h"
#include "platform/lns/network_db.h"

namespace lns {

// The rows (id, name, index) a collection lists, from a statement whose integer parameters are
// `ids` in order.
template <class... Ids>
std::vector<ItemRow> ListRows(NetworkDb& db, const char* sql, Ids... ids) {
    auto st = db.Sql().Prepare(sql);
    int n = 1;
    (st.Bind(n++, static_cast<int64_t>(ids)), ...);
    std::vector<ItemRow> rows;
    while (st.Step()) {
        rows.push_back({st.Int(0), st.Text(1), static_cast<int32_t>(st.Int(2))});
    }
    return rows;
}

}  // namespace lns
