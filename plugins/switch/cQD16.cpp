#include "plugins/switch/cQD16.h"

#include <string>

#include "libs/inifile/vq_inifil.h"
#include "libs/pluginutils/table_files.h"

cQD16::cQD16() : table_(std::make_unique<VQ_IniFil>()) {
    table_->IniFilename(table_files::TableDirectory() + std::string(table_files::kControllerModuleTable));
}

cQD16::~cQD16() = default;
