// Our footballer from content/player: the rigid model "Player0.smesh" (every bone frame carries its
// boxes, for the pose cache), the skinned models "Player1.smesh" and "Player2.smesh" (one weighted
// mesh over the same skeleton) and the animations of anims.txt in both formats: "Act\NAME.anim"
// (format 1) and "Act\PlayerMotion2.anim" (format 2, one sub-animation each). Deterministic.
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include "AnimRecipe.h"
#include "ContentBuilder.h"
#include "M3dfWriter.h"

using namespace kvtools;

namespace {

// Turns two text recipes into a boxy footballer and his motions. The rig text is parsed first into
// a flat bone list, and the animation text is then resolved against it, so bones are known by
// their index from there on. Pose evaluates one bone at one key, and both animation formats store
// its result, one as matrices and one as quaternions. AddBox makes the geometry of both kinds of
// model: in the bone's own frame for the rigid one, moved to the bind position for the skinned
// one.
const double kPi = 3.14159265358979323846;

// Two corners of a rectangle in the player's texture. AddBox multiplies them by 4 for the
// vertices, so x1 = 64 becomes u = 256.
struct Region {
    int x0, y0, x1, y1;
};
// An axis-aligned box in its bone's frame. The face towards -z takes the front region, the one
// towards +z the back region, and the other four take region.
struct Box {
    int lo[3], hi[3];
    std::string region, front, back;
};
// ParseRig accepts a parent only if it is already in the list, so a parent's index is lower than
// its child's.
struct Bone {
    std::string name;
    int parent;  // index, -1 for the root bone
    int offset[3];
    int world[3];  // bind position
    std::vector<Box> boxes;
    // In 1024ths, and used only for the vertices at the top of the bone's boxes; a root bone's
    // blend has no effect.
    int blend = 0;  // weight the joint's vertices give the parent
};
// One motion of at least two keys. Several channels may drive the same bone and axis; Pose adds
// them up.
struct Anim {
    std::string name;
    int keys;
    std::vector<AnimWave> channels;
};
struct Rig {
    std::map<std::string, Region> regions;
    std::vector<Bone> bones;
    std::vector<Anim> anims;
    // A linear search that gives -1 for an unknown name and the first match if a name occurs
    // twice.
    int Find(const std::string& n) const {
        for (size_t i = 0; i < bones.size(); ++i)
            if (bones[i].name == n) return static_cast<int>(i);
        return -1;
    }
};

// Returns false so that a parser can report and leave in one statement.
bool Fail(const std::string& what) {
    std::fprintf(stderr, "kvcontent: player rig: %s\n", what.c_str());
    return false;
}

// Works in one pass, so order matters in the text: a region or bone has to stand above the lines
// that name it. A region given twice keeps the later rectangle.
bool ParseRig(const std::string& text, Rig& rig) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream l(line);
        std::string kw;
        if (!(l >> kw) || kw[0] == '#') continue;
        if (kw == "region") {
            std::string n;
            Region r;
            if (!(l >> n >> r.x0 >> r.y0 >> r.x1 >> r.y1)) return Fail("bad region: " + line);
            rig.regions[n] = r;
        } else if (kw == "bone") {
            Bone b;
            std::string parent;
            if (!(l >> b.name >> parent >> b.offset[0] >> b.offset[1] >> b.offset[2])) return Fail("bad bone: " + line);
            b.parent = parent == "-" ? -1 : rig.Find(parent);
            if (parent != "-" && b.parent < 0) return Fail("bone before its parent: " + line);
            // The parent's world position is already final here, so one addition is enough: a
            // parent at y 900 and an offset of 100 give 1100 - 100 = 1000.
            for (int c = 0; c < 3; ++c) b.world[c] = b.offset[c] + (b.parent >= 0 ? rig.bones[b.parent].world[c] : 0);
            rig.bones.push_back(b);
        } else if (kw == "box") {
            std::string bone;
            Box x;
            if (!(l >> bone >> x.lo[0] >> x.lo[1] >> x.lo[2] >> x.hi[0] >> x.hi[1] >> x.hi[2] >> x.region))
                return Fail("bad box: " + line);
            // Both names are optional and fall back to the box's main region, so AddBox can look
            // up all three without a test.
            l >> x.front >> x.back;
            if (x.front.empty()) x.front = x.region;
            if (x.back.empty()) x.back = x.region;
            const int b = rig.Find(bone);
            if (b < 0 || !rig.regions.count(x.region) || !rig.regions.count(x.front) || !rig.regions.count(x.back))
                return Fail("box of an unknown bone or region: " + line);
            rig.bones[b].boxes.push_back(x);
        } else if (kw == "blend") {
            std::string bone;
            int w;
            // The limit of 1024 is the full weight of a vertex; above it SkinFrame's 1024 - blend
            // would turn negative.
            if (!(l >> bone >> w) || rig.Find(bone) < 0 || w < 0 || w > 1024) return Fail("bad blend: " + line);
            rig.bones[rig.Find(bone)].blend = w;
        } else {
            return Fail("unknown line: " + line);
        }
    }
    // A rig without bones is refused, as BuildPlayerRig reads bones[0] straight afterwards.
    return !rig.bones.empty();
}

