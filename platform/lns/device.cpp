/*
 * Implements the simulated device objects over the network database: each accessor reads one
 * column of the device's `devices` row, or a join from it, by `id_`, and the child objects
 * (interface, channel, detail info) share the same database handle and device id. Loading an
 * application image is a two-call protocol whose only shared state is the `loading` column.
 * `LoadApplicationImage` checks the file and the device, stores the prior state and file path
 * there, and marks the device applicationless. `FinishApplicationLoad` then clears it and sets
 * configured-online, while `CancelApplicationLoad` restores the stored state.
 */
#include "platform/lns/device.h"

#include <fstream>
#include <optional>

#include "platform/lns/device_template.h"
#include "platform/lns/extension.h"
#include "platform/lns/factory.h"
#include "platform/lns/network.h"
#include "platform/lns/simulation.h"

namespace lns {

LnsObjectRef AppDevice::Parent() const {
    // The statement is cached and shared, so it picks the lowest `subsystem_id` and reads the
    // column before resetting.
    auto& st = db_->Cached(
        "SELECT subsystem_id FROM device_subsystems WHERE device_id = ? ORDER BY subsystem_id "
        "LIMIT 1");
    st.Bind(1, id_);
    const bool found = st.Step();
    const int64_t subsystem = found ? st.Int(0) : 0;
    // Reset on both paths, so the cached statement can be bound again on the next call.
    st.Reset();
    // A device in no subsystem has no parent.
    if (!found) return nullptr;
    return DeviceCollection(db_, subsystem);
}

std::string AppDevice::Name() const {
    return QueryText(*db_, "SELECT name FROM devices WHERE id = ?", id_);
}

std::string AppDevice::ProgramId() const {
    return QueryText(*db_,
                     "SELECT t.program_id FROM devices d JOIN templates t ON t.id = d.template_id "
                     "WHERE d.id = ?",
                     id_);
}

std::shared_ptr<lns::DeviceTemplate> AppDevice::DeviceTemplate() const {
    return std::make_shared<lns::DeviceTemplate>(
        db_, QueryInt(*db_, "SELECT template_id FROM devices WHERE id = ?", id_));
}

std::shared_ptr<lns::DeviceInterface> AppDevice::Interface() const {
    return std::make_shared<DeviceInterface>(db_, class_id::AppDevice, id_);
}

std::shared_ptr<lns::Subsystems> AppDevice::Subsystems() const {
    return DeviceSubsystemCollection(db_, id_);
}

std::shared_ptr<lns::Extensions> AppDevice::Extensions() const {
    return ExtensionCollection(db_, class_id::AppDevice, id_);
}

void AppDevice::Test(int32_t options) {
    // Negative options are refused; any other value only checks that the device answers.
    if (options < 0) Fail(err::BadValue, "Bad device test option " + std::to_string(options));
    db_->CheckAnswering(id_);
}

int16_t AppDevice::State() const {
    // The answering check comes first, so a silent device raises instead of reporting its stored
    // state.
    db_->CheckAnswering(id_);
    return static_cast<int16_t>(QueryInt(*db_, "SELECT state FROM devices WHERE id = ?", id_));
}

std::string AppDevice::NeuronId() const {
    return QueryText(*db_, "SELECT neuron_id FROM devices WHERE id = ?", id_);
}

int32_t AppDevice::SubnetId() const {
    return static_cast<int32_t>(QueryInt(*db_, "SELECT subnet FROM devices WHERE id = ?", id_));
}

int32_t AppDevice::NodeId() const {
    return static_cast<int32_t>(QueryInt(*db_, "SELECT node FROM devices WHERE id = ?", id_));
}

std::shared_ptr<lns::Channel> AppDevice::Channel() const {
    // A null `channel_id` means no channel. The `Channel` is keyed by the device id, not the
    // channel id, so its `Name` joins back through `devices`.
    if (!QueryOptionalInt(*db_, "SELECT channel_id FROM devices WHERE id = ?", id_)) {
        Fail(err::ObjectNotFound, "The device \"" + Name() + "\" is on no channel");
    }
    return std::make_shared<lns::Channel>(db_, id_);
}

std::shared_ptr<lns::DetailInfo> AppDevice::DetailInfo() const {
    return std::make_shared<lns::DetailInfo>(db_, id_);
}

namespace {

struct Image {
    std::string program_id;
    std::string template_name;
};

// Image files are small texts; a longer line or file is not one, and is refused without
// reading it whole.
constexpr std::streamsize kMaxImageLine = 256;
constexpr int kMaxImageLines = 64;

// Returns true for a newline-ended line, and for a last line without a newline. Returns false at
// end of file with nothing read, and on a line longer than 256 characters. In that case the stream
// is not at eof, which `ReadImage` uses to tell the two apart.
bool ReadImageLine(std::istream& in, std::string& line) {
    line.clear();
    char c = 0;
    while (in.get(c)) {
        if (c == '\n') return true;
        if (static_cast<std::streamsize>(line.size()) >= kMaxImageLine) return false;
        line.push_back(c);
    }
    return !line.empty();
}

// Reads an application image; err::NotAnImage for anything that is not one.
Image ReadImage(const std::filesystem::path& file) {
    const auto refuse = [&](const std::string& why) {
        Fail(err::NotAnImage, "\"" + file.string() + "\" " + why);
    };
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) refuse("is not an application image file");
    std::ifstream in(file, std::ios::binary);
    std::string line;
    // The header is compared before any CR is stripped, so a CRLF file's header is accepted with
    // its trailing `\r`.
    if (!in || !ReadImageLine(in, line) || (line != "TORVA-IMAGE 1" && line != "TORVA-IMAGE 1\r")) {
        refuse("is not an application image");
    }
    Image image;
    // `n` counts lines after the header, so 64 body lines are read and a 65th raises. Unknown
    // lines are skipped, and a repeated key keeps its last value. 10 and 9 are the lengths of the
    // two prefixes.
    for (int n = 0; ReadImageLine(in, line); ++n) {
        if (n >= kMaxImageLines) refuse("is too long for an application image");
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("ProgramId ", 0) == 0) image.program_id = line.substr(10);
        else if (line.rfind("Template ", 0) == 0) image.template_name = line.substr(9);
    }
    // The loop ends either at end of file or on an overlong line; only the latter leaves eof
    // unset.
    if (!in.eof()) refuse("has a line too long for an application image");
    if (image.program_id.empty()) refuse("names no program id");
    return image;
}

