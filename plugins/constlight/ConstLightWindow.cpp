/*
 * Builds the five tab pages of the constant light controller's window and prepares the window for
 * the command it was started with. CreatePages places every control through a PageBuilder that
 * shares one set of twip columns. A builder made with Inside(group) places its children relative
 * to that group, so the page-level positions have to be translated where the two meet. When the
 * layout is done it connects the parameter controls and routes each option button's click to
 * OptionButton_Click. InitForCommand sets the INI sections the bindings read and then either locks
 * the editable controls or, in mode 1, creates the configuration and monitoring objects, decides
 * whether the template is application-dependent and loads the configuration.
 */
#include "plugins/constlight/ConstLightWindow.h"

#include "framework/host/M_Controls_LogLines.h"
#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"
#include "framework/params/cParams.h"
#include "framework/window/M_Controls_Binding.h"
#include "framework/window/page_builder.h"
#include "platform/forms/check_box.h"
#include "platform/forms/colors.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/text_box.h"
#include "plugins/constlight/ConstLightConfiguration.h"
#include "plugins/constlight/ConstLightMonitoring.h"
#include "plugins/constlight/constlight_declarations.h"

namespace decl = M_PlugIn_Declarations;
namespace specific = M_PlugInSpecific_Declarations;
using M_Resources::gLoadResString;

namespace {

// Columns inside a page frame, in twips.
constexpr int32_t kLabelLeft = 360;
// The label width is derived from this column: 3000 - 360 - 60 = 2580, which leaves a 60-twip gap
// before the value boxes.
constexpr int32_t kValueLeft = 3000;
constexpr PageBuilder::Columns kColumns{.HeadingLeft = 180,
                                        .HeadingWidth = 4740,
                                        .LabelLeft = kLabelLeft,
                                        .LabelWidth = kValueLeft - kLabelLeft - 60,
                                        .ValueLeft = kValueLeft,
                                        .ValueWidth = 1000,
                                        .UnitLeft = 4080,
                                        .UnitWidth = 660};
// The lists are wider than the number boxes: they start further left and end with the headings.
constexpr int32_t kListLeft = 2520;
// A list runs from 2520 to 2520 + 2400 = 4920, the same right edge as the headings (180 + 4740).
constexpr int32_t kListWidth = 2400;
// Used for all five page frames; it matches the height that Layout() reports.
constexpr int32_t kFrameHeight = 6390;
// The red hint of an application-dependent template takes four lines in German.
constexpr int32_t kAttentionHeight = 780;
// The delays' captions move right in constant light mode, so they are narrower than a label.
constexpr int32_t kDelayLabelWidth = 2280;

// The switch-off settings of a page: its row of "reset automatic" controls, and the boxes.
struct SwitchOffPage {
    // Indices of the controls within their control arrays. The two option buttons take FirstOption
    // and FirstOption + 1, so each page needs two free consecutive option indices.
    int16_t Check, FirstOption, Picture, Threshold, ToleranceBox, Note, ToleranceLabel, ToleranceUnit,
        CaptionLabel, UnitLabel, Heading;
};

// Every position below is relative to the group, because `inside` is built on it.
void SwitchOffSettings(PageBuilder& page, int16_t Page, forms::Control& group, const SwitchOffPage& p) {
    PageBuilder inside = page.Inside(group);
    inside.Heading(p.Heading, Page, 0, "1155");
    inside.Note(p.Note, Page, 330, 1080, "1156");
    inside.Label(p.ToleranceLabel, Page, 1440, "1157");
    inside.Text(p.ToleranceBox, Page, 1440);
    inside.Unit(p.ToleranceUnit, Page, 1440, "%");
    inside.Check(p.Check, Page, 1800, "1158", true);
    // The picture group is shifted back by the group's own left edge so that it lines up with the
    // page labels. For example, a group at 180 gives 360 - 180 = 180 inside it, which lands at
    // page x 360.
    auto picture = inside.PictureGroup("pic", p.Picture, Page, kColumns.LabelLeft - group.Left(), 2100, 600);
    PageBuilder options = inside.Inside(*picture);
    // The two options are stacked 300 twips apart inside the 600-twip-high picture group.
    options.Option(p.FirstOption, Page, 0, "1159");
    options.Option(static_cast<int16_t>(p.FirstOption + 1), Page, 300, "1160");
    inside.Label(p.CaptionLabel, Page, 2760, "1161");
    inside.Text(p.Threshold, Page, 2760);
    inside.Unit(p.UnitLabel, Page, 2760, "Lux");
}

}  // namespace

