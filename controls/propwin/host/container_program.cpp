#include "controls/propwin/host/container_program.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "controls/propwin/cTaskUtils.h"
#include "controls/propwin/host/ContainerForm.h"
#include "framework/host/M_Resources.h"
#include "framework/host/language_offset.h"
#include "platform/lns/lns.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/scripted_ui.h"
#include "platform/forms/user_input.h"
#include "platform/runtime/errors.h"
#include "platform/store/store.h"
#include "string_tables/propwin_container_texts.h"

namespace propwin_host {

bool KnownLanguage(const std::string& language) { return language == "en" || language == "de"; }

void UseLanguage(const std::string& language) {
    if (!KnownLanguage(language))
        runtime::Raise(runtime::err::InvalidCall, "Unknown language " + language + " (en or de)");
    M_Resources::SetStringTables({&string_tables::propwin_container_texts()});
    M_Resources::UseLanguageOffset(language == "de" ? 1000 : 0);
}

std::filesystem::path BagFilePath() { return store::TorvaHome() / "propwin" / "container.bags"; }

namespace {

void Say(const std::string& line) { std::cout << line << "\n" << std::flush; }

void Show(const propwin::FrameControl& control) {
    const auto& site = control.Extender();
    Say("  " + site.Name() + ": heading \"" + control.TopLine().Caption() + "\", label \"" +
        control.DescriptionLabel().Caption() + "\", Tags " + control.TopLine().Tag() + " and " +
        control.DescriptionLabel().Tag() + ", " + std::to_string(site.Width()) + " x " +
        std::to_string(site.Height()) + " twips");
}

std::string TaskRecordText(automation::Dispatch& records) {
    auto record = automation::DispatchOf(records.Get(0, {runtime::Variant(std::string(propwin::cTaskUtils::kTaskRecordName))}));
    return record->Get("Value1").ToString();
}

}  // namespace

std::shared_ptr<automation::Dispatch> OpenTaskRecords(const std::string& network,
                                                      const std::function<void(const std::string&)>& report) {
    try {
        auto server = lns::ObjectServer::Create();
        server->Open();
        return server->Networks()->Item(network)->Extensions();
    } catch (const runtime::AutomationError& e) {
        report("The tasks are not kept: the network " + network + " cannot be opened (" + e.Description + ")");
        return nullptr;
    }
}

int RunTour(const std::string& picture, const std::string& icon, const std::string& network,
            const std::string& pictures) {
    auto ui = std::make_shared<forms::ScriptedUi>();
    forms::SetUi(ui);
    const auto records = OpenTaskRecords(network, Say);
    auto form = std::make_shared<ContainerForm>(BagFilePath(), Say, records);
    form->PictureFolder = pictures;
    forms::Load(*form);
    form->Show();
    Say("tour: the container placed the controls and loaded its texts into them");
    for (const auto* control : {static_cast<propwin::FrameControl*>(form->Picture.get()),
                                static_cast<propwin::FrameControl*>(form->Icon.get()),
                                static_cast<propwin::FrameControl*>(form->Description.get()),
                                static_cast<propwin::FrameControl*>(form->Tasks.get())})
        Show(*control);

    Say("tour: the host sets the floor plan " + picture);
    form->Picture->SetFilePath(picture);
    Say("  the preview is " + std::to_string(form->Picture->Preview().Width()) + " x " +
        std::to_string(form->Picture->Preview().Height()) + " twips");

    Say("tour: the user browses for the device icon and picks " + icon);
    ui->AnswerFileDialog(icon);
    forms::user::Click(form->Icon->BrowseButton());
    Say("  the dialog opened in \"" + ui->FileDialogs.back().InitDir + "\"");

    Say("tour: the user types into the description");
    forms::user::Focus(form->Description->TextBoxDescription());
    form->Description->TextBoxDescription().SetSelStart(static_cast<int32_t>(form->Description->Description().size()));
    forms::user::Type(*form, " ok");

    Say("tour: the user adds a task, writes two lines in its note and closes it with Escape");
    forms::user::Click(form->Tasks->ButtonAddTask());
    auto note = form->Tasks->Note();
    forms::user::Focus(note->ContentBox());
    forms::user::Type(*note, "Call the electrician");
    forms::user::Key(*note, 13);
    forms::user::Type(*note, "about the lights in room 2.14");
    forms::user::Key(*note, 27);
    auto& list = form->Tasks->TaskListView();
    auto& task = list.Item(list.ItemCount());
    Say("  the list shows \"" + task.SubItem(1) + "\" among " + std::to_string(list.ItemCount()) + " task(s)");
    Say("tour: the user marks it done");
    list.UserCheckItem(task);
    if (records) Say("  the task record on network " + network + " holds: " + TaskRecordText(*records));

    Say("tour: the hand waves for a second");
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    int frames = 0, last = form->Hand->FrameCounter();
    while (std::chrono::steady_clock::now() < end) {
        forms::DoEvents();
        if (form->Hand->FrameCounter() != last) ++frames, last = form->Hand->FrameCounter();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Say("  it showed " + std::to_string(frames) + " frames, every " + std::to_string(form->Hand->TimerIntervall()) + " ms");

    forms::Unload(*form);
    Say("tour: closed; the controls' state is kept in " + BagFilePath().string() + ":");
    std::ifstream saved(BagFilePath());
    std::cout << saved.rdbuf();
    return 0;
}

}  // namespace propwin_host
