// The engine's 20.12 fixed-point math: scalar primitives, vector and matrix functions over plain structs.
// World positions are plain int32 engine units; unit quantities are 20.12 (4096 = 1.0); angles are
// 16-bit indices (65536 a turn). Called by every part of the engine and by the match simulation.
#pragma once
#include <cstddef>
#include <cstdint>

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
int32_t FX_Trunc(float f);
int32_t FX_Trunc(double d);

int16_t FX_SinIdx(int a);
int16_t FX_CosIdx(int a);
// atan2(y, x) as a 16-bit angle: FX_Atan2IdxByFloat computes it with atan2f, FX_Atan2Idx answers the
// same from a table of that computation's steps (M3DXAtanSteps.h), checked for every quotient.
uint16_t FX_Atan2Idx(int y, int x);
uint16_t FX_Atan2IdxByFloat(int y, int x);
int32_t FX_Sqrt(int32_t a);
int32_t FX_Inv(int32_t a);
int32_t FX_MUL(int32_t a, int32_t b);
int32_t FX_Div(int32_t a, int32_t b);
int16_t M3DXSinIdx(int a);
int16_t M3DXCosIdx(int a);

int32_t VEC_DotProduct(const VecFx32* a, const VecFx32* b);
void VEC_CrossProduct(const VecFx32* a, const VecFx32* b, VecFx32* out);
int32_t VEC_Mag(const VecFx32* v);
int32_t VEC_Fx16Mag(const VecFx16* v);
void VEC_Normalize(const VecFx32* v, VecFx32* out);
void VEC_Fx16Normalize(const VecFx16* v, VecFx16* out);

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
