// Every read on a real channel is a transaction on a slow line: an operation asks the device for
// each property once, however many parameters and mirrors take parts of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/params/cParamASCII.h"
#include "framework/params/tests/set_fixture.h"
#include "platform/lns/device_accesses.h"

namespace {

// A set of Probe1's object that reaches a property in every way a read of the set does: two
// parameters on the two bytes of "Word", a mirror of the three elements of "Grid" with an
// external parameter on its third byte, a plain "Byte" and a text on "Label". Four properties.
class OneReadTest : public params_testing::SetTest {
  protected:
    static constexpr int64_t kProperties = 4;

    void SetUp() override {
        SetTest::SetUp();
        set = std::make_shared<cParams>();
        set->SetSystem(system);
        set->SetCpSection(params_testing::kSetSection);
        word_high = set->Add1ByteParameter("WordHigh", Cp("Probe1", "Word"), "Word");
        word_high->ConsiderPartOfCpOnly(1);
        word_low = set->Add1ByteParameter("WordLow", Cp("Probe1", "Word"), "Word");
        word_low->ConsiderPartOfCpOnly(2);
        grid = set->AddConfigProp("Grid", Cp("Probe1", "Grid"), "Grid");
        cell = set->Add1ByteParameterExtCp("GridCell", grid);
        cell->ConsiderPartOfCpOnly(3);
        plain = set->Add1ByteParameter("Plain", Cp("Probe1", "Byte"), "Byte");
        plain->ConsiderPartOfCpOnly(1);
        label = set->AddAsciiParameter("Label", Cp("Probe1", "Label"), "Label");
        label->ConsiderPartOfCpOnly(1, 6);
        for (const char* device : {"Probe1", "Probe2"}) lns::ResetAccesses(*Device(device));
    }

    lns::DeviceAccesses Accesses(const std::string& device) { return lns::AccessesOf(*Device(device)); }
    std::string Values() const {
        return std::to_string(word_high->Value()) + " " + std::to_string(word_low->Value()) + " " +
               std::to_string(cell->Value()) + " " + std::to_string(plain->Value()) + " " + label->Value().substr(0, 3);
    }

    std::shared_ptr<cParams> set;
    std::shared_ptr<cParam1Byte> word_high, word_low, cell, plain;
    std::shared_ptr<cConfigProp> grid;
    std::shared_ptr<cParamASCII> label;
};

TEST_F(OneReadTest, AReadOfTheSetAsksTheDeviceOnceForEachProperty) {
    set->ReadFromLns();
    EXPECT_EQ(Accesses("Probe1").PropertyReads, kProperties);
    EXPECT_EQ(Values(), "1 44 3 3 ABC");
    EXPECT_EQ(label->Value(), std::string("ABC\0\0\0", 6));
    EXPECT_EQ(grid->ByteValue(6), 6);

    // The next read asks again and takes what the device holds now: nothing read is kept
    // beyond the read that read it.
    auto grid_cp = Cp("Probe1", "Grid");
    grid_cp->SetFormatSpec("RAW");
    grid_cp->SetValue("9\t8\t7\t6\t5\t4");
    Cp("Probe1", "Byte")->SetValue("5");
    lns::ResetAccesses(*Device("Probe1"));
    set->ReadFromLns();
    EXPECT_EQ(Accesses("Probe1").PropertyReads, kProperties);
    EXPECT_EQ(Values(), "1 44 7 5 ABC");
    EXPECT_EQ(grid->ByteValue(1), 9);

    // Outside a read of the set each look at the device asks it.
    lns::ResetAccesses(*Device("Probe1"));
    Cp("Probe1", "Byte")->SetValue("6");
    EXPECT_EQ(plain->ValueOnDevice(), 6);
    EXPECT_EQ(plain->ValueOnDevice(), 6);
    EXPECT_EQ(Accesses("Probe1").PropertyReads, 2);
    EXPECT_EQ(plain->Value(), 5);
}

// All or nothing: a refused property, whichever it is, changes no parameter and no mirror, and
// the red line names the parameter whose property it is.
TEST_F(OneReadTest, ARefusedReadChangesNothingWhicheverPropertyItRefuses) {
    set->ReadFromLns();
    const struct {
        const char* refused;
        const char* named;
    } cases[] = {{"Word", "WordHigh"}, {"Grid", "Grid"}, {"Byte", "Plain"}, {"Label", "Label"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refused);
        main->box->Clear();
        word_low->SetValue(11);
        cell->SetValue(12);
        grid->SetByteValue(6, 13);
        plain->SetValue(14);
        label->SetValue("XYZ");
        lns::InjectFault(*Device("Probe1"), {lns::FaultKind::CpRead, c.refused, 0});
        EXPECT_THROW(set->ReadFromLns(), runtime::AutomationError);
        lns::ClearFaults(*Device("Probe1"));
        EXPECT_EQ(Values(), "1 11 12 14 XYZ");
        EXPECT_EQ(grid->ByteValue(6), 13);
        EXPECT_TRUE(plain->Changed());
        const auto red = RedLines();
        ASSERT_EQ(red.size(), 1u);
        EXPECT_NE(red[0].find(std::string("\"") + c.named + "\""), std::string::npos) << red[0];
    }
    set->ReadFromLns();
    EXPECT_EQ(Values(), "1 44 3 3 ABC");
}

// A copy writes each parameter's part into the target's property as the target holds it: it
// asks the target for each property once, and every part still reaches it.
TEST_F(OneReadTest, ACopyAsksTheTargetOnceForEachPropertyItWritesPartsOf) {
    set->ReadFromLns();
    word_high->SetValue(7);
    word_low->SetValue(8);
    plain->SetValue(9);
    cell->SetValue(10);
    set->WriteAllParamsToExtCps();
    lns::ResetAccesses(*Device("Probe1"));
    EXPECT_TRUE(set->WriteToLnsLmo(Object("Probe2"), *ini, params_testing::kSetSection));
    // Word, Byte and Label are written in parts; the mirror writes its whole property unread.
    EXPECT_EQ(Accesses("Probe2").PropertyReads, 3);
    EXPECT_EQ(Bytes("Probe2", "Word"), "7\t8");
    EXPECT_EQ(Bytes("Probe2", "Byte"), "9");
    EXPECT_EQ(Bytes("Probe2", "Grid"), "1\t2\t10\t4\t5\t6");
    EXPECT_EQ(Accesses("Probe1").PropertyReads, 0);
}

}  // namespace
