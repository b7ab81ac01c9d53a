// Integer math of the 2D layer: sine on a 4096-step circle, point rotation, division by a reciprocal
// table and a flooring division. One instance, owned by the global data; the software raster walks its
// edges with it. Values in 1/4096 where they are fractions.
#pragma once

class CFMath {
public:
    struct Point2D {
        int x;
        int y;
    };
    enum { RECIPROCAL_COUNT = 4097, SIN_COUNT = 1025 };

    CFMath();
    virtual ~CFMath();

    // angle: 4096 steps a turn, taken modulo 4096; result in 1/4096.
    static int Sin(int angle);
    static int Cos(int angle) { return Sin(angle + 1024); }
    static void Rotate(Point2D& out, const Point2D& p, const Point2D& centre, int angle);
    // a / b truncated toward zero; by the table for 1 <= b <= 4096, a plain division otherwise.
    int FastDiv(int a, int b) const;
    // q = floor(a / b), r = a - q * b with 0 <= r < b, for b > 0.
    static void FloorDivMod(int a, int b, int& q, int& r);

    unsigned int m_Reciprocal[RECIPROCAL_COUNT];  // 0xFFFFFFFF / i; entry 0 is 0xFFFFFFFF
    static const unsigned short m_sinTable[SIN_COUNT];
};
