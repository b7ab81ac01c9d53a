/*
 * Implements the 20.12 primitives that are not inlined, together with the memory fills. Scalar
 * functions and the cross product convert to float, compute there and come back through FX_Trunc,
 * which rounds toward zero and saturates. The point transforms stay in integers and drop the
 * fraction with a right shift, which rounds down, so minus one half becomes 0 on the first path
 * and -1 on the second. MTX_LookAt combines both, building its axes from the float vector
 * functions. Nothing here keeps state between calls.
 */
#include "m3d/M3DXMath.h"
#include <cmath>
#include <cstring>

namespace {
// 32-bit wrap-around, as the device's integer unit computes.
inline int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }
const float kPi = 3.14159265358979f;
}  // namespace

// The radians are built in separate float steps, and their rounding is part of the result:
// FX_SinIdx has to give the same answers, so merging the steps could shift a value by one. For
// 0x4000 the radians are pi / 2 and the result is 4096.
int16_t FX_SinIdxByFloat(int a) {
    float r = static_cast<float>(a) * kPi;
    r = r * 2.0f;
    r = r * (1.0f / 65536.0f);
    return static_cast<int16_t>(FX_Trunc(std::sin(r) * 4096.0f));
}

int16_t FX_CosIdxByFloat(int a) {
    float r = static_cast<float>(a) * kPi;
    r = r * 2.0f;
    r = r * (1.0f / 65536.0f);
    return static_cast<int16_t>(FX_Trunc(std::cos(r) * 4096.0f));
}

uint16_t FX_Atan2IdxByFloat(int y, int x) {
    if (x == 0 && y == 0) return 0;
    float r = std::atan2(static_cast<float>(y), static_cast<float>(x));
    // The divisor is 2 pi rounded to float, matching the precision of r. A negative angle wraps in
    // the 16-bit cast: y = -1, x = 0 gives -16384, which becomes 0xC000.
    double d = static_cast<double>(r) * 65536.0 / 6.2831854820251465;
    return static_cast<uint16_t>(FX_Trunc(d));
}

// A negative input makes the root NaN, which FX_Trunc turns into 0. 16384 (4.0) gives 8192 (2.0).
int32_t FX_Sqrt(int32_t a) { return FX_Trunc(std::sqrt(static_cast<float>(a) / 4096.0f) * 4096.0f); }

// Zero divides to infinity and saturates to INT32_MAX; 8192 (2.0) gives 2048 (0.5).
int32_t FX_Inv(int32_t a) { return FX_Trunc((1.0f / (static_cast<float>(a) / 4096.0f)) * 4096.0f); }

int32_t FX_MUL(int32_t a, int32_t b) {
    return FX_Trunc((static_cast<float>(a) / 4096.0f) * (static_cast<float>(b) / 4096.0f) * 4096.0f);
}

int32_t FX_Div(int32_t a, int32_t b) {
    return FX_Trunc((static_cast<float>(a) / 4096.0f) / (static_cast<float>(b) / 4096.0f) * 4096.0f);
}

void VEC_CrossProduct(const VecFx32* a, const VecFx32* b, VecFx32* out) {
    float ax = static_cast<float>(a->x), ay = static_cast<float>(a->y), az = static_cast<float>(a->z);
    float bx = static_cast<float>(b->x), by = static_cast<float>(b->y), bz = static_cast<float>(b->z);
    const float k = 1.0f / 4096.0f;
    // The result is built in a local so that out may be the same vector as a or b.
    VecFx32 r;
    r.x = FX_Trunc((ay * bz - az * by) * k);
    r.y = FX_Trunc((az * bx - ax * bz) * k);
    r.z = FX_Trunc((ax * by - ay * bx) * k);
    *out = r;
}

