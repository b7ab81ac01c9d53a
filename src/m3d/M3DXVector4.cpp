/*
 * Builds, normalises and blends 20.12 quaternions. Both blends turn t (0 to 1024) into two weights
 * and mix the components with Blend; SlerpFast does so linearly, Slerp along the arc. Neither
 * normalises its result, and both finish in a local, so the target may also be an input.
 */
#include "m3d/M3DXVector4.h"

namespace {
inline int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }
}  // namespace

void M3DXVector4::BuildFromAxis(const M3DXVector3& axis, int a) {
    // A quaternion holds half the angle: a half turn, 0x8000, looks up 0x4000, giving the axis
    // itself and w = 0.
    int32_t s = M3DXSinIdx(a >> 1);
    x = Wrap(int64_t(axis.x) * s) >> 12;
    y = Wrap(int64_t(axis.y) * s) >> 12;
    z = Wrap(int64_t(axis.z) * s) >> 12;
    w = FX_CosIdx((a >> 1) & 0xFFFF);
}

void M3DXVector4::QuaternionNormalize() {
    int32_t s = Wrap(int64_t(x) * x + int64_t(y) * y + int64_t(z) * z + int64_t(w) * w);
    // Below 4096 the shifted sum would be 0 and have no inverse; such a quaternion becomes the
    // identity.
    if (s < 4096) {
        x = y = z = 0;
        w = 4096;
        return;
    }
    int32_t e = FX_Inv(FX_Sqrt(s >> 12));
    x = FX_MUL(x, e), y = FX_MUL(y, e), z = FX_MUL(z, e), w = FX_MUL(w, e);
}

namespace {
int32_t Blend(int32_t c1, int32_t c2, int32_t w1, int32_t w2) { return Wrap(int64_t(FX_MUL(w1, c1)) + FX_MUL(w2, c2)); }
}  // namespace

void M3DXVector4::SlerpFast(const M3DXVector4& q1, const M3DXVector4& q2, int t) {
    const int32_t w1 = (1024 - t) * 4, w2 = t * 4;
    M3DXVector4 r;
    r.x = q1.x == q2.x ? q1.x : Blend(q1.x, q2.x, w1, w2);
    r.y = q1.y == q2.y ? q1.y : Blend(q1.y, q2.y, w1, w2);
    r.z = q1.z == q2.z ? q1.z : Blend(q1.z, q2.z, w1, w2);
    r.w = q1.w == q2.w ? q1.w : Blend(q1.w, q2.w, w1, w2);
    *this = r;
}

void M3DXVector4::Slerp(const M3DXVector4& q1, const M3DXVector4& a2, int t) {
    M3DXVector4 q2 = a2;
    int32_t d = Wrap(int64_t(q1.x) * q2.x + int64_t(q1.y) * q2.y + int64_t(q1.z) * q2.z + int64_t(q1.w) * q2.w);
    // q and -q are the same rotation; negating one makes the blend take the shorter arc.
    if (d < 0) {
        q2 = M3DXVector4(-q2.x, -q2.y, -q2.z, -q2.w);
        d = Wrap(-int64_t(d));
    }
    const int32_t c = d >> 12;
    int32_t w1, w2;
    // Nearly equal inputs have a sine of about 0, which cannot be divided by, so the weights
    // become linear.
    if (c > 4095) {
        w1 = (1024 - t) * 4;
        w2 = t * 4;
    } else {
        int32_t theta = FX_Atan2Idx(FX_Sqrt(Wrap((int64_t(1) << 24) - int64_t(c) * c) >> 12), c);
        if (theta < 0) theta += 0x8000;
        int32_t h = FX_Inv(M3DXSinIdx(theta));
        // With c = 2048 the angle is 60 degrees, and t = 512 gives both weights sin 30 / sin 60,
        // about 2365.
        w1 = FX_MUL(M3DXSinIdx(Wrap(int64_t(1024 - t) * theta) >> 10), h);
        w2 = FX_MUL(M3DXSinIdx(Wrap(int64_t(t) * theta) >> 10), h);
    }
    M3DXVector4 r;
    r.x = Blend(q1.x, q2.x, w1, w2);
    r.y = Blend(q1.y, q2.y, w1, w2);
    r.z = Blend(q1.z, q2.z, w1, w2);
    r.w = Blend(q1.w, q2.w, w1, w2);
    *this = r;
}
