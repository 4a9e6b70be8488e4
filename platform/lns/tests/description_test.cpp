/*
 * Parses network description text and turns it into a live network, then checks what both steps
 * produce. ParseDescription turns the text into templates, objects, properties, variables,
 * subsystems and devices. It throws DescriptionError carrying the line number and a reason.
 * CreateNetwork then builds that description on an open ObjectServer, applying template defaults
 * and per-device value lines. The later tests read the built network back through the object
 * server's collections.
 */
#include <gtest/gtest.h>

#include "platform/lns/description.h"
#include "platform/lns/tests/network_fixture.h"

namespace {

using lns_testing::ErrorOf;

TEST(Description, ReadsTheFixture) {
    // The fixture is expected to yield one template with two objects; the indexes below reach into
    // the second object's properties, variables and fields.
    const auto d = lns::ParseDescription(lns_testing::ReadFixture("small.lnsnet"));
    ASSERT_EQ(d.templates.size(), 1u);
    const auto& t = d.templates[0];
    EXPECT_EQ(t.program_id, "90000C5001020304");
    ASSERT_EQ(t.lmos.size(), 2u);
    EXPECT_EQ(t.lmos[1].cps[0].value, (std::vector<uint8_t>{12, 200, 7}));
    EXPECT_EQ(t.lmos[1].nvs[1].fields[1].is_signed, true);
    EXPECT_EQ(t.lmos[1].nvs[0].cps[0].element_length, 19);
    EXPECT_EQ(d.devices[0].subsystems, std::vector<std::string>{"Site.Hall"});
    // nv_type_lengths is a map keyed by type number, so at() throws if type 20 was never given a
    // length.
    EXPECT_EQ(d.nv_type_lengths.at(20), 4);
}

TEST(Description, QuotedNamesCommentsAndAByteOrderMark) {
    // Adjacent literals join into one text; the leading three bytes are a UTF-8 byte order mark,
    // which must be skipped before the first keyword.
    const auto d = lns::ParseDescription(
        "\xEF\xBB\xBFsubsystem \"Floor 1\"  # the first floor\n"
        "template \"Two words\" program=0123456789ABCDEF\n"
        "object \"Say \\\"hi\\\"\" index=3\n"
        "device \"My device\" template=\"two words\" subsystem=\"Floor 1\"\n");
    EXPECT_EQ(d.subsystems[0], "Floor 1");
    // Backslash-quote inside a quoted name unescapes to a plain quote character.
    EXPECT_EQ(d.templates[0].lmos[0].name, "Say \"hi\"");
    EXPECT_EQ(d.templates[0].lmos[0].index, 3);
    // The device names the template as "two words" against a declared "Two words", so template
    // lookup must ignore case; the stored name keeps the device line's spelling.
    EXPECT_EQ(d.devices[0].template_name, "two words");
}

TEST(Description, FaultsNameTheirLine) {
    const std::string head =
        "subsystem S\n"
        "template T program=0123456789ABCDEF\n"
        "object O\n";
    // Each tuple is the tail text, the line the error must report and a fragment of the reason;
    // tails of two or three lines fault on their last line, 5 or 6.
    const std::vector<std::tuple<std::string, int, std::string>> cases{
        {"frobnicate\n", 4, "unknown keyword"},
        {"cp A size=2 value=1\n", 4, "1 byte where 2"},
        {"cp A size=0\n", 4, "size"},
        {"cp A\n", 4, "needs size="},
        {"cp A size=1 colour=red\n", 4, "unknown option"},
        {"cp A size=1 format=FANCY\n", 4, "unknown value format"},
        {"cp A size=1\ncp a size=1\n", 5, "declared twice"},
        {"nv N length=2 field=x:1:2\n", 4, "outside the variable"},
        {"nv N length=2 field=x:1\n", 4, "name:offset:length"},
        {"nv N length=2 changeable=maybe\n", 4, "yes or no"},
        {"nv-cp C size=1\n", 4, "before any variable"},
        {"device D template=X subsystem=S\n", 4, "unknown template"},
        {"device D template=T subsystem=Q\n", 4, "unknown subsystem"},
        {"device D template=T\n", 4, "needs subsystem="},
        {"device D template=T subsystem=S neuron=12\n", 4, "12 hex digits"},
        {"device D template=T subsystem=S node=200\n", 4, "outside"},
        {"cp A size=1\ndevice D template=T subsystem=S\nvalue D O B 1\n", 6, "has no"},
        {"cp A size=1\ndevice D template=T subsystem=S\nvalue D O A 1,2\n", 6, "2 bytes where 1"},
        {"cp A size=1\ndevice D template=T subsystem=S\nvalue E O A 1\n", 6, "unknown device"},
        {"object \"open\n", 4, "not closed"},
        {"subsystem S.X.\n", 4, "empty part"},
        {"subsystem Q.X\n", 4, "not declared before"},
        {"template T2 program=XYZ\n", 4, "16 hex digits"},
        {"object P index=0\n", 4, "index used twice"},
        {"cp A size=1 size=2\n", 4, "given twice"},
        {std::string("cp A\0 size=1\n", 13), 4, "NUL"},
    };
    for (const auto& [tail, line, reason] : cases) {
        try {
            lns::ParseDescription(head + tail);
            // Reaching here means the parser accepted text it should refuse; the catch below is
            // skipped for that case.
            ADD_FAILURE() << "accepted: " << tail;
        } catch (const lns::DescriptionError& e) {
            EXPECT_EQ(e.line, line) << tail;
            // Only a fragment is matched, so the full wording of a reason may change as long as it
            // contains the fragment.
            EXPECT_NE(e.reason.find(reason), std::string::npos) << tail << " -> " << e.reason;
        }
    }
}

TEST(Description, CpBeforeAnObjectOrOutsideATemplateIsRefused) {
    // A cp outside any template, and a cp in a template before any object, must both be refused.
    for (const char* text : {"cp A size=1\n", "template T program=0123456789ABCDEF\ncp A size=1\n"}) {
        EXPECT_THROW(lns::ParseDescription(text), lns::DescriptionError) << text;
    }
}

TEST(Description, CreateNetworkBuildsDevicesWithInitialValues) {
    auto server = lns::ObjectServer::Create();
    server->Open();
    const auto d = lns::ParseDescription(
        "subsystem S\n"
        "template T program=0123456789ABCDEF\n"
        "device-cp V size=1 dim=2 format=RAW value=1,5\n"
        "object O\n"
        "cp A size=2 value=0,7\n"
        "device D1 template=T subsystem=S\n"
        "device D2 template=T subsystem=S answering=no\n"
        "value D1 O A 1,0\n"
        "value D2 - V 2,0\n");
    // D1 overrides A with bytes 1,0 and D2 overrides the device-level V with 2,0; any property a
    // device does not set keeps the template's value.
    auto network = lns::CreateNetwork(*server, "Built", d);
    auto devices = network->Systems()->Item(1)->Subsystems()->Item("S")->AppDevices();
    auto d1 = devices->Item("D1");
    // The two bytes 1,0 read as the unsigned number 1*256+0 = 256.
    EXPECT_EQ(d1->Interface()->LonMarkObjects()->Item("O")->ConfigProperties()->Item("A")->Value(), "256");
    auto d2 = devices->Item("D2");
    EXPECT_FALSE(lns::IsAnswering(*d2));
    // Reads of a device marked answering=no would fail with NotAnswering, so D2 is switched on
    // before its values are read.
    lns::SetAnswering(*d2, true);
    // A RAW property with dim=2 reads as its elements joined by a tab.
    EXPECT_EQ(d2->Interface()->ConfigProperties()->Item("V")->Value(), "2\t0");
    // D2 never sets A, so it keeps the template value 0,7, which reads as 7.
    EXPECT_EQ(d2->Interface()->LonMarkObjects()->Item("O")->ConfigProperties()->Item("A")->Value(), "7");
}

// Where a description names no format, a variable of a structured standard type reads, writes
// and is monitored field by field; a named format and every other type keep their own.
TEST(Description, AVariableWithoutAFormatTakesItsStructuredTypesForm) {
    auto server = lns::ObjectServer::Create();
    server->Open();
    const struct {
        const char* Line;
        const char* Format;
        const char* Value;
    } rows[] = {
        {"nv Switch type=95 length=2 value=200,1", "TYPED", "100.0 1"},
        {"nv Setting type=117 length=4 value=1,100,0,50", "TYPED", "1 50.0 1.00"},
        {"nv Named type=95 length=2 format=UNSIGNED value=200,1", "UNSIGNED", "51201"},
        {"nv RawSwitch type=95 length=2 format=RAW value=200,1", "RAW", "200\t1"},
        {"nv Lux type=79 length=2 value=0,250", "UNSIGNED", "250"},
        {"nv Untyped length=2 value=1,0", "UNSIGNED", "256"},
    };
    std::string text = "subsystem S\ntemplate T program=0123456789ABCDEF\nobject O\n";
    // Every row becomes a variable of the same object O, so one device exposes all six at once.
    for (const auto& row : rows) text += std::string(row.Line) + "\n";
    text += "device D template=T subsystem=S\n";
    auto network = lns::CreateNetwork(*server, "Typed", lns::ParseDescription(text));
    auto nvs = network->Systems()->Item(1)->Subsystems()->Item("S")->AppDevices()->Item("D")->Interface()
                   ->LonMarkObjects()->Item("O")->NetworkVariables();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Line);
        const std::string line = row.Line;
        // Takes the name between "nv " and the next space, e.g. "nv Switch type=..." gives
        // substr(3, 9-3) = "Switch".
        auto nv = nvs->Item(line.substr(3, line.find(' ', 3) - 3));
        EXPECT_EQ(nv->FormatSpec(), row.Format);
        // Without a named format, the two bytes 200,1 read as 200*256+1 = 51201 under UNSIGNED, as
        // "200\t1" under RAW and as a field text under TYPED.
        EXPECT_EQ(nv->Value(), row.Value);
        // Writing back the text just read must leave the same text, so each form parses what it
        // prints.
        nv->SetValue(row.Value);
        EXPECT_EQ(nv->Value(), row.Value);
    }
}

TEST(Description, ANetworkThatExistsIsNeitherReplacedNorRemoved) {
    auto server = lns::ObjectServer::Create();
    server->Open();
    server->Networks()->Add("Kept");
    // An empty description is enough here, since the name clash must be found before anything is
    // built.
    EXPECT_EQ(ErrorOf([&] { lns::CreateNetwork(*server, "Kept", {}); }), lns::err::DuplicateName);
    // The existing network must still be reachable under its name after the refused call.
    EXPECT_EQ(server->Networks()->Item("Kept")->Name(), "Kept");
}

}  // namespace
