#include "platform/pgstore/server_address.h"

#include <gtest/gtest.h>

#include "platform/registry/registry.h"
#include "platform/store/store.h"
#include "platform/testing/error_of.h"

namespace {

using pgstore::ServerAddress;

struct Accepted {
    const char* connection;
    const char* described;
};

TEST(ServerAddress, ReadsKeyValueAndAddressForms) {
    const Accepted cases[] = {
        {"host=dbserver port=6543 dbname=nets user=ann", "dbserver:6543/nets as user \"ann\""},
        {"postgresql://ann@dbserver:6543/nets", "dbserver:6543/nets as user \"ann\""},
        {"dbname=nets", "localhost:5432/nets"},
        {"", "localhost:5432"},
        {"host=/tmp/sockets passfile=/home/ann/.pgpass", "/tmp/sockets:5432"},
    };
    for (const auto& c : cases) {
        ServerAddress address(c.connection);
        EXPECT_EQ(address.Describe(), c.described) << c.connection;
        EXPECT_EQ(address.Connection(), c.connection);
    }
}

// A password in the string would end up in the registry, in process arguments and in
// messages; it is refused, and the refusal never repeats it.
TEST(ServerAddress, RefusesPasswordsAndUnreadableStringsWithoutRepeatingThem) {
    const char* cases[] = {
        "host=dbserver user=ann password=Sesame42",
        "postgresql://ann:Sesame42@dbserver/nets",
        "postgresql://ann@dbserver/nets?password=Sesame42",
        "host=dbserver password='Sesame42 with blank'",
        "host=dbserver Sesame42",          // no "=" after a word
        "host='dbserver Sesame42",         // unterminated quote
        "nonsense=1 password=Sesame42",    // unknown keyword
    };
    for (const char* connection : cases) {
        try {
            ServerAddress address(connection);
            ADD_FAILURE() << "accepted " << connection;
        } catch (const runtime::AutomationError& e) {
            EXPECT_EQ(e.Number, store::kStoreError);
            EXPECT_EQ(e.Description.find("Sesame42"), std::string::npos) << e.Description;
            EXPECT_EQ(e.Detail.find("Sesame42"), std::string::npos) << e.Detail;
            EXPECT_EQ(std::string(e.what()).find("Sesame42"), std::string::npos);
        }
    }
    testing_support::ExpectErrorMentioning(
        store::kStoreError, [] { ServerAddress("user=ann password=x"); }, "password file");
}

TEST(ServerAddress, ConfiguredServerComesFromTheRegistryOrSaysHowToSetIt) {
    testing_support::ExpectErrorMentioning(
        store::kStoreError, [] { pgstore::ConfiguredServer(); },
        "HKEY_LOCAL_MACHINE\\SOFTWARE\\Torva\\LNS");
    registry::WriteValue(registry::Hive::LocalMachine, pgstore::kSettingsKey,
                         pgstore::kServerValue, "   ");
    testing_support::ExpectErrorMentioning(
        store::kStoreError, [] { pgstore::ConfiguredServer(); }, "No network database server");
    registry::WriteValue(registry::Hive::LocalMachine, pgstore::kSettingsKey,
                         pgstore::kServerValue, "host=dbserver dbname=nets");
    EXPECT_EQ(pgstore::ConfiguredServer().Describe(), "dbserver:5432/nets");
    registry::WriteValue(registry::Hive::LocalMachine, pgstore::kSettingsKey,
                         pgstore::kServerValue, "host=dbserver password=x");
    testing_support::ExpectErrorMentioning(
        store::kStoreError, [] { pgstore::ConfiguredServer(); }, "holds a password");
}

}  // namespace
