// Team groups, the type-to-group tables, the season calendars and the team picker's grid.
#include <gtest/gtest.h>

#include <map>

#include "game/ai/CupAndLeague/CLTypeTeamGroup.h"
#include "game/ai/CupAndLeague/Calendar.h"
#include "game/ai/CupAndLeague/MLTeamGroup.h"
#include "game/ai/CupAndLeague/TeamMatrix.h"

// Pins the fixed competition data by sample values: which team ids each group holds in the plain
// and the club career grouping, which pages of teams a competition type draws on, on which dates
// the two calendars place each round, and how the picker's grid moves over its rows. The tests
// share no state; each builds its own objects, and one calendar test walks a whole table date by
// date through RoundsByType. Many expected values sit at the edge of a range, so a table shifted
// by one team or one day shows up here.
TEST(TeamGroups, PlainAndClubCareerGroupings) {
    CTeamGroup plain;
    CMLTeamGroup career;
    EXPECT_EQ(plain.GetGroupStart(TEAMGROUP_GERMANY), 149);
    EXPECT_EQ(plain.GetGroupCount(TEAMGROUP_GERMANY), 18);
    EXPECT_EQ(plain.GetFlagIndex(TEAMGROUP_BRAZIL, 19), 222);
    EXPECT_EQ(career.GetGroupCount(TEAMGROUP_GERMANY), 20);
    EXPECT_EQ(career.GetFlagIndex(TEAMGROUP_GERMANY, 17), 166);
    // The plain group is the unbroken run 149 to 166, and index 17 still follows it (149 + 17 =
    // 166). Indexes 18 and 19 leave the run, so a career index can't be computed as start plus
    // index.
    EXPECT_EQ(career.GetFlagIndex(TEAMGROUP_GERMANY, 18), 229);
    EXPECT_EQ(career.GetFlagIndex(TEAMGROUP_GERMANY, 19), 234);
    EXPECT_EQ(career.GetFlagIndex(TEAMGROUP_PORTUGAL, 16), 224);
    EXPECT_EQ(career.GetFlagIndex(TEAMGROUP_PORTUGAL, 19), 236);
    EXPECT_EQ(career.GetFlagIndex(TEAMGROUP_PORTUGAL, 20), 0xFFFF) << "past the group";
    // Ids 223 to 245 are 23 clubs; two go to Germany and four to Portugal above, which leaves 17
    // here.
    EXPECT_EQ(career.GetGroupCount(TEAMGROUP_OTHER_CLUBS), 17);
    EXPECT_EQ(career.GetFlagIndex(TEAMGROUP_OTHER_CLUBS, 0), 223);
    EXPECT_EQ(career.GetFlagIndex(TEAMGROUP_OTHER_CLUBS, 16), 245);

    // Team 229 plays in the club career's German league, while its own league is the mixed one.
    EXPECT_EQ(GetTeamGroupFormId(229), TEAMGROUP_GERMANY);
    EXPECT_EQ(GetLeagueTypeFromeId(229), CL_LEAGUE_GERMANY);
    EXPECT_EQ(GetOriginLeagueTypeFromeId(229), CL_LEAGUE_MIXED);
    EXPECT_EQ(GetTeamGroupFormId(230), TEAMGROUP_OTHER_CLUBS);
    EXPECT_EQ(GetLeagueTypeFromeId(230), CL_LEAGUE_MIXED);
    EXPECT_EQ(GetOriginLeagueTypeFromeId(88), CL_LEAGUE_ENGLAND);
    EXPECT_EQ(GetOriginLeagueTypeFromeId(89), CL_LEAGUE_ITALY);
    EXPECT_EQ(GetOriginLeagueTypeFromeId(5), CL_LEAGUE_MIXED);

    std::set<uint16_t> euro = ITeamGroup::GetChampionEuroSet();
    EXPECT_EQ(euro.size(), 19u);
    EXPECT_FALSE(euro.count(240));
    EXPECT_FALSE(euro.count(243));
    EXPECT_TRUE(euro.count(244));
}

