// Round trips of every M3DF block through the writer, the index conversions, and refusal of malformed
// files (short, unknown, counts above the slots, names of vertices that do not exist).
#include <gtest/gtest.h>
#include <cstring>
#include "M3dfWriter.h"
#include "m3d/M3DTexture2.h"
#include "m3d/M3DTextureManager.h"
#include "m3d/M3DXAnimationSet.h"
#include "m3d/M3DXAnimationSet2.h"
#include "m3d/M3DXFrame.h"
#include "m3d/M3DXKeyFrameInterpolatorSet.h"
#include "m3d/M3DXKeyFrameInterpolator_Matrix.h"
#include "m3d/M3DXLoader.h"
#include "m3d/M3DXMesh.h"
#include "m3d/M3DXMeshContainer.h"
#include "m3d/M3DXPrimitive.h"
#include "m3d/M3DXSkinInfomation.h"
#include "system/MemoryStream.h"

using namespace kvtools;

namespace {

M3dfVertex V(int32_t x, int32_t y, int32_t z, uint16_t u = 0, uint16_t v = 0) {
    M3dfVertex r;
    r.x = x, r.y = y, r.z = z, r.u = u, r.v = v;
    r.nx = 7, r.ny = 8, r.nz = 9, r.colour = 0xAABBCCDD;
    return r;
}

// Builds a mesh with one material whose records are pairs of primitive type and index count.
// Indices start again at 0 for each record and wrap at the vertex count: {5, 4}, {4, 3} over 8
// vertices gives 0 1 2 3 0 1 2. Vertices must not be 0 when a record has indices, since it is the
// divisor.
M3dfMesh Mesh(int flags, std::vector<std::pair<int32_t, int32_t>> records, int vertices) {
    M3dfMesh m;
    m.flags = flags;
    m.headerValue = 77;
    M3dfMaterial mat;
    mat.texture = "Ball.gtx";
    mat.records = std::move(records);
    m.materials.push_back(mat);
    for (int i = 0; i < vertices; ++i) m.vertices.push_back(V(i, -i, 2 * i, 1024, 512));
    // The records are read back from the stored material because the parameter has been moved from
    // by now.
    for (const auto& r : m.materials[0].records)
        for (int i = 0; i < r.second; ++i) m.indices.push_back(static_cast<uint16_t>(i % vertices));
    return m;
}

// The stream reads from a private copy that dies on return, so nothing the tests read from the
// mesh afterwards may point into it.
int Load(const std::vector<uint8_t>& bytes, CM3DXMesh& mesh, CM3DTextureManager* mgr = nullptr) {
    std::vector<uint8_t> copy = bytes;
    CMemoryStream s(copy.data(), static_cast<int>(copy.size()));
    return M3DXLoadMeshFromStream(s, nullptr, mgr, &mesh);
}

std::vector<uint16_t> Indices(const CM3DXMesh& m) {
    return std::vector<uint16_t>(m.m_pIndices, m.m_pIndices + m.m_nIndexCount);
}

TEST(M3dfHeader, VersionAndMagic) {
    m3df::FileHeader h;
    h.version = 2;
    EXPECT_TRUE(M3DXCheckXFileHeader(h));
    h.version = 3;
    EXPECT_FALSE(M3DXCheckXFileHeader(h));
    h.version = 0;
    h.magic[3] = 'X';
    EXPECT_FALSE(M3DXCheckXFileHeader(h));
    // The mesh itself is well formed here, so the refusal has to come from the header check being
    // run by the loader too.
    M3dfFileInfo info;
    info.version = 3;
    CM3DXMesh mesh;
    EXPECT_EQ(Load(M3dfMeshFile(info, Mesh(M3DFVF_XYZ_TEX1, {{4, 3}}, 3)), mesh), M3D_FAIL);
}

TEST(M3dfMesh, EveryVertexLayoutRoundTrips) {
    for (int flags :
         {M3DFVF_XYZ_TEX1, M3DFVF_XYZ_NORMAL_TEX1, M3DFVF_XYZ_DIFFUSE_TEX1, M3DFVF_XYZ_NORMAL_DIFFUSE_TEX1}) {
        M3dfFileInfo info;
        info.modelValue = 42;
        info.centre[0] = 1, info.centre[1] = -2, info.centre[2] = 3;
        CM3DXMesh mesh;
        ASSERT_EQ(Load(M3dfMeshFile(info, Mesh(flags, {{4, 6}}, 6)), mesh), 0) << flags;
        EXPECT_EQ(mesh.m_nModelValue, 42);
        EXPECT_EQ(mesh.m_Center, M3DXVector3(1, -2, 3));
        EXPECT_EQ(mesh.m_nHeaderValue, 77);
        EXPECT_EQ(mesh.m_nVertexCount, 6);
        EXPECT_EQ(mesh.m_nVertexFlags, flags);
        ASSERT_NE(mesh.m_pPositions, nullptr);
        // The last vertex is checked because a wrong stride for a layout shifts it furthest.
        // Vertex 5 is (5, -5, 10) in the file and is stored times 16.
        EXPECT_EQ(mesh.m_pPositions[5], GLTvec3D(5 * 16, -5 * 16, 10 * 16)) << flags;
        ASSERT_NE(mesh.m_pTexCoords, nullptr);
        EXPECT_EQ(mesh.m_pTexCoords[2 * 5], 65536) << flags;  // u = 1024 is 1.0
        EXPECT_EQ(mesh.m_pTexCoords[2 * 5 + 1], 32768) << flags;
        // Normals are not kept on the mesh, even for the two layouts that carry them in the file.
        EXPECT_EQ(mesh.m_pNormals, nullptr);
        EXPECT_STREQ(mesh.m_Materials[0].szTextureName, "Ball.gtx");
        EXPECT_EQ(mesh.m_Materials[0].nData[_M3DMATERIAL::FIRST_INDEX], 0);
        EXPECT_EQ(mesh.m_Materials[0].nData[_M3DMATERIAL::INDEX_COUNT], 6);
    }
}

// Checks how each record type turns into plain triangles. Type 5 is a strip whose second triangle
// 1 2 3 is written 1 3 2 to keep the winding; type 7 splits a quad a b c d into a b c and a c d;
// type 8 takes two new indices for each further quad, so 0 1 2 3 becomes 0 1 3 and 0 3 2. Two
// indices of type 5 are too few for a triangle and give nothing.
TEST(M3dfMesh, IndexConversionsAndMaterialRanges) {
    struct C {
        int type, count;
        std::vector<uint16_t> out;
    };
    const C table[] = {
        {5, 3, {0, 1, 2}},
        {5, 4, {0, 1, 2, 1, 3, 2}},
        {8, 6, {0, 1, 3, 0, 3, 2, 2, 3, 5, 2, 5, 4}},
        {8, 5, {0, 1, 3, 0, 3, 2}},  // an odd tail names no index past the record
        {7, 8, {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}},
        {4, 3, {0, 1, 2}},
        {2, 4, {}},  // line types add nothing to a mesh
        {5, 2, {}},
    };
    for (const auto& c : table) {
        CM3DXMesh mesh;
        ASSERT_EQ(Load(M3dfMeshFile(M3dfFileInfo(), Mesh(M3DFVF_XYZ_TEX1, {{c.type, c.count}}, 8)), mesh), 0) << c.type;
        EXPECT_EQ(Indices(mesh), c.out) << c.type << "/" << c.count;
        // The stored record holds the count after conversion, not the file's: four strip indices
        // become 6.
        EXPECT_EQ(mesh.m_pRecords[0][1], static_cast<int>(c.out.size()));
    }
    // Two materials: the second's range starts after the first's converted indices.
    M3dfMesh m = Mesh(M3DFVF_XYZ_TEX1, {{5, 4}, {4, 3}}, 8);
    M3dfMaterial second;
    second.texture = "Net.gtx";
    second.records = {{7, 4}};
    m.materials.push_back(second);
    // Records consume one shared index list in order, so the second material's indices must follow
    // those Mesh() made for the first.
    for (int i = 0; i < 4; ++i) m.indices.push_back(static_cast<uint16_t>(4 + i));
    CM3DXMesh mesh;
    ASSERT_EQ(Load(M3dfMeshFile(M3dfFileInfo(), m), mesh), 0);
    EXPECT_EQ(mesh.m_nMaterialCount, 2);
    // The first material converts to 6 + 3 = 9 indices, from the strip and the triangle. The
    // second therefore starts at 9 and adds 6 for its quad, which makes 15.
    EXPECT_EQ(mesh.m_Materials[0].nData[_M3DMATERIAL::INDEX_COUNT], 9);
    EXPECT_EQ(mesh.m_Materials[1].nData[_M3DMATERIAL::FIRST_INDEX], 9);
    EXPECT_EQ(mesh.m_Materials[1].nData[_M3DMATERIAL::INDEX_COUNT], 6);
    EXPECT_EQ(mesh.m_nIndexCount, 15);
    EXPECT_EQ(Indices(mesh), (std::vector<uint16_t>{0, 1, 2, 1, 3, 2, 0, 1, 2, 4, 5, 6, 4, 6, 7}));
}

// The texture lookup ignores case, as "Ball.gtx" in the file must find "ball.GTX". Without a
// manager the load still succeeds and leaves the texture null.
TEST(M3dfMesh, MaterialTexturesComeFromTheSource) {
    // Declared before the meshes, the manager is destroyed after them, while mesh a still points
    // at the texture.
    CM3DTextureManager mgr;
    auto* ball = new CM3DTexture2(nullptr, nullptr, 0, 0, 0, 0, GX_TEXFMT_NONE, "ball.GTX");
    mgr.AddTexture(ball);
    CM3DXMesh a;
    ASSERT_EQ(Load(M3dfMeshFile(M3dfFileInfo(), Mesh(M3DFVF_XYZ_TEX1, {{4, 3}}, 3)), a, &mgr), 0);
    EXPECT_EQ(a.m_Materials[0].pTexture, ball);
    CM3DXMesh b;
    ASSERT_EQ(Load(M3dfMeshFile(M3dfFileInfo(), Mesh(M3DFVF_XYZ_TEX1, {{4, 3}}, 3)), b), 0);
    EXPECT_EQ(b.m_Materials[0].pTexture, nullptr);
}

TEST(M3dfMesh, MalformedFilesAreRefused) {
    const std::vector<uint8_t> good = M3dfMeshFile(M3dfFileInfo(), Mesh(M3DFVF_XYZ_NORMAL_TEX1, {{5, 5}}, 5));
    // Every truncation is refused, never read past its end.
    for (size_t n = 0; n < good.size(); ++n) {
        CM3DXMesh mesh;
        EXPECT_EQ(Load(std::vector<uint8_t>(good.begin(), good.begin() + n), mesh), M3D_FAIL) << n;
    }
    // Each call overwrites four bytes in a fresh copy of the good file, so every load below meets
    // a single defect.
    auto patch = [&](size_t at, int32_t v) {
        std::vector<uint8_t> b = good;
        std::memcpy(&b[at], &v, 4);
        return b;
    };
    // The counts follow the file header, the 4-byte block type and the skipped part of the mesh
    // header. The material count comes first and the vertex count 8 bytes on.
    const size_t header = m3df::kFileHeaderSize + 4 + m3df::kMeshHeaderSkip;
    CM3DXMesh mesh;
    EXPECT_EQ(Load(patch(header, 65), mesh), M3D_FAIL);  // materials above the 64 slots
    EXPECT_EQ(Load(patch(header, -1), mesh), M3D_FAIL);
    EXPECT_EQ(Load(patch(header + 8, -5), mesh), M3D_FAIL);  // negative vertex count
    // A record that takes more indices than the file has.
    const size_t record = header + 28 + m3df::kMaterialSize + 4;
    EXPECT_EQ(Load(patch(record, 6), mesh), M3D_FAIL);
    // An index naming a vertex that does not exist.
    M3dfMesh m = Mesh(M3DFVF_XYZ_TEX1, {{4, 3}}, 3);
    // With three vertices the highest valid index is 2.
    m.indices[1] = 3;
    EXPECT_EQ(Load(M3dfMeshFile(M3dfFileInfo(), m), mesh), M3D_FAIL);
    // A block type other than a mesh.
    EXPECT_EQ(Load(patch(m3df::kFileHeaderSize, 2), mesh), M3D_FAIL);
}

M3dfFrame Frame(const std::string& name, int32_t tx) {
    M3dfFrame f;
    f.name = name;
    f.local = M3dfTranslation(tx, 0, 0);
    return f;
}

// Loads a hierarchy without the optional sources. On success the caller owns the tree and frees it
// with M3DXFrame::DeleteHierarchy; on failure *root is null.
int LoadHierarchy(const std::vector<uint8_t>& bytes, M3DXFrame** root, M3DXVector3* centre = nullptr,
                  int* value = nullptr) {
    std::vector<uint8_t> copy = bytes;
    CMemoryStream s(copy.data(), static_cast<int>(copy.size()));
    return M3DXLoadMeshHierarchyFromStream(s, nullptr, nullptr, root, centre, value);
}

TEST(M3dfHierarchy, FramesMeshesAndBonesRoundTrip) {
    M3dfFrame hips = Frame("Bip01", 10), spine = Frame("Bip01_Spine", 20), head = Frame("Bip01_Head", 30),
              hand = Frame("Bip01_R_Hand", 40);
    // Three indices but four vertices: the bone below puts a weight on vertex 3, which has to
    // exist even though no triangle uses it.
    M3dfMesh body = Mesh(M3DFVF_XYZ_TEX1, {{4, 3}}, 4);
    M3dfBone bone;
    bone.name = "Bip01_Head";
    bone.offset = M3dfTranslation(0, -5, 0);
    bone.weights = {{0, 1024}, {3, 512}};
    body.bones.push_back(bone);
    // Frames hold their children and meshes by value, so the tree is built from the leaves upward.
    // Anything added to spine after it is copied into hips would not reach the file.
    spine.meshes.push_back(body);
    spine.children = {head, hand};
    hips.children = {spine};
    M3dfFileInfo info;
    info.modelValue = 9;
    info.centre[1] = 100;
    M3DXFrame* root = nullptr;
    M3DXVector3 centre;
    int value = 0;
    ASSERT_EQ(LoadHierarchy(M3dfHierarchyFile(info, {hips, Frame("Second", 50)}), &root, &centre, &value), 0);
    ASSERT_NE(root, nullptr);
    // The file has two top-level frames, so the loader hangs them under a root of its own with an
    // empty name.
    EXPECT_STREQ(root->m_szName, "");
    EXPECT_EQ(value, 9);
    EXPECT_EQ(centre, M3DXVector3(0, 100, 0));
    M3DXFrame* h = M3DXFrameFind(root, "Bip01_Head");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->m_Local.m[3][0], 30);
    EXPECT_EQ(h->m_Local.m[3][3], 4096);
    // The combined matrix starts as a copy of the local one. Summed down the parents it would be
    // 10 + 20 + 30 = 60, so world positions need a separate update after loading.
    EXPECT_EQ(h->m_Combined.m[3][0], 30);
    EXPECT_STREQ(h->m_pParent->m_szName, "Bip01_Spine");
    EXPECT_STREQ(h->m_pSibling->m_szName, "Bip01_R_Hand");
    EXPECT_NE(M3DXFrameFind(root, "Second"), nullptr);
    EXPECT_EQ(M3DXFrameFind(root, "bip01_head"), nullptr);  // exact, case-sensitive
    M3DXFrame* s = M3DXFrameFind(root, "Bip01_Spine");
    ASSERT_NE(s->m_pContainers, nullptr);
    const M3DXMeshContainer* c = s->m_pContainers;
    ASSERT_NE(c->m_pSkinInfo, nullptr);
    EXPECT_EQ(c->m_pSkinInfo->m_nBoneCount, 1);
    EXPECT_STREQ(c->m_pSkinInfo->m_pBones[0].szName, "Bip01_Head");
    EXPECT_EQ(c->m_pSkinInfo->m_pBones[0].Offset.m[3][1], -5);
    ASSERT_EQ(c->m_pSkinInfo->m_pBones[0].nWeightCount, 2);
    EXPECT_EQ(c->m_pSkinInfo->m_pBones[0].pWeights[1].nVertex, 3);
    EXPECT_EQ(c->m_pSkinInfo->m_pBones[0].pWeights[1].nWeight, 512);
    // M3DFVF_XYZ_TEX1 with bones: output positions and coordinates, no normals.
    EXPECT_NE(c->m_pOutPositions, nullptr);
    EXPECT_NE(c->m_pOutTexCoords, nullptr);
    EXPECT_EQ(c->m_pOutNormals, nullptr);
    M3DXFrame::DeleteHierarchy(root);
}

