// The player record handed to the match set-up; filled by CDataBase::LoadPlayerDataBase from the store.
#pragma once
#include <cstdint>

struct _PlayerDataBase {
    uint8_t m_nTeam;  // id / 21, the team the file assigns him to
    uint16_t m_nPlayerID;
    char m_szName[17];  // the custom name when set, else the database name
    char m_szShort[4];
    uint8_t m_nAbilities[14];  // 1-9, the three 2-bit ratings, 13 (height cm) and 14 (weight kg)
    uint8_t m_nAge;
    uint16_t m_nBirthYear;
    uint8_t m_nBirthMonth;
    uint8_t m_nBirthDay;
    uint16_t m_nPosFlags;
    uint8_t m_nValue1;  // the foot: 0 right, 1 left, 2 both
    uint8_t m_nValue2;
    uint8_t m_nSkills[8];  // 0 or 1
    uint8_t m_nFlag;
};
