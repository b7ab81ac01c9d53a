// Primitive types (and, through M3DFFormat.h, the vertex flags) shared by the render device's display lists and the
// M3DF mesh reader, with the one index conversion both use to turn strips and quads into triangle lists.
#pragma once
#include <cstdint>
#include "m3d/M3DFFormat.h"

enum M3DPRIMITIVETYPE {
    M3DPT_LINELIST = 2,
    M3DPT_LINESTRIP = 3,
    M3DPT_TRIANGLELIST = 4,
    M3DPT_TRIANGLESTRIP = 5,
    M3DPT_QUADLIST = 7,
    M3DPT_QUADSTRIP = 8,
};

// The engine's failure value; success is 0.
constexpr int M3D_FAIL = static_cast<int>(0x80004005u);

// Indices that `count` source indices of `type` become; 0 for a type without triangles (or lines) and
// for counts too short to form one.
int M3DXConvertedIndexCount(int type, int count, bool lines = false);
// Writes the converted indices of src[0..count) into dst (room for M3DXConvertedIndexCount) and returns
// how many were written. Line types convert only when `lines` is set (display lists).
int M3DXConvertIndices(int type, const uint16_t* src, int count, uint16_t* dst, bool lines = false);
