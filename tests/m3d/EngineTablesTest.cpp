// The engine's tables stand for its float computations: FX_Atan2Idx's steps checked for every quotient
// two ints can make and against atan2f over pairs of every size and sign; the sine and cosine for every
// angle of a turn.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>
#include "m3d/M3DXAtanSteps.h"
#include "m3d/M3DXMath.h"
#include "m3d/M3DXSinCosTable.h"

namespace {

float FromBits(uint32_t b) {
    float f;
    std::memcpy(&f, &b, sizeof f);
    return f;
}
uint32_t Bits(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// Every float from 2^-32 to 2^32 (the quotients of two ints other than 0 lie within 2^-31 and 2^31),
// and 0, on both sides of the y axis.
TEST(AtanSteps, EveryQuotientClimbsAsTheFloatComputation) {
    const CM3DXAtanSteps& steps = CM3DXAtanSteps::Get();
    for (int side = 0; side < CM3DXAtanSteps::SIDES; ++side)
        ASSERT_EQ(steps.Climb(side, 0.0f), CM3DXAtanSteps::ClimbByFloat(side, 0.0f));
    const uint32_t first = Bits(0x1p-32f), last = Bits(0x1p32f);
    const unsigned threads = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    struct Miss {
        long count = 0;
        uint32_t first = 0;
    };
    std::vector<Miss> misses(threads);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&, t] {
            Miss& m = misses[t];
            for (uint32_t b = first + t; b <= last; b += threads) {
                const float q = FromBits(b);
                for (int side = 0; side < CM3DXAtanSteps::SIDES; ++side)
                    if (steps.Climb(side, q) != CM3DXAtanSteps::ClimbByFloat(side, q) && m.count++ == 0) m.first = b;
            }
        });
    for (std::thread& t : pool) t.join();
    for (const Miss& m : misses) EXPECT_EQ(m.count, 0) << "first at quotient " << FromBits(m.first);
}

// The table's model of atan2f (atanf of the quotient, put in its quadrant) against atan2f itself: every
// pair in a square around 0, and pairs of magnitudes from 1 to 2^31 - 1 in steps of about 5 %, with
// their neighbours and all four signs.
TEST(AtanSteps, PairsOfIntsGiveTheAngleOfAtan2f) {
    std::vector<int> sizes;
    for (double m = 1; m < 2147483647.0; m = m * 1.05 + 1)
        for (int d = -1; d <= 1; ++d) sizes.push_back(static_cast<int>(std::min(m + d, 2147483647.0)));
    std::vector<std::pair<int, int>> pairs;
    for (int y = -600; y <= 600; ++y)
        for (int x = -600; x <= 600; ++x) pairs.emplace_back(y, x);
    for (int y : sizes)
        for (int x : sizes)
            for (int sy : {1, -1})
                for (int sx : {1, -1}) pairs.emplace_back(sy * y, sx * x);
    for (int v : {INT32_MIN, INT32_MAX, -1, 0, 1})
        for (int w : {INT32_MIN, INT32_MAX, -1, 0, 1}) pairs.emplace_back(v, w);
    for (const auto& [y, x] : pairs)
        if (FX_Atan2Idx(y, x) != FX_Atan2IdxByFloat(y, x)) {
            ADD_FAILURE() << "y " << y << " x " << x << ": " << FX_Atan2Idx(y, x) << " against atan2f's "
                          << FX_Atan2IdxByFloat(y, x);
            return;
        }
}

TEST(SinCosTable, EveryAngleOfATurnAsSinfAndCosfGiveIt) {
    for (int a = 0; a < CM3DXSinCosTable::ANGLES; ++a) {
        ASSERT_EQ(FX_SinIdx(a), FX_SinIdxByFloat(a)) << a;
        ASSERT_EQ(FX_CosIdx(a), FX_CosIdxByFloat(a)) << a;
    }
    // Outside a turn the float computation answers, unwrapped as it always was.
    for (int a : {-1, -16384, 65536, 70000, INT32_MIN, INT32_MAX}) {
        EXPECT_EQ(FX_SinIdx(a), FX_SinIdxByFloat(a)) << a;
        EXPECT_EQ(FX_CosIdx(a), FX_CosIdxByFloat(a)) << a;
    }
}

}  // namespace
