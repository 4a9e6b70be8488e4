// The bare twin of TorvaLightSensor's start: a plain C program (built as C++, the project's one
// language) that opens the same network file and reads what the plug-in reads before it shows its
// window (the sensor's four properties and its calibration date), with nothing of the object
// layer, the frame or the windows. Usage: lightsensor_bare <network file> <device name>
#include <sqlite3.h>

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return 1;
    sqlite3_busy_timeout(db, 30000);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    const char* sql =
        "SELECT c.name, c.value, (SELECT e.v1 FROM extensions e WHERE e.owner_id = l.id AND e.key = "
        "'5183C07-61539_LuxSensorCalibrated') FROM devices d JOIN lmos l ON l.owner_id = d.id "
        "JOIN cps c ON c.lmo_id = l.id WHERE d.name = ?1 AND l.lm_index = 0 AND c.nv_id IS NULL "
        "AND c.name IN ('MaxSendTime', 'MinSendTime', 'MinDeltaLevel', 'Gain')";
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return 1;
    sqlite3_bind_text(st, 1, argv[2], -1, SQLITE_STATIC);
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
