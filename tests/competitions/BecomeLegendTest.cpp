// The single-player career: the hero's creation and start, transfer classes and answers, the national
// team's days, call-up and skills, what his match leaves him, the season's end, his place in the
// database and the squads, and the stored state byte for byte and reloaded every day.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "RulerFixture.h"
#include "game/ai/CupAndLeague/BaLHeroTables.h"
#include "game/ai/CupAndLeague/BecomeLegend.h"
#include "game/ai/CupAndLeague/CLTypeTeamGroup.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/MLTeamGroup.h"
#include "game/ai/CupAndLeague/SaveFileLayout.h"
#include "game/ai/CupAndLeague/SeasonTrophies.h"
#include "game/ai/CupAndLeague/_PlayerDataBase.h"
#include "game/ai/Player.h"

using DataBaseFormat::HERO_ID;
using DataBaseFormat::NO_ID;
using kvtest::ScriptedRandom;
typedef BaLHeroStatistic Stat;

namespace {

// The career with its dates, records and sums in reach; its season's results can be set.
class OpenLegend : public CBecomeLegend {
public:
    using CBecomeLegend::m_CallUpDate;
    using CBecomeLegend::m_ClubRecords;
    using CBecomeLegend::m_YearRatingSum;
    using CComposeMatchRuler::m_Date;
    using CComposeMatchRuler::m_nSeason;
    // Until SetResults is called this passes through to the career's own season results, so only
    // the tests that plan results see replaced ones.
    std::vector<SeasonResultInfo> GetResultInfos() override {
        return m_bResultsSet ? m_Results : CBecomeLegend::GetResultInfos();
    }
    void SetResults(std::vector<SeasonResultInfo> results) {
        m_Results = std::move(results);
        m_bResultsSet = true;
    }

private:
    std::vector<SeasonResultInfo> m_Results;
    // Kept apart from the list so that an empty list can also be set as the season's result.
    bool m_bResultsSet = false;
};

// Serves both as the nation given at registration and as the national team's id in the squad
// calls.
const uint8_t kNation = 5;
const int kEngland = TEAMGROUP_ENGLAND;

// The hero's slot in a squad, -1 when he is not in it.
int HeroSlot(uint16_t team) {
    std::vector<uint16_t> squad = CMatchRuler::GetSquad(team);
    for (int s = 0; s < DataBaseFormat::SQUAD_SLOTS; ++s)
        if (squad[s] == HERO_ID) return s;
    return -1;
}

// How many squads hold the hero.
int HeroSquads(CTournament& store) {
    // Counts squads, not slots: 2 is the normal answer, his club and his national team. A transfer
    // that left him behind in the old club would give 3.
    int n = 0;
    for (int t = 0; t < DataBaseFormat::TEAM_COUNT; ++t) n += HeroSlot(static_cast<uint16_t>(t)) >= 0;
    (void)store;
    return n;
}

// Reads the type of the current day, so the answer changes as soon as the career moves on; callers
// ask before they advance the round.
bool IsNational(CBecomeLegend& bal) {
    return bal.GetCurMatchType() == CCalendar::FRIENDLY || bal.GetCurMatchType() == CCalendar::CUP;
}

// The hero's match as the match and the statistics screen hand it over: he takes the field, my side
// wins 2-0 (or loses 0-2) with my slot-9 player scoring, everybody rated `rating`.
void HeroMatch(CBecomeLegend& bal, bool win, int rating = 700) {
    // Taken first because IncRound at the end moves the career on. The steps in between follow a
    // fixed order: the match is counted, the result recorded, the hero's values drawn from the
    // ratings, and only then is the round closed.
    bool national = IsNational(bal);
    bal.IncMatchCount();
    Stat* year =
        national ? bal.GetYearHeroRecrodsNational(bal.GetSeason()) : bal.GetYearHeroRecrodsClub(bal.GetSeason());
    // The year's average is the sum of ratings over this counter, so the match must be counted
    // before SetHeroMatchValue. The record must exist: for a season not yet begun the lookup gives
    // null.
    year->Add(Stat::MATCHES, 1);
    MyMatchReport report = MyResult(*bal.GetCurTypeRuler(), win ? 2 : 0, win ? 0 : 2);
    // Two sides of 26 squad slots make 52 ratings, in hundredths: 700 is 7.0 and enters form and
    // averages as 70.
    report.m_Ratings.assign(52, static_cast<uint16_t>(rating));
    RecordMyMatch(bal, report, national, false);
    bal.SetHeroMatchValue(report.m_Ratings, report.m_Cards);
    bal.IncRound();
}

// Plays on to the next day of the type with the hero's match; the days between by the computer.
void NextDayOf(CBecomeLegend& bal, CCalendar::MATCH_TYPE type) {
    // Stops before the match of the wanted day is played, leaving it to the caller. Days of other
    // types go to GotoNextRound even when they are the hero's own. If the season ends first it
    // returns without a word, so callers that depend on the day check it afterwards.
    while (bal.GoToNextMatchDay()) {
        if (bal.GetCurMatchType() == type && bal.HasMyMatch()) return;
        if (bal.HasMatch()) bal.GotoNextRound();
    }
}

// One press of the hub's next match day; false at the season's end, which starts the next season.
bool HubDay(CBecomeLegend& bal, bool win) {
    // By the time false comes back the next season has already been set up, so a caller that loops
    // until false finds the season number raised and the date back at the start.
    if (bal.GoToNextMatchDay() == 0) {
        bal.InitNextYear();
        return false;
    }
    // A day without any match still counts as a press that went through, which keeps loops over
    // the season running.
    if (!bal.HasMatch()) return true;
    if (bal.HasMyMatch())
        HeroMatch(bal, win);
    else
        bal.GotoNextRound();
    return true;
}

}  // namespace

// Builds careers in the store by the steps the game's screens take, with a ruler whose protected
// parts the tests can read and set. The returned references point into the store, so a test that
// calls StartStore takes a new one afterwards.
class BecomeLegendTest : public RulerTest {
protected:
    // The store's new single-player career, with a career of the test's own class in its place.
    OpenLegend& Install() {
        Store().EnterTournament(CL_BECOME_LEGEND);
        EXPECT_TRUE(Store().NewTournament());
        // The store holds its ruler by a plain pointer: the one it has just made is deleted before
        // the test's own takes its place, and from then on the new one is left to the store.
        delete Store().m_pRuler;
        OpenLegend* bal = new OpenLegend();
        Store().m_pRuler = bal;
        return *bal;
    }
    // The creation screens' steps, then the start with the first offer: a hero of position bit pos, of
    // nation 5, in England.
    OpenLegend& NewCareer(unsigned seed = 7, uint8_t pos = 10, int offer = 0) {
        OpenLegend& bal = Install();
        // Seeded before abilities and offers are drawn, so one seed gives one career; the daily
        // reload test builds two careers from seed 13 and compares them day by day.
        std::srand(seed);
        bal.RegistPlayerName("Hero");
        bal.RegistPlayerNation(kNation);
        // Squads here start with 21 players in slots 0 to 20, so the hero, added at the end, gets
        // slot 21. The third argument chooses the national team over the club.
        EXPECT_EQ(Store().InsertBaLHeroToTeam(kNation, false, true), 21);
        // The position is handed over as a bit number: 10 becomes the flag 1 << 10 = 0x400. The
        // last four values are hair colour, hair style, skin and shoes.
        bal.RegistPlayerOtherInfo(181, 77, 1, 2, pos, 3, 1, 2, 3);
        bal.BaLPlayerGenRandAbility();
        EXPECT_TRUE(bal.ChooseLeague(kEngland));
        int offers[3];
        bal.GenFirstOffer(offers[0], offers[1], offers[2]);
        // Offers are places in the league's list, not team ids, so GetOfferTeam has to translate
        // them; with England chosen, place 7 gives 69 + 1 + 7 = 77.
        uint16_t club = static_cast<uint16_t>(bal.GetOfferTeam(offers[offer]));
        // He joins both squads before InitTournament starts the career; the first test then finds
        // 22 player lines for club and national team, 21 players and the hero.
        EXPECT_EQ(Store().InsertBaLHeroToTeam(club, false, false), 21);
        Store().InitTournament(club);
        return bal;
    }
    // Adds made-up player ids from the first free slot on. Team 100 with 21 players filled to 26
    // gets 200 * 21 % 5000 + s, that is 4221 to 4225; no id can exceed 4999 + 25 = 5024 as long as
    // count stays within the 26 slots. A count below the present one writes no ids and just lowers
    // the count.
    void FillSquad(uint16_t team, int count) {
        for (int s = Store().m_Teams[team].m_nSquadCount; s < count; ++s)
            Store().m_TeamPlayers[team][s] = static_cast<uint16_t>((team + 100) * 21 % 5000 + s);
        Store().m_Teams[team].m_nSquadCount = static_cast<uint8_t>(count);
    }
};

