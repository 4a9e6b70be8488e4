#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/window/testing/plugin_test.h"
#include "platform/lns/simulation.h"
#include "platform/lns/testing/network_rows.h"

class frmMain;
namespace forms {
class Control;
class TextBox;
}

// Every workflow of a plug-in under every fault a device gives: silent from the start, silent
// part way, one property's write refused, one property's read refused. Each cell drives the
// workflow as a user does, on the headless window model, and holds the plug-in to what a user
// relies on:
// - it ends: a window shown, or the program ended with its message (and, with nobody at the
//   window, a failing status and a line on standard error); never a splash left alone;
// - what it tells is true: no "completed" after a failure, no failure after a success, no
//   message about values the user cannot find;
// - nothing reaches the network that the user did not choose (the whole network database is
//   compared: every table, every row, every column), and edits not written stay edits;
// - once the device answers again, the next read or write recovers.
// A plug-in's tests describe the plug-in (PlugIn) and instantiate the matrix for it.
namespace fault_matrix {

enum class Workflow { ConfigureStart, MonitorStart, Control, Calibrate, Read, Apply, Ok, Copy, Load, Save };
enum class Fault { SilentFromStart, SilentPartWay, WriteRefused, ReadRefused };

struct Cell {
    Workflow Flow;
    Fault Strike;
};
std::string Name(Workflow flow);
std::string Name(Fault fault);
std::string CellName(const ::testing::TestParamInfo<Cell>& info);
void PrintTo(const Cell& cell, std::ostream* out);

// Shows the page that holds `control` as a user finds it: its page button, then its tab.
void ShowPageOf(frmMain& window, const forms::Control& control);
// Types `text` into `box` as a user does: shows its page (page button, tab), puts the focus in
// it, selects what it holds, types and leaves it with Tab.
void TypeInto(frmMain& window, forms::TextBox& box, const std::string& text);

// A fault of the stand-in devices: a kind, limited to one property or variable (or none).
struct DeviceFault {
    lns::FaultKind Kind;
    std::string Object;
};

// What a plug-in's own workflows (watching, controlling, calibrating) are given: the window the
// command opened, the fault of the cell, `Strike` to let a part-way fault strike when the
// workflow is under way (a silent device, or the fault Faults gives for the workflow), and
// `Recover` to make the device answer again with no fault. The workflow checks what its window
// shows; the matrix checks the rest.
struct OwnRun {
    frmMain& Window;
    Fault Strike;
    std::function<void()> StrikeNow;
    std::function<void()> Recover;
    forms::ScriptedUi& Ui;
    // Lets the program's loop and clock run until `done` (at most `limit`).
    std::function<bool(const std::function<bool()>& done, std::chrono::milliseconds limit)> RunUntil;
};

// Watching an output shown in `box`: a device that falls silent, or refuses the read of the
// watched variable, is told once and the box empties; a refused write changes nothing (watching
// writes nothing); the device's answer brings the value back.
void WatchOutput(OwnRun& run, forms::TextBox& box);

struct PlugIn {
    frame_testing::PlugInUnderTest UnderTest;
    // The program itself, started with nobody at the window for the starts.
    std::string ProgramFile;
    std::string Device;      // "OccSensor 1"
    std::string Object;      // its LonMark object's name
    std::string CopyTarget;  // another device of the same template
    // The commands of the workflows that start with a command of their own (configure is 13);
    // the workflows a plug-in serves are those it gives a command.
    std::map<Workflow, int32_t> Commands;
    // A property every read of the set reads and every write writes, on the device's LonMark
    // object (or the device), for the refused read and write.
    std::string Property;
    // The user's edit of the set, made as a user makes it, and what it changes in the network
    // (by name on the LonMark object, or "-/Name" on the device, "nv/Name" a property of a
    // variable; "Name:type" is the type of the object's variable Name, "extension Key" the
    // object's extension record of that key): the properties, and what the plug-in writes with
    // them by design.
    std::function<void(frmMain&)> Edit;
    std::vector<std::string> Edited;
    // Those of Edited that a copy leaves to each device (the assignment of a device's own
    // inputs): the copy must not write them.
    std::vector<std::string> NotCopied;
    // What the window shows of the edit (and of any choice of the window's own that goes with
    // it): the same text before and after an operation that failed means the edit survived.
    std::function<std::string(frmMain&)> Shown;
    // The choices of the window's own in the edit, which no parameter file keeps: the user makes
    // them again after loading the file (none: the file keeps the whole edit).
    std::function<void(frmMain&)> WindowOnlyEdit;
    // Workflows of the set that the plug-in does not offer for the device (no tool for them).
    std::vector<Workflow> NotOffered;
    // The plug-in's own workflows by their workflow.
    std::map<Workflow, std::function<void(OwnRun&)>> Own;
    // The fault the refused read or write of an own workflow is; none: the set's property.
    std::function<DeviceFault(Workflow, Fault)> Faults;
};

// The cells of the plug-in: every fault under every workflow it serves.
std::vector<Cell> CellsOf(const PlugIn& plugin);

class Test : public frame_testing::PlugInTest, public ::testing::WithParamInterface<Cell> {
  protected:
    explicit Test(PlugIn plugin);
    // Runs the cell GetParam() names.
    void Run();

