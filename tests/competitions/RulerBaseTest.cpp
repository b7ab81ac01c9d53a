// The rules the ruler base decides: computer results, scorers, ratings, cards and bans, morale, awards,
// the table order and the user's match.
#include <cstdlib>

#include "RulerFixture.h"
#include "game/ai/CupAndLeague/MyMatchReport.h"

using kvtest::ScriptedRandom;

// Each ScriptedRandom entry gives the range a draw must ask for and the value it returns, so a
// test pins both the odds and the order of the draws. The outcome is 0 for a home win, 1 for a
// draw and 2 for an away win. With a difference of 10, a draw below 60 is a home win and 60 to 79
// is a draw, so the weaker side cannot win. With -16 only 0 and 1 save the home team a draw.
TEST(ComputerResult, TheAbilityDifferenceSetsTheOdds) {
    // For each difference, the draw x of Random(79) at the edges of the home-win and draw thresholds.
    struct Case {
        int diff, x, outcome;
    } cases[] = {
        {-17, 0, 2}, {-17, 79, 2},                              // the away team always wins
        {-16, 0, 1}, {-16, 1, 1},  {-16, 2, 2},  {-16, 79, 2},  // H 0, D 2
        {-11, 0, 1}, {-11, 16, 1}, {-11, 17, 2},                // H 0, D 17
        {-10, 0, 1}, {-10, 19, 1}, {-10, 20, 2},                // H 0, D 20
        {10, 59, 0}, {10, 60, 1},  {10, 79, 1},                 // H 60, D 80
        {11, 62, 0}, {11, 63, 1},  {11, 79, 1},                 // H 63, D 80
        {16, 77, 0}, {16, 78, 1},  {16, 79, 1},                 // H 78, D 80
        {17, 0, 0},  {17, 79, 0},                               // the home team always wins
    };
    for (const Case& c : cases) {
        // The draw is scripted even at differences of 17 and -17, where both edge values give the
        // same outcome.
        ScriptedRandom r({{0, 79, c.x}});
        EXPECT_EQ(CMatchRuler::GetWinByDiff(static_cast<signed char>(c.diff)), c.outcome) << c.diff << " x " << c.x;
    }
}

// The tables hold the edges of each band. The loser gets 0 goals for 0 to 79, 1 up to 159, 2 up to
// 169, 3 up to 173 and 4 for 174 alone. The margin starts at 1, never 0, because a margin of 0
// would turn a decided match into a draw.
TEST(ComputerResult, GoalsOfTheLoserAndTheWinnersMargin) {
    struct Case {
        int x, goals;
    } lose[] = {{0, 0}, {79, 0}, {80, 1}, {159, 1}, {160, 2}, {169, 2}, {170, 3}, {173, 3}, {174, 4}},
      extra[] = {{0, 1},   {79, 1},  {80, 2},  {159, 2}, {160, 3}, {179, 3}, {180, 4},
                 {189, 4}, {190, 5}, {194, 6}, {196, 6}, {197, 7}, {198, 7}, {199, 8}};
    for (const Case& c : lose) {
        ScriptedRandom r({{0, 174, c.x}});
        EXPECT_EQ(CMatchRuler::GetLoseGoal(), c.goals) << c.x;
    }
    for (const Case& c : extra) {
        ScriptedRandom r({{0, 199, c.x}});
        EXPECT_EQ(CMatchRuler::GetAdditionScore(), c.goals) << c.x;
    }
    // Outcome, the loser's goals, then the margin: always three draws in that order.
    struct Full {
        int diff, outcome, lose, extra, home, away;
    } full[] = {{0, 10, 90, 85, 3, 1}, {0, 40, 165, 199, 2, 2}, {0, 79, 0, 0, 0, 1}, {-17, 0, 174, 199, 4, 12}};
    // In the first case 10 is a home win at difference 0, 90 gives the loser 1 goal and 85 a
    // margin of 2, hence 3:1. In the second, 40 is a draw and 165 gives both sides 2 goals. The
    // margin drawn from 199 is not added, yet it is still drawn, so every result uses up the same
    // number of draws. The last case is the highest score, 4 plus 8 against 4.
    for (const Full& f : full) {
        ScriptedRandom r({{0, 79, f.outcome}, {0, 174, f.lose}, {0, 199, f.extra}});
        MatchResult m(1, 2);
        CMatchRuler::GetRandomResult(static_cast<signed char>(f.diff), m);
        EXPECT_EQ(m.m_nHomeScore, f.home);
        EXPECT_EQ(m.m_nAwayScore, f.away);
        EXPECT_EQ(m.m_nHomeTeam, 1) << "the teams stay";
    }
}

