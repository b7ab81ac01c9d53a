// The single-player career: the next season, the awards, the records and the weather of the days.
#include <algorithm>

#include "game/ai/CupAndLeague/BecomeLegend.h"
#include "game/ai/CupAndLeague/CLTypeTeamGroup.h"
#include "game/ai/CupAndLeague/ChampionRuler.h"
#include "game/ai/CupAndLeague/CupRuler.h"
#include "game/ai/CupAndLeague/FriendlyRuler.h"
#include "game/ai/CupAndLeague/LeagueCupRuler.h"
#include "game/ai/CupAndLeague/LeagueRuler.h"
#include "game/ai/CupAndLeague/MatchRulerHelpers.h"

using DataBaseFormat::HERO_ID;

// --- the next season ---

void CBecomeLegend::InitNextYear() {
    // Returning here also skips GrowOlder at the end, so a finished career never ages the hero
    // again.
    if (m_bCareerOver) return;
    // Twenty seasons are kept: the twentieth is the last.
    if (m_nSeason >= SEASONS - 1) {
        // Nothing below runs, so the last season's rosters and tables stay as they were played.
        m_bCareerOver = true;
        return;
    }
    m_nRatedMatches = m_nNationalRatedMatches = 0;
    m_YearRatingSum[0] = m_YearRatingSum[1] = 0;
    // Runs before the rulers are set up anew, while they still hold the season just played; the
    // second call further down follows the new setup.
    StoreRankings();
    // The roster goes under the old season number, so this must come before ++m_nSeason and before
    // InitSeasonLines reworks the lines. The min keeps a list shorter than SQUAD_MAX from being
    // read past its end.
    m_ClubYearPlayers[m_nSeason].assign(m_ClubLines.begin(),
                                        m_ClubLines.begin() + std::min<size_t>(m_ClubLines.size(), SQUAD_MAX));
    m_NationalYearPlayers[m_nSeason].assign(
        m_NationalLines.begin(), m_NationalLines.begin() + std::min<size_t>(m_NationalLines.size(), SQUAD_MAX));
    // The table just played sends its first four to the champions cup, in the block of its own league
    // (the hero may have moved to another).
    int playedLeague = m_nLeagueType;
    // Team ids are copied out because m_pLeague->InitTeams below replaces the table they come
    // from.
    std::vector<uint16_t> top;
    m_pLeague->SortTeamScore();
    for (const TeamSortItem& row : m_pLeague->GetTeamSorted())
        if (top.size() < CHAMPIONS_BLOCK) top.push_back(row.m_nTeamID);

    // The hero's club becomes the career's team only now, after the old table was read; the league
    // type, the cups and the club lines below all follow from it.
    m_nMyTeam = m_Hero.m_nClub;
    m_nLeagueType = static_cast<uint8_t>(GetLeagueTypeFromeId(m_nMyTeam));
    ++m_nSeason;
    NewYearRecords();
    m_pLeague->InitTeams(m_nMyTeam, static_cast<CL_TYPE>(m_nLeagueType));
    std::vector<uint16_t> cup = DrawLeagueCupTeams(GetCLTypeTeamSet(static_cast<CL_TYPE>(m_nLeagueType)));
    m_pLeagueCup->InitTeams(cup, m_nMyTeam, CL_LEAGUE_CUP);
    // A table with fewer than CHAMPIONS_BLOCK rows is passed as null, so ChampionTeams never gets
    // a partial block.
    std::vector<uint16_t> champions = ChampionTeams(playedLeague, top.size() == CHAMPIONS_BLOCK ? &top : nullptr);
    m_pChampion->InitTeams(champions, m_nMyTeam, CL_CHAMPIONS_CUP);
    InitNationalCompetitions();
    m_Date = MatchDate();
    // A hero outside the national team gets the last day of the calendar, week 51 day 1; a member
    // gets week 0 day 0.
    m_CallUpDate = m_Hero.m_bNationalMember ? MatchDate() : MatchDate(CCalendar::WEEKS - 1, CCalendar::DAY_1);
    InitSeasonLines(m_ClubLines, m_nMyTeam);
    InitSeasonLines(m_NationalLines, m_nNationalTeam);
    StoreRankings();
    m_Hero.GrowOlder();
}

