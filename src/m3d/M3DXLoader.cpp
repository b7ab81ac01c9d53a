/*
 * Turns M3DF streams into meshes, frame hierarchies and animation sets of two formats. A loader
 * checks the file header, reads a type word before each block and hands the rest to the parser of
 * that block. The parsers test counts against the bytes left in the stream before allocating for
 * them, and new objects are attached to their owner early so that one delete at the top clears a
 * half-read result. Failures come back as M3D_FAIL or null, and the functions that take a file
 * name add that name to the log.
 */
#include "m3d/M3DXLoader.h"
#include <cstring>
#include <memory>
#include <vector>
#include "m3d/M3DTextureManager.h"
#include "m3d/M3DXAnimationSet.h"
#include "m3d/M3DXAnimationSet2.h"
#include "m3d/M3DXFrame.h"
#include "m3d/M3DXKeyFrameInterpolatorSet.h"
#include "m3d/M3DXKeyFrameInterpolator_Matrix.h"
#include "m3d/M3DXMatrix.h"
#include "m3d/M3DXMesh.h"
#include "m3d/M3DXMeshContainer.h"
#include "m3d/M3DXPrimitive.h"
#include "m3d/M3DXSkinInfomation.h"
#include "osp/Log.h"
#include "system/MemoryStream.h"

using namespace m3df;

namespace {

// Frames nest no deeper than this; deeper files are refused instead of exhausting the stack.
const int kMaxFrameDepth = 64;

int64_t Remaining(CStream& s) { return int64_t(s.GetLength()) - s.GetPosition(); }

// Sizes are computed in 64 bits by the callers, so a large count times a record size cannot wrap
// into a small one; a negative size is refused.
bool Have(CStream& s, int64_t bytes) { return bytes >= 0 && Remaining(s) >= bytes; }

// A stream that is too short is left where it stood, because the length is tested before the read.
bool ReadBytes(CStream& s, void* out, int n) { return Have(s, n) && s.Read(out, n) == n; }

bool ReadI32(CStream& s, int32_t& v) {
    if (!Have(s, 4)) return false;
    v = s.ReadIntLE();
    return true;
}

bool ReadName(CStream& s, char (&name)[64]) {
    if (!ReadBytes(s, name, kNameSize)) return false;
    // Forces a terminator, so a name that fills the field loses its last character but can still
    // be given to strcmp.
    name[kNameSize - 1] = 0;
    return true;
}

// A 12-value matrix completed with the last column (0, 0, 0, 4096).
bool ReadMatrix12(CStream& s, MtxFx44& m) {
    if (!Have(s, kMatrixSize)) return false;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 3; ++c) m.m[r][c] = s.ReadIntLE();
        // 4096 is 1.0 in 20.12; with it in row 3 the three values read there act as the
        // translation.
        m.m[r][3] = r == 3 ? 4096 : 0;
    }
    return true;
}

// 12 int16: rows 0-2 of the rotation, then the translation.
MtxFx44 ReadMatrixKey16(CStream& s) {
    // The length is not tested here: callers must first have checked the key count times
    // kMatrixKeySize.
    MtxFx44 m;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 3; ++c) m.m[r][c] = s.ReadShortLE();
        m.m[r][3] = r == 3 ? 4096 : 0;
    }
    return m;
}

// Returns the failure code so that a parser can log and leave in one statement.
int Refuse(const char* what) {
    AppLogException("[M3DF] refused: %s", what);
    return M3D_FAIL;
}

// Where a mesh's textures come from: a manager, if set, looks them up by material name; otherwise
// the one texture, which may be null, serves all materials.
struct TextureSource {
    CM3DTextureManager* manager;
    CM3DTexture2* texture;
};

