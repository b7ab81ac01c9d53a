// The integer math of the 2D layer and the random ranges.
#include <gtest/gtest.h>
#include <climits>
#include <cstdlib>
#include "system/FMath.h"
#include "system/MathKV.h"

TEST(FMath, SineAtTheQuarterTurns) {
    // clang-format off
    struct Case {
        int angle, sin;
    } cases[] = {
        {0, 0}, {1024, 4096}, {2048, 0}, {3072, -4096}, {-1024, -4096}, {4096, 0}, {4096 + 1024, 4096},
        {512, 2896}, {1536, 2896}, {2560, -2896}, {3584, -2896},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(CFMath::Sin(c.angle), c.sin) << "angle " << c.angle;
    EXPECT_EQ(CFMath::Cos(0), 4096);
    EXPECT_EQ(CFMath::Cos(2048), -4096);
}

TEST(FMath, RotateAboutACentre) {
    CFMath::Point2D out, p = {110, 50}, centre = {100, 50};
    CFMath::Rotate(out, p, centre, 1024);  // a quarter turn
    EXPECT_EQ(out.x, 100);
    EXPECT_EQ(out.y, 60);
    CFMath::Rotate(out, p, centre, 2048);
    EXPECT_EQ(out.x, 90);
    EXPECT_EQ(out.y, 50);
}

TEST(FMath, FastDivTruncatesTowardZero) {
    CFMath m;
    // clang-format off
    struct Case {
        int a, b, q;
    } cases[] = {
        {4095, 4096, 0}, {-9, 2, -4}, {9, 2, 4}, {4096, 4096, 1}, {100, 1, 100}, {0, 7, 0}, {-1, 4096, 0},
        {INT_MAX, 3, INT_MAX / 3}, {INT_MIN, 1, INT_MIN}, {INT_MIN, 4096, INT_MIN / 4096},
        // Outside the table: a plain division, and no division by zero.
        {100000, 5000, 20}, {-9, -2, 4}, {7, 0, 0},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(m.FastDiv(c.a, c.b), c.q) << c.a << " / " << c.b;
    // Every divisor of the table against a spread of dividends.
    for (int b = 1; b <= 4096; ++b)
        for (int a : {1, 4095, 65535, 1000003, INT_MAX - 1, -77777})
            ASSERT_EQ(m.FastDiv(a, b), a / b) << a << " / " << b;
}

TEST(FMath, FloorDivMod) {
    struct Case {
        int a, b, q, r;
    } cases[] = {
        {-7, 2, -4, 1}, {-6, 2, -3, 0}, {7, 2, 3, 1}, {0, 5, 0, 0}, {-1, 5, -1, 4}, {INT_MIN, 2, INT_MIN / 2, 0},
    };
    for (const Case& c : cases) {
        int q = 0, r = 0;
        CFMath::FloorDivMod(c.a, c.b, q, r);
        EXPECT_EQ(q, c.q) << c.a << " / " << c.b;
        EXPECT_EQ(r, c.r) << c.a << " / " << c.b;
    }
}

TEST(MathKV, RandomRangesStayInsideTheirBounds) {
    std::srand(7);
    // clang-format off
    struct Case {
        int a, b;
    } cases[] = {{5, 5}, {9, 3}, {3, 9}, {-4, 4}, {0, 1}, {1, 0}, {-10, -20}, {INT_MIN, INT_MAX}, {INT_MAX, INT_MIN},
                 {INT_MAX - 1, INT_MAX}};
    // clang-format on
    for (const Case& c : cases) {
        int lo = c.a < c.b ? c.a : c.b, hi = c.a < c.b ? c.b : c.a;
        for (int i = 0; i < 200; ++i) {
            int v = MathKV::Random(c.a, c.b);
            ASSERT_GE(v, lo) << c.a << ".." << c.b;
            ASSERT_LE(v, hi) << c.a << ".." << c.b;
        }
    }
    EXPECT_EQ(MathKV::Random(5, 5), 5);
}

TEST(MathKV, RandomOfNCoversZeroToN) {
    std::srand(11);
    bool seen[4] = {};
    for (int i = 0; i < 400; ++i) {
        int v = MathKV::Random(3);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 3);
        seen[v] = true;
    }
    for (bool s : seen) EXPECT_TRUE(s);
    EXPECT_EQ(MathKV::Random(0), 0);
    // A negative range draws between n and 0 instead of dividing by zero or leaving the range.
    for (int n : {-1, -5, INT_MIN}) {
        for (int i = 0; i < 100; ++i) {
            int v = MathKV::Random(n);
            ASSERT_GE(v, n);
            ASSERT_LE(v, 0);
        }
    }
}

TEST(MathKV, SameSeedSameSequence) {
    int first[16], second[16];
    std::srand(42);
    for (int& v : first) v = MathKV::Random(0, 1000);
    std::srand(42);
    for (int& v : second) v = MathKV::Random(0, 1000);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(first[i], second[i]);
    // Random(a, b) is min + Random(max - min): the same draw in either order of the bounds.
    std::srand(3);
    int x = MathKV::Random(9, 3);
    std::srand(3);
    int y = 3 + MathKV::Random(6);
    EXPECT_EQ(x, y);
    EXPECT_EQ(MathKV::abs(-5), 5);
    EXPECT_EQ(MathKV::abs(5), 5);
}
