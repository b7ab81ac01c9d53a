/*
 * Serialises meshes, frame trees and animations into one byte buffer that each public function
 * creates, fills front to back and returns. Every file starts with Header and continues in tagged
 * blocks. Counts are written ahead of the data they describe, so the order of the writes is the
 * format itself, and nothing is patched afterwards.
 */
#include "M3dfWriter.h"
#include <cstring>

namespace kvtools {

namespace {

// Append-only byte buffer with little-endian writers; b is public so that callers can insert raw
// bytes and take the result.
class Out {
public:
    void I32(int32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    }
    void U16(uint16_t v) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    }
    void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
    void Name(const std::string& s) {
        char n[m3df::kNameSize] = {};
        // A name fills a fixed field: strncpy pads the rest with zeros, and the last byte is left
        // out of the copy so that the text stays terminated when it is cut.
        std::strncpy(n, s.c_str(), sizeof n - 1);
        b.insert(b.end(), n, n + sizeof n);
    }
    void Zeros(int n) { b.insert(b.end(), static_cast<size_t>(n), 0); }
    void Matrix(const M3dfMatrix& m) {
        for (int32_t v : m) I32(v);
    }
    std::vector<uint8_t> b;
};

// What count means depends on the file: top frames, animation sets or sub-animation descriptors,
// and 0 for a static mesh.
void Header(Out& o, const M3dfFileInfo& info, int32_t count) {
    o.b.insert(o.b.end(), m3df::kMagic, m3df::kMagic + 4);
    o.I32(info.version);
    o.I32(info.modelValue);
    for (int32_t c : info.centre) o.I32(c);
    o.I32(count);
}

void Mesh(Out& o, const M3dfMesh& m, bool bones) {
    // The total over all materials stands in the mesh header, before any material, so it has to be
    // summed first.
    int32_t records = 0;
    for (const auto& mat : m.materials) records += static_cast<int32_t>(mat.records.size());
    o.Zeros(m3df::kMeshHeaderSkip);
    o.I32(static_cast<int32_t>(m.materials.size()));
    o.I32(m.headerValue);
    o.I32(static_cast<int32_t>(m.vertices.size()));
    o.I32(static_cast<int32_t>(m.indices.size()));
    // Without bones the count must be 0, because the function then returns before writing any.
    o.I32(bones ? static_cast<int32_t>(m.bones.size()) : 0);
    o.I32(m.flags);
    o.I32(records);
    for (const auto& mat : m.materials) {
        o.Name(mat.texture);
        // Ten kept bytes and two zeros make 12, a whole number of 32-bit words.
        o.b.insert(o.b.end(), mat.kept.begin(), mat.kept.end());
        o.Zeros(2);
        o.I32(0);
        o.I32(0);
        o.I32(mat.data2);
        o.I32(mat.data3);
        o.I32(static_cast<int32_t>(mat.records.size()));
    }
    // The records follow as one run after the last material; each material's own count tells how
    // many of them belong to it.
    for (const auto& mat : m.materials)
        for (const auto& r : mat.records) {
            o.I32(r.first);
            o.I32(r.second);
        }
    for (const auto& v : m.vertices) {
        o.I32(v.x), o.I32(v.y), o.I32(v.z);
        // The flags set the size of a vertex: 16 bytes with position and texture coordinates
        // alone, 28 with a normal, 32 with a colour as well.
        if (m.flags & M3DFVF_NORMAL) o.I32(v.nx), o.I32(v.ny), o.I32(v.nz);
        if (m.flags & M3DFVF_DIFFUSE) o.I32(static_cast<int32_t>(v.colour));
        o.U16(v.u), o.U16(v.v);
    }
    for (uint16_t i : m.indices) o.U16(i);
    if (!bones) return;
    for (const auto& bone : m.bones) {
        o.Name(bone.name);
        o.I32(static_cast<int32_t>(bone.weights.size()));
        o.Matrix(bone.offset);
        for (const auto& w : bone.weights) o.U16(w.first), o.U16(w.second);
    }
}

// Writes the tree depth first: a frame's own meshes, then each child with its whole subtree. Both
// counts come before the first block, as they are what tells meshes from children under the shared
// tag.
void Frame(Out& o, const M3dfFrame& f) {
    o.Name(f.name);
    o.Matrix(f.local);
    o.Matrix(f.meshTransform);
    o.I32(static_cast<int32_t>(f.meshes.size()));
    o.I32(static_cast<int32_t>(f.children.size()));
    for (const auto& m : f.meshes) {
        o.I32(m3df::BLOCK_MESH);
        Mesh(o, m, true);
    }
    for (const auto& c : f.children) {
        o.I32(m3df::BLOCK_MESH);  // read and not checked
        Frame(o, c);
    }
}

// A key takes 28 bytes: twelve 16-bit values and a 32-bit time.
void MatrixKeys(Out& o, const std::vector<M3dfMatrixKey>& keys) {
    for (const auto& k : keys) {
        for (int16_t v : k.m) o.I16(v);
        o.I32(k.time);
    }
}

// Format 1 files hold matrix keys only, so the quaternion and position counts are forced to 0
// there, even if the track has such keys.
void TrackHeader(Out& o, const M3dfTrack& t, bool format2) {
    o.Name(t.frame);
    o.I32(0);
    o.I32(format2 ? static_cast<int32_t>(t.quatKeys.size()) : 0);
    o.I32(format2 ? static_cast<int32_t>(t.posKeys.size()) : 0);
    o.I32(static_cast<int32_t>(t.matrixKeys.size()));
}

}  // namespace

