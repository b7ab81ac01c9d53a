// The leagues' fixture lists: matrices A and B and the real seasons are double round robins.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "game/ai/CupAndLeague/FixtureMatrix.h"
#include "game/ai/CupAndLeague/LeagueRuler.h"

namespace {

// Each team once a round, each ordered pair once, the second half the first mirrored, round 0 in order.
void ExpectDoubleRoundRobin(const std::vector<std::vector<std::pair<int, int>>>& rounds, const std::vector<int>& ids,
                            const std::string& what) {
    // With n teams a season has 2(n - 1) rounds of n / 2 fixtures: 20 teams give 38 rounds of 10,
    // 380 fixtures in all. The size assertions come first because the loops below index rounds and
    // fixtures by these numbers; a failed one leaves this helper, not the calling test.
    int n = static_cast<int>(ids.size());
    ASSERT_EQ(rounds.size(), size_t(2 * (n - 1))) << what;
    // Pairs are ordered (home, away), so the return match counts as a different entry.
    std::set<std::pair<int, int>> pairs;
    for (size_t r = 0; r < rounds.size(); ++r) {
        ASSERT_EQ(rounds[r].size(), size_t(n / 2)) << what << " round " << r;
        std::set<int> playing;
        for (const std::pair<int, int>& f : rounds[r]) {
            // insert() reports false in second for a team already playing this round, which also
            // catches a team paired with itself.
            EXPECT_TRUE(playing.insert(f.first).second) << what << " round " << r;
            EXPECT_TRUE(playing.insert(f.second).second) << what << " round " << r;
            EXPECT_TRUE(pairs.insert(f).second) << what << ": " << f.first << "-" << f.second << " twice";
        }
        EXPECT_EQ(playing, std::set<int>(ids.begin(), ids.end())) << what << " round " << r;
    }
    // No pair repeats and no team meets itself, so reaching n(n - 1) pairs proves that none is
    // missing.
    EXPECT_EQ(pairs.size(), size_t(n * (n - 1))) << what;
    // The mirror is checked by position: for 20 teams, fixture j of round 19 is fixture j of round
    // 0 with the sides swapped.
    for (int r = 0; r < n - 1; ++r)
        for (int j = 0; j < n / 2; ++j) {
            EXPECT_EQ(rounds[r + n - 1][j].first, rounds[r][j].second) << what << " round " << r;
            EXPECT_EQ(rounds[r + n - 1][j].second, rounds[r][j].first) << what << " round " << r;
        }
    for (int j = 0; j < n / 2; ++j) {
        EXPECT_EQ(rounds[0][j].first, ids[2 * j]) << what;
        EXPECT_EQ(rounds[0][j].second, ids[2 * j + 1]) << what;
    }
}

// Brings a matrix into the same nested pair form that the real seasons are collected in, so one
// check serves both.
std::vector<std::vector<std::pair<int, int>>> Pairs(const FixtureMatrix& m) {
    std::vector<std::vector<std::pair<int, int>>> out;
    for (const std::vector<FixturePair>& round : m) {
        out.emplace_back();
        for (const FixturePair& p : round) out.back().emplace_back(p.m_nHome, p.m_nAway);
    }
    return out;
}

// A matrix holds places 0 to n - 1 rather than team ids.
std::vector<int> Places(int n) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back(i);
    return v;
}

}  // namespace

TEST(Fixtures, MatricesAAndBAreDoubleRoundRobins) {
    ExpectDoubleRoundRobin(Pairs(GetFixtureMatrixA()), Places(20), "matrix A");
    ExpectDoubleRoundRobin(Pairs(GetFixtureMatrixB()), Places(12), "matrix B");
    // An odd number of teams and zero both yield an empty matrix.
    EXPECT_TRUE(MakeDoubleRoundRobin(7).empty());
    EXPECT_TRUE(MakeDoubleRoundRobin(0).empty());
    // Home and away alternate: no team plays more than twice running at home or away.
    const FixtureMatrix& a = GetFixtureMatrixA();
    for (int team = 0; team < 20; ++team) {
        int run = 0, last = -1;
        for (const std::vector<FixturePair>& round : a)
            for (const FixturePair& p : round) {
                // 1 for home, 0 for away, -1 when this fixture doesn't involve the team.
                int home = p.m_nHome == team ? 1 : p.m_nAway == team ? 0 : -1;
                if (home < 0) continue;
                // Home, home, away counts 1, 2, 1; a third home match running would reach 3 and
                // fail. The run carries on across the middle of the season.
                run = home == last ? run + 1 : 1;
                last = home;
                EXPECT_LE(run, 2) << "team " << team;
            }
    }
}

TEST(Fixtures, RealSeasonsPairTheLeaguesOwnTeams) {
    struct Case {
        CL_TYPE type;
        int first, teams;
    } cases[] = {{CL_LEAGUE_ENGLAND, 69, 20},    {CL_LEAGUE_ITALY, 89, 20},    {CL_LEAGUE_FRANCE, 109, 20},
                 {CL_LEAGUE_SPAIN, 129, 20},     {CL_LEAGUE_GERMANY, 149, 18}, {CL_LEAGUE_PORTUGAL, 167, 16},
                 {CL_LEAGUE_ARGENTINA, 183, 20}, {CL_LEAGUE_BRAZIL, 203, 20}};
    for (const Case& c : cases) {
        std::vector<uint16_t> teams = CLeagueRuler::GetLeagueTeams(c.type);
        // Must hold before front() and teams[3] are read.
        ASSERT_EQ(teams.size(), size_t(c.teams));
        EXPECT_EQ(teams.front(), c.first);
        CLeagueRuler league;
        league.InitWithTrue(teams[3], c.type);
        EXPECT_EQ(league.GetCLType(), c.type);
        EXPECT_EQ(league.GetTotalRound(), 2 * (c.teams - 1));
        std::vector<std::vector<std::pair<int, int>>> rounds;
        for (int r = 0; r < league.GetTotalRound(); ++r) {
            rounds.emplace_back();
            for (const MatchResult& f : league.GetRoundMatchResults(r)) {
                EXPECT_TRUE(f.IsUnEnd());
                rounds.back().emplace_back(f.m_nHomeTeam, f.m_nAwayTeam);
            }
        }
        // The ids go in the order GetLeagueTeams gives them, so round 0 must pair its first team
        // with its second, its third with its fourth.
        ExpectDoubleRoundRobin(rounds, std::vector<int>(teams.begin(), teams.end()), "type " + std::to_string(c.type));
    }
    EXPECT_TRUE(CLeagueRuler::GetLeagueTeams(CL_LEAGUE_MIXED).empty()) << "no real season";
}
