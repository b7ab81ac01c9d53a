// The stick's direction map "DirMap.gtx": an indexed image whose pixel at stored row (height - mx),
// column my holds the direction of the stick offset (mx - 80, my - 80) in portrait pixels: 0 to 7
// clockwise from up-left on the landscape screen, 8 in the dead centre. The whole square has a
// direction, so a finger far off the centre still steers.
#pragma once
#include <cstdint>
#include <vector>

namespace kvtools {

enum { kDirMapSize = 160, kDirMapCentre = 80, kDirMapDeadRadius = 8 };

// The direction of a landscape offset (x right, y down), as the map stores it.
int DirectionOfOffset(int dx, int dy);
// The whole file, kDirMapSize square, one grey palette.
std::vector<uint8_t> DirectionMapFile();

}  // namespace kvtools
