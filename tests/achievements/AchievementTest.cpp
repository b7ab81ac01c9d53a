// The achievements' judgements: the end of a match as one table, goals, lessons, the league score and
// the new-achievement flags. No game object: the record lives in memory only.
#include <gtest/gtest.h>
#include <functional>
#include <vector>
#include "../match/MatchFixture.h"
#include "Online/Multiplayer/Common/GameNetwork.h"
#include "game/MyAchievement.h"
#include "game/ai/CupAndLeague/_PlayerDataBase.h"
#include "game/ai/Player.h"

namespace {

using A = CMyAchievement;

// The shifted one is unsigned, so bit 31 is usable as well; the index must stay within 0 to 31.
uint32_t Bit(int i) { return 1u << i; }

// Results of the five-match record or the online results, as {goals for, goals against}.
void PutResults(A& a, int offset, const std::vector<std::pair<int, int>>& results) {
    // A result takes four bytes, goals for and then goals against as 16-bit values. The third
    // result, i = 2, goes to offset + 8 and offset + 10.
    for (size_t i = 0; i < results.size(); ++i) {
        a.SetValue16(offset + 4 * static_cast<int>(i), static_cast<uint16_t>(results[i].first));
        a.SetValue16(offset + 4 * static_cast<int>(i) + 2, static_cast<uint16_t>(results[i].second));
    }
}

std::vector<std::pair<int, int>> Repeat(std::pair<int, int> r, int n) { return std::vector<std::pair<int, int>>(n, r); }

// Replaces the whole bitmap with its lowest count bits: a count of 11 gives 0x7FF, items 0 to 10.
// The count must stay below 32 for the shift to be defined.
void PlayedBits(A& a, int offset, int count) { a.SetValue(offset, (1u << count) - 1u); }

// One finished match. The setup prepares the record and the match details before the judging, and
// expected holds only what this match newly earns, not what the record held before.
struct EndRow {
    const char* what;
    int goalsFor, goalsAgainst;
    std::function<void(A&, A::MatchEnd&)> setup;
    uint32_t expected;  // the new achievements
};

}  // namespace

