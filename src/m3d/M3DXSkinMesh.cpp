/*
 * Draws a hierarchy of frames in one of two ways: skinned, where bone matrices move the vertices
 * on the CPU, or rigid, where each frame's matrix goes on the OpenGL stack. Load builds the
 * hierarchy and points the bones at their driving frames, and SetupAnimationControllers binds it
 * to an animation and decides which way is used. A patch mesh or a card display list can be
 * attached to a named frame. Rigid poses can also be baked into a cache and drawn later without
 * walking the frames.
 */
#include "m3d/M3DXSkinMesh.h"
#include <GLES/gl.h>
#include <cstring>
#include <vector>
#include "m3d/M3DDevice2.h"
#include "m3d/M3DXAnimationController.h"
#include "m3d/M3DXAnimationController2.h"
#include "m3d/M3DXDisplayList.h"
#include "m3d/M3DXFrame.h"
#include "m3d/M3DXLoader.h"
#include "m3d/M3DXMatrix.h"
#include "m3d/M3DXMesh.h"
#include "m3d/M3DXMeshContainer.h"
#include "m3d/M3DXSkinInfomation.h"

namespace {

// The pushes of the attachments need only OpenGL; a mesh loaded without a device still draws.
CM3DDevice2& Device(CM3DDevice2* device) {
    static CM3DDevice2 s_NoGame(nullptr);
    return device ? *device : s_NoGame;
}

// Card colours in 16.16: red, yellow; white is restored as (256.0, 256.0, 256.0, 1.0), clamped by GL.
void CardColour(int variant) {
    // Any other variant keeps the current colour. 65280 is 255/256 of full intensity and 8192 is
    // 0.125.
    if (variant == 0)
        glColor4x(65280, 8192, 0, 65536);
    else if (variant == 1)
        glColor4x(65280, 65280, 0, 65536);
}
void WhiteColour() { glColor4x(256 << 16, 256 << 16, 256 << 16, 65536); }

const int kCardScale = 4505;  // 1.1

// Sums of wild weights wrap as the device's integer unit does, instead of overflowing.
int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

void SetTranslationRow(MtxFx44& m, int x, int y, int z) { m.m[3][0] = x, m.m[3][1] = y, m.m[3][2] = z; }

// m = m * b: b acts after m.
void Then(MtxFx44& m, const MtxFx44& b) {
    // The product goes through a temporary because m is also one of its inputs.
    MtxFx44 r;
    M3DXMatrix_GetProduct(&b, &m, &r);
    m = r;
}

}  // namespace

CM3DXSkinMesh::CM3DXSkinMesh() {
    // Identity matrices leave an attachment at its frame's own place until a setup call positions
    // it.
    M3DXMatrix_LoadIdentity(&m_PatchTransform);
    M3DXMatrix_LoadIdentity(&m_PatchWorld);
    M3DXMatrix_LoadIdentity(&m_CardTransform);
    M3DXMatrix_LoadIdentity(&m_CardWorld);
    std::memset(m_Cache, 0, sizeof m_Cache);
}

CM3DXSkinMesh::~CM3DXSkinMesh() {
    ReleaseCache();
    ReleaseHierarchy();
}

// The patch mesh and card list stay set, but both draw paths need a frame as well, so nothing is
// attached until SetupPatch or SetupPatch_Card finds one again.
void CM3DXSkinMesh::ReleaseHierarchy() {
    M3DXFrame::DeleteHierarchy(m_pRoot);
    m_pRoot = nullptr;
    // The attachments pointed into the old hierarchy.
    m_pPatchFrame = nullptr;
    m_pCardFrame = nullptr;
    m_bSkinned = false;
}

void CM3DXSkinMesh::ReleaseCache() {
    for (CacheSlot& slot : m_Cache) {
        if (slot.pMesh) {
            // The poses own the position arrays and the slot its record: the mesh frees only the
            // shared coordinates and indices.
            slot.pMesh->m_pPositions = nullptr;
            slot.pMesh->m_pRecords[0] = nullptr;
            delete slot.pMesh;
        }
        // The next link is read before its pose is deleted.
        for (Pose* p = slot.pPoses; p;) {
            Pose* next = p->pNext;
            delete[] p->pPositions;
            delete p;
            p = next;
        }
        // A zeroed slot counts as empty, so CacheKeyFrame can fill it again.
        std::memset(&slot, 0, sizeof slot);
    }
}

