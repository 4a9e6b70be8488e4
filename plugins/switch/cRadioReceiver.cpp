#include "plugins/switch/cRadioReceiver.h"

#include <string>

#include "libs/inifile/vq_inifil.h"
#include "libs/pluginutils/table_files.h"
#include "platform/files/program_dir.h"
#include "platform/runtime/convert.h"

namespace {

// Dispatch ids follow the members' order on the class's interface.
constexpr automation::DispId kExpertMode = 1;
constexpr automation::DispId kFptIndex = 47;

}  // namespace

cRadioReceiver::cRadioReceiver() : senders_(std::make_unique<VQ_IniFil>()), profiles_(std::make_unique<VQ_IniFil>()) {
    profiles_->IniFilename(table_files::TableDirectory() + std::string(table_files::kFunctionProfileTable));
    senders_->IniFilename(table_files::RadioDevicesTablePath(files::ProgramDir()));
    AddProperty(
        "ExpertMode", kExpertMode, [this](auto) { return runtime::Variant(ExpertMode); },
        [this](auto, const runtime::Variant& value) { ExpertMode = value.ToBool(); });
    AddProperty(
        "FptIndex", kFptIndex, [this](auto) { return runtime::Variant(fpt_index_); },
        [this](auto, const runtime::Variant& value) { fpt_index_ = runtime::CLng(value); });
    AddSenderMembers();
}

cRadioReceiver::~cRadioReceiver() = default;
