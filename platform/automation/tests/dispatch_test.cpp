/*
 * Tests DispatchTable: members found by name in any letter case or by dispatch id, by-reference
 * arguments written back, the run-time errors for unsupported uses, and members entered lazily by
 * a base and a derived class. Device shows the common shapes of property and method, and LazyBase
 * and LazyDerived count how often their entries run.
 */
#include "platform/automation/dispatch.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/runtime/errors.h"
#include "platform/testing/error_of.h"

namespace {

using automation::Argument;
using runtime::Variant;

// A class as the libraries write them: a value property, a read-only one, an object property
// and a method with a by-reference argument.
class Device : public automation::DispatchTable {
public:
    Device() {
        // AddProperty takes the name, the dispatch id, a getter, and optionally a Let handler and
        // a Set handler; Parent passes an empty Let handler so that it accepts only Set.
        AddProperty(
            "Name", 1, [this](auto) { return Variant(name_); },
            [this](auto, const Variant& value) { name_ = value.ToString(); });
        AddProperty("ClassId", 2, [](auto) { return Variant("{C0FFEE}"); });
        AddProperty(
            "Parent", 3, [this](auto) { return Variant(parent_); }, {},
            [this](auto, const Variant& object) { parent_ = object.ToObject(); });
        // Doubles its first argument in place and returns the sum of both.
        AddMethod("Twice", 0x60030000, [](std::span<Variant> args) {
            // Argument gives a reference into args, so assigning to it changes the caller's
            // vector.
            Variant& first = Argument(args, 0);
            first = Variant(first.ToInt32() * 2);
            return Variant(first.ToInt32() + Argument(args, 1).ToInt32());
        });
    }

private:
    std::string name_;
    runtime::ObjectRef parent_;
};

using testing_support::ErrorOf;

TEST(Dispatch, MembersAnswerByNameInAnyCaseAndByDispatchId) {
    auto device = std::make_shared<Device>();
    device->Let("name", Variant("Sensor 1"));
    EXPECT_EQ(device->Get("NAME").ToString(), "Sensor 1");
    EXPECT_EQ(device->Get(1).ToString(), "Sensor 1");
    EXPECT_EQ(device->Get("ClassId").ToString(), "{C0FFEE}");
    // Calling a property as if it were a method returns its value.
    EXPECT_EQ(device->Call("ClassId").ToString(), "{C0FFEE}");
    EXPECT_EQ(device->IdOfName("twice"), 0x60030000);

    auto parent = std::make_shared<Device>();
    device->Set("Parent", Variant(parent));
    EXPECT_EQ(device->Get(3).ToObject(), parent);
    // Set by id with Nothing clears the object property.
    device->Set(3, Variant(nullptr));
    EXPECT_EQ(device->Get("Parent").ToObject(), nullptr);
}

TEST(Dispatch, ByReferenceArgumentsComeBackChanged) {
    auto device = std::make_shared<Device>();
    std::vector<Variant> args{Variant(int32_t{5}), Variant(int32_t{1})};
    // With 5 and 1 the first argument becomes 10 and the result is 10 + 1 = 11; the second call
    // starts from 10, giving 20 and 21.
    EXPECT_EQ(device->Call("Twice", args).ToInt32(), 11);
    EXPECT_EQ(args[0].ToInt32(), 10);
    EXPECT_EQ(device->Call(0x60030000, args).ToInt32(), 21);
    EXPECT_EQ(args[0].ToInt32(), 20);
    // A function used as a value.
    EXPECT_EQ(device->Get("Twice", {Variant(int32_t{2}), Variant(int32_t{0})}).ToInt32(), 4);
}

TEST(Dispatch, UnsupportedUsesRaiseTheRunTimeErrors) {
    auto device = std::make_shared<Device>();
    const struct {
        const char* what;
        std::function<void()> run;
        int32_t number;
    } cases[] = {
        {"unknown name", [&] { device->Get("Colour"); }, automation::kNotSupported},
        {"unknown id", [&] { device->Call(99); }, automation::kNotSupported},
        {"let on read-only", [&] { device->Let("ClassId", Variant("x")); }, automation::kNotSupported},
        {"set on a value property", [&] { device->Set("Name", Variant(nullptr)); }, automation::kNotSupported},
        {"let on a method", [&] { device->Let("Twice", Variant(1)); }, automation::kNotSupported},
        {"missing argument", [&] { device->Call("Twice", {Variant(int32_t{1})}); }, automation::kWrongArguments},
        {"dispatch of Nothing", [] { automation::DispatchOf(Variant(nullptr)); }, runtime::err::ObjectNotSet},
        {"dispatch of a number", [] { automation::DispatchOf(Variant(int32_t{1})); }, runtime::err::ObjectNotSet},
        {"dispatch of a plain object",
         [] { automation::DispatchOf(Variant(std::make_shared<runtime::Object>())); }, automation::kNotSupported},
    };
    // Each case names itself in the failure message, so a mismatch shows which use went wrong.
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.run), c.number) << c.what;
}

