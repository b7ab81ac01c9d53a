/*
 * Holds bones with their vertex weights and skins 16-bit vertex records on the CPU. The bones
 * start empty; once their weights, offsets and combined matrices are set, each UpdateSkinnedMesh
 * overload runs the same Skin template for its vertex layout. Skin adds up the weighted results in
 * 32-bit scratch vectors and narrows them to 16 bits at the end.
 */
#include "m3d/M3DXSkinInfomation.h"
#include <cstring>
#include <vector>
#include "m3d/M3DXMatrix.h"

M3DXSkinInfomation::M3DXSkinInfomation(int bones) : m_nBoneCount(bones > 0 ? bones : 0) {
    // At least one bone is allocated, so m_pBones is never null even for a count of zero or less.
    m_pBones = new Bone[m_nBoneCount > 0 ? m_nBoneCount : 1];
    // Zeroing leaves pWeights null, which the destructor can delete, and pCombined null, which
    // makes Skin pass over the bone until it is bound.
    std::memset(m_pBones, 0, sizeof(Bone) * (m_nBoneCount > 0 ? m_nBoneCount : 1));
}

M3DXSkinInfomation::~M3DXSkinInfomation() {
    for (int i = 0; i < m_nBoneCount; ++i) delete[] m_pBones[i].pWeights;
    delete[] m_pBones;
}

namespace {
// v * weight >> 10 added to sum, wrapping at 32 bits instead of overflowing on wild data.
void AddWeighted(M3DXVector3& sum, const M3DXVector3& v, int weight) {
    auto add = [weight](int32_t& a, int32_t c) {
        // The product is taken in 64 bits and each share is rounded down on its own, so a sum can
        // fall slightly short: 101 at two weights of 512 gives 50 + 50 = 100.
        a = static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>((int64_t(c) * weight) >> 10));
    };
    add(sum.x, v.x);
    add(sum.y, v.y);
    add(sum.z, v.z);
}

// Fallback for layouts without normals. Skin still has to compile its normal branch for them, and
// the exact overloads below win for the layouts that have normals.
template <class V>
M3DXVector3 NormalOf(const V&) {
    return M3DXVector3();
}
M3DXVector3 NormalOf(const M3DXVertex_XYZNT_16& v) { return M3DXVector3(v.nx, v.ny, v.nz); }
M3DXVector3 NormalOf(const M3DXVertex_16& v) { return M3DXVector3(v.nx, v.ny, v.nz); }

template <class V>
// A layout without normals has none to set.
void SetNormal(V&, const M3DXVector3&) {}
// The sum is narrowed as it is, without bringing the normal back to unit length.
template <class V>
void SetNormalFields(V& d, const M3DXVector3& n) {
    d.nx = static_cast<int16_t>(n.x);
    d.ny = static_cast<int16_t>(n.y);
    d.nz = static_cast<int16_t>(n.z);
}
void SetNormal(M3DXVertex_XYZNT_16& d, const M3DXVector3& n) { SetNormalFields(d, n); }
void SetNormal(M3DXVertex_16& d, const M3DXVector3& n) { SetNormalFields(d, n); }
}  // namespace

template <class V, bool kNormal>
void M3DXSkinInfomation::Skin(const V* src, V* dst, int n) {
    if (!src || !dst || n <= 0) return;
    // Sums are kept apart from dst, and src is last read when its record is copied, so src and dst
    // may be the same array.
    std::vector<M3DXVector3> pos(n), nrm(kNormal ? n : 0);
    for (int b = 0; b < m_nBoneCount; ++b) {
        Bone& bone = m_pBones[b];
        if (!bone.pCombined) continue;
        // The offset acts first, taking the vertex into the bone's space, and then the driving
        // frame's matrix places it.
        M3DXMatrix_GetProduct(bone.pCombined, &bone.Offset, &bone.Skin);
        MtxFx44 rotation = bone.Skin;
        // Row 3 holds the translation; normals are directions and must not be moved by it.
        rotation.m[3][0] = rotation.m[3][1] = rotation.m[3][2] = 0;
        for (int w = 0; w < bone.nWeightCount; ++w) {
            const int v = bone.pWeights[w].nVertex, weight = bone.pWeights[w].nWeight;
            if (v >= n) continue;
            M3DXVector3 in(src[v].x, src[v].y, src[v].z), out;
            M3DXMatrix_TransformVector(&bone.Skin, &in, &out);
            AddWeighted(pos[v], out, weight);
            if (kNormal) {
                M3DXVector3 nin = NormalOf(src[v]), nout;
                M3DXMatrix_TransformVector(&rotation, &nin, &nout);
                AddWeighted(nrm[v], nout, weight);
            }
        }
    }
    for (int v = 0; v < n; ++v) {
        // Copying the whole record first carries over the texture coordinates and colour. A vertex
        // that no bone weights ends at 0, 0, 0, not at its source position.
        dst[v] = src[v];
        dst[v].x = static_cast<int16_t>(pos[v].x);
        dst[v].y = static_cast<int16_t>(pos[v].y);
        dst[v].z = static_cast<int16_t>(pos[v].z);
        if (kNormal) SetNormal(dst[v], nrm[v]);
    }
}

void M3DXSkinInfomation::UpdateSkinnedMesh(const M3DXVertex_XYZNT_16* src, M3DXVertex_XYZNT_16* dst, int n) {
    Skin<M3DXVertex_XYZNT_16, true>(src, dst, n);
}
void M3DXSkinInfomation::UpdateSkinnedMesh(const M3DXVertex_XYZT_16* src, M3DXVertex_XYZT_16* dst, int n) {
    Skin<M3DXVertex_XYZT_16, false>(src, dst, n);
}
void M3DXSkinInfomation::UpdateSkinnedMesh(const M3DXVertex_XYZDT_16* src, M3DXVertex_XYZDT_16* dst, int n) {
    Skin<M3DXVertex_XYZDT_16, false>(src, dst, n);
}
void M3DXSkinInfomation::UpdateSkinnedMesh(const M3DXVertex_16* src, M3DXVertex_16* dst, int n) {
    Skin<M3DXVertex_16, true>(src, dst, n);
}

void M3DXSkinInfomation::DebugBoneWeight(int n) const {
    if (n <= 0) return;
    std::vector<int> sums(n, 0);
    for (int b = 0; b < m_nBoneCount; ++b)
        for (int w = 0; w < m_pBones[b].nWeightCount; ++w)
            if (m_pBones[b].pWeights[w].nVertex < n)
                sums[m_pBones[b].pWeights[w].nVertex] += m_pBones[b].pWeights[w].nWeight;
}