TEST(M3dfHierarchy, BadBonesAndTruncationAreRefused) {
    M3dfFrame f = Frame("Bip01", 0);
    M3dfMesh body = Mesh(M3DFVF_XYZ_NORMAL_TEX1, {{4, 3}}, 3);
    M3dfBone bone;
    bone.name = "Bip01";
    bone.weights = {{3, 1024}};  // vertex 3 of 3
    body.bones.push_back(bone);
    f.meshes.push_back(body);
    // The pointer starts as a non-null dummy so that the null check below shows that the loader
    // clears it on failure.
    M3DXFrame* root = reinterpret_cast<M3DXFrame*>(1);
    EXPECT_EQ(LoadHierarchy(M3dfHierarchyFile(M3dfFileInfo(), {f}), &root), M3D_FAIL);
    EXPECT_EQ(root, nullptr);
    // Vertex 2 is the last valid one. With only this changed the file must load, which ties the
    // refusal above to the weight's vertex.
    f.meshes[0].bones[0].weights = {{2, 1024}};
    const std::vector<uint8_t> good = M3dfHierarchyFile(M3dfFileInfo(), {f});
    ASSERT_EQ(LoadHierarchy(good, &root), 0);
    M3DXFrame::DeleteHierarchy(root);
    for (size_t n = 0; n < good.size(); n += 3) {
        EXPECT_EQ(LoadHierarchy(std::vector<uint8_t>(good.begin(), good.begin() + n), &root), M3D_FAIL) << n;
        EXPECT_EQ(root, nullptr);
    }
}

