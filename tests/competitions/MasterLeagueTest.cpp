// The club career: its start, the match days on the calendar, prize money, purchases and releases, the
// season's end with promotion and relegation, its records, and its state saved and reloaded.
#include <cstdlib>

#include "RulerFixture.h"
#include "game/ai/CupAndLeague/CLTypeTeamGroup.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/MasterLeague.h"
#include "game/ai/CupAndLeague/SaveFileLayout.h"

using DataBaseFormat::NO_ID;
using kvtest::ScriptedRandom;

namespace {

// The club career with its competitions and money in reach; its league is one whose table a test can
// set.
class OpenMasterLeague : public CMasterLeague {
public:
    OpenMasterLeague() { m_pLeague.reset(new OpenLeague()); }
    OpenLeague& League() { return static_cast<OpenLeague&>(*m_pLeague); }
    using CComposeMatchRuler::m_Date;
    using CMasterLeague::m_nBudget;
    using CMasterLeague::m_pLeagueCup;
    using CMasterLeague::m_YearRecords;
};

const uint16_t kMe = 150;  // a German club: ability 60 + 150 % 30 = 60 in the fixture database

// The hub's season's end: the clubs that change grade, then the table's decision.
int SeasonEnd(CMasterLeague& ml) {
    ml.GetUpDownGradeItems();
    int outcome = ml.GetGameRanked();
    if (outcome == CMasterLeague::RANKED_UP) {
        EXPECT_TRUE(ml.Upgrade());
    } else if (outcome == CMasterLeague::RANKED_DOWN) {
        EXPECT_TRUE(ml.Degrade());
    } else if (outcome == CMasterLeague::RANKED_SAME) {
        EXPECT_TRUE(ml.SameGrade());
    }
    return outcome;
}

// One press of the hub's next match day: my match won 2-0 (or lost 0-2), or the computer's round; at
// the season's end the table's decision. False at the season's end.
bool HubDay(CMasterLeague& ml, bool win) {
    if (ml.GoToNextMatchDay() == 0) {
        SeasonEnd(ml);
        return false;
    }
    if (!ml.HasMatch()) return true;
    if (ml.HasMyMatch())
        RecordMyMatch(ml, MyResult(ml, win ? 2 : 0, win ? 0 : 2), false, true);
    else
        ml.GotoNextRound();
    return true;
}

std::set<uint16_t> TableTeams(IMatchRuler& r) {
    std::set<uint16_t> teams;
    for (const TeamSortItem& row : r.GetTeamSorted()) teams.insert(row.m_nTeamID);
    return teams;
}

}  // namespace

class MasterLeagueTest : public RulerTest {
protected:
    // A new club career of my club as the store starts it, seeded.
    CMasterLeague& NewCareer(unsigned seed = 5, uint16_t me = kMe) {
        Store().EnterTournament(CL_MASTER_LEAGUE);
        EXPECT_TRUE(Store().NewTournament());
        std::srand(seed);
        Store().InitTournament(me);
        return *CTournament::GetMasterLeague();
    }
    // A career of my own class, started like the store's.
    void Start(OpenMasterLeague& ml, unsigned seed = 5) {
        std::srand(seed);
        ml.InitTeams(kMe, CL_MASTER_LEAGUE);
    }
    void SetPrice(uint16_t id, unsigned price) {
        DataBaseFormat::SetU16LE(Store().m_Players[id].m_Record.m_MarketValue, price);
    }
    void SetAbility(uint16_t team, int ability) {
        Store().m_Teams[team].m_Record.m_nRatings[0] = static_cast<uint8_t>(ability);
    }
    // The table in this order, first to last, with points that keep it so.
    static void StandTable(OpenLeague& league, const std::vector<uint16_t>& order) {
        league.m_Table.clear();
        for (size_t i = 0; i < order.size(); ++i) {
            TeamSortItem row(order[i]);
            row.m_nPoints = static_cast<int>(100 - 2 * i);
            league.m_Table.push_back(row);
        }
        league.m_nRound = static_cast<int>(league.m_Rounds.size());
    }
};

