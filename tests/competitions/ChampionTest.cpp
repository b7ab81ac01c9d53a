// The champions cup: its clubs and groups, the shuffled group rounds, the two-leg ties with away goals,
// the computer's second legs, the user's second leg for the match set-up, and the yellow-card limit.
#include <algorithm>
#include <cstdlib>

#include "RulerFixture.h"
#include "game/ai/CupAndLeague/CLTypeTeamGroup.h"

using kvtest::ScriptedRandom;

namespace {

// The national league of a club by its id (6 England to 11 Portugal), 14 for the other clubs.
int LeagueOf(uint16_t club) { return GetOriginLeagueTypeFromeId(club); }

// A champions cup of the clubs 69 + k (k from 0), my club 69, standing in the given second leg with the
// first legs of the listed ties played.
struct TieCup {
    OpenChampion cup;
    explicit TieCup(int secondLeg) {
        std::srand(3);
        std::vector<uint16_t> clubs = TeamRange(69, 32);
        cup.InitTeams(clubs, 69, CL_CHAMPIONS_CUP);
        cup.m_nRound = secondLeg;
    }
    // Tie i between a (at home in the first leg) and b.
    void Tie(int i, uint16_t a, uint16_t b, int firstHome, int firstAway) {
        cup.m_Rounds[cup.m_nRound - 1][i] = Played(a, b, firstHome, firstAway);
        cup.m_Rounds[cup.m_nRound][i] = MatchResult(b, a);
    }
    void SecondLeg(int i, int home, int away) {
        MatchResult& f = cup.m_Rounds[cup.m_nRound][i];
        f.m_nHomeScore = uint16_t(home);
        f.m_nAwayScore = uint16_t(away);
    }
};

}  // namespace

TEST_F(RulerTest, TheChampionsCupDrawsItsClubs) {
    // Four clubs of England's, Italy's and France's first six, three of Spain's and Germany's, two of
    // Portugal's; the other twelve from the other clubs. My club always plays, once.
    const int perLeague[6] = {4, 4, 4, 3, 3, 2};
    for (uint16_t me : {70, 85, 150, 168, 230, 241}) {
        for (unsigned seed = 1; seed <= 25; ++seed) {
            std::srand(seed);
            std::vector<uint16_t> clubs = CChampionRuler::GetChampionTeamsWithMyId(me);
            ASSERT_EQ(clubs.size(), 32u);
            EXPECT_EQ(std::set<uint16_t>(clubs.begin(), clubs.end()).size(), 32u) << me << " seed " << seed;
            EXPECT_EQ(std::count(clubs.begin(), clubs.end(), me), 1) << me << " seed " << seed;
            std::set<uint16_t> others = ITeamGroup::GetChampionEuroSet();
            int counts[6] = {}, other = 0;
            for (uint16_t c : clubs) {
                int league = LeagueOf(c);
                if (league >= CL_LEAGUE_ENGLAND && league <= CL_LEAGUE_PORTUGAL) {
                    counts[league - CL_LEAGUE_ENGLAND]++;
                    // A league's clubs are of its first six, or mine.
                    int first =
                        CTeamGroup().GetGroupStart(TEAMGROUP_INDEX(TEAMGROUP_ENGLAND + league - CL_LEAGUE_ENGLAND));
                    EXPECT_TRUE(c == me || c < first + 6) << "club " << c;
                } else {
                    ++other;
                    EXPECT_TRUE(c == me || others.count(c)) << "club " << c;
                }
            }
            for (int k = 0; k < 6; ++k) EXPECT_EQ(counts[k], perLeague[k]) << "league " << 6 + k << ", my club " << me;
            EXPECT_EQ(other, 12);
            // Each group holds one club of each block: never two of one national league.
            for (int g = 0; g < 8; ++g) {
                std::set<int> leagues;
                for (int k = 0; k < 4; ++k) {
                    int league = LeagueOf(clubs[4 * g + k]);
                    if (league != CL_LEAGUE_MIXED) {
                        EXPECT_TRUE(leagues.insert(league).second) << "group " << g;
                    }
                }
            }
        }
    }
}

