// The rating of an online match: the score the user's side earned by its result, discipline and
// play, from the two teams at full time. Nothing in this game creates one yet; the online matches
// will.
#pragma once
#include <cstdint>

class CGame;
class CTeam;

class COnlineRank {
public:
    explicit COnlineRank(CGame* game) : m_pGame(game) {}
    // At full time of an ordinary match: the counters from both teams, then the score.
    void EndMatch();
    // The counters of the user's team mine against other.
    void UpdateResult(const CTeam& mine, const CTeam& other);
    // The score of the counters at a difficulty (0 to 4).
    void CalcScore(int difficulty);
    // No effect on this device: the rating is kept by the online service.
    void SaveRecord() {}

    // Members, in their order.
    CGame* m_pGame;
    int32_t m_nScore = 0;
    int16_t m_nGoalsFor = 0;
    int16_t m_nOwnGoals = 0;  // the other side's goals that a player of the user's side put in
    int16_t m_nGoalsAgainst = 0;
    int16_t m_nFouls = 0;        // the first team counter
    int16_t m_nOffsides = 0;     // the second, read by no rule
    int16_t m_nPossession = 50;  // percent
    int16_t m_nYellowCards = 0, m_nRedCards = 0;
    int16_t m_nHatTricks = 0;        // the user's players with three goals
    int16_t m_nAssistHatTricks = 0;  // the user's players named three times as the goal's second player
};