// Reads materials, primitive records, vertices and indices in that order, then converts the
// indices in two passes, one to check and count and one to write. A failure can leave the mesh
// partly filled, so the caller has to release it or delete its owner.
int ReadMeshBlock(CStream& s, const MeshHeader& h, CM3DDevice2* device, const TextureSource& src, CM3DXMesh* mesh) {
    if (!mesh) return M3D_FAIL;
    if (h.materials < 0 || h.materials > kMaxMaterials) return Refuse("material count above the mesh's slots");
    // Indices are 16-bit and reach 65535, so 65536 vertices is the most they can address.
    if (h.vertices < 0 || h.vertices > 65536 || h.indices < 0 || h.records < 0 || h.bones < 0)
        return Refuse("negative or oversized counts in a mesh header");
    const int vsize = VertexRecordSize(h.flags);
    // The primitive records are missing from this sum because their counts lie inside the
    // materials; they get their own test below, and the vertices and indices are then tested
    // again.
    if (!Have(s, int64_t(h.materials) * kMaterialSize + int64_t(vsize) * h.vertices + int64_t(h.indices) * 2))
        return Refuse("mesh block shorter than its header says");

    if (src.manager)
        mesh->Initialize(h.materials, h.flags, h.vertices, h.headerValue, h.indices, device, src.manager);
    else
        mesh->Initialize(h.materials, h.flags, h.vertices, h.headerValue, h.indices, device, src.texture);

    for (int i = 0; i < h.materials; ++i) {
        _M3DMATERIAL& m = mesh->m_Materials[i];
        uint8_t raw[kMaterialSize];
        s.Read(raw, kMaterialSize);
        std::memcpy(m.szTextureName, raw, kMaterialNameSize);
        m.szTextureName[kMaterialNameSize - 1] = 0;
        std::memcpy(m.aKept, raw + kMaterialNameSize, kMaterialKeptSize);
        for (int k = 0; k < _M3DMATERIAL::DATA_COUNT; ++k) {
            const uint8_t* p = raw + kMaterialIntsOffset + 4 * k;
            // Built byte by byte, so the result does not depend on the host's byte order: 01 02 00
            // 00 gives 1 + 512 = 513. The unsigned casts keep a top byte of 128 or more from
            // shifting into a sign bit.
            m.nData[k] = static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                                              uint32_t(p[3]) << 24);
        }
        m.pTexture = src.manager ? src.manager->GetTextureFromName(m.szTextureName) : src.texture;
    }
    for (int i = 0; i < h.materials; ++i) {
        const int n = mesh->m_Materials[i].nData[_M3DMATERIAL::RECORD_COUNT];
        if (n == 0) continue;
        if (n < 0 || !Have(s, int64_t(n) * kPrimitiveRecordSize)) return Refuse("primitive records past the end");
        // Two values per record: the primitive type, then the number of indices it takes from the
        // source array.
        mesh->m_pRecords[i] = new int32_t[2 * n];
        for (int r = 0; r < 2 * n; ++r) mesh->m_pRecords[i][r] = s.ReadIntLE();
    }
    if (!Have(s, int64_t(vsize) * h.vertices + int64_t(h.indices) * 2)) return Refuse("vertices past the end");
    for (int v = 0; v < h.vertices; ++v) {
        int32_t p[3];
        for (int& c : p) c = s.ReadIntLE();
        // The 16 bytes read are three 4-byte coordinates and two 2-byte texture coordinates;
        // whatever lies between them is vsize - 16, which is 0 for the smallest record.
        s.Skip(vsize - 16);  // normals and colours are dropped
        const uint16_t u = s.ReadUShortLE(), w = s.ReadUShortLE();
        // Shifting by 4 turns 20.12 into 16.16, so 4096 becomes 65536. The shift is done unsigned
        // so that a large coordinate wraps instead of overflowing a signed value. The vertex is
        // read even if an array is null, which keeps the stream in step.
        if (mesh->m_pPositions)
            mesh->m_pPositions[v] =
                GLTvec3D(int32_t(uint32_t(p[0]) << 4), int32_t(uint32_t(p[1]) << 4), int32_t(uint32_t(p[2]) << 4));
        if (mesh->m_pTexCoords) {
            // Ten fraction bits become sixteen: 1024 turns into 65536, which is 1.0.
            mesh->m_pTexCoords[2 * v] = int32_t(u) << 6;
            mesh->m_pTexCoords[2 * v + 1] = int32_t(w) << 6;
        }
    }
    std::vector<uint16_t> source(h.indices > 0 ? h.indices : 1);
    for (int i = 0; i < h.indices; ++i) source[i] = s.ReadUShortLE();

    // First pass: every record must take its indices from inside the source array.
    int64_t total = 0, pos = 0;
    for (int i = 0; i < h.materials; ++i)
        for (int r = 0; r < mesh->m_Materials[i].nData[_M3DMATERIAL::RECORD_COUNT]; ++r) {
            const int32_t type = mesh->m_pRecords[i][2 * r], count = mesh->m_pRecords[i][2 * r + 1];
            // The records take consecutive runs of the source array. As this test covers them all
            // before any conversion, the second pass can read without checking again.
            if (count < 0 || pos + count > h.indices) return Refuse("primitive record past the index array");
            total += M3DXConvertedIndexCount(type, count);
            pos += count;
        }
    // Caps the allocation at three output indices per source index plus six: 10 source indices may
    // grow to 36.
    if (total > 3 * int64_t(h.indices) + 6) return Refuse("index conversion overflow");
    uint16_t* converted = new uint16_t[total > 0 ? total : 1];
    int out = 0;
    pos = 0;
    for (int i = 0; i < h.materials; ++i) {
        _M3DMATERIAL& m = mesh->m_Materials[i];
        // Later drawing needs each material's range in the converted array, so start and count are
        // written over whatever the file held in these two slots.
        m.nData[_M3DMATERIAL::FIRST_INDEX] = out;
        int materialCount = 0;
        for (int r = 0; r < m.nData[_M3DMATERIAL::RECORD_COUNT]; ++r) {
            int32_t* rec = &mesh->m_pRecords[i][2 * r];
            const int n = M3DXConvertIndices(rec[0], source.data() + pos, rec[1], converted + out);
            // Has to come before the next line, which replaces the source count with the converted
            // one; advancing by the new count would misplace every following record.
            pos += rec[1];
            rec[1] = n;
            out += n;
            materialCount += n;
        }
        m.nData[_M3DMATERIAL::INDEX_COUNT] = materialCount;
    }
    delete[] mesh->m_pIndices;
    mesh->m_pIndices = converted;
    mesh->m_nIndexCount = out;
    // Checks the converted array, since that is what the mesh keeps: with 4 vertices, indices 0 to
    // 3 pass and 4 is refused. The mesh already holds the array here, so a refusal does not leak
    // it.
    for (int i = 0; i < out; ++i)
        if (converted[i] >= h.vertices) return Refuse("index names a vertex that does not exist");
    return 0;
}

