// The smaller things of the match scene, all drawn here:
// - the shadows "PShadow1.gtx" (one soft shadow by day), "PShadow0.gtx" (four faint ones under
//   floodlights) and "BallShadow.gtx"; the control ring "PlayerID1.gtx"; the direction arrow
//   "PlayerDirArrow.gtx" in the renderer's cells (the walking arrow at u 0.3828-0.5625, v 0.5-0.75 for
//   the ball holder and 0.75-1 otherwise; the sprint arrow at u 0.1875-0.375 and its tail at u
//   0-0.1875, a quarter of v per frame), every arrow pointing to smaller u;
// - the corner flags: pole "CornerFlag_1.mesh", cloth "CornerFlag_0.smesh" waving by
//   "CornerFlag_0.anim", texture "CornerFlag.gtx";
// - the stand flags "TeamFlag.smesh" waving by "TeamFlag.anim", whose cloth shows the first 46 x 31
//   pixels of a 64 x 32 flag tile, and the plain flags "forPal.gtx" and "forPal2.gtx";
// - the slide mark "trace.smesh" growing by "trace.anim", with "ta_trace.gtx";
// - the hair meshes "hair_0.mesh" (a bushy crown, fixed), "hair_1.mesh" (a braid at the right temple,
//   which swings) and "hair_2.mesh" (a crest), laid on the hair of the player texture and made for
//   the head patch's frame (turned a quarter about z and moved by (15, 0, 5) on "Bip01_Head");
// - the skin palettes "Texture\SkinPal0.pal" to "2": 256 RGB565 entries, the tone's shades in the
//   skin part (entries 168-182).
// Meshes face their viewers clockwise; textures take v = 0 at their top row.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>
#include "ContentBuilder.h"
#include "MeshBuilder.h"
#include "Picture.h"

namespace kvcontent {
namespace {

using kvtools::M3dfAnimationSet;
using kvtools::M3dfFrame;
using kvtools::M3dfMatrixKey;
using kvtools::M3dfMesh;
using kvtools::M3dfTrack;

const double kPi = 3.14159265358979323846;

Picture SoftDiscs(int size, const std::vector<std::pair<double, double>>& centres, double radius, int alpha) {
    Picture p(size, size, 0x00000000);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double a = 0;
            for (const auto& c : centres) {
                const double d = std::hypot(x + 0.5 - c.first * size, y + 0.5 - c.second * size) / (radius * size);
                if (d < 1) a += alpha * (1 - d * d);
            }
            p.Set(x, y, static_cast<uint32_t>(std::min(255.0, a)) << 24 | 0x101010);
        }
    return p;
}

Picture Ring() {
    const int s = 64;
    Picture p(s, s, 0x00FFFFFF);
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            const double d = std::hypot(x + 0.5 - s / 2.0, y + 0.5 - s / 2.0) / (s / 2.0);
            const double edge = 1 - std::fabs(d - 0.8) / 0.12;
            if (edge > 0) p.Set(x, y, static_cast<uint32_t>(std::min(1.0, edge * 1.6) * 255) << 24 | 0xFFFFFF);
        }
    return p;
}

// An arrow in the cell [u0, u1) x [v0, v1) of a size x size picture, its tip at u0.
void Arrow(Picture& p, double u0, double u1, double v0, double v1, uint32_t colour, double shift) {
    const int s = p.W();
    const double x0 = u0 * s, x1 = u1 * s, y0 = v0 * s, y1 = v1 * s, cy = (y0 + y1) / 2, h = (y1 - y0) / 2;
    const double tipLength = (x1 - x0) * 0.45;
    for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y)
        for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x) {
            const double fx = x + 0.5 - x0, fy = std::fabs(y + 0.5 - cy);
            const bool head = fx < tipLength && fy < h * 0.9 * fx / tipLength;
            const bool shaft = fx >= tipLength && fy < h * 0.35;
            const bool stripe = std::fmod(fx + shift, 12.0) < 6;
            if (head || (shaft && (shift < 0 || stripe))) p.Set(x, y, colour);
        }
}

