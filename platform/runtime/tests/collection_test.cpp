/*
 * Tests the Collection: keys compared without regard to case (umlauts included), failed lookups
 * and inserts raising without changing anything, removal shifting positions while keys stay with
 * their items, Before/After placement, and objects coming back as their own class. Texts lists the
 * items in order. Abc builds the three-item collection with keys KeyA to KeyC that most tests
 * start from.
 */
#include "platform/runtime/collection.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/testing/error_of.h"

namespace {

using runtime::Collection;
using runtime::Variant;
using testing_support::ErrorOf;

std::vector<std::string> Texts(const Collection& collection) {
    std::vector<std::string> texts;
    for (const Variant& item : collection) texts.push_back(item.ToString());
    return texts;
}

Collection Abc() {
    Collection collection;
    collection.Add("a", "KeyA");
    collection.Add("b", "KeyB");
    collection.Add("c", "KeyC");
    return collection;
}

TEST(Collection, UsedKeyInAnyCaseRaises457AndAddsNothing) {
    Collection collection;
    collection.Add(1, "Alpha");
    collection.Add(2, "Ärger");
    // Each spelling differs from a stored key only in case, so each must be refused with 457.
    for (const char* key : {"Alpha", "ALPHA", "alpha", "ärger", "ÄRGER"}) {
        try {
            collection.Add(3, key);
            ADD_FAILURE() << key << " was accepted";
        } catch (const runtime::AutomationError& error) {
            EXPECT_EQ(error.Number, 457) << key;
            EXPECT_EQ(error.Description,
                      "This key is already associated with an element of this collection");
        }
    }
    // The refused Adds left the count at 2, and both items are still found under any case.
    // Contains matches whole keys only.
    EXPECT_EQ(collection.Count(), 2);
    EXPECT_EQ(collection.Item("aLpHa").ToInt32(), 1);
    EXPECT_EQ(collection.Item("ärGER").ToInt32(), 2);
    EXPECT_TRUE(collection.Contains("ALPHA"));
    EXPECT_FALSE(collection.Contains("Alph"));
}

TEST(Collection, FailedLookupsRaiseAndChangeNothing) {
    struct Case {
        const char* what;
        std::function<void(Collection&)> action;
        int32_t error;
    };
    // Each case runs on a fresh Abc(), so no case sees another's changes. 5 is raised for an
    // absent key and for giving both Before and After; 9 is raised for a position outside
    // 1..Count, including one passed as a Variant.
    const std::vector<Case> cases = {
        {"item of an absent key", [](Collection& c) { c.Item("KeyX"); }, 5},
        {"remove an absent key", [](Collection& c) { c.Remove("KeyX"); }, 5},
        {"item at 0", [](Collection& c) { c.Item(0); }, 9},
        {"item after the last", [](Collection& c) { c.Item(4); }, 9},
        {"remove at -1", [](Collection& c) { c.Remove(-1); }, 9},
        {"remove after the last", [](Collection& c) { c.Remove(4); }, 9},
        {"item by a Variant position", [](Collection& c) { c.Item(Variant(7.0)); }, 9},
        {"add before an absent key", [](Collection& c) { c.Add("x", "KeyX", Variant("KeyZ")); }, 5},
        {"add after position 4",
         [](Collection& c) { c.Add("x", "KeyX", std::nullopt, Variant(4)); }, 9},
        {"add both before and after",
         [](Collection& c) { c.Add("x", "KeyX", Variant(1), Variant(2)); }, 5},
    };
    for (const Case& test : cases) {
        Collection collection = Abc();
        EXPECT_EQ(ErrorOf([&] { test.action(collection); }), test.error) << test.what;
        // The contents and order must be unchanged, and KeyX must not have been added, even by the
        // inserts that named it.
        EXPECT_EQ(Texts(collection), (std::vector<std::string>{"a", "b", "c"})) << test.what;
        EXPECT_FALSE(collection.Contains("KeyX")) << test.what;
    }
}

TEST(Collection, RemovingShiftsLaterItemsAndKeepsTheirKeys) {
    Collection collection = Abc();
    // Positions start at 1: removing 1 drops "a", and "b" moves to position 1.
    collection.Remove(1);
    EXPECT_EQ(collection.Count(), 2);
    EXPECT_EQ(collection.Item(1).ToString(), "b");
    EXPECT_EQ(collection.Item("keyc").ToString(), "c");
    EXPECT_FALSE(collection.Contains("KeyA"));

    collection.Remove("KEYB");
    EXPECT_EQ(Texts(collection), (std::vector<std::string>{"c"}));
    EXPECT_EQ(collection.Item("KeyC").ToString(), "c");

    // A removed key is free again.
    collection.Add("a2", "keya");
    EXPECT_EQ(collection.Item(2).ToString(), "a2");
}

TEST(Collection, BeforeAndAfterPlaceByPositionOrKey) {
    Collection collection = Abc();
    // Before 1 puts the item first, and After "keyb" finds b by key in any case. After 5 is the
    // last position at that moment, since the count is 5 after two adds. A Missing Before and
    // After count as not given.
    collection.Add("first", "K1", Variant(1));
    collection.Add("after b", "K2", std::nullopt, Variant("keyb"));
    collection.Add("last", std::nullopt, std::nullopt, Variant(5));
    collection.Add("before c", "K3", Variant("KeyC"));
    collection.Add("unkeyed");
    collection.Add("missing place", "K4", Variant::Missing(), Variant::Missing());
    EXPECT_EQ(Texts(collection),
              (std::vector<std::string>{"first", "a", "b", "after b", "before c", "c", "last",
                                        "unkeyed", "missing place"}));
    // Keys still find their items after the inserts moved them.
    EXPECT_EQ(collection.Item("KeyC").ToString(), "c");
    EXPECT_EQ(collection.Item("k2").ToString(), "after b");
    EXPECT_EQ(collection.Item(Variant("K1")).ToString(), "first");
}

TEST(Collection, HoldsObjectsThatComeBackAsTheirClass) {
    auto inner = std::make_shared<Collection>();
    inner->Add("x");
    Collection outer;
    outer.Add(inner, "inner");
    // ObjectAs gives back the same shared object that was added, compared by pointer.
    auto back = runtime::ObjectAs<Collection>(outer.Item("INNER"));
    ASSERT_EQ(back, inner);
    EXPECT_EQ(back->Item(1).ToString(), "x");
}

}  // namespace
