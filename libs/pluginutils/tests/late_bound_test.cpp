/*
 * Drives the plug-in utility classes only through automation, as a script would: objects are
 * created by ProgID and reached with Let, Set, Get and Call by member name. The fixture installs a
 * ScriptedUi, which records message boxes instead of showing them, and registers the classes
 * twice. The tests cover the creatable classes and their properties, which ProgIDs cannot be
 * created, and the walk from the root through its lists to device and plug-in records. They also
 * cover round trips of every record property and the errors raised for bad indexes, missing
 * arguments, read-only or write-only members and unknown names.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "libs/pluginutils/classes.h"
#include "libs/pluginutils/tests/catalogue_fixture.h"
#include "platform/automation/class_table.h"
#include "platform/automation/dispatch.h"
#include "platform/forms/scripted_ui.h"
#include "platform/runtime/collection.h"
#include "platform/testing/error_of.h"

namespace {

using automation::Dispatch;
using automation::DispatchOf;
using runtime::Variant;
using testing_support::ErrorOf;

// Clients of the library reach it by ProgID and member names only, as a script would.
class LateBoundLibrary : public ::testing::Test {
protected:
    // A fresh ScriptedUi for each test starts its MessageBoxes record empty, which the last test
    // relies on when it counts them.
    void SetUp() override {
        ui = std::make_shared<forms::ScriptedUi>();
        forms::SetUi(ui);
        RegisterPlugInUtilsClasses();
        RegisterPlugInUtilsClasses();  // a second registration changes nothing
    }
    // Installs yet another fresh UI, so this test's recorder is not left in place for later tests.
    void TearDown() override { forms::SetUi(std::make_shared<forms::ScriptedUi>()); }

    static std::shared_ptr<Dispatch> Create(const char* prog_id) {
        // The created object is wrapped in a Variant so that DispatchOf can give its by-name
        // interface.
        return DispatchOf(Variant(automation::CreateObject(prog_id)));
    }
    // The catalogue root after a refresh of the (empty) registry catalogue.
    static std::shared_ptr<Dispatch> RefreshedRoot() {
        auto root = Create("KD_PlugInUtils.KD_AvtPlugIns");
        root->Call("RefreshDeviceList");
        return root;
    }

    std::shared_ptr<forms::ScriptedUi> ui;
};

// Compares object identity, not contents; a Variant that holds no object never matches.
bool SameObject(const Variant& a, const std::shared_ptr<Dispatch>& b) {
    return a.IsObject() && a.ToObject() == b;
}

// Tells an object Variant holding null, a script's Nothing, apart from an empty Variant, which is
// not an object at all.
bool IsNothing(const Variant& value) { return value.IsObject() && value.ToObject() == nullptr; }

TEST_F(LateBoundLibrary, CreatableClassesAnswerByName) {
    // The steps run in order against one shared object per ProgID, so a value set by Let is what a
    // later Get on the same ProgID reads.
    enum class Kind { Let, Get, Call };
    struct Step {
        const char* prog_id;
        Kind kind;
        const char* member;
        Variant value;  // what Let assigns, or what Get and Call must give
    };
    // The second step reads "regresult" in lower case, so member names match without regard to
    // case. A fresh root must answer PlugIns, PlugInDevices and Network equal to Variant(nullptr).
    // The enable state must read false, true after KdRxtSupportEnable, and false again after
    // KdRxtSupportDisable.
    const Step steps[] = {
        {"KD_PlugInUtils.cRegResult", Kind::Let, "RegResult", Variant(int16_t{-37})},
        {"KD_PlugInUtils.cRegResult", Kind::Get, "regresult", Variant(int16_t{-37})},
        {"KD_PlugInUtils.KD_AvtPlugIns", Kind::Get, "PlugIns", Variant(nullptr)},
        {"KD_PlugInUtils.KD_AvtPlugIns", Kind::Get, "PlugInDevices", Variant(nullptr)},
        {"KD_PlugInUtils.KD_AvtPlugIns", Kind::Let, "KdAvtPlugInLanguage", Variant(int16_t{1000})},
        {"KD_PlugInUtils.KD_AvtPlugIns", Kind::Get, "KdAvtPlugInLanguage", Variant(int16_t{1000})},
        {"KD_PlugInUtils.KD_AvtPlugIns", Kind::Call, "KdUpdatePlugInRegIfNecessary", Variant()},
        {"KD_PlugInUtils.KD_AvtPlugIns", Kind::Get, "Network", Variant(nullptr)},
        {"KD_PlugInUtils.cRxtSupport", Kind::Call, "KdRxtSupportEnabled", Variant(false)},
        {"KD_PlugInUtils.cRxtSupport", Kind::Call, "KdRxtSupportEnable", Variant()},
        {"KD_PlugInUtils.cRxtSupport", Kind::Call, "KdRxtSupportEnabled", Variant(true)},
        {"KD_PlugInUtils.cRxtSupport", Kind::Call, "KdRxtRemoveKivonPlugInRegEntries", Variant()},
        {"KD_PlugInUtils.cRxtSupport", Kind::Call, "KdRxtSupportDisable", Variant()},
        {"KD_PlugInUtils.cRxtSupport", Kind::Call, "KdRxtSupportEnabled", Variant(false)},
    };
    // Objects are created lazily, on the first step that names their ProgID.
    std::map<std::string, std::shared_ptr<Dispatch>> objects;
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.prog_id) + " " + step.member);
        // operator[] inserts an empty pointer for an unseen ProgID, which the next line fills.
        auto& object = objects[step.prog_id];
        if (!object) object = Create(step.prog_id);
        switch (step.kind) {
            case Kind::Let: object->Let(step.member, step.value); break;
            case Kind::Get: EXPECT_TRUE(object->Get(step.member) == step.value); break;
            case Kind::Call: EXPECT_TRUE(object->Call(step.member) == step.value); break;
        }
    }
    // The language went to the registry, where every root reads it.
    EXPECT_EQ(catalogue_fixture::Get(catalogue_fixture::kK + "\\Options", "Language"), "1000");
    // Each object that was created must raise kNotSupported for a member name it does not have.
    for (const auto& [prog_id, object] : objects) {
        EXPECT_EQ(ErrorOf([&] { object->Get("NoSuchMember"); }), automation::kNotSupported) << prog_id;
    }
    // The lists and records come from the root only.
    for (const char* hidden : {"KD_PlugInUtils.KD_PlugIns", "KD_PlugInUtils.KD_PlugIn",
                               "KD_PlugInUtils.KD_PlugInDevices", "KD_PlugInUtils.KD_PlugInDevice"}) {
        // ErrorOf runs the call and gives the error number it raised; here each of the four list
        // and record ProgIDs must give CannotCreateObject.
        EXPECT_EQ(ErrorOf([&] { automation::CreateObject(hidden); }), runtime::err::CannotCreateObject) << hidden;
    }
}

TEST_F(LateBoundLibrary, RootRefusesObjectsThatAreNoLnsObjects) {
    // Set with an object from this library that is no LNS object must raise TypeMismatch for both
    // ObjectServer and Network. Let on PlugIns must raise kNotSupported. Setting Network to
    // Nothing is accepted and reads back as Nothing.
    auto root = Create("KD_PlugInUtils.KD_AvtPlugIns");
    const Variant other(automation::CreateObject("KD_PlugInUtils.cRegResult"));
    EXPECT_EQ(ErrorOf([&] { root->Set("ObjectServer", other); }), runtime::err::TypeMismatch);
    EXPECT_EQ(ErrorOf([&] { root->Set("Network", other); }), runtime::err::TypeMismatch);
    EXPECT_EQ(ErrorOf([&] { root->Let("PlugIns", Variant(int32_t{1})); }), automation::kNotSupported);
    root->Set("Network", Variant(nullptr));
    EXPECT_TRUE(IsNothing(root->Get("Network")));
}

TEST_F(LateBoundLibrary, WalksFromTheRootToADeviceRecord) {
    auto root = RefreshedRoot();
    auto devices = DispatchOf(root->Get("PlugInDevices"));
    // The device list's Parent is the root itself.
    EXPECT_TRUE(SameObject(devices->Get("Parent"), root));
    EXPECT_EQ(devices->Get("Count").ToInt32(), 0);

    // Add takes software number, order number, description and program id in that order, as the
    // reads further down confirm.
    const Variant added = devices->Call("Add", {Variant("SW-1"), Variant("ORD-1"), Variant("Room unit"),
                                                Variant("9FFFFF0500000001")});
    auto device = DispatchOf(added);
    EXPECT_EQ(devices->Get("Count").ToInt32(), 1);
    // Item indexes are 1-based.
    EXPECT_TRUE(SameObject(devices->Get("Item", {Variant(int32_t{1})}), device));
    EXPECT_TRUE(SameObject(devices->Get("ItemBySoftwareNo", {Variant("SW-1")}), device));
    EXPECT_TRUE(SameObject(devices->Get("ItemByProgramId", {Variant("9FFFFF0500000001")}), device));
    // A lookup that finds nothing gives Nothing rather than raising an error.
    EXPECT_TRUE(IsNothing(devices->Get("ItemByDvtIniName", {Variant("none.ini")})));
    // With filter value 0 the added device is among the filtered items, so the filtered count and
    // lookups see it.
    devices->Let("Filter", Variant(int32_t{0}));
    EXPECT_EQ(devices->Get("FilteredCount").ToInt32(), 1);
    EXPECT_TRUE(SameObject(devices->Get("FilteredItem", {Variant(int32_t{1})}), device));
    EXPECT_TRUE(SameObject(devices->Get("FilteredItemByProgramId", {Variant("9FFFFF0500000001")}), device));
    for (const char* list : {"ItemsByProgramId", "FilteredItemsByProgramId"}) {
        // The plural lookups give a runtime::Collection; here each holds the one matching device.
        const auto found = runtime::ObjectAs<runtime::Collection>(devices->Get(list, {Variant("9FFFFF0500000001")}));
        ASSERT_NE(found, nullptr) << list;
        EXPECT_EQ(found->Count(), 1) << list;
    }

    EXPECT_EQ(device->Get("SoftwareNo").ToString(), "SW-1");
    EXPECT_EQ(device->Get("OrderNo").ToString(), "ORD-1");
    EXPECT_EQ(device->Get("ProgramId").ToString(), "9FFFFF0500000001");
    // A device record's Parent is the root, not the device list.
    EXPECT_TRUE(SameObject(device->Get("Parent"), root));
    const Variant ids = device->Get("IncludedProgramIds");  // made on the first read, then kept
    EXPECT_TRUE(ids == device->Get("IncludedProgramIds"));
    auto replacement = std::make_shared<runtime::Collection>();
    // Set replaces the kept collection, and the next Get gives back the very object that was
    // assigned.
    device->Set("IncludedProgramIds", Variant(replacement));
    EXPECT_EQ(device->Get("IncludedProgramIds").ToObject(), replacement);
}

TEST_F(LateBoundLibrary, WalksFromTheRootToAPlugInRecord) {
    auto root = RefreshedRoot();
    auto plugins = DispatchOf(root->Get("PlugIns"));
    EXPECT_TRUE(SameObject(plugins->Get("Parent"), root));
    // Add takes the plug-in name and the registered server; the file name is left out and reads as
    // empty.
    auto plugin = DispatchOf(plugins->Call("Add", {Variant("Configure"), Variant("Torva.Configure")}));
    EXPECT_EQ(plugins->Get("Count").ToInt32(), 1);
    EXPECT_TRUE(SameObject(plugins->Get("Item", {Variant(int32_t{1})}), plugin));
    EXPECT_TRUE(SameObject(plugins->Get("ItemByRegServer", {Variant("Torva.Configure")}), plugin));
    EXPECT_TRUE(IsNothing(plugins->Get("ItemByRegServer", {Variant("torva.configure")})));  // case counts
    // Unlike a device record, a plug-in record's Parent is its list.
    EXPECT_TRUE(SameObject(plugin->Get("Parent"), plugins));
    EXPECT_EQ(plugin->Get("PlugInName").ToString(), "Configure");
    EXPECT_EQ(plugin->Get("PlugInFilename").ToString(), "");  // the optional third argument
    // A new record is not registered.
    EXPECT_FALSE(plugin->Get("Registered").ToBool());

    // Without a network, registration answers False and the error code, through both doors.
    EXPECT_TRUE(plugin->Call("RegisterInLns") == Variant(false));
    EXPECT_EQ(plugin->Get("RegResult").ToInt16(), -37);
    EXPECT_TRUE(plugins->Call("RegisterAllPlugIns", {Variant(true)}) == Variant(false));

    // Remove takes the same 1-based index as Item.
    plugins->Call("Remove", {Variant(int32_t{1})});
    EXPECT_EQ(plugins->Get("Count").ToInt32(), 0);
}

TEST_F(LateBoundLibrary, RecordsStoreWhatIsAssignedByName) {
    // Each member is assigned by Let and must read back as an equal Variant. The device's version
    // and model numbers take uint8_t values.
    struct Case {
        const char* member;
        Variant value;
    };
    const Case plugin_cases[] = {
        {"PlugInName", Variant("Configure")},  {"PlugInRegName", Variant("Torva Configure")},
        {"RegisteredServer", Variant("Torva.App")}, {"PlugInFilename", Variant("configure")},
        {"PlugInIniFileName", Variant("configure.ini")}, {"CommandId", Variant("1")},
        {"ComponentClassId", Variant("9")},   {"ManufacturerId", Variant("42")},
        {"Scope", Variant("3")},              {"Description", Variant("Configure the device")},
        {"Version", Variant("2.0")},          {"RegResult", Variant(int16_t{5})},
        {"SupportedProgIds", Variant("A,B")}, {"Default", Variant(true)},
    };
    const Case device_cases[] = {
        {"OrderNo", Variant("ORD")},           {"SoftwareNo", Variant("SW")},
        {"Description", Variant("Unit")},      {"ProgramId", Variant("9FFFFF0500000002")},
        {"DeviceTemplateName", Variant("T")},  {"DeviceTemplateIniName", Variant("t.ini")},
        {"XifPath", Variant("t.xif")},         {"SoftwareDocPath", Variant("doc.pdf")},
        {"PlugInsHasToBeInstalled", Variant(true)}, {"Visible", Variant(true)},
        {"HardwareVersion", Variant(uint8_t{3})}, {"SoftwareVersion", Variant(uint8_t{4})},
        {"Obsolete", Variant(true)},           {"NeuronMajorModelNo", Variant(uint8_t{8})},
        {"NeuronMinorModelNo", Variant(uint8_t{2})}, {"NeuronFirmwareVersion", Variant(uint8_t{14})},
        {"SoftwareDocPath_EN", Variant("doc_en.pdf")}, {"Description_EN", Variant("Unit EN")},
    };
    auto root = RefreshedRoot();
    // The plug-in list's Add works with no arguments. The device list's Add gets empty Variants
    // for all but the program id, which must have the expected length for a record to be made.
    auto plugin = DispatchOf(DispatchOf(root->Get("PlugIns"))->Call("Add"));
    auto device = DispatchOf(DispatchOf(root->Get("PlugInDevices"))
                                 ->Call("Add", {Variant(), Variant(), Variant(), Variant("9FFFFF0500000001")}));
    // Pairing each object with a span of its cases lets one loop cover both records.
    const struct {
        std::shared_ptr<Dispatch> object;
        std::span<const Case> cases;
    } records[] = {{plugin, plugin_cases}, {device, device_cases}};
    for (const auto& record : records) {
        for (const auto& c : record.cases) {
            record.object->Let(c.member, c.value);
            EXPECT_TRUE(record.object->Get(c.member) == c.value) << c.member;
        }
    }
    // The wrong value of a byte property is an overflow, not a silently cut number.
    EXPECT_EQ(ErrorOf([&] { device->Let("HardwareVersion", Variant(int32_t{256})); }), runtime::err::Overflow);
    // The failed Let leaves the value 3 assigned earlier.
    EXPECT_EQ(device->Get("HardwareVersion").ToByte(), 3);
}

TEST_F(LateBoundLibrary, CallsOutsideTheListsOrTheMembersRaise) {
    auto root = RefreshedRoot();
    auto devices = DispatchOf(root->Get("PlugInDevices"));
    auto plugins = DispatchOf(root->Get("PlugIns"));
    auto plugin = DispatchOf(plugins->Call("Add"));
    // Each case is a call and the error number it must raise. They run in table order: the first
    // case needs the device list still empty, and only the last case adds a device.
    const struct {
        const char* what;
        std::function<void()> call;
        int32_t error;
    } cases[] = {
        {"device item 1 of 0", [&] { devices->Get("Item", {Variant(int32_t{1})}); }, runtime::err::SubscriptOutOfRange},
        {"plug-in item 2 of 1", [&] { plugins->Get("Item", {Variant(int32_t{2})}); }, runtime::err::SubscriptOutOfRange},
        {"remove 0", [&] { plugins->Call("Remove", {Variant(int32_t{0})}); }, runtime::err::SubscriptOutOfRange},
        {"item without index", [&] { plugins->Get("Item"); }, automation::kWrongArguments},
        {"filter outside the enumeration", [&] { devices->Let("Filter", Variant(int32_t{4})); }, runtime::err::InvalidCall},
        {"filter is write-only", [&] { devices->Get("Filter"); }, automation::kNotSupported},
        {"registered is read-only", [&] { plugin->Let("Registered", Variant(true)); }, automation::kNotSupported},
        {"unknown record member", [&] { plugin->Get("Templates"); }, automation::kNotSupported},
        {"unknown list member", [&] { devices->Call("Clear"); }, automation::kNotSupported},
        {"template import without templates", [&] {
             // AddDeviceTemplateToLNS receives a string where a templates object is expected and
             // must raise ObjectNotSet.
             auto device = DispatchOf(devices->Call("Add", {Variant(), Variant(), Variant(), Variant("9FFFFF0500000001")}));
             device->Call("AddDeviceTemplateToLNS", {Variant("templates")});
         }, runtime::err::ObjectNotSet},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.call), c.error) << c.what;

    // A program id of another length adds nothing and says why.
    EXPECT_TRUE(IsNothing(devices->Call("Add", {Variant("SW"), Variant("ORD"), Variant("Unit"), Variant("123")})));
    // The rejected Add shows exactly one message box, recorded by the ScriptedUi.
    EXPECT_EQ(ui->MessageBoxes.size(), 1u);
    // The one device counted is the one added by the last case in the table.
    EXPECT_EQ(devices->Get("Count").ToInt32(), 1);
}

}  // namespace