TEST(Achievements, EndOfMatch) {
    const std::pair<int, int> W = {2, 1}, D = {1, 1}, L = {0, 3};
    const std::vector<EndRow> rows = {
        {"a plain win earns nothing", 2, 1, [](A&, A::MatchEnd&) {}, 0},
        {"another AI type judges nothing", 1, 0,
         [](A& a, A::MatchEnd& m) {
             // Everything else in this row would earn something: 90 % possession on difficulty 3,
             // and a twelfth ball type. Only the AI type keeps the result at 0.
             m.aiType = 5;
             m.difficulty = 3;
             m.possession[0] = 90;
             m.possession[1] = 10;
             PlayedBits(a, A::OFS_BALLS, 11);
             m.ballType = 11;
         },
         0},
        {"won on difficulty 2 with 66 %", 1, 0,
         [](A&, A::MatchEnd& m) {
             // 66 of 100 is 66 %, just past the limit; the next row, with 65 of 100, fixes the
             // comparison as strictly greater.
             m.difficulty = 2;
             m.possession[0] = 66;
             m.possession[1] = 34;
         },
         Bit(15)},
        {"65 % is not above 65", 1, 0,
         [](A&, A::MatchEnd& m) {
             m.difficulty = 2;
             m.possession[0] = 65;
             m.possession[1] = 35;
         },
         0},
        {"difficulty 1 is too easy", 1, 0,
         [](A&, A::MatchEnd& m) {
             m.difficulty = 1;
             m.possession[0] = 90;
             m.possession[1] = 10;
         },
         0},
        {"a draw with the ball", 1, 1,
         [](A&, A::MatchEnd& m) {
             m.difficulty = 3;
             m.possession[0] = 80;
             m.possession[1] = 20;
         },
         0},
        {"nobody had the ball: half each", 1, 0, [](A&, A::MatchEnd& m) { m.difficulty = 2; }, 0},
        {"five wins", 0, 0,
         [&](A& a, A::MatchEnd&) {
             // The match itself ends 0-0, yet the achievement is due: the five stored results are
             // judged, not the score passed in. Each of them is a 2-1, so the clean sheets of bit
             // 16 stay out.
             a.SetValue(A::OFS_FIVE_COUNT, 5);
             PutResults(a, A::OFS_FIVE_RECORD, Repeat(W, 5));
         },
         Bit(3)},
        {"five clean sheets with a goalless draw", 0, 0,
         [&](A& a, A::MatchEnd&) {
             // A count above five still judges the five stored results. The 0-0 among them
             // concedes nothing but is no win, which separates bit 16 from bit 3.
             a.SetValue(A::OFS_FIVE_COUNT, 7);
             PutResults(a, A::OFS_FIVE_RECORD, {{0, 0}, {1, 0}, {1, 0}, {3, 0}, {1, 0}});
         },
         Bit(16)},
        {"five wins without conceding", 0, 0,
         [&](A& a, A::MatchEnd&) {
             a.SetValue(A::OFS_FIVE_COUNT, 5);
             PutResults(a, A::OFS_FIVE_RECORD, Repeat({1, 0}, 5));
         },
         Bit(3) | Bit(16)},
        {"four entries are not five", 0, 0,
         [&](A& a, A::MatchEnd&) {
             // Five good results are in place, so it is the count of 4 alone that holds both
             // achievements back.
             a.SetValue(A::OFS_FIVE_COUNT, 4);
             PutResults(a, A::OFS_FIVE_RECORD, Repeat({1, 0}, 5));
         },
         0},
        {"the last ball type", 0, 2,
         [](A& a, A::MatchEnd& m) {
             // Types 0 to 10 are marked beforehand and the match adds 11. The bitmap is therefore
             // updated before it is judged, and a 0-2 defeat does not matter.
             PlayedBits(a, A::OFS_BALLS, 11);
             m.ballType = 11;
         },
         Bit(21)},
        {"the last stadium after a lesson", 0, 2,
         [](A& a, A::MatchEnd& m) {
             // Stadiums 0 to 11 are marked and the match adds 12, the thirteenth. One finished
             // lesson meets the remaining condition.
             PlayedBits(a, A::OFS_STADIUMS, 12);
             a.SetTrainingFinished(1, true);
             m.stadium = 12;
         },
         Bit(20)},
        {"the last stadium after the training ground", 0, 2,
         [](A& a, A::MatchEnd& m) {
             // The shift binds tighter than the bitwise or, so this is bits 0 to 11 plus bit 13.
             // Bit 13 takes the place of the finished lesson in the row above.
             a.SetValue(A::OFS_STADIUMS, 0xFFF | 1u << 13);
             m.stadium = 12;
         },
         Bit(20)},
        {"every stadium, but no lesson and no training ground", 0, 2,
         [](A& a, A::MatchEnd& m) {
             PlayedBits(a, A::OFS_STADIUMS, 12);
             m.stadium = 12;
         },
         0},
        {"a ball type outside the bitmap", 1, 0,
         [](A& a, A::MatchEnd& m) {
             PlayedBits(a, A::OFS_BALLS, 11);
             // Type 40 has no bit in a 32-bit word. It must not wrap round to another bit and
             // complete the eleven already marked.
             m.ballType = 40;
         },
         0},
        {"40 online matches", 0, 0, [](A& a, A::MatchEnd&) { a.SetValue(A::OFS_ONLINE_COUNT, 40); }, Bit(26)},
        {"ten online wins to finish", 0, 0,
         [&](A& a, A::MatchEnd& m) {
             m.networkMode = 1;
             // Twelve matches for twelve results: a defeat, a draw and then ten wins. The run is
             // counted back from the latest match, so the early results do not spoil it.
             a.SetValue(A::OFS_ONLINE_COUNT, 12);
             std::vector<std::pair<int, int>> r = {L, D};
             for (int i = 0; i < 10; ++i) r.push_back(W);
             PutResults(a, A::OFS_ONLINE_RESULTS, r);
         },
         Bit(29)},
        {"W W D W: a win run of 1", 0, 0,
         [&](A& a, A::MatchEnd& m) {
             // Counted back from the latest match, the draw ends the run after one win, although
             // three of the four matches were won.
             m.networkMode = 2;
             a.SetValue(A::OFS_ONLINE_COUNT, 4);
             PutResults(a, A::OFS_ONLINE_RESULTS, {W, W, D, W});
         },
         0},
        {"20 online matches unbeaten", 0, 0,
         [&](A& a, A::MatchEnd& m) {
             m.networkMode = 1;
             // The count is higher than the twenty results written, and the run of twenty is still
             // found. Draws keep it unbeaten but earn no win run, so bit 29 stays clear.
             a.SetValue(A::OFS_ONLINE_COUNT, 25);
             PutResults(a, A::OFS_ONLINE_RESULTS, Repeat(D, 20));
         },
         Bit(27)},
        {"the online runs outside network modes 1 and 2", 0, 0,
         [&](A& a, A::MatchEnd& m) {
             // Twenty wins would satisfy both the unbeaten run and the win run; the network mode
             // is what keeps them from being judged.
             m.networkMode = 3;
             a.SetValue(A::OFS_ONLINE_COUNT, 20);
             PutResults(a, A::OFS_ONLINE_RESULTS, Repeat(W, 20));
         },
         0},
        {"a lobby match with its flag", 0, 0,
         [](A&, A::MatchEnd& m) {
             m.networkMode = 3;
             m.onlineMatchState = 2;
             m.onlineFlagSet = true;
         },
         Bit(28)},
        {"a lobby match without its flag", 0, 0,
         [](A&, A::MatchEnd& m) {
             m.networkMode = 3;
             m.onlineMatchState = 2;
         },
         0},
        {"won in extra time", 2, 1,
         [](A&, A::MatchEnd& m) {
             m.matchType = 1;
             m.period = 4;
         },
         Bit(17)},
        {"extra time under a match type without it", 2, 1,
         [](A&, A::MatchEnd& m) {
             m.matchType = 0;
             m.period = 3;
         },
         0},
        {"lost in extra time", 1, 2,
         [](A&, A::MatchEnd& m) {
             m.matchType = 2;
             m.period = 3;
         },
         0},
        {"every shoot-out kick scored", 6, 5,
         [](A&, A::MatchEnd& m) {
             m.period = 5;
             // Kicks are numbered from 0 and the sides alternate, so the side that starts takes 0,
             // 2, 4, 6 and 8. That is five kicks, and five goals leave no miss.
             m.shootOutKick = 8;
             m.shootOutGoals = 5;
         },
         Bit(18)},
        {"a shoot-out kick missed", 5, 4,
         [](A&, A::MatchEnd& m) {
             m.period = 5;
             // By kick 9 the starting side has still taken five kicks, so four goals mean that one
             // was missed.
             m.shootOutKick = 9;
             m.shootOutGoals = 4;
         },
         0},
        {"won with the win counter", 3, 0, [](A& a, A::MatchEnd&) { a.SetValue(A::OFS_WIN_COUNTER, 1); }, Bit(1)},
        {"lost with the win counter", 0, 3, [](A& a, A::MatchEnd&) { a.SetValue(A::OFS_WIN_COUNTER, 1); }, 0},
        {"an achievement earned before is not new", 1, 0,
         [](A& a, A::MatchEnd& m) {
             // The possession of 9 to 1 is 90 % and qualifies, but bit 15 is already in the
             // record, so it must not be flagged as new again.
             a.SetValue(A::OFS_BITMAP, Bit(15));
             m.difficulty = 2;
             m.possession[0] = 9;
             m.possession[1] = 1;
         },
         0},
    };
    // A fresh record and fresh match details for each row keep one row's marks and flags from
    // reaching the next.
    for (const EndRow& row : rows) {
        A a(nullptr);
        A::MatchEnd m;
        row.setup(a, m);
        // Read after the setup, because a row may put achievements in the bitmap itself; the match
        // may only add to them.
        uint32_t before = a.GetValue(A::OFS_BITMAP);
        a.EndMatch(row.goalsFor, row.goalsAgainst, m);
        EXPECT_EQ(a.GetNewAchievementBits(), row.expected) << row.what;
        EXPECT_EQ(a.GetValue(A::OFS_BITMAP), before | row.expected) << row.what;
        EXPECT_EQ(a.IsNewAchievement(), row.expected != 0) << row.what;
    }
}

