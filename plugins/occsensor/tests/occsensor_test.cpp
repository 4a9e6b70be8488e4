// The occupancy sensor's device layer on the real host and frame, on the demo network.
#include <string>
#include <vector>

#include "framework/params/cParamComboBox.h"
#include "framework/params/cParamTextBox.h"
#include "framework/params/cParams.h"
#include "plugins/occsensor/occsensor_declarations.h"
#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"
#include "platform/forms/user_input.h"
#include "platform/lns/config_property.h"
#include "platform/lns/lonmark_object.h"
#include "framework/window/M_Controls_Binding.h"
#include "libs/splash/VQ_SplScr.h"
#include "libs/utilities/AboutWindow.h"
#include "platform/forms/picture_box.h"
#include "framework/window/testing/set_reads.h"
#include <fstream>
#include "occsensor_fixture.h"

namespace {

namespace decl = M_PlugIn_Declarations;

// Each language offset gets its own Restart, so no slot text from the previous pass survives. Slot
// 1 must hold command 13 for class 28 with scope 4, and slot 3 must hold command 21. Slots 2 and 4
// must stay disabled with a zero id and an empty name.
TEST_F(OccSensorTest, CommandTableServesConfigureAndMonitorOnly) {
    for (int16_t offset : {int16_t{0}, int16_t{1000}}) {
        Restart();
        // The offset is set directly rather than through StoreLanguage, so only the rebuilt table
        // depends on it. Offset 0 gives the English names and 1000 the German ones, as the
        // expected strings show.
        M_Resources::gintLanguageOffset = offset;
        M_PlugInSpecific_Declarations::InitCommandTable();
        const auto& slot1 = decl::gudtCommands(1);
        EXPECT_TRUE(slot1.Enabled);
        EXPECT_EQ(slot1.CommandId, 13);
        EXPECT_EQ(slot1.ClassId, 28);
        EXPECT_EQ(slot1.Scope, 4);
        EXPECT_EQ(slot1.Name, offset == 0 ? "configure occupancy sensor" : "Präsenzmelder konfigurieren");
        const auto& slot3 = decl::gudtCommands(3);
        EXPECT_TRUE(slot3.Enabled);
        EXPECT_EQ(slot3.CommandId, 21);
        EXPECT_EQ(slot3.Description, offset == 0 ? "Monitoring plug-in for N.U.V. occupancy sensor"
                                                 : "Plug-in zur Anzeige der N.U.V. Präsenzmelders");
        for (int slot : {2, 4}) {
            EXPECT_FALSE(decl::gudtCommands(slot).Enabled);
            EXPECT_EQ(decl::gudtCommands(slot).CommandId, 0);
            EXPECT_EQ(decl::gudtCommands(slot).Name, "");
        }
    }
    // Calibrate (14) and a monitor command of another kind (22) find no slot: the host refuses
    // them and the program ends without a window.
    for (int32_t command : {14, 22}) {
        SCOPED_TRACE(command);
        Restart();
        // Messages left from the previous command are cleared, so the size check of one counts
        // only this command's refusal.
        ui->MessageBoxes.clear();
        Open(command);
        ASSERT_EQ(ui->MessageBoxes.size(), 1u);
        // The whole prompt is compared, including the double space before ClassId and the \r\n
        // break, so any change to spacing or wording fails here.
        EXPECT_EQ(ui->MessageBoxes[0].Prompt, "The transmitted CommandId (" + std::to_string(command) +
                                                  ") is not\r\nsupported for  ClassId 28 !");
        EXPECT_EQ(ui->MessageBoxes[0].Icon(), forms::msgbox::Exclamation);
        EXPECT_EQ(ui->MessageBoxes[0].Title, "Occupancy Sensor");
        // A refused command must leave both the window unloaded and the error manager object
        // unset.
        EXPECT_FALSE(window->IsLoaded());
        EXPECT_FALSE(decl::gobjErrMng);
    }
}

// Configure mode binds seven parameters, three combo and four text, each to a fixed control index
// on the window.
TEST_F(OccSensorTest, ConfigureModeBindsTheSevenPropertiesAndReadsThem) {
    Open(13);
    ASSERT_TRUE(window->IsLoaded());
    auto& parameters = *window->Parameters();
    EXPECT_EQ(parameters.ComboBoxParameterCount(), 3);
    EXPECT_EQ(parameters.TextBoxParameterCount(), 4);

    struct Combo {
        const char* Name;
        int16_t Control;
        std::vector<std::string> Items;
        int32_t Shown;  // the device value's item
    } combos[] = {
        {"OccIndicator", 2, {"disabled=0", "enabled=1"}, 1},
        {"OccCmdOn", 0, {"occupied=0", "unoccupied=1", "bypass=2", "standby=3"}, 0},
        {"OccCmdOff", 1, {"occupied=0", "unoccupied=1", "bypass=2", "standby=3"}, 1},
    };
    // For each combo the bound control must be the very ComboBox at that index, which is a pointer
    // comparison. Its items read back as "text=data" pairs, and ListIndex selects the device
    // value's item. For example, OccCmdOff shows index 1, "unoccupied=1".
    for (const auto& c : combos) {
        auto parameter = parameters.ComboBoxParameterByName(c.Name);
        ASSERT_TRUE(parameter) << c.Name;
        EXPECT_EQ(parameter->ComboBoxControl().get(), &window->Item<forms::ComboBox>("ComboBox", c.Control));
        EXPECT_EQ(Items(*parameter->ComboBoxControl()), c.Items) << c.Name;
        EXPECT_EQ(parameter->ComboBoxControl()->ListIndex(), c.Shown) << c.Name;
    }

    struct Text {
        const char* Name;
        int16_t Control;
        eSnvtType Type;
        // RangeMin is the parameter's lower bound and TextBoxRangeMin is the box's. They differ
        // only for MaxSendTime, 0 against 1, whose upper bound 6553.5 also carries a fraction.
        float RangeMin, TextBoxRangeMin, RangeMax;
        eResolution Resolution;
        const char* Title;
        const char* Shown;
    } texts[] = {
        {"MaxSendTime", 0, SNVT_time_sec, 0, 1, 6553.5f, RES_1, "resend every", "6"},
        {"Debounce", 2, SNVT_time_sec, 0, 0, 6553, RES_1, "Debounce time", "5"},
        {"AlarmCheckTime", 3, SNVT_time_sec, 1, 1, 60, RES_0_1, "Measuring time", "10.0"},
        {"AlarmPulseCount", 4, unsigned_, 1, 1, 255, RES_1, "min. number of pulses", "3"},
    };
    // The shown text follows the resolution: AlarmCheckTime at RES_0_1 shows "10.0", while the
    // RES_1 values show whole numbers.
    for (const auto& t : texts) {
        SCOPED_TRACE(t.Name);
        auto parameter = parameters.TextBoxParameterByName(t.Name);
        ASSERT_TRUE(parameter);
        EXPECT_EQ(parameter->TextBoxControl().get(), &window->Item<forms::TextBox>("TextBox", t.Control));
        EXPECT_EQ(parameter->SnvtType(), t.Type);
        EXPECT_FLOAT_EQ(parameter->RangeMin(), t.RangeMin);
        EXPECT_FLOAT_EQ(parameter->TextBoxRangeMin(), t.TextBoxRangeMin);
        EXPECT_FLOAT_EQ(parameter->RangeMax(), t.RangeMax);
        EXPECT_EQ(parameter->Resolution(), t.Resolution);
        EXPECT_EQ(parameter->TextBoxTitle(), t.Title);
        EXPECT_EQ(parameter->TextBoxControl()->Text(), t.Shown);
    }

    // The log box: started, reading, completed, one blank line.
    const auto& lines = window->VqLogBox->Lines();
    // ASSERT_GE leaves room for later lines; only the first four are fixed, and the fourth is the
    // blank separator.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0].Text, "14:03:12 - Plug-in started");
    EXPECT_EQ(lines[1].Text, "14:03:12 - Start reading parameters ...");
    EXPECT_EQ(lines[2].Text, "14:03:12 - Reading parameters completed.");
    EXPECT_EQ(lines[3].Text, "");
    // Right after the initial read nothing is pending: Apply is off and the changed flag is clear.
    EXPECT_FALSE(window->VQButtonLine->ApplyEnabled());
    EXPECT_FALSE(decl::gblnParametersChanged);
}

// Storing language 1000 before Open makes the program start in German. Combo texts and the caption
// of tab 3 change, but the "=n" item data stays the same. The German OccCmd items read as
// capitalised English words.
TEST_F(OccSensorTest, GermanProgramShowsGermanItems) {
    StoreLanguage(1000);
    Open(13);
    EXPECT_EQ(Items(window->Item<forms::ComboBox>("ComboBox", 2)),
              (std::vector<std::string>{"deaktiviert=0", "aktiviert=1"}));
    EXPECT_EQ(Items(window->Item<forms::ComboBox>("ComboBox", 0)),
              (std::vector<std::string>{"Occupied=0", "Unoccupied=1", "Bypass=2", "Standby=3"}));
    EXPECT_EQ(window->Item<forms::TabStrip>("TabStrip", 0).TabItem(3).Caption(), "Sendeverhalten");
}

// MaxSendTime's raw value decides the resend check box. "0\t0" leaves it unchecked and locks the
// text box grey and empty, while "0\t60" checks it and unlocks the box.
TEST_F(OccSensorTest, TheResendSwitchFollowsMaxSendTime) {
    struct Case {
        const char* Device;  // raw bytes of MaxSendTime
        int16_t Checked;
        eLockMode Lock;
    } cases[] = {{"0\t0", 0, LM_DISABLED_GREY_NO_VALUE}, {"0\t60", 1, LM_UNLOCKED}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Device);
        Restart();
        auto property = Sensor()->ConfigProperties()->Item(std::string("MaxSendTime"));
        property->SetFormatSpec("RAW");
        property->SetValue(c.Device);
        Open(13);
        auto resend = window->Parameters()->TextBoxParameterByName("MaxSendTime");
        auto& check = window->Item<forms::CheckBox>("CheckBox", 0);
        EXPECT_EQ(check.Value(), c.Checked);
        EXPECT_EQ(resend->LockMode(), c.Lock);
        EXPECT_FALSE(window->VQButtonLine->ApplyEnabled());

        // Each click switches the value and the lock and marks the parameters changed.
        check.SetValue(static_cast<int16_t>(c.Checked == 1 ? 0 : 1));
        // The click goes the opposite way in each case, so across the two cases both directions
        // are exercised.
        const bool now_checked = check.Value() == 1;
        EXPECT_EQ(resend->LockMode(), now_checked ? LM_UNLOCKED : LM_DISABLED_GREY_NO_VALUE);
        // Checking yields 60 even in the case whose device held 0, so the value after checking
        // does not come from the device there. Unchecking yields 0.
        EXPECT_FLOAT_EQ(resend->ValueCalc(), now_checked ? 60.0f : 0.0f);
        EXPECT_TRUE(window->VQButtonLine->ApplyEnabled());
        EXPECT_TRUE(decl::gblnParametersChanged);
        // SetControls redisplays the controls from the parameters. Apply goes off again, and the
        // check state the click gave is kept.
        window->SetControls();
        EXPECT_FALSE(window->VQButtonLine->ApplyEnabled());
        EXPECT_EQ(check.Value(), now_checked ? 1 : 0);
        // Clearing the flag by hand before Unload ends each case with no change pending for the
        // next Restart.
        decl::gblnParametersChanged = false;
        forms::Unload(*window);
    }
}

