#include "framework/host/RunPlugIn.h"

#include <charconv>
#include <cstring>
#include <filesystem>
#include <cstdio>
#include <string>

#include "framework/host/M_PlugIn.h"
#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/family_plugins.h"
#include "framework/host/host_classes.h"
#include "framework/host/host_steps.h"
#include "platform/automation/remote.h"
#include "platform/forms/desktop.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/form.h"
#include "platform/runtime/error_scope.h"
#include "platform/runtime/errors.h"

namespace host {

namespace {

std::string OwnProgramPath() {
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

bool MainWindowOpen() {
    for (const auto& form : forms::LoadedForms()) {
        if (form->Visible()) return true;
    }
    return false;
}

// Whether a user sees the main window and can close it.
bool UserHasTheWindow() { return MainWindowOpen() && forms::ShowsWindows(); }

// The ending of a program whose windows are still there when nothing more can drive them (a
// headless server whose client let go or went away, a start with no display): the windows go
// (their unload ends the host), and the ending runs in any case; it does nothing twice. The
// program ends whatever the close question was answered, so it is not asked a second time.
void EndWithWindowsLeft() {
    runtime::ResumeNext([] {
        for (const auto& form : forms::LoadedForms()) forms::Unload(*form, forms::unload_mode::AppWindows);
    });
    M_PlugIn_Declarations::gblnParametersChanged = false;
    M_PlugIn::EndApp();
}

void RunWhileWindowsAreLoaded();

int Serve(const char* fd_text) {
    int fd = -1;
    const char* end = fd_text + std::strlen(fd_text);
    if (std::from_chars(fd_text, end, fd).ptr != end || fd < 0) {
        std::fputs("automation server: no socket number\n", stderr);
        return 2;
    }
    automation::remote::ServerHooks hooks;
    hooks.pump = [] { forms::DoEvents(); };
    // Released with its window open, the plug-in stays with its user; a window nobody sees
    // (no display) has no user to close it, and the program ends with its client.
    hooks.keep_alive = UserHasTheWindow;
    hooks.report = [](const std::string& why) { std::fprintf(stderr, "automation server: %s\n", why.c_str()); };
    const auto why = automation::remote::RunServer(fd, hooks);
    // A client that ended or dropped the connection is no reason to close a window a user works
    // in: the plug-in goes on as a program of its own, until its user closes it.
    if (UserHasTheWindow()) {
        RunWhileWindowsAreLoaded();
    } else {
        EndWithWindowsLeft();
    }
    // A command it could not carry out (a device that does not answer) ends it as a failure, as
    // the same command given on the command line does.
    return why == automation::remote::ServerEnd::BadMessage || StartFailed() ? 1 : 0;
}

std::string CommandLine(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    return line;
}

void RunWhileWindowsAreLoaded() {
    bool closed = false;
    try {
        closed = forms::RunUntilOrIdle([] { return forms::LoadedForms().empty(); });
    } catch (const runtime::AutomationError&) {
    }
    // Nothing more can happen (no renderer drives the windows), or an error no handler took left
    // the loop: the program is done, and ends as if its window had been closed.
    if (!closed) EndWithWindowsLeft();
}

// The host's objects refer to windows and to each other; they must go while the window
// registry still exists, not in whatever order the program's static objects are destroyed.
struct ReleaseHostObjectsAtEnd {
    ~ReleaseHostObjectsAtEnd() { M_PlugIn_Declarations::Reset(); }
};

}  // namespace

int RunPlugIn(int argc, char** argv, PlugInProgram program) {
    SetProgram(std::move(program));
    RegisterHostClasses();
    const auto& self = Program();
    const std::string first = argc > 1 ? argv[1] : "";
    ReleaseHostObjectsAtEnd release;
    try {
        if (first == "/regserver") {
            automation::remote::RegisterServer(self.ApplicationProgId(), self.ApplicationClassId, OwnProgramPath());
            MarkFamilyPlugIn(self.ApplicationClassId);
            return 0;
        }
        if (first == "/unregserver") {
            automation::remote::UnregisterServer(self.ApplicationProgId(), self.ApplicationClassId);
            return 0;
        }
        if (first == automation::remote::kServerSwitch) return Serve(argc > 2 ? argv[2] : "");
        M_PlugIn::Main(CommandLine(argc, argv));
        RunWhileWindowsAreLoaded();
        return StartFailed() ? 1 : 0;
    } catch (const runtime::EndProgram&) {
        // The error manager ended the program: it did not do its work.
        return 1;
    } catch (const runtime::AutomationError& error) {
        // What the platform shows for an error no handler took: number and text.
        std::fprintf(stderr, "%s: run-time error %ld: %s\n", self.ProgramFileName().c_str(), static_cast<long>(error.Number),
                     error.Description.c_str());
        return 1;
    }
}

}  // namespace host
