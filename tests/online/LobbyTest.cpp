// The lobby client against the lobby server of the local service, both on loopback: logging in with
// the web service's session, rooms created, searched by conditions and by name, joined, launched,
// removal of a player, automatic matching, refusals, a hostile peer, and many clients at once.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include "HeadlessGame.h"
#include "Online/Lobby/QMVarnetMPLobby.h"
#include "OnlineTestSupport.h"
#include "QuillmarLive/Online/Login/QMVarnetLogin.h"
#include "ToolRun.h"

using namespace kvtest;

namespace {

// Every lobby callback as a line: "login", "created 3", "push 17 bob", "function 16389".
struct LobbyRecorder : QMVarnetMPBaseObserver {
    // Callbacks in order of arrival. Await clears the list of the player it sends for; for a push
    // to someone else, the test clears that player's list itself.
    std::vector<std::string> calls;
    std::vector<std::string> rooms;  // "id name max status players" of the last list
    std::string Last() const { return calls.empty() ? std::string() : calls.back(); }
    // Takes the next string from the packet, which moves the reading position on. The packet
    // allocates the text with new[] and leaves it to the caller, so it is copied and freed here; a
    // null text becomes an empty string.
    static std::string Text(DataPacket* p) {
        char* text = nullptr;
        short len = 0;
        p->getShortLenString(text, len);
        std::string s = text ? text : "";
        delete[] text;
        return s;
    }
    void OnMPNetworkError(int code) override { calls.push_back("network " + std::to_string(code)); }
    void OnMPFunctionError(char*, int code) override { calls.push_back("function " + std::to_string(code)); }
    void OnMPEstablishConnectionSuccess() override { calls.push_back("connected"); }
    void OnMPDisconnectSuccess() override { calls.push_back("disconnected"); }
    void OnMPLoginSuccess(DataPacket*) override { calls.push_back("login"); }
    void OnMPCreateSessionSuccess(DataPacket* p) override {
        int id = 0;
        p->getInt(id);
        calls.push_back("created " + std::to_string(id));
    }
    void OnMPListSessionSuccess(DataPacket* p) override {
        int count = 0;
        p->getInt(count);
        // Each list replaces the one before, so rooms describes the newest reply alone.
        rooms.clear();
        for (int i = 0; i < count; ++i) {
            int id = 0, players = 0, skip = 0;
            unsigned char max = 0, status = 0, b = 0;
            // The fields have to be read in the order they were packed. Those not wanted, such as
            // the second string and two of the bytes, are still read, because leaving one out
            // would shift all that follows.
            p->getInt(id);
            const std::string name = Text(p);
            Text(p);
            p->getByte(max);
            p->getByte(status);
            p->getByte(b);
            p->getByte(b);
            p->getInt(players);
            p->getInt(skip);
            // to_string turns the unsigned char values into ints, so they appear as digits and not
            // as characters: "1 alice 2 0 1" is room 1, alice's, for 2 players, status 0, with 1
            // inside.
            rooms.push_back(std::to_string(id) + " " + name + " " + std::to_string(max) + " " + std::to_string(status) +
                            " " + std::to_string(players));
        }
        calls.push_back("listed " + std::to_string(count));
    }
    void OnMPGetLobbyForName(DataPacket* p) override {
        int count = 0, id = 0;
        p->getInt(count);
        std::string line = "named " + std::to_string(count);
        for (int i = 0; i < count; ++i) {
            unsigned char b = 0;
            p->getInt(id);
            // The name must be taken after the id, and the second string and two bytes below are
            // read just to reach the next entry.
            line += " " + std::to_string(id) + ":" + Text(p);
            Text(p);
            p->getByte(b);
            p->getByte(b);
        }
        calls.push_back(line);
    }
    void OnMPGetLobbyInfo(DataPacket* p) override {
        const std::string owner = Text(p);
        char* blob = nullptr;
        short len = 0;
        // The blob is allocated for the caller, like a string, and is freed below once its text is
        // in the line.
        p->getBlob(blob, len);
        calls.push_back("info " + owner + " " + (blob ? blob : ""));
        delete[] blob;
    }
    void OnMPJoinSessionSuccess(DataPacket*) override { calls.push_back("joined"); }
    void OnMPLeaveSessionSuccess() override { calls.push_back("left"); }
    void OnMPSetParamSuccess(int id) override { calls.push_back("set " + std::to_string(id)); }
    void OnMPStartGameSuccess(DataPacket* p) override { calls.push_back("launched " + Text(p)); }
    void OnMPStartGameFailed(int code) override { calls.push_back("start failed " + std::to_string(code)); }
    void OnMPKickOutPlayerSuccess() override { calls.push_back("removed"); }
    void OnMPAutoMatchRequeset(int code) override { calls.push_back("auto " + std::to_string(code)); }
    void OnMPAutoMatchRequesetCancel() override { calls.push_back("auto cancelled"); }
    void OnMPProcessPushMessages(DataPacket* p, int id) override {
        calls.push_back("push " + std::to_string(id) + " " + Text(p));
    }
};

// One game's service login and lobby client.
struct Player {
    QMVarnetLogin login;
    RecordingObserver web;
    LobbyRecorder seen;
    // Declared after seen, whose address it is given: members are destroyed in reverse order, so
    // the lobby is gone before its recorder.
    std::unique_ptr<QMVarnetMPLobby> lobby;
    explicit Player(const std::string& address) : lobby(new QMVarnetMPLobby(&seen, address.c_str())) {
        login.RegisterObserver(&web);
    }
};

class Lobby : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        m_dir = FreshDir("lobby");
        m_files = m_dir + "/files";
        ::mkdir(m_files.c_str(), 0755);
        ASSERT_TRUE(m_service.Start(m_dir + "/service.db", m_files, true));
        // The service picks the lobby's port, and Address builds on it, so it has to be known
        // before a Player is made.
        ASSERT_GT(m_service.LobbyPort(), 0);
        WriteConfig(m_service.Port());
    }
    std::string Address() const { return "socket://127.0.0.1:" + std::to_string(m_service.LobbyPort()); }
    // The password is "Pw-" and the name, the same rule Enter uses to log in.
    void AddUsers(const std::vector<std::string>& names) {
        for (const std::string& n : names)
            RunTool("kvservice", "--db '" + m_dir + "/service.db' user add " + n + " Pw-" + n);
    }
    // Polls the players' lobbies as frames would until each has had a new call (at most 10 s).
    static void Pump(const std::vector<Player*>& players, std::function<bool()> done) {
        // The loop ends when done is true, whatever the players have received. It polls just the
        // players passed in; the pushes of others wait unread until they are polled.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < until) {
            for (Player* p : players) p->lobby->Update();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        EXPECT_TRUE(done());
    }
    static std::string Await(Player& p, std::function<void()> send, const std::vector<Player*>& others = {}) {
        // The answer is whatever comes after this point. It may come during send itself, as
        // "network 50" does before a login, and then the wait ends at once.
        p.seen.calls.clear();
        send();
        // Others are polled along with p so that their pushes are handled too. Their calls aren't
        // cleared here, so the caller must do that before checking one.
        std::vector<Player*> all = others;
        all.push_back(&p);
        Pump(all, [&] { return !p.seen.calls.empty(); });
        return p.seen.Last();
    }
    // Logs in to the service and then to the lobby.
    void Enter(Player& p, const std::string& name) {
        p.login.SendLogin(name.c_str(), ("Pw-" + name).c_str(), 0, 1, false, nullptr, "EN");
        // The web login is polled separately from the lobby, since Pump drives lobbies only, and
        // it gets a longer limit.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (p.login.IsPending() && std::chrono::steady_clock::now() < until) {
            p.login.Update();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        // Just the 11 characters of the head are compared, as the reply may carry further data
        // behind them.
        ASSERT_EQ(p.web.Last().substr(0, 11), "success 15 ") << name;
        ASSERT_EQ(Await(p, [&] { p.lobby->mpSendEstablishConnection(); }), "connected") << name;
        // The lobby login depends on the web session: this uid is what the lobby checks, and a
        // text that is no session is refused with 16387.
        const char* uid = p.login.GetUID();
        ASSERT_EQ(Await(p, [&] { p.lobby->mpSendLobbyLogin(1, uid, static_cast<int>(std::strlen(uid)), 0); }), "login")
            << name;
    }
    std::string m_dir, m_files;
    ServiceProcess m_service;
};

