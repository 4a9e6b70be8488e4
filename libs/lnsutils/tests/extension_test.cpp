// Device templates by program id, and extension records read and written through KD_Extension.
#include <sys/wait.h>
#include <unistd.h>

#include "libs/lnsutils/KD_DeviceTemplate.h"
#include "libs/lnsutils/KD_Extension.h"
#include "device_fixture.h"
#include "platform/lns/extension_text.h"
#include "platform/lns/object_server.h"
#include "platform/store/store.h"

namespace {

using lnsutils_testing::LnsUtilsTest;
using runtime::Variant;

const std::string kKey = "5183C07-61539_CtrlMode";

TEST_F(LnsUtilsTest, DeviceTemplatesAreFoundByTheirExactProgramId) {
    KD_DeviceTemplate finder;
    const Variant templates = V(system->TemplateLibrary()->DeviceTemplates());
    struct Case {
        const char* program_id;
        const char* found;  // nullptr: none
    };
    const Case cases[] = {
        {"0123456789ABCDEF", "Dimmer"},
        {"0123456789abcdef", nullptr},  // letter case counts
        {"90000C50010203AA", "Twin1"},  // the lower position wins
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const Variant result = finder.KdGetDeviceTemplateByProgramId(c.program_id, templates);
        ASSERT_TRUE(result.IsObject()) << c.program_id;
        if (c.found == nullptr) {
            EXPECT_EQ(result.ToObject(), nullptr) << c.program_id;
        } else {
            EXPECT_EQ(automation::DispatchOf(result)->Get("Name").ToString(), c.found);
        }
    }
    // Errors of the LNS calls reach the caller.
    EXPECT_THROW(finder.KdGetDeviceTemplateByProgramId("x", Variant(nullptr)), runtime::AutomationError);
}

class ExtensionTest : public LnsUtilsTest {
protected:
    void SetUp() override {
        LnsUtilsTest::SetUp();
        lmo = Device("Lamp1")->Interface()->LonMarkObjects()->Item("Lamp");
        records = V(lmo->Extensions());
    }
    std::shared_ptr<lns::Extension> Record() { return lmo->Extensions()->Item(kKey); }

