#include "tools/lnsnet/listing.h"

#include <algorithm>
#include <charconv>
#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "libs/utilities/LnsPathParser.h"
#include "platform/lns/network_db.h"
#include "platform/lns/simulation.h"

namespace lnsnet {

namespace {

// The listing's text, handed to the stream in large pieces: a network of thousands of devices
// lists millions of short pieces, and a stream call for each would cost more than reading them.
class Text {
  public:
    explicit Text(std::ostream& out) : out_(out) { text_.reserve(kPiece + kPiece / 4); }
    ~Text() { Flush(); }
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;

    Text& operator<<(std::string_view piece) {
        text_ += piece;
        return *this;
    }
    Text& operator<<(char c) {
        text_ += c;
        return *this;
    }
    template <std::integral N>
    Text& operator<<(N number) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        text_.append(digits, end);
        return *this;
    }
    // Ends a line; the text goes out once a piece is full.
    void EndLine() {
        text_ += '\n';
        if (text_.size() >= kPiece) Flush();
    }
    void Flush() {
        out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
        text_.clear();
    }

  private:
    static constexpr size_t kPiece = 16 * 1024;
    std::ostream& out_;
    std::string text_;
};

// A value's text with its tabs shown as blanks, so that a line stays one line of fields.
void AppendUntabbed(Text& text, std::string value) {
    for (auto& c : value) {
        if (c == '\t') c = ' ';
    }
    text << value;
}

// "VALUE (raw BYTES)", or once the reason why the value cannot be read: the device may not
// answer, or a failure may be injected.
template <class F, class G>
void ValueAndRaw(Text& text, F&& value, G&& raw) {
    std::string shown, bytes;
    try {
        shown = value();
        bytes = raw();
    } catch (const runtime::AutomationError& e) {
        text << '<' << e.Description << '>';
        return;
    }
    AppendUntabbed(text, std::move(shown));
    text << " (raw ";
    AppendUntabbed(text, std::move(bytes));
    text << ')';
}

using Cps = std::vector<std::shared_ptr<lns::ConfigProperty>>;
using Nvs = std::vector<std::shared_ptr<lns::NetworkVariable>>;

void ListCps(std::span<const std::shared_ptr<lns::ConfigProperty>> cps, std::string_view indent,
             Text& text) {
    for (const auto& cp : cps) {
        text << indent << "cp " << cp->Name() << " [" << cp->Index() << "] scope "
             << cp->TypeScope() << " type " << cp->TypeIndex() << ", " << cp->Dimension() << " x "
             << cp->ElementLength() << " bytes, " << cp->FormatSpec() << " = ";
        ValueAndRaw(text, [&] { return cp->Value(); },
                    [&] {
                        cp->SetFormatSpec("RAW");
                        return cp->Value();
                    });
        text.EndLine();
    }
}

// The properties of one variable among those of all a device's variables (listed by variable).
std::span<const std::shared_ptr<lns::ConfigProperty>> PropertiesOf(const Cps& nv_cps,
                                                                  int64_t nv_id) {
    const auto variable = [](const std::shared_ptr<lns::ConfigProperty>& cp) {
        return cp->Row().nv_id.value_or(0);
    };
    const auto first = std::ranges::lower_bound(nv_cps, nv_id, {}, variable);
    const auto end = std::ranges::upper_bound(first, nv_cps.end(), nv_id, {}, variable);
    return {first, end};
}

// The variables of the device that belong to `object` (none: the device's own), each with its
// properties.
void ListNvs(const Nvs& nvs, std::optional<int64_t> object, const Cps& nv_cps,
             std::string_view indent, std::string_view cp_indent, Text& text) {
    for (const auto& nv : nvs) {
        if (nv->ObjectRow() != object) continue;
        text << indent << "nv " << nv->Name() << " [" << nv->Index() << "] type " << nv->TypeId()
             << (nv->ChangeableType() ? " changeable" : "") << ", " << nv->Length() << " bytes, "
             << nv->FormatSpec() << " = ";
        ValueAndRaw(text, [&] { return nv->Value(); }, [&] { return nv->RawValue(); });
        text.EndLine();
        ListCps(PropertiesOf(nv_cps, nv->RowId()), cp_indent, text);
    }
}

// The names an object path of a subsystem's objects starts with, read once for the subsystem.
struct PathStart {
    std::string network, system, subsystem;
};

void ListDevice(const PathStart& where, lns::AppDevice& device, Text& text) {
    const std::string name = device.Name();
    text << "  device \"" << name << "\" program " << device.ProgramId() << " template "
         << device.DeviceTemplate()->Name() << " neuron " << device.NeuronId() << " subnet/node "
         << device.SubnetId() << '/' << device.NodeId()
         << (lns::IsAnswering(device) ? " answering" : " NOT ANSWERING");
    text.EndLine();
    for (const auto& fault : lns::Faults(device)) {
        text << "    fault " << lns::FaultKindName(fault.kind);
        if (!fault.object.empty()) text << ' ' << fault.object;
        if (fault.error) text << " error " << fault.error;
        text.EndLine();
    }
    auto iface = device.Interface();
    ListCps(iface->ConfigProperties()->All(), "    ", text);
    // The device's variables and their properties are listed once for the whole device; each
    // variable is shown with the object it belongs to, the device's own first.
    const Nvs nvs = iface->NetworkVariables()->All();
    const Cps nv_cps = nvs.empty() ? Cps() : iface->VariableConfigProperties()->All();
    ListNvs(nvs, std::nullopt, nv_cps, "    ", "      ", text);
    const LnsPathParser paths;
    for (const auto& lmo : iface->LonMarkObjects()->All()) {
        const std::string lmo_name = lmo->Name();
        text << "    object \"" << lmo_name << "\" index " << lmo->Index() << " path "
             << paths.JoinObjectPath(where.network, where.system, where.subsystem, name, lmo_name);
        text.EndLine();
        ListCps(lmo->ConfigProperties()->All(), "      ", text);
        ListNvs(nvs, lmo->RowId(), nv_cps, "      ", "        ", text);
    }
}

void ListSubsystems(PathStart& where, lns::Subsystems& subsystems, Text& text) {
    for (const auto& sub : subsystems.All()) {
        const std::string path = sub->Path();
        text << "subsystem " << path;
        text.EndLine();
        // The path without the system's name in front.
        where.subsystem = path.substr(where.system.size() + 1);
        for (const auto& device : sub->AppDevices()->All()) ListDevice(where, *device, text);
        auto nested = sub->Subsystems();
        ListSubsystems(where, *nested, text);
    }
}

}  // namespace

void ListNetwork(lns::Network& network, std::ostream& out) {
    // One snapshot for the whole listing: every value comes from one committed state of the
    // network, however many programs commit meanwhile, and the read lock is taken once.
    lns::ReadSet read(*network.Db());
    Text text(out);
    auto system = network.Systems()->Item(1);
    text << "network " << network.Name() << (network.OnNet() ? "" : " (off-net)") << " system "
         << system->Name() << " domain " << system->DomainId();
    text.EndLine();
    for (const auto& t : system->TemplateLibrary()->DeviceTemplates()->All()) {
        text << "template " << t->Name() << " program " << t->ProgramId();
        text.EndLine();
    }
    PathStart where{network.Name(), system->Name(), {}};
    auto subsystems = system->Subsystems();
    ListSubsystems(where, *subsystems, text);
}

}  // namespace lnsnet