TEST_F(MasterLeagueTest, ACareerStartsInGradeBWithItsThreeCompetitions) {
    CMasterLeague& ml = NewCareer();
    EXPECT_EQ(ml.GetBudget(), 500);
    EXPECT_EQ(ml.GetSeason(), 0);
    EXPECT_TRUE(ml.IsGradeB());
    EXPECT_TRUE(ml.GetCalendar().IsGradeB());
    EXPECT_FALSE(ml.IsGameOver());
    EXPECT_EQ(ml.GetLeagueType(), CL_LEAGUE_GERMANY);
    // Grade B: my club and 11 clubs of the second division's list.
    std::set<uint16_t> gradeB = TableTeams(*ml.GetLeague()), list = GetTeamGroupSet(TEAMGROUP_OTHER_CLUBS);
    ASSERT_EQ(gradeB.size(), 12u);
    EXPECT_TRUE(gradeB.count(kMe));
    for (uint16_t t : gradeB) EXPECT_TRUE(t == kMe || list.count(t)) << t;
    EXPECT_EQ(ml.GetLeague()->GetTotalRound(), 22);
    EXPECT_EQ(ml.GetLeague()->GetCLType(), CL_LEAGUE_GERMANY);
    // The league cup: my league's 20 and 12 of the list, one of which plays grade A in my club's place.
    std::vector<uint16_t> cup = ml.GetLeagueCup()->GetEliminationTeams();
    std::set<uint16_t> cupTeams(cup.begin(), cup.end()), german = GetTeamGroupSet(TEAMGROUP_GERMANY);
    ASSERT_EQ(cupTeams.size(), 32u);
    int fromList = 0, aside = 0;
    for (uint16_t t : cupTeams) {
        EXPECT_TRUE(german.count(t) || list.count(t)) << t;
        fromList += list.count(t) ? 1 : 0;
        aside += list.count(t) && !gradeB.count(t) ? 1 : 0;
    }
    EXPECT_EQ(fromList, 12);
    EXPECT_EQ(aside, 1) << "the club whose place my club took";
    // The champions cup: four of the first six clubs of every league, without my club.
    CChampionRuler& champions = *ml.GetChampionsCup();
    std::set<uint16_t> clubs = TableTeams(champions);
    ASSERT_EQ(clubs.size(), 32u);
    EXPECT_FALSE(clubs.count(kMe));
    EXPECT_FALSE(ml.IsInChampionsCup());
    for (int g = TEAMGROUP_ENGLAND; g <= TEAMGROUP_BRAZIL; ++g) {
        std::set<uint16_t> group = GetTeamGroupSet(static_cast<TEAMGROUP_INDEX>(g));
        std::vector<uint16_t> firstSix;
        for (uint16_t t : group)
            if (t != kMe && firstSix.size() < 6) firstSix.push_back(t);
        int in = 0;
        for (uint16_t t : firstSix) in += clubs.count(t) ? 1 : 0;
        EXPECT_EQ(in, 4) << "group " << g;
    }
    // One record, of season 0 in grade B, and one season line a squad player.
    TeamSortItemEx record = ml.GetYearRecrods(0);
    EXPECT_EQ(record.m_nTeamID, kMe);
    EXPECT_EQ(record.m_bGradeB, 1);
    EXPECT_EQ(record.m_nLeagueType, CL_LEAGUE_GERMANY);
    EXPECT_EQ(record.m_nChampionRound, 255);
    EXPECT_TRUE(ml.GetYearRecrods(1).IsEmpty());
    EXPECT_EQ(ml.GetPlayerYearRecord(0).size(), 21u);
    EXPECT_EQ(CTournament::GetComposeRuler(), &ml);
    // A club outside the eight national leagues starts nothing.
    CMasterLeague other;
    other.InitTeams(230, CL_MASTER_LEAGUE);
    EXPECT_EQ(other.GetLeague()->GetTotalRound(), 0);
}

TEST_F(MasterLeagueTest, TheDaysOfTheCalendar) {
    CMasterLeague& ml = NewCareer();
    // Friendly and cup dates have no match in the club career.
    EXPECT_EQ(ml.GetCalendarType(MatchDate(6, 0)), CCalendar::NO_MATCH);
    EXPECT_EQ(ml.GetCalendarType(MatchDate(48, 1)), CCalendar::NO_MATCH);
    EXPECT_EQ(ml.GetCalendarType(MatchDate(3, 0)), CCalendar::LEAGUE_CUP);
    EXPECT_EQ(ml.GetCalendarType(MatchDate(8, 0)), CCalendar::CHAMPIONS_CUP);
    EXPECT_EQ(ml.GetCalendarType(MatchDate(3, 1)), CCalendar::NO_MATCH) << "calendar B";
    std::vector<CalendarItem> items = ml.GetCalendarItems();
    ASSERT_EQ(items.size(), 104u);
    EXPECT_EQ(items[2 * 1 + 1].m_nType, CCalendar::LEAGUE);
    EXPECT_EQ(items[2 * 1 + 1].m_nOpponent, ml.GetMyOpponentList()[0]);
    EXPECT_TRUE(items[2 * 1 + 1].m_Match.HasTeam(kMe));
    EXPECT_EQ(items[2 * 8].m_nType, CCalendar::CHAMPIONS_CUP);
    EXPECT_EQ(items[2 * 8].m_bInChampionsCup, 0);
    EXPECT_EQ(items[2 * 6].m_nType, CCalendar::NO_MATCH);

    // Week 1 day 0 has no match; the next day is my first league match, which the date waits for.
    EXPECT_EQ(ml.GoToNextMatchDay(), 1);
    EXPECT_EQ(ml.GetCurDate(), MatchDate(0, 1));
    EXPECT_FALSE(ml.HasMatch());
    EXPECT_EQ(ml.GoToNextMatchDay(), 1);
    EXPECT_EQ(ml.GoToNextMatchDay(), 1);
    EXPECT_EQ(ml.GetCurDate(), MatchDate(1, 1));
    ASSERT_TRUE(ml.HasMatch());
    ASSERT_TRUE(ml.HasMyMatch());
    EXPECT_EQ(ml.GetCurTypeRuler(), ml.GetLeague());
    EXPECT_EQ(ml.GetCurRound(), 0);
    EXPECT_EQ(ml.GoToNextMatchDay(), 1);
    EXPECT_EQ(ml.GetCurDate(), MatchDate(1, 1)) << "my match is not played yet";
    RecordMyMatch(ml, MyResult(ml, 1, 0), false, true);
    EXPECT_EQ(ml.GetLeague()->GetCurRound(), 1);
    EXPECT_EQ(ml.GoToNextMatchDay(), 1);
    EXPECT_EQ(ml.GetCurDate(), MatchDate(2, 0));
    // A champions-cup day without my club: the day waits for the computer's round too.
    while (ml.GetCurDate() != MatchDate(7, 1)) HubDay(ml, true);
    EXPECT_EQ(ml.GoToNextMatchDay(), 1);
    ASSERT_EQ(ml.GetCurMatchType(), CCalendar::CHAMPIONS_CUP);
    EXPECT_TRUE(ml.HasMatch());
    EXPECT_FALSE(ml.HasMyMatch());
    EXPECT_EQ(ml.GoToNextMatchDay(), 1);
    EXPECT_EQ(ml.GetCurDate(), MatchDate(8, 0));
    ml.GotoNextRound();
    EXPECT_EQ(ml.GetChampionsCup()->GetCurRound(), 1);
    // The season runs to its last day; then there is no day left.
    while (HubDay(ml, true)) {
    }
    EXPECT_EQ(ml.GetSeason(), 1) << "the season's end started the next";
    EXPECT_EQ(ml.GetYearRecrods(0).m_nWin, 22 + 5) << "every league and league-cup match won";
    EXPECT_EQ(ml.GetYearRecrods(0).m_nLeagueCupRound, 5) << "the league cup won";
    EXPECT_EQ(ml.GetYearRecrods(0).m_nLeagueRank, 1);
}