void MTX_MultVec44(const VecFx32* v, const MtxFx44* m, VecFx32* out) {
    const int64_t x = v->x, y = v->y, z = v->z;
    VecFx32 r;
    // The sum is cut to 32 bits before the shift, so the rotated part must stay within about
    // 524288 units either way or it wraps. The translation is in whole units and is added
    // unshifted.
    r.x = Wrap(int64_t(m->m[3][0]) + (Wrap(x * m->m[0][0] + y * m->m[1][0] + z * m->m[2][0]) >> 12));
    r.y = Wrap(int64_t(m->m[3][1]) + (Wrap(x * m->m[0][1] + y * m->m[1][1] + z * m->m[2][1]) >> 12));
    r.z = Wrap(int64_t(m->m[3][2]) + (Wrap(x * m->m[0][2] + y * m->m[1][2] + z * m->m[2][2]) >> 12));
    *out = r;
}

void MTX_MultVec43(const VecFx32* v, const MtxFx43* m, VecFx32* out) {
    const int64_t x = v->x, y = v->y, z = v->z;
    VecFx32 r;
    r.x = Wrap(int64_t(m->m[3][0]) + (Wrap(x * m->m[0][0] + y * m->m[1][0] + z * m->m[2][0]) >> 12));
    r.y = Wrap(int64_t(m->m[3][1]) + (Wrap(x * m->m[0][1] + y * m->m[1][1] + z * m->m[2][1]) >> 12));
    r.z = Wrap(int64_t(m->m[3][2]) + (Wrap(x * m->m[0][2] + y * m->m[1][2] + z * m->m[2][2]) >> 12));
    *out = r;
}

void MTX_LookAt(const VecFx32* eye, const VecFx32* up, const VecFx32* target, MtxFx44* m) {
    // z points from the target back to the eye, so the view looks along -z.
    VecFx32 z = {Wrap(int64_t(eye->x) - target->x), Wrap(int64_t(eye->y) - target->y),
                 Wrap(int64_t(eye->z) - target->z)};
    VEC_Normalize(&z, &z);
    VecFx32 x;
    VEC_CrossProduct(up, &z, &x);
    VEC_Normalize(&x, &x);
    VecFx32 y;
    VEC_CrossProduct(&z, &x, &y);
    VEC_Normalize(&y, &y);
    std::memset(m, 0, sizeof *m);
    // The axes go into columns, the transpose of an object's matrix, because this one maps world
    // to view. The translation below then carries the eye itself to the origin.
    m->m[0][0] = x.x, m->m[1][0] = x.y, m->m[2][0] = x.z;
    m->m[0][1] = y.x, m->m[1][1] = y.y, m->m[2][1] = y.z;
    m->m[0][2] = z.x, m->m[1][2] = z.y, m->m[2][2] = z.z;
    m->m[3][0] = -VEC_DotProduct(&x, eye);
    m->m[3][1] = -VEC_DotProduct(&y, eye);
    m->m[3][2] = -VEC_DotProduct(&z, eye);
    m->m[3][3] = 4096;
}

// No effect on this device: OpenGL projects; the engine never inverts or projects with these (the inverses answer 0).
int MTX_Inverse44(const MtxFx44*, MtxFx44*) { return 0; }
int MTX_Inverse43(const MtxFx43*, MtxFx43*) { return 0; }
void MTX_Perspective(int, int, int, int, int, MtxFx44*) {}
// No effect on this device: the debug text of the engine is not shown.
void TEXTOUT(const char*, ...) {}

void MI_CpuFill8(void* buf, uint8_t value, size_t n) { std::memset(buf, value, n); }
void MI_CpuFill16(void* buf, uint16_t value, size_t n) { std::memset(buf, value & 0xFF, n); }
// For the clears n counts bytes, whatever width the name carries.
void MI_CpuClear8(void* buf, size_t n) { std::memset(buf, 0, n); }
void MI_CpuClear16(void* buf, size_t n) { std::memset(buf, 0, n); }
void MI_CpuClear32(void* buf, size_t n) { std::memset(buf, 0, n); }
void MI_CpuClearFast(void* buf, size_t n) { std::memset(buf, 0, n); }