TEST_F(RulerTest, ChampionsCupRoundsAndWhoNeedsAWinner) {
    std::vector<uint16_t> clubs = TeamRange(69, 32);
    {
        // Unshuffled, the group rounds come in their listed order.
        TopRandom top;
        CChampionRuler cup;
        cup.InitTeams(clubs, 69, CL_CHAMPIONS_CUP);
        const int pattern[6][2][2] = {{{0, 1}, {2, 3}}, {{1, 0}, {3, 2}}, {{3, 0}, {2, 1}},
                                      {{0, 3}, {1, 2}}, {{0, 2}, {1, 3}}, {{2, 0}, {3, 1}}};
        for (int r = 0; r < 6; ++r)
            for (int k = 0; k < 2; ++k)
                EXPECT_EQ(cup.GetRoundMatchResults(r)[2 + k],
                          MatchResult(uint16_t(73 + pattern[r][k][0]), uint16_t(73 + pattern[r][k][1])))
                    << "round " << r;
    }
    for (unsigned seed = 1; seed <= 10; ++seed) {
        std::srand(seed);
        OpenChampion cup;
        cup.InitTeams(clubs, 69, CL_CHAMPIONS_CUP);
        ASSERT_EQ(cup.GetTotalRound(), 13);
        const size_t sizes[13] = {16, 16, 16, 16, 16, 16, 8, 8, 4, 4, 2, 2, 1};
        for (int r = 0; r < 13; ++r) EXPECT_EQ(cup.GetRoundMatchResults(r).size(), sizes[r]);
        // In any order, each group plays every ordered pair once, each club once a round.
        for (int g = 0; g < 8; ++g) {
            std::set<std::pair<uint16_t, uint16_t>> pairs;
            for (int r = 0; r < 6; ++r) {
                std::set<uint16_t> playing;
                for (int k = 0; k < 2; ++k) {
                    MatchResult f = cup.GetRoundMatchResults(r)[2 * g + k];
                    pairs.insert({f.m_nHomeTeam, f.m_nAwayTeam});
                    playing.insert({f.m_nHomeTeam, f.m_nAwayTeam});
                    EXPECT_EQ((f.m_nHomeTeam - 69) / 4, g);
                    EXPECT_EQ((f.m_nAwayTeam - 69) / 4, g);
                }
                EXPECT_EQ(playing.size(), 4u);
            }
            EXPECT_EQ(pairs.size(), 12u) << "group " << g;
        }
        // A second leg and the final need a winner; a first leg may end level.
        for (int r = 0; r < 13; ++r) {
            cup.m_nRound = r;
            EXPECT_EQ(cup.GetMatchType(), r == 7 || r == 9 || r == 11 || r == 12 ? 1 : 0) << r;
            EXPECT_EQ(cup.IsElimination(), r >= 6) << r;
            EXPECT_EQ(cup.IsGrouped(), r < 6) << r;
        }
        EXPECT_EQ(cup.GroupEndRound(), 5);
    }
    // With fewer clubs there are no fixtures.
    std::vector<uint16_t> fewer = TeamRange(69, 16);
    CChampionRuler small;
    small.InitTeams(fewer, 69, CL_CHAMPIONS_CUP);
    EXPECT_EQ(small.GetTotalRound(), 0);
}

TEST_F(RulerTest, TheRoundOfSixteenIsDrawnFromTheGroupsInTwoLegs) {
    OpenChampion cup;
    std::srand(2);
    std::vector<uint16_t> clubs = TeamRange(69, 32);
    cup.InitTeams(clubs, 69, CL_CHAMPIONS_CUP);
    // In each group the third-listed club wins, the first-listed is runner-up.
    for (TeamSortItem& row : cup.m_Table) {
        int slot = (row.m_nTeamID - 69) % 4;
        row.m_nPoints = slot == 2 ? 12 : slot == 0 ? 9 : slot == 1 ? 3 : 0;
    }
    cup.m_nRound = 5;
    cup.SortTeamScore();
    cup.SetNextMatchList();
    const int draw[8][2] = {{0, 1}, {2, 3}, {1, 0}, {3, 2}, {4, 5}, {6, 7}, {5, 4}, {7, 6}};
    for (int k = 0; k < 8; ++k) {
        uint16_t winner = uint16_t(69 + 4 * draw[k][0] + 2), runnerUp = uint16_t(69 + 4 * draw[k][1]);
        EXPECT_EQ(cup.GetRoundMatchResults(6)[k], MatchResult(winner, runnerUp)) << k;
        EXPECT_EQ(cup.GetRoundMatchResults(7)[k], MatchResult(runnerUp, winner)) << k;
    }
    EXPECT_EQ(cup.GetEliminationTeams()[0], 69 + 2);
}

