// The "M3DF" model and animation container: record sizes, block types and field order, shared by the
// readers (M3DXLoader) and the writer in tools/lib. All numbers little-endian; a "12-value matrix" is
// 12 int32 in rows of three (rows 0-2 the axes at 4096 = 1.0, row 3 the translation in engine units).
#pragma once
#include <cstdint>

// Vertex flags of a mesh: which fields its vertex records hold.
enum : int {
    M3DFVF_POSITION = 0x002,
    M3DFVF_NORMAL = 0x010,
    M3DFVF_DIFFUSE = 0x040,
    M3DFVF_TEX1 = 0x100,

    // The vertex layouts in use.
    M3DFVF_XYZ_DIFFUSE = M3DFVF_POSITION | M3DFVF_DIFFUSE,                                            // 0x042
    M3DFVF_XYZ_TEX1 = M3DFVF_POSITION | M3DFVF_TEX1,                                                  // 0x102
    M3DFVF_XYZ_NORMAL_TEX1 = M3DFVF_POSITION | M3DFVF_NORMAL | M3DFVF_TEX1,                           // 0x112
    M3DFVF_XYZ_DIFFUSE_TEX1 = M3DFVF_POSITION | M3DFVF_DIFFUSE | M3DFVF_TEX1,                         // 0x142
    M3DFVF_XYZ_NORMAL_DIFFUSE_TEX1 = M3DFVF_POSITION | M3DFVF_NORMAL | M3DFVF_DIFFUSE | M3DFVF_TEX1,  // 0x152
};

namespace m3df {

constexpr char kMagic[4] = {'M', '3', 'D', 'F'};
constexpr int kMaxVersion = 2;

enum BlockType : int32_t { BLOCK_MESH = 0, BLOCK_ANIMATION_SET = 2, BLOCK_SUBANIM_DESC = 3 };

// File header: magic, version, model value, centre x/y/z, count (frames, sets or descriptors).
constexpr int kFileHeaderSize = 28;
struct FileHeader {
    char magic[4] = {'M', '3', 'D', 'F'};
    int32_t version = 0;
    int32_t modelValue = 0;  // handed to the mesh, not interpreted
    int32_t centre[3] = {0, 0, 0};
    int32_t count = 0;
};

// Mesh header: 64 unread bytes, then these seven int32.
constexpr int kMeshHeaderSize = 92;
constexpr int kMeshHeaderSkip = 64;
constexpr int kMaxMaterials = 64;
struct MeshHeader {
    int32_t materials = 0;
    int32_t headerValue = 0;  // kept by the mesh
    int32_t vertices = 0;
    int32_t indices = 0;  // source indices
    int32_t bones = 0;
    int32_t flags = 0;    // vertex flags (M3DFVF_*)
    int32_t records = 0;  // primitive records in all
};

// Material: texture name (64, NUL-terminated), 10 bytes kept, 2 unread, five int32
// ([0], [1] first index and count after conversion, [2], [3] kept, [4] primitive-record count).
constexpr int kMaterialSize = 96;
constexpr int kMaterialNameSize = 64;
constexpr int kMaterialKeptSize = 10;
constexpr int kMaterialIntsOffset = 76;
constexpr int kPrimitiveRecordSize = 8;  // int32 type, int32 source index count

// Vertex record: int32 x, y, z; [int32 nx, ny, nz if normal]; [4 bytes colour if diffuse]; u16 u, v.
// Positions << 4 become 16.16; u, v (1024 = 1.0) << 6 become 16.16.
inline int VertexRecordSize(int flags) {
    return 12 + ((flags & M3DFVF_NORMAL) ? 12 : 0) + ((flags & M3DFVF_DIFFUSE) ? 4 : 0) + 4;
}

// Bone: name (64), int32 weight count, offset matrix (12-value), then weights {u16 vertex, u16 weight}.
constexpr int kBoneHeaderSize = 116;
constexpr int kBoneWeightSize = 4;

// Frame record: name (64), local transform, mesh transform (12-value each), mesh count, child count.
constexpr int kFrameRecordSize = 168;
constexpr int kNameSize = 64;
constexpr int kMatrixSize = 48;

// Animation set header: name (64), interpolator count. Interpolator header: frame name (64), int32
// unread, quaternion-key count, position-key count, matrix-key count.
constexpr int kSetHeaderSize = 68;
constexpr int kInterpolatorHeaderSize = 80;
// Matrix key: 12 int16 (rows 0-2 of the rotation, then translation) and an int32 time.
constexpr int kMatrixKeySize = 28;
constexpr int kQuatKeySize = 8;  // int16 x, y, z, w (4096 = 1.0)
constexpr int kPosKeySize = 6;   // int16 x, y, z
// Rotation and position-only keys carry no time: key i stands at i * kKeyTimeStep2.
constexpr int kKeyTimeStep2 = 3072;
constexpr int kKeyTimeStep1 = 1024;

// Sub-animation descriptor: u16 key count (low half), u16 first key (high half).
constexpr int kSubAnimDescSize = 4;

}  // namespace m3df