TEST_F(MasterLeagueTest, PrizeMoneyAtHomeAndAwayAndTheSeasonRecord) {
    // Money for my result in each competition: a win or a draw pays its award, every goal 100 at home
    // and the competition's goal money away; a loss pays only the goals.
    struct Case {
        const char* what;
        bool gradeA;
        CCalendar::MATCH_TYPE type;
        bool home;
        int mine, theirs, money;
    } cases[] = {
        {"league of 20, home win", true, CCalendar::LEAGUE, true, 2, 0, 50 + 200},
        {"league of 20, away win", true, CCalendar::LEAGUE, false, 2, 0, 50 + 40},
        {"league of 20, home draw", true, CCalendar::LEAGUE, true, 1, 1, 30 + 100},
        {"league of 20, away loss", true, CCalendar::LEAGUE, false, 1, 3, 20},
        {"league B, home win", false, CCalendar::LEAGUE, true, 3, 1, 30 + 300},
        {"league B, away draw", false, CCalendar::LEAGUE, false, 2, 2, 10 + 20},
        {"league cup, home win", false, CCalendar::LEAGUE_CUP, true, 2, 1, 40 + 200},
        {"league cup, away win", false, CCalendar::LEAGUE_CUP, false, 1, 0, 40 + 15},
        {"league cup, away loss", false, CCalendar::LEAGUE_CUP, false, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenMasterLeague ml;
        Start(ml);
        // My club first (at home) or second (away) of round 0.
        std::vector<uint16_t> teams = c.gradeA ? TeamRange(149, 20) : TeamRange(223, 12);
        teams.erase(std::find(teams.begin(), teams.end(), c.gradeA ? kMe : 223));
        teams.insert(teams.begin() + (c.home ? 0 : 1), kMe);
        if (c.type == CCalendar::LEAGUE) {
            ml.GetLeague()->InitTeams(teams, kMe, CL_LEAGUE_GERMANY);
            ml.SetGradeB(!c.gradeA);
            ml.m_Date = MatchDate(1, 1);
        } else {
            std::vector<uint16_t> cup = TeamRange(140, 32);
            cup.erase(std::find(cup.begin(), cup.end(), kMe));
            cup.insert(cup.begin() + (c.home ? 0 : 1), kMe);
            ml.m_pLeagueCup->InitTeams(cup, kMe, CL_LEAGUE_CUP);
            ml.m_Date = MatchDate(3, 0);
        }
        ASSERT_EQ(ml.GetCurMatchType(), c.type);
        ASSERT_TRUE(ml.HasMyMatch());
        ASSERT_EQ(ml.IsHomeTeam(), c.home);
        RecordMyMatch(ml, MyResult(ml, c.mine, c.theirs), false, true);
        EXPECT_EQ(ml.GetBudget(), 500 + c.money);
        // Home or away, the season record counts the result and the goals.
        TeamSortItemEx record = ml.GetYearRecrods(0);
        EXPECT_EQ(record.m_nWin, c.mine > c.theirs ? 1 : 0);
        EXPECT_EQ(record.m_nDraw, c.mine == c.theirs ? 1 : 0);
        EXPECT_EQ(record.m_nLose, c.mine < c.theirs ? 1 : 0);
        EXPECT_EQ(record.m_nGoals, c.mine);
        EXPECT_EQ(record.m_nLoseGoals, c.theirs);
        EXPECT_EQ(record.GetWinRate(), c.mine > c.theirs ? 10000 : 0);
        // My season lines: the slot-9 player's goals, the slot-10 player's assists, the ratings.
        std::vector<uint16_t> squad = CMatchRuler::GetSquad(kMe);
        for (const PlayerGoalAssist& l : ml.GetPlayerYearRecord(0)) {
            EXPECT_EQ(l.m_nGoals, l.m_nPlayerID == squad[9] ? c.mine : 0);
            EXPECT_EQ(l.m_nAssists, l.m_nPlayerID == squad[10] ? c.mine : 0);
            EXPECT_EQ(l.m_nScore, 700);
        }
        EXPECT_EQ(ml.GetRatedMatchCount(), 1);
    }
}

TEST_F(MasterLeagueTest, PurchasesAndReleases) {
    OpenMasterLeague ml;
    Start(ml);
    const uint16_t bench = static_cast<uint16_t>(kMe * 21 + 15), star = 70 * 21 + 3, cheap = 71 * 21 + 4;
    SetPrice(bench, 301);
    SetPrice(star, 700);
    SetPrice(cheap, 40);
    std::vector<uint16_t> squad = CMatchRuler::GetSquad(kMe);

    // A release costs half the price, rounded down; the player becomes a free agent.
    EXPECT_TRUE(ml.ReleasePlayer(bench));
    EXPECT_EQ(ml.GetBudget(), 500 - 150);
    EXPECT_TRUE(Store().IsFreeAgent(bench));
    EXPECT_FALSE(ml.ReleasePlayer(bench)) << "no longer mine";
    EXPECT_FALSE(ml.ReleasePlayer(star)) << "not mine";
    EXPECT_EQ(ml.GetBudget(), 350) << "a refused release costs nothing";

    // The pending list: its prices, the money left, and what it refuses.
    EXPECT_TRUE(ml.AddTodoTransfer(star));
    EXPECT_TRUE(ml.AddTodoTransfer(cheap));
    EXPECT_TRUE(ml.AddTodoTransfer(bench)) << "a free agent can be bought";
    EXPECT_FALSE(ml.AddTodoTransfer(star)) << "already pending";
    EXPECT_FALSE(ml.AddTodoTransfer(squad[2])) << "my own player";
    EXPECT_FALSE(ml.AddTodoTransfer(DataBaseFormat::HERO_ID));
    EXPECT_EQ(ml.GetUsedMoney(), 700 + 40 + 301);
    EXPECT_EQ(ml.GetLeftMoney(), 350 - 1041);
    EXPECT_TRUE(ml.IsInTodoTransfer(cheap));

    // My club's ability is 60: a draw of 61 fails and costs nothing, 60 succeeds and costs the price even
    // into debt, and a free agent comes from the list once.
    {
        ScriptedRandom r({{0, 100, 60}, {0, 100, 61}, {0, 100, 0}});
        r.AllowMore();  // the newcomers' morale in the three competitions
        ml.DoTransfer();
    }
    std::vector<CMasterLeague::TransferItem> results = ml.GetTransferResults();
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].m_nPlayerID, star);
    EXPECT_EQ(results[0].m_bSuccess, 1);
    EXPECT_EQ(results[1].m_bSuccess, 0);
    EXPECT_EQ(results[2].m_bSuccess, 1);
    EXPECT_EQ(ml.GetBudget(), 350 - 700 - 301);
    EXPECT_TRUE(ml.GetTodoTransfers().empty());
    EXPECT_EQ(Store().GetPlayerCurTeamID(star), kMe);
    EXPECT_EQ(Store().GetPlayerCurTeamID(cheap), 71);
    EXPECT_EQ(Store().GetPlayerCurTeamID(bench), kMe);
    EXPECT_FALSE(Store().IsFreeAgent(bench));
    EXPECT_EQ(Store().m_Players[bench].m_nTeamID, kMe);
    ExpectSquadsWhole(Store());
    // The competitions and my season lines follow the squad: the newcomer has a line everywhere.
    for (CCalendar::MATCH_TYPE t : CMasterLeague::CLUB_COMPETITIONS) {
        std::vector<MoraleEnergy> morale = ml.GetTypeRuler(t)->GetMyMoraleEnergy();
        EXPECT_EQ(morale.size(), 22u) << t;
        EXPECT_TRUE(
            std::any_of(morale.begin(), morale.end(), [&](const MoraleEnergy& m) { return m.m_nPlayerID == star; }));
    }
    EXPECT_EQ(ml.GetPlayerYearRecord(0).size(), 22u);
    // Without pending players nothing is drawn.
    {
        ScriptedRandom none;
        ml.DoTransfer();
    }
    EXPECT_EQ(ml.GetTransferResults().size(), 3u);

    // A purchase the store refuses (the selling club at 16, or my squad full) reports failure and
    // costs nothing, however the chance fell.
    Store().m_Teams[72].m_nSquadCount = 16;
    ASSERT_TRUE(ml.AddTodoTransfer(72 * 21 + 1));
    int budget = ml.GetBudget();
    {
        ScriptedRandom r({{0, 100, 0}});
        ml.DoTransfer();
    }
    EXPECT_EQ(ml.GetTransferResults().at(0).m_bSuccess, 0);
    EXPECT_EQ(ml.GetBudget(), budget);
    EXPECT_EQ(Store().GetPlayerCurTeamID(72 * 21 + 1), 72);
    Store().m_Teams[72].m_nSquadCount = 21;
    ExpectSquadsWhole(Store());

    // The list is full when squad and list fill 26 places, or at ten names.
    for (uint16_t p = 80 * 21; ml.GetTodoTransfers().size() < 4; ++p) ASSERT_TRUE(ml.AddTodoTransfer(p));
    EXPECT_TRUE(ml.IsTodoTransferTeamFull()) << "22 + 4";
    EXPECT_FALSE(ml.AddTodoTransfer(81 * 21));
    // A squad of 16 releases nobody.
    OpenMasterLeague small;
    Start(small);
    while (CDataBase::GetTeamPlayerCount(kMe) > 16)
        ASSERT_TRUE(small.ReleasePlayer(CMatchRuler::GetSquad(kMe)[CDataBase::GetTeamPlayerCount(kMe) - 1]));
    EXPECT_FALSE(small.ReleasePlayer(CMatchRuler::GetSquad(kMe)[3]));
    ExpectSquadsWhole(Store());
}

