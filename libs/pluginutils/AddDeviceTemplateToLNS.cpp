// Puts a catalogue device's template into the network: found there or imported from its XIF.
#include "libs/lnsutils/KD_DeviceTemplate.h"
#include "libs/lnsutils/KD_Extension.h"
#include "libs/pluginutils/KD_PlugInDevice.h"
#include "libs/pluginutils/shared_objects.h"
#include "platform/lns/lns.h"
#include "platform/lns/xif_importer.h"

bool KD_PlugInDevice::AddDeviceTemplateToLNS(std::shared_ptr<lns::DeviceTemplates>& DeviceTemplates,
                                             std::shared_ptr<lns::DeviceTemplate>* DeviceTemplate) {
    const runtime::Variant found = shared_objects::DeviceTemplate().KdGetDeviceTemplateByProgramId(
        ProgramId, runtime::Variant(DeviceTemplates));
    std::shared_ptr<lns::DeviceTemplate> templ =
        found.IsObject() ? std::dynamic_pointer_cast<lns::DeviceTemplate>(found.ToObject()) : nullptr;
    bool result = true;
    if (!templ) {
        lns::XifImporter importer;
        // Only 0 is an imported template; every other answer is a failure.
        result = importer.ImportDeviceTemplate(DeviceTemplates, DeviceTemplateName, XifPath, templ,
                                               ProgramId) == lns::XifImporter::kImported;
    }
    if (result) {
        shared_objects::Extension().KdSetExtension(runtime::Variant(templ->Extensions()),
                                                   kDeviceTemplateAddedKey);
    }
    if (DeviceTemplate) *DeviceTemplate = templ;
    return result;
}
