// A static mesh read from the M3DF container: up to 64 materials with their textures, 16.16 positions
// and texture coordinates, one triangle index list in which each material owns a range. Drawn per
// material with vertex arrays. The stadium, ball, hair, goal nets and cached player poses are meshes.
#pragma once
#include <cstdint>
#include "gles/GLTMath.h"
#include "m3d/M3DXMeshBase.h"
#include "m3d/M3DXVector3.h"

class CM3DDevice2;
class CM3DTexture2;
class CM3DTextureManager;

struct _M3DMATERIAL {
    CM3DTexture2* pTexture;  // not owned
    char szTextureName[64];
    uint8_t aKept[10];
    // The slots of nData: the material's range of converted indices and its count of primitive
    // records; slots 2 and 3 are kept from the file.
    enum { FIRST_INDEX = 0, INDEX_COUNT = 1, RECORD_COUNT = 4, DATA_COUNT = 5 };
    int32_t nData[DATA_COUNT];
};

class CM3DXMesh : public CM3DXMeshBase {
public:
    CM3DXMesh();
    ~CM3DXMesh() override;
    CM3DXMesh(const CM3DXMesh&) = delete;
    CM3DXMesh& operator=(const CM3DXMesh&) = delete;

    // 0 static, 1 skinned.
    int GetMeshClassType() override { return 0; }
    void Render(CM3DTexture2* texture, _M3DMATERIAL* material) override {
        DrawDisplayListWithTexture(texture, material);
    }

    // Stores the counts and the texture source and allocates what the flags ask for; frees nothing
    // (the pose cache re-initialises a mesh whose old positions it keeps).
    void Initialize(int materials, int flags, int vertices, int value, int indices, CM3DDevice2* device,
                    CM3DTexture2* texture);
    void Initialize(int materials, int flags, int vertices, int value, int indices, CM3DDevice2* device,
                    CM3DTextureManager* manager);
    int Load(const char* name, CM3DDevice2* device, CM3DTexture2* texture);
    int Load(const char* name, CM3DDevice2* device, CM3DTextureManager* manager);

    void Draw(CM3DTexture2* texture, _M3DMATERIAL* material);
    // Draws skinned vertices given by the caller with this mesh's materials and indices.
    void Draw(CM3DTexture2* texture, const GLTvec3D* positions, const int32_t* coordinates, const GLTvec3D* normals);
    // No effect on this device: nothing draws from an outside vertex source; the other forms do the drawing.
    void Draw(void*, CM3DTexture2*, _M3DMATERIAL*, int) {}
    void DrawDisplayListWithTexture(CM3DTexture2* texture, _M3DMATERIAL* material);
    void DrawDisplayList();
    void ReleaseVertexAndIndexBuffer();

    // Materials in drawing order for a mesh of `materials` materials: in the match state, the match's
    // stadium 5 hides the third material of a three-material stadium, 13 draws them back to front.
    // Returns the count.
    struct DrawStep {
        int material;
        bool depthOff, blendOn;
    };
    static int MaterialOrder(int materials, bool inMatch, int stadium, DrawStep* out);

    CM3DTextureManager* m_pTextureManager = nullptr;
    CM3DTexture2* m_pTexture = nullptr;
    CM3DDevice2* m_pDevice = nullptr;
    M3DXVector3 m_Center;
    _M3DMATERIAL m_Materials[64];
    int32_t* m_pRecords[64];  // per material: {type, converted count} pairs, owned
    uint16_t* m_pIndices = nullptr;
    GLTvec3D* m_pPositions = nullptr;  // 16.16
    GLTvec3D* m_pNormals = nullptr;    // never filled by the readers
    int32_t* m_pTexCoords = nullptr;   // u, v per vertex, 16.16
    int m_nMaterialCount = 0;
    int m_nVertexCount = 0;
    int m_nHeaderValue = 0;
    int m_nIndexCount = 0;  // converted
    int m_nVertexFlags = 0;
    int m_nModelValue = 0;

private:
    void InitializeArrays(int materials, int flags, int vertices, int value, int indices, CM3DDevice2* device);
    int MaterialIndexCount(int i) const;
    void DrawMaterial(int i, CM3DTexture2* texture, _M3DMATERIAL* material);
};
