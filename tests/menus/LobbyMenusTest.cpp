// The lobby menus' steps that need no lobby: the waits that time out, the request chain of the online
// main menu by match kind, its way back after a failure, the settings rows, and the creator who
// removed his partner. The steps through a real lobby are in tests/online.
#include <gtest/gtest.h>
#include <memory>
#include "MenuWorld.h"
#include "Online/Multiplayer/Common/GameNetwork.h"
#include "Online/OnlineState.h"
#include "Online/ProfileManager.h"
#include "game/menu_iphone/RematchMenu.h"
#include "game/menu_iphone/online/MPFriendlyMatchMenu.h"
#include "game/menu_iphone/online/MPNewCreateMatchMenu.h"
#include "game/menu_iphone/online/MPOnlineMainMenu.h"
#include "game/menu_iphone/online/MPQuickModeMenu.h"
#include "game/menu_iphone/online/MPRoomListMenu.h"
#include "game/menu_iphone/online/MPSearchConditionMenu.h"

using namespace kvtest;

namespace {

// A menu on a clock the test sets.
template <class M>
struct Clocked : M {
    using M::M;
    unsigned Now() const override { return now; }
    unsigned now = 0;
};

class LobbyMenus : public ::testing::Test {
protected:
    void SetUp() override {
        w.reset(new MenuWorld());
        w->game.m_pOnlineState = new COnlineState(nullptr);
        COnlineState::m_nState = COnlineState::m_nProcessState = COnlineState::m_nErrorCode = 0;
        COnlineState::m_nMatchState = 0;
        COnlineState::m_nCurrentPlayerType = 0;
        COnlineState::SetPartnerName("");
        for (int id : {50, 107}) w->Place(id, new ProbeMenu(w->factory));
        main = w->Place(57, new CMPOnlineMainMenu(w->factory));
        create = w->Place(59, new Clocked<CMPNewCreateMatchMenu>(w->factory));
    }
    void TearDown() override {
        delete COnlineState::m_pLobby;
        COnlineState::m_pLobby = nullptr;
        w.reset();
    }
    static void State(int state, int process) {
        COnlineState::m_nState = state;
        COnlineState::m_nProcessState = process;
    }
    // A lobby client that is never connected: whether a menu deleted it is what counts.
    static void GiveLobby() { COnlineState::m_pLobby = new QMVarnetMPLobby(nullptr, "socket://127.0.0.1:9"); }
    int Current() const { return w->factory->m_nCurMenu; }

