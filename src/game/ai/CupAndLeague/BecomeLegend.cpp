// The single-player career: its creation steps and start, the calendar, and the hero's match as the
// competitions take it.
#include "game/ai/CupAndLeague/BecomeLegend.h"

#include <cstring>

#include "game/ai/CupAndLeague/BaLHeroTables.h"
#include "game/ai/CupAndLeague/CLTypeTeamGroup.h"
#include "game/ai/CupAndLeague/ChampionRuler.h"
#include "game/ai/CupAndLeague/CupRuler.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/FriendlyRuler.h"
#include "game/ai/CupAndLeague/LeagueCupRuler.h"
#include "game/ai/CupAndLeague/LeagueRuler.h"
#include "game/ai/CupAndLeague/MLTeamGroup.h"
#include "game/ai/CupAndLeague/MatchRulerHelpers.h"
#include "game/ai/MatchStatisticsInfo.h"
#include "system/MathKV.h"

using DataBaseFormat::HERO_ID;
using DataBaseFormat::SQUAD_SLOTS;

namespace {

// The last day of the season: the national team's days are the hero's only once he is called up.
const MatchDate kNoCallUp(CCalendar::WEEKS - 1, CCalendar::DAY_1);

}  // namespace

CBecomeLegend::CBecomeLegend()
    : m_pLeagueCup(new CLeagueCupRuler()),
      m_pChampion(new CChampionRuler()),
      m_pCup(new CCupRuler()),
      m_pFriendly(new CFriendlyRuler()),
      m_CallUpDate(kNoCallUp) {
    // The champions cup is played whether or not the hero's club qualified; the world cup plays for
    // third place.
    m_pChampion->SetMyTeamOptional(true);
    m_pCup->SetHas3rd(true);
    // The header gives this array no initial value, so it is cleared here.
    std::memset(m_Reserved, 0, sizeof m_Reserved);
    m_ClubYearPlayers.assign(SEASONS, {});
    m_NationalYearPlayers.assign(SEASONS, {});
}

// Defined here because the header only forward-declares the competitions, and deleting them
// through their unique_ptr members needs the complete types.
CBecomeLegend::~CBecomeLegend() {}

// --- creation ---

void CBecomeLegend::BaLPlayerGenRandAbility() {
    // The row follows from the hero's position, so the position has to be registered before the
    // draw.
    const BaLHeroTables::AbilityRange* row = BaLHeroTables::BaLHeroRanAbility[m_Hero.GetTableRow()];
    for (int i = 0; i < CBecomeLegendPlayer::ABILITIES; ++i) {
        m_Hero.m_Abilities[i] = static_cast<uint8_t>(MathKV::Random(row[i].m_nLow, row[i].m_nHigh));
        m_Hero.m_Growth[i] = 0;
    }
    // Has to follow the loop, since the match abilities are derived from the array just filled.
    m_Hero.AssignAbilityFromArray();
}

bool CBecomeLegend::ChooseLeague(int group) {
    // The other clubs' group (13) is no league of twenty: a career there would have no fixtures.
    if (group < TEAMGROUP_ENGLAND || group > TEAMGROUP_BRAZIL) return false;
    m_Hero.m_nLeague = static_cast<uint8_t>(group);
    return true;
}

// The three ranges do not overlap, so the offers always differ from one another.
void CBecomeLegend::GenFirstOffer(int& a, int& b, int& c) {
    a = MathKV::Random(5, 7);
    b = MathKV::Random(8, 10);
    c = MathKV::Random(11, 12);
}

int CBecomeLegend::GetOfferTeam(int offer) const {
    CMLTeamGroup groups;
    return groups.GetGroupStart(static_cast<TEAMGROUP_INDEX>(m_Hero.m_nLeague)) + 1 + offer;
}