TEST_F(MasterLeagueTest, AReleasedPlayerLeavesEveryCompetitionAtOnce) {
    OpenMasterLeague ml;
    Start(ml);
    std::vector<uint16_t> squad = CMatchRuler::GetSquad(kMe);
    // A bench player and a starter, before any purchase day; no draw is taken.
    {
        ScriptedRandom none;
        ASSERT_TRUE(ml.ReleasePlayer(squad[15]));
        ASSERT_TRUE(ml.ReleasePlayer(squad[6]));
    }
    ExpectSquadsWhole(Store());
    auto released = [&](uint16_t id) { return id == squad[15] || id == squad[6]; };
    for (CCalendar::MATCH_TYPE t : CMasterLeague::CLUB_COMPETITIONS) {
        std::vector<MoraleEnergy> morale = ml.GetTypeRuler(t)->GetMyMoraleEnergy();
        std::vector<PlayerCardsInjuryInfo> cards = ml.GetTypeRuler(t)->GetMyPlayerCardsInjurInfo();
        EXPECT_EQ(morale.size(), 19u) << t;
        EXPECT_EQ(cards.size(), 19u) << t;
        EXPECT_TRUE(
            std::none_of(morale.begin(), morale.end(), [&](const MoraleEnergy& m) { return released(m.m_nPlayerID); }));
        EXPECT_TRUE(std::none_of(cards.begin(), cards.end(),
                                 [&](const PlayerCardsInjuryInfo& c) { return released(c.m_nPlayerID); }));
    }
    std::vector<PlayerGoalAssist> lines = ml.GetPlayerYearRecord(0);
    EXPECT_EQ(lines.size(), 19u);
    EXPECT_TRUE(
        std::none_of(lines.begin(), lines.end(), [&](const PlayerGoalAssist& l) { return released(l.m_nPlayerID); }));
    // The bench player who took the starter's slot keeps his morale.
    uint16_t moved = CMatchRuler::GetSquad(kMe)[6];
    std::vector<MoraleEnergy> morale = ml.GetTypeRuler(CCalendar::LEAGUE)->GetMyMoraleEnergy();
    EXPECT_TRUE(
        std::any_of(morale.begin(), morale.end(), [&](const MoraleEnergy& m) { return m.m_nPlayerID == moved; }));
}

