/*
 * Builds, composes and applies affine row-vector matrices, and converts them to and from
 * quaternions. The Def functions overwrite the matrix, while the rotate, scale, translate and Mult
 * functions put their step in front of what it already holds, so the step added last acts first on
 * a point. Composition runs through AffineProduct, except that Translate updates its one row
 * directly; points go through MTX_MultVec44. Angles pass through M3DXSinIdx and M3DXCosIdx, which
 * mask them to 16 bits, so negative values and extra turns are accepted.
 */
#include "m3d/M3DXMatrix.h"
#include <cstring>
#include "m3d/M3DXVector4.h"

namespace {
inline int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

// out = a * b for affine matrices: 3x3 part and translation row; last column (0, 0, 0, 4096).
void AffineProduct(const MtxFx44& a, const MtxFx44& b, MtxFx44& out) {
    // Callers pass the same matrix as b and out, so the product is completed in a local before
    // anything is overwritten.
    MtxFx44 r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 3; ++j) {
            int64_t s =
                int64_t(a.m[i][0]) * b.m[0][j] + int64_t(a.m[i][1]) * b.m[1][j] + int64_t(a.m[i][2]) * b.m[2][j];
            int32_t v = Wrap(s) >> 12;
            // Row 3 is a point in whole units: it is transformed by b's axes and then moved by b's
            // translation. A translation of 10 through a scale of 8192 gives 10 * 8192 >> 12 = 20,
            // plus b's own offset.
            r.m[i][j] = i == 3 ? Wrap(int64_t(v) + b.m[3][j]) : v;
        }
        // The last column is written as a constant and never read from a or b, so a projective
        // matrix cannot be composed here.
        r.m[i][3] = i == 3 ? 4096 : 0;
    }
    out = r;
}
}  // namespace

void M3DXMatrix_LoadIdentity(MtxFx44* m) {
    std::memset(m, 0, sizeof *m);
    m->m[0][0] = m->m[1][1] = m->m[2][2] = m->m[3][3] = 4096;
}

// A positive angle turns y toward z: at 0x4000, s is 4096 and c is 0, so (0, 1, 0) becomes (0, 0,
// 1). DefRotateY turns z toward x and DefRotateZ turns x toward y in the same way.
void M3DXMatrix_DefRotateX(int a, MtxFx44* m) {
    M3DXMatrix_LoadIdentity(m);
    int32_t s = M3DXSinIdx(a), c = M3DXCosIdx(a);
    m->m[1][1] = c, m->m[1][2] = s, m->m[2][1] = -s, m->m[2][2] = c;
}

void M3DXMatrix_DefRotateY(int a, MtxFx44* m) {
    M3DXMatrix_LoadIdentity(m);
    int32_t s = M3DXSinIdx(a), c = M3DXCosIdx(a);
    m->m[0][0] = c, m->m[0][2] = -s, m->m[2][0] = s, m->m[2][2] = c;
}

void M3DXMatrix_DefRotateZ(int a, MtxFx44* m) {
    M3DXMatrix_LoadIdentity(m);
    int32_t s = M3DXSinIdx(a), c = M3DXCosIdx(a);
    m->m[0][0] = c, m->m[0][1] = s, m->m[1][0] = -s, m->m[1][1] = c;
}

void M3DXMatrix_RotateX(int a, MtxFx44* m) {
    MtxFx44 r;
    M3DXMatrix_DefRotateX(a, &r);
    AffineProduct(r, *m, *m);
}

void M3DXMatrix_RotateY(int a, MtxFx44* m) {
    MtxFx44 r;
    M3DXMatrix_DefRotateY(a, &r);
    AffineProduct(r, *m, *m);
}

void M3DXMatrix_RotateZ(int a, MtxFx44* m) {
    MtxFx44 r;
    M3DXMatrix_DefRotateZ(a, &r);
    AffineProduct(r, *m, *m);
}

void M3DXMatrix_DefTranslate(int x, int y, int z, MtxFx44* m) {
    M3DXMatrix_LoadIdentity(m);
    m->m[3][0] = x, m->m[3][1] = y, m->m[3][2] = z;
}

