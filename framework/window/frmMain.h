#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/params/cConfiguration.h"
#include "platform/forms/button_bar.h"
#include "platform/forms/button_line.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/form.h"
#include "platform/forms/log_box.h"
#include "platform/forms/menu_bar.h"

class frmMain;
namespace M_Controls {
void MenuToolClick(frmMain& Form, forms::MenuTool& Tool);
}

namespace lns {
class ObjectServer;
}

// The main window every plug-in shows: menu bar, page button bar, tab strips and page frames,
// the OK/Cancel/Apply line, the log box and the logger window, with the handlers they share.
// A device layer derives from it, adds its pages and controls in CreatePages and gives the
// members the template calls; everything else is the template's. It is the window the
// configuration set's workflows (gobjConfiguration) work on, so that a device layer only declares
// its parameters and the rules of its dependent controls.
class frmMain : public forms::Form, public ConfigurationWindow {
public:
    frmMain();
    ~frmMain() override;

    // The window's size as a device lays it out.
    struct PageLayout {
        float FrameHeight = 0;
        uint8_t TabRows = 1;
        float FrameWidth = 0;  // 0: the default width
    };

    // Template controls; they exist while the window is loaded.
    std::shared_ptr<forms::MenuBar> ActiveBar;
    std::shared_ptr<forms::ButtonBar> ButtonBar;
    std::shared_ptr<forms::ButtonLine> VQButtonLine;
    std::shared_ptr<forms::LogBox> VqLogBox;
    std::shared_ptr<forms::LoggerWindow> VqLogger;
    std::shared_ptr<forms::CommonDialog> cdl;

    // True while code fills the controls: the device layer's handlers then ignore their events.
    bool mblnNoEvents = false;

    // Lays the window out, prepares the command mode, shows the first page and the window.
    void Display();
    // Fills combo box `Index` with items that are bound to no parameter; may do nothing.
    virtual void FillComboBox(int16_t Index);
    // Sets the controls that depend on parameter values; leaves Apply disabled and the
    // parameters unchanged.
    void SetControls() override = 0;
    // Brings the logger page to the front (errors ignored).
    void ShowLogger() override;

    // What the configuration workflows ask of the window.
    forms::Form& MainWindow() override { return *this; }
    void SetNoEvents(bool value) override { mblnNoEvents = value; }
    // Hides the red hint (Label 30) that the parameters are not written yet, where the layer has one.
    void HideNotWrittenHint() override;
    void ClearChangesPending() override;
    PendingState ChangesPending() override;
    void RestoreChangesPending(const PendingState& State) override;
    std::vector<std::string> PlacesOfValues(const std::vector<const forms::Control*>& Invalid) override;
    // This window as the configuration set holds it.
    std::shared_ptr<ConfigurationWindow> AsConfigurationWindow();
    // The parameter registry of gobjConfiguration; empty outside the configure mode.
    std::shared_ptr<cParams> Parameters() const;

    // Template handlers, public so that a device layer and the host can run them as the user would.
    void ButtonBar_ButtonClick(forms::BarButton& Item);
    void TabStrip_Click(int16_t Index);
    // One notification of the object server: every eleventh repaints the window.
    void LNS_Notification();
    // The window's object server (the program's default one), made on first use; referring to
    // it loads the window. Its notifications drive the repaint counter.
    std::shared_ptr<lns::ObjectServer> LNS();

    // Menu commands on the parameter set (through gobjConfiguration) and the device. Without a
    // configuration set the parameter commands report error 91 through the error manager.
    void ReadParameters();
    void SpreadParameters();
    void LoadParameters();
    void SaveParameters();
    void ShowDeviceInfo();

    // A parameter edit in the window: the parameters are changed and Apply is enabled. The
    // device layer's text box, check box and combo box handlers call it.
    void ParametersEdited();