TEST(TeamGroups, CompetitionTypesDrawFromTheirGroups) {
    struct Case {
        CL_TYPE type;
        // The first team page and the number of pages. CL_BECOME_LEGEND takes all 14: 69 teams on
        // pages 0 to 4, 160 on pages 5 to 12 and 17 on the last, 246 together.
        int first, count;
        size_t teams;
    } cases[] = {
        {CL_WORLD_CUP, 0, 4, 60},       {CL_CHAMPIONS_CUP, 5, 6, 120}, {CL_EUROPE_CUP, 0, 1, 32},
        {CL_AFRICA_CUP, 3, 1, 10},      {CL_LEAGUE_ENGLAND, 5, 1, 20}, {CL_LEAGUE_GERMANY, 9, 1, 20},
        {CL_LEAGUE_BRAZIL, 12, 1, 20},  {CL_LEAGUE_MIXED, 0, 5, 69},   {CL_KV_LEAGUE, 5, 8, 160},
        {CL_BECOME_LEGEND, 0, 14, 246}, {CL_LEAGUE_CUP, 0, 0, 0},      {CL_NONE, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetCLTypeTeamPageStart(c.type), c.first) << c.type;
        EXPECT_EQ(GetCLTypeTeamPageCount(c.type), c.count) << c.type;
        EXPECT_EQ(GetCLTypeTeamSet(c.type).size(), c.teams) << c.type;
    }
    // Team 234 is in Germany only in the career grouping, so the type's set must be built from
    // that one.
    EXPECT_TRUE(GetCLTypeTeamSet(CL_LEAGUE_GERMANY).count(234));
    EXPECT_EQ(TeamGroup2LeagueType(TEAMGROUP_SPECIAL), -1);
    EXPECT_EQ(TeamGroup2LeagueType(TEAMGROUP_ENGLAND), CL_LEAGUE_ENGLAND);
    EXPECT_EQ(TeamGroup2LeagueType(TEAMGROUP_OTHER_CLUBS), CL_LEAGUE_MIXED);
}

namespace {

// Every round of each competition on a table, in calendar order.
std::map<int, std::vector<int>> RoundsByType(CCalendar& c) {
    std::map<int, std::vector<int>> rounds;
    MatchDate d(0, 0);
    for (;;) {
        // Tested before HasNext, so the last date of the season is counted too.
        if (c.HasMatch(d)) rounds[c.GetMatch(d)].push_back(c.GetLeagueRound(d));
        if (!d.HasNext()) break;
        d.Next();
    }
    return rounds;
}

}  // namespace

TEST(Calendar, EachCompetitionsRoundsComeInOrderOneADay) {
    struct Case {
        bool gradeB;
        // Rounds of a double round-robin: 2 x 19 for 20 clubs, 2 x 11 for 12.
        int league;
    } cases[] = {{false, 38}, {true, 22}};
    for (const Case& c : cases) {
        CCalendar cal;
        if (c.gradeB) cal.SetGradeB();
        EXPECT_EQ(cal.IsGradeB(), c.gradeB);
        std::map<int, std::vector<int>> rounds = RoundsByType(cal);
        // A date holds one competition, so counting rounds per type finds any clash.
        const int expected[5] = {c.league, 5, 13, 8, 7};
        for (int type = 0; type < 5; ++type) {
            // Stops the test before the next line could index past a list that is too short; a
            // kind with no dates gets an empty list here.
            ASSERT_EQ(rounds[type].size(), size_t(expected[type])) << "type " << type << " grade B " << c.gradeB;
            for (int r = 0; r < expected[type]; ++r) EXPECT_EQ(rounds[type][r], r) << "type " << type;
        }
    }
    CCalendar a, b;
    b.SetGradeB();
    EXPECT_TRUE(a.HasMatch(MatchDate(3, 1), CCalendar::LEAGUE));
    EXPECT_EQ(a.GetLeagueRound(MatchDate(3, 1)), 2);
    EXPECT_FALSE(b.HasMatch(3, CCalendar::DAY_1)) << "table B rests on week 3 day 1";
    EXPECT_EQ(b.GetMatch(MatchDate(3, 0)), CCalendar::LEAGUE_CUP);
    EXPECT_EQ(a.GetMatch(MatchDate(44, 1)), CCalendar::CHAMPIONS_CUP);
    EXPECT_EQ(a.GetLeagueRound(MatchDate(44, 1)), 12);
    EXPECT_EQ(a.GetMatch(MatchDate(51, 1)), CCalendar::CUP);
    EXPECT_EQ(a.GetMatch(MatchDate(52, 0)), CCalendar::NO_MATCH) << "past the season";
}