// The stored rating is ten times finer than the returned one, and a half rounds up: 695 gives 70
// while 694 gives 69.
TEST(PlayerLines, RealScoreRoundsToTenths) {
    struct Case {
        uint16_t rating;
        int tenths;
    } cases[] = {{673, 67}, {699, 70}, {695, 70}, {694, 69}, {550, 55}, {1000, 100}, {594, 59}, {596, 60}};
    for (const Case& c : cases) {
        PlayerGoalAssist line(7);
        line.m_nScore = c.rating;
        EXPECT_EQ(line.GetRealScore(), c.tenths) << c.rating;
    }
    EXPECT_EQ(PlayerGoalAssist::STORED_SIZE, 13);
    EXPECT_EQ(PlayerGoalAssist(3).m_nScore, 550) << "a new line";
}

// The first draw of 0 to 99 picks the group: below 40 attack, 40 to 69 midfield, from 70 defence.
// A player's id here is the team id times 21 plus his squad number, so team 5 starts at 105. An
// empty group yields 0xFFFF and does not fall back to another group.
TEST_F(RulerTest, ScorersComeFromTheDrawnPositionGroup) {
    const uint16_t team = 5, first = team * 21;
    // Slots 1 to 10 all defenders: a goal drawn for attack or midfield has no scorer.
    for (int s = 1; s <= 10; ++s) SetPositions(first + s, 0x2);
    {
        ScriptedRandom r({{0, 99, 39}, {0, 99, 69}});
        EXPECT_EQ(CMatchRuler::GetGoalPlayer(team), 0xFFFF) << "attack";
        // Passing 0xFFFF as the scorer means that there is nobody to leave out.
        EXPECT_EQ(CMatchRuler::GetAssistPlayer(team, 0xFFFF), 0xFFFF) << "midfield";
    }
    {
        // The remaining share goes to the defenders, one of ten drawn.
        ScriptedRandom r({{0, 99, 70}, {0, 9, 3}});
        // Candidates are counted in slot order from slot 1, so index 3 is slot 4.
        EXPECT_EQ(CMatchRuler::GetGoalPlayer(team), first + 4);
    }
    // One midfielder: taken without a further draw; a goalkeeper in slot 0 is never a candidate.
    SetPositions(first + 7, 0x80);
    // The goalkeeper's mask 0x3C0 includes the midfield bit 0x80. If slot 0 were counted there
    // would be two midfielders, and choosing between them would need a second draw that is not
    // scripted.
    SetPositions(first, 0x3C0);
    {
        ScriptedRandom r({{0, 99, 40}});
        EXPECT_EQ(CMatchRuler::GetGoalPlayer(team), first + 7);
    }
}

