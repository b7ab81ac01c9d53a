// The club career: its start, the match days, the user's match and its prize money, and the transfers.
#include "game/ai/CupAndLeague/MasterLeague.h"

#include <algorithm>

#include "game/ai/CupAndLeague/CLTypeTeamGroup.h"
#include "game/ai/CupAndLeague/ChampionRuler.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/LeagueCupRuler.h"
#include "game/ai/CupAndLeague/LeagueRuler.h"
#include "game/ai/CupAndLeague/MatchRulerHelpers.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/MatchStatisticsInfo.h"

using DataBaseFormat::NO_ID;
using DataBaseFormat::SQUAD_SLOTS;

CMasterLeague::CMasterLeague() : m_pLeagueCup(new CLeagueCupRuler()), m_pChampion(new CChampionRuler()) {
    // The champions cup of a career is played whether or not my club qualified.
    m_pChampion->SetMyTeamOptional(true);
    m_YearPlayers.assign(SEASONS, {});
}

CMasterLeague::~CMasterLeague() {}

// --- start ---

void CMasterLeague::InitTeams(uint16_t myTeam, CL_TYPE) {
    Init(static_cast<CL_TYPE>(GetLeagueTypeFromeId(myTeam)), myTeam);
}

void CMasterLeague::Init(CL_TYPE league, uint16_t myTeam) {
    // A club outside the eight national leagues has no league of its own to be drawn with.
    if (league < CL_LEAGUE_ENGLAND || league > CL_LEAGUE_BRAZIL) return;
    std::set<uint16_t> group = GetTeamGroupSet(static_cast<TEAMGROUP_INDEX>(LeagueType2GroupIndex(league)));
    if (!group.count(myTeam)) return;
    m_nLeagueType = static_cast<uint8_t>(league);
    m_nMyTeam = myTeam;
    m_nBudget = START_BUDGET;
    m_nSeason = 0;
    m_bCareerOver = false;
    m_nRatedMatches = 0;
    m_Date = MatchDate();
    m_TodoTransfers.clear();
    m_TransferResults.clear();
    m_UpDownItems.clear();
    m_YearRecords.clear();
    m_YearPlayers.assign(SEASONS, {});
    SetGradeB(true);
    NewYearRecord();

    // Grade B: twelve clubs are drawn from the second division's list; my club takes the place of one
    // of them, drawn again, which plays in grade A instead.
    std::set<uint16_t> list = GetTeamGroupSet(TEAMGROUP_OTHER_CLUBS), drawn;
    SelectFixedElesFromSet(GRADE_B_TEAMS, drawn, list);
    std::set<uint16_t> stay = drawn;
    stay.erase(PickARandomElementOfSet(drawn));
    std::vector<uint16_t> gradeB = {myTeam};
    gradeB.insert(gradeB.end(), stay.begin(), stay.end());
    ShuffleTeams(gradeB);
    m_pLeague->InitTeams(gradeB, myTeam, league);

    // The league cup: my league's clubs and the twelve drawn.
    std::vector<uint16_t> cup(group.begin(), group.end());
    cup.insert(cup.end(), drawn.begin(), drawn.end());
    ShuffleTeams(cup);
    m_pLeagueCup->InitTeams(cup, myTeam, CL_LEAGUE_CUP);

    std::vector<uint16_t> champions = ChampionTeams(CL_NONE, nullptr);
    m_pChampion->InitTeams(champions, myTeam, CL_CHAMPIONS_CUP);
    m_bInChampionsCup = Holds(champions, myTeam);
    InitSeasonLines(m_SeasonLines, m_nMyTeam);
    StoreRankings();
}

// --- the calendar ---

CCalendar::MATCH_TYPE CMasterLeague::GetCalendarType(const MatchDate& date) {
    CCalendar::MATCH_TYPE type = m_Calendar.GetMatch(date);
    return type == CCalendar::FRIENDLY || type == CCalendar::CUP ? CCalendar::NO_MATCH : type;
}

IMatchRuler* CMasterLeague::GetTypeRuler(CCalendar::MATCH_TYPE type) {
    switch (type) {
        case CCalendar::LEAGUE: return m_pLeague.get();
        case CCalendar::LEAGUE_CUP: return m_pLeagueCup.get();
        case CCalendar::CHAMPIONS_CUP: return m_pChampion.get();
        default: return nullptr;
    }
}

bool CMasterLeague::HasMyMatch() {
    IMatchRuler* ruler = GetDayRuler();
    return ruler && ruler->HasMatch();
}

int CMasterLeague::GoToNextMatchDay() {
    DoTransfer();
    return CComposeMatchRuler::GoToNextMatchDay();
}

uint8_t CMasterLeague::CalendarFlag(CCalendar::MATCH_TYPE type, const MatchDate&) {
    return type == CCalendar::CHAMPIONS_CUP && m_bInChampionsCup;
}

// --- the user's match and the rounds ---

