// The match after the lobby, over a real loopback link with the test's raw peer as the other device:
// once the lobby launched it, the room's creator hosts and its partner joins the address the lobby
// gave; both go on to the player list, and only once.
#include <gtest/gtest.h>
#include <cstring>
#include "../menus/MenuWorld.h"
#include "MPTestSupport.h"
#include "Online/OnlineState.h"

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

}  // namespace
