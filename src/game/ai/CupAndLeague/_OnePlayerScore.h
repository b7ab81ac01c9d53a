// A player and one figure of his (goals, assists or rating in tenths), for the scorer lists of the menus.
#pragma once
#include <cstdint>

struct _OnePlayerScore {
    uint16_t m_nPlayerID;
    uint16_t m_nValue;
};
static_assert(sizeof(_OnePlayerScore) == 4, "_OnePlayerScore");
