#include "platform/lns/object_server.h"
#include "platform/lns/typed_format.h"

#include <algorithm>
#include <chrono>

#include "platform/files/folder_lock.h"
#include "platform/lns/component_app.h"
#include "platform/lns/factory.h"
#include "platform/lns/network.h"
#include "platform/lns/network_variable.h"
#include "platform/lns/simulation.h"
#include "platform/lns/text.h"
#include "platform/lns/value_format.h"
#include "platform/runtime/clock.h"
#include "platform/store/store.h"

namespace lns {

namespace {

constexpr std::string_view kNetworkExtension = ".network";
constexpr const char* kServerFile = "objectserver.db";
constexpr std::chrono::milliseconds kFolderWait{10'000};

bool KeptAsIs(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == ' ' || c == '-' || c == '_' || c == '.';
}

// The reverse of the file-name mapping; nullopt for a file that no name maps to.
std::optional<std::string> DecodeFileName(std::string_view stem) {
    std::string out;
    for (size_t i = 0; i < stem.size(); ++i) {
        if (stem[i] != '%') {
            out += stem[i];
            continue;
        }
        if (i + 2 >= stem.size()) return std::nullopt;
        int value = 0;
        for (size_t k = 1; k <= 2; ++k) {
            const char c = stem[i + k];
            value <<= 4;
            if (c >= '0' && c <= '9') value |= c - '0';
            else if (c >= 'A' && c <= 'F') value |= c - 'A' + 10;
            else return std::nullopt;
        }
        out += static_cast<char>(value);
        i += 2;
    }
    return out;
}

// The folder of network databases, made when missing; a folder that cannot be made (a file in
// its place, no permission) is an error of the server, not of the file system library.
void MakeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // Nearly always the folder is there already: one look at it is then enough.
    if (std::filesystem::is_directory(folder, error)) return;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error)) {
        Fail(err::NotOpen, "The networks folder " + folder.string() + " cannot be used");
    }
}

}  // namespace

std::filesystem::path NetworksFolder() {
    auto folder = store::TorvaHome() / "lns";
    MakeFolder(folder);
    return folder;
}

std::filesystem::path NetworkFile(const std::filesystem::path& folder, std::string_view name) {
    if (name.empty() || name == "." || name == "..") {
        Fail(err::BadName, "\"" + std::string(name) + "\" cannot name a network");
    }
    std::string file;
    for (char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') {
            Fail(err::BadName, "A network name cannot hold \"/\", \"\\\" or control characters");
        }
        if (KeptAsIs(c) && !(file.empty() && c == '.')) {
            file += ch;
        } else {
            static constexpr char kDigits[] = "0123456789ABCDEF";
            file += '%';
            file += kDigits[c >> 4];
            file += kDigits[c & 15];
        }
    }
    // Letters outside A-Z take three bytes each in the file name, so the limit is on the file.
    if (file.size() + kNetworkExtension.size() > kMostFileNameBytes) {
        Fail(err::BadName, "The network name \"" + std::string(name) +
                               "\" is too long; choose a shorter one");
    }
    return folder / (file + std::string(kNetworkExtension));
}