TEST_F(BecomeLegendTest, ACareerStartsWithTheHerosClubNationalTeamAndFiveCompetitions) {
    OpenLegend& bal = Install();
    bal.RegistPlayerName("Hero");
    bal.RegistPlayerNation(kNation);
    bal.RegistPlayerOtherInfo(181, 77, 1, 2, 10, 3, 1, 2, 3);
    bal.ChooseLeague(kEngland);
    {
        // Three offers as places in England's list.
        ScriptedRandom draws{{5, 7, 7}, {8, 10, 8}, {11, 12, 12}};
        // Each planned draw is a low end, a high end and the value to return, so 5 to 7 gives 7, 8
        // to 10 gives 8 and 11 to 12 gives 12. The plan lives in this block alone, so the career
        // made below draws its own numbers.
        int a = 0, b = 0, c = 0;
        bal.GenFirstOffer(a, b, c);
        EXPECT_EQ(a, 7);
        EXPECT_EQ(b, 8);
        EXPECT_EQ(c, 12);
        EXPECT_EQ(bal.GetOfferTeam(a), 69 + 1 + 7);
    }
    StartStore();
    // NewCareer takes the first offer, whose place runs from 5 to 7, so the club is one of 70 + 5
    // = 75 to 70 + 7 = 77.
    OpenLegend& fresh = NewCareer();
    uint16_t club = fresh.GetMyTeamId();
    EXPECT_GE(club, 75);
    EXPECT_LE(club, 78);
    EXPECT_EQ(fresh.GetLeagueType(), CL_LEAGUE_ENGLAND);
    EXPECT_EQ(fresh.GetMyNationalTeamId(), kNation);
    EXPECT_FALSE(fresh.IsGradeB());
    // Weeks count from 0 and have two days, so week 51, day 1 is the last date of the calendar: no
    // national day is his until a call-up brings the date forward.
    EXPECT_EQ(fresh.GetCallUpDate(), MatchDate(51, 1));
    // The league of England's twenty, the league cup of 32 with them, the champions cup with the club,
    // eight friendlies against other national teams, the world cup with the nation and third place.
    std::set<uint16_t> league, cup;
    // Gathered as a set, so the table's order does not matter to the comparison.
    for (const TeamSortItem& row : fresh.GetLeague()->GetTeamSorted()) league.insert(row.m_nTeamID);
    EXPECT_EQ(league, GetTeamGroupSet(TEAMGROUP_ENGLAND));
    for (uint16_t t : fresh.GetLeagueCup()->GetEliminationTeams()) cup.insert(t);
    // A set drops duplicates, so 32 also proves that no team was entered twice.
    EXPECT_EQ(cup.size(), 32u);
    for (uint16_t t : league) EXPECT_TRUE(cup.count(t)) << t;
    bool inChampions = false;
    for (const MatchResult& f : fresh.GetChampionsCup()->GetRoundMatchResults(0)) inChampions |= f.HasTeam(club);
    EXPECT_TRUE(inChampions);
    std::set<uint16_t> opponents;
    // Each friendly round is one match with the nation as home team. National team ids lie below
    // 60, and eight distinct opponents mean that nobody is met twice.
    for (int r = 0; r < fresh.GetFriendlies()->GetTotalRound(); ++r) {
        MatchResult f = fresh.GetFriendlies()->GetRoundMatchResults(r)[0];
        EXPECT_EQ(f.m_nHomeTeam, kNation);
        EXPECT_LT(f.m_nAwayTeam, 60);
        opponents.insert(f.m_nAwayTeam);
    }
    EXPECT_EQ(opponents.size(), 8u);
    EXPECT_FALSE(opponents.count(kNation));
    EXPECT_EQ(fresh.GetCup()->GetTeamCount(), 32);
    EXPECT_TRUE(fresh.GetCup()->HasThirdPlace());
    // Seven rounds for 32 teams: three in the groups, then the round of 16, quarter-finals,
    // semi-finals and a last round with the final and the third place match.
    EXPECT_EQ(fresh.GetCup()->GetTotalRound(), 7);
    // One record of each kind; the hero at the end of both squads; the database answers him.
    EXPECT_EQ(fresh.GetYearRecrods(0).m_nTeamID, club);
    EXPECT_EQ(fresh.GetYearRecrodsNational(0).m_nTeamID, kNation);
    EXPECT_EQ(fresh.GetAllHeroRecrodsClub().size(), 1u);
    EXPECT_EQ(fresh.GetYearHeroRecrodsNational(0)->m_nLevel, Stat::LEVEL_NATIONAL);
    // A season that has not begun has no hero record, and the lookup answers null, not a blank
    // one.
    EXPECT_EQ(fresh.GetYearHeroRecrodsClub(1), nullptr);
    EXPECT_EQ(HeroSlot(club), 21);
    EXPECT_EQ(HeroSlot(kNation), 21);
    EXPECT_EQ(fresh.GetHero().m_nClubSlot, 21);
    EXPECT_EQ(fresh.GetHero().m_nNationalSlot, 21);
    EXPECT_STREQ(CDataBase::GetPlayerName(HERO_ID), "Hero");
    EXPECT_EQ(CDataBase::GetPlayerInfo(HERO_ID)->m_nTeamID, club);
    EXPECT_EQ(Store().GetPlayerCurTeamID(HERO_ID), club) << "his club, not his national team";
    // Lines for both squads, the hero in each.
    EXPECT_EQ(fresh.GetPlayerYearRecordClub(0).size(), 22u);
    EXPECT_EQ(fresh.GetPlayerYearRecordNational(0).size(), 22u);
}

TEST_F(BecomeLegendTest, OnlyTheEightLeaguesAreOffered) {
    OpenLegend& bal = Install();
    // Refuses numbers on both sides of the accepted groups, -1 included; the loop below relies on
    // the accepted groups being consecutive from England to Brazil.
    for (int group : {0, 4, 13, 14, -1}) EXPECT_FALSE(bal.ChooseLeague(group)) << group;
    for (int group = TEAMGROUP_ENGLAND; group <= TEAMGROUP_BRAZIL; ++group) EXPECT_TRUE(bal.ChooseLeague(group));
    // A club of the other clubs starts no career; the transfer offers hold clubs of the eight leagues.
    bal.RegistPlayerNation(kNation);
    bal.InitTeams(CMLTeamGroup::s_GradeB[0], CL_BECOME_LEGEND);
    // No rounds means that no competition was built for the refused club.
    EXPECT_EQ(bal.GetTotalRound(), 0);
    StartStore();
    OpenLegend& career = NewCareer();
    // Form 70 puts the hero in class 0, which every league club takes, so the list is as long as
    // it can be: 8 leagues of 20 clubs less his own, 159.
    career.GetHero().m_nForm = 70;
    std::vector<uint16_t> offers = career.GetTransferOffers();
    EXPECT_EQ(offers.size(), 8u * 20 - 1);
    for (uint16_t t : offers) EXPECT_NE(GetTeamGroupFormId(t), TEAMGROUP_OTHER_CLUBS) << t;
}

TEST_F(BecomeLegendTest, FormAndPlaceGiveTheTransferClasses) {
    OpenLegend& bal = NewCareer();
    // The hero's form: the edge values of each class.
    struct Form {
        int v, cls;
    } forms[] = {{59, 4}, {60, 3}, {61, 2}, {65, 2}, {66, 1}, {69, 1}, {70, 0}};
    // Classes run from 0, the best, to 4. The values sit on both sides of each border: 59 gives 4,
    // 60 alone gives 3, 61 and 65 give 2, 66 and 69 give 1, and 70 gives 0.
    for (const Form& f : forms) {
        bal.GetHero().m_nForm = f.v;
        EXPECT_EQ(bal.TransCheckPlayer(), f.cls) << f.v;
    }
    // A club by its place from its league's first id.
    struct Place {
        int team, cls;
    } places[] = {{69, 0}, {74, 0}, {75, 1}, {79, 1}, {80, 2}, {84, 2}, {85, 3}, {88, 3}, {149, 0}, {229, 4}};
    // England begins at 69, so 74 is 5 places on and class 0, 75 is 6 on and class 1, 80 is 11 on
    // and class 2, and 85 is 16 on and class 3. 149 begins another league and is class 0 again,
    // while the added club 229 is class 4.
    for (const Place& p : places) EXPECT_EQ(CBecomeLegend::TransCheckTeam(p.team), p.cls) << p.team;
    // At form 60 (class 3) only the clubs placed 16th and lower take him, and Germany's and Portugal's
    // added clubs.
    bal.GetHero().m_nForm = 60;
    std::vector<uint16_t> offers = bal.GetTransferOffers();
    // A club takes him when its own class number is not below his. With class 3, club 85 (class 3)
    // and 229 (class 4) are offered and 84 (class 2) is not.
    for (uint16_t t : offers) EXPECT_GE(CBecomeLegend::TransCheckTeam(t), 3) << t;
    EXPECT_NE(std::find(offers.begin(), offers.end(), 85), offers.end());
    EXPECT_EQ(std::find(offers.begin(), offers.end(), 84), offers.end());
    EXPECT_NE(std::find(offers.begin(), offers.end(), 229), offers.end());
}