// The scorer is taken out of the candidates before the assister is drawn, so the range of the
// second draw shrinks by one when both come from the same group.
TEST_F(RulerTest, NobodyAssistsHisOwnGoal) {
    const uint16_t team = 6, first = team * 21;
    // Defenders in slots 1 to 4, midfielders in 5 to 8, one striker in 9 and one in 10.
    for (int s = 1; s <= 10; ++s) SetPositions(first + s, s <= 4 ? 0x2 : s <= 8 ? 0x80 : 0x400);
    struct Case {
        const char* what;
        // In the second case 40 means midfield and index 0 of slots 5 to 8 is slot 5. For the
        // assist 69 is midfield again, but only slots 6 to 8 remain, so the range is 0 to 2 and
        // index 0 is now slot 6. In the third case the scorer is a defender, so both strikers stay
        // available and the range is 0 to 1.
        std::vector<ScriptedRandom::Planned> draws;  // the goal's, then the assist's
        int scorer, assister;                        // squad slots
    } cases[] = {
        {"two strikers: the other one, without a draw", {{0, 99, 0}, {0, 1, 1}, {0, 99, 39}}, 10, 9},
        {"four midfielders: one of the other three", {{0, 99, 40}, {0, 3, 0}, {0, 99, 69}, {0, 2, 0}}, 5, 6},
        {"a defender's goal made by a striker", {{0, 99, 70}, {0, 3, 3}, {0, 99, 0}, {0, 1, 0}}, 4, 9},
    };
    for (const Case& c : cases) {
        ScriptedRandom r;
        for (const ScriptedRandom::Planned& d : c.draws) r.Plan(d.lo, d.hi, d.value);
        // The scorer must be drawn before the assister, both because his id is excluded there and
        // because the script is in that order.
        uint16_t scorer = CMatchRuler::GetGoalPlayer(team);
        EXPECT_EQ(scorer, first + c.scorer) << c.what;
        EXPECT_EQ(CMatchRuler::GetAssistPlayer(team, scorer), first + c.assister) << c.what;
    }
    // The only striker scores: an assist drawn for attack has nobody.
    SetPositions(first + 10, 0x80);
    // Slot 9 is now the only striker, so the goal needs just the group draw. The assist's group
    // draw then finds attack empty once he is left out.
    ScriptedRandom r({{0, 99, 0}, {0, 99, 0}});
    EXPECT_EQ(CMatchRuler::GetAssistPlayer(team, CMatchRuler::GetGoalPlayer(team)), 0xFFFF);
}

// A league of 18 teams gets no fixtures, and every query about rounds must cope with that,
// including the round index -1.
TEST_F(RulerTest, NoRoundsGiveEmptyResults) {
    CLeagueRuler league;
    std::vector<uint16_t> eighteen;
    for (uint16_t t = 149; t <= 166; ++t) eighteen.push_back(t);
    {
        ScriptedRandom r;
        // Starting the league draws a morale of 0 to 4 for each of the user's 21 players, even
        // though no fixtures follow.
        for (int i = 0; i < 21; ++i) r.Plan(0, 4, 1);  // the squad's morale
        league.InitTeams(eighteen, 150, CL_LEAGUE_GERMANY);
    }
    EXPECT_EQ(league.GetTotalRound(), 0) << "only 20 and 12 teams get fixtures";
    EXPECT_TRUE(league.GetCurRoundMatchResults().empty());
    EXPECT_TRUE(league.GetLastRoundMatchResults().empty());
    EXPECT_TRUE(league.GetRoundMatchResults(-1).empty());
    EXPECT_EQ(league.GetCurMatch(), -1);
    EXPECT_FALSE(league.HasMatch());
    EXPECT_EQ(league.GetTeamCount(), 0);
    league.GotoNextRound();
    league.IncRound();
    EXPECT_EQ(league.GetCurRound(), 0) << "no round to close";
    // A missing match is reported as a result whose home team is 0xFFFF, so callers can tell it
    // from a goalless one.
    EXPECT_EQ(league.GetMyMatchResult(0).m_nHomeTeam, 0xFFFF);
    // The ban list keeps its full length of 52, 26 squad slots for each side, even without a
    // match.
    EXPECT_EQ(league.GetBanInfos(), std::vector<uint8_t>(52, 0));
}

