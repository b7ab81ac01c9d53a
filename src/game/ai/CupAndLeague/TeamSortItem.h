// One row of a competition table: team, points, wins, draws, losses, goals and cards. Stored byte for
// byte (20 bytes, little-endian) in the rulers' save state; a new row is zero with its team set.
#pragma once
#include <cstdint>

struct TeamSortItem {
    uint16_t m_nTeamID = 0;
    uint8_t m_Reserved[2] = {0, 0};
    int32_t m_nPoints = 0;
    uint8_t m_nWin = 0;
    uint8_t m_nDraw = 0;
    uint8_t m_nLose = 0;
    uint8_t m_nReserved2 = 0;
    uint16_t m_nGoals = 0;      // for
    uint16_t m_nLoseGoals = 0;  // against
    uint16_t m_nYellowCards = 0;
    uint16_t m_nRedCards = 0;

    TeamSortItem() {}
    explicit TeamSortItem(uint16_t team) : m_nTeamID(team) {}

    int Games() const { return m_nWin + m_nDraw + m_nLose; }
    // Wins per game in hundredths of a percent; 0 before the first game.
    int WinRate() const { return Games() ? m_nWin * 10000 / Games() : 0; }
    int16_t pureGoals() const { return static_cast<int16_t>(m_nGoals - m_nLoseGoals); }
};
static_assert(sizeof(TeamSortItem) == 20, "TeamSortItem is stored as is");
