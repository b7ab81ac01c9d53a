/*
 * Supplies the integer arithmetic the OpenGL side runs on: a sine from a quarter-wave table, a
 * divider, a square root, and vector and quaternion operations built on them. Normalising squares
 * the components, takes GLTSqrt of the sum and divides by it; the quaternion blends finish through
 * that same path. Sums are formed in 64 bits and cut back by Wrap, so an overflow wraps around
 * instead of being undefined.
 */
#include "gles/GLTMath.h"

namespace {
inline int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }
}  // namespace

// The table covers a quarter turn with both ends, and the other quarters mirror or negate it. The
// mask also folds negative angles: -1024 becomes 3072, which gives -GLT_TSIN[1024].
int32_t GLTSin(int a) {
    int i = a & 4095;
    if (i <= 1024) return GLT_TSIN[i];
    if (i <= 2048) return GLT_TSIN[2048 - i];
    if (i <= 3072) return -GLT_TSIN[i - 2048];
    return -GLT_TSIN[4096 - i];
}

int32_t GLTDiv(int32_t a, int32_t b) {
    if (b == 0) return 0;
    return Wrap((int64_t(a) * 65536) / b);
}

// Finds the root bit by bit: c is the bit on trial, b the root so far, and the remainder doubles
// at each step instead of the trial value shrinking. For 65536 the test first succeeds at c =
// 2^23, b becomes 2^24, and the final shift by 8 gives 65536.
int32_t GLTSqrt(int32_t av) {
    uint32_t a = static_cast<uint32_t>(av), b = 0, c = 0x40000000u;
    for (;;) {
        uint32_t d = b + c;
        bool ge = a >= d;
        if (ge) b = d + c;
        if (c < 512) return static_cast<int32_t>(b >> 8);
        a = (ge ? a - d : a) << 1;
        c >>= 1;
    }
}

// The squared length is itself 16.16, so this suits short vectors: a component of 256.0 squares to
// 65536.0, which no longer fits. (3.0, 4.0, 0) has length 5.0 and becomes about (0.6, 0.8, 0).
int32_t GLTvec3D::Normalize() {
    int32_t len = GLTSqrt(Wrap(int64_t(GLTMul(x, x)) + GLTMul(y, y) + GLTMul(z, z)));
    if (len == 0 || len == 65536) return len;
    x = GLTDiv(x, len), y = GLTDiv(y, len), z = GLTDiv(z, len);
    return len;
}

GLTvec3D& GLTvec3D::operator*=(int32_t s) {
    x = GLTMul(x, s), y = GLTMul(y, s), z = GLTMul(z, s);
    return *this;
}

GLTvec3D& GLTvec3D::operator+=(const GLTvec3D& v) {
    x = Wrap(int64_t(x) + v.x), y = Wrap(int64_t(y) + v.y), z = Wrap(int64_t(z) + v.z);
    return *this;
}

GLTvec3D GLTvec3D::operator-(const GLTvec3D& v) const {
    return GLTvec3D(Wrap(int64_t(x) - v.x), Wrap(int64_t(y) - v.y), Wrap(int64_t(z) - v.z));
}

int32_t GLTquat::Normalize() {
    int32_t len = GLTSqrt(Wrap(int64_t(GLTMul(x, x)) + GLTMul(y, y) + GLTMul(z, z) + GLTMul(w, w)));
    if (len == 0 || len == 65536) return len;
    x = GLTDiv(x, len), y = GLTDiv(y, len), z = GLTDiv(z, len), w = GLTDiv(w, len);
    return len;
}

void GLTquat::SetInterpolFast(const GLTquat& q1, const GLTquat& q2, int32_t t) {
    // The end points are copied as they stand, without normalising.
    if (t == 0) {
        *this = q1;
        return;
    }
    if (t == 65536) {
        *this = q2;
        return;
    }
    int64_t dot = int64_t(GLTMul(q1.x, q2.x)) + GLTMul(q1.y, q2.y) + GLTMul(q1.z, q2.z) + GLTMul(q1.w, q2.w);
    // q and -q are the same rotation, so a negative dot product flips the second weight and the
    // blend takes the shorter way. Halfway between w = 1.0 and w = -1.0 this gives 1.0 instead of
    // a zero quaternion.
    const int32_t t1 = 65536 - t, t2 = dot < 0 ? -t : t;
    x = Wrap(int64_t(GLTMul(t1, q1.x)) + GLTMul(t2, q2.x));
    y = Wrap(int64_t(GLTMul(t1, q1.y)) + GLTMul(t2, q2.y));
    z = Wrap(int64_t(GLTMul(t1, q1.z)) + GLTMul(t2, q2.z));
    w = Wrap(int64_t(GLTMul(t1, q1.w)) + GLTMul(t2, q2.w));
    Normalize();
}

void GLTquat::SetInterpolFast(const GLTquat16& q1, const GLTquat16& q2, int32_t t) {
    if (t == 0) {
        *this = GLTquat(q1.x * 2, q1.y * 2, q1.z * 2, q1.w * 2);
        return;
    }
    if (t == 65536) {
        *this = GLTquat(q2.x * 2, q2.y * 2, q2.z * 2, q2.w * 2);
        return;
    }
    // A 16.16 weight times a 1.15 component, shifted by 15, lands in 16.16: 65536 * 16384 >> 15 =
    // 32768, or 0.5. In the dot product the scale does not matter, as its sign is the part used.
    auto m15 = [](int32_t a, int32_t b) { return static_cast<int32_t>((int64_t(a) * b) >> 15); };
    int64_t dot = int64_t(m15(q1.x, q2.x)) + m15(q1.y, q2.y) + m15(q1.z, q2.z) + m15(q1.w, q2.w);
    const int32_t t1 = 65536 - t, t2 = dot < 0 ? -t : t;
    x = Wrap(int64_t(m15(t1, q1.x)) + m15(t2, q2.x));
    y = Wrap(int64_t(m15(t1, q1.y)) + m15(t2, q2.y));
    z = Wrap(int64_t(m15(t1, q1.z)) + m15(t2, q2.z));
    w = Wrap(int64_t(m15(t1, q1.w)) + m15(t2, q2.w));
    Normalize();
}

// Expects a unit quaternion. For z = w = 46341 (a quarter turn about z) zz and zw are 32768, so
// m[0] is 0 and m[1] is 65536: the x axis turns to y, as in SetRotateZ.
void GLTquat::Quat2Mat(int32_t m[16]) const {
    const int32_t xx = GLTMul(x, x), yy = GLTMul(y, y), zz = GLTMul(z, z);
    const int32_t xy = GLTMul(x, y), xz = GLTMul(x, z), yz = GLTMul(y, z);
    const int32_t xw = GLTMul(x, w), yw = GLTMul(y, w), zw = GLTMul(z, w);
    m[0] = 65536 - 2 * (yy + zz), m[1] = 2 * (xy + zw), m[2] = 2 * (xz - yw), m[3] = 0;
    m[4] = 2 * (xy - zw), m[5] = 65536 - 2 * (xx + zz), m[6] = 2 * (yz + xw), m[7] = 0;
    m[8] = 2 * (xz + yw), m[9] = 2 * (yz - xw), m[10] = 65536 - 2 * (xx + yy), m[11] = 0;
    m[12] = m[13] = m[14] = 0, m[15] = 65536;
}
