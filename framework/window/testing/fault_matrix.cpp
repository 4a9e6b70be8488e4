/*
 * Runs each workflow of a plug-in program against faults set on the demo network's devices, as
 * parameterised tests. CellsOf crosses the workflows a plug-in offers with four faults. Run
 * records the network's database rows, then hands each cell to the handler for its workflow. A
 * handler starts the program in this process, strikes the fault, and acts through menus and
 * buttons. It then checks what the program told (log lines, red lines and message boxes, counted
 * from a Mark) and what reached the database (Changed). Most handlers then clear the devices and
 * check that the program recovers.
 */
#include "framework/window/testing/fault_matrix.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "framework/params/cConfiguration.h"
#include "framework/params/cParamCheckBox.h"
#include "framework/params/cParamComboBox.h"
#include "framework/params/cParamOptBtn.h"
#include "framework/params/cParamTextBox.h"
#include "framework/params/cParams.h"
#include "framework/window/frmMain.h"
#include "framework/window/testing/ScriptedUser.h"
#include "libs/utilities/MultiDeviceWindow.h"
#include "platform/forms/check_box.h"
#include "platform/forms/list_view.h"
#include "platform/forms/menu_bar.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"
#include "platform/forms/user_input.h"
#include "platform/lns/config_property.h"
#include "platform/lns/device.h"
#include "platform/lns/lonmark_object.h"
#include "platform/lns/network_db.h"
#include "platform/lns/network_variable.h"
#include "platform/lns/object_server.h"
#include "platform/testing/program_run.h"

