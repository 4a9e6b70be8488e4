// The frame the choosers and the description box share: design texts, persisted properties,
// fixed size and the control's font.
#include <functional>

#include "controls/propwin/VqBrowseChooser.h"
#include "controls/propwin/VqDescription.h"
#include "controls/propwin/VqTasks.h"
#include "controls/propwin/tests/propwin_fixture.h"
#include "platform/testing/error_of.h"

namespace {

using forms::Control;
using forms::PropertyBag;
using propwin::FrameControl;
using runtime::Variant;
using testing_support::ErrorOf;

// One frame control and what tells it apart.
struct FrameCase {
    std::string_view ProgId;
    std::string TopLineDesign, LabelDesign;
    // Children that take the control's font beside the label and heading line, children with a
    // persisted Tag, and children that must keep their own font.
    std::function<std::vector<Control*>(FrameControl&)> FontChildren, TagChildren, OwnFont;
};

std::vector<FrameCase> Cases() {
    const FrameCase picture{
        propwin::kBrowsePicture.ProgId, "+++ put text here +++  ", "+++ put text here +++",
        [](FrameControl& c) -> std::vector<Control*> {
            auto& ch = static_cast<propwin::VqBrowseChooser&>(c);
            return {&ch.TextBoxPath(), &ch.BrowseButton()};
        },
        [](FrameControl& c) -> std::vector<Control*> {
            auto& ch = static_cast<propwin::VqBrowseChooser&>(c);
            return {&ch.TextBoxPath(), &ch.BrowseButton()};
        },
        [](FrameControl& c) -> std::vector<Control*> {
            auto& ch = static_cast<propwin::VqBrowseChooser&>(c);
            return {&ch.MeasuringLabel()};
        }};
    FrameCase icon = picture;
    icon.ProgId = propwin::kBrowseIcon.ProgId;
    const auto description_box = [](FrameControl& c) -> std::vector<Control*> {
        return {&static_cast<propwin::VqDescription&>(c).TextBoxDescription()};
    };
    const FrameCase description{propwin::kDescription.ProgId, "+++ Beschreibung +++  ",
                                "+++ Anzeige und Änderung der Projekt-Beschreibung +++", description_box,
                                description_box, [](FrameControl&) { return std::vector<Control*>{}; }};
    const auto task_children = [](FrameControl& c) -> std::vector<Control*> {
        auto& tasks = static_cast<propwin::VqTasks&>(c);
        return {&tasks.TaskListView(), &tasks.ButtonAddTask(), &tasks.ButtonDelTask()};
    };
    const FrameCase tasks{propwin::kTasks.ProgId, "+++ put text here +++  ", "+++ put text here +++", task_children,
                          [](FrameControl& c) -> std::vector<Control*> {
                              auto& t = static_cast<propwin::VqTasks&>(c);
                              return {&t.ButtonAddTask(), &t.ButtonDelTask()};
                          },
                          [](FrameControl& c) -> std::vector<Control*> {
                              return {&static_cast<propwin::VqTasks&>(c).ColumnHdrImageList()};
                          }};
    return {picture, icon, description, tasks};
}

class FrameTest : public propwin_testing::PropWinTest {
protected:
    std::shared_ptr<FrameControl> Make(const FrameCase& c, const std::string& name) {
        return Place<FrameControl>(c.ProgId, name);
    }
    static std::vector<Control*> Tagged(FrameControl& control, const FrameCase& c) {
        std::vector<Control*> all{&control.DescriptionLabel(), &control.TopLine()};
        for (auto* child : c.TagChildren(control)) all.push_back(child);
        return all;
    }
};

TEST_F(FrameTest, ANewInstanceShowsTheDesignTextsAndTakesTheAmbientFont) {
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.ProgId);
        auto control = Make(c, "ctl" + std::to_string(host->Controls().size()));
        control->Extender().InitProperties();
        EXPECT_EQ(control->TopLine().Caption(), c.TopLineDesign);
        EXPECT_EQ(control->DescriptionLabel().Caption(), c.LabelDesign);
        for (auto* child : Tagged(*control, c)) EXPECT_EQ(child->Tag(), "9999") << child->Name();
        EXPECT_EQ(control->Font()->Value(), host->Font());
        EXPECT_EQ(control->Extender().Width(), control->Identity().Width);
        EXPECT_EQ(control->Extender().Height(), control->Identity().Height);
    }
}

TEST_F(FrameTest, AnEmptyBagGivesPlaceholdersTagsZeroTheFixedSizeAndTheAmbientFont) {
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.ProgId);
        auto control = Make(c, "ctl" + std::to_string(host->Controls().size()));
        PropertyBag empty;
        control->Extender().ReadProperties(empty);
        EXPECT_EQ(control->TopLine().Caption(), FrameControl::kPutTextHere);
        EXPECT_EQ(control->DescriptionLabel().Caption(), FrameControl::kPutTextHere);
        for (auto* child : Tagged(*control, c)) EXPECT_EQ(child->Tag(), "0") << child->Name();
        EXPECT_EQ(control->Extender().Width(), control->Identity().Width);
        EXPECT_EQ(control->Extender().Height(), control->Identity().Height);
        EXPECT_TRUE(control->Extender().Enabled());
        EXPECT_EQ(control->Font()->Value(), host->Font());
        for (auto* child : c.FontChildren(*control)) EXPECT_EQ(child->Font(), host->Font()) << child->Name();
    }
}