TEST_F(MasterLeagueTest, TheTableDecidesTheSeasonsEnd) {
    // My place (from 1) in grade B or A, and what follows.
    struct Case {
        bool gradeB;
        int place, outcome;
    } cases[] = {
        {true, 1, CMasterLeague::RANKED_UP},     {true, 2, CMasterLeague::RANKED_UP},
        {true, 3, CMasterLeague::RANKED_SAME},   {true, 10, CMasterLeague::RANKED_SAME},
        {true, 11, CMasterLeague::RANKED_OVER},  {true, 12, CMasterLeague::RANKED_OVER},
        {false, 1, CMasterLeague::RANKED_SAME},  {false, 18, CMasterLeague::RANKED_SAME},
        {false, 19, CMasterLeague::RANKED_DOWN}, {false, 20, CMasterLeague::RANKED_DOWN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.gradeB ? "grade B, place " : "grade A, place ") << c.place);
        OpenMasterLeague ml;
        Start(ml);
        if (!c.gradeB) {
            // Grade A as a promotion leaves it: the league cup's clubs that are not in grade B, with mine.
            std::vector<uint16_t> a;
            std::set<uint16_t> b = TableTeams(ml.League());
            for (uint16_t t : ml.GetLeagueCup()->GetEliminationTeams())
                if (!b.count(t) || t == kMe) a.push_back(t);
            // My club's place in grade A is taken from the other grade's club it swapped with.
            std::set<uint16_t> list = GetTeamGroupSet(TEAMGROUP_OTHER_CLUBS);
            a.erase(std::find_if(a.begin(), a.end(), [&](uint16_t t) { return list.count(t) > 0; }));
            ASSERT_EQ(a.size(), 20u);
            ml.GetLeague()->InitTeams(a, kMe, CL_LEAGUE_GERMANY);
            ml.SetGradeB(false);
        }
        std::vector<uint16_t> order;
        for (const TeamSortItem& row : ml.League().GetTeamSorted())
            if (row.m_nTeamID != kMe) order.push_back(row.m_nTeamID);
        order.insert(order.begin() + (c.place - 1), kMe);
        StandTable(ml.League(), order);
        EXPECT_EQ(ml.GetGameRanked(), c.outcome);
        EXPECT_EQ(ml.IsGameOver(), c.outcome == CMasterLeague::RANKED_OVER);
        // Only the decided change starts the next season.
        bool (CMasterLeague::*changes[3])() = {&CMasterLeague::Upgrade, &CMasterLeague::Degrade,
                                               &CMasterLeague::SameGrade};
        for (int k = 0; k < 3; ++k)
            if (k != c.outcome) {
                EXPECT_FALSE((ml.*changes[k])()) << k;
            }
        if (c.outcome != CMasterLeague::RANKED_OVER) {
            EXPECT_TRUE((ml.*changes[c.outcome])());
        }
        EXPECT_EQ(ml.GetSeason(), c.outcome == CMasterLeague::RANKED_OVER ? 0 : 1);
        EXPECT_EQ(ml.IsGradeB(), c.outcome == CMasterLeague::RANKED_UP     ? false
                                 : c.outcome == CMasterLeague::RANKED_DOWN ? true
                                                                           : c.gradeB);
    }
}

