// A player's line in a competition: goals, assists, average rating (hundredths of a mark), cards and
// the ban he carries. Its first 13 bytes (little-endian, the layout without the padding) are stored in
// the rulers' save state; an empty place of a fixed-length list has id 0xFFFF.
#pragma once
#include <cstddef>
#include <cstdint>

struct PlayerGoalAssist {
    enum : uint16_t { NEW_RATING = 550 };
    enum { STORED_SIZE = 13 };

    uint16_t m_nPlayerID = 0xFFFF;
    uint16_t m_nGoals = 0;
    uint16_t m_nAssists = 0;
    uint16_t m_nScore = NEW_RATING;  // rating in hundredths
    uint8_t m_nYellowCards = 0;      // in the competition
    uint8_t m_nRedCards = 0;
    uint8_t m_nCurYellow = 0;  // toward the next ban
    uint8_t m_bSuspended = 0;  // banned from the next match
    uint8_t m_nInjury = 0;

    PlayerGoalAssist() {}
    explicit PlayerGoalAssist(uint16_t id) : m_nPlayerID(id) {}

    // The rating rounded to tenths, in tenths: 673 gives 67, 699 gives 70.
    int GetRealScore() const {
        int r = m_nScore, b = (r + 5) / 100;
        return b * 10 + (r - 100 * b + 5) / 10;
    }
};
static_assert(offsetof(PlayerGoalAssist, m_nInjury) == PlayerGoalAssist::STORED_SIZE - 1, "stored layout");