TEST_F(BecomeLegendTest, ATransferAnswersSuccessOrARefusalOfItsOwn) {
    OpenLegend& bal = NewCareer();
    uint16_t club = bal.GetMyTeamId();
    // Fills the squad to its 26 slots, so the first case is refused for want of room and not for
    // his form.
    FillSquad(100, 26);
    // A refusal for class answers the base code plus the club's class. Club 76 is 7 places after
    // 69, so class 1, and form 61 is class 2: base + 1. Club 69 is class 0 and form 0 is class 4:
    // base + 0. The other cases use form 70, which no class refuses, so another rule must answer.
    struct Case {
        const char* what;
        int team, form, answer;
    } cases[] = {
        {"a squad of 26", 100, 70, CBecomeLegend::TRANSFER_SQUAD_FULL},
        {"a class-1 club for a class-2 hero", 80 - 4, 61, CBecomeLegend::TRANSFER_REFUSED_CLASS + 1},
        {"a class-0 club for a class-4 hero", 69, 0, CBecomeLegend::TRANSFER_REFUSED_CLASS + 0},
        {"his own club", club, 70, CBecomeLegend::TRANSFER_OWN_CLUB},
        {"a national team", 3, 70, CBecomeLegend::TRANSFER_NOT_A_LEAGUE_CLUB},
        {"an other club", CMLTeamGroup::s_GradeB[0], 70, CBecomeLegend::TRANSFER_NOT_A_LEAGUE_CLUB},
        {"no team", 300, 70, CBecomeLegend::TRANSFER_NOT_A_LEAGUE_CLUB},
    };
    for (const Case& c : cases) {
        bal.GetHero().m_nForm = c.form;
        // Set before each attempt, so the check below proves that a refusal clears the mark of an
        // earlier transfer and does not merely leave it alone.
        bal.GetHero().m_bTransferDone = 1;
        int answer = bal.DoTransfer(c.team);
        EXPECT_EQ(answer, c.answer) << c.what;
        EXPECT_NE(answer, CBecomeLegend::TRANSFER_DONE) << c.what;
        EXPECT_EQ(bal.GetHero().m_bTransferDone, 0) << c.what;
        EXPECT_EQ(HeroSlot(club), 21) << c.what;
    }
    EXPECT_EQ(CBecomeLegend::TRANSFER_SQUAD_FULL, 26) << "the squad count, as the screens read it";
    // He joined the club's first eleven: a move gives the displaced starter his slot back.
    std::vector<uint16_t> before = CMatchRuler::GetSquad(club);
    // The move to the first eleven swaps him with a starter: he takes slot 9 or 10, the attackers'
    // slots for flag 0x400, and the starter goes to slot 21. The copy above was taken before this
    // swap.
    int slot = Store().BaLHeroJoinMainLineup(false);
    ASSERT_GE(slot, 9);
    ASSERT_LE(slot, 10);
    CBecomeLegendPlayer& h = bal.GetHero();
    // Non-zero figures, consistent with each other (12 matches at 71 make 852), so that the zeros
    // checked after the transfer can only come from it. Form 70 is also needed to get in: club 70
    // is class 0.
    h.m_nForm = 70;
    h.m_nGrowthPoints = 300;
    h.m_nClubMatches = 12;
    h.m_nAverageRating = 71;
    h.m_nRatingSum = 852;
    EXPECT_EQ(bal.DoTransfer(70), CBecomeLegend::TRANSFER_DONE);
    // The squad expected after he has gone: the starter is in his old slot again and slot 21,
    // where the hero first stood, is empty.
    std::vector<uint16_t> left = before;
    left[21] = NO_ID;
    EXPECT_EQ(CMatchRuler::GetSquad(club), left) << "the starter back in his slot";
    EXPECT_EQ(HeroSlot(70), 21);
    EXPECT_EQ(HeroSquads(Store()), 2) << "the new club and the national team";
    // The old club drops from 22 players to 21 and the new one rises from 21 to 22, so the counts
    // have to follow the slots.
    EXPECT_EQ(Store().m_Teams[club].m_nSquadCount, 21);
    EXPECT_EQ(Store().m_Teams[70].m_nSquadCount, 22);
    EXPECT_EQ(h.m_nClub, 70);
    EXPECT_EQ(h.m_nClubSlot, 21);
    EXPECT_EQ(h.m_bTransferDone, 1);
    EXPECT_EQ(CDataBase::GetPlayerInfo(HERO_ID)->m_nTeamID, 70);
    for (int v : {h.m_nForm, h.m_nGrowthPoints, h.m_nClubMatches, h.m_nAverageRating, h.m_nRatingSum})
        EXPECT_EQ(v, 0) << "a new club's figures";
    // The hero's own m_nClub names the new club at once, while the career plays on with the old
    // one until InitNextYear.
    EXPECT_EQ(bal.GetMyTeamId(), club) << "until the next season";
}

TEST_F(BecomeLegendTest, NationalDaysAreTheHerosOnlyOnceHeIsCalledUp) {
    OpenLegend& bal = NewCareer();
    // Every date of the calendar as the hub sees it, called up or not.
    for (bool member : {false, true}) {
        bal.GetHero().m_bNationalMember = member ? 1 : 0;
        int friendlies = 0, cupDays = 0;
        // Walks the dates from week 0, day 0; the HasNext check at the bottom leaves the loop
        // before Next could step past the last date.
        for (MatchDate d; d.m_nWeek < CCalendar::WEEKS; d.Next()) {
            // The date is written directly, so no match is played and the competitions stay as
            // they were at the start for both passes.
            bal.m_Date = d;
            CCalendar::MATCH_TYPE type = bal.GetCurMatchType();
            if (type == CCalendar::FRIENDLY) {
                ++friendlies;
                EXPECT_TRUE(bal.HasMatch());
                EXPECT_EQ(bal.HasMyMatch(), member) << d.m_nWeek;
            }
            if (type == CCalendar::CUP) {
                ++cupDays;
                // A cup day is his only if he is a member and the cup itself has a match that day;
                // friendlies are there on each of their days.
                EXPECT_EQ(bal.HasMyMatch(), member && bal.GetCup()->HasMatch()) << d.m_nWeek;
            }
            if (type == CCalendar::LEAGUE) {
                EXPECT_TRUE(bal.HasMyMatch());
            }
            if (!d.HasNext()) break;
        }
        EXPECT_EQ(friendlies, 8);
        EXPECT_EQ(cupDays, 7);
    }
    // The calendar view marks the national team's days after the call-up date.
    bal.GetHero().m_bNationalMember = 0;
    bal.m_Date = MatchDate(20, 0);
    // 99 in every ability meets any standard, whatever his position.
    for (uint8_t& a : bal.GetHero().m_Abilities) a = 99;
    ASSERT_TRUE(bal.JoinNationalTeamTest());
    EXPECT_EQ(bal.GetCallUpDate(), MatchDate(20, 0));
    std::vector<CalendarItem> items = bal.GetCalendarItems();
    ASSERT_EQ(items.size(), 104u);
    // Two items a week, so an item's index is 2 * week + day with weeks from 0: index 22 is week
    // 11, day 0, before the call-up at index 40, and index 62 is week 31, after it.
    EXPECT_EQ(items[2 * 11].m_nType, CCalendar::FRIENDLY);
    EXPECT_EQ(items[2 * 11].m_bInChampionsCup, 0) << "week 12, before the call-up";
    EXPECT_EQ(items[2 * 31].m_bInChampionsCup, 1) << "week 32, after it";
    EXPECT_EQ(items[2 * 48].m_nType, CCalendar::CUP);
    EXPECT_EQ(items[2 * 48].m_bInChampionsCup, 1);
    // Index 3 is week 1, day 1, a league day. It carries the mark though it lies before the
    // call-up, because that date limits the national team's days alone. In this view
    // m_bInChampionsCup is the field that holds the mark for all three types.
    EXPECT_EQ(items[2 * 1 + 1].m_nType, CCalendar::LEAGUE);
    EXPECT_EQ(items[2 * 1 + 1].m_bInChampionsCup, 1);
    EXPECT_NE(items[2 * 1 + 1].m_nOpponent, NO_ID);
}

TEST_F(BecomeLegendTest, TheNextSeasonFollowsTheHeroAndHisCallUp) {
    OpenLegend& bal = NewCareer();
    // Wins every match until HubDay answers false, which has already started the second season; so
    // the season is 1 and the date is reset below.
    while (HubDay(bal, true)) {
    }
    // A non-member is not called up before the season's last day.
    EXPECT_EQ(bal.GetSeason(), 1);
    EXPECT_EQ(bal.GetCallUpDate(), MatchDate(51, 1));
    EXPECT_EQ(bal.GetHero().m_nAge, 17);
    EXPECT_EQ(bal.GetCurDate(), MatchDate());
    EXPECT_EQ(bal.GetAllHeroRecrodsClub().size(), 2u);
    EXPECT_EQ(bal.GetYearRecrods(0).m_nWin, bal.GetYearHeroRecrodsClub(0)->Get(Stat::MATCHES))
        << "every match of the club won, all with the hero";
    EXPECT_EQ(bal.GetPlayerYearRecordClub(0).size(), 22u);
    // A member's national days are his from the start; a move to Spain takes the career there, and
    // England's first four stay in the champions cup.
    bal.GetHero().JoinNationalTeam();
    std::vector<uint16_t> top;
    // The table is sorted before its first four are read, and read before InitNextYear, which puts
    // Spain's league in its place.
    bal.GetLeague()->SortTeamScore();
    for (int i = 0; i < 4; ++i) top.push_back(bal.GetLeague()->GetTeamSorted()[i].m_nTeamID);
    bal.GetHero().m_nForm = 70;
    // The call-up and the transfer both come before InitNextYear, because that is where the career
    // takes over the hero's membership and club for the new season.
    ASSERT_EQ(bal.DoTransfer(130), CBecomeLegend::TRANSFER_DONE);
    bal.InitNextYear();
    EXPECT_EQ(bal.GetCallUpDate(), MatchDate());
    EXPECT_EQ(bal.GetMyTeamId(), 130);
    EXPECT_EQ(bal.GetLeagueType(), CL_LEAGUE_SPAIN);
    EXPECT_EQ(bal.GetLeague()->GetCLType(), CL_LEAGUE_SPAIN);
    EXPECT_EQ(bal.GetYearRecrods(2).m_nTeamID, 130);
    // The second season's record keeps the old club: the move was made during it and shows from
    // the third record on.
    EXPECT_EQ(bal.GetYearRecrods(1).m_nTeamID, bal.GetYearRecrods(0).m_nTeamID);
    std::set<uint16_t> champions;
    // Puts both teams of each match of the first six rounds in one set, which has to come to 32
    // clubs with England's four among them.
    for (int round = 0; round < 6; ++round)
        for (const MatchResult& f : bal.GetChampionsCup()->GetRoundMatchResults(round))
            champions.insert({f.m_nHomeTeam, f.m_nAwayTeam});
    for (uint16_t t : top) EXPECT_TRUE(champions.count(t)) << t;
    EXPECT_EQ(champions.size(), 32u);
}

