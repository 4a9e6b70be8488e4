#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/lns/collection.h"
#include "platform/lns/object.h"
#include "platform/lns/server_catalog.h"

namespace lns {

// What the object server's monitor event carries: the variable's monitor tag, its value in the
// variable's current format and the variable itself.
using MonitorListener =
    std::function<void(int32_t tag, const std::string& value, const LnsObjectRef& object)>;
// A poll of a monitored variable that its device did not answer: the variable's monitor tag and
// the variable.
using MonitorFailureListener = std::function<void(int32_t tag, const LnsObjectRef& object)>;

// The object server: the entry to the networks of one folder of network databases (by default
// $TORVA_HOME/lns), and the source of the monitor events of the networks opened through it.
class ObjectServer : public LnsObject, public std::enable_shared_from_this<ObjectServer> {
public:
    // The folder defaults to NetworksFolder().
    static std::shared_ptr<ObjectServer> Create(std::filesystem::path folder = {});
    // The networks kept on a database server; raises the server's failure (none answers, the
    // login is refused, ...) as store::kStoreError in the user's words.
    static std::shared_ptr<ObjectServer> CreateOnServer(const pgstore::ServerAddress& server);
    bool OnServer() const { return catalog_ != nullptr; }
    ServerCatalog* Catalog() const { return catalog_.get(); }

    int16_t ClassId() const override { return class_id::ObjectServer; }
    LnsObjectRef Parent() const override { return nullptr; }

    // The version text (read at start as a probe).
    std::string Version() const;

    // Open and close the server; Networks() needs it open.
    void Open();
    void Close();
    bool IsOpen() const { return open_; }

    // Set when the server was opened for a remote client.
    bool RemoteFlag() const { return remote_; }
    void SetRemoteFlag(bool remote) { remote_ = remote; }

    std::shared_ptr<lns::Networks> Networks();
    // The component applications the server offers for every network.
    std::shared_ptr<lns::ComponentApps> ComponentApps();

    const std::filesystem::path& Folder() const { return folder_; }

    // Monitor events: listeners are called from PollMonitoring, on the caller's thread; `failed`
    // (may be empty) hears the polls that failed.
    int AddMonitorListener(MonitorListener listener, MonitorFailureListener failed = {});
    void RemoveMonitorListener(int id);

    // Delivers the monitor events that are due: for every monitored variable (tag not 0) of the
    // open networks whose poll interval has passed, an event when its value changed since the
    // last event (or at every interval when it does not report by exception). A variable with a
    // poll interval is read at each interval: a device that does not answer fails that read,
    // and the first answer after such a failure is delivered even when the value is the same.
    // A variable without one (interval 0) is watched for its changes only and never fails. The
    // program's event loop calls this when it is idle. Returns the number of events and
    // failures delivered.
    int PollMonitoring();

    // The database of an open network, opened on first use and shared by all its objects.
    std::shared_ptr<NetworkDb> OpenNetworkDb(std::string_view name, bool create);
    void ForgetNetworkDb(const std::string& name);

    // Makes the network `name` with its system, and whatever `fill` writes into it. The new
    // database is written beside the networks and then takes its place in one step, so that
    // after any failure or kill there is either no network or the whole one. A network of the
    // same name (letter case aside) is err::DuplicateName; with `replace` it is replaced
    // instead, unless another program holds it in a transaction (err::NetworkBusy). Other
    // programs that have the old one open fail at their next write.
    std::shared_ptr<NetworkDb> MakeNetworkDb(std::string_view name, bool replace,
                                             const std::function<void(NetworkDb&)>& fill);

private:
    explicit ObjectServer(std::filesystem::path folder);
    // The network MakeNetworkDb made, opened afresh.
    std::shared_ptr<NetworkDb> OpenMadeNetwork(std::string_view name);
    // A value, or a failed poll when `value` is empty.
    void Deliver(int32_t tag, const std::optional<std::string>& value, const LnsObjectRef& object);
    static void CollectMonitorEvents(
        const std::shared_ptr<NetworkDb>& db, int64_t now,
        const std::function<void(int32_t, std::optional<std::string>, int64_t)>& emit);

    std::filesystem::path folder_;
    std::shared_ptr<ServerCatalog> catalog_;
    bool open_ = false;
    bool remote_ = false;
    std::map<std::string, std::weak_ptr<NetworkDb>> open_networks_;
    std::shared_ptr<NetworkDb> server_db_;  // the server's own component applications
    struct Listeners {
        MonitorListener value;
        MonitorFailureListener failed;
    };
    std::map<int, Listeners> listeners_;
    int next_listener_ = 1;

protected:
    const LateBoundTable& LateBound() const override;
};

// The networks of a server, one per database file in its folder, in name order.
class Networks : public LnsObject {
public:
    explicit Networks(std::shared_ptr<ObjectServer> server) : server_(std::move(server)) {}

    int16_t ClassId() const override { return class_id::Networks; }
    LnsObjectRef Parent() const override { return server_; }

    int32_t Count() const;
    std::shared_ptr<Network> Item(int32_t position) const;
    // Opens the network of that name (letter case ignored); err::ObjectNotFound when absent.
    std::shared_ptr<Network> Item(std::string_view name) const;
    // Creates a new, empty network database with one system of the network's name.
    std::shared_ptr<Network> Add(std::string_view name);
    // The names of the networks in the folder.
    std::vector<std::string> Names() const;

private:
    std::shared_ptr<ObjectServer> server_;

protected:
    const LateBoundTable& LateBound() const override;
};

// $TORVA_HOME/lns, created when missing.
std::filesystem::path NetworksFolder();

// The file of a network inside a folder. Names become file names only through this mapping:
// an empty name, "." or "..", or a name with "/", "\", NUL or other control characters is
// refused (err::BadName); characters outside letters, digits, blank, "-", "_" and "." are
// written as %XX so that no two names share a file. A name whose file name would pass
// kMostFileNameBytes is refused as too long (err::BadName).
inline constexpr size_t kMostFileNameBytes = 200;
std::filesystem::path NetworkFile(const std::filesystem::path& folder, std::string_view name);

}  // namespace lns
