/*
 * Writes a 32-bit little-endian record count and then one fixed-size block of single bytes per
 * record. Frame numbers and directions are clamped as they are, while distances go through
 * KeyFrameDistanceByte, which scales them first.
 */
#include "KeyFrameInfoWriter.h"
#include "game/ai/PlayerKeyFrameInfo.h"

namespace kvtools {

namespace {
int8_t Clamp8(int v) { return static_cast<int8_t>(v < -128 ? -128 : (v > 127 ? 127 : v)); }
}  // namespace

int8_t KeyFrameDistanceByte(int units) {
    // Division truncates towards zero, so negatives are rounded on their positive value to mirror
    // the others: 149 gives 1, 150 gives 2, -150 gives -2.
    const int q = units >= 0 ? (units + 50) / 100 : -((-units + 50) / 100);
    return Clamp8(q);
}

std::vector<uint8_t> WriteKeyFrameInfo(const std::vector<KeyFrameRecord>& records, int count) {
    using namespace KeyFrameInfoFile;
    // A given count changes only this number; all records are still written, so the two may
    // differ.
    const uint32_t n = static_cast<uint32_t>(count < 0 ? static_cast<int>(records.size()) : count);
    std::vector<uint8_t> out = {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n >> 16),
                                static_cast<uint8_t>(n >> 24)};
    for (const KeyFrameRecord& r : records) {
        uint8_t b[RECORD_SIZE];
        b[CONTACT] = static_cast<uint8_t>(Clamp8(r.contact));
        b[WINDOW_END] = static_cast<uint8_t>(Clamp8(r.windowEnd));
        b[REACH] = static_cast<uint8_t>(KeyFrameDistanceByte(r.reach));
        b[NEAR_BOUND] = static_cast<uint8_t>(KeyFrameDistanceByte(r.nearBound));
        b[FAR_BOUND] = static_cast<uint8_t>(KeyFrameDistanceByte(r.farBound));
        b[LOW_HEIGHT] = static_cast<uint8_t>(KeyFrameDistanceByte(r.lowHeight));
        b[HIGH_HEIGHT] = static_cast<uint8_t>(KeyFrameDistanceByte(r.highHeight));
        // The one unsigned field, clamped to 0..255 where the others stop at 127.
        b[AUX_FRAMES] = static_cast<uint8_t>(r.aux < 0 ? 0 : (r.aux > 255 ? 255 : r.aux));
        b[DIRECTION] = static_cast<uint8_t>(Clamp8(r.direction));
        b[RUN_FRAMES] = static_cast<uint8_t>(Clamp8(r.runFrames));
        out.insert(out.end(), b, b + RECORD_SIZE);
    }
    return out;
}

}  // namespace kvtools
