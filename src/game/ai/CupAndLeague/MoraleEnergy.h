// The morale (0 to 4) a squad member carries into the next match. Its first 5 bytes are stored in the
// rulers' save state; an empty place of the fixed-length list has id 0xFFFF.
#pragma once
#include <cstddef>
#include <cstdint>

struct MoraleEnergy {
    enum { STORED_SIZE = 5 };
    enum { MORALE_MAX = 4 };

    uint16_t m_nPlayerID = 0xFFFF;
    uint8_t m_nMorale = 0;
    uint8_t m_nEnergy = 0;  // kept 0
    uint8_t m_nReserved = 0;

    MoraleEnergy() {}
    explicit MoraleEnergy(uint16_t id) : m_nPlayerID(id) {}
};
static_assert(offsetof(MoraleEnergy, m_nReserved) == MoraleEnergy::STORED_SIZE - 1, "stored as its first 5 bytes");
