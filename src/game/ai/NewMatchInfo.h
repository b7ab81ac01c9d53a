// The settings of the next match, filled by the menus and read by the match device's NewMatch. Saved
// replays store it whole, so its field order, widths and padding are a file format: 620 bytes,
// little-endian, offsets checked below.
#pragma once
#include <cstddef>
#include <cstdint>

// Career-hero mode of a match (nCareerHeroMode): in a single-player career the user's footballer either
// plays, or is left out and the computer plays both sides.
enum CAREER_HERO_MODE {
    CAREER_HERO_NONE = 0,
    CAREER_HERO_PLAYS = 1,
    CAREER_HERO_WATCHES = 2,  // no human player: a computer-only match
};

struct _NewMatchSquadEntry {
    uint8_t nCondition;  // 0..4
    uint8_t nMember;     // squad member index
};

struct _NewMatchDiscipline {
    int32_t nYellowCards;
    uint8_t bRedCard;
    uint8_t pad[3];
};

struct _NewMatchInfo {
    uint16_t nRefereeLeniency;  // 5..15
    uint16_t nZero;
    uint8_t nWeather;  // 0 clear, 1 rain, 2 snow
    uint8_t nDayNight;
    uint8_t nMatchType;
    uint8_t nAIType;          // AI_TYPE
    uint8_t nCareerHeroMode;  // CAREER_HERO_MODE
    uint8_t pad9;
    int16_t nHeroSlot;
    uint16_t nHeroCurrentSlot;  // 0xFFFF when the hero watches
    uint8_t bTutorial;          // first-run tutorial
    uint8_t nDifficulty;
    uint8_t nTimeType;  // 0..4
    uint8_t pad17;
    uint16_t nStadium;
    uint16_t nBallType;
    int16_t nUnset0;
    int16_t nUnset1;
    uint16_t nSubstitutions;
    uint16_t nTeamID[2];
    uint16_t nFormation[2];  // index into the formation table
    uint8_t bAutoLineUp[2];
    _NewMatchSquadEntry Squad[2][26];
    uint16_t nKit[2];       // 0 home, else away
    uint8_t nMentality[2];  // 0 most defensive .. 4 most attacking
    _NewMatchDiscipline Discipline[2][26];
    uint8_t nInjury[2][26];
    uint16_t nWind;        // the session's wind, fitted into the weather's range by the settings
    int16_t nTemperature;  // degrees
};

static_assert(sizeof(_NewMatchInfo) == 620, "_NewMatchInfo is stored in replays");
static_assert(offsetof(_NewMatchInfo, nHeroSlot) == 10, "layout");
static_assert(offsetof(_NewMatchInfo, bTutorial) == 14, "layout");
static_assert(offsetof(_NewMatchInfo, nStadium) == 18, "layout");
static_assert(offsetof(_NewMatchInfo, nSubstitutions) == 26, "layout");
static_assert(offsetof(_NewMatchInfo, nTeamID) == 28, "layout");
static_assert(offsetof(_NewMatchInfo, bAutoLineUp) == 36, "layout");
static_assert(offsetof(_NewMatchInfo, Squad) == 38, "layout");
static_assert(offsetof(_NewMatchInfo, nKit) == 142, "layout");
static_assert(offsetof(_NewMatchInfo, nMentality) == 146, "layout");
static_assert(offsetof(_NewMatchInfo, Discipline) == 148, "layout");
static_assert(offsetof(_NewMatchInfo, nInjury) == 564, "layout");
static_assert(offsetof(_NewMatchInfo, nWind) == 616, "layout");
