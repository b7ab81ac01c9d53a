// A side's statistics block of one match (24 bytes, kept whole by the game's own league): the match
// figures in their record order, the cards and the possession time.
#pragma once
#include <cstdint>

struct _TeamStatistics {
    uint16_t m_nFigures1[2] = {0, 0};
    uint16_t m_nFigures2[3] = {0, 0, 0};
    uint16_t m_nFigures3[2] = {0, 0};
    uint16_t m_nYellowCards = 0;
    uint16_t m_nRedCards = 0;
    uint16_t m_nReserved = 0;
    uint32_t m_nPossessionTime = 0;
};
static_assert(sizeof(_TeamStatistics) == 24, "_TeamStatistics is stored as is");
