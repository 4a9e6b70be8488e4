// The event rules hold the same whether code or a user acts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/mouse_capture.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/text_box.h"
#include "platform/forms/user_input.h"
#include "platform/forms/tests/forms_fixture.h"
#include "platform/runtime/errors.h"

namespace {

using ::testing::ElementsAreArray;
using namespace forms;

class RulesForm : public Form {
public:
    RulesForm() : Form("frmRules") {}

    std::shared_ptr<TextBox> txt, txt2;
    std::shared_ptr<ComboBox> cbo;
    std::shared_ptr<CheckBox> chk;
    std::shared_ptr<Frame> fraA, fraB;
    std::vector<std::shared_ptr<OptionButton>> opt;

protected:
    void CreateControls() override {
        txt = Add<TextBox>("txt");
        txt2 = Add<TextBox>("txt2");
        cbo = Add<ComboBox>("cbo");
        for (const char* item : {"one", "two", "three"}) cbo->AddItem(item);
        chk = Add<CheckBox>("chk");
        fraA = Add<Frame>("fraA");
        fraB = Add<Frame>("fraB");
        opt.clear();
        for (int16_t i = 0; i < 4; ++i) opt.push_back(Add<OptionButton>("opt", i, i < 2 ? fraA.get() : fraB.get()));
    }
};

struct RuleCase {
    const char* name;
    std::function<void(RulesForm&)> act;
    std::vector<std::string> events;
    std::function<void(RulesForm&)> check;
};

class EventRules : public forms_testing::FormsTest {
protected:
    void Record(Control& c, const std::string& name) {
        c.Click.Connect([this, name] { log.push_back(name + ".Click"); });
        c.GotFocus.Connect([this, name] { log.push_back(name + ".GotFocus"); });
        c.LostFocus.Connect([this, name] { log.push_back(name + ".LostFocus"); });
        c.Validate.Connect([this, name](bool&) { log.push_back(name + ".Validate"); });
        c.KeyPress.Connect([this, name](KeyAscii&) { log.push_back(name + ".KeyPress"); });
    }