TEST(Calendar, MatchDatesStepDayByDay) {
    MatchDate d(10, 1);
    // A week has days 0 and 1, so day 1 is followed by day 0 of the next week.
    d.Next();
    EXPECT_EQ(d, MatchDate(11, 0));
    d.Next();
    EXPECT_EQ(d, MatchDate(11, 1));
    EXPECT_TRUE(MatchDate(51, 0).HasNext());
    EXPECT_FALSE(MatchDate(51, 1).HasNext());
    EXPECT_NE(MatchDate(5, 0), MatchDate(5, 1));
}

TEST(TeamMatrix, RowsByTypeAndWrapping) {
    CTeamMatrix cup(CL_WORLD_CUP);
    ASSERT_EQ(cup.GetRowCount(), 4);
    EXPECT_EQ(cup.GetColCount(), 32);
    EXPECT_EQ(cup.GetCurTeam(), 12) << "Europe starts at 12";
    EXPECT_EQ(cup.GetRowId(), 1045);
    cup.DecCol();
    EXPECT_EQ(cup.GetCurTeam(), 11) << "from the first column back to the last";
    EXPECT_EQ(cup.GetCurCol(), 32);
    cup.IncCol();
    EXPECT_EQ(cup.GetCurCol(), 1) << "from the last column to the first";
    cup.IncCol();
    cup.IncRow();
    EXPECT_EQ(cup.GetCurCol(), 1) << "a new row starts at its first column";
    EXPECT_EQ(cup.GetCurTeam(), 34);
    EXPECT_EQ(cup.GetRowTitle(0), TEAMGROUP_ASIA);
    // With an offset the row counts from 0: from index 1, two back is -1, which wraps to 3. The
    // call without an offset counts from 1 and gives 4 for that same row below.
    EXPECT_EQ(cup.GetCurRow(-2), 3) << "rows wrap";
    EXPECT_EQ(cup.GetCurIndex(-1), 33);
    cup.DecRow();
    cup.DecRow();
    EXPECT_EQ(cup.GetCurRow(), 4);
    EXPECT_EQ(cup.GetCurTeam(), 55);

    CTeamMatrix champions(CL_CHAMPIONS_CUP);
    ASSERT_EQ(champions.GetRowCount(), 7);
    for (int i = 0; i < 6; ++i) champions.IncRow();
    EXPECT_EQ(champions.GetRowId(), 1058);
    EXPECT_EQ(champions.GetColCount(), 19);
    EXPECT_EQ(champions.GetCurIndex(-1), 245);

    CTeamMatrix career(CL_MASTER_LEAGUE);
    ASSERT_EQ(career.GetRowCount(), 8);
    for (int i = 0; i < 4; ++i) career.IncRow();
    EXPECT_EQ(career.GetColCount(), 20) << "Germany with two more clubs";
    EXPECT_EQ(career.GetCurIndex(-1), 234);

    CTeamMatrix none(CL_LEAGUE_ENGLAND);
    EXPECT_EQ(none.GetRowCount(), 0);
    EXPECT_EQ(none.GetCurTeam(), 0xFFFF);
    // Moving in an empty grid must do nothing; a wrap by a count of 0 would divide by zero.
    none.IncRow();
    none.IncCol();
    EXPECT_EQ(none.GetColCount(), 0);
}
