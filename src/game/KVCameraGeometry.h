// The camera's small vector steps, shared by the mode changes and the frame.
#pragma once
#include "m3d/M3DXMatrix.h"
#include "m3d/M3DXVector3.h"

namespace kvcamera {

// v turned about y by a 16-bit angle, as the engine's rotation matrices turn row vectors.
inline M3DXVector3 RotateY(const M3DXVector3& v, int angle) {
    MtxFx44 r;
    M3DXMatrix_DefRotateY(angle, &r);
    M3DXVector3 out;
    M3DXMatrix_TransformVector(&r, &v, &out);
    return out;
}

inline M3DXVector3 Normalised(M3DXVector3 v) {
    v.Normalize();
    return v;
}

}  // namespace kvcamera
