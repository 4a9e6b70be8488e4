#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/params/tests/set_fixture.h"

namespace {

using params_testing::SetTest;

TEST_F(SetTest, ASetWrittenIsReadBackThroughItsMirrors) {
    Edit();
    params->WriteToLns(true);
    EXPECT_FALSE(system->InTransaction());
    EXPECT_EQ(AllBytes("Probe1"), "2\t3|99\t200\t7|9");
    EXPECT_FALSE(byte->Changed());
    EXPECT_TRUE(RedLines().empty());
    // The names of the properties head the write, once each, in the order of their first
    // parameter: the external 1-byte parameter brings its mirror's property before the 2-byte one.
    std::vector<std::string> texts;
    for (const auto& line : main->box->Lines()) texts.push_back(line.Text);
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(texts[1], "    - Byte");
    EXPECT_EQ(texts[2], "    - Trio");
    EXPECT_EQ(texts[3], "    - Word");

    auto other = Cp("Probe1", "Trio");
    other->SetFormatSpec("RAW");
    other->SetValue("5\t6\t7");
    byte->SetValue(0);
    word->SetValue1(0);
    params->ReadFromLns();
    EXPECT_EQ(byte->Value(), 9);
    EXPECT_EQ(word->Value1(), 2);
    EXPECT_EQ(word->Value2(), 3);
    EXPECT_EQ(high->Value(), 5);  // the mirror was read before its parameter took its part
    EXPECT_FALSE(system->InTransaction());
}

// A device that stops answering part-way, or refuses one property: the transaction is cancelled
// and every property keeps its old bytes, whichever parameter failed.
TEST_F(SetTest, AFailedWriteLeavesEveryPropertyAsItWas) {
    struct Case {
        const char* fault_on;  // the property whose write fails; nullptr: the device stops answering
        const char* named;     // the parameter the red line names
    };
    const std::vector<Case> cases = {{"Word", "Word"}, {"Trio", "Trio"}, {nullptr, "Byte"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        main->box->Clear();
        const std::string before = AllBytes("Probe1");
        if (c.fault_on) {
            lns::InjectFault(*Device("Probe1"), {lns::FaultKind::CpWrite, c.fault_on, 0});
        } else {
            lns::SetAnswering(*Device("Probe1"), false);
        }
        Edit();
        params->WriteToLns(false);
        EXPECT_FALSE(system->InTransaction());
        lns::ClearFaults(*Device("Probe1"));
        lns::SetAnswering(*Device("Probe1"), true);
        EXPECT_EQ(AllBytes("Probe1"), before);
        const auto red = RedLines();
        ASSERT_EQ(red.size(), 1u);
        EXPECT_NE(red[0].find(std::string("\"") + c.named + "\""), std::string::npos) << red[0];
        EXPECT_TRUE(M_Controls::gblnShowLogger);
        EXPECT_TRUE(byte->Changed());  // nothing was confirmed
        EXPECT_TRUE(word->Changed());
        M_Controls::gblnShowLogger = false;
    }
    params->WriteToLns(false);  // the same set goes through once the device answers
    EXPECT_EQ(AllBytes("Probe1"), "2\t3|99\t200\t7|9");
}

// A read the device refuses, whichever property it refuses, changes no parameter: those read
// before the refused one keep their values too, and a red line names it. The set has been read
// once, so its values are not taken for unread.
TEST_F(SetTest, AReadRefusedAnywhereChangesNoParameter) {
    params->ReadFromLns();
    ASSERT_TRUE(params->AllValuesRead());
    for (const char* refused : {"Byte", "Word", "Trio"}) {
        SCOPED_TRACE(refused);
        main->box->Clear();
        Edit();
        lns::InjectFault(*Device("Probe1"), {lns::FaultKind::CpRead, refused, 0});
        EXPECT_THROW(params->ReadFromLns(), runtime::AutomationError);
        lns::ClearFaults(*Device("Probe1"));
        EXPECT_EQ(byte->Value(), 9);
        EXPECT_EQ(word->Value1(), 2);
        EXPECT_EQ(high->Value(), 99);
        EXPECT_TRUE(byte->Changed());
        const auto red = RedLines();
        ASSERT_EQ(red.size(), 1u);
        EXPECT_NE(red[0].find(std::string("\"") + refused + "\""), std::string::npos) << red[0];
        EXPECT_TRUE(params->AllValuesRead());
    }
}

// A set whose first read fails has nothing of the device: its values are unread until a read
// succeeds.
TEST_F(SetTest, ASetWhoseFirstReadFailsIsUnreadUntilARead) {
    lns::SetAnswering(*Device("Probe1"), false);
    EXPECT_THROW(params->ReadFromLns(), runtime::AutomationError);
    EXPECT_FALSE(params->AllValuesRead());
    lns::SetAnswering(*Device("Probe1"), true);
    params->ReadFromLns();
    EXPECT_TRUE(params->AllValuesRead());
}

TEST_F(SetTest, AnOpenTransactionOfTheCallerIsNeitherCommittedNorCancelled) {
    system->StartTransaction();
    Edit();
    params->WriteToLns(false);
    EXPECT_TRUE(system->InTransaction());
    system->CancelTransaction();
    EXPECT_EQ(AllBytes("Probe1"), "1\t44|12\t200\t7|3");
}

TEST_F(SetTest, UnavailableAndExcludedParametersStayOutOfReadsAndWrites) {
    auto missing = params->Add1ByteParameter("Missing", nullptr, "Missing");
    byte->SetDontWriteToLns(true);
    word->SetDontReadFromLns(true);
    Edit();
    params->WriteToLns(false);
    EXPECT_EQ(AllBytes("Probe1"), "2\t3|99\t200\t7|3");
    word->SetValue1(7);
    byte->SetValue(1);
    params->ReadFromLns();
    EXPECT_EQ(word->Value1(), 7);
    EXPECT_EQ(byte->Value(), 3);
    EXPECT_EQ(missing->Value(), 0);
}

// Copies to Probe2, Probe3 (which stops answering) and Probe4: the failing target keeps all its
// bytes, the others get the set, and the parameters keep their own properties and marks.
TEST_F(SetTest, ACopyIsAllOrNothingPerTarget) {
    Edit();
    params->WriteAllParamsToExtCps();
    lns::SetAnswering(*Device("Probe3"), false);
    lns::InjectFault(*Device("Probe4"), {lns::FaultKind::CpWrite, "Nothing", 0});
    const auto own_word = word->ConfigProperty();
    std::vector<bool> results;
    for (const char* target : {"Probe2", "Probe3", "Probe4"}) {
        results.push_back(params->WriteToLnsLmo(Object(target), *ini, params_testing::kSetSection));
    }
    lns::SetAnswering(*Device("Probe3"), true);
    EXPECT_EQ(results, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(AllBytes("Probe2"), "2\t3|99\t200\t7|9");
    EXPECT_EQ(AllBytes("Probe3"), "1\t44|12\t200\t7|3");
    EXPECT_EQ(AllBytes("Probe4"), "2\t3|99\t200\t7|9");
    EXPECT_EQ(AllBytes("Probe1"), "1\t44|12\t200\t7|3");  // the source is not written
    EXPECT_EQ(word->ConfigProperty(), own_word);
    EXPECT_EQ(trio->ConfigProperty()->Name(), "Trio");
    EXPECT_TRUE(byte->Changed());
    const auto red = RedLines();
    ASSERT_EQ(red.size(), 1u);
    EXPECT_NE(red[0].find("\"Byte\""), std::string::npos) << red[0];
    EXPECT_FALSE(system->InTransaction());
}

TEST_F(SetTest, ATargetLackingAPropertyRaisesTheEventAndTakesTheRest) {
    std::vector<std::string> missing;
    auto other = Object("Probe2");
    params->CpNotFoundWhileWriting.Connect([&](lns::LnsObjectRef& target, std::string& cp_name) {
        missing.push_back(cp_name);
        target = other;  // a handler that points the argument elsewhere changes nothing
    });
    Edit();
    params->WriteAllParamsToExtCps();
    auto small = Object("Small1");
    EXPECT_TRUE(params->WriteToLnsLmo(small, *ini, params_testing::kSetSection));
    EXPECT_EQ(missing, std::vector<std::string>{"Byte"});
    EXPECT_EQ(Bytes("Small1", "Word"), "2\t3");
    EXPECT_EQ(Bytes("Small1", "Trio"), "99\t200\t7");
    EXPECT_EQ(small->Name(), "Probe");
    EXPECT_EQ(AllBytes("Probe2"), "1\t44|12\t200\t7|3");
    EXPECT_TRUE(RedLines().empty());

    // A target whose device cannot be found ends the copy with the walk's message.
    EXPECT_FALSE(params->WriteToLnsLmo(nullptr, *ini, params_testing::kSetSection));
    ASSERT_EQ(ui->MessageBoxes.size(), 1u);
    EXPECT_EQ(ui->MessageBoxes[0].Prompt.rfind("Fehler in WriteParamsToLnsLmo !!!\r\nNummer : 91\r\n", 0), 0u)
        << ui->MessageBoxes[0].Prompt;
}

}  // namespace