// Whole seconds shown, tenths stored: what the box cannot show is kept, not rounded away.
TEST_F(OccSensorTest, AValueFinerThanItsBoxIsKeptUntilTheUserEditsIt) {
    // Raw values are two bytes of tenths, high byte first. "0\t14" is 14 tenths, and "2\t93" is
    // 2*256+93 = 605 tenths, the 605 checked below.
    SetDeviceCp("Debounce", "0\t14");       // 1.4 s
    SetDeviceCp("MaxSendTime", "2\t93");    // 60.5 s
    Open(13);
    auto parameters = window->Parameters();
    auto debounce = parameters->TextBoxParameterByName("Debounce");
    auto resend = parameters->TextBoxParameterByName("MaxSendTime");
    // The boxes round to whole seconds, so 1.4 s shows "1" and 60.5 s shows "61". The parameters
    // still hold 14 and 605 and are not marked changed.
    EXPECT_EQ(window->Item<forms::TextBox>("TextBox", 2).Text(), "1");
    EXPECT_EQ(window->Item<forms::TextBox>("TextBox", 0).Text(), "61");
    EXPECT_EQ(debounce->Value(), 14);
    EXPECT_EQ(resend->Value(), 605);
    EXPECT_FALSE(debounce->Changed());
    EXPECT_FALSE(resend->Changed());
    EXPECT_FALSE(window->VQButtonLine->ApplyEnabled());

    // Passing through the box is no edit.
    auto& box = window->Item<forms::TextBox>("TextBox", 2);
    bool cancel = false;
    // Validate followed by LostFocus with the text untouched must not replace 14 with the shown 1
    // s, which would be 10 tenths.
    box.Validate(cancel);
    box.LostFocus();
    EXPECT_EQ(debounce->Value(), 14);

    // OK after another change writes the set: the two keep their tenths.
    window->Item<forms::TextBox>("TextBox", 4).SetText("4");
    window->VQButtonLine->UserOK();
    EXPECT_EQ(DeviceCp("Debounce"), "0\t14");
    EXPECT_EQ(DeviceCp("MaxSendTime"), "2\t93");
    EXPECT_EQ(DeviceCp("AlarmPulseCount"), "4");
}

