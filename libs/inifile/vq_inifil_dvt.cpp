// Device templates: the 1.0 list of the plug-in INI and the device-template INI file that a 2.0
// plug-in INI names.
#include <unordered_set>

#include "libs/inifile/ini_sections.h"
#include "libs/inifile/ini_text.h"
#include "libs/inifile/vq_inifil.h"
#include "libs/utilities/FileUtility.h"
#include "platform/runtime/errors.h"

using ini_text::Token;
using namespace ini_sections;

namespace {

// Section of the plug-in INI whose DeviceTemplateFile key names the device-template INI.
// OpenDvtIniFile reads that key from here.
const std::string kDeviceTemplates20 = "Device Templates 2.0";

// Columns of a device-template entry by layout version of the device-template INI.
struct DvtColumns {
    // One-based comma-separated column of the template's display name. Column 1 holds the program
    // id in every layout.
    int name;
    int xif;
    // First column holding a document file name. Each following column up to the first empty one
    // is read as another document.
    int firstDocument;
};

// Picks the columns for a layout version and answers false for any version other than 1 to 3. On
// false, VqIniReadDvTEntry20 returns with all outputs still cleared. Example: version 2 gives the
// name in column 4, the XIF in column 5 and documents from column 6.
bool ColumnsOf(uint8_t version, DvtColumns& columns) {
    switch (version) {
        case 1: columns = {2, 3, 4}; return true;
        case 2: columns = {4, 5, 6}; return true;
        case 3: columns = {5, 6, 7}; return true;
        default: return false;
    }
}

uint8_t ByteColumn(const std::string& line, int column) {
    return ini_text::ToByte(ini_text::NumericValue(Token(line, column, ",")));
}

// The "&h" prefix makes NumericValue read the column as hexadecimal, so "1F" in the column is read
// as &h1F.
uint8_t HexByteColumn(const std::string& line, int column) {
    return ini_text::ToByte(ini_text::NumericValue("&h" + Token(line, column, ",")));
}

// Lets callers pass null for any output they do not want.
void SetByte(uint8_t* out, uint8_t value) {
    if (out) *out = value;
}

}  // namespace

// Returns everything before the last "\" or "/", without the separator itself. Example:
// "C:\dir\plugin.ini" gives "C:\dir". A name with neither separator raises InvalidCall rather than
// answering an empty folder.
std::string VQ_IniFil::IniFolder() const {
    // Data written on either system names folders with "\" or "/".
    const auto cut = mstrIniFilename.find_last_of("\\/");
    if (cut == std::string::npos) {
        runtime::Raise(runtime::err::InvalidCall,
                       "The INI file name \"" + mstrIniFilename + "\" has no folder");
    }
    return mstrIniFilename.substr(0, cut);
}

// The key's value is resolved against the plug-in INI's folder. IniFolder runs before the
// emptiness test, so a plug-in INI name without a folder raises even when the key is empty. The
// reader is created only once. Later calls keep the first reader and answer true as long as the
// named file exists.
bool VQ_IniFil::OpenDvtIniFile() {
    const std::string value = ReadIni(kDeviceTemplates20, "DeviceTemplateFile", 0);
    const std::string path = FileUtility().FullPath(IniFolder(), value);
    if (value.empty() || !FileUtility().FileExists(path)) return false;
    if (!mobjDvtIniFile) {
        mobjDvtIniFile = std::make_unique<VQ_IniFil>();
        mobjDvtIniFile->IniFilename(path);
    }
    return true;
}

// Answers null when the key is empty or the named file is absent. Every 2.0 look-up checks this
// before it touches mobjDvtIniFile.
VQ_IniFil* VQ_IniFil::DvtReader() {
    if (!mobjDvtIniFile) OpenDvtIniFile();
    return mobjDvtIniFile.get();
}

// Precondition: mobjDvtIniFile exists, since it is dereferenced without a test. Callers reach here
// only after DvtReader succeeded. A missing [General] Version counts as layout 1.
uint8_t VQ_IniFil::DvtIniVersion() {
    const std::string v = mobjDvtIniFile->VqIniGetString("General", "Version", 1);
    if (v.empty()) return 1;
    return ini_text::ToByte(ini_text::NumericValue(v));
}