TEST_F(RulerTest, TwoYellowsBanTheNextMatchAndTheBanLapses) {
    OpenFriendly f;
    const uint16_t me = 3, p = me * 21 + 4;
    StartFriendly(f, me, {10, 11, 12, 13, 14, 15, 16, 17});
    // Plays the user's next fixture as a goalless draw in which slot 4 gets the given number of
    // yellow cards. The yellows of successive calls add up, which is what the checks below rely
    // on.
    auto play = [&](int yellows) {
        MatchResult fixture = f.GetCurRoundMatchResults()[0];
        MyMatchReport report;
        report.m_Result = fixture;
        report.m_Result.m_nHomeScore = report.m_Result.m_nAwayScore = 0;
        report.m_Cards = CleanCards(fixture.m_nHomeTeam, fixture.m_nAwayTeam);
        // Index 4 is slot 4 of the home side, so this reaches the user's player only while his
        // team plays at home.
        report.m_Cards[4].m_nYellow = static_cast<uint8_t>(yellows);
        ScriptedRandom r;
        PlanMorale(r, 21, 50);  // a draw keeps everybody's morale at 41..70
        RecordMyMatch(f, report, false, true);
    };
    play(1);
    EXPECT_EQ(f.GetBanInfos()[4], 0) << "one yellow";
    play(1);
    EXPECT_EQ(f.GetBanInfos()[4], 1) << "the second yellow bans the next match";
    // The total in the player's line keeps both yellows, while the carry-over below shows 0
    // yellows and a red: the pair has been turned into a ban.
    EXPECT_EQ(f.FindLine(p)->m_nYellowCards, 2);
    std::vector<PlayerCardsInjuryInfo> carry = f.GetMyPlayerCardsInjurInfo();
    EXPECT_EQ(carry[4].m_nPlayerID, p);
    EXPECT_EQ(carry[4].m_nRed, 1) << "the match set-up sees the ban";
    EXPECT_EQ(carry[4].m_nYellow, 0);
    EXPECT_EQ(f.GetTeamRanking(me), -1) << "friendlies keep no row of mine";
    // A match without new cards uses up the ban, so it has gone when the following round is looked
    // at.
    play(0);
    EXPECT_EQ(f.GetBanInfos()[4], 0) << "served";
    EXPECT_EQ(f.GetMyPlayerCardsInjurInfo()[4].m_nRed, 0);

    // A red card bans the next match; at the end of a group stage every ban and yellow lapses.
    f.m_nGroupEnd = f.m_nRound;
    {
        MatchResult fixture = f.GetCurRoundMatchResults()[0];
        MyMatchReport report;
        report.m_Result = fixture;
        report.m_Result.m_nHomeScore = report.m_Result.m_nAwayScore = 0;
        report.m_Cards = CleanCards(fixture.m_nHomeTeam, fixture.m_nAwayTeam);
        report.m_Cards[6].m_nRed = 1;
        report.m_Cards[7].m_nYellow = 1;
        ScriptedRandom r;
        PlanMorale(r, 21, 50);
        // The last argument is false here and the test closes the round itself. That leaves a
        // moment to see the ban of slot 6 before IncRound ends the group stage and clears it.
        RecordMyMatch(f, report, false, false);
        EXPECT_EQ(f.GetBanInfos()[6], 1);
        f.IncRound();
    }
    EXPECT_EQ(f.GetBanInfos()[6], 0) << "the group stage is over";
    // Slot 7 had a single yellow, which did not ban him, so the clearing must cover pending
    // yellows as well as bans.
    EXPECT_EQ(f.FindLine(me * 21 + 7)->m_nCurYellow, 0);
    EXPECT_EQ(f.GetMyPlayerCardsInjurInfo()[6].m_nRed, 0);
}

// Cards and injuries in a report are listed by line-up slot, but they must be credited through the
// player id. After the swap slot 1 belongs to b, and crediting by the slot known at the start
// would book a instead.
TEST_F(RulerTest, MyCarryOverFollowsThePlayerNotTheSlot) {
    OpenFriendly f;
    const uint16_t me = 3, a = me * 21 + 1, b = me * 21 + 2;
    StartFriendly(f, me, {10, 11, 12, 13, 14, 15, 16, 17});
    // The squad is reordered after the start: b now stands in slot 1 and a in slot 2.
    int ids[26];
    // All 26 slots are read, though the squad has 21 players, because the whole list is written
    // back after the swap.
    for (int s = 0; s < 26; ++s) ids[s] = Store().GetTeamMemberIndex(me, s);
    std::swap(ids[1], ids[2]);
    Store().EditTeamLineup(me, ids, 26);
    MyMatchReport report;
    report.m_Result = f.GetCurRoundMatchResults()[0];
    report.m_Result.m_nHomeScore = report.m_Result.m_nAwayScore = 0;
    report.m_Cards = CleanCards(me, 10);
    // The rest of the test means nothing unless the report already follows the new order, so it
    // stops here otherwise.
    ASSERT_EQ(report.m_Cards[1].m_nPlayerID, b);
    report.m_Cards[1].m_nYellow = 1;
    report.m_Cards[1].m_nInjury = 3;
    ScriptedRandom r;
    PlanMorale(r, 21, 50);
    RecordMyMatch(f, report, false, true);
    // Walks the whole squad, so a card or injury booked to anybody but b fails as well.
    for (const PlayerCardsInjuryInfo& c : f.GetMyPlayerCardsInjurInfo()) {
        EXPECT_EQ(c.m_nYellow, c.m_nPlayerID == b ? 1 : 0) << c.m_nPlayerID;
        EXPECT_EQ(c.m_nInjury, c.m_nPlayerID == b ? 3 : 0) << c.m_nPlayerID;
    }
    EXPECT_EQ(f.FindLine(a)->m_nYellowCards, 0);
    EXPECT_EQ(f.FindLine(b)->m_nInjury, 3);
}

