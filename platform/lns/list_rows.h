#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/lns/collection.h"
#include "platform/lns/network_db.h"

namespace lns {

// The rows (id, name, index) a collection lists, from a statement whose integer parameters are
// `ids` in order.
template <class... Ids>
std::vector<ItemRow> ListRows(NetworkDb& db, const char* sql, Ids... ids) {
    auto& st = db.Cached(sql);
    int n = 1;
    (st.Bind(n++, static_cast<int64_t>(ids)), ...);
    std::vector<ItemRow> rows;
    while (st.Step()) {
        rows.push_back({st.Int(0), st.Text(1), static_cast<int32_t>(st.Int(2))});
    }
    st.Reset();
    return rows;
}

// A collection's listing and the look-ups derived from it: the count, the member at a position
// and the first member of a name each ask the database for just that, so finding one device
// among a thousand does not read the other 999. `sql` lists (id, name, index) in order; its
// name column is called "name".
struct SqlListing {
    std::function<std::vector<ItemRow>()> all;
    CollectionLookups lookups;
};

// The look-up statements made from a listing statement, made once per statement (`sql` is a
// literal, so its address names it for the life of the program).
struct LookupSql {
    std::string count, at, named;
};
inline const LookupSql& LookupSqlOf(const char* sql) {
    static std::unordered_map<const char*, LookupSql> made;
    auto found = made.find(sql);
    if (found == made.end()) {
        const std::string inner(sql);
        // The server's dialect wants every subquery named.
        found = made.emplace(sql, LookupSql{"SELECT count(*) FROM (" + inner + ") AS listed",
                                            "SELECT * FROM (" + inner + ") AS listed LIMIT 1 OFFSET ?",
                                            "SELECT * FROM (" + inner +
                                                ") AS listed WHERE name = ? COLLATE NOCASE LIMIT 1"})
                    .first;
    }
    return found->second;
}

template <class... Ids>
SqlListing ListingOf(const std::shared_ptr<NetworkDb>& db, const char* sql, Ids... ids) {
    const std::array<int64_t, sizeof...(Ids)> bound{static_cast<int64_t>(ids)...};
    const LookupSql& lookup = LookupSqlOf(sql);
    auto prepare = [db, bound](const std::string& text) -> Statement& {
        auto& st = db->Cached(text);
        int n = 1;
        for (const int64_t id : bound) st.Bind(n++, id);
        return st;
    };
    // The first column of the one row of a statement, if there is one.
    auto first = [](Statement& st) -> std::optional<int64_t> {
        std::optional<int64_t> id;
        if (st.Step()) id = st.Int(0);
        st.Reset();
        return id;
    };
    SqlListing listing;
    listing.all = [db, sql, bound] {
        auto& st = db->Cached(sql);
        int n = 1;
        for (const int64_t id : bound) st.Bind(n++, id);
        std::vector<ItemRow> rows;
        while (st.Step()) {
            rows.push_back({st.Int(0), st.Text(1), static_cast<int32_t>(st.Int(2))});
        }
        st.Reset();
        return rows;
    };
    listing.lookups.count = [prepare, first, &lookup] {
        return static_cast<int32_t>(first(prepare(lookup.count)).value_or(0));
    };
    listing.lookups.at = [prepare, first, size = static_cast<int>(bound.size()),
                          &lookup](int32_t position) {
        auto& st = prepare(lookup.at);
        st.Bind(size + 1, static_cast<int64_t>(position) - 1);
        return first(st);
    };
    listing.lookups.named = [prepare, first, size = static_cast<int>(bound.size()),
                             &lookup](std::string_view name) {
        auto& st = prepare(lookup.named);
        st.Bind(size + 1, name);
        return first(st);
    };
    return listing;
}

}  // namespace lns
