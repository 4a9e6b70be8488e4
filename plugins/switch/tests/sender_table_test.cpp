// The radio sender table: keys by channel and language, the filter and its learn bit, the FPT
// lists of a channel, the members by sender index, and what a broken table answers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "libs/inifile/vq_inifil.h"
#include "platform/files/file_io.h"
#include "platform/runtime/errors.h"
#include "platform/testing/temp_home.h"
#include "plugins/switch/cRadioReceiver.h"

namespace {

// Sender table for most tests. "Rocker" carries channel 2's full settings with two language
// variants, channel 3's linear settings, FPT lists on channels 1 to 3 and an expert list on
// channel 2. "OrgOnly" and "Second" share SenderTypeIndex 2, so only the first in file order
// answers a look-up by index. "Unindexed" has no SenderTypeIndex key and is found by index 0.
constexpr const char* kSenders = R"([Rocker]
SenderTypeIndex=1
SenderDesc=Rocker switch
SenderDesc_1=Wippenschalter
SenderFilter=5,1,4
ChannelDesc_2=Rocker B
ChannelDesc_2_1=Wippe B
ChannelDesc_2_2=Bascule B
ChannelType_2=3
ChannelRId_2=1
ChannelButton_2=1
ChannelTimebase_2=2
ChannelTimeout_2=30
ChannelInvert_2=1
ChannelDataByte_2=3
ChannelDataBit_2=5
ChannelEPI_2=7
ChannelY2_3=-1200
ChannelX1_3=40
Channel_3=9
ChannelFPTs_1=41001,41003
ChannelFPTs_2=41001,41003
ChannelFPTsEx_2=41002
ChannelFPTs_3=41001

[OrgOnly]
SenderTypeIndex=2
SenderFilter=77

[Second]
SenderTypeIndex=2
SenderFilter=12,1,12
SenderDesc=Second of index 2

[Unindexed]
SenderFilter=1,1,1
)";

// Profile table giving the number of channels each FPT occupies: 41001 one, 41002 and 41003 two,
// 41004 none. An FPT missing from this table is treated as occupying no channel.
constexpr const char* kProfiles = R"([FPTs]
41001=1
41002=2
41003=2
41004=0
)";

class SenderTable : public ::testing::Test {
protected:
    // Both tables are written into the temporary folder, and the receiver is pointed at them by
    // file name before any test body runs.
    void SetUp() override {
        Write("RcDevices.ini", kSenders);
        Write("TLP.ini", kProfiles);
        receiver.SenderTable().IniFilename((dir.path() / "RcDevices.ini").string());
        receiver.ProfileTable().IniFilename((dir.path() / "TLP.ini").string());
    }
    // Through the file layer, as every write of ours goes: a table rewritten within a test is
    // then read afresh at once (a change by another program may take a moment to be seen).
    void Write(const std::string& name, const std::string& text) const {
        files::WriteBytes((dir.path() / name).string(), std::vector<uint8_t>(text.begin(), text.end()));
    }

    testing_support::TempDir dir;
    cRadioReceiver receiver;
};

// Returns the Number of an AutomationError thrown by work, or 0 if work returns normally; any
// other exception type passes through to the test.
int ErrorOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const runtime::AutomationError& e) {
        return e.Number;
    }
    return 0;
}

// Turns each item of the collection into its string form, in iteration order, so FPT lists can be
// compared as plain vectors.
std::vector<std::string> Texts(const runtime::Collection& c) {
    std::vector<std::string> out;
    for (const auto& item : c) out.push_back(item.ToString());
    return out;
}

// Languages 0 and -1 both read the unsuffixed keys, 1000 reads the _1 suffix and 2000 the _2
// suffix. There is no SenderDesc_2, and 2000 then gives "" instead of falling back to SenderDesc.
// For example, 1000 on channel 2 reads ChannelDesc_2_1 and returns "Wippe B".
TEST_F(SenderTable, DescriptionsTakeTheChannelAndTheLanguagePart) {
    struct Case {
        int16_t Language;
        const char* Channel;
        const char* Sender;
    };
    for (const Case& c : {Case{0, "Rocker B", "Rocker switch"}, Case{-1, "Rocker B", "Rocker switch"},
                          Case{1000, "Wippe B", "Wippenschalter"}, Case{2000, "Bascule B", ""}}) {
        EXPECT_EQ(receiver.GetRfChannelDesc("Rocker", 2, c.Language), c.Channel) << c.Language;
        // The variants ending in 2 name the sender by its SenderTypeIndex, where 1 means Rocker,
        // instead of by section name; both must give the same answer.
        EXPECT_EQ(receiver.GetRfChannelDesc2(1, 2, c.Language), c.Channel) << c.Language;
        EXPECT_EQ(receiver.GetRfSenderDesc("Rocker", c.Language), c.Sender) << c.Language;
    }
    // Channel 1 has FPTs but no ChannelDesc_1 key, and a missing description is the empty string.
    EXPECT_EQ(receiver.GetRfChannelDesc("Rocker", 1, 0), "");
}

