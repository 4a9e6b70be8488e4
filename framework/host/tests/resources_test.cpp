/*
 * Tests the resource helpers of M_Resources against a scripted user interface and a test string
 * table. It covers text pieces by id and language offset, short dates, searching several tables in
 * order, filling form controls from their tags, and pictures kept in memory. SetUp installs the
 * scripted UI and the test table. TearDown resets resources and forms before clearing the UI.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "framework/host/M_Resources.h"
#include "platform/forms/form.h"
#include "platform/forms/list_view.h"
#include "platform/forms/menu_bar.h"
#include "platform/forms/scripted_ui.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"
#include "platform/testing/temp_home.h"
#include "string_tables/host_test_texts.h"

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        forms::SetUi(std::make_shared<forms::ScriptedUi>());
        M_Resources::SetStringTables({&string_tables::host_test_texts()});
    }
    void TearDown() override {
        M_Resources::ResetResources();
        forms::ResetForms();
        forms::SetUi(nullptr);
    }
};

// One lookup: the text id, which piece of it, the language offset added to the id, and the
// expected text.
struct TextCase {
    int16_t Id;
    int16_t Piece;
    int16_t Offset;
    const char* Expected;
};

TEST_F(ResourcesTest, PiecesLineBreaksLanguagesAndMissingTexts) {
    // Pieces 0 and 1 both give the first piece, while pieces past the end and negative ones give
    // empty text. Offset 1000 looks up the German text, and a missing one stays empty. 32000 plus
    // 1000 does not fit in 16 bits, so it gives empty text too.
    const TextCase cases[] = {
        {1374, 0, 0, "OK"},
        {1374, 1, 0, "OK"},
        {1374, 3, 0, "Apply"},
        {1374, 3, 1000, "Übernehmen"},
        {1374, 2, 1000, "Abbrechen"},
        {1374, 4, 0, ""},   // past the last piece
        {1374, -1, 0, ""},
        {1401, 1, 0, ""},   // empty pieces stay empty
        {1401, 2, 0, "second"},
        {1401, 3, 0, ""},
        {1400, 0, 0,
         "The device has been disconnected from the network.\r\n\r\nData could not be updated."},
        {1999, 0, 0, ""},   // no such text
        {1030, 0, 1000, ""},  // no German text: no fall back to English
        {32000, 0, 1000, ""},  // id + offset beyond 16 bits
        {-5, 0, 0, ""},
    };
    for (const auto& c : cases) {
        // The offset is a global, so it is set for each case before the lookup.
        M_Resources::gintLanguageOffset = c.Offset;
        EXPECT_EQ(M_Resources::gLoadResString(c.Id, c.Piece), c.Expected)
            << c.Id << " piece " << c.Piece << " offset " << c.Offset;
    }
}

TEST_F(ResourcesTest, ShortDatesFollowTheProgramsLanguage) {
    // Offset 0 gives month/day/year without leading zeros. Offset 1000 gives day.month.year with
    // two-digit day and month. The time of day never appears.
    const struct {
        runtime::DateTime Date;
        int16_t Offset;
        const char* Expected;
    } cases[] = {
        {{2026, 3, 4, 14, 3, 12, 0}, 0, "3/4/2026"},
        {{2026, 3, 4, 14, 3, 12, 0}, 1000, "04.03.2026"},
        {{2026, 12, 31, 23, 59, 59, 999}, 0, "12/31/2026"},
        {{2026, 12, 31, 0, 0, 0, 0}, 1000, "31.12.2026"},
    };
    for (const auto& c : cases) {
        M_Resources::gintLanguageOffset = c.Offset;
        EXPECT_EQ(M_Resources::ShortDateText(c.Date), c.Expected);
    }
}

TEST_F(ResourcesTest, TablesAreSearchedInOrderAndNoTableGivesEmptyTexts) {
    // The table listed first wins for 1374, whose pieces are split at ¦. Ids it lacks fall through
    // to the next table, and with no tables every lookup is empty.
    static const forms::StringTableEntry program_entries[] = {{1374, "Yes¦No"}};
    forms::StringTable program(program_entries);
    M_Resources::SetStringTables({&program, &string_tables::host_test_texts()});
    EXPECT_EQ(M_Resources::gLoadResString(1374, 2), "No");
    EXPECT_EQ(M_Resources::gLoadResString(1046), "Motion indicator");
    M_Resources::SetStringTables({});
    EXPECT_EQ(M_Resources::gLoadResString(1046), "");
}

// A form with one control of each kind the loader treats apart.
class TaggedForm : public forms::Form {
public:
    TaggedForm() : Form("frmTagged") {}
    // Tags read as a caption id, optionally followed by a slash and a tool-tip id. The designed
    // captions show which texts the loader replaces and which it keeps.
    void CreateControls() override {
        SetTag("1010");
        label = Add<forms::Label>("Label", 1);
        label->SetCaption("+ Allgemein");
        label->SetToolTipText("designed tip");
        text = Add<forms::TextBox>("TextBox", 0);
        text->SetTag("1046/1045");
        strip = Add<forms::TabStrip>("TabStrip", 0);
        strip->AddTab(0, "KEY:0", "+tab").SetTag(runtime::Variant("1010/1045"));
        // An integer tag acts as a caption id with no tool tip.
        strip->AddTab(0, "KEY:1", "+tab2").SetTag(runtime::Variant(1011));
        strip->AddTab(0, "KEY:2", "kept");
        view = Add<forms::ListView>("ListView", 0);
        // Caption id 0 means no caption, so only the tool tip is set.
        view->SetTag("0/1031");
        view->AddColumn(0, "a", "+col").Tag = runtime::Variant("1030/1031");
        view->AddColumn(0, "b", "untagged").ToolTipText = "designed tip";
        menu = Add<forms::MenuBar>("ActiveBar", 0);
        menu->AddBand("Help").AddTool("Manual", "1046");
    }
    std::shared_ptr<forms::Label> label;
    std::shared_ptr<forms::TextBox> text;
    std::shared_ptr<forms::TabStrip> strip;
    std::shared_ptr<forms::ListView> view;
    std::shared_ptr<forms::MenuBar> menu;
};

// One label tag, with the tool-tip switch and language offset, and the caption and tool tip
// expected after loading.
struct TagCase {
    const char* Tag;
    bool ToolTips;
    int16_t Offset;
    const char* Caption;
    const char* ToolTip;
};

TEST_F(ResourcesTest, LabelCaptionAndToolTipFromItsTag) {
    // The tool-tip id counts only when tool tips are on, and the designed tool tip is cleared in
    // every case. An id without text empties the caption, while an empty, non-numeric or 0 id
    // keeps the designed caption. A non-numeric caption id still lets the tool-tip part apply.
    const TagCase cases[] = {
        {"1046", true, 0, "Motion indicator", ""},
        {"1046/1045", true, 0, "Motion indicator", "Motion indicator (green LED)"},
        {"1046/1045", false, 0, "Motion indicator", ""},
        {"1046", true, 1000, "Bewegungsanzeige", ""},
        {"1999/1045", true, 0, "", "Motion indicator (green LED)"},  // id without text: empty
        {"", true, 0, "+ Allgemein", ""},                            // no id: placeholder stays
        {"abc/1045", true, 0, "+ Allgemein", "Motion indicator (green LED)"},
        {"0", true, 0, "+ Allgemein", ""},
    };
    for (const auto& c : cases) {
        // A fresh form for each case, since loading texts changes the label.
        auto form = std::make_shared<TaggedForm>();
        forms::Load(*form);
        form->label->SetTag(c.Tag);
        M_Resources::gblnToolTips = c.ToolTips;
        M_Resources::gintLanguageOffset = c.Offset;
        M_Resources::LoadResStringsToControls(*form);
        EXPECT_EQ(form->label->Caption(), c.Caption) << c.Tag;
        EXPECT_EQ(form->label->ToolTipText(), c.ToolTip) << c.Tag;
        forms::Unload(*form);
    }
}

TEST_F(ResourcesTest, EveryKindOfControlGetsItsTexts) {
    auto form = std::make_shared<TaggedForm>();
    forms::Load(*form);
    M_Resources::LoadResStringsToControls(*form);

    // The form's own tag, 1010, gives its caption.
    EXPECT_EQ(form->Caption(), "General");
    // A text box has no caption: the assignment is skipped, the tool tip is still set.
    EXPECT_EQ(form->text->ToolTipText(), "Motion indicator (green LED)");
    auto& tabs = form->strip->Tabs();
    EXPECT_EQ(tabs[0]->Caption(), "General");
    EXPECT_EQ(tabs[0]->ToolTipText(), "Motion indicator (green LED)");
    EXPECT_EQ(tabs[1]->Caption(), "Monitoring page");
    EXPECT_EQ(tabs[1]->ToolTipText(), "");
    EXPECT_EQ(tabs[2]->Caption(), "kept");
    // The list view's 0/1031 sets only its tool tip. Column a gets both texts, while untagged
    // column b keeps its text and loses its designed tool tip.
    EXPECT_EQ(form->view->ToolTipText(), "The command sent when the room is occupied");
    EXPECT_EQ(form->view->Column(1).Text, "Send occupancy command");
    EXPECT_EQ(form->view->Column(1).ToolTipText, "The command sent when the room is occupied");
    EXPECT_EQ(form->view->Column(2).Text, "untagged");
    EXPECT_EQ(form->view->Column(2).ToolTipText, "");
    EXPECT_EQ(form->menu->Band("Help").Tool("Manual").Caption(), "Motion indicator");
}

TEST_F(ResourcesTest, PicturesComeFromMemoryOrNotAtAll) {
    std::ifstream in(testing_support::SourceDir() / "data" / "small.gif", std::ios::binary);
    std::vector<uint8_t> gif((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(gif.empty());
    // Pictures are stored in memory by type and id: 102 holds a real GIF from the test data, 105
    // three bytes that are no image.
    M_Resources::SetBinaryResource(M_Resources::ResourceType::Picture, 102, gif);
    M_Resources::SetBinaryResource(M_Resources::ResourceType::Picture, 105,
                                   std::vector<uint8_t>{1, 2, 3});

    auto picture = M_Resources::LoadResPicture(102);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Format(), forms::PictureFormat::Gif);
    EXPECT_EQ(M_Resources::LoadResPicture(104), nullptr);  // no such resource
    EXPECT_EQ(M_Resources::LoadResPicture(105), nullptr);  // bytes that are no picture
    EXPECT_EQ(M_Resources::LoadResIcon(102), nullptr);     // another type
}

}  // namespace
