/*
 * Record-side accessors. Parent goes through the owning catalogue to its root and gives nullptr
 * when either is gone. IncludedProgramIds keeps the collection it creates on the first read.
 */
#include "libs/pluginutils/KD_PlugInDevice.h"

#include "libs/pluginutils/KD_PlugInDevices.h"

std::shared_ptr<KD_AvtPlugIns> KD_PlugInDevice::Parent() const {
    const auto owner = owner_.lock();
    return owner ? owner->Parent() : nullptr;
}

std::shared_ptr<runtime::Collection> KD_PlugInDevice::IncludedProgramIds() {
    if (!included_) included_ = std::make_shared<runtime::Collection>();
    return included_;
}

void KD_PlugInDevice::IncludedProgramIds(std::shared_ptr<runtime::Collection> ids) {
    included_ = std::move(ids);
}
