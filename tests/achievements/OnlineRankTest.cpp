// The online rating: the score of a result as one table, and the counters read from two teams.
#include <gtest/gtest.h>
#include "../match/MatchFixture.h"
#include "game/OnlineRank.h"
#include "game/ai/CupAndLeague/_PlayerDataBase.h"

TEST(OnlineRank, ScoreOfAResult) {
    struct Row {
        const char* what;
        int goalsFor, goalsAgainst, fouls, possession, difficulty;
        int score;
    } rows[] = {
        {"a 1-0 win, clean, no fouls", 1, 0, 0, 50, 0, 0 + 2 + 2 + 10},
        {"2-1: the difference rounds to 0", 2, 1, 3, 50, 0, 0 + 10},
        {"5-0 rounds to 4", 5, 0, 3, 50, 0, 4 + 2 + 10},
        {"0-3 rounds to -2", 0, 3, 3, 50, 0, -2},
        {"0-5 is -6", 0, 5, 3, 50, 0, -6},
        {"0-11 is -8", 0, 11, 3, 50, 0, -8},
        {"6-0 is +6", 6, 0, 3, 50, 0, 6 + 2 + 10},
        {"11-0 is +8", 11, 0, 3, 50, 0, 8 + 2 + 10},
        {"1-1 with 6 fouls", 1, 1, 6, 50, 0, -1},
        {"1-1 with 11 fouls", 1, 1, 11, 50, 0, -2},
        {"1-1 with 16 fouls", 1, 1, 16, 50, 0, -4},
        {"possession 9", 1, 1, 1, 9, 0, -4},
        {"possession 10", 1, 1, 1, 10, 0, -3},
        {"possession 39", 1, 1, 1, 39, 0, -1},
        {"possession 61", 1, 1, 1, 61, 0, -1},
        {"possession 80", 1, 1, 1, 80, 0, -2},
        {"possession 91", 1, 1, 1, 91, 0, -4},
        {"difficulty 2 takes half again", 3, 0, 0, 50, 2, (2 + 2 + 2 + 10) * 3 / 2},
        {"difficulty 2 rounds toward zero", 0, 3, 3, 50, 2, -3},
        {"difficulty 4 triples", 1, 0, 0, 50, 4, 14 * 3},
        {"difficulty 3 leaves it", 1, 0, 0, 50, 3, 14},
    };
    // Each row sets only the goals, fouls and possession of a new rank, so the counters tested
    // further down do not take part. The first row adds up to 14: 0 for the goal difference, 2 for
    // the clean sheet, 2 for no fouls and 10 for the win.
    for (const Row& r : rows) {
        COnlineRank rank(nullptr);
        rank.m_nGoalsFor = static_cast<int16_t>(r.goalsFor);
        rank.m_nGoalsAgainst = static_cast<int16_t>(r.goalsAgainst);
        rank.m_nFouls = static_cast<int16_t>(r.fouls);
        rank.m_nPossession = static_cast<int16_t>(r.possession);
        rank.CalcScore(r.difficulty);
        EXPECT_EQ(rank.m_nScore, r.score) << r.what;
    }
    // The remaining counters, on a 1-1 draw: one hat-trick gives 2, two assist hat-tricks give 4,
    // the own goal takes 2 and the cards take 3, which leaves 1.
    COnlineRank rank(nullptr);
    rank.m_nGoalsFor = rank.m_nGoalsAgainst = 1;
    rank.m_nFouls = 1;
    rank.m_nHatTricks = 1;
    rank.m_nAssistHatTricks = 2;
    rank.m_nOwnGoals = 1;
    rank.m_nYellowCards = 2;
    rank.m_nRedCards = 1;
    rank.CalcScore(0);
    EXPECT_EQ(rank.m_nScore, 2 + 4 - 2 - 3);
}

TEST(OnlineRank, CountersFromTheTeams) {
    kvtest::MatchMachinery match(AI_TYPE_NORMAL);
    CTeam& mine = match.teams()->m_Team[0];
    CTeam& other = match.teams()->m_Team[1];
    // The sides get separate numbers, 100 upwards and 200 upwards, so a goal record's number tells
    // which squad the scorer belongs to.
    for (int side = 0; side < 2; ++side)
        for (int place = 0; place < CTeam::SQUAD_SIZE; ++place)
            match.teams()->m_Team[side].m_PlayerDataBase[place].m_nPlayerID =
                static_cast<uint16_t>(100 * (side + 1) + place);
    // 109 scores three, 108 sets up three of them; 105 puts one into his own goal.
    for (int i = 0; i < 4; ++i) {
        _TeamGoalRecord g = {};
        g.nScorerID = static_cast<uint16_t>(i < 3 ? 109 : 107);
        // 0xFFFF stands for a goal without an assist, as the fourth goal has here.
        g.nAssistID = static_cast<uint16_t>(i < 3 ? 108 : 0xFFFF);
        mine.AddGoalRecord(g);
    }
    _TeamGoalRecord own = {};
    own.nScorerID = 105;
    own.nAssistID = 0xFFFF;
    // An own goal is recorded with the side it counts for. Number 105 in the other side's list
    // belongs to the user's squad, and that is how it is recognised.
    other.AddGoalRecord(own);
    mine.m_nGoals = 4;
    other.m_nGoals = 1;
    mine.m_nFouls = 7;
    mine.m_nYellowCards = 2;
    mine.m_nPossessionTotal = 300;
    other.m_nPossessionTotal = 100;
    COnlineRank rank(nullptr);
    rank.UpdateResult(mine, other);
    EXPECT_EQ(rank.m_nGoalsFor, 4);
    EXPECT_EQ(rank.m_nGoalsAgainst, 1);
    EXPECT_EQ(rank.m_nOwnGoals, 1);
    EXPECT_EQ(rank.m_nHatTricks, 1);
    EXPECT_EQ(rank.m_nAssistHatTricks, 1);
    // The user's part of the total: 300 of 400 is 75 %.
    EXPECT_EQ(rank.m_nPossession, 75);
    EXPECT_EQ(rank.m_nFouls, 7);
    rank.CalcScore(0);
    // The goal difference of 3 gives 2, the win 10 and the two kinds of hat-trick 4; fouls, own
    // goal, yellow cards and possession together take 7, so the score is 9.
    EXPECT_EQ(rank.m_nScore, 2 - 1 - 2 + 2 + 2 - 2 - 2 + 10);
    rank.EndMatch();  // no game: nothing to rate, nothing changes
    EXPECT_EQ(rank.m_nScore, 9);
}