// Builds either a room's values or a search for equal values from the same slot list, and the
// caller owns the result. The slots are taken by value because both calls need a writable char
// pointer.
CLobbyParameterAndQuery* Values(std::vector<std::pair<int, std::string>> slots, bool conditions) {
    auto* q = new CLobbyParameterAndQuery();
    for (auto& s : slots)
        if (conditions)
            q->AddQueryCondition(s.first, COMPARE_EQUAL, &s.second[0]);
        else
            q->SetParameterValue(s.first, &s.second[0]);
    return q;
}

TEST_F(Lobby, TwoUsersMeetInARoomAndLaunchTheMatch) {
    AddUsers({"alice", "bob"});
    Player alice(Address()), bob(Address());
    Enter(alice, "alice");
    Enter(bob, "bob");
    std::unique_ptr<CLobbyParameterAndQuery> values(Values({{0, "3"}, {1, "2"}, {6, "1"}}, false));
    // The name the request claims is not the one listed: the lobby takes the session's.
    ASSERT_EQ(
        Await(
            alice,
            [&] { alice.lobby->mpSendCreateLobby("mallory", 1, 0, 2, "GAME-AwIBAAFNTQA=", "PLAYER1", values.get()); }),
        "created 1");
    // The creator becomes master. Bob, who joins later, does not.
    EXPECT_TRUE(alice.lobby->mpIsMaster());

    // The room has "3" in slot 0, so asking for "4" finds nothing. The next query names slots 0
    // and 6 and leaves slot 1 out, which then doesn't count.
    std::unique_ptr<CLobbyParameterAndQuery> other(Values({{0, "4"}}, true));
    EXPECT_EQ(Await(bob, [&] { bob.lobby->mpSendGetLobbyList(0, 0, 10, other.get(), 0); }), "listed 0");
    std::unique_ptr<CLobbyParameterAndQuery> same(Values({{0, "3"}, {6, "1"}}, true));
    EXPECT_EQ(Await(bob, [&] { bob.lobby->mpSendGetLobbyList(0, 0, 10, same.get(), 0); }), "listed 1");
    EXPECT_EQ(bob.seen.rooms, std::vector<std::string>{"1 alice 2 0 1"});
    EXPECT_EQ(Await(bob, [&] { bob.lobby->mpSendGetLobbyList(0, 0, 10, nullptr, 0); }), "listed 1");
    // An empty query and a null one both mean "no conditions" and list the room.
    CLobbyParameterAndQuery none;
    EXPECT_EQ(Await(bob, [&] { bob.lobby->mpSendGetLobbyList(0, 0, 10, &none, 0); }), "listed 1");
    // The second argument is where the list starts: beginning at 1 skips the only room there is.
    EXPECT_EQ(Await(bob, [&] { bob.lobby->mpSendGetLobbyList(0, 1, 10, nullptr, 0); }), "listed 0");
    EXPECT_EQ(Await(bob, [&] { bob.lobby->mpSendGetLobbyForName("alice"); }), "named 1 1:alice");
    EXPECT_EQ(Await(bob, [&] { bob.lobby->mpSendGetLobbyForName("carol"); }), "named 0");
    // The text given at creation comes back unchanged, together with the owner's name.
    EXPECT_EQ(Await(bob, [&] { bob.lobby->mpSendGetLobbyInfo(1); }), "info alice GAME-AwIBAAFNTQA=");

    // Drops alice's earlier calls, so that the next one she gets is the push about bob's joining.
    alice.seen.calls.clear();
    EXPECT_EQ(Await(bob, [&] { bob.lobby->mpSendJoinLobby(1, 2, "PLAYER2"); }, {&alice}), "joined");
    // Bob's answer and alice's push travel on separate connections, so the push may still be on
    // its way when Await returns.
    Pump({&alice}, [&] { return !alice.seen.calls.empty(); });
    EXPECT_EQ(alice.seen.Last(), "push 17 bob");
    EXPECT_FALSE(bob.lobby->mpIsMaster());
    EXPECT_EQ(Await(bob, [&] { bob.lobby->mpSendGetLobbyList(0, 0, 10, nullptr, 0); }), "listed 1");
    // The room now has 2 of 2 players and is still listed; it is the launch that takes it off the
    // list.
    EXPECT_EQ(bob.seen.rooms, std::vector<std::string>{"1 alice 2 0 2"});

    // Launching before the partner is ready fails; once he is, both learn of it.
    EXPECT_EQ(Await(alice, [&] { alice.lobby->mpSendLunchLobbyGame(); }), "start failed 16416");
    // Status 3 reports bob as ready. The launch that just failed with 16416 works after it.
    EXPECT_EQ(Await(bob, [&] { bob.lobby->mpSendSetPlayerStatus(3); }), "set 40");
    bob.seen.calls.clear();
    EXPECT_EQ(Await(alice, [&] { alice.lobby->mpSendLunchLobbyGame(); }, {&bob}), "launched 127.0.0.1");
    Pump({&bob}, [&] { return !bob.seen.calls.empty(); });
    EXPECT_EQ(bob.seen.Last(), "push 44 127.0.0.1");
    // Alice is in the game through the answer to her own request, bob through the push.
    EXPECT_TRUE(alice.lobby->mpIsInGame());
    EXPECT_TRUE(bob.lobby->mpIsInGame());
    // A launched room is no longer offered.
    Player carol(Address());
    AddUsers({"carol"});
    Enter(carol, "carol");
    EXPECT_EQ(Await(carol, [&] { carol.lobby->mpSendGetLobbyList(0, 0, 10, nullptr, 0); }), "listed 0");
    EXPECT_EQ(Await(alice, [&] { alice.lobby->mpSendDisconnect(); }), "disconnected");
}