// Nine rotation values come first, an identity with 4096 as 1.0, then the translation. Only its x
// differs between keys, so m[3][0] tells which key was picked.
M3dfMatrixKey Key(int16_t tx, int32_t time) {
    M3dfMatrixKey k;
    k.m = {4096, 0, 0, 0, 4096, 0, 0, 0, 4096, tx, 0, 0};
    k.time = time;
    return k;
}

// On success the caller owns both the sets and the array that holds them: delete each set, then
// delete[] the array. On failure *sets is null.
int LoadAnim(const std::vector<uint8_t>& bytes, const char* name, CM3DXAnimationSet*** sets, int* count) {
    std::vector<uint8_t> copy = bytes;
    CMemoryStream s(copy.data(), static_cast<int>(copy.size()));
    return M3DXLoadAnimationSetFromStream(s, name, sets, count);
}

TEST(M3dfAnimation, Format1SetsKeysAndNames) {
    M3dfAnimationSet walk{"walk", {}}, run{"run", {}};
    walk.tracks.push_back({"Bip01", {Key(1, 0), Key(2, 1024), Key(3, 2048)}, {}, {}});
    walk.tracks.push_back({"Bip01_Head", {Key(5, 0), Key(6, 1024), Key(7, 2048), Key(8, 3072), Key(9, 4096)}, {}, {}});
    run.tracks.push_back({"Bip01", {Key(1, 0)}, {}, {}});
    CM3DXAnimationSet** sets = nullptr;
    int count = 0;
    ASSERT_EQ(LoadAnim(M3dfAnimationFile(M3dfFileInfo(), {walk}), "act\\walk.anim", &sets, &count), 0);
    ASSERT_EQ(count, 1);
    EXPECT_STREQ(sets[0]->m_szName, "act\\walk.anim");  // one set takes the file's name
    EXPECT_EQ(sets[0]->GetNumInterpolators(), 2);
    // The set's period is that of its longest track, whose last key stands at 4096; the first
    // track ends at 2048.
    EXPECT_EQ(sets[0]->m_nPeriod, 4096);
    CM3DXKeyFrameInterpolator_Matrix* it = sets[0]->GetInterpolatorByIndex(0);
    EXPECT_STREQ(it->GetName(), "Bip01");
    // The step is the distance between keys and the offset half of it, which makes the lookup
    // round to the nearest key: 511 + 512 = 1023 is still key 0, while 512 + 512 = 1024 reaches
    // key 1. Times past either end are held at the first or last key, and no blending takes place.
    EXPECT_EQ(it->m_nStep, 1024);
    EXPECT_EQ(it->m_nOffset, 512);
    EXPECT_EQ(it->GetPeriod(), 2048);
    MtxFx44 m;
    it->GetMatrixKey(&m, 511);
    EXPECT_EQ(m.m[3][0], 1);
    it->GetMatrixKey(&m, 512);
    EXPECT_EQ(m.m[3][0], 2);
    it->GetMatrixKey(&m, 99999);
    EXPECT_EQ(m.m[3][0], 3);
    it->GetMatrixKey(&m, -600);
    EXPECT_EQ(m.m[3][0], 1);
    EXPECT_EQ(m.m[3][3], 4096);
    delete sets[0];
    delete[] sets;
    ASSERT_EQ(LoadAnim(M3dfAnimationFile(M3dfFileInfo(), {walk, run}), "x.anim", &sets, &count), 0);
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(sets[0]->m_szName, "walk");
    EXPECT_STREQ(sets[1]->m_szName, "run");
    for (int i = 0; i < count; ++i) delete sets[i];
    delete[] sets;
    // A block other than an animation set fails the whole load.
    std::vector<uint8_t> bad = M3dfAnimationFile(M3dfFileInfo(), {walk, run});
    // The offset is counted back from the end of the file: the last set, "run", is a block type, a
    // set header and one track with a single key. The set before it is intact, so the loader has
    // to give up one it could already read.
    const size_t second =
        bad.size() - (4 + m3df::kSetHeaderSize + m3df::kInterpolatorHeaderSize + m3df::kMatrixKeySize);
    bad[second] = 3;
    EXPECT_EQ(LoadAnim(bad, "x.anim", &sets, &count), M3D_FAIL);
    EXPECT_EQ(sets, nullptr);
}