ObjectServer::ObjectServer(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::shared_ptr<ObjectServer> ObjectServer::Create(std::filesystem::path folder) {
    if (folder.empty()) {
        folder = NetworksFolder();
    } else {
        MakeFolder(folder);
    }
    return std::shared_ptr<ObjectServer>(new ObjectServer(std::move(folder)));
}

std::shared_ptr<ObjectServer> ObjectServer::CreateOnServer(const pgstore::ServerAddress& server) {
    auto created = std::shared_ptr<ObjectServer>(new ObjectServer({}));
    created->catalog_ = std::make_shared<ServerCatalog>(server);
    return created;
}

std::string ObjectServer::Version() const { return "Torva LNS 1.0.0"; }

void ObjectServer::Open() { open_ = true; }

void ObjectServer::Close() {
    open_ = false;
    open_networks_.clear();
    server_db_.reset();
}

std::shared_ptr<lns::Networks> ObjectServer::Networks() {
    if (!open_) Fail(err::NotOpen, "The object server is not open");
    return std::make_shared<lns::Networks>(shared_from_this());
}

std::shared_ptr<lns::ComponentApps> ObjectServer::ComponentApps() {
    if (!open_) Fail(err::NotOpen, "The object server is not open");
    if (!server_db_) {
        server_db_ = catalog_ ? std::make_shared<NetworkDb>(catalog_->Address(), "lns_server", true)
                              : std::make_shared<NetworkDb>(folder_ / kServerFile, true);
        server_db_->server = weak_from_this();
    }
    return ComponentAppCollection(server_db_, class_id::ObjectServer, 0);
}

std::shared_ptr<NetworkDb> ObjectServer::OpenNetworkDb(std::string_view name, bool create) {
    const std::string key = LowerAscii(name);
    if (auto it = open_networks_.find(key); it != open_networks_.end()) {
        if (auto db = it->second.lock()) return db;
    }
    if (catalog_) {
        const auto found = catalog_->Find(name);
        if (!found) Fail(err::ObjectNotFound, "No network named \"" + std::string(name) + "\"");
        auto db = std::make_shared<NetworkDb>(catalog_->Address(), found->second, create);
        db->SetDisplayName(found->first);
        db->server = weak_from_this();
        open_networks_[key] = db;
        return db;
    }
    const auto file = NetworkFile(folder_, name);
    // Not while a network of the folder is being put in place (see MakeNetworkDb).
    files::FolderLock lock;
    if (lock.Take(folder_, files::FolderLock::Kind::Shared, kFolderWait)) {
        Fail(err::NetworkBusy, "The networks folder is busy in another program; try again");
    }
    auto db = std::make_shared<NetworkDb>(file, create);
    db->SetDisplayName(std::string(name));
    db->server = weak_from_this();
    open_networks_[key] = db;
    return db;
}

void ObjectServer::ForgetNetworkDb(const std::string& name) {
    open_networks_.erase(LowerAscii(name));
}

int ObjectServer::AddMonitorListener(MonitorListener listener, MonitorFailureListener failed) {
    listeners_[next_listener_] = {std::move(listener), std::move(failed)};
    return next_listener_++;
}

void ObjectServer::RemoveMonitorListener(int id) { listeners_.erase(id); }

void ObjectServer::Deliver(int32_t tag, const std::optional<std::string>& value, const LnsObjectRef& object) {
    // A listener may add or remove listeners while it runs.
    auto listeners = listeners_;
    for (auto& [id, listener] : listeners) {
        if (!listeners_.count(id)) continue;
        if (value) {
            if (listener.value) listener.value(tag, *value, object);
        } else if (listener.failed) {
            listener.failed(tag, object);
        }
    }
}

int ObjectServer::PollMonitoring() {
    struct Due {
        int32_t tag;
        std::optional<std::string> value;
        LnsObjectRef object;
    };
    std::vector<Due> due;
    const int64_t now = runtime::CurrentClock().MonotonicMs();
    for (auto it = open_networks_.begin(); it != open_networks_.end();) {
        auto db = it->second.lock();
        if (!db) {
            it = open_networks_.erase(it);
            continue;
        }
        ++it;
        try {
            CollectMonitorEvents(db, now, [&](int32_t tag, std::optional<std::string> value, int64_t nv_id) {
                due.push_back({tag, std::move(value), std::make_shared<NetworkVariable>(db, nv_id)});
            });
        } catch (const runtime::AutomationError&) {
            // A network busy beyond the wait (or gone) is looked at again at the next poll;
            // monitoring must not stop the program.
            db->recheck = true;
        }
    }
    for (const auto& event : due) Deliver(event.tag, event.value, event.object);
    return static_cast<int>(due.size());
}

void ObjectServer::CollectMonitorEvents(
    const std::shared_ptr<NetworkDb>& db, int64_t now,
    const std::function<void(int32_t, std::optional<std::string>, int64_t)>& emit) {
    // Only what this process watches is looked at: another program's watches are its own.
    std::vector<int64_t> tagged;
    for (const auto& [id, own] : OwnWatchSettings::Of(db->Identity())) {
        if (own.tag.value_or(0) != 0) tagged.push_back(id);
    }
    if (tagged.empty()) {
        db->watches.clear();
        return;
    }
    const bool same_rows = std::equal(tagged.begin(), tagged.end(), db->watches.begin(), db->watches.end(),
                                      [](int64_t id, const auto& watched) { return id == watched.first; });
    const int64_t version = db->DataVersion();
    const bool changed = version != db->seen_version || db->local_changes != db->seen_local;
    // Nothing written anywhere, nothing left waiting for its interval and nothing newly
    // watched: no value can differ.
    if (!changed && !db->recheck && same_rows) return;
    db->seen_version = version;
    db->seen_local = db->local_changes;
    db->recheck = false;

    // A device answers a poll when it answers at all and refuses no read of the variable. The
    // watched rows are few: one statement asks for all of them.
    std::string sql =
        "SELECT n.id, n.poll, n.rbe, n.format, n.element_length, n.value, "
        "IFNULL(d.answering, 1) <> 0 AND NOT EXISTS (SELECT 1 FROM faults f WHERE d.id IS NOT NULL AND "
        "f.device_id = d.id AND f.kind = ? AND (f.object = '' OR f.object = n.name COLLATE NOCASE)), "
        "n.type_id FROM nvs n LEFT JOIN devices d ON n.owner_class = ? AND d.id = n.owner_id "
        "WHERE n.id IN (?";
    for (size_t more = 1; more < tagged.size(); ++more) sql += ", ?";
    sql += ")";
    auto st = db->Sql().Prepare(sql);
    st.Bind(1, FaultKindName(FaultKind::NvRead)).Bind(2, static_cast<int64_t>(class_id::AppDevice));
    int at = 3;
    for (const int64_t id : tagged) st.Bind(at++, id);
    std::map<int64_t, NetworkDb::Watch> next;
    while (st.Step()) {
        const int64_t id = st.Int(0);
        const WatchSettings* own = db->OwnSettings(id);
        const int32_t tag = own->tag.value_or(0);
        const int64_t interval_ms = own->poll.value_or(static_cast<int32_t>(st.Int(1))) * int64_t{100};
        const bool by_exception = own->rbe.value_or(st.Int(2) != 0);
        const bool answering = st.Int(6) != 0;
        const std::string text = FormatVariable(st.Blob(5), static_cast<int32_t>(st.Int(4)),
                                                own->format.value_or(st.Text(3)),
                                                static_cast<int32_t>(st.Int(7)));
        const auto watched = db->watches.find(id);
        if (watched == db->watches.end()) {
            // Watched through another connection of this process: what the variable holds now
            // is where this one's changes count from.
            next[id] = {text, now, false};
            continue;
        }
        NetworkDb::Watch watch = watched->second;
        const bool due = runtime::ElapsedMs(watch.last_look_ms, now) >= interval_ms;
        const bool polled = interval_ms > 0;
        if (!answering) {
            // A poll asks the device, which does not answer (or refuses this read); a variable
            // watched for its changes only has nothing to fail and waits.
            if (polled && due) {
                watch.last_look_ms = now;
                watch.failed = true;
                emit(tag, std::nullopt, id);
            }
            if (polled || watch.last != text) db->recheck = true;
            next[id] = watch;
            continue;
        }
        // After a failed poll the answer comes in full: whoever watches has lost the value.
        const bool wants_event = !by_exception || text != watch.last || watch.failed;
        if (wants_event && due) {
            watch.last_look_ms = now;
            watch.last = text;
            watch.failed = false;
            emit(tag, text, id);
        }
        // A value that waits for its interval, or one that comes at every interval.
        if (!by_exception || watch.last != text || watch.failed) db->recheck = true;
        next[id] = watch;
    }
    // A variable that is gone from the network is watched no more.
    db->watches = std::move(next);
}

int32_t Networks::Count() const { return static_cast<int32_t>(Names().size()); }

std::shared_ptr<Network> Networks::Item(int32_t position) const {
    const auto names = Names();
    if (position < 1 || position > static_cast<int32_t>(names.size())) {
        Fail(err::ObjectNotFound, "No network at position " + std::to_string(position));
    }
    return Item(names[static_cast<size_t>(position - 1)]);
}

std::shared_ptr<Network> Networks::Item(std::string_view name) const {
    if (server_->OnServer()) return std::make_shared<Network>(server_->OpenNetworkDb(name, false), server_);
    std::string found(name);
    if (!std::filesystem::exists(NetworkFile(server_->Folder(), name))) {
        const auto names = Names();
        auto it = std::find_if(names.begin(), names.end(),
                               [&](const std::string& n) { return EqualNoCase(n, name); });
        if (it == names.end()) {
            Fail(err::ObjectNotFound, "No network named \"" + std::string(name) + "\"");
        }
        found = *it;
    }
    return std::make_shared<Network>(server_->OpenNetworkDb(found, false), server_);
}

std::shared_ptr<Network> Networks::Add(std::string_view name) {
    return std::make_shared<Network>(server_->MakeNetworkDb(name, false, {}), server_);
}

namespace {

// The network a file of the folder holds; nullopt for a file no name maps to (a stray file, or
// one written another way), which could be listed but never opened.
std::optional<std::string> NetworkOfFile(const std::filesystem::path& folder,
                                         const std::string& file) {
    if (file.size() <= kNetworkExtension.size() ||
        file.compare(file.size() - kNetworkExtension.size(), kNetworkExtension.size(),
                     kNetworkExtension) != 0) {
        return std::nullopt;
    }
    auto name = DecodeFileName(file.substr(0, file.size() - kNetworkExtension.size()));
    if (!name) return std::nullopt;
    try {
        if (NetworkFile(folder, *name).filename() != file) return std::nullopt;
    } catch (const runtime::AutomationError&) {
        return std::nullopt;
    }
    return name;
}

}  // namespace

std::vector<std::string> Networks::Names() const {
    if (server_->OnServer()) return server_->Catalog()->Names();
    std::vector<std::string> names;
    try {
        for (const auto& entry : std::filesystem::directory_iterator(server_->Folder())) {
            if (!entry.is_regular_file()) continue;
            if (auto name = NetworkOfFile(server_->Folder(), entry.path().filename().string())) {
                names.push_back(*name);
            }
        }
    } catch (const std::filesystem::filesystem_error& e) {
        // A shared folder can go away while the server is open.
        Fail(err::NotOpen, "The networks folder cannot be read: " + std::string(e.what()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace lns
