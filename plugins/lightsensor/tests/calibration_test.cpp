// The lux calibration on the demo sensor, tick by tick on the test's clock: the gains it writes,
// what it restores when the reading fails or cannot be used, the calibration date it records.
#include <string>
#include <vector>

#include "framework/params/cParamTextBox.h"
#include "framework/params/cParams.h"
#include "platform/forms/check_box.h"
#include "platform/forms/progress_bar.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/text_box.h"
#include "platform/forms/timer.h"
#include "platform/forms/user_input.h"
#include "platform/lns/errors.h"
#include "platform/lns/extension.h"
#include "platform/lns/simulation.h"
#include "libs/utilities/ExtensionStore.h"
#include "plugins/lightsensor/calibration_date_record.h"
#include "lightsensor_fixture.h"

namespace {

namespace decl = M_PlugIn_Declarations;
using namespace std::chrono_literals;

constexpr const char* kGainOneToOne = "0\t1\t0\t1";
constexpr const char* kSucceeded = "Calibration succeeded.";
constexpr const char* kFailed = "Calibration failed.";
constexpr forms::Color kGreen = forms::RGB(0, 128, 0);

class CalibrationTest : public LightSensorTest {
protected:
    // The calibration mode on the demo sensor, its device gain changed to 3/2 first.
    void OpenCalibration() {
        SetRawCp("Gain", "0\t3\t0\t2");
        Open(14);
        ASSERT_TRUE(window->IsLoaded());
        ASSERT_TRUE(window->CalibrateButton().Enabled());
    }

    void PressCalibrate() { ASSERT_TRUE(forms::user::Click(window->CalibrateButton())); }

    // One tick of the calibration timer.
    void Tick() {
        clock->Advance(200ms);
        forms::DoEvents();
    }

    // Ticks until the timer stops (at most 20), checking `each` after every tick; answers the
    // number of ticks.
    int RunToEnd(const std::function<void()>& each = {}) {
        int ticks = 0;
        while (window->tmrLuxCal().Enabled() && ticks < 20) {
            Tick();
            ++ticks;
            if (each) each();
        }
        return ticks;
    }

    static std::string StoredDate() {
        ExtensionStore store;
        return store.Read(Sensor()->Extensions(), m_PlugInSpecific::kCalibrationRecord, runtime::Variant(""), 1)
            .ToString();
    }

    void ExpectIdleWith(const char* result, forms::Color color) const {
        EXPECT_TRUE(window->Enabled());
        EXPECT_FALSE(window->tmrLuxCal().Enabled());
        EXPECT_FALSE(window->PrgCalibLux().Visible());
        EXPECT_TRUE(window->lblCalibLux().Visible());
        EXPECT_EQ(window->lblCalibLux().Caption(), result);
        EXPECT_EQ(window->lblCalibLux().ForeColor(), color);
        EXPECT_EQ(window->CalibrationStep(), 0);
        EXPECT_EQ(ui->MousePointers.back(), forms::pointer::Default);
    }

    std::shared_ptr<cParamTextBox> MinDeltaLevel() const {
        return window->Parameters()->TextBoxParameterByName("MinDeltaLevel");
    }

    // The red lines of the log, without their time.
    std::vector<std::string> RedLines() const {
        std::vector<std::string> red;
        for (const auto& line : window->VqLogBox->Lines()) {
            if (line.LineColor == M_Controls::log_color::Error) red.push_back(line.Text.substr(line.Text.find(" - ") + 3));
        }
        return red;
    }

