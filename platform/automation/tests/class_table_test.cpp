/*
 * Tests the class table: creating by ProgID or class id in any letter case, the errors for unknown
 * or failing classes, and the rules for registering a name again. The table is shared by the whole
 * test program, so each test uses names of its own.
 */
#include "platform/automation/class_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/runtime/errors.h"
#include "platform/testing/error_of.h"

namespace {

// Kind records which factory made the object.
struct Widget : runtime::Object {
    explicit Widget(int kind) : Kind(kind) {}
    int Kind;
};

using testing_support::ErrorOf;

int KindOf(std::string_view name) {
    return std::dynamic_pointer_cast<Widget>(automation::CreateObject(name))->Kind;
}

TEST(ClassTable, CreatesByProgIdOrClassIdInAnyLetterCase) {
    automation::RegisterClass("TestLib.Widget", "{11111111-2222-3333-4444-555555555555}",
                              [] { return std::make_shared<Widget>(1); });
    EXPECT_EQ(KindOf("TestLib.Widget"), 1);
    EXPECT_EQ(KindOf("testlib.WIDGET"), 1);
    EXPECT_EQ(KindOf("{11111111-2222-3333-4444-555555555555}"), 1);
    EXPECT_TRUE(automation::IsRegistered("TESTLIB.widget"));
    // Each CreateObject calls the factory anew, so two creations give two different objects.
    EXPECT_NE(automation::CreateObject("TestLib.Widget"), automation::CreateObject("TestLib.Widget"));
}

TEST(ClassTable, UnknownClassesRaise429WithTheName) {
    try {
        automation::CreateObject("NoSuch.Class");
        FAIL();
    } catch (const runtime::AutomationError& error) {
        EXPECT_EQ(error.Number, runtime::err::CannotCreateObject);
        EXPECT_NE(error.Description.find("NoSuch.Class"), std::string::npos);
    }
    EXPECT_FALSE(automation::IsRegistered("NoSuch.Class"));
    EXPECT_EQ(ErrorOf([] { automation::CreateObject(""); }), runtime::err::CannotCreateObject);

    // A factory that returns no object counts as a failed creation.
    automation::RegisterClass("TestLib.Broken", "{B}", [] { return runtime::ObjectRef(); });
    EXPECT_EQ(ErrorOf([] { automation::CreateObject("TestLib.Broken"); }), runtime::err::CannotCreateObject);
}

TEST(ClassTable, RegisteringAgainReplacesTheFactoryAndConflictsAreRefused) {
    automation::RegisterClass("TestLib.Twice", "{A1}", [] { return std::make_shared<Widget>(1); });
    // The same pair again, with the class id differing only in letter case, is a re-registration
    // and replaces the factory.
    automation::RegisterClass("TestLib.Twice", "{a1}", [] { return std::make_shared<Widget>(2); });
    EXPECT_EQ(KindOf("TestLib.Twice"), 2);

    const auto make = [] { return std::make_shared<Widget>(3); };
    // Each of these attempts conflicts with the existing pair or lacks a name or a factory, and is
    // refused; the creation by class id afterwards shows the factory was left in place.
    EXPECT_EQ(ErrorOf([&] { automation::RegisterClass("TestLib.Twice", "{A2}", make); }),
              runtime::err::InvalidCall);
    EXPECT_EQ(ErrorOf([&] { automation::RegisterClass("TestLib.Other", "{A1}", make); }),
              runtime::err::InvalidCall);
    EXPECT_EQ(ErrorOf([&] { automation::RegisterClass("", "{A3}", make); }), runtime::err::InvalidCall);
    EXPECT_EQ(ErrorOf([] { automation::RegisterClass("TestLib.None", "{A4}", nullptr); }),
              runtime::err::InvalidCall);
    EXPECT_EQ(KindOf("{A1}"), 2);

    // One entry for the name and the class id (other tests of the program may have added
    // their own classes when it runs them all in one process).
    std::vector<automation::ClassEntry> twice;
    for (const auto& entry : automation::RegisteredClasses()) {
        if (entry.ProgId == "TestLib.Twice" || entry.ClassId == "{A1}") twice.push_back(entry);
    }
    ASSERT_EQ(twice.size(), 1u);
    EXPECT_EQ(twice[0].ProgId, "TestLib.Twice");
    // The entry keeps the class id as first spelled, not the lower-case form used by the second
    // registration.
    EXPECT_EQ(twice[0].ClassId, "{A1}");
}

}  // namespace