TEST_F(Lobby, RefusalsAndRemovalReachTheRightUser) {
    AddUsers({"alice", "bob", "carol"});
    Player alice(Address()), bob(Address()), carol(Address());
    // Before a login nothing is sent.
    EXPECT_EQ(Await(alice, [&] { alice.lobby->mpSendJoinLobby(1, 2, "PLAYER2"); }), "network 50");
    // Connected but not logged in: the lobby answers now, yet a login needs a session the web
    // service knows.
    ASSERT_EQ(Await(alice, [&] { alice.lobby->mpSendEstablishConnection(); }), "connected");
    EXPECT_EQ(Await(alice, [&] { alice.lobby->mpSendLobbyLogin(1, "not-a-session-of-the-service-xx", 31, 0); }),
              "function 16387");
    // Enter starts again from the connection, so this also shows that a refused login doesn't
    // spoil the client for a later one.
    Enter(alice, "alice");
    Enter(bob, "bob");
    Enter(carol, "carol");
    // The refusals have their own codes: 16388 for a room that doesn't exist, 16389 for a full
    // one, 16390 for a removal asked by someone who isn't the owner.
    EXPECT_EQ(Await(bob, [&] { bob.lobby->mpSendJoinLobby(99, 2, "PLAYER2"); }), "function 16388");
    // Null values are allowed: the room then has none to search by. It takes two players, so carol
    // is the one too many.
    ASSERT_EQ(Await(alice, [&] { alice.lobby->mpSendCreateLobby("alice", 1, 0, 2, "GAME-x", "PLAYER1", nullptr); }),
              "created 1");
    EXPECT_EQ(Await(bob, [&] { bob.lobby->mpSendJoinLobby(1, 2, "PLAYER2"); }, {&alice}), "joined");
    EXPECT_EQ(Await(carol, [&] { carol.lobby->mpSendJoinLobby(1, 2, "PLAYER2"); }), "function 16389");
    EXPECT_EQ(Await(bob, [&] { bob.lobby->mpSendKickOut("alice"); }), "function 16390");
    bob.seen.calls.clear();
    EXPECT_EQ(Await(alice, [&] { alice.lobby->mpSendKickOut("bob"); }, {&bob}), "removed");
    Pump({&bob}, [&] { return !bob.seen.calls.empty(); });
    // The push names who caused it, alice, not the player who was removed.
    EXPECT_EQ(bob.seen.Last(), "push 21 alice");
    // Bob's client left the room because of the push alone; he sent nothing himself.
    EXPECT_FALSE(bob.lobby->mpIsInRoom());
    // The owner stays in the open room, which carol may now join.
    EXPECT_TRUE(alice.lobby->mpIsInRoom());
    EXPECT_EQ(Await(carol, [&] { carol.lobby->mpSendJoinLobby(1, 2, "PLAYER2"); }, {&alice}), "joined");
    // The owner's leaving closes the room.
    carol.seen.calls.clear();
    EXPECT_EQ(Await(alice, [&] { alice.lobby->mpSendLeaveLobby(); }, {&carol}), "left");
    Pump({&carol}, [&] { return !carol.seen.calls.empty(); });
    // The same push as for a removal, so a client can treat both in one way: it is out of the
    // room.
    EXPECT_EQ(carol.seen.Last(), "push 21 alice");
    EXPECT_EQ(Await(bob, [&] { bob.lobby->mpSendGetLobbyList(0, 0, 10, nullptr, 0); }), "listed 0");
}

