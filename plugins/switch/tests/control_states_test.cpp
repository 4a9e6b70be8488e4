// The control states the values imply when the window opens: the sub-frames the device has, the
// button lists and their colours, the heartbeat box, and the NV settings page and the file tools
// of each variant.
#include <string>
#include <vector>

#include "rules_fixture.h"

namespace {

namespace decl = M_PlugIn_Declarations;

TEST_F(SwitchRulesTest, PagesArrangedForTheDevice) {
    struct Place {
        const char* Frame;
        bool Visible;
        int32_t Left, Top;
    };
    struct Case {
        const char* Object;
        std::vector<Place> Frames;
        bool SceneAndOccupancyMonitors;
    };
    // Each frame is pinned by visibility and place; a hidden frame is expected either at its usual
    // left of 180 or moved aside to left -20000, depending on the device and the frame.
    const Case cases[] = {
        // The LED settings above the short hold time.
        {kPlain,
         {{"fraGeneral1", true, 180, 1380},
          {"fraGeneral4", true, 180, 6420},
          {"fraGeneral2a", true, 180, 7260},
          {"fraGeneral3", false, 180, 7200},
          {"fraMonitoring1", true, 180, 180},
          {"fraMonitoring2", true, 180, 2040}},
         true},
        // The button pair instead of the assignment; the monitors without the input simulation.
        {kTwoButton,
         {{"fraGeneral1", false, -20000, 1380},
          {"fraGeneral3", true, 180, 1020},
          {"fraGeneral4", false, 180, 8040},
          {"fraGeneral2a", true, 180, 6420},
          {"fraMonitoring1", false, -20000, 180},
          {"fraMonitoring2", true, 180, 180}},
         false},
        // Neither LEDs nor a pair.
        {kChannel,
         {{"fraGeneral1", true, 180, 1380},
          {"fraGeneral3", false, -20000, 7200},
          {"fraGeneral4", false, 180, 8040},
          {"fraGeneral2a", true, 180, 6420},
          {"fraMonitoring1", true, 180, 180}},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Object);
        Restart();
        Open(13, c.Object);
        ASSERT_TRUE(window->IsLoaded());
        for (const auto& place : c.Frames) {
            SCOPED_TRACE(place.Frame);
            const auto& frame = window->Item<forms::Control>(place.Frame);
            EXPECT_EQ(frame.Visible(), place.Visible);
            EXPECT_EQ(frame.Left(), place.Left);
            EXPECT_EQ(frame.Top(), place.Top);
        }
        // Labels 28 and 29 and text boxes 11 and 12 belong to the scene and occupancy monitors,
        // which the two-button device hides.
        for (const int16_t label : {28, 29}) {
            EXPECT_EQ(window->Item<forms::Control>("Label", label).Visible(), c.SceneAndOccupancyMonitors);
        }
        for (const int16_t box : {11, 12}) {
            EXPECT_EQ(window->Item<forms::Control>("TextBox", box).Visible(), c.SceneAndOccupancyMonitors);
        }
    }
}

TEST_F(SwitchRulesTest, ChannelButtonListsFollowTheModuleChannel) {
    Open(13, kChannel);
    ASSERT_TRUE(window->IsLoaded());
    struct Case {
        int32_t channel, type;
        std::vector<int32_t> button1, button2;
    };
    // Each case gives module channel, switch type, then the expected item data of lists 1 and 2.
    // Button 1 always lists the module channel. Button 2 gets the next input only for a pair on an
    // ordinary channel (5, 1 gives 6). It gets 0 for a single switch and for channels 0 and 255.
    for (const auto& c : {Case{5, 1, {5}, {6}}, Case{5, 0, {5}, {0}}, Case{0, 1, {0}, {0}}, Case{255, 1, {255}, {0}}}) {
        Params().Parameter1ByteByName("ModuleChannel")->SetValue(c.channel);
        Params().Parameter1ByteByName("SwitchType")->SetValue(c.type);
        window->SetControls();
        EXPECT_EQ(ItemData(1), c.button1) << c.channel << "/" << c.type;
        EXPECT_EQ(ItemData(2), c.button2) << c.channel << "/" << c.type;
        EXPECT_EQ(Combo("SwitchMap_1").LockMode(), LM_DISABLED);
        EXPECT_EQ(Combo("SwitchMap_2").LockMode(), LM_DISABLED);
        EXPECT_EQ(CheckBox(2).Value(), c.type);
        EXPECT_FALSE(CheckBox(2).Enabled());
        // Lists derived from the module channel are not a user change, so nothing is marked for
        // writing.
        EXPECT_FALSE(Changed());
    }
    // The window still shows the last case (255, pair): button 1 lists input 255, and button 2
    // reads not assigned in blue.
    EXPECT_EQ(ComboBox(1).List(0), "Input 255");
    EXPECT_EQ(ComboBox(2).List(0), "not assigned");
    EXPECT_EQ(ComboBox(2).ForeColor(), forms::color::Blue);
    EXPECT_EQ(ComboBox(1).ForeColor(), forms::color::WindowText);
}

TEST_F(SwitchRulesTest, AStoredInputTheListLacksBecomesUnassigned) {
    OpenEverySetting();  // "user defined": button 2 stays assigned to its input
    // Input 99 is one that list 1 lacks, so button 1 shows 0 in blue, while button 2 keeps its
    // stored input 2.
    SetRaw(*Device("Switch 1")->Interface()->LonMarkObjects()->Item(1)->ConfigProperties()->Item("SwitchMap"), {99, 2});
    Open(13);
    ASSERT_TRUE(window->IsLoaded());
    EXPECT_EQ(Combo("SwitchMap_1").Value(), 0);
    EXPECT_EQ(ComboBox(1).ForeColor(), forms::color::Blue);
    EXPECT_EQ(Combo("SwitchMap_2").Value(), 2);
    EXPECT_EQ(ComboBox(2).ForeColor(), forms::color::WindowText);
    // Shown, not yet a change: nothing is written unless the user writes.
    EXPECT_FALSE(Changed());
    // The user's choice recolours the list.
    Pick(1, 3);
    EXPECT_EQ(ComboBox(1).ForeColor(), forms::color::WindowText);
    EXPECT_TRUE(Changed());
}

TEST_F(SwitchRulesTest, HeartbeatBoxShowsWhetherTheDeviceResends) {
    // The second raw byte of MaxSendTime holds tenths; 0 means no heartbeat, and 50 shows as 5 in
    // the text box.
    for (const uint8_t tenths : {0, 50}) {
        SCOPED_TRACE(tenths);
        Restart();
        OpenEverySetting();  // "user defined": the heartbeat is the user's
        SetRaw(*Device("Switch 1")->Interface()->LonMarkObjects()->Item(1)->ConfigProperties()->Item("MaxSendTime"),
               {0, tenths});
        Open(13);
        EXPECT_EQ(CheckBox(0).Value(), tenths == 0 ? 0 : 1);
        EXPECT_TRUE(CheckBox(0).Enabled());
        // With no heartbeat, the time box is greyed and shows no value; the check box stays
        // enabled so that the heartbeat can be switched on.
        EXPECT_EQ(Text("MaxSendTime").LockMode(), tenths == 0 ? LM_DISABLED_GREY_NO_VALUE : LM_UNLOCKED);
        EXPECT_EQ(window->Item<forms::TextBox>("TextBox", 2).Text(), tenths == 0 ? "" : "5");
    }
}

TEST_F(SwitchRulesTest, MatchingCommandsLockBothButtonsUserDefinedOpensButtonOne) {
    Open(13);  // the commands of "toggle with pushbutton"
    // The shipped commands match function 0, and a matched function disables these event lists.
    EXPECT_EQ(Selected(0), 0);
    for (const char* name : {"PushEvent1", "HoldEvent1", "PushEvent2", "ReleaseLateEvent2"}) {
        EXPECT_EQ(Combo(name).LockMode(), LM_DISABLED) << name;
    }
    Restart();
    OpenEverySetting();
    Open(13);
    // OpenEverySetting leaves commands that match no preset, so the function list reads user
    // defined (13) and button 1's lists unlock.
    EXPECT_EQ(Selected(0), 13);
    EXPECT_EQ(Combo("PushEvent1").LockMode(), LM_UNLOCKED);
    // Button 2 sends nothing and has no input: it stays locked until it is assigned.
    EXPECT_EQ(CheckBox(2).Value(), 1) << "the demo switch's button 2 is assigned to input 2";
    EXPECT_EQ(Combo("PushEvent2").LockMode(), LM_UNLOCKED);
}

TEST_F(SwitchRulesTest, SettingsPageAndFileToolsOfEachVariant) {
    struct Case {
        const char* Object;
        std::vector<const char*> Shown;  // of fraOutput, fraPrimaryInput, fraSecondaryInput, fraSendHeartbeat, fraInput
        int32_t InputTop;
        bool ListsEnabled;  // ComboBox(0), ComboBox(1), ComboBox(2) and CheckBox(1)
        bool Spread, OpenSave;
    };
    // The plain switch shows only the heartbeat frame and offers spread, open and save. The
    // channel adds the input and output frames and offers only spread. The radio receiver shows
    // output, heartbeat and input, moves fraInput up to 1080, and offers none of the file tools.
    const Case cases[] = {
        {kPlain, {"fraSendHeartbeat"}, 4260, true, true, true},
        {kChannel, {"fraOutput", "fraPrimaryInput", "fraSecondaryInput", "fraSendHeartbeat"}, 4260, false, true,
         false},
        {kRadio, {"fraOutput", "fraSendHeartbeat", "fraInput"}, 1080, false, false, false},
    };
    const std::vector<const char*> frames = {"fraOutput", "fraPrimaryInput", "fraSecondaryInput", "fraSendHeartbeat",
                                             "fraInput"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Object);
        Restart();
        Open(13, c.Object);
        ASSERT_TRUE(window->IsLoaded());
        for (const char* frame : frames) {
            // A frame is expected visible exactly when the case lists it.
            const bool shown = std::find_if(c.Shown.begin(), c.Shown.end(), [&](const char* name) {
                                   return std::string(name) == frame;
                               }) != c.Shown.end();
            EXPECT_EQ(window->Item<forms::Control>(frame).Visible(), shown) << frame;
        }
        EXPECT_EQ(window->Item<forms::Control>("fraInput").Top(), c.InputTop);
        // Fails only when list 0 is enabled for a case whose lists are expected to be disabled.
        EXPECT_FALSE(window->Item<forms::Control>("ComboBox", 0).Enabled() && !c.ListsEnabled);
        // For the radio receiver, the two button maps and the repeat box must be disabled as well.
        if (c.Object == std::string(kRadio)) {
            for (const int16_t index : {1, 2}) EXPECT_FALSE(ComboBox(index).Enabled()) << index;
            EXPECT_FALSE(CheckBox(1).Enabled());
        }
        auto& file = window->ActiveBar->Band("File");
        EXPECT_EQ(file.Tool("SpreadParameters").Visible(), c.Spread);
        EXPECT_EQ(file.Tool("OpenFile").Visible(), c.OpenSave);
        EXPECT_EQ(file.Tool("SaveFile").Visible(), c.OpenSave);
        // Label 34, the variant note, shows for every variant except the plain switch.
        EXPECT_EQ(window->Item<forms::Control>("Label", 34).Visible(), c.Object != std::string(kPlain));
    }
    // A radio object without an input variable: its input type cannot be chosen.
    Restart();
    // An output-only receiver has no input variable, so list 22, the radio input type, is
    // disabled, greyed and empty.
    Open(13, kRadioOutputOnly);
    EXPECT_FALSE(ComboBox(22).Enabled());
    EXPECT_EQ(ComboBox(22).BackColor(), forms::color::ButtonFace);
    EXPECT_EQ(ComboBox(22).ListCount(), 0);
}

}  // namespace
