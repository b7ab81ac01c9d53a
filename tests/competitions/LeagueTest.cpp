// The league, the game's own league and the store's competitions: whole seasons, their saved state
// after every round, and stored states that are not sound.
#include <cstdlib>

#include "RulerFixture.h"
#include "game/ai/CupAndLeague/MyMatchReport.h"
#include "game/ai/CupAndLeague/SaveFileLayout.h"

using kvtest::ScriptedRandom;

// The first pass records the state after each round; the second replays the season from the save
// file and must match it byte for byte. Both passes seed once, before the draws of InitTournament,
// so a restart, load or save that took a random number would shift later results and break the
// match.
TEST_F(RulerTest, ALeagueSavedAndReloadedEveryRoundPlaysAsOneWithout) {
    // Straight through.
    Store().EnterTournament(CL_LEAGUE_ENGLAND);
    ASSERT_TRUE(Store().NewTournament());
    std::srand(11);
    Store().InitTournament(70);
    ASSERT_TRUE(Store().SaveTournament());
    IMatchRuler* straight = CTournament::GetCurTournament();
    // Twenty teams meet twice, home and away: 2 * (20 - 1) = 38 rounds.
    ASSERT_EQ(straight->GetTotalRound(), 38);
    std::vector<std::vector<uint8_t>> states;
    while (straight->GetCurRound() < straight->GetTotalRound()) {
        PlayRound(*straight);
        states.push_back(StateOf(*straight));
    }
    ASSERT_EQ(states.size(), 38u);
    EXPECT_TRUE(straight->IsGameOver());

    // Again, with the store started anew from the save file before every round.
    StartStore();
    Store().EnterTournament(CL_LEAGUE_ENGLAND);
    ASSERT_TRUE(Store().NewTournament());
    std::srand(11);
    Store().InitTournament(70);
    ASSERT_TRUE(Store().SaveTournament());
    for (size_t round = 0; round < states.size(); ++round) {
        StartStore();
        // A restarted store has to be told the competition again before HasSaved and
        // LoadTournament can be asked about it.
        Store().EnterTournament(CL_LEAGUE_ENGLAND);
        ASSERT_TRUE(Store().HasSaved());
        ASSERT_TRUE(Store().LoadTournament()) << "round " << round;
        IMatchRuler* r = CTournament::GetCurTournament();
        // states[round] was taken after round + 1 rounds, so the ruler loaded here must still
        // stand before that round.
        ASSERT_EQ(r->GetCurRound(), round);
        PlayRound(*r);
        ASSERT_EQ(StateOf(*r), states[round]) << "round " << round;
        // The next pass of the loop loads this save; without it the round check above would find
        // the ruler one round behind.
        ASSERT_TRUE(Store().SaveTournament());
    }
    // This ruler has come through all the reloads, so the totals below also show that nothing was
    // lost or counted twice on the way.
    IMatchRuler& end = *CTournament::GetCurTournament();
    // A whole season adds up: 38 games a team, 3 points a win, every goal for one team against another.
    int games = 0, points = 0, wins = 0, draws = 0, goals = 0, against = 0;
    for (const TeamSortItem& t : end.GetTeamSorted()) {
        EXPECT_EQ(t.Games(), 38);
        EXPECT_EQ(t.m_nPoints, 3 * t.m_nWin + t.m_nDraw);
        games += t.Games(), points += t.m_nPoints, wins += t.m_nWin, draws += t.m_nDraw;
        goals += t.m_nGoals, against += t.m_nLoseGoals;
    }
    // 20 teams * 38 games = 760, which is 380 matches counted once for each side.
    EXPECT_EQ(games, 760);
    EXPECT_EQ(goals, against);
    // A drawn match adds one to the rows of two teams, so the sum over the table must be even.
    EXPECT_EQ(draws % 2, 0);
    TeamSortItem mine = end.GetMyTeamItem();
    EXPECT_EQ(mine.m_nWin, 38) << "the user won every match";
    EXPECT_EQ(mine.m_nYellowCards, 38);
    EXPECT_EQ(end.GetRankingRound(70), 1);
    EXPECT_TRUE(end.IsWin());
    EXPECT_EQ(end.ChampionAward(), 2000);
    EXPECT_EQ(end.GetResultInfos().at(0).m_nKind, CL_LEAGUE_ENGLAND);
    EXPECT_EQ(end.GetGoldenBootPlayer(), CMatchRuler::GetSquad(70)[9]) << "two goals every match";
    EXPECT_EQ(end.GetMyResults().size(), 38u);
}

