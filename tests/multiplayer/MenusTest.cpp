// The local-multiplayer menus over a real loopback link, the test's raw peer playing the other device:
// the host list (an empty row hosts, the last row joins the given address, back ends the session),
// the player list (only one's own row counts, both confirmations lead to the team choice), the team
// choice (moves wait for the other device, both confirmations hand the teams on), the stadium,
// settings, kit and match-day menus of a session, the after-match statistics and rematch question of
// a session, and the error screen.
#include <gtest/gtest.h>
#include "../menus/MenuWorld.h"
#include "MPTestSupport.h"
#include "Wireless/MPM3Bytes.h"
#include "Wireless/MPM3State_MatchSetting.h"
#include "Wireless/MPM3State_Scene.h"
#include "Wireless/MPM3State_SelectSide.h"
#include "Wireless/MPM3State_SelectStrip.h"
#include "Wireless/MPM3State_SelectTeam.h"
#include "Wireless/MPM3State_SubMain.h"
#include "game/ai/AIManager.h"
#include "game/ai/Device.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"
#include "game/menu_iphone/RematchMenu.h"
#include "game/menu_iphone/StatisticsMenu.h"
#include "game/menu_iphone/multiplayer/MPErrorMenu.h"
#include "game/menu_iphone/multiplayer/MPGroupListMenu.h"
#include "game/menu_iphone/multiplayer/MPPlayerListMenu.h"
#include "game/menu_iphone/multiplayer/MPTeamSelectionMenu.h"
#include "game/menu_iphone/prepare/SelectStadiumMenu.h"
#include "game/menu_iphone/prepare/SettingMenu.h"
#include "game/menu_iphone/prepare/StartMatchMenu.h"
#include "game/menu_iphone/prepare/StripSelectionMenu.h"

namespace {

using namespace mptest;
using F = CMenuFactory;
using kvtest::MenuWorld;

struct MPMenus : ::testing::Test {
    MPMenus() {
        kvtest::LoadAll(w);
        w.game.InitializeMultiPlayerManager();
    }
    ~MPMenus() override {
        delete w.game.m_pMultiPlayerManager;
        w.game.m_pMultiPlayerManager = nullptr;
    }
    CMultiPlayerManager3* mp() { return w.game.m_pMultiPlayerManager; }
    CMenu* Shown() { return w.factory->GetCurrentMenu(); }
    // One frame of the game: the session, then the menu shown; what the host sent read by the peer.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            if (mp()) mp()->m_bMessageHandled = 0, mp()->UpdateMPManager();
            if (CMenu* m = Shown()) m->Update();
            Settle();
            peer.Read();
        }
    }
    void Press(int item) {
        Shown()->m_nCurItem = item;
        Shown()->GoNext();
    }
    // This device hosts from the host list and the peer joins it: the player list shows both.
    void HostWithPeer() {
        w.factory->ChangeMenu(F::MENU_MP_GROUP_LIST, 0, 0);
        Press(0);
        ASSERT_EQ(w.factory->m_nCurMenu, F::MENU_MP_PLAYER_LIST);
        peer.port = mp()->GetListenPort();
        peer.Raw('J', Bytes(32, 'G'));
        for (int i = 0; i < 50 && mp()->GetValidPlayerCount() < 2; ++i) Frame();
        ASSERT_EQ(mp()->GetValidPlayerCount(), 2);
    }
    // The peer's side-choice message: its side and confirmation.
    void PeerSide(int side, int confirmed) {
        peer.Send(Words({CMPM3State_SelectSide::MSG_ID, side, confirmed, 0, 0, 0}));
    }
    // The peer as the away side's leader in the team choice.
    void PeerTeam(int team, int confirmed) {
        Bytes m = Words({CMPM3State_SelectTeam::MSG_ID, team, confirmed, 30});
        m.resize(CMPM3State_SelectTeam::LEADER_BYTES, 0);
        peer.Send(m);
    }

    LoopbackLink link;
    MenuWorld w;
    Peer peer;
};

