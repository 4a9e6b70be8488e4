#include "framework/host/Application.h"

#include "framework/host/M_PlugIn.h"
#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/PlugInProgram.h"
#include "libs/utilities/FormUtility.h"
#include "platform/automation/class_table.h"
#include "platform/forms/form.h"
#include "platform/lns/lonmark_object.h"
#include "platform/lns/object_server.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/error_scope.h"

using namespace M_PlugIn_Declarations;

namespace {

std::shared_ptr<forms::Form> MainWindow() {
    const auto& hook = host::Program().MainWindow;
    auto window = hook ? hook() : nullptr;
    if (!window) runtime::Raise(runtime::err::ObjectNotSet);
    return window;
}

int16_t ClassIdOf(const runtime::Variant& object) {
    return automation::DispatchOf(object)->Get("ClassId").ToInt16();
}

}  // namespace

void Application::RaiseReadOnly() {
    throw runtime::AutomationError(runtime::err::ReadOnlyProperty,
                                   "Write not supported. This property is read-only.",
                                   host::Program().ApplicationProgId());
}

Application::Application() {
    using runtime::Variant;
    auto read_only = [](auto, const Variant&) { RaiseReadOnly(); };
    auto text = [](std::string value) { return [value](auto) { return Variant(value); }; };

    AddProperty("Height", 1, [this](auto) { return Variant(Geometry(&forms::Form::Height)); },
                [this](auto, const Variant& v) { SetGeometry(&forms::Form::SetHeight, v); });
    AddProperty("LcaVersion", 2, text("2.00"), read_only);
    AddProperty("Left", 3, [this](auto) { return Variant(Geometry(&forms::Form::Left)); },
                [this](auto, const Variant& v) { SetGeometry(&forms::Form::SetLeft, v); });
    AddProperty("ManufacturerId", 4, text("000C5"), read_only);
    AddProperty("ManufacturerName", 5, [](auto) { return Variant(gstrManufacturerName); }, read_only);
    AddProperty("Minimized", 6, [this](auto) { return Variant(Minimized()); },
                [this](auto, const Variant& v) { SetMinimized(v.ToBool()); });
    AddProperty("Name", 7, [](auto) { return Variant(host::Program().ProductName); }, read_only);
    AddProperty("NetworkInterfaceName", 8, [](auto) { return Variant(gstrNetworkInterfaceName); },
                [](auto, const Variant& v) { gstrNetworkInterfaceName = v.ToString(); });
    AddProperty("Remote", 9, [](auto) { return Variant(gblnRemote); },
                [](auto, const Variant& v) { gblnRemote = v.ToBool(); });
    AddProperty("NetworkName", 10, text(""), [](auto, const Variant&) {});
    AddProperty("Top", 11, [this](auto) { return Variant(Geometry(&forms::Form::Top)); },
                [this](auto, const Variant& v) { SetGeometry(&forms::Form::SetTop, v); });
    AddProperty("Version", 12, [](auto) { return Variant(gstrVersion); }, read_only);
    AddProperty("Visible", 13, [this](auto) { return Variant(Visible()); },
                [this](auto, const Variant& v) { SetVisible(v.ToInt32() == -1 || (v.kind() == Variant::Kind::Boolean && v.ToBool())); });
    AddProperty("Width", 14, [this](auto) { return Variant(Geometry(&forms::Form::Width)); },
                [this](auto, const Variant& v) { SetGeometry(&forms::Form::SetWidth, v); });
    AddMethod("SendCommand", 15, [this](auto args) {
        SendCommand(args);
        return Variant();
    });
    AddProperty("LnsObjectByTool", 16,
                [](auto) {
                    Variant result{runtime::ObjectRef()};
                    runtime::ResumeNext([&] { result = Variant(runtime::ObjectRef(gobjLonMarkObject)); });
                    return result;
                },
                {}, [this](auto, const Variant& v) { SetLnsObjectByTool(v); });
    AddProperty("ProgramIdsToRegister", 17, [](auto) { return Variant(gstrProgramIdsToRegister); },
                [](auto, const Variant& v) { gstrProgramIdsToRegister = v.ToString(); });
    AddProperty("RegResult", 18, [](auto) { return Variant(runtime::ObjectRef(gobjRegResult)); }, {},
                [](auto, const Variant& v) {
                    auto object = v.ToObject();
                    gobjRegResult = object ? automation::DispatchOf(v) : nullptr;
                });
    AddProperty("LnsServer", 19, [](auto) { return Variant(runtime::ObjectRef(gobjObjectServer)); }, {},
                [this](auto, const Variant& v) { SetLnsServer(v); });
    AddMethod("ClosePlugIn", 20, [](auto) { return Variant(); });
}