int ReadBones(CStream& s, const MeshHeader& h, M3DXMeshContainer* container) {
    if (h.bones == 0) return 0;
    if (!Have(s, int64_t(h.bones) * kBoneHeaderSize)) return Refuse("bones past the end");
    // Attached to the container before anything is read into it, so an early return leaves it
    // reachable from the hierarchy.
    container->m_pSkinInfo = new M3DXSkinInfomation(h.bones);
    for (int b = 0; b < h.bones; ++b) {
        M3DXSkinInfomation::Bone& bone = container->m_pSkinInfo->m_pBones[b];
        int32_t weights = 0;
        if (!ReadName(s, bone.szName) || !ReadI32(s, weights) || !ReadMatrix12(s, bone.Offset))
            return Refuse("bone header past the end");
        M3DXMatrix_LoadIdentity(&bone.Skin);
        // The count is stored only after this test, so a bone never claims more weights than the
        // file can supply.
        if (weights < 0 || !Have(s, int64_t(weights) * kBoneWeightSize)) return Refuse("bone weights past the end");
        bone.nWeightCount = weights;
        bone.pWeights = new M3DXBoneWeight[weights > 0 ? weights : 1];
        for (int w = 0; w < weights; ++w) {
            bone.pWeights[w].nVertex = s.ReadUShortLE();
            bone.pWeights[w].nWeight = s.ReadUShortLE();
            // Each vertex number is checked on loading, so that code applying the weights can
            // index the vertex arrays directly.
            if (bone.pWeights[w].nVertex >= h.vertices) return Refuse("bone weight names a vertex that does not exist");
        }
    }
    return 0;
}

