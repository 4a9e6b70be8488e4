#include <gtest/gtest.h>

#include "platform/automation/running_objects.h"
#include "platform/lns/type_catalog.h"
#include "platform/lns/network_db.h"
#include "platform/lns/user_types.h"
#include "platform/lns/tests/network_fixture.h"

namespace {

using lns_testing::ErrorOf;

TEST(StandardTypes, AreReadOnceAndOnlyWhenFirstAskedFor) {
    int reads = 0;
    lns::ResourceCatalog catalog([&reads] {
        ++reads;
        return lns::ParseTypeFile("type\t7\tA\tsigned-long\t2\t5\t-1\t-3\t-10\t10\t56\r\n",
                                  lns::kStandardProgramId, 0);
    });
    EXPECT_EQ(reads, 0);
    // Lookups that need no standard type leave the set unread.
    EXPECT_FALSE(catalog.Find(7, "80000F0A01020304", 0));
    EXPECT_FALSE(catalog.Find(7, lns::kStandardProgramId, 4));
    EXPECT_EQ(reads, 0);
    EXPECT_TRUE(catalog.Find(7, lns::kStandardProgramId, 0));
    EXPECT_FALSE(catalog.Find(8, lns::kStandardProgramId, 0));
    EXPECT_EQ(catalog.StandardCount(), 1u);
    EXPECT_EQ(reads, 1);
}

TEST(StandardTypes, AFaultySetFailsEveryLookUpThatNeedsIt) {
    int reads = 0;
    lns::ResourceCatalog catalog([&reads] {
        ++reads;
        return lns::ParseTypeFile("type\tseven\r\n", lns::kStandardProgramId, 0);
    });
    EXPECT_THROW(catalog.Find(7, lns::kStandardProgramId, 0), lns::TypeFileError);
    EXPECT_THROW(catalog.StandardCount(), lns::TypeFileError);
    EXPECT_EQ(reads, 2);
}

TEST(StandardTypes, TheBuiltInFileHoldsTheTypesThePlugInsName) {
    auto catalog = lns::ResourceCatalog::Standard();
    ASSERT_GT(catalog->StandardCount(), 50u);
    struct Case {
        int32_t index;
        const char* name;
        int32_t base;
        int32_t length;
    };
    const Case cases[] = {
        {21, "SNVT_lev_cont", lns::base_type::UnsignedShort, 1},
        {79, "SNVT_lux", lns::base_type::UnsignedLong, 2},
        {83, "SNVT_state", lns::base_type::Bitfield, 2},
        {95, "SNVT_switch", lns::base_type::Struct, 2},
        {104, "SNVT_angle_deg", lns::base_type::SignedLong, 2},
        {107, "SNVT_time_sec", lns::base_type::UnsignedLong, 2},
        {109, "SNVT_occupancy", lns::base_type::Enum, 1},
        {123, "SNVT_time_min", lns::base_type::UnsignedLong, 2},
    };
    for (const auto& c : cases) {
        auto entry = catalog->Find(c.index, lns::kStandardProgramId, 0);
        ASSERT_TRUE(entry) << c.index;
        EXPECT_EQ(entry->Node.Name, c.name);
        EXPECT_EQ(entry->Node.BaseType, c.base) << c.name;
        EXPECT_EQ(entry->Node.ByteLength, c.length) << c.name;
        EXPECT_EQ(entry->Scope, 0);
    }
    auto time_sec = catalog->Find(107, lns::kStandardProgramId, 0);
    EXPECT_EQ(time_sec->Node.Scaling.A, 1);
    EXPECT_EQ(time_sec->Node.Scaling.B, -1);
    EXPECT_EQ(time_sec->Node.UnitCode, 43);
    auto sw = catalog->Find(95, lns::kStandardProgramId, 0);
    EXPECT_EQ(sw->Node.Field(1).Name, "value");
    EXPECT_EQ(sw->Node.Field(2).Name, "state");
    EXPECT_EQ(ErrorOf([&] { sw->Node.Field(3); }), lns::err::BadIndex);
    EXPECT_EQ(ErrorOf([&] { sw->Node.Field(0); }), lns::err::BadIndex);
}

TEST(StandardTypes, ATypeTheCatalogueLacksIsNotFound) {
    auto catalog = lns::ResourceCatalog::Standard();
    EXPECT_FALSE(catalog->Find(5000, lns::kStandardProgramId, 0));
    EXPECT_FALSE(catalog->Find(-1, lns::kStandardProgramId, 0));
    EXPECT_FALSE(catalog->Find(5, lns::kStandardProgramId, 0));  // a gap between indices
    // Standard types are found only under the standard program id and scope.
    EXPECT_FALSE(catalog->Find(107, "80000F0A01020304", 0));
    EXPECT_FALSE(catalog->Find(107, lns::kStandardProgramId, 1));
    EXPECT_FALSE(catalog->Find(107, lns::kStandardProgramId, 3));
}

TEST(TypeFile, FaultsNameTheirLine) {
    struct Case {
        const char* text;
        int line;
        const char* reason_part;
    };
    const Case cases[] = {
        {"type\t1\tA\tenum\t1\t1\t0\t0\t0\t1\t0\t\ntype\t1\tB\tenum\t1\t1\t0\t0\t0\t1\t0\t", 2, "twice"},
        {"field\tx\tenum\t1\t1\t0\t0\t0\t1\t0", 1, "before the first type"},
        {"# c\ntype\t1\tA\tnumber\t1\t1\t0\t0\t0\t1\t0", 2, "base type"},
        {"type\t70000\tA\tenum\t1\t1\t0\t0\t0\t1\t0", 1, "type index"},
        {"type\t1\tA\tenum\t0\t1\t0\t0\t0\t1\t0", 1, "length"},
        {"type\t1\tA\tenum\t1\t40000\t0\t0\t0\t1\t0", 1, "scaling factor A"},
        {"type\t1\tA\tenum\t1\t1\t0\t0\t5\t1\t0", 1, "raw minimum"},
        {"type\t1\tA\tenum\t1\t1\t0\t0\t0\t1", 1, "columns"},
        {"type\t1\t\tenum\t1\t1\t0\t0\t0\t1\t0", 1, "empty type name"},
        {"type\t1\tA\tenum\t1\t1x\t0\t0\t0\t1\t0", 1, "not a whole number"},
        {"typo\t1", 1, "unknown line"},
    };
    for (const auto& c : cases) {
        try {
            lns::ParseTypeFile(c.text, lns::kStandardProgramId, 0);
            ADD_FAILURE() << c.text;
        } catch (const lns::TypeFileError& e) {
            EXPECT_EQ(e.line, c.line) << c.text;
            EXPECT_NE(e.reason.find(c.reason_part), std::string::npos) << e.reason;
        }
    }
}

TEST(TypeFile, CrLfLinesAndAnOmittedUnitNameRead) {
    auto entries = lns::ParseTypeFile("type\t7\tA\tsigned-long\t2\t5\t-1\t-3\t-10\t10\t56\r\n", "X", 4);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Node.Scaling.C, -3);
    EXPECT_EQ(entries[0].Node.UnitName, "");
    EXPECT_EQ(entries[0].ProgramId, "X");
    EXPECT_EQ(entries[0].Scope, 4);
}