// The kept clubs are cleared first and written only after all three offers stand, so a failed draw
// leaves 0xFFFF in each. The caller's offers array may already be partly changed by then.
bool CBecomeLegend::DrawFirstOffers(int offers[FIRST_OFFERS]) {
    for (uint16_t& club : m_OfferedClubs) club = 0xFFFF;
    auto hasRoom = [this](int offer) {
        return CDataBase::GetTeamPlayerCount(static_cast<uint16_t>(GetOfferTeam(offer))) < SQUAD_MAX;
    };
    GenFirstOffer(offers[0], offers[1], offers[2]);
    for (int i = 0; i < FIRST_OFFERS; ++i) {
        // An offer with room stays as drawn. A replacement may leave its original range: with 6, 9
        // and 11 drawn and 9 full, the candidates are 5, 7, 8, 10 and 12, less those without room.
        if (hasRoom(offers[i])) continue;
        std::vector<int> free;
        for (int p = FIRST_OFFER_LOW; p <= FIRST_OFFER_HIGH; ++p) {
            bool taken = false;
            for (int j = 0; j < FIRST_OFFERS; ++j) taken = taken || (j != i && offers[j] == p);
            if (!taken && hasRoom(p)) free.push_back(p);
        }
        if (free.empty()) return false;
        offers[i] = free[MathKV::Random(0, static_cast<int>(free.size()) - 1)];
    }
    for (int i = 0; i < FIRST_OFFERS; ++i) m_OfferedClubs[i] = static_cast<uint16_t>(GetOfferTeam(offers[i]));
    return true;
}

// Each pick is erased from the pool, so no opponent comes twice. The pool holds 59 teams, or 60
// when the given id is outside 0 to 59.
std::vector<uint16_t> CBecomeLegend::FriendlyOpponents(uint16_t national) {
    std::set<uint16_t> pool;
    for (uint16_t t = 0; t < NATIONAL_TEAMS; ++t)
        if (t != national) pool.insert(t);
    std::vector<uint16_t> opponents;
    while (opponents.size() < FRIENDLY_OPPONENTS && !pool.empty()) {
        uint16_t t = PickARandomElementOfSet(pool);
        pool.erase(t);
        opponents.push_back(t);
    }
    return opponents;
}

// The requested type is ignored: the league follows from the club's id, and Init turns down a club
// that does not belong to it.
void CBecomeLegend::InitTeams(uint16_t club, CL_TYPE) { Init(static_cast<CL_TYPE>(GetLeagueTypeFromeId(club)), club); }

// Starts a new career over whatever was held before. Unsuitable arguments return before the first
// assignment, so the present career then stays untouched, and the caller gets no sign of it. The
// hero's national team must already be registered.
void CBecomeLegend::Init(CL_TYPE league, uint16_t club) {
    // A club of one of the eight national leagues, and a hero of a national team.
    if (league < CL_LEAGUE_ENGLAND || league > CL_LEAGUE_BRAZIL) return;
    std::set<uint16_t> group = GetTeamGroupSet(static_cast<TEAMGROUP_INDEX>(LeagueType2GroupIndex(league)));
    if (!group.count(club) || m_Hero.m_nNationalTeam >= NATIONAL_TEAMS) return;
    m_nLeagueType = static_cast<uint8_t>(league);
    m_nMyTeam = club;
    m_nNationalTeam = m_Hero.m_nNationalTeam;
    m_Hero.m_nClub = static_cast<uint8_t>(club);
    m_Hero.m_Info.m_nTeamID = static_cast<uint8_t>(club);
    m_nSeason = 0;
    m_Date = MatchDate();
    m_CallUpDate = kNoCallUp;
    m_nRatedMatches = m_nNationalRatedMatches = 0;
    m_YearRatingSum[0] = m_YearRatingSum[1] = 0;
    m_bGrowFast = m_bGoalAssistBoost = m_bManOfMatch = m_bSpareFlag = m_bManualSubBanned = false;
    m_bCareerOver = false;
    m_nMatchCount = 0;
    SetGradeB(false);
    m_ClubRecords.clear();
    m_NationalRecords.clear();
    m_ClubHero.clear();
    m_NationalHero.clear();
    m_ClubYearPlayers.assign(SEASONS, {});
    m_NationalYearPlayers.assign(SEASONS, {});
    // Needs the team ids and league type set above, and must precede StoreRankings, which writes
    // into the last record of each list.
    NewYearRecords();

    std::vector<uint16_t> teams(group.begin(), group.end());
    ShuffleTeams(teams);
    m_pLeague->InitTeams(teams, club, league);
    std::vector<uint16_t> cup = DrawLeagueCupTeams(group);
    m_pLeagueCup->InitTeams(cup, club, CL_LEAGUE_CUP);
    m_pChampion->InitTeams(club, CL_CHAMPIONS_CUP);
    InitNationalCompetitions();
    InitSeasonLines(m_ClubLines, m_nMyTeam);
    InitSeasonLines(m_NationalLines, m_nNationalTeam);
    // Comes last because the places are read from the competitions, which have to be set up with
    // their teams by now.
    StoreRankings();
}

