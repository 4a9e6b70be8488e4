// The variants' type lists on the NV settings page: what the commands allow, what the output type
// allows, the defaults taken when a choice is no longer allowed, and a table the rules cannot
// answer from.
#include <climits>
#include <functional>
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

TEST_F(TypeListsTest, ChannelAndReceiverMembersDoNothingOnAnotherDevice) {
    using Member = std::function<bool(SwitchWindow&, const runtime::Collection&)>;
    struct Call {
        const char* Name;
        bool Channel;  // a channel's member, else a receiver's
        Member Run;    // answers Changed, false where the member has none
    };
    using W = SwitchWindow;
    using E = const runtime::Collection;
    bool changed = false;
    const Call calls[] = {
        {"AdjustNvTypesQD16", true, [&](W& w, E& e) { return w.AdjustNvTypesQD16(95, 95, 95, 0, e, changed), changed; }},
        {"FillOutputTypeCBOQD16", true, [](W& w, E& e) { return w.FillOutputTypeCBOQD16(e, 95), false; }},
        {"FillPrimeInputTypeCBOQD16", true, [](W& w, E&) { return w.FillPrimeInputTypeCBOQD16(95, 95), false; }},
        {"FillSecInputTypeCBOQD16", true, [](W& w, E&) { return w.FillSecInputTypeCBOQD16(95, 95), false; }},
        {"FillSecInputPriorityCBOQD16", true, [](W& w, E&) { return w.FillSecInputPriorityCBOQD16(95, 95, 0), false; }},
        {"AdjustNvTypesRadio", false, [&](W& w, E& e) { return w.AdjustNvTypesRadio(95, 95, 0, e, changed), changed; }},
        {"AdjustOutputNvTypeRadio", false, [&](W& w, E& e) { return w.AdjustOutputNvTypeRadio(95, e, changed), changed; }},
        {"FillOutputTypeCBORadio", false, [](W& w, E& e) { return w.FillOutputTypeCBORadio(e, 95), false; }},
        {"FillInputTypeCBORadio", false, [](W& w, E&) { return w.FillInputTypeCBORadio(95, 95), false; }},
        {"FillInputUseCBORadio", false, [](W& w, E&) { return w.FillInputUseCBORadio(95, 95, 0), false; }},
    };
    struct Device {
        const char* Name;
        const char* Object;
        bool WithoutTemplateTable;  // the INI cannot name the template: no variant is known
        bool Channel, Receiver;
    };
    const Device devices[] = {
        {"plain switch", kPlain, false, false, false},
        {"channel not recognised", kChannel, true, false, false},
        {"channel", kChannel, false, true, false},
        {"receiver", kRadio, false, false, true},
    };
    constexpr int16_t kLists[] = {16, 17, 18, 19, 21, 22};
    for (const Device& d : devices) {
        for (const Call& c : calls) {
            if (c.Channel ? d.Channel : d.Receiver) continue;  // the member's own device
            SCOPED_TRACE(std::string(d.Name) + ": " + c.Name);
            Restart();
            if (d.WithoutTemplateTable) SetIni("Device Templates 2.0", "DeviceTemplateFile", "");
            Open(13, d.Object);
            ASSERT_TRUE(window->IsLoaded());
            ASSERT_EQ(Configuration().QD16() != nullptr, d.Channel);
            ASSERT_EQ(Configuration().RadioReceiver() != nullptr, d.Receiver);
            std::vector<std::vector<int32_t>> before;
            for (int16_t list : kLists) before.push_back(ItemData(list));
            changed = true;
            EXPECT_FALSE(c.Run(*window, *Events()));
            for (size_t i = 0; i < std::size(kLists); ++i) EXPECT_EQ(ItemData(kLists[i]), before[i]) << kLists[i];
            EXPECT_TRUE(RedLines().empty()) << RedLines().front();
        }
    }
}

}  // namespace
