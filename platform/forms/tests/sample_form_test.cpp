// A small form driven only through the model shows every event a user's actions cause, in order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/text_box.h"
#include "platform/forms/user_input.h"
#include "platform/forms/tests/forms_fixture.h"

namespace {

using namespace forms;
using ::testing::ElementsAre;

class SampleForm : public Form {
public:
    explicit SampleForm(std::vector<std::string>& log) : Form("frmSample"), log_(log) {
        Load.Connect([this] { log_.push_back("Form.Load"); });
        Activate.Connect([this] { log_.push_back("Form.Activate"); });
        QueryUnload.Connect([this](bool&, int16_t mode) {
            log_.push_back("Form.QueryUnload(" + std::to_string(mode) + ")");
        });
        Unload.Connect([this](bool&) { log_.push_back("Form.Unload"); });
    }

    std::shared_ptr<TextBox> txtName, txtValue;
    std::shared_ptr<ComboBox> cboMode;
    std::shared_ptr<CheckBox> chkActive;

protected:
    void CreateControls() override {
        txtName = Watch(Add<TextBox>("txtName"));
        txtValue = Watch(Add<TextBox>("txtValue"));
        cboMode = Watch(Add<ComboBox>("cboMode"));
        chkActive = Watch(Add<CheckBox>("chkActive"));
        cboMode->SetStyle(combo_style::DropdownList);
        cboMode->AddItem("Auto");
        cboMode->AddItem("Manual");
        txtName->Change.Connect([this] { log_.push_back("txtName.Change " + txtName->Text()); });
        txtValue->Change.Connect([this] { log_.push_back("txtValue.Change " + txtValue->Text()); });
        // The value must be a digit: other keys are dropped.
        txtValue->KeyPress.Connect([](KeyAscii& k) { if (k != 8 && (k < '0' || k > '9')) k = 0; });
    }

private:
    template <class T>
    std::shared_ptr<T> Watch(std::shared_ptr<T> c) {
        const std::string n = c->Name();
        c->GotFocus.Connect([this, n] { log_.push_back(n + ".GotFocus"); });
        c->LostFocus.Connect([this, n] { log_.push_back(n + ".LostFocus"); });
        c->Validate.Connect([this, n](bool&) { log_.push_back(n + ".Validate"); });
        c->Click.Connect([this, n] { log_.push_back(n + ".Click"); });
        c->KeyDown.Connect([this, n](int16_t& k, int16_t) { log_.push_back(n + ".KeyDown " + std::to_string(k)); });
        c->KeyPress.Connect([this, n](KeyAscii& k) { log_.push_back(n + ".KeyPress " + std::to_string(k)); });
        c->KeyUp.Connect([this, n](int16_t& k, int16_t) { log_.push_back(n + ".KeyUp " + std::to_string(k)); });
        c->MouseDown.Connect([this, n](int16_t, int16_t, float, float) { log_.push_back(n + ".MouseDown"); });
        c->MouseUp.Connect([this, n](int16_t, int16_t, float, float) { log_.push_back(n + ".MouseUp"); });
        return c;
    }

