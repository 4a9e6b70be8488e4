/* The start-up benchmark's bare twin: started like the plug-in, with the command a network tool
 * gives, it opens the same network file ($TORVA_HOME/lns/<network>.network) and reads the same
 * values (every property of the device the object path names), with nothing around it. */
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Piece n (from 0) of the object path "Network\System\Subsystem\Device\Object". */
static int PathPiece(const char* path, int n, char* piece, size_t size) {
    for (int i = 0; i < n; ++i) {
        path = strchr(path, '\\');
        if (path == NULL) return 0;
        ++path;
    }
    const char* end = strchr(path, '\\');
    size_t length = end ? (size_t)(end - path) : strlen(path);
    if (length == 0 || length >= size) return 0;
    memcpy(piece, path, length);
    piece[length] = '\0';
    return 1;
}

int main(int argc, char** argv) {
    const char* home = getenv("TORVA_HOME");
    const char* path = argc == 2 ? strstr(argv[1], "/OBJECTNAME:") : NULL;
    char network[256], device[256], file[1024];
    if (home == NULL || path == NULL) {
        fprintf(stderr, "usage: TORVA_HOME=<home> %s /CLASSID:28/COMMANDID:13/OBJECTNAME:<object path>\n", argv[0]);
        return 2;
    }
    path += strlen("/OBJECTNAME:");
    if (!PathPiece(path, 0, network, sizeof network) || !PathPiece(path, 3, device, sizeof device)) return 2;
    snprintf(file, sizeof file, "%s/lns/%s.network", home, network);

    sqlite3* db = NULL;
    if (sqlite3_open_v2(file, &db, SQLITE_OPEN_READONLY, NULL) != SQLITE_OK) return 1;
    sqlite3_stmt* st = NULL;
    const char* sql =
        "SELECT value FROM cps WHERE owner_class = 7 AND owner_id = "
        "(SELECT id FROM devices WHERE name = ?) ORDER BY lmo_id, cp_index";
    int rows = 0;
    long sum = 0;
    if (sqlite3_prepare_v2(db, sql, -1, &st, NULL) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, device, -1, SQLITE_STATIC);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const unsigned char* bytes = sqlite3_column_blob(st, 0);
            const int n = sqlite3_column_bytes(st, 0);
            for (int i = 0; i < n; ++i) sum += bytes[i];
            ++rows;
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows > 0 && sum >= 0 ? 0 : 1;
}
