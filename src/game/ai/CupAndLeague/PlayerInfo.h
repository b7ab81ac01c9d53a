// One player of the working database (68 bytes): the file record, his current team and the user's
// renaming. Kept in memory and stored byte for byte in the save file; read through CDataBase.
#pragma once
#include "game/ai/CupAndLeague/DataBaseFormat.h"

class CPlayerInfo {
public:
    uint16_t GetID() const { return DataBaseFormat::GetU16LE(m_ID); }
    void SetID(unsigned id) { DataBaseFormat::SetU16LE(m_ID, id); }
    // 2010 - birth year, one less when born in November or December.
    int Age() const;
    // The database name, at most 16 characters, always terminated.
    const char* GetName() const { return m_szName; }
    // Forces the terminators of both names, so a stored record can never run past its fields.
    void BoundNames();

    DataBaseFormat::SDbPlayerRecord m_Record;       // bytes 0-29
    uint8_t m_nTeamID;                              // 30: current team
    uint8_t m_ID[2];                                // 31-32: player id, little-endian
    uint8_t m_bCustomName;                          // 33
    char m_szName[DataBaseFormat::NAME_MAX + 1];    // 34-50
    char m_szCustomName[DataBaseFormat::NAME_MAX];  // 51-66, terminated by byte 67 when full
    uint8_t m_nEnd;                                 // 67: always 0
};
static_assert(sizeof(CPlayerInfo) == 68, "CPlayerInfo is stored as is");
