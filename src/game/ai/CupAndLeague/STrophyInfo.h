// One record of the trophy cabinet (4 bytes), indexed by the season-result kind; stored in the save file.
#pragma once
#include <cstdint>

struct STrophyInfo {
    uint8_t m_bWon;     // 1 = won
    uint8_t m_nTeamID;  // the team that won it
    uint8_t m_nMatchLength;
    uint8_t m_nDifficulty;
};
static_assert(sizeof(STrophyInfo) == 4, "STrophyInfo is stored as is");
