// Making a network all at once: it is written into a new file beside the networks and renamed
// into place, so that a program killed at any moment leaves no network or the whole one.
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/files/folder_lock.h"
#include "platform/lns/errors.h"
#include "platform/lns/network_db.h"
#include "platform/lns/object_server.h"
#include "platform/lns/text.h"
#include "platform/store/store.h"

namespace lns {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMaking = ".making";
constexpr std::chrono::milliseconds kFolderWait{10'000};
// A transaction another program holds open is a user's work in progress; a single write ends
// within this time.
constexpr int kBusyWaitMs = 2'000;

const char* const kJournalEndings[] = {"-wal", "-shm", "-journal"};

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// The new file beside the network's: ".<file>.<process>.<count>.making".
fs::path MakingFile(const fs::path& file) {
    static std::atomic<unsigned> counter{0};
    return file.parent_path() / ("." + file.filename().string() + "." +
                                 std::to_string(::getpid()) + "." +
                                 std::to_string(counter.fetch_add(1)) + std::string(kMaking));
}

// The process that was making a network in this file (or in one of its journals); nothing for a
// file of any other name.
std::optional<pid_t> MakerOf(std::string name) {
    for (const char* ending : kJournalEndings) {
        if (name.ends_with(ending)) name.resize(name.size() - std::string_view(ending).size());
    }
    if (!name.starts_with('.') || !name.ends_with(kMaking)) return std::nullopt;
    name.resize(name.size() - kMaking.size());
    const size_t count_dot = name.rfind('.');
    if (count_dot == std::string::npos || !AllDigits(std::string_view(name).substr(count_dot + 1))) {
        return std::nullopt;
    }
    name.resize(count_dot);
    const size_t pid_dot = name.rfind('.');
    const std::string pid = name.substr(pid_dot + 1);
    if (pid_dot == std::string::npos || !AllDigits(pid) || pid.size() > 9) return std::nullopt;
    return static_cast<pid_t>(std::stol(pid));
}

// What killed makers left behind. Only under the folder's lock: a maker that is still running
// is alive, and its files stay.
void RemoveAbandonedFiles(const fs::path& folder) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const auto maker = MakerOf(entry.path().filename().string());
        if (!maker || *maker == ::getpid()) continue;
        if (::kill(*maker, 0) != 0 && errno == ESRCH) fs::remove(entry.path(), error);
    }
}

void RemoveWithJournals(const fs::path& file) {
    std::error_code ignored;
    fs::remove(file, ignored);
    for (const char* ending : kJournalEndings) fs::remove(file.string() + ending, ignored);
}

// The file of the network of that name in the folder, letter case aside.
std::optional<fs::path> ExistingFile(ObjectServer& server, std::string_view name) {
    for (const auto& existing : server.Networks()->Names()) {
        if (EqualNoCase(existing, name)) return NetworkFile(server.Folder(), existing);
    }
    return std::nullopt;
}

[[noreturn]] void FailExists(std::string_view name) {
    Fail(err::DuplicateName, "A network named \"" + std::string(name) + "\" exists");
}

// Writes the whole network into `making`; closing the connection moves everything from its
// journal into the file itself, so the file alone is the network.
void WriteNetwork(const fs::path& making, std::string_view name,
                  const std::function<void(NetworkDb&)>& fill) {
    NetworkDb db(making, true);
    db.SetDisplayName(std::string(name));
    db.Write([&] {
        db.Sql().Prepare("INSERT INTO meta(key, value) VALUES('name', ?)").Bind(1, name).Run();
        db.Sql().Prepare("INSERT INTO systems(name) VALUES(?)").Bind(1, name).Run();
        if (fill) fill(db);
    });
}

void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // best effort: the rename is done either way
    ::close(fd);
}

// Puts the made file in the place of the network `existing` (when there is one). The old
// network is held in a write transaction meanwhile, so nobody is half-way through a change of
// it; its journals go first, since they would otherwise be taken as the new file's.
void PutInPlace(const fs::path& making, const fs::path& file, const std::optional<fs::path>& existing,
                std::string_view name) {
    std::unique_ptr<store::Database> old;
    std::unique_ptr<store::Transaction> held;
    if (existing) {
        old = std::make_unique<store::Database>(*existing);
        old->SetLabel("the network \"" + std::string(name) + "\"");
        sqlite3_busy_timeout(old->handle(), kBusyWaitMs);
        try {
            held = std::make_unique<store::Transaction>(*old);
        } catch (const runtime::AutomationError& e) {
            runtime::AutomationError busy(
                err::NetworkBusy,
                "The network \"" + std::string(name) +
                    "\" is in use by another program (a change is in progress); it was not "
                    "replaced. Try again when that program has finished.",
                "LNS");
            busy.Detail = e.Detail;
            throw busy;
        }
        std::error_code ignored;
        for (const char* ending : kJournalEndings) fs::remove(existing->string() + ending, ignored);
    } else {
        // Journals without their file are left from a network removed by hand.
        for (const char* ending : kJournalEndings) {
            std::error_code ignored;
            fs::remove(file.string() + ending, ignored);
        }
    }
    const unsigned flags = existing ? 0 : RENAME_NOREPLACE;
    if (::renameat2(AT_FDCWD, making.c_str(), AT_FDCWD, file.c_str(), flags) != 0) {
        if (errno == EEXIST) FailExists(name);
        Fail(err::NotOpen, "The network \"" + std::string(name) +
                               "\" cannot be put in place: " + std::strerror(errno));
    }
    // The old file under another spelling of the name.
    if (existing && *existing != file) {
        std::error_code ignored;
        fs::remove(*existing, ignored);
    }
    SyncFolder(file.parent_path());
    // `old` now sees its file replaced and leaves the new one's journals alone when it closes.
}

}  // namespace

std::shared_ptr<NetworkDb> ObjectServer::MakeNetworkDb(std::string_view name, bool replace,
                                                       const std::function<void(NetworkDb&)>& fill) {
    if (catalog_) {
        catalog_->Make(name, replace, fill);
        return OpenMadeNetwork(name);
    }
    const fs::path file = NetworkFile(folder_, name);
    if (!replace && ExistingFile(*this, name)) FailExists(name);  // before the work, not only after
    const fs::path making = MakingFile(file);
    try {
        WriteNetwork(making, name, fill);
        files::FolderLock lock;
        if (lock.Take(folder_, files::FolderLock::Kind::Exclusive, kFolderWait)) {
            Fail(err::NetworkBusy, "The networks folder is busy in another program; try again");
        }
        RemoveAbandonedFiles(folder_);
        const auto existing = ExistingFile(*this, name);
        if (existing && !replace) FailExists(name);
        PutInPlace(making, file, existing, name);
    } catch (...) {
        RemoveWithJournals(making);
        throw;
    }
    return OpenMadeNetwork(name);
}

std::shared_ptr<NetworkDb> ObjectServer::OpenMadeNetwork(std::string_view name) {
    // A connection of this process to the network it replaced is not reused, and nothing this
    // process set to watch that network's variables holds for the new one's.
    ForgetNetworkDb(std::string(name));
    auto db = OpenNetworkDb(name, false);
    OwnWatchSettings::Forget(db->Identity());
    return db;
}

}  // namespace lns
