/*
 * Starts throwaway PostgreSQL servers for tests. One initialised cluster, the template, is made
 * under /tmp with initdb for each server version and user, behind a file lock so that concurrent
 * tests build it only once. Each PgCluster copies the template into its own temporary folder,
 * rewrites its access and server settings, picks a free loopback port and starts the server with
 * pg_ctl, trying a new port when a start fails. It then creates a login role with a random
 * password and a database owned by it through Admin, which connects as the postgres superuser over
 * the Unix socket in that folder. Server programs run through Run, which switches to the postgres
 * user when the tests run as root; the destructor stops the server and removes the folder.
 */
#include "platform/testing/pg_cluster.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <grp.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace testing_support {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::string& text) { throw std::runtime_error("test cluster: " + text); }

// The server's programs: TORVA_PG_BINDIR, else the newest of Debian's installed versions.
fs::path BinFolder() {
    // A set, non-empty variable wins over any installed version.
    if (const char* dir = std::getenv("TORVA_PG_BINDIR"); dir && *dir) return dir;
    fs::path best;
    int best_version = -1;
    std::error_code error;
    // The error_code form turns a missing /usr/lib/postgresql into an empty loop rather than an
    // exception, so that case ends at the "no programs found" failure below.
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", error)) {
        const auto bin = entry.path() / "bin";
        if (!fs::exists(bin / "initdb") || !fs::exists(bin / "pg_ctl")) continue;
        // Version folders are numbered, so "16" gives 16. A name that is not a number gives 0,
        // which still beats the starting -1 but loses to any numbered folder.
        const int version = std::atoi(entry.path().filename().c_str());
        if (version > best_version) {
            best_version = version;
            best = bin;
        }
    }
    if (best.empty()) Fail("no PostgreSQL server programs found (run scripts/setup)");
    return best;
}

// Who runs the server: the `postgres` user under root (the server refuses root), else us.
struct RunAs {
    uid_t uid;
    gid_t gid;
    bool switch_user;
};

RunAs ServerUser() {
    // Not root: the server runs as the current effective user, with no switch.
    if (geteuid() != 0) return {geteuid(), getegid(), false};
    const passwd* user = getpwnam("postgres");
    if (!user) Fail("running as root, and there is no `postgres` user to run the server as");
    return {user->pw_uid, user->pw_gid, true};
}

// Runs a program as the server's user with its output appended to `log`; its exit status.
int Run(const std::vector<std::string>& args, const fs::path& log) {
    const RunAs who = ServerUser();
    // Opened before the fork, and in append mode so that several runs can add to the same log, as
    // setup.log does. O_CLOEXEC closes this descriptor at exec, but the copies dup2 makes on 1 and
    // 2 stay open.
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (out < 0) Fail("cannot write " + log.string());
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        ::dup2(out, 1);
        ::dup2(out, 2);
        // The order matters: supplementary groups and the group are dropped while the process is
        // still root, because after setuid it could no longer change them. Exit code 126 tells the
        // caller that the switch failed.
        if (who.switch_user &&
            (setgroups(0, nullptr) != 0 || setgid(who.gid) != 0 || setuid(who.uid) != 0)) {
            _exit(126);
        }
        execv(argv[0], argv.data());
        // Only reached when execv fails; 127 reports that the program could not be started.
        _exit(127);
    }
    ::close(out);
    // The descriptor is already closed above, so a failed fork leaks nothing.
    if (child < 0) Fail("cannot start " + args[0]);
    int status = 0;
    // Waits again when a signal interrupts the wait.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by a signal reports 128, so any abnormal end counts as a non-zero failure for
    // callers.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

std::string Tail(const fs::path& log) {
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    std::string all = text.str();
    // Only the last 2000 characters go into error texts: a 5000-character log gives characters
    // 3000 to 4999.
    return all.size() > 2000 ? all.substr(all.size() - 2000) : all;
}

void GiveToServerUser(const fs::path& path) {
    const RunAs who = ServerUser();
    // Ownership changes only under root; otherwise the path already belongs to the user who runs
    // the server.
    if (who.switch_user && ::chown(path.c_str(), who.uid, who.gid) != 0) {
        Fail("cannot hand " + path.string() + " to the server's user");
    }
}

fs::path MakeFolder(const std::string& prefix) {
    std::string pattern = "/tmp/" + prefix + "XXXXXX";
    // mkdtemp replaces the XXXXXX in the string in place and creates the folder readable only by
    // its owner, which is why the folder is then handed to the server's user.
    if (mkdtemp(pattern.data()) == nullptr) Fail("mkdtemp failed");
    GiveToServerUser(pattern);
    return pattern;
}