void CMasterLeague::SetCurMatchRecord(const MatchResult& result) {
    IMatchRuler* ruler = GetDayRuler();
    if (!ruler) return;
    int side = MySide(*ruler);
    ruler->SetCurMatchRecord(result);
    if (side < 0 || !result.IsEnd() || !result.HasTeam(m_nMyTeam)) return;
    // Prize money by the goals of my club, whichever way round the result is given.
    int mine = result.m_nHomeTeam == m_nMyTeam ? result.m_nHomeScore : result.m_nAwayScore;
    int theirs = result.m_nHomeTeam == m_nMyTeam ? result.m_nAwayScore : result.m_nHomeScore;
    if (mine > theirs) m_nBudget += ruler->WinAward();
    if (mine == theirs) m_nBudget += ruler->DrawAward();
    m_nBudget += mine * (side == 0 ? static_cast<int>(HOME_GOAL_MONEY) : ruler->GoalAward());
    CountInRecord(CurRecord(), result, m_nMyTeam, CLUB_TYPES);
}

void CMasterLeague::SetCurMatchStatisticsInfo(const MatchStatisticsInfo& info) {
    IMatchRuler* ruler = GetDayRuler();
    if (!ruler) return;
    int side = MySide(*ruler);
    ruler->SetCurMatchStatisticsInfo(info);
    if (side >= 0) CountGoalsInLines(m_SeasonLines, side == 0 ? info.m_HomeGoals : info.m_AwayGoals);
}

void CMasterLeague::SetPlayerScore(const std::vector<uint16_t>& ratings, bool national) {
    IMatchRuler* ruler = GetDayRuler();
    if (!ruler) return;
    int side = MySide(*ruler);
    ruler->SetPlayerScore(ratings, national);
    // A match handed over without ratings leaves the averages and the count as they were.
    if (side < 0 || ratings.size() < static_cast<size_t>((side + 1) * SQUAD_SLOTS)) return;
    AverageRatingsInLines(m_SeasonLines, m_nMyTeam, ratings, side, m_nRatedMatches);
    m_nRatedMatches++;
}

void CMasterLeague::ResetForTransfer() {
    for (CCalendar::MATCH_TYPE t : CLUB_COMPETITIONS) GetTypeRuler(t)->ResetForTransfer();
    FollowSquadInLines(m_SeasonLines, m_nMyTeam);
}

// --- money ---

int CMasterLeague::GetPlayerPrice(uint16_t player) {
    if (player >= DataBaseFormat::PLAYER_COUNT) return 0;
    return CDataBase::GetPlayerInfo(player)->m_Record.GetMarketValue();
}

int CMasterLeague::GetUsedMoney() const {
    int used = 0;
    for (uint16_t id : m_TodoTransfers) used += GetPlayerPrice(id);
    return used;
}

bool CMasterLeague::IsInTodoTransfer(uint16_t player) const { return Holds(m_TodoTransfers, player); }

bool CMasterLeague::IsTodoTransferTeamFull() const {
    // The list keeps 10 in the save file: an eleventh would be lost.
    return m_TodoTransfers.size() >= MAX_TODO_TRANSFERS ||
           SquadPlayers(m_nMyTeam).size() + m_TodoTransfers.size() >= SQUAD_MAX;
}

bool CMasterLeague::AddTodoTransfer(uint16_t player) {
    CTournament* store = CTournament::GetTournament();
    if (!store || player >= DataBaseFormat::PLAYER_COUNT || IsInTodoTransfer(player) || IsTodoTransferTeamFull())
        return false;
    int team = store->GetPlayerCurTeamID(player);
    if (team == m_nMyTeam || (team == NO_ID && !store->IsFreeAgent(player))) return false;
    m_TodoTransfers.push_back(player);
    return true;
}

bool CMasterLeague::ReleasePlayer(uint16_t player) {
    CTournament* store = CTournament::GetTournament();
    std::vector<uint16_t> squad = SquadPlayers(m_nMyTeam);
    if (!store || !Holds(squad, player) || squad.size() <= DataBaseFormat::MIN_SQUAD) return false;
    if (!store->ReleaseToNoneById(m_nMyTeam, player)) return false;
    m_nBudget -= GetPlayerPrice(player) / 2;
    // His morale, cards and season line leave with him, as after a purchase day.
    ResetForTransfer();
    return true;
}

void CMasterLeague::DoTransfer() {
    CTournament* store = CTournament::GetTournament();
    if (m_TodoTransfers.empty() || !store) return;
    m_TransferResults.clear();
    uint8_t ability = CDataBase::GetTeamAbility(m_nMyTeam);
    for (uint16_t id : m_TodoTransfers) {
        // The chance is drawn for every purchase; a move the store refuses costs nothing.
        bool success = RandomSuccess(ability) && store->TransferPlayerByID(m_nMyTeam, id) == 1;
        if (success) m_nBudget -= GetPlayerPrice(id);
        m_TransferResults.push_back(TransferItem{id, static_cast<uint16_t>(success ? 1 : 0)});
    }
    m_TodoTransfers.clear();
    ResetForTransfer();
}
