/*
 * Tests PlugInRegistrar, which writes a plug-in's values under a registry key named by its
 * ProjectName below the plug-ins key, and removes that key again. Filled sets every field the
 * entry carries, and each value is read back by name.
 */
#include <gtest/gtest.h>

#include "libs/utilities/PlugInRegistrar.h"
#include "platform/registry/registry.h"
#include "platform/runtime/errors.h"

namespace {

constexpr auto kHive = registry::Hive::LocalMachine;
const std::string kEntry = "SOFTWARE\\LonWorks\\LCA\\Plug-Ins\\TorvaOccSensor";

PlugInRegistrar Filled() {
    PlugInRegistrar r;
    r.ProjectName = "TorvaOccSensor";
    r.ClassName = "Application";
    r.PlugInName = "Configuration plug-in for N.U.V. occupancy sensor";
    r.LcaVersion = "2.00";
    r.ManufacturerName = "N.U.V.";
    r.Description = "NUV occupancy sensor";
    r.ScopeText = "4";
    r.PlugInVersion = "1.2";
    return r;
}

TEST(PlugInRegistrar, WritesTheEntryTheCatalogueReads) {
    auto r = Filled();
    ASSERT_TRUE(r.WriteEntry());
    // The unnamed default value holds project and class joined by a dot.
    EXPECT_EQ(registry::ReadString(kHive, kEntry, "", "?"), "TorvaOccSensor.Application");
    EXPECT_EQ(registry::ReadString(kHive, kEntry, "Name", "?"),
              "Configuration plug-in for N.U.V. occupancy sensor");
    EXPECT_EQ(registry::ReadString(kHive, kEntry, "Description", "?"), "NUV occupancy sensor");
    EXPECT_EQ(registry::ReadString(kHive, kEntry, "Version", "?"), "1.2");
    EXPECT_EQ(registry::ReadString(kHive, kEntry, "Scope", "?"), "4");
    EXPECT_EQ(registry::ReadString(kHive, kEntry, "LcaVersion", "?"), "2.00");
    EXPECT_EQ(registry::ReadString(kHive, kEntry, "Manufacturer", "?"), "N.U.V.");

    // A second write replaces the values.
    r.PlugInVersion = "1.3";
    ASSERT_TRUE(r.WriteEntry());
    EXPECT_EQ(registry::ReadString(kHive, kEntry, "Version", "?"), "1.3");
}

TEST(PlugInRegistrar, RemovesOnlyItsOwnEntry) {
    auto r = Filled();
    r.WriteEntry();
    auto other = Filled();
    other.ProjectName = "TorvaSwitch";
    other.WriteEntry();
    PlugInRegistrar remover;
    // RemoveEntry needs only ProjectName to find the key.
    remover.ProjectName = "TorvaOccSensor";
    remover.RemoveEntry();
    EXPECT_FALSE(registry::KeyExists(kHive, kEntry));
    EXPECT_TRUE(registry::KeyExists(kHive, "SOFTWARE\\LonWorks\\LCA\\Plug-Ins\\TorvaSwitch"));
    remover.RemoveEntry();  // absent: nothing happens
}

TEST(PlugInRegistrar, ANameThatIsNotOneKeyIsRefused) {
    // An empty name, a parent reference or a name with either path separator: WriteEntry answers
    // false and RemoveEntry throws.
    for (const char* bad : {"", "..", "A\\B", "A/B"}) {
        auto r = Filled();
        r.ProjectName = bad;
        EXPECT_FALSE(r.WriteEntry()) << bad;
        EXPECT_THROW(r.RemoveEntry(), runtime::AutomationError) << bad;
    }
    // None of the refused writes created any key on the way.
    EXPECT_FALSE(registry::KeyExists(kHive, "SOFTWARE\\LonWorks\\LCA"));
}

}  // namespace