// The initialised cluster files all clusters are copied from, made by the first test that
// needs them; a lock keeps tests that start together from making it twice.
fs::path Template() {
    const fs::path bin = BinFolder();
    // The name carries the version folder's name and the server user's uid, so each version and
    // user gets its own template.
    const fs::path made = "/tmp/torva-pg-template-" + bin.parent_path().filename().string() + "-" +
                          std::to_string(ServerUser().uid);
    const int lock = ::open("/tmp/torva-pg-template.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // flock blocks until another process holding the lock lets go. Unlock closes the descriptor on
    // every return or throw, and closing it releases the lock.
    if (lock < 0 || flock(lock, LOCK_EX) != 0) Fail("cannot lock the cluster template");
    struct Unlock {
        int fd;
        ~Unlock() { ::close(fd); }
    } unlock{lock};
    struct stat info {};
    // lstat does not follow a symbolic link, so a link at this name fails the folder check below.
    if (::lstat(made.c_str(), &info) == 0) {
        // Another user's folder of that name would hand the tests a server set up by them.
        if (!S_ISDIR(info.st_mode) || info.st_uid != ServerUser().uid) {
            Fail(made.string() + " is not the template of this user");
        }
        // PG_VERSION is present only in a finished cluster; a folder without it is left over from
        // a failed run, so it is removed and made again.
        if (fs::exists(made / "PG_VERSION")) return made;
        fs::remove_all(made);
    }
    // initdb works in a separate folder, and its result is renamed to the template's name only on
    // success, so that name never holds a half-made cluster.
    const fs::path work = MakeFolder("torva-pg-initdb-");
    const fs::path data = work / "data";
    // The superuser is named postgres and every connection is trusted without a password; each
    // copy tightens pg_hba.conf after it is made.
    const int status = Run({(bin / "initdb").string(), "-D", data.string(), "-U", "postgres",
                            "--auth=trust", "-E", "UTF8", "--locale=C", "--no-sync"},
                           work / "initdb.log");
    if (status != 0) {
        const std::string log = Tail(work / "initdb.log");
        fs::remove_all(work);
        Fail("initdb failed:\n" + log);
    }
    fs::rename(data, made);
    fs::remove_all(work);
    return made;
}

// Two hex digits per byte, high half first, so RandomHex(16) gives 32 characters.
std::string RandomHex(size_t bytes) {
    std::random_device source;
    std::string text;
    static constexpr char kDigits[] = "0123456789abcdef";
    for (size_t i = 0; i < bytes; ++i) {
        const unsigned value = source() & 0xFF;
        text += kDigits[value >> 4];
        text += kDigits[value & 15];
    }
    return text;
}

void Append(const fs::path& file, const std::string& text, bool replace) {
    // replace truncates the file; otherwise the text is added at its end.
    std::ofstream out(file, replace ? std::ios::trunc : std::ios::app);
    out << text;
    // The stream is checked after writing, so failing to open the file and failing to write it
    // both fail here.
    if (!out) Fail("cannot write " + file.string());
}

}  // namespace

int FreeTcpPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Binding to port 0 lets the kernel choose a free loopback port, which getsockname then reads
    // back. The socket closes before returning, so the port is free for the server but not
    // reserved for it.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        if (fd >= 0) ::close(fd);
        Fail("no free port");
    }
    ::close(fd);
    return ntohs(address.sin_port);
}

