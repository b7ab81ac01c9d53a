// One mesh of a frame in a skinned hierarchy, with its skin data and, for meshes with bones, the output
// arrays the CPU skinning writes. Owned by its frame.
#pragma once
#include <cstdint>
#include "gles/GLTMath.h"

class CM3DXMesh;
class M3DXSkinInfomation;

class M3DXMeshContainer {
public:
    M3DXMeshContainer() {}
    virtual ~M3DXMeshContainer();
    M3DXMeshContainer(const M3DXMeshContainer&) = delete;
    M3DXMeshContainer& operator=(const M3DXMeshContainer&) = delete;

    // Allocates the output arrays the mesh's vertex layout calls for: XYZ_NORMAL_TEX1 all three;
    // XYZ_TEX1 and XYZ_DIFFUSE_TEX1 positions and coordinates; XYZ_NORMAL_DIFFUSE_TEX1 positions only.
    void AllocateOutputs(int flags, int vertices);

    GLTvec3D* m_pOutPositions = nullptr;
    int32_t* m_pOutTexCoords = nullptr;
    GLTvec3D* m_pOutNormals = nullptr;
    M3DXSkinInfomation* m_pSkinInfo = nullptr;
    CM3DXMesh* m_pMesh = nullptr;
    M3DXMeshContainer* m_pNext = nullptr;
};
