// The client's components against the local service, started by each test on a free loopback port:
// accounts, sessions, friends, messages and downloads, many clients at once, a kill between writes,
// malformed requests, and secrets kept out of both sides' logs.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>
#include "HeadlessGame.h"
#include "OnlineTestSupport.h"
#include "QuillmarLive/Online/Buddy/QMVarnetUserFriend.h"
#include "QuillmarLive/Online/Common/SSEncDec.h"
#include "QuillmarLive/Online/Download/QMVarnetDownload.h"
#include "QuillmarLive/Online/Login/QMVarnetLogin.h"
#include "QuillmarLive/Online/Message/QMVarnetMessage.h"
#include "QuillmarLive/Online/User/QMVarnetUser.h"
#include "ToolRun.h"

using namespace kvtest;

namespace {

// One user's components, as the service screens hold them.
struct Client {
    // Declared first and so destroyed last, after the four components that were given its address.
    // They share it, so its list mixes the calls of all four.
    RecordingObserver observer;
    QMVarnetLogin login;
    QMVarnetUser user;
    QMVarnetUserFriend friends;
    QMVarnetMessage messages;
    Client() {
        for (QMVarnetComponent* c : std::initializer_list<QMVarnetComponent*>{&login, &user, &friends, &messages})
            c->RegisterObserver(&observer);
    }
    // Sends with send and polls the component to its reply; the observer's last call.
    template <class F>
    std::string Do(QMVarnetWebComponent& c, F send) {
        // Drops what earlier requests left, so an empty result means that this request brought no
        // call at all.
        observer.calls.clear();
        send();
        OnlineFixture_RunUntilIdle(c);
        return observer.Last();
    }
    std::string Register(const char* name, const char* password) {
        return Do(user, [&] { user.sendRegister(name, password, "me@example.org", "DE", false, nullptr, "EN"); });
    }
    std::string Login(const char* name, const char* password) {
        std::string r = Do(login, [&] { login.SendLogin(name, password, 0, 1, false, nullptr, "EN"); });
        // Each component holds a user id of its own, so the one from the login has to be handed to
        // the other three before they can send requests for this session.
        for (QMVarnetComponent* c : std::initializer_list<QMVarnetComponent*>{&user, &friends, &messages})
            c->SetUID(login.GetUID());
        return r;
    }
    // OnlineFixture's own loop is protected and Client does not derive from it, so the loop is
    // repeated here. It is static because tests also poll components that belong to no Client,
    // such as a QMVarnetDownload.
    static void OnlineFixture_RunUntilIdle(QMVarnetWebComponent& c);
};

class Service : public OnlineFixture {
protected:
    // The order matters: the service has to be listening before its port is known, and only then
    // can the settings name that port.
    void SetUp() override {
        OnlineFixture::SetUp();
        m_dir = FreshDir("service");
        m_files = m_dir + "/files";
        ::mkdir(m_files.c_str(), 0755);
        ASSERT_TRUE(m_service.Start(m_dir + "/service.db", m_files));
        WriteConfig(m_service.Port());
    }
    // Runs the kvservice program as a command on the database of the running service, so a test
    // can add or read entries without going through a request.
    std::string Tool(const std::string& args) {
        return RunTool("kvservice", "--db '" + m_dir + "/service.db' " + args).output;
    }
    std::string m_dir, m_files;
    // Its destructor ends the service, so a test need not stop it, even when an assertion leaves
    // the test early.
    ServiceProcess m_service;
};

}  // namespace

