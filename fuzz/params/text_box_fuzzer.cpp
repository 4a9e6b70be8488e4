// What a user types into a number box and what a device holds are outside input. The text-box
// parameter must take any of it without an error: a value read from the device is shown, typed
// keys pass its filter, and leaving the box leaves a text inside the box's range, a value that
// follows that text, and no invalid mark on a box that validation accepted.
//
// Input: byte 0 chooses the standard type and the decimal separator, bytes 1 and 2 are the
// property's bytes on the device, byte 3 says whether the rest is typed key by key or pasted,
// the rest is the text.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"
#include "framework/params/cParamTextBox.h"
#include "framework/params/cParams.h"
#include "framework/params/resolution.h"
#include "platform/forms/form.h"
#include "platform/forms/scripted_ui.h"
#include "platform/forms/text_box.h"
#include "platform/forms/utf8.h"
#include "platform/lns/description.h"
#include "platform/lns/lns.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/errors.h"
#include "string_tables/params_texts.h"

namespace {

constexpr const char* kNetwork =
    "network domain=1A\n"
    "channel Main\n"
    "subsystem Site\n"
    "template Probe program=90000C50FF0000AA\n"
    "  object Probe index=0\n"
    "    cp Word size=2 value=0,0\n"
    "device Probe1 template=Probe subsystem=Site channel=Main\n";

constexpr eSnvtType kTypes[] = {unsigned_,     SNVT_angle_deg, SNVT_lev_cont,     SNVT_lev_percent,
                                SNVT_lux,      SNVT_speed,     SNVT_speed_mil,    SNVT_switch_Value,
                                SNVT_temp_p,   SNVT_time_min,  SNVT_time_sec,     Signed};

// The network is made once; every input gets a registry, a window and a parameter of its own.
struct Network {
    std::shared_ptr<lns::ObjectServer> server;
    std::shared_ptr<lns::ConfigProperty> cp;

    Network() {
        std::string home = "/tmp/torva-fuzz-params-XXXXXX";
        if (mkdtemp(home.data()) == nullptr) std::abort();
        setenv("TORVA_HOME", home.c_str(), 1);
        M_Resources::SetStringTables({&string_tables::params_texts(), &M_Resources::HostTexts()});
        forms::SetUi(std::make_shared<forms::ScriptedUi>());
        server = lns::ObjectServer::Create();
        server->Open();
        lns::CreateNetwork(*server, "Net", lns::ParseDescription(kNetwork));
        cp = server->Networks()->Item("Net")->Systems()->Item(1)->Subsystems()->Item("Site")
                 ->AppDevices()->Item("Probe1")->Interface()->LonMarkObjects()->Item("Probe")
                 ->ConfigProperties()->Item("Word");
        cp->SetFormatSpec("RAW");
    }
};

Network& Net() {
    static Network network;
    return network;
}

struct Window {
    std::shared_ptr<cParams> params = std::make_shared<cParams>();
    std::shared_ptr<forms::Form> form = std::make_shared<forms::Form>("frmMain");
    std::shared_ptr<forms::TextBox> box = form->Add<forms::TextBox>("TextBox", 0);
    std::shared_ptr<cParamTextBox> param;

    Window() {
        forms::TextBox* b = box.get();
        cParams* p = params.get();
        box->Change.Connect([p, b] { p->TextBox_Change_Event(*b); });
        box->KeyPress.Connect([p, b](forms::KeyAscii& key) { p->TextBox_KeyPress_Event(*b, key); });
        box->Validate.Connect([p, b](bool& cancel) { p->TextBox_Validate_Event(*b, cancel); });
        box->LostFocus.Connect([p, b] { p->TextBox_LostFocus_Event(*b); });
        param = params->AddTextBoxParameter("Box", box, Net().cp, "Word");
    }
};

void Check(bool condition) {
    if (!condition) std::abort();
}

// The smallest difference the box's number pattern shows ("0.00" shows hundredths).
double DisplayStep(const cParamTextBox& p) {
    const auto step = resolution::StepOf(p.Resolution());
    if (!step) std::abort();
    const auto point = step->Pattern.find('.');
    const size_t decimals = point == std::string_view::npos ? 0 : step->Pattern.size() - point - 1;
    return std::pow(10.0, -static_cast<double>(decimals));
}

// The value lies within half a shown step of the number shown: a value read at a finer
// resolution than the box shows keeps its stored value, and a typed number becomes the nearest
// whole raw value. The small allowance covers only the rounding of the Doubles compared here
// (129.55 x 200 is 25910.000000000004), never a drift of a raw unit.
bool FollowsTheText(int32_t value, double shown, const cParamTextBox& p) {
    const double scaled = shown * p.Factor();
    const double half_step = std::max(0.5, 0.5 * DisplayStep(p) * std::fabs(p.Factor()));
    const double rounding = 1e-9 * std::max(1.0, std::fabs(scaled));
    return std::fabs(static_cast<double>(value) - scaled) <= half_step + rounding;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    Network& net = Net();
    Window s;
    runtime::SetDecimalSeparator((data[0] & 0x80) ? ',' : '.');
    cParamTextBox& p = *s.param;
    try {
        p.SetSnvtType(kTypes[(data[0] & 0x7F) % (sizeof(kTypes) / sizeof(kTypes[0]))]);
        if (data[0] & 0x40) p.SetTextBoxRangeMin(p.RangeMin() + 1);
        net.cp->SetValue(std::to_string(data[1]) + "\t" + std::to_string(data[2]));
        p.ReadFromLns();

        const std::string text(reinterpret_cast<const char*>(data + 4), size - 4);
        if (data[3] & 1) {
            s.box->SetText(forms::utf8::Encode(forms::utf8::Decode(text)));
        } else {
            for (char32_t c : forms::utf8::Decode(text)) {
                forms::KeyAscii key = static_cast<forms::KeyAscii>(c);
                s.box->KeyPress(key);
                if (key != 0) s.box->DefaultKeyAction(key);
            }
        }
        bool cancel = false;
        s.box->Validate(cancel);
        s.box->LostFocus();
    } catch (const runtime::AutomationError&) {
        std::abort();  // neither typed text nor a device's bytes may raise
    }

    // The text left in the box lies in the box's range, and the value follows it.
    std::string readable = s.box->Text();
    for (char& c : readable) {
        if (c == ',') c = '.';
    }
    const double shown = runtime::Val(readable);
    Check(std::isfinite(shown));
    // The limits are Singles and a limit the box shows is a Single's text, so the comparison is
    // made in Singles: the decimal text of a Single can lie a hair beyond it as a Double.
    const float shown_single = resolution::ToSingle(shown);
    Check(shown_single >= p.TextBoxRangeMin() - p.MinStep() &&
          shown_single <= p.TextBoxRangeMax() + p.MinStep());
    Check(FollowsTheText(p.Value(), shown, p));
    Check(s.box->ForeColor() != 255u);
    return 0;
}