// Cached poses are dropped too, as they were baked from the old hierarchy. A failure from the bone
// binding still leaves the new hierarchy loaded, with the unmatched bones unbound. m_bSkinned
// stays false until a controller is set up, so until then DrawSkinOrKeyFrame draws rigidly.
int CM3DXSkinMesh::Load(const char* name, CM3DDevice2* device, CM3DTextureManager* manager, int) {
    ReleaseCache();
    ReleaseHierarchy();
    m_pDevice = device;
    int r = M3DXLoadMeshHierarchyFromFile(name, device, manager, &m_pRoot, &m_Center, &m_nModelValue);
    if (r != 0) return r;
    return SetupBoneMatrixPointers(m_pRoot);
}

// Walks siblings in a loop and children by recursion. A bone without a matching frame makes the
// result M3D_FAIL, but the walk goes on so that the other bones are still bound.
int CM3DXSkinMesh::SetupBoneMatrixPointers(M3DXFrame* frame) {
    int result = 0;
    for (M3DXFrame* f = frame; f; f = f->m_pSibling) {
        for (M3DXMeshContainer* c = f->m_pContainers; c; c = c->m_pNext) {
            if (!c->m_pSkinInfo) continue;
            for (int b = 0; b < c->m_pSkinInfo->m_nBoneCount; ++b) {
                M3DXSkinInfomation::Bone& bone = c->m_pSkinInfo->m_pBones[b];
                // The search starts at the root because a bone's driver may sit anywhere in the
                // tree, not just below the mesh's frame.
                M3DXFrame* driver = M3DXFrameFind(m_pRoot ? m_pRoot : frame, bone.szName);
                // The bone keeps the address of the frame's matrix, so each UpdateFrameMatrix
                // reaches it without binding again. The pointer is valid as long as the hierarchy
                // lives.
                bone.pCombined = driver ? &driver->m_Combined : nullptr;
                if (!driver) result = M3D_FAIL;
            }
        }
        if (SetupBoneMatrixPointers(f->m_pChild) != 0) result = M3D_FAIL;
    }
    return result;
}

// Searches the tree with an explicit stack and stops at the first hit. Only the first container of
// a frame is looked at, so skin data further down a chain does not count.
void CM3DXSkinMesh::RecomputeSkinned() {
    m_bSkinned = false;
    std::vector<M3DXFrame*> todo;
    if (m_pRoot) todo.push_back(m_pRoot);
    while (!todo.empty() && !m_bSkinned) {
        M3DXFrame* f = todo.back();
        todo.pop_back();
        if (f->m_pContainers && f->m_pContainers->m_pSkinInfo) m_bSkinned = true;
        if (f->m_pSibling) todo.push_back(f->m_pSibling);
        if (f->m_pChild) todo.push_back(f->m_pChild);
    }
}

int CM3DXSkinMesh::SetupAnimationControllers(CM3DXAnimationController* controller) {
    if (!controller) return M3D_FAIL;
    // A fourth model would write past the tracks' three targets.
    const int slot = controller->TakeBindingSlot();
    if (slot < 0) return M3D_FAIL;
    return SetupAnimationControllers(controller, slot);
}

// For callers that choose the slot themselves; it must lie in 0 to kBindingSlots - 1, and no slot
// is taken from the controller's own count.
int CM3DXSkinMesh::SetupAnimationControllers(CM3DXAnimationController* controller, int slot) {
    if (!controller || slot < 0 || slot >= CM3DXAnimationController::kBindingSlots) return M3D_FAIL;
    controller->MapAnimationSetToFrame(m_pRoot, slot);
    RecomputeSkinned();
    return 0;
}

int CM3DXSkinMesh::SetupAnimationControllers(CM3DXAnimationController2* controller) {
    if (!controller) return M3D_FAIL;
    const int slot = controller->TakeBindingSlot();
    if (slot < 0) return M3D_FAIL;
    const int r = controller->MapAnimationSetToFrame(m_pRoot, slot);
    // The drawing mode is refreshed even if the mapping failed, since it depends on the hierarchy
    // alone.
    RecomputeSkinned();
    return r;
}