TEST_F(MasterLeagueTest, ClubsChangeGradesAtTheSeasonsEnd) {
    OpenMasterLeague ml;
    Start(ml);
    std::vector<uint16_t> cupBefore = ml.GetLeagueCup()->GetEliminationTeams();
    std::set<uint16_t> gradeB = TableTeams(ml.League()), all(cupBefore.begin(), cupBefore.end());
    std::vector<uint16_t> order(gradeB.begin(), gradeB.end());
    order.erase(std::find(order.begin(), order.end(), kMe));
    order.insert(order.begin() + 1, kMe);  // second: promoted
    StandTable(ml.League(), order);
    std::vector<CMasterLeague::GradeItem> items = ml.GetUpDownGradeItems();
    ASSERT_EQ(items.size(), 4u);
    // Grade A is invented: two of its weakest six go down with 27-32 and 22-26 points; my table's first
    // two go up with theirs.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(all.count(items[i].m_nTeamID) && !gradeB.count(items[i].m_nTeamID));
        EXPECT_GE(items[i].m_nPoints, i == 0 ? 27 : 22);
        EXPECT_LE(items[i].m_nPoints, i == 0 ? 32 : 26);
    }
    EXPECT_EQ(items[2].m_nTeamID, order[0]);
    EXPECT_EQ(items[2].m_nPoints, 100);
    EXPECT_EQ(items[3].m_nTeamID, kMe);
    EXPECT_EQ(ml.GetUpDownGradeItems()[0].m_nTeamID, items[0].m_nTeamID) << "drawn once a season";
    std::set<uint16_t> gradeA;
    for (uint16_t t : all)
        if (!gradeB.count(t)) gradeA.insert(t);

    ASSERT_EQ(ml.GetGameRanked(), CMasterLeague::RANKED_UP);
    ASSERT_TRUE(ml.Upgrade());
    // Next season: grade A without the two that went down, with the two that came up; the league cup
    // keeps all 32; calendar A; a new record in grade A; the date back to its start.
    std::set<uint16_t> expected = gradeA;
    expected.erase(items[0].m_nTeamID);
    expected.erase(items[1].m_nTeamID);
    expected.insert({items[2].m_nTeamID, items[3].m_nTeamID});
    EXPECT_EQ(TableTeams(ml.League()), expected);
    EXPECT_EQ(ml.GetLeague()->GetTotalRound(), 38);
    std::vector<uint16_t> cupAfter = ml.GetLeagueCup()->GetEliminationTeams();
    EXPECT_EQ(std::set<uint16_t>(cupAfter.begin(), cupAfter.end()), all);
    EXPECT_FALSE(ml.IsGradeB());
    EXPECT_FALSE(ml.GetCalendar().IsGradeB());
    EXPECT_EQ(ml.GetSeason(), 1);
    EXPECT_EQ(ml.GetCurDate(), MatchDate());
    EXPECT_EQ(ml.GetYearRecrods(1).m_bGradeB, 0);
    EXPECT_EQ(ml.GetYearRecrods(0).m_bGradeB, 1);
    EXPECT_FALSE(ml.IsInChampionsCup()) << "a grade-B season sends nobody";

    // A grade-A season among the first four sends my club into the champions cup.
    order.assign(expected.begin(), expected.end());
    order.erase(std::find(order.begin(), order.end(), kMe));
    order.insert(order.begin() + 3, kMe);
    StandTable(ml.League(), order);
    ASSERT_EQ(ml.GetGameRanked(), CMasterLeague::RANKED_SAME);
    ASSERT_TRUE(ml.SameGrade());
    EXPECT_TRUE(ml.IsInChampionsCup());
    std::set<uint16_t> champions = TableTeams(*ml.GetChampionsCup());
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(champions.count(order[i])) << "the first four of my league";
    EXPECT_NE(ml.GetYearRecrods(2).m_nChampionRound, 255);
    EXPECT_EQ(ml.GetCalendarItems()[2 * 8].m_bInChampionsCup, 1);

    // Relegated: grade B next season, with my club.
    order.clear();
    for (const TeamSortItem& row : ml.League().GetTeamSorted())
        if (row.m_nTeamID != kMe) order.push_back(row.m_nTeamID);
    order.push_back(kMe);
    StandTable(ml.League(), order);
    ASSERT_EQ(ml.GetGameRanked(), CMasterLeague::RANKED_DOWN);
    ASSERT_TRUE(ml.Degrade());
    EXPECT_TRUE(ml.IsGradeB());
    EXPECT_EQ(ml.GetLeague()->GetTotalRound(), 22);
    EXPECT_EQ(TableTeams(ml.League()).size(), 12u);
    EXPECT_TRUE(TableTeams(ml.League()).count(kMe));
    EXPECT_FALSE(ml.IsInChampionsCup());
}