Picture ArrowTexture() {
    Picture p(128, 128, 0x00FFFFFF);
    Arrow(p, 0.3828, 0.5625, 0.5, 0.75, 0xFFFFE040, -1);  // the ball holder walking
    Arrow(p, 0.3828, 0.5625, 0.75, 1.0, 0xFFF4F4F4, -1);  // without the ball
    for (int frame = 0; frame < 4; ++frame) {
        Arrow(p, 0.1875, 0.375, frame * 0.25, frame * 0.25 + 0.25, 0xFFFF6020, frame * 3.0);
        // The tail: a streak that thins toward larger u.
        const int y0 = frame * 32, y1 = y0 + 32;
        for (int y = y0 + 10; y < y1 - 10; ++y)
            for (int x = 0; x < 24; ++x)
                if ((x + frame * 3) % 8 < 5) p.Set(x, y, static_cast<uint32_t>(255 - x * 8) << 24 | 0xFF8040);
    }
    return p;
}

// The bones of a cloth: a chain from the pole's top out along +x, `bones` steps of `step`.
struct Cloth {
    std::string prefix;
    int bones;
    double step, top, height;
    double u0, v0, u1, v1;  // the texture rectangle of the whole cloth
};

M3dfFrame ClothBones(const Cloth& c, int i) {
    M3dfFrame f;
    f.name = c.prefix + std::to_string(i);
    f.local = i == 0 ? kvtools::M3dfTranslation(0, static_cast<int32_t>(c.top), 0)
                     : kvtools::M3dfTranslation(static_cast<int32_t>(c.step), 0, 0);
    if (i + 1 < c.bones) f.children.push_back(ClothBones(c, i + 1));
    return f;
}

// The cloth as one skinned mesh: a strip of quads hanging from the top edge, each column of vertices
// on the bone at its place; drawn without culling, so one side is enough. With a pole, the pole's box
// is in the same mesh on the still base bone (named prefix + "Base"), below the chain.
M3dfFrame ClothSkin(const Cloth& c, const std::string& texture, double poleHalf = 0) {
    M3dfMesh m;
    m.flags = M3DFVF_XYZ_TEX1;
    kvtools::M3dfMaterial mat;
    mat.texture = texture;
    m.bones.resize(c.bones);
    for (int b = 0; b < c.bones; ++b) {
        m.bones[b].name = c.prefix + std::to_string(b);
        m.bones[b].offset =
            kvtools::M3dfTranslation(static_cast<int32_t>(-b * c.step), static_cast<int32_t>(-c.top), 0);
    }
    const int columns = c.bones;
    for (int col = 0; col < columns; ++col)
        for (int row = 0; row < 2; ++row) {
            kvtools::M3dfVertex v;
            v.x = static_cast<int32_t>(col * c.step);
            v.y = static_cast<int32_t>(c.top - row * c.height);
            v.u = static_cast<uint16_t>(std::lround((c.u0 + (c.u1 - c.u0) * col / (columns - 1)) * 1024));
            v.v = static_cast<uint16_t>(std::lround((row ? c.v1 : c.v0) * 1024));
            m.bones[col].weights.emplace_back(static_cast<uint16_t>(m.vertices.size()), 1024);
            m.vertices.push_back(v);
        }
    for (int col = 0; col + 1 < columns; ++col) {
        const uint16_t a = static_cast<uint16_t>(2 * col);
        for (int i : {0, 2, 1, 1, 2, 3}) m.indices.push_back(static_cast<uint16_t>(a + i));
    }
    if (poleHalf > 0) {
        kvtools::M3dfBone base;
        base.name = c.prefix + "Base";
        M3dfMesh box;
        MeshBuilder q(box);
        q.Box({-poleHalf, 0, -poleHalf}, {poleHalf, c.top, poleHalf}, 0.01, 0.4, 0.02, 0.6);
        for (size_t i = 0; i < box.vertices.size(); ++i) {
            base.weights.emplace_back(static_cast<uint16_t>(m.vertices.size()), 1024);
            m.vertices.push_back(box.vertices[i]);
        }
        // The box's quads as triangles, clockwise as built.
        for (size_t i = 0; i + 3 < box.indices.size(); i += 4) {
            const uint16_t first = static_cast<uint16_t>(m.vertices.size() - box.vertices.size() + box.indices[i]);
            for (int k : {0, 1, 2, 0, 2, 3}) m.indices.push_back(static_cast<uint16_t>(first + k));
        }
        m.bones.push_back(base);
    }
    mat.records.push_back({M3DPT_TRIANGLELIST, static_cast<int32_t>(m.indices.size())});
    m.materials.push_back(mat);
    M3dfFrame f;
    f.name = c.prefix + "Skin";
    f.meshes.push_back(m);
    return f;
}

