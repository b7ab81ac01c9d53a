// Writes video clips in the host player's own format (host/Clip.h): RGB565 frames at a frame rate.
// Used by the content builder for the intro and by the video tests.
#pragma once
#include <cstdint>
#include <vector>

namespace kvtools {

// frames: each width x height RGB565 pixels, rows top first.
std::vector<uint8_t> WriteClip(int width, int height, int fps, const std::vector<std::vector<uint16_t>>& frames);

inline uint16_t Rgb565(int r, int g, int b) {
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

}  // namespace kvtools
