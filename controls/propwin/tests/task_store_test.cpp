// The task store: a task list written to an extension record and read back, on a network in a
// file and on a database server; malformed records; the late-bound class.
#include "controls/propwin/cTaskUtils.h"
#include "controls/propwin/identities.h"
#include "controls/propwin/register.h"
#include "controls/propwin/task_record.h"
#include "platform/automation/class_table.h"
#include "platform/lns/tests/network_fixture.h"
#include "platform/testing/error_of.h"

namespace {

using lns_testing::Backend;
using propwin::cTaskUtils;
using runtime::Variant;
using testing_support::ErrorOf;

// kBar separates the pieces inside one task (done flag, text, time, date) and kGuil ends the
// leading count and each task; every expected record below is built from these two, e.g. "1" +
// kGuil + "1" + kBar + "Slot task" + kBar + "14:07" + kBar + "05.03.2004" + kGuil for one done
// task.
const std::string kBar = "\xC2\xA6";    // ¦
const std::string kGuil = "\xC2\xAB";   // «

// A checkbox list like the control's: the check mark is the done flag, and the second column is
// sub-item 1, which AddTask fills and Shown reads back.
std::shared_ptr<forms::ListView> NewList() {
    auto list = std::make_shared<forms::ListView>("lvwTasks");
    list->SetCheckboxes(true);
    list->AddColumn(1, "Done", "", 330);
    list->AddColumn(2, "Task", "", 3270);
    return list;
}

// Fills an item as the control would: the Tag holds the whole text plus a fixed time and date, and
// sub-item 1 shows only the text up to its first '\r'; with no '\r', find gives npos and substr
// keeps the whole text.
void AddTask(forms::ListView& list, bool done, const std::string& text, const std::string& key = "") {
    auto& item = list.AddItem(0, key, "");
    item.SetTag(Variant(text + kBar + "14:07" + kBar + "05.03.2004"));
    item.SetChecked(done);
    item.SetSubItem(1, text.substr(0, text.find('\r')));
}

// What a list shows, one line per item: flag, first line, Tag and key.
std::vector<std::string> Shown(const forms::ListView& list) {
    // The key comes last in each line, so a key the store drops shows up as an empty tail, as the
    // first test's expected[0] relies on.
    std::vector<std::string> lines;
    for (const auto& item : list.Items())
        lines.push_back(std::string(item->Checked() ? "1 " : "0 ") + item->SubItem(1) + " | " +
                        item->Tag().ToString() + " | " + item->Key());
    return lines;
}

// Runs every test once on a file network and once on a database server; each test creates its own
// "Tasks" network, so Records() starts empty, which the tests check with Count().
class TaskStoreTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        // Each test gets its own home folder, so nothing left by another test is seen.
        setenv("TORVA_HOME", home.path().c_str(), 1);
        // Clears any address set by an earlier Server run, so a File run opens no server; only the
        // Server backend sets it again.
        lns_testing::CurrentServer().reset();
        if (GetParam() == Backend::Server) {
            database = std::make_unique<lns_testing::TestServer>();
            lns_testing::CurrentServer() = database->Address();
        }
        server = lns_testing::OpenServer();
        server->Open();
        lns::CreateNetwork(*server, "Tasks", lns::ParseDescription("subsystem B\n"));
        network = server->Networks()->Item("Tasks");
    }
    void TearDown() override { lns_testing::CurrentServer().reset(); }

    // Fetched anew on each call, so a test always sees the collection as it now stands on the
    // network.
    std::shared_ptr<lns::Extensions> Records() { return network->Extensions(); }
    // Reads one value of the default task record by slot: 1 and 2 select their value, and anything
    // else reads value 3. A value that holds no string reads as "(not set)", so tests can tell a
    // slot that was never written. The record must already exist.
    std::string Value(int slot) {
        auto record = Records()->Item(std::string(cTaskUtils::kTaskRecordName));
        const lns::ExtValue value = slot == 1 ? record->Value1() : slot == 2 ? record->Value2() : record->Value3();
        const auto* text = std::get_if<std::string>(&value);
        return text != nullptr ? *text : "(not set)";
    }

    testing_support::TempDir home;
    std::unique_ptr<lns_testing::TestServer> database;
    std::shared_ptr<lns::ObjectServer> server;
    std::shared_ptr<lns::Network> network;
};

