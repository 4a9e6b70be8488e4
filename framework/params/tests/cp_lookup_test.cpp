/*
 * Checks how the parameter registry resolves configuration properties that a plug-in INI section
 * names by number. There are two look-ups: on a LonMark object (FetchLmoCp) and on a device
 * (FetchDevCp). Each reports the outcome through an optional success flag; when the flag pointer
 * is null, some failures raise error 10000 with a message instead. Single parameters and
 * configuration-property mirrors run the same look-ups through their SuperiorLnsObject. The
 * fixture loads data/plugin.ini and installs it, with the device's template, in
 * M_PlugIn_Declarations before any look-up runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/params/cConfigProp.h"
#include "framework/params/cParam1Byte.h"
#include "framework/params/tests/params_fixture.h"
#include "platform/lns/device.h"
#include "platform/lns/network_variable.h"

namespace {

using testing_support::ErrorOf;

// Passed both to SetCpSection and to every look-up call, so the two must match byte for byte,
// trailing space included.
constexpr const char* kSection = "TEST CPs 1.0 ";

class LookupTest : public params_testing::ParamsTest {
  protected:
    // The base SetUp must run first, because device and params, used below, come from it.
    void SetUp() override {
        ParamsTest::SetUp();
        ini = std::make_shared<VQ_IniFil>();
        ini->IniFilename((testing_support::SourceDir() / "data" / "plugin.ini").string());
        dvt = device->DeviceTemplate();
        M_PlugIn_Declarations::gobjIniFile = ini;
        M_PlugIn_Declarations::gobjDeviceTemplate = dvt;
        params->SetCpSection(kSection);
    }
    std::shared_ptr<VQ_IniFil> ini;
    std::shared_ptr<lns::DeviceTemplate> dvt;
};

// Expected outcome of one INI name: the property name the look-up should yield, or nullptr when it
// must fail.
struct Found {
    const char* ini_name;
    const char* property;  // nullptr: not found
};

// Every case starts from the "Trio" property so each outcome can be told apart. A found name
// replaces it. "Zero" and "TooFar" clear it to null. "Unlisted" leaves it untouched.
TEST_F(LookupTest, LonMarkObjectPropertiesAreFoundByTheirNumbers) {
    const std::vector<Found> cases = {
        {"Word", "Word"}, {"Byte", "Byte"}, {"Limit", "nciLimit"},
        {"Zero", nullptr}, {"TooFar", nullptr}, {"Unlisted", nullptr},
    };
    for (const auto& c : cases) {
        auto before = Cp("Trio");
        auto property = before;
        // The flag starts true, so a false result can only come from the call itself.
        bool succeed = true;
        params->FetchLmoCp(c.ini_name, kSection, *ini, *dvt, *object, property, &succeed);
        EXPECT_EQ(succeed, c.property != nullptr) << c.ini_name;
        if (c.property) {
            ASSERT_TRUE(property) << c.ini_name;
            EXPECT_EQ(property->Name(), c.property);
        } else if (std::string(c.ini_name) == "Unlisted") {
            EXPECT_EQ(property, before);  // an unlisted name leaves the property
        } else {
            EXPECT_EQ(property, nullptr) << c.ini_name;
        }
    }
}

// With a null flag pointer, an unlisted name raises error 10000 with a message. "TooFar" still
// fails, but without any error.
TEST_F(LookupTest, WithoutSucceedOnlyAnUnlistedNameIsAnErrorOfTheLonMarkObjectLookup) {
    std::shared_ptr<lns::ConfigProperty> property;
    testing_support::ExpectErrorMentioning(
        10000, [&] { params->FetchLmoCp("Unlisted", kSection, *ini, *dvt, *object, property, nullptr); },
        "INI - File Error : Unlisted");
    EXPECT_EQ(ErrorOf([&] { params->FetchLmoCp("TooFar", kSection, *ini, *dvt, *object, property, nullptr); }), 0);
}

// Unlike the object look-up, every device failure here keeps the "Trio" property rather than
// clearing it.
TEST_F(LookupTest, DevicePropertiesAreFoundByTheirNumbers) {
    const std::vector<Found> cases = {
        {"DevWord", "DevWord"}, {"ObjWord", "Word"}, {"ObjNvLimit", "nciLimit"},
        {"DevNvLimit", "nciDevLimit"}, {"BadObject", nullptr}, {"BadVariable", nullptr},
        {"BadProperty", nullptr}, {"Unlisted", nullptr},
    };
    for (const auto& c : cases) {
        auto before = Cp("Trio");
        auto property = before;
        // The flag starts false, so a true result must be written by the call.
        bool succeed = false;
        params->FetchDevCp(c.ini_name, kSection, *ini, *dvt, *device, property, &succeed);
        EXPECT_EQ(succeed, c.property != nullptr) << c.ini_name;
        ASSERT_TRUE(property) << c.ini_name;
        EXPECT_EQ(property->Name(), c.property ? c.property : "Trio") << c.ini_name;
    }
}

// The message names the stage that failed, with the index taken from the test INI; an unlisted
// name reports CP-Index=-1.
TEST_F(LookupTest, WithoutSucceedTheDeviceLookupNamesTheNumberThatFailed) {
    struct Case {
        const char* ini_name;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"BadObject", "INI-File Error (CP, Object-Fetch): BadObject / Object-Index=5"},
        {"BadVariable", "INI-File Error (CP, NV-Fetch): BadVariable / NV-Index=9"},
        {"BadProperty", "INI-File Error (CP, CP-Fetch): BadProperty / CP-Index=99"},
        {"Unlisted", "INI-File Error (CP, CP-Fetch): Unlisted / CP-Index=-1"},
    };
    for (const auto& c : cases) {
        std::shared_ptr<lns::ConfigProperty> property;
        testing_support::ExpectErrorMentioning(
            10000, [&] { params->FetchDevCp(c.ini_name, kSection, *ini, *dvt, *device, property, nullptr); },
            c.text);
    }
}

// A control-less parameter fetches its property again only when forced, and keeps the one it
// has when the look-up fails.
TEST_F(LookupTest, ControlLessParametersFetchTheirPropertyThroughTheOwner) {
    auto byte = params->Add1ByteParameter("Byte", Cp("Trio"), "Byte");
    // Fetching without force returns true and keeps "Trio": it does no look-up while a property is
    // already set.
    EXPECT_TRUE(byte->FetchCp(false));
    EXPECT_EQ(byte->ConfigProperty()->Name(), "Trio");  // no look-up while fetched
    // A forced fetch with no owner raises ObjectNotSet.
    EXPECT_EQ(ErrorOf([&] { byte->FetchCp(true); }), runtime::err::ObjectNotSet);
    byte->SuperiorLnsObject = object;
    EXPECT_TRUE(byte->FetchCp(true));
    EXPECT_EQ(byte->ConfigProperty()->Name(), "Byte");
    // The value 3 comes from the "Byte" property of the test object.
    byte->ReadFromLns(true);
    EXPECT_EQ(byte->Value(), 3);

    // The look-up fails on "Unlisted", so "Word" stays.
    auto lost = params->Add1ByteParameter("Lost", Cp("Word"), "Unlisted");
    lost->SuperiorLnsObject = object;
    EXPECT_FALSE(lost->FetchCp(true));
    EXPECT_EQ(lost->ConfigProperty()->Name(), "Word");

    // A device owner routes through the device look-up, where "ObjWord" resolves to the object's
    // "Word".
    auto on_device = params->Add1ByteParameter("OnDevice", Cp("Trio"), "ObjWord");
    on_device->SuperiorLnsObject = device;
    EXPECT_TRUE(on_device->FetchCp(true));
    EXPECT_EQ(on_device->ConfigProperty()->Name(), "Word");

    auto elsewhere = params->Add1ByteParameter("Elsewhere", Cp("Trio"), "Word");
    elsewhere->SuperiorLnsObject = system;  // neither a device nor a LonMark object
    EXPECT_FALSE(elsewhere->FetchCp(true));

    // With no property at all, the forced fetch fails and the read that follows changes nothing.
    auto missing = params->Add1ByteParameter("Missing", nullptr, "Word");
    missing->SuperiorLnsObject = object;
    EXPECT_FALSE(missing->FetchCp(true));
    missing->SetValue(9);
    missing->ReadFromLns(true);  // nothing to read: the value and the change flag stay
    EXPECT_EQ(missing->Value(), 9);
    EXPECT_TRUE(missing->Changed());
}

// Once the property is cleared, ReadFromLns(true) fetches "Word" through the owner before it
// reads; the byte at index 2 of that property is 44.
TEST_F(LookupTest, AMirrorFetchesItsPropertyThroughTheOwner) {
    auto mirror = params->AddConfigProp("Mirror", Cp("Trio"), "Word");
    mirror->SuperiorLnsObject = object;
    EXPECT_TRUE(mirror->FetchCp(false));
    EXPECT_EQ(mirror->ConfigProperty()->Name(), "Trio");
    mirror->SetConfigProperty(nullptr);
    mirror->ReadFromLns(true);
    EXPECT_EQ(mirror->ConfigProperty()->Name(), "Word");
    EXPECT_EQ(mirror->ByteValue(2), 44);
}

}  // namespace
