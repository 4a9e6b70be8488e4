/*
 * Snapshots every column of every user table of a network file into a map sorted by
 * "table#rowid.column" keys, and lists the differences between two snapshots. RowsOf takes the
 * table names from sqlite_master, reads each table with "SELECT rowid, *" and writes each value
 * through Quoted, so its type shows in the text. A table whose statement cannot be prepared gets
 * one "cannot be read" entry under its bare name. RowsChanged compares the two maps in one merge
 * pass in key order.
 */
#include "platform/lns/testing/network_rows.h"

#include <sqlite3.h>

#include <cstdio>

#include "platform/store/store.h"

namespace lns_testing {

namespace {

std::string Quoted(sqlite3_stmt* st, int column) {
    switch (sqlite3_column_type(st, column)) {
        case SQLITE_NULL: return "NULL";
        case SQLITE_INTEGER: return std::to_string(sqlite3_column_int64(st, column));
        case SQLITE_FLOAT: {
            char text[32];
            // Seventeen significant digits give back the exact double, so two different reals
            // never print alike.
            std::snprintf(text, sizeof text, "%.17g", sqlite3_column_double(st, column));
            return text;
        }
        case SQLITE_BLOB: {
            const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(st, column));
            static constexpr char kDigits[] = "0123456789ABCDEF";
            std::string hex = "X'";
            // Two upper-case hex digits per byte; an empty blob gives X''.
            for (int at = 0; at < sqlite3_column_bytes(st, column); ++at) {
                hex += kDigits[bytes[at] >> 4];
                hex += kDigits[bytes[at] & 15];
            }
            return hex + "'";
        }
        default: {
            std::string text = "'";
            const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
            for (int at = 0; at < sqlite3_column_bytes(st, column); ++at) {
                text += chars[at];
                // Quotes are doubled the SQL way: it's becomes 'it''s'.
                if (chars[at] == '\'') text += '\'';
            }
            return text + "'";
        }
    }
}

}  // namespace

NetworkRows RowsOf(const std::filesystem::path& file) {
    store::Database db(file);
    std::vector<std::string> tables;
    {
        auto st = db.Prepare(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
            "ORDER BY name");
        while (st.Step()) tables.push_back(st.Text(0));
    }
    NetworkRows rows;
    for (const auto& table : tables) {
        // Table names come from the database's own catalogue, quoted as names.
        std::string name = "\"";
        // Any double quote in the name is doubled; the closing quote is added in the next line.
        for (char c : table) name += c == '"' ? std::string("\"\"") : std::string(1, c);
        const std::string sql = "SELECT rowid, * FROM " + name + "\"";
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db.handle(), sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            sqlite3_finalize(st);
            rows[table] = "cannot be read: " + std::string(sqlite3_errmsg(db.handle()));
            continue;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            // Column 0 is the rowid, so the values start at column 1: row 5 of table cps gives
            // keys such as "cps#5.value".
            const std::string row = table + "#" + std::to_string(sqlite3_column_int64(st, 0)) + ".";
            for (int column = 1; column < sqlite3_column_count(st); ++column) {
                rows[row + sqlite3_column_name(st, column)] = Quoted(st, column);
            }
        }
        sqlite3_finalize(st);
    }
    return rows;
}

std::vector<std::string> RowsChanged(const NetworkRows& before, const NetworkRows& after) {
    std::vector<std::string> changed;
    auto was = before.begin();
    auto now = after.begin();
    while (was != before.end() || now != after.end()) {
        // Both maps are sorted, so the smaller key is on one side only: a key only in before is
        // gone, and one only in after is new.
        if (now == after.end() || (was != before.end() && was->first < now->first)) {
            changed.push_back(was->first + ": " + was->second + " -> -");
            ++was;
        } else if (was == before.end() || now->first < was->first) {
            changed.push_back(now->first + ": - -> " + now->second);
            ++now;
        } else {
            // A key on both sides is listed only when its text changed.
            if (was->second != now->second) changed.push_back(now->first + ": " + was->second + " -> " + now->second);
            ++was;
            ++now;
        }
    }
    return changed;
}

}  // namespace lns_testing
