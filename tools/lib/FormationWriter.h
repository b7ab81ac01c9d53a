// Writer of "form.bin": the pitch grid lines and the 24 formation records, laid out as the match
// device reads them. BuildFormation derives a formation's zone spots from its base shape.
#pragma once
#include <cstdint>
#include <vector>
#include "game/ai/FormationFile.h"

namespace kvtools {

struct FormationFile {
    uint8_t kept[2] = {0, 0};
    int16_t rowLines[FORM_GRID_LINES] = {};      // z, in 256 engine units
    int16_t columnLines[FORM_GRID_LINES] = {};   // x, in 256 engine units
    std::vector<_TeamFormationInfo> formations;  // up to 24; missing ones are written empty
};

// Our grid: columns at -9, -3, 3 and 9 cells along the pitch, rows at -6, -2, 2 and 6 cells across.
FormationFile DefaultFormationGrid();

std::vector<uint8_t> WriteFormationFile(const FormationFile& file);

// A formation from its line counts and the base spots of outfield players 1..10 (cells): every zone
// spot follows the ball's zone, pushed up while the side has the ball and pulled back while it defends.
_TeamFormationInfo BuildFormation(int defenders, int midfielders, int attackers, const int8_t base[10][2],
                                  const FormationFile& grid);

}  // namespace kvtools