TEST_F(RulerTest, AwayGoalsDecideATie) {
    // Club a hosts the first leg, b the second; the second leg's score is b's home score first.
    struct Case {
        int firstHome, firstAway, secondHome, secondAway;
        char winner;  // 'a', 'b', or '-' for a tie level on aggregate and on away goals
        bool mirrored;
    } cases[] = {
        {3, 0, 1, 0, 'a', false}, {0, 1, 0, 0, 'b', false}, {1, 0, 2, 1, 'a', false}, {2, 2, 1, 1, 'b', false},
        {1, 1, 2, 2, 'a', false}, {1, 0, 1, 0, '-', true},  {2, 1, 2, 1, '-', true},  {0, 0, 0, 0, '-', true},
    };
    const uint16_t a = 80, b = 90;
    for (const Case& c : cases) {
        TieCup t(7);
        t.Tie(0, a, b, c.firstHome, c.firstAway);
        // The match set-up asks before the second leg whether a result would leave the tie level.
        EXPECT_EQ(t.cup.IsDraw(Played(b, a, c.secondHome, c.secondAway)), c.mirrored)
            << c.firstHome << "-" << c.firstAway << ", " << c.secondHome << "-" << c.secondAway;
        EXPECT_EQ(t.cup.IsDraw(Played(a, b, c.secondAway, c.secondHome)), c.mirrored) << "either side first";
        t.SecondLeg(0, c.secondHome, c.secondAway);
        uint16_t expected = c.winner == 'a' ? a : c.winner == 'b' ? b : 0xFFFF;
        EXPECT_EQ(t.cup.GetWinTeamId(0), expected)
            << c.firstHome << "-" << c.firstAway << ", " << c.secondHome << "-" << c.secondAway;
    }
    // In a first leg a draw is a draw.
    TieCup first(6);
    EXPECT_TRUE(first.cup.IsDraw(Played(a, b, 1, 1)));
    EXPECT_FALSE(first.cup.IsDraw(Played(a, b, 2, 1)));
}

TEST_F(RulerTest, TieWinnersMoveUpTheBracket) {
    // After the round of 16's second legs: tie i's winner hosts (even i) or visits (odd i) fixture i / 2
    // of the quarter-finals' first legs and the other way round in the second legs.
    TieCup t(7);
    for (int i = 0; i < 8; ++i) {
        t.Tie(i, uint16_t(69 + 2 * i), uint16_t(70 + 2 * i), 1, 0);
        t.SecondLeg(i, i % 3 == 0 ? 3 : 0, 0);  // ties 0, 3 and 6 go to the second club
    }
    t.cup.SetNextMatchList();
    for (int i = 0; i < 8; ++i) {
        uint16_t winner = uint16_t(i % 3 == 0 ? 70 + 2 * i : 69 + 2 * i);
        const MatchResult first = t.cup.GetRoundMatchResults(8)[i / 2], second = t.cup.GetRoundMatchResults(9)[i / 2];
        EXPECT_EQ(i % 2 == 0 ? first.m_nHomeTeam : first.m_nAwayTeam, winner) << i;
        EXPECT_EQ(i % 2 == 0 ? second.m_nAwayTeam : second.m_nHomeTeam, winner) << i;
    }
    // After the semi-finals' second legs only the final is filled.
    TieCup semi(11);
    semi.Tie(0, 69, 70, 2, 0);
    semi.Tie(1, 71, 72, 0, 0);
    semi.SecondLeg(0, 0, 0);
    semi.SecondLeg(1, 1, 0);
    semi.cup.SetNextMatchList();
    EXPECT_EQ(semi.cup.GetRoundMatchResults(12)[0], MatchResult(69, 72));
    // A level tie sends nobody on.
    TieCup level(9);
    level.Tie(0, 69, 70, 1, 0);
    level.SecondLeg(0, 1, 0);
    level.cup.SetNextMatchList();
    EXPECT_EQ(level.cup.GetRoundMatchResults(10)[0].m_nHomeTeam, 0xFFFF);
    EXPECT_EQ(level.cup.GetRoundMatchResults(11)[0].m_nAwayTeam, 0xFFFF);
}