TEST_F(MasterLeagueTest, TheCareerEndsAfterItsTwentiethSeason) {
    OpenMasterLeague ml;
    Start(ml);
    for (int season = 1; season < CMasterLeague::SEASONS; ++season) {
        ml.InitNextYear();
        ASSERT_EQ(ml.GetSeason(), season);
    }
    EXPECT_EQ(ml.m_YearRecords.size(), 20u);
    // Wherever the table puts my club, the twentieth season is the last; no twenty-first starts.
    EXPECT_EQ(ml.GetGameRanked(), CMasterLeague::RANKED_OVER);
    EXPECT_TRUE(ml.IsGameOver());
    ml.InitNextYear();
    EXPECT_FALSE(ml.SameGrade());
    EXPECT_EQ(ml.GetSeason(), 19);
    EXPECT_EQ(ml.m_YearRecords.size(), 20u);
    EXPECT_EQ(ml.GetYearRecrods(0).m_nTeamID, kMe) << "the first season's record is kept";
    EXPECT_TRUE(ml.GetYearRecrods(20).IsEmpty());
    EXPECT_TRUE(ml.GetPlayerYearRecord(20).empty());
}

TEST_F(MasterLeagueTest, WeatherAndTimeOfDayByTheDaysCompetitionAndWeek) {
    // My German club: league and league-cup days (70, 25) before week 17, then (60, 25), and (60, 35) after
    // week 29; champions-cup days (70, 25), (60, 30), (60, 35). Weeks from 0.
    struct Case {
        int week, day, x, weather;
    } cases[] = {
        {16, 1, 69, 0}, {16, 1, 70, 1}, {16, 1, 94, 1}, {16, 1, 95, 2},  // league
        {17, 1, 59, 0}, {17, 1, 60, 1}, {17, 1, 84, 1}, {17, 1, 85, 2},  //
        {29, 1, 84, 1}, {29, 1, 85, 2}, {32, 1, 94, 1}, {32, 1, 95, 2},  //
        {3, 0, 94, 1},  {3, 0, 95, 2},                                   // league cup
        {8, 0, 94, 1},  {17, 0, 89, 1}, {17, 0, 90, 2}, {33, 0, 94, 1},  // champions cup
        {6, 0, 99, 0},                                                   // a friendly date: no match
    };
    OpenMasterLeague ml;
    Start(ml);
    ml.SetGradeB(false);
    for (const Case& c : cases) {
        ml.m_Date = MatchDate(c.week, c.day);
        ScriptedRandom r;
        if (ml.GetCurMatchType() != CCalendar::NO_MATCH) r.Plan(0, 99, c.x);
        EXPECT_EQ(ml.GetWeather(), c.weather) << "week " << c.week << " day " << c.day << " x " << c.x;
    }
    // Night: above 40 in 100 on league days, above 5 on cup days.
    struct Night {
        int week, day, x, night;
    } nights[] = {{16, 1, 39, 0}, {16, 1, 40, 1}, {3, 0, 4, 0}, {3, 0, 5, 1}, {8, 0, 5, 1}};
    for (const Night& n : nights) {
        ml.m_Date = MatchDate(n.week, n.day);
        ScriptedRandom r({{0, 99, n.x}});
        EXPECT_EQ(ml.GetDayNight(), n.night) << "week " << n.week << " x " << n.x;
    }
}

TEST_F(MasterLeagueTest, TwoSeasonsSavedAndReloadedEveryDayPlayAsOneWithout) {
    // Season 0 won throughout (promotion), season 1 lost throughout (relegation); a purchase and a
    // release now and then. The same days with the store started anew from the save file before each.
    // Every 29 days: my last player released, a player of another club and the first free agent bought.
    auto transfers = [this](CMasterLeague& ml, int day) {
        if (day % 29 != 7) return;
        int count = CDataBase::GetTeamPlayerCount(kMe);
        if (count > 17) ml.ReleasePlayer(CMatchRuler::GetSquad(kMe)[count - 1]);
        ml.AddTodoTransfer(static_cast<uint16_t>((90 + day % 40) * 21 + 4));
        if (!Store().GetFreeAgents().empty()) ml.AddTodoTransfer(Store().GetFreeAgents().back());
    };
    const unsigned seed = 21;
    CMasterLeague& straight = NewCareer(seed);
    ASSERT_TRUE(Store().SaveTournament());
    std::vector<std::vector<uint8_t>> states;
    std::vector<int> outcomes;
    for (int day = 0; straight.GetSeason() < 2; ++day) {
        transfers(straight, day);
        int season = straight.GetSeason();
        HubDay(straight, season == 0);
        if (straight.GetSeason() != season) outcomes.push_back(straight.IsGradeB() ? 1 : 0);
        states.push_back(StateOf(straight));
    }
    EXPECT_EQ(outcomes, (std::vector<int>{0, 1})) << "promoted, then relegated";
    EXPECT_EQ(straight.GetYearRecrods(0).m_nLeagueRank, 1);
    EXPECT_EQ(straight.GetYearRecrods(1).m_nLeagueRank, 20);
    EXPECT_EQ(straight.GetYearRecrods(1).m_nLose, 38 + 1) << "every league match and the league cup's first";
    ExpectSquadsWhole(Store());
    std::vector<std::vector<uint16_t>> squads = Store().m_TeamPlayers;
    std::vector<uint16_t> freeAgents = Store().GetFreeAgents();

    StartStore();
    CMasterLeague* ml = &NewCareer(seed);
    ASSERT_TRUE(Store().SaveTournament());
    for (size_t day = 0; day < states.size(); ++day) {
        StartStore();
        Store().EnterTournament(CL_MASTER_LEAGUE);
        ASSERT_TRUE(Store().LoadTournament()) << "day " << day;
        ml = CTournament::GetMasterLeague();
        ASSERT_NE(ml, nullptr);
        transfers(*ml, static_cast<int>(day));
        HubDay(*ml, ml->GetSeason() == 0);
        ASSERT_EQ(StateOf(*ml), states[day]) << "day " << day;
        ASSERT_TRUE(Store().SaveTournament());
    }
    EXPECT_EQ(Store().m_TeamPlayers, squads);
    EXPECT_EQ(Store().GetFreeAgents(), freeAgents);
    ExpectSquadsWhole(Store());
}

