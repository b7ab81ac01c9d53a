/*
 * Turns two teams' match counters into one number for the user's side. EndMatch picks the user's
 * team, UpdateResult copies and derives the counters, and CalcScore weighs them, so the counters
 * have to be filled before the score is taken. CalcScore reads only members and its difficulty,
 * and starts from 0, so it can be repeated without adding up.
 */
#include "game/OnlineRank.h"
#include <map>
#include "game/Game.h"
#include "game/MyAchievement.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/_PlayerDataBase.h"
#include "game/ai/Device.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"

namespace {

bool IsMember(const CTeam& team, int id) {
    for (const _PlayerDataBase& p : team.m_PlayerDataBase)
        if (p.m_nPlayerID == id) return true;
    return false;
}

// Players of the team named at least three times by the records' id field.
int CountTriples(const CTeam& team, const CTeam& records, uint16_t _TeamGoalRecord::*field) {
    std::map<int, int> named;
    // The goal count may pass the number of stored records, so the loop stops at the array's
    // capacity.
    int n = records.m_nGoalRecords < CTeam::GOAL_CAPACITY ? records.m_nGoalRecords : CTeam::GOAL_CAPACITY;
    for (int i = 0; i < n; ++i) {
        int id = records.m_GoalRecord[i].*field;
        // 0xFFFF marks a field that names nobody. The squad test keeps out players of the other
        // team, such as the scorer of an own goal.
        if (id != 0xFFFF && IsMember(team, id)) named[id]++;
    }
    int triples = 0;
    for (const auto& entry : named)
        if (entry.second >= 3) ++triples;
    return triples;
}

}  // namespace

void COnlineRank::EndMatch() {
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    CDevice* device = ai ? ai->GetDevice() : nullptr;
    CTeamManager* tm = ai ? ai->GetTeamManager() : nullptr;
    if (!device || !tm || device->GetAIType() != AI_TYPE_NORMAL) return;
    int user = CMyAchievement::UserSide();
    UpdateResult(tm->m_Team[user], tm->m_Team[1 - user]);
    CalcScore(device->m_NewMatchInfo.nDifficulty);
}

void COnlineRank::UpdateResult(const CTeam& mine, const CTeam& other) {
    m_nGoalsFor = static_cast<int16_t>(mine.m_nGoals);
    m_nGoalsAgainst = static_cast<int16_t>(other.m_nGoals);
    m_nOwnGoals = 0;
    int n = other.m_nGoalRecords < CTeam::GOAL_CAPACITY ? other.m_nGoalRecords : CTeam::GOAL_CAPACITY;
    // An own goal stands in the records of the team that gains it, so the other side's list is
    // searched for the user's players.
    for (int i = 0; i < n; ++i)
        if (IsMember(mine, other.m_GoalRecord[i].nScorerID)) ++m_nOwnGoals;
    m_nFouls = mine.m_nFouls;
    m_nOffsides = static_cast<int16_t>(mine.m_nOffsideCount);
    m_nPossession =
        static_cast<int16_t>(CMyAchievement::PossessionPercent(mine.m_nPossessionTotal, other.m_nPossessionTotal));
    m_nYellowCards = mine.m_nYellowCards;
    m_nRedCards = mine.m_nRedCards;
    m_nHatTricks = static_cast<int16_t>(CountTriples(mine, mine, &_TeamGoalRecord::nScorerID));
    m_nAssistHatTricks = static_cast<int16_t>(CountTriples(mine, mine, &_TeamGoalRecord::nAssistID));
}

void COnlineRank::CalcScore(int difficulty) {
    int score = 0;
    int d = m_nGoalsFor - m_nGoalsAgainst;
    if (d < -10)
        score -= 8;
    else if (d <= -5)
        score -= 6;
    else if (d <= 5)
        score += d - d % 2;  // toward zero to an even number
    else if (d <= 10)
        score += 6;
    else
        score += 8;

    int c = m_nFouls;
    if (c > 15)
        score -= 4;
    else if (c > 10)
        score -= 2;
    else if (c > 5)
        score -= 1;

    // Possession costs points at both ends; 40 to 60 percent costs nothing.
    int p = m_nPossession;
    if (p < 10)
        score -= 4;
    else if (p < 20)
        score -= 3;
    else if (p < 30)
        score -= 2;
    else if (p < 40)
        score -= 1;
    if (p > 90)
        score -= 4;
    else if (p > 80)
        score -= 3;
    else if (p > 70)
        score -= 2;
    else if (p > 60)
        score -= 1;

    score += 2 * m_nHatTricks + 2 * m_nAssistHatTricks;
    if (m_nGoalsAgainst == 0) score += 2;
    if (c == 0) score += 2;
    score -= 2 * m_nOwnGoals;
    score -= m_nYellowCards + m_nRedCards;
    if (d > 0) score += 10;

    // Applied last, so bonuses and penalties are scaled alike. A 3-0 win with 4 fouls, even
    // possession, one hat-trick and one yellow card gives 2 + 2 + 2 - 1 + 10 = 15, which becomes
    // 22 at difficulty 2 and 45 at difficulty 4.
    if (difficulty == 2) score = score * 3 / 2;
    if (difficulty == 4) score *= 3;
    m_nScore = score;
}