TEST_F(Lobby, AutomaticMatchingPairsTwoWaitingUsers) {
    AddUsers({"alice", "bob", "carol"});
    Player alice(Address()), bob(Address()), carol(Address());
    Enter(alice, "alice");
    Enter(bob, "bob");
    Enter(carol, "carol");
    // 16433 means that the request is waiting for a partner, while 0, which bob gets below, means
    // that one was found at once.
    EXPECT_EQ(Await(alice, [&] { alice.lobby->mpSendAutoMatchRequest("GAME", "PLAYER", 10, 3); }), "auto 16433");
    // Another kind of match does not pair with her.
    EXPECT_EQ(Await(carol, [&] { carol.lobby->mpSendAutoMatchRequest("GAME", "PLAYER", 20, 3); }), "auto 16433");
    alice.seen.calls.clear();
    // Bob's values 10 and 3 equal alice's. Carol's 20 doesn't, so she stays unpaired although she
    // asked before him.
    EXPECT_EQ(Await(bob, [&] { bob.lobby->mpSendAutoMatchRequest("GAME", "PLAYER", 10, 3); }, {&alice}), "auto 0");
    Pump({&alice}, [&] { return !alice.seen.calls.empty(); });
    // Alice's first answer said to wait, so she learns of the pairing by a push, with the
    // partner's name.
    EXPECT_EQ(alice.seen.Last(), "push 76 bob");
    // The one who waited owns the room and launches; the partner is ready already.
    bob.seen.calls.clear();
    EXPECT_EQ(Await(alice, [&] { alice.lobby->mpSendLunchLobbyGame(); }, {&bob}), "launched 127.0.0.1");
    Pump({&bob}, [&] { return !bob.seen.calls.empty(); });
    EXPECT_EQ(bob.seen.Last(), "push 44 127.0.0.1");
    // Carol has been waiting since her request; a match between two others must not have ended it.
    EXPECT_EQ(Await(carol, [&] { carol.lobby->mpSendCancelAutoMatchRequest(); }), "auto cancelled");
}

