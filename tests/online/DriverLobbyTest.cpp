// The online session's driver against the lobby server on loopback, with a second user's lobby client
// beside it: as the room's creator and as the joiner it reaches the launched match (state 12) with
// the address the creator hosts from, by itself and through the lobby menus.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include "../menus/MenuWorld.h"
#include "HeadlessGame.h"
#include "Online/OnlineState.h"
#include "Online/ProfileManager.h"
#include "OnlineTestSupport.h"
#include "QuillmarLive/Online/Login/QMVarnetLogin.h"
#include "QuillmarLive/QMLiveState/QMLiveState.h"
#include "ToolRun.h"
#include "game/menu_iphone/online/MPFriendlyMatchMenu.h"
#include "game/menu_iphone/online/MPNewCreateMatchMenu.h"
#include "game/menu_iphone/online/MPOnlineMainMenu.h"
#include "game/menu_iphone/online/MPRoomListMenu.h"
#include "game/menu_iphone/online/MPSearchConditionMenu.h"

using namespace kvtest;

namespace {

// The other user: a bare lobby client that notes the pushes it gets.
struct Peer : QMVarnetMPBaseObserver {
    // Borrowed from the fixture, which owns the login.
    QMVarnetLogin* login = nullptr;
    // Empty until EnterBoth makes it, so Run tests it before polling.
    std::unique_ptr<QMVarnetMPLobby> lobby;
    // Holds just the newest callback. PeerDoes clears it before a send and waits for it to fill
    // again.
    std::string last;
    int rooms = -1, firstRoom = 0;
    void OnMPEstablishConnectionSuccess() override { last = "connected"; }
    void OnMPLoginSuccess(DataPacket*) override { last = "login"; }
    void OnMPCreateSessionSuccess(DataPacket*) override { last = "created"; }
    void OnMPJoinSessionSuccess(DataPacket*) override { last = "joined"; }
    void OnMPSetParamSuccess(int) override { last = "ready"; }
    void OnMPStartGameSuccess(DataPacket*) override { last = "launched"; }
    // The packet is read in order: the count first, and a room id follows only if the count isn't
    // 0.
    void OnMPListSessionSuccess(DataPacket* p) override {
        p->getInt(rooms);
        if (rooms > 0) p->getInt(firstRoom);
        last = "listed";
    }
    void OnMPProcessPushMessages(DataPacket*, int id) override { last = "push " + std::to_string(id); }
    void OnMPFunctionError(char*, int code) override { last = "function " + std::to_string(code); }
    void OnMPNetworkError(int code) override { last = "network " + std::to_string(code); }
};

class DriverLobby : public OnlineFixture {
protected:
    // The order matters: the service must run before its ports are known, the settings need the
    // ports, and the logins and the driver read the settings when they are built.
    void SetUp() override {
        OnlineFixture::SetUp();
        m_dir = FreshDir("driver-lobby");
        ::mkdir((m_dir + "/files").c_str(), 0755);
        ASSERT_TRUE(m_service.Start(m_dir + "/service.db", m_dir + "/files", true));
        // The extra line gives the lobby's address, as the peer's lobby is made with a null
        // address and the driver is handed none.
        WriteConfig(m_service.Port(), "VarnMPURL:socket://127.0.0.1:" + std::to_string(m_service.LobbyPort()) + "\n");
        for (const char* n : {"alice", "bob"})
            RunTool("kvservice", "--db '" + m_dir + "/service.db' user add " + n + " Pw-" + n);
        // These are static members and keep their values from one test to the next, so each test
        // starts by resetting them.
        COnlineState::m_nState = COnlineState::m_nProcessState = 0;
        COnlineState::m_nMatchState = 1;
        COnlineState::m_szLobbyServiceIP[0] = 0;
        COnlineState::m_szMatchHost[0] = 0;
        // The components read the settings file as they are made.
        m_login.reset(new QMVarnetLogin());
        m_peerLogin.reset(new QMVarnetLogin());
        m_peer.login = m_peerLogin.get();
        // The driver is given no login; this global is set before the driver is made so that it
        // can reach alice's.
        QMLiveState::m_qm_login = m_login.get();
        m_driver.reset(new COnlineState(nullptr));
    }
    void TearDown() override {
        // The driver goes first, while the login is still reachable, and the global is cleared
        // before the fixture frees the login it points to.
        m_driver.reset();
        QMLiveState::m_qm_login = nullptr;
        OnlineFixture::TearDown();
    }
    static void LogIn(QMVarnetLogin& login, const std::string& name) {
        login.SendLogin(name.c_str(), ("Pw-" + name).c_str(), 0, 1, false, nullptr, "EN");
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Polls by real time, as the service is a separate process. The assertion after the loop
        // leaves just this helper, not the calling test.
        while (login.IsPending() && std::chrono::steady_clock::now() < until) {
            login.Update();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        ASSERT_TRUE(login.IsLoggedIn()) << name;
    }
    // Frames of the game and of the peer until done (at most 10 s).
    void Run(const std::function<bool()>& done) {
        // Driver and peer are polled in turn on one thread, because either may be waiting for
        // something the other has to do.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < until) {
            m_driver->UpdateAnimation();
            if (m_peer.lobby) m_peer.lobby->Update();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        // done is called once more here, so it must have no side effects and must stay true once
        // it has been.
        EXPECT_TRUE(done());
    }
    // Starts a driver request and runs until it is no longer busy; the process state it ended in.
    int Request(const std::function<void()>& send) {
        // send has to set the state to busy before it returns. Otherwise the wait ends at once and
        // the state of an earlier request is returned.
        send();
        Run([] { return COnlineState::m_nProcessState != COnlineState::PROCESS_BUSY; });
        return COnlineState::m_nProcessState;
    }
    void PeerDoes(const std::function<void()>& send, const std::string& expected) {
        // Cleared before the send, so that an earlier callback can't pass for the answer.
        m_peer.last.clear();
        send();
        Run([&] { return !m_peer.last.empty(); });
        EXPECT_EQ(m_peer.last, expected);
    }
    void EnterBoth() {
        // Both web logins come first: the lobby login that follows presents the uid the web
        // service gave out.
        LogIn(*m_login, "alice");
        LogIn(*m_peer.login, "bob");
        ASSERT_EQ(Request([&] { m_driver->ConnectLobby(); }), 0);
        ASSERT_EQ(Request([&] { m_driver->LoginLobby(0); }), 0);
        m_peer.lobby.reset(new QMVarnetMPLobby(&m_peer, nullptr));
        PeerDoes([&] { m_peer.lobby->mpSendEstablishConnection(); }, "connected");
        const char* uid = m_peer.login->GetUID();
        // The uid's length is taken with strlen below, which must not get a null pointer.
        ASSERT_NE(uid, nullptr);
        PeerDoes(
            [&] { m_peer.lobby->mpSendLobbyLogin(m_peer.lobby->GetGGI(), uid, static_cast<int>(std::strlen(uid)), 0); },
            "login");
    }
    std::string m_dir;
    ServiceProcess m_service;
    std::unique_ptr<QMVarnetLogin> m_login, m_peerLogin;
    std::unique_ptr<COnlineState> m_driver;
    Peer m_peer;
};

TEST_F(DriverLobby, TheCreatorLaunchesOnceThePartnerIsReady) {
    EnterBoth();
    char text[] = "Oslo";
    ASSERT_EQ(Request([&] { m_driver->CreateMatch(3, 2, 1, 0, 5, text, 1); }), 0);
    // The driver stores the new room's id here, and the peer joins by it.
    EXPECT_GT(COnlineState::m_iJoinLobby, 0);
    // Waiting in the room until the partner joins.
    COnlineState::m_nState = COnlineState::STATE_WAIT_IN_ROOM;
    PeerDoes([&] { m_peer.lobby->mpSendJoinLobby(COnlineState::m_iJoinLobby, 2, "PLAYER2"); }, "joined");
    // The peer's "joined" doesn't mean that the driver has heard of it. Frames go on until the
    // push has brought bob's name.
    Run([] { return std::strcmp(COnlineState::m_szPartnerName, "bob") == 0; });
    PeerDoes([&] { m_peer.lobby->mpSendSetPlayerStatus(3); }, "ready");
    // The room menu starts: ready, then the launch.
    m_driver->StartMatch();
    // The peer is polled inside Run alone, so clearing here can't lose the push: it is read later,
    // at the earliest in the next loop.
    m_peer.last.clear();
    Run([] { return COnlineState::m_nState == COnlineState::STATE_LAUNCHED; });
    EXPECT_EQ(COnlineState::m_nProcessState, 0);
    EXPECT_STREQ(COnlineState::m_szMatchHost, "127.0.0.1");
    // The driver may be launched before the peer has read its own push, so that is waited for
    // separately.
    Run([&] { return !m_peer.last.empty(); });
    EXPECT_EQ(m_peer.last, "push 44");
}

TEST_F(DriverLobby, TheJoinerFindsTheRoomJoinsAndLearnsOfTheLaunch) {
    EnterBoth();
    std::unique_ptr<CLobbyParameterAndQuery> values(new CLobbyParameterAndQuery());
    char three[] = "3", one[] = "1";
    // The room gets values in slots 0 and 6. The two searches below both pass 3 and differ in
    // their last argument, 2 and then 1, and only the second agrees with slot 6.
    values->SetParameterValue(0, three);
    values->SetParameterValue(6, one);
    PeerDoes([&] { m_peer.lobby->mpSendCreateLobby("bob", 1, 0, 2, "GAME-AwIBAAFNTQA=", "PLAYER1", values.get()); },
             "created");
    // Another kind finds nothing; the right one finds bob's room.
    ASSERT_EQ(Request([&] { m_driver->SearchMatch(0, 10, 3, -1, -1, -1, -1, 2); }), 0);
    EXPECT_EQ(COnlineState::m_nLobbyCount, 0);
    ASSERT_EQ(Request([&] { m_driver->SearchMatch(0, 10, 3, -1, -1, -1, -1, 1); }), 0);
    ASSERT_EQ(COnlineState::m_nLobbyCount, 1);
    EXPECT_STREQ(COnlineState::m_arszLobbyName[0], "bob");
    ASSERT_EQ(Request([&] { m_driver->GetLobbyInfo(COnlineState::m_arLobbyID[0]); }), 0);
    EXPECT_EQ(COnlineState::m_iUserInfoInLobby[1], 3);
    ASSERT_EQ(Request([&] { m_driver->JoinMatch(0); }), 0);
    // Joined and ready: waiting for the creator's launch.
    COnlineState::m_nState = COnlineState::STATE_WAIT_START;
    // The lobby refuses a launch while the partner isn't ready, so "launched" also proves that
    // JoinMatch had already reported the driver as ready.
    PeerDoes([&] { m_peer.lobby->mpSendLunchLobbyGame(); }, "launched");
    Run([] { return COnlineState::m_nState == COnlineState::STATE_LAUNCHED; });
    EXPECT_STREQ(COnlineState::m_szMatchHost, "127.0.0.1");
    ASSERT_EQ(Request([&] {
                  // The state is set inside the request, so the frames that wait for the answer
                  // already run in the logout state.
                  COnlineState::m_nState = COnlineState::STATE_LOGOUT;
                  m_driver->LogoutLobby();
              }),
              0);
}

// The lobby menus on a game of their own, driven by the fixture's driver.
class LobbyMenusOnline : public DriverLobby {
protected:
    void SetUp() override {
        DriverLobby::SetUp();
        m_world.reset(new MenuWorld());
        m_world->game.m_pOnlineState = m_driver.get();
        CMenuFactory* f = m_world->factory;
        m_world->Place(57, new CMPOnlineMainMenu(f));
        m_world->Place(59, new CMPNewCreateMatchMenu(f));
        m_world->Place(60, new CMPSearchConditionMenu(f));
        m_world->Place(54, new CMPRoomListMenu(f));
        m_world->Place(63, new CMPFriendlyMatchMenu(f));
    }
    void TearDown() override {
        m_world->game.m_pOnlineState = nullptr;
        m_world.reset();
        DriverLobby::TearDown();
    }
    void Enter(int menu) {
        m_world->factory->ChangeMenu(menu, 0, 0);
        ASSERT_EQ(m_world->factory->m_nCurMenu, menu);
    }
    CMenu* Menu() const { return m_world->factory->GetCurrentMenu(); }
    // Frames of the menus, the driver and the peer until done (at most 10 s).
    void Frames(const std::function<bool()>& done) {
        Run([&] {
            Menu()->Update();
            return done();
        });
    }
    std::unique_ptr<MenuWorld> m_world;
};

TEST_F(LobbyMenusOnline, AnAcceptedInvitationFindsTheInvitersRoomByNameAndJoinsIt) {
    EnterBoth();
    std::unique_ptr<CLobbyParameterAndQuery> values(new CLobbyParameterAndQuery());
    PeerDoes([&] { m_peer.lobby->mpSendCreateLobby("bob", 1, 0, 2, "GAME-AwIBAAFNTQA=", "PLAYER1", values.get()); },
             "created");
    COnlineState::m_nMatchState = 5;
    COnlineState::SetPartnerName("bob");
    Enter(60);
    m_peer.last.clear();
    // The search by name, the room list, the owner's profile, the room's settings, the join.
    Frames([] { return COnlineState::m_nState == COnlineState::STATE_JOINED; });
    EXPECT_EQ(m_world->factory->m_nCurMenu, 54);
    EXPECT_EQ(COnlineState::m_nProcessState, COnlineState::PROCESS_BUSY);
    EXPECT_EQ(COnlineState::m_nLobbyIndex, 0);
    EXPECT_EQ(COnlineState::m_iUserInfoInLobby[1], 3) << "the room's settings were read first";
    Run([&] { return !m_peer.last.empty(); });
    EXPECT_EQ(m_peer.last, "push 17") << "the inviter learns that alice joined";
}

TEST_F(LobbyMenusOnline, TheCreatorWaitsInHisRoomMeetsThePartnerAndStartsTheMatch) {
    EnterBoth();
    // As the online main menu leaves it after the login to the lobby.
    COnlineState::m_nState = COnlineState::m_nProcessState = 0;
    COnlineState::m_nMatchState = 1;
    Enter(59);
    Menu()->m_nCurItem = CLobbyMenu::ITEM_ROW_NEXT;
    Menu()->GoNext();
    Frames([] { return COnlineState::m_nState == COnlineState::STATE_WAIT_IN_ROOM; });
    ASSERT_GT(COnlineState::m_iJoinLobby, 0);
    // bob finds the room by its conditions (the length and the teams chosen) and joins it.
    std::unique_ptr<CLobbyParameterAndQuery> query(new CLobbyParameterAndQuery());
    PeerDoes([&] { m_peer.lobby->mpSendGetLobbyList(0, 0, 6, query.get(), 0); }, "listed");
    EXPECT_EQ(m_peer.rooms, 1);
    PeerDoes([&] { m_peer.lobby->mpSendJoinLobby(m_peer.firstRoom, 2, "PLAYER2"); }, "joined");
    // The creation menu reads bob's profile and opens the room menu.
    Frames([&] { return m_world->factory->m_nCurMenu == 63; });
    EXPECT_STREQ(COnlineState::m_szPartnerName, "bob");
    EXPECT_TRUE(m_driver->GetProfileManager()->GetOtherProfile() != nullptr);
    PeerDoes([&] { m_peer.lobby->mpSendSetPlayerStatus(3); }, "ready");
    Menu()->m_nCurItem = CMPFriendlyMatchMenu::ITEM_START;
    m_peer.last.clear();
    Menu()->GoNext();
    Frames([] { return COnlineState::m_nState == COnlineState::STATE_LAUNCHED; });
    EXPECT_STREQ(COnlineState::m_szMatchHost, "127.0.0.1");
    Run([&] { return !m_peer.last.empty(); });
    EXPECT_EQ(m_peer.last, "push 44");
}

}  // namespace
