#pragma once

#include <string>
#include <string_view>

namespace pgstore {

// Where the network database server is: a connection string of the server's client library
// ("host=dbserver port=5432 dbname=torva user=integrator", or the URI form), checked before use.
// The password never travels in it: the client library takes it from the user's password file
// (~/.pgpass or PGPASSFILE) or from PGPASSWORD, so it stays out of the registry, the logs, the
// error texts and the process arguments.
class ServerAddress {
public:
    // Raises store::kStoreError, in the user's words, for a string that cannot be read or that
    // holds a password (the string itself is not repeated: it may hold the password).
    explicit ServerAddress(std::string_view connection);

    const std::string& Connection() const { return connection_; }
    // "host:port/database as user", for messages; the parts left out read as the defaults do.
    std::string Describe() const;

private:
    std::string connection_;
    std::string host_, port_, database_, user_;
};

// The registry key and value that name the server of the remote connection modes.
inline constexpr std::string_view kSettingsKey = "SOFTWARE\\Torva\\LNS";
inline constexpr std::string_view kServerValue = "Server";

// The server set in the registry (HKEY_LOCAL_MACHINE\SOFTWARE\Torva\LNS "Server"); raises
// store::kStoreError saying how to set it when it is missing or empty.
ServerAddress ConfiguredServer();

}  // namespace pgstore
