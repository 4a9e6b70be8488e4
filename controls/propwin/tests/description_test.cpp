// The description box: the host's text raises nothing, every edit raises DataChanged.
#include "controls/propwin/VqDescription.h"
#include "controls/propwin/tests/propwin_fixture.h"
#include "platform/forms/user_input.h"

namespace {

using propwin::VqDescription;

class DescriptionTest : public propwin_testing::PropWinTest {
protected:
    void SetUp() override {
        PropWinTest::SetUp();
        description = Place<VqDescription>(propwin::kDescription.ProgId, "ctlDescription");
        description->Extender().InitProperties();
        description->DataChanged.Connect([this](const std::string& text) { changes.push_back(text); });
    }
    std::shared_ptr<VqDescription> description;
    std::vector<std::string> changes;
};

TEST_F(DescriptionTest, TheHostsTextRaisesNothingAndReadsBack) {
    for (const char* text : {"Meeting room 2.14", "Meeting room 2.14", "", "Zeile 1\r\nZeile 2"}) {
        description->Let("Description", runtime::Variant(text));
        EXPECT_EQ(description->Get("Description").ToString(), text);
    }
    EXPECT_TRUE(changes.empty());
}

TEST_F(DescriptionTest, EveryEditRaisesDataChangedWithTheWholeText) {
    description->SetDescription("Room");
    ASSERT_TRUE(forms::user::Focus(description->TextBoxDescription()));
    description->TextBoxDescription().SetSelStart(4);
    forms::user::Type(*host, " 7");
    forms::user::Key(*host, 8);  // backspace
    EXPECT_EQ(changes, (std::vector<std::string>{"Room ", "Room 7", "Room "}));
    // The host changing the box itself (not through Description) is an edit too.
    description->TextBoxDescription().SetText("Lobby");
    EXPECT_EQ(changes.back(), "Lobby");
    EXPECT_EQ(changes.size(), 4u);
}

TEST_F(DescriptionTest, TheTextIsNotPersistedButTheTagsAre) {
    description->SetDescription("Kept by the host");
    description->TextBoxDescription().SetTag("1200");
    forms::PropertyBag bag;
    description->Extender().WriteProperties(bag);
    auto reloaded = Place<VqDescription>(propwin::kDescription.ProgId, "ctlReloaded");
    reloaded->Extender().ReadProperties(bag);
    EXPECT_EQ(reloaded->Description(), "");
    EXPECT_EQ(reloaded->Get("TextBoxDescriptionTag").ToString(), "1200");
}

}  // namespace
