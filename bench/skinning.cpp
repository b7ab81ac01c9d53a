// The per-frame cost of 23 animated players (22 footballers and the referee): posing a set, CPU
// skinning of a footballer-sized model (20 bones, 17 boxes, 408 vertices), drawing it skinned, and
// drawing the rigid model's cached poses instead, on the headless surface.
#include <GLES/gl.h>
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "M3dfWriter.h"
#include "host/Host.h"
#include "m3d/M3DDevice2.h"
#include "m3d/M3DXAnimationController.h"
#include "m3d/M3DXAnimationSet.h"
#include "m3d/M3DXFrame.h"
#include "m3d/M3DXLoader.h"
#include "m3d/M3DXMatrix.h"
#include "m3d/M3DXMeshContainer.h"
#include "m3d/M3DXSkinMesh.h"

using namespace kvtools;

namespace {

const int kPlayers = 23;

// A biped-sized skeleton: parent, joint offset and one box per bone (none on the root and clavicles).
struct BoneDef {
    // The offset x, y, z runs from the parent's joint to this one, and w, h, d is the size of the
    // box. A width of 0 marks a bone without a box. The root has parent -1, and a parent stands
    // before its children in the table. The root must stay without a box, since SkinnedFile uses
    // the parent of a boxed bone as an index.
    int parent, x, y, z, w, h, d;
};
// clang-format off
const BoneDef kBones[20] = {
    {-1, 0, 100, 0, 0, 0, 0}, {0, 0, 0, 0, 30, 16, 18},  {1, 0, 6, 0, 28, 30, 16},   {2, 0, 30, 0, 32, 44, 18},
    {3, 0, 44, 0, 8, 9, 8},   {4, 0, 8, 0, 18, 26, 19},  {4, -6, -6, 0, 0, 0, 0},    {6, -14, 0, 0, 10, 34, 10},
    {7, 0, -32, 0, 8, 30, 8}, {8, 0, -30, 0, 8, 12, 6},  {4, 6, -6, 0, 0, 0, 0},     {10, 14, 0, 0, 10, 34, 10},
    {11, 0, -32, 0, 8, 30, 8}, {12, 0, -30, 0, 8, 12, 6}, {1, -9, -4, 0, 14, 46, 14}, {14, 0, -46, 0, 12, 40, 12},
    {15, 0, -42, 0, 10, 10, 22}, {1, 9, -4, 0, 14, 46, 14}, {17, 0, -46, 0, 12, 40, 12}, {18, 0, -42, 0, 10, 10, 22},
};
// clang-format on

std::string BoneName(int b) { return "Bip01_" + std::to_string(b); }

// The joint's place in the model at rest, summed from the bone up to the root. Plain sums are
// enough because the rest pose has no rotations: bone 3 gets y = 30 + 6 + 0 + 100 = 136.
void World(int b, int out[3]) {
    out[0] = out[1] = out[2] = 0;
    for (int i = b; i >= 0; i = kBones[i].parent) out[0] += kBones[i].x, out[1] += kBones[i].y, out[2] += kBones[i].z;
}

// A box hanging below the joint, moved by `at`: 24 vertices, 36 indices.
void AddBox(M3dfMesh& m, const BoneDef& b, const int at[3]) {
    // Indices count from the vertices already there, so SkinnedFile can gather all its boxes in
    // one mesh.
    const uint16_t first = static_cast<uint16_t>(m.vertices.size());
    for (int f = 0; f < 6; ++f) {
        for (int c = 0; c < 4; ++c) {
            int sign[3];
            // f / 2 picks the axis the face looks along and f % 2 its side. The corners then go
            // round the face as (-,-), (+,-), (+,+), (-,+), which lets 0,1,2 and 0,2,3 split it
            // into two triangles.
            sign[f / 2] = f % 2 ? -1 : 1;
            sign[(f / 2 + 1) % 3] = (c == 1 || c == 2) ? 1 : -1;
            sign[(f / 2 + 2) % 3] = c >= 2 ? 1 : -1;
            const int sx = sign[0], sy = sign[1], sz = sign[2];
            M3dfVertex v;
            // The top lies exactly at the joint's height, which SkinnedFile relies on to find the
            // top vertices. Halves are cut toward zero, so a depth of 19 reaches from -9 to 9.
            v.x = at[0] + sx * b.w / 2, v.y = at[1] + (sy > 0 ? 0 : -b.h), v.z = at[2] + sz * b.d / 2;
            v.u = static_cast<uint16_t>(c * 256), v.v = static_cast<uint16_t>(f * 160);
            m.vertices.push_back(v);
        }
        for (int i : {0, 1, 2, 0, 2, 3}) m.indices.push_back(static_cast<uint16_t>(first + 4 * f + i));
    }
}

// Builds bone b and, by recursion, everything below it. With rigid set, each boxed bone carries
// its own mesh, placed about the origin because the frame's translation moves it to the joint.
// Otherwise the result is a bare skeleton for the skinned mesh to follow.
M3dfFrame Frame(int b, bool rigid) {
    M3dfFrame f;
    f.name = BoneName(b);
    f.local = M3dfTranslation(kBones[b].x, kBones[b].y, kBones[b].z);
    if (rigid && kBones[b].w) {
        M3dfMesh m;
        m.materials.resize(1);
        const int zero[3] = {0, 0, 0};
        AddBox(m, kBones[b], zero);
        m.materials[0].records = {{4, static_cast<int32_t>(m.indices.size())}};
        f.meshes.push_back(m);
    }
    for (int c = 0; c < 20; ++c)
        if (kBones[c].parent == b) f.children.push_back(Frame(c, rigid));
    return f;
}

// One mesh holds all the boxes at their rest places in the model, and each bone lists the vertices
// it moves. The bone's offset is the negated rest position, which brings a vertex from model space
// to the bone's own space before the bone's pose is applied.
std::vector<uint8_t> SkinnedFile() {
    M3dfMesh m;
    m.materials.resize(1);
    m.bones.resize(20);
    for (int b = 0; b < 20; ++b) {
        int w[3];
        World(b, w);
        m.bones[b].name = BoneName(b);
        m.bones[b].offset = M3dfTranslation(-w[0], -w[1], -w[2]);
        if (!kBones[b].w) continue;
        const uint16_t first = static_cast<uint16_t>(m.vertices.size());
        AddBox(m, kBones[b], w);
        for (uint16_t v = first; v < m.vertices.size(); ++v) {
            // The top of each box bends with the parent.
            const bool top = m.vertices[v].y == w[1];
            // The weights of a vertex must add up to 1024: 640 + 384 for a top vertex, 1024 alone
            // for a bottom one. Half of a box's 24 vertices are top ones.
            m.bones[b].weights.emplace_back(v, top ? 640 : 1024);
            if (top) m.bones[kBones[b].parent].weights.emplace_back(v, 384);
        }
    }
    // The record needs the final index count, so it is written after the last box.
    m.materials[0].records = {{4, static_cast<int32_t>(m.indices.size())}};
    // The mesh hangs on a frame of its own beside the skeleton; BM_SkinPlayers finds it by this
    // name.
    M3dfFrame skin;
    skin.name = "Skin";
    skin.meshes.push_back(m);
    return M3dfHierarchyFile(M3dfFileInfo(), {Frame(0, false), skin});
}

// 16 keys of every limb swinging about x.
std::vector<uint8_t> RunFile() {
    M3dfAnimationSet set;
    set.name = "Run";
    for (int b = 0; b < 20; ++b) {
        M3dfTrack t;
        t.frame = BoneName(b);
        for (int k = 0; k < 16; ++k) {
            MtxFx44 r;
            // The mask keeps the angle within 0 to 8191, so the keys alternate between two angles.
            // Bone 1 has 977 at key 0, 5073 at key 1 and 977 again at key 2.
            M3DXMatrix_DefRotateX((b * 977 + k * 4096) & 0x1FFF, &r);
            M3dfMatrixKey key;
            // The first nine entries are the rotation, row by row; the last three repeat the joint
            // offset that Frame gives the bone.
            for (int i = 0; i < 9; ++i) key.m[i] = static_cast<int16_t>(r.m[i / 3][i % 3]);
            key.m[9] = static_cast<int16_t>(kBones[b].x), key.m[10] = static_cast<int16_t>(kBones[b].y);
            key.m[11] = static_cast<int16_t>(kBones[b].z);
            key.time = k * 1024;
            t.matrixKeys.push_back(key);
        }
        set.tracks.push_back(t);
    }
    return M3dfAnimationFile(M3dfFileInfo(), {set});
}

// A file that cannot be opened is passed over here; the load in Scene then reports the failure
// through ok.
void Put(const std::string& dir, const char* name, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen((dir + "/" + name).c_str(), "wb");
    if (!f) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// The skinned and the rigid model bound to one run; the rigid one has its 16 poses cached.
struct Scene {
    // Members are destroyed in reverse order, so the device outlives the two models loaded with
    // it.
    CM3DDevice2 device{nullptr};
    CM3DXAnimationController anim;
    CM3DXSkinMesh skinned, rigid;
    bool ok = false;
    Scene() {
        char dir[] = "/tmp/kvbench-skin-XXXXXX";
        if (!mkdtemp(dir)) return;
        Put(dir, "Skinned.smesh", SkinnedFile());
        Put(dir, "Rigid.smesh", RigidFile());
        Put(dir, "Run.anim", RunFile());
        host::GetConfig().resDir = dir;
        // The animation loads first because both models are then bound to it. The chain stops at
        // the first failure.
        ok = anim.Load("Run.anim", 1) && skinned.Load("Skinned.smesh", &device, nullptr, 0) == 0 &&
             rigid.Load("Rigid.smesh", &device, nullptr, 0) == 0 && skinned.SetupAnimationControllers(&anim) == 0 &&
             rigid.SetupAnimationControllers(&anim) == 0;
        // Each pose is set before it is cached, under the time of its key, 0 to 15360.
        for (int k = 0; ok && k < 16; ++k) {
            anim.GetAnimationSet(0)->SetTime(k * 1024);
            rigid.CacheKeyFrame(2, k * 1024);
        }
        // The folder can go only now, after all three files have been loaded.
        const std::string rm = std::string("rm -rf '") + dir + "'";
        if (std::system(rm.c_str()) != 0) ok = false;
    }
    static std::vector<uint8_t> RigidFile() { return M3dfHierarchyFile(M3dfFileInfo(), {Frame(0, true)}); }
    // Player i's time in this frame.
    static int Time(int i, int frame) { return (i * 1700 + frame * 683) % (15 * 1024); }
};

// Built on first use and shared by the three benchmarks, so loading and caching stay outside their
// timed loops.
Scene& GetScene() {
    static Scene s;
    return s;
}

void BM_SkinPlayers(benchmark::State& state) {
    Scene& s = GetScene();
    if (!s.ok) return state.SkipWithError("no scene");
    // Only valid once ok has been checked, as the frame comes from the loaded file.
    M3DXMeshContainer* c = M3DXFrameFind(s.skinned.m_pRoot, "Skin")->m_pContainers;
    MtxFx44 id;
    M3DXMatrix_LoadIdentity(&id);
    int frame = 0;
    for (auto _ : state) {
        for (int i = 0; i < kPlayers; ++i) {
            // Players are 1700 apart, so they hold different poses, and times wrap at the last
            // key: player 10 in frame 0 gets 17000 - 15360 = 1640.
            s.anim.GetAnimationSet(0)->SetTime(Scene::Time(i, frame));
            // The frame matrices must follow the new time before the vertices are transformed by
            // them. All players share one output buffer, each overwriting the one before.
            s.skinned.UpdateFrameMatrix(s.skinned.m_pRoot, &id);
            CM3DXSkinMesh::TransformBones(c);
        }
        benchmark::DoNotOptimize(c->m_pOutPositions[0]);
        ++frame;
    }
}
BENCHMARK(BM_SkinPlayers);

void Project() {
    glViewport(0, 0, 480, 800);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // glOrthox takes 16.16 fixed point, so 400 * 16 stands for 400 / 4096.
    glOrthox(-400 * 16, 400 * 16, -100 * 16, 300 * 16, -500 * 16, 500 * 16);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
}

void BM_DrawSkinnedPlayers(benchmark::State& state) {
    Scene& s = GetScene();
    if (!host::MakeDrawingSurface() || !s.ok) return state.SkipWithError("no surface or scene");
    int frame = 0;
    for (auto _ : state) {
        Project();
        for (int i = 0; i < kPlayers; ++i) {
            s.anim.GetAnimationSet(0)->SetTime(Scene::Time(i, frame));
            // Rows of eight, 90 apart from x = -320 to 310, and 60 apart in depth; player 22
            // stands at 220, 120.
            s.device.PushAndTranslate(M3DXVector3((i % 8) * 90 - 320, 0, (i / 8) * 60));
            s.skinned.DrawSkin(nullptr, nullptr);
            s.device.PopMatrix();
        }
        // Waits until the drawing is done, so that the rendering is timed and not just the issuing
        // of commands.
        glFinish();
        ++frame;
    }
}
BENCHMARK(BM_DrawSkinnedPlayers);

void BM_DrawCachedPlayers(benchmark::State& state) {
    Scene& s = GetScene();
    if (!host::MakeDrawingSurface() || !s.ok) return state.SkipWithError("no surface or scene");
    int frame = 0;
    for (auto _ : state) {
        Project();
        for (int i = 0; i < kPlayers; ++i) {
            s.device.PushAndTranslate(M3DXVector3((i % 8) * 90 - 320, 0, (i / 8) * 60));
            // No SetTime is needed, since the poses were cached in Scene under the same first
            // argument, 2.
            s.rigid.DrawCachedKeyFrame(2, Scene::Time(i, frame), nullptr);
            s.device.PopMatrix();
        }
        glFinish();
        ++frame;
    }
}
BENCHMARK(BM_DrawCachedPlayers);

}  // namespace
