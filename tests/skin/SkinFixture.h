// A tiny three-bone model (root "Bip01", "Bip01_Head" above it, "Bip01_R_Hand" beside the head), one
// quad on each bone, written with the M3DF writer into a fresh "/Res/" folder: a rigid version whose
// frames carry their quads and a skinned version with one weighted mesh, plus a format-1 animation
// that turns the head about z by 0, 30 and 60 degrees.
#pragma once
#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include <vector>
#include "HeadlessGame.h"
#include "M3dfWriter.h"
#include "host/Host.h"
#include "m3d/M3DXMatrix.h"

namespace skintest {

struct BoneDef {
    const char* name;
    int parent;
    int offset[3];
};
const BoneDef kBones[3] = {{"Bip01", -1, {0, 0, 0}}, {"Bip01_Head", 0, {0, 100, 0}}, {"Bip01_R_Hand", 1, {50, 0, 0}}};

inline void World(int b, int out[3]) {
    out[0] = out[1] = out[2] = 0;
    for (int i = b; i >= 0; i = kBones[i].parent)
        for (int c = 0; c < 3; ++c) out[c] += kBones[i].offset[c];
}

// A 40 x 40 quad in the bone's frame (z = 0), moved by `at`.
inline void AddQuad(kvtools::M3dfMesh& m, const int at[3]) {
    const int corners[4][2] = {{-20, 0}, {20, 0}, {20, 40}, {-20, 40}};
    for (const auto& c : corners) {
        kvtools::M3dfVertex v;
        v.x = c[0] + at[0], v.y = c[1] + at[1], v.z = at[2];
        v.u = static_cast<uint16_t>(c[0] < 0 ? 0 : 1024), v.v = static_cast<uint16_t>(c[1] == 0 ? 1024 : 0);
        m.vertices.push_back(v);
    }
}

inline kvtools::M3dfMesh NewMesh(int flags) {
    kvtools::M3dfMesh m;
    m.flags = flags;
    m.headerValue = 3;
    m.materials.resize(1);
    return m;
}

inline void Close(kvtools::M3dfMesh& m) {
    const int quads = static_cast<int>(m.vertices.size()) / 4;
    for (int q = 0; q < quads; ++q)
        for (int i = 0; i < 4; ++i) m.indices.push_back(static_cast<uint16_t>(4 * q + i));
    m.materials[0].records = {{7, 4 * quads}};
}

inline kvtools::M3dfFrame Frame(int b, bool rigid, int flags) {
    kvtools::M3dfFrame f;
    f.name = kBones[b].name;
    f.local = kvtools::M3dfTranslation(kBones[b].offset[0], kBones[b].offset[1], kBones[b].offset[2]);
    if (rigid) {
        kvtools::M3dfMesh m = NewMesh(flags);
        const int zero[3] = {0, 0, 0};
        AddQuad(m, zero);
        Close(m);
        f.meshes.push_back(m);
    }
    for (int c = 0; c < 3; ++c)
        if (kBones[c].parent == b) f.children.push_back(Frame(c, rigid, flags));
    return f;
}

// The skinned mesh: every quad fully on its bone, unless `halfway` shares the hand's quad between
// the root and the hand.
inline std::vector<uint8_t> SkinnedFile(int flags, bool halfway = false) {
    kvtools::M3dfMesh m = NewMesh(flags);
    m.bones.resize(3);
    for (int b = 0; b < 3; ++b) {
        int w[3];
        World(b, w);
        AddQuad(m, w);
        m.bones[b].name = kBones[b].name;
        m.bones[b].offset = kvtools::M3dfTranslation(-w[0], -w[1], -w[2]);
        for (int i = 0; i < 4; ++i) {
            const uint16_t v = static_cast<uint16_t>(4 * b + i);
            if (halfway && b == 2) {
                m.bones[0].weights.emplace_back(v, 512);
                m.bones[2].weights.emplace_back(v, 512);
            } else {
                m.bones[b].weights.emplace_back(v, 1024);
            }
        }
    }
    Close(m);
    kvtools::M3dfFrame skin;
    skin.name = "Skin";
    skin.meshes.push_back(m);
    return kvtools::M3dfHierarchyFile(kvtools::M3dfFileInfo(), {Frame(0, false, flags), skin});
}

inline std::vector<uint8_t> RigidFile(int flags = M3DFVF_XYZ_TEX1) {
    return kvtools::M3dfHierarchyFile(kvtools::M3dfFileInfo(), {Frame(0, true, flags)});
}

// Key k turns the head by k * 30 degrees about z; the other bones keep their places.
inline kvtools::M3dfMatrixKey Key(int b, int k) {
    MtxFx44 m;
    M3DXMatrix_DefRotateZ(b == 1 ? k * 65536 / 12 : 0, &m);
    kvtools::M3dfMatrixKey key;
    for (int i = 0; i < 9; ++i) key.m[i] = static_cast<int16_t>(m.m[i / 3][i % 3]);
    for (int c = 0; c < 3; ++c) key.m[9 + c] = static_cast<int16_t>(kBones[b].offset[c]);
    key.time = k * 1024;
    return key;
}

inline std::vector<uint8_t> AnimationFile(int keys = 3) {
    kvtools::M3dfAnimationSet set;
    set.name = "Turn";
    for (int b = 0; b < 3; ++b) {
        kvtools::M3dfTrack t;
        t.frame = kBones[b].name;
        for (int k = 0; k < keys; ++k) t.matrixKeys.push_back(Key(b, k));
        set.tracks.push_back(t);
    }
    return kvtools::M3dfAnimationFile(kvtools::M3dfFileInfo(), {set});
}

// A fresh "/Res/" folder for the test; files put there load by name.
class ResFolder : public ::testing::Test {
protected:
    void SetUp() override {
        host::ResetConfig();
        m_res = kvtest::FreshHome();
        host::GetConfig().resDir = m_res;
    }
    void TearDown() override { host::ResetConfig(); }
    void Put(const std::string& name, const std::vector<uint8_t>& bytes) {
        FILE* f = std::fopen((m_res + "/" + name).c_str(), "wb");
        ASSERT_NE(f, nullptr) << name;
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    std::string m_res;
};

}  // namespace skintest