TEST_F(MPMenus, WithNoHostFoundEveryEmptyRowHostsHereAndBackEndsTheSession) {
    for (int row = 0; row < CMPGroupListMenu::HOST_ROWS; ++row) {
        SCOPED_TRACE(row);
        if (!mp()) w.game.InitializeMultiPlayerManager();
        w.factory->ChangeMenu(F::MENU_MP_GROUP_LIST, 0, 0);
        ASSERT_EQ(mp()->GetHostCount(), 0);
        Press(row);
        EXPECT_EQ(w.factory->m_nCurMenu, F::MENU_MP_PLAYER_LIST);
        EXPECT_TRUE(mp()->m_bIsHost);
        EXPECT_EQ(mp()->GetCurrentState(), MPM3_STATE_SELECT_SIDE);
        Shown()->GoBack();
        EXPECT_EQ(w.factory->m_nCurMenu, F::MENU_MP);
        EXPECT_EQ(w.factory->m_nPurpose, F::PURPOSE_NONE);
        EXPECT_EQ(mp(), nullptr) << "the multiplayer menu ends the session";
    }
}

TEST_F(MPMenus, TheLastRowJoinsTheGivenAddressAndAPageNeedsHostsOnIt) {
    std::strcpy(w.game.m_szMPJoinAddress, "127.0.0.1");
    w.game.m_nMPLaunchPort = peer.socket.GetLocalPort();
    w.factory->ChangeMenu(F::MENU_MP_GROUP_LIST, 0, 0);
    auto* list = static_cast<CMPGroupListMenu*>(Shown());
    list->OnItemPageDown();
    EXPECT_EQ(list->m_nFirstHost, 0) << "no second page without hosts";
    Press(CMPGroupListMenu::ROW_TYPED);
    EXPECT_EQ(w.factory->m_nCurMenu, F::MENU_MP_PLAYER_LIST);
    EXPECT_FALSE(mp()->m_bIsHost);
    Settle();
    EXPECT_EQ(peer.NextKind(), 'J') << "the join went to the given address";
}

TEST_F(MPMenus, OnlyOnesOwnRowChoosesASideAndBothConfirmationsOpenTheTeamChoice) {
    HostWithPeer();
    auto* list = static_cast<CMPPlayerListMenu*>(Shown());
    auto* side = dynamic_cast<CMPM3State_SelectSide*>(mp()->GetState());
    ASSERT_NE(side, nullptr);
    // The other player's rows, in either column, change nothing.
    for (int row : {1, 6}) {
        Press(row);
        EXPECT_EQ(side->GetChosenSide(), -1) << row;
    }
    Press(CMPPlayerListMenu::COLUMN_ROWS);  // this device's row in the away column
    EXPECT_EQ(side->GetChosenSide(), 1);
    EXPECT_EQ(list->m_nLastSide, 1);
    Press(0);
    EXPECT_EQ(side->GetChosenSide(), 0);
    Frame();
    EXPECT_EQ(list->m_nSides[0], CMPPlayerListMenu::SIDE_HOME);
    EXPECT_STREQ(list->m_szNames[1], "GGGGGGGGGGGGGGGGGGGGGGGG") << "a name shown to 24 characters";
    // Confirmed alone, the host waits for its client.
    Press(CMPPlayerListMenu::ITEM_CONFIRM);
    Frame(3);
    EXPECT_EQ(w.factory->m_nCurMenu, F::MENU_MP_PLAYER_LIST);
    EXPECT_TRUE(list->m_bConfirmed[0]);
    PeerSide(1, 1);
    for (int i = 0; i < 20 && w.factory->m_nCurMenu != F::MENU_MP_TEAM_SELECTION; ++i) Frame();
    EXPECT_EQ(mp()->GetCurrentState(), MPM3_STATE_SELECT_TEAM);
    EXPECT_EQ(w.factory->m_nCurMenu, F::MENU_MP_TEAM_SELECTION);
}