TEST(Achievements, TheEndOfAMatchMarksItsStadiumAndBall) {
    A a(nullptr);
    A::MatchEnd m;
    m.stadium = 13;
    m.ballType = 4;
    a.EndMatch(0, 0, m);
    EXPECT_EQ(a.GetValue(A::OFS_STADIUMS), 1u << 13);
    EXPECT_EQ(a.GetValue(A::OFS_BALLS), 1u << 4);
    // The same details are used again with another AI type. Had the stadium been marked, bit 2
    // would appear beside bit 13.
    m.aiType = 5;
    m.stadium = 2;
    a.EndMatch(0, 0, m);
    EXPECT_EQ(a.GetValue(A::OFS_STADIUMS), 1u << 13) << "a lesson is no match";
}

TEST(Achievements, PossessionWithNobodyOnTheBallIsHalf) {
    EXPECT_EQ(A::PossessionPercent(0, 0), 50);
    EXPECT_EQ(A::PossessionPercent(7, 0), 100);
    // 100 / 3 is 33.33, and the fraction is dropped.
    EXPECT_EQ(A::PossessionPercent(1, 2), 33);
    // The sum of 4,000,000,000 does not fit a signed 32-bit int, and neither does a total
    // multiplied by 100, so the calculation has to be done in a wider type.
    EXPECT_EQ(A::PossessionPercent(2000000000, 2000000000), 50);

    // A real match that ends before anyone had the ball: no division, no possession achievement.
    kvtest::MatchMachinery match(AI_TYPE_NORMAL);
    match.device()->m_NewMatchInfo.nDifficulty = 3;
    A::MatchEnd m = A::MatchEndOf(match.device(), match.teams(), 0);
    EXPECT_EQ(m.possession[0] + m.possession[1], 0);
    A a(nullptr);
    a.EndMatch(1, 0, m);
    EXPECT_FALSE(a.GetAchievement(ACHIEVEMENT_POSSESSION));
    // Without a match to read, the AI type is -1 and no null pointer is followed.
    EXPECT_EQ(A::MatchEndOf(nullptr, nullptr, 0).aiType, -1);
}