// Gives the product of a DefTranslate matrix and m, but only row 3 can change, so it is updated in
// place. The offset is measured along m's own axes: with a scale of 8192 in m, x = 10 moves the
// origin by 20.
void M3DXMatrix_Translate(int x, int y, int z, MtxFx44* m) {
    for (int j = 0; j < 3; ++j) {
        int64_t s = int64_t(x) * m->m[0][j] + int64_t(y) * m->m[1][j] + int64_t(z) * m->m[2][j];
        m->m[3][j] = Wrap(int64_t(m->m[3][j]) + (Wrap(s) >> 12));
    }
}

void M3DXMatrix_DefScale(int s, MtxFx44* m) { M3DXMatrix_DefScale(M3DXVector3(s, s, s), m); }

// The factors are 20.12, so 4096 keeps the size and 8192 doubles it.
void M3DXMatrix_DefScale(const M3DXVector3& v, MtxFx44* m) {
    M3DXMatrix_LoadIdentity(m);
    m->m[0][0] = v.x, m->m[1][1] = v.y, m->m[2][2] = v.z;
}

void M3DXMatrix_Scale(int s, MtxFx44* m) { M3DXMatrix_Scale(M3DXVector3(s, s, s), m); }

// The scale stands in front of m, so m's axis rows are scaled and its translation stays as it was.
void M3DXMatrix_Scale(const M3DXVector3& v, MtxFx44* m) {
    MtxFx44 s;
    M3DXMatrix_DefScale(v, &s);
    AffineProduct(s, *m, *m);
}

void M3DXMatrix_Mult(const MtxFx44* a, MtxFx44* m) { AffineProduct(*a, *m, *m); }

// The operands are swapped on purpose of the convention: the result applies b to a point first and
// a second.
void M3DXMatrix_GetProduct(const MtxFx44* a, const MtxFx44* b, MtxFx44* out) { AffineProduct(*b, *a, *out); }

void M3DXMatrix_TransformVector(const MtxFx44* m, const M3DXVector3* v, M3DXVector3* out) { MTX_MultVec44(v, m, out); }

void M3DXMatrix_TransformVector(const MtxFx44* m, const M3DXVector3_16* v, M3DXVector3_16* out) {
    // The transform works on 32-bit components, so the short vector goes through wide copies.
    M3DXVector3 w(*v), r;
    MTX_MultVec44(&w, m, &r);
    *out = r;
}

// Places an object at pos with its -z axis facing the target. The axes are stored as rows, local
// to world, where MTX_LookAt stores them as columns for the opposite direction. If up lies along
// z, the cross product is zero, VEC_Normalize leaves it so, and the x and y rows end up zero.
void M3DXMatrix_ObjectLookAt(const M3DXVector3* pos, const M3DXVector3* target, const M3DXVector3* up, MtxFx44* m) {
    M3DXVector3 z = *pos - *target;
    VEC_Normalize(&z, &z);
    M3DXVector3 x;
    VEC_CrossProduct(up, &z, &x);
    VEC_Normalize(&x, &x);
    M3DXVector3 y;
    VEC_CrossProduct(&z, &x, &y);
    VEC_Normalize(&y, &y);
    M3DXMatrix_LoadIdentity(m);
    m->m[0][0] = x.x, m->m[0][1] = x.y, m->m[0][2] = x.z;
    m->m[1][0] = y.x, m->m[1][1] = y.y, m->m[1][2] = y.z;
    m->m[2][0] = z.x, m->m[2][1] = z.y, m->m[2][2] = z.z;
    m->m[3][0] = pos->x, m->m[3][1] = pos->y, m->m[3][2] = pos->z;
}

void M3DXMatrix_CameraLookAt(const M3DXVector3* eye, const M3DXVector3* target, const M3DXVector3* up, MtxFx44* m) {
    // MTX_LookAt takes up before target, the reverse of this signature.
    MTX_LookAt(eye, up, target, m);
}