    // The calibration page of a program started for `command` in `language`, on a sensor whose
    // gain is `gain` (raw bytes) and MinDeltaLevel 5 %.
    void OpenOnPage(int32_t command, int16_t language, const std::string& gain) {
        Restart();
        StoreLanguage(language);
        SetRawCp("Gain", gain);
        SetRawCp("MinDeltaLevel", "10");
        Open(command);
        ASSERT_TRUE(window->IsLoaded());
        if (command == 13) window->ButtonBar->UserClickButton(window->ButtonBar->Group(1).Button("2"));
        ui->MessageBoxes.clear();
    }
};

// The failure texts, English and German.
struct FailureTexts {
    int16_t Language;
    const char* Failed;         // the result label
    const char* Silent;         // the monitoring's message
    const char* Communication;  // why, for a sensor that did not answer
    const char* Refused;        // why, for a refused write of the gain, before its error
    const char* NowHolds;
    const char* NotRead;
    const char* NotWritten;
};
const FailureTexts kEnglish{0,
                            "Calibration failed.",
                            "Communication with device failed.",
                            "The calibration failed: the communication with the light sensor failed.",
                            "The calibration failed: the light sensor did not take \"Gain\" (",
                            "The sensor now works with:",
                            "What the sensor now works with could not be read.",
                            "Could not be written to the device:"};
const FailureTexts kGerman{1000,
                           "Kalibrierung fehlgeschlagen.",
                           "Die Kommunikation zum Gerät ist gestört.",
                           "Die Kalibrierung ist fehlgeschlagen: Die Kommunikation zum Helligkeitssensor ist gestört.",
                           "Die Kalibrierung ist fehlgeschlagen: Der Helligkeitssensor hat \"Gain\" nicht übernommen (",
                           "Der Sensor arbeitet jetzt mit:",
                           "Womit der Sensor jetzt arbeitet, konnte nicht gelesen werden.",
                           "Konnte nicht in das Gerät geschrieben werden:"};

// The device's own words for a refused write of the gain.
std::string RefusedGainError() {
    return std::to_string(lns::err::WriteRefused) + " - Injected failure (cp-write) of \"Gain\")";
}

TEST_F(CalibrationTest, TheReferenceBecomesTheMultiplierAndTheReadingTheDivisor) {
    OpenCalibration();
    PressCalibrate();
    EXPECT_FALSE(window->Enabled());
    EXPECT_EQ(ui->MousePointers.back(), forms::pointer::Hourglass);

    // The first tick runs the sensor at 1/1 and lets it resend on every half percent.
    Tick();
    EXPECT_EQ(RawCp("Gain"), kGainOneToOne);
    EXPECT_EQ(RawCp("MinDeltaLevel"), "1");
    EXPECT_EQ(MinDeltaLevel()->LockMode(), LM_LOCKED);
    EXPECT_TRUE(window->PrgCalibLux().Visible());

    std::vector<std::string> progress;
    const int ticks = 1 + RunToEnd([&] { progress.push_back(window->PrgCalibLux().Text()); });
    EXPECT_EQ(ticks, 12);
    EXPECT_EQ(progress[0], "Calibrating ...");  // step 1
    EXPECT_EQ(progress[1], "");                 // step 2

    EXPECT_EQ(RawCp("Gain"), "1\t244\t0\t250");  // 500 / 250
    EXPECT_EQ(RawCp("MinDeltaLevel"), "10");     // back to 5 %
    EXPECT_EQ(MinDeltaLevel()->LockMode(), LM_UNLOCKED);
    EXPECT_FALSE(MinDeltaLevel()->Changed());
    ExpectIdleWith(kSucceeded, kGreen);
    EXPECT_EQ(StoredDate(), "3/4/2026");
    EXPECT_EQ(window->CalibrationDateBox().Text(), "3/4/2026");
    EXPECT_FALSE(decl::gblnParametersChanged);
    EXPECT_TRUE(ui->MessageBoxes.empty());
}

TEST_F(CalibrationTest, TheHighestReferenceFillsTheMultiplier) {
    OpenCalibration();
    window->ReferenceBox().SetText("65535");
    PressCalibrate();
    RunToEnd();
    EXPECT_EQ(RawCp("Gain"), "255\t255\t0\t250");
}

TEST_F(CalibrationTest, AGermanProgramRecordsTheGermanDate) {
    StoreLanguage(1000);
    OpenCalibration();
    EXPECT_EQ(window->CalibrationDateBox().Text(), "nicht kalibriert");
    PressCalibrate();
    RunToEnd();
    EXPECT_EQ(window->lblCalibLux().Caption(), "Erfolgreich kalibriert.");
    EXPECT_EQ(window->CalibrationDateBox().Text(), "04.03.2026");
}

TEST_F(CalibrationTest, TheStoredDateIsShownAsItStands) {
    const std::string long_text(300, 'x');
    struct Case {
        const char* Name;
        std::string Stored;  // nothing stored for an empty name
        std::string Shown;
    } cases[] = {{"missing", "", "not calibrated"},
                 {"empty", "", "not calibrated"},
                 {"another tool's date", "2024-11-05", "2024-11-05"},
                 {"300 characters", long_text, long_text}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Restart();
        ExtensionStore store;
        if (std::string(c.Name) != "missing") {
            store.Write(Sensor()->Extensions(), m_PlugInSpecific::kCalibrationRecord, runtime::Variant(c.Stored), 1);
        }
        Open(14);
        EXPECT_EQ(window->CalibrationDateBox().Text(), c.Shown);
        forms::Unload(*window);
    }
}

TEST_F(CalibrationTest, AFailedReadRestoresTheGainsAndMinDeltaLevel) {
    OpenCalibration();
    PressCalibrate();
    Tick();
    ASSERT_EQ(RawCp("Gain"), kGainOneToOne);
    lns::InjectFault(*Device(), {lns::FaultKind::NvRead, "nvoLuxLevel", 0});
    // The failure's message box (the page's poll is the first to meet it) holds the run: no
    // tick comes while it is open.
    bool ticked_while_open = true;
    ui->AnswerMessageBox(forms::MsgBoxResult::OK, [&] {
        const int32_t step = window->CalibrationStep();
        clock->Advance(1s);
        forms::DoEvents();
        ticked_while_open = window->CalibrationStep() != step;
    });
    RunToEnd();
    EXPECT_FALSE(ticked_while_open);
    ASSERT_EQ(ui->MessageBoxes.size(), 2u);
    EXPECT_EQ(ui->MessageBoxes[0].Prompt, "Communication with device failed.");
    EXPECT_EQ(ui->MessageBoxes[1].Prompt,
              "The calibration failed: the communication with the light sensor failed.\n\n"
              "The sensor now works with:\nGain = 3/2\nMinDeltaLevel = 5");
    EXPECT_EQ(ui->MessageBoxes[1].Icon(), forms::msgbox::Exclamation);
    EXPECT_EQ(RawCp("Gain"), "0\t3\t0\t2");
    EXPECT_EQ(RawCp("MinDeltaLevel"), "10");
    EXPECT_EQ(MinDeltaLevel()->LockMode(), LM_UNLOCKED);
    ExpectIdleWith(kFailed, forms::color::Red);
    EXPECT_EQ(StoredDate(), "");

    // The next run starts again with the preparation.
    lns::ClearFaults(*Device());
    PressCalibrate();
    EXPECT_EQ(RunToEnd(), 12);
    EXPECT_EQ(RawCp("Gain"), "1\t244\t0\t250");
}

TEST_F(CalibrationTest, AReadingThatCannotBeADivisorFailsWithoutWritingIt) {
    // The lux level as text, so that the sensor can send anything.
    std::string description = ReadFile(DemoFile());
    const std::string variable = "nv nvoLuxLevel type=79 length=2 value=0,250";
    ASSERT_NE(description.find(variable), std::string::npos);
    description.replace(description.find(variable), variable.size(), "nv nvoLuxLevel type=79 length=5 format=TEXT");
    MakeNetwork(description);
    const struct {
        const char* Text;
        const char* Bytes;
        const char* Measured;
    } readings[] = {{"", "0\t0\t0\t0\t0", "0"},          {"0", "48\t0\t0\t0\t0", "0"},
                    {"-1", "45\t49\t0\t0\t0", "-1"},      {"abc", "97\t98\t99\t0\t0", "0"},
                    {"1e9", "49\t101\t57\t0\t0", "1000000000"}, {"0.4", "48\t46\t52\t0\t0", "0"},
                    {"70000", "55\t48\t48\t48\t48", "70000"}};
    for (const auto& reading : readings) {
        SCOPED_TRACE(reading.Text);
        Restart();
        SetLuxLevel(reading.Bytes);
        OpenCalibration();
        ui->MessageBoxes.clear();
        PressCalibrate();
        RunToEnd([&] {
            // No divisor 0, and no gain but 1/1 or the one before, ever reaches the device.
            const std::string gain = RawCp("Gain");
            EXPECT_TRUE(gain == kGainOneToOne || gain == "0\t3\t0\t2") << gain;
        });
        EXPECT_EQ(RawCp("Gain"), "0\t3\t0\t2");
        EXPECT_EQ(RawCp("MinDeltaLevel"), "10");
        ExpectIdleWith(kFailed, forms::color::Red);
        // Why, and that the sensor kept its values.
        ASSERT_EQ(ui->MessageBoxes.size(), 1u);
        EXPECT_EQ(ui->MessageBoxes[0].Prompt, std::string("The calibration failed: the sensor measured ") + reading.Measured +
                                                  " lux, and the divisor of the gain must lie between 1 and 65535.\n\n"
                                                  "The sensor now works with:\nGain = 3/2\nMinDeltaLevel = 5");
        EXPECT_EQ(ui->MessageBoxes[0].Icon(), forms::msgbox::Exclamation);
        forms::Unload(*window);
    }
}

TEST_F(CalibrationTest, ADeviceThatDoesNotAnswerIsNotCalibrated) {
    OpenCalibration();
    lns::SetAnswering(*Device(), false);
    PressCalibrate();
    EXPECT_EQ(window->lblCalibLux().Caption(), "Calibration not possible.");
    EXPECT_EQ(window->lblCalibLux().ForeColor(), forms::color::Red);
    EXPECT_TRUE(window->lblCalibLux().Visible());
    EXPECT_FALSE(window->CalibrateButton().Enabled());
    EXPECT_FALSE(window->tmrLuxCal().Enabled());
    EXPECT_TRUE(window->Enabled());
    lns::SetAnswering(*Device(), true);
    EXPECT_EQ(RawCp("Gain"), "0\t3\t0\t2");
    EXPECT_EQ(RawCp("MinDeltaLevel"), "10");
}

// A calibration opened while the sensor refused its values holds none of them to give back: a
// run with them would write values nobody read. Calibrate reads them first; while the sensor
// refuses them nothing is calibrated and nothing written, and once it gives them the run
// succeeds and gives back what it held.
TEST_F(CalibrationTest, ValuesNotReadAtTheStartAreReadBeforeTheRun) {
    for (const int32_t command : {13, 14}) {
        SCOPED_TRACE(command);
        Restart();
        SetRawCp("Gain", "0\t3\t0\t2");
        lns::InjectFault(*Device(), {lns::FaultKind::CpRead, "Gain", 0});
        Open(command);
        ASSERT_TRUE(window->IsLoaded());
        ASSERT_FALSE(window->Parameters()->AllValuesRead());
        // The window opens on the log, which says why; the user turns to the calibration.
        window->ButtonBar->UserClickButton(window->ButtonBar->Group(1).Button("2"));
        PressCalibrate();
        RunToEnd();
        lns::ClearFaults(*Device());
        EXPECT_EQ(window->lblCalibLux().Caption(), "Calibration not possible.");
        EXPECT_FALSE(window->tmrLuxCal().Enabled());
        EXPECT_TRUE(window->Enabled());
        EXPECT_EQ(RawCp("Gain"), "0\t3\t0\t2");
        EXPECT_EQ(RawCp("MinDeltaLevel"), "10");

        window->ButtonBar->UserClickButton(window->ButtonBar->Group(1).Button("2"));
        ui->MessageBoxes.clear();
        PressCalibrate();
        EXPECT_EQ(RunToEnd(), 12);
        ExpectIdleWith(kSucceeded, kGreen);
        EXPECT_EQ(RawCp("Gain"), "1\t244\t0\t250");
        EXPECT_EQ(RawCp("MinDeltaLevel"), "10");
        EXPECT_TRUE(ui->MessageBoxes.empty());
        // The values read show as after any read.
        EXPECT_TRUE(window->Parameters()->AllValuesRead());
        EXPECT_FALSE(decl::gblnParametersChanged);
        if (command == 13) {
            EXPECT_EQ(window->Item<forms::TextBox>("TextBox", 1).Text(), "2.0");
            EXPECT_TRUE(window->Item<forms::TextBox>("TextBox", 1).Enabled());
            EXPECT_EQ(window->Item<forms::CheckBox>("CheckBox", 1).Value(), 1);
        }
        forms::Unload(*window);
    }
}

TEST_F(CalibrationTest, ASensorWithoutGainIsNotCalibrated) {
    // An INI file that does not know the gain.
    std::string ini = ReadFile(program_dir.path() / "TorvaLightSensor.ini");
    ini.erase(ini.find("Gain=4\n"), 7);
    std::ofstream(program_dir.path() / "TorvaLightSensor.ini", std::ios::trunc) << ini;
    OpenCalibration();
    PressCalibrate();
    EXPECT_EQ(window->lblCalibLux().Caption(), "Calibration not possible.");
    EXPECT_FALSE(window->tmrLuxCal().Enabled());
    EXPECT_EQ(RawCp("MinDeltaLevel"), "10");
}

TEST_F(CalibrationTest, AnErrorInsideAStepEndsTheRunWithTheValuesRestored) {
    OpenCalibration();
    PressCalibrate();
    Tick();
    ASSERT_EQ(RawCp("Gain"), kGainOneToOne);
    // No monitoring to read the level through.
    decl::gobjMonitoring.reset();
    RunToEnd();
    EXPECT_EQ(RawCp("Gain"), "0\t3\t0\t2");
    EXPECT_EQ(RawCp("MinDeltaLevel"), "10");
    ExpectIdleWith(kFailed, forms::color::Red);
    ASSERT_EQ(ui->MessageBoxes.size(), 1u);
    EXPECT_EQ(ui->MessageBoxes[0].Prompt,
              "The calibration failed: Object variable or With block variable not set\n\n"
              "The sensor now works with:\nGain = 3/2\nMinDeltaLevel = 5");
}

TEST_F(CalibrationTest, AnUnwrittenEditOfMinDeltaLevelReachesTheDevice) {
    Open(13);
    window->Item<forms::TextBox>("TextBox", 2).SetText("12.5");
    ASSERT_TRUE(MinDeltaLevel()->Changed());
    window->ButtonBar->UserClickButton(window->ButtonBar->Group(1).Button("2"));
    PressCalibrate();
    RunToEnd();
    EXPECT_EQ(RawCp("MinDeltaLevel"), "25");
    EXPECT_FALSE(MinDeltaLevel()->Changed());
    EXPECT_EQ(window->Item<forms::TextBox>("TextBox", 2).Text(), "12.5");
}

TEST_F(CalibrationTest, AllWritesRefusedAfterTheReadingNameWhatTheSensorHoldsAndWhatDidNotGoBack) {
    OpenCalibration();
    PressCalibrate();
    for (int i = 0; i < 9; ++i) Tick();
    ASSERT_EQ(window->CalibrationStep(), 9);
    lns::InjectFault(*Device(), {lns::FaultKind::CpWrite, "", 0});
    Tick();
    ExpectIdleWith(kFailed, forms::color::Red);
    const std::string why = kEnglish.Refused + RefusedGainError() + ".";
    EXPECT_EQ(RedLines(), (std::vector<std::string>{why, "Could not be written to the device: Gain = 3/2",
                                                    "Could not be written to the device: MinDeltaLevel = 5"}));
    ASSERT_EQ(ui->MessageBoxes.size(), 1u);
    EXPECT_EQ(ui->MessageBoxes[0].Prompt, why +
                                              "\n\nThe sensor now works with:\nGain = 1/1\nMinDeltaLevel = 0.5\n\n"
                                              "Could not be written to the device:\nGain = 3/2\nMinDeltaLevel = 5");
    EXPECT_EQ(ui->MessageBoxes[0].Icon(), forms::msgbox::Critical);
}

// A calibration that wrote its gain but could not give MinDeltaLevel back succeeds, and names
// what the sensor holds, read from it, and the value it did not take.
TEST_F(CalibrationTest, ASucceededRunNamesTheValueTheSensorDidNotTakeBack) {
    OpenCalibration();
    ui->MessageBoxes.clear();
    PressCalibrate();
    Tick();
    lns::InjectFault(*Device(), {lns::FaultKind::CpWrite, "MinDeltaLevel", 0});
    RunToEnd();
    ExpectIdleWith(kSucceeded, kGreen);
    EXPECT_EQ(RawCp("Gain"), "1\t244\t0\t250");
    EXPECT_EQ(RawCp("MinDeltaLevel"), "1");
    ASSERT_EQ(ui->MessageBoxes.size(), 1u);
    EXPECT_EQ(ui->MessageBoxes[0].Prompt,
              "After the calibration the light sensor could not be given all of its saved values back.\n\n"
              "The sensor now works with:\nGain = 500/250\nMinDeltaLevel = 0.5\n\n"
              "Could not be written to the device:\nMinDeltaLevel = 5");
    EXPECT_EQ(ui->MessageBoxes[0].Icon(), forms::msgbox::Critical);
}

// A sensor silenced after it took the calibration's settings cannot be given its saved values
// back, nor read: in every mode the user is told once that it is silent, and at the end why the
// run failed, that what it holds could not be read, and what did not go back.
TEST_F(CalibrationTest, ASensorSilencedDuringTheRunSaysItCouldNotBeReadAndWhatDidNotGoBack) {
    const struct {
        int32_t Command;
        const FailureTexts& Texts;
    } cases[] = {{13, kEnglish}, {14, kGerman}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Command);
        OpenOnPage(c.Command, c.Texts.Language, "0\t3\t0\t2");
        PressCalibrate();
        Tick();
        ASSERT_EQ(RawCp("Gain"), kGainOneToOne);
        lns::SetAnswering(*Device(), false);
        RunToEnd();
        lns::SetAnswering(*Device(), true);

        EXPECT_EQ(window->lblCalibLux().Caption(), c.Texts.Failed);
        EXPECT_TRUE(window->Enabled());
        EXPECT_EQ(RawCp("Gain"), kGainOneToOne);
        EXPECT_EQ(RawCp("MinDeltaLevel"), "1");
        ASSERT_EQ(ui->MessageBoxes.size(), 2u);
        EXPECT_EQ(ui->MessageBoxes[0].Prompt, c.Texts.Silent);
        EXPECT_EQ(ui->MessageBoxes[1].Prompt, std::string(c.Texts.Communication) + "\n\n" + c.Texts.NotRead + "\n\n" +
                                                  c.Texts.NotWritten + "\nGain = 3/2\nMinDeltaLevel = 5");
        EXPECT_EQ(ui->MessageBoxes[1].Icon(), forms::msgbox::Critical);
        EXPECT_EQ(ui->MessageBoxes[1].Title, forms::AppTitle());
        const std::string not_written = std::string(c.Texts.NotWritten) + " ";
        EXPECT_EQ(RedLines(), (std::vector<std::string>{c.Texts.Communication, not_written + "Gain = 3/2",
                                                        not_written + "MinDeltaLevel = 5"}));
        forms::Unload(*window);
    }
}