int ParseFrameAt(CStream& s, M3DXFrame* parent, CM3DDevice2* device, CM3DTextureManager* manager, int depth) {
    // Top frames start at depth 0, so a frame at depth 64 still loads and one at 65 is refused.
    if (depth > kMaxFrameDepth) return Refuse("frames nested too deep");
    if (!Have(s, kFrameRecordSize)) return Refuse("frame record past the end");
    M3DXFrame* frame = new M3DXFrame();
    parent->AddChild(frame);  // from here the hierarchy owns it, also on failure
    // The results are not used, since the whole frame record was length-tested above.
    ReadName(s, frame->m_szName);
    ReadMatrix12(s, frame->m_Local);
    ReadMatrix12(s, frame->m_MeshTransform);
    // A starting value only: the parent's transform is not included until the hierarchy is
    // updated.
    frame->m_Combined = frame->m_Local;
    const int32_t meshes = s.ReadIntLE(), children = s.ReadIntLE();
    if (meshes < 0 || children < 0) return Refuse("negative frame counts");
    for (int i = 0; i < meshes; ++i) {
        // Read to move the stream past the block's type word; the value is not compared with
        // anything.
        int32_t type;
        if (!ReadI32(s, type)) return Refuse("mesh block past the end");
        if (M3DXParseMesh(s, frame, device, manager) != 0) return M3D_FAIL;
    }
    for (int i = 0; i < children; ++i) {
        int32_t type;
        if (!ReadI32(s, type)) return Refuse("child frame past the end");
        // Depth first: a child's meshes and descendants are consumed from the stream before its
        // next sibling begins.
        if (ParseFrameAt(s, frame, device, manager, depth + 1) != 0) return M3D_FAIL;
    }
    return 0;
}

}  // namespace

bool M3DXCheckXFileHeader(const FileHeader& h) {
    // The magic is compared as four raw bytes, without a terminator.
    return std::memcmp(h.magic, kMagic, 4) == 0 && h.version <= kMaxVersion;
}

bool M3DXReadFileHeader(CStream& s, FileHeader& h) {
    if (!Have(s, kFileHeaderSize)) return false;
    s.Read(h.magic, 4);
    h.version = s.ReadIntLE();
    h.modelValue = s.ReadIntLE();
    for (int& c : h.centre) c = s.ReadIntLE();
    h.count = s.ReadIntLE();
    return M3DXCheckXFileHeader(h);
}

// Only fills the structure, in file order; the ranges of the counts are tested later, by
// ReadMeshBlock.
bool M3DXReadMeshHeader(CStream& s, MeshHeader& h) {
    if (!Have(s, kMeshHeaderSize)) return false;
    s.Skip(kMeshHeaderSkip);
    h.materials = s.ReadIntLE();
    h.headerValue = s.ReadIntLE();
    h.vertices = s.ReadIntLE();
    h.indices = s.ReadIntLE();
    h.bones = s.ReadIntLE();
    h.flags = s.ReadIntLE();
    h.records = s.ReadIntLE();
    return true;
}

int M3DXLoadMeshFromXof(CStream& s, const MeshHeader& h, CM3DDevice2* device, CM3DTextureManager* manager,
                        CM3DXMesh* mesh) {
    return ReadMeshBlock(s, h, device, TextureSource{manager, nullptr}, mesh);
}