// ResetForTransfer brings the competition's lists into line with the current squads, so it has to
// follow each transfer in the store.
TEST_F(RulerTest, ANewcomerGetsLinesAndLookupsIgnoreTheListOrder) {
    OpenFriendly f;
    const uint16_t me = 3, newcomer = 200 * 21 + 5;
    StartFriendly(f, me, {10, 11, 12, 13, 14, 15, 16, 17});
    ASSERT_EQ(f.FindLine(newcomer), nullptr) << "his team does not take part";
    ASSERT_EQ(Store().TransferPlayerByID(200, me, newcomer), 1);
    {
        // One draw only: the newcomer gets a morale, and the players already listed keep theirs.
        ScriptedRandom r({{0, 4, 3}});
        f.ResetForTransfer();
    }
    ASSERT_NE(f.FindLine(newcomer), nullptr);
    EXPECT_EQ(f.GetMyMoraleEnergy().back().m_nPlayerID, newcomer);
    EXPECT_EQ(f.GetMyMoraleEnergy().back().m_nMorale, 3);
    EXPECT_EQ(f.GetMyMoraleEnergy().size(), 22u);
    // The list is not in id order any more; goals still reach the right lines.
    std::reverse(f.m_Players.begin(), f.m_Players.end());
    {
        // Each goal draws a rating of 700 to 800 for its scorer, in the order of the calls below.
        ScriptedRandom r({{700, 800, 800}, {700, 800, 700}});
        f.AddPlayerGoal(newcomer);
        f.AddPlayerGoal(me * 21 + 9);
    }
    EXPECT_EQ(f.FindLine(newcomer)->m_nGoals, 1);
    EXPECT_EQ(f.FindLine(newcomer)->m_nScore, 800) << "round 0: the new figure";
    EXPECT_EQ(f.FindLine(me * 21 + 9)->m_nGoals, 1);
    // A player who leaves takes his morale and carry-over with him.
    ASSERT_EQ(Store().TransferPlayerByID(me, 200, newcomer), 1);
    // Nobody joins the user's squad this time, so no morale draw is scripted.
    f.ResetForTransfer();
    EXPECT_EQ(f.GetMyMoraleEnergy().size(), 21u);
    EXPECT_EQ(f.GetMyPlayerCardsInjurInfo().size(), 21u);
}

