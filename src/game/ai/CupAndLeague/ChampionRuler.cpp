#include "game/ai/CupAndLeague/ChampionRuler.h"

#include "game/ai/CupAndLeague/CLTypeTeamGroup.h"
#include "game/ai/CupAndLeague/MatchRulerHelpers.h"

using DataBaseFormat::NO_ID;

namespace {

enum { GROUP_SIZE = 4, GROUPS = 8, LEAGUE_BLOCKS = 6, BLOCK_CANDIDATES = 6 };

// The leagues whose first six clubs may play (England, Italy, France, Spain, Germany, Portugal) and how
// many of those six each keeps; the blocks are filled up to four from the pool of other clubs.
// clang-format off
const int kLeagueKeeps[LEAGUE_BLOCKS] = {4, 4, 4, 3, 3, 2};
// Each group's double round robin (group g's teams t0 to t3 play fixtures 2g and 2g + 1), before the
// six rounds are put in a random order.
const uint8_t kGroupRounds[CChampionRuler::GROUP_ROUNDS][2][2] = {
    {{0, 1}, {2, 3}},
    {{1, 0}, {3, 2}},
    {{3, 0}, {2, 1}},
    {{0, 3}, {1, 2}},
    {{0, 2}, {1, 3}},
    {{2, 0}, {3, 1}},
};
// clang-format on

// The goals a team scored in a fixture.
int GoalsOf(const MatchResult& f, uint16_t team) { return f.m_nHomeTeam == team ? f.m_nHomeScore : f.m_nAwayScore; }

// The team that goes through a tie of two legs: more goals over both, else more goals away from home;
// 0xFFFF while a leg is unplayed or the legs are not of the same two teams, and for a tie level on both.
uint16_t TieWinnerOf(const MatchResult& first, const MatchResult& second) {
    if (!first.IsEnd() || !second.IsEnd()) return NO_ID;
    uint16_t a = first.m_nHomeTeam, b = first.m_nAwayTeam;
    if (!second.HasTeam(a) || !second.HasTeam(b)) return NO_ID;
    int aTotal = first.m_nHomeScore + GoalsOf(second, a), bTotal = first.m_nAwayScore + GoalsOf(second, b);
    if (aTotal != bTotal) return aTotal > bTotal ? a : b;
    int aAway = second.m_nAwayTeam == a ? second.m_nAwayScore : 0;
    int bAway = first.m_nAwayScore + (second.m_nAwayTeam == b ? second.m_nAwayScore : 0);
    if (aAway != bAway) return aAway > bAway ? a : b;
    return NO_ID;
}

}  // namespace

// --- the clubs ---

std::vector<uint16_t> CChampionRuler::GetChampionTeamsWithMyId(uint16_t myTeam) {
    int myLeague = GetOriginLeagueTypeFromeId(myTeam);
    // The pool of other clubs: mine when it is one, the rest drawn.
    std::set<uint16_t> pool, others = ITeamGroup::GetChampionEuroSet();
    if (myLeague == CL_LEAGUE_MIXED) pool.insert(myTeam);
    others.erase(myTeam);
    SelectFixedElesFromSet(POOL, pool, others);
    std::vector<uint16_t> blocks;
    CTeamGroup groups;
    for (int k = 0; k < LEAGUE_BLOCKS; ++k) {
        int league = CL_LEAGUE_ENGLAND + k;
        int first = groups.GetGroupStart(static_cast<TEAMGROUP_INDEX>(TEAMGROUP_ENGLAND + k));
        std::set<uint16_t> block;
        for (int i = 0; i < BLOCK_CANDIDATES; ++i) block.insert(static_cast<uint16_t>(first + i));
        SelectFixedElesSet(kLeagueKeeps[k], block);
        if (myLeague == league && !block.count(myTeam)) {
            block.erase(block.begin());
            block.insert(myTeam);
        }
        SelectFixedElesFromSet(GROUP_SIZE, block, pool);
        blocks.insert(blocks.end(), block.begin(), block.end());
    }
    blocks.insert(blocks.end(), pool.begin(), pool.end());
    // Four pots, the i-th club of every block: four drawn, then the other four, each in id order.
    std::vector<uint16_t> teams;
    for (int i = 0; i < GROUP_SIZE; ++i) {
        std::set<uint16_t> pot, drawn;
        for (size_t b = static_cast<size_t>(i); b < blocks.size(); b += GROUP_SIZE) pot.insert(blocks[b]);
        SelectFixedElesFromSet(GROUP_SIZE, drawn, pot);
        teams.insert(teams.end(), drawn.begin(), drawn.end());
        teams.insert(teams.end(), pot.begin(), pot.end());
    }
    return teams;
}

void CChampionRuler::InitTeams(uint16_t myTeam, CL_TYPE type) {
    std::vector<uint16_t> teams = GetChampionTeamsWithMyId(myTeam);
    InitTeams(teams, myTeam, type);
    m_nRankScratch = 0;
}