// A raw peer: the bytes it sends, and whether the lobby then closed the stream.
bool LobbyClosesAfter(int port, const std::string& bytes) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A failed connection gives false, so a lobby that is down can't pass for one that closed the
    // stream.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return false;
    ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    // Bounds each recv to three seconds. If the lobby keeps the stream open, recv fails with
    // another errno than ECONNRESET and the result is false.
    timeval tv{3, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    char buf[64];
    ssize_t n;
    // Whatever the lobby still sends is read and dropped, as 0, the orderly end of the stream,
    // comes after it.
    while ((n = ::recv(fd, buf, sizeof buf, 0)) > 0) {
    }
    // Worked out before close, which may change errno.
    const bool reset = n < 0 && errno == ECONNRESET;  // closed with the peer's bytes unread
    ::close(fd);
    return n == 0 || reset;
}

TEST_F(Lobby, AHostilePeerIsClosedAndOthersAreServed) {
    // A frame starts with its length in two bytes, the high one first. "\x10\x00" announces 4096
    // bytes, and just 100 follow: the lobby must close on the announced length without waiting for
    // the rest.
    const int port = m_service.LobbyPort();
    using namespace std::string_literals;
    // A frame longer than the lobby takes, and a request before the connection was established.
    EXPECT_TRUE(LobbyClosesAfter(port, "\x10\x00"s + std::string(100, 'x')));
    // The length 6 matches the six bytes behind it, so the frame is well formed and is turned down
    // for coming too early. The s suffix keeps the zero bytes; without it the text would end at
    // the first one, before any byte was sent.
    EXPECT_TRUE(LobbyClosesAfter(port, "\x00\x06\x01\x02\x00\x00\x00\x0d"s));
    AddUsers({"alice"});
    Player alice(Address());
    Enter(alice, "alice");
    // Others are still served.
    EXPECT_EQ(Await(alice, [&] { alice.lobby->mpSendGetLobbyInfo(1); }), "function 16388");
}