// A new rating is weighted against the rounds already played: (new + old x round) / (round + 1),
// with the fraction cut off. With round 2, 760 on top of 600 gives 1960 / 3 = 653.
TEST_F(RulerTest, RatingsAverageOverTheRounds) {
    OpenFriendly f;
    StartFriendly(f, 3, {10, 11, 12, 13, 14, 15, 16, 17});
    f.m_nRound = 2;
    const uint16_t p = 3 * 21 + 5;
    f.FindLine(p)->m_nScore = 600;
    {
        ScriptedRandom r({{700, 800, 760}, {600, 700, 640}});
        f.AddPlayerGoal(p);  // (760 + 600 x 2) / 3
        EXPECT_EQ(f.FindLine(p)->m_nScore, 653);
        // The assist starts from the 653 the goal has just left, not from 600: 1946 / 3 is cut to
        // 648. A goal draws from 700 to 800, an assist from 600 to 700.
        f.AddPlayerAssist(p);  // (640 + 653 x 2) / 3
        EXPECT_EQ(f.FindLine(p)->m_nScore, 648);
        EXPECT_EQ(f.FindLine(p)->m_nAssists, 1);
        f.AddPlayerGoal(0xFFFF);  // nothing, no draw
        // Puts the old rating back so that the next check does not depend on the goal and assist
        // above.
        f.FindLine(p)->m_nScore = 600;
    }
    // Ratings are laid out like the ban list: 26 slots for the home side, then 26 for the away
    // side.
    std::vector<uint16_t> ratings(52, 0);
    ratings[5] = 900;  // (900 + 2 x 600) / 3
    ratings[26 + 5] = 750;
    f.SetPlayerScore(ratings, false);
    EXPECT_EQ(f.FindLine(p)->m_nScore, 700);
    // The away player still has the starting rating of 550, so the result is 1850 / 3, cut to 616.
    EXPECT_EQ(f.FindLine(f.GetCurRoundMatchResults()[0].m_nAwayTeam * 21 + 5)->m_nScore, (750 + 2 * 550) / 3);
}

// After a win 0 to 19 lowers morale, 20 to 59 keeps it and 60 to 99 raises it. At the ends the
// step turns back: a rise from 4 gives 3 and a fall from 0 gives 1, so morale leaves an end even
// when the draw points outwards.
TEST(Morale, StepsByOutcomeAndReflectsAtTheEnds) {
    // Above U + V up, above U the same, else down: (U, V) = (19, 40) win, (29, 40) draw, (39, 40) loss.
    struct Case {
        MATCH_RESULT outcome;
        int morale, x, after;
    } cases[] = {
        {MATCH_WIN, 2, 19, 1},  {MATCH_WIN, 2, 20, 2},  {MATCH_WIN, 2, 59, 2},  {MATCH_WIN, 2, 60, 3},
        {MATCH_DRAW, 2, 29, 1}, {MATCH_DRAW, 2, 30, 2}, {MATCH_DRAW, 2, 69, 2}, {MATCH_DRAW, 2, 70, 3},
        {MATCH_LOSE, 2, 39, 1}, {MATCH_LOSE, 2, 40, 2}, {MATCH_LOSE, 2, 79, 2}, {MATCH_LOSE, 2, 80, 3},
        {MATCH_WIN, 4, 99, 3},  {MATCH_LOSE, 0, 0, 1},  {MATCH_DRAW, 4, 0, 3},  {MATCH_WIN, 0, 99, 1},
    };
    for (const Case& c : cases) {
        ScriptedRandom r({{0, 99, c.x}});
        EXPECT_EQ(OpenFriendly::GetMorale(c.morale, c.outcome), c.after) << c.outcome << " x " << c.x;
    }
}

TEST(Morale, AWinLiftsMoreThanADrawAndADrawMoreThanADefeat) {
    // The step's mean over all 100 draws, from a middle morale; from any morale it stays within 0 to 4.
    double mean[3] = {};
    // The outcome also indexes the array of means, so the three enum values must stay within 0 to
    // 2.
    for (MATCH_RESULT outcome : {MATCH_WIN, MATCH_DRAW, MATCH_LOSE}) {
        for (int morale = 0; morale <= MoraleEnergy::MORALE_MAX; ++morale)
            for (int x = 0; x <= 99; ++x) {
                ScriptedRandom r({{0, 99, x}});
                int after = OpenFriendly::GetMorale(morale, outcome);
                EXPECT_GE(after, 0);
                EXPECT_LE(after, MoraleEnergy::MORALE_MAX);
                EXPECT_LE(std::abs(after - morale), 1) << "one step at most";
                // Only morale 2 is averaged, because one step from it cannot reach past an end and
                // the reflection does not distort the mean. A win has 40 rises and 20 falls in 100
                // draws, so its mean is 0.2; a draw gives 0 and a defeat -0.2.
                if (morale == 2) mean[outcome] += (after - morale) / 100.0;
            }
    }
    EXPECT_GT(mean[MATCH_WIN], 0.0);
    EXPECT_GT(mean[MATCH_WIN], mean[MATCH_DRAW]);
    EXPECT_GT(mean[MATCH_DRAW], mean[MATCH_LOSE]);
    EXPECT_LT(mean[MATCH_LOSE], 0.0);
}

