// The ruler base: what the knock-out competitions share. Their rounds halve down to a final, the group
// tables feed the first knock-out round, winners move up the bracket, a computer match never ends level,
// and the computer teams are booked fixture by fixture. A team that is not known (0xFFFF) is never sent
// on, so no later round plays or reads it.
#include <algorithm>
#include <set>

#include "game/ai/CupAndLeague/MatchRuler.h"

using DataBaseFormat::NO_ID;

namespace {

// Group winner against group runner-up (groups from 0): A1-B2, C1-D2, B1-A2, D1-C2, E1-F2, G1-H2, F1-E2,
// H1-G2. Four groups play the first four.
// clang-format off
const uint8_t kGroupDraw[8][2] = {
    {0, 1}, {2, 3}, {1, 0}, {3, 2}, {4, 5}, {6, 7}, {5, 4}, {7, 6},
};
// clang-format on

enum { GROUP_SIZE = 4 };

}  // namespace

// Eight fixtures append rounds of 8, 4, 2 and 1; halving 1 gives 0 and ends the loop, and a count
// of 0 appends nothing.
void CMatchRuler::AddKnockOutRounds(int fixtures) {
    for (int n = fixtures; n >= 1; n /= 2) m_Rounds.push_back(Round(static_cast<size_t>(n)));
}

void CMatchRuler::AddPairedRound(const std::vector<uint16_t>& teams) {
    Round round;
    for (size_t k = 0; k + 1 < teams.size(); k += 2) round.push_back(MatchResult(teams[k], teams[k + 1]));
    m_Rounds.push_back(round);
}

void CMatchRuler::SortGroupRows() {
    for (size_t g = 0; g + GROUP_SIZE <= m_Table.size(); g += GROUP_SIZE)
        std::sort(m_Table.begin() + g, m_Table.begin() + g + GROUP_SIZE, TableOrder);
}

// Reads place 0 of a group as its winner and place 1 as its runner-up, so the rows must already be
// in SortGroupRows order. Tie 1 pairs groups 2 and 3: rows 8 and 13 of the table.
void CMatchRuler::DrawRoundFromGroups(int round) {
    if (round < 0 || round >= static_cast<int>(m_Rounds.size())) return;
    Round& ties = m_Rounds[round];
    size_t groups = m_Table.size() / GROUP_SIZE;
    for (size_t k = 0; k < ties.size() && k < 8; ++k) {
        size_t winner = kGroupDraw[k][0], runnerUp = kGroupDraw[k][1];
        // With 16 rows there are four groups, so tie 4, which names groups 4 and 5, ends the draw.
        if (winner >= groups || runnerUp >= groups) break;
        ties[k] = MatchResult(m_Table[winner * GROUP_SIZE].m_nTeamID, m_Table[runnerUp * GROUP_SIZE + 1].m_nTeamID);
    }
}

// Fixtures 2j and 2j + 1 feed fixture j of the next round, the even one its home side and the odd
// one its away side: the winner of fixture 5 becomes the away team of fixture 2. The last round
// has nowhere to send a winner and returns at once.
void CMatchRuler::AdvanceWinners(int round) {
    if (round < 0 || round + 1 >= static_cast<int>(m_Rounds.size())) return;
    Round& next = m_Rounds[round + 1];
    const Round& played = m_Rounds[round];
    for (size_t i = 0; i < played.size() && i / 2 < next.size(); ++i) {
        // An unfinished fixture leaves its place in the next round as it was.
        if (!played[i].IsEnd()) continue;
        uint16_t winner = played[i].WinTeamId();
        if (winner == NO_ID) continue;
        (i % 2 == 0 ? next[i / 2].m_nHomeTeam : next[i / 2].m_nAwayTeam) = winner;
    }
}

// A level 1-1 becomes 2-1 when AbilityDiff is at least 1, otherwise 1-2, so equal abilities favour
// the away side.
void CMatchRuler::BreakTieByAbility(MatchResult& f) {
    if (!f.IsEnd() || f.IsWinDrawLose() != MatchResult::DRAW) return;
    if (AbilityDiff(f.m_nHomeTeam, f.m_nAwayTeam) >= 1)
        f.m_nHomeScore++;
    else
        f.m_nAwayScore++;
}

// The qualified call runs the base version even if a derived ruler overrides it; the tie is broken
// only afterwards, once there is a score to look at.
void CMatchRuler::SetCupRandomMatchResult(int fixture) {
    CMatchRuler::SetRandomMatchResult(fixture);
    if (m_nRound < static_cast<int>(m_Rounds.size()) && fixture >= 0 &&
        fixture < static_cast<int>(m_Rounds[m_nRound].size()))
        BreakTieByAbility(m_Rounds[m_nRound][fixture]);
}