void ConstLightWindow::CreatePages() {
    PageBuilder page(*this, kColumns);
    // Five tabs, each with its key and caption resource; their order matches the five frames
    // created below.
    page.TabStrip(0, {{"KEY:0", "1011"}, {"KEY:1", "1012"}, {"KEY:2", "1013"}, {"KEY:3", "1014"}, {"KEY:4", "1380"}});
    page.PageButtons({1001}).SetTag(runtime::Variant("1000"));
    page.Frames(5, kFrameHeight);
    // A row of a caption and a list, which is wider than a number box.
    auto list = [&](PageBuilder& builder, int16_t label, const char* tag, int16_t index, int16_t frame, int32_t top,
                    int32_t group_left) {
        // A label beside a list stops short of the list's left edge: 2520 - 360 - 60 = 2100
        // instead of the usual 2580.
        builder.Label(label, frame, top, tag)->SetWidth(kListLeft - kLabelLeft - 60);
        auto box = builder.Combo(index, frame, top);
        // The builder for a group works in group-relative coordinates, so the group's left edge is
        // subtracted; callers on the page itself pass 0.
        box->SetLeft(kListLeft - group_left);
        box->SetWidth(kListWidth);
    };

    // Operation mode.
    page.Heading(0, 0, 180, "1030");
    list(page, 8, "1031", 0, 0, 540, 0);
    // The attention label is added straight to page frame 0 rather than through the builder, so it
    // is positioned by hand below.
    auto attention = Add<forms::Label>("lblAttention", -1, &Item<forms::Control>("VQFrame", 0));
    // Its width, 180 + 4740 - 360 = 4560, makes it end at the right edge of the headings.
    attention->Move(kLabelLeft, 3060, kColumns.HeadingLeft + kColumns.HeadingWidth - kLabelLeft, kAttentionHeight);
    attention->SetWordWrap(true);
    attention->SetForeColor(forms::color::Red);
    attention->SetTag("1033");
    // The general settings sit in their own group so they can be moved as a unit; the two list
    // rows at 360 and 1140 are measured from the group's top.
    auto general = page.Group("fraGeneral", -1, 0, 180, 1080, 1500);
    PageBuilder in_general = page.Inside(*general);
    in_general.Heading(5, 0, 0, "1045");
    list(in_general, 20, "1046", 2, 0, 360, general->Left());
    in_general.Heading(1, 0, 780, "1040");
    list(in_general, 4, "1041", 1, 0, 1140, general->Left());

    // Control mode.
    page.Heading(11, 1, 180, "1035");
    page.Label(3, 1, 540, "1036");
    page.Text(0, 1, 540);
    page.Unit(19, 1, 540, "Lux");
    page.Check(0, 1, 900, "1037", true);
    page.Heading(8, 1, 1380, "1100");
    page.Check(1, 1, 1920, "1105", true);
    // Starting the delay group at 360 pushes its captions to the right, which is why they get the
    // narrower kDelayLabelWidth.
    auto delay = page.Group("fraDelay", -1, 1, 360, 2400, 900);
    PageBuilder in_delay = page.Inside(*delay);
    in_delay.Label(9, 1, 60, "1106")->SetWidth(kDelayLabelWidth);
    in_delay.Text(2, 1, 60);
    in_delay.Unit(2, 1, 60, "s");
    in_delay.Label(12, 1, 540, "1107")->SetWidth(kDelayLabelWidth);
    in_delay.Text(3, 1, 540);
    in_delay.Unit(7, 1, 540, "s");
    // The hysteresis group starts at 3360, just below the delay group, which ends at 2400 + 900 =
    // 3300.
    auto hysteresis = page.Group("fraHystOnOff", -1, 1, 360, 3360, 420);
    PageBuilder in_hysteresis = page.Inside(*hysteresis);
    in_hysteresis.Label(14, 1, 60, "1108");
    in_hysteresis.Text(4, 1, 60);
    in_hysteresis.Unit(11, 1, 60, "%");
    // The dimming group spans 3840 to 5760, inside the 6390-twip frame.
    auto dimming = page.Group("fraDimm", -1, 1, 180, 3840, 1920);
    PageBuilder in_dimming = page.Inside(*dimming);
    in_dimming.Heading(2, 1, 0, "1120");
    in_dimming.Label(10, 1, 360, "1121");
    in_dimming.Text(6, 1, 360);
    in_dimming.Unit(13, 1, 360, "%");
    in_dimming.Label(1, 1, 780, "1122");
    in_dimming.Text(7, 1, 780);
    in_dimming.Unit(16, 1, 780, "%");
    in_dimming.Heading(3, 1, 1200, "1125");
    in_dimming.Label(17, 1, 1560, "1126");
    in_dimming.Text(8, 1, 1560);
    in_dimming.Unit(18, 1, 1560, "%");

    // Inner lamp group.
    page.Heading(6, 2, 180, "1150");
    page.Label(22, 2, 540, "1151");
    page.Text(9, 2, 540);
    page.Unit(23, 2, 540, "Lux");
    page.Label(6, 2, 900, "1152");
    page.Text(11, 2, 900);
    page.Unit(5, 2, 900, "%");
    // On the inner group's page the switch-off group starts at 1560, below two rows; it uses
    // option buttons 2 and 3.
    auto inner = page.Group("fraHystHigh2", -1, 2, 180, 1560, 3240);
    SwitchOffSettings(page, 2, *inner,
                      {.Check = 3, .FirstOption = 2, .Picture = 0, .Threshold = 13, .ToleranceBox = 12, .Note = 21,
                       .ToleranceLabel = 25, .ToleranceUnit = 24, .CaptionLabel = 15, .UnitLabel = 0, .Heading = 4});

    // Lamp group (the outer one of two).
    page.Heading(9, 3, 180, "1150");
    page.Label(31, 3, 540, "1152");
    page.Text(1, 3, 540);
    page.Unit(32, 3, 540, "%");
    // The outer group's page has only one row above its group, so the group starts higher, at
    // 1020; it uses option buttons 0 and 1.
    auto outer = page.Group("fraHystHigh1", -1, 3, 180, 1020, 3240);
    SwitchOffSettings(page, 3, *outer,
                      {.Check = 2, .FirstOption = 0, .Picture = 1, .Threshold = 5, .ToleranceBox = 10, .Note = 29,
                       .ToleranceLabel = 26, .ToleranceUnit = 27, .CaptionLabel = 30, .UnitLabel = 28, .Heading = 7});

    // Logger: the template's log box below its heading.
    page.Heading(15, 4, 180, "1381");

    ConnectParameterControls({});
    // Each option button is wired by hand, capturing its own index so that OptionButton_Click
    // knows which button was clicked.
    for (auto* control : ControlArray("OptionButton")) {
        const int16_t index = control->Index();
        control->Click.Connect([this, index] { OptionButton_Click(index); });
    }
}