// A wave along the chain: each bone turns about y (and a little about z) a phase behind its parent.
M3dfAnimationSet ClothWave(const Cloth& c, const std::string& name, int keys, double amplitude) {
    M3dfAnimationSet set;
    set.name = name;
    for (int b = 0; b < c.bones; ++b) {
        M3dfTrack t;
        t.frame = c.prefix + std::to_string(b);
        for (int k = 0; k < keys; ++k) {
            const double phase = 2 * kPi * k / (keys - 1) - b * 0.9;
            const double ay = (b == 0 ? 0.3 : 1.0) * amplitude * std::sin(phase),
                         az = 0.25 * amplitude * std::cos(phase);
            const double cy = std::cos(ay), sy = std::sin(ay), cz = std::cos(az), sz = std::sin(az);
            // Row vectors: about y, then about z.
            const double r[3][3] = {{cy * cz, cy * sz, -sy}, {-sz, cz, 0}, {sy * cz, sy * sz, cy}};
            M3dfMatrixKey key;
            for (int i = 0; i < 9; ++i) key.m[i] = static_cast<int16_t>(std::lround(r[i / 3][i % 3] * 4096));
            key.m[9] = static_cast<int16_t>(b == 0 ? 0 : c.step);
            key.m[10] = static_cast<int16_t>(b == 0 ? c.top : 0);
            key.m[11] = 0;
            key.time = k * m3df::kKeyTimeStep1;
            t.matrixKeys.push_back(key);
        }
        set.tracks.push_back(t);
    }
    return set;
}

M3dfMesh Pole(double height, double half, double u0, double v0, double u1, double v1, const std::string& texture) {
    M3dfMesh m;
    MeshBuilder q(m);
    q.Box({-half, 0, -half}, {half, height, half}, u0, v0, u1, v1);
    q.Material(texture);
    return m;
}

Picture CornerFlagTexture() {
    Picture p(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            Rgb c;
            if (x < 8)
                c = (y / 4) % 2 ? Rgb{230, 40, 40} : Rgb{245, 245, 245};  // the pole's bands
            else
                c = ((x / 6) + (y / 6)) % 2 ? Rgb{250, 210, 30} : Rgb{230, 60, 30};
            p.Set(x, y, c.Argb());
        }
    return p;
}

Picture PlainFlag(const Rgb& a, const Rgb& b) {
    Picture p(64, 32, a.Argb());
    p.Fill(0, 0, 46, 31, a.Argb());
    p.Fill(0, 10, 46, 21, b.Argb());
    return p;
}

// The slide mark: a strip along +z behind the slider, its bones spreading it out as the slide goes on.
const int kTraceBones = 5;

M3dfFrame TraceSkin() {
    M3dfMesh m;
    m.flags = M3DFVF_XYZ_TEX1;
    kvtools::M3dfMaterial mat;
    mat.texture = "ta_trace.gtx";
    const int bones = kTraceBones;
    m.bones.resize(bones);
    for (int b = 0; b < bones; ++b) {
        m.bones[b].name = "trace_" + std::to_string(b);
        m.bones[b].offset = kvtools::M3dfTranslation(0, 0, -b * 100);
    }
    for (int b = 0; b < bones; ++b)
        for (int side = 0; side < 2; ++side) {
            kvtools::M3dfVertex v;
            v.x = side ? 26 : -26;
            v.y = 1;
            v.z = b * 100;
            v.u = static_cast<uint16_t>(side ? 1024 : 0);
            v.v = static_cast<uint16_t>(b * 1024 / (bones - 1));
            m.bones[b].weights.emplace_back(static_cast<uint16_t>(m.vertices.size()), 1024);
            m.vertices.push_back(v);
        }
    // Seen from above, clockwise.
    for (int b = 0; b + 1 < bones; ++b) {
        const uint16_t a = static_cast<uint16_t>(2 * b);
        for (int i : {0, 2, 1, 1, 2, 3}) m.indices.push_back(static_cast<uint16_t>(a + i));
    }
    mat.records.push_back({M3DPT_TRIANGLELIST, static_cast<int32_t>(m.indices.size())});
    m.materials.push_back(mat);
    M3dfFrame f;
    f.name = "trace_Skin";
    f.meshes.push_back(m);
    return f;
}

