// The cups of national teams and the careers' league cup: who plays, the groups and the bracket, the
// draw from the group tables, computer results that never end level, the third-place match, the user's
// level knock-out match and its shoot-out, the end of the cup for the user, and stored brackets.
#include <algorithm>
#include <cstdlib>
#include <map>

#include "RulerFixture.h"

using kvtest::ScriptedRandom;

namespace {

enum REGION { EU, AS, AM, AF };

int RegionOf(uint16_t team) { return team <= 31 ? EU : team <= 39 ? AS : team <= 49 ? AM : AF; }

// The region of each slot (rows) of the world cup's groups 1 to 8 (columns) before the groups are
// shuffled.
// clang-format off
const int kSeeding[4][8] = {
    {AM, AM, AM, AM, AM, AM, AM, AM},
    {AF, AF, AF, AF, AF, AS, AS, AS},
    {AS, AS, EU, EU, EU, EU, EU, EU},
    {EU, EU, EU, EU, EU, EU, EU, EU},
};
// clang-format on

std::vector<uint16_t> TableTeams(IMatchRuler& r) {
    std::vector<uint16_t> teams;
    for (const TeamSortItem& t : r.GetTeamSorted()) teams.push_back(t.m_nTeamID);
    return teams;
}

}  // namespace

TEST_F(RulerTest, TheWorldCupSeedsItsGroupsByRegion) {
    {
        // Unshuffled, each slot of each group holds the region its seeding gives.
        TopRandom top;
        std::vector<uint16_t> teams = CCupRuler::GetWorldCupTeams(5);
        ASSERT_EQ(teams.size(), 32u);
        for (int g = 0; g < 8; ++g)
            for (int slot = 0; slot < 4; ++slot)
                EXPECT_EQ(RegionOf(teams[4 * g + slot]), kSeeding[slot][g]) << "group " << g + 1 << " slot " << slot;
    }
    // Shuffled, over many draws: each group keeps its regions, the teams are 32 different ones, the
    // user's team always among them.
    for (uint16_t me : {5, 33, 45, 52}) {
        for (unsigned seed = 1; seed <= 60; ++seed) {
            std::srand(seed);
            std::vector<uint16_t> teams = CCupRuler::GetWorldCupTeams(me);
            ASSERT_EQ(teams.size(), 32u);
            EXPECT_EQ(std::set<uint16_t>(teams.begin(), teams.end()).size(), 32u) << "seed " << seed;
            EXPECT_EQ(std::count(teams.begin(), teams.end(), me), 1) << "seed " << seed;
            for (int g = 0; g < 8; ++g) {
                std::multiset<int> regions, seeded;
                for (int slot = 0; slot < 4; ++slot) {
                    regions.insert(RegionOf(teams[4 * g + slot]));
                    seeded.insert(kSeeding[slot][g]);
                }
                EXPECT_EQ(regions, seeded) << "group " << g + 1 << " seed " << seed;
            }
        }
    }
}

TEST_F(RulerTest, EachCompetitionDrawsTheUsersTeamOnce) {
    struct Case {
        CL_TYPE type;
        uint16_t me;
        size_t teams;
        uint16_t low, high;  // every team drawn within
    } cases[] = {
        {CL_WORLD_CUP, 7, 32, 0, 59},         {CL_EUROPE_CUP, 7, 16, 0, 31},   {CL_ASIA_CUP, 34, 8, 32, 39},
        {CL_AMERICA_CUP, 41, 8, 40, 49},      {CL_AFRICA_CUP, 55, 8, 50, 59},  {CL_CHAMPIONS_CUP, 72, 32, 69, 245},
        {CL_CHAMPIONS_CUP, 230, 32, 69, 245}, {CL_LEAGUE_MIXED, 5, 20, 0, 68},
    };
    for (const Case& c : cases)
        for (unsigned seed = 1; seed <= 20; ++seed) {
            Store().EnterTournament(c.type);
            ASSERT_TRUE(Store().NewTournament());
            std::srand(seed);
            Store().InitTournament(c.me);
            std::vector<uint16_t> teams = TableTeams(*CTournament::GetCurTournament());
            ASSERT_EQ(teams.size(), c.teams) << c.type;
            EXPECT_EQ(std::set<uint16_t>(teams.begin(), teams.end()).size(), c.teams) << c.type << " seed " << seed;
            EXPECT_EQ(std::count(teams.begin(), teams.end(), c.me), 1) << c.type << " seed " << seed;
            for (uint16_t t : teams) EXPECT_TRUE(t >= c.low && t <= c.high) << c.type << ": team " << t;
        }
    // The world cup plays with its own ball.
    Store().EnterTournament(CL_WORLD_CUP);
    ASSERT_TRUE(Store().NewTournament());
    Store().InitTournament(7);
    EXPECT_EQ(Store().GetBallType(), 9);
}

