// The single-player career's hero in one season at one level (his club, or his national team): his
// cards, goals, assists, the matches he played, his average rating and how often he was the man of
// the match. Stored byte for byte (38 bytes, little-endian, unaligned) in the career's save state; a
// record whose club is -1 is empty. Read by the career's records and club-history screens.
#pragma once
#include <cstdint>

#include "game/ai/CupAndLeague/DataBaseFormat.h"

struct BaLHeroStatistic {
    enum { STORED_SIZE = 38 };
    // Which of the hero's two records of the season it is (byte 8).
    enum LEVEL : uint8_t { LEVEL_NONE = 0, LEVEL_CLUB = 1, LEVEL_NATIONAL = 2 };
    // The counters, in their order in the record from byte 9, four bytes each.
    enum COUNTER { RED_CARDS, YELLOW_CARDS, GOALS, ASSISTS, MATCHES, AVERAGE_RATING, MAN_OF_MATCH, COUNTERS };

    uint8_t m_ClubTeamID[4] = {0xFF, 0xFF, 0xFF, 0xFF};  // int, -1 for an empty record
    uint8_t m_NationalTeamID[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    uint8_t m_nLevel = LEVEL_NONE;
    uint8_t m_Counters[4 * COUNTERS] = {};  // ints; the average rating in tenths
    uint8_t m_nReserved = 0;

    BaLHeroStatistic() {}
    BaLHeroStatistic(int club, int national, LEVEL level) : m_nLevel(level) {
        DataBaseFormat::SetU32LE(m_ClubTeamID, static_cast<uint32_t>(club));
        DataBaseFormat::SetU32LE(m_NationalTeamID, static_cast<uint32_t>(national));
    }

    bool IsEmpty() const { return GetClubTeamID() == -1; }
    int GetClubTeamID() const { return static_cast<int32_t>(DataBaseFormat::GetU32LE(m_ClubTeamID)); }
    int GetNationalTeamID() const { return static_cast<int32_t>(DataBaseFormat::GetU32LE(m_NationalTeamID)); }
    int Get(COUNTER c) const { return static_cast<int32_t>(DataBaseFormat::GetU32LE(m_Counters + 4 * c)); }
    void Set(COUNTER c, int v) { DataBaseFormat::SetU32LE(m_Counters + 4 * c, static_cast<uint32_t>(v)); }
    void Add(COUNTER c, int n) { Set(c, Get(c) + n); }
};
static_assert(sizeof(BaLHeroStatistic) == BaLHeroStatistic::STORED_SIZE, "BaLHeroStatistic is stored as is");
