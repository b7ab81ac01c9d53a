// The layout of "form.bin": the pitch grid lines and 24 formations, each a base spot and active zone
// per outfield player plus his spot for every zone of the ball, defending and not. Shared by the
// match device's reader and the tools' writer. Positions are in the frame of a side attacking +x.
#pragma once
#include <cstdint>

enum {
    FORM_FILE_SIZE = 73604,
    FORM_HEADER_SIZE = 20,
    FORM_COUNT = 24,
    FORM_RECORD_SIZE = 3066,
    FORM_ENTRY_COUNT = 511,
    FORM_GRID_LINES = 4,
    FORM_ZONE_ROWS = 5,
    FORM_ZONE_COLUMNS = 5,
    FORM_CELL = 8192,  // engine units per grid cell
};

// A spot: x and z in grid cells (x -16 own goal line .. +16, z -10 .. +10) and the cells of the
// player's active zone behind, ahead, to the -z and to the +z side.
struct _FormationEntry {
    int8_t x, z, back, forward, left, right;
};

// Entry 0: the digits of defenders, midfielders and attackers in x, z, back; entries 1..10 the base
// spots; then the zone entries.
struct _TeamFormationInfo {
    _FormationEntry Entry[FORM_ENTRY_COUNT];
};
static_assert(sizeof(_TeamFormationInfo) == FORM_RECORD_SIZE, "form.bin record");

// set 1 while the side defends, 0 otherwise; row and column 0..4; player 1..10.
inline int FormationZoneEntry(int set, int row, int column, int player) {
    return 10 + (set * 25 + row * 5 + column) * 10 + player;
}