int M3DXLoadMeshFromXof(CStream& s, const MeshHeader& h, CM3DDevice2* device, CM3DTexture2* texture, CM3DXMesh* mesh) {
    return ReadMeshBlock(s, h, device, TextureSource{nullptr, texture}, mesh);
}

namespace {
// Loads a file that holds a single mesh. The centre and model value go into the mesh only after
// the block has been read successfully.
int LoadMesh(CStream& s, CM3DDevice2* device, const TextureSource& src, CM3DXMesh* mesh) {
    FileHeader fh;
    if (!M3DXReadFileHeader(s, fh)) return Refuse("not an M3DF file of a known version");
    int32_t type;
    if (!ReadI32(s, type) || type != BLOCK_MESH) return Refuse("mesh file without a mesh block");
    MeshHeader h;
    if (!M3DXReadMeshHeader(s, h)) return Refuse("mesh header past the end");
    int r = ReadMeshBlock(s, h, device, src, mesh);
    if (r != 0) {
        // The mesh belongs to the caller and lives on, so buffers filled halfway are dropped here.
        mesh->ReleaseVertexAndIndexBuffer();
        return r;
    }
    mesh->m_Center = M3DXVector3(fh.centre[0], fh.centre[1], fh.centre[2]);
    mesh->m_nModelValue = fh.modelValue;
    return 0;
}

int LoadMeshNamed(const char* name, CM3DDevice2* device, const TextureSource& src, CM3DXMesh* mesh) {
    if (!name || !mesh) return M3D_FAIL;
    CMemoryStream s(name);
    int r = LoadMesh(s, device, src, mesh);
    if (r != 0) AppLogException("[M3DF] cannot load mesh \"%s\"", name);
    return r;
}
}  // namespace

int M3DXLoadMeshFromStream(CStream& s, CM3DDevice2* device, CM3DTextureManager* manager, CM3DXMesh* mesh) {
    return mesh ? LoadMesh(s, device, TextureSource{manager, nullptr}, mesh) : M3D_FAIL;
}

int M3DXLoadMeshFromFile(const char* name, CM3DDevice2* device, CM3DTextureManager* manager, CM3DXMesh* mesh) {
    return LoadMeshNamed(name, device, TextureSource{manager, nullptr}, mesh);
}

int M3DXLoadMeshFromFile(const char* name, CM3DDevice2* device, CM3DTexture2* texture, CM3DXMesh* mesh) {
    return LoadMeshNamed(name, device, TextureSource{nullptr, texture}, mesh);
}

// Expects the block's type word to be consumed already. The container joins the frame before its
// mesh is read, so a failure needs no cleanup here: deleting the hierarchy frees it.
int M3DXParseMesh(CStream& s, M3DXFrame* frame, CM3DDevice2* device, CM3DTextureManager* manager) {
    MeshHeader h;
    if (!frame || !M3DXReadMeshHeader(s, h)) return Refuse("mesh header past the end");
    M3DXMeshContainer* c = new M3DXMeshContainer();
    frame->AddContainer(c);
    c->m_pMesh = new CM3DXMesh();
    int r = ReadMeshBlock(s, h, device, TextureSource{manager, nullptr}, c->m_pMesh);
    if (r != 0) return r;
    r = ReadBones(s, h, c);
    if (r != 0) return r;
    // Only meshes with bones get output buffers; the size and layout follow from the header's
    // vertex count and flags.
    if (h.bones > 0) c->AllocateOutputs(h.flags, h.vertices);
    return 0;
}

int M3DXParseFrame(CStream& s, M3DXFrame* parent, CM3DDevice2* device, CM3DTextureManager* manager) {
    return parent ? ParseFrameAt(s, parent, device, manager, 0) : M3D_FAIL;
}