TEST(ProgramIdBytes, FollowTheScope) {
    const int32_t expected[] = {0, 0, 0, 3, 5, 7, 8, 0, 0};
    for (int32_t scope = 0; scope < 9; ++scope) {
        EXPECT_EQ(lns::ProgramIdBytesOfScope(scope), expected[scope]) << scope;
    }
    EXPECT_EQ(lns::ProgramIdBytesOfScope(-1), 0);
}

class UserTypes : public lns_testing::NetworkTest {
protected:
    std::shared_ptr<lns::NetworkDb> Db() { return system->Db(); }
};

constexpr const char* kUserType =
    "type\t3\tUNVT_level\tunsigned-long\t31\t1\t-1\t0\t0\t1000\t56\tpercent\n"
    "field\thigh\tunsigned-short\t1\t1\t0\t0\t0\t255\t0\t\n";

TEST_P(UserTypes, AreFoundOnTheProgramIdBytesOfTheirScope) {
    lns::AddUserType(*Db(), "9FFFFF0501040A00", 3, kUserType);
    auto catalog = lns::ResourceCatalog::Standard();
    struct Case {
        const char* program_id;
        int32_t scope;
        int32_t index;
        bool found;
    };
    const Case cases[] = {
        {"9FFFFF0501040A00", 3, 3, true},
        {"9fffff0000000000", 3, 3, true},   // scope 3 names the maker's three bytes only
        {"9FFFFE0501040A00", 3, 3, false},  // another maker
        {"9FFFFF0501040A00", 4, 3, false},  // another scope
        {"9FFFFF0501040A00", 3, 4, false},  // another index
        {"9FFFFF05", 3, 3, false},          // not a program id
        {"9FFFFF0501040A00", 0, 3, false},
    };
    for (const auto& c : cases) {
        auto entry = catalog->Find(c.index, c.program_id, c.scope, Db());
        EXPECT_EQ(static_cast<bool>(entry), c.found) << c.program_id << " " << c.scope;
        if (entry) {
            EXPECT_EQ(entry->Node.Name, "UNVT_level");
            EXPECT_EQ(entry->Node.ByteLength, 31);
            EXPECT_EQ(entry->Node.Field(1).Name, "high");
        }
    }
    // Without a network there are no user types.
    EXPECT_FALSE(catalog->Find(3, "9FFFFF0501040A00", 3));
}