  private:
    // --- the devices ---------------------------------------------------------------------
    // The names a user knows the rows of the device's properties and variables by, by the
    // start of their columns' keys ("cps#12." names "OccSensor 1: Occupancy Sensor/Debounce"),
    // and the device and its objects as owners of extension records ("owner 28 5." names
    // "OccSensor 1: Occupancy Sensor/").
    std::map<std::string, std::string> NamesOf(const std::string& device) const;
    void Silence(const std::string& device, bool silent) const;
    void Inject(const std::string& device, const DeviceFault& fault) const;
    void ClearDevices() const;
    // The fault that strikes part way in `flow`.
    DeviceFault FaultFor(Workflow flow, Fault fault) const;
    void StrikeOn(const std::string& device, Workflow flow, Fault fault) const;
    // The key of a property of the LonMark object ("Object/Name"); one with a "/" is already one
    // ("-/Name" for the device's own, "nv/Name" for a variable's).
    std::string Key(const std::string& property) const;
    // What changed in the whole network since the cell began, sorted, each change as a user
    // knows it: a property's value "<device>: <key>", a variable's type "<device>: <key>:type"
    // and its value "<device>: <key>:value", any other column of theirs "<device>:
    // <key>:<column>" (a format, a monitor setting), an extension record of the device or an
    // object "<device>: <object or ->/extension <record key>", anything else by table, row and
    // column with its values.
    std::vector<std::string> Changed() const;
    // Of those, the changes of the device's properties and variables, without the device.
    std::vector<std::string> ChangedOn(const std::string& device) const;
    void ExpectDevicesAsAtFirst(const std::string& when);
    void ExpectEditsWritten(const std::string& when);

    // --- the program -----------------------------------------------------------------------
    void Start(int32_t command);
    bool Ended() const;
    void ExpectEnded(int32_t command);
    void ExpectStartedWithoutAUser(int32_t command, bool fails);
    void ClickFileTool(const char* tool);
    void ReadParameters(bool answer_yes);
    void Copy();
    void SaveTo(const std::string& file);
    void LoadFrom(const std::string& file);

    // --- what the program tells ------------------------------------------------------------
    struct Mark {
        size_t LogLines = 0;
        int64_t RedLines = 0;
        size_t Boxes = 0;
    };
    Mark Now() const;
    std::vector<std::string> LinesSince(const Mark& mark) const;
    std::vector<std::string> BoxesSince(const Mark& mark) const;
    bool RedSince(const Mark& mark) const;
    // The operation since `mark` failed (red, no completed line) or succeeded (its completed
    // line, no red).
    void ExpectFailedSince(const Mark& mark, int16_t completed_text);
    void ExpectSucceededSince(const Mark& mark, int16_t completed_text);
    // One box since `mark`, the one that refuses an operation on a set never read.
    void ExpectRefusedAsUnread(const Mark& mark);
    void ExpectNoHiddenValuesNamed(const Mark& mark);
    void ExpectUnreadSet();
    void ExpectEditsPending(const std::string& shown);

    // --- the cells --------------------------------------------------------------------------
    void StartCell(const Cell& cell);
    void ReadCell(const Cell& cell);
    void WriteCell(const Cell& cell, bool ok);
    void CopyCell(const Cell& cell);
    void FileCell(const Cell& cell, bool load);
    void OwnCell(const Cell& cell);
    // From a window whose set was never read: the device answers, the set is read, edited and
    // written.
    void RecoverUnreadSet();
    // The window (after a recovery) offers the pages, tabs and tools that a start on the
    // answering device offers.
    void ExpectOfferedAsAtAStartItAnswers();

    PlugIn plugin_;
    lns_testing::NetworkRows network_at_first_;
    std::shared_ptr<frmMain> window_;
};

}  // namespace fault_matrix