// Takes one sound save file, spoils a single byte per case and expects the load to be refused with
// no ruler left behind. The file cut short and the untouched file follow as the two ends of the
// check.
TEST_F(RulerTest, AStoredStateThatIsNotSoundIsRefused) {
    Store().EnterTournament(CL_LEAGUE_ENGLAND);
    ASSERT_TRUE(Store().NewTournament());
    std::srand(3);
    Store().InitTournament(70);
    PlayRound(*CTournament::GetCurTournament());
    ASSERT_TRUE(Store().SaveTournament());
    const std::vector<uint8_t> good = SaveBytes();
    const int slot = SaveFileLayout::RulerSlotOffset(CL_LEAGUE_ENGLAND);
    // Where the parts of the state lie: 11 bytes of head, the rounds, the table, the players, my morale.
    const int rounds = slot + 11, table = rounds + 4 + 38 * (4 + 10 * 8), players = table + 4 + 20 * 20;
    // Measured from the slot, a round takes 4 + 10 * 8 = 84 bytes, so the table starts at 11 + 4 +
    // 3192 = 3207, the players at 3207 + 4 + 400 = 3611 and my morale at 3611 + 4 + 5460 = 9075. A
    // change in a stored record's size must be followed here, or the cases spoil other bytes than
    // they name.
    const int morale = players + 4 + 420 * 13;
    // One byte to overwrite. Numbers are stored low byte first, so writing 1 to the second byte of
    // team 69 makes it 69 + 256 = 325, past the teams.
    struct Case {
        const char* what;
        int offset;
        uint8_t value;
    } cases[] = {
        {"another competition type", slot, CL_LEAGUE_ITALY},
        {"a round past the rounds", slot + 3, 99},
        {"my team past the teams", slot + 5, 0x01},
        {"a difficulty out of range", slot + 8, 9},
        {"a round count past the bound", rounds + 2, 0x10},
        {"a fixture's team past the teams", rounds + 8 + 1, 0x01},
        {"a fixture against itself", rounds + 8 + 2, 0x45},
        {"a table row of an unknown team", table + 4 + 1, 0x7F},
        {"a player id past the database", players + 4 + 1, 0x7F},
        {"a morale above 4", morale + 2, 9},
    };
    // Anchors the computed offsets to the real file. The case of a fixture against itself also
    // needs it: it writes 0x45, which is 69, as the away team.
    ASSERT_EQ(good[rounds + 8], 69) << "round 0 opens with 69 at home";
    for (const Case& c : cases) {
        // Each case starts from the sound bytes again, so a refusal can come from no other edit
        // than its own.
        std::vector<uint8_t> bad = good;
        bad[c.offset] = c.value;
        WriteHostFile(SavePath(), bad);
        StartStore();
        Store().EnterTournament(CL_LEAGUE_ENGLAND);
        // The new name lives only in memory, not in the file, so it would vanish if a refused load
        // had already replaced the teams.
        Store().RenameTeam(71, "Kept");
        EXPECT_FALSE(Store().LoadTournament()) << c.what;
        EXPECT_EQ(CTournament::GetCurTournament(), nullptr) << c.what;
        EXPECT_STREQ(Store().m_Teams[71].m_szCustomName, "Kept") << c.what << ": the database stays";
    }
    // Ends exactly where my morale begins: all the parts before it are whole, and the reader must
    // notice that the rest is absent.
    std::vector<uint8_t> cut(good.begin(), good.begin() + morale);
    WriteHostFile(SavePath(), cut);
    StartStore();
    Store().EnterTournament(CL_LEAGUE_ENGLAND);
    EXPECT_FALSE(Store().LoadTournament()) << "a state cut short";
    // The unedited bytes go through the same write, restart and load, which shows that the
    // refusals above came from the edits and not from the procedure.
    WriteHostFile(SavePath(), good);
    StartStore();
    Store().EnterTournament(CL_LEAGUE_ENGLAND);
    EXPECT_TRUE(Store().LoadTournament()) << "the sound file";
    EXPECT_EQ(CTournament::GetCurTournament()->GetCurRound(), 1);
}

