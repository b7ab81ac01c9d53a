// Skinned meshes built from arbitrary bytes: the bytes choose a hierarchy (frames, their places, one
// weighted mesh of any vertex layout with bones that may name no frame and weights of any size, or
// rigid meshes on the frames) and an animation of arbitrary matrices, written with the M3DF writer.
// Whatever they choose, posing, skinning and caching poses stay inside their arrays.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "M3dfWriter.h"
#include "m3d/M3DXAnimationController.h"
#include "m3d/M3DXAnimationSet.h"
#include "m3d/M3DXFrame.h"
#include "m3d/M3DXLoader.h"
#include "m3d/M3DXMatrix.h"
#include "m3d/M3DXMeshContainer.h"
#include "m3d/M3DXSkinMesh.h"
#include "system/MemoryStream.h"

using namespace kvtools;

namespace {

// A cursor over the input that answers 0 once the bytes run out, so even an empty input yields a
// complete model and the same input gives the same one.
struct Bytes {
    const uint8_t* p;
    size_t n;
    uint8_t U8() { return n ? (--n, *p++) : 0; }
    int16_t I16() { return static_cast<int16_t>(U8() | U8() << 8); }
};

// Entries mix layouts with and without normals, colours, texture coordinates and even a position.
// The picker takes a byte modulo 7, which must follow the length of this list.
const int kFlags[] = {M3DFVF_XYZ_TEX1,
                      M3DFVF_XYZ_NORMAL_TEX1,
                      M3DFVF_XYZ_DIFFUSE_TEX1,
                      M3DFVF_XYZ_NORMAL_DIFFUSE_TEX1,
                      M3DFVF_POSITION,
                      M3DFVF_POSITION | M3DFVF_NORMAL,
                      M3DFVF_TEX1};

M3dfMesh Mesh(Bytes& b, int flags, int vertices) {
    M3dfMesh m;
    m.flags = flags;
    m.materials.resize(1);
    for (int v = 0; v < vertices; ++v) {
        M3dfVertex x;
        x.x = b.I16(), x.y = b.I16(), x.z = b.I16(), x.u = b.U8() << 4, x.v = b.U8() << 4;
        m.vertices.push_back(x);
    }
    // Indices come in whole triangles, 0 to 21 of them: a byte of 10 gives 10 % 8 = 2 triangles,
    // so 6 indices. A mesh without vertices can still have indices, all 0, which also avoids a
    // modulo by zero.
    const int indices = 3 * (b.U8() % 8);
    for (int i = 0; i < indices; ++i) m.indices.push_back(static_cast<uint16_t>(vertices ? b.U8() % vertices : 0));
    m.materials[0].records = {{4, indices}};
    return m;
}

// Frame matrices are updated from the root before the containers' bones are transformed. The walk
// uses its own stack and drops null siblings and children when they are popped.
void Pose(CM3DXSkinMesh& mesh, int time) {
    MtxFx44 id;
    M3DXMatrix_LoadIdentity(&id);
    mesh.UpdateFrameMatrix(mesh.m_pRoot, &id);
    std::vector<M3DXFrame*> todo{mesh.m_pRoot};
    while (!todo.empty()) {
        M3DXFrame* f = todo.back();
        todo.pop_back();
        if (!f) continue;
        for (M3DXMeshContainer* c = f->m_pContainers; c; c = c->m_pNext) CM3DXSkinMesh::TransformBones(c);
        todo.push_back(f->m_pSibling);
        todo.push_back(f->m_pChild);
    }
    // The first argument stays within 0 to 63 even for negative times, and the second rounds down
    // to a multiple of 1024, the spacing of the animation's keys. A time of 5000 gives 8 and 4096;
    // -4 gives 60 and -1024.
    mesh.CacheKeyFrame(time & 63, time & ~1023);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bytes b{data, size};
    const int frames = 1 + b.U8() % 8;
    const bool rigid = b.U8() & 1;
    const int flags = kFlags[b.U8() % 7];
    std::vector<M3dfFrame> all(frames);
    std::vector<int> parent(frames, -1);
    for (int i = 0; i < frames; ++i) {
        all[i].name = "F" + std::to_string(i);
        all[i].local = M3dfTranslation(b.I16(), b.I16(), b.I16());
        // A parent has a lower number than its child, so there are no cycles and frame 0 is the
        // root. For frame 3, a byte of 7 picks parent 7 % 3 = 1.
        parent[i] = i ? b.U8() % i : -1;
        if (rigid) all[i].meshes.push_back(Mesh(b, flags, b.U8() % 12));
    }
    if (!rigid) {
        M3dfMesh m = Mesh(b, flags, b.U8() % 24);
        const int bones = b.U8() % 6;
        for (int k = 0; k < bones; ++k) {
            M3dfBone bone;
            bone.name = "F" + std::to_string(b.U8() % (frames + 1));  // F<frames> names no frame
            bone.offset = M3dfTranslation(b.I16(), b.I16(), b.I16());
            const int weights = b.U8() % 8;
            // The vertex number may lie up to two past the end: with 10 vertices it runs from 0 to
            // 11, and 10 and 11 name none.
            for (int w = 0; w < weights; ++w)
                bone.weights.emplace_back(static_cast<uint16_t>(b.U8() % (m.vertices.size() + 2)),
                                          static_cast<uint16_t>(b.I16()));
            m.bones.push_back(bone);
        }
        all[0].meshes.push_back(m);
    }
    // Children are moved into their parents from the last frame back, so every frame lands once.
    for (int i = frames - 1; i > 0; --i) all[parent[i]].children.insert(all[parent[i]].children.begin(), all[i]);
    // Children were inserted as copies, so the root alone now carries the whole tree. Working
    // upwards from frame 1 would have copied frames before their own children arrived.
    std::vector<uint8_t> file = M3dfHierarchyFile(M3dfFileInfo(), {all[0]});

    M3dfAnimationSet set;
    set.name = "A";
    // Up to one track more than there are frames: with 3 frames, a fourth track is called F3 and
    // matches none.
    const int tracks = b.U8() % (frames + 2);
    for (int t = 0; t < tracks; ++t) {
        M3dfTrack track;
        track.frame = "F" + std::to_string(t);
        const int keys = b.U8() % 5;
        for (int k = 0; k < keys; ++k) {
            M3dfMatrixKey key;
            for (auto& v : key.m) v = b.I16();
            key.time = k * 1024;
            track.matrixKeys.push_back(key);
        }
        set.tracks.push_back(track);
    }
    std::vector<uint8_t> anim = M3dfAnimationFile(M3dfFileInfo(), {set});

    CM3DXSkinMesh mesh;
    CMemoryStream hs(file.data(), static_cast<int>(file.size()));
    if (M3DXLoadMeshHierarchyFromStream(hs, nullptr, nullptr, &mesh.m_pRoot, &mesh.m_Center, &mesh.m_nModelValue) != 0)
        return 0;
    mesh.SetupBoneMatrixPointers(mesh.m_pRoot);
    CMemoryStream as(anim.data(), static_cast<int>(anim.size()));
    CM3DXAnimationSet** sets = nullptr;
    int count = 0;
    if (M3DXLoadAnimationSetFromStream(as, "A.anim", &sets, &count) != 0) return 0;
    CM3DXAnimationController controller;
    for (int i = 0; i < count; ++i) controller.RegisterAnimationSet(sets[i]);
    // This frees just the array of pointers; the sets registered above are still used through the
    // controller.
    delete[] sets;
    for (int slot = 0; slot < 4; ++slot) mesh.SetupAnimationControllers(&controller);
    for (int k = 0; k < 3; ++k) {
        // Times run from -131072 to 131068, far outside the keys, which end at 3072 at the latest.
        const int time = b.I16() * 4;
        if (controller.GetAnimationSet(0)) controller.GetAnimationSet(0)->SetTime(time);
        Pose(mesh, time);
    }
    // F1 exists from two frames up and F2 from three, so smaller hierarchies try a patch on a
    // missing name.
    mesh.SetupPatch("F1", b.U8() & 1);
    mesh.SetupPatch_Card("F2", 0);
    controller.ResetMappedFrame();
    return 0;
}
