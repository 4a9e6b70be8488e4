// Every test program runs in a TORVA_HOME of its own, so that no test sees another's registry or
// networks, and nothing a developer keeps in their own home is touched.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/testing/temp_home.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing_support::TempDir home;
    setenv("TORVA_HOME", home.path().c_str(), 1);
    return RUN_ALL_TESTS();
}
