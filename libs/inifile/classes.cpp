/*
 * Puts the INI library's three creatable classes into the automation class table, each under its
 * prog id and class id, with a factory that makes a fresh shared object.
 */
#include "libs/inifile/classes.h"

#include <memory>

#include "libs/inifile/ini_model.h"
#include "libs/inifile/vq_inifil.h"
#include "libs/inifile/vq_inifilex.h"
#include "platform/automation/class_table.h"

void RegisterVQIniFileClasses() {
    automation::RegisterClass(kVQIniFilProgId, kVQIniFilClassId,
                              [] { return std::make_shared<VQ_IniFil>(); });
    automation::RegisterClass("VQ_IniFile.VQ_IniFilEx", "{B8A1B8BA-3817-4E85-895E-7B6318D57780}",
                              [] { return std::make_shared<VQ_IniFilEx>(); });
    // The server's constructor is private, so its factory must go through Create rather than
    // make_shared.
    automation::RegisterClass("VQ_IniFile.cIniFileServer", "{FB79BF94-8428-4A9B-9D41-06A4E9867D87}",
                              [] { return cIniFileServer::Create(); });
}