TEST_F(MPMenus, TheTeamChoiceMovesOnlyAfterTheOtherDeviceSpokeAndHandsBothTeamsOn) {
    HostWithPeer();
    Press(0);
    Press(CMPPlayerListMenu::ITEM_CONFIRM);
    PeerSide(1, 1);
    for (int i = 0; i < 20 && w.factory->m_nCurMenu != F::MENU_MP_TEAM_SELECTION; ++i) Frame();
    ASSERT_EQ(w.factory->m_nCurMenu, F::MENU_MP_TEAM_SELECTION);
    auto* menu = static_cast<CMPTeamSelectionMenu*>(Shown());
    Frame();
    EXPECT_EQ(menu->m_nChoosing, 0) << "the host leads the home side";
    EXPECT_EQ(menu->m_nStep, CTeamSelectionMenu::STEP_HOME);
    const int first = menu->GetCurTeamValue().nTeamID;
    EXPECT_EQ(first, CMPM3State_SelectTeam::DEFAULT_TEAM);
    menu->OnItemMoveUp();
    EXPECT_EQ(menu->GetCurTeamValue().nTeamID, first) << "no move before the other device has spoken";
    PeerTeam(40, 0);
    Frame(3);
    menu->OnItemMoveUp();
    const int chosen = menu->GetCurTeamValue().nTeamID;
    EXPECT_NE(chosen, first);
    Frame(2);
    EXPECT_EQ(menu->m_nTeams[0], chosen) << "the choice went into the phase";
    EXPECT_EQ(menu->m_nTeams[1], 40) << "the away leader's choice shown";
    menu->GoNext();
    PeerTeam(40, 1);
    for (int i = 0; i < 20 && w.factory->m_nCurMenu != F::MENU_SELECT_STADIUM; ++i) Frame();
    EXPECT_EQ(mp()->GetCurrentState(), MPM3_STATE_MATCH_SETTING);
    ASSERT_EQ(w.factory->m_nCurMenu, F::MENU_SELECT_STADIUM) << "the stadium comes next on both";
    EXPECT_FALSE(w.game.m_bMPLaunchSetUp) << "the menus, not the launch's set-up, go on";
    EXPECT_EQ(w.game.m_nMPLaunchTeam[0], chosen);
    EXPECT_EQ(w.game.m_nMPLaunchTeam[1], 40);
    EXPECT_EQ(w.factory->m_nTeam[1], 41);
}