// Searches the device-template INI's sections in file order and returns the first line stored
// under the key DvtName, reporting its section if asked. An empty name answers empty without
// searching. This needs mobjDvtIniFile to be open already.
std::string VQ_IniFil::DvtLine(const std::string& DvtName, std::string* section) {
    if (DvtName.empty()) return {};
    VQ_IniFil* dvt = mobjDvtIniFile.get();
    const TextListRef sections = dvt->GetSectionsEx();
    for (const auto& name : *sections) {
        std::string line = dvt->VqIniGetString2(name, DvtName);
        if (line.empty()) continue;
        if (section) *section = name;
        return line;
    }
    return {};
}

// Walks the indices from 1 until an index yields no program id, and answers -1 then. Because
// VqIniReadDvTEntry10 falls back to the 2.0 names, an index with no 1.0 entry counts into that
// list. Example: no 1.0 list and names {A, B}: 1 is A, 2 is B, and 3 ends the walk.
int16_t VQ_IniFil::VqIniGetDvtIndex10(const lns_access::Device& AppDevice) {
    for (int16_t n = 1;; n = ini_text::NextCounter(n)) {
        std::string programId;
        VqIniReadDvTEntry10(n, programId);
        if (programId.empty()) return -1;
        if (programId == lns_access::ProgramIdOf(AppDevice)) return n;
    }
}

void VQ_IniFil::VqIniReadDvTEntry10(int16_t DeviceTemplateIndex, std::string& ProgramId,
                                    std::string* DeviceTemplateName, std::string* XifFilename) {
    const std::string v = ReadIni(kDeviceTemplates10, "DeviceTemplate_", DeviceTemplateIndex);
    if (!v.empty()) {
        ProgramId = Token(v, 1, ",");
        if (DeviceTemplateName) *DeviceTemplateName = Token(v, 2, ",");
        if (XifFilename) *XifFilename = Token(v, 3, ",");
        return;
    }
    ProgramId.clear();
    if (DeviceTemplateName) DeviceTemplateName->clear();
    if (XifFilename) XifFilename->clear();
    const TextListRef names = VqIniGetDvtNamesUsedInPlugInIniFile20();
    // Widened to 64 bits so the comparison does not narrow the list size.
    if (DeviceTemplateIndex > static_cast<int64_t>(names->size())) return;
    if (DeviceTemplateIndex < 1) runtime::Raise(runtime::err::SubscriptOutOfRange);
    VqIniReadDvTEntry20((*names)[DeviceTemplateIndex - 1], &ProgramId, DeviceTemplateName,
                        XifFilename);
}

// Gathers template names in this order: first the last ":"-part of every section name containing
// ":", then the key of every substitution rule. Names equal except for case are kept once, in
// their first spelling. Example: sections "Cp:Foo" and "Nv:foo" plus the rule "Bar=Foo" give {Foo,
// Bar}.
TextListRef VQ_IniFil::VqIniGetDvtNamesUsedInPlugInIniFile20() {
    if (!mobjDvtIniFile) OpenDvtIniFile();
    auto names = std::make_shared<TextList>();
    std::unordered_set<std::string> seen;  // names that differ only in case count once
    auto consider = [&](const std::string& candidate) {
        if (candidate.empty()) return;
        if (seen.insert(ini_text::Lower(candidate)).second) names->push_back(candidate);
    };
    // Lists are held here: with caching suppressed the reader keeps no other reference to them.
    const TextListRef sections = GetSectionsEx();
    for (const auto& section : *sections) {
        if (section.find(':') != std::string::npos) consider(ini_text::TokenFromEnd(section, 1, ":"));
    }
    const TextListRef rules = GetSectionValuesEx(kSubstitutionRules);
    for (const auto& line : *rules) consider(Token(line, 1, "="));
    return names;
}