// While a load is open, the devices row keeps the state from before it and the image, so
// that a load that fails half-way can give the device its state back.
struct PendingLoad {
    int16_t state_before = device_state::ConfiguredOnline;
    std::string file;
};

// For example, state 4 and file `/a.img` encode as `4\n/a.img`.
std::string EncodePending(const PendingLoad& load) {
    return std::to_string(load.state_before) + "\n" + load.file;
}

// No row or a null column means no load is open. A state that does not parse falls back to
// configured-online, and text without a newline is taken as the file alone.
std::optional<PendingLoad> PendingOf(NetworkDb& db, int64_t device_id) {
    auto st = db.Sql().Prepare("SELECT loading FROM devices WHERE id = ?");
    st.Bind(1, device_id);
    if (!st.Step() || st.IsNull(0)) return std::nullopt;
    const std::string text = st.Text(0);
    PendingLoad load;
    const auto cut = text.find('\n');
    if (cut != std::string::npos) {
        try {
            load.state_before = static_cast<int16_t>(std::stoi(text.substr(0, cut)));
        } catch (const std::exception&) {
            load.state_before = device_state::ConfiguredOnline;
        }
        load.file = text.substr(cut + 1);
    } else {
        load.file = text;
    }
    return load;
}

void SetLoadState(NetworkDb& db, int64_t device_id, const std::optional<std::string>& loading,
                  int16_t state) {
    // Both columns change in one write, so the stored state and the pending load cannot disagree.
    db.Write([&] {
        auto st = db.Sql().Prepare("UPDATE devices SET loading = ?, state = ? WHERE id = ?");
        if (loading) st.Bind(1, *loading);
        else st.BindNull(1);
        st.Bind(2, static_cast<int64_t>(state)).Bind(3, device_id).Run();
    });
}

}  // namespace