TEST_F(BecomeLegendTest, TheTwentiethSeasonIsTheLast) {
    OpenLegend& bal = NewCareer();
    // Seasons count from 0, so nineteen steps reach season 19, the twentieth. The next call sets
    // the end mark and leaves the season number and the twenty records as they are.
    for (int i = 0; i < 19; ++i) bal.InitNextYear();
    EXPECT_EQ(bal.GetSeason(), 19);
    EXPECT_FALSE(bal.IsGameOver());
    bal.InitNextYear();
    EXPECT_TRUE(bal.IsGameOver());
    EXPECT_EQ(bal.GetSeason(), 19) << "no twenty-first season";
    EXPECT_EQ(bal.GetAllHeroRecrodsClub().size(), 20u);
    // The end is kept.
    OpenLegend copy;
    // Saving the reloaded career again and comparing the bytes covers the whole state, beyond the
    // one mark read above.
    ASSERT_TRUE(LoadState(copy, StateOf(bal)));
    EXPECT_TRUE(copy.IsGameOver());
    EXPECT_EQ(StateOf(copy), StateOf(bal));
}

TEST_F(BecomeLegendTest, TheAbilityArrayFeedsTheMatchRecord) {
    OpenLegend& bal = NewCareer();
    CBecomeLegendPlayer& h = bal.GetHero();
    // The value 10 + i tells which ability a result came from. The third match ability below is
    // 22, so it is ability 12; the first eight are abilities 0, 1, 12, 10, 7, 2, 9 and 13.
    for (int i = 0; i < 22; ++i) h.m_Abilities[i] = static_cast<uint8_t>(10 + i);
    h.AssignAbilityFromArray();
    const uint8_t match[14] = {10,
                               11,
                               22,
                               20,
                               17,
                               12,
                               19,
                               23,
                               0,
                               /* skin, hair colour, hair style */ 2,
                               3,
                               1,
                               /* height, weight */ 181,
                               77};
    EXPECT_EQ(std::vector<uint8_t>(h.m_MatchAbilities, h.m_MatchAbilities + 14),
              std::vector<uint8_t>(match, match + 14));
    // The extra abilities are 14 to 21 in order, 10 + 14 = 24 up to 31.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(h.m_ExtraAbilities[i], 24 + i);
    // The skills: flags 1 to 3 and 5 to 8 are his seven; flag 4 is cleared whatever the caller had.
    const uint8_t owned[7] = {1, 0, 1, 1, 0, 0, 1};
    // Copied into the owned skills; AssignSPFromArray must run afterwards, because it carries them
    // over to the skills that the match record is made from.
    std::memcpy(h.m_Skills, owned, 7);
    h.AssignSPFromArray();
    _PlayerDataBase r;
    // Filling the record with 0xFF first makes any field that the loader leaves out show up, above
    // all flag 4, which has to come out as 0.
    std::memset(&r, 0xFF, sizeof r);
    CDataBase::LoadPlayerDataBase(HERO_ID, &r);
    EXPECT_EQ(std::vector<uint8_t>(r.m_nAbilities, r.m_nAbilities + 14), std::vector<uint8_t>(match, match + 14));
    // The first three skills keep their places and the other four move one on, past the cleared
    // flag: the fourth skill, owned, is the fifth flag, and the seventh is the eighth.
    const uint8_t flags[8] = {1, 0, 1, 0, 1, 0, 0, 1};
    EXPECT_EQ(std::vector<uint8_t>(r.m_nSkills, r.m_nSkills + 8), std::vector<uint8_t>(flags, flags + 8));
    EXPECT_EQ(r.m_nPlayerID, HERO_ID);
    EXPECT_EQ(r.m_nTeam, bal.GetMyTeamId());
    EXPECT_STREQ(r.m_szName, "Hero");
    EXPECT_EQ(r.m_nAge, 16);
    EXPECT_EQ(r.m_nBirthYear, 1960);
    EXPECT_EQ(r.m_nBirthMonth, 9);
    EXPECT_EQ(r.m_nBirthDay, 29);
    EXPECT_EQ(r.m_nPosFlags, 0x400);
    EXPECT_EQ(r.m_nValue1, 1);
    EXPECT_EQ(r.m_nValue2, 2);
    EXPECT_EQ(r.m_nFlag, 0);
    EXPECT_EQ(r.m_szShort[0], 0);
    // The match's boots are the ones he chose.
    CPlayer p;
    // The player only borrows the record through this pointer, so the record has to outlive the
    // call that reads the shoes from it.
    p.m_pDataBase = &r;
    EXPECT_EQ(p.GetPlayerShooeStyle(), 3);
}

TEST_F(BecomeLegendTest, StartingAbilitiesAreDrawnInTheirRangesForEveryPosition) {
    struct Row {
        int flag, row;
    } rows[] = {{0x1, 0},    {0x2, 1},     {0x4, 2},    {0x8, 0},    {0x10, 3},   {0x20, 4},
                {0x40, 5},   {0x80, 6},    {0x100, 7},  {0x200, 8},  {0x400, 10}, {0x800, 11},
                {0x1000, 9}, {0x2000, 12}, {0x4000, 0}, {0x8000, 0}, {0, 0},      {0x6, 0}};
    OpenLegend& bal = Install();
    for (const Row& r : rows) {
        // Several flags share row 0, among them 0 and 0x6, so a flag with no bit or with two bits
        // still gets a valid row.
        EXPECT_EQ(CBecomeLegendPlayer::ConvertPosInDifferentTable(r.flag), r.row) << r.flag;
        // Registration takes a bit number, so only flags with exactly one bit can go on. A value
        // and itself less one share no bit in that case: 0x6 & 0x5 is 4 and is skipped, 0x400 &
        // 0x3FF is 0 and goes on.
        if (r.flag == 0 || (r.flag & (r.flag - 1))) continue;
        int bit = 0;
        while ((1 << bit) != r.flag) ++bit;
        bal.RegistPlayerOtherInfo(180, 80, 0, 0, static_cast<uint8_t>(bit), 0, 0, 0, 0);
        // Left over on purpose: the draw has to set each growth value back to 0.
        for (int& g : bal.GetHero().m_Growth) g = 5;
        const BaLHeroTables::AbilityRange* range = BaLHeroTables::BaLHeroRanAbility[r.row];
        {
            // Each ability drawn once, in order, over its own range; alternately its low and high end.
            ScriptedRandom draws;
            // Even abilities get the low end and odd ones the high end, so a range shifted by one
            // ability would show in the values below. The plan ends with its block, before the
            // results are checked.
            for (int i = 0; i < 22; ++i)
                draws.Plan(range[i].m_nLow, range[i].m_nHigh, i % 2 ? range[i].m_nHigh : range[i].m_nLow);
            bal.BaLPlayerGenRandAbility();
        }
        for (int i = 0; i < 22; ++i) {
            EXPECT_EQ(bal.GetHero().m_Abilities[i], i % 2 ? range[i].m_nHigh : range[i].m_nLow) << r.flag << " a" << i;
            EXPECT_LE(range[i].m_nLow, range[i].m_nHigh);
            EXPECT_EQ(bal.GetHero().m_Growth[i], 0);
        }
        // The draw also fills the match abilities, so the caller need not call
        // AssignAbilityFromArray after it.
        EXPECT_EQ(bal.GetHero().m_MatchAbilities[0], bal.GetHero().m_Abilities[0]);
    }
    // The tables' spot checks: row 5's a14 is 65-75, row 12's a1 30-40, the national standard of rows
    // 1 to 4 asks 80 of a12, skill 6 asks 85 of a12.
    EXPECT_EQ(BaLHeroTables::BaLHeroRanAbility[5][14].m_nLow, 65);
    EXPECT_EQ(BaLHeroTables::BaLHeroRanAbility[12][1].m_nHigh, 40);
    for (int row = 1; row <= 4; ++row) EXPECT_EQ(BaLHeroTables::BaLNationalTeamStandard[row][12], 80);
    EXPECT_EQ(BaLHeroTables::BaLHeroSpecialSkillStandard[6][12], 85);
}

TEST_F(BecomeLegendTest, RegistrationBoundsTheNameAndStartsTheHeroAfresh) {
    OpenLegend& bal = Install();
    CBecomeLegendPlayer& h = bal.GetHero();
    // Marks fields of an earlier hero, so the zeros checked below show that registering a new one
    // clears growth points, transfer marks, all three skill lists and the reserved bytes.
    h.m_nGrowthPoints = 9;
    h.m_bTransferDone = h.m_bClubStarterDisplaced = h.m_bNationalStarterDisplaced = 1;
    h.m_Skills[2] = h.m_NewSkills[2] = h.m_RecordSkills[2] = 1;
    std::memset(h.m_Reserved, 1, sizeof h.m_Reserved);
    bal.RegistPlayerName("A name much longer than sixteen characters");
    // Sixteen characters are kept, spaces included, which cuts the name inside its fourth word.
    EXPECT_STREQ(h.GetName(), "A name much long");
    bal.RegistPlayerNation(40);
    EXPECT_EQ(h.m_nNationalTeam, 40);
    EXPECT_EQ(h.m_nNationalSlot, 1);
    EXPECT_EQ(h.m_bNationalMember, 0);
    bal.RegistPlayerOtherInfo(150, 40, 2, 4, 13, 3, 3, 2, 4);
    // Bit 13 becomes 1 << 13 = 0x2000; the same flag must turn up in the database record below.
    EXPECT_EQ(h.m_nPosFlag, 0x2000);
    EXPECT_EQ(h.m_nAge, 16);
    EXPECT_EQ(h.m_nGrowthPoints, 0);
    // The marks are 0 or 1, so a sum of 0 means that each of them was cleared.
    EXPECT_EQ(h.m_bTransferDone + h.m_bClubStarterDisplaced + h.m_bNationalStarterDisplaced, 0);
    EXPECT_EQ(h.m_Skills[2] + h.m_NewSkills[2] + h.m_RecordSkills[2], 0);
    // The reserved bytes start at 208, not at 0, and belong to the stored block, so a new hero has
    // to write them for his saved bytes to be right.
    for (uint8_t b : h.m_Reserved) EXPECT_EQ(b, 208);
    // His database record: the name cut to its 16 characters and terminated, no custom name.
    const CPlayerInfo& info = *h.GetPlayerInfo();
    EXPECT_STREQ(info.m_szName, "A name much long");
    // The terminator stands at index 16, so the field needs 17 bytes for a name of full length.
    EXPECT_EQ(info.m_szName[16], 0);
    EXPECT_EQ(info.m_bCustomName, 0);
    EXPECT_EQ(info.GetID(), HERO_ID);
    EXPECT_EQ(info.m_Record.GetPosFlags(), 0x2000);
}

