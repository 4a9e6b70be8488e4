#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/pgstore/server_address.h"
#include "platform/store/store.h"
#include "platform/testing/pg_cluster.h"

namespace lns_testing {

// Where a test's networks live: the tests that hold for both run once for each.
enum class Backend { File, Server };

inline std::string BackendName(const testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::File ? "File" : "Server";
}

// A throwaway server whose password the test's client finds in its password file.
class TestServer {
public:
    TestServer() { WritePasswordFile(); }
    // (Again) the right password file for the client of this process.
    void WritePasswordFile() const {
        const auto passfile = store::TorvaHome() / "pgpass";
        cluster.WritePasswordFile(passfile);
        setenv("PGPASSFILE", passfile.c_str(), 1);
        unsetenv("PGPASSWORD");
    }
    pgstore::ServerAddress Address() const { return pgstore::ServerAddress(cluster.SocketConnection()); }

    testing_support::PgCluster cluster;
};

}  // namespace lns_testing