// --- fixtures ---

void CChampionRuler::InitMatchRecords(std::vector<uint16_t>& teams) {
    m_Rounds.clear();
    // A new cup starts in the groups.
    m_nYellowLimit = YellowLimitOf(0);
    if (teams.size() != TEAMS) return;
    std::vector<Round> groupRounds;
    for (const auto& pattern : kGroupRounds) {
        Round round;
        for (size_t g = 0; g < GROUPS; ++g)
            for (const auto& pair : pattern)
                round.push_back(MatchResult(teams[g * GROUP_SIZE + pair[0]], teams[g * GROUP_SIZE + pair[1]]));
        groupRounds.push_back(round);
    }
    std::vector<uint16_t> order;
    for (uint16_t r = 0; r < GROUP_ROUNDS; ++r) order.push_back(r);
    ShuffleTeams(order);
    for (uint16_t r : order) m_Rounds.push_back(groupRounds[r]);
    // Two legs for each of the round of 16, the quarter-finals and the semi-finals; one final.
    for (int fixtures = GROUPS; fixtures > 1; fixtures /= 2) {
        m_Rounds.push_back(Round(static_cast<size_t>(fixtures)));
        m_Rounds.push_back(Round(static_cast<size_t>(fixtures)));
    }
    m_Rounds.push_back(Round(1));
}

int CChampionRuler::GetMatchType() { return m_nRound == FINAL || IsSecondLeg(m_nRound) ? 1 : 0; }

void CChampionRuler::SetNextMatchList() {
    int r = m_nRound;
    if (static_cast<int>(m_Rounds.size()) != ROUNDS) return;
    if (r == GROUP_END) {
        DrawRoundFromGroups(FIRST_LEG);
        Round& second = m_Rounds[FIRST_LEG + 1];
        for (size_t i = 0; i < second.size(); ++i) {
            const MatchResult& first = m_Rounds[FIRST_LEG][i];
            second[i] = MatchResult(first.m_nAwayTeam, first.m_nHomeTeam);
        }
        return;
    }
    if (!IsSecondLeg(r)) return;
    int next = r + 1;
    for (size_t i = 0; i < m_Rounds[r].size() && i / 2 < m_Rounds[next].size(); ++i) {
        uint16_t winner = TieWinner(r, static_cast<int>(i));
        if (winner == NO_ID) continue;
        bool home = i % 2 == 0;
        MatchResult& firstLeg = m_Rounds[next][i / 2];
        (home ? firstLeg.m_nHomeTeam : firstLeg.m_nAwayTeam) = winner;
        if (next == FINAL) continue;
        MatchResult& secondLeg = m_Rounds[next + 1][i / 2];
        (home ? secondLeg.m_nAwayTeam : secondLeg.m_nHomeTeam) = winner;
    }
}

uint16_t CChampionRuler::TieWinner(int secondLeg, int tie) const {
    if (!IsSecondLeg(secondLeg) || secondLeg >= static_cast<int>(m_Rounds.size())) return NO_ID;
    const Round &firsts = m_Rounds[secondLeg - 1], &seconds = m_Rounds[secondLeg];
    if (tie < 0 || tie >= static_cast<int>(firsts.size()) || tie >= static_cast<int>(seconds.size())) return NO_ID;
    return TieWinnerOf(firsts[tie], seconds[tie]);
}

void CChampionRuler::SetRandomMatchResult(int fixture) {
    if (m_nRound == FINAL) {
        SetCupRandomMatchResult(fixture);
        return;
    }
    CMatchRuler::SetRandomMatchResult(fixture);
    if (!IsSecondLeg(m_nRound) || m_nRound >= static_cast<int>(m_Rounds.size()) || fixture < 0 ||
        fixture >= static_cast<int>(m_Rounds[m_nRound].size()) ||
        fixture >= static_cast<int>(m_Rounds[m_nRound - 1].size()))
        return;
    MatchResult& second = m_Rounds[m_nRound][fixture];
    const MatchResult& first = m_Rounds[m_nRound - 1][fixture];
    uint16_t a = first.m_nHomeTeam, b = first.m_nAwayTeam;
    if (!first.IsEnd() || !second.IsEnd() || !second.HasTeam(a) || !second.HasTeam(b) ||
        TieWinnerOf(first, second) != NO_ID)
        return;
    // Level on both counts: one more second-leg goal for the stronger side, the first leg's host when
    // it is stronger by 1 or more.
    uint16_t extra = AbilityDiff(a, b) >= 1 ? a : b;
    (second.m_nHomeTeam == extra ? second.m_nHomeScore : second.m_nAwayScore)++;
}