TEST_F(SenderTable, ChannelPropertiesByNameAndByIndex) {
    EXPECT_EQ(receiver.GetRfChannelType("Rocker", 2), RFOT_SWITCH);
    EXPECT_EQ(receiver.GetRfChannelRockerId2(1, 2), RFRID_ROCKER_B);
    EXPECT_EQ(receiver.GetRfChannelButton2(1, 2), RFUD_DOWN_O_BUTTON);
    EXPECT_EQ(receiver.GetRfChannelTimebase("Rocker", 2), RFTB_MINUTES);
    EXPECT_EQ(receiver.GetRfChannelTimout2(1, 2), 30);
    EXPECT_TRUE(receiver.GetRfChannelInvert("Rocker", 2));
    EXPECT_EQ(receiver.GetRfChannelDataBytePos2(1, 2), 3);
    EXPECT_EQ(receiver.GetRfChannelDataBitPos("Rocker", 2), 5);
    EXPECT_EQ(receiver.GetRfChannelEPI2(1, 2), 7);
    // The setting picks the key prefix for the channel: LVST_Y2 on channel 3 reads ChannelY2_3,
    // which gives -1200, and LVST_X1 reads ChannelX1_3, which gives 40.
    EXPECT_EQ(receiver.GetRfChannelLinearValueSetting("Rocker", 3, LVST_Y2), -1200);
    EXPECT_EQ(receiver.GetRfChannelLinearValueSetting2(1, 3, LVST_X1), 40);
    EXPECT_EQ(receiver.GetRfChannelLinearValueSetting("Rocker", 3, 9), 9);
    // Missing keys: the enumerations' value 0, numbers 0, flags False.
    EXPECT_EQ(receiver.GetRfChannelType("Rocker", 1), RFOT_UNDEFINED2);
    EXPECT_EQ(receiver.GetRfChannelRockerId("Rocker", 1), RFRID_ROCKER_A);
    EXPECT_EQ(receiver.GetRfChannelTimebase("Rocker", 1), RFTB_TIMER_OFF);
    EXPECT_FALSE(receiver.GetRfChannelInvert("Rocker", 1));
    EXPECT_EQ(receiver.GetRfChannelLinearValueSetting("Rocker", 3, LVST_Y1), 0);
}

// SenderFilter "5,1,4" is read as organisation 5, learn flag 1 and learn bit position 4.
TEST_F(SenderTable, FilterAndLearnBit) {
    EXPECT_EQ(receiver.GetRfSenderFilterOrg("Rocker"), 5);
    EXPECT_TRUE(receiver.GetRfSenderFilterLearnFlag("Rocker"));
    EXPECT_EQ(receiver.GetRfLearnBitPosition("Rocker"), 4);
    // Only an organisation: no learn flag, position 0, no learn bit in any telegram.
    EXPECT_EQ(receiver.GetRfSenderFilterOrg("OrgOnly"), 77);
    EXPECT_FALSE(receiver.GetRfSenderFilterLearnFlag("OrgOnly"));
    EXPECT_EQ(receiver.GetRfLearnBitPosition("OrgOnly"), 0);
    // An unknown name and an unknown index both give -1, which keeps them apart from any real
    // organisation number.
    EXPECT_EQ(receiver.GetRfSenderFilterOrg("Unknown"), -1);
    EXPECT_EQ(receiver.GetRfSenderFilterOrg2(99), -1);

    // Position 4: bit 3 of DB0; a clear learn bit answers True.
    EXPECT_TRUE(receiver.IsLearnBitSet(0xF7, 0, 0, 0, 1));
    EXPECT_FALSE(receiver.IsLearnBitSet(0x08, 0, 0, 0, 1));
    // Index 2 resolves to OrgOnly, the first section with that index, and OrgOnly has no learn
    // flag. So an all-zero telegram still answers False, although every bit is clear.
    EXPECT_FALSE(receiver.IsLearnBitSet(0, 0, 0, 0, 2)) << "the first sender of index 2 has no learn bit";
    EXPECT_FALSE(receiver.IsLearnBitSet(0, 0, 0, 0, 99)) << "no sender of that index";
}