// A sensor that refuses its gain is not measured at another gain: the run ends at once, says why
// and names the gain the sensor holds, read from it. Once with the sensor at its own gain, once
// with the sensor still at the 1/1 that a silenced run left it at, while the plug-in keeps the gain
// it could not give back.
TEST_F(CalibrationTest, ARefusedGainEndsTheRunAndNamesTheGainTheSensorHolds) {
    for (const FailureTexts& texts : {kEnglish, kGerman}) {
        SCOPED_TRACE(texts.Language);
        const std::string why = texts.Refused + RefusedGainError() + ".";
        const std::string not_written = std::string(texts.NotWritten) + " ";

        // The sensor at 600/250.
        OpenOnPage(14, texts.Language, "2\t88\t0\t250");
        lns::InjectFault(*Device(), {lns::FaultKind::CpWrite, "Gain", 0});
        PressCalibrate();
        EXPECT_EQ(RunToEnd(), 1);
        lns::ClearFaults(*Device());
        ExpectIdleWith(texts.Failed, forms::color::Red);
        EXPECT_EQ(RawCp("Gain"), "2\t88\t0\t250");
        EXPECT_EQ(RawCp("MinDeltaLevel"), "10");
        ASSERT_EQ(ui->MessageBoxes.size(), 1u);
        EXPECT_EQ(ui->MessageBoxes[0].Prompt, why + "\n\n" + texts.NowHolds + "\nGain = 600/250\nMinDeltaLevel = 5");
        EXPECT_EQ(ui->MessageBoxes[0].Icon(), forms::msgbox::Exclamation);
        EXPECT_EQ(RedLines(), std::vector<std::string>{why});
        forms::Unload(*window);

        // The sensor at 1000/250, silenced during a run: it holds 1/1, the plug-in 1000/250.
        OpenOnPage(13, texts.Language, "3\t232\t0\t250");
        PressCalibrate();
        Tick();
        lns::SetAnswering(*Device(), false);
        RunToEnd();
        lns::SetAnswering(*Device(), true);
        ASSERT_EQ(RawCp("Gain"), kGainOneToOne);
        ui->MessageBoxes.clear();
        window->VqLogBox->Clear();

        lns::InjectFault(*Device(), {lns::FaultKind::CpWrite, "Gain", 0});
        PressCalibrate();
        EXPECT_EQ(RunToEnd(), 1);
        lns::ClearFaults(*Device());
        ExpectIdleWith(texts.Failed, forms::color::Red);
        EXPECT_EQ(RawCp("Gain"), kGainOneToOne);
        EXPECT_EQ(RawCp("MinDeltaLevel"), "10");
        ASSERT_EQ(ui->MessageBoxes.size(), 1u);
        EXPECT_EQ(ui->MessageBoxes[0].Prompt, why + "\n\n" + texts.NowHolds + "\nGain = 1/1\nMinDeltaLevel = 5\n\n" +
                                                  texts.NotWritten + "\nGain = 1000/250");
        EXPECT_EQ(ui->MessageBoxes[0].Icon(), forms::msgbox::Critical);
        EXPECT_EQ(RedLines(), (std::vector<std::string>{why, not_written + "Gain = 1000/250"}));
        forms::Unload(*window);
    }
}

}  // namespace
