/*
 * Tests KD_PlugInDevices on its own, building catalogues in memory through Add rather than from
 * the registry. Catalogue turns Dev rows into records whose software number is "SW-" plus the
 * name. Filtered applies a filter and lists the order numbers of the filtered view, counting from
 * 1. The filter cases pin which records of a family survive and in what order. The other tests
 * cover Add's length check, the lookups, bounds errors, when the filtered view is rebuilt, and the
 * included ids collection.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "libs/pluginutils/KD_PlugInDevices.h"
#include "platform/forms/scripted_ui.h"
#include "platform/runtime/errors.h"

namespace {

// One catalogue row. hw and sw become the byte version fields, and the visible and obsolete
// defaults leave the row eligible for every filter.
struct Dev {
    const char* name;  // order number, also the description unless `description` is given
    const char* program_id;
    const char* dvt_ini_name;
    int hw, sw;
    bool visible = true, obsolete = false;
    const char* description = nullptr;
};

std::shared_ptr<KD_PlugInDevices> Catalogue(const std::vector<Dev>& devices) {
    auto c = std::make_shared<KD_PlugInDevices>();
    for (const auto& d : devices) {
        auto r = c->Add("SW-" + std::string(d.name), d.name, d.description ? d.description : d.name,
                        d.program_id);
        r->DeviceTemplateIniName = d.dvt_ini_name;
        r->HardwareVersion = static_cast<uint8_t>(d.hw);
        r->SoftwareVersion = static_cast<uint8_t>(d.sw);
        r->Visible = d.visible;
        r->Obsolete = d.obsolete;
    }
    return c;
}

// Filter has to run first: before any filter is assigned, the filtered view is empty.
std::vector<std::string> Filtered(KD_PlugInDevices& c, eDeviceFilter f) {
    c.Filter(f);
    std::vector<std::string> out;
    for (int32_t i = 1; i <= c.FilteredCount(); ++i) out.push_back(c.FilteredItem(i)->OrderNo);
    return out;
}

// Distinct 16-character program ids, since Add refuses any other length.
constexpr const char* kP1 = "90000C5003060A01";
constexpr const char* kP2 = "90000C5003060A02";
constexpr const char* kP3 = "90000C5003060A03";
constexpr const char* kP4 = "90000C5003060A04";

// GroupKeyOf takes the first nine characters as the family and the third underscore field as the
// variant. With fewer than three fields, or an empty third, the variant is "". The umlaut case
// shows the nine are counted in characters, not bytes.
TEST(DeviceGroupKey, FirstNineCharactersAndThirdUnderscoreField) {
    struct Case {
        const char* name;
        DeviceGroupKey key;
    };
    const Case cases[] = {
        {"OccSensor_Hw1_A_Sw3", {"OccSensor", "A"}},
        {"OccSensorX_B_A", {"OccSensor", "A"}},
        {"Short", {"Short", ""}},
        {"OccSensor_Hw1", {"OccSensor", ""}},
        {"a_b_", {"a_b_", ""}},
        {"", {"", ""}},
        {"ÄÖÜäöüßéè_x_y", {"ÄÖÜäöüßéè", "y"}},
    };
    for (const auto& c : cases) EXPECT_EQ(GroupKeyOf(c.name), c.key) << c.name;
}

// Each case fixes both the rows kept and their order for one filter; several results depend on
// catalogue order as well as on versions.
TEST(DeviceFilters, KeepTheNewestDevicesPerFamily) {
    struct Case {
        const char* what;
        std::vector<Dev> devices;
        eDeviceFilter filter;
        std::vector<std::string> listed;
    };
    const std::vector<Dev> two_hw = {{"hw1", kP1, "OccSensor_1_A", 1, 1}, {"hw2", kP2, "OccSensor_2_A", 2, 1}};
    const std::vector<Dev> hw2_first = {{"h2s1", kP1, "OccSensor_x_A", 2, 1},
                                        {"h2s3", kP2, "OccSensor_x_A", 2, 3},
                                        {"h1s5", kP3, "OccSensor_x_A", 1, 5}};
    const std::vector<Dev> hw1_first = {{"h1s5", kP3, "OccSensor_x_A", 1, 5},
                                        {"h2s1", kP1, "OccSensor_x_A", 2, 1},
                                        {"h2s3", kP2, "OccSensor_x_A", 2, 3}};
    const std::vector<Dev> tie = {{"first", kP1, "OccSensor_x_A", 1, 4}, {"second", kP2, "OccSensor_x_A", 1, 4}};
    // Both rows share a program id and versions and differ only in description.
    const std::vector<Dev> two_orders = {{"order1", kP1, "OccSensor_x_A", 1, 1, true, false, "Sensor"},
                                         {"order2", kP1, "OccSensor_x_A", 1, 1, true, false, "Sensor white"}};
    // With the description shared as well, each filter keeps a single row.
    const std::vector<Dev> same_desc = {{"a", kP1, "OccSensor_x_A", 1, 1, true, false, "Same"},
                                        {"b", kP1, "OccSensor_x_A", 1, 1, true, false, "Same"}};
    // Hidden and obsolete rows are left out even with higher versions, and return under no filter
    // or an unknown filter value.
    const std::vector<Dev> hidden = {{"shown", kP1, "OccSensor_x_A", 1, 1},
                                     {"hidden", kP2, "OccSensor_x_A", 9, 9, false},
                                     {"old", kP3, "OccSensor_x_A", 9, 9, true, true}};
    // s1 and s2 share family and variant, so only s2 stays, in s1's place. "other" differs in
    // variant and forms its own group.
    const std::vector<Dev> families = {{"s1", kP1, "OccSensor_1_A", 1, 1},
                                       {"l1", kP2, "LightSens_1_B", 1, 1},
                                       {"s2", kP3, "OccSensor_2_A", 2, 1},
                                       {"other", kP4, "OccSensor_2_C", 1, 1}};
    // For each hardware version the newest software stays, ordered by where that hardware first
    // appears.
    const std::vector<Dev> each_hw = {{"h1s1", kP1, "OccSensor_x_A", 1, 1},
                                      {"h2s1", kP2, "OccSensor_x_A", 2, 1},
                                      {"h1s2", kP3, "OccSensor_x_A", 1, 2}};
    const Case cases[] = {
        {"newest hardware", two_hw, DF_NEWEST_HARDWARE_ONLY, {"hw2"}},
        {"each hardware", two_hw, DF_NEWEST_SOFTWARE_OF_EACH_HARDWARE_ONLY, {"hw1", "hw2"}},
        {"newest sw of newest hw, hw2 first", hw2_first, DF_NEWEST_SOFTWARE_OF_NEWEST_HARDWARE_ONLY, {"h1s5"}},
        {"newest sw of newest hw, hw1 first", hw1_first, DF_NEWEST_SOFTWARE_OF_NEWEST_HARDWARE_ONLY, {"h2s3"}},
        {"tie: the later one", tie, DF_NEWEST_SOFTWARE_OF_EACH_HARDWARE_ONLY, {"second"}},
        {"tie: the first one", tie, DF_NEWEST_HARDWARE_ONLY, {"first", "second"}},
        {"two orders, hw", two_orders, DF_NEWEST_HARDWARE_ONLY, {"order1", "order2"}},
        {"two orders, sw", two_orders, DF_NEWEST_SOFTWARE_OF_NEWEST_HARDWARE_ONLY, {"order1", "order2"}},
        {"two orders, each", two_orders, DF_NEWEST_SOFTWARE_OF_EACH_HARDWARE_ONLY, {"order2", "order1"}},
        {"same description, hw", same_desc, DF_NEWEST_HARDWARE_ONLY, {"a"}},
        {"same description, sw", same_desc, DF_NEWEST_SOFTWARE_OF_NEWEST_HARDWARE_ONLY, {"a"}},
        {"same description, each", same_desc, DF_NEWEST_SOFTWARE_OF_EACH_HARDWARE_ONLY, {"b"}},
        {"hidden and obsolete", hidden, DF_NEWEST_HARDWARE_ONLY, {"shown"}},
        {"no filter lists all", hidden, DF_NO_FILTER, {"shown", "hidden", "old"}},
        {"unknown filter lists all", hidden, static_cast<eDeviceFilter>(7), {"shown", "hidden", "old"}},
        {"families in catalogue order", families, DF_NEWEST_HARDWARE_ONLY, {"s2", "l1", "other"}},
        {"each hardware in order of first occurrence", each_hw,
         DF_NEWEST_SOFTWARE_OF_EACH_HARDWARE_ONLY, {"h1s2", "h2s1"}},
    };
    for (const auto& c : cases) {
        auto catalogue = Catalogue(c.devices);
        EXPECT_EQ(Filtered(*catalogue, c.filter), c.listed) << c.what;
    }
}

// A 12- or 17-character id returns null and shows a critical box naming the software number and
// description; no record is counted.
TEST(DeviceCatalogue, AddRefusesProgramIdsThatAreNot16Characters) {
    auto ui = std::make_shared<forms::ScriptedUi>();
    forms::SetUi(ui);
    auto c = std::make_shared<KD_PlugInDevices>();
    EXPECT_EQ(c->Add("SW1", "O1", "Sensor", "90000C500306"), nullptr);
    EXPECT_EQ(c->Add("SW2", "O2", "Sensor", "90000C5003060A01X"), nullptr);
    ASSERT_EQ(ui->MessageBoxes.size(), 2u);
    EXPECT_EQ(ui->MessageBoxes[0].Prompt, "ProgramId <> 16 chars\r\n\r\nSW1\r\nSensor");
    EXPECT_EQ(ui->MessageBoxes[0].Icon(), forms::msgbox::Critical);
    EXPECT_EQ(c->Count(), 0);
    auto r = c->Add("SW3", "O3", "Sensor", kP1);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(c->Count(), 1);
    forms::SetUi(std::make_shared<forms::ScriptedUi>());
}

// Single lookups return the first match and compare program ids with letter case counting, while
// ItemsByProgramId collects every match.
TEST(DeviceCatalogue, SearchesAndPositions) {
    auto c = Catalogue({{"a", kP1, "Dvt_A", 1, 1}, {"b", kP2, "Dvt_B", 1, 1}, {"c", kP1, "Dvt_C", 1, 1}});
    EXPECT_EQ(c->ItemByProgramId(kP1)->OrderNo, "a");
    EXPECT_EQ(c->ItemBySoftwareNo("SW-b")->OrderNo, "b");
    EXPECT_EQ(c->ItemByDvtIniName("Dvt_C")->OrderNo, "c");
    EXPECT_EQ(c->ItemByProgramId("90000c5003060a01"), nullptr);
    EXPECT_EQ(c->ItemsByProgramId(kP1)->Count(), 2);
    EXPECT_EQ(c->ItemsByProgramId(kP4)->Count(), 0);

    // No filter assigned yet: the filtered list is empty.
    EXPECT_EQ(c->FilteredCount(), 0);
    EXPECT_EQ(c->FilteredItemByProgramId(kP1), nullptr);
    c->Filter(DF_NO_FILTER);
    EXPECT_EQ(c->FilteredCount(), 3);
    EXPECT_EQ(c->FilteredItemsByProgramId(kP1)->Count(), 2);

    // Item counts from 1 to Count; 0, Count+1 and negative indexes raise SubscriptOutOfRange.
    for (int32_t bad : {0, 4, -1}) {
        try {
            c->Item(bad);
            ADD_FAILURE() << bad;
        } catch (const runtime::AutomationError& e) {
            EXPECT_EQ(e.Number, runtime::err::SubscriptOutOfRange);
        }
    }
    EXPECT_THROW(c->FilteredItem(4), runtime::AutomationError);
}

// The view is rebuilt only when the filter changes or a record was added; changing a field on a
// record does not trigger it.
TEST(DeviceCatalogue, FilterIsRebuiltOnlyAfterAChange) {
    auto c = Catalogue({{"a", kP1, "OccSensor_1_A", 1, 1}, {"b", kP2, "OccSensor_1_A", 2, 1}});
    EXPECT_EQ(Filtered(*c, DF_NEWEST_HARDWARE_ONLY), std::vector<std::string>{"b"});
    c->ItemByProgramId(kP2)->Visible = false;
    // Same filter, nothing added: the old list stays.
    EXPECT_EQ(Filtered(*c, DF_NEWEST_HARDWARE_ONLY), std::vector<std::string>{"b"});
    // Adding a hidden row forces the rebuild, which now sees b hidden and keeps a.
    c->Add("SW-c", "c", "c", kP3)->Visible = false;
    EXPECT_EQ(Filtered(*c, DF_NEWEST_HARDWARE_ONLY), std::vector<std::string>{"a"});
    EXPECT_EQ(c->CurrentFilter(), DF_NEWEST_HARDWARE_ONLY);
}

// IncludedProgramIds creates its collection on the first get and returns that same one afterwards,
// and the setter replaces it. A catalogue made on its own gives its records no parent.
TEST(DeviceRecord, IncludedProgramIdsAreMadeOnceAndParentFollowsTheOwner) {
    auto c = Catalogue({{"a", kP1, "Dvt", 1, 1}});
    auto r = c->Item(1);
    auto ids = r->IncludedProgramIds();
    EXPECT_EQ(ids->Count(), 0);
    EXPECT_EQ(r->IncludedProgramIds(), ids);
    auto other = std::make_shared<runtime::Collection>();
    r->IncludedProgramIds(other);
    EXPECT_EQ(r->IncludedProgramIds(), other);
    EXPECT_EQ(r->Parent(), nullptr);
}

}  // namespace
