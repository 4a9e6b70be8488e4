/*
 * Tests the registry lookup from a ProgID to its server command line. It also tests the table
 * folder derived from that command line, and the INI reading rules applied to
 * tests/data/switch_table.ini. The rules cover list items kept as text or as numbers, narrow
 * integer conversions that raise Overflow, numeric membership, and intersections and unions that
 * keep first-seen order. SupportedNvTypesOutputBySwitchEvents leaves its last key in LastKeyRead,
 * so each check of that value has to follow the call it describes. Failures are checked as
 * runtime::AutomationError numbers through ErrorOf.
 */
#include "libs/pluginutils/table_files.h"

#include <gtest/gtest.h>

#include <vector>

#include "libs/inifile/vq_inifil.h"
#include "libs/pluginutils/M_Registry.h"
#include "platform/files/program_dir.h"
#include "platform/registry/registry.h"
#include "platform/runtime/errors.h"
#include "platform/testing/temp_home.h"

namespace {

using registry::Hive;

std::string Fixture() {
    return (testing_support::SourceDir() / "tests" / "data" / "switch_table.ini").string();
}

// Returns the AutomationError number raised by work, or 0 when nothing is raised. Any other
// exception type passes through to the test.
int ErrorOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const runtime::AutomationError& e) {
        return e.Number;
    }
    return 0;
}

// Flattens a collection with ToString, so that numeric items compare as text; for example, the
// number 7.5 becomes "7.5".
std::vector<std::string> Texts(const runtime::Collection& c) {
    std::vector<std::string> out;
    for (const auto& item : c) out.push_back(item.ToString());
    return out;
}

// Writes the two links that the lookup follows. The ProgID's Clsid default holds the class id, and
// that class's LocalServer32 default holds the command line.
void RegisterServer(const std::string& prog_id, const std::string& clsid, const std::string& path) {
    registry::WriteValue(Hive::ClassesRoot, prog_id + "\\Clsid", "", clsid);
    registry::WriteValue(Hive::ClassesRoot, "Clsid\\" + clsid + "\\LocalServer32", "", path);
}

// The ProgID is matched regardless of letter case ("full.application"). The command line comes
// back exactly as stored, with its quotes and switch.
TEST(LocalServerPath, FollowsProgIdToClassIdToServerAndKeepsTheTextAsWritten) {
    RegisterServer("Full.Application", "{11111111-1111-1111-1111-111111111111}",
                   "\"C:\\Proxy\\proxy.exe\" /automation");
    registry::WriteValue(Hive::ClassesRoot, "NoServer.Application\\Clsid", "", "{2222}");
    registry::WriteValue(Hive::ClassesRoot, "EmptyClsid.Application\\Clsid", "", "");
    registry::WriteValue(Hive::ClassesRoot, "Odd.Application\\Clsid", "", "..\\x");

    EXPECT_EQ(M_Registry::GetLocalServerPath("Full.Application"),
              "\"C:\\Proxy\\proxy.exe\" /automation");
    EXPECT_EQ(M_Registry::GetLocalServerPath("full.application"),
              "\"C:\\Proxy\\proxy.exe\" /automation");
    // Every broken or odd link gives an empty string instead of an error. The cases are a class
    // with no server, an empty class id, an unknown ProgID, a class id that is a relative path, an
    // empty ProgID and a ProgID containing "..".
    for (const char* prog_id : {"NoServer.Application", "EmptyClsid.Application", "Missing.App",
                                "Odd.Application", "", "a\\..\\b"}) {
        EXPECT_EQ(M_Registry::GetLocalServerPath(prog_id), "") << prog_id;
    }
    // A failed query returns false and leaves the caller's value untouched. GetKeyValue returns
    // the given default instead.
    std::string value = "unchanged";
    EXPECT_FALSE(M_Registry::QueryKeyValue(Hive::ClassesRoot, "Missing", "Clsid", value));
    EXPECT_EQ(value, "unchanged");
    EXPECT_EQ(M_Registry::GetKeyValue(Hive::ClassesRoot, "Missing", "Clsid", "dflt"), "dflt");
}

