// The device information window on the windows model: every box by its rule, the state bar's
// colours, both languages, and how it is shown.
#include "libs/lnsutils/KD_DevInfoWindow.h"
#include "libs/lnsutils/frmDevInfo.h"
#include "device_fixture.h"
#include "platform/forms/user_input.h"

namespace {

using lnsutils_testing::LnsUtilsTest;
using runtime::Variant;

constexpr forms::Color kRed = 0x0000FF;
constexpr forms::Color kGreen = 0x008000;
constexpr forms::Color kYellow = 0x00FFFF;

class DevInfoTest : public LnsUtilsTest {
protected:
    std::vector<std::string> Boxes() const {
        std::vector<std::string> texts;
        for (int16_t i = 0; i <= frmDevInfo::kSoftware; ++i) texts.push_back(info.Window().Text1(i).Text());
        return texts;
    }
    // Shows the device without waiting, as a plug-in does with Modal left out.
    void ShowModeless(std::shared_ptr<lns::LnsObject> object) { info.Show(V(std::move(object))); }

    KD_DevInfoWindow info;
};

TEST_F(DevInfoTest, EveryBoxOfADeviceFollowsItsRule) {
    info.FormCaption("Occupancy Sensor");
    ShowModeless(Device("Lamp1"));
    const std::vector<std::string> expected{
        Device("Lamp1")->Subsystems()->Item(1)->Path(),
        "Main",
        "Sensor",
        "90:00:0C:50:01:02:A3:25",
        "Configured, online",
        "01:02:03:04:05:A6",
        "1A",
        "1 / 12",
        "12",
        "3",    // the 15th character of the program id plus one
        "1.5",  // the hardware version of the maker's property
    };
    EXPECT_EQ(Boxes(), expected);
    EXPECT_EQ(info.Window().shpState().FillColor(), kGreen);
    EXPECT_EQ(info.Window().Caption(), "Occupancy Sensor");
    EXPECT_TRUE(info.Window().Visible());
    EXPECT_TRUE(ui->MessageBoxes.empty());
    for (int16_t i = 0; i <= frmDevInfo::kSoftware; ++i) EXPECT_TRUE(info.Window().Text1(i).Locked());
    EXPECT_EQ(info.Window().ScaleWidth(), frmDevInfo::kWidth);
    EXPECT_EQ(info.Window().ScaleHeight(), 5640);
}

TEST_F(DevInfoTest, StateVersionsAndBarFollowTheDevice) {
    struct Case {
        const char* what;
        std::function<std::shared_ptr<lns::AppDevice>()> device;
        const char* state;
        forms::Color bar;
        const char* firmware;
        const char* hardware;
        const char* software;
    };
    const std::vector<Case> cases{
        {"soft offline", [&] { return Device("Dim1"); }, "Configured, soft offline", kYellow, "3", "1", "2"},
        {"unconfigured", [&] { return Device("Plain1"); }, "Unconfigured", kRed, "0", "1", "4.x"},
        {"state 5 keeps the bar",
         [&] {
             auto d = Device("Zero1");
             lns::SetDeviceState(*d, 5);
             return d;
         },
         "Unknown state 5", kRed, "0", "1", "0.x"},  // a version of 0 gives the program-id form
        {"bypassed",
         [&] {
             auto d = Device("Zero1");
             lns::SetDeviceState(*d, 140);
             return d;
         },
         "Configured, bypassed", kYellow, "0", "1", "0.x"},
        {"not answering",
         [&] {
             auto d = Device("Lamp1");
             lns::SetAnswering(*d, false);
             return d;
         },
         "not accessible", kYellow, "n.a.", "3", "5.x"},
    };
    for (const auto& c : cases) {
        ShowModeless(c.device());
        EXPECT_EQ(info.Window().Text1(frmDevInfo::kState).Text(), c.state) << c.what;
        EXPECT_EQ(info.Window().shpState().FillColor(), c.bar) << c.what;
        EXPECT_EQ(info.Window().Text1(frmDevInfo::kFirmware).Text(), c.firmware) << c.what;
        EXPECT_EQ(info.Window().Text1(frmDevInfo::kHardware).Text(), c.hardware) << c.what;
        EXPECT_EQ(info.Window().Text1(frmDevInfo::kSoftware).Text(), c.software) << c.what;
    }
    EXPECT_EQ(info.Window().Text1(frmDevInfo::kProgramId).Text(), "90:00:0C:50:01:02:A3:25");
    // The Dimmer's program id 0123456789ABCDEF in pairs.
    ShowModeless(Device("Dim1"));
    EXPECT_EQ(info.Window().Text1(frmDevInfo::kProgramId).Text(), "01:23:45:67:89:AB:CD:EF");
    EXPECT_TRUE(ui->MessageBoxes.empty());
}

TEST_F(DevInfoTest, GermanCaptionsWhenTheLanguageComesFirst) {
    info.Language(1000);
    info.FormCaption("Präsenzmelder");
    auto lamp = Device("Lamp1");
    lns::SetAnswering(*lamp, false);
    ShowModeless(lamp);
    auto& window = info.Window();
    const std::vector<std::pair<forms::Control*, const char*>> captions{
        {window.Find("Frame", 2), "Untersystem-Pfad"}, {window.Find("Frame", 3), "Kanal"},
        {window.Find("Frame", 4), "Gerätevorlage"},    {window.Find("Frame1"), "Status"},
        {window.Find("Frame", 1), "Identifikation"},   {window.Find("Frame", 0), "Version"},
        {window.Find("Label1", 5), "Software"},        {window.Find("cmdClose"), "Schließen"},
    };
    for (const auto& [control, caption] : captions) {
        ASSERT_NE(control, nullptr) << caption;
        EXPECT_EQ(control->Caption(), caption);
        EXPECT_EQ(control->ToolTipText(), "");
    }
    EXPECT_EQ(window.Text1(frmDevInfo::kState).Text(), "nicht ansprechbar");

    // Set after the window loaded, the language reaches the next load only.
    KD_DevInfoWindow later;
    later.FormCaption("x");
    later.Language(0);
    EXPECT_EQ(later.Window().Find("Frame", 3)->Caption(), "Kanal");
    EXPECT_EQ(later.Window().cmdClose().Caption(), "Schließen");
}

TEST_F(DevInfoTest, OtherObjectsAndFailures) {
    // Without a caption the window reads "+ Info"; a system fills no box.
    ShowModeless(system);
    EXPECT_EQ(info.Window().Caption(), "+ Info");
    EXPECT_TRUE(info.Window().Visible());
    EXPECT_EQ(Boxes(), std::vector<std::string>(11));

    // No object at all, and a device on no channel: the error box, and no window.
    struct Case {
        const char* what;
        Variant object;
    };
    const std::vector<Case> cases{{"nothing", Variant(nullptr)}, {"no channel", V(Device("Loose"))}};
    for (const auto& c : cases) {
        KD_DevInfoWindow other;
        ui->MessageBoxes.clear();
        other.Show(c.object, true);
        ASSERT_EQ(ui->MessageBoxes.size(), 1u) << c.what;
        EXPECT_EQ(ui->MessageBoxes[0].Title, "Device Info");
        EXPECT_EQ(ui->MessageBoxes[0].Icon(), forms::msgbox::Critical);
        EXPECT_EQ(ui->MessageBoxes[0].Prompt.rfind("Fehler ...\r\n\r\n", 0), 0u);
        EXPECT_FALSE(other.Window().Visible()) << c.what;
    }
}

TEST_F(DevInfoTest, ModalWaitsForCloseAndModelessStaysAboveItsOwner) {
    auto owner = std::make_shared<forms::Form>("frmMain");
    owner->Move(3000, 2000, 9000, 7000);
    owner->Show();

    // Modal: the call returns when Close unloads the window; the window keeps its instance.
    bool seen = false;
    forms::Post([&] {
        seen = info.Window().Visible() && info.Window().IsModal() &&
               info.Window().ActiveControl() == &info.Window().cmdClose();
        info.Window().cmdClose().UserClick();
    });
    info.Show(V(Device("Lamp1")), true, owner.get());
    EXPECT_TRUE(seen);
    EXPECT_FALSE(info.Window().IsLoaded());

    // Modeless: at once, owned and centred on the owner.
    info.Show(V(Device("Lamp1")), false, owner.get());
    auto& window = info.Window();
    EXPECT_TRUE(window.Visible());
    EXPECT_EQ(window.Owner(), owner.get());
    EXPECT_EQ(window.Left() + window.Width() / 2, 3000 + 9000 / 2);
    EXPECT_EQ(window.Top() + window.Height() / 2, 2000 + 7000 / 2);
    info.Window().cmdClose().UserClick();

    // Return and Escape close the modal window as Close does.
    for (const forms::KeyAscii key : {13, 27}) {
        SCOPED_TRACE(key);
        bool shown = false;
        forms::Post([&] {
            shown = info.Window().Visible();
            forms::user::Key(info.Window(), key);
        });
        info.Show(V(Device("Lamp1")), true, owner.get());
        EXPECT_TRUE(shown);
        EXPECT_FALSE(info.Window().IsLoaded());
    }

    // An owner narrower than the window at the screen's edge: the window opens whole on the
    // screen, not partly off its left edge.
    owner->Move(0, 0, frmDevInfo::kWidth - 150, 7000);
    info.Show(V(Device("Lamp1")), false, owner.get());
    EXPECT_EQ(info.Window().Left(), 0);
    EXPECT_GE(info.Window().Top(), 0);
    info.Window().cmdClose().UserClick();

    // Late-bound, as the plug-ins call it.
    KD_DevInfoWindow late;
    late.Let("Language", Variant(int16_t{0}));
    late.Let("FormCaption", Variant("Late"));
    late.Call("Show", {V(Device("Dim1"))});
    EXPECT_EQ(late.Window().Text1(frmDevInfo::kTemplate).Text(), "Dimmer");
}

}  // namespace
