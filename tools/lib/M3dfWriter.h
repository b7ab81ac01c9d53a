// Writes "M3DF" containers (src/m3d/M3DFFormat.h): static meshes, frame hierarchies with bone data and
// animations of both formats. Used by the tests and the sample-content builder.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>
#include "m3d/M3DFFormat.h"

namespace kvtools {

// A 12-value matrix: rows 0-2 the axes (4096 = 1.0), row 3 the translation.
typedef std::array<int32_t, 12> M3dfMatrix;
M3dfMatrix M3dfIdentity();
M3dfMatrix M3dfTranslation(int32_t x, int32_t y, int32_t z);

struct M3dfFileInfo {
    int32_t version = 2;
    int32_t modelValue = 0;
    int32_t centre[3] = {0, 0, 0};
};

struct M3dfMaterial {
    std::string texture;                               // file name, at most 63 characters
    std::array<uint8_t, 10> kept{};                    // stored as they are
    int32_t data2 = 0, data3 = 0;                      // the kept int32 [2] and [3]
    std::vector<std::pair<int32_t, int32_t>> records;  // {primitive type, source index count}
};

struct M3dfVertex {
    int32_t x = 0, y = 0, z = 0;
    int32_t nx = 0, ny = 0, nz = 0;  // written when the flags have M3DFVF_NORMAL
    uint32_t colour = 0;             // written when the flags have M3DFVF_DIFFUSE
    uint16_t u = 0, v = 0;           // 1024 = 1.0
};

struct M3dfBone {
    std::string name;  // the frame that drives the bone
    M3dfMatrix offset = M3dfIdentity();
    std::vector<std::pair<uint16_t, uint16_t>> weights;  // {vertex, weight with 1024 = 1.0}
};

struct M3dfMesh {
    int32_t headerValue = 0;
    int32_t flags = M3DFVF_XYZ_TEX1;
    std::vector<M3dfMaterial> materials;
    std::vector<M3dfVertex> vertices;
    std::vector<uint16_t> indices;  // source indices, consumed by the records in material order
    std::vector<M3dfBone> bones;    // hierarchy files only
};

struct M3dfFrame {
    std::string name;
    M3dfMatrix local = M3dfIdentity();
    M3dfMatrix meshTransform = M3dfIdentity();
    std::vector<M3dfMesh> meshes;
    std::vector<M3dfFrame> children;
};

struct M3dfMatrixKey {
    std::array<int16_t, 12> m{};  // rows 0-2 of the rotation, then the translation
    int32_t time = 0;
};

struct M3dfTrack {
    std::string frame;
    std::vector<M3dfMatrixKey> matrixKeys;
    std::vector<std::array<int16_t, 4>> quatKeys;  // x, y, z, w (4096 = 1.0); format 2
    std::vector<std::array<int16_t, 3>> posKeys;   // format 2
};

struct M3dfAnimationSet {
    std::string name;
    std::vector<M3dfTrack> tracks;
};

std::vector<uint8_t> M3dfMeshFile(const M3dfFileInfo& info, const M3dfMesh& mesh);
std::vector<uint8_t> M3dfHierarchyFile(const M3dfFileInfo& info, const std::vector<M3dfFrame>& topFrames);
// Format 1: matrix keys only.
std::vector<uint8_t> M3dfAnimationFile(const M3dfFileInfo& info, const std::vector<M3dfAnimationSet>& sets);
// Format 2: the sub-animation descriptors {key count, first key}, then one set (none when null).
std::vector<uint8_t> M3dfAnimation2File(const M3dfFileInfo& info,
                                        const std::vector<std::pair<uint16_t, uint16_t>>& descriptors,
                                        const M3dfAnimationSet* set);

}  // namespace kvtools