void CBecomeLegend::InitNationalCompetitions() {
    std::vector<uint16_t> opponents = FriendlyOpponents(m_nNationalTeam);
    m_pFriendly->InitTeams(opponents, m_nNationalTeam, CL_NONE);
    m_pCup->InitTeams(m_nNationalTeam, CL_WORLD_CUP);
}

// Adds one entry to each of the four lists together, so that the last entry is this season's
// everywhere; RecordOf and HeroOf rely on it. Both hero records carry both team ids, and the level
// tells them apart.
void CBecomeLegend::NewYearRecords() {
    TeamSortItemEx club(m_nMyTeam), national(m_nNationalTeam);
    club.m_nLeagueType = m_nLeagueType;
    m_ClubRecords.push_back(club);
    m_NationalRecords.push_back(national);
    m_ClubHero.push_back(BaLHeroStatistic(m_nMyTeam, m_nNationalTeam, BaLHeroStatistic::LEVEL_CLUB));
    m_NationalHero.push_back(BaLHeroStatistic(m_nMyTeam, m_nNationalTeam, BaLHeroStatistic::LEVEL_NATIONAL));
}

// --- the calendar ---

IMatchRuler* CBecomeLegend::GetTypeRuler(CCalendar::MATCH_TYPE type) {
    // The career keeps ownership of the competition returned; a type without one gives null, which
    // callers have to test.
    switch (type) {
        case CCalendar::LEAGUE: return m_pLeague.get();
        case CCalendar::LEAGUE_CUP: return m_pLeagueCup.get();
        case CCalendar::CHAMPIONS_CUP: return m_pChampion.get();
        case CCalendar::FRIENDLY: return m_pFriendly.get();
        case CCalendar::CUP: return m_pCup.get();
        default: return nullptr;
    }
}

bool CBecomeLegend::HasMyMatch() {
    switch (GetCurMatchType()) {
        case CCalendar::LEAGUE: return true;
        case CCalendar::LEAGUE_CUP: return m_pLeagueCup->HasMatch();
        case CCalendar::CHAMPIONS_CUP: return m_pChampion->HasMatch();
        case CCalendar::FRIENDLY: return m_Hero.m_bNationalMember != 0;
        case CCalendar::CUP: return m_Hero.m_bNationalMember != 0 && m_pCup->HasMatch();
        default: return false;
    }
}

uint8_t CBecomeLegend::CalendarFlag(CCalendar::MATCH_TYPE type, const MatchDate& date) {
    // Club competitions are flagged from the start, without regard to the call-up.
    if (!IsNationalType(type)) return type == CCalendar::NO_MATCH ? 0 : 1;
    // Two days to a week turn a date into one running number, and only later days count. A call-up
    // in week 10 with day value 1 is 21: that day stays unflagged, while week 11 with day value 0,
    // at 22, is flagged.
    return 2 * date.m_nWeek + date.m_nDay > 2 * m_CallUpDate.m_nWeek + m_CallUpDate.m_nDay;
}

void CBecomeLegend::RoundClosed(CCalendar::MATCH_TYPE type) {
    // RecordOf takes the last element, which an empty list does not have. Testing the club list is
    // enough, as NewYearRecords extends both lists together.
    if (m_ClubRecords.empty()) return;
    // Friendlies match neither branch, so they leave no place in the national record.
    if (type == CCalendar::CUP)
        StoreRanking(RecordOf(true), type, m_nNationalTeam);
    else if (!IsNationalType(type))
        StoreRanking(RecordOf(false), type, m_nMyTeam);
}

// Goes through RoundClosed for each competition, so places at the season's start are stored by the
// same path as after a round.
void CBecomeLegend::StoreRankings() {
    for (CCalendar::MATCH_TYPE t : CLUB_COMPETITIONS) RoundClosed(t);
    RoundClosed(CCalendar::CUP);
}

// --- the hero's match ---

