/*
 * Frees what a container owns and allocates its skinning output arrays, choosing them by the
 * mesh's vertex layout.
 */
#include "m3d/M3DXMeshContainer.h"
#include "m3d/M3DFFormat.h"
#include "m3d/M3DXMesh.h"
#include "m3d/M3DXSkinInfomation.h"

// m_pNext is not followed, so whoever deletes a chain must walk it.
M3DXMeshContainer::~M3DXMeshContainer() {
    delete[] m_pOutPositions;
    delete[] m_pOutTexCoords;
    delete[] m_pOutNormals;
    delete m_pSkinInfo;
    delete m_pMesh;
}

void M3DXMeshContainer::AllocateOutputs(int flags, int vertices) {
    if (vertices <= 0) return;
    // Layouts are compared as whole values, not bit by bit; an unlisted combination gets no
    // arrays, and CM3DXSkinMesh::TransformBones then refuses the container.
    const bool positions = flags == M3DFVF_XYZ_NORMAL_TEX1 || flags == M3DFVF_XYZ_TEX1 ||
                           flags == M3DFVF_XYZ_DIFFUSE_TEX1 || flags == M3DFVF_XYZ_NORMAL_DIFFUSE_TEX1;
    const bool coords = flags == M3DFVF_XYZ_NORMAL_TEX1 || flags == M3DFVF_XYZ_TEX1 || flags == M3DFVF_XYZ_DIFFUSE_TEX1;
    if (positions) m_pOutPositions = new GLTvec3D[vertices];
    if (coords) m_pOutTexCoords = new int32_t[2 * vertices]();
    if (flags == M3DFVF_XYZ_NORMAL_TEX1) m_pOutNormals = new GLTvec3D[vertices];
}
