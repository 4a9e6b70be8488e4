// Extension values that cannot be stored or read back are refused with a clear error.
#include <gtest/gtest.h>

#include <vector>

#include "network_fixture.h"
#include "platform/lns/extension_text.h"
#include "platform/lns/network_db.h"
#include "platform/lns/object_server.h"

namespace {

using lns_testing::ErrorOf;
using lns_testing::NetworkTest;

TEST(ExtensionText, StoredValuesReadBackOnlyInTheirLayout) {
    // Each case is a stored kind number, the column storage it was kept in, the stored bytes and
    // whether decoding must succeed.
    struct Case {
        int64_t kind;
        const char* storage;
        std::string bytes;
        bool readable;
    };
    const std::vector<Case> cases{
        {0, "null", "", true},
        {1, "integer", "-42", true},
        {2, "real", "2.5", true},
        {2, "integer", "3", true},
        {3, "text", "2\xc2\xab" "1\xc2\xa6task\xc2\xab", true},
        {0, "text", "x", false},           // data where none is marked
        {1, "text", "12", false},          // a number kept as text
        {1, "integer", "12x", false},
        {2, "real", "inf", false},
        {3, "blob", "abc", false},         // binary cell
        {3, "text", std::string("a\0b", 3), false},
        {3, "text", "\xff\xfe", false},    // not UTF-8
        {3, "text", std::string(lns::kMaxExtensionText + 1, 'a'), false},
        {7, "text", "x", false},           // a kind this version does not know
    };
    // A readable case must decode without error; any other case must fail with BadValue rather
    // than some other error.
    for (const auto& c : cases) {
        const int32_t error = ErrorOf([&] { lns::DecodeExtensionValue({c.kind, c.storage, c.bytes}); });
        EXPECT_EQ(error, c.readable ? 0 : lns::err::BadValue) << c.kind << " " << c.storage;
    }
    // A successful decode yields a variant whose alternative follows the kind: int64_t for kind 1,
    // std::string for kind 3.
    EXPECT_EQ(std::get<int64_t>(lns::DecodeExtensionValue({1, "integer", "-42"})), -42);
    EXPECT_EQ(std::get<std::string>(lns::DecodeExtensionValue({3, "text", "ok"})), "ok");
}

TEST_P(NetworkTest, ExtensionRecordsRefuseWhatTheyCannotHoldAndKeepTheirValue) {
    auto record = Lamp()->Extensions()->Add("5183C07-61539_Mode");
    record->SetValue1(std::string("kept"));
    record->SetDescription("note");
    // The overlong text, the text with an embedded NUL and the malformed byte pair are each
    // refused both as a value and as a description.
    const std::vector<std::string> refused{std::string(lns::kMaxExtensionText + 1, 'a'),
                                           std::string("a\0b", 3), "\xc3\x28"};
    for (const auto& text : refused) {
        EXPECT_EQ(ErrorOf([&] { record->SetValue1(text); }), lns::err::BadValue);
        EXPECT_EQ(ErrorOf([&] { record->SetDescription(text); }), lns::err::BadValue);
    }
    // The refused writes left the value and description stored before them untouched.
    EXPECT_EQ(std::get<std::string>(record->Value1()), "kept");
    EXPECT_EQ(record->Description(), "note");
    // Exactly kMaxExtensionText characters is still accepted, so the limit includes its bound.
    EXPECT_EQ(ErrorOf([&] { record->SetValue1(std::string(lns::kMaxExtensionText, 'a')); }), 0);

    // A value another program stored in a layout of its own reads as a clear error.
    struct Stored {
        const char* update;
        const char* says;
    };
    // Each update writes the second value's columns straight through SQL, past the setters'
    // checks; says is the fragment its error text must contain.
    std::vector<Stored> stored{{"UPDATE extensions SET v2_kind = 1, v2 = '12x'", "whole number"},
                               {"UPDATE extensions SET v2_kind = 2, v2 = 'many'", "a number"},
                               {"UPDATE extensions SET v2_kind = 0, v2 = '5'", "empty"}};
    // Only a file can hold bytes in a value column.
    if (GetParam() == lns_testing::Backend::File) {
        stored.push_back({"UPDATE extensions SET v2_kind = 3, v2 = X'00FF10'", "binary"});
    }
    for (const auto& bad : stored) {
        // The update changes the stored row directly, and Value2 reads that row back, so the next
        // read sees the bad value.
        network->Db()->Sql().Exec(bad.update);
        try {
            record->Value2();
            ADD_FAILURE() << bad.update << " was read";
        } catch (const runtime::AutomationError& e) {
            // The failure must be reported as an AutomationError with BadValue and a description
            // naming the expected kind of value.
            EXPECT_EQ(e.Number, lns::err::BadValue);
            EXPECT_NE(e.Description.find(bad.says), std::string::npos) << e.Description;
        }
    }
}

TEST_P(NetworkTest, ComponentAppEntriesAreWrittenLateBound) {
    auto apps = system->ComponentApps();
    // Add is called late bound through Get with its three arguments as variants, and the result is
    // taken as a Dispatch object.
    auto entry = runtime::ObjectAs<automation::Dispatch>(
        apps->Get("Add", {runtime::Variant("Tool"), runtime::Variant("Torva.Application"),
                          runtime::Variant(int16_t{7})}));
    // Properties are set by name through Let, the late-bound path.
    entry->Let("CommandId", runtime::Variant(int32_t{3}));
    entry->Let("Default", runtime::Variant(true));
    entry->Let("ManufacturerId", runtime::Variant("0000C5"));
    // The entry is fetched again as a typed item, so values written late bound must be readable
    // through the typed accessors.
    auto again = apps->Item(1);
    EXPECT_EQ(again->RegisteredServer(), "Torva.Application");
    EXPECT_EQ(again->ComponentClassId(), 7);
    EXPECT_EQ(again->CommandId(), 3);
    EXPECT_TRUE(again->Default());
    EXPECT_EQ(again->ManufacturerId(), "0000C5");
}

}  // namespace