void CBecomeLegend::SetCurMatchRecord(const MatchResult& result) {
    IMatchRuler* ruler = GetDayRuler();
    if (!ruler) return;
    // The side is read before the result is handed over, so it cannot depend on what the
    // competition does with that result.
    int side = MySide(*ruler);
    ruler->SetCurMatchRecord(result);
    bool national = IsNationalType(GetCurMatchType());
    uint16_t team = national ? m_nNationalTeam : m_nMyTeam;
    // The competition has the result in any case; the season record counts it only when the match
    // is final and the user's team played in it.
    if (side < 0 || !result.IsEnd() || !result.HasTeam(team)) return;
    CountInRecord(RecordOf(national), result, team, national ? NATIONAL_TYPES : CLUB_TYPES);
}

void CBecomeLegend::SetCurMatchStatisticsInfo(const MatchStatisticsInfo& info) {
    IMatchRuler* ruler = GetDayRuler();
    if (!ruler) return;
    int side = MySide(*ruler);
    ruler->SetCurMatchStatisticsInfo(info);
    if (side < 0) return;
    bool national = IsNationalType(GetCurMatchType());
    const std::vector<_GoalRecord>& goals = side == 0 ? info.m_HomeGoals : info.m_AwayGoals;
    std::vector<PlayerGoalAssist>& lines = LinesOf(national);
    // Counts the whole side's goals before the loop below, which looks only at the hero's part in
    // them.
    CountGoalsInLines(lines, goals);
    BaLHeroStatistic& hero = HeroOf(national);
    for (const _GoalRecord& goal : goals) {
        if (goal.m_nScorer == HERO_ID) {
            hero.Add(BaLHeroStatistic::GOALS, 1);
            // The debug screen's boost: ten more goals and assists on his line.
            PlayerGoalAssist* line = FindSeasonLine(lines, HERO_ID);
            // Applied once per goal he scores, so two goals add 20 extra goals and 20 extra
            // assists to the line. His season record gets no boost, and a squad without a line for
            // him is passed over.
            if (m_bGoalAssistBoost && line) {
                line->m_nGoals = static_cast<uint16_t>(line->m_nGoals + BOOST_GOALS);
                line->m_nAssists = static_cast<uint16_t>(line->m_nAssists + BOOST_GOALS);
            }
        }
        if (goal.m_nAssister == HERO_ID) hero.Add(BaLHeroStatistic::ASSISTS, 1);
    }
}

// Here the caller's flag, not the calendar day, decides whether the club or the national lines are
// updated.
void CBecomeLegend::SetPlayerScore(const std::vector<uint16_t>& ratings, bool national) {
    IMatchRuler* ruler = GetDayRuler();
    if (!ruler) return;
    int side = MySide(*ruler);
    ruler->SetPlayerScore(ratings, national);
    // A match handed over without ratings leaves the averages and the count as they were. Club and
    // national lines each count their own rated matches.
    if (side < 0 || ratings.size() < static_cast<size_t>((side + 1) * SQUAD_SLOTS)) return;
    uint8_t& n = national ? m_nNationalRatedMatches : m_nRatedMatches;
    // The count passed is that of the matches rated before this one, so it is raised only
    // afterwards.
    AverageRatingsInLines(LinesOf(national), national ? m_nNationalTeam : m_nMyTeam, ratings, side, n);
    // Stops at 255, because a wrap to 0 would make the next match look like the season's first.
    if (n < 0xFF) ++n;
}

void CBecomeLegend::IncMatchCount() { ++m_nMatchCount; }

// The slot is written whatever the answer, so it says nothing by itself about his being in the
// first eleven.
bool CBecomeLegend::IsHeroSelected(int& slot) {
    bool national = IsNationalType(GetCurMatchType());
    slot = national ? m_Hero.m_nNationalSlot : m_Hero.m_nClubSlot;
    return (national ? m_Hero.m_bNationalStarterDisplaced : m_Hero.m_bClubStarterDisplaced) != 0;
}

// The career total rises even when neither team is his or no season has been started; only the
// season record depends on those tests. If his club is one of the two teams, the club record takes
// the match.
void CBecomeLegend::CountHeroMatch(uint16_t home, uint16_t away) {
    IncMatchCount();
    bool club = home == m_nMyTeam || away == m_nMyTeam;
    if (m_ClubHero.empty() || (!club && home != m_nNationalTeam && away != m_nNationalTeam)) return;
    HeroOf(!club).Add(BaLHeroStatistic::MATCHES, 1);
}