TEST(CupFixtures, GroupsOfFourThenKnockOutRoundsDownToTheFinal) {
    struct Case {
        int teams;
        std::vector<size_t> rounds;  // fixtures a round
    } cases[] = {
        {32, {16, 16, 16, 8, 4, 2, 1}},
        {16, {8, 8, 8, 4, 2, 1}},
        {8, {4, 2, 1}},
        {4, {2, 1}},
        {2, {1}},
        {12, {}},
        {6, {}},
        {0, {}},
    };
    for (const Case& c : cases) {
        CCupRuler cup;
        std::vector<uint16_t> teams = TeamRange(0, c.teams);
        cup.InitTeams(teams, 0, CL_WORLD_CUP);
        ASSERT_EQ(cup.GetTotalRound(), c.rounds.size()) << c.teams;
        for (size_t r = 0; r < c.rounds.size(); ++r) EXPECT_EQ(cup.GetRoundMatchResults(int(r)).size(), c.rounds[r]);
    }
    // Group g (teams 4g to 4g + 3) plays fixtures 2g and 2g + 1: t0-t1, t2-t3; t3-t0, t2-t1; t0-t2, t1-t3.
    CCupRuler cup;
    std::vector<uint16_t> teams = TeamRange(0, 32);
    cup.InitTeams(teams, 0, CL_WORLD_CUP);
    const int pattern[3][2][2] = {{{0, 1}, {2, 3}}, {{3, 0}, {2, 1}}, {{0, 2}, {1, 3}}};
    for (int r = 0; r < 3; ++r)
        for (int g = 0; g < 8; ++g)
            for (int k = 0; k < 2; ++k)
                EXPECT_EQ(cup.GetRoundMatchResults(r)[2 * g + k],
                          MatchResult(uint16_t(4 * g + pattern[r][k][0]), uint16_t(4 * g + pattern[r][k][1])));
    EXPECT_EQ(cup.GetRoundMatchResults(3)[0], MatchResult()) << "knock-out teams are not known yet";
    EXPECT_EQ(cup.GroupEndRound(), 2);
    EXPECT_TRUE(cup.IsGrouped());
    // Eight teams are knocked out from the start: team 2k at home against team 2k + 1.
    CCupRuler asia;
    std::vector<uint16_t> eight = TeamRange(32, 8);
    asia.InitTeams(eight, 32, CL_ASIA_CUP);
    EXPECT_EQ(asia.GetRoundMatchResults(0)[3], MatchResult(38, 39));
    EXPECT_TRUE(asia.IsElimination());
    EXPECT_EQ(asia.GroupEndRound(), -1);
    EXPECT_EQ(asia.GetEliminationTeams(), eight);
}

