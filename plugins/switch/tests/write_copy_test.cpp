// Writing the switch's set with the variants' network-variable types in one transaction, the
// check before writing, and the copy to other channels.
#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "framework/host/M_Controls_LogLines.h"
#include "framework/host/cMonitorPoints.h"
#include "framework/params/cParamComboBox.h"
#include "framework/params/cParamTextBox.h"
#include "framework/window/M_Controls_Binding.h"
#include "libs/utilities/MultiDeviceWindow.h"
#include "platform/forms/button_line.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/list_view.h"
#include "platform/lns/network_variable.h"
#include "platform/lns/simulation.h"
#include "plugins/switch/SwitchMonitoring.h"
#include "switch_fixture.h"
#include "tools/lnsnet/lnsnet.h"

namespace {

namespace decl = M_PlugIn_Declarations;

constexpr const char* kCancelled = "The network variable types could not be changed. Nothing was written to the device.";
constexpr const char* kTargetCancelled =
    "The network variable types of this object could not be changed. Nothing was written to it.";
constexpr const char* kTypesHeading = "  Changing the types of the network variables:";

class SwitchWriteTest : public SwitchTest {
protected:
    // The demo network made anew, with further description lines.
    static void MakeNetwork(const std::string& extra_lines) {
        auto server = lns::ObjectServer::Create();
        server->Open();
        lns::CreateNetwork(*server, "Demo",
                           lns::ParseDescription(ReadFile(Source() / ".." / ".." / "demo" / "network.lnsnet") + "\n" +
                                                 extra_lines),
                           true);
    }
    // What lnsnet reads from a property of a demo object.
    static std::string Get(const std::string& device, const std::string& object, const std::string& cp) {
        std::ostringstream out, err;
        EXPECT_EQ(lnsnet::Run({"get", "Demo", device, object, cp, "--raw"}, out, err), 0) << err.str();
        std::string value = out.str();
        while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) value.pop_back();
        return value;
    }
    static void Set(const std::string& device, const std::string& object, const std::string& cp,
                    const std::string& raw) {
        std::ostringstream out, err;
        EXPECT_EQ(lnsnet::Run({"set", "Demo", device, object, cp, raw, "--raw"}, out, err), 0) << err.str();
    }
    static int16_t TypeOf(const std::string& device, const std::string& object, const std::string& nv) {
        return Device(device)->Interface()->LonMarkObjects()->Item(object)->NetworkVariables()->Item(nv)->TypeId();
    }
    // A type list offering one type, chosen.
    void OfferType(int16_t list, int32_t type) const {
        auto& combo = window->Item<forms::ComboBox>("ComboBox", list);
        window->mblnNoEvents = true;
        combo.Clear();
        combo.AddItem("type " + std::to_string(type));
        combo.SetItemData(combo.NewIndex(), type);
        combo.SetListIndex(combo.NewIndex());
        window->mblnNoEvents = false;
    }
    // A channel's lists as the window rules fill them: the three types, and the secondary
    // input's priority offering the channel's own.
    void OfferChannelTypes(int32_t type) const {
        for (int16_t list : {16, 17, 19}) OfferType(list, type);
        OfferOwnChoice("SecInputPriority");
    }
    // A list parameter offering only its value.
    void OfferOwnChoice(const char* name) const {
        auto parameter = Configuration().Parameters()->ComboBoxParameterByName(name);
        window->mblnNoEvents = true;
        parameter->ClearComboBox();
        parameter->AddComboBoxItem(name, parameter->Value());
        parameter->SetComboBox();
        window->mblnNoEvents = false;
    }
    std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        for (const auto& line : window->VqLogBox->Lines()) lines.push_back(line.Text);
        return lines;
    }
    // The short hold time the window holds, as the device's two raw bytes.
    std::string WindowHoldTime() const {
        const auto value = Configuration().Parameters()->TextBoxParameterByName("ShortHoldTime")->Value();
        return std::to_string((value >> 8) & 0xFF) + "\t" + std::to_string(value & 0xFF);
    }
    bool Logged(const std::string& text) const {
        const auto lines = LogLines();
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
};