TEST_F(RulerTest, TheStoreCreatesTheRulerOfEachType) {
    struct Case {
        CL_TYPE type;
        bool ruler;
    } cases[] = {{CL_WORLD_CUP, true},      {CL_CHAMPIONS_CUP, true}, {CL_AFRICA_CUP, true},
                 {CL_LEAGUE_ENGLAND, true}, {CL_LEAGUE_MIXED, true},  {CL_KV_LEAGUE, true},
                 {CL_MASTER_LEAGUE, true},  {CL_BECOME_LEGEND, true}, {CL_LEAGUE_CUP, false}};
    for (const Case& c : cases) {
        Store().EnterTournament(c.type);
        ASSERT_TRUE(Store().NewTournament());
        // NewTournament succeeds for CL_LEAGUE_CUP as well, yet leaves no current ruler, so
        // callers must not take its true result as proof of one.
        EXPECT_EQ(CTournament::GetCurTournament() != nullptr, c.ruler) << c.type;
    }
    // A national league plays its real season: the whole league by id.
    Store().EnterTournament(CL_LEAGUE_PORTUGAL);
    ASSERT_TRUE(Store().NewTournament());
    std::srand(1);
    Store().InitTournament(170);
    IMatchRuler& portugal = *CTournament::GetCurTournament();
    // 16 teams give 2 * 15 = 30 rounds.
    EXPECT_EQ(portugal.GetTotalRound(), 30);
    EXPECT_EQ(portugal.GetCurRoundMatchResults()[0], MatchResult(167, 168));
    EXPECT_EQ(portugal.GetTeamCount(), 16);
    EXPECT_EQ(portugal.GetTeamSorted().size(), 16u);
    // The league of national and special teams draws 19 others at random.
    Store().EnterTournament(CL_LEAGUE_MIXED);
    ASSERT_TRUE(Store().NewTournament());
    // No seed is set for this draw; the checks below hold whichever teams come out.
    Store().InitTournament(5);
    IMatchRuler& mixed = *CTournament::GetCurTournament();
    ASSERT_EQ(mixed.GetTeamCount(), 20);
    std::set<uint16_t> teams;
    for (const TeamSortItem& t : mixed.GetTeamSorted()) {
        EXPECT_LE(t.m_nTeamID, 68);
        teams.insert(t.m_nTeamID);
    }
    // The set drops duplicates, so 20 entries from 20 rows mean that no team was drawn twice.
    EXPECT_EQ(teams.size(), 20u);
    EXPECT_TRUE(teams.count(5));
    // Before the first result the table lists the teams by id.
    mixed.SortTeamScore();
    // A std::set is ordered, so its first and last elements are the lowest and highest ids, which
    // must head and close the table.
    EXPECT_EQ(mixed.GetTeamSorted().front().m_nTeamID, *teams.begin());
    EXPECT_EQ(mixed.GetTeamSorted().back().m_nTeamID, *teams.rbegin());
}

// Plays the computer's side of one round in a league of 20 and one of 12, then counts the cards
// twice, in the team rows and in the player lines. Both counts must give 44 yellows and 3 reds for
// 20 teams, 27 and 2 for 12.
TEST_F(RulerTest, ComputerCardsByTheLeaguesSize) {
    struct Case {
        int teams, yellows, reds;
        int champion, win, draw, goal, award;
    } cases[] = {{20, 4 * 3 + 8 * 4, 3, 2000, 50, 30, 20, 250}, {12, 1 * 3 + 6 * 4, 2, 1000, 30, 10, 10, 150}};
    for (const Case& c : cases) {
        std::vector<uint16_t> teams;
        // Ids run from 69 without a gap, up to 88 or 80, and my team is the first of them.
        for (int t = 0; t < c.teams; ++t) teams.push_back(static_cast<uint16_t>(69 + t));
        CLeagueRuler league;
        std::srand(5);
        league.InitTeams(teams, 69, CL_LEAGUE_ENGLAND);
        EXPECT_EQ(league.IsLeagueB(), c.teams == 12);
        // Moves on without a report of my match, which is why my own row must still show no yellow
        // card.
        league.GotoNextRound();
        int yellows = 0, reds = 0, lineYellows = 0, lineReds = 0;
        for (const TeamSortItem& t : league.GetTeamSorted()) yellows += t.m_nYellowCards, reds += t.m_nRedCards;
        for (const PlayerGoalAssist& l : league.GetPlayerSorted(SORT_AS_STORED))
            lineYellows += l.m_nYellowCards, lineReds += l.m_nRedCards;
        EXPECT_EQ(yellows, c.yellows) << c.teams;
        EXPECT_EQ(reds, c.reds) << c.teams;
        EXPECT_EQ(lineYellows, c.yellows) << c.teams << ": each booking on a distinct player";
        EXPECT_EQ(lineReds, c.reds) << c.teams;
        EXPECT_EQ(league.GetMyTeamItem().m_nYellowCards, 0) << "my team gets its cards from its match";
        EXPECT_EQ(league.ChampionAward(), c.champion);
        EXPECT_EQ(league.WinAward(), c.win);
        EXPECT_EQ(league.DrawAward(), c.draw);
        EXPECT_EQ(league.LoseAward(), 0);
        EXPECT_EQ(league.GoalAward(), c.goal);
        EXPECT_EQ(league.MVPAward(), c.award);
    }
}

