#include <chrono>
#include <string>

#include "libs/splash/VQ_SplScr.h"
#include "libs/splash/frmSplash.h"
#include "libs/splash/tests/splash_fixture.h"
#include "platform/automation/class_table.h"
#include "platform/automation/dispatch.h"
#include "platform/forms/user_input.h"
#include "platform/runtime/errors.h"

namespace {

using namespace std::chrono_literals;

using SplashObject = SplashTest;

int32_t ErrorNumberOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const runtime::AutomationError& error) {
        return error.Number;
    }
    return 0;
}

TEST_F(SplashObject, FreshObjectShowsTheFirstState) {
    VQ_SplScr splash;
    EXPECT_FALSE(SplashWindow().Visible());
    splash.VqSplashShow();
    EXPECT_TRUE(SplashWindow().Visible());
    EXPECT_EQ(splash.VqSplashBrandText(), "");
    EXPECT_TRUE(splash.VqSplashProgressBarVisible());
    EXPECT_EQ(splash.VqSplashBorderWidth(), 45);
    EXPECT_EQ(splash.VqSplashPicture(), nullptr);
    // The layout places only the five small lines; brand, version and product stay put.
    EXPECT_EQ(splash.VqSplashBrandLeft(), 3495);
    EXPECT_EQ(splash.VqSplashBrandTop(), 2310);
    EXPECT_EQ(splash.VqSplashVersionLeft(), 135);
    EXPECT_EQ(splash.VqSplashVersionTop(), 945);
    EXPECT_EQ(splash.VqSplashProductLeft(), 135);
    EXPECT_EQ(splash.VqSplashProductTop(), 0);
}

TEST_F(SplashObject, TwoObjectsDriveOneWindow) {
    VQ_SplScr first;
    VQ_SplScr second;
    first.VqSplashLicense3Text("Connecting to the network ...");
    EXPECT_EQ(second.VqSplashLicense3Text(), "Connecting to the network ...");
    second.VqSplashProgressBarMax("250");
    EXPECT_EQ(first.VqSplashProgressBarMax(), "250");
}

TEST_F(SplashObject, ProgressLimitsAreNumberTexts) {
    VQ_SplScr splash;
    splash.VqSplashProgressBarMax("250");
    EXPECT_EQ(splash.VqSplashProgressBarMax(), "250");
    splash.VqSplashProgressBarMin("-5");
    EXPECT_EQ(splash.VqSplashProgressBarMin(), "-5");
    struct Case {
        std::string text;
        int32_t error;
    };
    for (const Case& c :
         {Case{"abc", runtime::err::TypeMismatch}, Case{"", runtime::err::TypeMismatch},
          Case{"40000", runtime::err::Overflow}, Case{"-32769", runtime::err::Overflow}}) {
        EXPECT_EQ(ErrorNumberOf([&] { splash.VqSplashProgressBarMax(c.text); }), c.error) << c.text;
        EXPECT_EQ(splash.VqSplashProgressBarMax(), "250") << c.text;
    }
}

TEST_F(SplashObject, ProgressValueOutsideTheRangeIsKeptInside) {
    VQ_SplScr splash;
    splash.VqSplashProgressBarMax("10");
    splash.VqSplashProgressBarValue(500);
    EXPECT_EQ(splash.VqSplashProgressBarValue(), 10);
    splash.VqSplashProgressBarValue(-500);
    EXPECT_EQ(splash.VqSplashProgressBarValue(), 0);
}

class RepaintCounter {
  public:
    explicit RepaintCounter(forms::Control& window) {
        window.AddChangeHook([this](forms::Control&, std::string_view property) {
            if (property == "Refresh") ++count;
        });
    }
    int count = 0;
};

