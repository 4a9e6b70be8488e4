/*
 * Registers the string tokenizer and file utility classes, then creates each by ProgID and by
 * class id, checking the dynamic type and, for the tokenizer, one working call. Repeated
 * registration is allowed, and two creations by the same name give distinct objects.
 */
#include <gtest/gtest.h>

#include <memory>

#include "libs/utilities/FileUtility.h"
#include "libs/utilities/StringTokenizer.h"
#include "platform/automation/class_table.h"

namespace {

TEST(TextUtilityClasses, AreCreatableByProgIdAndClassIdOnceRegistered) {
    RegisterStringTokenizerClass();
    RegisterFileUtilityClass();
    RegisterStringTokenizerClass();  // a second call changes nothing

    for (auto name : {kStringTokenizerProgId, kStringTokenizerClassId}) {
        auto object = std::dynamic_pointer_cast<StringTokenizer>(automation::CreateObject(name));
        ASSERT_NE(object, nullptr) << name;
        EXPECT_EQ(object->GetToken("a,b", 2, ","), "b");
    }
    for (auto name : {kFileUtilityProgId, kFileUtilityClassId}) {
        EXPECT_NE(std::dynamic_pointer_cast<FileUtility>(automation::CreateObject(name)), nullptr) << name;
    }
    // Each creation is a new object.
    EXPECT_NE(automation::CreateObject(kFileUtilityProgId), automation::CreateObject(kFileUtilityProgId));
}

}  // namespace
