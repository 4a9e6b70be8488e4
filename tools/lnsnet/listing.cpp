#include "tools/lnsnet/listing.h"

#include "libs/utilities/LnsPathParser.h"
#include "platform/lns/network_db.h"
#include "platform/lns/simulation.h"

namespace lnsnet {

namespace {

std::string Tabs(std::string text) {
    for (auto& c : text) {
        if (c == '\t') c = ' ';
    }
    return text;
}

// "VALUE (raw BYTES)", or once the reason why the value cannot be read: the device may not
// answer, or a failure may be injected.
template <class F, class G>
std::string ValueAndRaw(F&& value, G&& raw) {
    try {
        const std::string shown = Tabs(value());
        return shown + " (raw " + Tabs(raw()) + ")";
    } catch (const runtime::AutomationError& e) {
        return "<" + e.Description + ">";
    }
}

void ListCps(lns::ConfigProperties& cps, const std::string& indent, std::ostream& out) {
    for (const auto& cp : cps.All()) {
        out << indent << "cp " << cp->Name() << " [" << cp->Index() << "] scope " << cp->TypeScope()
            << " type " << cp->TypeIndex() << ", " << cp->Dimension() << " x " << cp->ElementLength()
            << " bytes, " << cp->FormatSpec() << " = "
            << ValueAndRaw([&] { return cp->Value(); },
                           [&] {
                               cp->SetFormatSpec("RAW");
                               return cp->Value();
                           })
            << "\n";
    }
}

void ListNvs(const std::vector<std::shared_ptr<lns::NetworkVariable>>& nvs, const std::string& indent,
             std::ostream& out) {
    for (const auto& nv : nvs) {
        out << indent << "nv " << nv->Name() << " [" << nv->Index() << "] type " << nv->TypeId()
            << (nv->ChangeableType() ? " changeable" : "") << ", " << nv->Length() << " bytes, "
            << nv->FormatSpec() << " = "
            << ValueAndRaw([&] { return nv->Value(); }, [&] { return nv->RawValue(); });
        if (nv->MonitorTag() != 0) {
            out << " monitored tag " << nv->MonitorTag() << " poll " << nv->PollInterval();
        }
        out << "\n";
        auto cps = nv->ConfigProperties();
        ListCps(*cps, indent + "  ", out);
    }
}

void ListDevice(lns::Network& network, lns::System& system, lns::Subsystem& subsystem,
                lns::AppDevice& device, std::ostream& out) {
    out << "  device \"" << device.Name() << "\" program " << device.ProgramId() << " template "
        << device.DeviceTemplate()->Name() << " neuron " << device.NeuronId() << " subnet/node "
        << device.SubnetId() << "/" << device.NodeId()
        << (lns::IsAnswering(device) ? " answering" : " NOT ANSWERING") << "\n";
    for (const auto& fault : lns::Faults(device)) {
        out << "    fault " << lns::FaultKindName(fault.kind)
            << (fault.object.empty() ? "" : " " + fault.object);
        if (fault.error) out << " error " << fault.error;
        out << "\n";
    }
    auto iface = device.Interface();
    auto own_cps = iface->ConfigProperties();
    ListCps(*own_cps, "    ", out);
    // The device's own variables; those of its objects follow with their object.
    std::vector<std::shared_ptr<lns::NetworkVariable>> own_nvs;
    for (const auto& nv : iface->NetworkVariables()->All()) {
        if (nv->Parent()->Parent()->ClassId() == lns::class_id::Interface) own_nvs.push_back(nv);
    }
    ListNvs(own_nvs, "    ", out);
    const LnsPathParser paths;
    for (const auto& lmo : iface->LonMarkObjects()->All()) {
        out << "    object \"" << lmo->Name() << "\" index " << lmo->Index() << " path "
            << paths.JoinObjectPath(network.Name(), system.Name(),
                                    subsystem.Path().substr(system.Name().size() + 1),
                                    device.Name(), lmo->Name())
            << "\n";
        auto cps = lmo->ConfigProperties();
        ListCps(*cps, "      ", out);
        ListNvs(lmo->NetworkVariables()->All(), "      ", out);
    }
}

void ListSubsystems(lns::Network& network, lns::System& system, lns::Subsystems& subsystems,
                    std::ostream& out) {
    for (const auto& sub : subsystems.All()) {
        out << "subsystem " << sub->Path() << "\n";
        for (const auto& device : sub->AppDevices()->All()) {
            ListDevice(network, system, *sub, *device, out);
        }
        auto nested = sub->Subsystems();
        ListSubsystems(network, system, *nested, out);
    }
}

}  // namespace

void ListNetwork(lns::Network& network, std::ostream& out) {
    // One snapshot for the whole listing: every value comes from one committed state of the
    // network, however many programs commit meanwhile, and the read lock is taken once.
    lns::ReadSet read(*network.Db());
    auto system = network.Systems()->Item(1);
    out << "network " << network.Name() << (network.OnNet() ? "" : " (off-net)") << " system "
        << system->Name() << " domain " << system->DomainId() << "\n";
    for (const auto& t : system->TemplateLibrary()->DeviceTemplates()->All()) {
        out << "template " << t->Name() << " program " << t->ProgramId() << "\n";
    }
    auto subsystems = system->Subsystems();
    ListSubsystems(network, *system, *subsystems, out);
}

}  // namespace lnsnet