// Needs the bones of ParseRig, since names become indices here. Each wave or curve line belongs to
// the anim line last read above it.
bool ParseAnims(const std::string& text, Rig& rig) {
    static const char* const kChannels[] = {"rx", "ry", "rz", "tx", "ty", "tz"};
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream l(line);
        std::string kw;
        if (!(l >> kw) || kw[0] == '#') continue;
        if (kw == "anim") {
            Anim a;
            if (!(l >> a.name >> a.keys) || a.keys < 2) return Fail("bad anim: " + line);
            rig.anims.push_back(a);
            continue;
        }
        if ((kw != "wave" && kw != "curve") || rig.anims.empty()) return Fail("unknown line: " + line);
        std::string bone, channel;
        AnimWave c{};
        l >> bone >> channel;
        c.bone = rig.Find(bone);
        c.channel = -1;
        // The position in kChannels becomes the channel number: 0 to 2 are rotations in degrees, 3
        // to 5 are moves. Pose splits them at 3, so the order of the names must stay.
        for (int k = 0; k < 6; ++k)
            if (channel == kChannels[k]) c.channel = k;
        if (c.bone < 0 || c.channel < 0) return Fail("unknown bone or channel: " + line);
        c.wave = kw == "wave";
        if (c.wave) {
            if (!(l >> c.amplitude >> c.cycles >> c.phase)) return Fail("bad wave: " + line);
            // The offset may be left out; the wave then keeps the value c was initialised with.
            l >> c.offset;
        } else {
            std::string p;
            while (l >> p) {
                const size_t colon = p.find(':');
                if (colon == std::string::npos) return Fail("bad curve point: " + line);
                // A point is KEY:VALUE, so "12:-30.5" sets -30.5 at key 12.
                c.points.emplace_back(std::stoi(p.substr(0, colon)), std::stod(p.substr(colon + 1)));
            }
            if (c.points.empty()) return Fail("empty curve: " + line);
        }
        rig.anims.back().channels.push_back(c);
    }
    return true;
}

typedef double Mat3[3][3];

// The product is built in r first because out may be one of the factors, as in Rotation's second
// call.
void Mul(const Mat3& a, const Mat3& b, Mat3& out) {
    Mat3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) out[i][j] = r[i][j];
}

// The engine's row-vector rotations, x first, then y, then z.
void Rotation(const double deg[3], Mat3& r) {
    // Degrees become radians here. With row vectors, 90 degrees about x takes (0, 1, 0) to (0, 0,
    // 1).
    const double ax = deg[0] * kPi / 180, ay = deg[1] * kPi / 180, az = deg[2] * kPi / 180;
    const Mat3 x = {{1, 0, 0}, {0, std::cos(ax), std::sin(ax)}, {0, -std::sin(ax), std::cos(ax)}};
    const Mat3 y = {{std::cos(ay), 0, -std::sin(ay)}, {0, 1, 0}, {std::sin(ay), 0, std::cos(ay)}};
    const Mat3 z = {{std::cos(az), std::sin(az), 0}, {-std::sin(az), std::cos(az), 0}, {0, 0, 1}};
    // For row vectors the leftmost factor acts first, so x * y * z has to be multiplied in this
    // order.
    Mul(x, y, r);
    Mul(r, z, r);
}

