// The fixed groups of team ids the competitions draw from: national teams by continent, the special
// teams, the clubs by league and the other clubs. ITeamGroup reads a grouping; CTeamGroup is the plain
// one (and the id-range tests the match side asks), CMLTeamGroup the club career's (MLTeamGroup.h).
#pragma once
#include <cstdint>
#include <set>

enum TEAMGROUP_INDEX {
    TEAMGROUP_EUROPE = 0,
    TEAMGROUP_ASIA = 1,
    TEAMGROUP_AMERICA = 2,
    TEAMGROUP_AFRICA = 3,
    TEAMGROUP_SPECIAL = 4,
    TEAMGROUP_ENGLAND = 5,
    TEAMGROUP_ITALY = 6,
    TEAMGROUP_FRANCE = 7,
    TEAMGROUP_SPAIN = 8,
    TEAMGROUP_GERMANY = 9,
    TEAMGROUP_PORTUGAL = 10,
    TEAMGROUP_ARGENTINA = 11,
    TEAMGROUP_BRAZIL = 12,
    TEAMGROUP_OTHER_CLUBS = 13,
    TEAMGROUP_COUNT = 14,
};

class ITeamGroup {
public:
    virtual ~ITeamGroup() {}
    // The group's first team id, its number of teams, and its i-th team id.
    virtual int GetGroupStart(TEAMGROUP_INDEX group) = 0;
    virtual int GetGroupCount(TEAMGROUP_INDEX group) = 0;
    virtual int GetFlagIndex(TEAMGROUP_INDEX group, uint8_t i) = 0;

    // The other clubs that may play the champions cup: 223 to 245 without 240 to 243.
    static std::set<uint16_t> GetChampionEuroSet();

protected:
    // One entry a group: a 0 byte, the group's first flag number (first team id + 1), its count.
    struct GroupEntry {
        uint8_t m_nZero, m_nFirstFlag, m_nCount;
    };
    static const GroupEntry s_Groups[TEAMGROUP_COUNT];
    static bool Valid(int group) { return group >= 0 && group < TEAMGROUP_COUNT; }
};

class CTeamGroup : public ITeamGroup {
public:
    int GetGroupStart(TEAMGROUP_INDEX group) override;
    int GetGroupCount(TEAMGROUP_INDEX group) override;
    int GetFlagIndex(TEAMGROUP_INDEX group, uint8_t i) override;

    static bool IsEurope(uint16_t team) { return team <= 31; }
    static bool IsAsia(uint16_t team) { return team >= 32 && team <= 39; }
    static bool IsAmerica(uint16_t team) { return team >= 40 && team <= 49; }
    static bool IsAfrica(uint16_t team) { return team >= 50 && team <= 59; }
    static bool IsEnglish(uint16_t team) { return team >= 69 && team <= 88; }
    static bool IsItaly(uint16_t team) { return team >= 89 && team <= 108; }
    static bool IsFrench(uint16_t team) { return team >= 109 && team <= 128; }
    static bool IsSpanish(uint16_t team) { return team >= 129 && team <= 148; }
    static bool IsGerman(uint16_t team) { return team >= 149 && team <= 166; }
    static bool IsPortugal(uint16_t team) { return team >= 167 && team <= 182; }
    static bool IsArgentina(uint16_t team) { return team >= 183 && team <= 202; }
    static bool IsBrazil(uint16_t team) { return team >= 203 && team <= 222; }
};
