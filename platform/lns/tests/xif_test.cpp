/*
 * Checks lns::ParseXif and lns::XifImporter against sample interface files. The reader tests parse
 * fixture text and compare the program id, the objects with their variables, bit fields and
 * configuration properties, and the flat list of variables in file order. Broken copies made by
 * Changed and CutAfter must raise XifError, naming the line and the reason. The import tests read
 * the same files from disk through XifPath into the device templates of a network, once for each
 * backend. They also check that refused or unreadable files leave the template count unchanged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/lns/tests/network_fixture.h"
#include "platform/lns/xif_importer.h"
#include "platform/lns/xif_reader.h"

namespace {

// Parser tests take the file's text, while the importer tests need a path on disk, which XifPath
// builds under the source tree's data/xif directory.
std::string XifText(const std::string& name) { return lns_testing::ReadFixture("xif/" + name); }
std::string XifPath(const std::string& name) {
    return (testing_support::SourceDir() / "data" / "xif" / name).string();
}

// Collecting names lets one comparison check both which variables there are and their order.
std::vector<std::string> NvNames(const std::vector<lns::NvDesc>& nvs) {
    std::vector<std::string> out;
    for (const auto& nv : nvs) out.push_back(nv.name);
    return out;
}
std::vector<std::string> ObjectNames(const lns::TemplateDesc& t) {
    std::vector<std::string> out;
    for (const auto& lmo : t.lmos) out.push_back(lmo.name);
    return out;
}
// Throws rather than return a reference when the name is absent, so a missing property fails the
// test with its name instead of reaching past the vector.
const lns::CpDesc& CpNamed(const std::vector<lns::CpDesc>& cps, const std::string& name) {
    for (const auto& cp : cps) {
        if (cp.name == name) return cp;
    }
    throw std::runtime_error("no property " + name);
}
const lns::NvDesc& NvNamed(const std::vector<lns::NvDesc>& nvs, const std::string& name) {
    for (const auto& nv : nvs) {
        if (nv.name == name) return nv;
    }
    throw std::runtime_error("no variable " + name);
}
using Bytes = std::vector<uint8_t>;

TEST(XifReader, ReadsTheOccupancySensorsInterface) {
    const auto xif = lns::ParseXif(XifText("occsensor.xif"));
    EXPECT_EQ(xif.program_id, "90000C5003060A01");
    EXPECT_EQ(xif.self_doc, "&3.4@1060;Occupancy sensor");
    const auto& t = xif.interface;
    // ASSERT, not EXPECT: the lines below index lmos[0], which would be out of range if no object
    // were read.
    ASSERT_EQ(ObjectNames(t), std::vector<std::string>{"Occupancy Sensor"});
    EXPECT_EQ(t.lmos[0].type, 1060);
    // Variables the self-documentation places in an object are listed under it; those in no object
    // stay in the template's own nvs, as nviTimeSet does next.
    EXPECT_EQ(NvNames(t.lmos[0].nvs), (std::vector<std::string>{"nvoOccupancy", "nvoAlarm"}));
    EXPECT_EQ(NvNames(t.nvs), std::vector<std::string>{"nviTimeSet"});
    const auto& alarm = t.lmos[0].nvs[1];
    EXPECT_EQ(alarm.type_id, 95);
    EXPECT_EQ(alarm.length, 2);
    // Two fields in a two-byte variable: the second starts at byte offset 1 and is the signed one.
    ASSERT_EQ(alarm.fields.size(), 2u);
    EXPECT_FALSE(alarm.fields[0].is_signed);
    EXPECT_TRUE(alarm.fields[1].is_signed);
    EXPECT_EQ(alarm.fields[1].offset, 1);
    EXPECT_EQ(t.nvs[0].length, 2);
    // A variable can have a length of 2 with no list of fields at all.
    EXPECT_TRUE(t.nvs[0].fields.empty());

    // A configuration variable becomes a property of the variable it names by index.
    ASSERT_EQ(alarm.cps.size(), 1u);
    EXPECT_EQ(alarm.cps[0].name, "nciAlarmMaxLength");
    EXPECT_EQ(alarm.cps[0].type_index, 255);
    EXPECT_EQ(alarm.cps[0].value, Bytes{2});

    // Properties of the device's files: the constant one from the read-only file.
    ASSERT_EQ(t.cps.size(), 1u);
    EXPECT_EQ(t.cps[0].name, "UCPT1");
    // Dimension 2 with a two-byte value: one byte per element, 1 then 5.
    EXPECT_EQ(t.cps[0].scope, 3);
    EXPECT_EQ(t.cps[0].dimension, 2);
    EXPECT_EQ(t.cps[0].value, (Bytes{1, 5}));
    // The object holds two properties: the first with the one-byte value 1, and SCPT49 with a
    // two-byte element holding 0 and 60.
    ASSERT_EQ(t.lmos[0].cps.size(), 2u);
    EXPECT_EQ(t.lmos[0].cps[0].value, Bytes{1});
    EXPECT_EQ(t.lmos[0].cps[1].name, "SCPT49");
    EXPECT_EQ(t.lmos[0].cps[1].element_length, 2);
    EXPECT_EQ(t.lmos[0].cps[1].value, (Bytes{0, 60}));

    // xif.variables is the flat list in file order, configuration variable included, each entry
    // giving direction, owning object (-1 for none), member and index.
    ASSERT_EQ(xif.variables.size(), 4u);
    EXPECT_TRUE(xif.variables[0].output);
    EXPECT_EQ(xif.variables[0].object, 0);
    EXPECT_EQ(xif.variables[1].member, 2);
    EXPECT_FALSE(xif.variables[2].output);
    EXPECT_EQ(xif.variables[2].object, -1);
    EXPECT_EQ(xif.variables[2].index, 2);
    EXPECT_TRUE(xif.variables[3].config);
}

TEST(XifReader, ReadsObjectArraysVariableArraysAndBitFields) {
    const auto xif = lns::ParseXif(XifText("generictest.xif"));
    EXPECT_EQ(xif.program_id, "90000C50FF000001");
    const auto& t = xif.interface;
    // An object array in the file becomes one object per element, named with its subscript; index
    // is the object's position, so Switch[1] has index 2.
    EXPECT_EQ(ObjectNames(t), (std::vector<std::string>{"Node Object", "Switch[0]", "Switch[1]"}));
    EXPECT_EQ(t.lmos[2].type, 3200);
    EXPECT_EQ(t.lmos[2].index, 2);

    // The variable a type-changing property applies to is changeable.
    const auto& level = t.lmos[0].nvs[0];
    // The type-changing property makes nvs[0] changeable, while nvs[1] of the same object is
    // expected to stay fixed.
    EXPECT_TRUE(level.changeable);
    EXPECT_EQ(level.format, "SIGNED");
    EXPECT_EQ(level.cps[0].name, "nciLevelType");
    // The property's value is kept as its nine raw bytes, with format RAW.
    EXPECT_EQ(level.cps[0].value, (Bytes{0x90, 0, 0x0C, 0x50, 0xFF, 0, 0, 1, 0x53}));
    EXPECT_EQ(level.cps[0].format, "RAW");
    EXPECT_FALSE(t.lmos[0].nvs[1].changeable);

    // An array of two, each element a variable; the bit fields share bytes.
    EXPECT_EQ(NvNames(t.lmos[1].nvs), (std::vector<std::string>{"nvoState[0]", "nvoState[1]"}));
    // Array elements are separate entries in the flat list, each with its own index; the entry at
    // position 4 has index 4.
    EXPECT_EQ(xif.variables[4].index, 4);
    const auto& state = t.lmos[1].nvs[1];
    // Four fields in four bytes: fields 1 and 2 both start at offset 2, as bit fields packed into
    // one byte.
    EXPECT_EQ(state.length, 4);
    ASSERT_EQ(state.fields.size(), 4u);
    EXPECT_EQ(state.fields[1].offset, 2);
    EXPECT_EQ(state.fields[2].offset, 2);
    EXPECT_EQ(state.fields[3].offset, 3);

    // File properties: one entry for two variables (a range) gives each the value.
    EXPECT_EQ(CpNamed(t.lmos[0].cps, "SCPT0").value, (Bytes{12, 200, 7}));
    EXPECT_EQ(CpNamed(t.lmos[0].cps, "SCPT0").dimension, 3);
    EXPECT_EQ(CpNamed(t.lmos[1].cps, "SCPT7").value, (Bytes{0xFF, 0xF6}));
    // Both variables of the range carry the same two bytes, 0 and 30.
    EXPECT_EQ(CpNamed(t.lmos[0].nvs[1].cps, "SCPT49").value, (Bytes{0, 30}));
    EXPECT_EQ(CpNamed(t.lmos[2].nvs[0].cps, "SCPT49").value, (Bytes{0, 30}));
    EXPECT_EQ(CpNamed(t.cps, "UCPT1").value, (Bytes{2, 0}));
}

// Files as interface compilers write them.
TEST(XifReader, ReadsFilesOfInterfaceCompilers) {
    {
        // This file has no self-documentation, so only the node object's two variables sit in an
        // object; the other 12 of the 14 stay at the template's level.
        const auto xif = lns::ParseXif(XifText("cover.XIF"));
        const auto& t = xif.interface;
        EXPECT_EQ(xif.program_id, "9000004600040407");
        EXPECT_EQ(ObjectNames(t), std::vector<std::string>{"NodeObject"});
        EXPECT_EQ(NvNames(t.lmos[0].nvs), (std::vector<std::string>{"nviRequest", "nvoStatus"}));
        EXPECT_EQ(xif.variables.size(), 14u);
        EXPECT_EQ(t.nvs.size(), 12u);  // no self-documentation: the device's own
        EXPECT_EQ(t.lmos[0].nvs[0].length, 3);
        EXPECT_EQ(t.lmos[0].nvs[1].length, 6);  // 24 one-bit fields in 3 bytes, then a byte
        // Lengths follow the file's field layout; nvoAngle also keeps its type id.
        EXPECT_EQ(NvNamed(t.nvs, "nviLastTiming").length, 7);
        EXPECT_EQ(NvNamed(t.nvs, "nvoAngle").length, 4);
        EXPECT_EQ(NvNamed(t.nvs, "nvoAngle").type_id, 49);
        EXPECT_TRUE(xif.variables[13].output);
        EXPECT_FALSE(xif.variables[4].output);
    }
    {
        // One object holding one variable, with the configuration variable nciDefault of two zero
        // bytes attached to the object.
        const auto xif = lns::ParseXif(XifText("bcastSwitch.xif"));
        const auto& t = xif.interface;
        EXPECT_EQ(xif.program_id, "9000012300438511");
        EXPECT_EQ(ObjectNames(t), std::vector<std::string>{"swBroadcaster"});
        EXPECT_EQ(t.lmos[0].type, 3);
        EXPECT_EQ(NvNames(t.lmos[0].nvs), std::vector<std::string>{"nviValue"});
        EXPECT_EQ(t.lmos[0].nvs[0].length, 2);  // a union of two bytes
        ASSERT_EQ(t.lmos[0].cps.size(), 1u);
        EXPECT_EQ(t.lmos[0].cps[0].name, "nciDefault");
        EXPECT_EQ(t.lmos[0].cps[0].type_index, 7);
        EXPECT_EQ(t.lmos[0].cps[0].value, (Bytes{0, 0}));
    }
    {
        const auto xif = lns::ParseXif(XifText("6kEvbMultiSensor.XIF"));
        const auto& t = xif.interface;
        EXPECT_EQ(xif.program_id, "9FFFFF0501840460");
        EXPECT_EQ(ObjectNames(t),
                  (std::vector<std::string>{"NodeObject", "Lamp[0]", "Lamp[1]", "Switch[0]", "Switch[1]",
                                            "LightSensor", "TempSensor", "Joystick"}));
        EXPECT_EQ(t.lmos[5].type, 1010);
        EXPECT_EQ(NvNames(t.lmos[0].nvs),
                  (std::vector<std::string>{"nviRequest", "nviLightRemote", "nviTempRemote", "nvoStatus",
                                            "nvoAlarm", "nvoAlarmRemote", "nvoFileDirectory"}));
        EXPECT_EQ(NvNamed(t.lmos[0].nvs, "nvoAlarm").length, 31);
        EXPECT_EQ(NvNamed(t.lmos[0].nvs, "nvoAlarm").type_id, 164);
        // Names are taken as written in the file: the second lamp's variables end in _2 although
        // the object is Lamp[1].
        EXPECT_EQ(NvNames(t.lmos[2].nvs), (std::vector<std::string>{"nviLamp_2", "nvoLampFb_2"}));
        EXPECT_EQ(NvNamed(t.lmos[6].nvs, "nvoTemperature").format, "SIGNED");
        // Configuration variables with their NVVAL values, where their self-documentation puts them.
        EXPECT_EQ(CpNamed(t.lmos[0].cps, "nciNetConfig").value, Bytes{1});
        EXPECT_EQ(CpNamed(t.lmos[5].cps, "nciLowLightAlarm").value, (Bytes{0x00, 0x28}));
        EXPECT_EQ(CpNamed(t.lmos[6].cps, "nciHighTempAlarm").value, (Bytes{0x0D, 0xAC}));
        // The joystick variable is changeable; its nciNvType property keeps all 19 bytes of its
        // value.
        const auto& joystick = t.lmos[7].nvs[0];
        EXPECT_TRUE(joystick.changeable);
        EXPECT_EQ(CpNamed(joystick.cps, "nciNvType").value.size(), 19u);
        EXPECT_EQ(CpNamed(joystick.cps, "nciNvType").value[16], 0xFE);
        // The template's properties with the value and read-only files.
        EXPECT_EQ(CpNamed(NvNamed(t.lmos[6].nvs, "nvoTemperature").cps, "SCPT64").value, (Bytes{0x00, 0x32}));
        EXPECT_EQ(CpNamed(t.lmos[0].cps, "SCPT165").value, Bytes{4});
        EXPECT_EQ(CpNamed(t.lmos[0].cps, "SCPT166").value, Bytes{1});
        EXPECT_EQ(CpNamed(t.lmos[6].cps, "SCPT49").value, (Bytes{0x02, 0x58}));
        EXPECT_EQ(CpNamed(t.lmos[6].cps, "SCPT52").value, (Bytes{0x00, 0x0A}));
        EXPECT_EQ(xif.variables.size(), 22u);
    }
}

// The occupancy sensor's file with one line changed ("" removes it), or cut after a line.
std::string Changed(int line, const std::string& replacement, bool remove = false) {
    // Lines are counted from 1. With remove the line is dropped; otherwise its text is swapped for
    // replacement. Every line written gets a newline, even a last line that had none.
    std::istringstream in(XifText("occsensor.xif"));
    std::string out, text;
    for (int n = 1; std::getline(in, text); ++n) {
        if (n == line && remove) continue;
        out += (n == line ? replacement : text) + "\n";
    }
    return out;
}
// Keeps the first `line` lines, or the whole file if it has fewer.
std::string CutAfter(int line) {
    std::istringstream in(XifText("occsensor.xif"));
    std::string out, text;
    for (int n = 1; n <= line && std::getline(in, text); ++n) out += text + "\n";
    return out;
}

TEST(XifReader, FaultsNameTheirLineAndWhatWasExpected) {
    // The broken text, the line the fault must name, and a piece of the reason, matched as a
    // substring so the wording around it can change.
    struct Case {
        std::string text;
        int line;
        std::string reason;
    };
    // The NUL case passes length 27 so the zero byte stays inside the string. Where a removed line
    // leaves a value section short, the expected line is 42 or 49 rather than the removed line,
    // and the reason states the bytes held against the bytes needed.
    const Case cases[] = {
        {"", 1, "empty"},
        {" \n\n", 1, "empty"},
        {"File: x\n\x01\x02\x7f\n", 2, "binary"},
        {Changed(20, std::string("0 1 63 1 0 1\0 0 1 0 1 0 0 0", 27)), 20, "binary"},
        {CutAfter(3), 4, "the blank line after the header"},
        {CutAfter(4), 4, "where the program id is expected"},
        {Changed(5, "", true), 5, "program id must be 8 hexadecimal bytes"},
        {Changed(5, "90:00:0C:50:03:06:0A:0G"), 5, "program id"},
        {Changed(5, "90:00:0C:50:03:06:0A"), 5, "program id"},
        {Changed(7, "32 6 x 13"), 7, "node's data"},
        {Changed(11, "", true), 11, "\"*\" is expected after the node's data"},
        {CutAfter(11), 12, "the node's self-documentation"},
        {Changed(12, "\"&3.4@1060[0"), 12, "number of objects"},
        {Changed(12, "\"&3.4@abc"), 12, "functional profile"},
        {Changed(12, "\"&3.4@1060x,1060x"), 12, "two objects are named \"x\""},
        {Changed(15, "", true), 15, "13 numbers, not 1"},
        {Changed(15, "0 1 63 1 0 1 0 1 0 1 0 0"), 15, "13 numbers, not 12"},
        {Changed(15, "0 1 63 2 0 1 0 1 0 1 0 0 0"), 15, "direction"},
        {Changed(16, "", true), 16, "quoted string is expected"},
        {Changed(16, "\"@3|1"), 16, "object 3 is not declared"},
        {Changed(17, "109 * 0"), 17, "number of fields"},
        {CutAfter(17), 18, "where field 1 of nvoOccupancy is expected"},
        {Changed(18, "", true), 18, "a field is 5 numbers"},
        {Changed(18, "5 0 0 0 0"), 18, "base type"},
        {Changed(18, "0 0 0 0 229"), 18, "array size"},
        {Changed(24, "3 0 9 0 0"), 24, "within one byte"},
        {Changed(19, "VAR nvoOccupancy 1 0 0 0"), 19, "declared twice"},
        {Changed(19, "VAR nvoAlarm 0 0 0 0"), 19, "index 0 is used twice"},
        {Changed(19, "VAR nvo-Alarm 1 0 0 0"), 19, "not a variable name"},
        {Changed(19, "VAR nvoAlarm 1 0 0"), 19, "VAR needs"},
        {Changed(32, "\"&2,9,0\\x80,255"), 32, "variable index 9"},
        {Changed(32, "\"&2,1,0\\x8G,255"), 32, "two hexadecimal digits"},
        {Changed(32, "\"&7,1,0\\x80,255"), 32, "what a property applies to"},
        {Changed(36, "FILES template 0 2"), 36, "VAR, FILE or NVVAL is expected"},
        {Changed(39, "\"1,4,3\\x80,20,1;"), 39, "object 4"},
        {Changed(39, "\"1,0,3\\x80,20;"), 39, "is written"},
        {Changed(40, "\"1,0,0\\x80,49,2"), 40, "does not end in \";\""},
        {Changed(44, "", true), 42, "FILE value holds 1 byte where the template's properties need 3 bytes"},
        {Changed(47, "\\x01 \\xG5"), 47, "a byte"},
        {Changed(46, "", true), 42, "FILE value holds 5 bytes"},
        {Changed(50, "", true), 49, "NVVAL holds 0 bytes where the configuration variables need 1 byte"},
        {Changed(50, "\\x02 \\x03"), 49, "NVVAL holds 2 bytes"},
    };
    // ParseXif returning at all is a failure; only XifError is caught, so any other exception also
    // fails the test.
    for (const auto& c : cases) {
        try {
            lns::ParseXif(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const lns::XifError& e) {
            EXPECT_EQ(e.line, c.line) << e.what();
            EXPECT_NE(e.reason.find(c.reason), std::string::npos) << e.what() << "\nexpected: " << c.reason;
        }
    }
}

TEST(XifReader, AFileCutShortInsideARecordIsRefused) {
    // Cut after any line of a real file up to the node's data, inside a variable's record or
    // inside the value sections, the file is refused with a line at or before the cut.
    const std::string text = XifText("6kEvbMultiSensor.XIF");
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // section follows the last line kept: after "*" the self-documentation, then VAR records, the
    // FILE template and the byte sections.
    enum { kHead, kSelfDoc, kVar, kTemplate, kBytes } section = kHead;
    int refused = 0;
    // keep stops one short of the line count, so the whole file is never tried and lines[keep]
    // always exists for record_ends.
    for (size_t keep = 1; keep < lines.size(); ++keep) {
        const std::string& last = lines[keep - 1];
        if (last == "*") section = kSelfDoc;
        if (last.starts_with("VAR")) section = kVar;
        if (last.starts_with("FILE template")) section = kTemplate;
        if (last.starts_with("FILE value") || last.starts_with("NVVAL")) section = kBytes;
        const std::string& next = lines[keep];
        // A cut just before a new record, a blank line or a tab-led line may leave a complete
        // file, so such cuts are skipped, as are those inside the self-documentation or the
        // template section.
        const bool record_ends = next.starts_with("VAR") || next.starts_with("FILE") || next.starts_with("NVVAL") ||
                                 next.empty() || next.starts_with("\t");
        if (section == kSelfDoc || section == kTemplate || record_ends) continue;
        std::string cut;
        for (size_t i = 0; i < keep; ++i) cut += lines[i] + "\n";
        try {
            lns::ParseXif(cut);
            ADD_FAILURE() << "accepted a file cut after line " << keep;
        } catch (const lns::XifError& e) {
            // The fault may name the line after the cut, where the missing text was expected, but
            // never a later one.
            EXPECT_LE(e.line, static_cast<int>(keep) + 1) << e.what();
            ++refused;
        }
    }
    // Guards against the skip rules leaving too few cuts to test.
    EXPECT_GT(refused, 100);
}

class XifImport : public lns_testing::NetworkTest {
protected:
    // Looked up afresh on each call through the fixture's system.
    std::shared_ptr<lns::DeviceTemplates> Templates() { return system->TemplateLibrary()->DeviceTemplates(); }
};

// Five files are imported; each success returns 0 and adds one template.
TEST_P(XifImport, EachFileBecomesATemplate) {
    lns::XifImporter importer;
    const int32_t before = Templates()->Count();
    std::shared_ptr<lns::DeviceTemplate> occ, multi;
    ASSERT_EQ(importer.ImportDeviceTemplate(Templates(), "OccSensor", XifPath("occsensor.xif"), occ), 0)
        << importer.LastError;
    ASSERT_EQ(importer.ImportDeviceTemplate(Templates(), "Multi", XifPath("6kEvbMultiSensor.XIF"), multi), 0)
        << importer.LastError;
    for (const char* file : {"generictest.xif", "cover.XIF", "bcastSwitch.xif"}) {
        std::shared_ptr<lns::DeviceTemplate> t;
        EXPECT_EQ(importer.ImportDeviceTemplate(Templates(), file, XifPath(file), t), 0) << importer.LastError;
    }
    EXPECT_EQ(Templates()->Count(), before + 5);

    // The template takes the name given to the importer.
    EXPECT_EQ(occ->Name(), "OccSensor");
    EXPECT_EQ(occ->ProgramId(), "90000C5003060A01");
    auto lmo = occ->Interface()->LonMarkObjects()->Item("Occupancy Sensor");
    EXPECT_EQ(lmo->NetworkVariables()->Count(), 2);
    EXPECT_EQ(lmo->NetworkVariables()->Item("nvoAlarm")->TypeId(), 95);
    EXPECT_EQ(lmo->NetworkVariables()->Item("nvoAlarm")->Length(), 2);
    // Values become text: SCPT49's bytes 0 and 60 read as one two-byte number, 0*256+60 = 60,
    // while UCPT1's one-byte elements 1 and 5 are joined by a tab.
    EXPECT_EQ(lmo->ConfigProperties()->Item("SCPT49")->Value(), "60");
    EXPECT_EQ(occ->Interface()->ConfigProperties()->Item("UCPT1")->Value(), "1\t5");
    EXPECT_EQ(occ->Interface()->NetworkVariables()->Item("nviTimeSet")->Length(), 2);

    auto sensor = multi->Interface()->LonMarkObjects()->Item("TempSensor");
    // Same reading: 0x0D,0xAC gives 13*256+172 = 3500, and 0x02,0x58 gives 600.
    EXPECT_EQ(sensor->ConfigProperties()->Item("nciHighTempAlarm")->Value(), "3500");
    EXPECT_EQ(sensor->ConfigProperties()->Item("SCPT49")->Value(), "600");
    EXPECT_EQ(sensor->NetworkVariables()->Item("nvoTemperature")->TypeId(), 105);
    EXPECT_TRUE(multi->Interface()->LonMarkObjects()->Item("Joystick")->NetworkVariables()->Item("nvoJoystick")
                    ->ChangeableType());

    // The same name again is refused and changes nothing; so is another program id.
    std::shared_ptr<lns::DeviceTemplate> again;
    // "occsensor" differs from "OccSensor" only in letter case and is still taken; the out pointer
    // stays null.
    EXPECT_EQ(importer.ImportDeviceTemplate(Templates(), "occsensor", XifPath("occsensor.xif"), again),
              lns::XifImporter::kNameTaken);
    EXPECT_EQ(again, nullptr);
    // A different expected program id is refused, while the same id in lower-case hex is accepted
    // and adds the sixth template.
    EXPECT_EQ(importer.ImportDeviceTemplate(Templates(), "Other", XifPath("occsensor.xif"), again,
                                            "90000C50FF000001"),
              lns::XifImporter::kOtherProgramId);
    EXPECT_EQ(importer.ImportDeviceTemplate(Templates(), "Lower", XifPath("occsensor.xif"), again,
                                            "90000c5003060a01"),
              lns::XifImporter::kImported);
    EXPECT_EQ(Templates()->Count(), before + 6);
}

TEST_P(XifImport, UnreadableOrBrokenFilesAddNothing) {
    // Writes into the fixture's home directory in binary mode, so the bytes, NULs and line ends
    // included, reach the importer unchanged.
    const auto write = [&](const std::string& name, const std::string& text) {
        const std::filesystem::path path = home.path() / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    };
    const std::string real = XifText("bcastSwitch.xif");
    struct Case {
        std::string path;
        int16_t result;
    };
    // A missing file, an empty path and a directory cannot be read. The rest are readable but
    // refused: empty, cut before the first "95 * 1", holding binary bytes, or cut before the last
    // "00".
    const Case cases[] = {
        {XifPath("missing.xif"), lns::XifImporter::kFileNotReadable},
        {"", lns::XifImporter::kFileNotReadable},
        {home.path().string(), lns::XifImporter::kFileNotReadable},
        {write("empty.xif", ""), lns::XifImporter::kNotXif},
        {write("cut.xif", real.substr(0, real.find("95 * 1"))), lns::XifImporter::kNotXif},
        {write("binary.xif", std::string("File: x\n\n\x00\x01\x02", 12)), lns::XifImporter::kNotXif},
        {write("nvval.xif", real.substr(0, real.rfind("00"))), lns::XifImporter::kNotXif},
    };
    const int32_t before = Templates()->Count();
    for (const auto& c : cases) {
        // A new importer per case, so LastError belongs to that call alone.
        lns::XifImporter importer;
        std::shared_ptr<lns::DeviceTemplate> imported;
        EXPECT_EQ(importer.ImportDeviceTemplate(Templates(), "New", c.path, imported), c.result) << c.path;
        EXPECT_EQ(imported, nullptr);
        EXPECT_FALSE(importer.LastError.empty());
        // A parse refusal carries the XIF line in its message.
        if (c.result == lns::XifImporter::kNotXif) {
            EXPECT_NE(importer.LastError.find("XIF line "), std::string::npos) << importer.LastError;
        }
    }
    // No case may add a template.
    EXPECT_EQ(Templates()->Count(), before);
}

// Each XifImport test runs once against the file backend and once against the server backend,
// named by BackendName.
INSTANTIATE_TEST_SUITE_P(Backends, XifImport,
                         testing::Values(lns_testing::Backend::File, lns_testing::Backend::Server),
                         lns_testing::BackendName);

}  // namespace