TEST_F(SplashObject, WholeWindowRepaintsAtMostOncePerSecond) {
    VQ_SplScr splash;
    splash.VqSplashShow();
    RepaintCounter repaints(SplashWindow());
    int messages_run = 0;
    // Values every 100 ms for 2.5 s: the first forces a repaint (the last one was long ago),
    // then the first value more than a second after each forced repaint.
    for (int16_t value = 0; value <= 25; ++value) {
        forms::Post([&] { ++messages_run; });
        splash.VqSplashProgressBarValue(value);
        EXPECT_EQ(messages_run, value + 1) << "pending messages run on every change";
        clock->Advance(100ms);
    }
    EXPECT_EQ(repaints.count, 3);  // at 0 s, then at the first value past each further second
}

TEST_F(SplashObject, RepaintLimitKeepsWorkingAcrossMidnight) {
    clock->Set({2026, 3, 4, 23, 59, 59, 500});
    VQ_SplScr splash;
    RepaintCounter repaints(SplashWindow());
    splash.VqSplashProgressBarValue(1);
    EXPECT_EQ(repaints.count, 1);
    clock->Advance(800ms);  // 00:00:00.300, 0.8 s later
    splash.VqSplashProgressBarValue(2);
    EXPECT_EQ(repaints.count, 1);
    clock->Advance(500ms);  // 1.3 s after the last forced repaint
    splash.VqSplashProgressBarValue(3);
    EXPECT_EQ(repaints.count, 2);
}

TEST_F(SplashObject, UserCannotCloseTheWindowButTheProgramCan) {
    VQ_SplScr splash;
    splash.VqSplashShow();
    frmSplash& window = SplashWindow();
    EXPECT_FALSE(forms::user::Close(window));
    EXPECT_TRUE(window.IsLoaded());
    EXPECT_TRUE(window.Visible());
    splash.VqSplashHide();
    EXPECT_FALSE(window.IsLoaded());
}

TEST_F(SplashObject, HideForgetsTheControlsButNotTheWindowSettings) {
    VQ_SplScr splash;
    auto picture = Picture6000x4500();
    splash.VqSplashPicture(picture);
    splash.VqSplashProductText("Sensor");
    splash.VqSplashLicense2Top(1000);
    splash.VqSplashShow();
    EXPECT_EQ(SplashWindow().Width(), 6090);
    splash.VqSplashHide();

    EXPECT_EQ(splash.VqSplashPicture(), picture);
    splash.VqSplashShow();
    frmSplash& window = SplashWindow();
    EXPECT_EQ(window.pic().Picture(), nullptr);
    EXPECT_EQ(splash.VqSplashProductText(), "");
    EXPECT_TRUE(window.DontMoveLicense2());
    EXPECT_EQ(splash.VqSplashBorderWidth(), 45);
}

TEST_F(SplashObject, FontObjectsAreLiveAndSharedAsAssigned) {
    VQ_SplScr splash;
    forms::StdFontRef product = splash.VqSplashProductFont();
    product->Size(20.0f);
    EXPECT_EQ(SplashWindow().lblProductName().Font().Size, 20.0f);

    auto bold = std::make_shared<forms::StdFont>();
    bold->Name("Arial");
    bold->Bold(true);
    splash.VqSplashLabelFont(bold);
    for (int16_t item : {0, 2, 3, 4}) EXPECT_TRUE(SplashWindow().lbl(item).Font().Bold) << item;
    EXPECT_FALSE(SplashWindow().lbl(1).Font().Bold);

    bold->Italic(true);  // every line tied to the object follows
    EXPECT_TRUE(SplashWindow().lbl(4).Font().Italic);
    EXPECT_FALSE(SplashWindow().lbl(1).Font().Italic);
    EXPECT_EQ(splash.VqSplashLabelFont(), bold);

    EXPECT_EQ(ErrorNumberOf([&] { splash.VqSplashCompanyFont(nullptr); }),
              runtime::err::ObjectNotSet);
    EXPECT_EQ(ErrorNumberOf([&] { product->Size(-1.0f); }), 380);
}

TEST_F(SplashObject, CreatableByItsName) {
    RegisterSplScrClass();
    auto object = automation::CreateObject("VQ_SplashScreen.VQ_SplScr");
    ASSERT_NE(std::dynamic_pointer_cast<VQ_SplScr>(object), nullptr);
}

