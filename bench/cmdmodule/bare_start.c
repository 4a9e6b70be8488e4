/* The bare twin of the command module's start-up: a process that opens the demo network's
   file and reads the five properties the plug-in reads, with nothing else around it. Usage:
   cmdmodule_bare COMMAND (ignored; the same argument list as the plug-in). */
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>

int main(void) {
    const char* home = getenv("TORVA_HOME");
    if (!home) return 2;
    char path[4096];
    snprintf(path, sizeof path, "%s/lns/Demo.network", home);
    sqlite3* db = NULL;
    if (sqlite3_open_v2(path, &db, SQLITE_OPEN_READONLY, NULL) != SQLITE_OK) return 1;
    sqlite3_stmt* st = NULL;
    const char* sql =
        /* 7: the device's own LonMark object, not its template's. */
        "SELECT c.value FROM cps c JOIN lmos l ON c.lmo_id = l.id JOIN devices d ON l.owner_id = d.id "
        "WHERE l.owner_class = 7 AND d.name = 'CmdModule 1' AND c.name IN ('OccCmdOn', 'OccCmdOff', 'MaxSendTime', 'HoldTimeMin', "
        "'DiscLevels')";
    if (sqlite3_prepare_v2(db, sql, -1, &st, NULL) != SQLITE_OK) return 1;
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) rows += sqlite3_column_bytes(st, 0) > 0;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows == 5 ? 0 : 1;
}
