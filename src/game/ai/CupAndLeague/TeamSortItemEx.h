// A career club's record of one season: its wins, draws and losses in every competition, goals, cards,
// the grade it played in, its final league place, win rate and how far it went in the league cup and
// the champions cup. Stored byte for byte (48 bytes, little-endian) in the career's save state; a record
// whose team is -1 is empty. Read by the careers' season and records screens.
#pragma once
#include <cstddef>
#include <cstdint>

#include "game/ai/CupAndLeague/DataBaseFormat.h"

struct TeamSortItemEx {
    enum { STORED_SIZE = 48, PLAYER_SLOTS = 9, NOT_TAKING_PART = 255 };

    int32_t m_nTeamID = -1;
    int32_t m_nReserved = 0;
    uint8_t m_nWin = 0;
    uint8_t m_nDraw = 0;
    uint8_t m_nLose = 0;
    uint8_t m_nReserved2 = 0;
    uint16_t m_nGoals = 0;      // for
    uint16_t m_nLoseGoals = 0;  // against
    uint16_t m_nYellowCards = 0;
    uint16_t m_nRedCards = 0;
    uint8_t m_bGradeB = 0;
    uint8_t m_nLeagueType = 6;
    uint8_t m_nLeagueRank = 0;            // the place in the league table, from 1
    uint8_t m_WinRate[4] = {0, 0, 0, 0};  // int, wins per game in hundredths of a percent, unaligned
    uint8_t m_nLeagueCupRound = 0;
    uint8_t m_nChampionRound = NOT_TAKING_PART;
    uint8_t m_PlayerIDs[2 * PLAYER_SLOTS] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                             0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    uint8_t m_nReserved3 = 0;

    TeamSortItemEx() {}
    explicit TeamSortItemEx(int team) : m_nTeamID(team) {}

    bool IsEmpty() const { return m_nTeamID == -1; }
    int Games() const { return m_nWin + m_nDraw + m_nLose; }
    int GetWinRate() const { return static_cast<int>(DataBaseFormat::GetU32LE(m_WinRate)); }
    // Wins per game from the counts; 0 before the first game.
    void UpdateWinRate() { DataBaseFormat::SetU32LE(m_WinRate, Games() ? m_nWin * 10000u / Games() : 0u); }
};
static_assert(sizeof(TeamSortItemEx) == TeamSortItemEx::STORED_SIZE, "TeamSortItemEx is stored as is");
static_assert(offsetof(TeamSortItemEx, m_WinRate) == 23 && offsetof(TeamSortItemEx, m_PlayerIDs) == 29,
              "stored layout");
