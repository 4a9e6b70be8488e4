#include "platform/lns/device.h"

#include <fstream>

#include "platform/lns/device_template.h"
#include "platform/lns/extension.h"
#include "platform/lns/factory.h"
#include "platform/lns/network.h"
#include "platform/lns/simulation.h"

namespace lns {

LnsObjectRef AppDevice::Parent() const {
    auto& st = db_->Cached(
        "SELECT subsystem_id FROM device_subsystems WHERE device_id = ? ORDER BY subsystem_id "
        "LIMIT 1");
    st.Bind(1, id_);
    const bool found = st.Step();
    const int64_t subsystem = found ? st.Int(0) : 0;
    st.Reset();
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
    if (options < 0) Fail(err::BadValue, "Bad device test option " + std::to_string(options));
    db_->CheckAnswering(id_);
}

int16_t AppDevice::State() const {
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

// Reads an application image; err::NotAnImage for anything that is not one.
Image ReadImage(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line) || (line != "TORVA-IMAGE 1" && line != "TORVA-IMAGE 1\r")) {
        Fail(err::NotAnImage, "\"" + file.string() + "\" is not an application image");
    }
    Image image;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("ProgramId ", 0) == 0) image.program_id = line.substr(10);
        else if (line.rfind("Template ", 0) == 0) image.template_name = line.substr(9);
    }
    if (image.program_id.empty()) {
        Fail(err::NotAnImage, "\"" + file.string() + "\" names no program id");
    }
    return image;
}

}  // namespace

void AppDevice::LoadApplicationImage(const std::filesystem::path& file) {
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
    db_->Write([&] {
        db_->Sql()
            .Prepare("UPDATE devices SET loading = ?, state = ? WHERE id = ?")
            .Bind(1, file.string())
            .Bind(2, static_cast<int64_t>(device_state::Applicationless))
            .Bind(3, id_)
            .Run();
    });
}

void AppDevice::FinishApplicationLoad() {
    db_->CheckAnswering(id_);
    auto st = db_->Sql().Prepare("SELECT loading FROM devices WHERE id = ?");
    st.Bind(1, id_);
    if (!st.Step() || st.IsNull(0)) Fail(err::BadValue, "No application image is being loaded");
    db_->Write([&] {
        db_->Sql()
            .Prepare("UPDATE devices SET loading = NULL, state = ? WHERE id = ?")
            .Bind(1, static_cast<int64_t>(device_state::ConfiguredOnline))
            .Bind(2, id_)
            .Run();
    });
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

LnsObjectRef Channel::Parent() const { return std::make_shared<AppDevice>(db_, id_); }

std::string Channel::Name() const {
    return QueryText(*db_,
                     "SELECT c.name FROM devices d JOIN channels c ON c.id = d.channel_id "
                     "WHERE d.id = ?",
                     id_);
}

LnsObjectRef DetailInfo::Parent() const { return std::make_shared<AppDevice>(db_, id_); }

int32_t DetailInfo::VersionNumber() const {
    db_->CheckAnswering(id_);
    return static_cast<int32_t>(QueryInt(*db_, "SELECT firmware FROM devices WHERE id = ?", id_));
}

}  // namespace lns