// The position selects byte position/8 and bit (position%8)-1. For example, 12 gives DB1, bit 3; 9
// gives DB1, bit 0; 31 gives DB3, bit 6. Multiples of 8 would give bit -1, and 32 or more would
// give a fifth byte, so all of these answer False.
TEST_F(SenderTable, LearnBitPositionsPickByteAndBit) {
    struct Case {
        const char* Filter;
        uint8_t Db[4];
        bool Set;
    };
    // In the True cases every bit but the chosen one is set (0xF7 lacks bit 3, 0xFE bit 0, 0xBF
    // bit 6). This shows that only the selected bit decides the answer.
    const Case cases[] = {
        {"1,1,12", {0x00, 0x08, 0, 0}, false},  // bit 3 of DB1, DB0 ignored
        {"1,1,12", {0xFF, 0xF7, 0, 0}, true},
        {"1,1,9", {0xFF, 0xFE, 0xFF, 0xFF}, true},  // bit 0 of DB1
        {"1,1,31", {0, 0, 0, 0x40}, false},          // bit 6 of DB3
        {"1,1,31", {0, 0, 0, 0xBF}, true},
        {"1,1,8", {0, 0, 0, 0}, false},  // multiples of 8 name no bit
        {"1,1,16", {0, 0, 0, 0}, false},
        {"1,1,24", {0, 0, 0, 0}, false},
        {"1,1,32", {0, 0, 0, 0}, false},  // beyond the fourth byte
        {"1,1,200", {0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        // Each case rewrites the table with a single sender of index 5 and builds a receiver with
        // no earlier state, pointed at the new file.
        Write("RcDevices.ini", std::string("[S]\nSenderTypeIndex=5\nSenderFilter=") + c.Filter + "\n");
        cRadioReceiver fresh;
        fresh.SenderTable().IniFilename((dir.path() / "RcDevices.ini").string());
        EXPECT_EQ(fresh.IsLearnBitSet(c.Db[0], c.Db[1], c.Db[2], c.Db[3], 5), c.Set) << c.Filter;
    }
}

// The names come in section order. A look-up by index stops at the first match, so index 2 gives
// OrgOnly rather than Second, and index 0 matches Unindexed, which has no index key.
TEST_F(SenderTable, SenderIndexFindsTheFirstSectionInFileOrder) {
    EXPECT_EQ(*receiver.GetRfSenderTypeNames(),
              (std::vector<std::string>{"Rocker", "OrgOnly", "Second", "Unindexed"}));
    EXPECT_EQ(receiver.GetRfSenderTypeNameByTypeIndex(2), "OrgOnly");
    EXPECT_EQ(receiver.GetRfSenderTypeNameByTypeIndex(0), "Unindexed");
    // Index 2 resolves to OrgOnly, which has no SenderDesc, so the result is "" even though
    // Second, with the same index, has one.
    EXPECT_EQ(receiver.GetRfSenderDesc2(2, 0), "");
    // A missing section also gives 0, the same value as Unindexed, so 0 alone does not show that a
    // sender exists.
    EXPECT_EQ(receiver.GetRfSenderTypeIndex("Missing"), 0);
}

// Outside expert mode only ChannelFPTs_2 counts. The default FPT is the first listed, and 41002,
// which is only in the expert list, is refused.
TEST_F(SenderTable, ChannelFptListsAndExpertMode) {
    EXPECT_EQ(Texts(*receiver.SupportedRfChannelFpts("Rocker", 2)), (std::vector<std::string>{"41001", "41003"}));
    EXPECT_EQ(receiver.DefaultRfChannelFpt2(1, 2), "41001");
    EXPECT_FALSE(receiver.RfChannelSupportsFpt("Rocker", 2, "41002"));
    // In expert mode the ChannelFPTsEx_2 entries are appended after the normal list, keeping that
    // order.
    receiver.ExpertMode = true;
    EXPECT_EQ(Texts(*receiver.SupportedRfChannelFpts2(1, 2)),
              (std::vector<std::string>{"41001", "41003", "41002"}));
    // Channel 4 has no FPT list at all: asking for its default raises error 9 rather than
    // returning "".
    EXPECT_EQ(ErrorOf([&] { receiver.DefaultRfChannelFpt("Rocker", 4); }), 9);
    // An unknown sender index gives an empty collection without an error.
    EXPECT_TRUE(Texts(*receiver.SupportedRfChannelFpts2(99, 2)).empty());
}

// An FPT occupying n channels from the profile table fits at Channel only if each of the channels
// Channel to Channel+n-1 lists it. For example, 41003 occupies two channels: at channel 1 it needs
// channels 1 and 2, which both list it, so it fits; at channel 2 it needs channels 2 and 3, and
// channel 3 lists only 41001.
TEST_F(SenderTable, AnFptFitsWhenEveryChannelItOccupiesListsIt) {
    struct Case {
        uint8_t Channel;
        const char* Fpt;
        bool Fits;
    };
    const Case cases[] = {
        {1, "41001", true},   // one channel
        {2, "41002", false},  // only an expert FPT of channel 2
        {1, "41003", true},   // two channels: 1 and 2 both list it
        {2, "41003", false},  // channel 3 lacks it
        {5, "41004", true},   // occupies no channel
        {1, "41009", true},   // not in the profile table: occupies none
    };
    for (const Case& c : cases) {
        EXPECT_EQ(receiver.RfChannelSupportsFpt("Rocker", c.Channel, c.Fpt), c.Fits) << c.Channel << " " << c.Fpt;
        EXPECT_EQ(receiver.RfChannelSupportsFpt2(1, c.Channel, c.Fpt), c.Fits) << c.Channel << " " << c.Fpt;
    }
    // The count comes from the profile table, where 41003=2.
    EXPECT_EQ(receiver.UsedRfChannelsBySupportedFpt("41003"), 2);
}

// The same receiver as before is reused after the rewrite. Each getter is checked on its own,
// because each reads its own key and checks its own range.
TEST_F(SenderTable, MalformedTablesGiveEmptyAnswersOrAClearError) {
    // A number that does not fit its type is an overflow for the caller.
    Write("RcDevices.ini", "[Broken]\nSenderTypeIndex=300\nSenderFilter=99999,1,1\nChannelDataByte_1=256\n");
    EXPECT_EQ(ErrorOf([&] { receiver.GetRfSenderTypeIndex("Broken"); }), 6);
    EXPECT_EQ(ErrorOf([&] { receiver.GetRfSenderFilterOrg("Broken"); }), 6);
    EXPECT_EQ(ErrorOf([&] { receiver.GetRfChannelDataBytePos("Broken", 1); }), 6);
    // An empty file, keys outside any section, and stray brackets and equals signs must all read
    // as an empty table, with empty answers and no error.
    for (const char* text : {"", "no sections at all\nkey=1\n", "[\n=\n[]\n"}) {
        Write("RcDevices.ini", text);
        cRadioReceiver fresh;
        fresh.SenderTable().IniFilename((dir.path() / "RcDevices.ini").string());
        EXPECT_EQ(fresh.GetRfSenderTypeNameByTypeIndex(1), "") << text;
        EXPECT_EQ(fresh.GetRfSenderFilterOrg2(1), -1) << text;
        EXPECT_FALSE(fresh.IsLearnBitSet(0, 0, 0, 0, 1)) << text;
        EXPECT_TRUE(Texts(*fresh.SupportedRfChannelFpts2(1, 1)).empty()) << text;
    }
    // A table file that does not exist answers like an empty table.
    cRadioReceiver missing;
    missing.SenderTable().IniFilename((dir.path() / "none.ini").string());
    EXPECT_EQ(missing.GetRfChannelDesc("Rocker", 2, 0), "");
}

// Call finds a member by its name string and passes Variants, so the argument types must match the
// signature: byte, byte, int16. Results are compared as text, so the number 30 reads as "30".
TEST_F(SenderTable, MembersAreReachedByName) {
    std::vector<runtime::Variant> args{runtime::Variant(uint8_t{1}), runtime::Variant(uint8_t{2}),
                                       runtime::Variant(int16_t{1000})};
    EXPECT_EQ(receiver.Call("GetRfChannelDesc2", args).ToString(), "Wippe B");
    std::vector<runtime::Variant> type_args{runtime::Variant("Rocker"), runtime::Variant(uint8_t{2})};
    EXPECT_EQ(receiver.Call("GetRfChannelTimout", type_args).ToString(), "30");
    std::vector<runtime::Variant> epi_args{runtime::Variant(uint8_t{1}), runtime::Variant(uint8_t{2})};
    EXPECT_EQ(receiver.Call("GetRfChannelEPI2", epi_args).ToString(), "7");
}

}  // namespace
