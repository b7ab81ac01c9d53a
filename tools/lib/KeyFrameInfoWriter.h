// Writes "KeyFrameInfo.dat" in the layout of src/game/ai/PlayerKeyFrameInfo.h. Distances are given in
// engine units and stored in hundreds (rounded to the nearest, clamped to a signed byte).
#pragma once
#include <cstdint>
#include <vector>

namespace kvtools {

struct KeyFrameRecord {
    int contact = 0, windowEnd = 0, aux = 0;
    int reach = 0, nearBound = 0, farBound = 0, lowHeight = 0, highHeight = 0;  // engine units
    int direction = 0, runFrames = 0;
};

// count < 0 writes the number of records as the count.
std::vector<uint8_t> WriteKeyFrameInfo(const std::vector<KeyFrameRecord>& records, int count = -1);
// The stored byte of an engine distance.
int8_t KeyFrameDistanceByte(int units);

}  // namespace kvtools
