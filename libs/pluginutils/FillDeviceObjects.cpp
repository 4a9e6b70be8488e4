// The device catalogue from the registry and the device-template INI named by the catalogue INI.
#include <functional>

#include "libs/inifile/vq_inifil.h"
#include "libs/pluginutils/KD_AvtPlugIns.h"
#include "libs/pluginutils/shared_objects.h"
#include "libs/utilities/FileUtility.h"
#include "libs/utilities/RegistryUtility.h"
#include "libs/utilities/StringTokenizer.h"
#include "platform/runtime/errors.h"

namespace {

// What one device subkey and its device-template entry give, read before a record is made so
// that a device that cannot be read leaves nothing behind.
struct DeviceEntry {
    // Registry values are kept as read. Visible defaults to "1" and Obsolete to "0" when they are
    // absent.
    std::string SoftwareNo, OrderNo, Description, Description_1, ProgramId, Visible, Obsolete;
    std::vector<std::string> Included;
    std::string DvtName, TemplateName, Xif, Docs;
    // Each byte stays 255 unless the INI reader writes it.
    uint8_t Neuron[4] = {255, 255, 255, 255};  // type index, major, minor, firmware
    uint8_t Hardware = 255, Software = 255;
};

// Read gathers one device's data into a DeviceEntry, and Fill copies it into a record that the
// devices collection has already created. Between the two, FillDeviceObjects adds the record.
class DeviceReader {
public:
    DeviceReader(VQ_IniFil& ini, std::string folder) : ini_(ini), folder_(std::move(folder)) {}

    // Runs the numbered steps; an error names the step that failed.
    DeviceEntry Read(const std::string& key, int& line) {
        auto& reg = shared_objects::Registry();
        const auto hklm = shared_objects::LocalMachine();
        const std::string_view devices = KD_AvtPlugIns::kDevicesKey;
        // `line` is set before each read, so an exception from the registry leaves the number of
        // the failing step for the caller's message. The three description reads all report 1220.
        auto value = [&](int at, std::string_view name, std::string_view fallback) {
            line = at;
            return reg.ReadString(hklm, devices, key, name, fallback);
        };
        DeviceEntry d;
        d.SoftwareNo = value(1210, "SoftwareNo", "");
        d.OrderNo = value(1220, "OrderNo", "");
        d.Description = value(1220, "Description", "");
        d.Description_1 = value(1220, "Description_1", "");
        d.ProgramId = value(1240, "ProgramId", "");
        d.Visible = value(1250, "Visible", "1");
        d.Obsolete = value(1255, "Obsolete", "0");
        const std::string included = value(1260, "IncludedProgIds", "");
        line = 1280;
        // Tokens are counted from 1. The first empty token ends the list, so an empty
        // IncludedProgIds adds nothing, and the int16_t bound keeps n in range.
        for (int16_t n = 1; n < 32767; ++n) {
            std::string token = shared_objects::Tokenizer().GetToken(included, n, ",");
            if (token.empty()) break;
            d.Included.push_back(std::move(token));
        }
        line = 1400;
        // Every INI lookup below is keyed by this template name, so a program id the INI does not
        // list leads all of them to look up the same name.
        d.DvtName = ini_.VqIniGetDvtNameByProgramId20(d.ProgramId);
        line = 1410;
        // The null pointer skips the first output of the entry.
        ini_.VqIniReadDvTEntry20(d.DvtName, nullptr, &d.TemplateName, &d.Xif, &d.Docs);
        line = 1540;
        ini_.VqIniGetNeuronInfosByDvtName30(d.DvtName, &d.Neuron[0], &d.Neuron[1], &d.Neuron[2],
                                           &d.Neuron[3]);
        line = 1570;
        ini_.VqIniGetVersionsByDvtName30(d.DvtName, &d.Hardware, &d.Software);
        return d;
    }

    void Fill(KD_PlugInDevice& record, const DeviceEntry& d) const {
        auto& files = shared_objects::Files();
        auto& tokens = shared_objects::Tokenizer();
        // The registry's "Description" becomes the English description, while Description_1 was
        // already given to Add.
        record.Description_EN = d.Description;
        for (const auto& id : d.Included) record.IncludedProgramIds()->Add(runtime::Variant(id));
        record.DeviceTemplateIniName = d.DvtName;
        record.DeviceTemplateName = d.TemplateName;
        // Paths from the INI are resolved against the catalogue folder. The second comma token of
        // the docs entry is the default document, and the first is the English one.
        record.XifPath = files.FullPath(folder_, d.Xif);
        record.SoftwareDocPath = files.FullPath(folder_, tokens.GetToken(d.Docs, 2, ","));
        // Any text other than "0", including an empty one, counts as true.
        record.Visible = d.Visible != "0";
        record.Obsolete = d.Obsolete != "0";
        record.SoftwareDocPath_EN = files.FullPath(folder_, tokens.GetToken(d.Docs, 1, ","));
        record.NeuronMajorModelNo = d.Neuron[1];
        record.NeuronMinorModelNo = d.Neuron[2];
        record.NeuronFirmwareVersion = d.Neuron[3];
        record.HardwareVersion = d.Hardware;
        record.SoftwareVersion = d.Software;
    }

private:
    VQ_IniFil& ini_;
    std::string folder_;
};

}  // namespace

std::shared_ptr<KD_PlugInDevices> KD_AvtPlugIns::FillDeviceObjects() {
    auto devices = std::make_shared<KD_PlugInDevices>();
    // The skip list describes only this refresh.
    skipped_.clear();
    VQ_IniFil ini;
    const std::string folder = shared_objects::Registry().ReadString(
        shared_objects::LocalMachine(), kCatalogueKey, "", "Path", "");
    // The folder and file name are joined with a backslash as they stand, whatever the folder text
    // holds.
    ini.IniFilename(folder + "\\" + std::string(kCatalogueIni));
    DeviceReader reader(ini, folder);
    RegistryUtility::SubkeyEnumeration walk;
    for (std::string key = shared_objects::Registry().FirstSubkey(shared_objects::LocalMachine(),
                                                                  kDevicesKey, walk);
         !key.empty(); key = shared_objects::Registry().NextSubkey(walk)) {
        // 1200 stays in the message only if the failure comes before Read sets its first step.
        int line = 1200;
        try {
            const DeviceEntry entry = reader.Read(key, line);
            line = 1270;
            auto record = devices->Add(entry.SoftwareNo, entry.OrderNo, entry.Description_1,
                                       entry.ProgramId);
            // Add gives no record; per the message, the cause is a ProgramId that is not 16
            // characters long.
            if (!record) {
                throw runtime::AutomationError(runtime::err::ObjectNotSet,
                                               "ProgramId <> 16 chars", "KD_AvtPlugIns");
            }
            reader.Fill(*record, entry);
        } catch (const runtime::AutomationError& e) {
            // One unreadable device leaves the others in the catalogue.
            std::string reason = "Fehler in 'FillDeviceObjects': Desc: " + e.Description +
                                 "; Line: " + std::to_string(line) + "; DeviceKey: " + key;
            // The reason goes to the log and is also kept for SkippedDevices, and the loop moves
            // on to the next subkey.
            shared_objects::Log(reason);
            skipped_.push_back(std::move(reason));
        }
    }
    return devices;
}
