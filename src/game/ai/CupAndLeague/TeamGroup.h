// The plain team groups by id range: national teams by continent and the clubs by league. The match
// side asks it for the leagues whose clubs get their own treatment; the competitions use the groups.
#pragma once
#include <cstdint>

class CTeamGroup {
public:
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
