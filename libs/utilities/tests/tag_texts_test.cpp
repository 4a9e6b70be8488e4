/*
 * Checks that tag_texts::LoadToControls replaces control texts with texts looked up by numeric id.
 * List view column headers take a text id and a tool-tip id from a Tag of the form text/tip, while
 * menu tools take the id from their designed caption. A Source pairs the lookup function with a
 * flag for whether tool tips are loaded.
 */
#include <gtest/gtest.h>

#include <map>

#include "libs/utilities/tag_texts.h"
#include "platform/forms/list_view.h"
#include "platform/forms/menu_bar.h"
#include "platform/forms/tests/forms_fixture.h"

namespace {

const std::map<int16_t, std::string> kTexts = {
    {1030, "Send occupancy command"}, {1031, "The command sent when the room is occupied"},
    {1370, "&File"},                  {1371, "&Load from file"},
};

// Unknown ids look up as empty text, as 1999 does below.
tag_texts::Source Texts(bool tool_tips) {
    return {[](int16_t id) {
                auto found = kTexts.find(id);
                return found == kTexts.end() ? std::string() : found->second;
            },
            tool_tips};
}

class TagTextsTest : public forms_testing::FormsTest {};

// The cases show the rules: id 0 or no id keeps the designed text, a tip id is used only with tool
// tips on, and otherwise the designed tip is cleared; an id with no text empties the header.
TEST_F(TagTextsTest, ColumnHeadersTakeTheirTextAndToolTipFromTheirTags) {
    const struct {
        const char* Tag;
        bool ToolTips;
        const char* Text;
        const char* ToolTip;
    } cases[] = {
        {"1030/1031", true, "Send occupancy command", "The command sent when the room is occupied"},
        {"1030/1031", false, "Send occupancy command", ""},
        {"1030", true, "Send occupancy command", ""},
        {"0/1031", true, "designed", "The command sent when the room is occupied"},
        {"", true, "designed", ""},           // a designed tip goes too
        {"1999/1031", true, "", "The command sent when the room is occupied"},  // an id without text
    };
    for (const auto& c : cases) {
        // A fresh form for each case, so no earlier load carries over.
        forms::Form form("frmList");
        auto& view = *form.Add<forms::ListView>("lvwTasks");
        auto& header = view.AddColumn(1, "a", "designed");
        header.Tag = runtime::Variant(c.Tag);
        header.ToolTipText = "designed tip";
        tag_texts::LoadToControls(form, Texts(c.ToolTips));
        EXPECT_EQ(header.Text, c.Text) << c.Tag << " " << c.ToolTips;
        EXPECT_EQ(header.ToolTipText, c.ToolTip) << c.Tag << " " << c.ToolTips;
    }
}

TEST_F(TagTextsTest, AMenuToolsTextIdIsItsDesignedCaptionNotItsTag) {
    forms::Form form("frmMenu");
    auto& bar = *form.Add<forms::MenuBar>("mnuBar");
    auto& band = bar.AddBand("File");
    // Caption "1371" is a text id, while "E&xit" is not a number and stays.
    auto& numbered = band.AddTool("OpenFile", "1371");
    auto& worded = band.AddTool("Quit", "E&xit");
    // A tool's tag holds data of its own (the language a tool chooses), never a text id.
    auto& tagged = band.AddTool("German", "Deutsch");
    tagged.SetTag(runtime::Variant("1030"));
    // An id without text gives an empty caption.
    auto& missing = bar.AddBand("Help").AddTool("Manual", "1999");

    tag_texts::LoadToControls(form, Texts(true));

    EXPECT_EQ(numbered.Caption(), "&Load from file");
    EXPECT_EQ(worded.Caption(), "E&xit");
    EXPECT_EQ(tagged.Caption(), "Deutsch");
    EXPECT_EQ(missing.Caption(), "");
}

}  // namespace
