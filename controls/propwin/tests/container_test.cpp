// The container: bags kept across a restart, texts by language, and files it cannot read.
#include <fstream>

#include "controls/propwin/host/ContainerForm.h"
#include "controls/propwin/host/container_program.h"
#include "controls/propwin/tests/propwin_fixture.h"
#include "framework/host/M_Resources.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/user_input.h"
#include "platform/lns/description.h"
#include "platform/lns/lns.h"
#include "platform/testing/error_of.h"
#include "platform/testing/program_run.h"

namespace {

using propwin_host::ContainerForm;

class ContainerTest : public propwin_testing::PropWinTest {
protected:
    void TearDown() override {
        M_Resources::ResetResources();
        PropWinTest::TearDown();
    }
    std::shared_ptr<ContainerForm> Open(const std::string& language = "en",
                                        std::shared_ptr<automation::Dispatch> task_records = nullptr) {
        propwin_host::UseLanguage(language);
        auto form = std::make_shared<ContainerForm>(
            file, [this](const std::string& line) { reports.push_back(line); }, std::move(task_records));
        forms::Load(*form);
        return form;
    }
    void Corrupt(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

    std::filesystem::path file = folder.path() / "state" / "container.bags";
    std::vector<std::string> reports;
};

TEST_F(ContainerTest, WhatTheUserSetIsBackAfterARestart) {
    const std::string plan = Bitmap("plan.bmp", 2, 1);
    {
        auto form = Open();
        EXPECT_EQ(form->Picture->TopLine().Caption(), "Floor plan");
        EXPECT_EQ(form->Picture->BrowseButton().Caption(), "Browse...");
        EXPECT_EQ(form->Picture->TextBoxPath().ToolTipText(), "Path of the picture file");
        EXPECT_EQ(form->Description->DescriptionLabel().Caption(), "Description of the project");
        form->Picture->TextBoxPath().SetText(plan);
        form->Description->TextBoxDescription().SetText("Second floor");
        form->Picture->SetFont(std::make_shared<forms::StdFont>(forms::Font{"Arial", 9.0f}));
        forms::Unload(*form);
    }
    EXPECT_EQ(reports, (std::vector<std::string>{"ctlPicture: DataChanged " + plan,
                                                 "ctlDescription: DataChanged Second floor"}));
    auto form = Open();
    EXPECT_EQ(form->Picture->FilePath(), plan);
    ASSERT_NE(form->Picture->Preview().Picture(), nullptr);
    EXPECT_EQ(form->Description->Description(), "Second floor");
    EXPECT_EQ(form->Picture->Font()->Value(), (forms::Font{"Arial", 9.0f}));
    EXPECT_EQ(form->Icon->Font()->Value(), forms::Font{});
    EXPECT_EQ(form->Picture->TopLine().Tag(), "1001");
}

TEST_F(ContainerTest, GermanTextsGoIntoTheSameTags) {
    auto form = Open("de");
    EXPECT_EQ(form->Caption(), "Eigenschaftsfenster-Steuerelemente");
    EXPECT_EQ(form->Icon->TopLine().Caption(), "Gerätesymbol");
    EXPECT_EQ(form->Icon->BrowseButton().Caption(), "Suchen...");
    EXPECT_EQ(form->Icon->CommDialogTitle, "Symbol auswählen");
    EXPECT_EQ(form->Icon->BrowseButton().Tag(), "1004/1015");
    EXPECT_EQ(testing_support::ErrorOf([] { propwin_host::UseLanguage("fr"); }), runtime::err::InvalidCall);
}

TEST_F(ContainerTest, TheTaskListsHeadersSpeakTheChosenLanguage) {
    const struct {
        const char* Language;
        const char* DoneTip;
        const char* Task;
        const char* TaskTip;
    } cases[] = {
        {"en", "Ticked when the task is done", "Task", "The first line of the task; a double-click opens it"},
        {"de", "Angehakt, wenn die Aufgabe erledigt ist", "Aufgabe",
         "Die erste Zeile der Aufgabe; ein Doppelklick öffnet sie"},
    };
    for (const auto& c : cases) {
        auto form = Open(c.Language);
        auto& list = form->Tasks->TaskListView();
        // The done column holds only the check boxes: no caption to crowd them.
        EXPECT_EQ(list.Column(1).Text, "") << c.Language;
        EXPECT_EQ(list.Column(1).ToolTipText, c.DoneTip) << c.Language;
        EXPECT_EQ(list.Column(2).Text, c.Task) << c.Language;
        EXPECT_EQ(list.Column(2).ToolTipText, c.TaskTip) << c.Language;
        forms::Unload(*form);
    }
}

TEST_F(ContainerTest, AFileItCannotReadStartsTheControlsFromTheirDesign) {
    const struct {
        const char* What;
        std::string Text;
    } cases[] = {
        {"a line outside any section", "Width\tSingle\t1\n"},
        {"a malformed bag line", "[ctlPicture]\nWidth\tSingle\n"},
        {"a huge file", "[ctlPicture]\n" + std::string(9u << 20, '#')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        reports.clear();
        std::filesystem::create_directories(file.parent_path());
        Corrupt(c.Text);
        auto form = Open();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find(file.string()), std::string::npos) << reports[0];
        EXPECT_EQ(form->Picture->TopLine().Caption(), "Floor plan");
        forms::Unload(*form);
    }
    // The next save wrote a good file again.
    EXPECT_NO_THROW(propwin_host::ReadBagFile(file));
}

TEST_F(ContainerTest, AControlWhoseBagItCannotReadGetsItsDefaultsAndTheOthersTheirState) {
    std::filesystem::create_directories(file.parent_path());
    Corrupt("[ctlPicture]\nWidth\tString\twide\nVqTopLine\tString\tlost\n[ctlIcon]\nVqTopLine\tString\tkept\n"
            "[ctlHand]\nTimerIntervall\tLong\t100000\n");
    auto form = Open();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].rfind("ctlPicture: the stored state is unreadable", 0), 0u) << reports[0];
    EXPECT_EQ(reports[1].rfind("ctlHand: the stored state is unreadable", 0), 0u) << reports[1];
    EXPECT_EQ(form->Hand->TimerIntervall(), 100);
    // The host's texts go into the Tags of both; the icon's stored caption came first.
    EXPECT_EQ(form->Picture->Extender().Width(), propwin::kBrowsePicture.Width);
    EXPECT_EQ(form->Icon->TopLine().Tag(), "1011");
}

