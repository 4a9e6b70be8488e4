// The program's text chain holds every text that its own code and the framework's load, in
// English and German: a missing one would show an empty message box, status or log line.
#include <gtest/gtest.h>

#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"
#include "framework/window/testing/text_chain_check.h"
#include "occsensor_fixture.h"

namespace {

TEST_F(OccSensorTest, TheChainHoldsEveryTextTheCodeLoads) {
    text_checks::ExpectChainHoldsLoadedTexts(M_Resources::StringTables(), "occsensor");
}

// What the program reports of itself, in both languages.
TEST_F(OccSensorTest, TheManufacturerAndTheIniMessageHaveTheirTexts) {
    for (int16_t offset : {int16_t{0}, int16_t{1000}}) {
        M_Resources::gintLanguageOffset = offset;
        EXPECT_EQ(M_Resources::gLoadResString(1802), "N.U.V.");
        EXPECT_EQ(M_Resources::gLoadResString(1526), offset == 0 ? "The INI file does not exist :"
                                                                 : "Die INI-Datei existiert nicht :");
        EXPECT_EQ(M_Resources::gLoadResString(1500, 2), offset == 0 ? "Writing set %1 ..." : "Schreibe Satz %1 ...");
    }
}

}  // namespace
