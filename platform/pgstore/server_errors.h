#pragma once

#include <string>

#include "platform/pgstore/server_address.h"

struct pg_conn;

namespace pgstore {

// What a failed login means to the user: no server answers, the login was refused, no password
// was found, ... with the server's address.
std::string ConnectFailureText(pg_conn* conn, const ServerAddress& server);

// What a failed statement means to the user, from the server's error code (SQLSTATE), about
// what the connection serves (`label`).
std::string StatementFailureText(const std::string& sqlstate, const std::string& label);

}  // namespace pgstore
