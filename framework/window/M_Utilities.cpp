/*
 * A time-of-day stopwatch, a file test that keeps its errors to itself, and a document viewer held
 * in the shared declarations. The stopwatch's start lives in one global that StartStopwatch sets
 * and ReadStopwatch subtracts from the current clock. ShowDocument creates the viewer on its first
 * call and reuses it afterwards.
 */
#include "framework/window/M_Utilities.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/PlugInProgram.h"
#include "libs/utilities/DocumentViewer.h"
#include "platform/files/paths.h"
#include "platform/forms/form.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/error_scope.h"

namespace M_Utilities {

double gdblStopwatchStart = 0;

void StartStopwatch() { gdblStopwatchStart = runtime::CurrentClock().SecondsSinceMidnight(); }

double ReadStopwatch() { return runtime::CurrentClock().SecondsSinceMidnight() - gdblStopwatchStart; }

bool FileExists(const std::string& Path) {
    // An empty path or one with an embedded NUL is refused before the file system sees it.
    if (Path.empty() || Path.find('\0') != std::string::npos) return false;
    const auto path = files::ToNativePath(Path);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    // Being a regular file is not enough: it must also open for binary reading.
    std::ifstream file(path, std::ios::binary);
    return file.is_open();
}

void ShowDocument(const std::string& Path) {
    namespace decl = M_PlugIn_Declarations;
    // Each step that fails is passed over; only a missing viewer ends the call.
    if (!decl::gobjDocumentViewer) {
        runtime::ResumeNext([] { decl::gobjDocumentViewer = std::make_shared<DocumentViewer>(); });
        // Creation can fail inside ResumeNext, so the pointer is checked again.
        if (!decl::gobjDocumentViewer) return;
    }
    auto& viewer = *decl::gobjDocumentViewer;
    viewer.DocumentPath = Path;
    // Caption and icon are copied only when a main window accessor is set.
    runtime::ResumeNext([&] {
        const auto& main_window = host::Program().MainWindow;
        if (!main_window) return;
        auto window = main_window();
        viewer.Caption = window->Caption();
        viewer.Icon = window->Icon();
    });
    runtime::ResumeNext([&] { viewer.Show(); });
}

}  // namespace M_Utilities