TEST_F(OccSensorTest, TheUsersEditOfAFineValueSetsTheValueShown) {
    SetDeviceCp("Debounce", "0\t14");
    Open(13);
    // Typing "2" replaces the stored tenths with the shown value, 2 s = 20 tenths. The device then
    // receives "0\t20" and the former 0.4 s is gone.
    window->Item<forms::TextBox>("TextBox", 2).SetText("2");
    EXPECT_EQ(window->Parameters()->TextBoxParameterByName("Debounce")->Value(), 20);
    window->VQButtonLine->UserOK();
    EXPECT_EQ(DeviceCp("Debounce"), "0\t20");
}

// OK with a value out of its range writes nothing; staying on after the quit question keeps the
// edit, with Apply off until the next edit.
TEST_F(OccSensorTest, OKWithAnInvalidValueThenStayingLeavesApplyOff) {
    Open(13);
    const std::string written = DeviceCp("AlarmCheckTime");
    // 99 exceeds AlarmCheckTime's RangeMax of 60, bound in the configure test.
    window->Item<forms::TextBox>("TextBox", 3).SetText("99");  // measuring time: 1 to 60 s
    ASSERT_TRUE(window->VQButtonLine->ApplyEnabled());
    // Both answers are queued before OK. OK closes the range warning, and No to the quit question
    // keeps the window open.
    ui->AnswerMessageBox(forms::MsgBoxResult::OK);
    ui->AnswerMessageBox(forms::MsgBoxResult::No);
    window->VQButtonLine->UserOK();
    ASSERT_EQ(ui->MessageBoxes.size(), 2u);
    // The prompt ends with the faulty box named as its page and title, here "Intrusion alarm:
    // Measuring time".
    EXPECT_EQ(ui->MessageBoxes[0].Prompt, "One or more values are out of range !\r\n\r\nPlease check the red marked values."
              "\r\n\r\nIntrusion alarm: Measuring time");
    EXPECT_EQ(ui->MessageBoxes[1].Prompt, "Parameters have been changed !\r\n\r\nDo you want to quit the plug-in?");
    EXPECT_TRUE(window->IsLoaded());
    EXPECT_EQ(DeviceCp("AlarmCheckTime"), written);
    EXPECT_EQ(window->Item<forms::TextBox>("TextBox", 3).Text(), "99");
    // Apply is off although the changed flag remains set; the next edit, at the mend below, turns
    // Apply on again.
    EXPECT_FALSE(window->VQButtonLine->ApplyEnabled());
    EXPECT_TRUE(decl::gblnParametersChanged);

    // The user mends the value: Apply is back, and OK writes and closes.
    window->Item<forms::TextBox>("TextBox", 3).SetText("20");
    EXPECT_TRUE(window->VQButtonLine->ApplyEnabled());
    window->VQButtonLine->UserOK();
    EXPECT_FALSE(window->IsLoaded());
    EXPECT_NE(DeviceCp("AlarmCheckTime"), written);
}

