// Abstract base of the static mesh (CM3DXMesh) and the skinned mesh (CM3DXSkinMesh): what the match
// renderer needs to draw either with a texture and a material.
#pragma once

class CM3DTexture2;
struct _M3DMATERIAL;

class CM3DXMeshBase {
public:
    virtual ~CM3DXMeshBase() {}
    // 0 for CM3DXMesh, 1 for CM3DXSkinMesh.
    virtual int GetMeshClassType() = 0;
    virtual void Render(CM3DTexture2* texture, _M3DMATERIAL* material) = 0;
};
