// The framework's shared texts: each lives once, in English and German, and every text the
// framework's code loads is in a program's chain, whatever layer loads it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/window/M_Resources_Window.h"
#include "framework/window/testing/TestDeviceWindow.h"
#include "framework/window/testing/text_chain_check.h"
#include "string_tables/test_plugin_texts.h"

namespace {

TEST(FrameworkTexts, EachTextLivesInOneTableWithItsTwinInTheOtherLanguage) {
    std::map<int32_t, int> tables_holding;
    for (const auto* table : M_Resources::FrameworkTexts()) {
        for (const auto& entry : table->Entries()) {
            ++tables_holding[entry.Id];
            const int32_t twin = entry.Id < 2000 ? entry.Id + 1000 : entry.Id - 1000;
            bool has_twin = false;
            for (const auto* other : M_Resources::FrameworkTexts()) has_twin = has_twin || other->Find(twin);
            EXPECT_TRUE(has_twin) << entry.Id << " has no " << twin;
        }
    }
    for (const auto& [id, count] : tables_holding) EXPECT_EQ(count, 1) << id << " is in " << count << " tables";
}

// The test program's chain: its own texts (identity, pages) and the framework's.
TEST(FrameworkTexts, AProgramChainHoldsEveryTextTheFrameworkLoads) {
    std::vector<const forms::StringTable*> chain{&TestDeviceTexts(), &string_tables::test_plugin_texts()};
    for (const auto* table : M_Resources::FrameworkTexts()) chain.push_back(table);
    for (const auto& text : text_checks::MissingTexts(chain, text_checks::FrameworkSourceFolders())) {
        ADD_FAILURE() << "text " << text.Id << " (loaded at " << text.Source << ") is missing";
    }
}

// The texts the framework's layers load, from their sources: one of each form the code writes.
TEST(FrameworkTexts, TheIdsAreReadFromEveryFormTheCodeWritesThemIn) {
    const auto ids = text_checks::LoadedTextIds(text_checks::FrameworkSourceFolders());
    const std::map<int32_t, std::string> expected{
        {1526, "M_PlugIn.cpp"},             // gLoadResString(1526)
        {1435, "M_PlugIn_LMO_Register.cpp"},  // gLoadResString(1435, 2)
        {1437, "M_PlugIn_LMO.cpp"},         // a constant handed to a message helper
        {1421, "cParamTextBox.cpp"},        // the parameter model's constants
        {1371, "M_Resources_Window.cpp"},   // a menu text row
        {1005, "M_Controls.cpp"},           // a page kind
    };
    for (const auto& [id, file] : expected) {
        ASSERT_TRUE(ids.count(id)) << id;
        EXPECT_EQ(ids.at(id).substr(0, ids.at(id).find(':')), file) << id;
    }
    // Step numbers, error numbers and the support header (which no program holds) are no texts.
    for (int32_t not_a_text : {1020, 1122, 1700}) EXPECT_FALSE(ids.count(not_a_text)) << not_a_text;
}

// A chain that lacks a text names it in each language it lacks, with where the code loads it.
TEST(FrameworkTexts, AChainWithoutTheHostsTableLacksItsTexts) {
    std::vector<const forms::StringTable*> chain{&TestDeviceTexts(), &string_tables::test_plugin_texts(),
                                                 &M_Resources::FrameTexts()};
    std::set<int32_t> missing;
    for (const auto& text : text_checks::MissingTexts(chain, text_checks::FrameworkSourceFolders())) {
        missing.insert(text.Id);
    }
    for (int32_t id : {1436, 2436, 1508, 2508, 1421, 2421, 1551, 2551}) EXPECT_TRUE(missing.count(id)) << id;
    EXPECT_FALSE(missing.count(1374));
}

}  // namespace
