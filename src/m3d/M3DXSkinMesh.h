// An animated model: a hierarchy of named frames read from a ".smesh" file, posed by key-frame
// animation and drawn skinned on the CPU (a model with bones), rigidly (every frame's mesh under its
// matrix) or from the pose cache (one ready mesh per action and key). Carries the hair patch on the
// head frame and the referee's card in the hand. Drawn by the match renderer and the player menus.
#pragma once
#include <cstdint>
#include "gles/GLTmatrix.h"
#include "m3d/M3DXMeshBase.h"
#include "m3d/M3DXVector3.h"

class CM3DDevice2;
class CM3DTexture2;
class CM3DTextureManager;
class CM3DXAnimationController;
class CM3DXAnimationController2;
class CM3DXDisplayList;
class CM3DXMesh;
class M3DXFrame;
class M3DXMeshContainer;
struct _M3DMATERIAL;

// Summed over the frames that carry meshes: what the pose cache allocates.
struct M3DXKeyFrameInfo {
    int nVertexCount;
    int nIndexCount;
    int nHeaderValue;
};

class CM3DXSkinMesh : public CM3DXMeshBase {
public:
    static const int kCacheSlots = 40;  // one per action 0 to 39
    static const int kStackDepth = 80;  // matrices of the caching walk

    CM3DXSkinMesh();
    ~CM3DXSkinMesh() override;
    CM3DXSkinMesh(const CM3DXSkinMesh&) = delete;
    CM3DXSkinMesh& operator=(const CM3DXSkinMesh&) = delete;

    // 0 static, 1 skinned.
    int GetMeshClassType() override { return 1; }
    void Render(CM3DTexture2* texture, _M3DMATERIAL* material) override { DrawSkinOrKeyFrame(texture, material); }

    // 0 or M3D_FAIL; the hierarchy loaded before is deleted first.
    int Load(const char* name, CM3DDevice2* device, CM3DTextureManager* manager, int ignored);
    // Points every bone at the combined matrix of the frame of its name; M3D_FAIL for a missing frame.
    int SetupBoneMatrixPointers(M3DXFrame* frame);
    // Binds the controller's sets in its next binding slot (M3D_FAIL when its three slots are taken),
    // or in the given slot (0 to 2), and recomputes whether the model is skinned.
    int SetupAnimationControllers(CM3DXAnimationController* controller);
    int SetupAnimationControllers(CM3DXAnimationController* controller, int slot);
    int SetupAnimationControllers(CM3DXAnimationController2* controller);

    void DrawSkinOrKeyFrame(CM3DTexture2* texture, _M3DMATERIAL* material);
    void DrawSkin(CM3DTexture2* texture, _M3DMATERIAL* material);
    void DrawKeyFrame(CM3DTexture2* texture, _M3DMATERIAL* material);
    // Only the patch and the card of the rigid walk, after a cached pose has drawn the body.
    void DrawKeyFramePatch(CM3DTexture2* texture, _M3DMATERIAL* material);
    // Caches the current pose (the animation has just been set to time key) as (index, key).
    void CacheKeyFrame(int index, int key);
    // Draws the cached pose nearest to time (or the last one once time has run past it).
    void DrawCachedKeyFrame(int index, int time, CM3DTexture2* texture);

    // 1 when the frame exists, else 0 (and no patch is drawn).
    int SetupPatch(const char* frameName, int mode);
    void SetupPatchMesh(CM3DXMesh* mesh, int fixed);
    void EnablePatchRotate(int on, int angle);
    int SetupPatch_Card(const char* frameName, int ignored);
    void SetupPatchDP_Card(CM3DXDisplayList* list, int variant);

    void GetKeyFrameInfo(M3DXFrame* frame, M3DXKeyFrameInfo* info) const;
    // combined = local * parent for the frame, its following siblings and (under it) its children.
    void UpdateFrameMatrix(M3DXFrame* frame, const MtxFx44* parent);
    // Skins one container into its output arrays from the bones' combined matrices; returns false
    // (nothing written) when the container has no skin data or lacks the arrays its layout needs.
    static bool TransformBones(M3DXMeshContainer* container);
    // The number of poses cached in a slot (0 for an unknown slot).
    int GetCachedPoseCount(int index) const;

    struct Pose {
        int nKey;
        GLTvec3D* pPositions;  // owned
        Pose* pNext;
    };
    struct CacheSlot {
        CM3DXMesh* pMesh;   // owned; its positions point at the drawn pose's array
        int32_t Record[2];  // the one primitive record {type, index count} of the cache mesh
        Pose* pPoses;
    };

    bool m_bSkinned = false;
    MtxFx44 m_PatchTransform;
    MtxFx44 m_PatchWorld;               // the patch frame's combined matrix after an update
    CM3DXMesh* m_pPatchMesh = nullptr;  // not owned
    M3DXFrame* m_pPatchFrame = nullptr;
    int m_bPatchFixed = 0;
    int m_bPatchRotate = 0;
    int m_nPatchAngle = 0;  // 16-bit angle
    MtxFx44 m_CardTransform;
    MtxFx44 m_CardWorld;
    CM3DXDisplayList* m_pCardList = nullptr;  // not owned
    M3DXFrame* m_pCardFrame = nullptr;
    int m_nCardVariant = 0;  // 0 red, 1 yellow
    CM3DTexture2* m_pTexture = nullptr;
    _M3DMATERIAL* m_pMaterial = nullptr;
    M3DXFrame* m_pRoot = nullptr;  // owned
    M3DXVector3 m_Center;
    int m_nModelValue = 0;
    CM3DDevice2* m_pDevice = nullptr;
    CacheSlot m_Cache[kCacheSlots];
    GLTmatrix m_Stack[kStackDepth];
    int m_nStackDepth = 0;

private:
    void ReleaseHierarchy();
    void ReleaseCache();
    void RecomputeSkinned();
    void DrawSkinFrames(M3DXFrame* frame);
    void DrawRigid(CM3DTexture2* texture, _M3DMATERIAL* material, bool patchOnly);
    void DrawKeyFrameFrames(M3DXFrame* frame, bool patchOnly);
    void DrawPatchAttachment(bool twice);
    void DrawCardAttachment();
    void CacheFrames(M3DXFrame* frame, CacheSlot& slot, GLTvec3D* positions, int& vertices, int& indices);
    bool PushStack(const MtxFx44& m);
    void PopStack();
};
