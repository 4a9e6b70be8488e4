#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/lns/collection.h"
#include "platform/lns/db_object.h"

namespace lns {

// One network: one database file.
class Network : public DbObject {
public:
    Network(std::shared_ptr<NetworkDb> db, std::shared_ptr<ObjectServer> server);

    int16_t ClassId() const override { return class_id::Network; }
    LnsObjectRef Parent() const override;  // the server's networks

    std::string Name() const;
    std::shared_ptr<lns::Systems> Systems() const;  // item 1 is the system
    std::shared_ptr<lns::Extensions> Extensions() const;
    // An off-net network refuses to load application images into devices.
    bool OnNet() const;
    void SetOnNet(bool on_net);

    // Hands the database back; the objects taken from the network stay usable until released.
    void Close();

    const std::shared_ptr<ObjectServer>& Server() const { return server_; }

private:
    std::shared_ptr<ObjectServer> server_;

protected:
    const LateBoundTable& LateBound() const override;
};

// The system of a network: transactions, the write bracket, monitoring and the template library.
class System : public DbObject {
public:
    System(std::shared_ptr<NetworkDb> db, int64_t id) : DbObject(std::move(db), id) {}

    int16_t ClassId() const override { return class_id::System; }
    LnsObjectRef Parent() const override;  // the network's systems

    std::string Name() const;
    std::string DomainId() const;
    std::shared_ptr<lns::Subsystems> Subsystems() const;
    std::shared_ptr<lns::TemplateLibrary> TemplateLibrary() const;
    std::shared_ptr<lns::ComponentApps> ComponentApps() const;
    std::shared_ptr<lns::Extensions> Extensions() const;

    // A transaction is a database transaction: a second start while one is open raises
    // err::TransactionActive; commit and cancel without one raise err::NoTransaction.
    void StartTransaction();
    void CommitTransaction();
    void CancelTransaction();
    bool InTransaction() const;

    // The write bracket around a set of device writes (mode 100 is the one callers use).
    // Opening it twice or closing it unopened raises err::NoWriteBracket.
    void OpenWriteBracket(int32_t mode);
    void CloseWriteBracket();
    bool WriteBracketOpen() const;

    // Prepares the system for monitoring; 0 is the only option callers pass.
    void PrepareMonitoring(int32_t options);

protected:
    const LateBoundTable& LateBound() const override;
};

// A folder of devices; its path is the names from the system down, joined by ".".
class Subsystem : public DbObject {
public:
    Subsystem(std::shared_ptr<NetworkDb> db, int64_t id) : DbObject(std::move(db), id) {}

    int16_t ClassId() const override { return class_id::Subsystem; }
    LnsObjectRef Parent() const override;  // the subsystems collection it sits in

    std::string Name() const;
    std::string Path() const;
    std::shared_ptr<lns::AppDevices> AppDevices() const;
    std::shared_ptr<lns::Subsystems> Subsystems() const;  // the nested ones

protected:
    const LateBoundTable& LateBound() const override;
};

// The device templates of a system.
class TemplateLibrary : public DbObject {
public:
    TemplateLibrary(std::shared_ptr<NetworkDb> db, int64_t system_id)
        : DbObject(std::move(db), system_id) {}

    int16_t ClassId() const override { return class_id::TemplateLibrary; }
    LnsObjectRef Parent() const override;  // the system

    std::shared_ptr<lns::DeviceTemplates> DeviceTemplates() const;

protected:
    const LateBoundTable& LateBound() const override;
};

}  // namespace lns
