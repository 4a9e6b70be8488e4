/*
 * Tests the wire format, and a client Channel talking to RunServer over a socket pair in one
 * process. Encoded messages must decode to the same fields, and each malformed form must raise
 * WireError. The fixture registers Test.Thing, runs RunServer on one end in a thread and leaves
 * the other end to the test. The tests cover calls, errors, by-reference arguments, callbacks into
 * the client, member ids, a vanished client, an oversized frame and a stalled message.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <chrono>
#include <cstring>
#include <future>
#include <string>
#include <thread>

#include "platform/automation/class_table.h"
#include "platform/automation/remote.h"
#include "platform/automation/remote_channel.h"
#include "platform/automation/remote_wire.h"
#include "platform/testing/error_of.h"

namespace {

using automation::wire::Decode;
using automation::wire::Encode;
using automation::wire::Message;
using automation::wire::Type;
using automation::wire::WireError;
using runtime::Variant;

TEST(RemoteWire, MessagesComeBackAsTheyWereSent) {
    Message m;
    m.type = Type::Invoke;
    m.object_id = 42;
    m.text = "SendCommand";
    m.kind = 3;
    // Plain values of several kinds, including a non-ASCII string, with an object reference as the
    // assigned value.
    for (const Variant& v : {Variant(), Variant::Null(), Variant(true), Variant(int16_t{-7}), Variant(int32_t{70000}),
                             Variant(uint8_t{200}), Variant(1.5f), Variant(2.25), Variant("Occ 1 / ä")}) {
        m.args.push_back({v, std::nullopt});
    }
    m.value.object = automation::wire::ObjectRefOnWire{automation::wire::ObjectRefOnWire::Owner::Sender, 9};
    const Message back = Decode(Encode(m));
    ASSERT_EQ(back.args.size(), m.args.size());
    for (size_t i = 0; i < m.args.size(); ++i) {
        EXPECT_EQ(back.args[i].plain.kind(), m.args[i].plain.kind()) << i;
        if (!m.args[i].plain.IsNull()) {
            EXPECT_TRUE(back.args[i].plain == m.args[i].plain) << i;
        }
    }
    EXPECT_EQ(back.text, "SendCommand");
    EXPECT_EQ(back.object_id, 42u);
    ASSERT_TRUE(back.value.object);
    EXPECT_EQ(back.value.object->id, 9u);
}

TEST(RemoteWire, MalformedMessagesAreRefusedWhole) {
    Message ok;
    ok.type = Type::Error;
    ok.number = 5;
    ok.text = "text";
    const std::string good = Encode(ok);
    const std::string bad[] = {
        "",                                          // nothing
        std::string("\x09", 1),                      // unknown type
        good.substr(0, good.size() - 1),             // cut short
        good + "x",                                  // bytes after the end
        std::string("\x01\xff\xff\xff\xff", 5),      // a text longer than the message
        std::string("\x04\x02\x07", 3),              // a Boolean that is 7
        std::string("\x04\x03\x00\x00\x01\x00\x00\x00\x00\x00", 10),  // an Integer of 65536
        std::string("\x04\x0a\x03\x00\x00\x00\x00\x00\x00\x00\x00", 11),  // an object of no owner
        std::string("\x04\x00\x41\x00\x00\x00", 6),  // 65 results: more than any call has
        std::string("\x04\x63", 2),                  // a value of unknown kind
    };
    for (const auto& bytes : bad) EXPECT_THROW(Decode(bytes), WireError) << testing::PrintToString(bytes);
    // The first header reads as length 0; the second reads as 1 + 0x10 × 65536 = 1048577, one past
    // kMaxMessageBytes.
    for (const auto& header : {"\x00\x00\x00\x00", "\x01\x00\x10\x00"}) {
        uint8_t h[4];
        std::memcpy(h, header, 4);
        EXPECT_THROW(automation::wire::FrameLength(h), WireError);
    }
}

// A server object with a property, a method that raises, and a callback into the client.
class Thing : public automation::DispatchTable {
public:
    Thing() {
        AddProperty("Default", 0, [](auto) { return Variant("default"); });
        AddProperty("Value", 1, [this](auto) { return Variant(value); }, [this](auto, const Variant& v) { value = v.ToInt32(); });
        // The error's number, description and source must reach the client unchanged.
        AddMethod("Fail", 2, [](auto) -> Variant { throw runtime::AutomationError(1234, "it failed", "Thing"); });
        AddMethod("Double", 3, [](auto args) {
            auto& arg = automation::Argument(args, 0);
            arg = Variant(arg.ToInt32() * 2);
            return Variant();
        });
        AddMethod("Tell", 4, [](auto args) {
            // The argument is an object of the client, so this Let travels back over the same
            // connection while the server's call is still running.
            automation::DispatchOf(automation::Argument(args, 0))->Let("Value", Variant(77));
            return Variant();
        });
        // The factory in SetUp sets self, so this returns the server's own object, which the
        // client receives as a reference to it.
        AddMethod("Self", 5, [this](auto) { return Variant(runtime::ObjectRef(self.lock())); });
    }
    int32_t value = 1;
    std::weak_ptr<Thing> self;
};

class RemoteChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registering the same name and class id in every SetUp replaces the factory rather than
        // conflicting.
        automation::RegisterClass("Test.Thing", "{00000000-0000-0000-0000-00000000BEEF}", [] {
            auto thing = std::make_shared<Thing>();
            thing->self = thing;
            return thing;
        });
        int fds[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        client_fd = fds[0];
        // The server thread writes end, and the test reads it only after join.
        server = std::thread([fd = fds[1], this] { end = automation::remote::RunServer(fd, {}); });
    }
    void TearDown() override {
        if (server.joinable()) server.join();
    }

    int client_fd = -1;
    std::thread server;
    automation::remote::ServerEnd end{};
};

TEST_F(RemoteChannelTest, CallsErrorsAndObjectsBothWays) {
    {
        // Everything made here lives inside this block; when the block ends the client's
        // references go away, the server's exports fall to zero and it ends with Released.
        auto channel = std::make_shared<automation::remote::Channel>(client_fd);
        auto thing = automation::DispatchOf(Variant(channel->Create("Test.Thing")));
        EXPECT_EQ(thing->Get("Value").ToInt32(), 1);
        thing->Let("Value", Variant(5));
        EXPECT_EQ(thing->Get("Value").ToInt32(), 5);
        std::vector<Variant> args = {Variant(21)};
        thing->Call("Double", args);
        EXPECT_EQ(args[0].ToInt32(), 42);
        try {
            thing->Call("Fail");
            ADD_FAILURE();
        } catch (const runtime::AutomationError& e) {
            EXPECT_EQ(e.Number, 1234);
            EXPECT_EQ(e.Source, "Thing");
            EXPECT_EQ(e.Description, "it failed");
        }
        // A member the object lacks is refused by the server with 438, the same number the
        // member-id test expects.
        EXPECT_EQ(testing_support::ErrorOf([&] { thing->Get("Nothing"); }), 438);
        // An object of the client, called back while the call runs.
        auto mine = std::make_shared<Thing>();
        // Tell makes the server call back into mine, so the client has to serve that Let while it
        // waits for its own result.
        thing->Call("Tell", {Variant(mine)});
        EXPECT_EQ(mine->value, 77);
        // The server's object handed back is the same object there.
        auto again = automation::DispatchOf(thing->Call("Self"));
        // again stands for the same server object as thing, so the Let through it shows in thing's
        // Value.
        again->Let("Value", Variant(9));
        EXPECT_EQ(thing->Get("Value").ToInt32(), 9);
    }
    server.join();
    EXPECT_EQ(end, automation::remote::ServerEnd::Released);
}

// Members named by number: a number beyond a dispatch id names none, never the default member.
TEST_F(RemoteChannelTest, AMemberIdThatOverflowsIsRefused) {
    {
        auto channel = std::make_shared<automation::remote::Channel>(client_fd);
        auto thing = std::dynamic_pointer_cast<automation::remote::Proxy>(channel->Create("Test.Thing"));
        ASSERT_TRUE(thing);
        auto get = [&](const std::string& member) {
            // A member text of '#' followed by a number names the member by dispatch id.
            return channel->Invoke(thing->id(), member, automation::InvokeKind::Get, {}, Variant());
        };
        EXPECT_EQ(get("#0").ToString(), "default");
        EXPECT_EQ(get("#1").ToInt32(), 1);
        // 2147483648 is one past the largest 32-bit int and -2147483649 one below the smallest;
        // none of these may wrap onto an existing id such as 0, the default member.
        for (const char* member : {"#99999999999", "#2147483648", "#-2147483649", "#1x"}) {
            EXPECT_EQ(testing_support::ErrorOf([&] { get(member); }), 438) << member;
        }
    }
    server.join();
}

TEST_F(RemoteChannelTest, AClientThatGoesAwayEndsTheServer) {
    {
        auto channel = std::make_shared<automation::remote::Channel>(client_fd);
        auto thing = channel->Create("Test.Thing");
        ::shutdown(client_fd, SHUT_RDWR);
        // After shutdown the call can be neither sent nor answered and fails with kCallFailed,
        // while the server reads end of stream and returns ClientGone.
        EXPECT_EQ(testing_support::ErrorOf([&] { automation::DispatchOf(Variant(thing))->Get("Value"); }),
                  automation::remote::kCallFailed);
    }
    server.join();
    EXPECT_EQ(end, automation::remote::ServerEnd::ClientGone);
}

TEST_F(RemoteChannelTest, AnOversizedMessageEndsOnlyTheConnection) {
    // Four 0xff bytes give a length far above kMaxMessageBytes, so FrameLength refuses it and the
    // server ends with BadMessage before any call is made.
    const char frame[] = "\xff\xff\xff\xff";
    ASSERT_EQ(::send(client_fd, frame, 4, MSG_NOSIGNAL), 4);
    server.join();
    EXPECT_EQ(end, automation::remote::ServerEnd::BadMessage);
    ::close(client_fd);
}

// A client that sends the beginning of a message and stops: the server's loop goes on, and after
// the stall limit the connection ends with its reason.
TEST(RemoteServer, AClientStoppingInTheMiddleOfAMessageIsCutOff) {
    // The first string is a whole header and the start of the message it announces, the second
    // only half a header; either way the server is left waiting for more bytes.
    const std::string partials[] = {std::string("\x10\x00\x00\x00\x04\x00", 6), std::string("\x10\x00", 2)};
    for (const auto& partial : partials) {
        int fds[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        int pumps = 0;
        std::string reason;
        automation::remote::ServerHooks hooks;
        hooks.pump = [&] { ++pumps; };
        hooks.report = [&](const std::string& text) { reason = text; };
        // A short stall limit keeps the test quick.
        hooks.stall_limit = std::chrono::milliseconds(300);
        auto end = std::async(std::launch::async, [&] { return automation::remote::RunServer(fds[1], hooks); });
        ASSERT_EQ(::send(fds[0], partial.data(), partial.size(), MSG_NOSIGNAL), static_cast<ssize_t>(partial.size()));
        // A server that waits for the rest for good is let go by closing the connection.
        if (end.wait_for(std::chrono::seconds(10)) != std::future_status::ready) ::shutdown(fds[0], SHUT_RDWR);
        // end.get() waits for RunServer; the shutdown above only matters if the stall limit never
        // ends the connection.
        EXPECT_EQ(end.get(), automation::remote::ServerEnd::BadMessage);
        EXPECT_NE(reason.find("stopped in the middle of a message"), std::string::npos) << reason;
        EXPECT_GT(pumps, 5);  // the loop ran while the message waited
        ::close(fds[0]);
    }
}

}  // namespace
