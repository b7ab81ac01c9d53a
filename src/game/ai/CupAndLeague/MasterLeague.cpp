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

namespace {

// The players of a squad, in slot order.
std::vector<uint16_t> SquadPlayers(uint16_t team) {
    std::vector<uint16_t> players;
    for (uint16_t id : CMatchRuler::GetSquad(team))
        if (id != NO_ID) players.push_back(id);
    return players;
}

bool Holds(const std::vector<uint16_t>& teams, uint16_t team) {
    return std::find(teams.begin(), teams.end(), team) != teams.end();
}

}  // namespace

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

    std::vector<uint16_t> champions = ChampionTeams(nullptr);
    m_pChampion->InitTeams(champions, myTeam, CL_CHAMPIONS_CUP);
    m_bInChampionsCup = Holds(champions, myTeam);
    InitSeasonLines();
    StoreRankings();
}

std::vector<uint16_t> CMasterLeague::ChampionTeams(const std::vector<uint16_t>* myLeagueTop) {
    std::vector<uint16_t> teams;
    for (int league = CL_LEAGUE_ENGLAND; league <= CL_LEAGUE_BRAZIL; ++league) {
        std::set<uint16_t> block;
        if (league == m_nLeagueType && myLeagueTop) {
            block.insert(myLeagueTop->begin(), myLeagueTop->end());
        } else {
            for (uint16_t t :
                 GetTeamGroupSet(static_cast<TEAMGROUP_INDEX>(LeagueType2GroupIndex(static_cast<CL_TYPE>(league)))))
                if (t != m_nMyTeam && block.size() < CHAMPIONS_CANDIDATES) block.insert(t);
            SelectFixedElesSet(CHAMPIONS_BLOCK, block);
        }
        teams.insert(teams.end(), block.begin(), block.end());
    }
    return teams;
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

std::vector<CalendarItem> CMasterLeague::GetCalendarItems() {
    std::vector<CalendarItem> items;
    MatchDate date;
    for (int i = 0; i < SEASON_DAYS; ++i, date.Next()) {
        CalendarItem item;
        CCalendar::MATCH_TYPE type = GetCalendarType(date);
        item.m_nType = static_cast<uint8_t>(type);
        IMatchRuler* ruler = GetTypeRuler(type);
        int round = GetMatchRound(date);
        if (ruler) item.m_Match = ruler->GetMyMatchResult(round);
        if (type == CCalendar::LEAGUE) {
            const std::vector<uint16_t>& opponents = GetMyOpponentList();
            if (round < static_cast<int>(opponents.size())) item.m_nOpponent = opponents[round];
        }
        if (type == CCalendar::CHAMPIONS_CUP) item.m_bInChampionsCup = m_bInChampionsCup;
        if (type == CCalendar::LEAGUE_CUP || type == CCalendar::CHAMPIONS_CUP)
            item.m_bEliminated = ruler->IsGameOver() && !ruler->IsWin();
        items.push_back(item);
    }
    return items;
}

// --- each competition of the season ---

bool CMasterLeague::HasMatch(CCalendar::MATCH_TYPE type) {
    IMatchRuler* ruler = GetTypeRuler(type);
    return ruler && ruler->HasMatch();
}

std::vector<TeamSortItem> CMasterLeague::GetTeamSorted(CCalendar::MATCH_TYPE type) {
    IMatchRuler* ruler = GetTypeRuler(type);
    return ruler ? ruler->GetTeamSorted() : std::vector<TeamSortItem>();
}

IMatchRuler::Round CMasterLeague::GetCurRoundMatchResults(CCalendar::MATCH_TYPE type) {
    IMatchRuler* ruler = GetTypeRuler(type);
    return ruler ? ruler->GetCurRoundMatchResults() : Round();
}

int CMasterLeague::GetTeamCount(CCalendar::MATCH_TYPE type) {
    IMatchRuler* ruler = GetTypeRuler(type);
    return ruler ? ruler->GetTeamCount() : 0;
}

void CMasterLeague::GetPlayerSorted(std::vector<_OnePlayerScore>& out, CCalendar::MATCH_TYPE type, SORT_TYPE sort) {
    enum { LINES = 20 };
    out.clear();
    if (IMatchRuler* ruler = GetTypeRuler(type)) ruler->GetPlayerSorted(out, sort);
    if (out.size() > LINES) out.resize(LINES);
}

bool CMasterLeague::IsGrouped(CCalendar::MATCH_TYPE type) {
    IMatchRuler* ruler = GetTypeRuler(type);
    return ruler && ruler->IsGrouped();
}

bool CMasterLeague::IsElimination(CCalendar::MATCH_TYPE type) {
    IMatchRuler* ruler = GetTypeRuler(type);
    return ruler && ruler->IsElimination();
}

// --- the competition of the day ---

IMatchRuler::Round CMasterLeague::GetCurRoundMatchResults() { return GetCurTypeRuler()->GetCurRoundMatchResults(); }

IMatchRuler::Round CMasterLeague::GetLastRoundMatchResults() { return GetCurTypeRuler()->GetLastRoundMatchResults(); }

IMatchRuler::Round CMasterLeague::GetMyResults() { return GetCurTypeRuler()->GetMyResults(); }

std::vector<PlayerGoalAssist> CMasterLeague::GetPlayerSorted(SORT_TYPE sort) {
    return GetCurTypeRuler()->GetPlayerSorted(sort);
}

void CMasterLeague::GetPlayerSorted(std::vector<_OnePlayerScore>& out, SORT_TYPE sort) {
    GetCurTypeRuler()->GetPlayerSorted(out, sort);
}

std::vector<TeamSortItem> CMasterLeague::GetTeamSorted() { return GetCurTypeRuler()->GetTeamSorted(); }

int CMasterLeague::GetCurMatch() {
    IMatchRuler* ruler = GetDayRuler();
    return ruler ? ruler->GetCurMatch() : -1;
}

int CMasterLeague::GetCurHomeSwapMatch() {
    IMatchRuler* ruler = GetDayRuler();
    return ruler ? ruler->GetCurHomeSwapMatch() : -1;
}

bool CMasterLeague::IsHomeTeam() {
    IMatchRuler* ruler = GetDayRuler();
    return ruler && ruler->IsHomeTeam();
}

int CMasterLeague::GetTeamCount() { return GetCurTypeRuler()->GetTeamCount(); }

bool CMasterLeague::IsGrouped() { return GetCurTypeRuler()->IsGrouped(); }

bool CMasterLeague::IsElimination() { return GetCurTypeRuler()->IsElimination(); }

uint8_t CMasterLeague::GetTotalRound() { return GetCurTypeRuler()->GetTotalRound(); }

std::vector<uint16_t> CMasterLeague::GetEliminationTeams() { return GetCurTypeRuler()->GetEliminationTeams(); }

std::vector<std::vector<uint8_t>> CMasterLeague::GetEliminationTree() {
    return GetCurTypeRuler()->GetEliminationTree();
}

MatchResult CMasterLeague::GetMyMatchResult(int round) { return GetCurTypeRuler()->GetMyMatchResult(round); }

std::vector<MoraleEnergy> CMasterLeague::GetCpuMoraleEnergy() { return GetCurTypeRuler()->GetCpuMoraleEnergy(); }

std::vector<MoraleEnergy> CMasterLeague::GetMyMoraleEnergy() { return GetCurTypeRuler()->GetMyMoraleEnergy(); }

int CMasterLeague::ChampionAward() { return GetCurTypeRuler()->ChampionAward(); }

int CMasterLeague::WinAward() { return GetCurTypeRuler()->WinAward(); }

int CMasterLeague::DrawAward() { return GetCurTypeRuler()->DrawAward(); }

int CMasterLeague::GoalAward() { return GetCurTypeRuler()->GoalAward(); }

int CMasterLeague::GoldenBootAward() { return GetCurTypeRuler()->GoldenBootAward(); }

int CMasterLeague::AssistLeaderAward() { return GetCurTypeRuler()->AssistLeaderAward(); }

int CMasterLeague::MVPAward() { return GetCurTypeRuler()->MVPAward(); }

uint16_t CMasterLeague::GetGoldenBootPlayer() { return GetCurTypeRuler()->GetGoldenBootPlayer(); }

uint16_t CMasterLeague::GetAssistLeaderPlayer() { return GetCurTypeRuler()->GetAssistLeaderPlayer(); }

uint16_t CMasterLeague::GetMVPPlayer() { return GetCurTypeRuler()->GetMVPPlayer(); }

void CMasterLeague::SetTimeType(MATCHLENGTH_TYPE type) {
    CComposeMatchRuler::SetTimeType(type);
    for (CCalendar::MATCH_TYPE t : COMPETITIONS) GetTypeRuler(t)->SetTimeType(type);
}

void CMasterLeague::SetDifficult(MATCH_DIFFICULTY difficulty) {
    CComposeMatchRuler::SetDifficult(difficulty);
    for (CCalendar::MATCH_TYPE t : COMPETITIONS) GetTypeRuler(t)->SetDifficult(difficulty);
}

void CMasterLeague::SetBallType(char ball) {
    CComposeMatchRuler::SetBallType(ball);
    for (CCalendar::MATCH_TYPE t : COMPETITIONS) GetTypeRuler(t)->SetBallType(ball);
}

void CMasterLeague::SetAutoSave(bool on) {
    CComposeMatchRuler::SetAutoSave(on);
    for (CCalendar::MATCH_TYPE t : COMPETITIONS) GetTypeRuler(t)->SetAutoSave(on);
}

// --- the user's match and the rounds ---

namespace {

// The side of my club in the ruler's current fixture: 0 at home, 1 away, -1 when it does not play.
int MySide(IMatchRuler& ruler) {
    int cur = ruler.GetCurMatch();
    if (cur == -1) return -1;
    return (cur & 0xFFFF) == ruler.GetMyTeamId() ? 0 : 1;
}

}  // namespace

void CMasterLeague::GotoNextRound() {
    CCalendar::MATCH_TYPE type = GetCurMatchType();
    IMatchRuler* ruler = GetTypeRuler(type);
    if (!ruler) return;
    ruler->GotoNextRound();
    StoreRanking(type);
}

void CMasterLeague::IncRound() {
    CCalendar::MATCH_TYPE type = GetCurMatchType();
    IMatchRuler* ruler = GetTypeRuler(type);
    if (!ruler) return;
    ruler->IncRound();
    StoreRanking(type);
}

void CMasterLeague::SetCurMatchRecord(const MatchResult& result) {
    IMatchRuler* ruler = GetDayRuler();
    if (!ruler) return;
    int side = MySide(*ruler);
    ruler->SetCurMatchRecord(result);
    if (side < 0 || !result.IsEnd() || !result.HasTeam(m_nMyTeam)) return;
    // Home or away as the fixture stands; the goals by team, whichever way round the result is given.
    bool mineHome = result.m_nHomeTeam == m_nMyTeam;
    int mine = mineHome ? result.m_nHomeScore : result.m_nAwayScore;
    int theirs = mineHome ? result.m_nAwayScore : result.m_nHomeScore;
    TeamSortItemEx& record = CurRecord();
    if (mine > theirs) {
        m_nBudget += ruler->WinAward();
        record.m_nWin++;
    } else if (mine == theirs) {
        m_nBudget += ruler->DrawAward();
        record.m_nDraw++;
    } else {
        record.m_nLose++;
    }
    m_nBudget += mine * (side == 0 ? static_cast<int>(HOME_GOAL_MONEY) : ruler->GoalAward());
    record.m_nGoals = static_cast<uint16_t>(record.m_nGoals + mine);
    record.m_nLoseGoals = static_cast<uint16_t>(record.m_nLoseGoals + theirs);
    record.UpdateWinRate();
    int yellow = 0, red = 0;
    for (CCalendar::MATCH_TYPE t : COMPETITIONS) {
        TeamSortItem row = GetTypeRuler(t)->GetMyTeamItem();
        yellow += row.m_nYellowCards;
        red += row.m_nRedCards;
    }
    record.m_nYellowCards = static_cast<uint16_t>(yellow);
    record.m_nRedCards = static_cast<uint16_t>(red);
}

void CMasterLeague::SetCurMatchStatisticsInfo(const MatchStatisticsInfo& info) {
    IMatchRuler* ruler = GetDayRuler();
    if (!ruler) return;
    int side = MySide(*ruler);
    ruler->SetCurMatchStatisticsInfo(info);
    if (side < 0) return;
    for (const _GoalRecord& goal : side == 0 ? info.m_HomeGoals : info.m_AwayGoals) {
        if (PlayerGoalAssist* scorer = FindSeasonLine(goal.m_nScorer)) scorer->m_nGoals++;
        if (PlayerGoalAssist* assister = FindSeasonLine(goal.m_nAssister)) assister->m_nAssists++;
    }
}

void CMasterLeague::SetPlayerScore(const std::vector<uint16_t>& ratings, bool national) {
    IMatchRuler* ruler = GetDayRuler();
    if (!ruler) return;
    int side = MySide(*ruler);
    ruler->SetPlayerScore(ratings, national);
    // A match handed over without ratings leaves the averages and the count as they were.
    if (side < 0 || ratings.size() < static_cast<size_t>((side + 1) * SQUAD_SLOTS)) return;
    std::vector<uint16_t> squad = CMatchRuler::GetSquad(m_nMyTeam);
    unsigned n = m_nRatedMatches;
    for (int i = 0; i < SQUAD_SLOTS; ++i)
        if (PlayerGoalAssist* line = FindSeasonLine(squad[i]))
            line->m_nScore = static_cast<uint16_t>((ratings[side * SQUAD_SLOTS + i] + n * line->m_nScore) / (n + 1));
    m_nRatedMatches++;
}

void CMasterLeague::ResetForTransfer() {
    for (CCalendar::MATCH_TYPE t : COMPETITIONS) GetTypeRuler(t)->ResetForTransfer();
    FollowSquadInLines();
}

// --- my squad's season lines ---

void CMasterLeague::InitSeasonLines() {
    m_SeasonLines.clear();
    for (uint16_t id : SquadPlayers(m_nMyTeam)) m_SeasonLines.push_back(PlayerGoalAssist(id));
}

void CMasterLeague::FollowSquadInLines() {
    std::vector<uint16_t> squad = SquadPlayers(m_nMyTeam);
    m_SeasonLines.erase(std::remove_if(m_SeasonLines.begin(), m_SeasonLines.end(),
                                       [&](const PlayerGoalAssist& l) { return !Holds(squad, l.m_nPlayerID); }),
                        m_SeasonLines.end());
    for (uint16_t id : squad)
        if (!FindSeasonLine(id)) m_SeasonLines.push_back(PlayerGoalAssist(id));
}

PlayerGoalAssist* CMasterLeague::FindSeasonLine(uint16_t player) {
    if (player == NO_ID) return nullptr;
    for (PlayerGoalAssist& line : m_SeasonLines)
        if (line.m_nPlayerID == player) return &line;
    return nullptr;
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