TEST(Achievements, TheUserSideOfTheMatch) {
    kvtest::MatchMachinery match(AI_TYPE_NORMAL);
    CTeamManager* tm = match.teams();
    tm->m_Team[0].m_nPossessionTotal = 300;
    tm->m_Team[1].m_nPossessionTotal = 100;
    tm->m_Team[1].m_nGoals = 7;
    // The shoot-out goals are the total less the goals scored before the shoot-out: 7 - 3 = 4 for
    // the away side. The home side has no such mark set and gets 0.
    tm->m_Team[1].m_nFirstShootOutGoal = 3;
    tm->m_ShareStatus.nPeriod = 5;
    tm->m_ShareStatus.nShootOutKick = 6;
    match.device()->m_NewMatchInfo.nStadium = 9;
    // The last argument is the user's side, and index 0 of the possession is his own share, so the
    // same match reads as 300 first for home and 100 first for away.
    A::MatchEnd home = A::MatchEndOf(match.device(), tm, 0), away = A::MatchEndOf(match.device(), tm, 1);
    EXPECT_EQ(home.possession[0], 300);
    EXPECT_EQ(away.possession[0], 100);
    EXPECT_EQ(home.shootOutGoals, 0) << "no shoot-out goal yet";
    EXPECT_EQ(away.shootOutGoals, 4);
    EXPECT_EQ(away.period, 5);
    EXPECT_EQ(away.shootOutKick, 6);
    EXPECT_EQ(away.stadium, 9);
}