TEST_F(OccSensorTest, F1OpensTheTopicOfThePageShown) {
    Open(13);
    M_Controls::ShowPage(3, *window);  // the Nv timing page
    ASSERT_EQ(decl::gintPageIndex, 3);
    // Key code 112 is F1. The help call receives the help file path and the topic id for the page
    // shown, 1003 for page 3.
    forms::user::KeyUp(*window, 112);
    ASSERT_EQ(ui->HelpCalls.size(), 1u);
    EXPECT_EQ(ui->HelpCalls[0].second, 1003);
    EXPECT_EQ(ui->HelpCalls[0].first, decl::gstrHelpFilePath);
    // The desktop is handed a path of this system: "/" between every folder.
    EXPECT_EQ(decl::gstrHelpFilePath, (program_dir.path() / "help" / "index.html").string());
}

// The program's pictures: the splash, the about box and every page button show one.
TEST_F(OccSensorTest, TheSplashTheAboutBoxAndThePageButtonsShowTheProgramsPictures) {
    using M_Resources::ResourceType;
    // Each resource is checked before the window opens. Pictures 102 (500x300) and 103 (63x246)
    // reappear below as the splash width and the about picture height. Icons 200 to 204 are all
    // 32x32.
    struct Case {
        ResourceType Type;
        int16_t Id;
        int32_t Width, Height;
    } cases[] = {{ResourceType::Picture, 102, 500, 300}, {ResourceType::Picture, 103, 63, 246},
                 {ResourceType::Icon, 200, 32, 32},      {ResourceType::Icon, 201, 32, 32},
                 {ResourceType::Icon, 202, 32, 32},      {ResourceType::Icon, 203, 32, 32},
                 {ResourceType::Icon, 204, 32, 32}};
    for (const auto& c : cases) {
        const auto picture = c.Type == ResourceType::Picture ? M_Resources::LoadResPicture(c.Id)
                                                             : M_Resources::LoadResIcon(c.Id);
        ASSERT_TRUE(picture) << c.Id;
        EXPECT_EQ(picture->PixelWidth(), c.Width) << c.Id;
        EXPECT_EQ(picture->PixelHeight(), c.Height) << c.Id;
    }

    Open(13);
    ASSERT_TRUE(decl::gobjSplash);
    ASSERT_TRUE(decl::gobjSplash->VqSplashPicture());
    EXPECT_EQ(decl::gobjSplash->VqSplashPicture()->PixelWidth(), 500);
    auto& images = window->ButtonBar->LargeImages();
    // Five large images are expected, as many as the icons. Every page button's LargeImage index
    // must be 1-based, within the image count, and point to a loaded picture.
    EXPECT_EQ(images.ImageCount(), 5);
    auto& pages = window->ButtonBar->Group(1);
    for (int16_t at = 1; at <= pages.ButtonCount(); ++at) {
        const int16_t image = pages.Button(at).LargeImage();
        ASSERT_TRUE(image >= 1 && image <= images.ImageCount()) << at;
        EXPECT_TRUE(images.ImageItem(image).Picture) << at;
    }
    // The About box is opened through the About tool of the Help band, as a user click on the
    // active bar.
    window->ActiveBar->UserClickTool(window->ActiveBar->Band("Help").Tool("About"));
    ASSERT_TRUE(decl::gobjAboutWindow);
    const auto& shown = decl::gobjAboutWindow->Window().Item<forms::Image>("imgPicture").Picture();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->PixelHeight(), 246);
}