// The 4096s stand at 0, 4 and 8, the diagonal of the three axis rows; values 9 to 11 are the
// translation.
M3dfMatrix M3dfIdentity() { return {4096, 0, 0, 0, 4096, 0, 0, 0, 4096, 0, 0, 0}; }

M3dfMatrix M3dfTranslation(int32_t x, int32_t y, int32_t z) {
    M3dfMatrix m = M3dfIdentity();
    m[9] = x, m[10] = y, m[11] = z;
    return m;
}

std::vector<uint8_t> M3dfMeshFile(const M3dfFileInfo& info, const M3dfMesh& mesh) {
    Out o;
    Header(o, info, 0);
    o.I32(m3df::BLOCK_MESH);
    Mesh(o, mesh, false);
    return o.b;
}

std::vector<uint8_t> M3dfHierarchyFile(const M3dfFileInfo& info, const std::vector<M3dfFrame>& topFrames) {
    Out o;
    Header(o, info, static_cast<int32_t>(topFrames.size()));
    for (const auto& f : topFrames) {
        o.I32(m3df::BLOCK_MESH);
        Frame(o, f);
    }
    return o.b;
}

std::vector<uint8_t> M3dfAnimationFile(const M3dfFileInfo& info, const std::vector<M3dfAnimationSet>& sets) {
    Out o;
    Header(o, info, static_cast<int32_t>(sets.size()));
    for (const auto& s : sets) {
        o.I32(m3df::BLOCK_ANIMATION_SET);
        o.Name(s.name);
        o.I32(static_cast<int32_t>(s.tracks.size()));
        for (const auto& t : s.tracks) {
            TrackHeader(o, t, false);
            MatrixKeys(o, t.matrixKeys);
        }
    }
    return o.b;
}

std::vector<uint8_t> M3dfAnimation2File(const M3dfFileInfo& info,
                                        const std::vector<std::pair<uint16_t, uint16_t>>& descriptors,
                                        const M3dfAnimationSet* set) {
    Out o;
    Header(o, info, static_cast<int32_t>(descriptors.size()));
    o.I32(m3df::BLOCK_SUBANIM_DESC);
    for (const auto& d : descriptors) o.U16(d.first), o.U16(d.second);
    // A block tag follows the descriptors even when there is no set; this one stands where the
    // animation set tag would be.
    if (!set) {
        o.I32(m3df::BLOCK_MESH);
        return o.b;
    }
    o.I32(m3df::BLOCK_ANIMATION_SET);
    o.Name(set->name);
    o.I32(static_cast<int32_t>(set->tracks.size()));
    for (const auto& t : set->tracks) {
        TrackHeader(o, t, true);
        if (!t.matrixKeys.empty()) {
            MatrixKeys(o, t.matrixKeys);
            continue;
        }
        // Quaternions and positions are two separate runs without times: two quaternions and one
        // position take 2 * 8 + 6 = 22 bytes.
        if (!t.quatKeys.empty())
            for (const auto& q : t.quatKeys)
                for (int16_t c : q) o.I16(c);
        for (const auto& p : t.posKeys)
            for (int16_t c : p) o.I16(c);
    }
    return o.b;
}

}  // namespace kvtools
