// The container of the property-window controls: with a display a real window, without one (or
// with --tour PICTURE ICON) the headless tour of the demo. --lang de shows it in German; the tasks
// are kept on the network of --network (default Demo); --pictures names the folder the file
// dialogs open in until a file has been chosen; --help says so.
#include <iostream>
#include <string>

#include "controls/propwin/host/ContainerForm.h"
#include "controls/propwin/host/container_program.h"
#include "platform/forms/desktop.h"
#include "platform/forms/event_loop.h"
#include "platform/runtime/errors.h"

namespace {

constexpr const char* kUsage =
    "usage: VqPropWinContainer [--lang en|de] [--network NAME] [--pictures FOLDER] [--tour PICTURE ICON]\n";

}  // namespace

int main(int argc, char** argv) {
    const forms::Desktop desktop(argc, argv);
    std::string language = "en", picture, icon, network = "Demo", pictures;
    bool tour = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--lang" && i + 1 < argc && propwin_host::KnownLanguage(argv[i + 1])) {
            language = argv[++i];
        } else if (arg == "--network" && i + 1 < argc) {
            network = argv[++i];
        } else if (arg == "--pictures" && i + 1 < argc) {
            pictures = argv[++i];
        } else if (arg == "--tour" && i + 2 < argc) {
            tour = true;
            picture = argv[++i];
            icon = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else {
            std::cerr << kUsage;
            return 2;
        }
    }
    try {
        propwin_host::UseLanguage(language);
        if (tour || !desktop.Windowed()) {
            if (!tour) {
                std::cerr << "VqPropWinContainer: no display; run it with --tour PICTURE ICON\n";
                return 2;
            }
            return propwin_host::RunTour(picture, icon, network, pictures);
        }
        const auto say = [](const std::string& line) { std::cout << line << std::endl; };
        auto form = std::make_shared<propwin_host::ContainerForm>(propwin_host::BagFilePath(), say,
                                                                  propwin_host::OpenTaskRecords(network, say));
        form->PictureFolder = pictures;
        form->Show();
        forms::RunUntil([] { return forms::LoadedForms().empty(); });
    } catch (const runtime::AutomationError& e) {
        std::cerr << "VqPropWinContainer: " << e.Description << "\n";
        return 1;
    }
    return 0;
}