TEST_F(Lobby, AHundredClientsCreateAndSearchAtOnce) {
    static const int kClients = 100;
    std::vector<std::string> names;
    for (int i = 0; i < kClients; ++i) names.push_back("u" + std::to_string(i));
    AddUsers(names);
    std::vector<std::unique_ptr<Player>> players;
    for (int i = 0; i < kClients; ++i) {
        // Players are held by pointer because a lobby keeps the address of the recorder inside its
        // Player, which must not move when the vector grows.
        players.emplace_back(new Player(Address()));
        // Logins run one after another; the load comes from the rounds below, where the requests
        // are sent before any answer is read.
        Enter(*players.back(), names[i]);
    }
    std::vector<Player*> all;
    for (auto& p : players) all.push_back(p.get());
    // One round: every player sends first, then all are polled until each has at least one call. A
    // player whose send does nothing must add a call itself, or the round runs into the time
    // limit.
    auto everyone = [&](std::function<void(Player&, int)> send) {
        for (int i = 0; i < kClients; ++i) {
            all[i]->seen.calls.clear();
            send(*all[i], i);
        }
        Pump(all, [&] {
            for (Player* p : all)
                if (p->seen.calls.empty()) return false;
            return true;
        });
    };
    // Half of them create a room whose first value is its creator's number modulo 5.
    everyone([&](Player& p, int i) {
        // Odd players create nothing, and this entry stands in for the callback the round waits
        // for.
        if (i % 2) return p.seen.calls.push_back("skip");
        // The even numbers from 0 to 98 make 50 rooms. Their remainders by 5 go 0, 2, 4, 1, 3 and
        // repeat, so each value gets ten rooms.
        std::unique_ptr<CLobbyParameterAndQuery> v(Values({{0, std::to_string(i % 5)}}, false));
        p.lobby->mpSendCreateLobby("x", 1, 0, 2, "GAME-x", "PLAYER1", v.get());
    });
    // The ids depend on the order in which the lobby handled the requests, so just the text before
    // the number is compared.
    for (int i = 0; i < kClients; i += 2) EXPECT_EQ(all[i]->seen.Last().substr(0, 8), "created ") << i;
    everyone([&](Player& p, int i) {
        std::unique_ptr<CLobbyParameterAndQuery> c(Values({{0, std::to_string(i % 5)}}, true));
        // The limit of 32 is above the ten rooms expected, so a filter that let more through would
        // show in the count.
        p.lobby->mpSendGetLobbyList(0, 0, 32, c.get(), 0);
    });
    // 50 rooms, ten for each remainder.
    for (int i = 0; i < kClients; ++i) EXPECT_EQ(all[i]->seen.Last(), "listed 10") << i;
}

}  // namespace
