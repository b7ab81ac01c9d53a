/*
 * Serialises a clip as a little-endian header followed by the raw pixels, frame after frame.
 */
#include "ClipWriter.h"
#include <cstddef>
#include "host/Clip.h"

namespace kvtools {

static void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

std::vector<uint8_t> WriteClip(int width, int height, int fps, const std::vector<std::vector<uint16_t>>& frames) {
    std::vector<uint8_t> out(host::kClipMagic, host::kClipMagic + 4);
    Put16(out, host::kClipVersion);
    Put16(out, static_cast<uint32_t>(width));
    Put16(out, static_cast<uint32_t>(height));
    Put16(out, static_cast<uint32_t>(fps));
    // The count is 32 bits wide, written low half first: 70000 frames go out as 4464, then 1.
    uint32_t n = static_cast<uint32_t>(frames.size());
    Put16(out, n & 0xFFFF);
    Put16(out, n >> 16);
    // Every frame takes width * height pixels: a short one is filled with 0.
    for (const std::vector<uint16_t>& f : frames)
        for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) Put16(out, i < f.size() ? f[i] : 0);
    return out;
}

}  // namespace kvtools