    // A check box that switches a text-box parameter whose 0 means "off" (a heartbeat, a resend
    // time): ticked, the box is unlocked and shows OnValue; unticked, the value is 0 and the box
    // greyed and empty.
    struct ValueSwitch {
        int16_t CheckBoxIndex = 0;
        std::string Parameter;
        float OnValue = 0;
    };
    // The Click handlers of the parameter check boxes and combo boxes (ConnectParameterControls
    // connects them). A check box that is a value switch drives its parameter, any other goes to
    // its check-box parameter; both are ignored while mblnNoEvents is set. A combo box's entry
    // goes to its parameter, then ComboBoxChanged runs. Each marks the set changed. Without a
    // configuration set (a standalone start) they do nothing.
    // A device layer with rules of its own for a control array overrides its handler; the text
    // boxes' Change and LostFocus go to the registry's events (Change also marking the set changed).
    virtual void CheckBox_Click(int16_t Index);
    virtual void ComboBox_Click(int16_t Index);
    virtual void TextBox_Change(int16_t Index);
    virtual void TextBox_LostFocus(int16_t Index);

protected:
    // The device layer's part of the window: tab strips (`TabStrip`) with their tabs keyed
    // "KEY:n", the page frames (`VQFrame` n), the page buttons of the button bar's first group
    // and the parameter controls. Runs at every load, after the template controls exist.
    virtual void CreatePages() = 0;
    // The frame the log box stands in, and its place there (twips from the frame's top left
    // corner); the page switch sizes it from that place to the frame's edges.
    struct LogBoxPlace {
        float Left = 0;
        float Top = 0;
    };
    virtual int16_t LoggerFrameIndex() const = 0;
    // Below the heading of the logger page, where most devices have it.
    virtual LogBoxPlace LoggerBoxPlace() const { return {360, 540}; }
    // The key number of the logger page's tab on tab strip 0.
    virtual int16_t LoggerTabKey() const { return 4; }
    virtual PageLayout Layout() const = 0;
    // True when the layout depends on what InitForCommand found (a parameter's availability):
    // the window is then laid out right after InitForCommand instead of before it.
    virtual bool LayoutFollowsCommand() const { return false; }
    // Creates the configuration and/or monitoring objects for the mode and reads the parameters.
    // A device layer that refuses the command for the device found ends the program here
    // (M_PlugIn::RefuseCommand); Display then shows nothing.
    virtual void InitForCommand(int32_t Mode) = 0;
    // The device layer's page set-up for the command, after the lists are filled and before the
    // controls are set from the values: pages the device does not have, tables the rules use.
    virtual void PreparePages(int32_t /*Mode*/) {}
    // Whether the page of the page button `Key` shows monitored values: the monitoring runs while
    // it is shown and the device answers.
    virtual bool PageMonitors(int16_t Key) const { return Key == 1; }
    // After a page button showed page `KeyNo`: the device layer's controls that depend on it.
    virtual void PageShown(int16_t KeyNo) { (void)KeyNo; }
    // Modes in which the device layer edits parameters: SetControls and the value check run
    // before the window is shown.
    virtual bool EditsParameters(int32_t Mode) const { return Mode == 1; }
    // Logs text 1530 "Plug-in started" in the log box: the first thing InitForCommand does.
    static void LogPlugInStarted();
    // Declares and reads the configuration set with the window's events held back; `Logged`
    // brackets it with the log box's lines "Start reading parameters ..." and "... completed.".
    void LoadConfiguration(cConfiguration& Configuration, bool Logged);

    // Connects the parameter controls' events: every text box (but those IsMonitorBox names, which
    // show monitored values) to the registry's text-box events, a change marking the set changed;
    // every combo box and check box to the Click handlers above. Call at the end of CreatePages.
    void ConnectParameterControls(std::vector<ValueSwitch> Switches,
                                  std::function<bool(int16_t)> IsMonitorBox = {});
    // Sets each value switch and its box from the parameter's value (0: unticked, greyed and
    // empty; never read: unticked and disabled as well). SetControls calls it with mblnNoEvents
    // set.
    void SetValueSwitches();
    // The rules a device layer ties to combo box `Index`, after its parameter took the entry.
    virtual void ComboBoxChanged(int16_t /*Index*/) {}

    // The configuration set's write and value check: True when the parameters were checked and
    // written without an error line, resp. when every value is valid (text 1420 shown otherwise).
    // Both go to gobjConfiguration; without one the write reports error 91 and every value is valid.
    virtual bool WriteParameters();
    virtual bool CheckValues();
    // Whether OK keeps the window, edits and all, when the write it starts does not go through;
    // otherwise the window is closed and the quit question decides about the edits.
    virtual bool OkStaysOnAFailedWrite() const { return false; }

private:
    friend void M_Controls::MenuToolClick(frmMain& Form, forms::MenuTool& Tool);

    void CreateControls() final;
    void CreateMenu();
    void ConnectTemplateHandlers();
    void Form_Load();
    void Form_QueryUnload(bool& Cancel, int16_t UnloadMode);
    void Form_Unload(bool& Cancel);
    void VQButtonLine_OK();
    void VQButtonLine_Apply();
    void ButtonBar_MouseMove(float X, float Y);

    std::vector<ValueSwitch> value_switches_;
    uint8_t notifications_ = 0;
    bool unloading_ = false;
    std::shared_ptr<lns::ObjectServer> server_;
    int server_listener_ = 0;
};
