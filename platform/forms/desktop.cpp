#include "platform/forms/desktop.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/forms/headless_ui.h"
#include "platform/forms/runtime_folder.h"
#include "platform/forms/ui_services.h"
#include "platform/runtime/module_folder.h"

namespace forms {

namespace {

using Open = void (*)(int*, char**);

constexpr const char* kRendererLibrary = "libtorva_platform_forms_qt.so";
constexpr const char* kOpenEntry = "torva_forms_qt_open";
constexpr const char* kCloseEntry = "torva_forms_qt_close";

bool windows_shown = false;

#ifdef TORVA_FORMS_RENDERER_BUILT
constexpr const char* kRendererBuilt = TORVA_FORMS_RENDERER_BUILT;
#else
constexpr const char* kRendererBuilt = nullptr;
#endif

// The renderer's entry points: linked into the program already, else from its module, where
// this system installs it (never from a search path the environment can change). The module
// takes the forms layer from the program, so it is loaded into the global scope.
void* Entry(const char* name) {
    if (void* entry = dlsym(RTLD_DEFAULT, name)) return entry;
    static void* library = [] {
        const auto file =
            runtime::ModuleFile(runtime::FolderHolding(reinterpret_cast<const void*>(&HasDisplay)),
                                kRendererLibrary, kRendererBuilt);
        return dlopen(file.c_str(), RTLD_NOW | RTLD_GLOBAL);
    }();
    return library ? dlsym(library, name) : nullptr;
}

}  // namespace

bool HasDisplay() {
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

bool ShowsWindows() { return windows_shown; }

Desktop::Desktop(int& argc, char** argv) {
    if (HasDisplay()) {
        ProvideRuntimeFolder();
        auto open = reinterpret_cast<Open>(Entry(kOpenEntry));
        auto close = reinterpret_cast<Close>(Entry(kCloseEntry));
        if (open != nullptr && close != nullptr) {
            open(&argc, argv);
            close_ = close;
            windows_shown = true;
            return;
        }
        const char* why = dlerror();
        std::fprintf(stderr, "The window renderer (%s) cannot be loaded: %s; running without windows.\n",
                     kRendererLibrary, why != nullptr ? why : "no reason given");
    }
    // What a window's title bar shows for a box without a title: the program's name.
    SetUi(std::make_shared<HeadlessUi>(argc > 0 ? std::filesystem::path(argv[0]).filename().string() : ""));
}

Desktop::~Desktop() {
    if (close_ != nullptr) close_();
    windows_shown = false;
}

}  // namespace forms