// On success the caller owns the root and frees it with DeleteHierarchy. On failure the root is
// null, and centre and value are left unwritten.
int M3DXLoadMeshHierarchyFromStream(CStream& s, CM3DDevice2* device, CM3DTextureManager* manager, M3DXFrame** root,
                                    M3DXVector3* centre, int* value) {
    if (!root) return M3D_FAIL;
    *root = nullptr;
    FileHeader fh;
    if (!M3DXReadFileHeader(s, fh)) return Refuse("not an M3DF file of a known version");
    if (fh.count < 0) return Refuse("negative frame count");
    // An added frame with an empty name and identity transforms; the file's top-level frames
    // become its children, so even a count of 0 gives a valid root.
    M3DXFrame* top = new M3DXFrame();
    for (int i = 0; i < fh.count; ++i) {
        int32_t type;
        if (!ReadI32(s, type) || ParseFrameAt(s, top, device, manager, 0) != 0) {
            M3DXFrame::DeleteHierarchy(top);
            return Refuse("frame hierarchy");
        }
    }
    *root = top;
    if (centre) *centre = M3DXVector3(fh.centre[0], fh.centre[1], fh.centre[2]);
    if (value) *value = fh.modelValue;
    return 0;
}

int M3DXLoadMeshHierarchyFromFile(const char* name, CM3DDevice2* device, CM3DTextureManager* manager, M3DXFrame** root,
                                  M3DXVector3* centre, int* value) {
    if (!name) return M3D_FAIL;
    CMemoryStream s(name);
    int r = M3DXLoadMeshHierarchyFromStream(s, device, manager, root, centre, value);
    if (r != 0) AppLogException("[M3DF] cannot load hierarchy \"%s\"", name);
    return r;
}

// Searches a frame, its descendants, then its following siblings, and returns the first match, so
// of two frames with one name the earlier in that order wins. A null name matches nothing.
M3DXFrame* M3DXFrameFind(M3DXFrame* frame, const char* name) {
    for (; frame; frame = frame->m_pSibling) {
        if (name && std::strcmp(frame->m_szName, name) == 0) return frame;
        if (M3DXFrame* f = M3DXFrameFind(frame->m_pChild, name)) return f;
    }
    return nullptr;
}

// Reads one format-1 track. The rotation and position counts are read to keep the stream in step,
// but only matrix keys are built.
CM3DXKeyFrameInterpolator_Matrix* M3DXParseAnimation(CStream& s) {
    char name[64];
    int32_t unused, quats, positions, matrices;
    if (!ReadName(s, name) || !ReadI32(s, unused) || !ReadI32(s, quats) || !ReadI32(s, positions) ||
        !ReadI32(s, matrices))
        return nullptr;
    if (matrices < 0 || !Have(s, int64_t(matrices) * kMatrixKeySize)) return nullptr;
    auto* it = new CM3DXKeyFrameInterpolator_Matrix(name, matrices);
    for (int k = 0; k < matrices; ++k) {
        // Read in its own statement because the matrix precedes its time in the file, and the
        // order in which two call arguments are evaluated is not fixed.
        MtxFx44 m = ReadMatrixKey16(s);
        it->AddMatrixKey(m, s.ReadIntLE());
    }
    return it;
}

CM3DXAnimationSet* M3DXParseAnimationSet(CStream& s) {
    char name[64];
    int32_t count;
    if (!ReadName(s, name) || !ReadI32(s, count) || count < 0 || !Have(s, int64_t(count) * kInterpolatorHeaderSize))
        return nullptr;
    auto* set = new CM3DXAnimationSet(name);
    for (int i = 0; i < count; ++i) {
        CM3DXKeyFrameInterpolator_Matrix* it = M3DXParseAnimation(s);
        if (!it) {
            // Tracks already added go with the set, so a set is returned whole or not at all.
            delete set;
            return nullptr;
        }
        set->AddInterpolator(it);
    }
    // Called after the last track is in, so that the state is worked out from the full set.
    set->UpdateAnimationState();
    return set;
}

