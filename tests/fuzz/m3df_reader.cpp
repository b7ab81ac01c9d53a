// The M3DF readers on arbitrary bytes: the first byte chooses the mesh, hierarchy, format-1 or format-2
// reader; the rest is the file. Whatever the input, nothing is read outside it, and what is accepted
// is consistent: every converted index names an existing vertex, every bone weight an existing vertex.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "m3d/M3DXAnimationSet.h"
#include "m3d/M3DXAnimationSet2.h"
#include "m3d/M3DXFrame.h"
#include "m3d/M3DXLoader.h"
#include "m3d/M3DXMesh.h"
#include "m3d/M3DXMeshContainer.h"
#include "m3d/M3DXSkinInfomation.h"
#include "system/MemoryStream.h"

namespace {

void CheckMesh(const CM3DXMesh& m) {
    for (int i = 0; i < m.m_nIndexCount; ++i)
        if (m.m_pIndices[i] >= m.m_nVertexCount) std::abort();
    for (int i = 0; i < m.m_nMaterialCount; ++i)
        if (m.m_Materials[i].nData[_M3DMATERIAL::FIRST_INDEX] < 0 ||
            m.m_Materials[i].nData[_M3DMATERIAL::FIRST_INDEX] + m.m_Materials[i].nData[_M3DMATERIAL::INDEX_COUNT] >
                m.m_nIndexCount)
            std::abort();
}

void CheckFrames(const M3DXFrame* f, int depth) {
    if (depth > 200) std::abort();
    for (; f; f = f->m_pSibling) {
        for (const M3DXMeshContainer* c = f->m_pContainers; c; c = c->m_pNext) {
            if (c->m_pMesh) CheckMesh(*c->m_pMesh);
            if (c->m_pSkinInfo)
                for (int b = 0; b < c->m_pSkinInfo->m_nBoneCount; ++b)
                    for (int w = 0; w < c->m_pSkinInfo->m_pBones[b].nWeightCount; ++w)
                        if (c->m_pSkinInfo->m_pBones[b].pWeights[w].nVertex >= c->m_pMesh->m_nVertexCount) std::abort();
        }
        CheckFrames(f->m_pChild, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // A copy, so that a read past the file is outside its own allocation.
    std::vector<uint8_t> file(data + 1, data + size);
    CMemoryStream s(file.data(), static_cast<int>(file.size()));
    switch (data[0] % 4) {
        case 0: {
            CM3DXMesh mesh;
            if (M3DXLoadMeshFromStream(s, nullptr, nullptr, &mesh) == 0) CheckMesh(mesh);
            break;
        }
        case 1: {
            M3DXFrame* root = nullptr;
            if (M3DXLoadMeshHierarchyFromStream(s, nullptr, nullptr, &root, nullptr, nullptr) == 0) {
                CheckFrames(root, 0);
                M3DXFrame::DeleteHierarchy(root);
            } else if (root) {
                std::abort();
            }
            break;
        }
        case 2: {
            CM3DXAnimationSet** sets = nullptr;
            int count = 0;
            if (M3DXLoadAnimationSetFromStream(s, "fuzz.anim", &sets, &count) == 0) {
                for (int i = 0; i < count; ++i) delete sets[i];
                delete[] sets;
            }
            break;
        }
        default: delete M3DXLoadAnimationSet2FromStream(s, "fuzz2.anim"); break;
    }
    return 0;
}
