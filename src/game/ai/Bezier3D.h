// A cubic Bezier curve stepped in n equal parameter steps with integer weights; the long pass writes
// its flight from it into the ball's samples.
#pragma once
#include <cstdint>
#include "m3d/M3DXVector3.h"

class CBezier3D {
public:
    void InitializeBezier(const M3DXVector3* points, int n);
    // Writes samples index..index + n and returns index + n; writes nothing when that reaches max.
    int ComputeBezierPoints(M3DXVector3* samples, int index, int max);
    void ComputeBezierPoint(M3DXVector3& out);
    void SetIndex(int k);
    M3DXVector3 PointAt(uint32_t param) const;

    M3DXVector3 m_P0;         // engine units
    M3DXVector3 m_Offset[3];  // 4 * (Pk - P0)
    uint32_t m_nStep = 0;     // parameter step, 0.32 fixed point
    uint32_t m_nParam = 0;    // current parameter, 0.32 fixed point
    int m_nIndex = 0;
    int m_nCount = 0;
};
