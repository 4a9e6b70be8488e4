/*
 * Checks a connection string for the database server and reads the configured one from the
 * registry. The constructor parses the string with the client library through Client(), so
 * building any ServerAddress loads the client module first. It keeps host, port, database and user
 * for Describe, and raises store::kStoreError for a string with a NUL or a password.
 * ConfiguredServer builds the address from the registry value.
 */
#include "platform/pgstore/server_address.h"

#include "platform/pgstore/client.h"
#include "platform/registry/registry.h"
#include "platform/store/store.h"

namespace pgstore {

namespace {

[[noreturn]] void Refuse(const std::string& text) {
    throw runtime::AutomationError(store::kStoreError, text, "store");
}

}  // namespace

ServerAddress::ServerAddress(std::string_view connection) : connection_(connection) {
    // This check comes first because c_str() would end the text at the NUL, so the parser would
    // read only part of it.
    if (connection_.find('\0') != std::string::npos) {
        Refuse("The database server's connection string holds a NUL character.");
    }
    char* parse_error = nullptr;
    PQconninfoOption* options = Client().conninfoParse(connection_.c_str(), &parse_error);
    if (!options) {
        // The library's text quotes the string, and the string may hold a password.
        Client().freemem(parse_error);
        Refuse(
            "The database server's connection string cannot be read: write it as blank-separated "
            "key=value pairs (host=... port=... dbname=... user=...) or as a postgresql:// "
            "address.");
    }
    bool has_password = false;
    // The option array ends at the entry with a null keyword, and options the string leaves out
    // have a null val and are skipped. When both host and hostaddr are set, the one later in the
    // array wins.
    for (auto* option = options; option->keyword; ++option) {
        if (!option->val) continue;
        const std::string_view key = option->keyword;
        if (key == "password") has_password = true;
        if (key == "host" || key == "hostaddr") host_ = option->val;
        if (key == "port") port_ = option->val;
        if (key == "dbname") database_ = option->val;
        if (key == "user") user_ = option->val;
    }
    Client().conninfoFree(options);
    if (has_password) {
        connection_.clear();
        Refuse(
            "The database server's connection string holds a password, which it must not: keep "
            "the password in your PostgreSQL password file (~/.pgpass or the file named by "
            "PGPASSFILE) or in PGPASSWORD.");
    }
}

std::string ServerAddress::Describe() const {
    // Example: "host=db dbname=torva user=a" gives "db:5432/torva as user \"a\"". An empty host or
    // port reads as localhost or 5432.
    std::string text = (host_.empty() ? std::string("localhost") : host_) + ":" +
                       (port_.empty() ? std::string("5432") : port_);
    if (!database_.empty()) text += "/" + database_;
    if (!user_.empty()) text += " as user \"" + user_ + "\"";
    return text;
}

ServerAddress ConfiguredServer() {
    const std::string value =
        registry::ReadString(registry::Hive::LocalMachine, kSettingsKey, kServerValue, "");
    // find_first_not_of gives npos both for an empty value and for one made only of blanks and
    // tabs, so both are refused.
    if (value.find_first_not_of(" \t") == std::string::npos) {
        Refuse(
            "No network database server is set up for the remote connection modes: write its "
            "connection string (for example \"host=dbserver dbname=torva user=integrator\") to "
            "the value \"" + std::string(kServerValue) + "\" of HKEY_LOCAL_MACHINE\\" +
            std::string(kSettingsKey) + ".");
    }
    return ServerAddress(value);
}

}  // namespace pgstore