    KD_Extension ext;
    std::shared_ptr<lns::LonMarkObject> lmo;
    Variant records;
};

TEST_F(ExtensionTest, SetGetAndRemoveKeepWhatWasNotGiven) {
    EXPECT_FALSE(ext.KdExtensionExists(kKey, records));
    // A key that is not there, no values, no description: the bare marker record.
    EXPECT_TRUE(ext.KdSetExtension(records, kKey));
    EXPECT_TRUE(ext.KdExtensionExists(kKey, records));
    EXPECT_EQ(lmo->Extensions()->Count(), 1);

    Variant v1("before"), v2("before"), v3("before");
    std::string description = "before";
    EXPECT_TRUE(ext.KdGetExtension(records, kKey, &v1, &v2, &v3, &description));
    EXPECT_EQ(v1.ToString(), "");  // values never set read as empty texts
    EXPECT_EQ(v3.ToString(), "");
    EXPECT_EQ(description, "");

    EXPECT_TRUE(ext.KdSetExtension(records, kKey, Variant(int32_t{1}), Variant("two"), Variant(3.5), "desc"));
    EXPECT_TRUE(ext.KdSetExtension(records, kKey, Variant(int32_t{7})));  // only value 1
    EXPECT_TRUE(ext.KdGetExtension(records, kKey, &v1, &v2, &v3, &description));
    EXPECT_EQ(v1.ToInt32(), 7);
    EXPECT_EQ(v2.ToString(), "two");
    EXPECT_EQ(v3.ToDouble(), 3.5);
    EXPECT_EQ(description, "desc");
    // Empty values and the marker description leave the record as it is; an empty description
    // clears it.
    EXPECT_TRUE(ext.KdSetExtension(records, kKey, Variant(), Variant(), Variant(), KD_Extension::kNoDescription));
    EXPECT_EQ(Record()->Description(), "desc");
    EXPECT_TRUE(ext.KdSetExtension(records, kKey, Variant::Missing(), Variant::Missing(), Variant::Missing(), ""));
    EXPECT_EQ(Record()->Description(), "");
    EXPECT_EQ(std::get<std::string>(Record()->Value2()), "two");

    ext.KdRemoveExtension(kKey, records);
    EXPECT_FALSE(ext.KdExtensionExists(kKey, records));
    // A missing key: nothing changes, nothing fails, and the caller's variables stay.
    EXPECT_TRUE(ext.KdRemoveExtension(kKey, records).IsEmpty());
    EXPECT_FALSE(ext.KdGetExtension(records, kKey, &v1, &v2, &v3, &description));
    EXPECT_EQ(v1.ToInt32(), 7);
    EXPECT_EQ(description, "desc");
    // Not a collection at all.
    EXPECT_FALSE(ext.KdExtensionExists(kKey, Variant(nullptr)));
    EXPECT_FALSE(ext.KdSetExtension(Variant("no object"), kKey));
}

TEST_F(ExtensionTest, LateBoundCallersLeaveArgumentsOut) {
    auto& dispatch = static_cast<automation::Dispatch&>(ext);
    EXPECT_TRUE(dispatch.Call("KdSetExtension", {records, Variant(kKey), Variant("1")}).ToBool());
    EXPECT_EQ(Record()->Description(), "");  // the marker default wrote nothing
    std::vector<Variant> args{records, Variant(kKey), Variant("x"), Variant::Missing(), Variant::Missing(),
                              Variant("d")};
    EXPECT_TRUE(dispatch.Call("KdGetExtension", args).ToBool());
    EXPECT_EQ(args[2].ToString(), "1");
    EXPECT_EQ(args[5].ToString(), "");
    EXPECT_TRUE(dispatch.Call("KdExtensionExists", {Variant(kKey), records}).ToBool());
    dispatch.Call("KdRemoveExtension", {Variant(kKey), records});
    EXPECT_EQ(lmo->Extensions()->Count(), 0);
}

TEST_F(ExtensionTest, WhatNoRecordCanHoldChangesNothing) {
    ASSERT_TRUE(ext.KdSetExtension(records, kKey, Variant("kept"), Variant(), Variant(), "note"));
    struct Case {
        const char* what;
        Variant value;
        std::string description;
    };
    const std::vector<Case> cases{
        {"too long", Variant(std::string(lns::kMaxExtensionText + 1, 'a')), KD_Extension::kNoDescription},
        {"binary", Variant(std::string("\x01\x00\xff", 3)), KD_Extension::kNoDescription},
        {"binary description", Variant("fits"), std::string("\xff\xfe")},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(ext.KdSetExtension(records, kKey, c.value, Variant(), Variant(), c.description)) << c.what;
        // Nor is a record added for a key that was not there.
        EXPECT_FALSE(ext.KdSetExtension(records, "5183C07-61539_Other", c.value, Variant(), Variant(),
                                        c.description))
            << c.what;
    }
    EXPECT_EQ(lmo->Extensions()->Count(), 1);
    EXPECT_EQ(std::get<std::string>(Record()->Value1()), "kept");
    EXPECT_EQ(Record()->Description(), "note");

    // A value stored by another program in a layout of its own: the read fails and leaves the
    // caller's variables alone.
    {
        store::Database db(lns::NetworkFile(store::TorvaHome() / "lns", "Net"));
        db.Exec("UPDATE extensions SET v3_kind = 1, v3 = 'twelve'");
    }
    Variant v1("mine");
    std::string description = "mine";
    EXPECT_FALSE(ext.KdGetExtension(records, kKey, &v1, nullptr, nullptr, &description));
    EXPECT_EQ(v1.ToString(), "mine");
    EXPECT_EQ(description, "mine");
}

// Starts `work` in a child process; Finish gives its exit status (0 when it answered true).
pid_t Start(const std::function<bool()>& work) {
    const pid_t pid = fork();
    if (pid == 0) {
        bool ok = false;
        try {
            ok = work();
        } catch (...) {
        }
        _exit(ok ? 0 : 1);
    }
    return pid;
}

int Finish(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(ExtensionTest, TwoProcessesWritingOneRecordLoseNothing) {
    constexpr int kRounds = 100;
    // Each round both processes write their own value of a record that neither has seen yet, so
    // both may find it missing and add it at the same moment.
    const auto writer = [](int slot) {
        return [slot] {
            auto server = lns::ObjectServer::Create();
            server->Open();
            auto lmo = server->Networks()->Item("Net")->Systems()->Item(1)->Subsystems()->Item("Site")
                           ->Subsystems()->Item("Hall")->AppDevices()->Item("Lamp1")->Interface()
                           ->LonMarkObjects()->Item("Lamp");
            KD_Extension ext;
            bool all = true;
            for (int round = 1; round <= kRounds; ++round) {
                const std::string key = kKey + std::to_string(round);
                const Variant value("p" + std::to_string(slot));
                all = all && (slot == 1 ? ext.KdSetExtension(V(lmo->Extensions()), key, value)
                                        : ext.KdSetExtension(V(lmo->Extensions()), key, Variant(), value));
            }
            return all;
        };
    };
    const pid_t first = Start(writer(1));
    const pid_t second = Start(writer(2));
    EXPECT_EQ(Finish(first), 0);
    EXPECT_EQ(Finish(second), 0);
    ASSERT_EQ(lmo->Extensions()->Count(), kRounds);
    for (int round = 1; round <= kRounds; ++round) {
        auto record = lmo->Extensions()->Item(kKey + std::to_string(round));
        EXPECT_EQ(std::get<std::string>(record->Value1()), "p1") << round;
        EXPECT_EQ(std::get<std::string>(record->Value2()), "p2") << round;
    }
}

}  // namespace
