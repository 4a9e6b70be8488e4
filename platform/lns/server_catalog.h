#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pgstore/connection.h"

namespace lns {

class NetworkDb;

// The networks kept on a database server: each in a schema of its own ("lns_" and a number),
// listed by name in the table lns_networks. A network appears in the list, or is replaced in
// it, in the same transaction that writes it, so other clients see no network or the whole one.
class ServerCatalog {
public:
    // Connects (raising the server's failure in the user's words) and makes the list when the
    // server has none yet.
    explicit ServerCatalog(const pgstore::ServerAddress& server);

    const pgstore::ServerAddress& Address() const { return address_; }
    std::vector<std::string> Names();
    // The network's name as stored and its schema; letter case aside.
    std::optional<std::pair<std::string, std::string>> Find(std::string_view name);
    // Writes the network into a new schema and lists it (replacing the network of the same
    // name when `replace`, else err::DuplicateName); gives back the schema.
    std::string Make(std::string_view name, bool replace, const std::function<void(NetworkDb&)>& fill);

private:
    pgstore::ServerAddress address_;
    pgstore::Connection db_;
};

}  // namespace lns