// Three tasks cover a key, a multi-line text and non-ASCII text; the record starts with the count,
// then holds each task as flag, kBar, Tag and kGuil, keeping the full text with its "\r\n".
TEST_P(TaskStoreTest, AListComesBackInOrderWithMarksTagsAndFirstLinesButNoKeys) {
    auto list = NewList();
    AddTask(*list, true, "Call back", "Key17");
    AddTask(*list, false, "Order parts\r\nfor room 2.14");
    AddTask(*list, false, "Größe prüfen");
    cTaskUtils::VqAddTask(*list, *Records());
    EXPECT_EQ(Value(1), "3" + kGuil + "1" + kBar + "Call back" + kBar + "14:07" + kBar + "05.03.2004" + kGuil + "0" +
                            kBar + "Order parts\r\nfor room 2.14" + kBar + "14:07" + kBar + "05.03.2004" + kGuil +
                            "0" + kBar + "Größe prüfen" + kBar + "14:07" + kBar + "05.03.2004" + kGuil);

    // The list to read into starts with an item, so the test shows that a read replaces the list's
    // items rather than adding to them.
    auto read = NewList();
    AddTask(*read, false, "replaced by the read");
    EXPECT_EQ(cTaskUtils::VqReadTask(*read, *Records()), 3);
    auto expected = Shown(*list);
    // Only the first line differs from what was written: "Key17" is not stored, so the read item
    // has an empty key.
    expected[0] = "1 Call back | Call back" + kBar + "14:07" + kBar + "05.03.2004 | ";
    EXPECT_EQ(Shown(*read), expected);

    // Written again, an empty list is "0«" and reads back empty.
    cTaskUtils::VqAddTask(*NewList(), *Records());
    // Writing again replaces the text of the same record: Count() stays 1 and the value holds only
    // the count 0.
    EXPECT_EQ(Value(1), "0" + kGuil);
    EXPECT_EQ(cTaskUtils::VqReadTask(*read, *Records()), 0);
    EXPECT_EQ(read->ItemCount(), 0);
    EXPECT_EQ(Records()->Count(), 1);
}

// Slots 0, 3, 9 and -2 all store into value 3 and read back from it, while values 1 and 2 stay
// unset; that is why the loop checks Value(3) each time.
TEST_P(TaskStoreTest, ValueNumbersSelectTheValueAndAMissingValueClearsOnlyForTheSimpleRead) {
    auto list = NewList();
    AddTask(*list, true, "Slot task");
    for (int16_t slot : {0, 3, 9, -2}) {
        SCOPED_TRACE(slot);
        cTaskUtils::VqAddTaskEx(*list, *Records(), cTaskUtils::kTaskRecordName, slot);
        EXPECT_EQ(Value(3), "1" + kGuil + "1" + kBar + "Slot task" + kBar + "14:07" + kBar + "05.03.2004" + kGuil);
        auto read = NewList();
        EXPECT_EQ(cTaskUtils::VqReadTaskEx(*read, *Records(), cTaskUtils::kTaskRecordName, slot), 1);
        EXPECT_EQ(Shown(*read), Shown(*list));
    }
    EXPECT_EQ(Value(1), "(not set)");
    EXPECT_EQ(Value(2), "(not set)");

    auto kept = NewList();
    AddTask(*kept, false, "Kept");
    EXPECT_EQ(cTaskUtils::VqReadTaskEx(*kept, *Records()), 0);
    EXPECT_EQ(cTaskUtils::VqReadTaskEx(*kept, *Records(), cTaskUtils::kTaskRecordName, 2), 0);
    EXPECT_EQ(kept->ItemCount(), 1);
    EXPECT_EQ(cTaskUtils::VqReadTask(*kept, *Records()), 0);
    EXPECT_EQ(kept->ItemCount(), 0);

    // Another record, value 2.
    cTaskUtils::VqAddTaskEx(*list, *Records(), "5183C07-61539_Other", 2);
    auto other = NewList();
    EXPECT_EQ(cTaskUtils::VqReadTaskEx(*other, *Records(), "5183C07-61539_Other", 2), 1);
    EXPECT_EQ(Records()->Count(), 2);
}

