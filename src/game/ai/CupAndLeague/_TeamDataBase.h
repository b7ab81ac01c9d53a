// The team record handed to the match set-up; filled by CDataBase::LoadTeamInfo from the store.
#pragma once
#include <cstdint>

struct _TeamDataBase {
    uint8_t m_nFlagIndex;  // team id + 1
    int m_nTeamID;
    int m_nTeamID2;
    uint8_t m_nAttr1, m_nAttr2, m_nAttr3, m_nAttr4;
    uint8_t m_nFormation;   // the custom one when edited
    uint8_t m_nRatings[8];  // [0] the ability
    uint8_t m_nAttr5, m_nAttr6;
    uint8_t m_nStrategy;  // set only when the strategy was edited
    uint8_t m_bCustomName;
    uint8_t m_bCustomAbbr;
    uint8_t m_nSquadCount;
};
