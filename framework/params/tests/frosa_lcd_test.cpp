/*
 * Checks cConfiguration::IsFrosaLCD, which reads the "frosaLCD" key of the probe template's entry
 * in a given CP section. Each case writes a fresh INI and installs its reader in
 * M_PlugIn_Declarations. The second section always holds the opposite value, so a result taken
 * from the wrong section shows. The text is read as a number, rounded half to even, and true when
 * nonzero; a missing device template or INI reader gives false.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/params/cConfiguration.h"
#include "framework/params/tests/params_fixture.h"
#include "platform/lns/device.h"

namespace {

constexpr const char* kOwnSection = "OWN CPs 1.0 ";
constexpr const char* kOtherSection = "OTHER CPs 1.0 ";

// The probe's template in a plug-in INI whose own CP section holds `value` under "frosaLCD"
// (no key at all when there is none), and whose other section says the opposite.
class FrosaLcdTest : public params_testing::ParamsTest {
  protected:
    // IsFrosaLCD is called without a template argument, so the probe's template is installed as
    // the global one here.
    void SetUp() override {
        ParamsTest::SetUp();
        M_PlugIn_Declarations::gobjDeviceTemplate = device->DeviceTemplate();
    }
    // Each call writes a new numbered file, so no earlier file's contents can leak into a later
    // case.
    void UseIni(const std::optional<std::string>& value, const std::string& other = "1") {
        const auto path = home.path() / ("plugin" + std::to_string(++files) + ".ini");
        std::ofstream out(path);
        out << "[Device Templates 1.0]\nDeviceTemplate_1=90000C50FF0000AA,Probe,probe.xif\n\n";
        out << "[" << kOwnSection << ":DeviceTemplate_1]\nWord=1\n";
        if (value) out << "frosaLCD=" << *value << "\n";
        // The other section gets the given text, which the tests set to the opposite of the
        // expected result.
        out << "\n[" << kOtherSection << ":DeviceTemplate_1]\nfrosaLCD=" << other << "\n";
        out.close();
        auto ini = std::make_shared<VQ_IniFil>();
        ini->IniFilename(path.string());
        M_PlugIn_Declarations::gobjIniFile = ini;
    }
    int files = 0;
};

// Worked cases: "0.5" rounds to 0 (false), while "1.5" and "2.5" both round to 2 (true). "1abc"
// reads its leading 1, "abc" reads no number (false), and a missing key is false.
TEST_F(FrosaLcdTest, TheValueIsRoundedHalvesToEvenAndTrueWhenNotZero) {
    struct Case {
        std::optional<std::string> value;
        bool expected;
    };
    const std::vector<Case> cases = {
        {std::nullopt, false}, {"", false},   {"0", false},    {"0.4", false},  {"0.5", false},
        {"abc", false},        {"-0.4", false}, {"1", true},    {"0.6", true},   {"2", true},
        {"1.5", true},         {"2.5", true},  {"-1", true},    {" 1", true},    {"1abc", true},
        {"&H1", true},         {"1e999", true},
    };
    for (const auto& c : cases) {
        UseIni(c.value, c.expected ? "0" : "1");
        SCOPED_TRACE(c.value.value_or("(no key)"));
        EXPECT_EQ(cConfiguration::IsFrosaLCD(kOwnSection), c.expected);
        EXPECT_EQ(cConfiguration::IsFrosaLCD(kOtherSection), !c.expected);
    }
}

// Each missing global, on its own, makes the answer false even though the INI holds 1.
TEST_F(FrosaLcdTest, WithoutADeviceTemplateOrIniReaderTheTemplateIsNotMarked) {
    UseIni("1");
    M_PlugIn_Declarations::gobjDeviceTemplate.reset();
    EXPECT_FALSE(cConfiguration::IsFrosaLCD(kOwnSection));
    M_PlugIn_Declarations::gobjDeviceTemplate = device->DeviceTemplate();
    M_PlugIn_Declarations::gobjIniFile.reset();
    EXPECT_FALSE(cConfiguration::IsFrosaLCD(kOwnSection));
}

}  // namespace