// Expects a unit quaternion in 20.12. Shifting by 11 instead of 12 supplies the factor 2 of the
// formula. For z = w = 2896, a quarter turn about z, each product is 8386816, so m[0][0] is 4096 -
// 4095 = 1 and m[0][1] is 4095.
void M3DXMatrix_MatrixFromQuaternion(int x, int y, int z, int w, MtxFx44* m) {
    M3DXMatrix_LoadIdentity(m);
    auto p = [](int a, int b) { return int64_t(a) * b; };
    m->m[0][0] = 4096 - (Wrap(p(y, y) + p(z, z)) >> 11);
    m->m[0][1] = Wrap(p(x, y) + p(z, w)) >> 11;
    m->m[0][2] = Wrap(p(x, z) - p(y, w)) >> 11;
    m->m[1][0] = Wrap(p(x, y) - p(z, w)) >> 11;
    m->m[1][1] = 4096 - (Wrap(p(z, z) + p(x, x)) >> 11);
    m->m[1][2] = Wrap(p(x, w) + p(y, z)) >> 11;
    m->m[2][0] = Wrap(p(y, w) + p(x, z)) >> 11;
    m->m[2][1] = Wrap(p(y, z) - p(x, w)) >> 11;
    m->m[2][2] = 4096 - (Wrap(p(y, y) + p(x, x)) >> 11);
}

void M3DXMatrix_QuaternionFromMatrix(const MtxFx44* mp, M3DXVector4* q) {
    const auto& m = mp->m;
    // With the added 4096 this is four times w squared, so its root s is 2w and inv is 1 / 4w. The
    // identity gives 16384, s = 8192 and w = 4096.
    int32_t trace = m[0][0] + m[1][1] + m[2][2] + 4096;
    if (trace > 0) {
        int32_t s = FX_Sqrt(trace);
        int32_t inv = FX_Inv(2 * s);
        q->w = s / 2;
        q->x = FX_MUL(m[1][2] - m[2][1], inv);
        q->y = FX_MUL(m[2][0] - m[0][2], inv);
        q->z = FX_MUL(m[0][1] - m[1][0], inv);
    } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
        // When w is zero or nearly so, the largest diagonal element selects the component to take
        // from the root, which keeps the divisor away from zero. A half turn about x has a trace
        // sum of 0 and arrives here with s = 8192 and x = 4096.
        int32_t s = FX_Sqrt(m[0][0] - m[1][1] - m[2][2] + 4096);
        int32_t inv = FX_Inv(2 * s);
        q->x = s / 2;
        q->y = FX_MUL(m[0][1] + m[1][0], inv);
        q->z = FX_MUL(m[2][0] + m[0][2], inv);
        q->w = FX_MUL(m[1][2] - m[2][1], inv);
    } else if (m[1][1] > m[2][2]) {
        int32_t s = FX_Sqrt(m[1][1] - m[0][0] - m[2][2] + 4096);
        int32_t inv = FX_Inv(2 * s);
        q->y = s / 2;
        q->x = FX_MUL(m[0][1] + m[1][0], inv);
        q->z = FX_MUL(m[1][2] + m[2][1], inv);
        q->w = FX_MUL(m[2][0] - m[0][2], inv);
    } else {
        int32_t s = FX_Sqrt(m[2][2] - m[0][0] - m[1][1] + 4096);
        int32_t inv = FX_Inv(2 * s);
        q->z = s / 2;
        q->x = FX_MUL(m[2][0] + m[0][2], inv);
        q->y = FX_MUL(m[1][2] + m[2][1], inv);
        q->w = FX_MUL(m[0][1] - m[1][0], inv);
    }
}

void M3DXMatrix_DefRotateAxis(const M3DXVector3* axis, int a, MtxFx44* m) {
    M3DXVector3 n = *axis;
    // Unit length also keeps the plain 32-bit products below in range: t is at most 8192 and each
    // component about 4096, so no product exceeds about 2^25.
    n.Normalize();
    const int32_t s = M3DXSinIdx(a), c = M3DXCosIdx(a), t = 4096 - c;
    const int32_t v[3] = {n.x, n.y, n.z};
    M3DXMatrix_LoadIdentity(m);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m->m[i][j] = ((t * ((v[i] * v[j]) >> 12)) >> 12) + (i == j ? c : 0);
    // Row-vector form: the transpose of the column rotation.
    m->m[1][2] += (s * v[0]) >> 12, m->m[2][1] -= (s * v[0]) >> 12;
    m->m[2][0] += (s * v[1]) >> 12, m->m[0][2] -= (s * v[1]) >> 12;
    m->m[0][1] += (s * v[2]) >> 12, m->m[1][0] -= (s * v[2]) >> 12;
}

// No effect on this device: OpenGL projects; the engine never inverts or projects with these.
void M3DXMatrix_Inverse(const MtxFx44*, MtxFx44*) {}
void M3DXMatrix_Projection(MtxFx44*) {}
