// The editor's changes reach the pitch after a restart: one run edits the store as the editor's screens
// do (a new abbreviation, a player moved in, a starter swapped with a substitute) and quits; the next
// run, in the same home, plays a friendly with that team.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include "HeadlessGame.h"
#include "QuickMatch.h"
#include "bada/Kavrin.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/DataBaseFormat.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/TeamManager.h"
#include "game/menu_iphone/MenuFactory.h"

namespace {

// Without a game or a menu factory the answer is false, so a callback can ask from the first frame
// on.
bool AtTitle(CGame* g) {
    CMenuFactory* menus = g ? g->GetMenuFactory() : nullptr;
    return menus && g->GetCurrenGameState() == CGameState::GS_MENU && menus->m_nCurMenu == CMenuFactory::MENU_NEW_MAIN;
}

}  // namespace

// The two runs share the home directory and the ids kept in the locals. The first run must
// therefore save before it ends, and the second sees the edits only if they were stored.
TEST(EditedTeam, PlaysItsNextFriendlyWithTheEditsAfterARestart) {
    const int team = 0, other = 1;
    const std::string home = kvtest::FreshHome();
    // Filled from the store in the first run and compared with the match squads in the second; -1
    // means not read yet.
    int moved = -1, starter = -1, substitute = -1;
    bool edited = false;
    {
        kvtest::RunOptions o;
        o.home = home;
        o.frames = 400;
        o.onFrame = [&](int) {
            CGame* g = g_pGameApp;
            // The edits are made once, on the first frame at the title. A failed ASSERT only
            // leaves the lambda, so edited is set last and stays false unless everything went
            // through.
            if (edited || !AtTitle(g)) return;
            CTournament* store = g->GetTournament();
            store->RenameTeamAbbr(team, "KVR");
            // Read before the transfer, while the player is still in slot 3 of his old team.
            moved = store->GetTeamMemberIndex(other, 3);
            ASSERT_EQ(store->TransferPlayerByID(other, team, moved), 1);
            int ids[DataBaseFormat::SQUAD_SLOTS];
            // Read after the transfer, so the list handed back to EditTeamLineup is that of the
            // squad with the moved player in it.
            for (int s = 0; s < DataBaseFormat::SQUAD_SLOTS; ++s) ids[s] = store->GetTeamMemberIndex(team, s);
            starter = ids[2];
            substitute = ids[14];
            // Slots 2 and 14 trade places after both ids were noted, so the next run must find
            // substitute in slot 2 and starter in slot 14.
            std::swap(ids[2], ids[14]);
            store->EditTeamLineup(team, ids, DataBaseFormat::SQUAD_SLOTS);
            ASSERT_TRUE(store->Save());
            edited = true;
        };
        ASSERT_EQ(kvtest::RunGame(o), 0);
        ASSERT_TRUE(edited);
    }

    kvtest::RunOptions o;
    o.home = home;
    // Must cover the title, the loading of the match and its first running frame.
    o.frames = 900;
    bool started = false, checked = false;
    o.onFrame = [&](int) {
        CGame* g = g_pGameApp;
        if (!started && AtTitle(g)) {
            kvtest::QuickMatch m;
            m.home = team;
            m.away = other;
            // Nobody plays, so the run needs no input.
            m.userPlays = false;
            kvtest::StartQuickMatch(g, m);
            started = true;
        } else if (started && !checked && g && g->GetCurrenGameState() == CGameState::GS_MATCH &&
                   g->GetCurrenState()->m_nRunState == CGameState::RS_RUNNING) {
            // Side 0 is the home side, which QuickMatch was given as team; the next line makes
            // sure of it before the squad is looked at.
            const CTeam& side = g->GetAIManager()->GetTeamManager()->m_Team[0];
            ASSERT_EQ(side.m_nTeamID, team);
            EXPECT_STREQ(CDataBase::GetTeamAbbrName(static_cast<uint8_t>(side.m_nTeamID)), "KVR")
                << "the score bar's abbreviation";
            EXPECT_EQ(side.m_PlayerDataBase[2].m_nPlayerID, substitute) << "the substitute starts in slot 2";
            EXPECT_EQ(side.m_PlayerDataBase[14].m_nPlayerID, starter);
            // Exactly one match is wanted: 0 would mean the transfer was lost, 2 that the player
            // is listed twice.
            int found = 0;
            for (const _PlayerDataBase& p : side.m_PlayerDataBase) found += p.m_nPlayerID == moved;
            EXPECT_EQ(found, 1) << "the moved player plays for his new team";
            const CTeam& away = g->GetAIManager()->GetTeamManager()->m_Team[1];
            for (const _PlayerDataBase& p : away.m_PlayerDataBase)
                EXPECT_NE(p.m_nPlayerID, moved) << "and no longer for his old one";
            checked = true;
        }
    };
    ASSERT_EQ(kvtest::RunGame(o), 0);
    // The checks sit in a callback, so a match that never got to run would otherwise pass
    // unnoticed.
    EXPECT_TRUE(checked);
}