// The host decides the stadium and the settings, the peer (the away leader) its own morale and kit;
// then the match day's kick-off waits for the other side.
TEST_F(MPMenus, ThePreparationMenusGoOnWithTheHostsChoicesAndWaitForTheOtherSide) {
    // The set-up the menus write.
    w.game.m_pAIManager = new CAIManager();
    while (w.game.m_pAIManager->InitializeAIManagerByStep(nullptr) != 0) {
    }
    mp()->SetupAIManager(w.game.m_pAIManager);
    _NewMatchInfo& info = w.game.m_pAIManager->GetDevice()->m_NewMatchInfo;
    HostWithPeer();
    Press(0);
    Press(CMPPlayerListMenu::ITEM_CONFIRM);
    PeerSide(1, 1);
    for (int i = 0; i < 20 && w.factory->m_nCurMenu != F::MENU_MP_TEAM_SELECTION; ++i) Frame();
    PeerTeam(40, 0);
    Frame(3);
    Shown()->GoNext();
    PeerTeam(40, 1);
    for (int i = 0; i < 20 && w.factory->m_nCurMenu != F::MENU_SELECT_STADIUM; ++i) Frame();
    ASSERT_EQ(w.factory->m_nCurMenu, F::MENU_SELECT_STADIUM);
    auto last = [&](int id) { return peer.Of(id).empty() ? Bytes() : peer.Of(id).back(); };
    const int settings = CMPM3State_MatchSetting::MSG_ID;

    // The stadium: the host's wheel and choices travel; its Next is the decision.
    auto* stadium = static_cast<CSelectStadiumMenu*>(Shown());
    stadium->OnItemMoveUp();
    stadium->OnItemMoveRight();
    Frame(2);
    Bytes r = last(settings);
    ASSERT_EQ(r.size(), size_t(CMPM3State_MatchSetting::MSG_BYTES));
    EXPECT_EQ(WordAt(r, 6), 0) << "the wheel moved from random to the first stadium";
    EXPECT_EQ(WordAt(r, 8), 2);
    EXPECT_EQ(WordAt(r, 2), 0);
    stadium->GoNext();
    EXPECT_EQ(info.nStadium, 0);
    EXPECT_EQ(info.nDayNight, 1);
    ASSERT_EQ(w.factory->m_nCurMenu, F::MENU_SETTING);
    Frame(2);
    EXPECT_EQ(WordAt(last(settings), 2), 1) << "the other device goes on with the host";

    // The settings: the host's go out, the client's own morale comes in.
    auto* menu = static_cast<CSettingMenu*>(Shown());
    menu->m_nCurItem = CSettingMenu::SET_DIFFICULTY;
    menu->OnItemMoveRight();
    Bytes own = last(settings);
    MPM3Bytes::Put16(own.data(), 20, 4);
    peer.Send(own);
    Frame(3);
    EXPECT_EQ(WordAt(last(settings), 14), menu->m_nValue[CSettingMenu::SET_DIFFICULTY]);
    EXPECT_EQ(menu->m_nValue[CSettingMenu::SET_AWAY_MORALE], 4) << "the away leader's own morale";
    menu->m_nValue[CSettingMenu::SET_HOME_MORALE] = 1;
    menu->GoNext();
    EXPECT_EQ(mp()->GetCurrentState(), MPM3_STATE_SELECT_STRIP);
    ASSERT_EQ(w.factory->m_nCurMenu, F::MENU_STRIP_SELECTION);
    for (int i = 0; i < CTeam::SQUAD_SIZE; ++i) EXPECT_EQ(info.Squad[1][i].nCondition, 1);

    // The kits: the host leads its side only; both confirmed, the team talk opens the match day.
    auto* kits = static_cast<CStripSelectionMenu*>(Shown());
    kits->OnItemMoveDown();
    Frame();
    EXPECT_EQ(kits->m_nKit[0], 1) << "the host's move steps its own side's kit";
    EXPECT_EQ(kits->m_nKit[1], 0);
    kits->GoNext();
    Frame(2);
    EXPECT_EQ(w.factory->m_nCurMenu, F::MENU_STRIP_SELECTION) << "the other side has not confirmed";
    peer.Send(Words({CMPM3State_SelectStrip::MSG_ID, 1, 1}));
    for (int i = 0; i < 20 && w.factory->m_nCurMenu != F::MENU_START_MATCH; ++i) Frame();
    EXPECT_EQ(mp()->GetCurrentState(), MPM3_STATE_SUB_MAIN);
    ASSERT_EQ(w.factory->m_nCurMenu, F::MENU_START_MATCH);
    EXPECT_EQ(info.nKit[1], 1);

    // The match day: kick-off waits; the host's side says ready in its team-talk message.
    auto* start = static_cast<CStartMatchMenu*>(Shown());
    EXPECT_FALSE(start->m_bDisabled) << "the host leads its side";
    start->m_nCurItem = CStartMatchMenu::ITEM_KICK_OFF;
    start->DoGoNext();
    EXPECT_FALSE(start->m_bDisabled) << "not in the first frames";
    Frame(CStartMatchMenu::MP_WAIT_FRAMES);
    start->DoGoNext();
    EXPECT_TRUE(start->m_bDisabled);
    Frame(2);
    const Bytes talk = last(CMPM3State_SubMain::MSG_ID);
    ASSERT_EQ(talk.size(), size_t(CMPM3State_SubMain::HOST_BYTES));
    EXPECT_EQ(WordAt(talk, 2), 1) << "the home side is ready";
    EXPECT_EQ(WordAt(talk, 82), 0) << "the away side is not yet";
    EXPECT_EQ(mp()->GetCurrentState(), MPM3_STATE_SUB_MAIN);
    start->GoBack();
    EXPECT_EQ(w.factory->m_nCurMenu, F::MENU_START_MATCH) << "a session never goes back";
}