// Neither read creates the record: Count() is still 0 afterwards, and the list keeps its one item.
TEST_P(TaskStoreTest, WithoutTheRecordBothReadsLeaveTheListAsItWas) {
    auto list = NewList();
    AddTask(*list, true, "Mine");
    EXPECT_EQ(cTaskUtils::VqReadTask(*list, *Records()), 0);
    EXPECT_EQ(cTaskUtils::VqReadTaskEx(*list, *Records(), "5183C07-61539_None", 1), 0);
    EXPECT_EQ(list->ItemCount(), 1);
    EXPECT_EQ(Records()->Count(), 0);
}

// Two refused writes, one too long and one with a byte that is not UTF-8, must each raise an error
// and leave the stored text unchanged. With the server backend, a store while the database is
// stopped is refused too.
TEST_P(TaskStoreTest, AStoreTheDatabaseRefusesReachesTheCallerAndKeepsTheRecord) {
    auto list = NewList();
    AddTask(*list, false, "First");
    cTaskUtils::VqAddTask(*list, *Records());
    const std::string before = Value(1);

    // A text longer than a record holds.
    AddTask(*list, false, std::string(70000, 'x'));
    // ErrorOf gives the error code raised in the lambda, or 0; a nonzero code means the refusal
    // reached the caller.
    EXPECT_NE(ErrorOf([&] { cTaskUtils::VqAddTask(*list, *Records()); }), 0);
    EXPECT_EQ(Value(1), before);
    // Text that is no UTF-8 is refused as well, not stored mangled.
    auto invalid = NewList();
    AddTask(*invalid, false, "bad \xFF byte");
    EXPECT_NE(ErrorOf([&] { cTaskUtils::VqAddTask(*invalid, *Records()); }), 0);
    EXPECT_EQ(Value(1), before);

    // Only the server backend has a database that can be stopped, so the file run ends here.
    if (GetParam() != Backend::Server) return;
    // The collection is taken while the server still runs, so the write below goes through a
    // handle opened before the stop.
    auto records = Records();
    // The test server commits without waiting for its log; what was stored is made durable first.
    database->cluster.Admin("CHECKPOINT");
    database->cluster.Stop();
    auto more = NewList();
    AddTask(*more, true, "Second");
    EXPECT_NE(ErrorOf([&] { cTaskUtils::VqAddTask(*more, *records); }), 0);
    database->cluster.Start();
    // A new connection after the restart reads the record from the database itself, so the check
    // sees what was persisted rather than what the old handle held.
    auto fresh = lns_testing::OpenServer();
    fresh->Open();
    auto record = fresh->Networks()->Item("Tasks")->Extensions()->Item(std::string(cTaskUtils::kTaskRecordName));
    const lns::ExtValue after = record->Value1();
    // On failure the variant's index is printed, showing which kind of value came back instead of
    // the text.
    ASSERT_TRUE(std::holds_alternative<std::string>(after)) << after.index();
    EXPECT_EQ(std::get<std::string>(after), before);
}