TEST_P(UserTypes, AreSeenByAnotherConnection) {
    lns::AddUserType(*Db(), "9FFFFF0501040A00", 6, kUserType);
    auto other = lns_testing::OpenServer();
    other->Open();
    auto db = other->Networks()->Item("Net")->Systems()->Item(1)->Db();
    EXPECT_TRUE(lns::ResourceCatalog::Standard()->Find(3, "9FFFFF0501040A00", 6, db));
    EXPECT_FALSE(lns::ResourceCatalog::Standard()->Find(3, "9FFFFF0501040A01", 6, db));
}

TEST_P(UserTypes, BadDefinitionsAreRefusedAndStoreNothing) {
    struct Case {
        const char* program_id;
        int32_t scope;
        std::string definition;
    };
    const Case cases[] = {
        {"9FFFFF0501040A0G", 3, kUserType},
        {"9FFFFF0501040A00", 0, kUserType},
        {"9FFFFF0501040A00", 7, kUserType},
        {"9FFFFF0501040A00", 3, ""},
        {"9FFFFF0501040A00", 3, std::string(kUserType) + "type\t4\tB\tenum\t1\t1\t0\t0\t0\t1\t0\n"},
        {"9FFFFF0501040A00", 3, "type\t3\tA\tnumber\t1\t1\t0\t0\t0\t1\t0\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorOf([&] { lns::AddUserType(*Db(), c.program_id, c.scope, c.definition); }),
                  lns::err::BadValue)
            << c.definition;
    }
    EXPECT_FALSE(lns::ResourceCatalog::Standard()->Find(3, "9FFFFF0501040A00", 3, Db()));
}

TEST_P(UserTypes, AnUnreadableStoredDefinitionIsAnErrorNotAWrongType) {
    lns::AddUserType(*Db(), "9FFFFF0501040A00", 3, kUserType);
    Db()->Sql().Exec("UPDATE user_nv_types SET definition = 'type\t3\tbroken'");
    EXPECT_EQ(ErrorOf([&] { lns::FindUserType(*Db(), 3, "9FFFFF0501040A00", 3); }), lns::err::BadValue);
}

TEST(RunningCatalogue, RunsOnceUntilStopped) {
    lns::StopResourceCatalog();
    EXPECT_FALSE(lns::RunningResourceCatalog());
    lns::RunResourceCatalog();
    auto first = lns::RunningResourceCatalog();
    ASSERT_TRUE(first);
    lns::RunResourceCatalog();
    EXPECT_EQ(lns::RunningResourceCatalog(), first);
    // Attaching goes by class name, in any letter case.
    EXPECT_EQ(automation::GetActiveObject("vq_lonmarkressvr.vqrescatalog"), first);
    lns::StopResourceCatalog();
    EXPECT_FALSE(lns::RunningResourceCatalog());
}

INSTANTIATE_TEST_SUITE_P(Backends, UserTypes,
                         testing::Values(lns_testing::Backend::File, lns_testing::Backend::Server),
                         lns_testing::BackendName);

}  // namespace
