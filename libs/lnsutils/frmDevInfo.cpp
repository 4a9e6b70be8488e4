/*
 * Shows one LNS application device in a fixed tool window: subsystem path, channel, template,
 * program id, state, identifiers and versions. CreateControls lays out frames, labels and locked
 * text boxes whose tags carry text ids, and the Load handler creates the KD_AppDevice helper and
 * turns those tags into captions. Display loads the form when needed, fills it only for an
 * application device and shows it centred on its owner. FillState's answer decides whether Fill
 * reads the firmware and software versions from the device or shows fallbacks.
 */
#include "libs/lnsutils/frmDevInfo.h"

#include <cmath>

#include "libs/lnsutils/KD_AppDevice.h"
#include "libs/lnsutils/M_LnsUtils.h"
#include "libs/lnsutils/M_Resources.h"
#include "libs/lnsutils/M_Utils.h"
#include "libs/lnsutils/error_box.h"
#include "libs/lnsutils/late_access.h"
#include "platform/forms/colors.h"
#include "platform/forms/form_placement.h"
#include "platform/lns/state_texts.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/error_scope.h"
#include "platform/runtime/errors.h"

namespace {

using lns_access::Late;
using runtime::Variant;

// Display fills the window only for an object of this ClassId, and Fill climbs to the object of
// kSystemClass for the domain id.
constexpr int16_t kAppDeviceClass = 7;
constexpr int16_t kSystemClass = 3;
// Shown, after the language offset is added, when the device's State cannot be read.
constexpr int16_t kNotAccessibleText = 1020;
const std::string kErrorTitle = "Device Info";

const forms::Color kStateRed = 0x0000FF;
const forms::Color kStateGreen = 0x008000;
const forms::Color kStateYellow = 0x00FFFF;

forms::Font Tahoma() {
    forms::Font font;
    font.Name = "Tahoma";
    font.Size = 8.25f;
    return font;
}

// The bar colour of a state code; nothing for a code that leaves the bar as it is.
std::optional<forms::Color> StateColor(int16_t state) {
    // A code not listed keeps whatever colour the bar already has, which is red as CreateControls
    // sets it.
    switch (state) {
        case 2:
        case 3: return kStateRed;
        case 4: return kStateGreen;
        case 6:
        case 12:
        case 140: return kStateYellow;
        default: return std::nullopt;
    }
}

// The decimal digit of character `position` (from 1) of a program id; a letter or a missing
// character counts 0.
int DigitAt(const std::string& program_id, size_t position) {
    if (program_id.size() < position) return 0;
    const char c = program_id[position - 1];
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

// A version text as a number; the empty text is version 0, any other text that is no number
// raises 13.
float VersionNumber(const std::string& text) {
    if (text.empty()) return 0;
    const auto number = runtime::ParseNumber(text);
    // The raise leaves Fill and reaches Display's handler, which shows the error box instead of
    // the window.
    if (!number) runtime::Raise(runtime::err::TypeMismatch);
    return static_cast<float>(*number);
}

}  // namespace

frmDevInfo::frmDevInfo() : forms::Form("frmDevInfo") {
    // Each load gets a new KD_AppDevice and fresh captions; the Unload handler drops the helper
    // again.
    Load.Connect([this] {
        m_AppDevice = std::make_shared<KD_AppDevice>();
        M_Resources::LoadResStringsToControls(*this);
    });
    Unload.Connect([this](bool&) { m_AppDevice.reset(); });
    // The window opens with the focus on the first control in tab order, Close.
    Activate.Connect([this] {
        // ResumeNext swallows a failure to set the focus, so activation does not raise from here.
        if (ActiveControl() == nullptr) runtime::ResumeNext([this] { cmdClose().SetFocus(); });
    });
}

void frmDevInfo::CreateControls() {
    SetBorderStyle(forms::form_border::FixedToolWindow);
    SetMinButton(false);
    SetMaxButton(false);
    SetShowInTaskbar(false);
    SetCaption("+ Info");
    // Wider than the classic layout: a program id as shown ("90:00:0C:50:03:06:0A:01") and the
    // label "Subnet/Node ID" need the room in the fonts the desktop draws them in.
    Move(Left(), Top(), kWidth + NonClientWidth(), 5640 + NonClientHeight());

    const auto frame = [this](const char* name, int16_t index, const char* tag, int32_t left,
                              int32_t top, int32_t width, int32_t height) {
        auto f = Add<forms::Frame>(name, index);
        f->Move(left, top, width, height);
        // The tag is a text id, which LoadResStringsToControls turns into the caption at Load.
        f->SetTag(tag);
        f->SetFont(Tahoma());
        f->SetBorderStyle(1);  // a captioned box around its values
        return f.get();
    };
    const auto box = [this](int16_t index, forms::Control* in, int32_t left, int32_t top,
                            int32_t width) {
        // All boxes share the control-array name Text1. The index is the same constant that Fill
        // passes to Text1() to reach the box.
        auto t = Add<forms::TextBox>("Text1", index, in);
        t->Move(left, top, width, 315);
        t->SetLocked(true);
        t->SetFont(Tahoma());
    };
    const auto label = [this](int16_t index, forms::Control* in, const char* tag, int32_t top) {
        auto l = Add<forms::Label>("Label1", index, in);
        l->Move(180, top, 1000, 195);
        l->SetTag(tag);
        l->SetFont(Tahoma());
        l->SetAutoSize(true);
    };

    // Two columns below the two full-width frames: names and identification on the left, state
    // and versions on the right.
    constexpr int32_t kLeftWidth = 4140, kBoxLeft = 1560, kBoxWidth = 2400;
    // The right column starts after the left one plus a 120 gap on each side: 120 + 4140 + 120 =
    // 4380.
    constexpr int32_t kRightLeft = 120 + kLeftWidth + 120, kRightWidth = 2280;
    auto* path = frame("Frame", 2, "1000", 120, 120, kWidth - 240, 855);
    box(kSubsystem, path, 180, 300, kWidth - 600);
    auto* channel = frame("Frame", 3, "1001", 120, 1020, kWidth - 240, 855);
    box(kChannel, channel, 180, 300, kWidth - 600);
    auto* templ = frame("Frame", 4, "1002", 120, 1920, kLeftWidth, 1275);
    label(2, templ, "1003", 360);
    box(kTemplate, templ, kBoxLeft, 300, kBoxWidth);
    label(3, templ, "1004", 810);
    box(kProgramId, templ, kBoxLeft, 750, kBoxWidth);
    auto* state = frame("Frame1", -1, "1005", kRightLeft, 1920, kRightWidth, 1275);
    box(kState, state, 180, 300, 1920);
    auto bar = Add<forms::Shape>("shpState", -1, state);
    bar->Move(180, 750, 1920, 315);
    bar->SetBorderStyle(0);
    bar->SetFillStyle(0);
    bar->SetFillColor(kStateRed);
    auto* ids = frame("Frame", 1, "1006", 120, 3240, kLeftWidth, 1755);
    label(9, ids, "1007", 360);
    box(kNeuronId, ids, kBoxLeft, 300, kBoxWidth);
    label(7, ids, "1008", 810);
    box(kDomainId, ids, kBoxLeft, 750, kBoxWidth);
    label(10, ids, "1009", 1260);
    box(kSubnetNode, ids, kBoxLeft, 1200, kBoxWidth);
    auto* versions = frame("Frame", 0, "1010", kRightLeft, 3240, kRightWidth, 1755);
    label(8, versions, "1011", 360);
    box(kFirmware, versions, 1200, 300, 900);
    label(4, versions, "1012", 810);
    box(kHardware, versions, 1200, 750, 900);
    label(5, versions, "1013", 1260);
    box(kSoftware, versions, 1200, 1200, 900);

    auto close = Add<forms::CommandButton>("cmdClose");
    close->Move(kWidth - 1350, 5100, 1215, 375);
    close->SetTag("1014");
    // Tab index 0 makes Close the first control, the one the Activate handler focuses.
    close->SetTabIndex(0);
    // Return and Escape both close the window, whichever control has the focus.
    close->SetDefault(true);
    close->SetCancel(true);
    // Unloading here runs the Unload handler, which releases m_AppDevice.
    close->Click.Connect([this] { forms::Unload(*this, forms::unload_mode::FormCode); });
}

void frmDevInfo::Display(const Variant& lns_object, bool modal, forms::Form* owner) {
    try {
        // Loading runs the Load handler, which creates m_AppDevice before Fill needs it.
        if (!IsLoaded()) forms::Load(*this);
        // An object of any other class shows the window without filling it.
        if (Late(lns_object, "ClassId").ToInt16() == kAppDeviceClass) Fill(lns_object);
    } catch (const runtime::EndProgram&) {
        // Ending the program passes through. Any other failure shows the error box, and the window
        // stays hidden.
        throw;
    } catch (const std::exception&) {
        ShowCaughtError(std::current_exception(), kErrorTitle);
        return;
    }
    forms::CenterOnOwner(*this, owner);
    if (modal) Show(forms::FormShow::Modal);
    else Show(forms::FormShow::Modeless, owner);
}

void frmDevInfo::Fill(const Variant& device) {
    Text1(kSubsystem).SetText(
        Late(Late(Late(device, "Subsystems"), "Item", {Variant(int32_t{1})}), "Path").ToString());
    Text1(kChannel).SetText(Late(Late(device, "Channel"), "Name").ToString());
    Text1(kTemplate).SetText(Late(Late(device, "DeviceTemplate"), "Name").ToString());
    const std::string program_id = Late(device, "ProgramId").ToString();
    // A program id of "90000C5003060A01" is shown as "90:00:0C:50:03:06:0A:01".
    Text1(kProgramId).SetText(M_Utils::InsertSeparators(program_id, 2, ":"));

    // The state is read before the versions, since only a device that answers is asked for them.
    const bool accessible = FillState(device);

    Text1(kNeuronId).SetText(M_Utils::InsertSeparators(Late(device, "NeuronId").ToString(), 2, ":"));
    const Variant system = M_LnsUtils::FindParentByClassId(device, kSystemClass);
    Text1(kDomainId).SetText(Late(system, "DomainId").ToString());
    Text1(kSubnetNode).SetText(Late(device, "SubnetId").ToString() + " / " +
                               Late(device, "NodeId").ToString());

    Text1(kFirmware).SetText(accessible ? Late(Late(device, "DetailInfo"), "VersionNumber").ToString()
                                        : "n.a.");
    // This is character 15 of the program id plus 1: for "90000C5003060A01" that is 0 + 1, shown
    // as "1".
    Text1(kHardware).SetText(std::to_string(DigitAt(program_id, 15) + 1));

    float software = 0;
    // A version of 0, from an empty text, a text of 0 or a device that did not answer, falls back
    // to character 16 and ".x", which is "1.x" for the id above.
    if (accessible) software = VersionNumber(m_AppDevice->KdGetKivonHardwareVersion(device));
    Text1(kSoftware).SetText(software != 0 ? runtime::SingleText(software)
                                           : std::to_string(DigitAt(program_id, 16)) + ".x");
}

bool frmDevInfo::FillState(const Variant& device) {
    int16_t state = 0;
    // ResumeNext gives non-zero when the read raised; state then stays 0 and is not used.
    const bool answered = runtime::ResumeNext([&] { state = Late(device, "State").ToInt16(); }) == 0;
    if (!answered) {
        Text1(kState).SetText(M_Resources::gLoadResString(kNotAccessibleText));
        shpState().SetFillColor(kStateYellow);
        return false;
    }
    // The flag passed is true only at the language offset 1000, the German one.
    Text1(kState).SetText(lns::DeviceStateText(state, M_Resources::gintLanguageOffset() == 1000));
    if (const auto colour = StateColor(state)) shpState().SetFillColor(*colour);
    return true;
}
