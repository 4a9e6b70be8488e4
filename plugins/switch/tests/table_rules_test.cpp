#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/runtime/errors.h"
#include "platform/testing/temp_home.h"
#include "plugins/switch/cQD16.h"
#include "plugins/switch/cRadioReceiver.h"

namespace {

std::string Fixture(const char* name) {
    return (std::filesystem::path(TORVA_SWITCH_TEST_DATA) / name).string();
}

int ErrorOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const runtime::AutomationError& e) {
        return e.Number;
    }
    return 0;
}

std::vector<int32_t> Numbers(const runtime::Collection& c) {
    std::vector<int32_t> out;
    for (const auto& item : c) out.push_back(item.ToInt32());
    return out;
}

std::vector<std::string> Texts(const runtime::Collection& c) {
    std::vector<std::string> out;
    for (const auto& item : c) out.push_back(item.ToString());
    return out;
}

runtime::Collection Events(std::initializer_list<int32_t> codes) {
    runtime::Collection c;
    for (auto code : codes) c.Add(runtime::Variant(code));
    return c;
}

class ControllerModuleRules : public ::testing::Test {
protected:
    cQD16 qd16{Fixture("qd16_rules.ini")};
};

TEST_F(ControllerModuleRules, ChannelsAProfileOccupies) {
    struct Case {
        eKivonModuleType module;
        const char* fpt;
        int used;
    };
    // Module 0 has two terminals per channel, module 1 none.
    for (const auto& c : {Case{MT_KX8, "21201", 1}, Case{MT_KX8, "21203", 2}, Case{MT_KX8, "21204", 1},
                          Case{MT_KX8, "21299", 0}, Case{MT_KX16, "21203", 0}, Case{MT_RV4, "21201", 0}}) {
        EXPECT_EQ(qd16.UsedChannelsByModuleTypeAndSupportedFpt(c.module, c.fpt), c.used) << c.module << " " << c.fpt;
    }
}

