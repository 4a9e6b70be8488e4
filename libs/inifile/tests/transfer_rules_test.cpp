/*
 * Checks which program ids a CP transfer from a given source may go to. The 1.0 rules list
 * template numbers up to the first 0. The 2.0 rules use numbered references that end at the first
 * missing number. Each reference maps back to a template name and its program id.
 */
#include <gtest/gtest.h>

#include <string>

#include "libs/inifile/tests/ini_fixtures.h"
#include "libs/inifile/vq_inifil.h"

using namespace ini_fixtures;

namespace {

const std::string kA = "9FFFFF0500000401";
const std::string kB = "9FFFFF0500000402";
const std::string kC = "9FFFFF0500000403";

TEST(TransferRules, OnePointZeroRulesListTemplatesUpToTheFirstZero) {
    auto reader = ReaderOf(DataPath("plugin_rules.ini"));
    // Each number of the source's 1.0 rule is a template number turned into that template's
    // program id. In "3,0,1" the 0 ends the list, so 1 is never reached.
    EXPECT_EQ(*reader->VqIniGetAvailableProgIdsForCpTransfer10(kB), (TextList{kA, kC}));  // "1,3"
    EXPECT_EQ(*reader->VqIniGetAvailableProgIdsForCpTransfer10(kA), (TextList{kC}));      // "3,0,1"
    // "abc" gives nothing, so the 2.0 rules answer: reference 2 (OccNoNeuron) lists 2,5,1.
    EXPECT_EQ(*reader->VqIniGetAvailableProgIdsForCpTransfer10(kC), (TextList{kC, kA}));
}

TEST(TransferRules, AnUnknownSourceGetsNoCollectionAtAll) {
    auto reader = ReaderOf(DataPath("plugin_rules.ini"));
    // The 1.0 lookup returns no collection at all for a source without a template, while the 2.0
    // lookup returns an empty one. Only the 1.0 result needs a null check.
    EXPECT_EQ(reader->VqIniGetAvailableProgIdsForCpTransfer10("UNKNOWN"), nullptr);
    EXPECT_TRUE(reader->VqIniGetAvailableProgIdsForCpTransfer20("UNKNOWN")->empty());
}

TEST(TransferRules, TwoPointZeroReferencesEndAtTheFirstGap) {
    auto reader = ReaderOf(DataPath("plugin_rules.ini"));
    EXPECT_EQ(*reader->VqIniGetAvailableProgIdsForCpTransfer20(kA), (TextList{kA, kC}));
    // OccB is only named by reference 4, behind the missing reference 3.
    EXPECT_TRUE(reader->VqIniGetAvailableProgIdsForCpTransfer20(kB)->empty());
}

TEST(TransferRules, ReferencesGiveNamesAndProgramIds) {
    auto reader = ReaderOf(DataPath("plugin_rules.ini"));
    EXPECT_EQ(reader->VqIniGetDvtNameByCpTransferRulesDvtRefIndex(2), "OccNoNeuron");
    EXPECT_EQ(reader->VqIniGetProgramIdByCpTransferRulesDvtRefIndex(2), kC);
    // A missing or negative reference number answers an empty name and program id.
    EXPECT_EQ(reader->VqIniGetDvtNameByCpTransferRulesDvtRefIndex(3), "");
    EXPECT_EQ(reader->VqIniGetProgramIdByCpTransferRulesDvtRefIndex(-1), "");
}

TEST(TransferRules, ATemplateNumberBeyondSixteenBitsRaisesOverflow) {
    testing_support::TempDir dir;
    // Template number 99999 cannot be held in 16 bits, so it raises error number 6 instead of
    // being looked up.
    WriteText(dir.path() / "p.ini",
              "[Device Templates 1.0]\nDeviceTemplate_1=P,n,x\n[CP Transfer Rules 1.0]\nDvt_1=1,99999\n");
    auto reader = ReaderOf((dir.path() / "p.ini").string());
    EXPECT_EQ(ErrorNumberOf([&] { reader->VqIniGetAvailableProgIdsForCpTransfer10("P"); }), 6);
}

}  // namespace