// With caching on and a map already built, the map alone answers, and a miss returns empty without
// reading the file again. With caching suppressed, the map is rebuilt on every call. When no
// device-template INI opens, nothing is cached, so the next call tries again.
std::string VQ_IniFil::VqIniGetDvtNameByProgramId20(const std::string& ProgramId) {
    if (!mblnSuppressIniCaching && mcolDvtNameCache) {
        const auto hit = mcolDvtNameCache->find(ProgramId);
        return hit == mcolDvtNameCache->end() ? std::string() : hit->second;
    }
    VQ_IniFil* dvt = DvtReader();
    if (!dvt) return {};
    // One pass over the file fills the whole map; the first entry of a program id wins, as
    // the scan for one program id would find it.
    std::unordered_map<std::string, std::string> names;
    const TextListRef sections = dvt->GetSectionsEx();
    for (const auto& section : *sections) {
        const TextListRef lines = dvt->GetSectionValuesEx(section);
        for (const auto& line : *lines) {
            // Each line reads "name=programid,...". The first column after "=" is trimmed to
            // become the key, so "Foo= P1 ,4" maps "P1" to "Foo".
            const std::string pid = ini_text::TrimBlanks(Token(Token(line, 2, "="), 1, ","));
            names.emplace(pid, Token(line, 1, "="));
        }
    }
    const auto found = names.find(ProgramId);
    std::string name = found == names.end() ? std::string() : found->second;
    if (!mblnSuppressIniCaching) mcolDvtNameCache = std::move(names);
    return name;
}

// Outputs are cleared first so that every early return leaves them empty. File names are prefixed
// with the Path key of the section where the line was found. Example, layout 2, Path "D", line
// "P1,a,b,N,f.xif,d1.pdf,d2.pdf": the name is "N", the XIF is "D\f.xif" and the documents are
// "D\d1.pdf,D\d2.pdf".
void VQ_IniFil::VqIniReadDvTEntry20(const std::string& DvtName, std::string* ProgramId,
                                    std::string* DeviceTemplateName, std::string* XifFilename,
                                    std::string* DocsFilenames) {
    for (std::string* out : {ProgramId, DeviceTemplateName, XifFilename, DocsFilenames}) {
        if (out) out->clear();
    }
    // Opening through DvtReader is required because DvtLine and DvtIniVersion dereference
    // mobjDvtIniFile.
    if (!DvtReader()) return;
    std::string section;
    const std::string line = DvtLine(DvtName, &section);
    if (line.empty()) return;
    DvtColumns columns{};
    if (!ColumnsOf(DvtIniVersion(), columns)) return;
    const std::string path = mobjDvtIniFile->VqIniGetString2(section, "Path");
    if (ProgramId) *ProgramId = Token(line, 1, ",");
    if (DeviceTemplateName) *DeviceTemplateName = Token(line, columns.name, ",");
    if (XifFilename) *XifFilename = path + "\\" + Token(line, columns.xif, ",");
    if (!DocsFilenames) return;
    std::string docs;
    for (int k = columns.firstDocument;; ++k) {
        const std::string doc = Token(line, k, ",");
        if (doc.empty()) break;
        docs += path + "\\" + doc + ",";
    }
    // Drops the comma left after the last document.
    if (!docs.empty()) docs.pop_back();
    *DocsFilenames = docs;
}

// The document is chosen by Language/1000+1. Example: 1033 gives the second document, and 0 to 999
// give the first. The entry already carries the section's Path and is then placed under the
// plug-in INI's folder. With no documents, the answer is the folder followed by "\".
std::string VQ_IniFil::VqIniGetDocPath20(const std::string& ProgramId, int16_t Language) {
    const std::string folder = IniFolder();
    std::string docs;
    VqIniReadDvTEntry20(VqIniGetDvtNameByProgramId20(ProgramId), nullptr, nullptr, nullptr, &docs);
    const int k = Language / 1000 + 1;
    return folder + "\\" + Token(docs, k, ",");
}

// Tries the section "Section:<name>" first, and the substituted name only when that section yields
// no lines. An unknown program id gives the empty name, so "Section:" is queried twice.
TextListRef VQ_IniFil::GetSectionValuesExByDvT(const std::string& Section,
                                               const lns_access::DeviceTemplate& DeviceTempate) {
    const std::string dvtName = VqIniGetDvtNameByProgramId20(ProgramIdOfTemplate(DeviceTempate));
    TextListRef lines = GetSectionValuesEx(Section + ":" + dvtName);
    if (!lines->empty()) return lines;
    return GetSectionValuesEx(Section + ":" + SubstituteDvtName(dvtName));
}

