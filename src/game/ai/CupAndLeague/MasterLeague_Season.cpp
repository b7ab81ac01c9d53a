// The club career: the season's end (the table's decision, the clubs that change grade, the next
// season's competitions), the season records, the results, and the weather of the calendar's days.
#include <algorithm>

#include "game/ai/CupAndLeague/ChampionRuler.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/LeagueCupRuler.h"
#include "game/ai/CupAndLeague/LeagueRuler.h"
#include "game/ai/CupAndLeague/MasterLeague.h"
#include "game/ai/CupAndLeague/MatchRulerHelpers.h"
#include "system/MathKV.h"

using DataBaseFormat::NO_ID;

namespace {

// Strongest first; equal ones by id.
std::vector<uint16_t> ByStrength(std::vector<uint16_t> teams) {
    std::sort(teams.begin(), teams.end());
    std::stable_sort(teams.begin(), teams.end(), CDataBase::TeamAbilityComp);
    return teams;
}

// A random order of the places first to first + n - 1.
void ShufflePart(std::vector<uint16_t>& teams, size_t first, size_t n) {
    if (first + n > teams.size()) return;
    std::vector<uint16_t> part(teams.begin() + first, teams.begin() + first + n);
    ShuffleTeams(part);
    std::copy(part.begin(), part.end(), teams.begin() + first);
}

}  // namespace

// --- the clubs of the two grades ---

std::vector<uint16_t> CMasterLeague::LeagueCupTeams() { return m_pLeagueCup->GetEliminationTeams(); }

std::vector<uint16_t> CMasterLeague::OtherGradeTeams() {
    std::vector<uint16_t> mine, other;
    for (const TeamSortItem& row : m_pLeague->GetTeamSorted()) mine.push_back(row.m_nTeamID);
    for (uint16_t t : LeagueCupTeams())
        if (t != NO_ID && !Holds(mine, t)) other.push_back(t);
    return other;
}

// --- the season's end ---

int CMasterLeague::RankedOutcome() {
    if (m_bCareerOver) return RANKED_OVER;
    int place = m_pLeague->GetTeamRanking(m_nMyTeam);
    int clubs = static_cast<int>(m_pLeague->GetTeamSorted().size());
    int outcome = RANKED_SAME;
    if (m_pLeague->IsLeagueB())
        outcome = place < 2 ? RANKED_UP : place >= clubs - 2 ? RANKED_OVER : RANKED_SAME;
    else if (place >= clubs - 2)
        outcome = RANKED_DOWN;
    // Twenty seasons are kept: the twentieth is the last.
    return m_nSeason >= SEASONS - 1 ? static_cast<int>(RANKED_OVER) : outcome;
}

int CMasterLeague::GetGameRanked() {
    int outcome = RankedOutcome();
    if (outcome == RANKED_OVER) m_bCareerOver = true;
    return outcome;
}

std::vector<CMasterLeague::GradeItem> CMasterLeague::GetUpDownGradeItems() {
    if (!m_UpDownItems.empty()) return m_UpDownItems;
    m_pLeague->SortTeamScore();
    std::vector<TeamSortItem> table = m_pLeague->GetTeamSorted();
    std::vector<uint16_t> other = ByStrength(OtherGradeTeams());
    size_t n = table.size(), m = other.size();
    if (n < 4 || m < 6) return m_UpDownItems;
    auto item = [](uint16_t team, int points) { return GradeItem{team, static_cast<uint16_t>(points)}; };
    auto row = [&](size_t place) { return item(table[place].m_nTeamID, table[place].m_nPoints); };
    std::vector<GradeItem> items;
    // The grade of the season played decides, also once the next season's grade is set.
    if (m_pLeague->IsLeagueB()) {
        // Grade A is not played: its weakest six are shuffled and the last two go down.
        ShufflePart(other, m - 6, 6);
        items.push_back(item(other[m - 2], MathKV::Random(27, 32)));
        items.push_back(item(other[m - 1], MathKV::Random(22, 26)));
        items.push_back(row(0));
        items.push_back(row(1));
    } else {
        items.push_back(row(n - 2));
        items.push_back(row(n - 1));
        // Grade B is not played: two of its strongest four come up.
        ShufflePart(other, 0, 4);
        items.push_back(item(other[0], MathKV::Random(41, 66)));
        items.push_back(item(other[1], MathKV::Random(37, 40)));
    }
    m_UpDownItems = items;
    return m_UpDownItems;
}

bool CMasterLeague::Upgrade() {
    if (RankedOutcome() != RANKED_UP) return false;
    SetGradeB(false);
    InitNextYear();
    return true;
}

bool CMasterLeague::Degrade() {
    if (RankedOutcome() != RANKED_DOWN) return false;
    SetGradeB(true);
    InitNextYear();
    return true;
}

bool CMasterLeague::SameGrade() {
    if (RankedOutcome() != RANKED_SAME) return false;
    InitNextYear();
    return true;
}

