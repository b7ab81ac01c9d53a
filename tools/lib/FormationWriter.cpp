#include "FormationWriter.h"
#include <algorithm>
#include <cstring>

namespace kvtools {

FormationFile DefaultFormationGrid() {
    FormationFile f;
    const int16_t columns[4] = {-9 * 32, -3 * 32, 3 * 32, 9 * 32};
    const int16_t rows[4] = {-6 * 32, -2 * 32, 2 * 32, 6 * 32};
    std::memcpy(f.columnLines, columns, sizeof(columns));
    std::memcpy(f.rowLines, rows, sizeof(rows));
    return f;
}

std::vector<uint8_t> WriteFormationFile(const FormationFile& file) {
    std::vector<uint8_t> out(FORM_FILE_SIZE, 0);
    out[2] = file.kept[0];
    out[3] = file.kept[1];
    for (int i = 0; i < FORM_GRID_LINES; ++i) {
        out[4 + 2 * i] = static_cast<uint8_t>(file.rowLines[i] & 0xFF);
        out[5 + 2 * i] = static_cast<uint8_t>((file.rowLines[i] >> 8) & 0xFF);
        out[12 + 2 * i] = static_cast<uint8_t>(file.columnLines[i] & 0xFF);
        out[13 + 2 * i] = static_cast<uint8_t>((file.columnLines[i] >> 8) & 0xFF);
    }
    size_t n = std::min<size_t>(file.formations.size(), FORM_COUNT);
    for (size_t k = 0; k < n; ++k)
        std::memcpy(&out[FORM_HEADER_SIZE + k * FORM_RECORD_SIZE], &file.formations[k], FORM_RECORD_SIZE);
    return out;
}

namespace {
// The middle of each band between two grid lines (or a line and the pitch edge), in cells.
int BandCentre(const int16_t lines[FORM_GRID_LINES], int band, int edgeCells) {
    int lo = band == 0 ? -edgeCells * 32 : lines[band - 1];
    int hi = band == FORM_GRID_LINES ? edgeCells * 32 : lines[band];
    return (lo + hi) / 2 / 32;
}

int8_t Clamp(int v, int lo, int hi) { return static_cast<int8_t>(std::max(lo, std::min(hi, v))); }

// Cells each line stands ahead of its base spot, with the ball and without it (defenders, midfielders,
// attackers). Without the ball the back line holds well out of its own area and the block closes up;
// with it the forwards stand up against the opposing line: otherwise no one is ever caught offside.
const int kAttackLift[3] = {3, 4, 6};
const int kDefendLift[3] = {7, 5, 3};
// Active zone by line (back, forward, left, right cells): defenders hold, attackers roam ahead.
const int8_t kExtents[3][4] = {{3, 5, 4, 4}, {5, 5, 5, 5}, {6, 4, 5, 5}};
}  // namespace

_TeamFormationInfo BuildFormation(int defenders, int midfielders, int attackers, const int8_t base[10][2],
                                  const FormationFile& grid) {
    _TeamFormationInfo f;
    std::memset(&f, 0, sizeof(f));
    f.Entry[0].x = static_cast<int8_t>('0' + defenders);
    f.Entry[0].z = static_cast<int8_t>('0' + midfielders);
    f.Entry[0].back = static_cast<int8_t>('0' + attackers);
    for (int p = 1; p <= 10; ++p) {
        int line = p <= defenders ? 0 : p <= defenders + midfielders ? 1 : 2;
        _FormationEntry& e = f.Entry[p];
        e.x = base[p - 1][0];
        e.z = base[p - 1][1];
        e.back = kExtents[line][0];
        e.forward = kExtents[line][1];
        e.left = kExtents[line][2];
        e.right = kExtents[line][3];
        for (int set = 0; set < 2; ++set) {
            for (int row = 0; row < FORM_ZONE_ROWS; ++row) {
                for (int column = 0; column < FORM_ZONE_COLUMNS; ++column) {
                    int bx = BandCentre(grid.columnLines, column, 16);
                    int bz = BandCentre(grid.rowLines, row, 10);
                    // The block follows the ball along the pitch and leans to its side; it stands
                    // higher with the ball and narrower without it.
                    int x = e.x + bx * 2 / 5 + (set == 0 ? kAttackLift[line] : kDefendLift[line]);
                    int z = set == 0 ? e.z + bz / 3 : e.z * 4 / 5 + bz / 2;
                    if (line == 0) x = std::min(x, 4);
                    _FormationEntry& s = f.Entry[FormationZoneEntry(set, row, column, p)];
                    s.x = Clamp(x, -15, 15);
                    s.z = Clamp(z, -9, 9);
                    s.back = e.back;
                    s.forward = e.forward;
                    s.left = e.left;
                    s.right = e.right;
                }
            }
        }
    }
    return f;
}

}  // namespace kvtools
