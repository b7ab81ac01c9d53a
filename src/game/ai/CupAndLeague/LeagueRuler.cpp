/*
 * Runs a league season as a double round robin, from a given list, a random draw around my team or
 * the real clubs of a country. Each start fills the rounds by mapping the places of a fixture
 * matrix onto a team list, so the order of that list decides the calendar. Results then feed the
 * table, from which the ranking, the win and the size of the computer card shares follow. The list
 * of my opponents is built from the rounds on first use, so each new start has to clear it.
 */
#include "game/ai/CupAndLeague/LeagueRuler.h"

#include <algorithm>

#include "game/ai/CupAndLeague/CLTypeTeamGroup.h"
#include "game/ai/CupAndLeague/FixtureMatrix.h"
#include "game/ai/CupAndLeague/MatchRulerHelpers.h"

using DataBaseFormat::NO_ID;

namespace {

// Computer cards a round, by the league's size: teams with 3 yellows, teams with 4 yellows, teams with a
// red. Leagues of 16 and 18 teams get shares between those of 12 and 20.
struct CardShare {
    int m_nTeams, m_nThreeYellows, m_nFourYellows, m_nReds;
};
// clang-format off
const CardShare s_CardShares[] = {
    {12, 1, 6, 2},
    {16, 3, 6, 2},
    {18, 4, 7, 3},
    {20, 4, 8, 3},
};
// clang-format on

const CardShare& CardShareFor(size_t teams) {
    for (const CardShare& c : s_CardShares)
        if (c.m_nTeams == static_cast<int>(teams)) return c;
    // A size without a row of its own, such as 14, takes the 20-team row, which must therefore
    // stay at index 3.
    return s_CardShares[3];
}

}  // namespace

// --- start ---

void CLeagueRuler::InitTeams(std::vector<uint16_t>& teams, uint16_t myTeam, CL_TYPE type) {
    m_MyOpponents.clear();
    CMatchRuler::InitTeams(teams, myTeam, type);
}

void CLeagueRuler::InitTeams(uint16_t myTeam, CL_TYPE type) {
    std::set<uint16_t> pool = GetCLTypeTeamSet(type);
    // My team is put in by hand, so it leaves the pool first; otherwise it could be drawn a second
    // time.
    pool.erase(myTeam);
    std::vector<uint16_t> teams = {myTeam};
    while (teams.size() < TEAMS && !pool.empty()) {
        uint16_t t = PickARandomElementOfSet(pool);
        teams.push_back(t);
        pool.erase(t);
    }
    // My team stands first up to here; the shuffle keeps it from being tied to place 0 of the
    // fixture matrix.
    ShuffleTeams(teams);
    InitTeams(teams, myTeam, type);
}

std::vector<uint16_t> CLeagueRuler::GetLeagueTeams(CL_TYPE type) {
    std::vector<uint16_t> teams;
    if (type < CL_LEAGUE_ENGLAND || type > CL_LEAGUE_BRAZIL) return teams;
    CTeamGroup groups;
    // The offset from England is carried over from one enum to the other, so the country groups
    // must stay in the same order as the league types.
    TEAMGROUP_INDEX g = static_cast<TEAMGROUP_INDEX>(TEAMGROUP_ENGLAND + type - CL_LEAGUE_ENGLAND);
    for (int i = 0; i < groups.GetGroupCount(g); ++i)
        teams.push_back(static_cast<uint16_t>(groups.GetFlagIndex(g, static_cast<uint8_t>(i))));
    return teams;
}

void CLeagueRuler::InitWithTrue(uint16_t myTeam, CL_TYPE type) {
    // The type has to be set before InitRealMatchRecords, which reads it to fetch the same team
    // list again.
    m_nType = static_cast<uint8_t>(type);
    m_nMyTeam = myTeam;
    m_MyOpponents.clear();
    std::vector<uint16_t> teams = GetLeagueTeams(type);
    InitRealMatchRecords();
    InitTeamSorted(teams);
    InitPlayerList(teams);
    InitMyTeamEnergy();
    m_nRound = 0;
}