// A late-bound client lays the window out by name, changes fonts through the font objects the
// properties hand out, and gets the errors of the direct calls.
TEST_F(SplashObject, LateBoundClientsReachEveryMember) {
    RegisterSplScrClass();
    auto object = automation::CreateObject("VQ_SplashScreen.VQ_SplScr");
    auto splash = std::dynamic_pointer_cast<VQ_SplScr>(object);
    auto late = automation::DispatchOf(runtime::Variant(object));
    late->Let("VqSplashProgressBarVisible", runtime::Variant(false));
    late->Let("VqSplashProgressBarBarColor", runtime::Variant(static_cast<int32_t>(0x80000011u)));
    late->Let("VqSplashBorderWidth", runtime::Variant(int16_t(15)));
    late->Let("VqSplashVersionText", runtime::Variant("v1.3.1100"));
    late->Let("VqSplashVersionLeft", runtime::Variant(int32_t(6525)));
    late->Let("VqSplashVersionTop", runtime::Variant(int32_t(2850)));
    late->Let("VqSplashLicense3Text", runtime::Variant("Connecting ..."));
    late->Let("VqSplashLicense3Left", runtime::Variant(int32_t(150)));
    late->Let("VqSplashLeftPos", runtime::Variant(120.5f));
    late->Let("VqSplashProgressBarMax", runtime::Variant("50"));
    auto version_font = automation::DispatchOf(late->Get("VqSplashVersionFont"));
    version_font->Let("Name", runtime::Variant("Tahoma"));
    version_font->Let("Size", runtime::Variant(8.0f));
    version_font->Let("Bold", runtime::Variant(false));
    late->Set("VqSplashVersionFont", runtime::Variant(runtime::ObjectRef(splash->VqSplashVersionFont())));
    late->Call("VqSplashShow");

    EXPECT_TRUE(SplashWindow().Visible());
    EXPECT_FALSE(splash->VqSplashProgressBarVisible());
    EXPECT_EQ(splash->VqSplashProgressBarBarColor(), 0x80000011u);
    EXPECT_EQ(late->Get("VqSplashProgressBarBarColor").ToInt32(), static_cast<int32_t>(0x80000011u));
    EXPECT_EQ(splash->VqSplashBorderWidth(), 15);
    EXPECT_EQ(SplashWindow().lblVersion().Caption(), "v1.3.1100");
    EXPECT_EQ(SplashWindow().lblVersion().Font().Name, "Tahoma");
    EXPECT_EQ(SplashWindow().lblVersion().Font().Size, 8.0f);
    EXPECT_EQ(late->Get("VqSplashVersionLeft").ToInt32(), 6525);
    EXPECT_EQ(late->Get("VqSplashLicense3Left").ToInt32(), 150);
    EXPECT_EQ(late->Get("VqSplashLeftPos").ToSingle(), 120.5f);
    EXPECT_EQ(late->Get("VqSplashProgressBarMax").ToString(), "50");
    EXPECT_EQ(late->Get("vqsplashlicense3text").ToString(), "Connecting ...");

    // The setters' own errors reach the late-bound caller; other kinds of objects are refused.
    EXPECT_EQ(ErrorNumberOf([&] { late->Let("VqSplashProgressBarMax", runtime::Variant("x")); }),
              runtime::err::TypeMismatch);
    EXPECT_EQ(ErrorNumberOf([&] { late->Set("VqSplashCompanyFont", runtime::Variant(nullptr)); }),
              runtime::err::ObjectNotSet);
    EXPECT_EQ(ErrorNumberOf([&] { late->Set("VqSplashPicture", runtime::Variant(object)); }),
              runtime::err::TypeMismatch);
    EXPECT_EQ(ErrorNumberOf([&] { late->Set("VqSplashLabelFont", runtime::Variant(object)); }),
              runtime::err::TypeMismatch);
    late->Call("VqSplashHide");
    EXPECT_FALSE(SplashWindow().Visible());
}

}  // namespace