void ConstLightWindow::InitForCommand(int32_t Mode) {
    LogPlugInStarted();
    // The binding sections are set before the mode check, so both the locked and the configure
    // paths see them.
    M_Controls::SetBindingSections({specific::kIniFileCpSection, specific::kIniFileNvSection});
    // Any mode other than 1 gets no configuration, so nothing on the pages can be edited.
    if (Mode != 1) {
        LockParameterControls();
        return;
    }
    // shared_from_this requires that this window is already owned by a shared_ptr.
    auto self = std::static_pointer_cast<ConstLightWindow>(shared_from_this());
    auto configuration = std::make_shared<ConstLightConfiguration>(self);
    decl::gobjConfiguration = configuration;
    decl::gobjMonitoring = std::make_shared<ConstLightMonitoring>(std::static_pointer_cast<frmMain>(self));
    // Without a device template the flag is false. It is set before LoadConfiguration, so loading
    // can see it.
    specific::gblnAppDependent = decl::gobjDeviceTemplate && specific::IsAppDependent(*decl::gobjDeviceTemplate);
    LoadConfiguration(*configuration, true);
}

// Without a configuration set nothing on the pages can be edited or written.
void ConstLightWindow::LockParameterControls() {
    // Only these four arrays are disabled; labels, headings and frames stay as they are.
    for (const char* array : {"TextBox", "ComboBox", "CheckBox", "OptionButton"}) {
        for (auto* control : ControlArray(array)) control->SetEnabled(false);
    }
}

void ConstLightWindow::FillComboBox(int16_t Index) { Item<forms::ComboBox>("ComboBox", Index); }
