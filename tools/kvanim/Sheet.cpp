// kvanim sheet ACTION OUT.png: every key frame of the loaded set drawn headless through OpenGL ES,
// the rig's boxes seen from the player's right (upper row, facing right) and from in front (lower
// row), the player's position marked on the ground. The key where the record says the ball is met
// is framed in yellow with the ball drawn where the record puts it; where the hand table holds the
// ball, it is drawn there. Left limbs are blue, right limbs red.
#include <GLES/gl.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>
#include "AnimTool.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/FootBallCaptureInfo.h"
#include "game/ai/Player.h"
#include "host/Host.h"

namespace kvanim {

namespace {

using kvtools::Mat3;
using kvtools::Vec3;

const double kBallRadius = 282;  // engine units: 11 cm
const int kTileHeight = 220, kPerRow = 12, kGap = 2;

struct Box {
    int bone;
    Vec3 lo, hi;
};

// The rig's boxes (lines "box BONE x0 y0 z0 x1 y1 z1 ...").
std::vector<Box> RigBoxes(const kvtools::AnimRecipe& r, const std::string& rigText) {
    std::vector<Box> boxes;
    std::istringstream in(rigText);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream l(line);
        std::string kw, bone;
        Box b;
        if (!(l >> kw) || kw != "box" || !(l >> bone >> b.lo[0] >> b.lo[1] >> b.lo[2] >> b.hi[0] >> b.hi[1] >> b.hi[2]))
            continue;
        b.bone = r.Find(bone);
        if (b.bone >= 0) boxes.push_back(b);
    }
    return boxes;
}

Vec3 ToWorld(const Vec3& v, const Mat3& m, const Vec3& t) {
    Vec3 o;
    for (int c = 0; c < 3; ++c)
        o[c] = (v[0] * m[0][c] + v[1] * m[1][c] + v[2] * m[2][c] + t[c]) * kvtools::kEngineUnitsPerMeshUnit;
    return o;
}

// A view: screen right, screen up and toward the eye, in the player's frame.
struct View {
    Vec3 right, up, eye;
    double U(const Vec3& p) const { return p[0] * right[0] + p[1] * right[1] + p[2] * right[2]; }
    double V(const Vec3& p) const { return p[0] * up[0] + p[1] * up[1] + p[2] * up[2]; }
    double D(const Vec3& p) const { return p[0] * eye[0] + p[1] * eye[1] + p[2] * eye[2]; }
};
const View kViews[2] = {{{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},    // from his right: ahead (-z) to the right
                        {{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}}};  // from in front: his right on the left

struct Colour {
    float r, g, b;
};

Colour BoneColour(const std::string& name) {
    if (name.find("_L_") != std::string::npos) return {0.25f, 0.45f, 0.95f};
    if (name.find("_R_") != std::string::npos) return {0.95f, 0.3f, 0.25f};
    if (name.find("Head") != std::string::npos || name.find("Neck") != std::string::npos) return {0.9f, 0.72f, 0.55f};
    if (name.find("Pelvis") != std::string::npos) return {0.95f, 0.95f, 0.95f};
    return {0.85f, 0.85f, 0.3f};
}

// The triangles of one pose in one view: positions (u, v, depth) and colours, flat-shaded per face.
struct Mesh {
    std::vector<float> xyz, rgba;
    void Triangle(const View& v, const Vec3& a, const Vec3& b, const Vec3& c, Colour col, float light) {
        for (const Vec3* p : {&a, &b, &c}) {
            xyz.insert(xyz.end(), {float(v.U(*p)), float(v.V(*p)), float(v.D(*p))});
            rgba.insert(rgba.end(), {col.r * light, col.g * light, col.b * light, 1.0f});
        }
    }
    // A rectangle of the screen (u, v) at one depth.
    void Rect(float u0, float v0, float u1, float v1, float depth, Colour col) {
        const View flat = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        Triangle(flat, {u0, v0, depth}, {u1, v0, depth}, {u1, v1, depth}, col, 1);
        Triangle(flat, {u0, v0, depth}, {u1, v1, depth}, {u0, v1, depth}, col, 1);
    }
};

void AddBox(Mesh& m, const View& v, const Box& b, const Mat3& rot, const Vec3& pos, Colour col) {
    // Corner i has x from bit 0, y from bit 1, z from bit 2.
    Vec3 c[8];
    for (int i = 0; i < 8; ++i)
        c[i] = ToWorld({i & 1 ? b.hi[0] : b.lo[0], i & 2 ? b.hi[1] : b.lo[1], i & 4 ? b.hi[2] : b.lo[2]}, rot, pos);
    static const int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    static const Vec3 normals[6] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
    for (int f = 0; f < 6; ++f) {
        Vec3 n{};
        for (int k = 0; k < 3; ++k)
            n[k] = normals[f][0] * rot[0][k] + normals[f][1] * rot[1][k] + normals[f][2] * rot[2][k];
        const float light =
            float(0.45 + 0.4 * std::max(0.0, v.D(n)) + 0.15 * std::max(0.0, n[1]) + 0.1 * std::fabs(v.U(n)));
        const int* q = faces[f];
        m.Triangle(v, c[q[0]], c[q[1]], c[q[2]], col, light);
        m.Triangle(v, c[q[0]], c[q[2]], c[q[3]], col, light);
    }
}

void AddBall(Mesh& m, const View& v, const Vec3& at) {
    const Vec3 centre = {v.U(at), v.V(at), v.D(at) + 400};  // drawn over the body
    const View flat = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int i = 0; i < 16; ++i) {
        const double a0 = i * 3.14159265358979323846 / 8, a1 = (i + 1) * 3.14159265358979323846 / 8;
        const Vec3 p0 = {centre[0] + kBallRadius * std::cos(a0), centre[1] + kBallRadius * std::sin(a0), centre[2]};
        const Vec3 p1 = {centre[0] + kBallRadius * std::cos(a1), centre[1] + kBallRadius * std::sin(a1), centre[2]};
        m.Triangle(flat, centre, p0, p1, {1.0f, 1.0f, 0.55f}, i % 4 < 2 ? 1.0f : 0.75f);
    }
}

// 3 x 5 digits for the key numbers.
const uint16_t kDigits[10] = {0x7B6F, 0x2C97, 0x73E7, 0x73CF, 0x5BC9, 0x79CF, 0x79EF, 0x7249, 0x7BEF, 0x7BCF};

class Picture {
public:
    Picture(int w, int h) : m_W(w), m_H(h), m_Px(static_cast<size_t>(w) * h * 4, 20) {
        for (size_t i = 3; i < m_Px.size(); i += 4) m_Px[i] = 255;
    }
    void Set(int x, int y, uint8_t r, uint8_t g, uint8_t b) {
        if (x < 0 || y < 0 || x >= m_W || y >= m_H) return;
        uint8_t* p = &m_Px[(static_cast<size_t>(y) * m_W + x) * 4];
        p[0] = r, p[1] = g, p[2] = b;
    }
    // A tile read back from GL (bottom row first) placed with its top-left corner at (x, y).
    void Paste(int x, int y, int w, int h, const std::vector<uint8_t>& gl) {
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                const uint8_t* s = &gl[(static_cast<size_t>(h - 1 - j) * w + i) * 4];
                Set(x + i, y + j, s[0], s[1], s[2]);
            }
    }
    void Frame(int x, int y, int w, int h, int width) {
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                if (i < width || j < width || i >= w - width || j >= h - width) Set(x + i, y + j, 255, 220, 0);
    }
    void Number(int x, int y, int n, bool marked) {
        const std::string s = std::to_string(n);
        for (size_t d = 0; d < s.size(); ++d)
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col)
                    if (kDigits[s[d] - '0'] >> (14 - row * 3 - col) & 1)
                        for (int k = 0; k < 4; ++k)
                            Set(x + int(d) * 8 + col * 2 + k % 2, y + row * 2 + k / 2, 255, marked ? 220 : 255,
                                marked ? 0 : 255);
    }
    bool Write(const std::string& path) const { return host::WritePng(path, m_Px, m_W, m_H); }

