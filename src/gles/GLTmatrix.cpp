/*
 * Builds and combines OpenGL transforms in 16.16, with the axes in elements 0-2, 4-6 and 8-10 and
 * the translation in 12-14. The setters replace the whole matrix, while the Rotate calls multiply
 * on the right, so the newest rotation reaches a vertex first. Angles go through the sine table of
 * GLTMath, and results are plain arrays that can be handed to OpenGL.
 */
#include "gles/GLTmatrix.h"
#include <cstring>
#include "m3d/M3DXMath.h"

namespace {
inline int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }
}  // namespace

GLTmatrix::GLTmatrix(const MtxFx44& e) {
    // 4096 * 16 = 65536 turns 20.12 into 16.16. Element [r][c] goes to m[4 * r + c] with no
    // transposition.
    for (int k = 0; k < 16; ++k) m[k] = Wrap(int64_t(e.m[k / 4][k % 4]) * 16);
}

void GLTmatrix::SetIdentity() {
    std::memset(m, 0, sizeof m);
    m[0] = m[5] = m[10] = m[15] = 65536;
}

void GLTmatrix::SetTranslate(int32_t x, int32_t y, int32_t z) {
    SetIdentity();
    m[12] = x, m[13] = y, m[14] = z;
}

void GLTmatrix::SetScale(int32_t x, int32_t y, int32_t z) {
    SetIdentity();
    m[0] = x, m[5] = y, m[10] = z;
}

void GLTmatrix::SetRotateX(int a) {
    SetIdentity();
    int32_t s = GLTSin(a), c = GLTCos(a);
    m[5] = c, m[6] = s, m[9] = -s, m[10] = c;
}

// The sine signs are the reverse of the X and Z cases, which keeps the rotation right-handed: at
// 1024 the z axis turns to x and the x axis to -z.
void GLTmatrix::SetRotateY(int a) {
    SetIdentity();
    int32_t s = GLTSin(a), c = GLTCos(a);
    m[0] = c, m[2] = -s, m[8] = s, m[10] = c;
}

void GLTmatrix::SetRotateZ(int a) {
    SetIdentity();
    int32_t s = GLTSin(a), c = GLTCos(a);
    m[0] = c, m[1] = s, m[4] = -s, m[5] = c;
}

// On a column vector the z rotation acts first, then y, then x; changing the order of the product
// changes the result.
void GLTmatrix::SetRotate(int ax, int ay, int az) {
    GLTmatrix x, y, z;
    x.SetRotateX(ax);
    y.SetRotateY(ay);
    z.SetRotateZ(az);
    *this = x * y * z;
}

void GLTmatrix::SetRotate(int32_t degrees, int32_t ax, int32_t ay, int32_t az) {
    GLTvec3D a(ax, ay, az);
    a.Normalize();
    // One table unit is 360 * 65536 / 4096 = 5760, so 90 degrees (5898240) gives 1024. The cut to
    // 16 bits does no harm, since 65536 units are 16 whole turns.
    const int angle = static_cast<int16_t>(degrees / 5760);
    const int32_t s = GLTSin(angle), c = GLTCos(angle), t = 65536 - c;
    const int32_t x = a.x, y = a.y, z = a.z;
    SetIdentity();
    // The axis-angle formula with t = 1 - cos. For the z axis at 90 degrees c is 0 and s and t are
    // 1.0, so m[1] is 1.0 and m[4] is -1.0, matching SetRotateZ(1024).
    m[0] = GLTMul(GLTMul(x, x), t) + c;
    m[1] = GLTMul(GLTMul(y, x), t) + GLTMul(z, s);
    m[2] = GLTMul(GLTMul(x, z), t) - GLTMul(y, s);
    m[4] = GLTMul(GLTMul(x, y), t) - GLTMul(z, s);
    m[5] = GLTMul(GLTMul(y, y), t) + c;
    m[6] = GLTMul(GLTMul(y, z), t) + GLTMul(x, s);
    m[8] = GLTMul(GLTMul(x, z), t) + GLTMul(y, s);
    m[9] = GLTMul(GLTMul(y, z), t) - GLTMul(x, s);
    m[10] = GLTMul(GLTMul(z, z), t) + c;
}