PgCluster::PgCluster() {
    // The template is made before this cluster's folder exists, so a failure there leaves nothing
    // to clean up.
    const fs::path source = Template();
    folder_ = MakeFolder("torva-pg-");
    data_ = folder_ / "data";
    try {
        // cp -a keeps the owner and modes the template's files have for the server's user.
        if (Run({"/bin/cp", "-a", source.string(), data_.string()}, folder_ / "setup.log") != 0) {
            Fail("cannot copy the template:\n" + Tail(folder_ / "setup.log"));
        }
        // Replaces the trust-everyone rules: only postgres over the socket needs no password;
        // every other user must give a SCRAM password, over the socket or over TCP from 127.0.0.1.
        Append(data_ / "pg_hba.conf",
               "local all postgres trust\n"
               "local all all scram-sha-256\n"
               "host all all 127.0.0.1/32 scram-sha-256\n",
               true);
        // A throwaway server: no waiting for the disk, little memory, since several tests
        // run their clusters side by side.
        Append(data_ / "postgresql.conf",
               "\nlisten_addresses = '127.0.0.1'\n"
               "unix_socket_directories = '" + folder_.string() + "'\n"
               "fsync = off\nfull_page_writes = off\nsynchronous_commit = off\n"
               "shared_buffers = 16MB\nmax_connections = 40\n"
               "dynamic_shared_memory_type = mmap\n",
               false);
        // The port is free when asked but may be taken before the server binds it.
        for (int attempt = 0; !running_; ++attempt) {
            port_ = FreeTcpPort();
            // postgresql.auto.conf is read after postgresql.conf, so this port wins; the file is
            // rewritten on each attempt so that only the latest port is there.
            Append(data_ / "postgresql.auto.conf", "port = " + std::to_string(port_) + "\n", true);
            try {
                Start();
            } catch (const std::runtime_error&) {
                // Attempts 0 to 4 make five tries; the fifth failure passes on to the cleanup
                // below.
                if (attempt == 4) throw;
            }
        }
        // Hex digits only, so the password can go inside the quoted SQL literal without escaping.
        password_ = RandomHex(16);
        // Admin connects as postgres, which pg_hba.conf trusts over the socket.
        Admin("CREATE ROLE " + User() + " LOGIN PASSWORD '" + password_ + "'");
        Admin("CREATE DATABASE " + Database() + " OWNER " + User());
    } catch (...) {
        // Stops a server that did start, removes the folder and passes the error on, so a failed
        // constructor leaves no server or files behind.
        if (running_) Stop();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
        throw;
    }
}

PgCluster::~PgCluster() {
    try {
        // Errors are caught because the destructor must not throw.
        if (running_) Stop();
    } catch (const std::exception&) {
        // The folder goes anyway; a server left without its files ends at its next check.
    }
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

void PgCluster::Start() {
    const fs::path log = folder_ / "server.log";
    // -w makes pg_ctl wait until the server accepts connections, for up to 60 s; a non-zero status
    // means it failed or timed out.
    if (Run({(BinFolder() / "pg_ctl").string(), "-D", data_.string(), "-l", log.string(), "-w",
             "-t", "60", "start"},
            folder_ / "setup.log") != 0) {
        // Both tails are included: the server log holds the server's own reason, setup.log holds
        // pg_ctl's.
        Fail("the server did not start:\n" + Tail(log) + Tail(folder_ / "setup.log"));
    }
    running_ = true;
}

void PgCluster::Stop() {
    // Cleared before stopping, so a failed stop is not attempted again by the destructor.
    running_ = false;
    // Immediate mode stops without a checkpoint, which costs nothing since the data is thrown
    // away.
    if (Run({(BinFolder() / "pg_ctl").string(), "-D", data_.string(), "-m", "immediate", "-w",
             "stop"},
            folder_ / "setup.log") != 0) {
        Fail("the server did not stop:\n" + Tail(folder_ / "setup.log"));
    }
}

std::string PgCluster::SocketConnection() const {
    // A host that starts with a slash makes libpq use the Unix socket in that folder, and the port
    // selects the socket's file name.
    return "host=" + folder_.string() + " port=" + std::to_string(port_) + " dbname=" +
           Database() + " user=" + User();
}

std::string PgCluster::TcpConnection() const {
    return "host=127.0.0.1 port=" + std::to_string(port_) + " dbname=" + Database() +
           " user=" + User();
}

void PgCluster::WritePasswordFile(const fs::path& file) const {
    // Mode 0600, since libpq ignores a password file that others can read.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) Fail("cannot write " + file.string());
    // Fields are host:port:database:user:password, with * matching any host and any database.
    const std::string line = "*:" + std::to_string(port_) + ":*:" + User() + ":" + password_ + "\n";
    const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    ::close(fd);
    if (!written) Fail("cannot write " + file.string());
}

void PgCluster::Admin(const std::string& sql) const {
    const std::string port = std::to_string(port_);
    const char* keys[] = {"host", "port", "user", "dbname", nullptr};
    const char* values[] = {folder_.c_str(), port.c_str(), "postgres", "postgres", nullptr};
    PGconn* conn = PQconnectdbParams(keys, values, 0);
    std::string error;
    // A failed connection and a failed command both leave their message in error; PQfinish below
    // frees the connection in either case.
    if (PQstatus(conn) != CONNECTION_OK) {
        error = PQerrorMessage(conn);
    } else {
        PGresult* result = PQexec(conn, sql.c_str());
        const auto status = PQresultStatus(result);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) error = PQerrorMessage(conn);
        PQclear(result);
    }
    PQfinish(conn);
    if (!error.empty()) Fail(error);
}

}  // namespace testing_support
