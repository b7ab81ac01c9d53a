// The three database files ("db_team.bin", "db_player.bin", "db_name.bin"): sizes, ids and the raw
// file records. Shared by the store's reader (CDataBase) and the writers in tools/lib.
#pragma once
#include <cstdint>

namespace DataBaseFormat {

enum {
    TEAM_COUNT = 249,
    PLAYER_COUNT = 5229,
    HERO_ID = 5229,  // the single-player career's own player
    SQUAD_SLOTS = 26,
    FIRST_BENCH_SLOT = 11,  // slots 0 to 10 are the starting eleven, 0 the goalkeeper's
    DEFAULT_SQUAD = 21,     // database players per team: team t owns ids 21t .. 21t+20
    MIN_SQUAD = 16,
    FREE_AGENT_MAX = 1245,
    NAME_MAX = 16,  // characters of a name kept in memory and in the save file
    ABBR_MAX = 3,
    TEAM_RECORD_SIZE = 12,
    PLAYER_RECORD_SIZE = 30,
    NO_ID = 0xFFFF,
};

inline uint16_t GetU16LE(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline void SetU16LE(uint8_t* p, unsigned v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
inline uint32_t GetU32LE(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
inline void SetU32LE(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// One team of "db_team.bin" (12 bytes). Nibble pairs: high nibble first attribute of the pair.
struct SDbTeamRecord {
    uint8_t m_nAttr13;      // high nibble attribute 1, low attribute 3
    uint8_t m_nAttr24;      // high nibble attribute 2, low attribute 4
    uint8_t m_nFormation;   // 0 to 23
    uint8_t m_nAttr56;      // high nibble attribute 5, low attribute 6
    uint8_t m_nRatings[8];  // [0] the team ability, then seven further ratings
};
static_assert(sizeof(SDbTeamRecord) == TEAM_RECORD_SIZE, "db_team.bin record");

// One player of "db_player.bin" (30 bytes); multi-byte fields are little-endian and unaligned.
struct SDbPlayerRecord {
    uint8_t m_NameOffset[4];   // offset of the name in "db_name.bin"
    char m_szShort[4];         // short text, NUL-terminated
    uint8_t m_BirthDate[2];    // bits 0-4 day, 5-8 month, 9-15 year - 1960
    uint8_t m_nValues;         // high nibble value 2, low nibble value 1 (the foot: 0 right, 1 left, 2 both)
    uint8_t m_PosFlags[2];     // bit n = detailed position n (0 goalkeeper)
    uint8_t m_Abilities[9];    // abilities 1-9
    uint8_t m_nRatings3;       // abilities 10-12 as 2-bit values in bits 6-7, 4-5, 2-3
    uint8_t m_Abilities2[2];   // abilities 13-14 (height in cm, weight in kg)
    uint8_t m_nSkills;         // eight special-skill flags, bit 0 first
    uint8_t m_nFlag;           // bit 0: the further player flag
    uint8_t m_nNameLength;     // bytes of the name in "db_name.bin"
    uint8_t m_MarketValue[2];  // the club career's price unit

    uint32_t GetNameOffset() const { return GetU32LE(m_NameOffset); }
    unsigned GetBirthDay() const { return GetU16LE(m_BirthDate) & 31; }
    unsigned GetBirthMonth() const { return (GetU16LE(m_BirthDate) >> 5) & 15; }
    unsigned GetBirthYear() const { return (GetU16LE(m_BirthDate) >> 9) + 1960; }
    void SetBirthDate(unsigned year, unsigned month, unsigned day) {
        SetU16LE(m_BirthDate, ((year - 1960) << 9) | ((month & 15) << 5) | (day & 31));
    }
    uint16_t GetPosFlags() const { return GetU16LE(m_PosFlags); }
    uint16_t GetMarketValue() const { return GetU16LE(m_MarketValue); }
};
static_assert(sizeof(SDbPlayerRecord) == PLAYER_RECORD_SIZE, "db_player.bin record");

}  // namespace DataBaseFormat