// The program is taken from the command line, from inside the quotes when quoted, and kept up to
// its last / or \\. For example, "\"C:\\Program Files\\Proxy\\proxy.exe\" /automation" gives
// "C:\\Program Files\\Proxy\\". Without a folder, the own folder plus "\\" is used, giving
// "/opt/torva\\".
TEST(TableDirectory, IsTheFolderOfTheRegisteredProgramElseThePlugInsOwn) {
    struct Case {
        const char* registered;
        const char* development_host;
        const char* directory;
    };
    const Case cases[] = {
        {"C:\\Proxy\\proxy.exe", "", "C:\\Proxy\\"},
        {"/opt/kivon/proxy", "", "/opt/kivon/"},
        {"\"C:\\Program Files\\Proxy\\proxy.exe\" /automation", "", "C:\\Program Files\\Proxy\\"},
        {"C:\\Program Files\\Proxy\\proxy.exe /automation", "", "C:\\Program Files\\Proxy\\"},
        {"/opt/kivon/proxy -embedding", "", "/opt/kivon/"},
        {"  \"/opt/kivon/proxy", "", "/opt/kivon/"},
        // Nothing registered, or a program without a folder: never the working directory.
        {"proxy.exe", "", "/opt/torva\\"},
        {"\"proxy.exe\" /automation", "", "/opt/torva\\"},
        {"", "", "/opt/torva\\"},
        {"   ", "", "/opt/torva\\"},
        {"\"\"", "", "/opt/torva\\"},
        // The development host only when the setting names it.
        {"C:\\Dev\\TorvaDevHost", "", "C:\\Dev\\"},
        {"C:\\Dev\\TorvaDevHost", "torvadevhost", "/opt/torva\\"},
        {"\"/usr/bin/devhost\" /x", "DevHost", "/opt/torva\\"},
        {"/usr/bin/devhost.old", "devhost", "/usr/bin/"},
    };
    // The development-host cases compare the whole file name, extension included, without regard
    // to case. "devhost.old" does not match "devhost", so its folder is kept. An empty setting
    // never matches.
    for (const auto& c : cases) {
        EXPECT_EQ(table_files::TableDirectory(c.registered, "/opt/torva", c.development_host), c.directory)
            << c.registered << " / " << c.development_host;
    }
}

// The no-argument form reads the registration of kivonProxy.Application and the development-host
// setting itself. Its fallback is files::ProgramDir() plus a backslash.
TEST(TableDirectory, ComesFromTheProxyRegistrationAndTheDevelopmentHostSetting) {
    const std::string own = files::ProgramDir() + "\\";
    EXPECT_EQ(table_files::TableDirectory(), own);
    RegisterServer("kivonProxy.Application", "{33333333-3333-3333-3333-333333333333}",
                   "\"/opt/kivon/proxy/kivonProxy\" /automation");
    EXPECT_EQ(table_files::TableDirectory(), "/opt/kivon/proxy/");
    // "KIVONPROXY" names the registered program in another letter case, so the registered folder
    // is dropped and the own folder returns.
    registry::WriteValue(Hive::LocalMachine, std::string(table_files::kDevelopmentHostKey),
                         std::string(table_files::kDevelopmentHostValue), "KIVONPROXY");
    EXPECT_EQ(table_files::TableDirectory(), own);
    // The file name is joined with a backslash whatever separators the folder uses.
    EXPECT_EQ(table_files::RadioDevicesTablePath("/opt/torva"), "/opt/torva\\RcDevices.ini");
}