void AppDevice::LoadApplicationImage(const std::filesystem::path& file) {
    // The file is checked before the network and the device, so a bad file fails with NotAnImage
    // even off-net.
    const Image image = ReadImage(file);
    if (!NetworkOf(db_)->OnNet()) Fail(err::NetworkOffNet, "The network is off-net");
    if (NeuronId().empty()) Fail(err::NeuronIdNotSet, "The device has no Neuron id");
    db_->CheckAnswering(id_);
    db_->CheckFault(id_, FaultKind::ImageLoad, "");
    const auto templ = DeviceTemplate();
    if (!EqualNoCase(image.program_id, templ->ProgramId())) {
        Fail(err::ImageProgramIdMismatch, "The image is for program id " + image.program_id);
    }
    if (!image.template_name.empty() && !EqualNoCase(image.template_name, templ->Name())) {
        Fail(err::ImageTemplateMismatch, "The image is for template " + image.template_name);
    }
    // A second load keeps the first load's saved state. For example, state 4 gives a first load of
    // `4\n...` with state 3, and reloading still saves 4, not 3.
    const auto open = PendingOf(*db_, id_);
    const int16_t before =
        open ? open->state_before
             : static_cast<int16_t>(QueryInt(*db_, "SELECT state FROM devices WHERE id = ?", id_));
    SetLoadState(*db_, id_, EncodePending({before, file.string()}),
                 device_state::Applicationless);
}

void AppDevice::FinishApplicationLoad() {
    db_->CheckAnswering(id_);
    // The injected fault is checked after the open-load check, so an injected failure leaves the
    // load open.
    if (!PendingOf(*db_, id_)) Fail(err::BadValue, "No application image is being loaded");
    db_->CheckFault(id_, FaultKind::ImageFinish, "");
    SetLoadState(*db_, id_, std::nullopt, device_state::ConfiguredOnline);
}

void AppDevice::CancelApplicationLoad() {
    const auto open = PendingOf(*db_, id_);
    // Cancelling with no open load does nothing.
    if (!open) return;
    SetLoadState(*db_, id_, std::nullopt, open->state_before);
}

LnsObjectRef DeviceInterface::Parent() const {
    return OwnerObject(db_, owner_class_, id_);
}

std::shared_ptr<lns::LonMarkObjects> DeviceInterface::LonMarkObjects() const {
    return LmoCollection(db_, owner_class_, id_);
}

std::shared_ptr<lns::NetworkVariables> DeviceInterface::NetworkVariables() const {
    return NvCollection(db_, owner_class_, id_, std::nullopt);
}

std::shared_ptr<lns::ConfigProperties> DeviceInterface::ConfigProperties() const {
    return CpCollection(db_, {owner_class_, id_, std::nullopt, std::nullopt});
}

std::shared_ptr<lns::ConfigProperties> DeviceInterface::VariableConfigProperties() const {
    return VariableCpCollection(db_, owner_class_, id_);
}

// A channel is keyed by its device's id, so its parent is that device.
LnsObjectRef Channel::Parent() const { return std::make_shared<AppDevice>(db_, id_); }

std::string Channel::Name() const {
    return QueryText(*db_,
                     "SELECT c.name FROM devices d JOIN channels c ON c.id = d.channel_id "
                     "WHERE d.id = ?",
                     id_);
}

LnsObjectRef DetailInfo::Parent() const { return std::make_shared<AppDevice>(db_, id_); }

int32_t DetailInfo::VersionNumber() const {
    // A device that does not answer raises before its firmware is read.
    db_->CheckAnswering(id_);
    return static_cast<int32_t>(QueryInt(*db_, "SELECT firmware FROM devices WHERE id = ?", id_));
}

}  // namespace lns
