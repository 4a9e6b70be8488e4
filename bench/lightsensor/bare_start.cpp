// The bare twin of TorvaLightSensor's start: a plain C program (built as C++, the project's one
// language) that takes the same command line, opens the same network file and reads what the
// plug-in reads before it shows its window (the sensor's four properties and its calibration
// date), with nothing of the object layer, the frame or the windows.
// Usage: lightsensor_bare /CLASSID:28/COMMANDID:13/OBJECTNAME:<network>\<system>\<subsystem>\<device>\<object>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const char* object = std::strstr(argv[1], "OBJECTNAME:");
    if (object == nullptr) return 2;
    object += std::strlen("OBJECTNAME:");
    // The path's pieces: the network first, the device fourth.
    char pieces[5][128] = {};
    int piece = 0;
    size_t length = 0;
    for (const char* c = object; *c != '\0' && piece < 5; ++c) {
        if (*c == '\\') {
            ++piece;
            length = 0;
        } else if (length + 1 < sizeof pieces[0]) {
            pieces[piece][length++] = *c;
        }
    }
    const char* home = std::getenv("TORVA_HOME");
    if (home == nullptr || piece < 4) return 2;
    char file[1024];
    std::snprintf(file, sizeof file, "%s/lns/%s.network", home, pieces[0]);

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file, &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return 1;
    sqlite3_busy_timeout(db, 30000);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    const char* sql =
        "SELECT c.name, c.value, (SELECT e.v1 FROM extensions e WHERE e.owner_id = l.id AND e.key = "
        "'5183C07-61539_LuxSensorCalibrated') FROM devices d JOIN lmos l ON l.owner_id = d.id "
        "JOIN cps c ON c.lmo_id = l.id WHERE l.owner_class = 7 AND d.name = ?1 AND l.name = ?2 AND c.nv_id IS NULL "
        "AND c.name IN ('MaxSendTime', 'MinSendTime', 'MinDeltaLevel', 'Gain')";
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return 1;
    sqlite3_bind_text(st, 1, pieces[3], -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, pieces[4], -1, SQLITE_STATIC);
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        // Taken as the plug-in takes them: the bytes of the value and the stored date.
        if (sqlite3_column_blob(st, 1) != nullptr) ++rows;
        sqlite3_column_text(st, 2);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows == 4 ? 0 : 1;
}