// Texts mode keeps items as written, leading space included (" 7.5"). Numbers mode applies Number
// to each item. Empty or missing keys, and a file that does not exist, give an empty collection;
// ReadScalar gives "" for a missing section.
TEST(TableReadingRules, ScalarsListsAndNumbers) {
    VQ_IniFil table;
    table.IniFilename(Fixture());
    struct ListCase {
        const char* key;
        std::vector<std::string> items;
    };
    const ListCase lists[] = {
        {"Gap", {"1", "2"}},
        {"Profiles", {"21201", "21202"}},
        {"Mixed", {"12abc", " 7.5", "x"}},
        {"Empty", {}},
        {"Missing", {}},
    };
    for (const auto& c : lists) {
        EXPECT_EQ(Texts(*table_files::ReadList(table, "Lists", c.key, table_files::ListItems::Texts)),
                  c.items)
            << c.key;
    }
    EXPECT_EQ(Texts(*table_files::ReadList(table, "Lists", "Mixed", table_files::ListItems::Numbers)),
              (std::vector<std::string>{"12", "7.5", "0"}));
    EXPECT_EQ(table_files::ReadScalar(table, "Lists", "Gap"), "1");
    EXPECT_EQ(table_files::ReadScalar(table, "Nowhere", "Gap"), "");

    VQ_IniFil missing;
    missing.IniFilename("/nonexistent/QD16.ini");
    EXPECT_EQ(table_files::ReadList(missing, "Lists", "Gap", table_files::ListItems::Texts)->Count(), 0);

    struct NumberCase {
        const char* text;
        double number;
    };
    // Number reads the leading numeric part after any spaces and yields 0 when there is none. For
    // example, "12abc" gives 12 and "abc" gives 0.
    for (const auto& c : {NumberCase{"12abc", 12}, NumberCase{"", 0}, NumberCase{"abc", 0},
                          NumberCase{" 2.5", 2.5}, NumberCase{"-3", -3}}) {
        EXPECT_EQ(table_files::Number(c.text), c.number) << c.text;
    }
    // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(table_files::IntegerOf("2.5"), 2);
    EXPECT_EQ(table_files::IntegerOf("3.5"), 4);
    // Each narrow conversion raises Overflow past its range: 300 for a byte, 40000 for IntegerOf,
    // 1e12 for LongOf. 255 still fits a byte.
    EXPECT_EQ(ErrorOf([] { table_files::ByteOf("300"); }), runtime::err::Overflow);
    EXPECT_EQ(ErrorOf([] { table_files::IntegerOf("40000"); }), runtime::err::Overflow);
    EXPECT_EQ(ErrorOf([] { table_files::LongOf("1e12"); }), runtime::err::Overflow);
    EXPECT_EQ(table_files::ByteOf("255"), 255);
}

// Membership compares values as numbers across variant types. The text "21201" matches a 32-bit
// 21201, and a 16-bit 95 matches both "95" and 95.0. An empty collection contains nothing, and
// DefaultOf on it raises SubscriptOutOfRange.
TEST(TableReadingRules, MembershipComparesNumbersAndTheDefaultIsTheFirstItem) {
    runtime::Collection profiles;
    profiles.Add(runtime::Variant("21201"));
    profiles.Add(runtime::Variant(int16_t{95}));
    EXPECT_TRUE(table_files::ElementExists(profiles, runtime::Variant(int32_t{21201})));
    EXPECT_TRUE(table_files::ElementExists(profiles, runtime::Variant("95")));
    EXPECT_TRUE(table_files::ElementExists(profiles, runtime::Variant(95.0)));
    EXPECT_FALSE(table_files::ElementExists(profiles, runtime::Variant(int16_t{21202})));
    EXPECT_FALSE(table_files::ElementExists(runtime::Collection{}, runtime::Variant(0.0)));

    EXPECT_EQ(table_files::DefaultOf(profiles).ToString(), "21201");
    EXPECT_EQ(ErrorOf([] { table_files::DefaultOf(runtime::Collection{}); }),
              runtime::err::SubscriptOutOfRange);
}

