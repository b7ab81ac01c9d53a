// One team of the working database (40 bytes): the file record, the squad count and the user's edits
// (name, abbreviation, formation, strategy). Stored byte for byte in the save file.
#pragma once
#include "game/ai/CupAndLeague/DataBaseFormat.h"

struct STeamExDatabase {
    uint8_t GetAbility() const { return m_Record.m_nRatings[0]; }
    // Forces the terminators of the custom name and abbreviation.
    void BoundNames() {
        m_szCustomAbbr[DataBaseFormat::ABBR_MAX] = 0;
        m_nNameEnd = 0;
    }

    DataBaseFormat::SDbTeamRecord m_Record;             // 0-11
    uint8_t m_bCustomName;                              // 12
    uint8_t m_bCustomAbbr;                              // 13
    uint8_t m_nSquadCount;                              // 14: 16 to 26
    uint8_t m_bFormationEdited;                         // 15
    uint8_t m_bStrategyEdited;                          // 16
    char m_szCustomAbbr[DataBaseFormat::ABBR_MAX + 1];  // 17-20
    char m_szCustomName[DataBaseFormat::NAME_MAX];      // 21-36, terminated by byte 37 when full
    uint8_t m_nNameEnd;                                 // 37: always 0
    uint8_t m_nCustomFormation;                         // 38: 255 = none
    uint8_t m_nCustomStrategy;                          // 39
};
static_assert(sizeof(STeamExDatabase) == 40, "STeamExDatabase is stored as is");