TEST_F(ControllerModuleRules, ChannelFitTakesBlocksExceptOnTheJM8) {
    struct Case {
        eKivonModuleType module;
        const char* fpt;
        std::vector<int32_t> fitting;  // of the channels 0 to 9
    };
    const Case cases[] = {
        {MT_KX8, "21202", {1, 3, 5, 7}},             // two channels a profile
        {MT_JM8, "21202", {0, 1, 2, 3, 4, 5, 6, 7}},  // any channel with room
        {MT_KX8, "21201", {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {MT_KX16, "21201", {}},  // no terminals per channel
    };
    for (const auto& c : cases) {
        std::vector<int32_t> fitting;
        for (int32_t channel = 0; channel <= 9; ++channel) {
            if (qd16.ModuleChannelSupportsFpt(c.module, channel, c.fpt)) fitting.push_back(channel);
        }
        EXPECT_EQ(fitting, c.fitting) << c.module << " " << c.fpt;
    }
}

TEST_F(ControllerModuleRules, ModuleTypesAndProfilesOffered) {
    qd16.FptIndex(21201);
    // MT_YC4 (12) lists the profile and is never offered; MT_KX16 lists it as an expert one.
    EXPECT_EQ(Numbers(*qd16.SupportedModuleTypes()), (std::vector<int32_t>{MT_ZT4, MT_KX8}));
    EXPECT_EQ(Texts(*qd16.SupportedFptsByModuleType(MT_KX8)), (std::vector<std::string>{"21201", "21202"}));
    qd16.ExpertMode = true;
    EXPECT_EQ(Numbers(*qd16.SupportedModuleTypes()), (std::vector<int32_t>{MT_ZT4, MT_KX16, MT_KX8}));
    EXPECT_EQ(Texts(*qd16.SupportedFptsByModuleType(MT_KX8)),
              (std::vector<std::string>{"21201", "21202", "21209"}));
    EXPECT_EQ(qd16.DefaultFptByModuleType(MT_ZT4), "21201");
    EXPECT_TRUE(qd16.SupportsDimmingByModuleType(MT_ZT4));
    EXPECT_FALSE(qd16.SupportsDimmingByModuleType(MT_KX8));
    EXPECT_EQ(ErrorOf([&] { qd16.DefaultFptByModuleType(MT_RV8); }), runtime::err::SubscriptOutOfRange);
    EXPECT_EQ(ErrorOf([&] { qd16.ChannelCountByModuleType(MT_PW4); }), runtime::err::Overflow);
}

TEST_F(ControllerModuleRules, TheCombinedProfileTiesTheInputsToTheOutputType) {
    qd16.FptIndex(21201);
    EXPECT_EQ(Numbers(*qd16.SupportedNvTypesSecInputAll()), (std::vector<int32_t>{95, 21, 83}));
    EXPECT_EQ(Numbers(*qd16.SupportedPrioritiesSecInputByNvType(95)), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(Numbers(*qd16.SupportedPrioritiesSecInputByNvTypes(95, 95)), (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(Numbers(*qd16.SupportedNvTypesSecInputByOutputNvTypeAll(95)), (std::vector<int32_t>{95, 21}));
    EXPECT_EQ(Numbers(*qd16.SupportedNvTypesPrimeInputByOutputNvType(117)), (std::vector<int32_t>{21, 95}));
    EXPECT_EQ(qd16.DefaultSecInputPriorityByNvTypes(95, 95), 0);
    EXPECT_TRUE(qd16.SecInputNvTypePriorityOutputNvTypeCombiIsValid(21, 2, 95));
    EXPECT_FALSE(qd16.SecInputNvTypePriorityOutputNvTypeCombiIsValid(21, 1, 95));
    EXPECT_EQ(qd16.DefaultNvTypeOutput(), 117);
    EXPECT_EQ(qd16.DefaultSecInputPriorityByFptIndex(21201), 1);
    EXPECT_EQ(ErrorOf([&] { qd16.DefaultNvTypePrimeInputByOutputNvType(81); }), runtime::err::SubscriptOutOfRange);
    EXPECT_TRUE(qd16.SupportedPrioritiesSecInputByNvTypes(83, 95)->Count() == 0);

    // Any other profile: the output type plays no part, an id named twice is kept once.
    qd16.FptIndex(21202);
    for (int16_t output : {21, 95, 117}) {
        EXPECT_EQ(Numbers(*qd16.SupportedNvTypesPrimeInputByOutputNvType(output)), (std::vector<int32_t>{21, 81}));
    }
    EXPECT_EQ(Numbers(*qd16.SupportedNvTypesSecInputByOutputNvTypeAll(95)), (std::vector<int32_t>{21, 81}));
    EXPECT_EQ(Numbers(*qd16.SupportedPrioritiesSecInputByNvTypes(81, 95)), (std::vector<int32_t>{5}));
    EXPECT_EQ(ErrorOf([&] { qd16.DefaultNvTypeOutput(); }), runtime::err::Overflow);
    EXPECT_EQ(ErrorOf([&] { qd16.DefaultSecInputPriorityByFptIndex(21202); }), runtime::err::Overflow);
}

TEST_F(ControllerModuleRules, QueriesGivenAProfileReadItsOwnSection) {
    qd16.FptIndex(21202);
    EXPECT_FALSE(qd16.SecInputNvTypeSupportedByFptIndex(21201, 81));
    EXPECT_TRUE(qd16.SecInputNvTypeSupportedByFptIndex(21201, 83));
    EXPECT_TRUE(qd16.PrimeInputNvTypeSupportedByFptIndex(21201, 95));
    EXPECT_FALSE(qd16.OutputNvTypeSupportedByFptIndex(21201, 81));
    // The combination is always the combined profile's, whatever FptIndex holds.
    struct Case {
        std::initializer_list<int32_t> events;
        int32_t priority;
        int16_t prime, sec, output;
        bool valid;
    };
    for (const auto& c : {Case{{1}, 0, 95, 95, 95, true}, Case{{1}, 2, 95, 21, 95, true},
                          Case{{1}, 1, 95, 21, 95, false}, Case{{1}, 1, 21, 83, 117, true},
                          Case{{1}, 1, 81, 83, 117, false}, Case{{0, 1}, 0, 95, 95, 21, false}}) {
        EXPECT_EQ(qd16.NvTypesCombiIsValidBySwitchEvents(Events(c.events), c.priority, c.prime, c.sec, c.output),
                  c.valid)
            << c.priority << " " << c.prime << " " << c.sec << " " << c.output;
    }
}

TEST_F(ControllerModuleRules, OutputTypesOfTheCommands) {
    EXPECT_EQ(Numbers(*qd16.SupportedNvTypesOutputBySwitchEvents(Events({1, 0}))), (std::vector<int32_t>{95, 117}));
    // A type named twice by the first command keeps its first place.
    EXPECT_EQ(Numbers(*qd16.SupportedNvTypesOutputBySwitchEvents(Events({5}))), (std::vector<int32_t>{95, 117}));
    EXPECT_EQ(qd16.DefaultNvTypeOutputBySwitchEvents(Events({0, 1})), 117);
    EXPECT_FALSE(qd16.OutputNvTypeSupportedBySwitchEvents(Events({0, 1}), 21));
}

class RadioReceiverRules : public ::testing::Test {
protected:
    void SetUp() override { radio.FptIndex(41001); }
    cRadioReceiver radio{Fixture("tlp_rules.ini"), Fixture("missing_senders.ini")};
};

TEST_F(RadioReceiverRules, InputUsesAscendFromNone) {
    struct Case {
        int16_t input, output;
        std::vector<int32_t> uses;
    };
    for (const auto& c : {Case{95, 95, {NU_NUL, NU_AVERAGE, NU_LOGICAL_AND}}, Case{21, 95, {NU_AVERAGE}},
                          Case{117, 95, {}}, Case{95, 117, {}}}) {
        EXPECT_EQ(Numbers(*radio.SupportedInputUsesByNvTypes(c.input, c.output)), c.uses) << c.input << " " << c.output;
    }
    EXPECT_TRUE(radio.InputNvTypeUseOutputNvTypeCombiIsValid(95, NU_NUL, 95));
    EXPECT_FALSE(radio.InputNvTypeUseOutputNvTypeCombiIsValid(95, NU_FEEDBACK, 95));
    EXPECT_EQ(radio.DefaultInputUseByNvTypes(21, 95), NU_AVERAGE);
    EXPECT_EQ(ErrorOf([&] { radio.DefaultInputUseByNvTypes(117, 95); }), runtime::err::SubscriptOutOfRange);
    EXPECT_EQ(Numbers(*radio.SupportedNvUsageTypesInput()), (std::vector<int32_t>{-1, 0, 2}));
}

TEST_F(RadioReceiverRules, DefaultInputUseIsNoneWithoutAWholeNumber) {
    EXPECT_EQ(radio.DefaultInputUseByFptIndex(41001), NU_AVERAGE);
    EXPECT_EQ(radio.DefaultInputUseByFptIndex(41002), NU_NUL);  // "abc"
    EXPECT_EQ(radio.DefaultInputUseByFptIndex(41003), NU_NUL);  // no key
}

TEST_F(RadioReceiverRules, TypesOfTheProfileAndOfTheCommands) {
    EXPECT_EQ(Numbers(*radio.SupportedNvTypesInputByOutputNvType(95)), (std::vector<int32_t>{95, 21}));
    EXPECT_TRUE(radio.InputNvTypeSupportedByOutputNvType(95, 21));
    EXPECT_EQ(radio.DefaultNvTypeInputByOutputNvType(95), 95);
    EXPECT_EQ(radio.DefaultNvTypeOutput(), 117);
    EXPECT_EQ(radio.DefaultNvTypeInput(), 95);
    EXPECT_EQ(Numbers(*radio.SupportedNvTypesOutput()), (std::vector<int32_t>{95, 117}));
    EXPECT_EQ(Numbers(*radio.SupportedNvTypesInputByFptIndexAndOutputNvType(41003, 95)), (std::vector<int32_t>{117}));
    EXPECT_EQ(Numbers(*radio.SupportedNvTypesOutputBySwitchEvents(Events({1, 0}))), (std::vector<int32_t>{95, 117}));
    // No commands allow no output type.
    const runtime::Collection none;
    for (int16_t type : {95, 117, 83}) EXPECT_FALSE(radio.OutputNvTypeSupportedBySwitchEvents(none, type));
    EXPECT_EQ(ErrorOf([&] { radio.DefaultNvTypeOutputBySwitchEvents(none); }), runtime::err::SubscriptOutOfRange);
    // The combination asks the commands about the output type only.
    EXPECT_TRUE(radio.NvTypesCombiIsValidBySwitchEvents(Events({1}), NU_LOGICAL_OR, 117, 83));
    EXPECT_FALSE(radio.NvTypesCombiIsValidBySwitchEvents(Events({1, 0}), NU_NUL, 95, 83));
    EXPECT_EQ(radio.UsedRfChannelsBySupportedFpt("41002"), 2);
    EXPECT_EQ(radio.UsedRfChannelsBySupportedFpt("41009"), 0);
}

TEST_F(RadioReceiverRules, ClientsReachTheMembersByName) {
    EXPECT_EQ(radio.IdOfName("FptIndex"), 47);
    EXPECT_EQ(radio.IdOfName("OutputNvTypeIsValidBySwitchEvents"), 66);
    radio.Let("FptIndex", runtime::Variant(int32_t{41002}));
    EXPECT_EQ(radio.FptIndex(), 41002);
    radio.FptIndex(41001);
    const auto uses = runtime::ObjectAs<runtime::Collection>(
        radio.Call("SupportedInputUsesByNvTypes", {runtime::Variant(int16_t{21}), runtime::Variant(int16_t{95})}));
    EXPECT_EQ(Numbers(*uses), (std::vector<int32_t>{NU_AVERAGE}));
    auto events = std::make_shared<runtime::Collection>(Events({1, 0}));
    EXPECT_EQ(radio.Call("DefaultNvTypeOutputBySwitchEvents", {runtime::Variant(events)}).ToInt32(), 95);
    EXPECT_EQ(ErrorOf([&] { radio.Call("DefaultInputUseByFptIndex"); }), 450);
}

}  // namespace

namespace {

// A hand-edited table: CRLF line ends and no final one, keys in other letter case, a section
// written twice, negative numbers in keys, values past 255 characters.
TEST(TableRulesOnBadInput, AnswerOrAClearError) {
    testing_support::TempDir home;
    const auto path = home.path() / "QD16.ini";
    std::string long_list;
    for (int i = 0; i < 100; ++i) long_list += (i ? "," : "") + std::string(i % 2 ? "21" : "95");
    std::ofstream(path, std::ios::binary)
        << "[modules]\r\nchannelcount_0=4\r\nTERMINALSPERCHANNEL_0=1\r\nFPTs_0=21201\r\n[FPTs]\r\n21201=1\r\n"
        << "[21201]\r\nInputSecValueTypes_-1=83\r\nOutputValueTypes=" << long_list << "\r\n[21201]\r\n"
        << "OutputValueDefaultType=117\r\n[SwitchEvents]\r\nOutputNvTypesBySwitchEvent_-1=95,117";
    cQD16 qd16(path.string());
    qd16.FptIndex(21201);
    EXPECT_EQ(qd16.ChannelCountByModuleType(MT_KX8), 4);
    EXPECT_TRUE(qd16.ModuleChannelSupportsFpt(MT_KX8, 4, "21201"));
    EXPECT_EQ(Numbers(*qd16.SupportedNvTypesOuput()), (std::vector<int32_t>{95, 21}));
    EXPECT_EQ(Numbers(*qd16.SupportedNvTypesOutputBySwitchEvents(Events({-1}))), (std::vector<int32_t>{95, 117}));
    // Only priorities 0 to 7 count.
    EXPECT_EQ(qd16.SupportedNvTypesSecInputAll()->Count(), 0);

    std::ofstream(home.path() / "empty.ini", std::ios::binary).flush();
    cRadioReceiver empty((home.path() / "empty.ini").string(), (home.path() / "none.ini").string());
    empty.FptIndex(41001);
    EXPECT_EQ(empty.SupportedNvTypesOutput()->Count(), 0);
    EXPECT_EQ(empty.DefaultInputUseByFptIndex(41001), NU_NUL);
    EXPECT_EQ(ErrorOf([&] { empty.DefaultNvTypeInputByOutputNvType(95); }), runtime::err::SubscriptOutOfRange);

    // Numbers past their type: a clear overflow, never a wrapped answer.
    const auto wide = home.path() / "wide.ini";
    std::ofstream(wide, std::ios::binary)
        << "[Modules]\nChannelCount_0=300\nTerminalsPerChannel_0=1\n[21201]\nOutputValueTypes=95,70000\n"
        << "OutputValueDefaultType=70000\nPriorityDefault=-1\n[SwitchEvents]\nOutputNvTypesBySwitchEvent_1=70000\n";
    cQD16 too_wide(wide.string());
    too_wide.FptIndex(21201);
    EXPECT_EQ(ErrorOf([&] { too_wide.ChannelCountByModuleType(MT_KX8); }), runtime::err::Overflow);
    EXPECT_EQ(ErrorOf([&] { too_wide.SupportedNvTypesOuput(); }), runtime::err::Overflow);
    EXPECT_EQ(ErrorOf([&] { too_wide.DefaultNvTypeOutput(); }), runtime::err::Overflow);
    EXPECT_EQ(ErrorOf([&] { too_wide.DefaultSecInputPriorityByFptIndex(21201); }), runtime::err::Overflow);
    EXPECT_EQ(ErrorOf([&] { too_wide.SupportedNvTypesOutputBySwitchEvents(Events({1})); }), runtime::err::Overflow);
}

}  // namespace
