/*
 * Plays a cup as one bracket whose round 0 comes from the given club order, so the order of the
 * list decides who meets whom. Any count other than 32 leaves the cup without rounds. The results
 * fill a table, while the bracket answers who took part, who went through and how far a club came.
 */
#include "game/ai/CupAndLeague/LeagueCupRuler.h"

#include <algorithm>

using DataBaseFormat::NO_ID;

void CLeagueCupRuler::InitMatchRecords(std::vector<uint16_t>& teams) {
    m_Rounds.clear();
    if (teams.size() != TEAMS) return;
    AddPairedRound(teams);
    AddKnockOutRounds(TEAMS / 4);
}

void CLeagueCupRuler::CalcMatchScore(unsigned round) {
    if (round >= m_Rounds.size()) return;
    std::sort(m_Table.begin(), m_Table.end(),
              [](const TeamSortItem& a, const TeamSortItem& b) { return a.m_nTeamID < b.m_nTeamID; });
    for (const MatchResult& f : m_Rounds[round]) CountResult(f, false);
}

int CLeagueCupRuler::GetRankingRound(uint16_t team) {
    // Both finalists have their last fixture in the final, so my won cup needs an answer of its
    // own.
    if (team == m_nMyTeam && IsWin()) return GetTotalRound();
    return LastRoundWithFixture(team);
}

std::vector<uint16_t> CLeagueCupRuler::GetEliminationTeams() {
    std::vector<uint16_t> teams;
    if (!m_Rounds.empty())
        for (const MatchResult& f : m_Rounds[0]) teams.insert(teams.end(), {f.m_nHomeTeam, f.m_nAwayTeam});
    return teams;
}

std::vector<std::vector<uint8_t>> CLeagueCupRuler::GetEliminationTree() {
    std::vector<std::vector<uint8_t>> tree;
    for (int r = 0; r < static_cast<int>(m_Rounds.size()); ++r) tree.push_back(AdvanceFlags(r));
    tree.push_back({static_cast<uint8_t>(LastFixtureWinner() != NO_ID)});
    return tree;
}