TEST_F(RulerTest, TheGroupWinnersMeetTheRunnersUp) {
    // In each group the last-listed team wins, the second-listed is runner-up.
    struct Case {
        int teams;
        std::vector<std::pair<int, int>> draw;  // (group winner, group runner-up), groups from 0
    } cases[] = {
        {16, {{0, 1}, {2, 3}, {1, 0}, {3, 2}}},
        {32, {{0, 1}, {2, 3}, {1, 0}, {3, 2}, {4, 5}, {6, 7}, {5, 4}, {7, 6}}},
    };
    for (const Case& c : cases) {
        OpenCup cup;
        std::srand(1);
        std::vector<uint16_t> teams = TeamRange(0, c.teams);
        cup.InitTeams(teams, 0, c.teams == 32 ? CL_WORLD_CUP : CL_EUROPE_CUP);
        for (TeamSortItem& row : cup.m_Table) {
            int slot = row.m_nTeamID % 4;
            row.m_nPoints = slot == 3 ? 9 : slot == 1 ? 6 : slot == 0 ? 3 : 0;
        }
        cup.m_nRound = 2;
        cup.SortTeamScore();
        cup.SetNextMatchList();
        IMatchRuler::Round first = cup.GetRoundMatchResults(3);
        ASSERT_EQ(first.size(), c.draw.size());
        for (size_t k = 0; k < first.size(); ++k)
            EXPECT_EQ(first[k], MatchResult(uint16_t(4 * c.draw[k].first + 3), uint16_t(4 * c.draw[k].second + 1)))
                << c.teams << " teams, fixture " << k;
        // In the groups the table keeps its groups together.
        EXPECT_EQ(cup.m_Table[0].m_nTeamID, 3);
        EXPECT_EQ(cup.m_Table[4].m_nTeamID, 7);
    }
}

TEST_F(RulerTest, AComputerCupMatchNeverEndsLevel) {
    // A drawn 1-1 (outcome x 40, loser's goals x 80): the home team gets one more goal when it is the
    // stronger by 1 or more, else the away team. Team t has ability 60 + t % 30.
    struct Case {
        uint16_t home, away;
        int homeGoals, awayGoals;
    } cases[] = {{1, 0, 2, 1}, {0, 1, 1, 2}, {0, 30, 1, 2}, {3, 0, 2, 1}, {0, 3, 1, 2}};
    for (const Case& c : cases) {
        OpenCup cup;
        OpenLeagueCup leagueCup;
        OpenChampion champion;
        OpenLeague league;
        cup.m_Rounds = {{MatchResult(c.home, c.away)}};
        leagueCup.m_Rounds = {{MatchResult(c.home, c.away)}};
        league.m_Rounds = {{MatchResult(c.home, c.away)}};
        champion.m_Rounds.assign(13, IMatchRuler::Round(1));
        champion.m_Rounds[12][0] = MatchResult(c.home, c.away);
        champion.m_nRound = 12;  // the final
        for (CMatchRuler* r : std::initializer_list<CMatchRuler*>{&cup, &leagueCup, &champion, &league}) {
            ScriptedRandom draws({{0, 79, 40}, {0, 174, 80}, {0, 199, 0}});
            r->SetRandomMatchResult(0);
            MatchResult f = r->GetCurRoundMatchResults()[0];
            bool level = r == &league;  // a computer league match can end level
            EXPECT_EQ(f.m_nHomeScore, level ? 1 : c.homeGoals) << c.home << "-" << c.away;
            EXPECT_EQ(f.m_nAwayScore, level ? 1 : c.awayGoals) << c.home << "-" << c.away;
        }
    }
}