TEST_F(RulerTest, AComputerSecondLegNeverLeavesATieLevel) {
    // The first leg a 1-0 at a's; the base result makes the second leg 1-0 to b (home win x 0, no goals
    // for the loser x 0, a margin of 1 x 0): level on both counts. Then the first leg's host gets a goal
    // when it is the stronger by 1 or more (club t has ability 60 + t % 30), else b does.
    struct Case {
        uint16_t a, b;
        int secondHome, secondAway;
    } cases[] = {{71, 70, 1, 1}, {70, 71, 2, 0}, {70, 100, 2, 0}};
    for (const Case& c : cases) {
        TieCup t(7);
        t.Tie(0, c.a, c.b, 1, 0);
        ScriptedRandom draws({{0, 79, 0}, {0, 174, 0}, {0, 199, 0}});
        t.cup.SetRandomMatchResult(0);
        EXPECT_EQ(t.cup.GetRoundMatchResults(7)[0], Played(c.b, c.a, c.secondHome, c.secondAway)) << c.a << "-" << c.b;
        EXPECT_NE(t.cup.GetWinTeamId(0), 0xFFFF);
    }
}

TEST_F(RulerTest, TheUsersLevelSecondLegGoesToItsShootOutWinner) {
    const uint16_t me = 69, other = 70;
    for (uint16_t winner : {me, other}) {
        TieCup t(7);
        t.Tie(0, me, other, 2, 1);
        MyMatchReport report;
        report.m_Result = Played(other, me, 2, 1);  // mirrors the first leg
        report.m_Cards = CleanCards(other, me);
        report.m_nShootOutWinner = winner;
        ASSERT_EQ(t.cup.GetMatchType(), 1);
        std::srand(9);
        RecordMyMatch(t.cup, report, false, false);
        EXPECT_EQ(t.cup.GetWinTeamId(0), winner);
        EXPECT_EQ(t.cup.GetRoundMatchResults(8)[0].m_nHomeTeam, winner);
        EXPECT_EQ(t.cup.GetRoundMatchResults(9)[0].m_nAwayTeam, winner);
    }
}

TEST_F(RulerTest, TheChampionsYellowLimitIsThreeInTheGroupsAndTwoAfter) {
    Store().EnterTournament(CL_CHAMPIONS_CUP);
    ASSERT_TRUE(Store().NewTournament());
    std::srand(12);
    Store().InitTournament(69);
    CChampionRuler* cup = dynamic_cast<CChampionRuler*>(CTournament::GetCurTournament());
    ASSERT_NE(cup, nullptr);
    // Two yellows for a bench player of mine (the computer books only the first eleven) in a group round
    // and in the round of 16: a ban only from the round of 16 on.
    const uint16_t booked = CMatchRuler::GetSquad(69)[20];
    for (int r = 0; r < 13 && cup->HasMatch(); ++r) {
        int limit = r <= 5 ? 3 : 2;
        EXPECT_EQ(cup->GetYellowLimit(), limit) << "round " << r;
        CChampionRuler reloaded;
        ASSERT_TRUE(LoadState(reloaded, StateOf(*cup)));
        EXPECT_EQ(reloaded.GetYellowLimit(), limit) << "round " << r << " after a reload";
        MyMatchReport report = MyRound(*cup);
        bool home = report.m_Result.m_nHomeTeam == 69;
        if (r == 1 || r == 6) report.m_Cards[(home ? 0 : 26) + 20].m_nYellow = 2;
        RecordMyMatch(*cup, report, false, true);
        if (r == 1 || r == 6) {
            EXPECT_EQ(cup->FindPlayer(booked)->m_bSuspended, r == 6) << "round " << r;
        }
    }
    EXPECT_TRUE(cup->IsWin()) << "my club won every match";
}