// The award looks at the top scorer of the whole competition and is given only if he is in the
// user's squad. Being the best scorer of that squad is not enough.
TEST_F(RulerTest, TheGoldenBootGoesOnlyToMyPlayer) {
    OpenFriendly f;
    const uint16_t me = 3, mine = me * 21 + 9, theirs = 10 * 21 + 9;
    StartFriendly(f, me, {10, 11, 12, 13, 14, 15, 16, 17});
    ScriptedRandom r;
    // The script follows the order of the goals: three by the other team's player at 750, then
    // four by mine at 700. In round 0 the latest rating replaces the old one, so the rival stays
    // the better rated player even after mine has overtaken him on goals.
    for (int i = 0; i < 3; ++i) r.Plan(700, 800, 750);
    for (int i = 0; i < 4; ++i) r.Plan(700, 800, 700);
    for (int i = 0; i < 3; ++i) f.AddPlayerGoal(theirs);
    for (int i = 0; i < 2; ++i) f.AddPlayerGoal(mine);
    EXPECT_EQ(f.GetGoldenBootPlayer(), 0xFFFF) << "the top scorer plays for another team";
    EXPECT_EQ(f.GetPlayerSorted(SORT_BY_GOALS)[1].m_nPlayerID, mine) << "even with mine second";
    EXPECT_TRUE(f.GetResultInfos().empty()) << "nobody has an assist: no assist leader";
    EXPECT_FALSE(f.HasWinTrophy());
    for (int i = 0; i < 2; ++i) f.AddPlayerGoal(mine);
    EXPECT_EQ(f.GetGoldenBootPlayer(), mine);
    std::vector<SeasonResultInfo> won = f.GetResultInfos();
    ASSERT_FALSE(won.empty());
    EXPECT_EQ(won[0].m_nKind, SeasonResultInfo::KIND_GOLDEN_BOOT);
    EXPECT_EQ(won[0].m_nPlayerID, mine);
    EXPECT_EQ(won[0].m_nTeamID, me);
    EXPECT_TRUE(f.HasWinTrophy());
    std::vector<_OnePlayerScore> top;
    f.GetPlayerSorted(top, SORT_BY_GOALS);
    // Nine teams of 21 players make 189 lines, and this form of the list stops at 100.
    EXPECT_EQ(top.size(), 100u);
    EXPECT_EQ(top[0].m_nPlayerID, mine);
    EXPECT_EQ(top[0].m_nValue, 4);
    EXPECT_EQ(won.size(), 1u) << "the best player is the other team's";
    f.GetPlayerSorted(top, SORT_BY_SCORE);
    // The rival's 750 leads this list and is shown rounded to tenths, as 75.
    EXPECT_EQ(top[0].m_nValue, 75) << "ratings in tenths";
    OpenFriendly small;
    StartFriendly(small, me, {});
    small.GetPlayerSorted(top, SORT_BY_GOALS);
    EXPECT_EQ(top.size(), 21u) << "fewer lines than 100 (my squad alone): all of them";
}

