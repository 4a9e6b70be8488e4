#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "libs/inifile/ini_source.h"
#include "libs/inifile/ini_types.h"
#include "libs/inifile/lns_access.h"
#include "platform/automation/dispatch.h"

// The INI file reader of the library: one file, read entry by entry through the private-profile
// functions and cached per reader, plus the queries that interpret a plug-in INI file (device
// templates, index tables, registration lists, exceptions and transfer rules) in its 1.0 and
// 2.0 layouts and the device-template INI file that a 2.0 file names.
//
// Members raise runtime::AutomationError to the caller (6 for a number out of range, 5 for a file
// name without a folder where a folder is needed); a missing file, section or key is no error.
//
// Automation clients reach every member late-bound too, by name or by its slot number in the
// interface; out-arguments come back through the caller's variables, lists as collections.
class VQ_IniFil : public automation::DispatchTable {
public:
    VQ_IniFil();
    // Reads the given text instead of a file (the extended reader's descrambled copy); the file
    // name stays what the owner sets, so folder rules and cache rules are unchanged.
    explicit VQ_IniFil(std::shared_ptr<const IniSource> source);

    // --- reader core ---------------------------------------------------------------------
    const std::string& IniFilename() const { return mstrIniFilename; }
    void IniFilename(const std::string& name);

    bool SuppressIniCaching() const { return mblnSuppressIniCaching; }
    void SuppressIniCaching(bool suppress) { mblnSuppressIniCaching = suppress; }

    int16_t VqIniGetIndex(const std::string& strSection, const std::string& strKey,
                          int16_t Position = 1);
    std::string VqIniGetString(const std::string& strSection, const std::string& strKey,
                               int16_t Position = 1);
    std::string VqIniGetString2(const std::string& strSection, const std::string& strKey);

    // Raw section and section-name lists: entries each ended by NUL, padded with NULs to at least
    // 16384 characters (never cut).
    std::string GetSectionValues(const std::string& Section);
    std::string GetSections();
    // The section's lines without comment lines, and the section names; cached.
    TextListRef GetSectionValuesEx(const std::string& Section);
    TextListRef GetSectionsEx();

    bool WriteIniEntry(const std::string& strSection, const std::string& strKey,
                       const std::string& strData);
    bool WriteIniEntryQuoted(const std::string& strSection, const std::string& strKey,
                             const std::string& strData);

    // --- device templates ----------------------------------------------------------------
    int16_t VqIniGetDvtIndex10(const lns_access::Device& AppDevice);
    void VqIniReadDvTEntry10(int16_t DeviceTemplateIndex, std::string& ProgramId,
                             std::string* DeviceTemplateName = nullptr,
                             std::string* XifFilename = nullptr);
    TextListRef VqIniGetDvtNamesUsedInPlugInIniFile20();
    std::string VqIniGetDvtNameByProgramId20(const std::string& ProgramId);
    void VqIniReadDvTEntry20(const std::string& DvtName, std::string* ProgramId = nullptr,
                             std::string* DeviceTemplateName = nullptr,
                             std::string* XifFilename = nullptr,
                             std::string* DocsFilenames = nullptr);
    std::string VqIniGetDocPath20(const std::string& ProgramId, int16_t Language);
    TextListRef GetSectionValuesExByDvT(const std::string& Section,
                                        const lns_access::DeviceTemplate& DeviceTempate);
    bool VqIniGetNeuronInfosByDvtName20(const std::string& DvtName,
                                        uint8_t* NeuronTypeIndex = nullptr,
                                        uint8_t* MajorModelNo = nullptr,
                                        uint8_t* MinorModelNo = nullptr,
                                        uint8_t* FirmwareVersion = nullptr);
    bool VqIniGetSoftwareVersionByDvtName20(const std::string& DvtName, uint8_t& SoftwareVersion);
    bool VqIniGetNeuronInfosByDvtName30(const std::string& DvtName,
                                        uint8_t* NeuronTypeIndex = nullptr,
                                        uint8_t* MajorModelNo = nullptr,
                                        uint8_t* MinorModelNo = nullptr,
                                        uint8_t* FirmwareVersion = nullptr);
    bool VqIniGetVersionsByDvtName30(const std::string& DvtName,
                                     uint8_t* HardwareVersion = nullptr,
                                     uint8_t* SoftwareVersion = nullptr);

    // --- index and value look-ups per device template ------------------------------------
    int16_t VqIniGetCpIndex10(const std::string& strCpName, const std::string& strSection,
                              const lns_access::DeviceTemplate& CurrentDvT);
    int16_t VqIniGetNvIndex10(const std::string& strNvName, const std::string& strSection,
                              const lns_access::DeviceTemplate& CurrentDvT);
    int16_t VqIniGetXIndex10(const std::string& strKey, const std::string& strSection,
                             const lns_access::DeviceTemplate& CurrentDvT, int16_t Position = 1);
    std::string VqIniGetString10(const std::string& strKey, const std::string& strSection,
                                 const lns_access::DeviceTemplate& CurrentDvT);
    std::string VqIniGetString20(const std::string& strKey, const std::string& strSection,
                                 const lns_access::DeviceTemplate& CurrentDvT);
    int16_t VqIniGetXIndex20(const std::string& strKey, const std::string& strSection,
                             const lns_access::DeviceTemplate& CurrentDvT, int16_t Position = 1);
    int16_t VqIniGetNvIndex20(const std::string& strNvName, const std::string& strSection,
                              const lns_access::DeviceTemplate& CurrentDvT);
    int16_t VqIniGetCpIndex20(const std::string& strCpName, const std::string& strSection,
                              const lns_access::DeviceTemplate& CurrentDvT);

