/*
 * Checks the plug-in's globals: the command table answers only slots 1 to 4 and raises error 9 for
 * any other slot. Reset empties each global it is shown here to touch.
 */
#include <gtest/gtest.h>

#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_PlugIn_LMO_Names.h"
#include "platform/testing/error_of.h"

namespace D = M_PlugIn_Declarations;

TEST(Declarations, CommandTableHasSlotsOneToFourAndRefusesOthers) {
    D::Reset();
    D::gudtCommands(1) = {true, 13, 28, 4, "configure", "Configuration"};
    // Indexing with [] and with () reaches the same slot, so a field written through [4] reads
    // back through (4).
    D::gudtCommands[4].CommandId = 22;
    EXPECT_TRUE(D::gudtCommands(1).Enabled);
    EXPECT_EQ(D::gudtCommands(4).CommandId, 22);
    for (int slot : {0, 5, -1}) {
        EXPECT_EQ(testing_support::ErrorOf([&] { (void)D::gudtCommands(slot); }), 9) << slot;
    }
}

TEST(Declarations, ResetEmptiesEverything) {
    D::gudtCommands(2).Enabled = true;
    D::glngCommandMode = 100;
    D::gblnEnding = true;
    D::gstrVersion = "1.3";
    M_PlugIn_LMO::gstrDeviceName = "Dev";
    D::Reset();
    EXPECT_FALSE(D::gudtCommands(2).Enabled);
    EXPECT_EQ(D::glngCommandMode, 0);
    EXPECT_FALSE(D::gblnEnding);
    EXPECT_EQ(D::gstrVersion, "");
    EXPECT_EQ(M_PlugIn_LMO::gstrDeviceName, "");
}
