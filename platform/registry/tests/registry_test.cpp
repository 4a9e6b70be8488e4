/*
 * Runs the public registry calls against a real registry file in a fresh TORVA_HOME for each test.
 * The tests cover defaults, key creation, case-blind names that keep the first writer's case,
 * separate hives, enumeration order, deletion, and refused paths. They also cover a registry file
 * that is deleted, replaced, not a database, or of a later layout.
 */
#include "platform/registry/registry.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/registry/tests/registry_home.h"
#include "platform/runtime/errors.h"
#include "platform/store/store.h"
#include "platform/testing/error_of.h"

namespace {

using registry::Hive;
constexpr Hive HKLM = Hive::LocalMachine;
constexpr Hive HKCR = Hive::ClassesRoot;
using Names = std::vector<std::string>;

class Registry : public RegistryHome {};

// ReadString falls back to the caller's default, and ReadValue gives an empty optional, when
// either the key or the named value is absent. The empty name "" is the key's unnamed value.
TEST_F(Registry, AbsentKeyOrValueGivesTheDefault) {
    EXPECT_EQ(registry::ReadString(HKLM, "SOFTWARE\\kivon\\Demo", "Top", "-1"), "-1");
    EXPECT_FALSE(registry::ReadValue(HKLM, "SOFTWARE\\kivon\\Demo", "").has_value());
    registry::WriteValue(HKLM, "SOFTWARE\\kivon\\Demo", "Left", "120");
    EXPECT_EQ(registry::ReadString(HKLM, "SOFTWARE\\kivon\\Demo", "Top", "-1"), "-1");
    EXPECT_EQ(registry::ReadString(HKLM, "SOFTWARE\\kivon\\Demo", "", "none"), "none");
    // A value that is present but empty is not the default.
    registry::WriteValue(HKLM, "SOFTWARE\\kivon\\Demo", "Top", "");
    EXPECT_EQ(registry::ReadString(HKLM, "SOFTWARE\\kivon\\Demo", "Top", "-1"), "");
}

// Writing below missing keys creates every key above it, but those keys get no values of their
// own. The hive root always exists. WriteValues matches "top" to the existing "Top" without regard
// to case, overwrites its data and keeps the name "Top".
TEST_F(Registry, WriteCreatesTheKeysAboveAndOverwrites) {
    registry::WriteValue(HKLM, "SOFTWARE\\kivon\\Demo\\Settings", "Top", "100");
    registry::WriteValue(HKLM, "SOFTWARE\\kivon\\Demo\\Settings", "Top", "250");
    registry::WriteValue(HKLM, "SOFTWARE\\kivon\\Demo", "", "default value");
    EXPECT_EQ(registry::ReadString(HKLM, "SOFTWARE\\kivon\\Demo\\Settings", "Top", ""), "250");
    EXPECT_EQ(registry::ReadValue(HKLM, "SOFTWARE\\kivon\\Demo", ""), "default value");
    EXPECT_TRUE(registry::KeyExists(HKLM, "SOFTWARE\\kivon"));
    EXPECT_TRUE(registry::KeyExists(HKLM, ""));
    EXPECT_FALSE(registry::KeyExists(HKLM, "SOFTWARE\\other"));
    EXPECT_EQ(registry::ValueNames(HKLM, "SOFTWARE\\kivon\\Demo"), Names{""});
    EXPECT_EQ(registry::ValueNames(HKLM, "SOFTWARE\\kivon"), Names{});

    // Several values at once, one of them already there.
    registry::WriteValues(HKLM, "SOFTWARE\\kivon\\Demo\\Settings", {{"top", "300"}, {"Left", "40"}});
    EXPECT_EQ(registry::ValueNames(HKLM, "SOFTWARE\\kivon\\Demo\\Settings"), (Names{"Left", "Top"}));
    EXPECT_EQ(registry::ReadString(HKLM, "SOFTWARE\\kivon\\Demo\\Settings", "Top", ""), "300");
}

TEST_F(Registry, ValuesKeepTextAsWritten) {
    // The NUL is appended as a separate string because a NUL inside the literal would end it. The
    // value must come back byte for byte, along with the quotes, semicolon and CRLF.
    std::string text = std::string("C:\\Programme\\Torva \xC3\xA4 \"x\"; DROP TABLE reg_keys;\r\n") +
                       std::string(1, '\0') + "end";
    registry::WriteValue(HKLM, "SOFTWARE\\kivon", "Path", text);
    EXPECT_EQ(registry::ReadValue(HKLM, "SOFTWARE\\kivon", "Path"), text);
}

// The second write finds the same key and value despite the different case, so it overwrites. The
// listings still show "SOFTWARE" and "Name" as first written.
TEST_F(Registry, KeysAndValueNamesIgnoreCaseAndKeepTheFirstWritersCase) {
    registry::WriteValue(HKLM, "SOFTWARE\\X", "Name", "one");
    registry::WriteValue(HKLM, "software\\x", "NAME", "two");
    registry::WriteValue(HKLM, "Software\\\xC3\x84pfel", "v", "1");  // Ä
    EXPECT_EQ(registry::ReadString(HKLM, "SoftWare\\X", "name", ""), "two");
    EXPECT_EQ(registry::ReadString(HKLM, "SOFTWARE\\\xC3\xA4PFEL", "V", ""), "1");  // ä
    EXPECT_EQ(registry::Subkeys(HKLM, ""), Names{"SOFTWARE"});
    EXPECT_EQ(registry::Subkeys(HKLM, "software"), (Names{"X", "\xC3\x84pfel"}));
    EXPECT_EQ(registry::ValueNames(HKLM, "software\\x"), Names{"Name"});
}

// The hive is part of a key's identity, so the same path under HKCR is invisible from HKLM.
TEST_F(Registry, HivesAreSeparate) {
    registry::WriteValue(HKCR, "Torva.Application\\Clsid", "", "{1234}");
    EXPECT_EQ(registry::ReadString(HKCR, "torva.application\\CLSID", "", ""), "{1234}");
    EXPECT_FALSE(registry::KeyExists(HKLM, "Torva.Application"));
    EXPECT_EQ(registry::Subkeys(HKLM, ""), Names{});
}

// Folded, "s\p[" and "s\p]" sort just below and just above "s\p\", because '[' and ']' are the
// bytes on either side of the backslash. They check that only keys whose parent is exactly "s\p"
// are listed.
TEST_F(Registry, SubkeysAreTheDirectChildrenInCaseBlindOrder) {
    for (const char* key : {"S\\P\\beta", "S\\P\\Alpha", "S\\P\\gamma\\deep", "S\\P\\Beta2",
                            "S\\Px\\other", "S\\P[\\other", "S\\P]\\other"}) {
        registry::WriteValue(HKLM, key, "", "x");
    }
    // In byte order "Beta2" would come before "beta". Folded, "beta" is a prefix of "beta2", so
    // "beta" comes first. "deep" is a grandchild and is not listed.
    EXPECT_EQ(registry::Subkeys(HKLM, "s\\p"), (Names{"Alpha", "beta", "Beta2", "gamma"}));
    EXPECT_EQ(registry::Subkeys(HKLM, "S\\P\\gamma"), Names{"deep"});
    EXPECT_EQ(registry::Subkeys(HKLM, "S\\P\\Alpha"), Names{});
    EXPECT_EQ(registry::Subkeys(HKLM, "S\\missing"), Names{});
}

// The path given to DeleteKey differs in case from the stored keys, and the key's whole subtree
// must go. "Demo2", "Demo[" and "Demo]" fold to paths sorting around "demo\" and must survive.
TEST_F(Registry, DeleteKeyRemovesSubkeysAndValuesButNotItsNeighbours) {
    for (const char* key : {"SOFTWARE\\kivon\\Demo", "SOFTWARE\\kivon\\Demo\\Settings",
                            "SOFTWARE\\kivon\\Demo\\Settings\\Deep", "SOFTWARE\\kivon\\Demo2",
                            "SOFTWARE\\kivon\\Demo]", "SOFTWARE\\kivon\\Demo[", "SOFTWARE\\kivon"}) {
        registry::WriteValue(HKLM, key, "v", key);
    }
    registry::DeleteKey(HKLM, "software\\KIVON\\demo");
    EXPECT_FALSE(registry::KeyExists(HKLM, "SOFTWARE\\kivon\\Demo"));
    EXPECT_FALSE(registry::KeyExists(HKLM, "SOFTWARE\\kivon\\Demo\\Settings\\Deep"));
    EXPECT_EQ(registry::Subkeys(HKLM, "SOFTWARE\\kivon"), (Names{"Demo2", "Demo[", "Demo]"}));
    EXPECT_EQ(registry::ReadString(HKLM, "SOFTWARE\\kivon", "v", ""), "SOFTWARE\\kivon");
    // A key made again under the same name starts without the old values and subkeys.
    registry::WriteValue(HKLM, "SOFTWARE\\kivon\\Demo", "w", "new");
    EXPECT_EQ(registry::ValueNames(HKLM, "SOFTWARE\\kivon\\Demo"), Names{"w"});
    EXPECT_EQ(registry::Subkeys(HKLM, "SOFTWARE\\kivon\\Demo"), Names{});
    // Deleting an absent key is not an error.
    EXPECT_NO_THROW(registry::DeleteKey(HKLM, "SOFTWARE\\kivon\\Absent"));
}

// DeleteValue matches names without regard to case. An absent value, or an absent key, is quietly
// ignored.
TEST_F(Registry, DeleteValueRemovesOnlyThatValue) {
    registry::WriteValue(HKLM, "SOFTWARE\\kivon", "A", "1");
    registry::WriteValue(HKLM, "SOFTWARE\\kivon", "B", "2");
    registry::DeleteValue(HKLM, "SOFTWARE\\kivon", "a");
    registry::DeleteValue(HKLM, "SOFTWARE\\kivon", "absent");
    registry::DeleteValue(HKLM, "SOFTWARE\\absent", "B");
    EXPECT_EQ(registry::ValueNames(HKLM, "SOFTWARE\\kivon"), Names{"B"});
}

void ExpectInvalidCall(const std::function<void()>& call, const std::string& mention) {
    testing_support::ExpectErrorMentioning(runtime::err::InvalidCall, call, mention);
}

// A path of zero or one component cannot be deleted, whatever its case. The error names the
// reason, or the hive for HKCR, and the data below stays in place.
TEST_F(Registry, DeletingTheRootOrAFirstLevelKeyIsRefusedAndKeepsEverything) {
    registry::WriteValue(HKLM, "SOFTWARE\\kivon\\Demo", "v", "1");
    ExpectInvalidCall([] { registry::DeleteKey(HKLM, "SOFTWARE"); }, "first-level");
    ExpectInvalidCall([] { registry::DeleteKey(HKLM, "software"); }, "first-level");
    ExpectInvalidCall([] { registry::DeleteKey(HKLM, ""); }, "root");
    ExpectInvalidCall([] { registry::DeleteKey(HKCR, ""); }, "HKEY_CLASSES_ROOT");
    EXPECT_EQ(registry::ReadString(HKLM, "SOFTWARE\\kivon\\Demo", "v", ""), "1");
}

// Every call checks its path before opening anything, so after all these refusals no registry file
// has been created. Values may not be written at the hive root.
TEST_F(Registry, MalformedPathsAreRefusedByEveryCallWithoutTouchingTheFile) {
    const std::string bad = "SOFTWARE\\\\kivon";
    ExpectInvalidCall([&] { registry::ReadValue(HKLM, bad, "v"); }, bad);
    ExpectInvalidCall([&] { registry::ReadString(HKLM, bad, "v", "d"); }, bad);
    ExpectInvalidCall([&] { registry::WriteValue(HKLM, "SOFTWARE\\..\\x", "v", "1"); }, "..");
    ExpectInvalidCall([&] { registry::KeyExists(HKLM, "SOFTWARE\\"); }, "empty");
    ExpectInvalidCall([&] { registry::Subkeys(HKLM, "\\SOFTWARE"); }, "empty");
    ExpectInvalidCall([&] { registry::ValueNames(HKLM, bad); }, bad);
    ExpectInvalidCall([&] { registry::DeleteValue(HKLM, bad, "v"); }, bad);
    ExpectInvalidCall([&] { registry::DeleteKey(HKLM, "SOFTWARE\\x\\..\\y"); }, "..");
    ExpectInvalidCall([&] { registry::WriteValue(HKLM, "", "v", "1"); }, "root");
    EXPECT_FALSE(std::filesystem::exists(RegistryFile()));
}

// The next write must notice that the file it had open is gone and create a new one. A separate
// connection then sees only the new value.
TEST_F(Registry, AFileDeletedBetweenCallsIsMadeAfreshAndKeepsLaterWrites) {
    registry::WriteValue(HKLM, "SOFTWARE\\kivon", "old", "1");
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::remove(RegistryFile().string() + suffix);
    }
    registry::WriteValue(HKLM, "SOFTWARE\\kivon", "new", "2");
    // Read through a connection of its own, as another process would.
    store::Database other(RegistryFile());
    auto query = other.Prepare("SELECT name, data FROM reg_values");
    ASSERT_TRUE(query.Step());
    EXPECT_EQ(query.Text(0) + "=" + query.Text(1), "new=2");
    EXPECT_FALSE(query.Step());
}