// Hands back a new array of sets; the caller must delete each set and then the array with
// delete[]. A count of 0 still succeeds and gives a non-null array.
int M3DXLoadAnimationSetFromStream(CStream& s, const char* name, CM3DXAnimationSet*** sets, int* count) {
    if (!sets) return M3D_FAIL;
    *sets = nullptr;
    if (count) *count = 0;
    FileHeader fh;
    if (!M3DXReadFileHeader(s, fh)) return Refuse("not an M3DF file of a known version");
    if (fh.count < 0 || !Have(s, int64_t(fh.count) * (4 + kSetHeaderSize))) return Refuse("animation set count");
    // The entries start as null, so the test in the loop also catches a wrong block type or a
    // stream that ended before the type word.
    CM3DXAnimationSet** list = new CM3DXAnimationSet*[fh.count > 0 ? fh.count : 1]();
    for (int i = 0; i < fh.count; ++i) {
        int32_t type = -1;
        if (ReadI32(s, type) && type == BLOCK_ANIMATION_SET) list[i] = M3DXParseAnimationSet(s);
        if (!list[i]) {
            for (int k = 0; k < i; ++k) delete list[k];
            delete[] list;
            return Refuse(type == BLOCK_ANIMATION_SET ? "animation set past the end"
                                                      : "block other than an animation set");
        }
    }
    // With a single set the given name replaces the one stored in the file; with several, each
    // keeps its own.
    if (fh.count == 1 && name) list[0]->SetName(name);
    *sets = list;
    if (count) *count = fh.count;
    return 0;
}

int M3DXLoadAnimationSetFromFile(const char* name, CM3DXAnimationSet*** sets, int* count) {
    if (!name) return M3D_FAIL;
    CMemoryStream s(name);
    int r = M3DXLoadAnimationSetFromStream(s, name, sets, count);
    if (r != 0) AppLogException("[M3DF] cannot load animation \"%s\"", name);
    return r;
}

// The counts choose the kind of track: matrices first, then rotations, then positions. With all
// three at 0 the result is a position track without keys, not a failure.
CM3DXKeyFrameInterpolatorSet* M3DXParseAnimation2(CStream& s) {
    char name[64];
    int32_t unused, quats, positions, matrices;
    if (!ReadName(s, name) || !ReadI32(s, unused) || !ReadI32(s, quats) || !ReadI32(s, positions) ||
        !ReadI32(s, matrices))
        return nullptr;
    if (quats < 0 || positions < 0 || matrices < 0) return nullptr;
    if (matrices > 0) {
        if (!Have(s, int64_t(matrices) * kMatrixKeySize)) return nullptr;
        auto* it = new CM3DXKeyFrameInterpolatorSet_Matrix(name);
        it->SetKeyCount(matrices);
        for (int k = 0; k < matrices; ++k) {
            MtxFx44 m = ReadMatrixKey16(s);
            it->AddMatrixKey(m, s.ReadIntLE());
        }
        return it;
    }
    if (quats > 0) {
        if (!Have(s, int64_t(quats) * kQuatKeySize + int64_t(positions) * kPosKeySize)) return nullptr;
        auto* it = new CM3DXKeyFrameInterpolatorSet_QuatAndPos(name);
        it->SetKeyCount(quats);
        it->SetPosKeyCount(positions);
        for (int k = 0; k < quats; ++k) {
            int16_t q[4];
            for (auto& c : q) c = s.ReadShortLE();
            // The file stores no time for these keys, so it is made from the index: key 2 is
            // placed at two steps.
            it->AddQuatKey(q, k * kKeyTimeStep2);
        }
        for (int k = 0; k < positions; ++k) {
            int16_t p[3];
            for (auto& c : p) c = s.ReadShortLE();
            // Positions carry no time of their own and follow the rotation keys, so there may be
            // fewer of them.
            it->AddPosKey(p);
        }
        return it;
    }
    if (!Have(s, int64_t(positions) * kPosKeySize)) return nullptr;
    auto* it = new CM3DXKeyFrameInterpolatorSet_Pos(name);
    it->SetKeyCount(positions);
    for (int k = 0; k < positions; ++k) {
        int16_t p[3];
        for (auto& c : p) c = s.ReadShortLE();
        it->AddPosKey(p, k * kKeyTimeStep2);
    }
    return it;
}