TEST_F(RulerTest, ThirdPlaceForTheUserWhoLostHisSemiFinal) {
    const uint16_t me = 0;
    struct Case {
        int teams;
        bool wonSemi, wonLast;
        bool thirdPlaceMatch;  // the last round holds the semi-finals' losers
        std::vector<int> kinds;
        bool win;     // the cup itself
        int ranking;  // my team's, as the records keep it
    } cases[] = {
        // The third-place match is no final: its teams went out in the semi-finals.
        {32, false, true, true, {SeasonResultInfo::KIND_THIRD_PLACE}, false, 5},
        {32, false, false, true, {}, false, 5},
        {32, true, true, false, {CL_WORLD_CUP}, true, 7},
        {32, true, false, false, {SeasonResultInfo::KIND_RUNNER_UP}, false, 6},
        // A cup of six rounds plays no third-place match: its semi-final's losers are out.
        {16, false, true, false, {}, false, 4},
        {16, true, true, false, {CL_WORLD_CUP}, true, 6},
    };
    for (const Case& c : cases) {
        OpenCup cup;
        std::srand(2);
        std::vector<uint16_t> teams = TeamRange(0, c.teams);
        cup.InitTeams(teams, me, CL_WORLD_CUP);
        cup.SetHas3rd(true);
        int semi = cup.GetTotalRound() - 2, last = semi + 1;
        cup.m_Rounds[semi] = {Played(me, 1, c.wonSemi ? 1 : 0, c.wonSemi ? 0 : 1), Played(2, 3, 2, 0)};
        cup.m_nRound = semi;
        cup.SetNextMatchList();
        MatchResult expected = c.thirdPlaceMatch ? MatchResult(me, 3) : MatchResult(c.wonSemi ? me : 1, 2);
        EXPECT_EQ(cup.m_Rounds[last][0], expected) << c.teams << (c.wonSemi ? " won" : " lost") << " the semi-final";
        EXPECT_EQ(cup.ReachedFinal(), c.teams == 32 && c.wonSemi);
        // The reached-the-final flag is not stored; a reloaded cup finds it again.
        OpenCup reloaded;
        ASSERT_TRUE(LoadState(reloaded, StateOf(cup)));
        reloaded.SetHas3rd(true);
        EXPECT_EQ(reloaded.ReachedFinal(), cup.ReachedFinal());
        EXPECT_EQ(cup.HoldsThirdPlaceMatch(), c.thirdPlaceMatch);
        if (!cup.m_Rounds[last][0].HasTeam(me)) {
            cup.m_nRound = last;
            EXPECT_TRUE(cup.IsGameOver()) << "my team is out";
            EXPECT_EQ(cup.GetRankingRound(me), c.ranking);
            continue;
        }
        MatchResult& f = reloaded.m_Rounds[last][0];
        bool home = f.m_nHomeTeam == me;
        f.m_nHomeScore = uint16_t(c.wonLast == home ? 3 : 1);
        f.m_nAwayScore = uint16_t(c.wonLast == home ? 1 : 3);
        reloaded.m_nRound = last + 1;
        EXPECT_EQ(reloaded.IsWin(), c.win);
        EXPECT_EQ(reloaded.WonThirdPlace(), c.thirdPlaceMatch && c.wonLast);
        EXPECT_EQ(reloaded.HasWinTrophy(), c.win || (c.thirdPlaceMatch && c.wonLast)) << "no awards were won";
        EXPECT_EQ(reloaded.GetRankingRound(me), c.ranking);
        std::vector<int> kinds;
        for (const SeasonResultInfo& r : reloaded.GetResultInfos())
            if (r.m_nKind < SeasonResultInfo::KIND_GOLDEN_BOOT || r.m_nKind > SeasonResultInfo::KIND_BEST_PLAYER)
                kinds.push_back(r.m_nKind);
        EXPECT_EQ(kinds, c.kinds) << c.teams << (c.wonSemi ? " won" : " lost") << " the semi-final, "
                                  << (c.wonLast ? "won" : "lost") << " the last match";
    }
}