void Client::OnlineFixture_RunUntilIdle(QMVarnetWebComponent& c) {
    // The limit uses the real clock: the host's clock stands still unless a test advances it, so a
    // limit on that one would not run out.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (c.IsPending() && std::chrono::steady_clock::now() < until) {
        c.Update();
        if (c.IsPending()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_FALSE(c.IsPending());
}

TEST_F(Service, AccountsAndSessions) {
    Client alice;
    EXPECT_EQ(alice.Register("alice", "Pass1"), "success 11 ");
    // A taken name fails with 48, and the component then holds the free name the service suggests,
    // here alice2.
    EXPECT_EQ(alice.Register("alice", "Other"), "failure 11 48");
    EXPECT_STREQ(alice.user.getSuggestedName(), "alice2");
    EXPECT_EQ(alice.Login("alice", "wrong"), "failure 15 47");
    EXPECT_EQ(alice.Login("nobody", "Pass1"), "failure 15 47");  // the same code: names are not told apart
    EXPECT_FALSE(alice.login.IsLoggedIn());
    EXPECT_EQ(alice.Login("alice", "Pass1").substr(0, 14), "success 15 un|");
    EXPECT_TRUE(alice.login.IsLoggedIn());
    EXPECT_EQ(std::string(alice.login.GetUID()).size(), 32u);
    const int stamp = alice.login.GetTimeStamp();
    alice.login.SendKeepAlive();
    Client::OnlineFixture_RunUntilIdle(alice.login);
    // The host's clock does not move during the polling above, so the interval can be checked to
    // the millisecond: at 90000 ms nothing is sent, at 90001 the next keep-alive goes out.
    Advance(90000);
    alice.login.Update();
    EXPECT_FALSE(alice.login.IsPending());  // not yet
    Advance(1);
    // Cleared by hand because Update is called directly and not through Do; what Last gives below
    // can then only belong to this keep-alive.
    alice.observer.calls.clear();
    alice.login.Update();  // the keep-alive goes now
    EXPECT_TRUE(alice.login.IsPending());
    Client::OnlineFixture_RunUntilIdle(alice.login);
    EXPECT_EQ(alice.observer.Last(), "success 16 ");
    EXPECT_GE(alice.login.GetTimeStamp(), stamp);
    EXPECT_EQ(alice.Do(alice.user, [&] { alice.user.sendGetUserInfo(nullptr); }).substr(0, 11), "success 81 ");
    EXPECT_STREQ(alice.user.getUserName(), "alice");
    EXPECT_STREQ(alice.user.getEmail(), "me@example.org");
    EXPECT_STREQ(alice.user.getCountry(), "DE");
    // Only the country is given. The user list at the end of the test shows FR beside the
    // unchanged mail address, so null and -1 leave the other fields as they were.
    EXPECT_EQ(
        alice.Do(alice.user, [&] { alice.user.sendUpdateUserInfo(nullptr, -1, "FR", nullptr, nullptr, -1, nullptr); }),
        "success 82 ");
    EXPECT_EQ(alice.Do(alice.user, [&] { alice.user.sendChangePassword("alice", "Pass1", "Pass2", "Pass2"); }),
              "success 50 ");
    EXPECT_EQ(alice.Do(alice.login, [&] { alice.login.SendLogout(); }), "success 17 ");
    // The session has ended: its user id no longer answers.
    EXPECT_EQ(alice.Do(alice.user, [&] { alice.user.sendGetUserInfo(nullptr); }), "failure 81 203");
    // The change of password outlives the session it was made in: the old one now fails like any
    // wrong password and the new one logs in.
    EXPECT_EQ(alice.Login("alice", "Pass1"), "failure 15 47");
    EXPECT_EQ(alice.Login("alice", "Pass2").substr(0, 11), "success 15 ");
    EXPECT_NE(Tool("user list").find("\talice\tme@example.org\tFR"), std::string::npos);
}

TEST_F(Service, FriendsExchangeAMessage) {
    Client alice, bob;
    alice.Register("alice", "PassA");
    bob.Register("bob", "PassB");
    alice.Login("alice", "PassA");
    bob.Login("bob", "PassB");
    EXPECT_EQ(alice.Do(alice.friends, [&] { alice.friends.sendAddUserFriend("bob", "hello"); }), "success 59 ");
    // A second request to the same user while the first is still open gives 205; a name without an
    // account gives 204.
    EXPECT_EQ(alice.Do(alice.friends, [&] { alice.friends.sendAddUserFriend("bob", nullptr); }), "failure 59 205");
    EXPECT_EQ(alice.Do(alice.friends, [&] { alice.friends.sendAddUserFriend("nobody", nullptr); }), "failure 59 204");
    // Until Bob answers, Alice's list shows him waiting.
    alice.Do(alice.friends, [&] { alice.friends.sendGetUserFriends(0, 10); });
    ASSERT_EQ(alice.friends.GetFriendsCount(), 1);
    EXPECT_EQ(alice.friends.GetState(0), 4);
    // Bob finds the request in his box and accepts it.
    bob.Do(bob.messages, [&] { bob.messages.SendGetMessageHeader(-1, 0, 0, 10); });
    ASSERT_EQ(bob.messages.getMsgListCount(), 1);
    // A friend request arrives in the message box as type 4. It is listed here because the type
    // asked for is -1; the later calls ask for 2, the type Alice's own message is sent with.
    EXPECT_EQ(bob.messages.getMsgType(0), 4);
    EXPECT_STREQ(bob.messages.getMsgSender(0), "alice");
    EXPECT_EQ(bob.Do(bob.friends, [&] { bob.friends.sendConfirmUserFriend("alice", 1); }), "success 62 ");
    // The first answer used up the request, so there is nothing left to confirm and the second one
    // fails with 206.
    EXPECT_EQ(bob.Do(bob.friends, [&] { bob.friends.sendConfirmUserFriend("alice", 1); }), "failure 62 206");
    // One acceptance makes the friendship hold in both directions, so both lists are fetched again
    // and each must show the other user.
    for (Client* c : {&alice, &bob}) {
        c->Do(c->friends, [&] { c->friends.sendGetUserFriends(0, 10); });
        ASSERT_EQ(c->friends.GetFriendsCount(), 1);
        EXPECT_STREQ(c->friends.GetName(0), c == &alice ? "bob" : "alice");
        EXPECT_EQ(c->friends.GetState(0), 2);  // online in a game
    }
    bob.Do(bob.friends, [&] { bob.friends.sendGetUserFriendsCount(); });
    EXPECT_EQ(bob.friends.GetFriendsCount(), 1);
    // Alice writes; Bob reads and deletes.
    EXPECT_EQ(alice.Do(alice.messages, [&] { alice.messages.SendOnlineMessage("bob", 2, "SGk=", "SGVsbG8gQm9i", 1); }),
              "success 77 ");
    bob.Do(bob.messages, [&] { bob.messages.SendGetMessageCount(-1, 0); });
    EXPECT_EQ(bob.messages.getMsgCount(2, 0), 1);
    EXPECT_EQ(bob.messages.getMsgCount(2, 1), 1);  // unread
    bob.Do(bob.messages, [&] { bob.messages.SendGetMessageHeader(2, 0, 0, 10); });
    ASSERT_EQ(bob.messages.getMsgListCount(), 1);
    EXPECT_STREQ(bob.messages.getMsgTitle(0), "SGk=");
    // Listing the headers does not mark a message as read. Only SendReadMessage does, and Alice's
    // list of sent messages shows the state as 1 after it.
    EXPECT_EQ(bob.messages.getMsgReadState(0), 0);
    // Both users try this id below: it opens the message for Bob, while Alice gets 207 although
    // she wrote it.
    const int id = bob.messages.getMsgID(0);
    EXPECT_EQ(bob.Do(bob.messages, [&] { bob.messages.SendReadMessage(id); }), "success 76 SGVsbG8gQm9i");
    EXPECT_STREQ(bob.messages.getMsgBody(), "SGVsbG8gQm9i");
    EXPECT_EQ(alice.Do(alice.messages, [&] { alice.messages.SendReadMessage(id); }), "failure 76 207");  // not hers
    alice.Do(alice.messages, [&] { alice.messages.SendGetMySentMessageHeader(2, 0, 10); });
    ASSERT_EQ(alice.messages.getMsgListCount(), 1);
    // In the list of sent messages the sender field carries the other side, so Alice sees the
    // recipient here.
    EXPECT_STREQ(alice.messages.getMsgSender(0), "bob");
    EXPECT_EQ(alice.messages.getMsgReadState(0), 1);
    EXPECT_EQ(bob.Do(bob.messages, [&] { bob.messages.SendDeleteMessage(id); }), "success 78 ");
    bob.Do(bob.messages, [&] { bob.messages.SendGetMessageHeader(2, 0, 0, 10); });
    EXPECT_EQ(bob.messages.getMsgListCount(), 0);
    // Removal by one side ends the friendship for both: Bob did nothing, yet his list is empty
    // afterwards.
    EXPECT_EQ(alice.Do(alice.friends, [&] { alice.friends.sendDelUserFriend("bob"); }), "success 60 ");
    bob.Do(bob.friends, [&] { bob.friends.sendGetUserFriends(0, 10); });
    EXPECT_EQ(bob.friends.GetFriendsCount(), 0);
}

TEST_F(Service, ADownloadArrivesByteExact) {
    // The fixed seed gives the same pack in every run, so a failure can be repeated.
    std::mt19937 rng(3);
    std::string pack(1 << 20, '\0');
    for (size_t i = 0; i < pack.size(); i += 3) pack[i] = static_cast<char>(rng());  // zeros between
    WriteHostFile(m_files + "/res_db", std::vector<unsigned char>(pack.begin(), pack.end()));
    // The service is started again with the pack in its folder. It asks for port 0 each time and
    // may get another port, so the settings have to be written anew.
    m_service.Stop();
    ASSERT_TRUE(m_service.Start(m_dir + "/service.db", m_files));
    WriteConfig(m_service.Port());
    std::string token = Tool("token add 1");
    // Takes off the newline the tool prints. If there was no output, find_last_not_of gives npos,
    // npos + 1 wraps to 0 and the token is empty, which the size check then reports.
    token.erase(token.find_last_not_of("\n") + 1);
    ASSERT_EQ(token.size(), 26u);
    RecordingObserver observer;
    QMVarnetDownload d;
    d.RegisterObserver(&observer);
    d.SendDownloadFile(1, token.c_str(), "res_db");
    Client::OnlineFixture_RunUntilIdle(d);
    EXPECT_EQ(observer.Last().substr(0, 10), "success 5 ");
    // Compared with lastPayload and not with the recorded line, because that line is cut at the
    // first zero byte and two of every three bytes here are zero.
    EXPECT_TRUE(observer.lastPayload == pack) << observer.lastPayload.size();
    EXPECT_EQ(d.CalcProgress(static_cast<float>(pack.size() + 2)), 100);
    d.SendDownloadFile(1, "wrongtokenwrongtokenwrongt", "res_db");
    Client::OnlineFixture_RunUntilIdle(d);
    EXPECT_EQ(observer.Last(), "failure 5 209");
    // This name climbs out of the files folder to a file that does exist, the service's own
    // database. The answer is 208, the code a db_ver request gets while no database is offered.
    d.SendDownloadFile(1, token.c_str(), "../service.db");
    Client::OnlineFixture_RunUntilIdle(d);
    EXPECT_EQ(observer.Last(), "failure 5 208");
}

TEST_F(Service, OffersTheNewestDataBaseVersion) {
    // A small pack as kvpak writes it, of about size bytes.
    auto MakePack = [this](const std::string& dir, const std::string& name, size_t size) {
        // One repeated letter would compress to almost nothing; the stored method keeps the pack
        // close to the size asked for, and the db_ver answers below depend on that size.
        const std::string record(size, 'x');
        WriteHostFile(dir + "/" + name + ".bin", std::vector<unsigned char>(record.begin(), record.end()));
        EXPECT_EQ(RunTool("kvpak", "create '" + dir + "/" + name + "' --method stored db_team.bin='" + dir + "/" +
                                       name + ".bin'")
                      .exitCode,
                  0);
        return dir + "/" + name;
    };
    const std::string pack = MakePack(m_dir, "db7.pak", 1500), newer = MakePack(m_dir, "db12.pak", 350000);
    const std::string notPack = m_dir + "/db_team.bin.txt";
    WriteHostFile(notPack, {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', ' ', 'a', 'g', 'a', 'i', 'n'});
    const std::string big = m_dir + "/big.pak";
    // One byte more than 999 thousands. Rounded up it would be 1000, which does not fit the three
    // digits that db_ver has for the size.
    WriteHostFile(big, std::vector<unsigned char>(999 * 1000 + 1, 0));
    // Refused values and files end with 1, a version that is not a number with 2. Ten new teams do
    // not fit the single digit db_ver has for them, and 2147483648 is one more than a signed
    // 32-bit integer can hold.
    struct {
        std::string args;
        int exitCode;
    } const adds[] = {
        {"db add '" + pack + "' --version 0 --new-teams 2", 1},
        {"db add '" + pack + "' --version 7 --new-teams 10", 1},
        {"db add '" + pack + "' --version 2147483648 --new-teams 2", 1},
        {"db add '" + pack + "' --version x --new-teams 2", 2},
        {"db add '" + notPack + "' --version 7 --new-teams 2", 1},
        {"db add '" + big + "' --version 7 --new-teams 2", 1},
        {"db add '" + m_dir + "/none.pak' --version 7 --new-teams 2", 1},
    };
    // None of these may leave an entry behind: the first db_ver request after the loop still has
    // to get 208.
    for (const auto& a : adds)
        EXPECT_EQ(RunTool("kvservice", "--db '" + m_dir + "/service.db' " + a.args).exitCode, a.exitCode) << a.args;
    std::string token = Tool("token add 1");
    token.erase(token.find_last_not_of("\n") + 1);
    RecordingObserver observer;
    QMVarnetDownload d;
    d.RegisterObserver(&observer);
    // One component serves all the requests in turn. Each is polled to its end before the next, so
    // the observer's last call belongs to the item just asked for.
    auto ask = [&](const char* item, const std::string& t) {
        d.SendDownloadFile(1, t.c_str(), item);
        Client::OnlineFixture_RunUntilIdle(d);
        return observer.Last();
    };
    EXPECT_EQ(ask("db_ver", token), "failure 5 208");  // none offered yet
    ASSERT_EQ(RunTool("kvservice", "--db '" + m_dir + "/service.db' db add '" + pack + "' --version 7 --new-teams 2")
                  .exitCode,
              0);
    const std::vector<unsigned char> small = ReadHostFile(pack);
    // The answer joins one digit for the new teams, three for the size in thousands of bytes and
    // then the version: 2, 002 and 7 make 20027.
    EXPECT_EQ(ask("db_ver", token),
              "success 5 2002"
              "7");  // 1500-odd bytes: two thousands, rounded up
    // The files folder is empty in this test, so the bytes sent for res_db come from the pack
    // added to the database.
    EXPECT_EQ(ask("res_db", token).substr(0, 10), "success 5 ");
    EXPECT_TRUE(observer.lastPayload == std::string(small.begin(), small.end()));
    // The higher version takes over while the service keeps running. Version 7 stays in the
    // database beside it, as the dump at the end shows.
    ASSERT_EQ(RunTool("kvservice", "--db '" + m_dir + "/service.db' db add '" + newer + "' --version 12 --new-teams 3")
                  .exitCode,
              0);
    // Here the parts are 3, 351 and 12: a record of 350000 bytes and the pack's own data come to
    // just over 350 thousands, which rounds up to 351.
    EXPECT_EQ(ask("db_ver", token),
              "success 5 3351"
              "12");
    ask("res_db", token);
    EXPECT_EQ(observer.lastPayload.size(), ReadHostFile(newer).size());
    EXPECT_EQ(ask("db_ver", "wrongtokenwrongtokenwrongt"), "failure 5 209");
    EXPECT_EQ(ask("res_db", "wrongtokenwrongtokenwrongt"), "failure 5 209");
    EXPECT_NE(Tool("dump").find("# databases\n7\t2\t"), std::string::npos);
}

TEST_F(Service, FiftyClientsAtOnce) {
    static const int kClients = 50;
    // The accounts are made with the tool beforehand, so the load on the service is the logins and
    // messages alone.
    for (int i = 0; i < kClients; ++i) Tool("user add p" + std::to_string(i) + " Pw" + std::to_string(i));
    // Held by pointer because each Client gave its components the address of its own observer; it
    // must stay where it is when the vector grows.
    std::vector<std::unique_ptr<Client>> clients;
    for (int i = 0; i < kClients; ++i) clients.emplace_back(new Client());
    // Every step is sent by all the clients before any is polled, so the service has them all at once.
    using Component = std::function<QMVarnetWebComponent&(Client&)>;
    auto all = [&](std::function<void(Client&, int)> send, Component component) {
        for (int i = 0; i < kClients; ++i) {
            clients[i]->observer.calls.clear();
            send(*clients[i], i);
        }
        // The clients are polled one after another, each with a 20 s limit of its own, while the
        // requests of those further back are still pending.
        for (int i = 0; i < kClients; ++i) Client::OnlineFixture_RunUntilIdle(component(*clients[i]));
    };
    // The return type is spelled out because a lambda would otherwise return a copy of the
    // component instead of a reference to it.
    const Component login = [](Client& c) -> QMVarnetWebComponent& { return c.login; };
    const Component messages = [](Client& c) -> QMVarnetWebComponent& { return c.messages; };
    // The index wraps round, so the clients form a ring: client 49 writes to name(50), which is
    // p0, and client 0 expects its message from name(49), which is p49.
    auto name = [](int i) { return "p" + std::to_string(i % kClients); };
    all(
        [&](Client& c, int i) {
            c.login.SendLogin(name(i).c_str(), ("Pw" + std::to_string(i)).c_str(), 0, 1, false, nullptr, "EN");
        },
        login);
    for (auto& c : clients) {
        ASSERT_EQ(c->observer.Last().substr(0, 11), "success 15 ");
        // Client::Login would hand the id on, but it waits for its own reply, so the logins above
        // bypass it and the id is passed here to the one component that needs it.
        c->messages.SetUID(c->login.GetUID());
    }
    all([&](Client& c, int i) { c.messages.SendOnlineMessage(name(i + 1).c_str(), 2, "dA==", "Ym9keQ==", 1); },
        messages);
    for (auto& c : clients) EXPECT_EQ(c->observer.Last(), "success 77 ");
    all([](Client& c, int) { c.messages.SendGetMessageHeader(2, 0, 0, 10); }, messages);
    for (int i = 0; i < kClients; ++i) {
        // Each box must hold exactly one message, and from the right neighbour; a write that was
        // lost or replies swapped between clients would show here.
        ASSERT_EQ(clients[i]->messages.getMsgListCount(), 1) << i;
        EXPECT_EQ(clients[i]->messages.getMsgSender(0), name(i + kClients - 1)) << i;
    }
}

TEST_F(Service, AKillBetweenTwoWritesKeepsTheFirst) {
    Client alice;
    ASSERT_EQ(alice.Register("alice", "PassA"), "success 11 ");
    // SIGKILL leaves the service no chance to finish anything, so an account found after the
    // restart must have been stored before the kill.
    m_service.Stop(SIGKILL);
    ASSERT_TRUE(m_service.Start(m_dir + "/service.db", m_files));
    WriteConfig(m_service.Port());
    // A new Client, so that nothing the first one's components remember can help the login; the
    // account has to come from the database.
    Client again;
    EXPECT_EQ(again.Login("alice", "PassA").substr(0, 11), "success 15 ");
    // The database must also take new entries after the kill, not only give back the old ones.
    EXPECT_EQ(again.Register("bob", "PassB"), "success 11 ");
    EXPECT_NE(Tool("user list").find("\tbob\t"), std::string::npos);
}

TEST_F(Service, MalformedRequestsGetAClearCode) {
    // Writes bytes straight to a socket, because these requests have to be wrong in ways the
    // components would not produce. It reads until the service closes the connection.
    auto raw = [&](const std::string& request) {
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(m_service.Port()));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        std::string reply;
        if (::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
            ::send(s, request.data(), request.size(), MSG_NOSIGNAL);
            char buf[4096];
            ssize_t n;
            while ((n = ::recv(s, buf, sizeof buf, 0)) > 0) reply.append(buf, static_cast<size_t>(n));
        }
        ::close(s);
        size_t body = reply.find("\r\n\r\n");
        // Gives the body alone. Without a blank line it gives the first 12 characters, the length
        // of "HTTP/1.1 200", and an empty string when no reply came.
        return body == std::string::npos ? reply.substr(0, 12) : reply.substr(body + 4);
    };
    auto get = [&](const std::string& query) {
        return raw("GET /kv?" + query + " HTTP/1.1\r\nHost: h\r\nConnection: close\r\n\r\n");
    };
    // The blob comes from new[] and belongs to the caller, so it is copied into a string and then
    // deleted.
    char* blob = SSEncDec_String2Blob("f|999|i|7|u|x|");
    const std::string unknown = blob;
    delete[] blob;
    // Nobody has logged in yet in this test, so this user id cannot belong to a session.
    blob = SSEncDec_String2Blob("f|61|i|7|u|AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA|");
    const std::string noSession = blob;
    delete[] blob;
    // A reply repeats the request's number once that can be read. Without a usable b the number is
    // 0 and the code 201; a readable request gives 202 for an unknown number and 203 for an
    // unknown session.
    EXPECT_EQ(get("v=1"), "f|0|r|e|201|");
    EXPECT_EQ(get("b=***&v=1"), "f|0|r|e|201|");
    EXPECT_EQ(get("b=" + unknown), "f|999|r|e|202|");
    EXPECT_EQ(get("b=" + noSession), "f|61|r|e|203|");
    EXPECT_EQ(get("b=" + std::string(5000, 'A')), "f|0|r|e|201|");
    // A body over the service's limit is not taken (the connection ends without a reply), and the
    // service goes on.
    EXPECT_EQ(raw("POST /kv HTTP/1.1\r\nHost: h\r\nContent-Length: 200000\r\n\r\n" + std::string(200000, 'b')), "");
    Client alice;  // and it still serves
    EXPECT_EQ(alice.Register("alice", "PassA"), "success 11 ");
}

TEST_F(Service, NoSecretInAnyLogOrUrl) {
    // Starts before the first request, so all that the components print on standard output in this
    // test is searched.
    testing::internal::CaptureStdout();
    Client alice, bob;
    alice.Register("alice", "SecretA1");
    bob.Register("bob", "SecretB1");
    alice.Login("alice", "SecretA1");
    alice.Do(alice.friends, [&] { alice.friends.sendAddUserFriend("bob", nullptr); });
    alice.Do(alice.user, [&] { alice.user.sendChangePassword("alice", "SecretA1", "SecretA2", "SecretA2"); });
    std::string token = Tool("token add");
    token.erase(token.find_last_not_of("\n") + 1);
    QMVarnetDownload d;
    // No observer is registered and the result is not checked: the request is sent for the token
    // it carries, which must not turn up in a log.
    d.SendDownloadFile(1, token.c_str(), "none");
    Client::OnlineFixture_RunUntilIdle(d);
    const std::string clientLog = testing::internal::GetCapturedStdout();
    const std::string serviceLog = m_service.Log() + Tool("dump");
    // The session id is searched for like the passwords and the token, because the user's later
    // requests are accepted on the strength of it.
    const std::string session = alice.login.GetUID();
    for (const std::string& secret :
         {std::string("SecretA1"), std::string("SecretA2"), std::string("SecretB1"), token, session}) {
        EXPECT_EQ(clientLog.find(secret), std::string::npos) << secret;
        EXPECT_EQ(serviceLog.find(secret), std::string::npos) << secret;
    }
    EXPECT_EQ(serviceLog.find('?'), std::string::npos);  // request lines carry no query
    // Shows that the searches above did not pass on an empty log: the login, f=15, is there with
    // its status and without its contents.
    EXPECT_NE(serviceLog.find("POST http://127.0.0.1:" + std::to_string(m_service.Port()) + "/kv/service.php f=15 200"),
              std::string::npos);
    // The database keeps salted hashes, never the passwords.
    const std::string db =
        RunCommand("cat '" + m_dir + "/service.db' '" + m_dir + "/service.db-wal' 2>/dev/null").output;
    for (const char* secret : {"SecretA1", "SecretA2", "SecretB1"}) EXPECT_EQ(db.find(secret), std::string::npos);
    // Shows that the stored hashes are really in the bytes just searched, so finding no password
    // in them means something.
    EXPECT_NE(db.find("$argon2id$"), std::string::npos);
}

// The road a user takes before the screens exist: the script starts the service and writes the game's
// settings, kvonline plays two users through it, the script stops it.
TEST(ServiceScript, TwoUsersThroughKvonline) {
    const std::string bin = ToolPath("kvonline");
    ASSERT_FALSE(bin.empty());
    // The tool lies in the build folder's bin, so cutting its path at the last "/bin/" gives the
    // folder the script is told to use.
    const std::string build = bin.substr(0, bin.rfind("/bin/"));
    const std::string home = FreshHome(), dir = FreshDir("service");
    // Put in front of every script command, so that start, status and stop all work on the same
    // build and the same service folder.
    const std::string env = "KAVRIN_BUILD='" + build + "' KAVRIN_SERVICE_DIR='" + dir + "' ";
    const std::string script = env + "'" + std::string(KAVRIN_TEST_SOURCE_DIR) + "/scripts/service.sh' ";
    const std::string kvonline = "'" + bin + "' --home '" + home + "' --token-file '" + dir + "/download.token' ";
    ToolResult start = RunCommand(script + "start --home '" + home + "' 2>&1");
    ASSERT_EQ(start.exitCode, 0) << start.output;
    struct Step {
        const char* args;
        const char* expect;
    };
    // Each step is a new kvonline process and those that need a session log in first. The order
    // matters: Bob confirms the request Alice made the step before, and later reads the message
    // she has just sent.
    const Step steps[] = {
        {"register alice PASS", "OnRequestSuccess(11, \"\", 0)"},
        {"register bob PASS", "OnRequestSuccess(11, \"\", 0)"},
        {"login alice PASS + add-friend bob", "OnRequestSuccess(59, \"\", 0)"},
        {"login bob PASS + confirm alice + friends", "friend alice, country US, online in"},
        {"login alice PASS + send bob Hello 'Hi Bob'", "OnRequestSuccess(77, \"\", 0)"},
        {"login bob PASS + read + delete", "message 2 reads \"Hi Bob\""},
        {"download res_db", "downloaded res_db: "},
    };
    for (const Step& s : steps) {
        ToolResult r = RunCommand(kvonline + s.args + " 2>&1");
        EXPECT_EQ(r.exitCode, 0) << s.args << "\n" << r.output;
        EXPECT_NE(r.output.find(s.expect), std::string::npos) << s.args << "\n" << r.output;
        // The password is on the command line of the steps that log in or register, and the tool
        // must not print it back.
        EXPECT_EQ(r.output.find("PASS"), std::string::npos) << r.output;
    }
    EXPECT_EQ(RunCommand(kvonline + "login alice WRONG 2>&1").exitCode, 1);
    // status tells by its exit code whether the service is running: 0 here and 1 after the stop.
    EXPECT_EQ(RunCommand(script + "status").exitCode, 0);
    EXPECT_EQ(RunCommand(script + "stop").exitCode, 0);
    EXPECT_EQ(RunCommand(script + "status").exitCode, 1);
}

TEST(ServiceLife, ASignalRightAfterTheStartStillEndsTheService) {
    const std::string tool = ToolPath("kvservice"), dir = FreshDir("service-stop");
    ASSERT_FALSE(tool.empty());
    // Whether the signal meets the service in its first moments is a matter of timing, so one
    // round could pass by luck; twenty make that less likely.
    for (int round = 0; round < 20; ++round) {
        int out[2];
        ASSERT_EQ(::pipe(out), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(out[1], 1);
            ::close(out[0]);
            ::execl(tool.c_str(), "kvservice", "serve", "--db", (dir + "/service.db").c_str(), "--port", "0",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        // Reads one byte at a time up to the end of the first line, so the signal follows the
        // service's announcement as closely as possible. A read that fails or finds the pipe
        // closed ends the wait too.
        char c = 0;
        while (::read(out[0], &c, 1) == 1 && c != '\n') {
        }
        ::close(out[0]);
        ::kill(pid, SIGTERM);  // at once: the server may not run yet
        int status = 0;
        // Looks up to 1000 times, 10 ms apart, so about 10 s in all. A blocking waitpid would hang
        // the whole test if the service missed the signal.
        bool ended = false;
        for (int i = 0; i < 1000 && !ended; ++i) {
            ended = ::waitpid(pid, &status, WNOHANG) == pid;
            if (!ended) ::usleep(10000);
        }
        // Killed and reaped before the assertion, because ASSERT_TRUE leaves the test at once and
        // the process would go on running.
        if (!ended) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
        }
        ASSERT_TRUE(ended) << "round " << round;
    }
}