bool CChampionRuler::IsDraw(const MatchResult& result) {
    if (IsSecondLeg(m_nRound) && m_nRound < static_cast<int>(m_Rounds.size()) && result.IsEnd()) {
        const Round& seconds = m_Rounds[m_nRound];
        for (size_t i = 0; i < seconds.size() && i < m_Rounds[m_nRound - 1].size(); ++i) {
            const MatchResult& first = m_Rounds[m_nRound - 1][i];
            if (!seconds[i].HasTeam(result.m_nHomeTeam) || !seconds[i].HasTeam(result.m_nAwayTeam) || !first.IsEnd())
                continue;
            // The result as the fixture stands, its goals by side.
            MatchResult second = seconds[i];
            bool swapped = result.m_nHomeTeam != second.m_nHomeTeam;
            second.m_nHomeScore = swapped ? result.m_nAwayScore : result.m_nHomeScore;
            second.m_nAwayScore = swapped ? result.m_nHomeScore : result.m_nAwayScore;
            return TieWinnerOf(first, second) == NO_ID;
        }
    }
    return CMatchRuler::IsDraw(result);
}

// --- table and standing ---

void CChampionRuler::CalcMatchScore(unsigned round) {
    if (round >= m_Rounds.size()) return;
    for (const MatchResult& f : m_Rounds[round]) CountResult(f);
}

void CChampionRuler::SortTeamScore() {
    if (m_nRound <= GROUP_END)
        SortGroupRows();
    else
        CMatchRuler::SortTeamScore();
}

void CChampionRuler::SetRedYellowCards() {
    m_nYellowLimit = YellowLimitOf(m_nRound + 1);
    SetFixtureCards();
}

bool CChampionRuler::IsGameOver() {
    if (m_nRound >= static_cast<int>(m_Rounds.size())) return true;
    return m_nRound > GROUP_END && !HasMatch(m_nRound);
}

bool CChampionRuler::IsWin() {
    if (static_cast<int>(m_Rounds.size()) != ROUNDS || m_nMyTeam == NO_ID) return false;
    const MatchResult& last = m_Rounds[FINAL][0];
    return last.IsEnd() && last.WinTeamId() == m_nMyTeam;
}

int CChampionRuler::GetRankingRound(uint16_t team) {
    if (m_Rounds.empty()) return -1;
    bool inCup = false;
    for (const MatchResult& f : m_Rounds[0]) inCup = inCup || f.HasTeam(team);
    if (!inCup) return -1;
    if (team == m_nMyTeam && IsWin()) return GetTotalRound();
    if (IsGrouped()) {
        m_nRankScratch = static_cast<signed char>(GetTeamRanking(team));
        return m_nRankScratch < 0 ? -1 : m_nRankScratch + 1;
    }
    return LastRoundWithFixture(team);
}

// --- the bracket ---

std::vector<uint16_t> CChampionRuler::GetEliminationTeams() {
    std::vector<uint16_t> teams;
    if (FIRST_LEG < static_cast<int>(m_Rounds.size()))
        for (const MatchResult& f : m_Rounds[FIRST_LEG]) teams.insert(teams.end(), {f.m_nHomeTeam, f.m_nAwayTeam});
    return teams;
}

std::vector<std::vector<uint8_t>> CChampionRuler::GetEliminationTree() {
    std::vector<std::vector<uint8_t>> tree;
    for (int second = FIRST_LEG + 1; second < FINAL; second += 2) {
        std::vector<uint8_t> flags;
        for (size_t i = 0; second < static_cast<int>(m_Rounds.size()) && i < m_Rounds[second].size(); ++i) {
            const MatchResult& first = m_Rounds[second - 1][i];
            uint16_t winner = TieWinner(second, static_cast<int>(i));
            flags.push_back(winner != NO_ID && winner == first.m_nHomeTeam);
            flags.push_back(winner != NO_ID && winner == first.m_nAwayTeam);
        }
        tree.push_back(flags);
    }
    tree.push_back(AdvanceFlags(FINAL));
    tree.push_back({static_cast<uint8_t>(IsWin())});
    return tree;
}

// --- weather ---

int CChampionRuler::GetWeather() {
    int r = m_nRound;
    return r <= 3 ? GetWeatherRandom(70, 25) : GetWeatherRandom(60, r > 7 ? 35 : 30);
}

int CChampionRuler::GetDayNight() { return GetDayNightRandom(5); }

// --- a stored state ---

bool CChampionRuler::IsSoundState() const {
    if (m_Table.size() != TEAMS || m_Rounds.size() != ROUNDS) return false;
    for (int r = 0; r < GROUP_ROUNDS; ++r)
        if (m_Rounds[r].size() != TEAMS / 2) return false;
    for (int r = FIRST_LEG, fixtures = GROUPS; r < FINAL; r += 2, fixtures /= 2)
        if (m_Rounds[r].size() != static_cast<size_t>(fixtures) ||
            m_Rounds[r + 1].size() != static_cast<size_t>(fixtures))
            return false;
    return m_Rounds[FINAL].size() == 1 && IsSoundBracket(GROUP_ROUNDS, !m_bMyTeamOptional);
}