TEST_F(SwitchWriteTest, ChannelTypesAndPropertiesAreWrittenTogetherOrNotAtAll) {
    struct Case {
        const char* Name;
        lns::FaultKind Fault;
        const char* Object;
        bool Written;
        bool TypesRefused;
    };
    const Case cases[] = {
        {"accepted", lns::FaultKind::TypeChange, "", true, false},
        {"secondary type refused", lns::FaultKind::TypeChange, "nviSecValue", false, true},
        {"output type refused", lns::FaultKind::TypeChange, "nvoSwSwitch", false, true},
        {"property refused", lns::FaultKind::CpWrite, "ShortHoldTime", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        MakeNetwork("");
        Restart();
        auto device = Device("Controller 1");
        Open(13, kChannel);
        ASSERT_TRUE(window->IsLoaded());
        OfferChannelTypes(21);
        const std::string held = WindowHoldTime();
        Set("Controller 1", "Channel 1", "ShortHoldTime", held == "0\t9" ? "0\t8" : "0\t9");
        if (*c.Object != '\0') lns::InjectFault(*device, {c.Fault, c.Object, 0});
        decl::gblnParametersChanged = true;
        window->VqLogBox->Clear();

        const bool result = Configuration().WriteParameters();

        EXPECT_EQ(result, c.Written) << ::testing::PrintToString(LogLines());
        const int16_t type = c.Written ? 21 : 95;
        for (const char* nv : {"nviPrimeValue", "nviSecValue", "nvoSwSwitch"}) {
            EXPECT_EQ(TypeOf("Controller 1", "Channel 1", nv), type) << nv;
        }
        EXPECT_EQ(Get("Controller 1", "Channel 1", "ShortHoldTime") == held, c.Written);
        EXPECT_EQ(decl::gblnParametersChanged, !c.Written);
        EXPECT_EQ(Logged(kCancelled), c.TypesRefused);
        EXPECT_EQ(RedLines().empty(), c.Written);
        EXPECT_TRUE(Logged(kTypesHeading));
        EXPECT_TRUE(window->Enabled());
        EXPECT_EQ(ui->MousePointer(), forms::pointer::Default);
        EXPECT_EQ(window->VQButtonLine->StatusText(), "Ready.");
        EXPECT_FALSE(decl::gobjSystem->WriteBracketOpen());
        lns::ClearFaults(*device);
    }
}

TEST_F(SwitchWriteTest, RadioReceiverWritesItsOutputTypeAndItsInputWhereItHasOne) {
    struct Case {
        const char* Object;
        std::vector<std::string> Lines;  // from the heading on
    };
    const Case cases[] = {
        {kRadioOutputOnly, {kTypesHeading, "    - nvoValue", "  The following config properties"}},
        {kRadio, {kTypesHeading, "    - nvoValue", "    - nviValue", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Object);
        Restart();
        Open(13, c.Object);
        ASSERT_TRUE(window->IsLoaded());
        auto& points = *decl::gobjMonitoring->MonitorPoints();
        const int16_t output = points.GetMonitorPointByName("nvoValue")->NetworkVariable()->TypeId();
        OfferType(19, output);
        if (points.GetMonitorPointByName("nviValue")->Available()) {
            OfferType(22, points.GetMonitorPointByName("nviValue")->NetworkVariable()->TypeId());
            OfferOwnChoice("InputUse");
        }
        window->VqLogBox->Clear();
        EXPECT_TRUE(Configuration().WriteParameters());
        const auto lines = LogLines();
        const auto heading = std::find(lines.begin(), lines.end(), kTypesHeading);
        ASSERT_NE(heading, lines.end());
        for (size_t i = 0; i < c.Lines.size(); ++i) {
            ASSERT_LT(static_cast<size_t>(heading - lines.begin()) + i, lines.size());
            EXPECT_EQ(heading[static_cast<std::ptrdiff_t>(i)].rfind(c.Lines[i], 0), 0u) << i << ": " << heading[static_cast<std::ptrdiff_t>(i)];
        }
        EXPECT_TRUE(RedLines().empty());
    }
}

TEST_F(SwitchWriteTest, APlainSwitchWritesItsPropertiesWithoutTypes) {
    Open(13);
    const std::string held = WindowHoldTime();
    Set("Switch 1", "Switch", "ShortHoldTime", held == "0\t77" ? "0\t78" : "0\t77");
    window->VqLogBox->Clear();
    EXPECT_TRUE(Configuration().WriteParameters());
    EXPECT_EQ(Get("Switch 1", "Switch", "ShortHoldTime"), held);
    EXPECT_FALSE(Logged(kTypesHeading));
    EXPECT_TRUE(RedLines().empty());
}

TEST_F(SwitchWriteTest, MarkedListsAndInvalidValuesKeepTheSetFromTheDevice) {
    struct Case {
        const char* Object;
        int16_t RedList;  // -1: none
        bool BadType;     // a channel's type list without a choice
        bool Passes;
    };
    const Case cases[] = {
        {kPlain, -1, false, true},       {kPlain, 1, false, false},      {kPlain, 2, false, false},
        {kPlain, 13, false, true},       {kTwoButton, 13, false, false}, {kTwoButton, 1, false, true},
        {kChannel, -1, false, true},     {kChannel, -1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Object) + " list " + std::to_string(c.RedList));
        Restart();
        Open(13, c.Object);
        ASSERT_TRUE(window->IsLoaded());
        if (std::string(c.Object) == kChannel) {
            OfferChannelTypes(95);
            if (c.BadType) {
                window->mblnNoEvents = true;
                window->Item<forms::ComboBox>("ComboBox", 17).SetListIndex(-1);
                window->mblnNoEvents = false;
            }
        }
        if (c.RedList >= 0) window->Item<forms::ComboBox>("ComboBox", c.RedList).SetForeColor(forms::color::Red);
        ui->MessageBoxes.clear();
        EXPECT_EQ(Configuration().checkValues(), c.Passes);
        EXPECT_EQ(ui->MessageBoxes.size(), c.Passes ? 0u : 1u);
        if (!c.Passes) {
            EXPECT_EQ(ui->MessageBoxes[0].Icon(), forms::msgbox::Critical);
            EXPECT_FALSE(Configuration().WriteParameters());
        }
    }
    // An invalid text value.
    Restart();
    Open(13);
    auto hold = Configuration().Parameters()->TextBoxParameterByName("ShortHoldTime");
    hold->SetValueCalc(hold->RangeMax() + 1);
    ui->MessageBoxes.clear();
    EXPECT_FALSE(Configuration().checkValues());
}

// OK whose write does not go through (a value the check refuses, a device that refuses the
// property) keeps the window with the edits, without asking to quit; a write that goes through
// closes it.
TEST_F(SwitchWriteTest, OkKeepsTheWindowAndItsEditsWhenTheWriteDoesNotGoThrough) {
    enum class Write { Refused, DeviceFails, GoesThrough };
    for (const Write write : {Write::Refused, Write::DeviceFails, Write::GoesThrough}) {
        SCOPED_TRACE(static_cast<int>(write));
        Restart();
        Open(13);
        ASSERT_TRUE(window->IsLoaded());
        auto hold = Configuration().Parameters()->TextBoxParameterByName("ShortHoldTime");
        hold->SetValueCalc(write == Write::Refused ? hold->RangeMax() + 1 : hold->ValueCalc() + 1);
        window->ParametersEdited();
        const float typed = hold->ValueCalc();
        if (write == Write::DeviceFails) lns::InjectFault(*Device("Switch 1"), {lns::FaultKind::CpWrite, "", 0});
        ui->MessageBoxes.clear();
        window->VQButtonLine->UserOK();
        const bool asked = std::any_of(ui->MessageBoxes.begin(), ui->MessageBoxes.end(), [](const auto& box) {
            return box.Prompt == M_Resources::gLoadResString(1428, 3);
        });
        EXPECT_FALSE(asked);
        if (write == Write::GoesThrough) {
            EXPECT_FALSE(window->IsLoaded());
            continue;
        }
        EXPECT_TRUE(window->IsLoaded());
        EXPECT_TRUE(window->Visible());
        EXPECT_TRUE(decl::gblnParametersChanged);
        EXPECT_FLOAT_EQ(hold->ValueCalc(), typed);
        lns::ClearFaults(*Device("Switch 1"));
    }
}

// A template marked both as a channel and as a radio receiver shows the channel's type lists: the
// receiver's list it does not show cannot refuse the write, so a refusal is the values' and is
// told once, opening included.
TEST_F(SwitchWriteTest, ARefusedWriteTellsItOnce) {
    struct Case {
        const char* Name;
        const char* Object;
        bool AlsoReceiver;  // the channel's template marked as a radio receiver too
        bool ReceiverInput;  // and the receiver's input variable found on the channel
        bool Ok;             // OK, else Apply
    };
    const Case cases[] = {
        {"plain, OK", kPlain, false, false, true},
        {"channel, OK", kChannel, false, false, true},
        {"channel and receiver, OK", kChannel, true, false, true},
        {"channel and receiver with an input, OK", kChannel, true, true, true},
        {"channel and receiver with an input, Apply", kChannel, true, true, false},
    };
    const std::string refused = M_Resources::gLoadResString(1420, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Restart();
        if (c.AlsoReceiver) SetIni("TORVA Switch CPs 1.0 :SwitchQD16_1_A", "RadioReceiver", "1");
        if (c.ReceiverInput) SetIni("TORVA Switch NVs 1.0 :DeviceTemplate_3", "nviValue", "3");
        Open(13, c.Object);
        ASSERT_TRUE(window->IsLoaded());
        ASSERT_EQ(Configuration().IsQD16() && Configuration().IsRadioReceiver(), c.AlsoReceiver);
        auto hold = Configuration().Parameters()->TextBoxParameterByName("ShortHoldTime");
        ASSERT_TRUE(hold->Available());
        hold->SetValueCalc(hold->RangeMax() + 1);
        window->ParametersEdited();
        if (c.Ok) {
            ui->AnswerMessageBox(forms::MsgBoxResult::OK);
            window->VQButtonLine->UserOK();
        } else {
            window->VQButtonLine->UserApply();
        }
        const auto told = std::count_if(ui->MessageBoxes.begin(), ui->MessageBoxes.end(),
                                        [&](const forms::MessageBoxRequest& box) { return box.Prompt.rfind(refused, 0) == 0; });
        EXPECT_EQ(told, 1);
        EXPECT_TRUE(window->IsLoaded());
    }
}

// The multi-device window as a user who takes every object it offers.
class CopyingConfiguration : public SwitchConfiguration {
public:
    using SwitchConfiguration::SwitchConfiguration;
    std::vector<std::string> offered;
    bool choose = true;

protected:

    std::shared_ptr<MultiDeviceWindow> CreateMultiDeviceWindow() override {
        auto window = std::make_shared<MultiDeviceWindow>();
        window->SearchCompleted.Connect([w = window.get(), this] {
            for (const auto& object : w->Offered()) {
                const auto device = std::dynamic_pointer_cast<lns::AppDevice>(object->Parent()->Parent()->Parent());
                offered.push_back((device ? device->Name() : std::string()) + "\\" + object->Name());
            }
            if (choose) {
                for (int32_t at = 1; at <= w->lvwObjects->ItemCount(); ++at) w->lvwObjects->Item(at).SetChecked(true);
            }
            forms::Post([w] { w->cmdOK->UserClick(); });
        });
        return window;
    }
};

class SwitchCopyTest : public SwitchWriteTest {
protected:
    std::shared_ptr<CopyingConfiguration> Copying() {
        auto copying = std::make_shared<CopyingConfiguration>(window);
        window->mblnNoEvents = true;
        copying->FetchCPs();
        copying->ReadSettings();
        window->mblnNoEvents = false;
        decl::gobjConfiguration = copying;
        window->SetControls();
        return copying;
    }
};

TEST_F(SwitchCopyTest, ChannelsOfTheSameProfileAndSwitchTypeTakeTheSetAndTheTypes) {
    MakeNetwork(  // Controller 2 is the demo's
        "device \"Controller 3\" template=SwitchQD16 subsystem=Building.Floor1 channel=Channel1 "
        "neuron=0500C5A1B2E2 subnet=1 node=92\n"
        "device \"Controller 4\" template=SwitchQD16 subsystem=Building.Floor1 channel=Channel1 "
        "neuron=0500C5A1B2E3 subnet=1 node=93\n"
        "device \"Controller 5\" template=SwitchQD16 subsystem=Building.Floor1 channel=Channel1 "
        "neuron=0500C5A1B2E4 subnet=1 node=94\n");
    Set("Controller 5", "Channel 1", "SwitchType", "0");  // another switch type: not offered
    lns::InjectFault(*Device("Controller 3"), {lns::FaultKind::TypeChange, "nvoSwSwitch", 0});
    Open(13, kChannel);
    ASSERT_TRUE(window->IsLoaded());
    auto copying = Copying();
    OfferChannelTypes(21);
    Set("Controller 2", "Channel 1", "SwitchMap", "1\t2");
    Set("Controller 3", "Channel 1", "ShortHoldTime", "0\t9");
    Set("Controller 4", "Channel 1", "ShortHoldTime", "0\t9");
    decl::gblnParametersChanged = true;
    window->VqLogBox->Clear();

    window->SpreadParameters();

    EXPECT_EQ(copying->offered, (std::vector<std::string>{"Controller 2\\Channel 1", "Controller 3\\Channel 1",
                                                          "Controller 4\\Channel 1"}));
    for (const char* target : {"Controller 2", "Controller 4"}) {
        EXPECT_EQ(TypeOf(target, "Channel 1", "nviPrimeValue"), 21) << target;
        EXPECT_EQ(TypeOf(target, "Channel 1", "nvoSwSwitch"), 21) << target;
    }
    EXPECT_EQ(Get("Controller 4", "Channel 1", "ShortHoldTime"), WindowHoldTime());
    // The refused output type takes the target's other types and properties back.
    EXPECT_EQ(TypeOf("Controller 3", "Channel 1", "nviPrimeValue"), 95);
    EXPECT_EQ(Get("Controller 3", "Channel 1", "ShortHoldTime"), "0\t9");
    EXPECT_TRUE(Logged(kTargetCancelled));
    // The push-button assignment stays the target's, and the own one is written again later.
    EXPECT_EQ(Get("Controller 2", "Channel 1", "SwitchMap"), "1\t2");
    EXPECT_FALSE(Configuration().Parameters()->ComboBoxParameterByName("SwitchMap_1")->DontWriteToLns());
    EXPECT_FALSE(Configuration().Parameters()->ComboBoxParameterByName("SwitchMap_2")->DontWriteToLns());
    // The own device: untouched, its changes still pending.
    EXPECT_EQ(TypeOf("Controller 1", "Channel 1", "nviPrimeValue"), 95);
    EXPECT_TRUE(decl::gblnParametersChanged);
    EXPECT_EQ(window->VQButtonLine->StatusText(), "Ready.");
    EXPECT_FALSE(decl::gobjSystem->WriteBracketOpen());
}

TEST_F(SwitchCopyTest, NoTargetChosenWritesAndLogsNothing) {
    Open(13);
    auto copying = Copying();
    copying->choose = false;
    window->VqLogBox->Clear();
    window->SpreadParameters();
    EXPECT_TRUE(LogLines().empty());
    EXPECT_EQ(window->VQButtonLine->StatusText(), "Ready.");
    EXPECT_EQ(ui->MousePointer(), forms::pointer::Default);
    EXPECT_FALSE(decl::gobjSystem->WriteBracketOpen());
}

}  // namespace