// The quaternion whose engine matrix (M3DXMatrix_MatrixFromQuaternion) is r.
void Quaternion(const Mat3& m, double q[4]) {
    // The branch taken computes the largest or a sufficiently large component first, and the
    // others are divided by it. That keeps s at 2 or more for a rotation, where a fixed choice of
    // w would divide by zero at a half turn. The identity has trace 3, so s = 4 and w = 1; a half
    // turn about x has trace -1, so the second branch gives x = 1 and w = 0.
    const double tr = m[0][0] + m[1][1] + m[2][2];
    if (tr > 0) {
        const double s = std::sqrt(tr + 1) * 2;
        q[3] = s / 4, q[0] = (m[1][2] - m[2][1]) / s, q[1] = (m[2][0] - m[0][2]) / s, q[2] = (m[0][1] - m[1][0]) / s;
    } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
        const double s = std::sqrt(1 + m[0][0] - m[1][1] - m[2][2]) * 2;
        q[0] = s / 4, q[3] = (m[1][2] - m[2][1]) / s, q[1] = (m[0][1] + m[1][0]) / s, q[2] = (m[2][0] + m[0][2]) / s;
    } else if (m[1][1] > m[2][2]) {
        const double s = std::sqrt(1 + m[1][1] - m[0][0] - m[2][2]) * 2;
        q[1] = s / 4, q[3] = (m[2][0] - m[0][2]) / s, q[0] = (m[0][1] + m[1][0]) / s, q[2] = (m[1][2] + m[2][1]) / s;
    } else {
        const double s = std::sqrt(1 + m[2][2] - m[0][0] - m[1][1]) * 2;
        q[2] = s / 4, q[3] = (m[0][1] - m[1][0]) / s, q[0] = (m[2][0] + m[0][2]) / s, q[1] = (m[1][2] + m[2][1]) / s;
    }
}

// Fixed point with 4096 for 1.0, rounded to the nearest step: 0.5 gives 2048. Sixteen bits reach
// from -8 to just under 8, ample for rotation and quaternion entries, which stay within -1 to 1.
int16_t Fx(double v) { return static_cast<int16_t>(std::lround(v * 4096)); }

// The local pose of a bone at key k: rotation and joint position.
void Pose(const Rig& rig, const Anim& a, int bone, int k, Mat3& r, int t[3]) {
    // Both start at zero, so a bone without channels simply keeps its bind pose.
    double deg[3] = {0, 0, 0}, move[3] = {0, 0, 0};
    for (const AnimWave& c : a.channels)
        if (c.bone == bone) (c.channel < 3 ? deg[c.channel] : move[c.channel - 3]) += ChannelValue(c, k, a.keys);
    Rotation(deg, r);
    // The move is added to the offset from the parent and rounded to whole units: 2.6 on an offset
    // of 100 gives 103.
    for (int i = 0; i < 3; ++i) t[i] = rig.bones[bone].offset[i] + static_cast<int>(std::lround(move[i]));
}

// One box as six quads of four vertices, clockwise seen from outside (the match's front faces are
// clockwise); offset moves it from the
// bone's frame into the model's (for the skinned mesh).
void AddBox(const Rig& rig, const Box& b, const int offset[3], M3dfMesh& mesh, std::vector<bool>* top) {
    // n is the outward normal, a the direction in which u grows and b the picture's upward
    // direction. In each row a x b equals n, which the fixed index order below relies on.
    struct Face {
        int n[3], a[3], b[3];
    };
    static const Face kFaces[] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {-1, 0, 0}, {0, 0, -1}},
    };
    for (const Face& f : kFaces) {
        // The figure looks along -z, hence the front picture on that side.
        const std::string& name = f.n[2] < 0 ? b.front : (f.n[2] > 0 ? b.back : b.region);
        const Region& reg = rig.regions.at(name);
        // Taken before the corners are added, so the indices also fit a mesh that already holds
        // other boxes.
        const uint16_t first = static_cast<uint16_t>(mesh.vertices.size());
        static const int kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& c : kCorners) {
            int p[3];
            for (int i = 0; i < 3; ++i) {
                // Exactly one of n, a and b is nonzero on each axis. For the +x face and the
                // corner (-1, -1) this gives 1, -1, 1, hence the vertex (hi x, lo y, hi z).
                const int s = f.n[i] + c[0] * f.a[i] + c[1] * f.b[i];  // -1 or +1 along axis i
                p[i] = (s < 0 ? b.lo[i] : b.hi[i]) + offset[i];
            }
            M3dfVertex v;
            v.x = p[0], v.y = p[1], v.z = p[2];
            // u across the face, v down the picture (row 0 at the face's top).
            v.u = static_cast<uint16_t>(4 * (c[0] < 0 ? reg.x0 : reg.x1));
            v.v = static_cast<uint16_t>(4 * (c[1] > 0 ? reg.y0 : reg.y1));
            mesh.vertices.push_back(v);
            // Compared in the bone's frame, so the offset is taken out again. This marks the whole
            // top face and the upper corners of the four sides; these coincide and must get equal
            // weights, or the box would split at the joint.
            if (top) top->push_back(p[1] - offset[1] == b.hi[1]);
        }
        // The corners run anticlockwise seen from outside, so both triangles are listed in
        // reverse.
        for (int i : {0, 2, 1, 0, 3, 2}) mesh.indices.push_back(static_cast<uint16_t>(first + i));
    }
}