// Works from the top down: a frame's combined matrix must be finished before its children use it
// as their parent. It has to run before TransformBones, which reads these matrices through the
// bones' pCombined pointers.
void CM3DXSkinMesh::UpdateFrameMatrix(M3DXFrame* frame, const MtxFx44* parent) {
    for (M3DXFrame* f = frame; f; f = f->m_pSibling) {
        M3DXMatrix_GetProduct(parent, &f->m_Local, &f->m_Combined);  // local first
        // The attachment frame's matrix is copied so that DrawSkin can place the patch after the
        // walk.
        if (f == m_pPatchFrame && m_pPatchMesh) m_PatchWorld = f->m_Combined;
        if (f == m_pCardFrame && m_pCardList) m_CardWorld = f->m_Combined;
        UpdateFrameMatrix(f->m_pChild, &f->m_Combined);
    }
}

// Computes a container's skinned positions from the mesh's unchanged source positions, so repeated
// calls do not build up error. Returns false, and the caller draws nothing, if the skin data, mesh
// or output array is missing.
bool CM3DXSkinMesh::TransformBones(M3DXMeshContainer* c) {
    if (!c || !c->m_pSkinInfo || !c->m_pMesh) return false;
    const CM3DXMesh& mesh = *c->m_pMesh;
    // Only what the layout allocated is written: a container without output positions is not skinned.
    if (!mesh.m_pPositions || !c->m_pOutPositions) return false;
    const int n = mesh.m_nVertexCount;
    // Each bone adds its share to the output, so the sums of the last frame must be cleared first.
    std::memset(static_cast<void*>(c->m_pOutPositions), 0, sizeof(GLTvec3D) * n);
    if (c->m_pOutNormals) std::memset(static_cast<void*>(c->m_pOutNormals), 0, sizeof(GLTvec3D) * n);
    M3DXSkinInfomation& info = *c->m_pSkinInfo;
    for (int b = 0; b < info.m_nBoneCount; ++b) {
        M3DXSkinInfomation::Bone& bone = info.m_pBones[b];
        if (!bone.pCombined) continue;
        M3DXMatrix_GetProduct(bone.pCombined, &bone.Offset, &bone.Skin);  // offset first
        const GLTmatrix g(bone.Skin);
        for (int w = 0; w < bone.nWeightCount; ++w) {
            const int v = bone.pWeights[w].nVertex;
            if (v >= n) continue;
            // Example: a weight of 512 becomes 32768, so that bone contributes half of its
            // transformed position.
            const int32_t s = int32_t(bone.pWeights[w].nWeight) << 6;  // 1024 -> 1.0 in 16.16
            GLTvec3D p;
            g.Mul(mesh.m_pPositions[v], p);
            GLTvec3D& out = c->m_pOutPositions[v];
            out.x = WrapAdd(out.x, GLTMul(p.x, s));
            out.y = WrapAdd(out.y, GLTMul(p.y, s));
            out.z = WrapAdd(out.z, GLTMul(p.z, s));
        }
    }
    if (c->m_pOutTexCoords && mesh.m_pTexCoords)
        std::memcpy(c->m_pOutTexCoords, mesh.m_pTexCoords, sizeof(int32_t) * 2 * n);
    return true;
}

// m_bSkinned is set by the controller setup, not by Load.
void CM3DXSkinMesh::DrawSkinOrKeyFrame(CM3DTexture2* texture, _M3DMATERIAL* material) {
    if (m_bSkinned)
        DrawSkin(texture, material);
    else
        DrawKeyFrame(texture, material);
}

void CM3DXSkinMesh::DrawSkinFrames(M3DXFrame* frame) {
    // A frame's meshes, then its siblings' subtrees, then its children: all meshes of a sibling row
    // first, then the rows below in reverse order.
    std::vector<M3DXFrame*> row;
    for (M3DXFrame* f = frame; f; f = f->m_pSibling) {
        row.push_back(f);
        for (M3DXMeshContainer* c = f->m_pContainers; c; c = c->m_pNext)
            if (c->m_pSkinInfo && TransformBones(c))
                c->m_pMesh->Draw(m_pTexture, c->m_pOutPositions, c->m_pOutTexCoords, c->m_pOutNormals);
    }
    // For siblings A and B the order is A's meshes, B's meshes, B's children, then A's children.
    for (auto it = row.rbegin(); it != row.rend(); ++it) DrawSkinFrames((*it)->m_pChild);
}