TEST_F(RulerTest, TheTableOrderIsFixedEvenForEqualRows) {
    OpenFriendly f;
    StartFriendly(f, 3, {10, 11, 12, 13, 14, 15, 16, 17});
    // Fills a row directly, without playing matches, so the figures need not agree with each
    // other. Three wins and two draws beside 10 points show that the points are compared as
    // stored.
    auto row = [](uint16_t team, int points, int goals, int against, int wins, int draws, int losses) {
        TeamSortItem t(team);
        t.m_nPoints = points;
        t.m_nGoals = static_cast<uint16_t>(goals);
        t.m_nLoseGoals = static_cast<uint16_t>(against);
        t.m_nWin = static_cast<uint8_t>(wins);
        t.m_nDraw = static_cast<uint8_t>(draws);
        t.m_nLose = static_cast<uint8_t>(losses);
        return t;
    };
    // Each row differs from the common one in a single figure, and teams 17 and 12 are equal in
    // all of them, so only the id puts 12 first. Team 11 has the lowest id of the teams on 10
    // points but one defeat, and comes last: the id counts only after everything else.
    f.m_Table = {row(17, 10, 5, 5, 3, 1, 0), row(12, 10, 5, 5, 3, 1, 0), row(11, 10, 5, 5, 3, 1, 1),
                 row(13, 10, 5, 5, 3, 2, 0), row(14, 10, 5, 5, 4, 1, 0), row(15, 10, 6, 6, 3, 1, 0),
                 row(16, 10, 6, 5, 3, 1, 0), row(10, 11, 0, 9, 3, 2, 0)};
    f.SortTeamScore();
    std::vector<uint16_t> order;
    for (const TeamSortItem& t : f.GetTeamSorted()) order.push_back(t.m_nTeamID);
    // Points, goal difference, goals for, wins, draws, fewer losses, then the team id.
    EXPECT_EQ(order, (std::vector<uint16_t>{10, 16, 15, 14, 13, 12, 17, 11}));
    // Rankings count from 0, so sixth place is 5, and a team without a row gives -1.
    EXPECT_EQ(f.GetTeamRanking(12), 5);
    EXPECT_EQ(f.GetTeamRanking(99), -1);
}

TEST_F(RulerTest, TheUsersResultIsRecordedBySide) {
    OpenFriendly f;
    const uint16_t me = 3;
    StartFriendly(f, me, {10, 11, 12, 13, 14, 15, 16, 17});
    EXPECT_TRUE(f.IsHomeTeam());
    // A match is packed into one number with the home team in the low 16 bits and the away team
    // above them. The second form is equal here because the user already plays at home.
    EXPECT_EQ(f.GetCurMatch(), 3 | (10 << 16));
    EXPECT_EQ(f.GetCurHomeSwapMatch(), 3 | (10 << 16));
    // Handed over with the sides swapped, the goals still go to the team that scored them.
    MyMatchReport report;
    // The fixture is team 3 at home to team 10, but the report names 10 as the home team and says
    // 1:2. Recording has to match the teams by id, and the stored result must read 2:1.
    report.m_Result = MatchResult(10, me);
    report.m_Result.m_nHomeScore = 1;
    report.m_Result.m_nAwayScore = 2;
    _GoalRecord g;
    g.m_nScorer = me * 21 + 9;
    g.m_nAssister = me * 21 + 10;
    report.m_Statistics.m_AwayGoals = {g, g};
    _GoalRecord own;
    // This is the rival's goal. Its assister is left at the default, which counts as nobody.
    own.m_nScorer = 10 * 21 + 9;
    report.m_Statistics.m_HomeGoals = {own};
    ScriptedRandom r;
    r.Plan(700, 800, 700);  // the home goal first; it has no assister, so no draw for one
    for (int i = 0; i < 2; ++i) {
        // Each of the user's two goals takes the scorer's rating first and the assister's second.
        // The morale of the 21 players is drawn only after all goals.
        r.Plan(700, 800, 700);
        r.Plan(600, 700, 600);
    }
    PlanMorale(r, 21, 50);
    RecordMyMatch(f, report, false, true);
    MatchResult played = f.GetMyMatchResult(0);
    EXPECT_EQ(played.m_nHomeTeam, me);
    EXPECT_EQ(played.m_nHomeScore, 2);
    EXPECT_EQ(played.m_nAwayScore, 1);
    EXPECT_EQ(f.FindLine(me * 21 + 9)->m_nGoals, 2);
    EXPECT_EQ(f.FindLine(me * 21 + 10)->m_nAssists, 2);
    EXPECT_EQ(f.FindLine(10 * 21 + 9)->m_nGoals, 1);
    EXPECT_EQ(f.GetCurRound(), 1);
    EXPECT_EQ(f.GetMyResults().size(), 1u);
    // The recorded match has moved to the last round, because recording it also closed round 0.
    EXPECT_EQ(f.GetLastRoundMatchResults()[0], played);
}