TEST_F(RulerTest, AUsersLevelKnockOutMatchGoesToItsShootOutWinner) {
    const uint16_t me = 32, other = 33;
    for (bool shootOut : {true, false}) {
        OpenCup cup;
        std::srand(4);
        std::vector<uint16_t> teams = TeamRange(32, 8);
        cup.InitTeams(teams, me, CL_ASIA_CUP);
        ASSERT_EQ(cup.GetMatchType(), 1) << "a knock-out match needs a winner";
        MyMatchReport report;
        report.m_Result = Played(me, other, 1, 1);
        report.m_Cards = CleanCards(me, other);
        if (shootOut) report.m_nShootOutWinner = other;
        RecordMyMatch(cup, report, false, true);
        EXPECT_EQ(cup.GetRoundMatchResults(0)[0], shootOut ? Played(me, other, 1, 2) : Played(me, other, 1, 1));
        EXPECT_EQ(cup.GetRoundMatchResults(1)[0].m_nHomeTeam, shootOut ? other : 0xFFFF)
            << "nobody goes on from a level fixture";
        EXPECT_TRUE(cup.IsGameOver()) << "my team is out either way";
        // The rest of the cup plays on; a fixture missing a team is never played.
        cup.GotoNextRound();
        cup.GotoNextRound();
        EXPECT_EQ(cup.GetCurRound(), 3);
        EXPECT_EQ(cup.GetRoundMatchResults(1)[0].IsEnd(), shootOut);
        EXPECT_EQ(cup.GetRoundMatchResults(2)[0].IsEnd(), shootOut);
        EXPECT_EQ(cup.GetRankingRound(other) >= 1, shootOut) << "the last round it played";
    }
    // The league cup's final, level: the shoot-out winner takes the cup.
    OpenLeagueCup leagueCup;
    std::srand(5);
    std::vector<uint16_t> clubs = TeamRange(69, 32);
    leagueCup.InitTeams(clubs, 69, CL_LEAGUE_CUP);
    leagueCup.m_Rounds[4][0] = MatchResult(69, 80);
    leagueCup.m_nRound = 4;
    MyMatchReport report;
    report.m_Result = Played(69, 80, 2, 2);
    report.m_nShootOutWinner = 69;
    RecordMyMatch(leagueCup, report, false, true);
    EXPECT_TRUE(leagueCup.IsWin());
    EXPECT_EQ(leagueCup.GetRankingRound(69), 5);
}

TEST_F(RulerTest, TheUsersTeamOutEndsTheCupForTheUser) {
    const uint16_t me = 34;
    OpenCup cup;
    std::srand(6);
    std::vector<uint16_t> teams = TeamRange(32, 8);
    cup.InitTeams(teams, me, CL_ASIA_CUP);
    EXPECT_FALSE(cup.IsGameOver());
    MyMatchReport report;
    report.m_Result = Played(me, 35, 0, 2);
    RecordMyMatch(cup, report, false, true);
    EXPECT_TRUE(cup.IsGameOver());
    EXPECT_FALSE(cup.HasMatch());
    EXPECT_EQ(cup.GetCurMatch(), -1);
    EXPECT_EQ(cup.GetRankingRound(me), 0) << "the last round my team played";
    while (cup.GetCurRound() < cup.GetTotalRound()) cup.GotoNextRound();
    EXPECT_FALSE(cup.IsWin());
    EXPECT_FALSE(cup.HasWinTrophy());
    uint16_t winner = cup.GetRoundMatchResults(2)[0].WinTeamId();
    EXPECT_NE(winner, 0xFFFF);
    EXPECT_EQ(cup.GetRankingRound(winner), 2);
    EXPECT_EQ(cup.GetRankingRound(100), -1);
}

