// The program's text chain holds every text that its own code and the framework's load, in
// English and German.
#include <gtest/gtest.h>

#include "framework/host/M_Resources.h"
#include "framework/window/testing/text_chain_check.h"
#include "switch_fixture.h"

namespace {

TEST_F(SwitchTest, TheChainHoldsEveryTextTheCodeLoads) {
    text_checks::ExpectChainHoldsLoadedTexts(M_Resources::StringTables(), "switch");
}

}  // namespace
