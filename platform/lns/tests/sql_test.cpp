#include "platform/lns/sql.h"

#include <gtest/gtest.h>

#include "platform/lns/tests/backend_fixture.h"
#include "platform/testing/error_of.h"

namespace {

using lns_testing::Backend;

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS items(id INTEGER PRIMARY KEY, name TEXT NOT NULL, value BLOB NOT NULL,
  kind INTEGER NOT NULL DEFAULT 0, v);
CREATE INDEX IF NOT EXISTS items_by_name ON items(name COLLATE NOCASE);
)sql";

// One network's database on either backend; two connections to it, as two programs have.
class SqlTest : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        if (GetParam() == Backend::Server) server_ = std::make_unique<lns_testing::TestServer>();
        a = Open();
        a->CreateSchema(kSchema);
        b = Open();
    }
    std::unique_ptr<lns::SqlConnection> Open() {
        if (server_) return lns::OpenServerSql(server_->Address(), "lns_1");
        return lns::OpenFileSql(store::TorvaHome() / "net.network");
    }
    int64_t Count(lns::SqlConnection& db) {
        auto st = db.Prepare("SELECT count(*) FROM items");
        return st.Step() ? st.Int(0) : -1;
    }

    std::unique_ptr<lns_testing::TestServer> server_;
    std::unique_ptr<lns::SqlConnection> a, b;
};

TEST_P(SqlTest, RowsReadTheSameOnBothBackends) {
    auto insert = a->Prepare("INSERT INTO items(name, value, kind, v) VALUES(?, ?, ?, ?)");
    insert.Bind(1, "Lamp").BindBlob(2, {0, 255}).Bind(3, 2).Bind(4, 0.25).Run();
    const int64_t lamp = a->LastInsertRowId();
    insert.Bind(1, "Switch").BindBlob(2, {}).Bind(3, 1).Bind(4, int64_t{42}).Run();
    EXPECT_EQ(a->LastInsertRowId(), lamp + 1);
    a->Prepare("UPDATE items SET kind = IFNULL(?, kind) WHERE id > 0").BindNull(1).Run();
    EXPECT_EQ(a->Changes(), 2);

    auto& st = b->Cached("SELECT id, value, v, kind FROM items WHERE name = ? COLLATE NOCASE");
    st.Bind(1, "LAMP");
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.Int(0), lamp);
    EXPECT_EQ(st.Blob(1), (std::vector<uint8_t>{0, 255}));
    EXPECT_DOUBLE_EQ(st.Real(2), 0.25);
    EXPECT_EQ(st.Int(3), 2);
    EXPECT_FALSE(st.Step());
    auto& again = b->Cached("SELECT id, value, v, kind FROM items WHERE name = ? COLLATE NOCASE");
    again.Bind(1, "switch");
    ASSERT_TRUE(again.Step());
    EXPECT_EQ(again.Int(2), 42);
    EXPECT_TRUE(again.Blob(1).empty());
}

TEST_P(SqlTest, LayoutAndTablesAreKnown) {
    EXPECT_TRUE(a->HasTable("items"));
    EXPECT_FALSE(a->HasTable("nothing"));
    EXPECT_EQ(a->LayoutVersion(), 0);
    a->SetLayoutVersion(3);
    EXPECT_EQ(b->LayoutVersion(), 3);
}

// A write transaction is all or nothing for the other connection, and the other connection's
// data version moves when the change is committed.
TEST_P(SqlTest, WritesAreAllOrNothingAndMoveTheOthersVersion) {
    const int64_t before = b->DataVersion();
    a->BeginWrite();
    EXPECT_TRUE(a->InTransaction());
    a->Prepare("INSERT INTO items(name, value) VALUES('x', ?)").BindBlob(1, {1}).Run();
    a->Rollback();
    EXPECT_FALSE(a->InTransaction());
    EXPECT_EQ(Count(*b), 0);

    a->BeginWrite();
    a->Prepare("INSERT INTO items(name, value) VALUES('x', ?)").BindBlob(1, {1}).Run();
    a->Prepare("INSERT INTO items(name, value) VALUES('y', ?)").BindBlob(1, {2}).Run();
    EXPECT_EQ(Count(*b), 0);
    a->Commit();
    // The server's signal may take a moment to arrive.
    int64_t after = b->DataVersion();
    for (int i = 0; i < 200 && after == before; ++i) {
        usleep(10'000);
        after = b->DataVersion();
    }
    EXPECT_NE(after, before);
    EXPECT_EQ(Count(*b), 2);

    b->BeginRead();
    EXPECT_EQ(Count(*b), 2);
    b->Commit();
}

TEST_P(SqlTest, FailedStatementsRaiseStoreErrorsInTheUsersWords) {
    a->SetLabel("the network \"Net\"");
    a->Exec("CREATE UNIQUE INDEX items_unique ON items(name)");
    a->Prepare("INSERT INTO items(name, value) VALUES('x', ?)").BindBlob(1, {1}).Run();
    testing_support::ExpectErrorMentioning(
        store::kStoreError,
        [&] { a->Prepare("INSERT INTO items(name, value) VALUES('x', ?)").BindBlob(1, {1}).Run(); },
        "The network \"Net\" refused the change");
    // The connection goes on after the failure.
    EXPECT_EQ(Count(*a), 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, SqlTest, testing::Values(Backend::File, Backend::Server),
                         lns_testing::BackendName);

}  // namespace