// Fills a set the caller has made. After a failure the tracks read so far remain in it, and the
// caller deletes the set.
int M3DXParseAnimationSet2(CStream& s, CM3DXAnimationSet2* set) {
    char name[64];
    int32_t count;
    if (!set || !ReadName(s, name) || !ReadI32(s, count) || count < 0 ||
        !Have(s, int64_t(count) * kInterpolatorHeaderSize))
        return M3D_FAIL;
    for (int i = 0; i < count; ++i) {
        CM3DXKeyFrameInterpolatorSet* it = M3DXParseAnimation2(s);
        if (!it) return M3D_FAIL;
        set->AddInterpolator(it);
    }
    return 0;
}

// Here the header's count is the number of sub-animation descriptors, not of sets, and the
// descriptors must come before the tracks.
CM3DXAnimationSet2* M3DXLoadAnimationSet2FromStream(CStream& s, const char* name) {
    FileHeader fh;
    if (!M3DXReadFileHeader(s, fh)) {
        Refuse("not an M3DF file of a known version");
        return nullptr;
    }
    int32_t type;
    if (!ReadI32(s, type) || type != BLOCK_SUBANIM_DESC) {
        Refuse("format-2 animation without sub-animation descriptors");
        return nullptr;
    }
    if (fh.count < 0 || !Have(s, int64_t(fh.count) * kSubAnimDescSize)) {
        Refuse("sub-animation descriptors past the end");
        return nullptr;
    }
    auto* set = new CM3DXAnimationSet2(name, fh.count);
    for (int i = 0; i < fh.count; ++i) {
        const uint32_t d = s.ReadUIntLE();
        // Each descriptor packs two 16-bit values, the low half first: 0x00200010 becomes 16 and
        // 32.
        set->AddSubAnimDesc({static_cast<uint16_t>(d & 0xFFFF), static_cast<uint16_t>(d >> 16)});
    }
    // A stream that ends here, or goes on with another block type, is accepted and gives a set
    // with descriptors but no tracks; only a broken set block fails.
    if (ReadI32(s, type) && type == BLOCK_ANIMATION_SET && M3DXParseAnimationSet2(s, set) != 0) {
        delete set;
        Refuse("format-2 animation set past the end");
        return nullptr;
    }
    set->UpdateAnimationState();
    return set;
}

CM3DXAnimationSet2* M3DXLoadAnimationSet2FromFile(const char* name) {
    if (!name) return nullptr;
    CMemoryStream s(name);
    CM3DXAnimationSet2* set = M3DXLoadAnimationSet2FromStream(s, name);
    if (!set) AppLogException("[M3DF] cannot load animation \"%s\"", name);
    return set;
}

// Computes a size from the header alone and clamps it to the 32-bit range: 400,000,000 indices
// alone make 2,400,000,000 bytes and return INT32_MAX. A result at that limit is therefore not an
// exact size.
int GetMeshBlockSize(const MeshHeader& h) {
    // Header counts come from files: no overflow, whatever they say.
    const int64_t n = int64_t(h.records) * kPrimitiveRecordSize + int64_t(h.indices) * 6 +
                      int64_t(VertexRecordSize(h.flags)) * h.vertices + int64_t(h.materials) * kMaterialSize;
    return n > INT32_MAX ? INT32_MAX : (n < INT32_MIN ? INT32_MIN : static_cast<int>(n));
}
