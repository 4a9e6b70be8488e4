#include "platform/pgstore/connection.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "platform/store/store.h"
#include "platform/testing/error_of.h"
#include "platform/testing/pg_cluster.h"

namespace {

using pgstore::Connection;
using pgstore::Param;
using pgstore::ServerAddress;
using testing_support::PgCluster;

// A cluster whose password the client finds in its password file, as a user's would be.
class ServerTest : public testing::Test {
protected:
    void SetUp() override {
        passfile_ = store::TorvaHome() / "pgpass";
        cluster_.WritePasswordFile(passfile_);
        setenv("PGPASSFILE", passfile_.c_str(), 1);
        unsetenv("PGPASSWORD");
    }

    // What a failing connection raises.
    static runtime::AutomationError ConnectError(const std::string& connection) {
        try {
            Connection c{ServerAddress(connection)};
        } catch (const runtime::AutomationError& e) {
            return e;
        }
        ADD_FAILURE() << "connected: " << connection;
        return runtime::AutomationError(0, "");
    }

    PgCluster cluster_;
    std::filesystem::path passfile_;
};

TEST_F(ServerTest, ValuesComeBackAsTheyWereBound) {
    Connection db{ServerAddress(cluster_.SocketConnection())};
    db.Exec("CREATE TABLE t(id BIGSERIAL PRIMARY KEY, n BIGINT, r DOUBLE PRECISION, s TEXT, b BYTEA)");
    const std::vector<uint8_t> bytes = {0, 1, 0x5C, 0x27, 0xFF, 0};
    const std::string text = "it's \\ \"quoted\"; DROP TABLE t; -- Grüße";
    auto inserted = db.Query("INSERT INTO t(n, r, s, b) VALUES($1, $2, $3, $4) RETURNING id",
                             {int64_t{-9007199254740993}, 0.1, text, bytes});
    ASSERT_EQ(inserted.Rows(), 1);
    auto row = db.Query("SELECT n, r, s, b, n IS NULL FROM t WHERE id = $1", {inserted.Int(0, 0)});
    ASSERT_EQ(row.Rows(), 1);
    EXPECT_EQ(row.Int(0, 0), -9007199254740993);
    EXPECT_DOUBLE_EQ(row.Real(0, 1), 0.1);
    EXPECT_EQ(row.Text(0, 2), text);
    EXPECT_EQ(row.Blob(0, 3), bytes);
    EXPECT_EQ(row.Int(0, 4), 0);

    db.Query("INSERT INTO t(n, s, b) VALUES($1, $2, $3)", {Param{}, std::string(), std::vector<uint8_t>{}});
    auto nulls = db.Query("SELECT n, s, b FROM t WHERE n IS NULL");
    ASSERT_EQ(nulls.Rows(), 1);
    EXPECT_TRUE(nulls.IsNull(0, 0));
    EXPECT_FALSE(nulls.IsNull(0, 1));
    EXPECT_EQ(nulls.Blob(0, 2), std::vector<uint8_t>());
    EXPECT_EQ(db.Query("UPDATE t SET n = 1").Changed(), 2);
}

TEST_F(ServerTest, StatementsArePreparedOncePerConnection) {
    Connection db{ServerAddress(cluster_.TcpConnection())};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(db.Query("SELECT $1::int + 1", {int64_t{i}}).Int(0, 0), i + 1);
    EXPECT_EQ(db.Query("SELECT count(*) FROM pg_prepared_statements").Int(0, 0), 2);
}

TEST_F(ServerTest, TransactionsCommitForOthersAndRollBackWhenLeft) {
    Connection a{ServerAddress(cluster_.SocketConnection())};
    Connection b{ServerAddress(cluster_.SocketConnection())};
    a.Exec("CREATE TABLE t(v INT)");
    {
        pgstore::Transaction tx(a);
        a.Query("INSERT INTO t VALUES(1)");
        EXPECT_TRUE(a.InTransaction());
        EXPECT_EQ(b.Query("SELECT count(*) FROM t").Int(0, 0), 0);
    }
    EXPECT_FALSE(a.InTransaction());
    EXPECT_EQ(b.Query("SELECT count(*) FROM t").Int(0, 0), 0);
    {
        pgstore::Transaction tx(a);
        a.Query("INSERT INTO t VALUES(2)");
        tx.Commit();
    }
    EXPECT_EQ(b.Query("SELECT sum(v) FROM t").Int(0, 0), 2);

    // A transaction that an error spoilt does not report its commit as done.
    pgstore::Transaction spoilt(a);
    a.Query("INSERT INTO t VALUES(3)");
    EXPECT_EQ(testing_support::ErrorOf([&] { a.Query("SELECT 1/0"); }), store::kStoreError);
    testing_support::ExpectErrorMentioning(store::kStoreError, [&] { spoilt.Commit(); },
                                           "did not save the change");
    EXPECT_EQ(b.Query("SELECT sum(v) FROM t").Int(0, 0), 2);
}

TEST_F(ServerTest, StatementErrorsAreInTheUsersWordsWithTheServerTextAsDetail) {
    Connection db{ServerAddress(cluster_.SocketConnection())};
    db.SetLabel("the network \"Demo\"");
    db.Exec("CREATE TABLE t(name TEXT PRIMARY KEY)");
    db.Query("INSERT INTO t VALUES('a')");
    try {
        db.Query("INSERT INTO t VALUES($1)", {std::string("a")});
        ADD_FAILURE() << "accepted a duplicate";
    } catch (const runtime::AutomationError& e) {
        EXPECT_EQ(e.Description,
                  "The network \"Demo\" refused the change: it conflicts with an entry it holds "
                  "(one of the same name, or one that others refer to).");
        EXPECT_NE(e.Detail.find("duplicate key"), std::string::npos) << e.Detail;
        EXPECT_NE(e.Detail.find("INSERT INTO t"), std::string::npos) << e.Detail;
    }
    // The connection is still good after a failed statement.
    EXPECT_EQ(db.Query("SELECT count(*) FROM t").Int(0, 0), 1);

    cluster_.Stop();
    testing_support::ExpectErrorMentioning(store::kStoreError, [&] { db.Query("SELECT 1"); },
                                           "The connection to the database server of the network "
                                           "\"Demo\" was lost");
}

// Each way a login fails has its own message, which names the server and never the password.
TEST_F(ServerTest, FailedLoginsSayWhatIsWrong) {
    const std::string password_line = [&] {
        std::ifstream in(passfile_);
        std::string line;
        std::getline(in, line);
        return line;
    }();
    const std::string password = password_line.substr(password_line.rfind(':') + 1);
    const std::string socket = cluster_.SocketConnection();
    const int closed_port = testing_support::FreeTcpPort();
    struct Case {
        std::string connection;
        std::function<void()> arrange;
        std::string says;
    };
    const Case cases[] = {
        {"host=127.0.0.1 port=" + std::to_string(closed_port) + " dbname=torva user=torva", {},
         "No database server answers at 127.0.0.1:" + std::to_string(closed_port)},
        {cluster_.TcpConnection(),
         [&] {
             std::ofstream(passfile_) << "*:*:*:torva:wrong" << password << "\n";
         },
         "refused the login"},
        {socket + " user=nobody",
         [&] { std::ofstream(passfile_, std::ios::app) << "*:*:*:nobody:" << password << "\n"; },
         "refused the login"},
        {cluster_.TcpConnection(), [&] { std::ofstream(passfile_, std::ios::trunc).flush(); },
         "asks for a password, and none was found"},
        {socket + " dbname=missing", {}, "has no such database"},
    };
    for (const auto& c : cases) {
        cluster_.WritePasswordFile(passfile_);
        if (c.arrange) c.arrange();
        const auto error = ConnectError(c.connection);
        EXPECT_EQ(error.Number, store::kStoreError);
        EXPECT_NE(error.Description.find(c.says), std::string::npos) << error.Description;
        EXPECT_FALSE(error.Detail.empty());
        for (const std::string* text : {&error.Description, &error.Detail}) {
            EXPECT_EQ(text->find(password), std::string::npos) << *text;
        }
    }
    // The environment serves as well as the file.
    std::ofstream(passfile_, std::ios::trunc).flush();
    setenv("PGPASSWORD", password.c_str(), 1);
    EXPECT_NO_THROW(Connection{ServerAddress(cluster_.TcpConnection())});
    unsetenv("PGPASSWORD");
}

TEST_F(ServerTest, NotificationsReachTheListeningSession) {
    Connection listener{ServerAddress(cluster_.SocketConnection())};
    Connection writer{ServerAddress(cluster_.SocketConnection())};
    listener.Exec("LISTEN torva_changes");
    EXPECT_FALSE(listener.WaitForNotification(0));
    EXPECT_TRUE(listener.TakeNotifications().empty());
    {
        pgstore::Transaction tx(writer);
        writer.Query("SELECT pg_notify('torva_changes', $1)", {std::string("nv 7")});
        // Nothing is told before the commit.
        EXPECT_FALSE(listener.WaitForNotification(100));
        tx.Commit();
    }
    EXPECT_TRUE(listener.WaitForNotification(5000));
    const auto notes = listener.TakeNotifications();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].channel, "torva_changes");
    EXPECT_EQ(notes[0].payload, "nv 7");
}

}  // namespace
