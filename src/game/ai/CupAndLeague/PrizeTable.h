// The prize money of the competitions the club career pays from: the champion, each win, draw and goal
// of the user's team, and each of the golden boot, assist leader and best player awards. A loss pays
// nothing anywhere.
#pragma once

struct PrizeRow {
    int m_nChampion, m_nWin, m_nDraw, m_nGoal, m_nAward;
};

enum PRIZE_KIND { PRIZE_LEAGUE = 0, PRIZE_LEAGUE_B = 1, PRIZE_CHAMPIONS_CUP = 2, PRIZE_LEAGUE_CUP = 3, PRIZE_KINDS };

// clang-format off
constexpr PrizeRow s_PrizeTable[PRIZE_KINDS] = {
    {2000,  50, 30, 20, 250},  // a league of 20
    {1000,  30, 10, 10, 150},  // league B (12)
    {5000, 100, 50, 30, 300},  // champions cup
    {2000,  40, 20, 15, 250},  // league cup
};
// clang-format on