TEST_F(MasterLeagueTest, AStoredCareerIsCheckedBeforeUse) {
    CMasterLeague& ml = NewCareer();
    for (int i = 0; i < 12; ++i) HubDay(ml, true);
    ASSERT_TRUE(ml.AddTodoTransfer(70 * 21 + 2));
    const std::vector<uint8_t> good = StateOf(ml);
    {
        CMasterLeague copy;
        ASSERT_TRUE(LoadState(copy, good));
        EXPECT_EQ(StateOf(copy), good);
        EXPECT_EQ(copy.GetCurDate(), ml.GetCurDate());
        EXPECT_EQ(copy.GetTodoTransfers(), ml.GetTodoTransfers());
    }
    // Offsets: 0 league type, 1 the date's week (raw), 9 my club, 11 grade, 12 length, 13 difficulty,
    // 18 season, 23 auto-save; the last two bytes the career-over and in-champions-cup flags.
    struct Edit {
        const char* what;
        size_t at;  // from the end when fromEnd
        bool fromEnd;
        uint8_t value;
    } edits[] = {
        {"league type", 0, false, 5},
        {"week", 1, false, 60},
        {"my club", 9, false, 0xFF},
        {"grade A with 12 clubs", 11, false, 0},
        {"grade", 11, false, 2},
        {"match length", 12, false, 9},
        {"difficulty", 13, false, 9},
        {"season 20", 21, false, 20},
        {"auto-save", 23, false, 7},
        {"career over", 2, true, 2},
        {"in the champions cup", 1, true, 1},
    };
    for (const Edit& e : edits) {
        std::vector<uint8_t> bad = good;
        bad[e.fromEnd ? bad.size() - e.at : e.at] = e.value;
        CMasterLeague held;
        const std::vector<uint8_t> before = StateOf(held);
        EXPECT_FALSE(LoadState(held, bad)) << e.what;
        EXPECT_EQ(StateOf(held), before) << e.what << ": a refused state changes nothing";
    }
    for (size_t cut : {size_t(30), good.size() - 1}) {
        CMasterLeague held;
        EXPECT_FALSE(LoadState(held, std::vector<uint8_t>(good.begin(), good.begin() + cut))) << cut;
    }
    // In the save file: the store refuses the slot and keeps nothing of it.
    ASSERT_TRUE(Store().SaveTournament());
    std::vector<unsigned char> file = SaveBytes();
    file[SaveFileLayout::RulerSlotOffset(CL_MASTER_LEAGUE)] = 5;
    WriteHostFile(SavePath(), file);
    StartStore();
    Store().EnterTournament(CL_MASTER_LEAGUE);
    EXPECT_FALSE(Store().LoadTournament());
    EXPECT_EQ(CTournament::GetCurTournament(), nullptr);
}

TEST_F(MasterLeagueTest, AFullCareerFitsItsSaveSlot) {
    // Every squad at 26 players: the largest state a season can hold stays inside the slot.
    for (int t = 0; t < DataBaseFormat::TEAM_COUNT; ++t)
        for (int s = 21; s < 26; ++s) {
            Store().m_TeamPlayers[t][s] = static_cast<uint16_t>((t * 5 + s) % DataBaseFormat::PLAYER_COUNT);
            Store().m_Teams[t].m_nSquadCount = 26;
        }
    OpenMasterLeague ml;
    Start(ml);
    std::vector<uint16_t> a;
    for (uint16_t t : ml.GetLeagueCup()->GetEliminationTeams())
        if (!TableTeams(ml.League()).count(t) || t == kMe) a.push_back(t);
    a.resize(20);
    ml.GetLeague()->InitTeams(a, kMe, CL_LEAGUE_GERMANY);
    ml.SetGradeB(false);
    for (int i = 0; i < 10; ++i) ml.InitNextYear();
    size_t size = StateOf(ml).size();
    EXPECT_LT(size, static_cast<size_t>(SaveFileLayout::RulerSlotRoom(CL_MASTER_LEAGUE))) << size;
}