void CM3DXSkinMesh::DrawSkin(CM3DTexture2* texture, _M3DMATERIAL* material) {
    m_pTexture = texture;
    m_pMaterial = material;
    CM3DDevice2& dev = Device(m_pDevice);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // The combined matrices start from identity and stay relative to the model. The view and model
    // placement already on the OpenGL stack is applied when the skinned vertices are drawn.
    MtxFx44 id;
    M3DXMatrix_LoadIdentity(&id);
    // Must come before the drawing walk, which skins with the matrices computed here.
    UpdateFrameMatrix(m_pRoot, &id);
    DrawSkinFrames(m_pRoot);
    // The attachments as the rigid walk draws them, placed at their frame's skinned world matrix.
    if (m_pPatchFrame && m_pPatchMesh) {
        dev.PushAndMultWorldMatrix(&m_PatchWorld);
        dev.SetRenderState(M3DRS_CULLMODE, 0);
        DrawPatchAttachment(false);
        dev.PopMatrix();
    } else if (m_pCardFrame && m_pCardList) {
        // The card is drawn only when no patch is; the rigid walk can draw both.
        dev.PushAndMultWorldMatrix(&m_CardWorld);
        DrawCardAttachment();
        dev.PopMatrix();
    }
    // glPopMatrix acts on the current matrix mode, so the modelview stack is selected again to
    // match the push above.
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

// Expects the frame's matrix on the stack already. The optional turn is pushed after the patch
// transform, so it acts on the mesh first, about the patch's own origin.
void CM3DXSkinMesh::DrawPatchAttachment(bool twice) {
    CM3DDevice2& dev = Device(m_pDevice);
    dev.PushAndMultWorldMatrix(&m_PatchTransform);
    if (m_bPatchRotate) dev.PushAndRotateX(-m_nPatchAngle);
    m_pPatchMesh->DrawDisplayListWithTexture(m_pTexture, m_pMaterial);
    dev.SetRenderState(M3DRS_CULLMODE, 0);
    // The rigid walk asks for this second pass, drawn after the cull mode is set to 0, while its
    // first pass uses the mode then in force. DrawSkin sets the mode beforehand and needs one
    // pass.
    if (twice) m_pPatchMesh->DrawDisplayListWithTexture(m_pTexture, m_pMaterial);
    // The pop count must match the pushes: one for the transform and one more if the turn was
    // pushed.
    dev.PopMatrix(m_bPatchRotate ? 2 : 1);
}

void CM3DXSkinMesh::DrawCardAttachment() {
    CM3DDevice2& dev = Device(m_pDevice);
    dev.PushAndMultWorldMatrix(&m_CardTransform);
    CardColour(m_nCardVariant);
    // Pushed last, so the enlargement acts on the card before m_CardTransform places it.
    dev.PushAndScale(M3DXVector3(kCardScale, kCardScale, kCardScale));
    dev.DrawDisplayList(m_pCardList);
    dev.PopMatrix(2);
    // The current colour would otherwise tint whatever is drawn next.
    WhiteColour();
}

// Each frame pushes its local matrix and keeps it for its children. With patchOnly the meshes are
// left out, but the matrices are still pushed so that the attachments land in the right place.
void CM3DXSkinMesh::DrawKeyFrameFrames(M3DXFrame* frame, bool patchOnly) {
    CM3DDevice2& dev = Device(m_pDevice);
    for (M3DXFrame* f = frame; f; f = f->m_pSibling) {
        dev.PushAndMultWorldMatrix(&f->m_Local);
        const bool meshes = f->m_pContainers != nullptr;
        if (meshes) {
            // The mesh transform is for this frame's mesh and attachments only; it is popped
            // before the children are drawn, so they do not inherit it.
            dev.PushAndMultWorldMatrix(&f->m_MeshTransform);
            CM3DXMesh* mesh = f->m_pContainers->m_pMesh;
            if (mesh && !patchOnly) {
                // Without an override texture the materials use their own, with blending off.
                if (m_pTexture)
                    mesh->DrawDisplayListWithTexture(m_pTexture, m_pMaterial);
                else
                    mesh->DrawDisplayList();
            }
        }
        if (f == m_pPatchFrame && m_pPatchMesh) DrawPatchAttachment(true);
        if (f == m_pCardFrame && m_pCardList) DrawCardAttachment();
        if (meshes) dev.PopMatrix();
        DrawKeyFrameFrames(f->m_pChild, patchOnly);
        dev.PopMatrix();
    }
}

// The texture and material are stored in members because the recursive walk and the attachments
// read them from there.
void CM3DXSkinMesh::DrawRigid(CM3DTexture2* texture, _M3DMATERIAL* material, bool patchOnly) {
    m_pTexture = texture;
    m_pMaterial = material;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    DrawKeyFrameFrames(m_pRoot, patchOnly);
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void CM3DXSkinMesh::DrawKeyFrame(CM3DTexture2* texture, _M3DMATERIAL* material) { DrawRigid(texture, material, false); }

void CM3DXSkinMesh::DrawKeyFramePatch(CM3DTexture2* texture, _M3DMATERIAL* material) {
    DrawRigid(texture, material, true);
}

// Adds to info without clearing it, so the caller must start from zero. It counts the first
// container's mesh of each frame, the same one CacheFrames copies, so the totals are the sizes the
// cache needs.
void CM3DXSkinMesh::GetKeyFrameInfo(M3DXFrame* frame, M3DXKeyFrameInfo* info) const {
    if (!info) return;
    for (M3DXFrame* f = frame; f; f = f->m_pSibling) {
        if (f->m_pContainers && f->m_pContainers->m_pMesh) {
            const CM3DXMesh* m = f->m_pContainers->m_pMesh;
            info->nVertexCount += m->m_nVertexCount;
            info->nIndexCount += m->m_nIndexCount;
            info->nHeaderValue += m->m_nHeaderValue;
        }
        GetKeyFrameInfo(f->m_pChild, info);
    }
}

// Entry 0 is the base, so at most kStackDepth - 1 pushes fit. On false nothing has changed, and
// the caller must not pop.
bool CM3DXSkinMesh::PushStack(const MtxFx44& m) {
    if (m_nStackDepth + 1 >= kStackDepth) return false;
    m_Stack[m_nStackDepth + 1] = m_Stack[m_nStackDepth] * GLTmatrix(m);
    ++m_nStackDepth;
    return true;
}

void CM3DXSkinMesh::PopStack() {
    if (m_nStackDepth > 0) --m_nStackDepth;
}

// Appends each mesh's transformed vertices and its indices to the slot's single mesh. vertices and
// indices are running totals passed by reference through the recursion, so each mesh starts where
// the last one ended.
void CM3DXSkinMesh::CacheFrames(M3DXFrame* frame, CacheSlot& slot, GLTvec3D* positions, int& vertices, int& indices) {
    CM3DXMesh& cache = *slot.pMesh;
    for (M3DXFrame* f = frame; f; f = f->m_pSibling) {
        // The results are kept so that each pop matches a push that took place. Where the stack is
        // full, the frame is drawn with the matrix of the level above.
        const bool local = PushStack(f->m_Local);
        const bool placed = PushStack(f->m_MeshTransform);
        const CM3DXMesh* m = f->m_pContainers ? f->m_pContainers->m_pMesh : nullptr;
        // A mesh that would run past the cache's vertex or index count is skipped whole, which
        // keeps the writes below within the arrays.
        if (m && m->m_pPositions && vertices + m->m_nVertexCount <= cache.m_nVertexCount &&
            indices + m->m_nIndexCount <= cache.m_nIndexCount) {
            const GLTmatrix& top = m_Stack[m_nStackDepth];
            for (int v = 0; v < m->m_nVertexCount; ++v) {
                top.Mul(m->m_pPositions[v], positions[vertices + v]);
                if (cache.m_pTexCoords && m->m_pTexCoords) {
                    cache.m_pTexCoords[2 * (vertices + v)] = m->m_pTexCoords[2 * v];
                    cache.m_pTexCoords[2 * (vertices + v) + 1] = m->m_pTexCoords[2 * v + 1];
                }
            }
            // Indices move by the number of vertices already stored: for a mesh starting at vertex
            // 100, index 3 becomes 103.
            if (cache.m_pIndices && m->m_pIndices)
                for (int i = 0; i < m->m_nIndexCount; ++i)
                    cache.m_pIndices[indices + i] = static_cast<uint16_t>(m->m_pIndices[i] + vertices);
            vertices += m->m_nVertexCount;
            indices += m->m_nIndexCount;
        }
        // As in the rigid drawing, the mesh transform is removed before the children and the local
        // matrix after them.
        if (placed) PopStack();
        CacheFrames(f->m_pChild, slot, positions, vertices, indices);
        if (local) PopStack();
    }
}

// Bakes the pose that the frames' local matrices hold at this moment, so the caller must bring the
// animation to key first. A key already in the slot is left as it is, and nothing happens without
// a hierarchy.
void CM3DXSkinMesh::CacheKeyFrame(int index, int key) {
    if (index < 0 || index >= kCacheSlots || !m_pRoot) return;
    CacheSlot& slot = m_Cache[index];
    // tail points at the link to fill, so the first pose and later ones are appended in the same
    // way, and the search for a duplicate ends at the right place.
    Pose** tail = &slot.pPoses;
    for (; *tail; tail = &(*tail)->pNext)
        if ((*tail)->nKey == key) return;

    M3DXKeyFrameInfo info = {0, 0, 0};
    GetKeyFrameInfo(m_pRoot, &info);
    // Indices are 16-bit.
    if (info.nVertexCount <= 0 || info.nVertexCount > 65536) return;
    GLTvec3D* positions;
    // The first pose creates the slot's mesh and takes over the position array that Initialize
    // allocated.
    if (!slot.pMesh) {
        slot.pMesh = new CM3DXMesh();
        slot.pMesh->Initialize(1, M3DFVF_XYZ_NORMAL_TEX1, info.nVertexCount, info.nHeaderValue, info.nIndexCount,
                               m_pDevice, m_pTexture);
        positions = slot.pMesh->m_pPositions;
    } else {
        // Later poses own only their positions; coordinates and indices are the slot's.
        positions = new GLTvec3D[info.nVertexCount];
        // The mesh points at the newest pose; DrawCachedKeyFrame sets the pointer again for the
        // pose it draws.
        slot.pMesh->m_pPositions = positions;
    }
    *tail = new Pose{key, positions, nullptr};

    // The stack starts from identity, so cached positions are relative to the model and the
    // caller's matrices place them when drawn.
    m_nStackDepth = 0;
    m_Stack[0].SetIdentity();
    int vertices = 0, indices = 0;
    CacheFrames(m_pRoot, slot, positions, vertices, indices);

    slot.Record[0] = M3DPT_TRIANGLELIST;
    // The count of indices really written is used, so a skipped mesh leaves no unused entries in
    // the drawn range.
    slot.Record[1] = indices;
    CM3DXMesh& cache = *slot.pMesh;
    // All baked meshes become one material with one record. The record lives inside the slot, not
    // on the heap, so the mesh must not delete it.
    cache.m_pRecords[0] = slot.Record;
    cache.m_Materials[0].pTexture = nullptr;
    cache.m_Materials[0].nData[_M3DMATERIAL::FIRST_INDEX] = 0;
    cache.m_Materials[0].nData[_M3DMATERIAL::INDEX_COUNT] = indices;
    cache.m_Materials[0].nData[_M3DMATERIAL::RECORD_COUNT] = 1;
}

int CM3DXSkinMesh::GetCachedPoseCount(int index) const {
    if (index < 0 || index >= kCacheSlots) return 0;
    int n = 0;
    for (const Pose* p = m_Cache[index].pPoses; p; p = p->pNext) ++n;
    return n;
}

// Draws the cached pose nearest to time, without blending between keys. A slot without a mesh
// draws nothing.
void CM3DXSkinMesh::DrawCachedKeyFrame(int index, int time, CM3DTexture2* texture) {
    if (index < 0 || index >= kCacheSlots || !m_Cache[index].pMesh) return;
    CacheSlot& slot = m_Cache[index];
    // Rounds to the nearest multiple of 1024, halves upwards: 1500 gives 1024 and 1536 gives 2048.
    // Poses must be cached under such keys to be found.
    const int t = (time + 512) & ~1023;
    const Pose* hit = nullptr;
    for (const Pose* p = slot.pPoses; p && !hit; p = p->pNext)
        if (p->nKey == t) hit = p;
    if (!hit) {
        // Past the last cached key the last pose holds.
        const int last = (GetCachedPoseCount(index) - 1) * 1024;
        // The last key is worked out from the pose count, which relies on keys 0, 1024, 2048 and
        // so on without gaps. With 4 poses it is 3072, so time 5000, rounded to 5120, shows pose
        // 3072. A key missing below the last one draws nothing.
        if (last < t)
            for (const Pose* p = slot.pPoses; p && !hit; p = p->pNext)
                if (p->nKey == last) hit = p;
    }
    if (!hit) return;
    // All poses of a slot share one mesh, so choosing a pose is just a change of its position
    // pointer; the pose still owns the array.
    slot.pMesh->m_pPositions = hit->pPositions;
    slot.pMesh->DrawDisplayListWithTexture(texture, nullptr);
}

// Finds the frame and sets one of two fixed placements. It also clears the patch mesh, so
// SetupPatchMesh has to be called afterwards. Returns 1 if the frame was found, and 0 otherwise,
// though the transform is set either way.
int CM3DXSkinMesh::SetupPatch(const char* frameName, int mode) {
    m_pPatchFrame = frameName ? M3DXFrameFind(m_pRoot, frameName) : nullptr;
    m_pPatchMesh = nullptr;
    if (mode != 0) {
        // With 65536 units to a turn, this is a quarter turn backwards about Z; the other mode
        // makes a half turn about Y.
        M3DXMatrix_DefRotateZ(-16384, &m_PatchTransform);
        // The translation is written after the rotation has filled the matrix, and acts after it,
        // so the offset itself is not turned.
        SetTranslationRow(m_PatchTransform, 15, 0, 5);
    } else {
        M3DXMatrix_DefRotateY(32768, &m_PatchTransform);
        SetTranslationRow(m_PatchTransform, 0, 220, -10);
    }
    return m_pPatchFrame ? 1 : 0;
}

void CM3DXSkinMesh::SetupPatchMesh(CM3DXMesh* mesh, int fixed) {
    m_pPatchMesh = mesh;
    m_bPatchFixed = fixed;
}

// A patch marked fixed refuses the turn. The mark is read here and not when drawing, so
// SetupPatchMesh must come first. The angle is stored in either case.
void CM3DXSkinMesh::EnablePatchRotate(int on, int angle) {
    m_nPatchAngle = angle;
    m_bPatchRotate = m_bPatchFixed ? 0 : on;
}

// Builds the card's placement in steps, each acting after the ones before: a turn of about 49
// degrees about Y, a scale of 450/4096 or about 0.11, a shift, and a turn of -45 degrees about Z.
// The order matters: the shift is not scaled, but the last turn swings it round.
int CM3DXSkinMesh::SetupPatch_Card(const char* frameName, int) {
    m_pCardFrame = frameName ? M3DXFrameFind(m_pRoot, frameName) : nullptr;
    MtxFx44 step;
    M3DXMatrix_DefRotateY(9000, &m_CardTransform);
    M3DXMatrix_DefScale(450, &step);
    Then(m_CardTransform, step);
    M3DXMatrix_DefTranslate(0, 32, -8, &step);
    Then(m_CardTransform, step);
    M3DXMatrix_DefRotateZ(-8192, &step);
    Then(m_CardTransform, step);
    return m_pCardFrame ? 1 : 0;
}

// The list is not owned and must outlive its use here; passing null stops the card from being
// drawn.
void CM3DXSkinMesh::SetupPatchDP_Card(CM3DXDisplayList* list, int variant) {
    m_pCardList = list;
    m_nCardVariant = variant;
}