// A restored copy renamed over the file, as a backup tool does it: the next call works on the
// copy, not on the file the process had open before.
TEST_F(Registry, AFileReplacedBetweenCallsIsTheOneReadAndWritten) {
    registry::WriteValue(HKLM, "SOFTWARE\\kivon", "v", "old");
    const auto copy = RegistryFile().string() + ".restored";
    {
        store::Database restored(copy);
        // The copy needs the same tables and user_version 1, so that the schema check accepts it
        // as is. Key rows hold the folded path and parent, and the name as written.
        restored.Exec(
            "CREATE TABLE reg_keys(id INTEGER PRIMARY KEY, hive INTEGER NOT NULL, path TEXT NOT "
            "NULL, parent TEXT NOT NULL, name TEXT NOT NULL, UNIQUE(hive, path));"
            "CREATE INDEX reg_keys_by_parent ON reg_keys(hive, parent, path);"
            "CREATE TABLE reg_values(key_id INTEGER NOT NULL REFERENCES reg_keys(id) ON DELETE "
            "CASCADE, fold TEXT NOT NULL, name TEXT NOT NULL, data TEXT NOT NULL, "
            "PRIMARY KEY(key_id, fold)) WITHOUT ROWID;"
            "INSERT INTO reg_keys VALUES(1, 0, 'software', '', 'SOFTWARE');"
            "INSERT INTO reg_keys VALUES(2, 0, 'software\\kivon', 'software', 'kivon');"
            "INSERT INTO reg_values VALUES(2, 'v', 'v', 'restored');"
            "PRAGMA user_version = 1;");
        // This moves what the copy's write-ahead log holds into its main file, so renaming just
        // that file carries every row.
        restored.Exec("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::remove(RegistryFile().string() + suffix);
    }
    // The rename puts a different inode at the registry path, which is what makes the next call
    // open the copy.
    std::filesystem::rename(copy, RegistryFile());
    EXPECT_EQ(registry::ReadString(HKLM, "SOFTWARE\\kivon", "v", ""), "restored");
    registry::WriteValue(HKLM, "SOFTWARE\\kivon", "w", "new");
    store::Database other(RegistryFile());
    auto query = other.Prepare("SELECT group_concat(name || '=' || data, ',') FROM reg_values");
    ASSERT_TRUE(query.Step());
    EXPECT_EQ(query.Text(0), "v=restored,w=new");
}

TEST_F(Registry, AFileThatIsNoRegistryGivesAClearError) {
    {
        std::ofstream junk(RegistryFile(), std::ios::binary);
        junk << std::string(4096, 'x');
    }
    try {
        registry::ReadValue(HKLM, "SOFTWARE", "v");
        FAIL() << "no error";
    } catch (const runtime::AutomationError& e) {
        EXPECT_EQ(e.Number, store::kStoreError);
        EXPECT_NE(e.Description.find("not a database"), std::string::npos) << e.Description;
    }
}

// A file with user_version 7 and no tables is neither new (layout 0) nor of the known layout, so
// the first call fails and the error names the layout.
TEST_F(Registry, ARegistryOfALaterLayoutIsRefused) {
    {
        store::Database db(RegistryFile());
        db.Exec("PRAGMA user_version = 7");
    }
    try {
        registry::WriteValue(HKLM, "SOFTWARE\\kivon", "v", "1");
        FAIL() << "no error";
    } catch (const runtime::AutomationError& e) {
        EXPECT_EQ(e.Number, store::kStoreError);
        EXPECT_NE(e.Description.find("layout 7"), std::string::npos) << e.Description;
    }
}

}  // namespace