int32_t Application::Geometry(int32_t (forms::Form::*get)() const) const {
    if (gblnEnding) return 0;
    return ((*MainWindow()).*get)();
}

void Application::SetGeometry(void (forms::Form::*set)(int32_t), const runtime::Variant& value) const {
    if (gblnEnding) return;
    // A twips value arrives as any number; a half goes to the even neighbour, as Long does.
    const int32_t twips = runtime::CLng(value);
    ((*MainWindow()).*set)(twips);
}

bool Application::Minimized() const {
    if (gblnEnding) return false;
    return MainWindow()->WindowState() == forms::window_state::Minimized;
}

void Application::SetMinimized(bool value) {
    if (gblnEnding) return;
    auto window = MainWindow();
    if (value) {
        if (window->WindowState() != forms::window_state::Minimized) {
            saved_window_state_ = window->WindowState();
            window->SetWindowState(forms::window_state::Minimized);
        }
    } else {
        window->SetWindowState(saved_window_state_);
    }
}

bool Application::Visible() const {
    if (gblnEnding) return false;
    // A window its user has closed is not shown, and asking must not load it again: loaded again,
    // it would be closed again at the program's end, with a second close question.
    if (!FormUtility().IsFormLoaded("frmMain")) return false;
    return MainWindow()->Visible();
}

void Application::SetVisible(bool value) const {
    if (gblnEnding) return;
    auto window = MainWindow();
    if (value) {
        window->Show(forms::FormShow::Modeless);
    } else {
        window->Hide();
    }
}

void Application::SendCommand(std::span<runtime::Variant> args) const {
    auto& command_arg = automation::Argument(args, 0);
    auto& class_arg = automation::Argument(args, 1);
    auto& object_arg = automation::Argument(args, 2);
    int32_t command_id = runtime::CLng(command_arg);
    int16_t class_id = runtime::CInt(class_arg);
    std::string object_name = object_arg.ToString();
    if (gblnEnding) return;
    M_PlugIn::ValidateCommand(command_id, class_id, object_name);
    command_arg = runtime::Variant(command_id);
    class_arg = runtime::Variant(class_id);
    object_arg = runtime::Variant(object_name);
}

void Application::SetLnsObjectByTool(const runtime::Variant& value) const {
    runtime::ResumeNext([&] {
        if (ClassIdOf(value) != lns::class_id::LonMarkObject) return;
        auto lmo = std::dynamic_pointer_cast<lns::LonMarkObject>(value.ToObject());
        if (!lmo) runtime::Raise(runtime::err::TypeMismatch);
        gobjLonMarkObject = lmo;
        gblnObjectsByTool = true;
    });
}

void Application::SetLnsServer(const runtime::Variant& value) const {
    runtime::ResumeNext([&] {
        if (ClassIdOf(value) != lns::class_id::ObjectServer) return;
        auto server = std::dynamic_pointer_cast<lns::ObjectServer>(value.ToObject());
        const auto& hook = host::Program().SetMonitoringObjectServer;
        if (!server || !gobjMonitoring || !hook) runtime::Raise(runtime::err::ObjectNotSet);
        hook(server);
        gblnObjectsByTool = true;
    });
}

void RegisterApplicationClass() {
    const auto& program = host::Program();
    automation::RegisterClass(program.ApplicationProgId(), program.ApplicationClassId, [] {
        auto application = std::make_shared<Application>();
        M_PlugIn::InitApp();
        return application;
    });
}