// The class is created once by its prog id and once by its class id, and each instance is driven
// only through Call, as a late-bound host would drive it.
TEST_P(TaskStoreTest, TheClassIsCreatableByNameAndAnswersLateBound) {
    RegisterPropWinControlClasses();
    for (const auto name : {propwin::kTaskUtilsProgId, propwin::kTaskUtilsClassId}) {
        SCOPED_TRACE(name);
        auto utils = std::dynamic_pointer_cast<automation::Dispatch>(automation::CreateObject(name));
        ASSERT_NE(utils, nullptr);
        EXPECT_EQ(utils->IdOfName("VqReadTask"), 1);
        EXPECT_EQ(utils->IdOfName("VqAddTaskEx"), 4);
        auto list = NewList();
        AddTask(*list, true, "Late");
        const Variant items(std::static_pointer_cast<forms::Control>(list));
        const Variant records(std::static_pointer_cast<runtime::Object>(Records()));
        utils->Call("VqAddTask", {items, records});
        // Missing as the record name makes the write use the default record, so the read with
        // kTaskRecordName and slot 2 on the next lines finds the task.
        utils->Call("VqAddTaskEx", {items, records, Variant::Missing(), Variant(int16_t{2})});
        auto read = NewList();
        const Variant into(std::static_pointer_cast<forms::Control>(read));
        EXPECT_EQ(utils->Call("VqReadTask", {into, records}).ToInt32(), 1);
        EXPECT_EQ(utils->Call("VqReadTaskEx", {into, records, Variant(std::string(cTaskUtils::kTaskRecordName)), Variant(int16_t{2})}).ToInt32(), 1);
        EXPECT_EQ(Shown(*read), Shown(*list));
        // An empty Variant in place of the list raises ObjectNotSet, and a call with one argument
        // too few raises kWrongArguments.
        EXPECT_EQ(ErrorOf([&] { utils->Call("VqReadTask", {Variant(), records}); }), runtime::err::ObjectNotSet);
        EXPECT_EQ(ErrorOf([&] { utils->Call("VqReadTask", {into}); }), automation::kWrongArguments);
    }
}

// A host that has no collection for its tasks passes Nothing: the look-up of the record fails,
// which a read answers as a missing record.
TEST(TaskUtilsLateBound, AReadFromNothingReadsNoTaskAndKeepsTheList) {
    RegisterPropWinControlClasses();
    auto utils = std::dynamic_pointer_cast<automation::Dispatch>(automation::CreateObject(propwin::kTaskUtilsProgId));
    ASSERT_NE(utils, nullptr);
    auto list = NewList();
    AddTask(*list, true, "Kept");
    const auto before = Shown(*list);
    const Variant into(std::static_pointer_cast<forms::Control>(list));
    const Variant nothing(nullptr);
    const struct {
        const char* Member;
        std::vector<Variant> Args;
    } calls[] = {
        {"VqReadTask", {into, nothing}},
        {"VqReadTaskEx", {into, nothing}},
        {"VqReadTaskEx", {into, nothing, Variant(std::string(cTaskUtils::kTaskRecordName)), Variant(int16_t{2})}},
        {"VqReadTask", {into, Variant::Missing()}},
    };
    for (const auto& call : calls) {
        SCOPED_TRACE(std::string(call.Member) + " with " + std::to_string(call.Args.size()) + " arguments");
        Variant result;
        std::vector<Variant> args = call.Args;
        EXPECT_EQ(ErrorOf([&] { result = utils->Call(call.Member, args); }), 0);
        EXPECT_EQ(result.ToInt32(), 0);
        EXPECT_EQ(Shown(*list), before);
    }
}

// BackendName names each instance after its backend, so a failure shows which store it came from.
INSTANTIATE_TEST_SUITE_P(Backends, TaskStoreTest, ::testing::Values(Backend::File, Backend::Server),
                         lns_testing::BackendName);

