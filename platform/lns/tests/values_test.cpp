#include <gtest/gtest.h>

#include "platform/lns/tests/network_fixture.h"

namespace {

using lns_testing::ErrorOf;
using lns_testing::FreshCp;
using lns_testing::InChild;
using lns_testing::NetworkTest;

TEST_P(NetworkTest, RawValueOfAPropertyReadsAndPersistsAcrossProcesses) {
    auto cp = LampCp("Levels");
    cp->SetFormatSpec("RAW");
    EXPECT_EQ(cp->Value(), "12\t200\t7");
    cp->SetValue("12\t5\t7");

    // Another process opens the network afresh and sees the write.
    EXPECT_EQ(InChild([] {
                  auto other = FreshCp("Lamp", "Levels");
                  other->SetFormatSpec("RAW");
                  return other->Value() == "12\t5\t7" ? 0 : 1;
              }),
              0);
}

TEST_P(NetworkTest, FormatRoundTripsAndIsKeptByTheHandle) {
    auto cp = LampCp("Table");
    EXPECT_EQ(cp->FormatSpec(), "UNSIGNED");
    EXPECT_EQ(cp->Value(), "1\t2\t3");
    const std::string held = cp->FormatSpec();
    cp->SetFormatSpec("raw");
    EXPECT_EQ(cp->FormatSpec(), "RAW");
    EXPECT_EQ(cp->Value(), "0\t1\t0\t2\t0\t3");
    cp->SetFormatSpec(held);
    EXPECT_EQ(cp->Value(), "1\t2\t3");
    EXPECT_EQ(ErrorOf([&] { cp->SetFormatSpec("SNVT_what"); }), lns::err::BadFormat);
    EXPECT_EQ(cp->FormatSpec(), "UNSIGNED");
}

TEST_P(NetworkTest, OneElementOfATableReadsAndWritesAlone) {
    auto cp = LampCp("Table");
    EXPECT_EQ(cp->ElementLength(), 2);
    EXPECT_EQ(cp->Dimension(), 3);
    EXPECT_EQ(cp->ElementValue(1), "2");
    cp->SetElementValue(1, "513");
    cp->SetFormatSpec("RAW");
    EXPECT_EQ(cp->ElementValue(1), "2\t1");
    EXPECT_EQ(cp->Value(), "0\t1\t2\t1\t0\t3");
    cp->SetElementValue(2, "255\t255");
    EXPECT_EQ(cp->Value(), "0\t1\t2\t1\t255\t255");
    for (int32_t bad : {-1, 3}) {
        EXPECT_EQ(ErrorOf([&] { cp->ElementValue(bad); }), lns::err::BadIndex);
        EXPECT_EQ(ErrorOf([&] { cp->SetElementValue(bad, "1\t1"); }), lns::err::BadIndex);
    }
}

TEST_P(NetworkTest, BadValueTextsChangeNothing) {
    auto cp = LampCp("Levels");
    cp->SetFormatSpec("RAW");
    for (const char* bad : {"12\t5", "12\t5\t7\t1", "12\t256\t7", "12 5 7", "12\t\t7", "\t12\t5\t7",
                            "12\t5\t7\t", "a\tb\tc", "-1\t0\t0"}) {
        EXPECT_EQ(ErrorOf([&] { cp->SetValue(bad); }), lns::err::BadValue) << bad;
    }
    EXPECT_EQ(cp->Value(), "12\t200\t7");
}

TEST_P(NetworkTest, TextPropertyPadsAndRefusesTooLong) {
    auto cp = LampCp("Name");
    EXPECT_EQ(cp->FormatSpec(), "TEXT");
    cp->SetValue("Hall");
    EXPECT_EQ(cp->Value(), "Hall");
    EXPECT_EQ(ErrorOf([&] { cp->SetValue("Hallway"); }), lns::err::BadValue);
    cp->SetFormatSpec("RAW");
    EXPECT_EQ(cp->Value(), "72\t97\t108\t108\t0\t0");
}

TEST_P(NetworkTest, VariableValuesInItsFormatInRawAndByField) {
    auto nv = LampNv("nviSwitch");
    EXPECT_EQ(nv->TypeId(), 95);
    EXPECT_FALSE(nv->ChangeableType());
    EXPECT_EQ(nv->Value(), "50.0 1");  // a SNVT_switch the description gave no format
    EXPECT_EQ(nv->RawValue(), "100\t1");
    EXPECT_EQ(nv->Field("value")->Value(), "100");
    nv->Field("STATE")->SetValue("-1");
    EXPECT_EQ(nv->RawValue(), "100\t255");
    EXPECT_EQ(nv->Field("state")->Value(), "-1");
    nv->SetRawValue("0\t0");
    EXPECT_EQ(nv->Field("value")->Value(), "0");
    EXPECT_EQ(ErrorOf([&] { nv->Field("level"); }), lns::err::ObjectNotFound);
    EXPECT_EQ(ErrorOf([&] { nv->Field("value")->SetValue("256"); }), lns::err::BadValue);

    nv->SetFormatSpec("HEX");
    EXPECT_EQ(nv->Value(), "0000");
    nv->SetValue("C801");
    EXPECT_EQ(nv->RawValue(), "200\t1");
}

TEST_P(NetworkTest, TypeChangeOnlyOnChangeableVariablesAndFollowsTheTypeLength) {
    auto nv = LampNv("nvoLevel");
    EXPECT_TRUE(nv->ChangeableType());
    nv->SetTypeIndex(20);  // declared with 4 bytes
    EXPECT_EQ(nv->TypeId(), 20);
    EXPECT_EQ(nv->Length(), 4);
    EXPECT_EQ(nv->RawValue(), "0\t5\t0\t0");
    nv->SetTypeIndex(11);  // unknown length: the value keeps its length
    EXPECT_EQ(nv->Length(), 4);
    EXPECT_EQ(ErrorOf([&] { LampNv("nviSwitch")->SetTypeIndex(20); }),
              lns::err::TypeChangeRefused);
}

TEST_P(NetworkTest, TemplatePropertiesHoldTheInitialValues) {
    auto templ = Device("Site.Hall", "Lamp1")->DeviceTemplate();
    auto cp = templ->Interface()->LonMarkObjects()->Item("Lamp")->ConfigProperties()->Item("Levels");
    LampCp("Levels")->SetValue("1\t2\t3");
    EXPECT_EQ(cp->Value(), "12\t200\t7");
    EXPECT_EQ(cp->AppDevice(), nullptr);
}

}  // namespace