// Returns null when the file is refused; otherwise the caller deletes the set.
CM3DXAnimationSet2* LoadAnim2(const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> copy = bytes;
    CMemoryStream s(copy.data(), static_cast<int>(copy.size()));
    return M3DXLoadAnimationSet2FromStream(s, "anim2");
}

TEST(M3dfAnimation, Format2TracksAndDescriptors) {
    M3dfAnimationSet set{"all", {}};
    // Six rotation keys but only two position keys, so the checks below can tell which list gives
    // the key count and the period.
    M3dfTrack rot{"Bip01", {}, {}, {}};
    for (int i = 0; i < 6; ++i) rot.quatKeys.push_back({0, 0, 0, 4096});
    rot.posKeys = {{1, 2, 3}, {4, 5, 6}};
    M3dfTrack pos{"Bip01_Pelvis", {}, {}, {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}}};
    M3dfTrack mat{"Bip01_Head", {Key(1, 0), Key(2, 1024)}, {}, {}};
    set.tracks = {rot, pos, mat};
    // Each descriptor pair is the key count followed by the first key, so {5, 10} means five keys
    // from key 10.
    CM3DXAnimationSet2* a = LoadAnim2(M3dfAnimation2File(M3dfFileInfo(), {{5, 10}, {3, 0}}, &set));
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->GetSubAnimDescCount(), 2);
    M3DXSubAnimDesc d{};
    a->GetSubAnimDesc(0, &d);
    EXPECT_EQ(d.nKeyCount, 5);
    EXPECT_EQ(d.nFirstKey, 10);
    ASSERT_EQ(a->GetNumInterpolators(), 3);
    // The cast is valid only for a track of this kind, which follows from a track with rotation
    // keys standing first in the set.
    auto* q = static_cast<CM3DXKeyFrameInterpolatorSet_QuatAndPos*>(a->GetInterpolatorByIndex(0));
    EXPECT_EQ(q->m_nKind, CM3DXKeyFrameInterpolatorSet::KIND_QUAT_AND_POS);
    EXPECT_EQ(q->GetKeyCount(), 6);
    EXPECT_EQ(q->m_PosKeys.size(), 2u);
    EXPECT_EQ(q->GetStep(), 3072);
    EXPECT_EQ(q->GetPeriod(), 5 * 3072);  // rotation key 5 stands at 15360
    auto* p = a->GetInterpolatorByIndex(1);
    EXPECT_EQ(p->m_nKind, CM3DXKeyFrameInterpolatorSet::KIND_POS);
    EXPECT_EQ(p->GetPeriod(), 2 * 3072);
    auto* m = a->GetInterpolatorByIndex(2);
    EXPECT_EQ(m->m_nKind, CM3DXKeyFrameInterpolatorSet::KIND_MATRIX);
    // A matrix track takes its period from the last key's own time, 1024, where the other two
    // kinds multiply the fixed step of 3072 by the last key's index.
    EXPECT_EQ(m->GetPeriod(), 1024);
    EXPECT_EQ(a->m_nPeriod, 15360);
    EXPECT_EQ(a->GetInterpolatorByName("bip01"), q);  // prefix, any case, first wins
    // An empty name would be a prefix of all three tracks, so it is turned away explicitly.
    EXPECT_EQ(a->GetInterpolatorByName(""), nullptr);
    delete a;
    // Without a set block: descriptors only.
    a = LoadAnim2(M3dfAnimation2File(M3dfFileInfo(), {{2, 0}}, nullptr));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetNumInterpolators(), 0);
    delete a;
    // The first block must be the descriptors.
    std::vector<uint8_t> bad = M3dfAnimation2File(M3dfFileInfo(), {{2, 0}}, &set);
    // Only the first block's type changes; the descriptors behind it stay intact.
    bad[m3df::kFileHeaderSize] = 2;
    EXPECT_EQ(LoadAnim2(bad), nullptr);
    const std::vector<uint8_t> good = M3dfAnimation2File(M3dfFileInfo(), {{2, 0}}, &set);
    for (size_t n = 0; n + 1 < good.size(); n += 5) {
        CM3DXAnimationSet2* t = LoadAnim2(std::vector<uint8_t>(good.begin(), good.begin() + n));
        // A cut inside the set is refused; a cut right after the descriptors leaves a set without tracks.
        if (t) {
            EXPECT_EQ(t->GetNumInterpolators(), 0) << n;
        }
        delete t;
    }
}

TEST(M3dfMesh, BlockSize) {
    m3df::MeshHeader h;
    // The four vertices take 28 bytes each in this layout, 112 of the 284 bytes expected.
    h.records = 2, h.indices = 10, h.vertices = 4, h.materials = 1, h.flags = M3DFVF_XYZ_NORMAL_TEX1;
    EXPECT_EQ(GetMeshBlockSize(h), 16 + 60 + 28 * 4 + 96);
}

}  // namespace