    std::vector<std::string> log;
};

TEST_F(EventRules, CodeAndUserRaiseTheSameEvents) {
    const std::vector<RuleCase> cases = {
        {"Text set to a new value raises Change",
         [](RulesForm& f) { f.txt->SetText("new"); },
         {"txt.Change"}, {}},
        {"Text set to the same value raises nothing",
         [](RulesForm& f) { f.txt->SetText("same"); },
         {}, {}},
        {"ListIndex set from code raises Click",
         [](RulesForm& f) { f.cbo->SetListIndex(2); },
         {"cbo.Click"},
         [](RulesForm& f) { EXPECT_EQ(f.cbo->Text(), "three"); }},
        {"ListIndex set to the selected entry raises nothing",
         [](RulesForm& f) { f.cbo->SetListIndex(0); },
         {}, {}},
        {"check box Value set from code raises Click",
         [](RulesForm& f) { f.chk->SetValue(check_value::Checked); },
         {"chk.Click"}, {}},
        {"a user's click unchecks a checked box through the same rule",
         [](RulesForm& f) { f.chk->SetValue(check_value::Checked); },
         {"chk.Click", "txt.Validate", "txt.LostFocus", "chk.GotFocus", "chk.Click"},
         [](RulesForm& f) {
             user::Click(*f.chk);
             EXPECT_EQ(f.chk->Value(), check_value::Unchecked);
         }},
        {"an option button clears the others of its own container only",
         [](RulesForm& f) { f.opt[1]->SetValue(true); },
         {"opt1.Click"},
         [](RulesForm& f) {
             EXPECT_FALSE(f.opt[0]->Value());
             EXPECT_TRUE(f.opt[1]->Value());
             EXPECT_TRUE(f.opt[2]->Value());
         }},
        {"Validate with Cancel keeps the focus",
         [](RulesForm& f) {
             f.txt->Validate.Connect([](bool& cancel) { cancel = true; });
             EXPECT_FALSE(user::Focus(*f.txt2));
         },
         {"txt.Validate"},
         [](RulesForm& f) { EXPECT_EQ(f.ActiveControl(), f.txt.get()); }},
        {"leaving a control runs Validate, then LostFocus, then GotFocus",
         [](RulesForm& f) { EXPECT_TRUE(user::Focus(*f.txt2)); },
         {"txt.Validate", "txt.LostFocus", "txt2.GotFocus"},
         [](RulesForm& f) { EXPECT_EQ(f.ActiveControl(), f.txt2.get()); }},
        {"a target without CausesValidation skips Validate",
         [](RulesForm& f) {
             f.txt2->SetCausesValidation(false);
             user::Focus(*f.txt2);
         },
         {"txt.LostFocus", "txt2.GotFocus"}, {}},
        {"a dropped focus leaves the control without Validate or LostFocus",
         [](RulesForm& f) {
             f.DropFocus();
             EXPECT_EQ(f.ActiveControl(), nullptr);
             EXPECT_TRUE(user::Focus(*f.txt2));
         },
         {"txt2.GotFocus"},
         [](RulesForm& f) { EXPECT_EQ(f.ActiveControl(), f.txt2.get()); }},
        {"KeyPress can rewrite the key",
         [](RulesForm& f) {
             f.txt->KeyPress.Connect([](KeyAscii& k) { if (k == 'a') k = 'A'; });
             user::Type(f, "ab");
         },
         {"txt.KeyPress", "txt.Change", "txt.KeyPress", "txt.Change"},
         [](RulesForm& f) { EXPECT_EQ(f.txt->Text(), "sameAb"); }},
        {"KeyPress can cancel the key",
         [](RulesForm& f) {
             f.txt->KeyPress.Connect([](KeyAscii& k) { if (k == 'x') k = 0; });
             user::Type(f, "x");
         },
         {"txt.KeyPress"},
         [](RulesForm& f) { EXPECT_EQ(f.txt->Text(), "same"); }},
        {"with KeyPreview the form sees the key first",
         [](RulesForm& f) {
             f.SetKeyPreview(true);
             user::Type(f, "z");
         },
         {"form.KeyPress", "txt.KeyPress", "txt.Change"}, {}},
        {"a key the form cancels never reaches the control",
         [](RulesForm& f) {
             f.SetKeyPreview(true);
             f.KeyPress.Connect([](KeyAscii& k) { k = 0; });
             user::Type(f, "z");
         },
         {"form.KeyPress"},
         [](RulesForm& f) { EXPECT_EQ(f.txt->Text(), "same"); }},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = std::make_shared<RulesForm>();
        form->Show();
        // Starting state: text "same" with the caret at its end, first entry chosen, option 0
        // and 2 selected, focus in txt.
        form->txt->SetText("same");
        form->txt->SetSelStart(4);
        form->cbo->SetListIndex(0);
        form->opt[0]->SetValue(true);
        form->opt[2]->SetValue(true);
        form->txt->SetFocus();
        log.clear();
        Record(*form->txt, "txt");
        Record(*form->txt2, "txt2");
        Record(*form->cbo, "cbo");
        Record(*form->chk, "chk");
        for (int i = 0; i < 4; ++i) Record(*form->opt[i], "opt" + std::to_string(i));
        form->txt->Change.Connect([this] { log.push_back("txt.Change"); });
        form->KeyPress.Connect([this](KeyAscii&) { log.push_back("form.KeyPress"); });

        c.act(*form);
        if (c.check) c.check(*form);
        EXPECT_THAT(log, ElementsAreArray(c.events));
        Unload(*form);
    }
}

TEST_F(EventRules, PropertiesOutsideTheirRangeAreRefused) {
    auto form = std::make_shared<RulesForm>();
    Load(*form);
    const std::vector<std::pair<const char*, std::function<void()>>> refused = {
        {"check box value 3", [&] { form->chk->SetValue(3); }},
        {"list index past the end", [&] { form->cbo->SetListIndex(3); }},
        {"list index below -1", [&] { form->cbo->SetListIndex(-2); }},
        {"caption of a text box", [&] { form->txt->SetCaption("x"); }},
        {"negative width", [&] { form->txt->SetWidth(-1); }},
        {"scroll bars 4", [&] { form->txt->SetScrollBars(4); }},
    };
    for (const auto& [name, act] : refused) {
        SCOPED_TRACE(name);
        EXPECT_THROW(act(), runtime::AutomationError);
    }
    EXPECT_EQ(form->chk->Value(), check_value::Unchecked);
    EXPECT_EQ(form->cbo->ListIndex(), -1);
}

TEST_F(EventRules, TypingRespectsLockedMaxLengthAndSelection) {
    auto form = std::make_shared<RulesForm>();
    form->Show();
    auto& txt = *form->txt;
    txt.SetFocus();
    txt.SetMaxLength(3);
    user::Type(*form, "abcd");
    EXPECT_EQ(txt.Text(), "abc");

    // Typing over a selection replaces it, even at the length limit.
    txt.SetSelStart(1);
    txt.SetSelLength(1);
    user::Type(*form, "Ä");
    EXPECT_EQ(txt.Text(), "aÄc");
    EXPECT_EQ(txt.SelStart(), 2);

    user::Key(*form, 8);  // backspace removes the character before the caret
    EXPECT_EQ(txt.Text(), "ac");

    txt.SetLocked(true);
    user::Type(*form, "x");
    EXPECT_EQ(txt.Text(), "ac");
}

TEST_F(EventRules, UserSelectionOfTheChosenEntryStillClicks) {
    auto form = std::make_shared<RulesForm>();
    form->Show();
    int clicks = 0;
    form->cbo->Click.Connect([&] { ++clicks; });
    user::Select(*form->cbo, 1);
    user::Select(*form->cbo, 1);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(form->ActiveControl(), form->cbo.get());
}

TEST_F(EventRules, ComboSelectionFollowsItsEntryAsTheListChanges) {
    auto form = std::make_shared<RulesForm>();
    Load(*form);
    auto& cbo = *form->cbo;
    cbo.SetListIndex(1);  // "two"
    cbo.AddItem("zero", 0);
    EXPECT_EQ(cbo.ListIndex(), 2);
    EXPECT_EQ(cbo.List(cbo.ListIndex()), "two");
    cbo.RemoveItem(2);
    EXPECT_EQ(cbo.ListIndex(), -1);

    cbo.SetStyle(combo_style::DropdownList);
    cbo.SetText("three");
    EXPECT_EQ(cbo.List(cbo.ListIndex()), "three");
    EXPECT_THROW(cbo.SetText("missing"), runtime::AutomationError);
}

TEST_F(EventRules, APressCapturesTheMouseAndAWindowMovesOnlyOnceTheCaptureIsGiven) {
    auto form = std::make_shared<RulesForm>();
    form->Show();
    std::vector<bool> moves;
    // A title-bar press as a borderless window handles it: try first, then give up the capture.
    form->fraA->MouseDown.Connect([&](int16_t, int16_t, float, float) {
        moves.push_back(form->BeginUserMove());
        ReleaseCapture();
        moves.push_back(form->BeginUserMove());
    });
    ASSERT_TRUE(user::MouseDown(*form->fraA, user::mouse_button::Left, 0, 10.0f, 10.0f));
    EXPECT_THAT(moves, ElementsAreArray({false, true}));
    EXPECT_EQ(CapturedControl(), nullptr);
    const int32_t left = form->Left();
    EXPECT_TRUE(user::DragWindow(*form, 450, -90));
    EXPECT_EQ(form->Left(), left + 450);
    EXPECT_FALSE(user::DragWindow(*form, 450, -90));  // the move ended with the drag

    // A release ends a move the system did not carry out; a plain press keeps the capture.
    user::MouseDown(*form->fraA, user::mouse_button::Left, 0, 10.0f, 10.0f);
    user::MouseUp(*form->fraA, user::mouse_button::Left, 0, 10.0f, 10.0f);
    EXPECT_FALSE(form->UserMoveActive());
    user::MouseDown(*form->txt, user::mouse_button::Left, 0, 10.0f, 10.0f);
    EXPECT_EQ(CapturedControl(), form->txt.get());
    user::MouseUp(*form->txt2, user::mouse_button::Left, 0, 10.0f, 10.0f);
    EXPECT_EQ(CapturedControl(), form->txt.get());
    // A hidden window is not moved, and a control that goes frees the capture.
    form->Hide();
    ReleaseCapture();
    EXPECT_FALSE(form->BeginUserMove());
    SetCapture(*form->txt);
    Unload(*form);
    form.reset();
    EXPECT_EQ(CapturedControl(), nullptr);
}

}  // namespace
