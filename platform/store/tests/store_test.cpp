#include "platform/store/store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/testing/temp_home.h"

namespace {

TEST(Store, TransactionLeftWithoutCommitRollsBack) {
    testing_support::TempDir dir;
    store::Database db(dir.path() / "t.db");
    db.Exec("CREATE TABLE t(v INTEGER)");
    {
        store::Transaction tx(db);
        db.Prepare("INSERT INTO t VALUES(?)").Bind(1, 1).Run();
    }
    {
        store::Transaction tx(db);
        db.Prepare("INSERT INTO t VALUES(?)").Bind(1, 2).Run();
        tx.Commit();
    }
    auto count = db.Prepare("SELECT group_concat(v) FROM t");
    ASSERT_TRUE(count.Step());
    EXPECT_EQ(count.Text(0), "2");
}

TEST(Store, FailedStatementRaisesWithTheEnginesText) {
    testing_support::TempDir dir;
    store::Database db(dir.path() / "t.db");
    try {
        db.Exec("SELECT * FROM missing");
        FAIL() << "no error";
    } catch (const runtime::AutomationError& e) {
        EXPECT_EQ(e.Number, store::kStoreError);
        EXPECT_NE(e.Description.find("no such table"), std::string::npos);
    }
}

TEST(Store, TextAndBlobRoundTripWithNulBytes) {
    testing_support::TempDir dir;
    store::Database db(dir.path() / "t.db");
    db.Exec("CREATE TABLE t(s TEXT, b BLOB)");
    std::string text("a\0b", 3);
    db.Prepare("INSERT INTO t VALUES(?, ?)").Bind(1, text).BindBlob(2, {0, 255, 7}).Run();
    auto row = db.Prepare("SELECT s, b FROM t");
    ASSERT_TRUE(row.Step());
    EXPECT_EQ(row.Text(0), text);
    EXPECT_EQ(row.Blob(1), (std::vector<uint8_t>{0, 255, 7}));
}

TEST(Store, AHomeThatCannotBeAFolderRaisesAStoreError) {
    testing_support::TempDir dir;
    std::ofstream(dir.path() / "file") << "x";
    const std::string saved = std::getenv("TORVA_HOME") ? std::getenv("TORVA_HOME") : "";
    for (auto home : {dir.path() / "file", dir.path() / "file" / "below"}) {
        SCOPED_TRACE(home);
        setenv("TORVA_HOME", home.c_str(), 1);
        try {
            store::TorvaHome();
            ADD_FAILURE() << "no error";
        } catch (const runtime::AutomationError& e) {
            EXPECT_EQ(e.Number, store::kStoreError);
            EXPECT_NE(e.Description.find(home.string()), std::string::npos) << e.Description;
        }
    }
    setenv("TORVA_HOME", saved.c_str(), 1);
}

}  // namespace
