// A 4 x 4 OpenGL matrix in 16.16, column-major as glLoadMatrixx takes it. Element k matches element k
// of the engine's MtxFx44 of the same transform. Used by the camera, the device and the 3D menus.
#pragma once
#include "gles/GLTMath.h"

struct MtxFx44;

class GLTmatrix {
public:
    GLTmatrix() { SetIdentity(); }
    // The engine matrix with every element shifted left by 4 bits.
    explicit GLTmatrix(const MtxFx44& m);

    void SetIdentity();
    void SetTranslate(int32_t x, int32_t y, int32_t z);
    void SetScale(int32_t x, int32_t y, int32_t z);
    // Angles in OpenGL units (4096 a turn).
    void SetRotateX(int a);
    void SetRotateY(int a);
    void SetRotateZ(int a);
    void SetRotate(int ax, int ay, int az);
    // The matrix of glRotate: angle in degrees 16.16, axis normalised unless of length 0 or 1.0.
    void SetRotate(int32_t degrees, int32_t x, int32_t y, int32_t z);
    // M <- M * R.
    void RotateX(int a);
    void RotateY(int a);
    void RotateZ(int a);
    GLTmatrix operator*(const GLTmatrix& b) const;
    // out = M * (v, 1).
    void Mul(const GLTvec3D& v, GLTvec3D& out) const;
    void SetFrustrum(int32_t l, int32_t r, int32_t b, int32_t t, int32_t n, int32_t f);
    void SetOrtho(int32_t l, int32_t r, int32_t b, int32_t t, int32_t n, int32_t f);
    // The rotation of q (normalised) followed by the translation p.
    void SetFromQuaternionAndPosition(const GLTquat& q, const GLTvec3D& p);
    bool operator==(const GLTmatrix& o) const;

    int32_t m[16];
};