    std::unique_ptr<MenuWorld> w;
    CMPOnlineMainMenu* main = nullptr;
    Clocked<CMPNewCreateMatchMenu>* create = nullptr;
};

TEST_F(LobbyMenus, AWaitFailsAfter15000MsWithTheLobbyClientDeleted) {
    struct Case {
        int menu, state;
    };
    // The room list also times out leaving a room and waiting in it; the others wait for the launch.
    const Case cases[] = {{54, 11}, {54, 4}, {54, 6}, {62, 11}, {63, 11}};
    for (const Case& c : cases) {
        CLobbyMenu* menu = c.menu == 54   ? static_cast<CLobbyMenu*>(new Clocked<CMPRoomListMenu>(w->factory))
                           : c.menu == 62 ? static_cast<CLobbyMenu*>(new Clocked<CMPQuickModeMenu>(w->factory))
                                          : static_cast<CLobbyMenu*>(new Clocked<CMPFriendlyMatchMenu>(w->factory));
        w->Place(c.menu, menu);
        menu->OnEnter();
        auto setNow = [&](unsigned t) {
            if (c.menu == 54) static_cast<Clocked<CMPRoomListMenu>*>(menu)->now = t;
            if (c.menu == 62) static_cast<Clocked<CMPQuickModeMenu>*>(menu)->now = t;
            if (c.menu == 63) static_cast<Clocked<CMPFriendlyMatchMenu>*>(menu)->now = t;
        };
        GiveLobby();
        State(c.state, COnlineState::PROCESS_BUSY);
        COnlineState::m_lTime = 0xFFFFF000u;  // the clock wraps during the wait
        setNow(0xFFFFF000u + 15000u);
        menu->Update();
        EXPECT_EQ(COnlineState::m_nProcessState, COnlineState::PROCESS_BUSY) << c.menu << " " << c.state;
        EXPECT_NE(COnlineState::m_pLobby, nullptr);
        setNow(0xFFFFF000u + 15001u);
        menu->Update();
        EXPECT_EQ(COnlineState::m_nProcessState, COnlineState::PROCESS_FAILED) << c.menu << " " << c.state;
        EXPECT_EQ(COnlineState::m_nErrorCode, -2);
        EXPECT_EQ(COnlineState::m_pLobby, nullptr);
    }
}

TEST_F(LobbyMenus, TheLoginToTheLobbyLeadsOnByMatchKind) {
    struct Case {
        int kind, menu, page;
    };
    const Case cases[] = {{0, 57, 0}, {1, 57, 1}, {2, 57, 2}, {3, 59, 0}, {4, 59, 0}, {5, 60, 0}};
    for (const Case& c : cases) {
        w->Place(60, new ProbeMenu(w->factory));
        w->factory->m_nCurMenu = 57;
        main->OnEnter();
        COnlineState::m_nMatchState = static_cast<unsigned char>(c.kind);
        State(COnlineState::STATE_LOGIN, COnlineState::PROCESS_DONE);
        main->UpdateRequests();
        EXPECT_EQ(Current(), c.menu) << c.kind;
        if (c.menu == 57) {
            EXPECT_EQ(main->m_nPage, c.page) << c.kind;
        }
        EXPECT_EQ(COnlineState::m_nState, 0) << "the finished request is cleared";
    }
    // Logged out of the lobby: page 0 and no match kind.
    main->ResetMenu(CMPOnlineMainMenu::PAGE_KIND_2);
    COnlineState::m_nMatchState = 2;
    State(COnlineState::STATE_LOGOUT, COnlineState::PROCESS_DONE);
    main->UpdateRequests();
    EXPECT_EQ(main->m_nPage, 0);
    EXPECT_EQ(COnlineState::m_nMatchState, 0);
}

TEST_F(LobbyMenus, TheOnlineMainMenuClearsServiceScreenFailuresAndLeavesAfterItsOwn) {
    for (int state : {24, 25, 26}) {
        main->m_bMenuFlag = 1;
        State(state, COnlineState::PROCESS_FAILED);
        main->UpdateRequests();
        EXPECT_EQ(COnlineState::m_nProcessState, 0) << state;
        EXPECT_EQ(main->m_bMenuFlag, 0) << state;
    }
    // The service's home (26) or any of its screens handed the screen back without ending the request.
    for (int state : {24, 25, 26}) {
        main->m_bMenuFlag = 0;
        w->game.m_bOnlineShown = 0;
        State(state, COnlineState::PROCESS_BUSY);
        main->UpdateRequests();
        EXPECT_EQ(COnlineState::m_nProcessState, 0) << state;
    }
    // While the service is still shown the request goes on.
    main->m_bMenuFlag = 1;
    w->game.m_bOnlineShown = 1;
    State(26, COnlineState::PROCESS_BUSY);
    main->UpdateRequests();
    EXPECT_EQ(COnlineState::m_nProcessState, COnlineState::PROCESS_BUSY);
    main->m_bMenuFlag = 0;
    w->game.m_bOnlineShown = 0;
    struct Case {
        int state, menu;
    };
    // The user state, the lobby address and the own profile: the service closes and menu 50 opens;
    // another failure is cleared and page 0 asks whether to log out.
    const Case cases[] = {{16, 50}, {17, 50}, {19, 50}, {3, 107}};
    for (const Case& c : cases) {
        w->factory->m_nCurMenu = 57;
        main->ResetMenu(0);
        State(c.state, COnlineState::PROCESS_FAILED);
        main->GoBack();
        EXPECT_EQ(Current(), c.menu) << c.state;
        EXPECT_EQ(COnlineState::m_nProcessState, 0) << c.state;
    }
    // The rankings page returns to page 0.
    w->factory->m_nCurMenu = 57;
    main->ResetMenu(CMPOnlineMainMenu::PAGE_RANKINGS);
    main->GoBack();
    EXPECT_EQ(main->m_nPage, 0);
    EXPECT_EQ(Current(), 57);
}

TEST_F(LobbyMenus, TheRoomSettingsStepBothWaysAndWrap) {
    w->factory->m_nCurMenu = 59;
    create->OnEnter();
    EXPECT_EQ(create->m_nValue[0], 0);
    EXPECT_EQ(create->m_nValue[1], 2);
    struct Step {
        int arrow, length, teams;
    };
    // Arrows 0/1 step the length (4 values), 2/3 the teams (3 values).
    const Step steps[] = {{0, 3, 2}, {1, 0, 2}, {1, 1, 2}, {3, 1, 0}, {2, 1, 2}, {2, 1, 1}};
    for (const Step& s : steps) {
        create->m_nCurItem = s.arrow;
        create->GoNext();
        EXPECT_EQ(create->m_nValue[0], s.length) << s.arrow;
        EXPECT_EQ(create->m_nValue[1], s.teams) << s.arrow;
    }
    EXPECT_EQ(COnlineState::m_nState, 0) << "stepping a value sends nothing";
}

TEST_F(LobbyMenus, RemovingThePartnerReturnsTheCreatorToTheOpenRoom) {
    auto* room = w->Place(63, new Clocked<CMPFriendlyMatchMenu>(w->factory));
    room->OnEnter();
    COnlineState::SetPartnerName("bob");
    COnlineState::m_iJoinLobby = 7;
    State(COnlineState::STATE_KICK, COnlineState::PROCESS_DONE);
    room->Update();
    ASSERT_EQ(Current(), 59);
    create->Update();
    // Waiting in the same room again, with back leaving it.
    EXPECT_EQ(COnlineState::m_nState, COnlineState::STATE_WAIT_IN_ROOM);
    EXPECT_EQ(COnlineState::m_nProcessState, COnlineState::PROCESS_BUSY);
    EXPECT_EQ(COnlineState::m_iJoinLobby, 7);
    EXPECT_TRUE(create->AcceptsInput());
    EXPECT_FALSE(create->m_bShowNext);
}

TEST_F(LobbyMenus, AFailedRequestLeadsBackToTheMatchKindsPageOrPageZeroForALostConnection) {
    struct Case {
        int error, page;
        bool lobbyKept;
    };
    // 16416: the lobby refused (the connection stays); -2: the connection is gone.
    const Case cases[] = {{16416, 2, true}, {-2, 0, false}};
    for (const Case& c : cases) {
        w->factory->m_nCurMenu = 59;
        create->OnEnter();
        GiveLobby();
        COnlineState::m_nMatchState = 2;
        State(COnlineState::STATE_CREATE, COnlineState::PROCESS_FAILED);
        COnlineState::m_nErrorCode = c.error;
        create->GoBack();
        EXPECT_EQ(Current(), 57) << c.error;
        EXPECT_EQ(main->m_nPage, c.page) << c.error;
        EXPECT_EQ(COnlineState::m_pLobby != nullptr, c.lobbyKept) << c.error;
        delete COnlineState::m_pLobby;
        COnlineState::m_pLobby = nullptr;
    }
}

TEST_F(LobbyMenus, BackFromTheRematchQuestionOfALobbyMatchReturnsToTheOnlineMainMenu) {
    struct Case {
        bool lobby;
        int menu;
    };
    const Case cases[] = {{true, 57}, {false, 0}};
    for (const Case& c : cases) {
        w->Place(0, new ProbeMenu(w->factory));
        auto* rematch = w->Place(49, new CRematchMenu(w->factory));
        if (c.lobby) COnlineState::SetLobbyMatch();
        COnlineState::m_nMatchState = 1;
        main->m_nPage = CMPOnlineMainMenu::PAGE_KIND_1;
        rematch->GoBack();
        EXPECT_EQ(Current(), c.menu) << c.lobby;
        EXPECT_EQ(COnlineState::IsLobbyMatch(), false) << c.lobby;
        if (c.lobby) {
            EXPECT_EQ(main->m_nPage, 0);
            EXPECT_EQ(COnlineState::m_nMatchState, 0);
        }
        CGameNetwork::m_iNetworkMode = 0;
    }
}

}  // namespace