// The mesh starts with its one material but no draw record; CloseMesh adds that at the end.
M3dfMesh NewMesh() {
    M3dfMesh m;
    m.flags = M3DFVF_XYZ_TEX1;
    M3dfMaterial mat;
    mat.texture = "Player.gtx";
    m.materials.push_back(mat);
    return m;
}

// Call this after the last AddBox, as the single record takes the index count of that moment.
void CloseMesh(M3dfMesh& m) { m.materials[0].records = {{4, static_cast<int32_t>(m.indices.size())}}; }

// The skeleton below bone i; the rigid model hangs each bone's boxes on its frame.
M3dfFrame BoneFrame(const Rig& rig, int i, bool rigid) {
    const Bone& b = rig.bones[i];
    M3dfFrame f;
    f.name = b.name;
    // Relative to the parent: the nesting of the frames adds the offsets up to the world position.
    f.local = M3dfTranslation(b.offset[0], b.offset[1], b.offset[2]);
    if (rigid && !b.boxes.empty()) {
        M3dfMesh m = NewMesh();
        const int zero[3] = {0, 0, 0};
        // No offset here, because the frame itself already carries the boxes to their place.
        for (const Box& x : b.boxes) AddBox(rig, x, zero, m, nullptr);
        CloseMesh(m);
        f.meshes.push_back(m);
    }
    // Recursion over the flat list; it ends because a bone's parent always comes before it.
    for (size_t c = 0; c < rig.bones.size(); ++c)
        if (rig.bones[c].parent == i) f.children.push_back(BoneFrame(rig, static_cast<int>(c), rigid));
    return f;
}

// One mesh in the bind pose, every vertex weighted to its bone (and its parent at blended joints).
M3dfFrame SkinFrame(const Rig& rig) {
    M3dfMesh m = NewMesh();
    // All bones are made before any weight, as a box also writes to its parent's entry. The
    // indices match rig.bones.
    m.bones.resize(rig.bones.size());
    for (size_t i = 0; i < rig.bones.size(); ++i) {
        const Bone& b = rig.bones[i];
        m.bones[i].name = b.name;
        // The bind pose is pure translation, so the inverse bind matrix is the opposite translation.
        m.bones[i].offset = M3dfTranslation(-b.world[0], -b.world[1], -b.world[2]);
    }
    for (size_t i = 0; i < rig.bones.size(); ++i) {
        const Bone& b = rig.bones[i];
        for (const Box& x : b.boxes) {
            std::vector<bool> top;
            const uint16_t first = static_cast<uint16_t>(m.vertices.size());
            // The vertices go into model space, which the opposite translations above take back to
            // each bone's frame.
            AddBox(rig, x, b.world, m, &top);
            for (size_t v = 0; v < top.size(); ++v) {
                const uint16_t vi = static_cast<uint16_t>(first + v);
                // The two weights always sum to 1024: with a blend of 256, a top vertex gets 768
                // from its own bone and 256 from the parent, and a lower vertex gets 1024 from its
                // own.
                const int toParent = top[v] && b.parent >= 0 ? b.blend : 0;
                m.bones[i].weights.emplace_back(vi, static_cast<uint16_t>(1024 - toParent));
                if (toParent) m.bones[b.parent].weights.emplace_back(vi, static_cast<uint16_t>(toParent));
            }
        }
    }
    CloseMesh(m);
    M3dfFrame f;
    f.name = "Player_Skin";
    f.meshes.push_back(m);
    return f;
}