namespace {

void FillRounds(const FixtureMatrix& m, const std::vector<uint16_t>& teams, std::vector<IMatchRuler::Round>& rounds) {
    rounds.clear();
    for (const std::vector<FixturePair>& pairs : m) {
        IMatchRuler::Round round;
        // The matrix holds places, not ids: the pair (2, 3) becomes teams[2] at home to teams[3].
        // The list must hold at least as many teams as the matrix was made for.
        for (const FixturePair& p : pairs) round.push_back(MatchResult(teams[p.m_nHome], teams[p.m_nAway]));
        rounds.push_back(round);
    }
}

}  // namespace

void CLeagueRuler::InitRealMatchRecords() {
    std::vector<uint16_t> teams = GetLeagueTeams(static_cast<CL_TYPE>(m_nType));
    // The matrix is made for the real size of the league: 18 clubs give 34 rounds of 9 fixtures.
    FillRounds(MakeDoubleRoundRobin(static_cast<int>(teams.size())), teams, m_Rounds);
}

void CLeagueRuler::InitMatchRecords(std::vector<uint16_t>& teams) {
    // A list of any other size than these two leaves the season without rounds.
    m_Rounds.clear();
    if (teams.size() == TEAMS) FillRounds(GetFixtureMatrixA(), teams, m_Rounds);
    if (teams.size() == TEAMS_B) FillRounds(GetFixtureMatrixB(), teams, m_Rounds);
}

// --- table and standing ---

void CLeagueRuler::CalcMatchScore(unsigned round) {
    if (round >= m_Rounds.size()) return;
    for (const MatchResult& f : m_Rounds[round]) CountResult(f);
}

// The first fixture of round 0 stands for the whole round: once it has ended, or the season has
// moved on, the order of the base applies.
void CLeagueRuler::SortTeamScore() {
    // Before the first result the table lists the teams by id.
    if (m_nRound == 0 && !m_Rounds.empty() && !m_Rounds[0].empty() && !m_Rounds[0][0].IsEnd()) {
        std::sort(m_Table.begin(), m_Table.end(),
                  [](const TeamSortItem& a, const TeamSortItem& b) { return a.m_nTeamID < b.m_nTeamID; });
        return;
    }
    CMatchRuler::SortTeamScore();
}

bool CLeagueRuler::IsWin() { return IsGameOver() && GetTeamRanking(m_nMyTeam) == 0; }

int CLeagueRuler::GetRankingRound(uint16_t team) {
    int place = GetTeamRanking(team);
    // Rankings count from 0 and places from 1, so the leader gets 1; a negative ranking, for a
    // team not found, stays -1.
    return place < 0 ? -1 : place + 1;
}

const std::vector<uint16_t>& CLeagueRuler::GetMyOpponentList() {
    // Filled once, in round order, so in a full 20-team season it has 38 entries with each
    // opponent twice.
    if (m_MyOpponents.empty())
        for (const Round& round : m_Rounds)
            for (const MatchResult& f : round)
                if (f.HasTeam(m_nMyTeam))
                    m_MyOpponents.push_back(f.m_nHomeTeam == m_nMyTeam ? f.m_nAwayTeam : f.m_nHomeTeam);
    return m_MyOpponents;
}

// --- computer cards ---

void CLeagueRuler::SetRedYellowCards() {
    SortPlayerList();
    // The share follows the size of the table: with 20 teams, 4 teams get 3 yellows and 8 get 4,
    // which makes 12 + 32 = 44, and 3 teams get a red.
    const CardShare& share = CardShareFor(m_Table.size());
    std::set<uint16_t> cpu, three, four, reds;
    GetCPUTeams(cpu);
    SelectFixedElesFromSet(share.m_nThreeYellows, three, cpu);
    ApplyYellowCardsToPlayer(3, three);
    SelectFixedElesFromSet(share.m_nFourYellows, four, cpu);
    ApplyYellowCardsToPlayer(4, four);
    // The set of computer teams is fetched again, so a team that was drawn for yellows can also be
    // drawn for a red.
    GetCPUTeams(cpu);
    SelectFixedElesFromSet(share.m_nReds, reds, cpu);
    ApplyRedCardsToPlayer(reds);
}