TEST_F(FrameTest, CaptionsTagsEnabledAndFontSurviveASaveAndAReloadThroughTheBagFile) {
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.ProgId);
        auto saved = Make(c, "ctl" + std::to_string(host->Controls().size()));
        saved->Extender().InitProperties();
        saved->TopLine().SetCaption("Bild");
        saved->DescriptionLabel().SetCaption("Wählen Sie ein Bild");
        int tag = 1000;
        for (auto* child : Tagged(*saved, c)) {
            ++tag;
            child->SetTag(std::to_string(tag) + "/" + std::to_string(tag + 50));
        }
        saved->Extender().SetEnabled(false);
        forms::Font font{"Courier New", 12.0f, true, false, true};
        saved->SetFont(std::make_shared<forms::StdFont>(font));
        PropertyBag bag;
        saved->Extender().WriteProperties(bag);

        PropertyBag reread = PropertyBag::FromText(bag.ToText());
        auto loaded = Make(c, "ctl" + std::to_string(host->Controls().size()));
        loaded->Extender().ReadProperties(reread);
        EXPECT_EQ(loaded->TopLine().Caption(), "Bild");
        EXPECT_EQ(loaded->DescriptionLabel().Caption(), "Wählen Sie ein Bild");
        const auto before = Tagged(*saved, c), after = Tagged(*loaded, c);
        for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i]->Tag(), before[i]->Tag());
        EXPECT_FALSE(loaded->Extender().Enabled());
        EXPECT_EQ(loaded->Font()->Value(), font);
        for (auto* child : c.FontChildren(*loaded)) EXPECT_EQ(child->Font(), font) << child->Name();
        // The reloaded control has a font object of its own.
        EXPECT_NE(loaded->Font(), saved->Font());
    }
}

TEST_F(FrameTest, TheControlKeepsItsFixedSizeWhateverTheContainerOrTheBagSays) {
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.ProgId);
        auto control = Make(c, "ctl" + std::to_string(host->Controls().size()));
        auto& site = control->Extender();
        site.SetWidth(100);
        site.Move(10, 20, 9000, 9000);
        EXPECT_EQ(site.Width(), control->Identity().Width);
        EXPECT_EQ(site.Height(), control->Identity().Height);
        EXPECT_EQ(site.Left(), 10);
        PropertyBag bag;
        bag.WriteProperty("Width", 1234.0f);
        bag.WriteProperty("Height", 55.0f);
        site.ReadProperties(bag);
        EXPECT_EQ(site.Width(), control->Identity().Width);
        EXPECT_EQ(site.Height(), control->Identity().Height);
    }
}

TEST_F(FrameTest, SettingTheFontReachesExactlyItsChildrenAndTellsTheContainer) {
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.ProgId);
        auto control = Make(c, "ctl" + std::to_string(host->Controls().size()));
        control->Extender().InitProperties();
        std::vector<std::string> notices;
        control->Extender().PropertyChangedNotice.Connect([&](const std::string& p) { notices.push_back(p); });
        const auto tags_before = Tagged(*control, c);
        std::vector<std::string> tags;
        for (auto* child : tags_before) tags.push_back(child->Tag());

        const forms::Font font{"Tahoma", 9.0f, false, true, false};
        control->Set("Font", Variant(std::make_shared<forms::StdFont>(font)));
        EXPECT_EQ(notices, std::vector<std::string>{"Font"});
        std::vector<Control*> takers{&control->DescriptionLabel(), &control->TopLine()};
        for (auto* child : c.FontChildren(*control)) takers.push_back(child);
        for (auto* child : takers) EXPECT_EQ(child->Font(), font) << child->Name();
        for (auto* child : c.OwnFont(*control)) EXPECT_EQ(child->Font(), forms::Font{}) << child->Name();
        for (std::size_t i = 0; i < tags_before.size(); ++i) EXPECT_EQ(tags_before[i]->Tag(), tags[i]);
        EXPECT_EQ(control->TopLine().Caption(), c.TopLineDesign);

        // A change made through the font object the control hands out reaches the children too.
        auto handed_out = automation::DispatchOf(control->Get("Font"));
        handed_out->Let("Size", Variant(14.0f));
        for (auto* child : takers) EXPECT_EQ(child->Font().Size, 14.0f) << child->Name();
    }
}

TEST_F(FrameTest, ABagWithWrongTypedOrHugeValuesFailsTheReadWithTheValuesError) {
    auto control = Place<FrameControl>(propwin::kBrowsePicture.ProgId, "ctlPicture");
    const struct {
        const char* Name;
        Variant Value;
        int32_t Error;
    } cases[] = {
        {"Width", Variant("wide"), runtime::err::TypeMismatch},
        {"Height", Variant(1e30f), runtime::err::Overflow},
        {"Enabled", Variant("perhaps"), runtime::err::TypeMismatch},
        {"Font", Variant("Arial"), runtime::err::ObjectNotSet},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        PropertyBag bag;
        bag.WriteProperty(c.Name, c.Value);
        EXPECT_EQ(ErrorOf([&] { control->Extender().ReadProperties(bag); }), c.Error);
        EXPECT_EQ(control->Extender().Width(), propwin::kBrowsePicture.Width);
    }
    // A text of a megabyte is a text like any other.
    PropertyBag big;
    big.WriteProperty("VqTopLine", std::string(1 << 20, 'x'));
    control->Extender().ReadProperties(big);
    EXPECT_EQ(control->TopLine().Caption().size(), 1u << 20);
}

}  // namespace