M3dfFrame TraceBones(int b) {
    M3dfFrame f;
    f.name = "trace_" + std::to_string(b);
    f.local = kvtools::M3dfTranslation(0, 0, b == 0 ? 0 : 100);
    if (b + 1 < kTraceBones) f.children.push_back(TraceBones(b + 1));
    return f;
}

// Over 16 keys the mark grows from a fifth of its length to all of it (about 800 units).
M3dfAnimationSet TraceGrowth() {
    M3dfAnimationSet set;
    set.name = "trace";
    const int keys = 16;
    for (int b = 0; b < kTraceBones; ++b) {
        M3dfTrack t;
        t.frame = "trace_" + std::to_string(b);
        for (int k = 0; k < keys; ++k) {
            M3dfMatrixKey key;
            key.m[0] = key.m[4] = key.m[8] = 4096;
            key.m[11] = static_cast<int16_t>(b == 0 ? 0 : std::lround(200 * (0.2 + 0.8 * k / (keys - 1))));
            key.time = k * m3df::kKeyTimeStep1;
            t.matrixKeys.push_back(key);
        }
        set.tracks.push_back(t);
    }
    return set;
}

Picture TraceTexture() {
    Picture p(32, 64, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 32; ++x) {
            const double across = 1 - std::fabs(x + 0.5 - 16) / 16, along = std::min(1.0, std::min(y, 63 - y) / 8.0);
            const int a = static_cast<int>(200 * std::min(1.0, across * 2.5) * along);
            const bool scuff = (x * 5 + y * 3) % 7 < 3;
            p.Set(x, y, static_cast<uint32_t>(a) << 24 | (scuff ? 0x5A4426u : 0x6E5A34u));
        }
    return p;
}

// Hair in the head's frame (the head box spans x -9..9, y 0..26, z -10..9; the player faces -z), put
// into the patch's own frame: the patch turns its points a quarter about z and moves them by
// (15, 0, 5), so a head point (x, y, z) is the patch point (-y, x - 15, z - 5).
M3dfMesh Hair(int style) {
    M3dfMesh m;
    MeshBuilder q(m);
    const double u0 = 184 / 256.0, u1 = 252 / 256.0, v0 = 204 / 256.0, v1 = 252 / 256.0;
    switch (style) {
        case 0:  // a bushy crown over the top and the back
            q.Box({-11, 17, -8}, {11, 31, 12}, u0, v0, u1, v1);
            q.Box({-8, 29, -6}, {8, 34, 10}, u0, v0, u1, v1);
            break;
        case 1:  // a braid hanging from the right temple, with its tie
            q.Box({10, -8, 0}, {13, 22, 4}, u0, v0, u1, v1);
            q.Box({9.5, -2, -0.5}, {13.5, 1, 4.5}, u0, v0, u1, v1);
            break;
        default:  // a crest from the brow to the nape
            q.Box({-2.5, 22, -9}, {2.5, 33, 11}, u0, v0, u1, v1);
            break;
    }
    q.Material("Player.gtx");
    for (kvtools::M3dfVertex& v : m.vertices) {
        const int32_t x = v.x, y = v.y, z = v.z;
        v.x = -y, v.y = x - 15, v.z = z - 5;
    }
    return m;
}

std::vector<uint8_t> SkinPalette(const Rgb& tone) {
    std::vector<uint8_t> out(512, 0);
    for (int i = 0; i < 256; ++i) {
        Rgb c{i, i, i};
        if (i >= 168 && i <= 182) c = tone.Scaled(0.7 + 0.45 * (i - 168) / 14.0);
        const uint16_t v = Rgb565(c);
        out[2 * i] = static_cast<uint8_t>(v);
        out[2 * i + 1] = static_cast<uint8_t>(v >> 8);
    }
    return out;
}