void CLeagueRuler::ApplyYellowCardsToPlayer(int n, std::set<uint16_t>& teams) {
    for (uint16_t team : teams) {
        // The count n is for each team, not shared among them; the team and its players are given
        // the same number.
        AddTeamYellowCards(team, n);
        ApplayYellowCardToPlayer(team, n);
    }
}

void CLeagueRuler::ApplyRedCardsToPlayer(std::set<uint16_t>& teams) {
    for (uint16_t team : teams) {
        AddTeamRedCards(team, 1);
        ApplayRedCardToPlayer(team, 1);
    }
}

// --- weather ---

int CLeagueRuler::GetWeather() {
    // Rounds count from 0, so r < 13 covers the first 13 rounds. Most leagues change their odds
    // again at round 24, written as r < 24 or r > 23; England in round 20 uses the middle pair, 50
    // and 40. Germany changes at rounds 11 and 23, Portugal at 10 and 20. A type not listed gives
    // 0, clear weather.
    int r = m_nRound;
    switch (m_nType) {
        case CL_LEAGUE_ENGLAND:
            return r < 13 ? GetWeatherRandom(70, 25) : r < 24 ? GetWeatherRandom(50, 40) : GetWeatherRandom(60, 35);
        case CL_LEAGUE_ITALY:
            return r < 13 ? GetWeatherRandom(75, 25) : r > 23 ? GetWeatherRandom(65, 35) : GetWeatherRandom(50, 45);
        case CL_LEAGUE_FRANCE:
            return r < 13 ? GetWeatherRandom(75, 25) : r > 23 ? GetWeatherRandom(65, 35) : GetWeatherRandom(65, 30);
        case CL_LEAGUE_SPAIN: return r < 13 ? GetWeatherRandom(75, 25) : GetWeatherRandom(70, 30);
        case CL_LEAGUE_GERMANY: return r < 11 ? GetWeatherRandom(70, 25) : GetWeatherRandom(60, r > 22 ? 35 : 25);
        case CL_LEAGUE_PORTUGAL: return r < 10 ? GetWeatherRandom(70, 25) : GetWeatherRandom(60, r > 19 ? 35 : 25);
        case CL_LEAGUE_ARGENTINA:
            return r < 13 ? GetWeatherRandom(60, 40) : r > 23 ? GetWeatherRandom(65, 35) : GetWeatherRandom(80, 20);
        case CL_LEAGUE_BRAZIL: return r > 12 && r < 24 ? GetWeatherRandom(70, 30) : GetWeatherRandom(60, 40);
        case CL_LEAGUE_MIXED: return r < 13 ? GetWeatherRandom(75, 25) : GetWeatherRandom(60, r > 23 ? 35 : 30);
        default: return 0;
    }
}

int CLeagueRuler::GetDayNight() { return GetDayNightRandom(40); }

// --- a stored state ---

bool CLeagueRuler::IsSoundState() const {
    // My team must be in the table even when there are no rounds yet, a state that is accepted
    // just below.
    if (!std::any_of(m_Table.begin(), m_Table.end(), [&](const TeamSortItem& r) { return r.m_nTeamID == m_nMyTeam; }))
        return false;
    if (m_Rounds.empty()) return true;
    // A double round robin of the table's teams.
    size_t n = m_Table.size();
    // Twenty teams need 2 * 19 = 38 rounds, twelve need 22. An odd count cannot pair all its teams
    // in a round.
    if (n < 2 || n % 2 || m_Rounds.size() != 2 * (n - 1)) return false;
    for (const Round& round : m_Rounds) {
        if (round.size() != n / 2) return false;
        for (const MatchResult& f : round)
            for (uint16_t t : {f.m_nHomeTeam, f.m_nAwayTeam})
                if (!std::any_of(m_Table.begin(), m_Table.end(),
                                 [&](const TeamSortItem& r) { return r.m_nTeamID == t; }))
                    return false;
    }
    return true;
}
