/*
 * Builds the window's controls. ShowModal loads the window, sets its captions and posts Search, so
 * the search runs once the modal loop is going. Search reads the source object's template name,
 * type and row id, walks every subsystem of System recursively, and passes each matching object to
 * Offer. Offer raises ValidateFoundObject and adds each kept object to offered_ and to the list
 * view in the same order. Close maps the ticked rows back to offered_ by position to fill
 * selection_, then unloads the window.
 */
#include "libs/utilities/MultiDeviceWindow.h"

#include "platform/forms/event_loop.h"
#include "platform/forms/form_placement.h"
#include "platform/lns/collection.h"
#include "platform/lns/device.h"
#include "platform/lns/device_template.h"
#include "platform/lns/lonmark_object.h"
#include "platform/lns/network.h"
#include "platform/runtime/errors.h"

namespace {

struct Texts {
    const char* english;
    const char* german;
};
// The window's few texts live with it: it is used by programs whose string tables differ.
constexpr Texts kTexts[] = {
    {"Choose the objects the parameters are written to.", "Wählen Sie die Objekte, in die die Parameter geschrieben werden."},
    {"Device", "Gerät"},
    {"Object", "Objekt"},
    {"OK", "OK"},
    {"Cancel", "Abbrechen"},
    {"Searching ...", "Suche ..."},
};

}  // namespace

MultiDeviceWindow::MultiDeviceWindow() : Form("frmMultiDevice") {}

// id indexes kTexts directly (0 to 5). Only the offset 1000 selects German; any other value gives
// English.
std::string MultiDeviceWindow::Text(int16_t id) const {
    const auto& text = kTexts[id];
    return LanguageOffset == 1000 ? text.german : text.english;
}

void MultiDeviceWindow::CreateControls() {
    Move(0, 0, 6000, 5200);
    lblInfo = Add<forms::Label>("lblInfo");
    lblInfo->Move(120, 120, 5640, 400);
    lvwObjects = Add<forms::ListView>("lvwObjects");
    lvwObjects->Move(120, 600, 5640, 3600);
    lvwObjects->SetView(3);
    lvwObjects->SetCheckboxes(true);
    lvwObjects->SetFullRowSelect(true);
    lvwObjects->AddColumn(1, "device", Text(1), 2800);
    lvwObjects->AddColumn(2, "object", Text(2), 2600);
    cmdOK = Add<forms::CommandButton>("cmdOK");
    cmdOK->Move(3240, 4320, 1200, 375);
    cmdOK->SetDefault(true);
    cmdOK->Click.Connect([this] { Close(true); });
    cmdCancel = Add<forms::CommandButton>("cmdCancel");
    cmdCancel->Move(4560, 4320, 1200, 375);
    cmdCancel->SetCancel(true);
    cmdCancel->Click.Connect([this] { Close(false); });
}

void MultiDeviceWindow::ShowModal(forms::Form* owner) {
    // Both lists are emptied on each showing, so a reused window does not carry the last search or
    // choice.
    offered_.clear();
    selection_.clear();
    forms::Load(*this);
    lblInfo->SetCaption(Text(5));
    cmdOK->SetCaption(Text(3));
    cmdCancel->SetCaption(Text(4));
    forms::CenterOnOwner(*this, owner);
    // The search runs inside the window's own loop, so that the window is painted and its
    // events reach the caller while it works.
    forms::Post([this] { Search(); });
    Show(forms::FormShow::Modal, owner);
}

void MultiDeviceWindow::Close(bool take_selection) {
    selection_.clear();
    if (take_selection && lvwObjects) {
        // List rows count from 1 and were added in the order of offered_, so row `at` maps to
        // offered_[at - 1].
        for (int32_t at = 1; at <= lvwObjects->ItemCount(); ++at) {
            if (lvwObjects->Item(at).Checked()) selection_.push_back(offered_[static_cast<size_t>(at - 1)]);
        }
    }
    // Unloaded, not hidden: a program ends when its last window is unloaded.
    forms::Unload(*this);
}

void MultiDeviceWindow::Search() {
    // System, LonMarkObject and AppDevice must all be set before the window is shown; the search
    // does not use Network.
    if (!System || !LonMarkObject || !AppDevice) runtime::RaiseAbout(runtime::err::ObjectNotSet, "the multi-device window's objects");
    template_name_ = AppDevice->DeviceTemplate()->Name();
    object_type_ = LonMarkObject->Type();
    own_object_ = LonMarkObject->RowId();
    // Row ids of the devices already visited, shared by the whole recursive walk.
    std::set<int64_t> seen;
    const auto subsystems = System->Subsystems();
    for (int32_t at = 1; at <= subsystems->Count(); ++at) SearchSubsystem(*subsystems->Item(at), seen);
    // The caption changes from the searching text to the instruction only after the whole walk,
    // just before SearchCompleted is raised.
    lblInfo->SetCaption(Text(0));
    SearchCompleted();
}

void MultiDeviceWindow::SearchSubsystem(const lns::Subsystem& subsystem, std::set<int64_t>& seen) {
    const auto devices = subsystem.AppDevices();
    for (int32_t at = 1; at <= devices->Count(); ++at) {
        const auto device = devices->Item(at);
        // Progress is raised for every device listed, including the duplicates skipped next.
        Progress();
        // A device listed in several subsystems is offered once.
        if (!seen.insert(device->RowId()).second) continue;
        // Template names must match exactly, letter case included.
        if (device->DeviceTemplate()->Name() != template_name_) continue;
        const auto objects = device->Interface()->LonMarkObjects();
        for (int32_t o = 1; o <= objects->Count(); ++o) {
            const auto object = objects->Item(o);
            if (object->Type() != object_type_) continue;
            if (ExcludeOwnObject && object->RowId() == own_object_) continue;
            Offer(object, *device);
        }
    }
    const auto nested = subsystem.Subsystems();
    // Nested subsystems are searched after this subsystem's own devices, depth first.
    for (int32_t at = 1; at <= nested->Count(); ++at) SearchSubsystem(*nested->Item(at), seen);
}

void MultiDeviceWindow::Offer(const std::shared_ptr<lns::LonMarkObject>& object, const lns::AppDevice& device) {
    bool not_validated = false;
    // not_validated starts false, and only a handler can set it.
    ValidateFoundObject(*object, not_validated);
    if (not_validated) return;
    offered_.push_back(object);
    // The row's text is the device name, and the object name goes into sub-item 1, the second
    // column.
    auto& item = lvwObjects->AddItem(lvwObjects->ItemCount() + 1, "", device.Name());
    item.SetSubItem(1, object->Name());
}
