// A player's cards and injury from one match, and the user's squad carry-over between matches (a red
// card or ban, the yellows toward a ban, the injury). Its first 5 bytes are stored in the rulers'
// save state; the match hands 52 of them over, home squad slots 0 to 25 and then away.
#pragma once
#include <cstddef>
#include <cstdint>

struct PlayerCardsInjuryInfo {
    enum { STORED_SIZE = 5 };
    uint16_t m_nPlayerID = 0xFFFF;
    uint8_t m_nRed = 0;     // sent off, or banned
    uint8_t m_nYellow = 0;  // yellow cards
    uint8_t m_nInjury = 0;

    PlayerCardsInjuryInfo() {}
    explicit PlayerCardsInjuryInfo(uint16_t id) : m_nPlayerID(id) {}
};
static_assert(offsetof(PlayerCardsInjuryInfo, m_nInjury) == PlayerCardsInjuryInfo::STORED_SIZE - 1,
              "stored as its first 5 bytes");
