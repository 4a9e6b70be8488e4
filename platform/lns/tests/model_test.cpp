#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "platform/lns/network_db.h"
#include "platform/lns/tests/network_fixture.h"
#include "platform/store/store.h"
#include "platform/testing/temp_home.h"

namespace {

using lns_testing::ErrorOf;
using lns_testing::FileNetworkTest;
using lns_testing::NetworkTest;

TEST_P(NetworkTest, WalkFromLonMarkObjectReachesDeviceSystemNetworkAndServer) {
    lns::LnsObjectRef current = Lamp();
    EXPECT_EQ(current->ClassId(), 28);
    std::vector<int16_t> classes;
    while (current) {
        classes.push_back(current->ClassId());
        current = current->Parent();
    }
    // LonMark object, its collection, interface, device, devices, subsystem, subsystems,
    // subsystem, subsystems, system, systems, network, networks, server.
    const std::vector<int16_t> expected{28, 29, 16, 7, 8, 5, 6, 5, 6, 3, 4, 1, 2, 0};
    EXPECT_EQ(classes, expected);
}

TEST_P(NetworkTest, ParentsAreTheObjectsTheWalkShouldFind) {
    auto lamp = Lamp();
    auto collection = std::dynamic_pointer_cast<lns::LonMarkObjects>(lamp->Parent());
    ASSERT_TRUE(collection);
    EXPECT_EQ(collection->Count(), 2);
    auto device = std::dynamic_pointer_cast<lns::AppDevice>(collection->Parent()->Parent());
    ASSERT_TRUE(device);
    EXPECT_EQ(device->Name(), "Lamp1");
    auto nv = lamp->NetworkVariables()->Item("nvoLevel");
    EXPECT_EQ(nv->AppDevice()->Name(), "Lamp1");
    auto nv_cp = nv->ConfigProperties()->Item(1);
    EXPECT_EQ(nv_cp->Name(), "nciType");
    EXPECT_EQ(nv_cp->Parent()->Parent()->ClassId(), lns::class_id::NetworkVariable);
}

TEST_P(NetworkTest, CollectionsByPositionIndexAndName) {
    auto lmos = Device("Site.Hall", "Lamp1")->Interface()->LonMarkObjects();
    EXPECT_EQ(lmos->Item(1)->Name(), "Node");
    EXPECT_EQ(lmos->Item(2)->Name(), "Lamp");
    EXPECT_EQ(lmos->ItemByIndex(1)->Name(), "Lamp");
    EXPECT_EQ(lmos->Item("lamp")->Index(), 1);
    EXPECT_EQ(Lamp()->Type(), 3040);

    // Variables of the device in index order; the object's own in theirs.
    auto all = Device("Site.Hall", "Lamp1")->Interface()->NetworkVariables();
    EXPECT_EQ(all->Count(), 3);
    EXPECT_EQ(all->Item(1)->Name(), "nvoStatus");
    EXPECT_EQ(Lamp()->NetworkVariables()->Item(2)->Name(), "nviSwitch");
    EXPECT_EQ(Lamp()->NetworkVariables()->Item(2)->Index(), 2);

    // The device's own properties are not the object's.
    auto own = Device("Site.Hall", "Lamp1")->Interface()->ConfigProperties();
    ASSERT_EQ(own->Count(), 1);
    EXPECT_EQ(own->Item(1)->Name(), "Version");
    EXPECT_EQ(Lamp()->ConfigProperties()->Count(), 3);
}

// A listing reads what a property is in one go for all its members; each must still describe
// itself exactly as the same property fetched alone does, whichever owner it belongs to.
TEST_P(NetworkTest, ListedPropertiesDescribeThemselvesAsOnesFetchedAlone) {
    auto iface = Device("Site.Hall", "Lamp1")->Interface();
    const std::vector<std::pair<const char*, std::shared_ptr<lns::ConfigProperties>>> listings{
        {"the device's own", iface->ConfigProperties()},
        {"an object's", Lamp()->ConfigProperties()},
        {"a variable's", LampNv("nvoLevel")->ConfigProperties()},
    };
    auto described = [](const lns::ConfigProperty& cp) {
        return cp.Name() + " " + std::to_string(cp.Index()) + " " +
               std::to_string(cp.TypeScope()) + "/" + std::to_string(cp.TypeIndex()) + " " +
               std::to_string(cp.Dimension()) + "x" + std::to_string(cp.ElementLength()) + " " +
               cp.FormatSpec() + " " + std::to_string(cp.Parent()->Parent()->ClassId()) + " " +
               cp.AppDevice()->Name() + " = " + cp.Value();
    };
    // In a read set the listing also carries the values, of every size and format.
    for (const bool in_set : {false, true}) {
        SCOPED_TRACE(in_set ? "in a read set" : "outside a read set");
        std::optional<lns::ReadSet> read;
        if (in_set) read.emplace(*network->Db());
        for (const auto& [what, cps] : listings) {
            SCOPED_TRACE(what);
            const auto all = cps->All();
            ASSERT_EQ(static_cast<int32_t>(all.size()), cps->Count());
            for (const auto& cp : all) {
                EXPECT_EQ(described(*cp), described(*cps->Item(cp->Name())));
            }
        }
    }
}

// One handle kept from a listing answers on its own once the others and the collection are gone.
TEST_P(NetworkTest, AHandleKeptFromAListingOutlivesTheRest) {
    std::shared_ptr<lns::ConfigProperty> kept;
    {
        lns::ReadSet read(*network->Db());
        kept = Lamp()->ConfigProperties()->All().at(1);
        EXPECT_EQ(kept->Value(), "1\t2\t3");
        EXPECT_EQ(kept->ElementValue(2), "3");
    }
    EXPECT_EQ(kept->Name(), "Table");
    EXPECT_EQ(kept->Value(), "1\t2\t3");
}

// Another process may change the rows between the listing and the first question about a
// property: each handle still answers for its own row, and one whose row is gone says so, also
// when it was listed in a read set that has ended since. While the read set is open, the rows
// it listed are what the network holds for it.
TEST_F(FileNetworkTest, ListedPropertiesAnswerForTheirOwnRowAfterTheRowsChanged) {
    store::Database other(network->Db()->File());
    const auto all = Lamp()->ConfigProperties()->All();
    ASSERT_EQ(all.size(), 3u);
    other.Exec("DELETE FROM cps WHERE name = 'Levels'");
    EXPECT_EQ(ErrorOf([&] { all[0]->Name(); }), lns::err::ObjectNotFound);
    EXPECT_EQ(all[1]->Name(), "Table");
    EXPECT_EQ(all[2]->Name(), "Name");
    EXPECT_EQ(all[2]->Index(), 3);

    std::vector<std::shared_ptr<lns::ConfigProperty>> listed;
    {
        lns::ReadSet read(*network->Db());
        listed = Lamp()->ConfigProperties()->All();
    }
    ASSERT_EQ(listed.size(), 2u);
    other.Exec("DELETE FROM cps WHERE name = 'Table'");
    EXPECT_EQ(ErrorOf([&] { listed[0]->Name(); }), lns::err::ObjectNotFound);
    EXPECT_EQ(listed[1]->Name(), "Name");
    EXPECT_EQ(listed[1]->Index(), 3);

    lns::ReadSet read(*network->Db());
    const auto last = Lamp()->ConfigProperties()->All();
    ASSERT_EQ(last.size(), 1u);
    other.Exec("DELETE FROM cps WHERE name = 'Name'");
    EXPECT_EQ(last[0]->Name(), "Name");
    EXPECT_EQ(last[0]->Index(), 3);
}

// A listing of variables in a read set carries their whole rows; each listed variable must
// still answer every question exactly as the same variable fetched alone does: monitored or
// not, readable, failing by an injected read failure, or of a device that does not answer.
TEST_P(NetworkTest, ListedVariablesAnswerAsOnesFetchedAlone) {
    auto lamp1 = Device("Site.Hall", "Lamp1");
    auto lamp2 = Device("Site", "Lamp2");
    lns::InjectFault(*lamp1, {lns::FaultKind::NvRead, "nviSwitch", 0});
    lns::SetAnswering(*lamp2, false);
    auto monitored = LampNv("nvoLevel");
    monitored->ChangeBracket(true);
    monitored->SetMonitorTag(41);
    monitored->SetPollInterval(15);
    monitored->SetFormatSpec("HEX");
    monitored->ChangeBracket(false);
    auto answer = [](auto&& read) -> std::string {
        try {
            return read();
        } catch (const runtime::AutomationError& e) {
            return "<" + std::to_string(e.Number) + ">";
        }
    };
    auto described = [&](const lns::NetworkVariable& nv) {
        return nv.Name() + " " + std::to_string(nv.Index()) + " type " +
               std::to_string(nv.TypeId()) + (nv.ChangeableType() ? " changeable " : " ") +
               std::to_string(nv.Length()) + " " + nv.FormatSpec() + " tag " +
               std::to_string(nv.MonitorTag()) + " poll " + std::to_string(nv.PollInterval()) +
               " in " + std::to_string(nv.Parent()->Parent()->ClassId()) + " object " +
               std::to_string(nv.ObjectRow().value_or(-1)) + " of " +
               nv.AppDevice()->Name() + " cps " + std::to_string(nv.ConfigProperties()->Count()) +
               " = " + answer([&] { return nv.Value(); }) + " raw " +
               answer([&] { return nv.RawValue(); });
    };
    for (const bool in_set : {false, true}) {
        SCOPED_TRACE(in_set ? "in a read set" : "outside a read set");
        std::optional<lns::ReadSet> read;
        if (in_set) read.emplace(*network->Db());
        for (const auto& device : {lamp1, lamp2}) {
            auto iface = device->Interface();
            for (const auto& nvs : {iface->NetworkVariables(),
                                    iface->LonMarkObjects()->Item("Lamp")->NetworkVariables()}) {
                SCOPED_TRACE(device->Name() + " " + std::to_string(nvs->Parent()->ClassId()));
                const auto all = nvs->All();
                ASSERT_EQ(static_cast<int32_t>(all.size()), nvs->Count());
                for (const auto& nv : all) EXPECT_EQ(described(*nv), described(*nvs->Item(nv->Name())));
            }
        }
    }
    // What the listing compared against is what the network holds.
    lns::ReadSet read(*network->Db());
    auto listed = Lamp()->NetworkVariables()->All();
    ASSERT_EQ(listed.size(), 2u);
    const std::string lamp = std::to_string(Lamp()->RowId());
    EXPECT_EQ(described(*listed[0]), "nvoLevel 1 type 10 changeable 2 HEX tag 41 poll 15 in 28 object " +
                                         lamp + " of Lamp1 cps 1 = 0005 raw 0\t5");
    EXPECT_EQ(described(*listed[1]), "nviSwitch 2 type 95 2 TYPED tag 0 poll 0 in 28 object " + lamp +
                                         " of Lamp1 cps 0 = <" + std::to_string(lns::err::ReadRefused) +
                                         "> raw <" + std::to_string(lns::err::ReadRefused) + ">");
    const auto own = Device("Site.Hall", "Lamp1")->Interface()->NetworkVariables()->Item("nvoStatus");
    EXPECT_EQ(own->ObjectRow(), std::nullopt);
}

// The properties of all a device's (or template's) variables come in one listing; grouped by
// the variable each names, they must be exactly each variable's own listing: the same
// properties in the same order, the same values and errors, the same parent. Inside a read set
// and outside one, for a device that answers and one that does not.
TEST_P(NetworkTest, PropertiesOfAllVariablesAreEachVariablesOwn) {
    lns::CreateNetwork(*server, "Vars", lns::ParseDescription(R"(subsystem S
template T program=0102030405060708
  device-nv nvoA type=7 length=1
    nv-cp nciA2 size=1 value=2
    nv-cp nciA1 size=1 value=1
  device-nv nvoB type=7 length=1
  object O index=0
    cp Own size=1 value=9
    nv nvoC type=7 length=1
      nv-cp nciC size=2 value=0,3
  object P index=1
    nv nvoD type=7 length=1
      nv-cp nciD1 size=1 value=4
      nv-cp nciD2 size=1 value=5
device D1 template=T subsystem=S
device D2 template=T subsystem=S
)"));
    auto vars = server->Networks()->Item("Vars");
    auto devices = vars->Systems()->Item(1)->Subsystems()->Item("S")->AppDevices();
    lns::SetAnswering(*devices->Item("D2"), false);
    auto shown = [](const lns::ConfigProperty& cp) {
        std::string value;
        try {
            value = cp.Value();
        } catch (const runtime::AutomationError& e) {
            value = "<" + std::to_string(e.Number) + ">";
        }
        auto variable = std::dynamic_pointer_cast<lns::NetworkVariable>(cp.Parent()->Parent());
        return cp.Name() + " " + std::to_string(cp.Index()) + " = " + value + " of " +
               (variable ? variable->Name() : "?");
    };
    const std::vector<std::shared_ptr<lns::DeviceInterface>> interfaces{
        devices->Item("D1")->Interface(), devices->Item("D2")->Interface(),
        vars->Systems()->Item(1)->TemplateLibrary()->DeviceTemplates()->Item("T")->Interface()};
    for (const bool in_set : {false, true}) {
        SCOPED_TRACE(in_set ? "in a read set" : "outside a read set");
        std::optional<lns::ReadSet> read;
        if (in_set) read.emplace(*vars->Db());
        for (const auto& iface : interfaces) {
            const auto together = iface->VariableConfigProperties()->All();
            // By variable row, each variable's properties in listing order.
            std::map<int64_t, std::vector<std::string>> expected, listed;
            for (const auto& nv : iface->NetworkVariables()->All()) {
                for (const auto& cp : nv->ConfigProperties()->All()) {
                    expected[nv->RowId()].push_back(shown(*cp));
                }
            }
            for (const auto& cp : together) {
                ASSERT_TRUE(cp->Row().nv_id);
                listed[*cp->Row().nv_id].push_back(shown(*cp));
            }
            EXPECT_EQ(listed, expected);
            // Each variable's properties lie together.
            EXPECT_TRUE(std::ranges::is_sorted(together, {}, [](const auto& cp) { return *cp->Row().nv_id; }));
            EXPECT_EQ(static_cast<size_t>(iface->VariableConfigProperties()->Count()), together.size());
            EXPECT_EQ(together.size(), 5u);
        }
    }
}

// A variable listed in a read set answers from its row while that read set is open, whatever
// another program writes meanwhile; once it ends, the same handle reads what is there now, also
// inside a later read set, and says so when its row is gone.
TEST_P(NetworkTest, ListedVariablesHoldTheirRowsOnlyWhileTheirReadSetIsOpen) {
    auto other = lns_testing::OpenServer();
    other->Open();
    auto other_lamp1 = other->Networks()->Item("Net")->Systems()->Item(1)->Subsystems()->Item("Site")
                           ->Subsystems()->Item("Hall")->AppDevices()->Item("Lamp1");
    auto other_nv = other_lamp1->Interface()->LonMarkObjects()->Item("Lamp")->NetworkVariables()
                        ->Item("nvoLevel");
    auto state = [](const lns::NetworkVariable& nv) {
        return nv.Value() + " " + nv.FormatSpec() + " tag " + std::to_string(nv.MonitorTag()) +
               " poll " + std::to_string(nv.PollInterval()) + " type " +
               std::to_string(nv.TypeId()) + " length " + std::to_string(nv.Length());
    };
    std::shared_ptr<lns::NetworkVariable> kept;
    {
        lns::ReadSet read(*network->Db());
        kept = Lamp()->NetworkVariables()->All().at(0);
        EXPECT_EQ(state(*kept), "5 UNSIGNED tag 0 poll 0 type 10 length 2");
        other_nv->SetValue("7");
        other_nv->SetTypeIndex(20);
        lns::SetAnswering(*other_lamp1, false);
        EXPECT_EQ(state(*kept), "5 UNSIGNED tag 0 poll 0 type 10 length 2");
    }
    EXPECT_EQ(ErrorOf([&] { kept->Value(); }), lns::err::NotAnswering);
    lns::SetAnswering(*other_lamp1, true);
    EXPECT_EQ(state(*kept), "458752 UNSIGNED tag 0 poll 0 type 20 length 4");
    {
        lns::ReadSet read(*network->Db());
        EXPECT_EQ(state(*kept), "458752 UNSIGNED tag 0 poll 0 type 20 length 4");
    }
    other_nv->SetRawValue("0\t0\t1\t0");
    EXPECT_EQ(kept->RawValue(), "0\t0\t1\t0");
    other->Networks()->Item("Net")->Db()->Sql().Exec("DELETE FROM nvs WHERE name = 'nvoLevel'");
    EXPECT_EQ(ErrorOf([&] { kept->Name(); }), lns::err::ObjectNotFound);
    EXPECT_EQ(ErrorOf([&] { kept->Value(); }), lns::err::ObjectNotFound);
}

// Whether a device's variable reads may fail is asked once per read set: a read failure that
// another program injects or takes away after a read set ended counts in the next one, for the
// variable it names and for no other.
TEST_P(NetworkTest, ReadFailuresChangedBetweenReadSetsCountInTheNext) {
    auto other = lns_testing::OpenServer();
    other->Open();
    auto other_lamp1 = other->Networks()->Item("Net")->Systems()->Item(1)->Subsystems()->Item("Site")
                           ->Subsystems()->Item("Hall")->AppDevices()->Item("Lamp1");
    // The errors of reading each of the Lamp object's variables, as listed in a read set.
    auto errors = [&] {
        lns::ReadSet read(*network->Db());
        std::vector<int32_t> found;
        for (const auto& nv : Lamp()->NetworkVariables()->All()) {
            found.push_back(ErrorOf([&] { nv->Value(); }));
        }
        return found;
    };
    const std::vector<int32_t> none{0, 0};
    EXPECT_EQ(errors(), none);
    lns::InjectFault(*other_lamp1, {lns::FaultKind::NvRead, "nviSwitch", 0});
    EXPECT_EQ(errors(), (std::vector<int32_t>{0, lns::err::ReadRefused}));
    lns::ClearFaults(*other_lamp1);
    EXPECT_EQ(errors(), none);
}

TEST_P(NetworkTest, AbsentItemsRaise) {
    auto lmos = Lamp()->Parent();
    auto collection = std::dynamic_pointer_cast<lns::LonMarkObjects>(lmos);
    for (int32_t position : {0, 3, -1}) {
        EXPECT_EQ(ErrorOf([&] { collection->Item(position); }), lns::err::ObjectNotFound);
    }
    EXPECT_EQ(ErrorOf([&] { collection->Item("Nothing"); }), lns::err::ObjectNotFound);
    EXPECT_EQ(ErrorOf([&] { collection->ItemByIndex(7); }), lns::err::ObjectNotFound);
    EXPECT_EQ(ErrorOf([&] { server->Networks()->Item("Other"); }), lns::err::ObjectNotFound);
}

TEST_P(NetworkTest, DeviceIdentityAndTemplate) {
    auto device = Device("Site.Hall", "Lamp1");
    EXPECT_EQ(device->ProgramId(), "90000C5001020304");
    EXPECT_EQ(device->NeuronId(), "0102030405A6");
    EXPECT_EQ(device->SubnetId(), 2);
    EXPECT_EQ(device->NodeId(), 7);
    EXPECT_EQ(device->Channel()->Name(), "Main");
    EXPECT_EQ(device->DetailInfo()->VersionNumber(), 12);
    EXPECT_EQ(device->State(), lns::device_state::ConfiguredOnline);
    EXPECT_EQ(device->Subsystems()->Item(1)->Path(), "Net.Site.Hall");
    EXPECT_EQ(system->DomainId(), "1A");
    // Two handles of one device agree in their handle; another device's differs.
    const auto lmo_device = Lamp()->AppDevice();
    ASSERT_NE(lmo_device, nullptr);
    EXPECT_EQ(lmo_device->Handle(), device->Handle());
    EXPECT_EQ(lmo_device->Get("Handle").ToInt32(), device->Handle());
    EXPECT_NE(Device("Site", "Lamp2")->Handle(), device->Handle());

    auto templ = device->DeviceTemplate();
    EXPECT_EQ(templ->Name(), "Sensor");
    EXPECT_EQ(templ->ManufacturerText(), "0000C5");
    auto template_lamp = templ->Interface()->LonMarkObjects()->Item("Lamp");
    EXPECT_EQ(template_lamp->AppDevice(), nullptr);
    EXPECT_EQ(system->TemplateLibrary()->DeviceTemplates()->Item(1)->ProgramId(),
              "90000C5001020304");
}

TEST_P(NetworkTest, ServerAnswersVersionAndRemoteFlag) {
    EXPECT_FALSE(server->Version().empty());
    EXPECT_FALSE(server->RemoteFlag());
    server->SetRemoteFlag(true);
    EXPECT_TRUE(server->RemoteFlag());
    EXPECT_EQ(server->Networks()->Names(), std::vector<std::string>{"Net"});
    server->Close();
    EXPECT_EQ(ErrorOf([&] { server->Networks(); }), lns::err::NotOpen);
}

TEST_P(NetworkTest, ExtensionRecordsKeepTypedValues) {
    auto records = Lamp()->Extensions();
    EXPECT_EQ(ErrorOf([&] { records->Item("5183C07-61539_Mode"); }), lns::err::ObjectNotFound);
    auto record = records->Add("5183C07-61539_Mode");
    EXPECT_EQ(ErrorOf([&] { records->Add("5183c07-61539_mode"); }), lns::err::DuplicateName);
    record->SetValue1(int64_t{3});
    record->SetValue2(std::string("text"));
    record->SetValue3(2.5);
    record->SetDescription("mode");

    auto again = Lamp()->Extensions()->Item("5183C07-61539_Mode");
    EXPECT_EQ(std::get<int64_t>(again->Value1()), 3);
    EXPECT_EQ(std::get<std::string>(again->Value2()), "text");
    EXPECT_EQ(std::get<double>(again->Value3()), 2.5);
    EXPECT_EQ(again->Description(), "mode");
    // Records of one object are not another's.
    EXPECT_EQ(Device("Site.Hall", "Lamp1")->Extensions()->Count(), 0);

    again->SetValue1(lns::ExtValue{});
    EXPECT_TRUE(std::holds_alternative<std::monostate>(again->Value1()));
    records->Remove("5183C07-61539_MODE");
    EXPECT_EQ(records->Count(), 0);
    EXPECT_EQ(ErrorOf([&] { records->Remove("5183C07-61539_Mode"); }), lns::err::ObjectNotFound);
}

TEST_P(NetworkTest, ComponentAppsOfSystemTemplateObjectAndServer) {
    auto apps = system->ComponentApps();
    auto app = apps->Add("Configure", "TorvaOccSensor.Application", 28);
    app->SetCommandId(1);
    app->SetDefault(true);
    app->SetDescription("Configure the sensor");
    app->SetVersion("1.0");
    app->SetManufacturerId("000C5");
    auto read = system->ComponentApps()->Item(1);
    EXPECT_EQ(read->Name(), "Configure");
    EXPECT_EQ(read->RegisteredServer(), "TorvaOccSensor.Application");
    EXPECT_EQ(read->ComponentClassId(), 28);
    EXPECT_EQ(read->CommandId(), 1);
    EXPECT_TRUE(read->Default());
    EXPECT_EQ(read->Description(), "Configure the sensor");
    EXPECT_EQ(read->Version(), "1.0");
    EXPECT_EQ(read->ManufacturerId(), "000C5");
    EXPECT_EQ(read->Parent()->Parent()->ClassId(), lns::class_id::System);

    Device("Site.Hall", "Lamp1")->DeviceTemplate()->ComponentApps()->Add("a", "b", 7);
    EXPECT_EQ(Device("Site", "Lamp2")->DeviceTemplate()->ComponentApps()->Count(), 1);
    EXPECT_EQ(Lamp()->ComponentApps()->Count(), 0);

    server->ComponentApps()->Add("Register", "X.Application", 3);
    auto fresh = lns_testing::OpenServer();
    fresh->Open();
    EXPECT_EQ(fresh->ComponentApps()->Item(1)->Name(), "Register");
    EXPECT_EQ(fresh->ComponentApps()->Parent(), fresh);
}

TEST(NetworkFile, NamesMapToFilesStrictly) {
    const std::filesystem::path folder = "/x";
    EXPECT_EQ(lns::NetworkFile(folder, "Demo Net_1"), "/x/Demo Net_1.network");
    EXPECT_EQ(lns::NetworkFile(folder, ".hidden"), "/x/%2Ehidden.network");
    EXPECT_EQ(lns::NetworkFile(folder, "a;b'c"), "/x/a%3Bb%27c.network");
    EXPECT_EQ(lns::NetworkFile(folder, "Büro"), "/x/B%C3%BCro.network");
    for (std::string bad : {std::string(), std::string("."), std::string(".."),
                            std::string("a/b"), std::string("..\\x"), std::string("a\nb"),
                            std::string("a\0b", 3), std::string(201, 'n')}) {
        EXPECT_EQ(ErrorOf([&] { lns::NetworkFile(folder, bad); }), lns::err::BadName) << bad;
    }
}

TEST(Networks, AddListAndOpenByNameInAnyCase) {
    auto server = lns_testing::OpenServer();
    server->Open();
    server->Networks()->Add("Zeta");
    server->Networks()->Add("Alpha 2");
    EXPECT_EQ(server->Networks()->Count(), 2);
    EXPECT_EQ(server->Networks()->Item(1)->Name(), "Alpha 2");
    EXPECT_EQ(server->Networks()->Item("zeta")->Name(), "Zeta");
    EXPECT_EQ(server->Networks()->Item("Zeta")->Systems()->Item(1)->Name(), "Zeta");
    EXPECT_EQ(ErrorOf([&] { server->Networks()->Add("Zeta"); }), lns::err::DuplicateName);
}

// Files in the folder that no network name maps to are not networks: listing them would offer
// a network that cannot be opened.
TEST(Networks, StrayFilesAreNotListedAndAVanishedFolderRaises) {
    testing_support::TempDir folder;
    auto server = lns::ObjectServer::Create(folder.path());
    server->Open();
    server->Networks()->Add("Real");
    for (const char* stray : {"a%41.network", "%2F.network", "x%4.network", "%2e.network",
                              "B%c3%bcro.network", ".network", "notes.txt"}) {
        std::ofstream(folder.path() / stray) << "x";
    }
    std::filesystem::create_directory(folder.path() / "Dir.network");
    EXPECT_EQ(server->Networks()->Names(), std::vector<std::string>{"Real"});
    EXPECT_EQ(server->Networks()->Item(1)->Name(), "Real");

    auto gone = lns::ObjectServer::Create(folder.path() / "sub");
    std::filesystem::create_directory(folder.path() / "sub");
    gone->Open();
    std::filesystem::remove(folder.path() / "sub");
    EXPECT_EQ(ErrorOf([&] { gone->Networks()->Count(); }), lns::err::NotOpen);
    // A folder that cannot be made is the server's error too.
    EXPECT_EQ(ErrorOf([&] { lns::ObjectServer::Create(folder.path() / "notes.txt" / "lns"); }),
              lns::err::NotOpen);
}

}  // namespace

namespace {

using lns_testing::FileNetworkTest;
using lns_testing::NetworkTest;

// The walk a caller makes by name, without knowing the classes.
TEST_P(NetworkTest, LateBoundCallersReachMembersByName) {
    std::shared_ptr<automation::Dispatch> current = Lamp();
    std::vector<int32_t> found;
    while (current) {
        const int32_t id = current->Get("classid").ToInt32();
        if (id == 7 || id == 3 || id == 1) found.push_back(id);
        current = runtime::ObjectAs<automation::Dispatch>(current->Get("Parent"));
    }
    EXPECT_EQ(found, (std::vector<int32_t>{7, 3, 1}));

    auto lmo = Lamp();
    auto cps = runtime::ObjectAs<automation::Dispatch>(lmo->Get("ConfigProperties"));
    EXPECT_EQ(cps->Get("Count").ToInt32(), 3);
    auto levels = runtime::ObjectAs<automation::Dispatch>(cps->Get("Item", {runtime::Variant("Levels")}));
    levels->Let("FormatSpec", runtime::Variant("RAW"));
    EXPECT_EQ(levels->Get("Value").ToString(), "12\t200\t7");
    auto first = runtime::ObjectAs<automation::Dispatch>(cps->Get("Item", {runtime::Variant(int32_t{1})}));
    EXPECT_EQ(first->Get("Name").ToString(), "Levels");
    auto device = runtime::ObjectAs<automation::Dispatch>(
        runtime::ObjectAs<automation::Dispatch>(lmo->Get("Parent"))->Get("Parent"));
    EXPECT_EQ(runtime::ObjectAs<automation::Dispatch>(device->Get("Parent"))->Get("ClassId").ToInt32(), 7);
    EXPECT_THROW(lmo->Get("NoSuchMember"), runtime::AutomationError);
    EXPECT_THROW(lmo->Let("Name", runtime::Variant("x")), runtime::AutomationError);
}

// Callers that go by dispatch number: the server's remote flag is 9, a collection's default
// member (0) is Item, and extension records are reached and created by 6 and 4, their values by
// 4, 5 and 6.
TEST_P(NetworkTest, FixedDispatchIdsReachTheirMembers) {
    EXPECT_EQ(server->IdOfName("RemoteFlag"), 9);
    EXPECT_FALSE(server->Get(9).ToBool());
    server->SetRemoteFlag(true);
    EXPECT_TRUE(server->Get(9).ToBool());

    auto cps = Lamp()->ConfigProperties();
    auto byDefault = runtime::ObjectAs<automation::Dispatch>(cps->Get(0, {runtime::Variant("Levels")}));
    EXPECT_EQ(byDefault->Get("Name").ToString(), "Levels");

    auto records = Lamp()->Extensions();
    const runtime::Variant key("5183C07-61539_Tasks");
    EXPECT_THROW(records->Get(6, {key}), runtime::AutomationError);
    auto record = runtime::ObjectAs<automation::Dispatch>(records->Get(4, {key}));
    ASSERT_TRUE(record);
    EXPECT_THROW(records->Get(4, {key}), runtime::AutomationError);

    // A value never set raises its own number, so a reader can tell it from an empty text.
    try {
        record->Get(4);
        ADD_FAILURE() << "an unset value was read";
    } catch (const runtime::AutomationError& e) {
        EXPECT_EQ(e.Number, lns::err::ValueNotSet);
    }
    record->Let(4, runtime::Variant("0\xc2\xab"));
    record->Let(5, runtime::Variant(int32_t{7}));
    record->Let(6, runtime::Variant(2.5));
    auto again = runtime::ObjectAs<automation::Dispatch>(records->Get(6, {key}));
    EXPECT_EQ(again->Get(4).ToString(), "0\xc2\xab");
    EXPECT_EQ(again->Get("Value2").kind(), runtime::Variant::Kind::Long);
    EXPECT_EQ(again->Get(5).ToInt32(), 7);
    EXPECT_EQ(again->Get(6).ToDouble(), 2.5);
    EXPECT_EQ(std::get<std::string>(records->Item(key.ToString())->Value1()), "0\xc2\xab");
    records->Call("Remove", {key});
    EXPECT_EQ(records->Count(), 0);
    EXPECT_THROW(server->Get(7), runtime::AutomationError);
}

INSTANTIATE_TEST_SUITE_P(Backends, NetworkTest,
                         testing::Values(lns_testing::Backend::File, lns_testing::Backend::Server),
                         lns_testing::BackendName);

}  // namespace