namespace {

// A league standing at a round of a type: its weather depends on nothing else.
struct LeagueAt : CLeagueRuler {
    // Sets the two fields directly instead of calling InitTeams, so no teams or fixtures exist;
    // use it just for what follows from type and round.
    LeagueAt(CL_TYPE type, int round) {
        m_nType = static_cast<uint8_t>(type);
        m_nRound = round;
    }
};

}  // namespace

// Pins the limits of the draw x from both sides. In round 0 of CL_LEAGUE_ENGLAND, 69 gives weather
// 0, 70 and 94 give 1, and 95 gives 2. The same x can change its result with the round: for
// CL_LEAGUE_BRAZIL 69 gives 1 in round 12 but 0 in round 13.
TEST(LeagueWeather, ByTypeAndRound) {
    struct Case {
        CL_TYPE type;
        int round, x, weather;
    } cases[] = {
        {CL_LEAGUE_ENGLAND, 0, 69, 0},  {CL_LEAGUE_ENGLAND, 0, 70, 1},  {CL_LEAGUE_ENGLAND, 0, 94, 1},
        {CL_LEAGUE_ENGLAND, 0, 95, 2},  {CL_LEAGUE_ENGLAND, 13, 49, 0}, {CL_LEAGUE_ENGLAND, 13, 90, 2},
        {CL_LEAGUE_GERMANY, 23, 94, 1}, {CL_LEAGUE_GERMANY, 23, 95, 2}, {CL_LEAGUE_GERMANY, 22, 85, 2},
        {CL_LEAGUE_BRAZIL, 13, 69, 0},  {CL_LEAGUE_BRAZIL, 12, 69, 1},  {CL_LEAGUE_MIXED, 24, 94, 1},
        {CL_LEAGUE_MIXED, 20, 94, 2},   {CL_KV_LEAGUE, 0, 99, 0},
    };
    for (const Case& c : cases) {
        ScriptedRandom r;
        // CL_KV_LEAGUE gets no planned draw: its weather is expected to be 0 without one.
        if (c.type != CL_KV_LEAGUE) r.Plan(0, 99, c.x);
        EXPECT_EQ(LeagueAt(c.type, c.round).GetWeather(), c.weather) << c.type << " round " << c.round << " x " << c.x;
    }
    // The two draws are used up in order, one per call: 39 still gives 0 and 40 is the first value
    // to give 1.
    ScriptedRandom r({{0, 99, 39}, {0, 99, 40}});
    EXPECT_EQ(LeagueAt(CL_LEAGUE_ENGLAND, 0).GetDayNight(), 0);
    EXPECT_EQ(LeagueAt(CL_LEAGUE_ENGLAND, 0).GetDayNight(), 1);
}