TEST_F(ContainerTest, BothChoosersOpenTheirDialogsInThePictureFolderItIsGiven) {
    const auto pictures = folder.path() / "pictures";
    std::filesystem::create_directories(pictures);
    propwin_host::UseLanguage("en");
    auto form = std::make_shared<ContainerForm>(file, [](const std::string&) {});
    form->PictureFolder = pictures.string();
    form->Show();
    for (auto* chooser : {form->Picture.get(), form->Icon.get()}) {
        SCOPED_TRACE(chooser->Extender().Name());
        ui->CancelFileDialog();
        forms::user::Click(chooser->BrowseButton());
        ASSERT_FALSE(ui->FileDialogs.empty());
        EXPECT_EQ(ui->FileDialogs.back().InitDir, pictures.string());
    }
}

TEST_F(ContainerTest, TasksAreKeptOnTheNetworkAcrossARestart) {
    EXPECT_EQ(propwin_host::OpenTaskRecords("Demo", [this](const std::string& line) { reports.push_back(line); }), nullptr);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].rfind("The tasks are not kept: the network Demo cannot be opened", 0), 0u) << reports[0];
    reports.clear();

    auto server = lns::ObjectServer::Create();
    server->Open();
    lns::CreateNetwork(*server, "Demo", lns::ParseDescription("subsystem B\n"));
    {
        auto form = Open("en", propwin_host::OpenTaskRecords("Demo", [](const std::string&) {}));
        EXPECT_EQ(form->Tasks->ButtonAddTask().Caption(), "Add");
        EXPECT_EQ(form->Tasks->TopLine().Caption(), "Tasks");
        form->Show();
        forms::user::Click(form->Tasks->ButtonAddTask());
        form->Tasks->Note()->SetContent("Call the electrician");
        forms::user::Key(*form->Tasks->Note(), 27);
        forms::Unload(*form);
    }
    EXPECT_EQ(reports, std::vector<std::string>{"ctlTasks: DataChanged"});
    auto form = Open("de", propwin_host::OpenTaskRecords("Demo", [](const std::string&) {}));
    EXPECT_EQ(form->Tasks->ButtonDelTask().Caption(), "Entfernen");
    ASSERT_EQ(form->Tasks->TaskListView().ItemCount(), 1);
    EXPECT_EQ(form->Tasks->TaskListView().Item(1).SubItem(1), "Call the electrician");
}

