/*
 * Checks the registry utility against the registry layer: reading with a default, and writing
 * under a key or one level of subkey. It also covers listing direct subkeys one at a time through
 * a SubkeyEnumeration held by the caller, deleting keys, and taking the folder of a stored file
 * path. Hives are passed as the signed 64-bit numbers callers hold. ReadString, WriteString,
 * FirstSubkey and DeleteKey each refuse an unknown hive, an empty or ".." path segment and the
 * hive root with InvalidCall, and the tests check each message for a telling fragment.
 */
#include "libs/utilities/RegistryUtility.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/automation/class_table.h"
#include "platform/registry/hive.h"
#include "platform/registry/registry.h"
#include "platform/runtime/errors.h"
#include "platform/testing/error_of.h"

namespace {

// As the callers write them: Long constants, hence sign-extended.
constexpr int64_t HKLM = static_cast<int32_t>(0x80000002u);
// Passing 0x80000000u through int32_t makes the value negative once it is widened to int64_t, the
// form these tests pass; a test below shows that the unsigned constant selects the same hive.
constexpr int64_t HKCR = static_cast<int32_t>(0x80000000u);
using Names = std::vector<std::string>;

// Fails the test unless call raises InvalidCall with mention somewhere in its message.
void ExpectInvalidCall(const std::function<void()>& call, const std::string& mention) {
    testing_support::ExpectErrorMentioning(runtime::err::InvalidCall, call, mention);
}

// Collects every name of one listing, stopping at the first empty name, which is how the end of a
// listing is signalled.
Names WalkSubkeys(const RegistryUtility& utility, int64_t hive, const std::string& key) {
    RegistryUtility::SubkeyEnumeration state;
    Names names;
    for (auto name = utility.FirstSubkey(hive, key, state); !name.empty();
         name = utility.NextSubkey(state)) {
        names.push_back(name);
    }
    return names;
}

TEST(RegistryUtility, IsCreatableByItsNames) {
    RegisterRegistryUtilityClass();
    RegisterRegistryUtilityClass();
    for (auto name : {kRegistryUtilityProgId, kRegistryUtilityClassId}) {
        auto object = automation::CreateObject(name);
        EXPECT_NE(std::dynamic_pointer_cast<RegistryUtility>(object), nullptr) << name;
    }
}

TEST(RegistryUtility, ReadsWhatWasWrittenUnderKeyOrSubkeyAndTheDefaultOtherwise) {
    RegistryUtility utility;
    const std::string product = "SOFTWARE\\kivon\\ReadWrite";
    // Before any write the default "-1" comes back.
    EXPECT_EQ(utility.ReadString(HKLM, product, "Settings", "Top", "-1"), "-1");

    utility.WriteString(HKLM, product, "Settings", "Top", "1440");
    // An empty subkey writes on the key itself, and the next line's empty value name writes the
    // key's default value.
    utility.WriteString(HKLM, product, "", "Language", "1000");
    utility.WriteString(HKLM, product, "", "", "product default");

    EXPECT_EQ(utility.ReadString(HKLM, product, "Settings", "Top", "-1"), "1440");
    EXPECT_EQ(utility.ReadString(HKLM, product, "Settings", "Left", "-1"), "-1");
    EXPECT_EQ(utility.ReadString(HKLM, product, "", "Language", "0"), "1000");
    EXPECT_EQ(utility.ReadString(HKLM, product, "", "", ""), "product default");
    // The subkey is the key below: the registry sees the same value there.
    EXPECT_EQ(registry::ReadValue(registry::Hive::LocalMachine, product + "\\settings", "TOP"),
              "1440");
    // The unsigned reading of the hive number is the same hive.
    EXPECT_EQ(utility.ReadString(registry::kHkeyLocalMachine, product, "Settings", "Top", ""),
              "1440");
    // The same path in another hive holds nothing, so the default is returned.
    EXPECT_EQ(utility.ReadString(HKCR, product, "Settings", "Top", "other hive"), "other hive");
}

TEST(RegistryUtility, SubkeysComeOneByOneThenEmptyText) {
    RegistryUtility utility;
    const std::string devices = "SOFTWARE\\kivon\\Register\\Devices";
    // These are written in an order different from the listing below, which expects
    // case-insensitive name order rather than write order.
    for (const char* name : {"OCC-2", "occ-1", "LS 10"}) {
        utility.WriteString(HKLM, devices, name, "ProgramId", "9FFFFF0000000000");
    }
    // A grandchild key: the listing must not show Deeper, only direct subkeys.
    utility.WriteString(HKLM, devices + "\\occ-1\\Deeper", "", "", "x");

    RegistryUtility::SubkeyEnumeration state;
    EXPECT_EQ(utility.FirstSubkey(HKLM, devices, state), "LS 10");
    EXPECT_EQ(utility.NextSubkey(state), "occ-1");
    EXPECT_EQ(utility.NextSubkey(state), "OCC-2");
    // After the last name, NextSubkey returns empty text and keeps doing so.
    EXPECT_EQ(utility.NextSubkey(state), "");
    EXPECT_EQ(utility.NextSubkey(state), "");
    // A new listing starts over.
    EXPECT_EQ(utility.FirstSubkey(HKLM, devices, state), "LS 10");

    RegistryUtility::SubkeyEnumeration never_started;
    // A state never passed to FirstSubkey yields empty text rather than an error.
    EXPECT_EQ(utility.NextSubkey(never_started), "");
    // A missing key and a key without subkeys both list nothing.
    EXPECT_EQ(WalkSubkeys(utility, HKLM, "SOFTWARE\\kivon\\Absent"), Names{});
    EXPECT_EQ(WalkSubkeys(utility, HKLM, devices + "\\LS 10"), Names{});
}

TEST(RegistryUtility, DeletingKeysWhileWalkingTheListingSkipsNone) {
    RegistryUtility utility;
    const std::string plugins = "Software\\LonWorks\\LCA\\Plug-Ins";
    for (const char* name : {"A", "B", "C", "D"}) {
        utility.WriteString(HKLM, plugins, name, "", std::string("kivon") + name + ".Application");
    }
    RegistryUtility::SubkeyEnumeration state;
    Names seen;
    for (auto name = utility.FirstSubkey(HKLM, plugins, state); !name.empty();
         name = utility.NextSubkey(state)) {
        seen.push_back(name);
        // Deleting the key just returned must not push the remaining names out of the listing: all
        // four are still seen.
        utility.DeleteKey(HKLM, plugins + "\\" + name);
    }
    EXPECT_EQ(seen, (Names{"A", "B", "C", "D"}));
    EXPECT_EQ(WalkSubkeys(utility, HKLM, plugins), Names{});
}

TEST(RegistryUtility, DeletesAProductKeyButNeverAHiveRootOrFirstLevelKey) {
    RegistryUtility utility;
    const std::string product = "SOFTWARE\\kivon\\DeleteMe";
    utility.WriteString(HKLM, product, "Settings", "Top", "1");
    utility.WriteString(HKLM, product, "", "Language", "0");
    utility.WriteString(HKLM, "SOFTWARE\\kivon\\Keep", "", "v", "kept");

    // The key is given in lower case, yet it is deleted along with its Settings subkey.
    utility.DeleteKey(HKLM, "software\\kivon\\deleteme");
    EXPECT_EQ(utility.ReadString(HKLM, product, "", "Language", "gone"), "gone");
    EXPECT_EQ(utility.ReadString(HKLM, product, "Settings", "Top", "gone"), "gone");
    // Deleting a key that is already gone is no error.
    EXPECT_NO_THROW(utility.DeleteKey(HKLM, product));

    // Keys directly under a hive and the hive root itself are refused, and the sibling Keep key
    // survives the deletions.
    ExpectInvalidCall([&] { utility.DeleteKey(HKLM, "SOFTWARE"); }, "first-level");
    ExpectInvalidCall([&] { utility.DeleteKey(HKLM, ""); }, "root");
    ExpectInvalidCall([&] { utility.DeleteKey(HKCR, "CLSID"); }, "first-level");
    EXPECT_EQ(utility.ReadString(HKLM, "SOFTWARE\\kivon\\Keep", "", "v", ""), "kept");
}

TEST(RegistryUtility, BadHivesAndPathsRaiseInvalidCallFromEveryMember) {
    RegistryUtility utility;
    RegistryUtility::SubkeyEnumeration state;
    const int64_t currentUser = static_cast<int32_t>(0x80000001u);
    // Messages show the refused hive in &H hex form, e.g. -1 as &HFFFFFFFF, while a value beyond
    // 32 bits, 0x180000002, is shown in decimal as 6442450946.
    ExpectInvalidCall([&] { utility.ReadString(currentUser, "SOFTWARE", "", "v", "d"); },
                      "&H80000001");
    ExpectInvalidCall([&] { utility.WriteString(0, "SOFTWARE\\x", "", "v", "1"); }, "&H0");
    ExpectInvalidCall([&] { utility.FirstSubkey(-1, "SOFTWARE", state); }, "&HFFFFFFFF");
    ExpectInvalidCall([&] { utility.DeleteKey(7, "SOFTWARE\\x\\y"); }, "&H7");
    ExpectInvalidCall([&] { utility.ReadString(0x180000002LL, "SOFTWARE", "", "v", "d"); },
                      "6442450946");

    // The trailing backslash leaves an empty last segment, which is refused.
    ExpectInvalidCall([&] { utility.ReadString(HKLM, "SOFTWARE\\", "x", "v", "d"); }, "empty");
    ExpectInvalidCall([&] { utility.WriteString(HKLM, "SOFTWARE", "..\\x", "v", "1"); }, "..");
    // An empty key would write on the hive root.
    ExpectInvalidCall([&] { utility.WriteString(HKLM, "", "", "v", "1"); }, "root");
    ExpectInvalidCall([&] { utility.DeleteKey(HKLM, "SOFTWARE\\kivon\\"); }, "empty");

    // A listing that failed to start does not go on with an earlier one.
    utility.WriteString(HKLM, "SOFTWARE\\kivon\\List", "One", "", "x");
    utility.WriteString(HKLM, "SOFTWARE\\kivon\\List", "Two", "", "x");
    // A listing has started here; the FirstSubkey that fails on the doubled backslash must clear
    // state, so NextSubkey gives empty text and not "Two".
    EXPECT_EQ(utility.FirstSubkey(HKLM, "SOFTWARE\\kivon\\List", state), "One");
    ExpectInvalidCall([&] { utility.FirstSubkey(HKLM, "SOFTWARE\\\\kivon", state); }, "empty");
    EXPECT_EQ(utility.NextSubkey(state), "");
}

TEST(RegistryUtility, FolderOfAStoredPathKeepsItsOwnSeparators) {
    RegistryUtility utility;
    // The folder keeps backslashes or slashes as given, and a bare file name has no folder, so the
    // result is empty text.
    EXPECT_EQ(utility.FolderOfPath("C:\\Pics\\icon.ico"), "C:\\Pics");
    EXPECT_EQ(utility.FolderOfPath("/srv/pics/icon.ico"), "/srv/pics");
    EXPECT_EQ(utility.FolderOfPath("icon.ico"), "");
}

}  // namespace
