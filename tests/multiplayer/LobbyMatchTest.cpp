// The match after the lobby, over a real loopback link with the test's raw peer as the other device:
// once the lobby launched it, the room's creator hosts and its partner joins the address the lobby
// gave; both go on to the player list, and only once. The preparation menus of a lobby match count
// down, match day kicks off for its user when time runs out, and the settings keep the lobby's
// difficulty and the room's match length.
#include <gtest/gtest.h>
#include <cstring>
#include "../menus/MenuWorld.h"
#include "MPTestSupport.h"
#include "Online/Multiplayer/Common/GameNetwork.h"
#include "Online/OnlineState.h"
#include "Wireless/MPM3State_SelectSide.h"
#include "game/menu_iphone/prepare/SettingMenu.h"
#include "game/menu_iphone/prepare/StartMatchMenu.h"

namespace {

using namespace mptest;
using F = CMenuFactory;

struct LobbyMatch : ::testing::Test {
    LobbyMatch() {
        kvtest::LoadAll(w);
        COnlineState::m_nState = 0;
        COnlineState::m_szMatchHost[0] = 0;
    }
    ~LobbyMatch() override {
        COnlineState::m_nState = 0;
        COnlineState::m_nCurrentPlayerType = 0;
        delete w.game.m_pMultiPlayerManager;
        w.game.m_pMultiPlayerManager = nullptr;
    }
    void Launch(unsigned char playerType, const char* host) {
        COnlineState::m_nCurrentPlayerType = playerType;
        std::strcpy(COnlineState::m_szMatchHost, host);
        COnlineState::m_nState = COnlineState::STATE_LAUNCHED;
        w.game.UpdateLobbyMatch();
    }
    LoopbackLink link;
    kvtest::MenuWorld w;
    Peer peer;
};

TEST_F(LobbyMatch, NothingStartsBeforeTheLaunch) {
    COnlineState::m_nState = COnlineState::STATE_WAIT_START;
    w.factory->ChangeMenu(F::MENU_MP, 0, 0);
    w.game.UpdateLobbyMatch();
    EXPECT_EQ(w.game.m_pMultiPlayerManager, nullptr);
    EXPECT_EQ(w.factory->m_nCurMenu, F::MENU_MP);
}

TEST_F(LobbyMatch, TheCreatorHostsOnce) {
    Launch(1, "127.0.0.1");
    ASSERT_NE(w.game.m_pMultiPlayerManager, nullptr);
    EXPECT_TRUE(w.game.m_pMultiPlayerManager->m_bIsHost);
    EXPECT_EQ(w.factory->m_nCurMenu, F::MENU_MP_PLAYER_LIST);
    CMultiPlayerManager3* first = w.game.m_pMultiPlayerManager;
    w.factory->ChangeMenu(F::MENU_MP_TEAM_SELECTION, 0, 0);
    w.game.UpdateLobbyMatch();
    EXPECT_EQ(w.game.m_pMultiPlayerManager, first) << "the session starts once";
    EXPECT_EQ(w.factory->m_nCurMenu, F::MENU_MP_TEAM_SELECTION);
}

TEST_F(LobbyMatch, ThePartnerJoinsTheAddressTheLobbyGave) {
    w.game.m_nMPLaunchPort = peer.socket.GetLocalPort();
    Launch(2, "127.0.0.1");
    ASSERT_NE(w.game.m_pMultiPlayerManager, nullptr);
    EXPECT_FALSE(w.game.m_pMultiPlayerManager->m_bIsHost);
    EXPECT_EQ(w.factory->m_nCurMenu, F::MENU_MP_PLAYER_LIST);
    Settle();
    EXPECT_EQ(peer.NextKind(), 'J') << "the join went to the room's creator";
}

TEST_F(LobbyMatch, ThePreparationMenusCountDownOnlyInALobbyMatch) {
    w.game.InitializeMultiPlayerManager();
    for (bool lobby : {true, false}) {
        CGameNetwork::m_iNetworkMode = lobby ? COnlineState::kLobbyNetworkMode : 0;
        for (int id : {F::MENU_SELECT_STADIUM, F::MENU_SETTING, F::MENU_STRIP_SELECTION, F::MENU_START_MATCH}) {
            w.factory->ChangeMenu(id, 0, 0);
            CMenu* menu = w.factory->GetCurrentMenu();
            EXPECT_EQ(menu->m_bCountDown, lobby ? 1 : 0) << id << " " << lobby;
            if (lobby) {
                EXPECT_EQ(menu->m_nCountDownX, 217) << id;
                EXPECT_EQ(menu->m_nCountDownY, 255) << id;
            }
        }
    }
    CGameNetwork::m_iNetworkMode = 0;
}

// Nobody taps kick-off: over a network match day counts down its 90 seconds and then kicks off for
// its user, wherever the cursor stands; a host alone then loads the match. A local session waits.
TEST_F(LobbyMatch, MatchDayKicksOffByItselfWhenItsCountDownRunsOut) {
    struct Case {
        int mode, cursor;
        bool counts;
    };
    const Case cases[] = {
        {COnlineState::kLobbyNetworkMode, -1, true}, {1, CStartMatchMenu::ITEM_LINEUP, true}, {0, -1, false}};
    const int fps = w.game.GetFpsModify();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        w.game.InitializeMultiPlayerManager();
        CMultiPlayerManager3* mp = w.game.m_pMultiPlayerManager;
        ASSERT_EQ(mp->StartHost(), 0);
        mp->GetStateAs<CMPM3State_SelectSide>()->SetTeamID(0);
        mp->EnterMPState(MPM3_STATE_SUB_MAIN, 0, 0, 0);
        CGameNetwork::m_iNetworkMode = c.mode;
        w.factory->ChangeMenu(F::MENU_START_MATCH, 0, 0);
        auto* menu = static_cast<CStartMatchMenu*>(w.factory->GetCurrentMenu());
        ASSERT_FALSE(menu->m_bDisabled) << "the host leads its side";
        menu->m_nCurItem = c.cursor;
        int shown = 0, left = 0;
        for (int i = 0; i < 100 * fps && mp->GetCurrentState() == MPM3_STATE_SUB_MAIN; ++i) {
            if (menu->m_bCountDown && shown++ == 0) left = menu->m_nCountDownLimit - CMenu::m_iCountDownCount;
            mp->m_bMessageHandled = 0;
            mp->UpdateMPManager();
            menu->Update();
        }
        EXPECT_EQ(shown, c.counts ? 90 * fps : 0);
        EXPECT_EQ(left, c.counts ? 90 * fps : 0);
        EXPECT_EQ(menu->m_bDisabled, c.counts ? 1 : 0) << "kicked off: waiting for the other side";
        EXPECT_EQ(mp->GetCurrentState(), c.counts ? MPM3_STATE_LOADING : MPM3_STATE_SUB_MAIN);
        delete mp;
        w.game.m_pMultiPlayerManager = nullptr;
    }
    CGameNetwork::m_iNetworkMode = 0;
}

