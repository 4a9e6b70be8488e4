#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/lns/collection.h"
#include "platform/lns/db_object.h"

namespace lns {

// Device states answered by State().
namespace device_state {
inline constexpr int16_t Unconfigured = 2;
inline constexpr int16_t Applicationless = 3;
inline constexpr int16_t ConfiguredOnline = 4;
inline constexpr int16_t ConfiguredHardOffline = 6;
inline constexpr int16_t ConfiguredSoftOffline = 12;
inline constexpr int16_t ConfiguredBypassed = 140;
}  // namespace device_state

// A simulated application device. A device that does not answer fails its test, its state and
// every read or write of its values with err::NotAnswering.
class AppDevice : public DbObject {
public:
    AppDevice(std::shared_ptr<NetworkDb> db, int64_t id) : DbObject(std::move(db), id) {}

    int16_t ClassId() const override { return class_id::AppDevice; }
    LnsObjectRef Parent() const override;  // the devices of its first subsystem

    std::string Name() const;
    // A number that names the device within its network, the same on every handle of it, so
    // that a caller can tell whether two handles are the same device.
    int32_t Handle() const { return static_cast<int32_t>(id_); }
    std::string ProgramId() const;
    std::shared_ptr<lns::DeviceTemplate> DeviceTemplate() const;
    std::shared_ptr<lns::DeviceInterface> Interface() const;
    std::shared_ptr<lns::Subsystems> Subsystems() const;
    std::shared_ptr<lns::Extensions> Extensions() const;

    // The device test; 4 is the option the callers pass. Raises when the device does not answer
    // or a test failure was injected.
    void Test(int32_t options);
    int16_t State() const;
    std::string NeuronId() const;  // 12 hex digits, empty when none was assigned
    int32_t SubnetId() const;
    int32_t NodeId() const;
    std::shared_ptr<lns::Channel> Channel() const;
    std::shared_ptr<lns::DetailInfo> DetailInfo() const;

    // Loading an application image, in two steps. An image is a text file whose first line is
    // "TORVA-IMAGE 1", followed by "ProgramId <16 hex digits>" and optionally
    // "Template <name>". Failures raise the numbers of lns::err (NotAnImage, NeuronIdNotSet,
    // NetworkOffNet, ImageProgramIdMismatch, ImageTemplateMismatch, NotAnswering, or the
    // number of an injected failure).
    // Only a regular file of at most 64 short lines is read. The device is applicationless
    // from the first step until the second one (whose failures an "image-finish" fault
    // injects) ends the load; CancelApplicationLoad gives it back the state it had before the
    // load and does nothing when no load is open.
    void LoadApplicationImage(const std::filesystem::path& file);
    void FinishApplicationLoad();
    void CancelApplicationLoad();

protected:
    const LateBoundTable& LateBound() const override;
};

// What a device or a device template offers: its LonMark objects, network variables and its
// own configuration properties.
class DeviceInterface : public DbObject {
public:
    // owner_class is class_id::AppDevice or class_id::DeviceTemplate.
    DeviceInterface(std::shared_ptr<NetworkDb> db, int16_t owner_class, int64_t owner_id)
        : DbObject(std::move(db), owner_id), owner_class_(owner_class) {}

    int16_t ClassId() const override { return class_id::Interface; }
    LnsObjectRef Parent() const override;  // the device or the template

    std::shared_ptr<lns::LonMarkObjects> LonMarkObjects() const;
    // Every network variable of the owner, in index order.
    std::shared_ptr<lns::NetworkVariables> NetworkVariables() const;
    // The properties of the owner itself (not of an object or a variable).
    std::shared_ptr<lns::ConfigProperties> ConfigProperties() const;
    // The properties of all the owner's variables, in one listing: by variable (each
    // property's Row().nv_id), then by index.
    std::shared_ptr<lns::ConfigProperties> VariableConfigProperties() const;

    int16_t OwnerClass() const { return owner_class_; }

private:
    int16_t owner_class_;

protected:
    const LateBoundTable& LateBound() const override;
};

class Channel : public DbObject {
public:
    Channel(std::shared_ptr<NetworkDb> db, int64_t device_id) : DbObject(std::move(db), device_id) {}
    int16_t ClassId() const override { return class_id::Channel; }
    LnsObjectRef Parent() const override;  // the device
    std::string Name() const;

protected:
    const LateBoundTable& LateBound() const override;
};

// Details a device reports about itself.
class DetailInfo : public DbObject {
public:
    DetailInfo(std::shared_ptr<NetworkDb> db, int64_t device_id)
        : DbObject(std::move(db), device_id) {}
    int16_t ClassId() const override { return class_id::DetailInfo; }
    LnsObjectRef Parent() const override;  // the device
    // The firmware version; raises when the device does not answer.
    int32_t VersionNumber() const;

protected:
    const LateBoundTable& LateBound() const override;
};

}  // namespace lns