TEST(Achievements, GoalsAndTheHatTrick) {
    struct Row {
        int aiType, difficulty, goals;
        uint32_t expected;
    } rows[] = {
        {AI_TYPE_NORMAL, 2, 1, Bit(0)},
        {AI_TYPE_NORMAL, 2, 3, Bit(0) | Bit(2)},
        {AI_TYPE_NORMAL, 1, 3, Bit(0)},           // too easy for a hat-trick
        {AI_TYPE_NORMAL, 3, 4, Bit(0) | Bit(2)},  // the fourth changes nothing
        {AI_TYPE_NORMAL, 3, 2, Bit(0)},           // a team-mate's goal is not his
        {AI_TYPE_TRAINING, 3, 3, 0},              // a lesson counts no goal
    };
    for (const Row& r : rows) {
        kvtest::MatchMachinery match(r.aiType);
        match.device()->m_NewMatchInfo.nDifficulty = static_cast<uint8_t>(r.difficulty);
        // Without a database every squad member has the same number: give each his own.
        CTeam& team = match.teams()->m_Team[0];
        // Goals are credited to a squad place found by the player's number, so equal numbers would
        // mix up two players' goals.
        for (int place = 0; place < A::SQUAD_PLACES; ++place)
            team.m_PlayerDataBase[place].m_nPlayerID = static_cast<uint16_t>(100 + place);
        CPlayer* scorer = match.player(0, 9);
        CPlayer* other = match.player(0, 8);
        ASSERT_TRUE(scorer->m_pDataBase && other->m_pDataBase);
        A a(nullptr);
        // The team-mate scores first, so the goal counter ends one above the row's goals. With two
        // by the scorer the team has three, and still no hat-trick is due.
        a.Goal(other);
        for (int g = 0; g < r.goals; ++g) a.Goal(scorer);
        EXPECT_EQ(a.GetNewAchievementBits(), r.expected) << r.aiType << " " << r.difficulty << " " << r.goals;
        EXPECT_EQ(a.GetValue(A::OFS_GOALS), r.aiType == AI_TYPE_NORMAL ? uint32_t(r.goals + 1) : 0u);
        // Clears the goals per player so that a hat-trick cannot be collected over two matches;
        // the next goal must count as the first.
        a.ResetMatchGoals();
        a.Goal(scorer);
        EXPECT_EQ(a.m_nMatchGoals[scorer->m_nPosIndex], r.aiType == AI_TYPE_NORMAL ? 1 : 0) << "a new match";
    }
    A a(nullptr);
    a.Goal(static_cast<CPlayer*>(nullptr));
    EXPECT_EQ(a.GetValue(A::OFS_GOALS), 0u);
}

TEST(Achievements, GoalsReportedByTheMultiplayerLayer) {
    A a(nullptr);
    CGameNetwork::m_iNetworkMode = 0;
    a.Goal(3);
    EXPECT_EQ(a.GetValue(A::OFS_GOALS), 0u) << "only multiplayer reports places";
    CGameNetwork::m_iNetworkMode = 2;
    // All five goals reach the total, while 26 and -1 lie outside the squad places and must not
    // touch the goals per player. Place 25 is the last valid one and ends with three.
    for (int place : {26, -1, 25, 25, 25}) a.Goal(place);
    // The network mode is a static shared by the whole program, so it goes back to 0 for the tests
    // that follow.
    CGameNetwork::m_iNetworkMode = 0;
    EXPECT_EQ(a.GetValue(A::OFS_GOALS), 5u);
    EXPECT_EQ(a.GetNewAchievementBits(), Bit(0));
    EXPECT_EQ(a.m_nMatchGoals[25], 3);
}

TEST(Achievements, NewAchievementFlags) {
    A a(nullptr);
    for (int i : {1, 3, 5}) a.SetAchievement(i);
    // The last set is kept as the index plus one: 5 gives 6, and setting 3 again below gives 4.
    EXPECT_EQ(a.m_nLastSet, 6);
    a.SetAchievement(3);
    EXPECT_EQ(a.m_nLastSet, 4) << "setting twice changes the last set";
    EXPECT_EQ(a.GetNewAchievementBits(), Bit(1) | Bit(3) | Bit(5));
    a.ResetNewAchievement(2);
    EXPECT_EQ(a.GetNewAchievementBits(), Bit(1) | Bit(3) | Bit(5)) << "2 is not among them";
    // Resetting a flagged achievement also clears the flagged ones below it: 3 takes 1 along and
    // leaves 5. Index 2 was not flagged, so the call above changed nothing.
    a.ResetNewAchievement(3);
    EXPECT_EQ(a.GetNewAchievementBits(), Bit(5));
    EXPECT_TRUE(a.IsNewAchievement());
    // Without an argument all the flags go, but the achievements stay earned in the bitmap.
    a.ResetNewAchievement();
    EXPECT_FALSE(a.IsNewAchievement());
    EXPECT_EQ(a.GetNewAchievementBits(), 0u);
    EXPECT_EQ(a.GetValue(A::OFS_BITMAP), Bit(1) | Bit(3) | Bit(5));
    // Valid indices run from 0 to 29, so both calls must leave the bitmap as it is.
    a.SetAchievement(30);
    a.SetAchievement(-1);
    EXPECT_EQ(a.GetValue(A::OFS_BITMAP), Bit(1) | Bit(3) | Bit(5));

    EXPECT_EQ(a.CalcTotalPoint(), 30 + 60 + 100);
    // Thirty set bits, 0 to 29: every achievement earned, worth 2000 points together.
    a.SetValue(A::OFS_BITMAP, 0x3FFFFFFF);
    EXPECT_EQ(a.CalcTotalPoint(), 2000);

    A cheat(nullptr);
    // Only the flags of new achievements are raised, for viewing; the record's bitmap stays 0, so
    // nothing counts as earned.
    cheat.CheatViewTrophies();
    EXPECT_EQ(cheat.GetNewAchievementBits(), 0x3FFFFFFFu);
    EXPECT_TRUE(cheat.IsNewAchievement());
    EXPECT_EQ(cheat.m_bCheatView, 1);
    EXPECT_EQ(cheat.GetValue(A::OFS_BITMAP), 0u);
}

