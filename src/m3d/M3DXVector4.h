// Engine quaternion in 20.12 (4096 = 1.0): axis-angle construction, normalisation and the two blends
// used by the key-frame animation (blend factor 0 to 1024).
#pragma once
#include "m3d/M3DXVector3.h"

class M3DXVector4 {
public:
    M3DXVector4() {}
    M3DXVector4(int32_t ax, int32_t ay, int32_t az, int32_t aw) : x(ax), y(ay), z(az), w(aw) {}

    void BuildFromAxis(const M3DXVector3& axis, int a);
    void QuaternionNormalize();
    void SlerpFast(const M3DXVector4& q1, const M3DXVector4& q2, int t);
    void Slerp(const M3DXVector4& q1, const M3DXVector4& q2, int t);
    bool operator==(const M3DXVector4& q) const { return x == q.x && y == q.y && z == q.z && w == q.w; }

    int32_t x = 0, y = 0, z = 0, w = 0;
};