bool BuildProps(Context& ctx) {
    RecipeLines kits;
    if (!ReadRecipe(ctx, "kits/kits.txt", kits)) return false;
    kvtools::M3dfFileInfo info;
    // The player's shadow quad is about 640 render units across (4 m), the ball's about 90: a body's
    // shadow is some 0.7 m wide, the ball's a little wider than the ball.
    ctx.AddRecord("res.pak", "PShadow1.gtx", SoftDiscs(64, {{0.5, 0.5}}, 0.1, 140).Rgba4444Texture());
    ctx.AddRecord("res.pak", "PShadow0.gtx",
                  SoftDiscs(64, {{0.44, 0.44}, {0.56, 0.44}, {0.44, 0.56}, {0.56, 0.56}}, 0.09, 55).Rgba4444Texture());
    ctx.AddRecord("res.pak", "BallShadow.gtx", SoftDiscs(32, {{0.5, 0.5}}, 0.24, 200).Rgba4444Texture());
    ctx.AddRecord("res.pak", "PlayerID1.gtx", Ring().Rgba4444Texture());
    ctx.AddRecord("res.pak", "PlayerDirArrow.gtx", ArrowTexture().Rgba4444Texture());

    // Corner flags: a pole of about 1.9 m and a cloth at its top (drawn at scale 3200/4096).
    const Cloth corner{"CornerFlag_", 5, 20, 300, 60, 8 / 32.0, 0, 1, 1};
    ctx.AddRecord("res.pak", "CornerFlag_1.mesh",
                  kvtools::M3dfMeshFile(info, Pole(300, 2.5, 0, 0, 7 / 32.0, 1, "CornerFlag.gtx")));
    ctx.AddRecord("res.pak", "CornerFlag_0.smesh",
                  kvtools::M3dfHierarchyFile(info, {ClothBones(corner, 0), ClothSkin(corner, "CornerFlag.gtx")}));
    ctx.AddRecord("res.pak", "CornerFlag_0.anim",
                  kvtools::M3dfAnimationFile(info, {ClothWave(corner, "CornerFlag", 16, 0.45)}));
    ctx.AddRecord("res.pak", "CornerFlag.gtx", CornerFlagTexture().Texture());

    // Stand flags (scale 3): the cloth on a pole 500 high; a tile's picture is its first 46 x 31 pixels.
    const Cloth team{"TeamFlag_", 4, 20, 166, 36, 0, 0, 46 / 64.0, 31 / 32.0};
    M3dfFrame base;
    base.name = "TeamFlag_Base";
    base.children.push_back(ClothBones(team, 0));
    ctx.AddRecord("res.pak", "TeamFlag.smesh",
                  kvtools::M3dfHierarchyFile(info, {base, ClothSkin(team, "forPal.gtx", 1.2)}));
    ctx.AddRecord("res.pak", "TeamFlag.anim", kvtools::M3dfAnimationFile(info, {ClothWave(team, "TeamFlag", 16, 0.5)}));
    ctx.AddRecord("res.pak", "forPal.gtx", PlainFlag({30, 84, 190}, {240, 240, 240}).Texture());
    ctx.AddRecord("res.pak", "forPal2.gtx", PlainFlag({206, 30, 38}, {250, 210, 40}).Texture());

    ctx.AddRecord("res.pak", "trace.smesh", kvtools::M3dfHierarchyFile(info, {TraceBones(0), TraceSkin()}));
    ctx.AddRecord("res.pak", "trace.anim", kvtools::M3dfAnimationFile(info, {TraceGrowth()}));
    ctx.AddRecord("res.pak", "ta_trace.gtx", TraceTexture().Rgba4444Texture());

    for (int h = 0; h < 3; ++h)
        ctx.AddRecord("res.pak", "hair_" + std::to_string(h) + ".mesh", kvtools::M3dfMeshFile(info, Hair(h)));

    int tones = 0;
    for (const auto& w : kits.With("skin")) {
        int v[4];
        if (!Ints(w, 1, 4, v, "kits/kits.txt")) return false;
        ctx.AddRecord("res.pak", "Texture\\SkinPal" + std::to_string(v[0]) + ".pal", SkinPalette({v[1], v[2], v[3]}));
        ++tones;
    }
    return tones == 3;
}

}  // namespace

KV_CONTENT_STEP("match props", BuildProps);

}  // namespace kvcontent