void GLTmatrix::RotateX(int a) {
    GLTmatrix r;
    r.SetRotateX(a);
    *this = *this * r;
}

void GLTmatrix::RotateY(int a) {
    GLTmatrix r;
    r.SetRotateY(a);
    *this = *this * r;
}

void GLTmatrix::RotateZ(int a) {
    GLTmatrix r;
    r.SetRotateZ(a);
    *this = *this * r;
}

GLTmatrix GLTmatrix::operator*(const GLTmatrix& b) const {
    // A separate result matrix lets the callers assign the product back to one of its own factors.
    GLTmatrix r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            int64_t s = 0;
            for (int k = 0; k < 4; ++k) s += GLTMul(m[k * 4 + row], b.m[col * 4 + k]);
            r.m[col * 4 + row] = Wrap(s);
        }
    return r;
}

void GLTmatrix::Mul(const GLTvec3D& v, GLTvec3D& out) const {
    // Going through r allows out to be the same object as v. The bottom row is ignored, so a
    // projection matrix gets no perspective divide here.
    GLTvec3D r;
    r.x = Wrap(int64_t(GLTMul(m[0], v.x)) + GLTMul(m[4], v.y) + GLTMul(m[8], v.z) + m[12]);
    r.y = Wrap(int64_t(GLTMul(m[1], v.x)) + GLTMul(m[5], v.y) + GLTMul(m[9], v.z) + m[13]);
    r.z = Wrap(int64_t(GLTMul(m[2], v.x)) + GLTMul(m[6], v.y) + GLTMul(m[10], v.z) + m[14]);
    out = r;
}

void GLTmatrix::SetFrustrum(int32_t l, int32_t r, int32_t b, int32_t t, int32_t n, int32_t f) {
    // An empty range, such as r equal to l, gives a reciprocal of 0 and zero elements rather than
    // a division error. With l = -1.0, r = 1.0 and n = 1.0, irl is 0.5 and m[0] is 1.0.
    const int32_t irl = GLTInv(r - l), itb = GLTInv(t - b), ifn = GLTInv(f - n);
    std::memset(m, 0, sizeof m);
    m[0] = GLTMul(2 * n, irl);
    m[5] = GLTMul(2 * n, itb);
    m[8] = GLTMul(r + l, irl);
    m[9] = GLTMul(t + b, itb);
    m[10] = -GLTMul(f + n, ifn);
    // 2 * f * n in m[14] has to fit 16.16, so it must stay below 32768.0. The -1.0 in m[11] copies
    // -z into w, which makes OpenGL divide by depth.
    m[11] = -65536;
    m[14] = -GLTMul(GLTMul(2 * f, n), ifn);
}

void GLTmatrix::SetOrtho(int32_t l, int32_t r, int32_t b, int32_t t, int32_t n, int32_t f) {
    const int32_t irl = GLTInv(r - l), itb = GLTInv(t - b), ifn = GLTInv(f - n);
    SetIdentity();
    // For a width of 480.0 the reciprocal is 136 and the scale 272, so the low bits of large
    // ranges are lost.
    m[0] = 2 * irl;
    m[5] = 2 * itb;
    m[10] = -2 * ifn;
    m[12] = -GLTMul(r + l, irl);
    m[13] = -GLTMul(t + b, itb);
    m[14] = -GLTMul(f + n, ifn);
}

void GLTmatrix::SetFromQuaternionAndPosition(const GLTquat& q, const GLTvec3D& p) {
    // Quat2Mat writes all sixteen elements and clears the translation, so the position has to be
    // stored after it.
    q.Quat2Mat(m);
    m[12] = p.x, m[13] = p.y, m[14] = p.z;
}

bool GLTmatrix::operator==(const GLTmatrix& o) const { return std::memcmp(m, o.m, sizeof m) == 0; }