// The log box stands at its designed place in the logger page and fills the page from there.
TEST_F(OccSensorTest, TheLogBoxFillsTheLoggerPageFromItsPlace) {
    Open(13);
    window->ShowLogger();
    // The logger is page 4. The log box sits in VQFrame 4 at left 360 and top 540, with a 360
    // margin on each side and 180 below. For example, Width = frame width - 720.
    ASSERT_EQ(decl::gintPageIndex, 4);
    const auto& box = *window->VqLogBox;
    const auto& frame = window->Item<forms::Control>("VQFrame", 4);
    EXPECT_EQ(box.Container(), &frame);
    EXPECT_EQ(box.Left(), 360);
    EXPECT_EQ(box.Top(), 540);
    EXPECT_EQ(box.Width(), frame.Width() - 2 * 360);
    EXPECT_EQ(box.Height(), frame.Height() - 540 - 180);
    // A frame smaller than 720 would make the derived height zero or negative; this check rules
    // that out.
    EXPECT_GT(box.Height(), 0);
}

// AddTextBoxCp returns whether the property was found through the INI. In every case it still
// registers a parameter, under Name when one is given and under CpName otherwise. A parameter that
// was not found is unavailable.
TEST_F(OccSensorTest, BindingHelpersFindPropertiesThroughTheIni) {
    Open(13);
    auto parameters = std::make_shared<cParams>();
    struct Case {
        const char* CpName;
        const char* Name;
        bool IsDeviceCp;
        bool Found;
        const char* Registered;
    } cases[] = {
        {"Debounce", "", false, true, "Debounce"},
        {"AlarmPulseCount", "Pulses", false, true, "Pulses"},
        {"NoSuchCp", "", false, false, "NoSuchCp"},
    };
    // Boxes of their own: a control takes one parameter only.
    int16_t box = 20;
    // Boxes 20 to 22 are added, and box++ hands each case a box of its own.
    for (int16_t i = 20; i < 23; ++i) window->Add<forms::TextBox>("TextBox", i);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.CpName) + " as " + c.Registered);
        std::shared_ptr<cParamTextBox> parameter;
        EXPECT_EQ(M_Controls::AddTextBoxCp(*parameters, *window, c.CpName, box++, parameter, c.Name, c.IsDeviceCp),
                  c.Found);
        ASSERT_TRUE(parameter);
        EXPECT_EQ(parameters->TextBoxParameterByName(c.Registered), parameter);
        EXPECT_EQ(parameter->Available(), c.Found);
        if (!c.Found) {
            EXPECT_EQ(parameter->LockMode(), LM_DISABLED_GREY_NO_VALUE);  // shown locked and empty
        }
    }

    // Only the first item with the item data goes.
    auto& combo = window->Item<forms::ComboBox>("ComboBox", 2);
    combo.Clear();
    // The items carry data 7, 3 and 7. Removing data 7 drops only the first, leaving "item 3=3"
    // and "item 7=7". Data 99 matches nothing and leaves both items in place.
    for (int32_t data : {7, 3, 7}) {
        combo.AddItem("item " + std::to_string(data));
        combo.SetItemData(combo.NewIndex(), data);
    }
    M_Controls::RemoveComboBoxItemByItemData(*window, 2, 7);
    EXPECT_EQ(Items(combo), (std::vector<std::string>{"item 3=3", "item 7=7"}));
    M_Controls::RemoveComboBoxItemByItemData(*window, 2, 99);
    EXPECT_EQ(combo.ListCount(), 2);
}

// Every read on the sensor's line is a transaction: a configure start and a read each ask it for
// each property of the set once.
TEST_F(OccSensorTest, AConfigureStartAndAReadAskForEachPropertyOnce) {
    // The whole configure start, its initial parameter read included, runs inside the check that
    // counts property reads.
    frame_testing::ExpectEachPropertyReadOnce([&] { Open(13); });
}

}  // namespace