TEST_F(MPMenus, AfterTheMatchBothConfirmTheStatisticsAndBothWishTheNextMatchBeforeTheHostRestarts) {
    w.game.m_pAIManager = new CAIManager();
    while (w.game.m_pAIManager->InitializeAIManagerByStep(nullptr) != 0) {
    }
    mp()->SetupAIManager(w.game.m_pAIManager);
    CTeamManager* tm = w.game.m_pAIManager->GetTeamManager();
    tm->m_ShareStatus.nPeriod = 2;
    tm->m_Team[0].m_nGoals = 1;  // full time, decided
    HostWithPeer();
    mp()->GetPlayerInfoByAID(0)->nTeam = 0, mp()->GetPlayerInfoByAID(1)->nTeam = 1;
    mp()->EnterMPState(MPM3_STATE_RESULT, 0, 0, 0);
    auto last = [&] {
        return peer.Of(CMPM3State_Result::MSG_ID).empty() ? Bytes() : peer.Of(CMPM3State_Result::MSG_ID).back();
    };
    // The peer's after-match choices: its second (the next match) and first (statistics seen) bytes.
    auto peerChoices = [&](int second, int first) {
        peer.Send({CMPM3State_Result::MSG_ID, 0, uint8_t(second), uint8_t(first)});
    };

    w.factory->ChangeMenu(F::MENU_STATISTICS, 0, 0);
    Shown()->GoNext();
    Shown()->GoNext();  // the ratings, then on
    Frame(3);
    auto* statistics = static_cast<CStatisticsMenu*>(Shown());
    ASSERT_EQ(w.factory->m_nCurMenu, F::MENU_STATISTICS) << "the other device has not confirmed";
    EXPECT_TRUE(statistics->m_bWaiting);
    ASSERT_EQ(last().size(), size_t(CMPM3State_Result::HOST_BYTES));
    EXPECT_EQ(last()[60], 1) << "the host has confirmed";
    EXPECT_EQ(last()[61], 0);
    peerChoices(0, 1);
    for (int i = 0; i < 20 && w.factory->m_nCurMenu != F::MENU_REMATCH; ++i) Frame();
    ASSERT_EQ(w.factory->m_nCurMenu, F::MENU_REMATCH);

    Press(CRematchMenu::ITEM_AGAIN);
    Frame(3);
    EXPECT_EQ(last()[58], 1) << "the host wishes the next match";
    EXPECT_TRUE(peer.Of(MPM3_MSG_RESTART).empty()) << "the other device has not";
    EXPECT_EQ(w.game.m_bRestartMatch, 0);
    peerChoices(1, 1);
    for (int i = 0; i < 20 && peer.Of(MPM3_MSG_RESTART).empty(); ++i) Frame();
    ASSERT_EQ(peer.Of(MPM3_MSG_RESTART).size(), 1u);
    EXPECT_EQ(peer.Of(MPM3_MSG_RESTART)[0], Words({MPM3_MSG_RESTART}));
    EXPECT_EQ(w.game.m_bRestartMatch, 1) << "the host restarts with it";
}

TEST_F(MPMenus, TheErrorScreenEndsTheSessionAndLeadsToTheTitle) {
    w.game.m_bParentLost = 1;
    w.factory->ChangeMenu(F::MENU_MP_ERROR, 0, 0);
    auto* error = static_cast<CMPErrorMenu*>(Shown());
    EXPECT_EQ(mp(), nullptr);
    EXPECT_EQ(w.game.m_bParentLost, 0);
    EXPECT_EQ(error->m_nKind, CMPErrorMenu::KIND_LEFT);
    EXPECT_EQ(CMPErrorMenu::TextOfKind(error->m_nKind), 1302);
    error->GoNext();
    EXPECT_EQ(w.factory->m_nCurMenu, F::MENU_NEW_MAIN);
}

}  // namespace
