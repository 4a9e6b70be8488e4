/*
 * Checks that registering the library's classes lets them be created by program name and by class
 * id, and that the extended reader answers late-bound calls. Late-bound calls work by member name
 * in any letter case and by slot number. The cIniFile class is reached only through a server,
 * never created directly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "libs/inifile/classes.h"
#include "libs/inifile/ini_model.h"
#include "libs/inifile/tests/ini_fixtures.h"
#include "libs/inifile/vq_inifil.h"
#include "libs/inifile/vq_inifilex.h"
#include "platform/automation/class_table.h"
#include "platform/automation/dispatch.h"
#include "platform/runtime/collection.h"

namespace {

TEST(LibraryClasses, AreCreatableByProgIdAndClassId) {
    RegisterVQIniFileClasses();
    RegisterVQIniFileClasses();  // a second registration changes nothing
    EXPECT_NE(std::dynamic_pointer_cast<VQ_IniFil>(automation::CreateObject("VQ_IniFile.VQ_IniFil")), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<VQ_IniFil>(
                  automation::CreateObject("{eaaa730f-652e-11d3-9e05-00105a68d535}")),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<VQ_IniFilEx>(automation::CreateObject("VQ_IniFile.VQ_IniFilEx")), nullptr);
    auto server = std::dynamic_pointer_cast<cIniFileServer>(automation::CreateObject("VQ_IniFile.cIniFileServer"));
    ASSERT_NE(server, nullptr);
    // The server's file collection points back to the server that created it.
    EXPECT_EQ(server->IniFiles()->Parent(), server);
    EXPECT_FALSE(automation::IsRegistered("VQ_IniFile.cIniFile"));  // reached only through a server
}

TEST(LibraryClasses, TheExtendedReaderIsReachedLateBound) {
    using runtime::Variant;
    RegisterVQIniFileClasses();
    const auto reader = automation::DispatchOf(Variant(automation::CreateObject("VQ_IniFile.VQ_IniFilEx")));
    reader->Let("IniFilename", Variant(ini_fixtures::DataPath("core.ini")));
    // Member names match without regard to letter case: iniFILENAME reads the value let through
    // IniFilename.
    EXPECT_EQ(reader->Get("iniFILENAME").ToString(), ini_fixtures::DataPath("core.ini"));
    reader->Let("HoldFileIniFileInMemory", Variant(true));
    EXPECT_TRUE(reader->Get(3).ToBool());  // by slot number
    EXPECT_FALSE(reader->Get("IniFileIsXORed").ToBool());

    // Without the optional third argument Pair's index reads 5; passing 2 makes it 7.
    EXPECT_EQ(reader->Call("VqIniGetIndex", {Variant("General"), Variant("Pair")}).ToInt16(), 5);
    EXPECT_EQ(reader->Call("VqIniGetIndex", {Variant("General"), Variant("Pair"), Variant(int16_t{2})}).ToInt16(), 7);
    // A Missing argument counts as left out, so the value reads as with two arguments.
    EXPECT_EQ(reader->Call("VqIniGetString", {Variant("General"), Variant("Pair"), Variant::Missing()}).ToString(), "5");
    EXPECT_EQ(reader->Call(9, {Variant("General"), Variant("Pair")}).ToString(), "5, 7");

    // Collection items are 1-based: item 2 is the second of the two section names.
    const auto sections = runtime::ObjectAs<runtime::Collection>(reader->Call("GetSectionsEx"));
    ASSERT_NE(sections, nullptr);
    ASSERT_EQ(sections->Count(), 2);
    EXPECT_EQ(sections->Item(2).ToString(), "Comments");
    const auto lines = runtime::ObjectAs<runtime::Collection>(reader->Call("GetSectionValuesEx", {Variant("Comments")}));
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->Count(), 2);
    reader->Call("ReReadIfIniFileHasBeenChanged");

    EXPECT_EQ(ini_fixtures::ErrorNumberOf([&] { reader->Call("GetSections"); }), 438);  // not offered
    // Too few arguments raises 450 instead of the call running with defaults.
    EXPECT_EQ(ini_fixtures::ErrorNumberOf([&] { reader->Call("VqIniGetString2", {Variant("General")}); }), 450);
    // The registration keeps a process-wide server in M_Declaration; dropping it lets later tests
    // start without one.
    M_Declaration::gobjIniFileServer.reset();
}

}  // namespace