// Records as other programs or older versions may have left them.
TEST(TaskRecordText, MalformedRecordsGiveDefinedTasksAndNeverMoreThanThePieces) {
    // Each case is a record text and the tasks expected from it, written as flag, a space and the
    // Tag.
    struct Case {
        std::string Text;
        std::vector<std::string> Tasks;  // flag and Tag of each task read
    };
    // Time and date pieces shared by the first cases, so their Tags end like real tasks.
    const std::string t = kBar + "t" + kBar + "d";
    // The results show the parsing rules: a count above the pieces reads only the pieces there
    // are; 0, a negative number or no number at all reads nothing; "1.5" rounds to 2; a missing
    // final kGuil still yields the last task; flags -1 and 2 read as done and "abc" as not done; a
    // task with no kBar has an empty Tag.
    const std::vector<Case> cases{
        {"2" + kGuil + "1" + kBar + "a" + t + kGuil + "0" + kBar + "b" + t + kGuil, {"1 a" + t, "0 b" + t}},
        {"5" + kGuil + "1" + kBar + "a" + t + kGuil, {"1 a" + t}},                 // count beyond the pieces
        {"0" + kGuil + "1" + kBar + "a" + t + kGuil, {}},                          // count 0 with pieces
        {"-3" + kGuil + "1" + kBar + "a" + t + kGuil, {}},                         // negative
        {"99999999" + kGuil + "1" + kBar + "a" + kGuil + "0" + kBar + "b" + kGuil, {"1 a", "0 b"}},  // huge
        {"abc" + kGuil + "1" + kBar + "a" + kGuil, {}},                            // no number
        {"1.5e313" + kGuil + "1" + kBar + "a" + kGuil, {}},                        // beyond any number
        {"1.5" + kGuil + "1" + kBar + "a" + kGuil + "1" + kBar + "b" + kGuil, {"1 a", "1 b"}},  // halves to even
        {"2" + kGuil + "1" + kBar + "a" + kGuil + "0" + kBar + "b", {"1 a", "0 b"}},  // no trailing «
        {"3" + kGuil + "-1" + kBar + "a" + kGuil + "2" + kBar + "b" + kGuil + "abc" + kBar + "c" + kGuil,
         {"1 a", "1 b", "0 c"}},                                                   // flags
        {"1" + kGuil + "1" + kGuil, {"1 "}},                                        // no ¦ at all
        {"", {}},
        {"3", {}},
        {kGuil + kGuil + kGuil, {}},
    };
    // SCOPED_TRACE prints the record text with any failure, so the failing case can be told apart.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        std::vector<std::string> read;
        for (const auto& task : propwin::ParseTaskRecord(c.Text))
            read.push_back(std::string(task.Done ? "1 " : "0 ") + task.Tag);
        EXPECT_EQ(read, c.Tasks);
    }
}

// The list shows the text as the note does: everything in front of the time and the date.
TEST(TaskRecordText, TheFirstLineIsTheTextUpToItsCarriageReturnSeparatorsIncluded) {
    // The second task's text holds a kBar of its own; since the time and date are the last two
    // pieces, "A" + kBar + "B" is read back whole as both the first line and the text.
    const auto tasks = propwin::ParseTaskRecord("2" + kGuil + "0" + kBar + "Line 1\r\nLine 2" + kBar + "14:07" + kBar +
                                                "05.03.2004" + kGuil + "1" + kBar + "A" + kBar + "B" + kBar + "t" +
                                                kBar + "d" + kGuil);
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(tasks[0].FirstLine, "Line 1");
    EXPECT_EQ(tasks[0].Tag, "Line 1\r\nLine 2" + kBar + "14:07" + kBar + "05.03.2004");
    EXPECT_EQ(tasks[1].FirstLine, "A" + kBar + "B");
    EXPECT_EQ(tasks[1].Tag, "A" + kBar + "B" + kBar + "t" + kBar + "d");
}

TEST(TaskRecordText, ATenMegabyteRecordReadsOnlyTheTasksItHolds) {
    // Each task takes 39 bytes (1 + 2 + 15 + 2 + 5 + 2 + 10 + 2), so 10 MiB (10,485,760 bytes)
    // holds about 268,000 tasks, far more than the count 32767 asks for.
    const std::string task = "1" + kBar + "Check room 2.14" + kBar + "14:07" + kBar + "05.03.2004" + kGuil;
    std::string text = "32767" + kGuil;
    while (text.size() < (10u << 20)) text += task;
    const auto tasks = propwin::ParseTaskRecord(text);
    ASSERT_EQ(tasks.size(), 32767u);
    EXPECT_TRUE(tasks.back().Done);
    EXPECT_EQ(tasks.back().FirstLine, "Check room 2.14");
    // A count beyond the 16-bit range reads every task the record holds.
    const std::string tasks_only = text.substr(std::string("32767" + kGuil).size());
    // With a count of 99999999, every whole task the text holds is read: its length divided by 39.
    EXPECT_EQ(propwin::ParseTaskRecord("99999999" + kGuil + tasks_only).size(), tasks_only.size() / task.size());
}

}  // namespace