TEST_F(BecomeLegendTest, TheStandardsCallHimUpAndBringHisSkills) {
    OpenLegend& bal = NewCareer();
    CBecomeLegendPlayer& h = bal.GetHero();
    const uint8_t* standard = BaLHeroTables::BaLNationalTeamStandard[h.GetTableRow()];
    // Exactly the standard of his row, one byte for each of the 22 abilities: reaching a value is
    // enough, and a single point missing in one ability is enough to fail.
    std::memcpy(h.m_Abilities, standard, 22);
    h.m_Abilities[0]--;
    EXPECT_FALSE(bal.JoinNationalTeamTest()) << "one ability short";
    h.m_Abilities[0]++;
    // The test writes the current date into the career as the call-up date, so a known date is set
    // first. It changes the date and not the membership; JoinNationalTeam does that.
    bal.m_Date = MatchDate(12, 1);
    EXPECT_TRUE(bal.JoinNationalTeamTest());
    EXPECT_EQ(bal.GetCallUpDate(), MatchDate(12, 1));
    EXPECT_EQ(h.m_bNationalMember, 0) << "the growth screen calls him up";
    h.JoinNationalTeam();
    EXPECT_FALSE(bal.JoinNationalTeamTest()) << "already called up";
    // Skill 4 asks a0 75, a2 85, a3 85, a7 75, a8 75, a9 75.
    for (uint8_t& a : h.m_Abilities) a = 74;
    for (int i : {0, 7, 8, 9}) h.m_Abilities[i] = 75;
    h.m_Abilities[2] = h.m_Abilities[3] = 85;
    // The call is more than a question: it marks the skill as owned and as new. Called again with
    // the same abilities it finds nothing, because owned skills are passed over.
    EXPECT_TRUE(bal.GetNewSPTest());
    EXPECT_EQ(std::vector<uint8_t>(h.m_Skills, h.m_Skills + 7), (std::vector<uint8_t>{0, 0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(std::vector<uint8_t>(h.m_NewSkills, h.m_NewSkills + 7), (std::vector<uint8_t>{0, 0, 0, 0, 1, 0, 0}));
    EXPECT_FALSE(bal.GetNewSPTest()) << "owned once";
    // Owned skills reach the list for the match record only through this call.
    h.AssignSPFromArray();
    EXPECT_EQ(h.m_RecordSkills[4], 1);
    h.ClearNewSPArray();
    EXPECT_EQ(h.m_NewSkills[4], 0);
}

TEST_F(BecomeLegendTest, TheHerosMatchMovesHisRecordGrowthAndForm) {
    OpenLegend& bal = NewCareer();
    uint16_t club = bal.GetMyTeamId();
    CBecomeLegendPlayer& h = bal.GetHero();
    NextDayOf(bal, CCalendar::LEAGUE);
    // Ratings and cards hold the home side in 0 to 25 and the away side in 26 to 51, so the hero's
    // index is the offset of his side plus his squad slot.
    bool home = bal.IsHomeTeam();
    int side = home ? 0 : 26, other = home ? 26 : 0;
    // The match hands over 52 ratings and cards; the hero stands in slot 21.
    struct Match {
        int rating, best, points, form, average, year;
        uint8_t yellow;
        bool manOfTheMatch;
    } matches[] = {
        {760, 700, 60, 76, 76, 76, 1, true},   // he has the best rating
        {640, 800, 25, 73, 70, 70, 0, false},  // (3 x 76 + 64) / 4, (76 + 64) / 2
        {0, 800, 20, 68, 65, 65, 0, false},    // not rated: counted as 5.5
    };
    int yellows = 0;
    // For the third row, 5.5 counts as 55: form is (3 x 73 + 55) / 4 = 274 / 4, cut to 68, and the
    // average is (76 + 64 + 55) / 3 = 65. The rows build on one another and must stay in this
    // order.
    for (const Match& m : matches) {
        bal.IncMatchCount();
        bal.GetYearHeroRecrodsClub(0)->Add(Stat::MATCHES, 1);
        MyMatchReport report = MyResult(bal, 1, 0);
        report.m_Ratings.assign(52, 600);
        // An opponent gets the rating to beat. 700 leaves the hero's 760 as the best; 800 keeps
        // the man of the match from him in the other two rows.
        report.m_Ratings[other + 5] = static_cast<uint16_t>(m.best);
        // Looked up for every match, because a good average can move him into the first eleven
        // between two matches.
        int slot = HeroSlot(club);
        report.m_Ratings[side + slot] = static_cast<uint16_t>(m.rating);
        report.m_Cards[side + slot].m_nYellow = m.yellow;
        yellows += m.yellow;
        // Growth points add up over the matches, so each row checks the difference from this
        // value.
        int points = h.m_nGrowthPoints;
        RecordMyMatch(bal, report, false, false);
        bal.SetHeroMatchValue(report.m_Ratings, report.m_Cards);
        EXPECT_EQ(h.m_nGrowthPoints - points, m.points) << m.rating;
        EXPECT_EQ(h.m_nForm, m.form) << m.rating;
        EXPECT_EQ(h.m_nAverageRating, m.average) << m.rating;
        EXPECT_EQ(bal.GetYearHeroRecrodsClub(0)->Get(Stat::AVERAGE_RATING), m.year) << m.rating;
        EXPECT_EQ(bal.CheckManOfMatch(), m.manOfTheMatch) << m.rating;
        bal.IncRound();
        NextDayOf(bal, CCalendar::LEAGUE);
        // The sides can change from match to match, so both offsets are worked out again for the
        // new day.
        home = bal.IsHomeTeam();
        side = home ? 0 : 26;
        other = home ? 26 : 0;
    }
    // A reference to the live record: the goals and assists read through it further down include
    // what is recorded after this line.
    const Stat& year = *bal.GetYearHeroRecrodsClub(0);
    EXPECT_EQ(year.Get(Stat::MATCHES), 3);
    EXPECT_EQ(year.Get(Stat::MAN_OF_MATCH), 1);
    EXPECT_EQ(year.Get(Stat::YELLOW_CARDS), yellows);
    EXPECT_EQ(h.m_nClubMatches, 3);
    EXPECT_EQ(bal.MatchTimeCount(), 3);
    // His average above 6.1 put him in the first eleven, in an attacker's slot.
    int slot = HeroSlot(club);
    EXPECT_GE(slot, 9);
    EXPECT_LE(slot, 10);
    EXPECT_EQ(h.m_nClubSlot, slot);
    EXPECT_EQ(h.m_bClubStarterDisplaced, 1);
    // His goals and assists: his record and the squad's lines; the debug boost adds ten of each.
    MyMatchReport report = MyResult(bal, 2, 0);
    // My goals stand in the list of the side my team plays on. The 2-0 result supplies the two
    // entries that are changed here.
    std::vector<_GoalRecord>& goals =
        bal.IsHomeTeam() ? report.m_Statistics.m_HomeGoals : report.m_Statistics.m_AwayGoals;
    const uint16_t mate = CMatchRuler::GetSquad(club)[1];
    // The hero scores the first goal and sets up the second, with the team mate in the other role,
    // so exactly one goal and one assist are his.
    goals[0].m_nScorer = goals[1].m_nAssister = HERO_ID;
    goals[0].m_nAssister = goals[1].m_nScorer = mate;
    // The boost reaches the squad's line alone: one goal raises his own record by 1 and the line
    // by 1 + 10.
    bal.m_bGoalAssistBoost = true;
    // Looks the line up afresh on each call, so it can be read before and after the match; without
    // a line for him it returns a blank one.
    auto line = [&bal]() {
        for (const PlayerGoalAssist& l : bal.GetPlayerYearRecordClub(0))
            if (l.m_nPlayerID == HERO_ID) return l;
        return PlayerGoalAssist();
    };
    int goals0 = year.Get(Stat::GOALS), assists0 = year.Get(Stat::ASSISTS);
    PlayerGoalAssist line0 = line();
    RecordMyMatch(bal, report, false, false);
    EXPECT_EQ(year.Get(Stat::GOALS), goals0 + 1);
    EXPECT_EQ(year.Get(Stat::ASSISTS), assists0 + 1);
    EXPECT_EQ(line().m_nGoals, line0.m_nGoals + 1 + 10);
    EXPECT_EQ(line().m_nAssists, line0.m_nAssists + 1 + 10);
    // A national match of a hero it did not rate counts as 6.9.
    bal.IncRound();
    bal.GetHero().JoinNationalTeam();
    NextDayOf(bal, CCalendar::FRIENDLY);
    bal.GetYearHeroRecrodsNational(0)->Add(Stat::MATCHES, 1);
    MyMatchReport friendly = MyResult(*bal.GetCurTypeRuler(), 1, 1);
    // Without ratings the national match counts as 69, where an unrated club match counted as 55.
    // It is his only one, so the year's average is 69 / 1.
    friendly.m_Ratings.clear();
    RecordMyMatch(bal, friendly, true, false);
    bal.SetHeroMatchValue(friendly.m_Ratings, friendly.m_Cards);
    EXPECT_EQ(bal.GetYearHeroRecrodsNational(0)->Get(Stat::AVERAGE_RATING), 69);
    EXPECT_EQ(bal.GetYearRecrodsNational(0).m_nDraw, 1);
    EXPECT_EQ(h.m_nClubMatches, 3) << "his club figures are his club's";
    EXPECT_FALSE(bal.CheckManOfMatch()) << "a match without ratings has none";
}

TEST_F(BecomeLegendTest, AwardsAreTheHerosOwn) {
    OpenLegend& bal = NewCareer();
    // Builds a result with just the kind and the player set; the competitions are given NO_ID, as
    // no player belongs to them.
    auto result = [](uint8_t kind, uint16_t player) {
        SeasonResultInfo r;
        r.m_nKind = kind;
        r.m_nPlayerID = player;
        return r;
    };
    const uint16_t mate = CMatchRuler::GetSquad(bal.GetMyTeamId())[3];
    // The best player award alone decides the golden globe. The world player needs two things at
    // once: the champions cup among the results and the hero as top scorer or assist leader. The
    // last two cases take the cup away or put the league cup in its place, and both fail.
    struct Case {
        std::vector<SeasonResultInfo> results;
        bool globe, world;
    } cases[] = {
        {{result(SeasonResultInfo::KIND_BEST_PLAYER, HERO_ID)}, true, false},
        {{result(SeasonResultInfo::KIND_BEST_PLAYER, mate)}, false, false},
        {{result(CL_CHAMPIONS_CUP, NO_ID), result(SeasonResultInfo::KIND_GOLDEN_BOOT, HERO_ID)}, false, true},
        {{result(CL_CHAMPIONS_CUP, NO_ID), result(SeasonResultInfo::KIND_ASSIST_LEADER, HERO_ID)}, false, true},
        {{result(CL_CHAMPIONS_CUP, NO_ID), result(SeasonResultInfo::KIND_ASSIST_LEADER, mate)}, false, false},
        {{result(SeasonResultInfo::KIND_GOLDEN_BOOT, HERO_ID)}, false, false},
        {{result(CL_LEAGUE_CUP, NO_ID), result(SeasonResultInfo::KIND_GOLDEN_BOOT, HERO_ID)}, false, false},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        bal.SetResults(cases[i].results);
        EXPECT_EQ(bal.CheckGoldenGlobe(), cases[i].globe) << i;
        EXPECT_EQ(bal.CheckWorldPlayer(), cases[i].world) << i;
    }
}

TEST_F(BecomeLegendTest, AThirdPlaceIsKeptAsThirdPlace) {
    OpenLegend& bal = NewCareer();
    // Cup days are his only as a member, and without this NextDayOf would pass all of them over.
    bal.GetHero().m_bNationalMember = 1;
    // The national team wins its group and two knock-out rounds, loses its semi-final and wins the match
    // for third place.
    for (int round = 0; round < CCupRuler::LAST_ROUND_OF_32 + 1; ++round) {
        NextDayOf(bal, CCalendar::CUP);
        ASSERT_EQ(bal.GetCurMatchType(), CCalendar::CUP) << round;
        ASSERT_TRUE(bal.HasMyMatch()) << round;
        // Every round is won 2-0 but the semi-final, lost 0-2, which sends the team to the third
        // place match as its seventh.
        HeroMatch(bal, round != CCupRuler::SEMI_FINAL);
    }
    CCupRuler& cup = *bal.GetCup();
    ASSERT_TRUE(cup.HoldsThirdPlaceMatch());
    EXPECT_TRUE(cup.WonThirdPlace());
    EXPECT_FALSE(cup.IsWin());
    // The record keeps the round in which the team fell out; the match for third place, though
    // played later, does not raise it.
    EXPECT_EQ(bal.GetYearRecrodsNational(0).m_nLeagueCupRound, CCupRuler::SEMI_FINAL) << "as far as it went";
    std::vector<SeasonResultInfo> results = bal.GetResultInfos();
    auto holds = [&](int kind) {
        return std::any_of(results.begin(), results.end(),
                           [&](const SeasonResultInfo& r) { return r.m_nKind == kind; });
    };
    EXPECT_TRUE(holds(SeasonResultInfo::KIND_THIRD_PLACE));
    EXPECT_FALSE(holds(CL_WORLD_CUP));
    // The trophy cabinet: third place for the national team, no world cup.
    ASSERT_TRUE(RecordSeasonTrophies(Store(), results, bal.GetMyTeamId(), 0, 0, bal.GetMyNationalTeamId()));
    EXPECT_TRUE(Store().HasTrophy(static_cast<CL_TYPE>(SeasonResultInfo::KIND_THIRD_PLACE)));
    EXPECT_EQ(Store().GetTrophyInfo(static_cast<CL_TYPE>(SeasonResultInfo::KIND_THIRD_PLACE)).m_nTeamID, kNation);
    EXPECT_FALSE(Store().HasTrophy(CL_WORLD_CUP));
    // The calendar shows the cup as over without the cup won.
    std::vector<CalendarItem> items = bal.GetCalendarItems();
    EXPECT_TRUE(std::any_of(items.begin(), items.end(),
                            [](const CalendarItem& i) { return i.m_nType == CCalendar::CUP && i.m_bEliminated; }));
}

TEST_F(BecomeLegendTest, TheHeroInAndOutOfSquads) {
    OpenLegend& bal = NewCareer();
    uint16_t club = bal.GetMyTeamId();
    // The starter's slot by the position's group: the first in range who shares it, else the first.
    struct Case {
        int flag, first, last;
    } cases[] = {{0x40, 5, 8}, {0x400, 9, 10}, {0x2, 1, 4}, {0x1, 1, 10}};
    for (const Case& c : cases) {
        // Positions are compared by their group, so two different detail flags of one group match.
        // The loop repeats the search independently: first slot in the range whose player shares a
        // group bit, otherwise the first slot of the range.
        int group = CTournament::GetBasePosFlagFromDetailPos(c.flag);
        int expect = c.first;
        for (int s = c.first; s <= c.last; ++s) {
            uint16_t id = Store().GetTeamMemberIndex(100, s);
            if (CTournament::GetBasePosFlagFromDetailPos(Store().m_Players[id].m_Record.GetPosFlags()) & group) {
                expect = s;
                break;
            }
        }
        EXPECT_EQ(Store().BaLFindSubHeroUpPlayerDown(c.flag, 100), expect) << c.flag;
        // The slot is also stored in the hero, besides being returned.
        EXPECT_EQ(bal.GetHero().m_nStarterSlot, expect);
    }
    // Both players in the attackers' slots are given another group, so no slot in 9 to 10 matches
    // and the first one is the answer.
    for (int s = 9; s <= 10; ++s) SetPositions(Store().GetTeamMemberIndex(101, s), 0x2);
    EXPECT_EQ(Store().BaLFindSubHeroUpPlayerDown(0x400, 101), 9) << "nobody shares the group";
    // Into a full squad: refused.
    FillSquad(102, 26);
    EXPECT_EQ(Store().InsertBaLHeroToTeam(102, false, false), CTournament::TRANSFER_HERO_FULL);
    EXPECT_EQ(HeroSlot(102), -1);
    // Into the first eleven and out again: the starter goes to the end and comes back.
    Store().DelBaLHeroFromTeam(false);
    EXPECT_EQ(HeroSlot(club), -1);
    EXPECT_EQ(Store().m_Teams[club].m_nSquadCount, 21);
    // DelBaLHeroFromTeam is told club or national team but not which club, so the hero has to name
    // the club he is being put into.
    bal.GetHero().m_nClub = 103;
    std::vector<uint16_t> before = CMatchRuler::GetSquad(103);
    // The second argument sends him straight into the first eleven. He takes the starter's slot,
    // and the starter goes to 21, the first slot after the 21 players.
    int slot = Store().InsertBaLHeroToTeam(103, true, false);
    ASSERT_GE(slot, 9);
    EXPECT_EQ(Store().GetTeamMemberIndex(103, slot), HERO_ID);
    EXPECT_EQ(Store().GetTeamMemberIndex(103, 21), before[slot]);
    EXPECT_EQ(bal.GetHero().m_bClubStarterDisplaced, 1);
    // A second insertion adds nothing and answers the slot he already has, here the one in the
    // first eleven, even though it did not ask for it.
    EXPECT_EQ(Store().InsertBaLHeroToTeam(103, false, false), slot) << "once in a squad";
    Store().DelBaLHeroFromTeam(false);
    // The whole squad is compared, so the starter must be back in his slot and slot 21 empty
    // again.
    EXPECT_EQ(CMatchRuler::GetSquad(103), before);
    EXPECT_EQ(bal.GetHero().m_bClubStarterDisplaced, 0);
    // The national squad's first eleven.
    int national = Store().BaLHeroJoinMainLineup(true);
    EXPECT_EQ(Store().GetTeamMemberIndex(kNation, national), HERO_ID);
    EXPECT_EQ(bal.GetHero().m_nNationalSlot, national);
    EXPECT_EQ(bal.GetHero().m_bNationalStarterDisplaced, 1);
    EXPECT_EQ(Store().BaLHeroJoinMainLineup(true), national) << "already there";
    // Outside the single-player career nothing moves.
    Store().ExitTournament();
    EXPECT_EQ(Store().InsertBaLHeroToTeam(104, false, false), CTournament::TRANSFER_HERO_FULL);
    EXPECT_EQ(Store().BaLHeroJoinMainLineup(false), -1);
    EXPECT_EQ(CDataBase::GetPlayerInfo(HERO_ID)->GetID(), HERO_ID);
    EXPECT_EQ(CDataBase::GetPlayerInfo(HERO_ID)->m_szName[0], 0) << "a blank record";
}

namespace {

// Bytes as the save file holds them: integers big-endian, records as they are.
struct Bytes {
    std::vector<uint8_t> b;
    Bytes& u8(int v) {
        b.push_back(static_cast<uint8_t>(v));
        return *this;
    }
    Bytes& u32(int v) {
        // The highest byte goes first and u8 keeps the low 8 bits of each shift: 300 becomes 0, 0,
        // 1, 44.
        for (int shift : {24, 16, 8, 0}) u8(static_cast<uint32_t>(v) >> shift);
        return *this;
    }
    Bytes& text(const char* s, size_t n) {
        // Cuts a longer text at n and fills a shorter one with zeros, so the field always takes n
        // bytes; a text of n characters gets no terminator.
        for (size_t i = 0; i < n; ++i) u8(i < std::strlen(s) ? s[i] : 0);
        return *this;
    }
};

// A hero as the hero's block holds him, field by field in the documented order.
std::vector<uint8_t> HandMadeHero() {
    Bytes h;
    h.text("Hand Made", 16);
    h.u8(7).u8(181).u8(77).u8(19).u8(1).u8(3);  // nation, height, weight, age, items 2 and 3
    h.u32(0x400);                               // position flag
    h.u8(2).u8(1).u8(2).u8(4);                  // hair colour, hair style, skin, shoes
    // The lists start at different numbers (1, 40, 50), so a list read from the wrong place shows
    // in its values. The abilities end at 71 and the growth at 84, both under the 100 that the
    // loader refuses.
    for (int i = 0; i < 14; ++i) h.u8(1 + i);   // match abilities
    for (int i = 0; i < 8; ++i) h.u8(40 + i);   // extra abilities
    for (int i = 0; i < 22; ++i) h.u8(50 + i);  // abilities
    for (int i = 0; i < 22; ++i) h.u32(i * 4);  // growth
    for (int i = 0; i < 7; ++i) h.u8(i % 2);    // record skills
    for (int i = 0; i < 7; ++i) h.u8(i % 2);    // owned
    for (int i = 0; i < 7; ++i) h.u8(i == 3);   // new
    h.u8(6).u8(0).u8(100);                      // league group, spare, club
    h.u32(12).u32(0x01020304).u32(9);           // club slot, reserved, starter slot
    h.u8(7).u8(21).u8(1);                       // national team, slot, called up
    h.u32(300).u32(68).u32(12).u32(70).u32(840);
    // Runs 208, 207, 206 and round again, not the 208 of a new hero, so the test shows that these
    // bytes are kept as read and not written afresh.
    for (int i = 0; i < 80; ++i) h.u8(208 - i % 3);
    h.u8(1).u8(0).u8(1);  // transfer done, club and national starter displaced
    CPlayerInfo info;
    // Cleared first, so the bytes not set below are the same on each run when the record is copied
    // raw.
    std::memset(&info, 0, sizeof info);
    info.m_nTeamID = 100;
    info.SetID(HERO_ID);
    std::strcpy(info.m_szName, "Hand Made");
    // The position flag is little-endian inside the record, while the hero's own flag above is
    // written big-endian.
    DataBaseFormat::SetU16LE(info.m_Record.m_PosFlags, 0x400);
    const uint8_t* raw = reinterpret_cast<const uint8_t*>(&info);
    h.b.insert(h.b.end(), raw, raw + sizeof info);
    return h.b;
}

std::vector<uint8_t> SavedHero(CBecomeLegendPlayer& h) {
    // The buffer only has to be larger than a hero's block; it is cut afterwards to what Save
    // wrote, so the size can be compared too.
    std::vector<uint8_t> bytes(1024);
    CMemoryStream m(bytes.data(), static_cast<int>(bytes.size()));
    h.Save(m);
    bytes.resize(m.GetPosition());
    return bytes;
}

// Takes the bytes by value, since the stream is given a pointer it could write through and the
// callers keep their originals.
bool LoadHero(CBecomeLegendPlayer& h, std::vector<uint8_t> bytes) {
    CMemoryStream m(bytes.data(), static_cast<int>(bytes.size()));
    return h.Load(m);
}

// Where the fixed blocks of a career's state lie, counted from its end.
enum {
    // Counted from the end: one byte for the end of the career, five flags before it and one more
    // byte ahead of those.
    TAIL = 1 + 5 + 1,
    // Club and national team, 20 seasons, 26 squad slots and 13 bytes a line: 13520 bytes. The
    // lists take this room however many seasons have been played.
    YEAR_LISTS = 2 * 20 * 26 * 13,
    HERO_RECORDS = 2 * 20 * Stat::STORED_SIZE,
    RECORDS = 2 * 20 * TeamSortItemEx::STORED_SIZE,
    // The added 1 is the season's own byte, so this distance from the end leads to that byte and
    // not past it.
    FROM_END_SEASON = TAIL + YEAR_LISTS + HERO_RECORDS + RECORDS + 1,
    // Between the hero's block and the season lie 4 + 40 bytes; adding the block's own size leads
    // to its first byte, the start of his name.
    FROM_END_HERO = FROM_END_SEASON + 4 + 40 + CBecomeLegendPlayer::STORED_SIZE,
};

}  // namespace

TEST_F(BecomeLegendTest, TheHerosBlockAndRecordsRoundTripByteForByte) {
    const std::vector<uint8_t> hand = HandMadeHero();
    ASSERT_EQ(hand.size(), size_t(CBecomeLegendPlayer::STORED_SIZE));
    CBecomeLegendPlayer h;
    ASSERT_TRUE(LoadHero(h, hand));
    EXPECT_STREQ(h.GetName(), "Hand Made");
    EXPECT_EQ(h.m_nNationality, 7);
    EXPECT_EQ(h.m_nAge, 19);
    EXPECT_EQ(h.m_nPosFlag, 0x400);
    EXPECT_EQ(h.m_nShoes, 4);
    EXPECT_EQ(h.m_MatchAbilities[13], 14);
    EXPECT_EQ(h.m_ExtraAbilities[7], 47);
    EXPECT_EQ(h.m_Abilities[21], 71);
    EXPECT_EQ(h.m_Growth[21], 84);
    EXPECT_EQ(h.m_Skills[1], 1);
    EXPECT_EQ(h.m_NewSkills[3], 1);
    EXPECT_EQ(h.m_nLeague, 6);
    EXPECT_EQ(h.m_nClub, 100);
    EXPECT_EQ(h.m_nClubSlot, 12);
    EXPECT_EQ(h.m_nReserved, 0x01020304);
    EXPECT_EQ(h.m_nStarterSlot, 9);
    EXPECT_EQ(h.m_nNationalSlot, 21);
    EXPECT_EQ(h.m_bNationalMember, 1);
    EXPECT_EQ(h.m_nGrowthPoints, 300);
    EXPECT_EQ(h.m_nForm, 68);
    EXPECT_EQ(h.m_nRatingSum, 840);
    EXPECT_EQ(h.m_Reserved[1], 207);
    EXPECT_EQ(h.m_bNationalStarterDisplaced, 1);
    EXPECT_EQ(h.GetPlayerInfo()->m_nTeamID, 100);
    // Writing the loaded hero out again covers the fields that are not looked at one by one above.
    EXPECT_EQ(SavedHero(h), hand);
    // Values the career cannot hold are refused, and the hero stays as he was.
    struct Edit {
        // Offsets count from the start of the block. Byte 24 is the third of the four flag bytes
        // at 22, so 0x06 turns 0x400 into 0x600, two bits. Byte 77 is the low byte of the first
        // growth value, byte 189 that of the club slot, and the database record starts at 304.
        const char* what;
        size_t at;
        uint8_t value;
    } edits[] = {{"two position bits", 24, 0x06}, {"ability 100", 52, 100},      {"growth 100", 77, 100},
                 {"club slot 26", 189, 26},       {"national team 60", 198, 60}, {"league group 13", 183, 13},
                 {"called up 2", 200, 2},         {"skill flag 2", 162, 2},      {"not player 5229", 304 + 31, 0x6C}};
    for (const Edit& e : edits) {
        std::vector<uint8_t> bad = hand;
        bad[e.at] = e.value;
        CBecomeLegendPlayer held;
        // The loader must check everything before it changes the hero; comparing his bytes before
        // and after a refusal would reveal one filled half way.
        std::vector<uint8_t> before = SavedHero(held);
        EXPECT_FALSE(LoadHero(held, bad)) << e.what;
        EXPECT_EQ(SavedHero(held), before) << e.what;
    }
    EXPECT_FALSE(LoadHero(h, std::vector<uint8_t>(hand.begin(), hand.end() - 1)));

    // A hero record: club and national team ids, the level at byte 8, seven counters from byte 9.
    Bytes r;
    // Integers in this record are little-endian, the value first and then three zeros. The size
    // adds up to 4 + 4 + 1 + 7 * 4 + 1 = 38 bytes.
    for (int v : {100, 7}) r.u8(v).u8(0).u8(0).u8(0);
    r.u8(Stat::LEVEL_CLUB);
    for (int v : {1, 2, 3, 4, 5, 70, 6}) r.u8(v).u8(0).u8(0).u8(0);
    r.u8(0);
    ASSERT_EQ(r.b.size(), size_t(Stat::STORED_SIZE));
    Stat made(100, 7, Stat::LEVEL_CLUB);
    // The order in which the counters are stored; each gets a different value, so two exchanged
    // counters would differ in the bytes.
    const Stat::COUNTER counters[] = {Stat::RED_CARDS, Stat::YELLOW_CARDS,   Stat::GOALS,       Stat::ASSISTS,
                                      Stat::MATCHES,   Stat::AVERAGE_RATING, Stat::MAN_OF_MATCH};
    const int values[] = {1, 2, 3, 4, 5, 70, 6};
    for (int i = 0; i < 7; ++i) made.Set(counters[i], values[i]);
    // The object's memory is compared directly, so its layout must match the stored form with no
    // padding, although the counters begin at the odd offset 9.
    EXPECT_EQ(std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(&made),
                                   reinterpret_cast<const uint8_t*>(&made) + Stat::STORED_SIZE),
              r.b);
    Stat read;
    std::memcpy(&read, r.b.data(), Stat::STORED_SIZE);
    EXPECT_EQ(read.Get(Stat::GOALS), 3);
    EXPECT_EQ(read.Get(Stat::AVERAGE_RATING), 70);
    EXPECT_EQ(read.GetNationalTeamID(), 7);
    EXPECT_TRUE(Stat().IsEmpty());
}

TEST_F(BecomeLegendTest, TheCareersStateIsCheckedAndKeptWhole) {
    OpenLegend& bal = NewCareer();
    // Loses every third of his days, so the state holds wins and defeats alike. Forty days stay
    // within the first season, which is why the season byte checked below is 0.
    for (int i = 0; i < 40; ++i) HubDay(bal, i % 3 != 0);
    // Two flags on and one off: the tail then reads 1, 0, 0, 0, 1 and last the 0 of a career that
    // is not over.
    bal.m_bGrowFast = true;
    bal.m_bManOfMatch = false;
    bal.m_bManualSubBanned = true;
    const std::vector<uint8_t> good = StateOf(bal);
    // The blocks are found by counting back from the end, so the state must be longer than the
    // farthest distance before it is read that way.
    ASSERT_GT(good.size(), size_t(FROM_END_HERO));
    // The head and the tail as documented.
    EXPECT_EQ(good[0], CL_LEAGUE_ENGLAND);
    EXPECT_EQ(good[1], bal.GetCurDate().m_nWeek);
    EXPECT_EQ(good[5], bal.GetCurDate().m_nDay);
    // The call-up date, week 51 and day 1, as two little-endian integers. The team ids that follow
    // it are big-endian, high byte first, as the shifts show.
    EXPECT_EQ(std::vector<uint8_t>(good.begin() + 9, good.begin() + 17),
              (std::vector<uint8_t>{51, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(good[17] << 8 | good[18], bal.GetMyTeamId());
    EXPECT_EQ(good[19] << 8 | good[20], kNation);
    EXPECT_EQ(good[21], 0) << "calendar A";
    int sum = good[28] << 24 | good[29] << 16 | good[30] << 8 | good[31];
    EXPECT_EQ(sum, bal.m_YearRatingSum[0]);
    // HeroMatch rates everybody 700, which counts as 70, so the sum is 70 for each of his club
    // matches: ten matches would make 700.
    EXPECT_EQ(sum, 70 * bal.GetYearHeroRecrodsClub(0)->Get(Stat::MATCHES));
    const size_t n = good.size();
    EXPECT_EQ(std::vector<uint8_t>(good.end() - 6, good.end()), (std::vector<uint8_t>{1, 0, 0, 0, 1, 0}));
    EXPECT_EQ(good[n - FROM_END_SEASON], 0);
    EXPECT_EQ(
        std::vector<uint8_t>(good.end() - FROM_END_HERO, good.end() - FROM_END_HERO + CBecomeLegendPlayer::STORED_SIZE),
        SavedHero(bal.GetHero()));
    {
        OpenLegend copy;
        ASSERT_TRUE(LoadState(copy, good));
        EXPECT_EQ(StateOf(copy), good);
        EXPECT_EQ(copy.GetCurDate(), bal.GetCurDate());
        EXPECT_TRUE(copy.m_bGrowFast);
        EXPECT_STREQ(copy.GetHero().GetName(), "Hero");
    }
    // The early fields are reached from the front and the later blocks from the end, because the
    // part between them is not measured here.
    struct Edit {
        const char* what;
        size_t at;  // from the end when fromEnd
        bool fromEnd;
        uint8_t value;
    } edits[] = {
        {"league type 14", 0, false, CL_LEAGUE_MIXED},
        {"week", 1, false, 60},
        {"call-up day", 13, false, 2},
        {"my club of another league", 18, false, 130},
        {"national team 60", 20, false, 60},
        {"grade", 21, false, 2},
        {"match length", 22, false, 9},
        {"difficulty", 23, false, 9},
        {"season 20", FROM_END_SEASON, true, 20},
        {"two position bits", FROM_END_HERO - 24, true, 0x06},
        {"career over", 1, true, 2},
        {"a flag", 3, true, 5},
    };
    for (const Edit& e : edits) {
        std::vector<uint8_t> bad = good;
        // FROM_END_HERO - 24 is byte 24 of the hero's block, the same flag byte as in the test of
        // the block alone. The value 130 replaces the low byte of my club's id and names a club of
        // Spain, while the league type still says England.
        bad[e.fromEnd ? n - e.at : e.at] = e.value;
        OpenLegend held;
        const std::vector<uint8_t> before = StateOf(held);
        EXPECT_FALSE(LoadState(held, bad)) << e.what;
        EXPECT_EQ(StateOf(held), before) << e.what << ": a refused state changes nothing";
    }
    // One cut falls inside the first rating sum, bytes 28 to 31; the other takes away just the
    // last byte, the end mark.
    for (size_t cut : {size_t(30), n - 1}) {
        OpenLegend held;
        EXPECT_FALSE(LoadState(held, std::vector<uint8_t>(good.begin(), good.begin() + cut))) << cut;
    }
    // In the save file: the last slot, refused when damaged.
    ASSERT_TRUE(Store().SaveTournament());
    std::vector<unsigned char> file = SaveBytes();
    // With the career in the last slot, the file is exactly the slot's offset plus the state, so
    // nothing may follow it.
    ASSERT_EQ(file.size(), size_t(SaveFileLayout::RulerSlotOffset(CL_BECOME_LEGEND)) + n) << "the slot ends the file";
    // The first byte of the slot is the league type, replaced by the value refused in the edits
    // above. The file is written back before StartStore, so the new store meets the damaged one.
    file[SaveFileLayout::RulerSlotOffset(CL_BECOME_LEGEND)] = CL_LEAGUE_MIXED;
    WriteHostFile(SavePath(), file);
    StartStore();
    Store().EnterTournament(CL_BECOME_LEGEND);
    EXPECT_FALSE(Store().LoadTournament());
    // A failed load leaves no half-read career behind as the current one.
    EXPECT_EQ(CTournament::GetCurTournament(), nullptr);
}

TEST_F(BecomeLegendTest, ASeasonSavedAndReloadedEveryDayPlaysAsOneWithout) {
    // A season with the hero called up half way and a move at its end; then days of the next. The
    // same days with the store started anew from the save file before each.
    auto events = [](CBecomeLegend& bal, int day) {
        if (day == 60) bal.GetHero().JoinNationalTeam();
        if (bal.IsSeasonOver() && bal.GetSeason() == 0) {
            bal.GetHero().m_nForm = 70;
            EXPECT_EQ(bal.DoTransfer(110), CBecomeLegend::TRANSFER_DONE);
        }
    };
    const unsigned seed = 13;
    CBecomeLegend& straight = NewCareer(seed);
    // Saved in this pass too, so that both start from the same steps; the second pass needs the
    // file for its first load.
    ASSERT_TRUE(Store().SaveTournament());
    std::vector<std::vector<uint8_t>> states;
    // Runs through the whole first season and on to week 10 of the second, so the season's change
    // and the move to club 110 both fall inside the comparison.
    for (int day = 0; straight.GetSeason() < 1 || straight.GetCurDate().m_nWeek < 10; ++day) {
        events(straight, day);
        HubDay(straight, day % 4 != 0);
        states.push_back(StateOf(straight));
    }
    EXPECT_EQ(straight.GetMyTeamId(), 110);
    EXPECT_GT(straight.GetYearHeroRecrodsNational(0)->Get(Stat::MATCHES), 0);
    // A copy, taken before StartStore sets up the squads again. They belong to the store and not
    // to the career's state, so they are compared on their own at the end.
    std::vector<std::vector<uint16_t>> squads = Store().m_TeamPlayers;
    EXPECT_EQ(HeroSquads(Store()), 2);

    StartStore();
    // A plain CBecomeLegend pointer: the careers loaded below are made by the store and are not of
    // the test's own class.
    CBecomeLegend* bal = &NewCareer(seed);
    ASSERT_TRUE(Store().SaveTournament());
    for (size_t day = 0; day < states.size(); ++day) {
        StartStore();
        Store().EnterTournament(CL_BECOME_LEGEND);
        ASSERT_TRUE(Store().LoadTournament()) << "day " << day;
        // Fetched again after each load, because the restart has replaced the store's career and
        // the pointer from the day before no longer names it.
        bal = CTournament::GetBecomeLegend();
        ASSERT_NE(bal, nullptr);
        events(*bal, static_cast<int>(day));
        HubDay(*bal, day % 4 != 0);
        // Compared every day and stopped at the first difference, so a failure names the day on
        // which the reloaded career went its own way.
        ASSERT_EQ(StateOf(*bal), states[day]) << "day " << day;
        // Saves the day just played, which is what the next turn of the loop loads.
        ASSERT_TRUE(Store().SaveTournament());
    }
    EXPECT_EQ(Store().m_TeamPlayers, squads);
}
