// Device versions from the maker's configuration properties, and loading application images.
#include <filesystem>
#include <fstream>

#include "libs/lnsutils/KD_AppDevice.h"
#include "device_fixture.h"

namespace {

using lnsutils_testing::LnsUtilsTest;
using runtime::Variant;

// What the four version getters answer for one device.
struct Versions {
    // The expected version as a number: 0 where none was read.
    float version;
    // -1 whenever the expected version is 0.
    int16_t minor;
    const char* hardware;
};

class AppDeviceTest : public LnsUtilsTest {
protected:
    // Checks all four getters on one device. The software version is expected to be empty for
    // every device here.
    void ExpectVersions(const std::string& device_name, const Versions& expected, const std::string& label) {
        const Variant device = V(Device(device_name));
        EXPECT_FLOAT_EQ(app.KdGetKivonDeviceVersion(device), expected.version) << label;
        EXPECT_EQ(app.KdGetKivonDeviceMinorVersion(device), expected.minor) << label;
        EXPECT_EQ(app.KdGetKivonHardwareVersion(device), expected.hardware) << label;
        EXPECT_EQ(app.KdGetKivonSoftwareVersion(device), "") << label;
    }

    KD_AppDevice app;
};

TEST_F(AppDeviceTest, VersionsComeFromTheFirstMakerProperty) {
    // Each fixture device carries a different set of maker properties. The label of each failure
    // is the device name.
    const std::pair<const char*, Versions> cases[] = {
        {"Lamp1", {1.5f, 5, "1.5"}},  // the later type-1 property and the standard-scope one are passed over
        {"Dim1", {9.9f, 9, "2"}},     // maker text 00C500: hardware from the type-35 property
        {"Plain1", {0.0f, -1, ""}},   // no property, a maker text of neither kind
        {"Zero1", {0.0f, -1, "0"}},
    };
    for (const auto& [device, expected] : cases) ExpectVersions(device, expected, device);
    // None of these readings fails, so no error box may appear.
    EXPECT_TRUE(ui->MessageBoxes.empty());

    // The value format is what it was before, and the locale's separator is used.
    auto cp = Device("Lamp1")->Interface()->ConfigProperties()->Item("Version");
    // Reading the version must leave the property's format as it was.
    EXPECT_EQ(cp->FormatSpec(), cp->DefaultFormat());
    // With a comma as the separator, the same 1.5 reads back as "1,5".
    runtime::SetDecimalSeparator(',');
    EXPECT_EQ(app.KdGetKivonHardwareVersion(V(Device("Lamp1"))), "1,5");
}

TEST_F(AppDeviceTest, VersionsFromTheTwoBytes) {
    // Each raw text is two bytes. The version is the first plus the second over ten, so "1\t10"
    // gives 2.0 and "255\t255" gives 280.5. The minor is the version's first decimal digit, or -1
    // when the version is 0.
    const std::pair<const char*, Versions> cases[] = {
        {"1\t5", {1.5f, 5, "1.5"}}, {"0\t0", {0.0f, -1, "0"}}, {"2\t0", {2.0f, 0, "2"}},
        {"0\t5", {0.5f, 5, "0.5"}}, {"1\t10", {2.0f, 0, "2"}}, {"255\t255", {280.5f, 5, "280.5"}},
    };
    auto cp = Device("Lamp1")->Interface()->ConfigProperties()->Item("Version");
    for (const auto& [raw, expected] : cases) {
        // Each value is written as raw bytes before it is read back through the getters.
        cp->SetFormatSpec("RAW");
        cp->SetValue(raw);
        ExpectVersions("Lamp1", expected, raw);
    }
}

TEST_F(AppDeviceTest, AnUnreadableDeviceShowsTheFailingOperation) {
    // A system is no device: it has no interface.
    const Variant not_a_device = V(system);
    // Each getter answers its empty value and shows exactly one box. The box's title is the
    // getter's name.
    EXPECT_EQ(app.KdGetKivonDeviceVersion(not_a_device), 0.0f);
    EXPECT_EQ(app.KdGetKivonHardwareVersion(not_a_device), "");
    ASSERT_EQ(ui->MessageBoxes.size(), 2u);
    EXPECT_EQ(ui->MessageBoxes[0].Title, "KdGetKivonDeviceVersion");
    EXPECT_EQ(ui->MessageBoxes[1].Title, "KdGetKivonHardwareVersion");
    EXPECT_EQ(ui->MessageBoxes[0].Icon(), forms::msgbox::Critical);
    // The prompt must start with the heading followed by a blank line.
    EXPECT_EQ(ui->MessageBoxes[0].Prompt.rfind("Fehler ...\r\n\r\n", 0), 0u);
}

TEST_F(AppDeviceTest, LanguageIsTheLibrarysOffset) {
    EXPECT_EQ(app.KdLnsUtilsLanguage(), 0);
    // The setter writes the library-wide offset. So a new KD_AppDevice, read late-bound, sees the
    // same 1000.
    app.SetKdLnsUtilsLanguage(1000);
    EXPECT_EQ(M_Resources::gintLanguageOffset(), 1000);
    EXPECT_EQ(KD_AppDevice().Get("KdLnsUtilsLanguage").ToInt16(), 1000);
}

class ImageLoadTest : public AppDeviceTest {
protected:
    // Writes the text to a new numbered file in the temporary directory, so no case loads
    // another's image.
    std::string Image(const std::string& text) {
        const auto file = dir.path() / ("image" + std::to_string(count++) + ".apb");
        std::ofstream(file) << text;
        return file.string();
    }
    testing_support::TempDir dir;
    int count = 0;
};

TEST_F(ImageLoadTest, EachOutcomeHasItsTextAndLeavesTheDeviceInTheRightState) {
    const std::string good = "TORVA-IMAGE 1\nProgramId 90000C500102A325\n";
    struct Case {
        const char* what;
        std::function<void()> arrange;
        // Expected result of KdLoadApplication.
        std::string image;  // empty: a path that does not exist
        bool loaded;
        const char* english;
        const char* german;
        // The device state expected after the load.
        int16_t state_after;
    };
    auto lamp = Device("Lamp1");
    // The cases run in order on the same Lamp1. Each arrange sets up only what differs from the
    // case before: off-net is undone by the next case, and the refused-load fault by the one after
    // it.
    const std::vector<Case> cases{
        {"loaded", [&] { lns::SetDeviceState(*lamp, lns::device_state::ConfiguredSoftOffline); },
         good, true, "", "", lns::device_state::ConfiguredOnline},
        {"missing file", [] {}, "", false, "", "", lns::device_state::ConfiguredOnline},
        {"not an image", [] {}, "MZ\x90\x00", false, "This file is not an apb file.",
         "Diese Datei ist keine APB-Datei.", lns::device_state::ConfiguredOnline},
        {"other program", [] {}, "TORVA-IMAGE 1\nProgramId 90000C500102A399\n", false,
         "The application's program id does not match the program id of the device template.",
         "Die Program-Id der Applikation und der Gerätevorlage ist nicht gleich.",
         lns::device_state::ConfiguredOnline},
        {"other template", [] {}, good + "Template Dimmer\n", false,
         "The application and the device template do not match.",
         "Die Applikation passt nicht zur Gerätevorlage.", lns::device_state::ConfiguredOnline},
        {"off-net", [&] { network->SetOnNet(false); }, good, false, "The network state is offnet.",
         "Das Projekt befindet sich im OffNet-Modus.", lns::device_state::ConfiguredOnline},
        {"refused load",
         [&] {
             // The previous case left the network off-net.
             network->SetOnNet(true);
             lns::InjectFault(*lamp, {lns::FaultKind::ImageLoad, "", static_cast<int32_t>(0x8004040Cu)});
         },
         good, false, "A communication problem occurred.",
         "Während der Kommunikation mit dem Gerät traten Fehler auf.", lns::device_state::ConfiguredOnline},
        {"failed second step",
         [&] {
             // Drops the refused-load fault, then leaves the device hard-offline with a failure in
             // the finishing step.
             lns::ClearFaults(*lamp);
             lns::SetDeviceState(*lamp, lns::device_state::ConfiguredHardOffline);
             lns::InjectFault(*lamp, {lns::FaultKind::ImageFinish, "", 0x12345});
         },
         good, false, "An unexpected error occurred.", "Ein unerwarteter Fehler ist aufgetreten.",
         lns::device_state::ConfiguredHardOffline},
    };
    // The whole list runs once with offset 0 (English) and once with 1000 (German).
    for (const int16_t language : {0, 1000}) {
        for (const auto& c : cases) {
            c.arrange();
            const std::string file = c.image.empty() ? (dir.path() / "none.apb").string() : Image(c.image);
            app.SetKdLnsUtilsLanguage(language);
            // The sentinel shows whether the call wrote the message at all.
            std::string message = "untouched";
            EXPECT_EQ(app.KdLoadApplication(V(lamp), file, &message), c.loaded) << c.what;
            const std::string reason = language == 0 ? c.english : c.german;
            // A successful load and a missing file leave the message alone. Every other failure
            // writes the reason, then CRLF, then the general failure line.
            if (c.loaded || c.image.empty()) {
                EXPECT_EQ(message, "untouched") << c.what;
            } else {
                EXPECT_EQ(message, reason + "\r\n" +
                                       (language == 0 ? "The application could not be loaded !"
                                                      : "Die Applikation konnte nicht geladen werden !"))
                    << c.what;
            }
            // A successful load brings the soft-offline Lamp1 back online. Only the failed
            // finishing step leaves it hard-offline.
            EXPECT_EQ(lamp->State(), c.state_after) << c.what << " " << language;
        }
        // Resets Lamp1 so the second language starts from the same state.
        lns::ClearFaults(*lamp);
        lns::SetDeviceState(*lamp, lns::device_state::ConfiguredOnline);
    }
    // The device without a Neuron ID, late-bound with the message as an out-argument.
    std::vector<Variant> args{V(Device("Loose")), Variant(Image("TORVA-IMAGE 1\nProgramId 8000010001020304\n")),
                              Variant("")};
    app.SetKdLnsUtilsLanguage(0);
    // The third argument is the caller's variable, so the message comes back in args[2]. No box is
    // shown.
    EXPECT_FALSE(app.Call("KdLoadApplication", args).ToBool());
    EXPECT_EQ(args[2].ToString(),
              "The neuron id is not set to the device yet.\r\nThe application could not be loaded !");
    EXPECT_TRUE(ui->MessageBoxes.empty());
}

}  // namespace
