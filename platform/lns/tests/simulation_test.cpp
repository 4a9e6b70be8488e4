/*
 * Tests the device simulation that stands behind a network's devices. A device can be made silent,
 * or can be given stored faults that fail one kind of access, optionally for one named object and
 * with an error number of its own. Faults stay with the device they were injected into and never
 * reach a second device or the device's template. Application image loading runs in two steps,
 * LoadApplicationImage and then FinishApplicationLoad, plus CancelApplicationLoad, which gives
 * back the device state from before the load. Each step is refused with its own error number for
 * bad files, a wrong program or template, a missing neuron id, an off-net network, a silent device
 * or an injected fault.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/lns/simulation.h"
#include "platform/lns/tests/network_fixture.h"
#include "platform/testing/error_of.h"

namespace {

using lns_testing::ErrorOf;
using lns_testing::InChild;
using lns_testing::NetworkTest;

// The first Test succeeds because the device still answers; the handles below are fetched before
// it goes silent.
TEST_P(NetworkTest, ADeviceNotAnsweringFailsItsTestAndEveryValueAccess) {
    auto device = Device("Site.Hall", "Lamp1");
    device->Test(4);
    auto cp = LampCp("Levels");
    auto nv = LampNv("nviSwitch");

    // Set by another process, as lnsnet does.
    ASSERT_EQ(InChild([] {
                  // Silence is set in a child through its own connection, so the parent's existing
                  // handles must pick it up from the shared network.
                  auto other = lns_testing::OpenServer();
                  other->Open();
                  auto dev = other->Networks()->Item("Net")->Systems()->Item(1)->Subsystems()
                                 ->Item("Site")->Subsystems()->Item("Hall")->AppDevices()->Item("Lamp1");
                  lns::SetAnswering(*dev, false);
                  return 0;
              }),
              0);

    // Every call that reaches the device must fail with NotAnswering; the label names the failing
    // call in the message.
    const std::vector<std::pair<const char*, std::function<void()>>> calls{
        {"test", [&] { device->Test(4); }},
        {"state", [&] { device->State(); }},
        {"firmware", [&] { device->DetailInfo()->VersionNumber(); }},
        {"cp read", [&] { cp->Value(); }},
        {"cp element read", [&] { cp->ElementValue(0); }},
        {"cp write", [&] { cp->SetValue("1\t2\t3"); }},
        {"cp element write", [&] { cp->SetElementValue(0, "1"); }},
        {"nv read", [&] { nv->Value(); }},
        {"nv raw read", [&] { nv->RawValue(); }},
        {"nv write", [&] { nv->SetValue("50.0 1"); }},
        {"field read", [&] { nv->Field("value")->Value(); }},
        {"field write", [&] { nv->Field("value")->SetValue("1"); }},
    };
    for (const auto& [what, call] : calls) {
        EXPECT_EQ(ErrorOf(call), lns::err::NotAnswering) << what;
    }
    // What the device is, the database still knows.
    EXPECT_EQ(device->Name(), "Lamp1");
    EXPECT_EQ(device->NeuronId(), "0102030405A6");
    // The other device is not affected.
    Device("Site", "Lamp2")->Test(4);

    // The property write refused while the device was silent left the stored value "12\t200\t7"
    // unchanged.
    lns::SetAnswering(*device, true);
    cp->SetFormatSpec("RAW");
    EXPECT_EQ(cp->Value(), "12\t200\t7");
}

TEST_P(NetworkTest, InjectedFailuresHitTheirKindAndObjectOnly) {
    auto device = Device("Site.Hall", "Lamp1");
    // A fault with number 0 raises its kind's own error, such as WriteRefused here, while a
    // nonzero number such as 0x12345 is raised as given.
    lns::InjectFault(*device, {lns::FaultKind::CpWrite, "Levels", 0});
    // An empty name makes the fault hit every variable's read.
    lns::InjectFault(*device, {lns::FaultKind::NvRead, "", 0});
    lns::InjectFault(*device, {lns::FaultKind::NvWrite, "nviSwitch", 0x12345});
    lns::InjectFault(*device, {lns::FaultKind::TypeChange, "nvoLevel", 0});

    EXPECT_EQ(ErrorOf([&] { LampCp("Levels")->SetValue("1\t1\t1"); }), lns::err::WriteRefused);
    EXPECT_EQ(ErrorOf([&] { LampCp("Table")->SetValue("1\t1\t1"); }), 0);
    // The write fault on Levels leaves reads of Levels alone.
    EXPECT_EQ(ErrorOf([&] { LampCp("Levels")->Value(); }), 0);
    EXPECT_EQ(ErrorOf([&] { LampNv("nvoLevel")->Value(); }), lns::err::ReadRefused);
    EXPECT_EQ(ErrorOf([&] { LampNv("nviSwitch")->SetRawValue("1\t1"); }), 0x12345);
    EXPECT_EQ(ErrorOf([&] { LampNv("nvoLevel")->SetRawValue("1\t1"); }), 0);
    EXPECT_EQ(ErrorOf([&] { LampNv("nvoLevel")->SetTypeIndex(20); }), lns::err::TypeChangeRefused);
    // The refused type change leaves the type id at 10.
    EXPECT_EQ(LampNv("nvoLevel")->TypeId(), 10);
    // Failures are the device's: the same property of the other device writes.
    auto other_cp = Device("Site", "Lamp2")->Interface()->LonMarkObjects()->Item("Lamp")
                        ->ConfigProperties()->Item("Levels");
    EXPECT_EQ(ErrorOf([&] { other_cp->SetValue("1\t1\t1"); }), 0);

    // Each injection adds one stored fault, so four faults are stored.
    EXPECT_EQ(lns::Faults(*device).size(), 4u);
    // Clearing by kind removes only the NvRead fault; the other three stay until the full clear
    // below.
    lns::ClearFaults(*device, lns::FaultKind::NvRead);
    EXPECT_EQ(ErrorOf([&] { LampNv("nvoLevel")->Value(); }), 0);
    lns::ClearFaults(*device);
    EXPECT_TRUE(lns::Faults(*device).empty());
    EXPECT_EQ(ErrorOf([&] { LampCp("Levels")->SetValue("1\t1\t1"); }), 0);
}

// A refused property read, on every way a property's value is read from the device, for each
// way the failure can be stored. A read set or a transaction asks the device once for the whole
// set (here on reading Table): the failure must still reach the property it names, and no other.
TEST_P(NetworkTest, APropertyReadFailureRefusesEveryReadOfWhatItNames) {
    auto device = Device("Site.Hall", "Lamp1");
    using Errors = std::vector<runtime::AutomationError>;  // Number 0 for a read that succeeds
    const std::vector<std::string> names{"Table", "Levels"};
    // Reads Table first and then Levels, so index 0 of the result is Table and index 1 is Levels.
    const auto each = [&](const std::function<void(const std::string&)>& read) {
        Errors errors;
        for (const auto& name : names) {
            errors.emplace_back(0, "", "");
            try {
                read(name);
            } catch (const runtime::AutomationError& e) {
                errors.back() = e;
            }
        }
        return errors;
    };
    const std::vector<std::pair<const char*, std::function<Errors()>>> paths{
        {"single read", [&] { return each([&](const std::string& n) { LampCp(n)->Value(); }); }},
        {"element read",
         [&] { return each([&](const std::string& n) { LampCp(n)->ElementValue(2); }); }},
        {"read in a read set",
         [&] {
             // The read set stays open through every read in each, so all reads go through the one
             // request for the whole set.
             lns::ReadSet read(*network->Db());
             return each([&](const std::string& n) { LampCp(n)->Value(); });
         }},
        {"listed value",
         [&] {
             lns::ReadSet read(*network->Db());
             // The properties are listed inside the read set and then read from the list, not
             // fetched by name.
             const auto cps = Lamp()->ConfigProperties()->All();
             return each([&](const std::string& n) {
                 for (const auto& cp : cps) {
                     if (cp->Name() == n) cp->Value();
                 }
             });
         }},
        {"read in a transaction",
         [&] {
             // The transaction is cancelled after reading, so the next path starts with none open.
             system->StartTransaction();
             const auto errors = each([&](const std::string& n) { LampCp(n)->Value(); });
             system->CancelTransaction();
             return errors;
         }},
    };
    // One way of storing the fault, with the error number each of Table and Levels must then give.
    struct Stored {
        const char* what;
        lns::Fault fault;
        bool cleared;
        int32_t table, levels;  // the errors of reading them
    };
    const int32_t refused = lns::err::ReadRefused;
    // The fault's name matches in any letter case ("levels" hits Levels), an empty name hits both
    // properties, and "Name" hits neither.
    const std::vector<Stored> faults{
        {"on every property", {lns::FaultKind::CpRead, "", 0}, false, refused, refused},
        {"on Levels, in other letters", {lns::FaultKind::CpRead, "levels", 0}, false, 0, refused},
        {"with its own number", {lns::FaultKind::CpRead, "Levels", 0x12345}, false, 0, 0x12345},
        {"on another property", {lns::FaultKind::CpRead, "Name", 0}, false, 0, 0},
        {"cleared", {lns::FaultKind::CpRead, "", 0}, true, 0, 0},
    };
    for (const auto& stored : faults) {
        // Faults are cleared before each case so that faults from earlier cases do not add up.
        lns::ClearFaults(*device);
        lns::InjectFault(*device, stored.fault);
        // The cleared case injects a fault and removes it again by kind, so both reads must
        // succeed.
        if (stored.cleared) lns::ClearFaults(*device, lns::FaultKind::CpRead);
        for (const auto& [path, read] : paths) {
            SCOPED_TRACE(std::string(stored.what) + ", " + path);
            const Errors errors = read();
            EXPECT_EQ(errors[0].Number, stored.table) << errors[0].Description;
            EXPECT_EQ(errors[1].Number, stored.levels) << errors[1].Description;
            // The text is checked only where Levels fails; it names the kind, the property and the
            // device.
            if (stored.levels != 0) {
                EXPECT_EQ(errors[1].Description,
                          "Injected failure (cp-read) of \"Levels\" in the device \"Lamp1\"");
            }
        }
    }
}

// A read failure leaves the writes of the property going, and it is the device's alone: the
// template's property (its row numbered as the device's) and the other device read, and a
// device that does not answer says so first.
TEST_P(NetworkTest, APropertyReadFailureTouchesNoWriteAndNoOtherOwner) {
    auto device = Device("Site.Hall", "Lamp1");
    lns::InjectFault(*device, {lns::FaultKind::CpRead, "", 0});
    auto levels = LampCp("Levels");
    // A read fault leaves writes of the same property working.
    EXPECT_EQ(ErrorOf([&] { levels->SetValue("1\t2\t3"); }), 0);
    EXPECT_EQ(ErrorOf([&] { levels->SetElementValue(1, "9"); }), 0);

    auto templ = device->DeviceTemplate();
    // Template and device share a row id, so a fault matched by row id alone would also hit the
    // template.
    ASSERT_EQ(templ->RowId(), device->RowId()) << "the case where an owner mix-up would show";
    auto template_lamp = templ->Interface()->LonMarkObjects()->Item("Lamp");
    // The template's property still reads the description's "12\t200\t7", both directly and
    // through a read set.
    EXPECT_EQ(template_lamp->ConfigProperties()->Item("Levels")->Value(), "12\t200\t7");
    {
        lns::ReadSet read(*network->Db());
        EXPECT_EQ(template_lamp->ConfigProperties()->All()[0]->Value(), "12\t200\t7");
        EXPECT_EQ(Device("Site", "Lamp2")->Interface()->LonMarkObjects()->Item("Lamp")
                      ->ConfigProperties()->All()[0]->Value(),
                  "12\t200\t7");
    }

    lns::SetAnswering(*device, false);
    // Silence is reported before the stored read fault.
    EXPECT_EQ(ErrorOf([&] { levels->Value(); }), lns::err::NotAnswering);
    lns::SetAnswering(*device, true);
    lns::ClearFaults(*device, lns::FaultKind::CpRead);
    // The whole write gave "1\t2\t3" and the element write at index 1 replaced the 2, which gives
    // "1\t9\t3".
    EXPECT_EQ(levels->Value(), "1\t9\t3");
}

class ImageLoadTest : public NetworkTest {
protected:
    // Writes the text to a new file in the test's temp dir; count makes each name unique within a
    // test.
    std::filesystem::path Image(const std::string& text) {
        auto file = dir.path() / ("image" + std::to_string(count++) + ".apb");
        std::ofstream(file) << text;
        return file;
    }
    testing_support::TempDir dir;
    int count = 0;
};

TEST_P(ImageLoadTest, LoadsAMatchingImageInTwoSteps) {
    auto device = Device("Site.Hall", "Lamp1");
    device->LoadApplicationImage(Image("TORVA-IMAGE 1\nProgramId 90000C5001020304\nTemplate Sensor\n"));
    // After the first step the device is applicationless until the load is finished.
    EXPECT_EQ(device->State(), lns::device_state::Applicationless);
    device->FinishApplicationLoad();
    EXPECT_EQ(device->State(), lns::device_state::ConfiguredOnline);
    // After a completed load there is no open load, so a second finish is refused with BadValue.
    EXPECT_EQ(ErrorOf([&] { device->FinishApplicationLoad(); }), lns::err::BadValue);
}

TEST_P(ImageLoadTest, EachRefusalHasItsNumber) {
    const std::string good = "TORVA-IMAGE 1\nProgramId 90000C5001020304\n";
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::string image;
        const char* device;
        int32_t error;
    };
    // The cases run in order and each arrange step changes state the later cases inherit: the
    // off-net case leaves the network off until the next case turns it on and silences Lamp1, and
    // the injected case makes Lamp1 answer again.
    const std::vector<Case> cases{
        {"missing file", [] {}, "", "Lamp1", lns::err::NotAnImage},
        {"not an image", [] {}, "MZ\x90", "Lamp1", lns::err::NotAnImage},
        {"no program id", [] {}, "TORVA-IMAGE 1\n", "Lamp1", lns::err::NotAnImage},
        {"other program", [] {}, "TORVA-IMAGE 1\nProgramId 90000C5001020399\n", "Lamp1",
         lns::err::ImageProgramIdMismatch},
        {"other template", [] {}, good + "Template Other\n", "Lamp1", lns::err::ImageTemplateMismatch},
        {"no neuron id", [] {}, good, "Lamp2", lns::err::NeuronIdNotSet},
        {"off-net", [&] { network->SetOnNet(false); }, good, "Lamp1", lns::err::NetworkOffNet},
        {"silent device",
         [&] {
             network->SetOnNet(true);
             lns::SetAnswering(*Device("Site.Hall", "Lamp1"), false);
         },
         good, "Lamp1", lns::err::NotAnswering},
        {"injected",
         [&] {
             lns::SetAnswering(*Device("Site.Hall", "Lamp1"), true);
             lns::InjectFault(*Device("Site.Hall", "Lamp1"),
                              {lns::FaultKind::ImageLoad, "", static_cast<int32_t>(0x8004040Cu)});
         },
         good, "Lamp1", static_cast<int32_t>(0x8004040Cu)},
    };
    for (const auto& c : cases) {
        c.arrange();
        // The missing-file case uses a path that is never written, and every other case writes its
        // image text.
        const auto file = std::string(c.what) == "missing file" ? dir.path() / "none.apb" : Image(c.image);
        auto device = std::string(c.device) == "Lamp1" ? Device("Site.Hall", "Lamp1")
                                                       : Device("Site", "Lamp2");
        EXPECT_EQ(ErrorOf([&] { device->LoadApplicationImage(file); }), c.error) << c.what;
    }
}

TEST_P(ImageLoadTest, AFailedSecondStepCanGiveTheDeviceItsStateBack) {
    auto device = Device("Site.Hall", "Lamp1");
    // The device starts in a state other than ConfiguredOnline, so the restore below can be told
    // apart from the default.
    lns::SetDeviceState(*device, lns::device_state::ConfiguredSoftOffline);
    // The fault has number 0, so it fails the finish with NotAnswering, the error checked below.
    lns::InjectFault(*device, {lns::FaultKind::ImageFinish, "", 0});
    const auto image = Image("TORVA-IMAGE 1\nProgramId 90000C5001020304\n");
    device->LoadApplicationImage(image);
    // A second first step keeps the state from before the whole load.
    device->LoadApplicationImage(image);
    EXPECT_EQ(ErrorOf([&] { device->FinishApplicationLoad(); }), lns::err::NotAnswering);
    EXPECT_EQ(device->State(), lns::device_state::Applicationless);
    device->CancelApplicationLoad();
    EXPECT_EQ(device->State(), lns::device_state::ConfiguredSoftOffline);
    // Without an open load there is nothing to finish or to give back.
    EXPECT_EQ(ErrorOf([&] { device->FinishApplicationLoad(); }), lns::err::BadValue);
    // Cancelling with no open load does nothing and raises nothing.
    EXPECT_EQ(ErrorOf([&] { device->CancelApplicationLoad(); }), 0);

    lns::ClearFaults(*device, lns::FaultKind::ImageFinish);
    // The same two steps through the named-call interface, with the path passed as a string
    // Variant, finish normally once the fault is cleared.
    device->Call("LoadApplicationImage", {runtime::Variant(image.string())});
    device->Call("FinishApplicationLoad");
    EXPECT_EQ(device->State(), lns::device_state::ConfiguredOnline);
    EXPECT_EQ(lns::ParseFaultKind("image-finish"), lns::FaultKind::ImageFinish);
}

TEST_P(ImageLoadTest, FilesThatAreNoImagesAreRefusedUnread) {
    auto device = Device("Site.Hall", "Lamp1");
    const std::string header = "TORVA-IMAGE 1\nProgramId 90000C5001020304\n";
    // A folder, a first line of 100000 characters, a later line of 1000, 200 extra empty lines and
    // binary bytes are each refused as NotAnImage.
    const std::vector<std::pair<const char*, std::filesystem::path>> cases{
        {"a folder", dir.path()},
        {"a long first line", Image(std::string(100000, 'A'))},
        {"a long later line", Image(header + std::string(1000, 'x') + "\n")},
        {"too many lines", Image(header + std::string(200, '\n'))},
        {"binary", Image(std::string("\0\xff\x01", 3))},
    };
    for (const auto& [what, file] : cases) {
        EXPECT_EQ(ErrorOf([&] { device->LoadApplicationImage(file); }), lns::err::NotAnImage) << what;
        // A refused file never starts a load, so the device keeps its state.
        EXPECT_EQ(device->State(), lns::device_state::ConfiguredOnline) << what;
    }
}

// Every image test runs twice: once with the network in a file and once on a database server.
INSTANTIATE_TEST_SUITE_P(Backends, ImageLoadTest,
                         testing::Values(lns_testing::Backend::File, lns_testing::Backend::Server),
                         lns_testing::BackendName);

}  // namespace