    std::vector<std::string>& log_;
};

class SampleFormTest : public forms_testing::FormsTest {};

TEST_F(SampleFormTest, AUsersSessionRaisesTheWholeSequence) {
    std::vector<std::string> log;
    auto form = std::make_shared<SampleForm>(log);
    form->Show();
    user::Click(*form->txtName);
    user::Type(*form, "a");
    user::Key(*form, 9);  // Tab to the value
    user::Type(*form, "x5");
    user::Click(*form->cboMode);
    user::Select(*form->cboMode, 1);
    user::Click(*form->chkActive);
    EXPECT_TRUE(user::Close(*form));

    EXPECT_THAT(log, ElementsAre(
        "Form.Load", "Form.Activate",
        "txtName.GotFocus", "txtName.MouseDown", "txtName.MouseUp", "txtName.Click",
        "txtName.KeyDown 65", "txtName.KeyPress 97", "txtName.Change a", "txtName.KeyUp 65",
        "txtName.KeyDown 9", "txtName.Validate", "txtName.LostFocus", "txtValue.GotFocus",
        "txtValue.KeyUp 9",
        "txtValue.KeyDown 88", "txtValue.KeyPress 120", "txtValue.KeyUp 88",
        "txtValue.KeyDown 53", "txtValue.KeyPress 53", "txtValue.Change 5", "txtValue.KeyUp 53",
        "txtValue.Validate", "txtValue.LostFocus", "cboMode.GotFocus", "cboMode.MouseDown",
        "cboMode.MouseUp", "cboMode.Click",
        "cboMode.Validate", "cboMode.LostFocus", "chkActive.GotFocus", "chkActive.MouseDown",
        "chkActive.MouseUp", "chkActive.Click",
        "Form.QueryUnload(0)", "Form.Unload"));
    EXPECT_EQ(form->txtName->Text(), "a");
    EXPECT_EQ(form->txtValue->Text(), "5");
    EXPECT_EQ(form->cboMode->Text(), "Manual");
    EXPECT_EQ(form->chkActive->Value(), check_value::Checked);
    EXPECT_FALSE(form->IsLoaded());
    EXPECT_TRUE(LoadedForms().empty());
}

TEST_F(SampleFormTest, APressAndItsReleaseArriveApart) {
    std::vector<std::string> log;
    auto form = std::make_shared<SampleForm>(log);
    form->Show();
    form->txtName->SetFocus();
    float at_x = 0, at_y = 0;
    int16_t pressed = 0;
    form->chkActive->MouseDown.Connect([&](int16_t button, int16_t, float x, float y) {
        pressed = button;
        at_x = x, at_y = y;
    });
    log.clear();

    // A held button: the box reacts only when the release completes the click.
    ASSERT_TRUE(user::MouseDown(*form->chkActive, user::mouse_button::Right, 0, 30, 45));
    EXPECT_EQ(form->chkActive->Value(), check_value::Unchecked);
    user::MouseUp(*form->chkActive, user::mouse_button::Right, 0, 30, 45);
    EXPECT_TRUE(user::CompleteClick(*form->chkActive));
    EXPECT_THAT(log, ElementsAre("txtName.Validate", "txtName.LostFocus", "chkActive.GotFocus",
                                 "chkActive.MouseDown", "chkActive.MouseUp", "chkActive.Click"));
    EXPECT_EQ(pressed, user::mouse_button::Right);
    EXPECT_EQ(at_x, 30);
    EXPECT_EQ(at_y, 45);
    EXPECT_EQ(form->chkActive->Value(), check_value::Checked);

    // A press that Validate refuses raises nothing on the pressed control.
    form->txtName->SetFocus();
    form->txtName->Validate.Connect([](bool& cancel) { cancel = true; });
    log.clear();
    EXPECT_FALSE(user::MouseDown(*form->txtValue, user::mouse_button::Left, 0, 0, 0));
    EXPECT_THAT(log, ElementsAre("txtName.Validate"));

    // A disabled control hears nothing of the mouse.
    form->chkActive->SetEnabled(false);
    log.clear();
    EXPECT_FALSE(user::MouseDown(*form->chkActive, user::mouse_button::Left, 0, 0, 0));
    user::MouseUp(*form->chkActive, user::mouse_button::Left, 0, 0, 0);
    EXPECT_FALSE(user::CompleteClick(*form->chkActive));
    EXPECT_FALSE(user::DoubleClick(*form->chkActive));
    EXPECT_TRUE(log.empty());
}

TEST_F(SampleFormTest, EnterAndEscapePressTheDialogButtons) {
    std::vector<std::string> log;
    auto form = std::make_shared<SampleForm>(log);
    form->Show();
    auto ok = form->Add<CommandButton>("cmdOK");
    auto cancel = form->Add<CommandButton>("cmdCancel");
    ok->SetDefault(true);
    cancel->SetCancel(true);
    ok->Click.Connect([&] { log.push_back("cmdOK.Click"); });
    cancel->Click.Connect([&] { log.push_back("cmdCancel.Click"); });
    auto notes = form->Add<TextBox>("txtNotes");
    notes->SetMultiLine(true);
    form->txtName->SetFocus();
    log.clear();

    struct Case {
        Control* focus;
        KeyAscii key;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {form->txtName.get(), 13, {"txtName.KeyDown 13", "cmdOK.Click", "txtName.KeyUp 13"}},
        {form->txtName.get(), 27, {"txtName.KeyDown 27", "cmdCancel.Click", "txtName.KeyUp 27"}},
        // A focused button takes Enter itself; a multi-line box starts a new line.
        {cancel.get(), 13, {"cmdCancel.Click"}},
        {notes.get(), 13, {}},
    };
    for (const auto& c : cases) {
        c.focus->SetFocus();
        log.clear();
        user::Key(*form, c.key);
        EXPECT_EQ(log, c.events) << c.focus->Name() << " " << c.key;
    }
    EXPECT_EQ(notes->Text(), "\r\n");
    EXPECT_EQ(form->txtName->Text(), "");

    // A disabled default button leaves Enter to the focused control.
    ok->SetEnabled(false);
    form->txtName->SetFocus();
    log.clear();
    user::Key(*form, 13);
    EXPECT_EQ(log, (std::vector<std::string>{"txtName.KeyDown 13", "txtName.KeyPress 13", "txtName.KeyUp 13"}));
}

TEST_F(SampleFormTest, ADisabledWindowTakesNoInput) {
    // A long operation disables the whole window; what the user does meanwhile is lost.
    std::vector<std::string> log;
    auto form = std::make_shared<SampleForm>(log);
    form->Show();
    form->txtName->SetFocus();
    form->SetEnabled(false);
    log.clear();
    user::Type(*form, "a");
    EXPECT_EQ(user::KeyDown(*form, 112), 0);
    EXPECT_FALSE(user::Tab(*form));
    EXPECT_FALSE(user::Click(*form->chkActive));
    user::Select(*form->cboMode, 1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(form->txtName->Text(), "");
    EXPECT_EQ(form->cboMode->ListIndex(), -1);
}

TEST_F(SampleFormTest, OneFormIsActiveAtATime) {
    std::vector<std::string> log;
    auto main = std::make_shared<SampleForm>(log);
    auto note = std::make_shared<Form>("frmNote");
    main->Deactivate.Connect([&] { log.push_back("Form.Deactivate"); });
    note->Activate.Connect([&] { log.push_back("frmNote.Activate"); });
    note->Deactivate.Connect([&] { log.push_back("frmNote.Deactivate"); });
    main->Show();
    note->Show();
    EXPECT_EQ(ActiveForm(), note.get());
    note->Show();  // shown and active already: nothing
    user::ActivateForm(*main);
    user::ActivateForm(*main);
    EXPECT_EQ(ActiveForm(), main.get());
    EXPECT_THAT(log, ElementsAre("Form.Load", "Form.Activate", "Form.Deactivate", "frmNote.Activate",
                                 "frmNote.Deactivate", "Form.Activate"));

    // A hidden or unloaded form is no longer active; showing it again activates it.
    log.clear();
    main->Hide();
    EXPECT_EQ(ActiveForm(), nullptr);
    user::ActivateForm(*main);  // a hidden window cannot be brought to the front
    EXPECT_EQ(ActiveForm(), nullptr);
    main->Show();
    Unload(*main);
    EXPECT_EQ(ActiveForm(), nullptr);
    EXPECT_THAT(log, ElementsAre("Form.Activate", "Form.QueryUnload(1)", "Form.Unload"));
}

TEST_F(SampleFormTest, LoadingAgainStartsFromTheDesignedState) {
    std::vector<std::string> log;
    auto form = std::make_shared<SampleForm>(log);
    form->Show();
    form->txtName->SetText("typed");
    ASSERT_TRUE(Unload(*form));
    form->Show();
    EXPECT_EQ(form->txtName->Text(), "");
    EXPECT_EQ(form->Controls().size(), 4u);
}

TEST_F(SampleFormTest, ResizeComesWithTheFirstShowAndEachNewSize) {
    std::vector<std::string> log;
    auto form = std::make_shared<SampleForm>(log);
    int resizes = 0;
    form->Resize.Connect([&] { ++resizes; });
    form->SetWidth(6000);  // not shown yet
    form->Show();
    form->Hide();
    form->Show();
    EXPECT_EQ(resizes, 1);
    form->SetHeight(5000);
    form->SetHeight(5000);
    EXPECT_EQ(resizes, 2);
}

TEST_F(SampleFormTest, KeysWithoutCharactersReachTheFormFirstWithKeyPreview) {
    std::vector<std::string> log;
    auto form = std::make_shared<SampleForm>(log);
    form->Show();
    form->txtName->SetFocus();
    log.clear();
    std::vector<int16_t> form_keys;
    form->KeyUp.Connect([&](int16_t& code, int16_t) { form_keys.push_back(code); });
    user::KeyUp(*form, 112);
    EXPECT_TRUE(form_keys.empty());  // without KeyPreview only the control sees it
    form->SetKeyPreview(true);
    form->KeyDown.Connect([](int16_t& code, int16_t) { if (code == 46) code = 0; });
    EXPECT_EQ(user::KeyUp(*form, 112), 112);
    EXPECT_EQ(user::KeyDown(*form, 46), 0);
    EXPECT_EQ(form_keys, (std::vector<int16_t>{112}));
    EXPECT_EQ(log, (std::vector<std::string>{"txtName.KeyUp 112", "txtName.KeyUp 112"}));
}

TEST_F(SampleFormTest, QueryUnloadCanKeepTheFormOpen) {
    std::vector<std::string> log;
    auto form = std::make_shared<SampleForm>(log);
    form->QueryUnload.Connect([](bool& cancel, int16_t) { cancel = true; });
    form->Show();
    EXPECT_FALSE(user::Close(*form));
    EXPECT_TRUE(form->IsLoaded());
    EXPECT_TRUE(form->Visible());
}

TEST_F(SampleFormTest, ADisabledFormIgnoresItsCloseBoxUntilEnabledAgain) {
    std::vector<std::string> log;
    auto form = std::make_shared<SampleForm>(log);
    form->Show();
    form->SetEnabled(false);
    EXPECT_FALSE(user::Close(*form));
    EXPECT_TRUE(form->IsLoaded());
    form->SetEnabled(true);
    EXPECT_TRUE(user::Close(*form));
    EXPECT_FALSE(form->IsLoaded());
}

TEST_F(SampleFormTest, AButtonMayUnloadItsOwnForm) {
    // The click handler runs on a control of the form it unloads; the control must outlive it.
    std::vector<std::string> log;
    auto form = std::make_shared<SampleForm>(log);
    form->Show();
    form->chkActive->Click.Connect([&] {
        Unload(*form);
        log.push_back("after unload " + form->chkActive->Name());
    });
    user::Click(*form->chkActive);
    EXPECT_FALSE(form->IsLoaded());
    EXPECT_EQ(log.back(), "after unload chkActive");
}

}  // namespace