// Writes a key for each bone at each step, even for bones that never move, so a track holds
// complete poses.
M3dfAnimationSet Format1(const Rig& rig, const Anim& a) {
    M3dfAnimationSet set;
    set.name = a.name;
    for (size_t b = 0; b < rig.bones.size(); ++b) {
        M3dfTrack t;
        t.frame = rig.bones[b].name;
        for (int k = 0; k < a.keys; ++k) {
            Mat3 r;
            int p[3];
            Pose(rig, a, static_cast<int>(b), k, r, p);
            M3dfMatrixKey key;
            // Row by row: i = 5 is r[1][2]. The translation follows in whole units, not in
            // 4096ths.
            for (int i = 0; i < 9; ++i) key.m[i] = Fx(r[i / 3][i % 3]);
            for (int i = 0; i < 3; ++i) key.m[9 + i] = static_cast<int16_t>(p[i]);
            key.time = k * m3df::kKeyTimeStep1;
            t.matrixKeys.push_back(key);
        }
        set.tracks.push_back(t);
    }
    return set;
}

// Every animation one after the other on one track per bone, the root bone first.
M3dfAnimationSet Format2(const Rig& rig, std::vector<std::pair<uint16_t, uint16_t>>& descriptors) {
    M3dfAnimationSet set;
    set.name = "PlayerMotion2";
    int first = 0;
    for (const Anim& a : rig.anims) {
        // The key count and the index of the first key: animations of 10 and 15 keys give (10, 0)
        // and (15, 10). The tracks below must walk rig.anims in the same order for these to hold.
        descriptors.emplace_back(static_cast<uint16_t>(a.keys), static_cast<uint16_t>(first));
        first += a.keys;
    }
    for (size_t b = 0; b < rig.bones.size(); ++b) {
        M3dfTrack t;
        t.frame = rig.bones[b].name;
        for (const Anim& a : rig.anims)
            for (int k = 0; k < a.keys; ++k) {
                Mat3 r;
                int p[3];
                Pose(rig, a, static_cast<int>(b), k, r, p);
                double q[4];
                Quaternion(r, q);
                // In the order x, y, z, w. Each rotation key has a position key at the same index.
                t.quatKeys.push_back({Fx(q[0]), Fx(q[1]), Fx(q[2]), Fx(q[3])});
                t.posKeys.push_back(
                    {static_cast<int16_t>(p[0]), static_cast<int16_t>(p[1]), static_cast<int16_t>(p[2])});
            }
        set.tracks.push_back(t);
    }
    return set;
}

bool BuildPlayerRig(kvcontent::Context& ctx) {
    std::vector<uint8_t> rigText, animText;
    if (!ctx.ReadSource("player/rig.txt", rigText) || !ctx.ReadSource("player/anims.txt", animText))
        return Fail("content/player/rig.txt or anims.txt missing");
    Rig rig;
    if (!ParseRig(std::string(rigText.begin(), rigText.end()), rig) ||
        !ParseAnims(std::string(animText.begin(), animText.end()), rig))
        return false;
    // Both skeletons are built downwards from bone 0, so each bone must descend from it to be
    // written.
    if (rig.bones[0].parent != -1) return Fail("the first bone must be the root");

    M3dfFileInfo info;
    ctx.AddRecord("res.pak", "Player0.smesh", M3dfHierarchyFile(info, {BoneFrame(rig, 0, true)}));
    // The skin is a second top-level frame beside the skeleton, since its vertices are already in
    // model space; it refers to the bones by name.
    const std::vector<uint8_t> skinned = M3dfHierarchyFile(info, {BoneFrame(rig, 0, false), SkinFrame(rig)});
    ctx.AddRecord("res.pak", "Player1.smesh", skinned);
    ctx.AddRecord("res.pak", "Player2.smesh", skinned);
    for (const Anim& a : rig.anims)
        ctx.AddRecord("res.pak", "Act\\" + a.name + ".anim", M3dfAnimationFile(info, {Format1(rig, a)}));
    std::vector<std::pair<uint16_t, uint16_t>> descriptors;
    // A statement of its own, since Format2 fills descriptors and must have finished before they
    // are passed on.
    const M3dfAnimationSet set = Format2(rig, descriptors);
    ctx.AddRecord("res.pak", "Act\\PlayerMotion2.anim", M3dfAnimation2File(info, descriptors, &set));
    return true;
}

}  // namespace

KV_CONTENT_STEP("player rig", BuildPlayerRig);
