// The per-match rating counters of the squad members and the goal list.
#include "game/ai/Device.h"
#include "game/ai/Team.h"

// Points for one counted event, indexed by score kind, so the order must follow the PLY_SCORE
// values. The distance kind is paid by the 20 written out in GetPlyScoreInOneMatch instead.
const int CTeam::ONE_MATCH_PLY_SCORES[SCORE_COUNT] = {20, 5, 3, 20, 5, 20, 10};

int CTeam::GetPlyScoreInOneMatch(int member, int kind) const {
    if (member < 0 || member >= SQUAD_SIZE || kind < 0 || kind >= SCORE_COUNT) return 0;
    static const unsigned kDivisor[5] = {10, 20, 30, 40, 4};
    int type = m_pDevice ? m_pDevice->m_NewMatchInfo.nTimeType : 0;
    // The divisor works in tenths: 10 leaves the points as they are, 20 halves them and 4
    // multiplies them by two and a half. A time type outside the table counts as 10.
    unsigned divisor = type >= 0 && type < 5 ? kDivisor[type] : 10;
    unsigned counter = static_cast<unsigned>(m_nPlayerScore[member][kind]);
    unsigned value = static_cast<unsigned>(ONE_MATCH_PLY_SCORES[kind]);
    // The counter is divided first, so only full steps of 10000 pay: 25000 gives 2, then 2 * 20 *
    // 10 / 20 = 20 with divisor 20.
    if (kind == PLY_SCORE_DISTANCE) return static_cast<int>(counter / 10000 * 20 * 10 / divisor);
    // Goals and assists keep their full value whatever the time type.
    if (kind == PLY_SCORE_ASSIST || kind == PLY_SCORE_GOAL) return static_cast<int>(counter * value);
    return static_cast<int>(counter * value * 10 / divisor);
}

int CTeam::GetPlyTotalScoreInOneMatch(int member) const {
    int total = 550;
    for (int k = 0; k < SCORE_COUNT; ++k) total += GetPlyScoreInOneMatch(member, k);
    int other = m_pOpTeam ? m_pOpTeam->m_nGoals : 0;
    if (m_nGoals > other) total += 20;
    if (m_nGoals < other) total -= 20;
    return ClampPlyStat(total, 550, 1000);
}

void CTeam::ResetPlyScoreInOneMatch(int member, int kind) {
    if (member >= 0 && member < SQUAD_SIZE && kind >= 0 && kind < SCORE_COUNT) m_nPlayerScore[member][kind] = 0;
}

int CTeam::GetOnFieldPlyScoreInfo(int slot, int kind) const {
    int m = slot >= 0 && slot < PLAYER_COUNT ? GetSquadMember(slot) : -1;
    return m < 0 || kind < 0 || kind >= SCORE_COUNT ? 0 : m_nPlayerScore[m][kind];
}

void CTeam::IncOnFieldPlyScoreInfo(int slot, int kind) {
    int m = slot >= 0 && slot < PLAYER_COUNT ? GetSquadMember(slot) : -1;
    if (m < 0 || kind < 0 || kind >= SCORE_COUNT) return;
    // Distance grows by the current speed in hundreds, truncated: a speed of 250 adds 2 per call.
    m_nPlayerScore[m][kind] += kind == PLY_SCORE_DISTANCE ? m_Players[slot].m_Status.nSpeed / 100 : 1;
}

bool CTeam::AddGoalRecord(const _TeamGoalRecord& record) {
    if (m_nGoalRecords >= GOAL_CAPACITY) return false;
    m_GoalRecord[m_nGoalRecords++] = record;
    return true;
}