TEST_F(RulerTest, TheLeagueCupKnocksOutThirtyTwoClubs) {
    OpenLeagueCup cup;
    std::srand(7);
    std::vector<uint16_t> clubs = TeamRange(69, 32);
    std::reverse(clubs.begin(), clubs.end());
    cup.InitTeams(clubs, 80, CL_LEAGUE_CUP);
    ASSERT_EQ(cup.GetTotalRound(), 5);
    const size_t sizes[5] = {16, 8, 4, 2, 1};
    for (int r = 0; r < 5; ++r) EXPECT_EQ(cup.GetRoundMatchResults(r).size(), sizes[r]);
    EXPECT_EQ(cup.GetRoundMatchResults(0)[0], MatchResult(100, 99));
    EXPECT_TRUE(cup.IsGrouped());
    EXPECT_TRUE(cup.IsElimination());
    EXPECT_EQ(cup.GetMatchType(), 1);
    // The table in id order; a won fixture counts, a level one only its goals.
    cup.m_Rounds[0][0] = Played(100, 99, 1, 1);
    cup.m_Rounds[0][1] = Played(98, 97, 0, 2);
    cup.CalcMatchScore(0);
    for (size_t i = 0; i + 1 < cup.m_Table.size(); ++i)
        EXPECT_LT(cup.m_Table[i].m_nTeamID, cup.m_Table[i + 1].m_nTeamID);
    const TeamSortItem& level = cup.m_Table[100 - 69];
    EXPECT_EQ(level.m_nTeamID, 100);
    EXPECT_EQ(level.Games(), 0);
    EXPECT_EQ(level.m_nPoints, 0);
    EXPECT_EQ(level.m_nGoals, 1);
    EXPECT_EQ(cup.m_Table[97 - 69].m_nPoints, 3);
    // Prize money of the league cup and the champions cup.
    CChampionRuler champion;
    const int prizes[2][5] = {{2000, 40, 20, 15, 250}, {5000, 100, 50, 30, 300}};
    IMatchRuler* rulers[2] = {&cup, &champion};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(rulers[i]->ChampionAward(), prizes[i][0]);
        EXPECT_EQ(rulers[i]->WinAward(), prizes[i][1]);
        EXPECT_EQ(rulers[i]->DrawAward(), prizes[i][2]);
        EXPECT_EQ(rulers[i]->GoalAward(), prizes[i][3]);
        EXPECT_EQ(rulers[i]->GoldenBootAward(), prizes[i][4]);
        EXPECT_EQ(rulers[i]->MVPAward(), prizes[i][4]);
        EXPECT_EQ(rulers[i]->LoseAward(), 0);
    }
    std::vector<uint16_t> fewer = TeamRange(69, 16);
    OpenLeagueCup small;
    small.InitTeams(fewer, 69, CL_LEAGUE_CUP);
    EXPECT_EQ(small.GetTotalRound(), 0) << "the league cup plays 32 clubs";
}

namespace {

// A cup standing at a round of a type: its weather depends on nothing else.
template <class Ruler>
struct CupAt : Ruler {
    CupAt(CL_TYPE type, int round) {
        this->m_nType = static_cast<uint8_t>(type);
        this->m_nRound = round;
    }
};

}  // namespace

TEST(CupWeather, ByTypeAndRound) {
    struct Case {
        CL_TYPE type;
        int round, x, weather;
    } cases[] = {
        {CL_WORLD_CUP, 0, 79, 0},     {CL_WORLD_CUP, 6, 80, 1},     {CL_WORLD_CUP, 0, 99, 1},
        {CL_EUROPE_CUP, 0, 69, 0},    {CL_EUROPE_CUP, 0, 99, 1},    {CL_ASIA_CUP, 0, 95, 1},
        {CL_ASIA_CUP, 0, 94, 0},      {CL_AMERICA_CUP, 0, 60, 1},   {CL_AFRICA_CUP, 0, 99, 1},
        {CL_AFRICA_CUP, 0, 89, 0},    {CL_CHAMPIONS_CUP, 3, 94, 1}, {CL_CHAMPIONS_CUP, 4, 94, 2},
        {CL_CHAMPIONS_CUP, 8, 94, 1}, {CL_CHAMPIONS_CUP, 7, 59, 0},
    };
    for (const Case& c : cases) {
        ScriptedRandom r({{0, 99, c.x}});
        EXPECT_EQ(CupAt<CCupRuler>(c.type, c.round).GetWeather(), c.weather) << c.type << " round " << c.round;
    }
    // The champions cup's own ruler: (70, 25) to round 3, then (60, 30), (60, 35) after round 7.
    const int champion[][3] = {{3, 94, 1}, {3, 95, 2}, {4, 89, 1}, {4, 90, 2}, {8, 94, 1}, {8, 95, 2}};
    for (const auto& c : champion) {
        ScriptedRandom r({{0, 99, c[1]}});
        EXPECT_EQ(CupAt<CChampionRuler>(CL_CHAMPIONS_CUP, c[0]).GetWeather(), c[2]) << "round " << c[0];
    }
    // Day (0) below the type's share, else night.
    const int day[][3] = {{CL_WORLD_CUP, 64, 0}, {CL_WORLD_CUP, 65, 1},  {CL_AMERICA_CUP, 40, 1},
                          {CL_ASIA_CUP, 49, 0},  {CL_EUROPE_CUP, 50, 1}, {CL_AFRICA_CUP, 49, 0}};
    for (const auto& c : day) {
        ScriptedRandom r({{0, 99, c[1]}});
        EXPECT_EQ(CupAt<CCupRuler>(static_cast<CL_TYPE>(c[0]), 0).GetDayNight(), c[2]) << c[0];
    }
    ScriptedRandom r({{0, 99, 4}, {0, 99, 5}});
    EXPECT_EQ(CupAt<CChampionRuler>(CL_CHAMPIONS_CUP, 0).GetDayNight(), 0);
    EXPECT_EQ(CupAt<CChampionRuler>(CL_CHAMPIONS_CUP, 0).GetDayNight(), 1);
}