TEST(Achievements, LessonsAndStadiums) {
    A a(nullptr);
    a.SetTrainingFinished(0, true);
    a.UpdateTraining();
    EXPECT_FALSE(a.GetAchievement(ACHIEVEMENT_LESSONS));
    a.SetTrainingFinished(2, true);  // no such lesson: nothing past the record
    a.SetTrainingFinished(-1, true);
    a.SetTrainingFinished(1, true);
    a.UpdateTraining();
    EXPECT_TRUE(a.GetAchievement(ACHIEVEMENT_LESSONS));
    EXPECT_EQ(a.m_Record[280], 1);
    EXPECT_EQ(a.m_Record[281], 1);

    A b(nullptr);
    // Stadiums 0 to 11 are one short of the thirteen needed, so the finished lesson is not enough
    // yet.
    for (int n = 0; n < 12; ++n) b.SetStadiumPlayed(n);
    b.SetTrainingFinished(0, true);
    b.CheckStadiumPlayed();
    EXPECT_FALSE(b.GetAchievement(ACHIEVEMENT_STADIUMS));
    b.SetStadiumPlayed(12);
    // -1 and 32 have no bit in the 32-bit bitmap and must be ignored, which leaves exactly bits 0
    // to 12, 0x1FFF.
    b.SetStadiumPlayed(-1);
    b.SetStadiumPlayed(32);
    b.CheckStadiumPlayed();
    EXPECT_TRUE(b.GetAchievement(ACHIEVEMENT_STADIUMS));
    EXPECT_EQ(b.GetValue(A::OFS_STADIUMS), 0x1FFFu);
}

TEST(Achievements, LeagueScoreThresholds) {
    struct Row {
        int before, points;
        uint32_t expected;
    } rows[] = {
        {0, 10, Bit(22)},
        {45, 4, Bit(22)},
        {45, 5, Bit(22) | Bit(23)},
        {99, 1, Bit(22) | Bit(23) | Bit(24)},
        {150, 50, Bit(22) | Bit(23) | Bit(24) | Bit(25)},
        {0, 0, Bit(22)},
    };
    // The new total decides, not the points submitted: 45 + 4 = 49 misses bit 23 and 45 + 5 = 50
    // earns it. Bit 22 comes with any submission, even one of 0 points.
    for (const Row& r : rows) {
        A a(nullptr);
        a.SetValue(A::OFS_LEAGUE_SCORE, static_cast<uint32_t>(r.before));
        a.SubmitKVLeagueScore(r.points);
        EXPECT_EQ(a.GetNewAchievementBits(), r.expected) << r.before << " + " << r.points;
        EXPECT_EQ(a.GetValue(A::OFS_LEAGUE_SCORE), static_cast<uint32_t>(r.before + r.points));
        // The last set is the index plus one, so 23 means that bit 22 was set after the score
        // thresholds.
        EXPECT_EQ(a.m_nLastSet, 23) << "the submission is set last";
    }
}