void CMatchRuler::SetFixtureCards() {
    if (m_nRound >= static_cast<int>(m_Rounds.size())) return;
    for (const MatchResult& f : m_Rounds[m_nRound]) {
        // My own fixture is left out because its cards arrive through SetCurPlayerCardsInjurInfo;
        // drawing here as well would book its players twice.
        if (f.HasTeam(m_nMyTeam) || f.m_nHomeTeam == NO_ID || f.m_nAwayTeam == NO_ID) continue;
        int home = 0, away = 0;
        GetYelloCardCounts(home, away);
        AddTeamYellowCards(f.m_nHomeTeam, home);
        ApplayYellowCardToPlayer(f.m_nHomeTeam, home);
        AddTeamYellowCards(f.m_nAwayTeam, away);
        ApplayYellowCardToPlayer(f.m_nAwayTeam, away);
        GetRedCardCounts(home, away);
        AddTeamRedCards(f.m_nHomeTeam, home);
        ApplayRedCardToPlayer(f.m_nHomeTeam, home);
        AddTeamRedCards(f.m_nAwayTeam, away);
        ApplayRedCardToPlayer(f.m_nAwayTeam, away);
    }
}

// The round number can stand one past the last round once everything is played, so the backward
// search starts from the smaller of the two. A team without a fixture gives -1.
int CMatchRuler::LastRoundWithFixture(uint16_t team) const {
    int last = std::min(m_nRound, static_cast<int>(m_Rounds.size()) - 1);
    for (int r = last; r >= 0; --r)
        for (const MatchResult& f : m_Rounds[r])
            if (f.HasTeam(team)) return r;
    return -1;
}

uint16_t CMatchRuler::LastFixtureWinner() const {
    if (m_Rounds.empty() || m_Rounds.back().empty() || !m_Rounds.back()[0].IsEnd()) return NO_ID;
    return m_Rounds.back()[0].WinTeamId();
}

// My team must be known, since LastFixtureWinner returns NO_ID for an unfinished final and two
// unknown ids would compare equal.
bool CMatchRuler::WonTheLastRound() const {
    return m_nRound >= static_cast<int>(m_Rounds.size()) && m_nMyTeam != NO_ID && LastFixtureWinner() == m_nMyTeam;
}

// Gives two flags a fixture, home then away, so fixture i owns places 2i and 2i + 1. An unfinished
// fixture adds two zeros, which keeps the places aligned.
std::vector<uint8_t> CMatchRuler::AdvanceFlags(int round) const {
    std::vector<uint8_t> flags;
    if (round < 0 || round >= static_cast<int>(m_Rounds.size())) return flags;
    for (const MatchResult& f : m_Rounds[round]) {
        uint16_t winner = f.IsEnd() ? f.WinTeamId() : static_cast<uint16_t>(NO_ID);
        flags.push_back(winner != NO_ID && winner == f.m_nHomeTeam);
        flags.push_back(winner != NO_ID && winner == f.m_nAwayTeam);
    }
    return flags;
}

// From round first on, the sizes must halve down to 1 with no round left over: first 6 and
// fixtures 8 need exactly 10 rounds.
bool CMatchRuler::IsKnockOutShape(size_t first, size_t fixtures) const {
    size_t r = first;
    for (size_t n = fixtures; n >= 1; n /= 2, ++r)
        if (r >= m_Rounds.size() || m_Rounds[r].size() != n) return false;
    return r == m_Rounds.size();
}

bool CMatchRuler::IsSoundBracket(int groupRounds, bool myTeamPlays) const {
    if (m_Rounds.empty()) return m_Table.empty();
    std::set<uint16_t> teams, first;
    for (const TeamSortItem& row : m_Table) teams.insert(row.m_nTeamID);
    for (const MatchResult& f : m_Rounds[0]) first.insert({f.m_nHomeTeam, f.m_nAwayTeam});
    // The first round must name exactly the teams of the table, no more and no fewer.
    if (first != teams || (myTeamPlays && !teams.count(m_nMyTeam))) return false;
    for (const Round& round : m_Rounds) {
        std::set<uint16_t> playing;
        // Places not yet filled hold NO_ID and may repeat; a known team must be in the table and
        // may play only once in a round.
        for (const MatchResult& f : round)
            for (uint16_t t : {f.m_nHomeTeam, f.m_nAwayTeam})
                if (t != NO_ID && (!teams.count(t) || !playing.insert(t).second)) return false;
    }
    // In the groups the table keeps each group's rows together; the draw reads them there.
    if (m_nRound >= groupRounds) return true;
    // Group g owns rows 4g to 4g + 3 and first-round fixtures 2g and 2g + 1, so group 1 compares
    // rows 4 to 7 with fixtures 2 and 3.
    for (size_t g = 0; g * GROUP_SIZE < m_Table.size(); ++g) {
        std::set<uint16_t> rows, group;
        for (size_t k = 0; k < GROUP_SIZE && g * GROUP_SIZE + k < m_Table.size(); ++k)
            rows.insert(m_Table[g * GROUP_SIZE + k].m_nTeamID);
        for (size_t i = 2 * g; i < 2 * g + 2 && i < m_Rounds[0].size(); ++i)
            group.insert({m_Rounds[0][i].m_nHomeTeam, m_Rounds[0][i].m_nAwayTeam});
        if (rows != group) return false;
    }
    return true;
}