TEST_F(RulerTest, AStoredBracketThatIsNotSoundIsRefused) {
    // A world cup after its group stage.
    Store().EnterTournament(CL_WORLD_CUP);
    ASSERT_TRUE(Store().NewTournament());
    std::srand(8);
    Store().InitTournament(7);
    IMatchRuler& cup = *CTournament::GetCurTournament();
    for (int r = 0; r < 4; ++r) PlayRound(cup);
    const std::vector<uint8_t> good = StateOf(cup);
    // 11 bytes of head, the round count, then each round's count and 8-byte fixtures.
    auto fixture = [](int round, int i) {
        int at = 11 + 4;
        for (int r = 0; r < round; ++r) at += 4 + 8 * (r < 3 ? 16 : 8 >> (r - 3));
        return at + 4 + 8 * i;
    };
    uint16_t outsider = 60;
    std::vector<uint16_t> teams = TableTeams(cup);
    ASSERT_EQ(std::count(teams.begin(), teams.end(), outsider), 0);
    struct Case {
        const char* what;
        int offset;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"a round past the round count", 1, {0, 0, 0, 8}},
        {"a knock-out team outside the cup", fixture(4, 0), {uint8_t(outsider), 0}},
        {"a group team outside the cup", fixture(1, 3) + 2, {uint8_t(outsider), 0}},
        {"one team twice in a round", fixture(3, 1), {good[fixture(3, 0)], good[fixture(3, 0) + 1]}},
        {"a competition of another type", 0, {CL_CHAMPIONS_CUP}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bad = good;
        std::copy(c.bytes.begin(), c.bytes.end(), bad.begin() + c.offset);
        OpenCup fresh;
        EXPECT_FALSE(LoadState(fresh, bad)) << c.what;
        EXPECT_EQ(fresh.GetTotalRound(), 0) << c.what << ": the ruler stays as it was";
    }
    OpenCup sound;
    EXPECT_TRUE(LoadState(sound, good));
    EXPECT_EQ(StateOf(sound), good);
    // A state of another shape: a world cup read as a champions cup or a league cup.
    OpenChampion champion;
    OpenLeagueCup leagueCup;
    std::vector<uint8_t> asChampion = good;
    asChampion[0] = CL_CHAMPIONS_CUP;
    EXPECT_FALSE(LoadState(champion, asChampion));
    std::vector<uint8_t> asLeagueCup = good;
    asLeagueCup[0] = CL_LEAGUE_CUP;
    EXPECT_FALSE(LoadState(leagueCup, asLeagueCup));
}