// Checks the ladder from its draw through scoring and a reload to a change of club. The steps
// build on each other: three rounds are played before the save, and the change of club must leave
// just those untouched.
TEST_F(RulerTest, TheGamesOwnLeagueLadder) {
    Store().EnterTournament(CL_KV_LEAGUE);
    ASSERT_TRUE(Store().NewTournament());
    std::srand(9);
    const uint16_t me = 100;
    Store().InitTournament(me);
    CKVLeagueRuler& kv = *CTournament::GetKVLeague();
    EXPECT_TRUE(kv.GetAutoSave());
    EXPECT_EQ(kv.GetDifficult(), 4);
    EXPECT_EQ(kv.GetBallType(), 0);
    ASSERT_EQ(kv.GetTotalRound(), 180);
    // The strongest fifth of the other clubs: one in every block of five, each once.
    std::vector<uint16_t> clubs;
    for (uint16_t t = 69; t <= 248; ++t)
        if (t != me) clubs.push_back(t);
    // The sort is stable, so clubs of equal ability stay in id order and the cut after 36, a fifth
    // of 180 rounds, always falls at the same club.
    std::stable_sort(clubs.begin(), clubs.end(), CKVLeagueRuler::TeamAbilityComp);
    std::set<uint16_t> strong(clubs.begin(), clubs.begin() + 36), seenStrong;
    const std::vector<uint16_t> opponents = kv.GetMyOpponentList();
    ASSERT_EQ(opponents.size(), 180u);
    for (size_t i = 0; i < opponents.size(); ++i) {
        EXPECT_NE(opponents[i], me) << "never its own opponent";
        // Strong clubs must stand at 4, 9, 14 and so on up to 179, and nowhere else.
        EXPECT_EQ(strong.count(opponents[i]) == 1, i % 5 == 4) << i;
        if (i % 5 == 4) {
            // insert reports false for a club already seen. Uniqueness is asked just of the strong
            // clubs, as 69 to 248 without mine holds 179 clubs for 180 rounds.
            EXPECT_TRUE(seenStrong.insert(opponents[i]).second);
        }
        EXPECT_EQ(kv.GetRoundMatchResults(static_cast<int>(i))[0].m_nHomeTeam, me);
    }
    EXPECT_EQ(kv.GetMyMoraleEnergy().size(), 21u) << "sized to the squad";
    EXPECT_EQ(kv.GetTeamSorted().size(), 0u);

    // 5 for a win, 3 for a draw, and my goals; the sides' statistics stay with the league.
    struct Case {
        // 2-1 gives 5 + 2 = 7, 1-1 gives 3 + 1 = 4, and a 0-3 loss without a goal gives 0, so the
        // total reaches 11.
        int home, away, score;
    } cases[] = {{2, 1, 7}, {1, 1, 4}, {0, 3, 0}};
    int total = 0;
    for (const Case& c : cases) {
        MyMatchReport report;
        // Starts from the current fixture so that the report names the right two teams; just the
        // scores are then filled in.
        report.m_Result = kv.GetCurRoundMatchResults()[0];
        report.m_Result.m_nHomeScore = static_cast<uint16_t>(c.home);
        report.m_Result.m_nAwayScore = static_cast<uint16_t>(c.away);
        // The three matches report 1002, 1001 and 1000. The 1000 expected after the reload shows
        // that the last match's statistics replace the earlier ones rather than add to them.
        report.m_TeamStatistics[0].m_nPossessionTime = 1000u + c.home;
        RecordMyMatch(kv, report, false, true);
        total += c.score;
        EXPECT_EQ(kv.GetLeagueScore(), total);
    }
    ASSERT_TRUE(Store().SaveTournament());
    StartStore();
    Store().EnterTournament(CL_KV_LEAGUE);
    ASSERT_TRUE(Store().LoadTournament());
    CKVLeagueRuler& again = *CTournament::GetKVLeague();
    EXPECT_EQ(again.GetLeagueScore(), total);
    EXPECT_EQ(again.GetCurRound(), 3);
    EXPECT_EQ(again.GetTeamStatistics(0).m_nPossessionTime, 1000u);
    EXPECT_EQ(again.GetMyOpponentList(), opponents);

    // Playing on with a club met later: it never meets itself, the old club takes its place.
    uint16_t later = opponents[10];
    // Round 10 is still to be played, so its fixture of 100 against this club must turn round into
    // this club against 100.
    again.SetMyTeamId(later);
    EXPECT_EQ(again.GetMyTeamId(), later);
    EXPECT_EQ(again.GetRoundMatchResults(10)[0], MatchResult(later, me));
    EXPECT_EQ(again.GetRoundMatchResults(1)[0].m_nHomeTeam, me) << "played rounds stay";
    // Starts at 3, the first round not yet played, and runs to the end because a club can come up
    // more than once.
    for (int r = 3; r < 180; ++r) EXPECT_NE(again.GetRoundMatchResults(r)[0].m_nAwayTeam, later);
    // The morale list must now belong to the new club's squad, whose first player in the fixture
    // database has the id club * 21.
    EXPECT_EQ(again.GetMyMoraleEnergy().front().m_nPlayerID, later * 21);
}
