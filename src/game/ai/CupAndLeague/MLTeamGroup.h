// The club career's grouping of the teams: the German and Portuguese leagues are filled up to 20 with
// clubs of the other-clubs group, and the rest of that group (17 clubs) forms the second division.
#pragma once
#include "game/ai/CupAndLeague/TeamGroup.h"

class CMLTeamGroup : public ITeamGroup {
public:
    enum { GERMANY_ADDED = 2, PORTUGAL_ADDED = 4, GRADE_B_COUNT = 17 };

    int GetGroupStart(TEAMGROUP_INDEX group) override;
    int GetGroupCount(TEAMGROUP_INDEX group) override;
    // A position past a group's count answers 0xFFFF.
    int GetFlagIndex(TEAMGROUP_INDEX group, uint8_t i) override;

    static const uint16_t s_GermanyAdded[GERMANY_ADDED];
    static const uint16_t s_PortugalAdded[PORTUGAL_ADDED];
    static const uint16_t s_GradeB[GRADE_B_COUNT];
};
