#include "framework/host/M_PlugIn_Declarations.h"
#include "platform/forms/simple_controls.h"
#include "plugins/switch/SwitchMonitoring.h"
#include "plugins/switch/SwitchWindow.h"

namespace {

SwitchMonitoring* Monitoring() {
    return dynamic_cast<SwitchMonitoring*>(M_PlugIn_Declarations::gobjMonitoring.get());
}

}  // namespace

void SwitchWindow::SimulateInputPress(int16_t Index) {
    if (auto* monitoring = Monitoring()) monitoring->SimulateInput(Index, true);
}

void SwitchWindow::SimulateInputRelease(int16_t Index) {
    if (auto* monitoring = Monitoring()) monitoring->SimulateInput(Index, false);
}

// Every mouse button presses; a key on the focused button acts as the left button, so a held
// key repeats the press.
void SwitchWindow::ConnectInputSimulation(forms::CommandButton& button, int16_t Index) {
    button.MouseDown.Connect([this, Index](int16_t, int16_t, float, float) { SimulateInputPress(Index); });
    button.MouseUp.Connect([this, Index](int16_t, int16_t, float, float) { SimulateInputRelease(Index); });
    button.KeyDown.Connect([this, Index](int16_t&, int16_t) { SimulateInputPress(Index); });
    button.KeyUp.Connect([this, Index](int16_t&, int16_t) { SimulateInputRelease(Index); });
}
