// The finished match's goals as the competitions read them: both team ids, then each side's goal
// records. Filled by the team manager at full time and handed on by the statistics menu.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct _GoalRecord {
    uint16_t m_nScorer = 0xFFFF;    // player id
    uint8_t m_Detail[6] = {};       // the match's own details of the goal; the competitions do not read them
    uint16_t m_nAssister = 0xFFFF;  // player id, 0xFFFF for none
    uint8_t m_Detail2[2] = {};
};
static_assert(sizeof(_GoalRecord) == 12 && offsetof(_GoalRecord, m_nAssister) == 8, "goal record");

struct MatchStatisticsInfo {
    uint16_t m_nHomeTeam = 0xFFFF;
    uint16_t m_nAwayTeam = 0xFFFF;
    std::vector<_GoalRecord> m_HomeGoals;
    std::vector<_GoalRecord> m_AwayGoals;
};
