// The variants' type lists on the NV settings page: what the commands allow, what the output type
// allows, the defaults taken when a choice is no longer allowed, and a table the rules cannot
// answer from.
#include <climits>
#include <string>
#include <vector>

#include "rules_fixture.h"

namespace {

class TypeListsTest : public SwitchRulesTest {
protected:
    bool HintShown() const { return window->Item<forms::Control>("Label", 3).Visible(); }
    std::shared_ptr<runtime::Collection> Events() const { return Configuration().GetSwitchEventCollection(); }
};

TEST_F(TypeListsTest, ChannelListsFollowTheCommandsAndTheOutputType) {
    UseTable("qd16_lists.ini", "QD16.ini");
    SetByte("Controller 1", 1, "HoldEvent1", EV_STOP);  // toggle, then stop: "user defined"
    Open(13, kChannel);
    ASSERT_TRUE(window->IsLoaded());
    EXPECT_TRUE(RedLines().empty()) << RedLines().front();
    EXPECT_EQ(Selected(0), 13);
    EXPECT_EQ(ItemData(19), (std::vector<int32_t>{95, 117, 21}));
    EXPECT_EQ(Selected(19), 95);
    EXPECT_EQ(ItemData(16), (std::vector<int32_t>{95}));
    EXPECT_EQ(ItemData(17), (std::vector<int32_t>{95, 21}));
    EXPECT_EQ(ItemData(18), (std::vector<int32_t>{0, 1}));
    EXPECT_FALSE(ComboBox(18).List(1).empty());
    EXPECT_FALSE(HintShown());

    // Every choice still allowed: the lists are rebuilt and nothing changes.
    bool changed = true;
    window->AdjustNvTypesQD16(95, 21, 95, 1, *Events(), changed);
    EXPECT_FALSE(changed);
    EXPECT_EQ(Selected(17), 21);
    EXPECT_EQ(Combo("SecInputPriority").Value(), 1);

    // A command that allows only 117: the output becomes it, the inputs still allowed keep their
    // types, the priority becomes the first the pair allows; the type the catalogue does not
    // know (9999) is offered nowhere.
    Pick(9, EV_SB_TOGGLE);
    EXPECT_EQ(Combo("HoldEvent1").Value(), EV_SB_TOGGLE);
    EXPECT_EQ(ItemData(19), (std::vector<int32_t>{117}));
    EXPECT_EQ(Selected(19), 117);
    EXPECT_EQ(ItemData(16), (std::vector<int32_t>{95, 21}));
    EXPECT_EQ(Selected(16), 95);
    EXPECT_EQ(ItemData(17), (std::vector<int32_t>{21, 95}));
    EXPECT_EQ(Selected(17), 21);
    EXPECT_EQ(ItemData(18), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(Combo("SecInputPriority").Value(), 2);
    EXPECT_TRUE(HintShown());
    EXPECT_TRUE(Changed());
    // Written: the hint has done its work.
    window->VQButtonLine->UserApply();
    EXPECT_TRUE(RedLines().empty()) << RedLines().front();
    EXPECT_FALSE(HintShown());

    // A pair of types that allows no priority: an empty list, the value set all the same.
    window->FillSecInputPriorityCBOQD16(81, 95, 0);
    EXPECT_EQ(ComboBox(18).ListCount(), 0);
    EXPECT_EQ(Combo("SecInputPriority").Value(), 0);

    // Nothing selected anywhere: no type id, so every default is taken.
    window->AdjustNvTypesQD16(INT32_MIN, INT32_MIN, INT32_MIN, 7, *Events(), changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(Selected(19), 117);
    EXPECT_EQ(Selected(16), 95);
    EXPECT_EQ(Selected(17), 21);
}

TEST_F(TypeListsTest, RadioListsOfferOnlyWhatTheReceiverHas) {
    UseTable("tlp_lists.ini", "TLP.ini");
    SetByte("Receiver 1", 1, "HoldEvent1", EV_STOP);
    Open(13, kRadio);
    ASSERT_TRUE(window->IsLoaded());
    EXPECT_TRUE(RedLines().empty()) << RedLines().front();
    EXPECT_EQ(ItemData(19), (std::vector<int32_t>{95, 117, 21}));
    EXPECT_EQ(ItemData(22), (std::vector<int32_t>{95}));
    EXPECT_EQ(ItemData(21), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(Combo("InputUse").Value(), 0);

    // Sunblind toggling allows 117 and 83; the receiver has no 83.
    Pick(9, EV_SB_TOGGLE);
    EXPECT_EQ(ItemData(19), (std::vector<int32_t>{117}));
    EXPECT_EQ(Selected(19), 117);
    EXPECT_EQ(ItemData(22), (std::vector<int32_t>{21, 95}));
    EXPECT_EQ(Selected(22), 95);
    EXPECT_EQ(ItemData(21), (std::vector<int32_t>{-1, 2}));
    EXPECT_EQ(Combo("InputUse").Value(), -1);
    EXPECT_FALSE(ComboBox(21).List(0).empty());
    EXPECT_TRUE(HintShown());

    // The input use chosen by the user goes to its parameter.
    Unchanged();
    Pick(21, 2);
    EXPECT_EQ(Combo("InputUse").Value(), 2);
    EXPECT_TRUE(Changed());
}

TEST_F(TypeListsTest, RadioOutputOnlyChecksTheOutputTypeOnCommandsAlone) {
    UseTable("tlp_lists.ini", "TLP.ini");
    for (const auto& [name, value] : {std::pair{"PushEvent1", EV_TOGGLE}, std::pair{"HoldEvent1", EV_STOP},
                                      std::pair{"PushEvent2", EV_NO_MSG}}) {
        SetByte("Receiver 1", 2, name, static_cast<uint8_t>(value));
    }
    Open(13, kRadioOutputOnly);
    ASSERT_TRUE(window->IsLoaded());
    // The commands allow 95, 117 and 21; the receiver has 117 and 95.
    EXPECT_EQ(ItemData(19), (std::vector<int32_t>{95, 117}));
    EXPECT_EQ(Selected(19), 95);
    // Its own list: a choice is taken, nothing else is checked.
    Unchanged();
    Pick(19, 117);
    EXPECT_EQ(ItemData(19), (std::vector<int32_t>{95, 117}));
    EXPECT_TRUE(Changed());
    EXPECT_FALSE(HintShown());
    Pick(19, 95);
    // A command: the output type is checked again.
    Pick(9, EV_SB_TOGGLE);
    EXPECT_EQ(ItemData(19), (std::vector<int32_t>{117}));
    EXPECT_EQ(Selected(19), 117);
    EXPECT_TRUE(HintShown());
}

TEST_F(TypeListsTest, ATableTheRulesCannotAnswerFromGivesOneRedLine) {
    UseTable("qd16_lists.ini", "QD16.ini");
    SetByte("Controller 1", 1, "HoldEvent1", EV_STOP);
    Open(13, kChannel);
    ASSERT_TRUE(window->IsLoaded());
    const auto outputs = ItemData(19);
    const auto primes = ItemData(16);
    // The table lists a type id past 16 bits for the slat command, and nothing for the sunblind
    // command: each choice leaves the lists as they were, with one red line naming the table,
    // the profile and the key.
    struct Case {
        int16_t List;
        int32_t Command, Before;
        const char* Key;
    };
    for (const auto& c : {Case{5, EV_SLAT_UP, EV_TOGGLE, "OutputNvTypesBySwitchEvent_8"},
                          Case{11, EV_SB_DOWN, EV_NO_MSG, "OutputNvTypesBySwitchEvent_5"}}) {
        SCOPED_TRACE(c.Key);
        const size_t before = RedLines().size();
        Pick(c.List, c.Command);
        ASSERT_EQ(RedLines().size(), before + 1);
        const std::string line = RedLines().back();
        EXPECT_NE(line.find("QD16.ini"), std::string::npos) << line;
        EXPECT_NE(line.find("21201"), std::string::npos) << line;
        EXPECT_NE(line.find(c.Key), std::string::npos) << line;
        EXPECT_EQ(ItemData(19), outputs);
        EXPECT_EQ(ItemData(16), primes);
        EXPECT_TRUE(window->IsLoaded());
        Pick(c.List, c.Before);
        EXPECT_EQ(RedLines().size(), before + 1);
    }
}

}  // namespace
