// Engine matrix functions (20.12, row-vector convention): definitions, object-frame rotations and
// translations, products, look-at and quaternion conversions. Called by the renderer, camera and AI.
#pragma once
#include "m3d/M3DXVector3.h"

void M3DXMatrix_LoadIdentity(MtxFx44* m);
void M3DXMatrix_DefRotateX(int a, MtxFx44* m);
void M3DXMatrix_DefRotateY(int a, MtxFx44* m);
void M3DXMatrix_DefRotateZ(int a, MtxFx44* m);
// m <- R * m: the rotation acts first, in the object's own frame.
void M3DXMatrix_RotateX(int a, MtxFx44* m);
void M3DXMatrix_RotateY(int a, MtxFx44* m);
void M3DXMatrix_RotateZ(int a, MtxFx44* m);
void M3DXMatrix_DefTranslate(int x, int y, int z, MtxFx44* m);
void M3DXMatrix_Translate(int x, int y, int z, MtxFx44* m);
void M3DXMatrix_DefScale(int s, MtxFx44* m);
void M3DXMatrix_DefScale(const M3DXVector3& v, MtxFx44* m);
void M3DXMatrix_Scale(int s, MtxFx44* m);
void M3DXMatrix_Scale(const M3DXVector3& v, MtxFx44* m);
// m <- a * m (affine).
void M3DXMatrix_Mult(const MtxFx44* a, MtxFx44* m);
// out = b * a: b acts first, then a.
void M3DXMatrix_GetProduct(const MtxFx44* a, const MtxFx44* b, MtxFx44* out);
void M3DXMatrix_TransformVector(const MtxFx44* m, const M3DXVector3* v, M3DXVector3* out);
void M3DXMatrix_TransformVector(const MtxFx44* m, const M3DXVector3_16* v, M3DXVector3_16* out);
void M3DXMatrix_ObjectLookAt(const M3DXVector3* pos, const M3DXVector3* target, const M3DXVector3* up, MtxFx44* m);
void M3DXMatrix_CameraLookAt(const M3DXVector3* eye, const M3DXVector3* target, const M3DXVector3* up, MtxFx44* m);
void M3DXMatrix_MatrixFromQuaternion(int x, int y, int z, int w, MtxFx44* m);
void M3DXMatrix_QuaternionFromMatrix(const MtxFx44* m, M3DXVector4* q);
void M3DXMatrix_DefRotateAxis(const M3DXVector3* axis, int a, MtxFx44* m);
void M3DXMatrix_Inverse(const MtxFx44*, MtxFx44*);
void M3DXMatrix_Projection(MtxFx44*);