int CMasterLeague::EnterNextSeason() {
    const int outcome = GetGameRanked();
    if (outcome == RANKED_UP) Upgrade();
    if (outcome == RANKED_DOWN) Degrade();
    if (outcome == RANKED_SAME) SameGrade();
    return outcome;
}

void CMasterLeague::InitNextYear() {
    if (m_bCareerOver || m_nSeason >= SEASONS - 1) return;
    m_nRatedMatches = 0;
    std::vector<PlayerGoalAssist>& stored = m_YearPlayers[m_nSeason];
    stored.assign(m_SeasonLines.begin(), m_SeasonLines.begin() + std::min<size_t>(m_SeasonLines.size(), SQUAD_MAX));
    NewYearRecord();
    if (m_YearRecords.size() > SEASONS) m_YearRecords.erase(m_YearRecords.begin());
    InitNextYearChampionTeams();
    std::vector<uint16_t> cup, league;
    SwitchGradeABTeams(cup, league);
    m_pLeague->InitTeams(league, m_nMyTeam, static_cast<CL_TYPE>(m_nLeagueType));
    ShuffleTeams(cup);
    m_pLeagueCup->InitTeams(cup, m_nMyTeam, CL_LEAGUE_CUP);
    m_Date = MatchDate();
    m_UpDownItems.clear();
    ++m_nSeason;
    m_bInChampionsCup = false;
    for (const MatchResult& f : m_pChampion->GetRoundMatchResults(0))
        m_bInChampionsCup = m_bInChampionsCup || f.HasTeam(m_nMyTeam);
    InitSeasonLines(m_SeasonLines, m_nMyTeam);
    StoreRankings();
}

void CMasterLeague::InitNextYearChampionTeams() {
    // A season of grade A sends its first four; the grade of the season just played decides, whatever
    // the next one is.
    std::vector<uint16_t> top;
    if (!m_pLeague->IsLeagueB()) {
        m_pLeague->SortTeamScore();
        for (const TeamSortItem& row : m_pLeague->GetTeamSorted())
            if (top.size() < CHAMPIONS_BLOCK) top.push_back(row.m_nTeamID);
    }
    std::vector<uint16_t> teams = ChampionTeams(m_nLeagueType, top.empty() ? nullptr : &top);
    m_pChampion->InitTeams(teams, m_nMyTeam, CL_CHAMPIONS_CUP);
}

void CMasterLeague::SwitchGradeABTeams(std::vector<uint16_t>& cup, std::vector<uint16_t>& league) {
    std::vector<GradeItem> items = GetUpDownGradeItems();
    cup = LeagueCupTeams();
    league.clear();
    if (items.size() != 4) return;
    const uint16_t down[2] = {items[0].m_nTeamID, items[1].m_nTeamID}, up[2] = {items[2].m_nTeamID, items[3].m_nTeamID};
    std::vector<uint16_t> mine;
    for (const TeamSortItem& row : m_pLeague->GetTeamSorted()) mine.push_back(row.m_nTeamID);
    bool wasGradeB = m_pLeague->IsLeagueB();
    // A club is in grade A next season when it was there and did not go down, or came up.
    for (uint16_t t : cup) {
        bool wasA = Holds(mine, t) != wasGradeB;
        bool inA = t == up[0] || t == up[1] || (wasA && t != down[0] && t != down[1]);
        if (inA != m_bGradeB) league.push_back(t);
    }
}

// --- records ---

void CMasterLeague::NewYearRecord() {
    TeamSortItemEx record(m_nMyTeam);
    record.m_bGradeB = m_bGradeB ? 1 : 0;
    record.m_nLeagueType = m_nLeagueType;
    m_YearRecords.push_back(record);
}

void CMasterLeague::RoundClosed(CCalendar::MATCH_TYPE type) {
    if (!m_YearRecords.empty()) StoreRanking(CurRecord(), type, m_nMyTeam);
}

void CMasterLeague::StoreRankings() {
    for (CCalendar::MATCH_TYPE t : CLUB_COMPETITIONS) RoundClosed(t);
}

TeamSortItemEx CMasterLeague::GetYearRecrods(int season) const {
    // The records end with this season's.
    int first = m_nSeason + 1 - static_cast<int>(m_YearRecords.size());
    if (season < first || season > m_nSeason) return TeamSortItemEx();
    return m_YearRecords[season - first];
}

std::vector<PlayerGoalAssist> CMasterLeague::GetPlayerYearRecord(int season) const {
    if (season == m_nSeason) return m_SeasonLines;
    if (season < 0 || season > m_nSeason || season >= static_cast<int>(m_YearPlayers.size())) return {};
    return m_YearPlayers[season];
}

bool CMasterLeague::HasWinTrophy() {
    return m_pLeague->HasWinTrophy() || m_pLeagueCup->HasWinTrophy() || m_pChampion->HasWinTrophy();
}

std::vector<SeasonResultInfo> CMasterLeague::GetResultInfos() { return StampedResults(CLUB_TYPES); }

// --- weather ---

int CMasterLeague::GetWeather() { return ClubWeather(GetCurMatchType()); }

int CMasterLeague::GetDayNight() { return ClubDayNight(GetCurMatchType()); }
