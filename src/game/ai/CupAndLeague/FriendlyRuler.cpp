/*
 * Turns a list of opponents into rounds of one fixture each, ignoring opponents past the eighth,
 * and accepts a state only in that shape.
 */
#include "game/ai/CupAndLeague/FriendlyRuler.h"

void CFriendlyRuler::InitMatchRecords(std::vector<uint16_t>& teams) {
    m_Rounds.clear();
    for (size_t i = 0; i < teams.size() && i < ROUNDS; ++i) m_Rounds.push_back(Round{MatchResult(m_nMyTeam, teams[i])});
}

bool CFriendlyRuler::IsSoundState() const {
    if (m_Rounds.size() > ROUNDS) return false;
    for (const Round& round : m_Rounds)
        if (round.size() != 1 || round[0].m_nHomeTeam != m_nMyTeam) return false;
    return true;
}
