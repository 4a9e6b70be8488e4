/*
 * Turns failures reported by the client library into messages in the user's words.
 * ConnectFailureText first asks the library whether a password was wanted, then matches phrases in
 * its error text. StatementFailureText goes by the server's SQLSTATE code and the connection's
 * label. Both return a full sentence, and the library's own text is left for the error's detail.
 */
#include "platform/pgstore/server_errors.h"

#include "platform/pgstore/client.h"

namespace pgstore {

namespace {

bool Says(const std::string& message, const char* words) {
    return message.find(words) != std::string::npos;
}

std::string Capitalized(std::string text) {
    // Subtracting 32 turns an ASCII lowercase first letter into uppercase, so "the connection ..."
    // becomes "The connection ..."; any other first character stays as it is.
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 32);
    return text;
}

}  // namespace

std::string ConnectFailureText(pg_conn* conn, const ServerAddress& server) {
    const std::string where = server.Describe();
    const std::string message = conn ? Client().errorMessage(conn) : "";
    // The password check comes before the text matches, and the order of the matches settles
    // overlaps. A message saying role "x" does not exist counts as a refused login, and only one
    // about a database reaches the no-such-database case.
    if (conn && Client().connectionNeedsPassword(conn)) {
        return "The database server at " + where +
               " asks for a password, and none was found: put it in your PostgreSQL password "
               "file (~/.pgpass, or the file named by PGPASSFILE) or in PGPASSWORD.";
    }
    if (Says(message, "password authentication failed") || Says(message, "no pg_hba.conf entry") ||
        Says(message, "authentication failed") ||
        (Says(message, "role \"") && Says(message, "does not exist"))) {
        return "The database server at " + where +
               " refused the login: the password is wrong, or the user may not connect to that "
               "database.";
    }
    if (Says(message, "database \"") && Says(message, "does not exist")) {
        return "The database server at " + where + " has no such database.";
    }
    if (Says(message, "Connection refused") || Says(message, "No such file or directory") ||
        Says(message, "could not translate host name") || Says(message, "timeout expired") ||
        Says(message, "unreachable") || Says(message, "No route to host")) {
        return "No database server answers at " + where +
               ": it is not running, or the host or port is wrong.";
    }
    return "The database server at " + where + " cannot be used (see the error detail).";
}

std::string StatementFailureText(const std::string& sqlstate, const std::string& label) {
    // The first two characters are the code's class, so "23505" gives "23" and the conflict text.
    // An empty code is what Connection::Fail passes for the library's own errors, and it reads as
    // a lost connection.
    const std::string group = sqlstate.substr(0, 2);
    std::string text;
    if (group == "08" || group == "57" || sqlstate.empty()) {
        text = "the connection to the database server of " + label +
               " was lost; open the network again";
    } else if (sqlstate == "40001" || sqlstate == "40P01" || sqlstate == "55P03") {
        text = label + " is busy in another program; try again";
    } else if (group == "23") {
        text = label + " refused the change: it conflicts with an entry it holds (one of the same "
                       "name, or one that others refer to)";
    } else if (group == "53") {
        text = "the database server of " + label + " has run out of room or resources";
    } else if (sqlstate == "40000") {
        text = label + " did not save the change: an earlier step of it failed";
    } else if (sqlstate == "42501") {
        text = "the database user may not read or change " + label;
    } else {
        text = label + " could not carry out the operation (an internal error)";
    }
    return Capitalized(text) + ".";
}

}  // namespace pgstore
