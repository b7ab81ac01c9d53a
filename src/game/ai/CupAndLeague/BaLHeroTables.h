// The single-player career's hero tables, by the row of his position (CBecomeLegendPlayer::
// ConvertPosInDifferentTable) and by ability a0 to a21: the ranges his starting abilities are drawn
// from, the levels the national team calls for, and the levels that bring each of the seven special
// skills. Read by the career (CBecomeLegend).
#pragma once
#include <cstdint>

namespace BaLHeroTables {

enum { ROWS = 13, ABILITIES = 22, SKILLS = 7 };

struct AbilityRange {
    uint8_t m_nLow, m_nHigh;  // both drawn
};

// The range of each starting ability.
extern const AbilityRange BaLHeroRanAbility[ROWS][ABILITIES];
// The lowest level of each ability the national team calls for; 0 asks nothing.
extern const uint8_t BaLNationalTeamStandard[ROWS][ABILITIES];
// By skill 0 to 6: the lowest level of each ability that brings the skill; 0 asks nothing.
extern const int BaLHeroSpecialSkillStandard[SKILLS][ABILITIES];

}  // namespace BaLHeroTables