// Every output starts at 255, which callers see when nothing is found. The answer is false when no
// file opens, the layout version differs, or the name is empty. Column 2 of the template line is
// the Neuron type. A 0 there moves the search on to later sections but is still written to
// NeuronTypeIndex. Example: type 3 with "NeuronType_3=10,2,5" gives major 16, minor 2 and firmware
// 5.
bool VQ_IniFil::NeuronInfos(const std::string& DvtName, uint8_t version, uint8_t* NeuronTypeIndex,
                            uint8_t* MajorModelNo, uint8_t* MinorModelNo,
                            uint8_t* FirmwareVersion) {
    for (uint8_t* out : {NeuronTypeIndex, MajorModelNo, MinorModelNo, FirmwareVersion}) SetByte(out, 255);
    VQ_IniFil* dvt = DvtReader();
    if (!dvt || DvtIniVersion() != version) return false;
    if (DvtName.empty()) return false;
    // A template whose first entry has no Neuron type is looked for in the later sections.
    const TextListRef sections = dvt->GetSectionsEx();
    for (const auto& section : *sections) {
        const std::string line = dvt->VqIniGetString2(section, DvtName);
        if (line.empty()) continue;
        const uint8_t neuronType = ByteColumn(line, 2);
        SetByte(NeuronTypeIndex, neuronType);
        if (neuronType == 0) continue;
        const std::string nt =
            dvt->VqIniGetString2("Neuron Types", "NeuronType_" + std::to_string(neuronType));
        SetByte(MajorModelNo, HexByteColumn(nt, 1));
        SetByte(MinorModelNo, HexByteColumn(nt, 2));
        SetByte(FirmwareVersion, ByteColumn(nt, 3));
        return true;
    }
    return false;
}

bool VQ_IniFil::VqIniGetNeuronInfosByDvtName20(const std::string& DvtName, uint8_t* NeuronTypeIndex,
                                               uint8_t* MajorModelNo, uint8_t* MinorModelNo,
                                               uint8_t* FirmwareVersion) {
    return NeuronInfos(DvtName, 2, NeuronTypeIndex, MajorModelNo, MinorModelNo, FirmwareVersion);
}

bool VQ_IniFil::VqIniGetNeuronInfosByDvtName30(const std::string& DvtName, uint8_t* NeuronTypeIndex,
                                               uint8_t* MajorModelNo, uint8_t* MinorModelNo,
                                               uint8_t* FirmwareVersion) {
    return NeuronInfos(DvtName, 3, NeuronTypeIndex, MajorModelNo, MinorModelNo, FirmwareVersion);
}

// Both outputs start at 255. Values come only from the first line of the template and only when
// the file's layout equals version. A column2 of 0 or less skips the second value.
bool VQ_IniFil::VersionColumns(const std::string& DvtName, uint8_t version, int column1,
                               uint8_t* value1, int column2, uint8_t* value2) {
    SetByte(value1, 255);
    SetByte(value2, 255);
    if (!DvtReader() || DvtIniVersion() != version) return false;
    const std::string line = DvtLine(DvtName);
    if (line.empty()) return false;
    SetByte(value1, ByteColumn(line, column1));
    if (column2 > 0) SetByte(value2, ByteColumn(line, column2));
    return true;
}

bool VQ_IniFil::VqIniGetSoftwareVersionByDvtName20(const std::string& DvtName,
                                                   uint8_t& SoftwareVersion) {
    // In layout 2 the software version sits in column 3.
    return VersionColumns(DvtName, 2, 3, &SoftwareVersion, 0, nullptr);
}

bool VQ_IniFil::VqIniGetVersionsByDvtName30(const std::string& DvtName, uint8_t* HardwareVersion,
                                            uint8_t* SoftwareVersion) {
    // In layout 3 the hardware version sits in column 3 and the software version in column 4.
    return VersionColumns(DvtName, 3, 3, HardwareVersion, 4, SoftwareVersion);
}
