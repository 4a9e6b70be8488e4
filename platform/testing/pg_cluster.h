#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// A database server of the test's own: a cluster in a fresh folder under /tmp, listening on a
// free port of 127.0.0.1 and on a Unix socket in that folder, stopped and removed with the
// object. The server refuses to run as root, so under root it runs as the `postgres` user, who
// owns the folder. It has one login role with a random password and one database, both named
// by User() and Database(); the password reaches clients only through a password file.
//
// The cluster files come from a template made once per machine (initdb is slow), copied for
// each cluster.
class PgCluster {
public:
    PgCluster();
    ~PgCluster();
    PgCluster(const PgCluster&) = delete;
    PgCluster& operator=(const PgCluster&) = delete;

    int Port() const { return port_; }
    const std::filesystem::path& SocketFolder() const { return folder_; }
    static std::string User() { return "torva"; }
    static std::string Database() { return "torva"; }

    // Connection strings without a password: over the socket, or over TCP.
    std::string SocketConnection() const;
    std::string TcpConnection() const;

    // Writes a password file (mode 0600) that gives the role's password for this cluster, for
    // PGPASSFILE.
    void WritePasswordFile(const std::filesystem::path& file) const;

    // Runs SQL as the cluster's superuser (over the socket, without a password); raises
    // std::runtime_error with the server's text when it fails.
    void Admin(const std::string& sql) const;

    // Stops the server at once, as a crash would; Start() brings it back on the same port.
    void Stop();
    void Start();

private:
    std::filesystem::path folder_;
    std::filesystem::path data_;
    std::string password_;
    int port_ = 0;
    bool running_ = false;
};

// A port of 127.0.0.1 on which nothing listens (at the moment it was asked).
int FreeTcpPort();

}  // namespace testing_support