private:
    int m_W, m_H;
    std::vector<uint8_t> m_Px;
};

// The behaviour whose record and hand table the sheet shows: the first that plays the action
// unmirrored, else the first.
int ShownBehavior(int action) {
    int first = -1;
    for (int b = 0; b < CAnimationManager::BEHAVIOR_COUNT; ++b) {
        if (CAnimationManager::GetPlayerActionFromBehavior(b) != action || (action != 0 && b == 186)) continue;
        if (!CPlayer::IsMirroredBehavior(b)) return b;
        if (first < 0) first = b;
    }
    return first;
}

std::string ReadFile(const std::string& path) {
    std::string s;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
        std::fclose(f);
    }
    return s;
}

}  // namespace

int Sheet(const Loaded& l, int action, const std::string& rigPath, const std::string& out) {
    const std::vector<Box> boxes = RigBoxes(l.recipe, ReadFile(rigPath));
    if (boxes.empty()) {
        std::fprintf(stderr, "kvanim: no boxes in %s\n", rigPath.c_str());
        return 1;
    }
    if (!host::MakeDrawingSurface()) {
        std::fprintf(stderr, "kvanim: no OpenGL ES surface\n");
        return 1;
    }
    const int keys = Keys(l.manager, action), behavior = ShownBehavior(action);
    const bool mirrored = behavior >= 0 && CPlayer::IsMirroredBehavior(behavior);
    _PlayerKeyFrameInfo rec = {};
    if (behavior >= 0) CAnimationManager::GetPlayerKeyFrameInfo(behavior, &rec);
    const int contactKey = rec.nContactFrame > 0 || rec.nReach > 0 ? rec.nContactFrame * 3 / 2 : -1;
    // The ball per key: at the record's point on the contact key, else where the hands hold it.
    std::vector<std::vector<Vec3>> balls(keys);
    const double turn = rec.nContactDir * 2 * 3.14159265358979323846 / 16;
    if (contactKey >= 0 && contactKey < keys)
        balls[contactKey].push_back({(mirrored ? -1 : 1) * std::sin(turn) * rec.nReach,
                                     (rec.nLowHeight + rec.nHighHeight) / 2.0, -std::cos(turn) * rec.nReach});
    M3DXVector3 h;
    CPlayer holder;
    holder.m_nPosIndex = 0;
    for (int k = 0; k < keys && behavior >= 0; ++k)
        if (holder.GetGKHandPosByBehavior(&h, behavior, k, 1) && h.y != CAPTURE_NOT_HELD_Y)
            balls[k].push_back({double(mirrored ? -h.x : h.x), double(h.y), double(h.z)});

    // Every pose, then the bounds of all of them, so that every tile has one scale.
    std::vector<std::vector<Mat3>> rots(keys);
    std::vector<std::vector<Vec3>> poss(keys);
    for (int k = 0; k < keys; ++k) BuiltPose(l, action, k, rots[k], poss[k]);
    double lo[2][2] = {{-600, -300}, {-600, -300}}, hi[2][2] = {{600, 4900}, {600, 4900}};
    for (int v = 0; v < 2; ++v)
        for (int k = 0; k < keys; ++k) {
            Mesh probe;
            for (const Box& b : boxes) AddBox(probe, kViews[v], b, rots[k][b.bone], poss[k][b.bone], {});
            for (const Vec3& ball : balls[k]) AddBall(probe, kViews[v], ball);
            for (size_t i = 0; i < probe.xyz.size(); i += 3)
                for (int c = 0; c < 2; ++c) {
                    lo[v][c] = std::min(lo[v][c], double(probe.xyz[i + c]) - 300);
                    hi[v][c] = std::max(hi[v][c], double(probe.xyz[i + c]) + 300);
                }
        }
    // One height for both rows; each row as wide as its view needs at that scale.
    const double height = std::max(hi[0][1] - lo[0][1], hi[1][1] - lo[1][1]);
    int tileW = 0;
    for (int v = 0; v < 2; ++v) {
        lo[v][1] = std::min(lo[0][1], lo[1][1]), hi[v][1] = lo[v][1] + height;
        tileW = std::max(tileW, static_cast<int>(std::ceil(kTileHeight * (hi[v][0] - lo[v][0]) / height)));
    }
    tileW = std::min(tileW, host::kDeviceWidth);
    for (int v = 0; v < 2; ++v) {
        const double mid = (lo[v][0] + hi[v][0]) / 2, half = height * tileW / kTileHeight / 2;
        lo[v][0] = mid - half, hi[v][0] = mid + half;
    }
    const int cols = std::min(keys, kPerRow), groups = (keys + kPerRow - 1) / kPerRow;
    Picture pic(cols * (tileW + kGap) + kGap, groups * 2 * (kTileHeight + kGap) + kGap);
    std::vector<uint8_t> tile(static_cast<size_t>(tileW) * kTileHeight * 4);
    glViewport(0, 0, tileW, kTileHeight);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    for (int k = 0; k < keys; ++k)
        for (int v = 0; v < 2; ++v) {
            Mesh m;
            for (const Box& b : boxes)
                AddBox(m, kViews[v], b, rots[k][b.bone], poss[k][b.bone], BoneColour(l.recipe.bones[b.bone].name));
            for (const Vec3& ball : balls[k]) AddBall(m, kViews[v], ball);
            // The ground, and the player's position on it.
            m.Rect(float(lo[v][0]), float(lo[v][1]), float(hi[v][0]), 0, -15000, {0.1f, 0.3f, 0.15f});
            m.Rect(-30, -250, 30, 0, 15000, {1.0f, 1.0f, 1.0f});
            glClearColor(0.16f, 0.42f, 0.22f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            glOrthof(float(lo[v][0]), float(hi[v][0]), float(lo[v][1]), float(hi[v][1]), -20000, 20000);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            glVertexPointer(3, GL_FLOAT, 0, m.xyz.data());
            glColorPointer(4, GL_FLOAT, 0, m.rgba.data());
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m.xyz.size() / 3));
            glReadPixels(0, 0, tileW, kTileHeight, GL_RGBA, GL_UNSIGNED_BYTE, tile.data());
            const int x = kGap + (k % kPerRow) * (tileW + kGap);
            const int y = kGap + ((k / kPerRow) * 2 + v) * (kTileHeight + kGap);
            pic.Paste(x, y, tileW, kTileHeight, tile);
            if (k == contactKey) pic.Frame(x, y, tileW, kTileHeight, 3);
            pic.Number(x + 5, y + 5, k, k == contactKey);
        }
    if (!pic.Write(out)) {
        std::fprintf(stderr, "kvanim: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("%s: %d key frames of %s, behaviour %d", out.c_str(), keys, Stem(action).c_str(), behavior);
    if (contactKey >= 0) std::printf(", contact at key %d", contactKey);
    std::printf("\n");
    return 0;
}

}  // namespace kvanim