namespace fault_matrix {

namespace {

namespace decl = M_PlugIn_Declarations;
using M_Resources::gLoadResString;

// Text ids. The checks compare the texts gLoadResString gives for them with the program's log
// lines and message boxes.
constexpr int16_t kReadCompleted = 1550;
constexpr int16_t kWriteCompleted = 1551;
constexpr int16_t kValuesNotRead = 1556;
constexpr int16_t kInvalidValues = 1420;
constexpr int16_t kNotAccessible = 1491;
// The object path the program starts on. Start and ExpectStartedWithoutAUser append the device and
// object names to it.
constexpr const char* kDemoPath = "Demo\\Demo\\Building.Floor1\\";

// Workflows that exist only through a plug-in's own command. They run through PlugIn::Own, and a
// plug-in may give them faults of its own through PlugIn::Faults.
bool IsOwn(Workflow flow) { return flow == Workflow::MonitorStart || flow == Workflow::Control || flow == Workflow::Calibrate; }

// Searches depth first: a subsystem's own devices are checked before its child subsystems. The
// first device with the name wins, and null means no subsystem holds it.
std::shared_ptr<lns::AppDevice> FindIn(const std::shared_ptr<lns::Subsystems>& subsystems, const std::string& name) {
    for (const auto& subsystem : subsystems->All()) {
        for (const auto& device : subsystem->AppDevices()->All()) {
            if (device->Name() == name) return device;
        }
        if (auto found = FindIn(subsystem->Subsystems(), name)) return found;
    }
    return nullptr;
}

// The device of the demo network, opened on a server of its own (as another program would).
std::shared_ptr<lns::AppDevice> DemoDevice(const std::string& name) {
    auto server = lns::ObjectServer::Create();
    server->Open();
    // Only system 1 of the Demo network is searched. A missing device is reported as a test
    // failure, and null is returned.
    auto device = FindIn(server->Networks()->Item("Demo")->Systems()->Item(1)->Subsystems(), name);
    if (!device) ADD_FAILURE() << "no device " << name << " in the demo network";
    return device;
}

bool Holds(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// The device that holds a LonMark object (object, its collection, the interface, the device).
std::shared_ptr<lns::AppDevice> DeviceOf(const lns::LonMarkObject& object) {
    // Null when the third parent is not an application device.
    return std::dynamic_pointer_cast<lns::AppDevice>(object.Parent()->Parent()->Parent());
}

// The demo network's database file.
std::filesystem::path DemoFile() { return lns::NetworkFile(lns::NetworksFolder(), "Demo"); }

// A variable's value written with its new type, whose length it takes: a change of the type's.
bool FollowsItsType(const std::string& change, const std::set<std::string>& changes) {
    // For example, "D: o/nv:value" follows its type when "D: o/nv:type" is among the changes. A
    // change that does not end in ":value" never follows its type.
    constexpr std::string_view kValue = ":value";
    return change.ends_with(kValue) && changes.count(change.substr(0, change.size() - kValue.size()) + ":type") != 0;
}

// A changed column (a line of RowsChanged) as a user knows it (see Test::Changed), by the
// names of rows and owners of Test::NamesOf; a column of no named row as the line says.
std::string NameOfChange(const std::string& line, const std::map<std::string, std::string>& names,
                         const lns_testing::NetworkRows& before, const lns_testing::NetworkRows& now) {
    // For "cps#12.value: ...", the key is "cps#12.value", the row is "cps#12." (the dot included)
    // and the column is "value". With no dot, npos + 1 wraps to 0, so the row is empty and the
    // column is the whole key.
    const std::string key = line.substr(0, line.find(": "));
    const size_t dot = key.find('.');
    const std::string row = key.substr(0, dot + 1);
    const std::string column = key.substr(dot + 1);
    if (key.starts_with("extensions#")) {
        // A record by its owner and key, from the side of the change where it is.
        const auto& rows = now.count(row + "key") ? now : before;
        const auto owner = names.find("owner " + rows.at(row + "owner_class") + " " + rows.at(row + "owner_id") + ".");
        const std::string& quoted = rows.at(row + "key");
        // The key is stored with a quote at each end, and substr drops the first and last
        // characters. An owner with no name falls through to the row lookup below.
        if (owner != names.end()) return owner->second + "extension " + quoted.substr(1, quoted.size() - 2);
    }
    const auto named = names.find(row);
    if (named == names.end()) return line;
    // A property's value reads as its bare name, such as "D: o/cp". Any other column reads as "D:
    // o/cp:column".
    if (key.starts_with("cps#")) return named->second + (column == "value" ? "" : ":" + column);
    // type_id and element_length both read as ":type". Since Changed collects names in a set, a
    // type change is one entry however many of these columns moved.
    return named->second + ":" + (column == "type_id" || column == "element_length" ? "type" : column);
}

// Returns the first loaded form whose dynamic type is T, or null.
template <class T>
T* LoadedForm() {
    for (const auto& form : forms::LoadedForms()) {
        if (auto* found = dynamic_cast<T*>(form.get())) return found;
    }
    return nullptr;
}

// What a window offers its user, a line each: its page buttons in their order (key, caption,
// tag, picture), the tabs of each strip, and the tools of its menu with whether each is shown
// and available.
std::vector<std::string> Offered(const frmMain& window) {
    std::vector<std::string> offered;
    // Group 1 of the button bar holds the page buttons. Buttons, tabs, bands and tools are all
    // numbered from 1.
    const auto& pages = window.ButtonBar->Group(1);
    for (int16_t at = 1; at <= pages.ButtonCount(); ++at) {
        const auto& button = pages.Button(at);
        offered.push_back("page " + button.Key() + " " + button.Caption() + " tag " + button.Tag().ToString() +
                          " picture " + std::to_string(button.LargeImage()));
    }
    for (auto* each : window.ControlArray("TabStrip")) {
        const auto& strip = static_cast<const forms::TabStrip&>(*each);
        for (int16_t at = 1; at <= strip.TabCount(); ++at) {
            offered.push_back("strip " + std::to_string(strip.Index()) + " tab " + strip.TabItem(at).Key() + " " +
                              strip.TabItem(at).Caption());
        }
    }
    // Each tool is listed with its band, so the same tool name in two bands gives two lines.
    for (int16_t band = 1; band <= window.ActiveBar->BandCount(); ++band) {
        const auto& tools = window.ActiveBar->BandAt(band);
        for (int16_t at = 1; at <= tools.ToolCount(); ++at) {
            const auto& tool = tools.ToolAt(at);
            offered.push_back("tool " + tools.Name() + "/" + tool.Name() + (tool.Visible() ? " shown" : " hidden") +
                              (tool.Enabled() ? "" : " greyed"));
        }
    }
    return offered;
}

}  // namespace

// Each enumerator has its own case. "?" is returned only for a value outside the enum.
std::string Name(Workflow flow) {
    switch (flow) {
        case Workflow::ConfigureStart: return "ConfigureStart";
        case Workflow::MonitorStart: return "MonitorStart";
        case Workflow::Control: return "Control";
        case Workflow::Calibrate: return "Calibrate";
        case Workflow::Read: return "Read";
        case Workflow::Apply: return "Apply";
        case Workflow::Ok: return "Ok";
        case Workflow::Copy: return "Copy";
        case Workflow::Load: return "Load";
        case Workflow::Save: return "Save";
    }
    return "?";
}

std::string Name(Fault fault) {
    switch (fault) {
        case Fault::SilentFromStart: return "SilentFromTheStart";
        case Fault::SilentPartWay: return "SilentPartWay";
        case Fault::WriteRefused: return "AWriteRefused";
        case Fault::ReadRefused: return "AReadRefused";
    }
    return "?";
}

// The test name of a cell. For example, Read with WriteRefused gives "Read_AWriteRefused".
std::string CellName(const ::testing::TestParamInfo<Cell>& info) {
    return Name(info.param.Flow) + "_" + Name(info.param.Strike);
}

// Lets gtest print a cell by its names when it reports a failure.
void PrintTo(const Cell& cell, std::ostream* out) { *out << Name(cell.Flow) << " " << Name(cell.Strike); }

void ShowPageOf(frmMain& window, const forms::Control& control) {
    // The page that holds the control, as the user finds it: its page button, then its tab.
    const forms::Control* frame = control.Container();
    while (frame && frame->Name() != "VQFrame") frame = frame->Container();
    // An ASSERT in a void helper returns from the helper only; the calling test goes on.
    ASSERT_TRUE(frame) << control.Name() << "(" << control.Index() << ") is on no page";
    // Tab keys name the page frame they show. For example, frame 3 is shown by the tab "KEY:3".
    const std::string key = "KEY:" + std::to_string(frame->Index());
    for (auto* each : window.ControlArray("TabStrip")) {
        auto& strip = static_cast<forms::TabStrip&>(*each);
        for (int16_t at = 1; at <= strip.TabCount(); ++at) {
            if (strip.TabItem(at).Key() != key) continue;
            // The page button whose key is the strip's index shows that strip. A strip with no
            // such button is left to its tab alone.
            if (auto* button = window.ButtonBar->Group(1).FindButton(std::to_string(strip.Index()))) {
                window.ButtonBar->UserClickButton(*button);
            }
            // A tab that is already selected is not selected again.
            if (!strip.TabItem(at).Selected()) strip.UserSelect(strip.TabItem(at));
        }
    }
}

void TypeInto(frmMain& window, forms::TextBox& box, const std::string& text) {
    ShowPageOf(window, box);
    ASSERT_TRUE(forms::user::Focus(box)) << box.Name() << "(" << box.Index() << ") takes no focus";
    // Selecting the whole text makes the typing replace it. Tab then leaves the box, the way a
    // user ends an entry.
    box.SetSelStart(0);
    box.SetSelLength(static_cast<int32_t>(box.Text().size()));
    forms::user::Type(window, text);
    forms::user::Tab(window);
}

void WatchOutput(OwnRun& run, forms::TextBox& box) {
    using namespace std::chrono_literals;
    const std::string shown = box.Text();
    ASSERT_FALSE(shown.empty());
    // The condition never holds, so this just runs the event loop for the full 300 ms before the
    // fault strikes.
    run.RunUntil([] { return false; }, 300ms);
    const size_t told_before = run.Ui.MessageBoxes.size();
    run.StrikeNow();
    // A refused write leaves reading alone: the shown value must stay, and no box may appear.
    if (run.Strike == Fault::WriteRefused) {
        run.RunUntil([] { return false; }, 2s);
        EXPECT_EQ(box.Text(), shown);
        EXPECT_EQ(run.Ui.MessageBoxes.size(), told_before);
    } else {
        // Otherwise exactly one box is expected, and the value is emptied. The extra 2 s wait
        // catches a second box from a read that keeps failing.
        EXPECT_TRUE(run.RunUntil([&] { return run.Ui.MessageBoxes.size() > told_before; }, 2s));
        run.RunUntil([] { return false; }, 2s);
        EXPECT_EQ(run.Ui.MessageBoxes.size(), told_before + 1) << "told more than once";
        EXPECT_EQ(box.Text(), "");
    }
    run.Recover();
    // After recovery, the value that was shown before the fault must return within 2 s.
    EXPECT_TRUE(run.RunUntil([&] { return box.Text() == shown; }, 2s));
}

// The seven standard workflows come first, then the plug-in's own workflows in the order Commands
// lists them. Workflows in NotOffered are removed. Each remaining workflow gets all four faults,
// so seven workflows make 28 cells.
std::vector<Cell> CellsOf(const PlugIn& plugin) {
    std::vector<Workflow> flows = {Workflow::ConfigureStart, Workflow::Read, Workflow::Apply, Workflow::Ok,
                                   Workflow::Copy,           Workflow::Load, Workflow::Save};
    for (const auto& [flow, command] : plugin.Commands) {
        if (IsOwn(flow)) flows.push_back(flow);
    }
    std::erase_if(flows, [&](Workflow flow) {
        return std::find(plugin.NotOffered.begin(), plugin.NotOffered.end(), flow) != plugin.NotOffered.end();
    });
    std::vector<Cell> cells;
    for (Workflow flow : flows) {
        for (Fault fault : {Fault::SilentFromStart, Fault::SilentPartWay, Fault::WriteRefused, Fault::ReadRefused}) {
            cells.push_back({flow, fault});
        }
    }
    return cells;
}

Test::Test(PlugIn plugin) : PlugInTest(plugin.UnderTest), plugin_(std::move(plugin)) {}

// --- the devices ---------------------------------------------------------------------------

std::map<std::string, std::string> Test::NamesOf(const std::string& name) const {
    std::map<std::string, std::string> names;
    auto device = DemoDevice(name);
    if (!device) return names;
    // Maps a database row prefix such as "cps#12." to the name a user knows, "Dev: obj/cp". "-"
    // stands for the device interface itself, and "nv" for the properties of its variables.
    auto named = [&](const char* table, const lns::DbObject& row, const std::string& key) {
        names[std::string(table) + "#" + std::to_string(row.RowId()) + "."] = name + ": " + key;
    };
    // The extension records of the device and its objects by their owner ("owner 28 5.").
    auto owner = [&](int16_t owner_class, const lns::DbObject& row, const std::string& key) {
        // Extension records are keyed by owner class and row id, with the same trailing dot that
        // NameOfChange adds.
        names["owner " + std::to_string(owner_class) + " " + std::to_string(row.RowId()) + "."] = name + ": " + key;
    };
    owner(lns::class_id::AppDevice, *device, "-/");
    auto iface = device->Interface();
    for (const auto& cp : iface->ConfigProperties()->All()) named("cps", *cp, "-/" + cp->Name());
    for (const auto& cp : iface->VariableConfigProperties()->All()) named("cps", *cp, "nv/" + cp->Name());
    for (const auto& nv : iface->NetworkVariables()->All()) named("nvs", *nv, "-/" + nv->Name());
    for (const auto& object : iface->LonMarkObjects()->All()) {
        owner(lns::class_id::LonMarkObject, *object, object->Name() + "/");
        for (const auto& cp : object->ConfigProperties()->All()) named("cps", *cp, object->Name() + "/" + cp->Name());
        for (const auto& nv : object->NetworkVariables()->All()) named("nvs", *nv, object->Name() + "/" + nv->Name());
    }
    return names;
}

void Test::Silence(const std::string& device, bool silent) const {
    // Silence(d, false) makes the device answer again.
    lns::SetAnswering(*DemoDevice(device), !silent);
}

void Test::Inject(const std::string& device, const DeviceFault& fault) const {
    lns::InjectFault(*DemoDevice(device), lns::Fault{fault.Kind, fault.Object});
}

// Both the plug-in's device and its copy target are set to answer again and have their faults
// cleared. The checks that read the database call this first.
void Test::ClearDevices() const {
    for (const auto& name : {plugin_.Device, plugin_.CopyTarget}) {
        auto device = DemoDevice(name);
        lns::SetAnswering(*device, true);
        lns::ClearFaults(*device);
    }
}

DeviceFault Test::FaultFor(Workflow flow, Fault fault) const {
    // For its own workflows a plug-in's fault table decides. The standard workflows use the rules
    // below.
    if (plugin_.Faults && IsOwn(flow)) return plugin_.Faults(flow, fault);
    // A start that goes silent part way answers its test and then none of its reads.
    if (fault == Fault::SilentPartWay) return {lns::FaultKind::CpRead, ""};
    // Otherwise the plug-in's Property is hit, either with a refused write or with a refused read.
    return {fault == Fault::WriteRefused ? lns::FaultKind::CpWrite : lns::FaultKind::CpRead, plugin_.Property};
}

void Test::StrikeOn(const std::string& device, Workflow flow, Fault fault) const {
    // On a start, SilentPartWay is turned into the fault from FaultFor, so the device still
    // answers the start's first step. On any other workflow the program is already running, so
    // making the device silent is already part way.
    if (fault == Fault::SilentFromStart || (fault == Fault::SilentPartWay && flow != Workflow::ConfigureStart)) {
        Silence(device, true);
    } else {
        Inject(device, FaultFor(flow, fault));
    }
}

std::string Test::Key(const std::string& property) const {
    // A bare name belongs to the plug-in's Object, so "cpX" becomes "Object/cpX". A name that
    // holds a slash is kept as it is.
    return property.find('/') == std::string::npos ? plugin_.Object + "/" + property : property;
}

std::vector<std::string> Test::Changed() const {
    auto names = NamesOf(plugin_.Device);
    // merge moves only keys that are not yet in names, so the device's name is kept for any row
    // both maps hold.
    names.merge(NamesOf(plugin_.CopyTarget));
    const auto now = lns_testing::RowsOf(DemoFile());
    // A set, so several columns of one row that name the same change count once, and the list
    // comes back sorted.
    std::set<std::string> changed;
    for (const auto& line : lns_testing::RowsChanged(network_at_first_, now)) {
        changed.insert(NameOfChange(line, names, network_at_first_, now));
    }
    return {changed.begin(), changed.end()};
}

std::vector<std::string> Test::ChangedOn(const std::string& device) const {
    std::vector<std::string> changed;
    const std::string prefix = device + ": ";
    for (const auto& change : Changed()) {
        if (change.starts_with(prefix)) changed.push_back(change.substr(prefix.size()));
    }
    return changed;
}

void Test::ExpectDevicesAsAtFirst(const std::string& when) {
    SCOPED_TRACE(when);
    // The devices are returned to answering, with no faults, before the rows are compared with the
    // first ones.
    ClearDevices();
    EXPECT_EQ(Changed(), std::vector<std::string>{}) << "the network changed";
}

void Test::ExpectEditsWritten(const std::string& when) {
    SCOPED_TRACE(when);
    std::set<std::string> edited;
    // Each edit is named the way Changed names it. The changes must equal these exactly, after
    // dropping the value changes that come with a changed type.
    for (const auto& name : plugin_.Edited) edited.insert(plugin_.Device + ": " + Key(name));
    std::vector<std::string> changed;
    for (const auto& change : Changed()) {
        if (!FollowsItsType(change, edited)) changed.push_back(change);
    }
    EXPECT_EQ(changed, std::vector<std::string>(edited.begin(), edited.end())) << "what reached the network";
}

// --- the program ---------------------------------------------------------------------------

void Test::Start(int32_t command) {
    // The ini file name without its extension comes first, then the object path. For example,
    // "x.ini" gives "x/CLASSID:...". A name with no dot is kept whole.
    M_PlugIn::Main(plugin_.UnderTest.IniFile.substr(0, plugin_.UnderTest.IniFile.rfind('.')) +
                   "/CLASSID:28/COMMANDID:" + std::to_string(command) + "/OBJECTNAME:" + kDemoPath + plugin_.Device +
                   "\\" + plugin_.Object);
    // window_ is null when the program's main window is not a frmMain.
    window_ = std::dynamic_pointer_cast<frmMain>(host::Program().MainWindow());
}

bool Test::Ended() const { return decl::gblnEnding; }

void Test::ExpectEnded(int32_t command) {
    // The program said why it ends and left nothing on the screen.
    ASSERT_FALSE(ui->MessageBoxes.empty());
    // rfind(text, 0) == 0 checks that the last prompt begins with the not-accessible text.
    EXPECT_EQ(ui->MessageBoxes.back().Prompt.rfind(gLoadResString(kNotAccessible), 0), 0u)
        << ui->MessageBoxes.back().Prompt;
    for (const auto& form : forms::LoadedForms()) EXPECT_FALSE(form->Visible()) << form->Name() << " left shown";
    ExpectStartedWithoutAUser(command, true);
}

void Test::ExpectStartedWithoutAUser(int32_t command, bool fails) {
    // The program itself, with no display: it must end by itself, with its status and (when it
    // fails) a line on standard error for each message.
    const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    std::map<std::string, std::string> saved;
    for (const char* name : names) {
        if (const char* value = std::getenv(name)) saved[name] = value;
        unsetenv(name);
    }
    // The program directory variable is removed for the run and set again afterwards, to an empty
    // value if it had none before.
    const std::string program_dir = std::getenv("TORVA_PROGRAM_DIR") ? std::getenv("TORVA_PROGRAM_DIR") : "";
    unsetenv("TORVA_PROGRAM_DIR");
    // timeout kills the program after 60 s and then exits with 124, which the ASSERT below reports
    // as a program that did not end.
    const auto run = testing_support::RunProgram(
        "/usr/bin/timeout", {"60", plugin_.ProgramFile,
                             "/CLASSID:28/COMMANDID:" + std::to_string(command) + "/OBJECTNAME:" + kDemoPath +
                                 plugin_.Device + "\\" + plugin_.Object});
    setenv("TORVA_PROGRAM_DIR", program_dir.c_str(), 1);
    for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
    SCOPED_TRACE("the program with nobody at the window: " + run.Err);
    ASSERT_NE(run.Status, 124) << "it did not end";
    if (fails) {
        EXPECT_EQ(run.Status, 1);
        EXPECT_FALSE(run.Err.empty());
    } else {
        EXPECT_EQ(run.Status, 0);
        EXPECT_EQ(run.Err, "");
    }
}

void Test::ClickFileTool(const char* tool) {
    window_->ActiveBar->UserClickTool(window_->ActiveBar->Band("File").Tool(tool));
}

void Test::ReadParameters(bool answer_yes) {
    // The program asks about changed parameters only when they changed, so an answer is queued
    // only then. answer_yes decides whether that answer is Yes or No.
    if (decl::gblnParametersChanged) ui->AnswerMessageBox(answer_yes ? forms::MsgBoxResult::Yes : forms::MsgBoxResult::No);
    ClickFileTool("ReadParameters");
}

void Test::Copy() {
    // In the copy window's own loop, once its search is done: the user ticks the target and
    // presses OK.
    const std::string target = plugin_.CopyTarget;
    // Posted, so that it runs inside the copy window's own loop once SpreadParameters has opened
    // it. If no copy window is loaded by then, nothing happens.
    forms::Post([target] {
        auto* window = LoadedForm<MultiDeviceWindow>();
        if (!window) return;
        window->SearchCompleted.Connect([target] {
            forms::Post([target] {
                auto* shown = LoadedForm<MultiDeviceWindow>();
                if (!shown) return;
                const auto& offered = shown->Offered();
                // List items are numbered from 1 and Offered from 0, so item at pairs with
                // offered[at - 1].
                for (int32_t at = 1; at <= shown->lvwObjects->ItemCount(); ++at) {
                    const auto device = DeviceOf(*offered[static_cast<size_t>(at - 1)]);
                    if (device && device->Name() == target) shown->lvwObjects->Item(at).SetChecked(true);
                }
                // OK is pressed even when no item matched the target.
                shown->cmdOK->UserClick();
            });
        });
    });
    ClickFileTool("SpreadParameters");
}

void Test::SaveTo(const std::string& file) {
    // The file name is queued before the click, since the dialog opens during the click.
    ui->AnswerFileDialog(file);
    ClickFileTool("SaveFile");
}

void Test::LoadFrom(const std::string& file) {
    if (decl::gblnParametersChanged) ui->AnswerMessageBox(forms::MsgBoxResult::Yes);
    ui->AnswerFileDialog(file);
    ClickFileTool("OpenFile");
}

// --- what the program tells ----------------------------------------------------------------

Test::Mark Test::Now() const {
    // A Mark counts log lines, red lines and message boxes at one moment. The "Since" checks look
    // only past these counts. With no window, the log count is 0.
    return {window_ ? window_->VqLogBox->Lines().size() : 0, M_Controls::RedLinesWritten(), ui->MessageBoxes.size()};
}

std::vector<std::string> Test::LinesSince(const Mark& mark) const {
    std::vector<std::string> lines;
    const auto& all = window_->VqLogBox->Lines();
    for (size_t at = mark.LogLines; at < all.size(); ++at) lines.push_back(all[at].Text);
    return lines;
}

std::vector<std::string> Test::BoxesSince(const Mark& mark) const {
    // What the program told: its questions ("Parameters have been changed ! ...") tell nothing.
    std::vector<std::string> boxes;
    for (size_t at = mark.Boxes; at < ui->MessageBoxes.size(); ++at) {
        const auto& box = ui->MessageBoxes[at];
        // Boxes with the question icon are skipped, so the program's prompts do not count as
        // telling.
        if (box.Icon() != forms::msgbox::Question) boxes.push_back(box.Prompt);
    }
    return boxes;
}

bool Test::RedSince(const Mark& mark) const { return M_Controls::RedLinesWritten() > mark.RedLines; }

void Test::ExpectFailedSince(const Mark& mark, int16_t completed_text) {
    const auto lines = LinesSince(mark);
    EXPECT_TRUE(RedSince(mark) || !BoxesSince(mark).empty()) << "a failure nobody was told of";
    // The completed line must not appear after a failure, even next to a red line or a box.
    EXPECT_FALSE(Holds(lines, gLoadResString(completed_text, 2))) << "completed after a failure";
    ExpectNoHiddenValuesNamed(mark);
}

void Test::ExpectSucceededSince(const Mark& mark, int16_t completed_text) {
    const auto lines = LinesSince(mark);
    EXPECT_FALSE(RedSince(mark)) << "a failure told after a success";
    EXPECT_TRUE(Holds(lines, gLoadResString(completed_text, 2)));
    for (const auto& box : BoxesSince(mark)) ADD_FAILURE() << "a message after a success: " << box;
}

void Test::ExpectRefusedAsUnread(const Mark& mark) {
    const auto boxes = BoxesSince(mark);
    ASSERT_EQ(boxes.size(), 1u);
    // There must be exactly one box, and it must begin with the first 12 characters of the
    // not-read text.
    EXPECT_EQ(boxes[0].rfind(gLoadResString(kValuesNotRead).substr(0, 12), 0), 0u) << boxes[0];
}

void Test::ExpectNoHiddenValuesNamed(const Mark& mark) {
    // The request to check the red marked values names each of them: a bare request would send
    // the user looking for values that may not be on the page shown, or not red at all.
    const std::string request = gLoadResString(kInvalidValues);
    for (const auto& box : BoxesSince(mark)) {
        if (box.rfind(request, 0) != 0) continue;
        // A box must be longer than the request by more than 4 characters. The bare request, or
        // one with only a few characters after it, fails.
        EXPECT_GT(box.size(), request.size() + 4) << "names no value: " << box;
    }
}

void Test::ExpectUnreadSet() {
    // Nothing of the device to show: every value the set reads (every one with its property, not
    // the window's own) is grey and empty.
    auto parameters = window_->Parameters();
    ASSERT_TRUE(parameters);
    EXPECT_FALSE(parameters->AllValuesRead());
    for (int32_t at = 1; at <= parameters->TextBoxParameterCount(); ++at) {
        const auto param = parameters->TextBoxParameter(at);
        // Parameters that are not available, that belong only to the window, or that are not read
        // from the network are not expected to be grey.
        if (!param->Available() || param->WindowOnly() || param->DontReadFromLns()) continue;
        EXPECT_FALSE(param->TextBoxControl()->Enabled()) << param->Name();
        EXPECT_EQ(param->TextBoxControl()->Text(), "") << param->Name();
    }
    for (int32_t at = 1; at <= parameters->ComboBoxParameterCount(); ++at) {
        const auto param = parameters->ComboBoxParameter(at);
        if (!param->Available() || param->WindowOnly() || param->DontReadFromLns()) continue;
        EXPECT_FALSE(param->ComboBoxControl()->Enabled()) << param->Name();
        EXPECT_EQ(param->ComboBoxControl()->ListIndex(), -1) << param->Name();
    }
    EXPECT_FALSE(window_->VQButtonLine->ApplyEnabled());
}

void Test::ExpectEditsPending(const std::string& shown) {
    EXPECT_EQ(plugin_.Shown(*window_), shown) << "the edits did not survive";
    EXPECT_TRUE(decl::gblnParametersChanged);
}

// --- the cells -----------------------------------------------------------------------------

void Test::Run() {
    const Cell cell = GetParam();
    network_at_first_ = lns_testing::RowsOf(DemoFile());
    // Own workflows go to OwnCell. The switch covers the seven standard ones, and any other value
    // does nothing.
    if (IsOwn(cell.Flow)) return OwnCell(cell);
    switch (cell.Flow) {
        case Workflow::ConfigureStart: return StartCell(cell);
        case Workflow::Read: return ReadCell(cell);
        case Workflow::Apply: return WriteCell(cell, false);
        case Workflow::Ok: return WriteCell(cell, true);
        case Workflow::Copy: return CopyCell(cell);
        case Workflow::Load: return FileCell(cell, true);
        case Workflow::Save: return FileCell(cell, false);
        default: break;
    }
}

// Once the devices answer again, a read must complete and read every value. An edit applied after
// it must reach the network and nothing else. Finally, the window must offer what a fresh start
// offers.
void Test::RecoverUnreadSet() {
    ClearDevices();
    const Mark read = Now();
    // No edits are pending after a failed start, so false matters only if the start left the
    // parameters changed.
    ReadParameters(false);
    ExpectSucceededSince(read, kReadCompleted);
    EXPECT_TRUE(window_->Parameters()->AllValuesRead());
    plugin_.Edit(*window_);
    const Mark write = Now();
    window_->VQButtonLine->UserApply();
    ExpectSucceededSince(write, kWriteCompleted);
    ExpectEditsWritten("written once the device answered");
    ExpectOfferedAsAtAStartItAnswers();
}

void Test::ExpectOfferedAsAtAStartItAnswers() {
    // Every page the recovered window offers shows without a word; then the same program started
    // on the answering device offers the same pages, tabs and tools.
    const Mark pages = Now();
    const auto& bar = *window_->ButtonBar;
    // Buttons are clicked from last to first, so every page is shown once and the window ends on
    // the first button's page.
    for (int16_t at = bar.Group(1).ButtonCount(); at >= 1; --at) window_->ButtonBar->UserClickButton(bar.Group(1).Button(at));
    EXPECT_EQ(BoxesSince(pages), std::vector<std::string>{});
    EXPECT_FALSE(RedSince(pages));
    const auto recovered = Offered(*window_);
    // The new start uses the same command as every standard cell, now with the devices answering,
    // to compare what it offers.
    Restart();
    Start(13);
    ASSERT_TRUE(window_ && window_->Visible());
    EXPECT_EQ(recovered, Offered(*window_)) << "offered after the recovery, and at a start on the answering device";
}

void Test::StartCell(const Cell& cell) {
    // Only a refused write leaves the start's reads untouched. Every other fault makes them fail.
    const bool read_fails = cell.Strike != Fault::WriteRefused;
    StrikeOn(plugin_.Device, cell.Flow, cell.Strike);
    const Mark start = Now();
    Start(13);
    // A start may end the program without a window. Only a fault that breaks reading may do that,
    // and the program must then say why and leave the network unchanged.
    if (Ended()) {
        ASSERT_TRUE(read_fails) << "a start the fault does not touch ended";
        ExpectEnded(13);
        ExpectDevicesAsAtFirst("after the start that ended");
        return;
    }
    ASSERT_TRUE(window_ && window_->Visible()) << "neither a window nor an end";
    if (read_fails) {
        ExpectFailedSince(start, kReadCompleted);
        for (const auto& box : BoxesSince(start)) {
            // Values that were never read must not be reported as invalid.
            EXPECT_EQ(box.find(gLoadResString(kInvalidValues)), std::string::npos) << "values never read judged";
        }
        ExpectUnreadSet();
        // The same start, run headless, must also fail with its own status and an error text.
        ExpectStartedWithoutAUser(13, true);
        RecoverUnreadSet();
    } else {
        ExpectSucceededSince(start, kReadCompleted);
        ExpectStartedWithoutAUser(13, false);
        ClearDevices();
        plugin_.Edit(*window_);
        window_->VQButtonLine->UserOK();
        EXPECT_FALSE(window_->IsLoaded());
        ExpectEditsWritten("OK after the start");
    }
}

void Test::ReadCell(const Cell& cell) {
    if (cell.Strike == Fault::SilentFromStart) {
        Silence(plugin_.Device, true);
        Start(13);
        // A silent start that ends leaves nothing to read, so only the network is checked.
        if (Ended()) return ExpectDevicesAsAtFirst("after the start that ended");
        const Mark read = Now();
        ReadParameters(true);
        ExpectFailedSince(read, kReadCompleted);
        ExpectUnreadSet();
        return RecoverUnreadSet();
    }
    Start(13);
    ASSERT_TRUE(window_ && window_->Visible());
    plugin_.Edit(*window_);
    const std::string edited = plugin_.Shown(*window_);
    StrikeOn(plugin_.Device, cell.Flow, cell.Strike);
    const Mark read = Now();
    ReadParameters(true);
    // A refused write does not touch reading, so the read succeeds and replaces the edits.
    if (cell.Strike == Fault::WriteRefused) {
        // A read the fault does not touch: the device's values replace the edits.
        ExpectSucceededSince(read, kReadCompleted);
        EXPECT_FALSE(decl::gblnParametersChanged);
        ExpectDevicesAsAtFirst("after the read");
        return;
    }
    ExpectFailedSince(read, kReadCompleted);
    // A failed read keeps the user's edits pending and Apply available, and writes nothing.
    ExpectEditsPending(edited);
    EXPECT_TRUE(window_->VQButtonLine->ApplyEnabled());
    ExpectDevicesAsAtFirst("after the failed read");
    // The device answers: OK writes the edits, nothing else.
    window_->VQButtonLine->UserOK();
    EXPECT_FALSE(window_->IsLoaded());
    ExpectEditsWritten("OK after the failed read");
}

void Test::WriteCell(const Cell& cell, bool ok) {
    auto press = [&] {
        if (ok) {
            window_->VQButtonLine->UserOK();
        } else {
            window_->VQButtonLine->UserApply();
        }
    };
    if (cell.Strike == Fault::SilentFromStart) {
        Silence(plugin_.Device, true);
        Start(13);
        if (Ended()) return ExpectDevicesAsAtFirst("after the start that ended");
        // Nothing can be edited; the button writes nothing.
        const Mark write = Now();
        press();
        // With nothing read, the button must not report a completed write.
        EXPECT_FALSE(Holds(LinesSince(write), gLoadResString(kWriteCompleted, 2)));
        ExpectDevicesAsAtFirst("after the button");
        // With OK, the window closes even though nothing was written.
        if (ok) {
            EXPECT_FALSE(window_->IsLoaded());
            return;
        }
        return RecoverUnreadSet();
    }
    Start(13);
    ASSERT_TRUE(window_ && window_->Visible());
    plugin_.Edit(*window_);
    const std::string edited = plugin_.Shown(*window_);
    StrikeOn(plugin_.Device, cell.Flow, cell.Strike);
    const Mark write = Now();
    press();
    // The devices answer again before the database is read. A change on the device then means the
    // write went through despite the fault.
    ClearDevices();
    const bool written = !ChangedOn(plugin_.Device).empty();
    // Only a refused read may leave a write complete.
    if (cell.Strike != Fault::ReadRefused) {
        ASSERT_FALSE(written) << "a write the device refused reached it";
    }
    if (written) {
        // The write did not need the refused read: it is a success, and says so.
        ExpectSucceededSince(write, kWriteCompleted);
        ExpectEditsWritten("the write");
        // Apply keeps the window open, and OK closes it.
        EXPECT_EQ(window_->IsLoaded(), !ok);
        return;
    }
    ExpectFailedSince(write, kWriteCompleted);
    ASSERT_TRUE(window_->IsLoaded()) << "the window closed over edits not written";
    ExpectEditsPending(edited);
    ExpectDevicesAsAtFirst("after the failed write");
    // The device answers: the same button writes the edits, nothing else.
    const Mark again = Now();
    press();
    ExpectSucceededSince(again, kWriteCompleted);
    ExpectEditsWritten("written once the device answered");
    EXPECT_EQ(window_->IsLoaded(), !ok);
    // After a successful Apply, nothing is left pending and Apply is greyed.
    if (!ok) {
        EXPECT_FALSE(decl::gblnParametersChanged);
        EXPECT_FALSE(window_->VQButtonLine->ApplyEnabled());
    }
}

void Test::CopyCell(const Cell& cell) {
    if (cell.Strike == Fault::SilentFromStart) {
        Silence(plugin_.Device, true);
        Start(13);
        if (Ended()) return ExpectDevicesAsAtFirst("after the start that ended");
        const Mark copy = Now();
        Copy();
        ExpectRefusedAsUnread(copy);
        ExpectDevicesAsAtFirst("after the refused copy");
        return RecoverUnreadSet();
    }
    Start(13);
    ASSERT_TRUE(window_ && window_->Visible());
    plugin_.Edit(*window_);
    const std::string edited = plugin_.Shown(*window_);
    // The fault is the target's: the own device is not written by a copy.
    StrikeOn(plugin_.CopyTarget, cell.Flow, cell.Strike);
    const Mark copy = Now();
    Copy();
    // A copy writes only the target, so the edits in the window stay pending.
    ExpectEditsPending(edited);
    EXPECT_TRUE(window_->VQButtonLine->ApplyEnabled());
    ClearDevices();
    const auto reached = ChangedOn(plugin_.CopyTarget);
    if (!reached.empty()) {
        ASSERT_EQ(cell.Strike, Fault::ReadRefused) << "a copy the target refused reached it";
        // A copy that reached the target under a refused read must report completion. Otherwise it
        // must report failure, and a second copy to the now answering target must succeed.
        ExpectSucceededSince(copy, kWriteCompleted);
    } else {
        ExpectFailedSince(copy, kWriteCompleted);
        ExpectDevicesAsAtFirst("after the failed copy");
        const Mark again = Now();
        Copy();
        ExpectSucceededSince(again, kWriteCompleted);
    }
    // The copy wrote the set as the window shows it, edits included, and nothing else: the
    // values of the target's properties and the types of its variables.
    const auto changed = ChangedOn(plugin_.CopyTarget);
    for (const auto& name : plugin_.Edited) {
        // Names in NotCopied must not reach the target, and every other edit must reach it.
        const bool copied = std::find(plugin_.NotCopied.begin(), plugin_.NotCopied.end(), name) == plugin_.NotCopied.end();
        EXPECT_EQ(std::find(changed.begin(), changed.end(), Key(name)) != changed.end(), copied)
            << name << (copied ? " did not reach " : " reached ") << plugin_.CopyTarget;
    }
    const auto all = Changed();
    const std::set<std::string> changes(all.begin(), all.end());
    for (const auto& change : all) {
        const std::string target = plugin_.CopyTarget + ": ";
        const std::string what = change.starts_with(target) ? change.substr(target.size()) : std::string();
        // A name with no colon is a property's value. Together with ":type" changes and the values
        // that follow a type change, these are the only changes a copy may make; changes on other
        // devices fail too.
        const bool in_set = !what.empty() && (what.find(':') == std::string::npos || what.ends_with(":type") ||
                                              FollowsItsType(change, changes));
        EXPECT_TRUE(in_set) << "the copy changed " << change;
    }
}

void Test::FileCell(const Cell& cell, bool load) {
    const std::string file = (home.path() / "set.dat").string();
    if (cell.Strike == Fault::SilentFromStart) {
        Silence(plugin_.Device, true);
        Start(13);
        if (Ended()) return ExpectDevicesAsAtFirst("after the start that ended");
        const Mark refused = Now();
        if (load) {
            LoadFrom(file);
        } else {
            SaveTo(file);
        }
        ExpectRefusedAsUnread(refused);
        // The one queued file name stays unused, because the program refuses before opening the
        // dialog.
        EXPECT_EQ(ui->PendingAnswers(), 1u) << "a file dialog after the refusal";
        EXPECT_FALSE(std::filesystem::exists(file));
        return RecoverUnreadSet();
    }
    Start(13);
    ASSERT_TRUE(window_ && window_->Visible());
    plugin_.Edit(*window_);
    const std::string edited = plugin_.Shown(*window_);
    // For Save, the fault strikes before saving, since saving must not need the device.
    if (!load) StrikeOn(plugin_.Device, cell.Flow, cell.Strike);
    // A file of the edits, saved as the user saves it; the device is not asked.
    const Mark save = Now();
    SaveTo(file);
    EXPECT_FALSE(RedSince(save));
    EXPECT_EQ(BoxesSince(save), std::vector<std::string>{});
    ASSERT_TRUE(std::filesystem::exists(file));
    ExpectEditsPending(edited);
    if (!load) {
        ExpectDevicesAsAtFirst("after the save");
        window_->VQButtonLine->UserOK();
        ExpectEditsWritten("OK after the save");
        return;
    }
    // Back to what the device holds, then a file refused (a line no box takes) and the file.
    ReadParameters(true);
    EXPECT_FALSE(decl::gblnParametersChanged);
    std::string text = frame_testing::ReadFile(file);
    const std::string bad = (home.path() / "bad.dat").string();
    const auto entry = text.find(plugin_.Property + " = ");
    ASSERT_NE(entry, std::string::npos) << plugin_.Property << " is not in the file";
    // An "x" right after "Property = " makes the value one the box rejects. For example, "5"
    // becomes "x5".
    text.insert(entry + plugin_.Property.size() + 3, "x");
    std::ofstream(bad, std::ios::binary) << text;
    LoadFrom(bad);
    EXPECT_NE(plugin_.Shown(*window_), edited) << "a refused file was applied";
    EXPECT_FALSE(decl::gblnParametersChanged) << "a refused file marked the parameters changed";
    EXPECT_FALSE(window_->VQButtonLine->ApplyEnabled()) << "a refused file left something to apply";
    // The fault strikes only now, so the load itself runs without it and only the write below
    // meets it.
    StrikeOn(plugin_.Device, cell.Flow, cell.Strike);
    LoadFrom(file);
    // The plug-in repeats its window-only edit after the load, so the window shows the same edited
    // state as before.
    if (plugin_.WindowOnlyEdit) plugin_.WindowOnlyEdit(*window_);
    ExpectEditsPending(edited);
    // The loaded values are edits: a write the fault refuses keeps them, the next writes them.
    const Mark write = Now();
    window_->VQButtonLine->UserApply();
    ClearDevices();
    const bool written = !ChangedOn(plugin_.Device).empty();
    if (!written) {
        ExpectFailedSince(write, kWriteCompleted);
        ExpectEditsPending(edited);
        ExpectDevicesAsAtFirst("after the failed write");
        const Mark again = Now();
        window_->VQButtonLine->UserApply();
        ExpectSucceededSince(again, kWriteCompleted);
    } else {
        ASSERT_EQ(cell.Strike, Fault::ReadRefused) << "a write the device refused reached it";
        ExpectSucceededSince(write, kWriteCompleted);
    }
    ExpectEditsWritten("the loaded file written");
    // A refused file leaves its red line and the edits before it as they were; the write after
    // it is told as what it is.
    LoadFrom(file);
    LoadFrom(bad);
    EXPECT_TRUE(window_->VQButtonLine->ApplyEnabled()) << "a refused file dropped the edits before it";
    const Mark after_refused = Now();
    window_->VQButtonLine->UserApply();
    ExpectSucceededSince(after_refused, kWriteCompleted);
}

void Test::OwnCell(const Cell& cell) {
    // at throws if the workflow is missing from Commands.
    const int32_t command = plugin_.Commands.at(cell.Flow);
    // Only silence from the start strikes before the start. Other faults strike while the
    // plug-in's own action runs, when it calls run.StrikeNow.
    if (cell.Strike == Fault::SilentFromStart) StrikeOn(plugin_.Device, cell.Flow, cell.Strike);
    Start(command);
    if (Ended()) {
        ASSERT_EQ(cell.Strike, Fault::SilentFromStart) << "a start on an answering device ended";
        ExpectEnded(command);
        ExpectDevicesAsAtFirst("after the start that ended");
        return;
    }
    ASSERT_NE(cell.Strike, Fault::SilentFromStart) << "a command other than configure on a silent device";
    ASSERT_TRUE(window_ && window_->Visible()) << "neither a window nor an end";
    // OwnRun gives the plug-in's action the window and the fault. It also gives callbacks that
    // strike and recover, the recording UI, and a way to run the event loop until a condition
    // holds or a time limit passes.
    OwnRun run{*window_,
               cell.Strike,
               [this, cell] { StrikeOn(plugin_.Device, cell.Flow, cell.Strike); },
               [this] { ClearDevices(); },
               *ui,
               [this](const std::function<bool()>& done, std::chrono::milliseconds limit) {
                   return RunLoopUntil(done, limit);
               }};
    plugin_.Own.at(cell.Flow)(run);
    // Watching reads: what the program set to watch is its own.
    if (cell.Flow == Workflow::MonitorStart) ExpectDevicesAsAtFirst("after the watch");
    // The devices are returned to answering, with no faults, for the cells that run after this
    // one.
    ClearDevices();
}

}  // namespace fault_matrix
