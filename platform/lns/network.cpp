/*
 * Gives the network, its systems, subsystems and template library as objects that read their data
 * from a shared NetworkDb by row id, querying on each call rather than keeping copies. Collections
 * are built fresh from the database plus the owner's class id and id. System hands transactions to
 * the database and keeps the write bracket flag on the shared NetworkDb, so every System object on
 * that database sees one bracket. Network has id 0 and reaches its server for its parent and when
 * closed.
 */
#include "platform/lns/network.h"

#include "platform/lns/component_app.h"
#include "platform/lns/extension.h"
#include "platform/lns/factory.h"
#include "platform/lns/object_server.h"

namespace lns {

Network::Network(std::shared_ptr<NetworkDb> db, std::shared_ptr<ObjectServer> server)
    : DbObject(std::move(db), 0), server_(std::move(server)) {}

LnsObjectRef Network::Parent() const {
    // A network made without a server has no parent.
    if (!server_) return nullptr;
    return server_->Networks();
}

std::string Network::Name() const { return db_->Name(); }

std::shared_ptr<lns::Systems> Network::Systems() const { return SystemCollection(db_); }

std::shared_ptr<lns::Extensions> Network::Extensions() const {
    return ExtensionCollection(db_, class_id::Network, 0);
}

bool Network::OnNet() const {
    auto& st = db_->Cached("SELECT value FROM meta WHERE key = 'onnet'");
    // A missing 'onnet' row counts as on-net; only a stored "0" makes the network off-net. The
    // reset lets the cached statement be reused.
    const bool on_net = !st.Step() || st.Text(0) != "0";
    st.Reset();
    return on_net;
}

void Network::SetOnNet(bool on_net) {
    // Inside the caller's transaction this runs under a savepoint, otherwise as its own committed
    // write; the upsert keeps one row for the key.
    db_->Write([&] {
        db_->Sql()
            .Prepare("INSERT INTO meta(key, value) VALUES('onnet', ?) "
                     "ON CONFLICT(key) DO UPDATE SET value = excluded.value")
            .Bind(1, on_net ? "1" : "0")
            .Run();
    });
}

void Network::Close() {
    // Only the server's record of the database is dropped; objects still holding db_ keep it
    // alive.
    if (server_) server_->ForgetNetworkDb(db_->Name());
}

LnsObjectRef System::Parent() const { return SystemCollection(db_); }

std::string System::Name() const {
    return QueryText(*db_, "SELECT name FROM systems WHERE id = ?", id_);
}

std::string System::DomainId() const {
    return QueryText(*db_, "SELECT domain_id FROM systems WHERE id = ?", id_);
}

std::shared_ptr<lns::Subsystems> System::Subsystems() const {
    return SubsystemCollection(db_, id_, std::nullopt);
}

std::shared_ptr<lns::TemplateLibrary> System::TemplateLibrary() const {
    return std::make_shared<lns::TemplateLibrary>(db_, id_);
}

std::shared_ptr<lns::ComponentApps> System::ComponentApps() const {
    return ComponentAppCollection(db_, class_id::System, id_);
}

std::shared_ptr<lns::Extensions> System::Extensions() const {
    return ExtensionCollection(db_, class_id::System, id_);
}

void System::StartTransaction() { db_->Begin(); }
void System::CommitTransaction() { db_->Commit(); }
void System::CancelTransaction() { db_->Cancel(); }
bool System::InTransaction() const { return db_->InTransaction(); }

void System::OpenWriteBracket(int32_t mode) {
    // The open check comes first, so a bad mode on an already open bracket reports NoWriteBracket;
    // the mode itself is not stored.
    if (db_->write_bracket) Fail(err::NoWriteBracket, "The write bracket is already open");
    if (mode < 0) Fail(err::BadValue, "Bad write bracket mode " + std::to_string(mode));
    db_->write_bracket = true;
}

void System::CloseWriteBracket() {
    if (!db_->write_bracket) Fail(err::NoWriteBracket, "The write bracket is not open");
    db_->write_bracket = false;
}

bool System::WriteBracketOpen() const { return db_->write_bracket; }

void System::PrepareMonitoring(int32_t options) {
    if (options != 0) Fail(err::BadValue, "Bad monitoring option " + std::to_string(options));
    // Monitoring needs no set-up beyond a network that is still there.
    QueryInt(*db_, "SELECT id FROM systems WHERE id = ?", id_);
}

LnsObjectRef Subsystem::Parent() const {
    // The parent is the collection of this subsystem's siblings: same system, same parent id, or
    // none for a top-level subsystem.
    const auto system = QueryInt(*db_, "SELECT system_id FROM subsystems WHERE id = ?", id_);
    const auto parent = QueryOptionalInt(*db_, "SELECT parent_id FROM subsystems WHERE id = ?", id_);
    return SubsystemCollection(db_, system, parent);
}

std::string Subsystem::Name() const {
    return QueryText(*db_, "SELECT name FROM subsystems WHERE id = ?", id_);
}

std::string Subsystem::Path() const {
    std::string path = Name();
    auto parent = QueryOptionalInt(*db_, "SELECT parent_id FROM subsystems WHERE id = ?", id_);
    // Walks up parent_id until a row with a null parent, prepending each name: "B" under "A" in
    // system "S" gives "S.A.B".
    while (parent) {
        path = QueryText(*db_, "SELECT name FROM subsystems WHERE id = ?", *parent) + "." + path;
        parent = QueryOptionalInt(*db_, "SELECT parent_id FROM subsystems WHERE id = ?", *parent);
    }
    const auto system = QueryInt(*db_, "SELECT system_id FROM subsystems WHERE id = ?", id_);
    return QueryText(*db_, "SELECT name FROM systems WHERE id = ?", system) + "." + path;
}

std::shared_ptr<lns::AppDevices> Subsystem::AppDevices() const {
    return DeviceCollection(db_, id_);
}

std::shared_ptr<lns::Subsystems> Subsystem::Subsystems() const {
    // The nested collection is this system's subsystems whose parent is this one.
    const auto system = QueryInt(*db_, "SELECT system_id FROM subsystems WHERE id = ?", id_);
    return SubsystemCollection(db_, system, id_);
}

// A template library's id_ is its system's id, so the parent System is built with the same id.
LnsObjectRef TemplateLibrary::Parent() const { return std::make_shared<System>(db_, id_); }

std::shared_ptr<lns::DeviceTemplates> TemplateLibrary::DeviceTemplates() const {
    return TemplateCollection(db_, id_);
}

}  // namespace lns
