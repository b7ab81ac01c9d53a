// FX_SinIdx and FX_CosIdx of the 65536 angles of a turn without sinf and cosf at every call: their
// single-precision answers for each angle, computed once from the float computation itself. Angles
// outside 0..0xFFFF (which the float computation does not wrap) are left to it.
#pragma once
#include <cstdint>

class CM3DXSinCosTable {
public:
    enum { ANGLES = 0x10000 };
    struct Pair {
        int16_t sin, cos;
    };
    // Made at the first call (a few milliseconds).
    static const CM3DXSinCosTable& Get() {
        static const CM3DXSinCosTable table;
        return table;
    }
    const Pair& At(int a) const { return m_Pair[a]; }

private:
    CM3DXSinCosTable();
    Pair m_Pair[ANGLES];  // 4096 = 1; sin and cos side by side, as callers mostly want both
};
