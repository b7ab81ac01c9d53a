// Around a match launched from the lobby: the team both sides start the team choice with, the start
// reported to the profile service, and the reset that makes the next match a local one again.
#include <gtest/gtest.h>
#include "../menus/MenuWorld.h"
#include "Online/Multiplayer/Common/GameNetwork.h"
#include "Online/OnlineState.h"
#include "Online/ProfileManager.h"
#include "Wireless/MPM3State_SelectTeam.h"
#include "game/ai/Device.h"

// Sets the static fields of COnlineState and CGameNetwork by hand, with no lobby connection, and
// checks the code that reads them: the default team, the room's match length, and what
// CDevice::NewMatch does at kick-off. Those fields outlive a test, so the tests that change them
// end by calling ResetMatch, by setting the network mode back to 0, or both.
TEST(LobbyMatchEnd, TheTeamChoiceStartsOnAClubOnlyForALobbyRoomThatAllowsClubs) {
    struct Case {
        int info[5];
        int team;
    };
    // The user information: who (1 creator, 2 joiner, 3 automatic) and the room's four settings, the
    // teams last (0 nations, 1 clubs, 2 all).
    const Case cases[] = {{{0, 0, 0, 0, 2}, 12},
                          {{1, 0, 0, 0, 0}, 12},
                          {{1, 3, 0, 0, 1}, 69},
                          {{2, 0, 0, 0, 2}, 69},
                          {{3, 0, 0, 0, 0}, 12}};
    // Teams 2 gives 69 to a joiner but 12 when the first entry is 0: the teams setting counts only
    // for who 1 or 2.
    for (const Case& c : cases)
        EXPECT_EQ(CMPM3State_SelectTeam::DefaultTeam(c.info), c.team) << c.info[0] << " " << c.info[4];
    EXPECT_EQ(CMPM3State_SelectTeam::DefaultTeam(nullptr), 12);
}

TEST(LobbyMatchEnd, TheResetLeavesNoLobbyMatchBehind) {
    COnlineState::SetLobbyMatch();
    // Without this the later EXPECT_FALSE could pass on a match that was never marked as a lobby
    // one.
    ASSERT_TRUE(COnlineState::IsLobbyMatch());
    COnlineState::m_nState = COnlineState::STATE_LAUNCHED;
    COnlineState::m_nMatchState = 2;
    COnlineState::m_nCurrentPlayerType = 1;
    const int info[5] = {1, 2, 0, 0, 1};
    // These values alone would give team 69 (creator, clubs), so the 12 expected after the reset
    // shows that the array was changed too.
    for (int i = 0; i < 5; ++i) COnlineState::m_iUserInfoInLobby[i] = info[i];
    COnlineState::SetPartnerName("bob");
    COnlineState::ResetMatch();
    EXPECT_FALSE(COnlineState::IsLobbyMatch());
    EXPECT_EQ(CGameNetwork::m_iNetworkMode, 0);
    EXPECT_EQ(COnlineState::m_nState, 0);
    EXPECT_EQ(COnlineState::m_nMatchState, 0);
    EXPECT_EQ(COnlineState::m_nCurrentPlayerType, 0);
    EXPECT_STREQ(COnlineState::m_szPartnerName, "");
    EXPECT_EQ(CMPM3State_SelectTeam::DefaultTeam(COnlineState::m_iUserInfoInLobby), 12) << "a local match next";
    // A local session's own mode is not the lobby's and stays.
    CGameNetwork::m_iNetworkMode = 1;
    COnlineState::ResetMatch();
    EXPECT_EQ(CGameNetwork::m_iNetworkMode, 1);
    // ResetMatch has just left mode 1 in place, so it has to be cleared by hand for the next test.
    CGameNetwork::m_iNetworkMode = 0;
}

TEST(LobbyMatchEnd, ALobbyMatchMarksItsRecordAndTheSecondKindReportsItsStartWhenItBegins) {
    struct Case {
        bool lobby, session;
        unsigned char kind;
        bool reported;
        int flag;
    };
    // The flag needs a lobby match and a session; the report also needs kind 2. Row two, kind 1,
    // is therefore flagged but not reported.
    const Case cases[] = {{true, true, 2, true, 1},
                          {true, true, 1, false, 1},
                          {true, false, 2, false, 0},
                          {false, true, 2, false, 0},
                          {false, false, 0, false, 0}};
    for (const Case& c : cases) {
        kvtest::MenuWorld w;
        w.game.m_pOnlineState = new COnlineState(nullptr);
        if (c.session) w.game.InitializeMultiPlayerManager();
        CGameNetwork::m_iNetworkMode = c.lobby ? COnlineState::kLobbyNetworkMode : 0;
        COnlineState::m_nMatchState = c.kind;
        CDevice device;
        device.m_pGame = &w.game;
        // NewMatch reads the mode, kind and session set above, so they must be in place first.
        device.NewMatch(AI_TYPE_NORMAL, 0);
        EXPECT_EQ(w.game.m_pOnlineState->GetProfileManager()->IsPending(), c.reported)
            << c.lobby << c.session << int(c.kind);
        EXPECT_EQ(w.game.m_pOnlineState->GetCurMatchRecordFlag(), c.flag) << c.lobby << c.session << int(c.kind);
        // Must run before the deletes, as the flag is read back through the online state.
        COnlineState::ResetMatch();
        EXPECT_EQ(w.game.m_pOnlineState->GetCurMatchRecordFlag(), 0) << "cleared after the match";
        // w outlives these deletes until the iteration ends, so its game must not keep pointers to
        // freed objects.
        delete w.game.m_pMultiPlayerManager;
        w.game.m_pMultiPlayerManager = nullptr;
        delete w.game.m_pOnlineState;
        w.game.m_pOnlineState = nullptr;
    }
    CGameNetwork::m_iNetworkMode = 0;
}

// The length is the second entry, used only for who 1 or 2: {2, 3, 1, 0, 2} gives 3, while {0, 1,
// 0, 0, 0} gives -1 although a 1 is stored there.
TEST(LobbyMatchEnd, OnlyARoomFixesTheMatchLength) {
    struct Case {
        int info[5];
        int length;
    };
    // Created here, read from the room, an automatic match, none.
    const Case cases[] = {{{1, 2, 0, 0, 1}, 2}, {{2, 3, 1, 0, 2}, 3}, {{3, 0, 0, 0, 0}, -1}, {{0, 1, 0, 0, 0}, -1}};
    for (const Case& c : cases) {
        for (int i = 0; i < 5; ++i) COnlineState::m_iUserInfoInLobby[i] = c.info[i];
        EXPECT_EQ(COnlineState::GetRoomMatchLength(), c.length) << c.info[0];
    }
    COnlineState::ResetMatch();
    EXPECT_EQ(COnlineState::GetRoomMatchLength(), -1);
}
