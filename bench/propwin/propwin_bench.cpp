// The property-window controls headless: creating the controls of a property window with their
// bags read should take under 5 ms; shortening a 260-character path under 50 µs.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/propwin/M_Utils.h"
#include "controls/propwin/VqBrowseChooser.h"
#include "controls/propwin/register.h"
#include "platform/automation/class_table.h"
#include "platform/forms/form.h"
#include "platform/forms/scripted_ui.h"

namespace {

// A bag as a container stores it for a frame control whose texts were loaded.
forms::PropertyBag FrameBag() {
    forms::PropertyBag bag;
    bag.WriteProperty("DescriptionLabel", "Picture of the room for the floor plan");
    bag.WriteProperty("DescriptionLabelTag", "1002");
    bag.WriteProperty("VqTopLine", "Floor plan");
    bag.WriteProperty("TopLineTag", "1001");
    bag.WriteProperty("TextBoxPathTag", "0/1003");
    bag.WriteProperty("BrowseButtonTag", "1004/1005");
    bag.WriteProperty("TextBoxDescriptionTag", "0/1023");
    bag.WriteProperty("Height", 1440.0f);
    bag.WriteProperty("Font", runtime::Variant(std::make_shared<forms::StdFont>(forms::Font{"Arial", 9.0f})));
    bag.WriteProperty("TimerIntervall", int32_t{120});
    return bag;
}

void BM_CreateControlsWithTheirBags(benchmark::State& state) {
    forms::SetUi(std::make_shared<forms::ScriptedUi>());
    RegisterPropWinControlClasses();
    const forms::PropertyBag stored = FrameBag();
    const std::vector<std::string> names{"Vq_PropWinControls.VqBrowsePicture", "Vq_PropWinControls.VqBrowseIcon",
                                         "Vq_PropWinControls.VqDescription", "Vq_PropWinControls.VqWaveHand"};
    for (auto _ : state) {
        auto form = std::make_shared<forms::Form>("frmHost");
        std::vector<std::shared_ptr<propwin::PropWinControl>> controls;
        for (const auto& name : names) {
            auto control = std::dynamic_pointer_cast<propwin::PropWinControl>(automation::CreateObject(name));
            control->Site(*form, "ctl" + std::to_string(controls.size()));
            forms::PropertyBag bag = stored;
            control->Extender().ReadProperties(bag);
            controls.push_back(std::move(control));
        }
        benchmark::DoNotOptimize(controls.back().get());
    }
    forms::SetUi(nullptr);
}
BENCHMARK(BM_CreateControlsWithTheirBags)->Unit(benchmark::kMicrosecond);

void BM_ClipFilePath260(benchmark::State& state) {
    forms::SetUi(std::make_shared<forms::ScriptedUi>());
    auto form = std::make_shared<forms::Form>("frmHost");
    auto box = form->Add<forms::TextBox>("txtPath");
    box->SetWidth(3660);
    auto label = form->Add<forms::Label>("lblHidden");
    label->SetAutoSize(true);
    std::string path = R"(C:\)";
    while (path.size() < 250) path += "folder" + std::to_string(path.size()) + R"(\)";
    path += "plan.bmp";
    path.resize(260, 'x');
    for (auto _ : state) {
        M_Utils::ClipFilePath(path, ".bmp", *box, *label);
        benchmark::DoNotOptimize(box->Text().size());
    }
    forms::SetUi(nullptr);
}
BENCHMARK(BM_ClipFilePath260)->Unit(benchmark::kMicrosecond);

}  // namespace