// --- awards and records ---

std::vector<SeasonResultInfo> CBecomeLegend::GetResultInfos() {
    // One bit per match type: CUP is 4, so national membership adds 1 << 4 = 16 to the club types.
    return StampedResults(CLUB_TYPES | (m_Hero.m_bNationalMember ? 1u << CCalendar::CUP : 0u));
}

bool CBecomeLegend::CheckGoldenGlobe() {
    // The best player's award is the hero's own, not a team-mate's.
    for (const SeasonResultInfo& r : GetResultInfos())
        if (r.m_nKind == SeasonResultInfo::KIND_BEST_PLAYER && r.m_nPlayerID == HERO_ID) return true;
    return false;
}

// Both halves are needed, but they may come from different entries in any order: one of the
// champions cup kind, and a golden boot or assist lead held by the hero.
bool CBecomeLegend::CheckWorldPlayer() {
    bool champions = false, title = false;
    for (const SeasonResultInfo& r : GetResultInfos()) {
        champions = champions || r.m_nKind == CL_CHAMPIONS_CUP;
        title =
            title ||
            ((r.m_nKind == SeasonResultInfo::KIND_GOLDEN_BOOT || r.m_nKind == SeasonResultInfo::KIND_ASSIST_LEADER) &&
             r.m_nPlayerID == HERO_ID);
    }
    return champions && title;
}

// The list's first entry belongs to season first, so with first = 2, season 5 reads index 3. The
// upper check uses m_nSeason, not the list's size, so the last entry has to be the current
// season's.
template <typename T>
T CBecomeLegend::YearOf(const std::vector<T>& years, int season, const T& empty) const {
    int first = FirstSeasonKept(years.size());
    if (season < first || season > m_nSeason) return empty;
    return years[season - first];
}

// Same indexing as YearOf, but the pointer leads into the vector itself: it is null for a season
// not kept and dangles once the vector reallocates.
template <typename T>
T* CBecomeLegend::YearRef(std::vector<T>& years, int season) {
    int first = FirstSeasonKept(years.size());
    if (season < first || season > m_nSeason) return nullptr;
    return &years[season - first];
}

TeamSortItemEx CBecomeLegend::GetYearRecrods(int season) const {
    return YearOf(m_ClubRecords, season, TeamSortItemEx());
}

TeamSortItemEx CBecomeLegend::GetYearRecrodsNational(int season) const {
    return YearOf(m_NationalRecords, season, TeamSortItemEx());
}

BaLHeroStatistic* CBecomeLegend::GetYearHeroRecrodsClub(int season) { return YearRef(m_ClubHero, season); }

BaLHeroStatistic* CBecomeLegend::GetYearHeroRecrodsNational(int season) { return YearRef(m_NationalHero, season); }

// The running season is read from the live lines, because InitNextYear fills its archive slot only
// when the season ends.
std::vector<PlayerGoalAssist> CBecomeLegend::GetPlayerYearRecordClub(int season) const {
    if (season == m_nSeason) return m_ClubLines;
    if (season < 0 || season > m_nSeason || season >= SEASONS) return {};
    return m_ClubYearPlayers[season];
}

std::vector<PlayerGoalAssist> CBecomeLegend::GetPlayerYearRecordNational(int season) const {
    if (season == m_nSeason) return m_NationalLines;
    if (season < 0 || season > m_nSeason || season >= SEASONS) return {};
    return m_NationalYearPlayers[season];
}

// --- weather ---

int CBecomeLegend::GetWeather() {
    // Friendlies and the national cup have fixed odds here; every other type, NO_MATCH included,
    // goes on to ClubWeather.
    switch (CCalendar::MATCH_TYPE type = GetCurMatchType()) {
        case CCalendar::FRIENDLY: return GetWeatherRandom(50, 30);
        case CCalendar::CUP: return GetWeatherRandom(80, 20);
        default: return ClubWeather(type);
    }
}

int CBecomeLegend::GetDayNight() {
    switch (CCalendar::MATCH_TYPE type = GetCurMatchType()) {
        case CCalendar::FRIENDLY: return GetDayNightRandom(50);
        case CCalendar::CUP: return GetDayNightRandom(65);
        default: return ClubDayNight(type);
    }
}
