/*
 * Tests the VQ_IniFil queries that match plug-in INI entries against the devices and device
 * templates of an LNS network. The fixture opens an object server and builds a network named Net
 * from the sensors.lnsnet description. It keeps the AppDevices of subsystem Site and the system's
 * device templates, which each test hands to a reader of a plug-in fixture. The cases cover
 * LonMark object checks through the 1.0 and 2.0 registration lists, device checks, and template
 * indexes. They also cover table look-ups by a template's program id, caches that must not outlive
 * their file, and late-bound calls with out arguments.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "libs/inifile/tests/ini_fixtures.h"
#include "libs/inifile/vq_inifil.h"
#include "platform/lns/description.h"
#include "platform/lns/lns.h"
#include "platform/runtime/collection.h"
#include "platform/testing/temp_home.h"

using namespace ini_fixtures;

namespace {

// The devices of tests/data/sensors.lnsnet in a network of their own.
class LnsQueries : public ::testing::Test {
protected:
    // The server is opened before the network is created in it; item 1 of the network's systems is
    // the one whose lists are kept.
    void SetUp() override {
        server_ = lns::ObjectServer::Create();
        server_->Open();
        lns::CreateNetwork(*server_, "Net", lns::ParseDescription(ReadText(DataPath("sensors.lnsnet"))));
        auto system = server_->Networks()->Item("Net")->Systems()->Item(1);
        devices_ = system->Subsystems()->Item("Site")->AppDevices();
        templates_ = system->TemplateLibrary()->DeviceTemplates();
    }

    // Name look-ups into the lists SetUp keeps.
    std::shared_ptr<lns::AppDevice> Device(const std::string& name) { return devices_->Item(name); }
    std::shared_ptr<lns::DeviceTemplate> Template(const std::string& name) { return templates_->Item(name); }

    struct Found {
        bool supported = false;
        std::string device, object;
    };
    // Runs the 1.0 or 2.0 check and reports the device and object handed back through the out
    // references; a name stays empty when its reference stays null.
    Found CheckLmos(VQ_IniFil& reader, const std::string& device, const std::string& object, bool only20) {
        lns_access::DeviceRef dev;
        lns_access::LonMarkObjectsRef lmos;
        lns_access::LonMarkObjectRef lmo;
        Found f;
        f.supported = only20 ? reader.VqIniCheckLmos20(devices_, device, object, dev, lmos, lmo)
                             : reader.VqIniCheckLmos10(devices_, device, object, dev, lmos, lmo);
        if (dev) f.device = dev->Name();
        if (lmo) f.object = lmo->Name();
        return f;
    }

    std::shared_ptr<lns::ObjectServer> server_;
    std::shared_ptr<lns::AppDevices> devices_;
    std::shared_ptr<lns::DeviceTemplates> templates_;
};

TEST_F(LnsQueries, LonMarkObjectChecksGoThroughBothRegistrationLists) {
    struct Case {
        const char* device;
        const char* object;
        bool only20;
        bool supported;
        const char* why;
    };
    // A 1.0 registration entry number is one more than the object index: entry 1 is index 0, entry
    // 4 is index 3. The 1.0 check also consults the 2.0 list, while only20 limits a check to the
    // 2.0 list alone.
    const Case cases[] = {
        {"Sensor1", "Extra", false, true, "1.0 entry 4 is the object of index 3"},
        {"Sensor1", "Node", false, true, "1.0 entry 1 is index 0"},
        {"Sensor1", "Occ", false, true, "not in 1.0; 2.0 lists 2 for OccA"},
        {"Sensor1", "Extra", true, false, "2.0 alone lists only 2 and 3 for OccA"},
        {"Sensor2", "Light", false, true, "the quoted entry \" 3\" is still read..."},
        {"Sensor2", "Fifth", false, false, "... but ends the list before 5; 2.0 lists 1 and 4"},
        {"Sensor2", "Extra", false, true, "2.0 lists 4 for OccB"},
        {"Foreign1", "Light", false, false, "a program id of no template"},
        {"Nobody", "Node", false, false, "no such device"},
    };
    auto reader = ReaderOf(DataPath("plugin_rules.ini"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const Found f = CheckLmos(*reader, c.device, c.object, c.only20);
        EXPECT_EQ(f.supported, c.supported);
        // Device and object names are compared only in the supported cases.
        if (c.supported) {
            EXPECT_EQ(f.device, c.device);
            EXPECT_EQ(f.object, c.object);
        }
    }
}

TEST_F(LnsQueries, ARegistrationEntryThatIsNoPlainIntegerIsAnError) {
    testing_support::TempDir dir;
    // A one-template plug-in whose single 1.0 registration entry reads 2x.
    WriteText(dir.path() / "p.ini",
              "[Device Templates 1.0]\nDeviceTemplate_1=9FFFFF0500000401,A,a.xif\n"
              "[LNS Registration 1.0 :DeviceTemplate_1]\nLNS_Reg_1=2x\n");
    auto reader = ReaderOf((dir.path() / "p.ini").string());
    // 2x is not a plain integer, so the check raises 13 instead of reading it as 2.
    EXPECT_EQ(ErrorNumberOf([&] { CheckLmos(*reader, "Sensor1", "Occ", false); }), 13);
}

TEST_F(LnsQueries, DeviceChecksFindDevicesOfThePlugInsTemplates) {
    auto rules = ReaderOf(DataPath("plugin_rules.ini"));
    lns_access::DeviceRef device;
    // The device found is handed back through the out reference.
    EXPECT_TRUE(rules->VqIniCheckDevs10(devices_, "Sensor1", device));
    EXPECT_EQ(device->Name(), "Sensor1");
    // The walk ends with a look-up for the empty program id, which must not match any device.
    EXPECT_FALSE(rules->VqIniCheckDevs10(devices_, "Foreign1", device));
    // The 2.0 names of this file are DeviceTemplate_1, DeviceTemplate_2 and OccB.
    EXPECT_TRUE(rules->VqIniCheckDevs20(devices_, "Sensor2", device));
    EXPECT_FALSE(rules->VqIniCheckDevs20(devices_, "Sensor1", device));

    auto only20 = ReaderOf(DataPath("plugin_20only.ini"));
    // A file with only 2.0 entries still lets the 1.0 device check find Sensor1.
    EXPECT_TRUE(only20->VqIniCheckDevs10(devices_, "Sensor1", device));
}

TEST_F(LnsQueries, TheTemplateIndexOfADevice) {
    // Sensor2's template is entry 2, the 2.0-only file also counts Sensor1's as 2, and a device of
    // no listed template gives -1.
    EXPECT_EQ(ReaderOf(DataPath("plugin_rules.ini"))->VqIniGetDvtIndex10(*Device("Sensor2")), 2);
    EXPECT_EQ(ReaderOf(DataPath("plugin_20only.ini"))->VqIniGetDvtIndex10(*Device("Sensor1")), 2);
    EXPECT_EQ(ReaderOf(DataPath("plugin_rules.ini"))->VqIniGetDvtIndex10(*Device("Foreign1")), -1);
}

TEST_F(LnsQueries, TableLookupsTakeTheProgramIdOfTheTemplate) {
    auto reader = ReaderOf(DataPath("plugin_lookup.ini"));
    // The trailing blank is part of the table name as every look-up here passes it.
    const std::string table = "TORVA OccupancySensor CPs 1.0 ";
    const auto occA = Template("OccA");
    // The 1.0 and 2.0 look-ups of one key can differ: OccIndicator reads 5 through 1.0 and 99
    // through 2.0.
    EXPECT_EQ(reader->VqIniGetCpIndex10("OccIndicator", table, *occA), 5);
    EXPECT_EQ(reader->VqIniGetNvIndex10("Delegated", table, *occA), 11);
    EXPECT_EQ(reader->VqIniGetXIndex10("OccIndicator", table, *occA, 2), 2);
    // A string look-up returns the whole value, comma included.
    EXPECT_EQ(reader->VqIniGetString10("Text", table, *occA), "hello, world");
    EXPECT_EQ(reader->VqIniGetCpIndex20("OccIndicator", table, *occA), 99);
    EXPECT_EQ(reader->VqIniGetNvIndex20("Only20", table, *occA), 12);
    EXPECT_EQ(reader->VqIniGetXIndex20("Tabled", "Settings", *occA, 2), 32);
    EXPECT_EQ(reader->VqIniGetString20("OccIndicator", table, *occA), "99");
    // A template whose program id no entry names gives -1.
    EXPECT_EQ(reader->VqIniGetCpIndex10("OccIndicator", table, *Template("Foreign")), -1);
}

// The reader keeps each template's program id and the program-id -> template-name map; neither
// may answer for another network's template that has the same row, nor outlive the file name
// (and the device-template file it names).
TEST_F(LnsQueries, CachedLookUpsByTemplateKeepToTheirTemplateAndFile) {
    testing_support::TempDir dir;
    const std::string table = "TORVA OccupancySensor CPs 1.0 ";
    // Another network whose first template, the same row as OccA here, is an OccB.
    lns::CreateNetwork(*server_, "Other",
                       lns::ParseDescription("template B program=9FFFFF0500000402\n"));
    auto other = server_->Networks()
                     ->Item("Other")
                     ->Systems()
                     ->Item(1)
                     ->TemplateLibrary()
                     ->DeviceTemplates()
                     ->Item(1);
    ASSERT_EQ(other->RowId(), Template("OccA")->RowId());
    // The plug-in INI again, naming a device-template file where the two program ids swap names.
    std::string plugin = ReadText(DataPath("plugin_lookup.ini"));
    // 20 is the length of dvt\templates_v3.ini, with its one backslash.
    plugin.replace(plugin.find("dvt\\templates_v3.ini"), 20, "swapped.ini");
    std::ofstream(dir.path() / "plugin.ini", std::ios::binary) << plugin;
    std::string swapped = ReadText(DataPath("dvt/templates_v3.ini"));
    // 21 is the length of OccA=9FFFFF0500000401: four letters, the equals sign and the
    // 16-character id.
    swapped.replace(swapped.find("OccA=9FFFFF0500000401"), 21, "OccB=9FFFFF0500000401");
    swapped.replace(swapped.find("OccB=9FFFFF0500000402"), 21, "OccA=9FFFFF0500000402");
    std::ofstream(dir.path() / "swapped.ini", std::ios::binary) << swapped;

    for (bool suppressed : {false, true}) {
        SCOPED_TRACE(suppressed);
        auto reader = ReaderOf(DataPath("plugin_lookup.ini"));
        reader->SuppressIniCaching(suppressed);
        for (int round = 0; round < 2; ++round) {  // the second round answers from the caches
            EXPECT_EQ(reader->VqIniGetCpIndex20("OccIndicator", table, *Template("OccA")), 99);
            EXPECT_EQ(reader->VqIniGetCpIndex20("OwnB", table, *Template("OccB")), 21);
            // other shares OccA's row id but carries OccB's program id, so it answers OccB's 21,
            // before and after the caches fill.
            EXPECT_EQ(reader->VqIniGetCpIndex20("OwnB", table, *other), 21);
            EXPECT_EQ(reader->VqIniGetCpIndex20("OccIndicator", table, *Template("OccA")), 99);
        }
        // The new file drops both caches. OccA's program id now names OccB, so OwnB answers 21 for
        // it. other's id now names OccA, so OccIndicator answers 99.
        reader->IniFilename((dir.path() / "plugin.ini").string());
        EXPECT_EQ(reader->VqIniGetCpIndex20("OwnB", table, *Template("OccA")), 21);
        EXPECT_EQ(reader->VqIniGetCpIndex20("OccIndicator", table, *other), 99);
    }
}

TEST_F(LnsQueries, SectionLinesOfATemplateFallBackOnceToItsSubstitute) {
    auto reader = ReaderOf(DataPath("plugin_lookup.ini"));
    const std::string table = "TORVA OccupancySensor CPs 1.0 ";
    // OccA has its own table of four lines.
    EXPECT_EQ(reader->GetSectionValuesExByDvT(table, *Template("OccA"))->size(), 4u);
    // OccC is "OccNoNeuron", which has no table: its substitute OccB's lines are answered.
    EXPECT_EQ(*reader->GetSectionValuesExByDvT(table, *Template("OccC")), TextList{"OwnB=21"});
    // A template that no entry names answers an empty list, not null.
    EXPECT_TRUE(reader->GetSectionValuesExByDvT(table, *Template("Foreign"))->empty());
}

TEST_F(LnsQueries, MembersAreReachedLateBoundWithTheirObjectsAndOutArguments) {
    using runtime::Variant;
    std::shared_ptr<VQ_IniFil> reader = std::make_shared<VQ_IniFil>();
    const auto ini = automation::DispatchOf(Variant(reader));
    ini->Let("IniFilename", Variant(DataPath("plugin_rules.ini")));
    // Slot 1 reads back the file name just let.
    EXPECT_EQ(ini->Get(1).ToString(), DataPath("plugin_rules.ini"));

    // The last three slots are empty Variants, which the call fills with the device, its LonMark
    // object list and the object.
    std::vector<Variant> check{Variant(devices_), Variant("Sensor1"), Variant("Extra"), Variant(),
                               Variant(), Variant()};
    EXPECT_TRUE(ini->Call("VqIniCheckLmos10", check).ToBool());
    EXPECT_EQ(runtime::ObjectAs<lns::AppDevice>(check[3])->Name(), "Sensor1");
    EXPECT_NE(runtime::ObjectAs<lns::LonMarkObjects>(check[4]), nullptr);
    EXPECT_EQ(runtime::ObjectAs<lns::LonMarkObject>(check[5])->Name(), "Extra");

    std::vector<Variant> entry{Variant(int16_t{2}), Variant(), Variant()};  // the XIF name left out
    ini->Call("VqIniReadDvTEntry10", entry);
    EXPECT_EQ(entry[1].ToString(), "9FFFFF0500000402");
    EXPECT_EQ(entry[2].ToString(), "B");
    EXPECT_EQ(ini->Call("VqIniGetDvtIndex10", {Variant(Device("Sensor2"))}).ToInt16(), 2);

    // Outputs the caller leaves out are not written; those passed are.
    std::vector<Variant> neuron{Variant("OccA"), Variant::Missing(), Variant(), Variant()};
    EXPECT_TRUE(ini->Call("VqIniGetNeuronInfosByDvtName30", neuron).ToBool());
    EXPECT_TRUE(neuron[1].IsMissing());
    // The two outputs passed are written with 14 and 17.
    EXPECT_EQ(neuron[2].ToInt16(), 14);
    EXPECT_EQ(neuron[3].ToInt16(), 17);

    // By slot number, OccB answers a two-item number list whose second item is 4.
    const auto numbers = runtime::ObjectAs<runtime::Collection>(ini->Call(32, {Variant("OccB")}));
    ASSERT_NE(numbers, nullptr);
    ASSERT_EQ(numbers->Count(), 2);
    EXPECT_EQ(numbers->Item(2).ToInt32(), 4);
    // An unknown program id answers Nothing rather than an empty collection.
    EXPECT_TRUE(ini->Call("VqIniGetAvailableProgIdsForCpTransfer10", {Variant("UNKNOWN")}).ToObject() == nullptr);

    ini->Let("IniFilename", Variant(DataPath("plugin_lookup.ini")));
    const std::string table = "TORVA OccupancySensor CPs 1.0 ";
    // By slot number, with the table name given as the key: no such entry, so -1.
    EXPECT_EQ(ini->Call(30, {Variant(table), Variant(table), Variant(Template("OccA"))}).ToInt16(), -1);
    EXPECT_EQ(ini->Call("VqIniGetCpIndex20", {Variant("OccIndicator"), Variant(table), Variant(Template("OccA"))}).ToInt16(), 99);
    EXPECT_EQ(ini->Call("VqIniGetXIndex20", {Variant("Tabled"), Variant("Settings"), Variant(Template("OccA")), Variant(int16_t{2})}).ToInt16(), 32);
    // Slot 42 sets the flag that SuppressIniCaching then reads back on the same object.
    ini->Let(42, Variant(true));
    EXPECT_TRUE(reader->SuppressIniCaching());

    // A template that is Nothing, or an object of another class, is the caller's error.
    EXPECT_EQ(ErrorNumberOf([&] { ini->Call("VqIniGetCpIndex20", {Variant("X"), Variant(table), Variant(nullptr)}); }), 91);
    EXPECT_EQ(ErrorNumberOf([&] { ini->Call("VqIniGetCpIndex20", {Variant("X"), Variant(table), Variant(devices_)}); }), 13);
    // Leaving out the template argument raises 450.
    EXPECT_EQ(ErrorNumberOf([&] { ini->Call("VqIniGetCpIndex20", {Variant("X"), Variant(table)}); }), 450);
}

}  // namespace
