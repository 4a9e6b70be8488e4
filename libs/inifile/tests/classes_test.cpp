#include <gtest/gtest.h>

#include <memory>

#include "libs/inifile/classes.h"
#include "libs/inifile/ini_model.h"
#include "libs/inifile/vq_inifil.h"
#include "libs/inifile/vq_inifilex.h"
#include "platform/automation/class_table.h"

namespace {

TEST(LibraryClasses, AreCreatableByProgIdAndClassId) {
    RegisterVQIniFileClasses();
    RegisterVQIniFileClasses();  // a second registration changes nothing
    EXPECT_NE(std::dynamic_pointer_cast<VQ_IniFil>(automation::CreateObject("VQ_IniFile.VQ_IniFil")), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<VQ_IniFil>(
                  automation::CreateObject("{eaaa730f-652e-11d3-9e05-00105a68d535}")),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<VQ_IniFilEx>(automation::CreateObject("VQ_IniFile.VQ_IniFilEx")), nullptr);
    auto server = std::dynamic_pointer_cast<cIniFileServer>(automation::CreateObject("VQ_IniFile.cIniFileServer"));
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server->IniFiles()->Parent(), server);
    EXPECT_FALSE(automation::IsRegistered("VQ_IniFile.cIniFile"));  // reached only through a server
}

}  // namespace
