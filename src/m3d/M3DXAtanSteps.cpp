#include "m3d/M3DXAtanSteps.h"
#include <cmath>
#include <cstdint>
#include <cstring>
#include "m3d/M3DXMath.h"

namespace {

const int kQuarter = 0x4000;
// atan2f's pi and the low part it corrects the quadrant with.
const float kPi = 0x1.921fb6p+1f, kPiLo = -0x1.777a5cp-24f;
const double kTurn = 6.2831854820251465;  // 2 pi as FX_Atan2Idx divides by it

uint32_t Bits(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}
float FromBits(uint32_t b) {
    float f;
    std::memcpy(&f, &b, sizeof f);
    return f;
}

// FX_Atan2Idx's 16-bit angle of a float angle in radians, before it is taken as unsigned.
int Index(float r) { return FX_Trunc(static_cast<double>(r) * 65536.0 / kTurn); }

}  // namespace

CM3DXAtanSteps::CM3DXAtanSteps() {
    for (int side = 0; side < SIDES; ++side) Find(side);
}

int CM3DXAtanSteps::ClimbByFloat(int side, float q) {
    const float z = std::atan(q);
    return side == 0 ? Index(z) : 2 * kQuarter - Index(kPi - (z - kPiLo));
}

// Each step's least quotient by bisection over the bit patterns of the positive floats, which order
// them as their values do, starting near the tangent of the step's angle.
void CM3DXAtanSteps::Find(int side) {
    float* least = m_Least[side];
    least[0] = 0;
    const uint32_t infinity = Bits(INFINITY);
    uint32_t from = 0;  // the previous step's least quotient
    for (int k = 1; k <= TOP + WINDOW + 1; ++k) {
        auto climbs = [side, k](uint32_t b) { return ClimbByFloat(side, FromBits(b)) >= k; };
        if (k > TOP || !climbs(infinity)) {
            least[k] = INFINITY;
            continue;
        }
        // lo does not climb k steps (the quotient below the previous step's least does not climb that
        // one), hi does.
        uint32_t lo = from > 0 ? from - 1 : 0, hi = infinity;
        if (climbs(lo)) {
            least[k] = FromBits(from = lo);
            continue;
        }
        // Side 0 climbs step k at angle k, side 1 (the half turn less a truncated angle) at k - 1.
        const double angle = (k - side) * kTurn / 65536.0;
        uint32_t g = angle < 1.5707 ? Bits(static_cast<float>(std::tan(angle))) : Bits(0x1p40f);
        if (g > lo && g < hi) {
            if (climbs(g)) {
                hi = g;
                for (uint32_t step = 1; hi - lo > step; step *= 2) {
                    if (!climbs(hi - step)) {
                        lo = hi - step;
                        break;
                    }
                    hi -= step;
                }
            } else {
                lo = g;
                for (uint32_t step = 1; hi - lo > step; step *= 2) {
                    if (climbs(lo + step)) {
                        hi = lo + step;
                        break;
                    }
                    lo += step;
                }
            }
        }
        while (hi - lo > 1) {
            const uint32_t mid = lo + (hi - lo) / 2;
            (climbs(mid) ? hi : lo) = mid;
        }
        least[k] = FromBits(from = hi);
    }
}
