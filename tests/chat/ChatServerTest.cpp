// The chat client against the real chat server: prosody started by scripts/service.sh on a free
// loopback port, with the service's accounts. A test fails when the servers cannot start.
#include <gloox/client.h>
#include <gloox/loghandler.h>
#include <gloox/rostermanager.h>
#include <gtest/gtest.h>
#include "ChatTestSupport.h"
#include "QuillmarLive/Online/Chat/QMVarnetChatRoom.h"
#include "ToolRun.h"
#include "host/Host.h"

namespace kvtest {
namespace {

// Starts with the "@" so that a room name and this together make the room's JID.
const char kRoomDomain[] = "@conference.kavrin.localhost";

// One set of servers serves the suite. Each test writes the settings that lead to them, builds its
// ChatUsers, logs them in and pumps them until an awaited call shows up in a user's list of
// recorded calls. The calls are plain strings, with fields parted by bars, so tests compare whole
// lines.
class ChatServerTest : public ChatFixture {
protected:
    static void SetUpTestSuite() {
        s_servers = new ChatServers();
        // The result is kept and asserted in SetUp, so each test fails with the reason when the
        // servers are not there.
        s_started = s_servers->Start();
    }
    static void TearDownTestSuite() {
        delete s_servers;
        s_servers = nullptr;
    }
    void SetUp() override {
        ChatFixture::SetUp();
        ASSERT_TRUE(s_started) << "the chat server is needed and did not start";
        // Must come before a test builds a ChatUser, whose chat reads the settings at
        // construction.
        WriteConfig(s_servers->Config());
    }
    // A room name of this test only: the rooms of one server outlive the tests.
    static std::string Room(const std::string& base) {
        // The line is that of the running test's declaration, not of the call, so one test gets
        // the same name however often it asks, and two tests in this file get different ones.
        return base + std::to_string(::testing::UnitTest::GetInstance()->current_test_info()->line());
    }
    static ChatServers* s_servers;
    static bool s_started;
};

ChatServers* ChatServerTest::s_servers = nullptr;
bool ChatServerTest::s_started = false;

// Counts what a client sends, by gloox's own record of its outgoing stream.
struct OutgoingCount : gloox::LogHandler {
    // whitespace counts the messages that are exactly one space, the form of the keep-alive; all
    // counts every message, so a test can show that nothing at all was sent.
    int whitespace = 0, all = 0;
    void handleLog(gloox::LogLevel, gloox::LogArea, const std::string& message) override {
        ++all;
        if (message == " ") ++whitespace;
    }
};

TEST_F(ChatServerTest, LoginsWithTheServicesAccounts) {
    struct Case {
        const char* what;
        std::string user, password, caFile, expect, jid;
    };
    // Refused credentials give code 16 and a refused certificate 13. The last two cases use the
    // right password, so only the CA file can be the cause.
    const Case cases[] = {
        {"right password", "alice", ChatServers::Password("alice"), "", "OnChatConnected", "alice@kavrin.localhost"},
        {"capitalised name", "ALIce", ChatServers::Password("alice"), "", "OnChatConnected", "alice@kavrin.localhost"},
        {"wrong password", "alice", "wrong", "", "OnChatDisconnect 16", ""},
        {"no such account", "zoe", "zoe-Pw7", "", "OnChatDisconnect 16", ""},
        // A certificate another CA vouches for is refused before the password goes.
        {"certificate of another CA", "alice", ChatServers::Password("alice"), s_servers->OtherCA(),
         "OnChatDisconnect 13", ""},
        {"CA file missing", "alice", ChatServers::Password("alice"), "/nonexistent/ca.pem", "OnChatDisconnect 13", ""},
    };
    for (const Case& c : cases) {
        // Written anew for each case, since the CA file differs and the ChatUser built next reads
        // it.
        WriteConfig(s_servers->Config(c.caFile));
        ChatUser user;
        testing::internal::CaptureStdout();
        user.chat.Login(c.user.c_str(), c.password.c_str());
        const bool answered = Pump({&user}, [&] { return !user.calls.empty(); });
        // The capture ends before the assertion, which may leave the test; otherwise the output
        // would stay captured.
        const std::string log = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(answered) << c.what;
        EXPECT_EQ(user.calls, std::vector<std::string>{c.expect}) << c.what << "\n" << log;
        EXPECT_EQ(user.chat.IsLoggedIn(), c.expect == "OnChatConnected") << c.what;
        // Only a login that succeeded has an account name to compare; the other cases leave jid
        // empty.
        if (!c.jid.empty()) {
            EXPECT_EQ(user.chat.GetClient()->jid().bare(), c.jid) << c.what;
        }
        // This holds for the failing cases too, so the word "wrong", one of the passwords, may not
        // appear in the log of its case either.
        EXPECT_EQ(log.find(c.password), std::string::npos) << c.what << ": the password reached the log";
        const char* reason = c.expect == "OnChatDisconnect 16"   ? "auth failed. reason:"
                             : c.expect == "OnChatDisconnect 13" ? "certificate refused"
                                                                 : "Connected!!!";
        EXPECT_NE(log.find(reason), std::string::npos) << c.what << ": " << log;
    }
}

TEST_F(ChatServerTest, ARoomOfInvitedFriendsCarriesTheirLines) {
    ChatUser alice, bob, carol;
    ASSERT_TRUE(LogIn(alice, "alice", ChatServers::Password("alice")));
    ASSERT_TRUE(LogIn(bob, "bob", ChatServers::Password("bob")));
    ASSERT_TRUE(LogIn(carol, "carol", ChatServers::Password("carol")));
    // The room is asked for as "Lobby" and its JID is expected in lower case. Nicknames are
    // treated alike: "Alice" and "Bob" come back as "alice" and "bob" in the calls.
    const std::string name = Room("Lobby"), room = Room("lobby") + kRoomDomain;

    QMVarnetChatRoom* aliceRoom = alice.chat.CreateChatRoom(name.c_str(), "Alice");
    ASSERT_NE(aliceRoom, nullptr);
    EXPECT_STREQ(aliceRoom->GetJid(), room.c_str());
    // The room must be configured before the next step, which counts on its being closed to those
    // not invited.
    ASSERT_TRUE(Pump({&alice}, [&] { return alice.Saw("OnChatRoomConfigResult " + room + "|1"); }));
    EXPECT_TRUE(alice.Saw("OnChatRoomPresence " + room + "|alice|1"));

    // The room admits its members only: someone not invited cannot come in.
    QMVarnetChatRoom* carolRoom = carol.chat.AcceptRoomInvitation(room.c_str(), "carol");
    ASSERT_NE(carolRoom, nullptr);
    // A refusal brings no call to wait for, so both users are pumped for a fixed time and then
    // neither may have seen carol enter.
    PumpFor({&alice, &carol}, 500);
    EXPECT_FALSE(alice.Saw("OnChatRoomPresence " + room + "|carol|1"));
    EXPECT_FALSE(carol.Saw("OnChatRoomPresence " + room + "|carol|1"));
    // The test deletes the rooms it was given, and does so while the ChatUser they came from is
    // still alive.
    delete carolRoom;

    aliceRoom->Invite("bob", "come and talk");
    const std::string invitation = "OnChatRoomInvitation " + room + "|alice|come and talk|";
    ASSERT_TRUE(Pump({&alice, &bob}, [&] { return bob.Saw(invitation); })) << ::testing::PrintToString(bob.calls);

    QMVarnetChatRoom* bobRoom = bob.chat.AcceptRoomInvitation(room.c_str(), "Bob");
    ASSERT_NE(bobRoom, nullptr);
    // Alice must see bob inside before she speaks, or her line could go out before he is there to
    // receive it.
    ASSERT_TRUE(Pump({&alice, &bob}, [&] { return alice.Saw("OnChatRoomPresence " + room + "|bob|1"); }));
    aliceRoom->SendChatMessage("Hello, Bob");
    ASSERT_TRUE(Pump({&alice, &bob}, [&] { return bob.Saw("OnChatRoomMessage " + room + "|alice|Hello, Bob"); }));
    bobRoom->SendChatMessage("Hi Alice");
    ASSERT_TRUE(Pump({&alice, &bob}, [&] { return alice.Saw("OnChatRoomMessage " + room + "|bob|Hi Alice"); }));

    bobRoom->Leave();
    // An EXPECT, so that the rooms below are deleted even when bob's leaving, value 5, is never
    // seen.
    EXPECT_TRUE(Pump({&alice, &bob}, [&] { return alice.Saw("OnChatRoomPresence " + room + "|bob|5"); }));
    delete bobRoom;
    delete aliceRoom;
}

TEST_F(ChatServerTest, InvitationsFromStrangersAreNotShownAndADeclineReachesTheInviter) {
    ChatUser alice, bob, carol;
    ASSERT_TRUE(LogIn(alice, "alice", ChatServers::Password("alice")));
    ASSERT_TRUE(LogIn(bob, "bob", ChatServers::Password("bob")));
    ASSERT_TRUE(LogIn(carol, "carol", ChatServers::Password("carol")));
    const std::string strange = Room("strange") + kRoomDomain, friendly = Room("friendly") + kRoomDomain;
    QMVarnetChatRoom* carolRoom = carol.chat.CreateChatRoom(Room("strange").c_str(), "carol");
    QMVarnetChatRoom* aliceRoom = alice.chat.CreateChatRoom(Room("friendly").c_str(), "alice");
    // Both rooms have to be ready, since either invitation could otherwise fail for a reason this
    // test is not about.
    ASSERT_TRUE(Pump({&alice, &carol}, [&] {
        return carol.Saw("OnChatRoomConfigResult " + strange + "|1") &&
               alice.Saw("OnChatRoomConfigResult " + friendly + "|1");
    }));

    testing::internal::CaptureStdout();
    // Carol's invitation goes first and gets time to arrive. When alice's later one is then the
    // only one bob has, carol's was dropped and not merely slow, and the log line confirms it.
    carolRoom->Invite("bob", "trust me");
    PumpFor({&alice, &bob, &carol}, 300);
    aliceRoom->Invite("bob", "");
    const bool invited = Pump({&alice, &bob, &carol}, [&] { return !bob.Starting("OnChatRoomInvitation").empty(); });
    std::string log = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(invited) << log;
    EXPECT_EQ(bob.Starting("OnChatRoomInvitation"),
              std::vector<std::string>{"OnChatRoomInvitation " + friendly + "|alice||"});
    EXPECT_NE(log.find("invitation from carol@kavrin.localhost not shown"), std::string::npos) << log;

    testing::internal::CaptureStdout();
    // The decline is seen only in the log, as no call is expected for it, so the output is
    // captured again and the users are pumped for a fixed second.
    bob.chat.RejectRoomInvitation(friendly.c_str(), "alice", "Bob");
    PumpFor({&alice, &bob}, 1000);
    log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("room " + friendly + ": bob@kavrin.localhost/QMVarnetChat declined the invitation"),
              std::string::npos)
        << log;
    delete carolRoom;
    delete aliceRoom;
}

TEST_F(ChatServerTest, AGameInvitationIsShownOnlyFromAFriend) {
    ChatUser alice, bob, carol;
    ASSERT_TRUE(LogIn(alice, "alice", ChatServers::Password("alice")));
    ASSERT_TRUE(LogIn(bob, "bob", ChatServers::Password("bob")));
    ASSERT_TRUE(LogIn(carol, "carol", ChatServers::Password("carol")));
    // carol is no friend of bob's but shares a room with him, so her room invitations reach him.
    const std::string meeting = Room("meeting") + kRoomDomain;
    QMVarnetChatRoom* bobRoom = bob.chat.CreateChatRoom(Room("meeting").c_str(), "bob");
    ASSERT_TRUE(Pump({&bob}, [&] { return bob.Saw("OnChatRoomConfigResult " + meeting + "|1"); }));
    bobRoom->Invite("carol", "");
    PumpFor({&bob, &carol}, 300);
    // Carol has to be in the room with bob before the cases start, because sharing it is what lets
    // her invitations through.
    QMVarnetChatRoom* carolIn = carol.chat.AcceptRoomInvitation(meeting.c_str(), "carol");
    ASSERT_TRUE(Pump({&bob, &carol}, [&] { return bob.Saw("OnChatRoomPresence " + meeting + "|carol|1"); }));
    struct Case {
        ChatUser* from;
        const char* name;
        std::string room;
        bool shown;
    };
    // Together the cases show that both conditions count: carol's game room is held back, her
    // plain room is shown, and a game room from alice, a friend, is shown. The second also proves
    // that carol can reach bob at all, so the silence in the first is due to the room's prefix.
    const Case cases[] = {
        {&carol, "carol", "-gameinv-" + Room("carol"), false},
        {&carol, "carol", Room("plain"), true},
        {&alice, "alice", "-gameinv-" + Room("alice"), true},
    };
    for (const Case& c : cases) {
        const std::string jid = c.room + kRoomDomain;
        QMVarnetChatRoom* room = c.from->chat.CreateChatRoom(c.room.c_str(), c.name);
        ASSERT_TRUE(Pump({&alice, &bob, &carol}, [&] { return c.from->Saw("OnChatRoomConfigResult " + jid + "|1"); }));
        room->Invite("bob", "a match");
        const std::string shown = "OnChatRoomInvitation " + jid + "|" + c.name + "|a match|";
        // Pump returns whether the call came in time, and that must equal what the case expects.
        // An invitation that should appear gets up to ten seconds; one that should not is given a
        // single second, which is waited out in full.
        EXPECT_EQ(Pump(
                      {&alice, &bob, &carol}, [&] { return bob.Saw(shown); }, c.shown ? 10000 : 1000),
                  c.shown)
            << c.room;
        delete room;
    }
    delete carolIn;
    delete bobRoom;
}

TEST_F(ChatServerTest, SubscriptionRequestAcceptanceAndPresence) {
    ChatUser carol, dave;
    ASSERT_TRUE(LogIn(carol, "carol", ChatServers::Password("carol")));
    ASSERT_TRUE(LogIn(dave, "dave", ChatServers::Password("dave")));
    // Dave asks to see carol, and will take her asking back at once.
    dave.chat.m_buddyRequests.push_back({"carol@kavrin.localhost", "Carol", "Mates"});
    dave.chat.GetClient()->rosterManager()->subscribe(gloox::JID("carol@kavrin.localhost"), "Carol",
                                                      gloox::StringList{"Mates"}, "hello");
    ASSERT_TRUE(Pump({&carol, &dave}, [&] { return !carol.Starting("OnChatBuddyRequest").empty(); }));
    EXPECT_EQ(carol.Starting("OnChatBuddyRequest"),
              std::vector<std::string>{"OnChatBuddyRequest dave@kavrin.localhost|hello"});

    carol.chat.AcceptBuddyRequest("dave@kavrin.localhost", "Dave", "Mates");
    // Both sides must report the other as added before presences are tried, since those travel
    // only along accepted subscriptions.
    ASSERT_TRUE(Pump({&carol, &dave},
                     [&] {
                         return dave.Saw("OnChatAddBuddy carol@kavrin.localhost") &&
                                carol.Saw("OnChatAddBuddy dave@kavrin.localhost");
                     }))
        << ::testing::PrintToString(carol.calls) << ::testing::PrintToString(dave.calls);
    EXPECT_TRUE(dave.chat.m_buddyRequests.empty());
    EXPECT_TRUE(dave.Starting("OnChatBuddyRequest").empty());  // taken as the pending request said

    struct Change {
        gloox::Presence::PresenceType presence;
        const char* call;
    };
    const Change changes[] = {
        {gloox::Presence::Away, "OnChatRosterPresence dave@kavrin.localhost|Dave|Mates|3"},
        {gloox::Presence::XA, "OnChatRosterPresence dave@kavrin.localhost|Dave|Mates|3"},
        {gloox::Presence::DND, "OnChatRosterPresence dave@kavrin.localhost|Dave|Mates|4"},
        {gloox::Presence::Unavailable, "OnChatRosterPresence dave@kavrin.localhost|Dave|Mates|5"},
    };
    for (const Change& c : changes) {
        // Counted and not looked up by text, because Away and XA give the same line: a search for
        // the second would be satisfied at once by the first.
        const size_t before = carol.Starting("OnChatRosterPresence").size();
        dave.chat.GetClient()->setPresence(c.presence, 5);
        ASSERT_TRUE(Pump({&carol, &dave}, [&] { return carol.Starting("OnChatRosterPresence").size() > before; }))
            << c.call;
        EXPECT_EQ(carol.Starting("OnChatRosterPresence").back(), c.call);
    }
}

TEST_F(ChatServerTest, WhitespaceKeepAliveAfterThreeMinutesWithoutSending) {
    ChatUser alice, bob;
    ASSERT_TRUE(LogIn(alice, "alice", ChatServers::Password("alice")));
    ASSERT_TRUE(LogIn(bob, "bob", ChatServers::Password("bob")));
    OutgoingCount sent;
    alice.chat.GetClient()->logInstance().registerLogHandler(gloox::LogLevelDebug, gloox::LogAreaXmlOutgoing, &sent);
    // Exactly the interval is not yet enough: the count must still be 0 here, and a single
    // millisecond more makes the keep-alive due at the next Update.
    host::AdvanceVirtualClock(QMVarnetChat::kKeepAliveMs);
    // Bob's presence arrives meanwhile: what alice receives does not put the keep-alive off.
    bob.chat.GetClient()->setPresence(gloox::Presence::Away, 5);
    ASSERT_TRUE(Pump({&alice, &bob}, [&] {
        return alice.Saw("OnChatRosterPresence bob@kavrin.localhost|bob|Friends|3");
    })) << ::testing::PrintToString(alice.calls);
    EXPECT_EQ(sent.whitespace, 0);
    host::AdvanceVirtualClock(1);
    alice.chat.Update();
    EXPECT_EQ(sent.whitespace, 1);
    // The clock has not moved since the space was sent, so another Update must not send a second
    // one.
    alice.chat.Update();
    EXPECT_EQ(sent.whitespace, 1);  // the next after another three minutes
    host::AdvanceVirtualClock(QMVarnetChat::kKeepAliveMs + 1);
    alice.chat.Update();
    EXPECT_EQ(sent.whitespace, 2);
    // Gives the server time to object to the bare spaces; a stream it had closed would show as a
    // lost login.
    PumpFor({&alice, &bob}, 200);
    EXPECT_TRUE(alice.chat.IsLoggedIn());  // the server took the spaces
    // sent is declared after alice and so is destroyed before her; it must be taken out of her
    // client's log first.
    alice.chat.GetClient()->logInstance().removeLogHandler(&sent);
}

TEST_F(ChatServerTest, StoppingTheServerEndsTheChatAndALeaveThenSendsNothing) {
    // Servers of this test alone: they are stopped.
    ChatServers own;
    ASSERT_TRUE(own.Start());
    // Replaces the settings SetUp wrote, so that alice connects to this test's servers and not to
    // the shared ones.
    WriteConfig(own.Config());
    ChatUser alice;
    ASSERT_TRUE(LogIn(alice, "alice", ChatServers::Password("alice")));
    QMVarnetChatRoom* room = alice.chat.CreateChatRoom(Room("closing").c_str(), "alice");
    // Alice must really be in the room, otherwise the Leave further down would have nothing to
    // send in any case and the check would prove nothing.
    ASSERT_TRUE(
        Pump({&alice}, [&] { return alice.Saw("OnChatRoomPresence " + std::string(room->GetJid()) + "|alice|1"); }));
    OutgoingCount sent;
    alice.chat.GetClient()->logInstance().registerLogHandler(gloox::LogLevelDebug, gloox::LogAreaXmlOutgoing, &sent);

    own.Stop();
    ASSERT_TRUE(Pump(
        {&alice}, [&] { return !alice.Starting("OnChatDisconnect").empty(); }, 10000))
        << "no disconnect within 10 s of the server's end";
    EXPECT_FALSE(alice.chat.IsLoggedIn());
    // Taken only after the disconnect was reported, so whatever the client sent while the stream
    // was ending does not count against the Leave.
    const int before = sent.all;
    room->Leave();
    alice.chat.Update();
    EXPECT_EQ(sent.all, before);
    delete room;
    alice.chat.Logout();
}

TEST_F(ChatServerTest, KvonlinePrintsEachObserverCall) {
    const std::string home = m_home;
    // The test's own home folder is passed on, so the program finds the settings SetUp wrote
    // there. The quotes keep paths with spaces in one piece.
    const std::string kvonline = "'" + ToolPath("kvonline") + "' --home '" + home + "' ";
    struct Step {
        std::string args;
        int exitCode;
        std::string expect;
    };
    const std::string room = Room("road");
    // A "+" joins several commands in one run, so the second step logs in, enters a room and
    // speaks there. The third leaves out the room and must end with 1 although its login is right.
    const Step steps[] = {
        {"chat-login alice WRONG", 1, "OnChatDisconnect(16)"},
        {"chat-login Alice " + ChatServers::Password("alice") + " + chat-room " + room + " + chat-say 'one line'", 0,
         "OnChatRoomMessage(\"" + room + kRoomDomain + "\", \"alice\", \"one line\")"},
        {"chat-login alice " + ChatServers::Password("alice") + " + chat-say nowhere", 1, "no current room"},
    };
    for (const Step& s : steps) {
        // Input comes from /dev/null, so the program cannot sit waiting for someone to type.
        // Standard error is joined to the output because the expected texts may be on either, and
        // the password check below then covers both.
        ToolResult r = RunCommand(kvonline + s.args + " < /dev/null 2>&1");
        EXPECT_EQ(r.exitCode, s.exitCode) << s.args << "\n" << r.output;
        EXPECT_NE(r.output.find(s.expect), std::string::npos) << s.args << "\n" << r.output;
        EXPECT_EQ(r.output.find("-Pw7"), std::string::npos) << r.output;
    }
}

}  // namespace
}  // namespace kvtest
