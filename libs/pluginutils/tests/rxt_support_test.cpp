/*
 * Tests the stored on/off switch and the cleanup of plug-in registry entries, all through the
 * catalogue fixture's registry helpers. KdRxtSupportEnabled only reads the stored value.
 * KdRxtSupportEnable and KdRxtSupportDisable write that value, and then remove entries or start
 * programs. The last test learns that a program was started by waiting for the entry the test
 * plug-in writes.
 */
#include "libs/pluginutils/cRxtSupport.h"

#include <gtest/gtest.h>

#include "libs/pluginutils/tests/catalogue_fixture.h"

namespace {

using namespace catalogue_fixture;

// Before anything is stored, the switch reads as off. After that, only the exact text "1" turns it
// on; padding, other digits, empty text and words all read as off.
TEST(RxtSupport, EnabledOnlyForExactlyOne) {
    EXPECT_FALSE(cRxtSupport::KdRxtSupportEnabled());
    struct Case {
        const char* stored;
        bool enabled;
    };
    for (const auto& c : {Case{"1", true}, Case{"0", false}, Case{" 1", false}, Case{"1 ", false},
                          Case{"", false}, Case{"yes", false}}) {
        Set(kK, "RxtSupport", c.stored);
        EXPECT_EQ(cRxtSupport::KdRxtSupportEnabled(), c.enabled) << c.stored;
    }
}

// Entries are judged by their default value, not by their key name. The two removed values share a
// prefix in different letter case. The test expects DevCfg, an unrelated value, an empty value and
// a value shorter than the prefix to stay.
TEST(RxtSupport, RemovesTheMakersOtherEntriesOnly) {
    Set(kL + "\\KivonA", "", "kivonThing.Application");
    Set(kL + "\\Upper", "", "KIVONX");
    Set(kL + "\\DevCfg", "", "KIVONDEVCONFIG.APPLICATION");
    Set(kL + "\\kivonNamed", "", "Other.Application");
    Set(kL + "\\Empty", "", "");
    Set(kL + "\\Short", "", "kivo");
    cRxtSupport::KdRxtRemoveKivonPlugInRegEntries();
    auto exists = [](const char* key) {
        return registry::KeyExists(registry::Hive::LocalMachine, kL + "\\" + key);
    };
    EXPECT_FALSE(exists("KivonA"));
    EXPECT_FALSE(exists("Upper"));
    for (const char* kept : {"DevCfg", "kivonNamed", "Empty", "Short"}) EXPECT_TRUE(exists(kept)) << kept;
    // A second pass must leave the same survivors, so running the removal again never widens it.
    cRxtSupport::KdRxtRemoveKivonPlugInRegEntries();
    for (const char* kept : {"DevCfg", "kivonNamed", "Empty", "Short"}) EXPECT_TRUE(exists(kept)) << kept;
}

// No server is registered here, so Enable has nothing to start. It must still store "1" and remove
// the matching entry.
TEST(RxtSupport, EnableWithoutTheApplicationRecordsAndRemovesOnly) {
    Set(kL + "\\KivonA", "", "kivonThing.Application");
    cRxtSupport::KdRxtSupportEnable();
    EXPECT_EQ(Get(kK, "RxtSupport"), "1");
    EXPECT_TRUE(cRxtSupport::KdRxtSupportEnabled());
    EXPECT_FALSE(registry::KeyExists(registry::Hive::LocalMachine, kL + "\\KivonA"));
}

TEST(RxtSupport, EnableStartsTheApplicationAndDisableStartsTheCataloguePrograms) {
    // The test plug-in program stands for the device configuration application here.
    TestPlugInFolder program_dir;
    RegisterServer(std::string(cRxtSupport::kDevConfigProgId), TestPlugIn());
    Set(kK + "\\Options", "Language", "1000");
    cRxtSupport::KdRxtSupportEnable();
    // The entry appears only after the started program has run, so a successful wait shows that
    // Enable launched the registered server.
    ASSERT_TRUE(WaitForKey(kTestPlugInEntry));

    // The entry is deleted first, so the next wait can only succeed through the program that
    // Disable starts.
    registry::DeleteKey(registry::Hive::LocalMachine, kTestPlugInEntry);
    RegisterServer("TorvaTestPlugIn.Application", TestPlugIn());
    Set(kP + "\\Test", "", "TorvaTestPlugIn.Application");
    Set(kP + "\\Test", "Name", "Configure");
    cRxtSupport::KdRxtSupportDisable();
    EXPECT_EQ(Get(kK, "RxtSupport"), "0");
    EXPECT_FALSE(cRxtSupport::KdRxtSupportEnabled());
    ASSERT_TRUE(WaitForKey(kTestPlugInEntry));
}

}  // namespace
