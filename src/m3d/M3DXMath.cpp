#include "m3d/M3DXMath.h"
#include <cmath>
#include <cstring>
#include "m3d/M3DXAtanSteps.h"

namespace {
// 32-bit wrap-around, as the device's integer unit computes.
inline int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }
const float kPi = 3.14159265358979f;
}  // namespace

int32_t FX_Trunc(float f) { return FX_Trunc(static_cast<double>(f)); }

int32_t FX_Trunc(double d) {
    if (std::isnan(d)) return 0;
    if (d >= 2147483647.0) return INT32_MAX;
    if (d <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(d);
}

int16_t FX_SinIdx(int a) {
    float r = static_cast<float>(a) * kPi;
    r = r * 2.0f;
    r = r * (1.0f / 65536.0f);
    return static_cast<int16_t>(FX_Trunc(std::sin(r) * 4096.0f));
}

int16_t FX_CosIdx(int a) {
    float r = static_cast<float>(a) * kPi;
    r = r * 2.0f;
    r = r * (1.0f / 65536.0f);
    return static_cast<int16_t>(FX_Trunc(std::cos(r) * 4096.0f));
}

uint16_t FX_Atan2Idx(int y, int x) {
    // On the axes atan2f gives 0, pi and plus or minus pi / 2, which are whole quarter turns here.
    if (y == 0) return x < 0 ? 0x8000 : 0;
    if (x == 0) return y > 0 ? 0x4000 : 0xC000;
    const float q = std::fabs(static_cast<float>(y) / static_cast<float>(x));
    const int side = x < 0 ? 1 : 0;
    const int k = CM3DXAtanSteps::Get().Climb(side, q);
    const int a = side ? 0x8000 - k : k;
    return static_cast<uint16_t>(y > 0 ? a : -a);
}

uint16_t FX_Atan2IdxByFloat(int y, int x) {
    if (x == 0 && y == 0) return 0;
    float r = std::atan2(static_cast<float>(y), static_cast<float>(x));
    double d = static_cast<double>(r) * 65536.0 / 6.2831854820251465;
    return static_cast<uint16_t>(FX_Trunc(d));
}

int32_t FX_Sqrt(int32_t a) { return FX_Trunc(std::sqrt(static_cast<float>(a) / 4096.0f) * 4096.0f); }

int32_t FX_Inv(int32_t a) { return FX_Trunc((1.0f / (static_cast<float>(a) / 4096.0f)) * 4096.0f); }

int32_t FX_MUL(int32_t a, int32_t b) {
    return FX_Trunc((static_cast<float>(a) / 4096.0f) * (static_cast<float>(b) / 4096.0f) * 4096.0f);
}

int32_t FX_Div(int32_t a, int32_t b) {
    return FX_Trunc((static_cast<float>(a) / 4096.0f) / (static_cast<float>(b) / 4096.0f) * 4096.0f);
}

int16_t M3DXSinIdx(int a) { return FX_SinIdx(a & 0xFFFF); }
int16_t M3DXCosIdx(int a) { return FX_CosIdx(a & 0xFFFF); }

int32_t VEC_DotProduct(const VecFx32* a, const VecFx32* b) {
    float s = static_cast<float>(a->x) * static_cast<float>(b->x) + static_cast<float>(a->y) * static_cast<float>(b->y);
    s = s + static_cast<float>(a->z) * static_cast<float>(b->z);
    return FX_Trunc(s * (1.0f / 4096.0f));
}

void VEC_CrossProduct(const VecFx32* a, const VecFx32* b, VecFx32* out) {
    float ax = static_cast<float>(a->x), ay = static_cast<float>(a->y), az = static_cast<float>(a->z);
    float bx = static_cast<float>(b->x), by = static_cast<float>(b->y), bz = static_cast<float>(b->z);
    const float k = 1.0f / 4096.0f;
    VecFx32 r;
    r.x = FX_Trunc((ay * bz - az * by) * k);
    r.y = FX_Trunc((az * bx - ax * bz) * k);
    r.z = FX_Trunc((ax * by - ay * bx) * k);
    *out = r;
}

namespace {
float MagF(float x, float y, float z) { return std::sqrt(x * x + y * y + z * z); }
}  // namespace

int32_t VEC_Mag(const VecFx32* v) {
    return FX_Trunc(MagF(static_cast<float>(v->x), static_cast<float>(v->y), static_cast<float>(v->z)));
}

int32_t VEC_Fx16Mag(const VecFx16* v) {
    return FX_Trunc(MagF(static_cast<float>(v->x), static_cast<float>(v->y), static_cast<float>(v->z)));
}

void VEC_Normalize(const VecFx32* v, VecFx32* out) {
    float x = static_cast<float>(v->x), y = static_cast<float>(v->y), z = static_cast<float>(v->z);
    float len = MagF(x, y, z);
    if (std::fpclassify(len) != FP_NORMAL) return;
    out->x = FX_Trunc(x * 4096.0f / len);
    out->y = FX_Trunc(y * 4096.0f / len);
    out->z = FX_Trunc(z * 4096.0f / len);
}

void VEC_Fx16Normalize(const VecFx16* v, VecFx16* out) {
    float x = static_cast<float>(v->x), y = static_cast<float>(v->y), z = static_cast<float>(v->z);
    float len = MagF(x, y, z);
    if (std::fpclassify(len) != FP_NORMAL) return;
    out->x = static_cast<int16_t>(FX_Trunc(x * 4096.0f / len));
    out->y = static_cast<int16_t>(FX_Trunc(y * 4096.0f / len));
    out->z = static_cast<int16_t>(FX_Trunc(z * 4096.0f / len));
}

void MTX_MultVec44(const VecFx32* v, const MtxFx44* m, VecFx32* out) {
    const int64_t x = v->x, y = v->y, z = v->z;
    VecFx32 r;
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
void MI_CpuClear8(void* buf, size_t n) { std::memset(buf, 0, n); }
void MI_CpuClear16(void* buf, size_t n) { std::memset(buf, 0, n); }
void MI_CpuClear32(void* buf, size_t n) { std::memset(buf, 0, n); }
void MI_CpuClearFast(void* buf, size_t n) { std::memset(buf, 0, n); }