    // --- device and LonMark object checks, registration lists, exceptions ------------------
    bool VqIniCheckLmos10(const lns_access::DevicesRef& CurrentDevs,
                          const std::string& strAppDeviceName,
                          const std::string& strLonmarkObjectName,
                          lns_access::DeviceRef& CurrentDev, lns_access::LonMarkObjectsRef& CurrentLmos,
                          lns_access::LonMarkObjectRef& CurrentLmo);
    bool VqIniCheckLmos20(const lns_access::DevicesRef& CurrentDevs,
                          const std::string& strAppDeviceName,
                          const std::string& strLonmarkObjectName,
                          lns_access::DeviceRef& CurrentDev, lns_access::LonMarkObjectsRef& CurrentLmos,
                          lns_access::LonMarkObjectRef& CurrentLmo);
    bool VqIniCheckDevs10(const lns_access::DevicesRef& CurrentDevs,
                          const std::string& strAppDeviceName, lns_access::DeviceRef& CurrentDev);
    bool VqIniCheckDevs20(const lns_access::DevicesRef& CurrentDevs,
                          const std::string& strAppDeviceName, lns_access::DeviceRef& CurrentDev);
    int16_t VqIniGetLmOIndex10(int16_t LnsRegIndex, int16_t DeviceTemplateIndex);
    std::vector<int32_t> VqIniGetLmOIndices20(const std::string& DvtName);
    bool VqIniIsPlugInRegException10(int16_t CommandId, const std::string& ProgramId,
                                     int16_t LonmarkObjectIndex);

    // --- CP transfer rules ----------------------------------------------------------------
    // Null when SourceProgramId is none of the plug-in INI's device templates.
    TextListRef VqIniGetAvailableProgIdsForCpTransfer10(const std::string& SourceProgramId);
    TextListRef VqIniGetAvailableProgIdsForCpTransfer20(const std::string& SourceProgramId);
    std::string VqIniGetDvtNameByCpTransferRulesDvtRefIndex(int16_t DvtRefIndex);
    std::string VqIniGetProgramIdByCpTransferRulesDvtRefIndex(int16_t DvtRefIndex);

    // The look-ups by program id that the LNS-facing members above wrap; the plug-ins' device
    // layers and the benchmarks call them where they hold the program id already.
    int16_t XIndex10ByProgramId(const std::string& strKey, const std::string& strSection,
                                const std::string& ProgramId, int16_t Position = 1);
    std::string String10ByProgramId(const std::string& strKey, const std::string& strSection,
                                    const std::string& ProgramId);
    int16_t XIndex20ByProgramId(const std::string& strKey, const std::string& strSection,
                                const std::string& ProgramId, int16_t Position = 1);
    std::string String20ByProgramId(const std::string& strKey, const std::string& strSection,
                                    const std::string& ProgramId);

private:
    struct ValueKey {
        std::string section;  // lower case
        std::string key;      // lower case
        int16_t position;
        bool operator==(const ValueKey&) const = default;
    };
    struct ValueKeyHash {
        size_t operator()(const ValueKey& k) const;
    };

    void EnterLateBoundMembers();
    void EnterLateBoundQueries();
    // What the reads ask, told to look at the file itself first when caching is suppressed.
    const IniSource& Source() const;
    std::string ReadIni(const std::string& Section, const std::string& Key, int16_t Position);
    // Token Position of the raw value at ",", read as an index; -1 when the raw value is empty.
    static int16_t IndexColumn(const std::string& raw, int16_t Position);

    // Device-template INI file.
    bool OpenDvtIniFile();
    uint8_t DvtIniVersion();
    VQ_IniFil* DvtReader();  // opened on demand; null when the file is not available
    std::string IniFolder() const;
    // The first folder section of the device-template INI that holds DvtName: its line.
    std::string DvtLine(const std::string& DvtName, std::string* section = nullptr);
    bool NeuronInfos(const std::string& DvtName, uint8_t version, uint8_t* NeuronTypeIndex,
                     uint8_t* MajorModelNo, uint8_t* MinorModelNo, uint8_t* FirmwareVersion);
    bool VersionColumns(const std::string& DvtName, uint8_t version, int column1,
                        uint8_t* value1, int column2, uint8_t* value2);

    std::string SubstituteDvtName(const std::string& name);
    // The template's program id, asked of the network once per template and then kept.
    std::string ProgramIdOfTemplate(const lns_access::DeviceTemplate& dvt);
    // Index n of the 1.0 device template of a program id; 0 when the 1.0 list lacks it.
    int16_t DvtIndex10(const std::string& ProgramId);
    std::string Table10Value(const std::string& strKey, const std::string& strSection,
                             const std::string& ProgramId);

    std::shared_ptr<const IniSource> source_;
    std::string mstrIniFilename;
    std::unique_ptr<VQ_IniFil> mobjDvtIniFile;
    std::unordered_map<ValueKey, std::string, ValueKeyHash> mcolValueCache;
    std::unordered_map<std::string, TextListRef> mcolSectionCache;
    TextListRef mcolSectionNameCache;
    // Program ids by template (network and row; the network is held weakly, so a row of a
    // closed network never answers for another) and device-template names by program id: a
    // cached look-up by template is a memory look-up, whatever the number of templates.
    struct CachedProgramId {
        std::weak_ptr<lns::NetworkDb> network;
        std::string programId;
    };
    std::map<std::pair<const lns::NetworkDb*, int64_t>, CachedProgramId> mcolProgramIdCache;
    std::optional<std::unordered_map<std::string, std::string>> mcolDvtNameCache;
    bool mblnSuppressIniCaching = false;
};
