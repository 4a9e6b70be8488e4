/*
 * Runs the test plug-in program as a separate automation server. It checks registration, calls and
 * errors crossing the connection, and that the server ends when its client releases it, is killed,
 * or sends malformed bytes. SetUp registers the program with /regserver and gives it a log file
 * through an environment variable; Create then makes an instance by program id. Ended and
 * EndsWithin poll a process until it ends, counting a zombie that nobody has reaped as ended.
 */
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "framework/host/family_plugins.h"
#include "framework/host/tests/host_fixture.h"
#include "platform/automation/class_table.h"
#include "platform/automation/remote.h"
#include "platform/process/process.h"

namespace host_test {
namespace {

using runtime::Variant;

constexpr const char* kProgId = "TorvaTestPlugIn.Application";

// A tool's result object, called back by the plug-in over the connection.
class ResultRecorder : public automation::DispatchTable {
public:
    // Exposes RegResult as property 1, returning value and storing whatever the plug-in writes as
    // a 16-bit integer.
    ResultRecorder() {
        AddProperty("RegResult", 1, [this](auto) { return Variant(value); },
                    [this](auto, const Variant& v) { value = v.ToInt16(); });
    }
    // Starts at 99 so a test can tell whether the plug-in wrote any result.
    int16_t value = 99;
};

// Whether a process has ended (gone, or a zombie nobody reaped yet).
bool Ended(pid_t pid) {
    // Signal 0 only checks that the pid exists, so a failure means the process is gone.
    if (::kill(pid, 0) != 0) return true;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    // The state letter follows the last closing parenthesis and a space, because the command name
    // in parentheses may itself contain parentheses. "Z" marks a zombie, and an unreadable stat
    // counts as ended.
    const auto close = text.rfind(')');
    return close == std::string::npos || text.substr(close + 2, 1) == "Z";
}

bool EndsWithin(pid_t pid, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        // Reaps the process when it is a child of this one, otherwise falls back to Ended,
        // checking every 10 ms until the limit passes.
        if (::waitpid(pid, &status, WNOHANG) == pid || Ended(pid)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

class OutOfProcessTest : public HostTest {
public:
    void SetUp() override {
        HostTest::SetUp();
        log = program_dir.path() / "plugin.log";
        // The plug-in writes its log to this path, which tests then search for what it displayed.
        setenv("TORVA_TEST_PLUGIN_LOG", log.c_str(), 1);
        const pid_t pid = process::Start(TEST_PLUGIN_PROGRAM, {"/regserver"});
        // Registration must finish with status 0 before any test creates the object by its program
        // id.
        ASSERT_EQ(process::Wait(pid), 0);
    }
    void TearDown() override {
        unsetenv("TORVA_TEST_PLUGIN_LOG");
        HostTest::TearDown();
    }

    std::shared_ptr<automation::Dispatch> Create() {
        return automation::DispatchOf(Variant(automation::CreateObject(kProgId)));
    }

    std::filesystem::path log;
};

TEST_F(OutOfProcessTest, RegserverWritesTheClassAndUnregserverTakesItAway) {
    // Registration stores the class id under the program id, and the server path under the class,
    // compared in canonical form.
    EXPECT_EQ(registry::ReadValue(registry::Hive::ClassesRoot, std::string(kProgId) + "\\CLSID", ""),
              test_plugin::kClassId);
    EXPECT_EQ(registry::ReadValue(registry::Hive::ClassesRoot,
                                  std::string("CLSID\\") + test_plugin::kClassId + "\\LocalServer32", ""),
              std::filesystem::canonical(TEST_PLUGIN_PROGRAM).string());
    // Marked as a plug-in program of the family, which other plug-ins may start.
    EXPECT_TRUE(host::IsFamilyPlugIn(kProgId));
    // Unregistering removes the family mark and the class key, after which creating the object
    // fails with error 429.
    ASSERT_EQ(process::Wait(process::Start(TEST_PLUGIN_PROGRAM, {"/unregserver"})), 0);
    EXPECT_FALSE(host::IsFamilyPlugIn(kProgId));
    EXPECT_FALSE(registry::KeyExists(registry::Hive::ClassesRoot, std::string("CLSID\\") + test_plugin::kClassId));
    EXPECT_EQ(testing_support::ErrorOf([] { automation::CreateObject(kProgId); }), 429);
}

TEST_F(OutOfProcessTest, ACommandRunsInTheServerAndTheServerEndsOnRelease) {
    auto app = Create();
    // The object lives in another process, whose pid is kept to check later that it ends.
    const pid_t server = automation::remote::ServerProcessOf(app);
    ASSERT_GT(server, 0);
    EXPECT_NE(server, ::getpid());
    EXPECT_EQ(app->Get("Version").ToString(), "1.3");
    app->Let("Remote", Variant(false));
    // The third argument is passed by reference, and after the call it must still hold the object
    // path.
    std::vector<Variant> args = {Variant(13), Variant(int16_t{28}), Variant(kObjectPath)};
    app->Call("SendCommand", args);
    // The command's effect is visible only through the plug-in's log file.
    EXPECT_NE(ReadFile(log).find("\nDisplay mode=1 caption=Occ 1 / Occupancy Sensor\n"), std::string::npos);
    EXPECT_TRUE(app->Get("Visible").ToBool());
    EXPECT_EQ(args[2].ToString(), kObjectPath);  // by-reference arguments come back
    // An object of the server comes back as a reference that works here.
    auto lmo = automation::DispatchOf(app->Get("LnsObjectByTool"));
    EXPECT_EQ(lmo->Get("ClassId").ToInt32(), 28);
    lmo.reset();
    // Released while its window is open, the plug-in stays with its user; closed, it ends.
    app->Let("Visible", Variant(false));
    app.reset();
    // Hiding the window and then releasing the last reference must let the server exit within ten
    // seconds.
    EXPECT_TRUE(EndsWithin(server, std::chrono::seconds(10)));
}

TEST_F(OutOfProcessTest, ErrorsAndResultObjectsCrossTheConnection) {
    auto app = Create();
    const pid_t server = automation::remote::ServerProcessOf(app);
    try {
        app->Let("Name", Variant("other"));
        ADD_FAILURE() << "accepted";
    } catch (const runtime::AutomationError& e) {
        // The number, source and description of an error raised in the server arrive unchanged in
        // the client's exception.
        EXPECT_EQ(static_cast<uint32_t>(e.Number), 0x80044E22u);
        EXPECT_EQ(e.Source, kProgId);
        EXPECT_EQ(e.Description, "Write not supported. This property is read-only.");
    }
    EXPECT_EQ(testing_support::ErrorOf([&] { app->Get("NoSuchMember"); }), 438);
    auto recorder = std::make_shared<ResultRecorder>();
    // The recorder is passed by reference, so the plug-in's write of RegResult lands in this
    // process and replaces 99 with 0.
    app->Set("RegResult", Variant(recorder));
    app->Let("ProgramIdsToRegister", Variant(""));
    app->Call("SendCommand", {Variant(50), Variant(int16_t{0}), Variant("Demo")});
    EXPECT_EQ(recorder->value, 0);
    app->Let("ProgramIdsToRegister", Variant("90000C5099999999"));
    app.reset();
    EXPECT_TRUE(EndsWithin(server, std::chrono::seconds(10)));
}

TEST_F(OutOfProcessTest, AKilledClientLeavesNoServerBehind) {
    int pipe_fds[2];
    ASSERT_EQ(::pipe(pipe_fds), 0);
    // The child creates the server, sends its pid through the pipe and waits in pause to be
    // killed. If creation throws, it exits with status 1 without writing, and the read below
    // fails.
    const pid_t client = ::fork();
    ASSERT_GE(client, 0);
    if (client == 0) {
        ::close(pipe_fds[0]);
        pid_t server = 0;
        try {
            auto app = Create();
            server = automation::remote::ServerProcessOf(app);
            (void)!::write(pipe_fds[1], &server, sizeof server);
            ::pause();
        } catch (...) {
        }
        ::_exit(1);
    }
    ::close(pipe_fds[1]);
    pid_t server = 0;
    ASSERT_EQ(::read(pipe_fds[0], &server, sizeof server), static_cast<ssize_t>(sizeof server));
    ::close(pipe_fds[0]);
    ASSERT_GT(server, 0);
    ::kill(client, SIGKILL);
    ::waitpid(client, nullptr, 0);
    // The client was killed without releasing anything, yet the server must still end on its own.
    EXPECT_TRUE(EndsWithin(server, std::chrono::seconds(10)));
}

TEST_F(OutOfProcessTest, AMalformedMessageEndsTheConnectionNotTheServerProgram) {
    const std::string frames[] = {
        std::string("\xff\xff\xff\x7f", 4),            // far too long
        std::string("\x02\x00\x00\x00\x09\x01", 6),    // a message of no known type
        std::string("\x05\x00\x00\x00\x02\xff\xff\xff\xff", 9),  // an Invoke cut short
    };
    for (const auto& frame : frames) {
        int fds[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        // The server takes its end of a socket pair by descriptor number. The test closes its copy
        // so only the server holds that end.
        const pid_t server = process::Start(TEST_PLUGIN_PROGRAM, {"/automation", std::to_string(fds[1])});
        ::close(fds[1]);
        // MSG_NOSIGNAL keeps a peer that has already closed from raising SIGPIPE in the test.
        ASSERT_EQ(::send(fds[0], frame.data(), frame.size(), MSG_NOSIGNAL), static_cast<ssize_t>(frame.size()));
        EXPECT_EQ(process::Wait(server), 1) << "a clear end, not a crash";
        ::close(fds[0]);
    }
}

}  // namespace
}  // namespace host_test