TEST_F(ContainerTest, ClosingTheContainerWithANoteOpenEndsTheProgramAndKeepsTheWrittenTasks) {
    auto server = lns::ObjectServer::Create();
    server->Open();
    lns::CreateNetwork(*server, "Demo", lns::ParseDescription("subsystem B\n"));
    {
        auto form = Open("en", propwin_host::OpenTaskRecords("Demo", [](const std::string&) {}));
        form->Show();
        forms::user::Click(form->Tasks->ButtonAddTask());
        form->Tasks->Note()->SetContent("Call the electrician");
        forms::user::Key(*form->Tasks->Note(), 27);
        // The task's note open again, changed but not closed, when the user closes the container.
        auto& list = form->Tasks->TaskListView();
        forms::user::Click(list);
        list.UserClickItem(list.Item(1));
        forms::user::DoubleClick(list);
        const std::weak_ptr<propwin::frmNote> note = form->Tasks->Note();
        ASSERT_FALSE(note.expired());
        note.lock()->SetContent("Call the plumber");

        ASSERT_TRUE(forms::user::Close(*form));
        EXPECT_EQ(form->Tasks->Note(), nullptr);
        EXPECT_TRUE(note.expired() || !note.lock()->IsLoaded());
    }
    // With the fixture's own host form gone too, nothing is left to keep the program's loop running.
    forms::Unload(*host);
    EXPECT_TRUE(forms::RunUntilOrIdle([] { return forms::LoadedForms().empty(); }));

    auto form = Open("en", propwin_host::OpenTaskRecords("Demo", [](const std::string&) {}));
    ASSERT_EQ(form->Tasks->TaskListView().ItemCount(), 1);
    EXPECT_EQ(form->Tasks->TaskListView().Item(1).SubItem(1), "Call the electrician");
}

// The program's arguments: help asked for is answered on the standard output and is no error; a
// wrong argument is refused with the same usage on the error output.
TEST(ContainerProgram, HelpAskedForIsNoErrorAWrongArgumentIs) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) unsetenv(name);
    const std::string usage =
        "usage: VqPropWinContainer [--lang en|de] [--network NAME] [--pictures FOLDER] [--tour PICTURE ICON]\n";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out, err;
    };
    const Case cases[] = {
        {{"--help"}, 0, usage, ""},
        {{"-h"}, 0, usage, ""},
        {{"--lang", "de", "--help"}, 0, usage, ""},
        {{"--bogus"}, 2, "", usage},
        {{"--lang"}, 2, "", usage},
        {{"--lang", "fr"}, 2, "", usage},
        {{"--lang", "fr", "--help"}, 2, "", usage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const auto run = testing_support::RunProgram(VQ_PROPWIN_CONTAINER, c.args);
        EXPECT_EQ(run.Status, c.status);
        EXPECT_EQ(run.Out, c.out);
        EXPECT_EQ(run.Err, c.err);
    }
}

}  // namespace
