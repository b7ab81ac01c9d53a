// The OpenGL-side 16.16 fixed-point math (65536 = 1.0, 4096 angle units a turn): table sine, division,
// bitwise square root, and the vector and quaternion types. Integer only; used per vertex and frame.
#pragma once
#include <cstdint>

extern const int32_t GLT_TSIN[1025];
extern const int32_t kASinTable[1024];
extern const int32_t GLT_INVERSE_INT[1024];

// 16.16 product: the 64-bit product shifted right by 16.
inline int32_t GLTMul(int32_t a, int32_t b) { return static_cast<int32_t>((int64_t(a) * b) >> 16); }
int32_t GLTSin(int a);
inline int32_t GLTCos(int a) { return GLTSin(a + 1024); }
// A zero divisor gives 0, as the device's divider does.
int32_t GLTDiv(int32_t a, int32_t b);
inline int32_t GLTInv(int32_t a) { return GLTDiv(65536, a); }
int32_t GLTSqrt(int32_t a);

struct GLTvec3D {
    int32_t x = 0, y = 0, z = 0;
    GLTvec3D() {}
    GLTvec3D(int32_t ax, int32_t ay, int32_t az) : x(ax), y(ay), z(az) {}
    // Returns the length; a vector of length 0 or exactly 1.0 is left as it is.
    int32_t Normalize();
    GLTvec3D& operator*=(int32_t s);
    GLTvec3D& operator+=(const GLTvec3D& v);
    GLTvec3D operator-(const GLTvec3D& v) const;
    bool operator==(const GLTvec3D& v) const { return x == v.x && y == v.y && z == v.z; }
};

struct GLTquat16 {
    int16_t x, y, z, w;  // 1.15: 32768 = 1.0
};

struct GLTquat {
    int32_t x = 0, y = 0, z = 0, w = 0;
    GLTquat() {}
    GLTquat(int32_t ax, int32_t ay, int32_t az, int32_t aw) : x(ax), y(ay), z(az), w(aw) {}
    int32_t Normalize();
    // t in 16.16: 0 gives q1, 65536 gives q2; the result is normalised.
    void SetInterpolFast(const GLTquat& q1, const GLTquat& q2, int32_t t);
    void SetInterpolFast(const GLTquat16& q1, const GLTquat16& q2, int32_t t);
    // The rotation as the 16 elements of a column-major 4 x 4 matrix (the engine's element order).
    void Quat2Mat(int32_t m[16]) const;
    bool operator==(const GLTquat& q) const { return x == q.x && y == q.y && z == q.z && w == q.w; }
};
typedef GLTquat GLTvec4D;