// Each event code n names the key OutputNvTypesBySwitchEvent_n in section SwitchEvents. The result
// keeps only the types that every event lists, in the first event's order, so {2, 1} gives 7 then
// 3. Items are also keyed "KEY:" plus the type.
TEST(TableReadingRules, SwitchEventIntersectionKeepsTheFirstEventsOrder) {
    VQ_IniFil table;
    table.IniFilename(Fixture());
    auto events = [](std::initializer_list<int16_t> codes) {
        runtime::Collection c;
        for (auto code : codes) c.Add(runtime::Variant(code));
        return c;
    };
    struct Case {
        std::initializer_list<int16_t> events;
        std::vector<std::string> types;
    };
    const Case cases[] = {
        {{1, 2}, {"3", "7"}},
        {{1}, {"3", "5", "7"}},
        {{}, {}},
        {{2, 1}, {"7", "3"}},
        {{1, 4}, {}},
        {{-1}, {"95", "83"}},
    };
    for (const auto& c : cases) {
        const auto result = table_files::SupportedNvTypesOutputBySwitchEvents(table, events(c.events));
        EXPECT_EQ(Texts(*result), c.types);
        for (const auto& t : c.types) EXPECT_TRUE(result->Contains("KEY:" + t));
    }
    // A type the first event names twice keeps its first place.
    EXPECT_EQ(Texts(*table_files::SupportedNvTypesOutputBySwitchEvents(table, events({9}))),
              (std::vector<std::string>{"3"}));
    // A number in event 10's list that does not fit raises Overflow for the whole call.
    EXPECT_EQ(ErrorOf([&] { table_files::SupportedNvTypesOutputBySwitchEvents(table, events({10})); }),
              runtime::err::Overflow);
    // The last key read is the one that left nothing (the later events add nothing), or the one
    // whose number did not fit: what a failing rule names.
    table_files::SupportedNvTypesOutputBySwitchEvents(table, events({1, 4, 2}));
    // The key, section and file are all read from the state the previous call left behind. File is
    // the table's own file name.
    EXPECT_EQ(table_files::LastKeyRead().Key, "OutputNvTypesBySwitchEvent_4");
    EXPECT_EQ(table_files::LastKeyRead().Section, "SwitchEvents");
    EXPECT_EQ(table_files::LastKeyRead().File, table.IniFilename());
    ErrorOf([&] { table_files::SupportedNvTypesOutputBySwitchEvents(table, events({10, 1})); });
    // Event 10 fails first, so event 1 is never read and the failing key stays recorded.
    EXPECT_EQ(table_files::LastKeyRead().Key, "OutputNvTypesBySwitchEvent_10");
}

// ReadTypeList and ReadLongList drop repeats and keep each number's first place. AppendNew adds
// only items that are not present yet, so appending the same types twice changes nothing the
// second time.
TEST(TableReadingRules, TypedListsKeepEachNumberOnceAndUnionsKeepTheFirstSeenOrder) {
    VQ_IniFil table;
    table.IniFilename(Fixture());
    const auto types = table_files::ReadTypeList(table, "Typed", "Repeated");
    EXPECT_EQ(Texts(*types), (std::vector<std::string>{"95", "21", "117"}));
    EXPECT_EQ(Texts(*table_files::ReadLongList(table, "Typed", "Priorities")), (std::vector<std::string>{"3", "1"}));
    EXPECT_EQ(ErrorOf([&] { table_files::ReadTypeList(table, "Typed", "TooLarge"); }), runtime::err::Overflow);
    EXPECT_EQ(table_files::ReadTypeList(table, "Typed", "Missing")->Count(), 0);

    runtime::Collection all;
    table_files::AppendNew(all, *table_files::ReadLongList(table, "Typed", "Priorities"));
    table_files::AppendNew(all, *types);
    table_files::AppendNew(all, *types);
    EXPECT_EQ(Texts(all), (std::vector<std::string>{"3", "1", "95", "21", "117"}));
}

}  // namespace
