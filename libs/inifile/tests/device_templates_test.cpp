/*
 * Exercises the VQ_IniFil queries over device-template entries. Each test opens a plug-in fixture
 * through ReaderOf; its Device Templates section names a separate device-template file, whose
 * columns the outputs are compared with. The fixtures differ in layout version (1, 2 and 3). The
 * tests show which queries answer on which version, what the outputs read when a name is absent,
 * and which error numbers bad entries raise.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "libs/inifile/tests/ini_fixtures.h"
#include "libs/inifile/vq_inifil.h"

using namespace ini_fixtures;

namespace {

// The four outputs of VqIniReadDvTEntry20, in argument order.
struct Entry {
    std::string programId, name, xif, docs;
};

// Reads one entry through the pointer outputs and returns them together; the junk seed shows
// whether the call really cleared each output.
Entry ReadEntry20(VQ_IniFil& reader, const std::string& dvtName) {
    Entry e{"junk", "junk", "junk", "junk"};  // every output is cleared first
    reader.VqIniReadDvTEntry20(dvtName, &e.programId, &e.name, &e.xif, &e.docs);
    return e;
}

// The plain fixture folder, which document paths come back prefixed with, followed by a backslash.
std::string Folder() { return INIFILE_TEST_DATA; }

TEST(DeviceTemplates, ReadsTheColumnsOfEachLayoutVersion) {
    struct Case {
        const char* plugin;
        const char* dvtName;
        Entry expected;
    };
    // The XIF and document columns come back joined to a folder. With no XIF name only the folder
    // remains (OccNoXif), and with no folder a lone backslash leads (Bare). An empty document list
    // stays empty, and an unknown or empty name clears all four outputs.
    const Case cases[] = {
        {"plugin_v1.ini", "OccA",
         {"9FFFFF0500000401", "Occupancy Sensor A", "docs\\sensors\\occa.xif",
          "docs\\sensors\\occa_en.pdf,docs\\sensors\\occa_de.pdf"}},
        {"plugin_v1.ini", "OccNoXif", {"9FFFFF0500000409", "No Xif", "docs\\sensors\\", "docs\\sensors\\only.pdf"}},
        {"plugin_v1.ini", "OccGap", {"9FFFFF050000040A", "Gap", "docs\\sensors\\gap.xif", "docs\\sensors\\first.pdf"}},
        {"plugin_v1.ini", "Bare", {"9FFFFF050000040B", "Bare", "\\bare.xif", ""}},
        {"plugin_v2.ini", "OccA", {"9FFFFF0500000401", "Occupancy Sensor A", "v2\\occa.xif", "v2\\occa_en.pdf"}},
        {"plugin_v3.ini", "OccA",
         {"9FFFFF0500000401", "Occupancy Sensor A", "v3\\occa.xif", "v3\\occa_en.pdf,v3\\occa_de.pdf"}},
        // The first section that holds a name supplies everything, its Path included.
        {"plugin_v3.ini", "OccB", {"9FFFFF0500000402", "Occupancy Sensor B", "v3\\occb.xif", ""}},
        {"plugin_v3.ini", "Nobody", {"", "", "", ""}},
        {"plugin_v3.ini", "", {"", "", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.plugin) + " " + c.dvtName);
        // A fresh reader per case, so each case reads only its own plug-in file.
        auto reader = ReaderOf(DataPath(c.plugin));
        const Entry e = ReadEntry20(*reader, c.dvtName);
        EXPECT_EQ(e.programId, c.expected.programId);
        EXPECT_EQ(e.name, c.expected.name);
        EXPECT_EQ(e.xif, c.expected.xif);
        EXPECT_EQ(e.docs, c.expected.docs);
    }
}

TEST(DeviceTemplates, FindsTheNameOfAProgramIdExactly) {
    auto reader = ReaderOf(DataPath("plugin_v3.ini"));
    // Program ids match exactly: the lower-case spelling of the same id finds no name.
    EXPECT_EQ(reader->VqIniGetDvtNameByProgramId20("9FFFFF0500000402"), "OccB");
    EXPECT_EQ(reader->VqIniGetDvtNameByProgramId20("9fffff0500000402"), "");
    EXPECT_EQ(reader->VqIniGetDvtNameByProgramId20("UNKNOWN"), "");
}

TEST(DeviceTemplates, DocumentPathsGoByLanguageOffset) {
    auto reader = ReaderOf(DataPath("plugin_v3.ini"));
    const std::string pid = "9FFFFF0500000401";
    // The language offset steps by 1000 per document. Offset 0 picks the first entry of the comma
    // list and 1000 the second; 2000, past the end, leaves only the folder and a backslash.
    EXPECT_EQ(reader->VqIniGetDocPath20(pid, 0), Folder() + "\\v3\\occa_en.pdf");
    EXPECT_EQ(reader->VqIniGetDocPath20(pid, 1000), Folder() + "\\v3\\occa_de.pdf");
    EXPECT_EQ(reader->VqIniGetDocPath20(pid, 2000), Folder() + "\\");
    // An unknown program id gives the same folder-only path rather than an error.
    EXPECT_EQ(reader->VqIniGetDocPath20("UNKNOWN", 0), Folder() + "\\");
}

TEST(DeviceTemplates, NeuronAndVersionQueriesServeTheirLayoutVersionOnly) {
    struct Result {
        bool found;
        uint8_t neuronType, major, minor, firmware;
    };
    // Chooses the 3.0 or 2.0 query. Result starts at zero, so the 255 values seen below are
    // written by the query itself.
    auto neuron = [](VQ_IniFil& reader, const std::string& name, bool v30) {
        Result r{};
        r.found = v30 ? reader.VqIniGetNeuronInfosByDvtName30(name, &r.neuronType, &r.major, &r.minor, &r.firmware)
                      : reader.VqIniGetNeuronInfosByDvtName20(name, &r.neuronType, &r.major, &r.minor, &r.firmware);
        return r;
    };
    auto v2 = ReaderOf(DataPath("plugin_v2.ini"));
    auto v3 = ReaderOf(DataPath("plugin_v3.ini"));

    const Result a2 = neuron(*v2, "OccA", false);
    EXPECT_TRUE(a2.found);
    // The bytes are widened to int so that a mismatch prints as numbers, not as characters.
    EXPECT_EQ((std::array<int, 4>{a2.neuronType, a2.major, a2.minor, a2.firmware}), (std::array<int, 4>{1, 14, 17, 16}));
    const Result wrong = neuron(*v2, "OccA", true);  // a 3.0 query on a version 2 file
    EXPECT_FALSE(wrong.found);
    EXPECT_EQ((std::array<int, 4>{wrong.neuronType, wrong.major, wrong.minor, wrong.firmware}),
              (std::array<int, 4>{255, 255, 255, 255}));

    // Neuron type 0 in the first section: the later section that has the name answers.
    const Result b3 = neuron(*v3, "OccB", true);
    EXPECT_TRUE(b3.found);
    EXPECT_EQ((std::array<int, 4>{b3.neuronType, b3.major, b3.minor, b3.firmware}), (std::array<int, 4>{1, 14, 17, 16}));
    // A Neuron type without its entry reads as zeros, and counts as found.
    const Result none = neuron(*v3, "OccNoNeuron", true);
    EXPECT_TRUE(none.found);
    EXPECT_EQ((std::array<int, 4>{none.neuronType, none.major, none.minor, none.firmware}), (std::array<int, 4>{2, 0, 0, 0}));
    // Neuron type 0 wherever the name stands: not found, the type read as 0, the rest untouched.
    const Result zero = neuron(*v3, "OccZeroOnly", true);
    EXPECT_FALSE(zero.found);
    EXPECT_EQ((std::array<int, 4>{zero.neuronType, zero.major, zero.minor, zero.firmware}), (std::array<int, 4>{0, 255, 255, 255}));
    EXPECT_FALSE(neuron(*v3, "Nobody", true).found);
    EXPECT_EQ(ErrorNumberOf([&] { neuron(*v3, "OccBadNeuron", true); }), 6);  // model number "100"

    uint8_t software = 0, hardware = 0;
    // The 2.0 software version reads 12 from the version 2 file; on the version 3 file the query
    // answers false and sets the output to 255.
    EXPECT_TRUE(v2->VqIniGetSoftwareVersionByDvtName20("OccA", software));
    EXPECT_EQ(software, 12);
    EXPECT_FALSE(v3->VqIniGetSoftwareVersionByDvtName20("OccA", software));
    EXPECT_EQ(software, 255);
    // The 3.0 query hands back hardware and then software, here 3 and 6 for OccB; on the version 2
    // file it answers false with 255.
    EXPECT_TRUE(v3->VqIniGetVersionsByDvtName30("OccB", &hardware, &software));
    EXPECT_EQ(hardware, 3);
    EXPECT_EQ(software, 6);
    EXPECT_FALSE(v2->VqIniGetVersionsByDvtName30("OccA", &hardware, &software));
    EXPECT_EQ(hardware, 255);
    // The OccBigVersion entry raises 6 rather than answering false.
    EXPECT_EQ(ErrorNumberOf([&] { v3->VqIniGetVersionsByDvtName30("OccBigVersion", &hardware, &software); }), 6);
}

TEST(DeviceTemplates, AFileWithoutVersionIsVersionOne) {
    testing_support::TempDir dir;
    // The plug-in names its template file but has no version key, so the file is read as layout
    // version 1.
    WriteText(dir.path() / "plugin.ini", "[Device Templates 2.0]\nDeviceTemplateFile=t.ini\n");
    WriteText(dir.path() / "t.ini", "[S]\nOccA=9FFFFF0500000401,Name A,a.xif,a.pdf\n");
    auto reader = ReaderOf((dir.path() / "plugin.ini").string());
    const Entry e = ReadEntry20(*reader, "OccA");
    EXPECT_EQ(e.name, "Name A");
    // With no folder column, the document is joined to an empty folder and gets a leading
    // backslash.
    EXPECT_EQ(e.docs, "\\a.pdf");
    // The outputs may be left out entirely; the 2.0 Neuron query still answers, here false for a
    // version 1 file.
    EXPECT_FALSE(reader->VqIniGetNeuronInfosByDvtName20("OccA"));
}

TEST(DeviceTemplates, WithoutADeviceTemplateFileEveryQueryAnswersNotFound) {
    auto reader = ReaderOf(DataPath("core.ini"));
    EXPECT_EQ(reader->VqIniGetDvtNameByProgramId20("9FFFFF0500000401"), "");
    EXPECT_EQ(ReadEntry20(*reader, "OccA").programId, "");
    uint8_t nt = 0;
    EXPECT_FALSE(reader->VqIniGetNeuronInfosByDvtName30("OccA", &nt));
    EXPECT_EQ(nt, 255);
    // Even with no template file, the document path is the folder and a backslash, not an error.
    EXPECT_EQ(reader->VqIniGetDocPath20("9FFFFF0500000401", 0), Folder() + "\\");
}

TEST(DeviceTemplates, AFileNameWithoutFolderCannotLocateTheTemplateFile) {
    // A bare file name gives no folder in which to look for the template file, so both queries
    // raise 5 rather than answering empty.
    auto reader = ReaderOf("plugin.ini");
    EXPECT_EQ(ErrorNumberOf([&] { reader->VqIniGetDvtNameByProgramId20("X"); }), 5);
    EXPECT_EQ(ErrorNumberOf([&] { reader->VqIniGetDocPath20("X", 0); }), 5);
}

TEST(DeviceTemplates, TheTemplateFileIsDroppedWithTheFileName) {
    auto reader = ReaderOf(DataPath("plugin_v1.ini"));
    EXPECT_EQ(ReadEntry20(*reader, "OccA").xif, "docs\\sensors\\occa.xif");
    // Setting a new file name drops the template file read for the old one, so the version 3 XIF
    // column is answered.
    reader->IniFilename(DataPath("plugin_v3.ini"));
    EXPECT_EQ(ReadEntry20(*reader, "OccA").xif, "v3\\occa.xif");
}

TEST(DeviceTemplates, UsedNamesComeFromTableSectionsThenSubstitutionKeysOnceEach) {
    for (bool suppressed : {false, true}) {  // the lists read must live while they are walked
        SCOPED_TRACE(suppressed);
        auto reader = ReaderOf(DataPath("plugin_lookup.ini"));
        // The list must come out the same whether caching is on or suppressed.
        reader->SuppressIniCaching(suppressed);
        // A rule keyed by a table name is a key of the rules too, and so a used name.
        EXPECT_EQ(*reader->VqIniGetDvtNamesUsedInPlugInIniFile20(),
                  (TextList{"DeviceTemplate_1", "DeviceTemplate_2", "OccA", "OccB", "occlower",
                            "OccNoNeuron", "Settings", "ExtraName",
                            "TORVA OccupancySensor NVs 1.0"}));
    }
}

TEST(DeviceTemplates, OnA20FileTheIndexCountsTheUsedNames) {
    auto reader = ReaderOf(DataPath("plugin_20only.ini"));
    std::string programId, name, xif;
    // On a file that has only 2.0 entries, index 2 answers OccA's row and index 3 finds nothing,
    // clearing the program id.
    reader->VqIniReadDvTEntry10(2, programId, &name, &xif);
    EXPECT_EQ(programId, "9FFFFF0500000401");
    EXPECT_EQ(name, "Occupancy Sensor A");
    EXPECT_EQ(xif, "v3\\occa.xif");
    reader->VqIniReadDvTEntry10(3, programId, &name, &xif);
    EXPECT_EQ(programId, "");

    auto lookup = ReaderOf(DataPath("plugin_lookup.ini"));
    lookup->VqIniReadDvTEntry10(2, programId, &name, &xif);  // the 1.0 entry, untouched
    EXPECT_EQ(programId, "9FFFFF0500000402");
    EXPECT_EQ(name, "Occupancy Sensor B");
    EXPECT_EQ(xif, "occb.xif");
}

}  // namespace
