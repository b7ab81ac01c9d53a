// The competitions the menus play and kvcomp's view of the same save file: the cup road's world cup
// (the debug menu's "Win to Final", then saved from the hub) is the bracket kvcomp shows, the league
// road's table after its lost match is kvcomp's table, and a league kvcomp started and played continues
// in the game's hub from the load screen.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>
#include "HeadlessGame.h"
#include "ToolRun.h"
#include "bada/Kavrin.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/IMatchRuler.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/MenuFactory.h"
#include "host/Host.h"

namespace {

std::string Kvcomp(const std::string& home, const std::string& args) {
    const kvtest::ToolResult run =
        kvtest::RunTool("kvcomp", args + " --home '" + home + "' --res '" KAVRIN_TEST_RES_DIR "'");
    EXPECT_EQ(run.exitCode, 0) << "kvcomp " << args << ":\n" << run.output;
    return run.output;
}

std::string Name(int team) { return CDataBase::GetTeamName(static_cast<uint8_t>(team)); }

int Shown() {
    CGame* g = g_pGameApp;
    return g && g->GetCurrenGameState() == CGameState::GS_MENU && g->GetMenuFactory() ? g->GetMenuFactory()->m_nCurMenu
                                                                                      : -1;
}

// A road of scripts/roads/ in home, its screenshots aside; at its end (the game still there) onEnd.
void RunRoad(const std::string& road, const std::string& home, const std::function<void()>& onEnd) {
    kvtest::RunOptions o;
    o.home = home;
    std::string err;
    ASSERT_TRUE(
        host::LoadScript(std::string(KAVRIN_TEST_SOURCE_DIR) + "/scripts/roads/" + road + ".txt", o.script, err))
        << err;
    int last = 0;
    kvtest::MoveScreenshots(o.script, kvtest::FreshDir(road), last);
    // The road's quit event ends the run; its frame before is the end of the road.
    o.frames = last;
    o.onEnd = onEnd;
    std::srand(1);
    ASSERT_EQ(kvtest::RunGame(o), 0);
}

}  // namespace

TEST(CompetitionsByTool, TheCupRoadsWorldCupIsTheBracketKvcompShows) {
    const std::string home = kvtest::FreshHome();
    std::string home_team, away_team;
    int round = -1, rounds = -1;
    RunRoad("cup", home, [&] {
        IMatchRuler* r = CTournament::GetCurTournament();
        ASSERT_NE(r, nullptr);
        round = r->GetCurRound();
        rounds = r->GetTotalRound();
        const std::vector<MatchResult> final = r->GetRoundMatchResults(rounds - 1);
        ASSERT_EQ(final.size(), 1u);
        home_team = Name(final[0].m_nHomeTeam);
        away_team = Name(final[0].m_nAwayTeam);
    });
    ASSERT_EQ(round, rounds) << "the road plays the final";
    // The road saved from the hub before the final, and nothing saves after it.
    const std::string bracket = Kvcomp(home, "show bracket");
    const size_t final = bracket.find("final (round 7 of 7)");
    ASSERT_NE(final, std::string::npos) << bracket;
    EXPECT_NE(bracket.find(home_team, final), std::string::npos) << bracket;
    EXPECT_NE(bracket.find(away_team, final), std::string::npos) << bracket;
    EXPECT_EQ(bracket.find("winner: "), std::string::npos) << "the final is still to play";
}

TEST(CompetitionsByTool, TheLeagueRoadsTableIsKvcompsTable) {
    const std::string home = kvtest::FreshHome();
    std::vector<std::string> names;
    std::vector<int> points;
    RunRoad("league", home, [&] {
        IMatchRuler* r = CTournament::GetCurTournament();
        ASSERT_NE(r, nullptr);
        r->SortTeamScore();
        for (const TeamSortItem& t : r->GetTeamSorted()) {
            names.push_back(Name(t.m_nTeamID));
            points.push_back(t.m_nPoints);
        }
    });
    ASSERT_GT(names.size(), 2u);
    const std::string table = Kvcomp(home, "show table");
    EXPECT_NE(table.find("table after 38 of 38 rounds"), std::string::npos) << "the road saves the finished league";
    // The rows in the game's order, each with its points at the line's end but two (the cards).
    size_t at = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        const size_t row = table.find(names[i], at);
        ASSERT_NE(row, std::string::npos) << names[i] << " after row " << i << ":\n" << table;
        const std::string line = table.substr(row, table.find('\n', row) - row);
        int p = -1, yellow = -1, red = -1;
        ASSERT_EQ(std::sscanf(line.substr(line.size() - 12).c_str(), "%d %d %d", &p, &yellow, &red), 3) << line;
        EXPECT_EQ(p, points[i]) << line;
        at = row + line.size();
    }
}

TEST(CompetitionsByTool, ALeagueKvcompPlayedContinuesInTheHub) {
    const std::string home = kvtest::FreshHome();
    Kvcomp(home, "new --type 6 --team 80 --seed 3");
    Kvcomp(home, "play --rounds 3");
    // Title, game modes, leagues, the wheel's first league, load, its view's OK: the hub.
    kvtest::RunOptions o;
    o.home = home;
    std::string err;
    const std::string script =
        "250 down 640 205\n252 up 640 205\n"   // game modes
        "320 down 252 248\n322 up 252 248\n"   // league
        "390 down 727 422\n392 up 727 422\n"   // next: this league
        "430 down 400 271\n432 up 400 271\n"   // load
        "470 down 620 348\n472 up 620 348\n";  // OK: the competition's hub
    ASSERT_TRUE(host::ParseScript(script, o.script, err)) << err;
    o.frames = 560;
    int shown = -1, round = -1, team = -1;
    o.onEnd = [&] {
        shown = Shown();
        if (IMatchRuler* r = CTournament::GetCurTournament()) {
            round = r->GetCurRound();
            team = r->GetMyTeamId();
        }
    };
    std::srand(1);
    ASSERT_EQ(kvtest::RunGame(o), 0);
    EXPECT_EQ(shown, CMenuFactory::MENU_CUP_LEAGUE_MAIN);
    EXPECT_EQ(round, 3);
    EXPECT_EQ(team, 80);
}

TEST(CompetitionsByTool, WithoutItsOwnFileKvcompFollowsOnlyTheOneSavedCompetition) {
    const std::string home = kvtest::FreshHome();
    Kvcomp(home, "new --type 6 --team 80 --seed 3");
    Kvcomp(home, "new --type 0 --team 5 --seed 3");
    ASSERT_EQ(std::remove((home + "/kvbcomp").c_str()), 0);
    const kvtest::ToolResult both =
        kvtest::RunTool("kvcomp", "show table --home '" + home + "' --res '" KAVRIN_TEST_RES_DIR "'");
    EXPECT_EQ(both.exitCode, 1);
    EXPECT_NE(both.output.find("several competitions here (world cup, "), std::string::npos) << both.output;
}
