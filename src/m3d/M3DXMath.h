// The engine's 20.12 fixed-point math: scalar primitives, vector and matrix functions over plain structs.
// World positions are plain int32 engine units; unit quantities are 20.12 (4096 = 1.0); angles are
// 16-bit indices (65536 a turn). Called by every part of the engine and by the match simulation.
#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include "m3d/M3DXAtanSteps.h"
#include "m3d/M3DXSinCosTable.h"

struct VecFx32 {
    int32_t x, y, z;
};
struct VecFx16 {
    int16_t x, y, z;
};
// Row-vector convention: p' = p * M; rows 0 to 2 the axes, row 3 the translation; last column (0,0,0,4096).
struct MtxFx44 {
    int32_t m[4][4];
};
struct MtxFx43 {
    int32_t m[4][3];
};

// Truncates toward zero; saturates out-of-range values and maps NaN to 0, as the device's FPU does.
inline int32_t FX_Trunc(double d) {
    if (std::isnan(d)) return 0;
    if (d >= 2147483647.0) return INT32_MAX;
    if (d <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(d);
}
inline int32_t FX_Trunc(float f) { return FX_Trunc(static_cast<double>(f)); }

// The 20.12 sine and cosine of a 16-bit angle: FX_SinIdxByFloat and FX_CosIdxByFloat compute them
// with sinf and cosf, FX_SinIdx and FX_CosIdx answer the same from their table for 0..0xFFFF.
int16_t FX_SinIdxByFloat(int a);
int16_t FX_CosIdxByFloat(int a);
inline int16_t FX_SinIdx(int a) {
    return static_cast<unsigned>(a) < CM3DXSinCosTable::ANGLES ? CM3DXSinCosTable::Get().At(a).sin
                                                               : FX_SinIdxByFloat(a);
}
inline int16_t FX_CosIdx(int a) {
    return static_cast<unsigned>(a) < CM3DXSinCosTable::ANGLES ? CM3DXSinCosTable::Get().At(a).cos
                                                               : FX_CosIdxByFloat(a);
}
// atan2(y, x) as a 16-bit angle: FX_Atan2IdxByFloat computes it with atan2f, FX_Atan2Idx answers the
// same from a table of that computation's steps (M3DXAtanSteps.h), checked for every quotient.
inline uint16_t FX_Atan2Idx(int y, int x) {
    // On the axes atan2f gives 0, pi and plus or minus pi / 2, which are whole quarter turns here.
    if (y == 0) return x < 0 ? 0x8000 : 0;
    if (x == 0) return y > 0 ? 0x4000 : 0xC000;
    const float ay = std::fabs(static_cast<float>(y)), ax = std::fabs(static_cast<float>(x));
    const float q = ay / ax;  // atan2f's quotient: |y / x| and |y| / |x| are one float
    const bool steep = ay > ax;
    const int side = x < 0 ? 1 : 0;
    const int k = CM3DXAtanSteps::Get().Climb(side, q, steep ? ax / ay : q, steep);
    const int a = side ? 0x8000 - k : k;
    return static_cast<uint16_t>(y > 0 ? a : -a);
}
uint16_t FX_Atan2IdxByFloat(int y, int x);
int32_t FX_Sqrt(int32_t a);
int32_t FX_Inv(int32_t a);
int32_t FX_MUL(int32_t a, int32_t b);
int32_t FX_Div(int32_t a, int32_t b);
inline int16_t M3DXSinIdx(int a) { return FX_SinIdx(a & 0xFFFF); }
inline int16_t M3DXCosIdx(int a) { return FX_CosIdx(a & 0xFFFF); }

// The vector primitives the match calls most are defined here, to be inlined where they are hot.
inline int32_t VEC_DotProduct(const VecFx32* a, const VecFx32* b) {
    float s = static_cast<float>(a->x) * static_cast<float>(b->x) + static_cast<float>(a->y) * static_cast<float>(b->y);
    s = s + static_cast<float>(a->z) * static_cast<float>(b->z);
    return FX_Trunc(s * (1.0f / 4096.0f));
}
void VEC_CrossProduct(const VecFx32* a, const VecFx32* b, VecFx32* out);
inline float VEC_MagF(float x, float y, float z) { return std::sqrt(x * x + y * y + z * z); }
inline int32_t VEC_Mag(const VecFx32* v) {
    return FX_Trunc(VEC_MagF(static_cast<float>(v->x), static_cast<float>(v->y), static_cast<float>(v->z)));
}
inline int32_t VEC_Fx16Mag(const VecFx16* v) {
    return FX_Trunc(VEC_MagF(static_cast<float>(v->x), static_cast<float>(v->y), static_cast<float>(v->z)));
}
inline void VEC_Normalize(const VecFx32* v, VecFx32* out) {
    float x = static_cast<float>(v->x), y = static_cast<float>(v->y), z = static_cast<float>(v->z);
    float len = VEC_MagF(x, y, z);
    if (std::fpclassify(len) != FP_NORMAL) return;
    out->x = FX_Trunc(x * 4096.0f / len);
    out->y = FX_Trunc(y * 4096.0f / len);
    out->z = FX_Trunc(z * 4096.0f / len);
}
inline void VEC_Fx16Normalize(const VecFx16* v, VecFx16* out) {
    float x = static_cast<float>(v->x), y = static_cast<float>(v->y), z = static_cast<float>(v->z);
    float len = VEC_MagF(x, y, z);
    if (std::fpclassify(len) != FP_NORMAL) return;
    out->x = static_cast<int16_t>(FX_Trunc(x * 4096.0f / len));
    out->y = static_cast<int16_t>(FX_Trunc(y * 4096.0f / len));
    out->z = static_cast<int16_t>(FX_Trunc(z * 4096.0f / len));
}

void MTX_MultVec44(const VecFx32* v, const MtxFx44* m, VecFx32* out);
void MTX_MultVec43(const VecFx32* v, const MtxFx43* m, VecFx32* out);
void MTX_LookAt(const VecFx32* eye, const VecFx32* up, const VecFx32* target, MtxFx44* m);
int MTX_Inverse44(const MtxFx44* m, MtxFx44* out);
int MTX_Inverse43(const MtxFx43* m, MtxFx43* out);
void MTX_Perspective(int, int, int, int, int, MtxFx44*);
void TEXTOUT(const char*, ...);

void MI_CpuFill8(void* buf, uint8_t value, size_t n);
void MI_CpuFill16(void* buf, uint16_t value, size_t n);
void MI_CpuClear8(void* buf, size_t n);
void MI_CpuClear16(void* buf, size_t n);
void MI_CpuClear32(void* buf, size_t n);
void MI_CpuClearFast(void* buf, size_t n);
