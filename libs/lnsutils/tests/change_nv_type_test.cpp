/*
 * Tests the nineteen-byte type description and changing a network variable's type through the
 * running resource catalogue. They also cover checking that type properties agree with a type, and
 * how refusals, injected faults and late-bound calls show up. TypesNetworkTest provides the device
 * whose variables (nvoLevel, nvoFixed, nvoBare, nvoTwice) the tests change. Nv and NvCp look those
 * variables up, and RawOf reads a property's raw text.
 */
#include <gtest/gtest.h>

#include "libs/lnsutils/KD_ChangeNvType.h"
#include "libs/lnsutils/tests/lnsutils_fixture.h"
#include "platform/lns/simulation.h"
#include "platform/lns/user_types.h"

#include "platform/testing/error_of.h"

namespace {

using lnsutils_testing::TypesNetworkTest;

// A user type of 4 bytes, scaled, for the scopes of the maker's resources.
constexpr const char* kUserType = "type\t3\tUNVT_pos\tsigned-long\t4\t2\t-3\t-1\t-100\t100\t0\t\n";
// The maker program id under which the user types are added.
constexpr const char* kProgramId = "9FFFFF0501040A00";

using testing_support::ErrorOf;

TEST(TypeDescription, HoldsNineteenBytesWithTheProgramIdBytesOfTheScope) {
    struct Case {
        uint8_t scope;
        const char* program_id;
        const char* expected;
    };
    // The number of program id bytes copied grows with the scope: none at 0 to 2, then 3, 5, 7 and
    // all 8 at scope 6. At scope 3, "9F FF FF" gives 159 255 255. The ninth byte is the scope
    // itself.
    const Case cases[] = {
        {0, "0000000000000000", "0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t107\t4\t2\t0\t1\t255\t255\t0\t0"},
        {1, "9FFFFF0501040A00", "0\t0\t0\t0\t0\t0\t0\t0\t1\t0\t107\t4\t2\t0\t1\t255\t255\t0\t0"},
        {2, "9FFFFF0501040A00", "0\t0\t0\t0\t0\t0\t0\t0\t2\t0\t107\t4\t2\t0\t1\t255\t255\t0\t0"},
        {3, "9FFFFF0501040A00", "159\t255\t255\t0\t0\t0\t0\t0\t3\t0\t107\t4\t2\t0\t1\t255\t255\t0\t0"},
        {4, "9FFFFF0501040A00", "159\t255\t255\t5\t1\t0\t0\t0\t4\t0\t107\t4\t2\t0\t1\t255\t255\t0\t0"},
        {5, "9FFFFF0501040A00", "159\t255\t255\t5\t1\t4\t10\t0\t5\t0\t107\t4\t2\t0\t1\t255\t255\t0\t0"},
        {6, "9FFFFF0501040A01", "159\t255\t255\t5\t1\t4\t10\t1\t6\t0\t107\t4\t2\t0\t1\t255\t255\t0\t0"},
        // Reading stops at a character that is no hexadecimal digit; a missing pair is 0.
        {6, "9G-1ab", "9\t0\t171\t0\t0\t0\t0\t0\t6\t0\t107\t4\t2\t0\t1\t255\t255\t0\t0"},
    };
    // In the last case the pairs "9G", "-1" and "ab" give 9, 0 and 171, and the missing fourth
    // pair gives 0.
    for (const auto& c : cases) {
        // The remaining arguments become bytes. The index 107 becomes 0 107, then 4 and 2 follow.
        // The scaling 1, -1 and 0 become 0 1, 255 255 and 0 0.
        EXPECT_EQ(KD_ChangeNvType::TypeDescription(107, c.program_id, c.scope, 4, 2, 1, -1, 0), c.expected)
            << "scope " << int{c.scope};
    }
    // A type index above 255 keeps both bytes; scaling factors are two's complement.
    EXPECT_EQ(KD_ChangeNvType::TypeDescription(300, "", 0, 9, 31, -32768, 32767, -2),
              "0\t0\t0\t0\t0\t0\t0\t0\t0\t1\t44\t9\t31\t128\t0\t127\t255\t255\t254");
    // 300 becomes 1 and 44 (256 + 44), and -32768 becomes 128 0. But 40000 does not fit a 16-bit
    // signed value, so it raises Overflow.
    EXPECT_EQ(ErrorOf([] { KD_ChangeNvType::TypeDescription(1, "", 0, 4, 2, 40000, 0, 0); }), runtime::err::Overflow);
    // The length field is one byte, so 256 overflows it.
    EXPECT_EQ(ErrorOf([] { KD_ChangeNvType::TypeDescription(1, "", 0, 4, 256, 1, 0, 0); }), runtime::err::Overflow);
}

TEST_F(TypesNetworkTest, AStandardTypeChangeSetsTheIndexAndDescribesTheType) {
    KD_ChangeNvType change;
    std::string error = "untouched";
    // On success the error argument is never written.
    ASSERT_TRUE(change.KdChangeNvType(*Nv("nvoLevel"), 107, lns::kStandardProgramId, 0, &error));
    EXPECT_EQ(Nv("nvoLevel")->TypeId(), 107);
    EXPECT_EQ(error, "untouched");
    // SNVT_time_sec: unsigned long, 2 bytes, 1, -1, 0.
    EXPECT_EQ(RawOf(NvCp("nvoLevel", "nciLevelType")),
              "0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t107\t6\t2\t0\t1\t255\t255\t0\t0");
    // The check agrees only with the index that was written; 81 does not match.
    EXPECT_TRUE(change.KdCheckNvTypeCpConsistency(*Nv("nvoLevel"), 107, lns::kStandardProgramId, 0));
    EXPECT_FALSE(change.KdCheckNvTypeCpConsistency(*Nv("nvoLevel"), 81, lns::kStandardProgramId, 0));
}

TEST_F(TypesNetworkTest, UserTypesAreDescribedBySCPTnvTypeAlone) {
    // The same user type is registered at scopes 3 and 6 so the two descriptions can be compared.
    lns::AddUserType(*device->Db(), kProgramId, 3, kUserType);
    lns::AddUserType(*device->Db(), kProgramId, 6, kUserType);
    KD_ChangeNvType change;
    ASSERT_TRUE(change.KdChangeNvType(*Nv("nvoLevel"), 3, kProgramId, 3));
    // A user type leaves the variable's index at 0. The type lives only in the description, whose
    // last bytes carry kUserType's size 4 and its scaling 2, -3 and -1.
    EXPECT_EQ(Nv("nvoLevel")->TypeId(), 0);
    EXPECT_EQ(RawOf(NvCp("nvoLevel", "nciLevelType")),
              "159\t255\t255\t0\t0\t0\t0\t0\t3\t0\t3\t5\t4\t0\t2\t255\t253\t255\t255");
    ASSERT_TRUE(change.KdChangeNvType(*Nv("nvoLevel"), 3, kProgramId, 6));
    EXPECT_EQ(RawOf(NvCp("nvoLevel", "nciLevelType")),
              "159\t255\t255\t5\t1\t4\t10\t0\t6\t0\t3\t5\t4\t0\t2\t255\t253\t255\t255");
    EXPECT_TRUE(change.KdCheckNvTypeCpConsistency(*Nv("nvoLevel"), 3, kProgramId, 6));
    // Another maker's program id does not find the type.
    EXPECT_FALSE(change.KdChangeNvType(*Nv("nvoLevel"), 3, "9FFFFE0501040A00", 3));
}

TEST_F(TypesNetworkTest, TheMaximumLengthDecidesBeforeAnythingChanges) {
    KD_ChangeNvType change;
    const std::string before = RawOf(NvCp("nvoLevel", "nciLevelType"));
    // SNVT_str_asc is 31 bytes long: as long as the maximum allows.
    ASSERT_TRUE(change.KdChangeNvType(*Nv("nvoLevel"), 36, lns::kStandardProgramId, 0));
    EXPECT_EQ(Nv("nvoLevel")->TypeId(), 36);
    ASSERT_TRUE(change.KdChangeNvType(*Nv("nvoLevel"), 81, lns::kStandardProgramId, 0));
    const std::string after_81 = RawOf(NvCp("nvoLevel", "nciLevelType"));
    EXPECT_NE(after_81, before);

    // Lowering the maximum to 30 makes the 31-byte type too long.
    NvCp("nvoLevel", "nciLevelMax")->SetValue("30");
    EXPECT_FALSE(change.KdChangeNvType(*Nv("nvoLevel"), 36, lns::kStandardProgramId, 0));
    // The refused change left both the index and the description as they were.
    EXPECT_EQ(Nv("nvoLevel")->TypeId(), 81);
    EXPECT_EQ(RawOf(NvCp("nvoLevel", "nciLevelType")), after_81);
    EXPECT_FALSE(change.KdCheckNvTypeCpConsistency(*Nv("nvoLevel"), 36, lns::kStandardProgramId, 0));
    // KdChangeNvType2 is given the length 31 explicitly and is refused the same way.
    EXPECT_FALSE(change.KdChangeNvType2(*Nv("nvoLevel"), 36, lns::kStandardProgramId, 0, 8, 31, 1, 0, 0));
    EXPECT_EQ(Nv("nvoLevel")->TypeId(), 81);
}

TEST_F(TypesNetworkTest, RefusalsAndTheirResults) {
    KD_ChangeNvType change;
    // Not changeable: the change refuses, the check agrees.
    EXPECT_FALSE(change.KdChangeNvType(*Nv("nvoFixed"), 107, lns::kStandardProgramId, 0));
    EXPECT_EQ(Nv("nvoFixed")->TypeId(), 95);
    // The unchangeable variable keeps its type 95.
    EXPECT_TRUE(change.KdCheckNvTypeCpConsistency(*Nv("nvoFixed"), 107, lns::kStandardProgramId, 0));
    // A type the catalogue lacks, by index, scope or program id.
    EXPECT_FALSE(change.KdChangeNvType(*Nv("nvoLevel"), 5, lns::kStandardProgramId, 0));
    // These are the standard index with another program id, then with scope 2.
    EXPECT_FALSE(change.KdChangeNvType(*Nv("nvoLevel"), 107, "0000000000000001", 0));
    EXPECT_FALSE(change.KdChangeNvType(*Nv("nvoLevel"), 107, lns::kStandardProgramId, 2));
    EXPECT_FALSE(change.KdCheckNvTypeCpConsistency(*Nv("nvoLevel"), 5, lns::kStandardProgramId, 0));
    // None of the refusals changed nvoLevel.
    EXPECT_EQ(Nv("nvoLevel")->TypeId(), 81);
    // Without type properties the change goes on and the check cannot confirm.
    EXPECT_TRUE(change.KdChangeNvType(*Nv("nvoBare"), 107, lns::kStandardProgramId, 0));
    EXPECT_EQ(Nv("nvoBare")->TypeId(), 107);
    // With no type property there is nothing to compare, so the check answers false.
    EXPECT_FALSE(change.KdCheckNvTypeCpConsistency(*Nv("nvoBare"), 107, lns::kStandardProgramId, 0));
    // No catalogue running.
    lns::StopResourceCatalog();
    // This object is made after the catalogue has stopped, and it refuses both operations.
    KD_ChangeNvType without;
    EXPECT_FALSE(without.KdChangeNvType(*Nv("nvoLevel"), 107, lns::kStandardProgramId, 0));
    EXPECT_FALSE(without.KdCheckNvTypeCpConsistency(*Nv("nvoLevel"), 107, lns::kStandardProgramId, 0));
}

TEST_F(TypesNetworkTest, TheLastStandardTypePropertyOfAKindIsTheOneWritten) {
    KD_ChangeNvType change;
    // Of nvoTwice's type properties, only the second one in the standard scope gets the new index.
    ASSERT_TRUE(change.KdChangeNvType(*Nv("nvoTwice"), 107, lns::kStandardProgramId, 0));
    EXPECT_NE(RawOf(NvCp("nvoTwice", "nciSecondType")).find("\t107\t"), std::string::npos);
    EXPECT_EQ(RawOf(NvCp("nvoTwice", "nciFirstType")).find("\t107\t"), std::string::npos);
    EXPECT_EQ(RawOf(NvCp("nvoTwice", "nciOtherScope")).find("\t107\t"), std::string::npos);
}

TEST_F(TypesNetworkTest, ASetTypeFailureAnswersFalseWithItsDescriptionForTheStandardScope) {
    // A type-change fault with code 0 on nvoLevel.
    lns::InjectFault(*device, {lns::FaultKind::TypeChange, "nvoLevel", 0});
    KD_ChangeNvType change;
    std::string error;
    EXPECT_FALSE(change.KdChangeNvType(*Nv("nvoLevel"), 107, lns::kStandardProgramId, 0, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Nv("nvoLevel")->TypeId(), 81);
    lns::AddUserType(*device->Db(), kProgramId, 3, kUserType);
    std::string user_error = "untouched";
    // In a user scope the failure returns false and leaves the error text untouched.
    EXPECT_FALSE(change.KdChangeNvType(*Nv("nvoLevel"), 3, kProgramId, 3, &user_error));
    EXPECT_EQ(user_error, "untouched");
    std::string second_error = "untouched";
    // KdChangeNvType2 leaves the error text untouched as well.
    EXPECT_FALSE(change.KdChangeNvType2(*Nv("nvoLevel"), 107, lns::kStandardProgramId, 0, 6, 2, 1, -1, 0,
                                        &second_error));
    EXPECT_EQ(second_error, "untouched");

    // The failure this number names still set the type.
    lns::ClearFaults(*device);
    // With this code the failure counts as success, and the description is still written.
    lns::InjectFault(*device, {lns::FaultKind::TypeChange, "nvoLevel", static_cast<int32_t>(0x80044304u)});
    EXPECT_TRUE(change.KdChangeNvType(*Nv("nvoLevel"), 107, lns::kStandardProgramId, 0));
    EXPECT_NE(RawOf(NvCp("nvoLevel", "nciLevelType")).find("\t107\t"), std::string::npos);
}

TEST_F(TypesNetworkTest, AFailedWriteOfTheDescriptionPutsTheFormatBack) {
    // Every write of nciLevelType now fails.
    lns::InjectFault(*device, {lns::FaultKind::CpWrite, "nciLevelType", 0});
    auto property = NvCp("nvoLevel", "nciLevelType");
    property->SetFormatSpec("HEX");
    EXPECT_NE(ErrorOf([&] {
                  KD_ChangeNvType::WriteTypeProperty(*property, "0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t107\t6\t2\t0\t1\t255\t255\t0\t0");
              }),
              0);
    // The format set before the write is back after the failure.
    EXPECT_EQ(property->FormatSpec(), "HEX");

    // Through the operations: the first raises, the second answers False with the description.
    KD_ChangeNvType change;
    // With the same fault, KdChangeNvType lets the error out as an exception.
    EXPECT_NE(ErrorOf([&] { change.KdChangeNvType(*Nv("nvoLevel"), 107, lns::kStandardProgramId, 0); }), 0);
    std::string error;
    EXPECT_FALSE(change.KdChangeNvType2(*Nv("nvoLevel"), 107, lns::kStandardProgramId, 0, 6, 2, 1, -1, 0, &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(TypesNetworkTest, LateBoundCallsWriteTheErrorBack) {
    KD_ChangeNvType change;
    lns::InjectFault(*device, {lns::FaultKind::TypeChange, "nvoLevel", 0});
    // The arguments are the variable, the index, the program id, the scope, the error out-argument
    // and one more value.
    std::vector<runtime::Variant> args{runtime::Variant(runtime::ObjectRef(Nv("nvoLevel"))), runtime::Variant(int16_t{107}),
                                       runtime::Variant(lns::kStandardProgramId), runtime::Variant(uint8_t{0}),
                                       runtime::Variant(""), runtime::Variant(int32_t{0})};
    EXPECT_FALSE(change.Call("KdChangeNvType", args).ToBool());
    // The late-bound call wrote the error text into the caller's fifth argument.
    EXPECT_FALSE(args[4].ToString().empty());
    std::vector<runtime::Variant> check{runtime::Variant(runtime::ObjectRef(Nv("nvoFixed"))), runtime::Variant(int16_t{1}),
                                        runtime::Variant(lns::kStandardProgramId), runtime::Variant(uint8_t{0})};
    EXPECT_TRUE(change.Call("KdCheckNvTypeCpConsistency", check).ToBool());
    std::vector<runtime::Variant> not_nv{runtime::Variant(runtime::ObjectRef(device)), runtime::Variant(int16_t{1}),
                                         runtime::Variant(lns::kStandardProgramId), runtime::Variant(uint8_t{0})};
    // A device passed where a network variable belongs raises TypeMismatch.
    EXPECT_EQ(ErrorOf([&] { change.Call("KdCheckNvTypeCpConsistency", not_nv); }), runtime::err::TypeMismatch);
}

}  // namespace
