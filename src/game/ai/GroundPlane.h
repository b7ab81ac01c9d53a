// Play on the ground plane: a point's shadow on it, and lengths and dot products there (the height,
// y, left out), which the players' routines use wherever they measure a way or a line on the pitch.
#pragma once
#include <cstdint>
#include "game/ai/VectorHelper.h"
#include "m3d/M3DXVector3.h"

namespace ground {

inline M3DXVector3 Ground(const M3DXVector3& v) { return M3DXVector3(v.x, 0, v.z); }
inline int Len(const M3DXVector3& v) { return CVectorHelper::Distance(v.x, v.z); }
inline int64_t Dot(const M3DXVector3& a, const M3DXVector3& b) { return int64_t(a.x) * b.x + int64_t(a.z) * b.z; }

}  // namespace ground