// A base and a derived class that each enter their members on first use, counting the entries.
class LazyBase : public automation::DispatchTable {
public:
    explicit LazyBase(int& entered) : entered_(entered) {
        // The entry function runs at first use, not in the constructor, so the counter stays 0
        // until then.
        EnterMembersOnFirstUse([this] {
            ++entered_;
            AddProperty("Base", 1, [](auto) { return Variant("base"); });
        });
    }

private:
    int& entered_;
};

class LazyDerived : public LazyBase {
public:
    LazyDerived(int& entered, const char* own_name) : LazyBase(entered) {
        // The derived class adds an entry function of its own; the test shows that both run
        // together at first use.
        EnterMembersOnFirstUse([this, own_name] { AddProperty(own_name, 2, [](auto) { return Variant("own"); }); });
    }
};

TEST(Dispatch, MembersEnteredOnFirstUseAnswerAsIfEnteredAtTheStart) {
    struct Case {
        const char* what;
        std::function<void(automation::Dispatch&)> first_use;
    };
    const Case cases[] = {
        {"look-up by name", [](auto& d) { EXPECT_EQ(d.IdOfName("own"), 2); }},
        {"get by id", [](auto& d) { EXPECT_EQ(d.Get(1).ToString(), "base"); }},
        {"unknown name", [](auto& d) { EXPECT_EQ(ErrorOf([&] { d.IdOfName("None"); }), automation::kNotSupported); }},
        {"unknown id", [](auto& d) { EXPECT_EQ(ErrorOf([&] { d.Call(9); }), automation::kNotSupported); }},
    };
    for (const auto& c : cases) {
        int entered = 0;
        LazyDerived object(entered, "Own");
        // Construction enters nothing; whatever the first use is, even a failed look-up, both
        // entries run once, and later uses do not run them again.
        EXPECT_EQ(entered, 0) << c.what;
        c.first_use(object);
        EXPECT_EQ(entered, 1) << c.what;
        // Both classes' members are there, once.
        EXPECT_EQ(object.Get("BASE").ToString(), "base") << c.what;
        EXPECT_EQ(object.Get(2).ToString(), "own") << c.what;
        EXPECT_EQ(entered, 1) << c.what;
    }
}

TEST(Dispatch, AMemberADerivedClassEntersTwiceFailsAtFirstUse) {
    int entered = 0;
    LazyDerived object(entered, "base");
    // The derived class's own name "base" matches the base's "Base" regardless of case, so
    // entering it is refused with InvalidCall, at first use rather than at construction.
    EXPECT_EQ(ErrorOf([&] { object.IdOfName("Base"); }), runtime::err::InvalidCall);
}

TEST(Dispatch, ReachedThroughAVariantHoldingTheObject) {
    const Variant held(std::make_shared<Device>());
    // Each DispatchOf reaches the one object the Variant holds, so the Let through the first is
    // seen through the second.
    automation::DispatchOf(held)->Let("Name", Variant("x"));
    EXPECT_EQ(automation::DispatchOf(held)->Get("Name").ToString(), "x");
}

}  // namespace