TEST_F(LobbyMatch, TheSettingsKeepTheLobbysDifficultyAndTheRoomsMatchLength) {
    using S = CSettingMenu;
    struct Case {
        bool lobby;
        int info[5];
        int length, difficulty;
        bool lengthFixed;
    };
    // The game's own settings are length 1 and difficulty 2. Rooms: created here, read from the
    // lobby, an automatic match (no room), a room value no length has.
    const Case cases[] = {{true, {1, 3, 0, 0, 2}, 3, 4, true},
                          {true, {2, 0, 0, 0, 1}, 0, 4, true},
                          {true, {3, 0, 0, 0, 0}, 1, 4, false},
                          {true, {2, 9, 0, 0, 0}, 1, 4, false},
                          {false, {1, 3, 0, 0, 2}, 1, 2, false}};
    w.game.InitializeMultiPlayerManager();
    w.game.m_pMultiPlayerManager->m_bIsHost = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info[0] * 10 + c.info[1]);
        w.game.m_nTimeType = 1;
        w.game.m_nDifficulty = 2;
        CGameNetwork::m_iNetworkMode = c.lobby ? COnlineState::kLobbyNetworkMode : 0;
        for (int i = 0; i < 5; ++i) COnlineState::m_iUserInfoInLobby[i] = c.info[i];
        w.factory->ChangeMenu(F::MENU_SETTING, 0, 0);
        auto* menu = static_cast<S*>(w.factory->GetCurrentMenu());
        EXPECT_EQ(menu->m_nValue[S::SET_LENGTH], c.length);
        EXPECT_EQ(menu->m_nValue[S::SET_DIFFICULTY], c.difficulty);
        menu->m_nCurItem = S::SET_DIFFICULTY;
        menu->OnItemMoveRight();
        EXPECT_EQ(menu->m_nValue[S::SET_DIFFICULTY], c.lobby ? 4 : 3) << "a lobby match stays at difficulty 4";
        menu->m_nCurItem = S::SET_LENGTH;
        menu->OnItemMoveLeft();
        EXPECT_EQ(menu->m_nValue[S::SET_LENGTH], c.lengthFixed ? c.length : (c.length + 3) % 4);
    }
    CGameNetwork::m_iNetworkMode = 0;
    COnlineState::ResetMatch();
}

}  // namespace
