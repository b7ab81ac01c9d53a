// The intro clip "kavrin.avi" in the host player's own format: our logo animation, a ball rolling
// onto a pitch and a ring opening around it. Integer drawing only, so the bytes never change.
#include <cstdint>
#include <vector>
#include "ClipWriter.h"
#include "ContentBuilder.h"

namespace {

constexpr int kWidth = 200, kHeight = 120, kFps = 12, kFrames = 30;

std::vector<uint16_t> Frame(int f) {
    std::vector<uint16_t> px(kWidth * kHeight);
    int cx = f < 15 ? -20 + (kWidth / 2 + 20) * f / 14 : kWidth / 2, cy = kHeight / 2;
    int ring = f < 15 ? 0 : (f - 14) * 4;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Mown stripes of the pitch.
            bool stripe = ((x + y / 4) / 20) % 2 == 0;
            int r = 20, g = stripe ? 110 : 95, b = 35;
            int dx = x - cx, dy = y - cy, d2 = dx * dx + dy * dy;
            if (ring > 0) {
                int inner = (ring - 3) * (ring - 3), outer = ring * ring;
                if (d2 >= inner && d2 <= outer) r = 235, g = 190, b = 40;
            }
            int sx = x - cx - 3, sy = y - cy - 14;  // the ball's shadow
            if (sx * sx * 4 + sy * sy * 16 <= 14 * 14 * 4) r /= 2, g /= 2, b /= 2;
            if (d2 <= 14 * 14) {
                // A white ball with dark patches turning as it rolls.
                int spin = (cx * 2) % 28;
                bool patch = ((dx + spin + 28) / 7 + (dy + 28) / 7) % 3 == 0;
                r = g = b = patch ? 40 : 245;
            }
            px[y * kWidth + x] = kvtools::Rgb565(r, g, b);
        }
    }
    return px;
}

bool BuildIntroClip(kvcontent::Context& ctx) {
    std::vector<std::vector<uint16_t>> frames;
    for (int f = 0; f < kFrames; ++f) frames.push_back(Frame(f));
    ctx.AddLoose("kavrin.avi", kvtools::WriteClip(kWidth, kHeight, kFps, frames));
    return true;
}

}  // namespace

KV_CONTENT_STEP("intro clip", BuildIntroClip);
