// The procedural static models and their textures: the three balls ("FootBall0-2.mesh": up to ball
// number 8, 9 and 10, and 11 on), the ball textures "Football0.gtx" to "Football11.gtx", and the goal
// cage ("Cage.mesh", "Cage.gtx"), and the kit menus' turning shirt ("Strip.mesh", over the regions of
// the 256 x 256 player texture of content/player/rig.txt, its kit at x 0-179).
// Sizes come from content/models/models.txt.
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include "ContentBuilder.h"
#include "GtxWriter.h"
#include "M3dfWriter.h"
#include "MeshBuilder.h"
#include "m3d/M3DXPrimitive.h"

namespace kvcontent {
namespace {

using kvtools::M3dfMesh;

typedef std::map<std::string, double> Recipe;

bool ReadRecipe(Context& ctx, Recipe& r) {
    std::vector<uint8_t> src;
    if (!ctx.ReadSource("models/models.txt", src)) {
        std::fprintf(stderr, "kvcontent: models/models.txt is missing\n");
        return false;
    }
    std::istringstream in(std::string(src.begin(), src.end()));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream l(line);
        std::string key;
        double value;
        if (l >> key >> value) r[key] = value;
    }
    for (const char* k :
         {"ball_radius", "ball_stacks_0", "ball_slices_0", "ball_stacks_1", "ball_slices_1", "ball_stacks_2",
          "ball_slices_2", "cage_post_z", "cage_bar_top", "cage_back", "cage_post", "cage_frame"})
        if (!r.count(k)) {
            std::fprintf(stderr, "kvcontent: models/models.txt lacks %s\n", k);
            return false;
        }
    return true;
}

// Ball mesh n (0 to 2) of the recipe's ball_stacks_n and ball_slices_n.
M3dfMesh Ball(const Recipe& r, int n) {
    M3dfMesh m;
    m.flags = M3DFVF_XYZ_TEX1;
    const double radius = r.at("ball_radius");
    const int stacks = static_cast<int>(r.at("ball_stacks_" + std::to_string(n)));
    const int slices = static_cast<int>(r.at("ball_slices_" + std::to_string(n)));
    MeshBuilder q(m);
    const double pi = 3.14159265358979323846;
    auto at = [&](int i, int j) {
        const double t = pi * i / stacks, p = 2 * pi * j / slices;
        return P3{radius * std::sin(t) * std::cos(p), radius * std::cos(t), radius * std::sin(t) * std::sin(p)};
    };
    for (int i = 0; i < stacks; ++i)
        for (int j = 0; j < slices; ++j) {
            P3 a = at(i, j), b = at(i, j + 1), c = at(i + 1, j + 1), d = at(i + 1, j);
            P3 mid = {(a.x + c.x) / 2, (a.y + c.y) / 2, (a.z + c.z) / 2};
            q.Quad(a, b, c, d, mid, double(j) / slices, double(i) / stacks, double(j + 1) / slices,
                   double(i + 1) / stacks);
        }
    q.Material("Football0.gtx");
    return m;
}

// Posts and crossbar on the goal line (x = 0) and the frame the net hangs in, reaching back to +x.
M3dfMesh Cage(const Recipe& r) {
    M3dfMesh m;
    const double w = r.at("cage_post_z"), top = r.at("cage_bar_top"), back = r.at("cage_back");
    const double t = r.at("cage_post") / 2, f = r.at("cage_frame") / 2;
    MeshBuilder q(m);
    q.Box({-t, 0, -w - t}, {t, top, -w + t});
    q.Box({-t, 0, w - t}, {t, top, w + t});
    q.Box({-t, top - 2 * t, -w - t}, {t, top, w + t});
    for (double side : {-w, w}) {
        q.Box({back - f, 0, side - f}, {back + f, top, side + f});     // rear post
        q.Box({t, top - 2 * f, side - f}, {back + f, top, side + f});  // roof bar
        q.Box({t, 0, side - f}, {back + f, 2 * f, side + f});          // ground bar
    }
    q.Box({back - f, top - 2 * f, -w}, {back + f, top, w});
    q.Box({back - f, 0, -w}, {back + f, 2 * f, w});
    q.Material("Cage.gtx");
    return m;
}

// A shirt standing upright round the y axis, its front towards +z: chest and belly, the two sleeves,
// each side showing its region of the kit.
M3dfMesh Strip() {
    M3dfMesh m;
    MeshBuilder q(m);
    const double k = 1.3;  // the rig's torso, a little bigger for the menus' close view
    auto uv = [](double x0, double y0, double x1, double y1) {
        return std::array<double, 4>{x0 / 256, y0 / 256, x1 / 256, y1 / 256};
    };
    typedef std::array<double, 4> R;
    const R front = uv(0, 0, 72, 100), frontLow = uv(0, 100, 72, 150), back = uv(108, 62, 180, 150),
            backLow = uv(108, 30, 180, 62), side = uv(72, 62, 108, 150), sleeve = uv(72, 0, 108, 62);
    auto box = [&](P3 lo, P3 hi, const R& f, const R& b, const R& s) {
        lo = lo * k, hi = hi * k;
        const double x0 = lo.x, y0 = lo.y, z0 = lo.z, x1 = hi.x, y1 = hi.y, z1 = hi.z;
        q.Quad({x0, y1, z1}, {x1, y1, z1}, {x1, y0, z1}, {x0, y0, z1}, {0, 0, 1}, f[0], f[1], f[2], f[3]);
        q.Quad({x1, y1, z0}, {x0, y1, z0}, {x0, y0, z0}, {x1, y0, z0}, {0, 0, -1}, b[0], b[1], b[2], b[3]);
        q.Quad({x1, y1, z1}, {x1, y1, z0}, {x1, y0, z0}, {x1, y0, z1}, {1, 0, 0}, s[0], s[1], s[2], s[3]);
        q.Quad({x0, y1, z0}, {x0, y1, z1}, {x0, y0, z1}, {x0, y0, z0}, {-1, 0, 0}, s[0], s[1], s[2], s[3]);
        q.Quad({x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}, {0, 1, 0}, s[0], s[1], s[2], s[3]);
        q.Quad({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}, {0, -1, 0}, s[0], s[1], s[2], s[3]);
    };
    box({-16, 0, -9}, {16, 44, 9}, front, back, side);
    box({-14, -30, -8}, {14, 0, 8}, frontLow, backLow, side);
    box({16, 24, -6}, {29, 43, 6}, sleeve, sleeve, sleeve);
    box({-29, 24, -6}, {-16, 43, 6}, sleeve, sleeve, sleeve);
    q.Material("Strip.gtx");
    return m;
}

uint16_t Rgb565(int r, int g, int b) { return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3)); }

// 64 x 32 over the sphere's coordinates: ball n's panels in its two colours, with seams.
std::vector<uint8_t> BallTexture(int n) {
    static const int kColours[12][2][3] = {
        {{250, 250, 250}, {20, 20, 24}}, {{250, 250, 250}, {200, 30, 40}},  {{250, 250, 250}, {30, 70, 190}},
        {{250, 220, 40}, {20, 20, 24}},  {{250, 140, 30}, {250, 250, 250}}, {{250, 250, 250}, {200, 160, 50}},
        {{200, 204, 210}, {60, 64, 70}}, {{250, 250, 250}, {30, 140, 60}},  {{250, 250, 250}, {120, 50, 160}},
        {{250, 250, 250}, {20, 20, 24}}, {{240, 240, 244}, {30, 40, 120}},  {{250, 250, 250}, {180, 30, 40}},
    };
    const int w = 64, h = 32;
    std::vector<uint16_t> palette = {Rgb565(kColours[n][0][0], kColours[n][0][1], kColours[n][0][2]),
                                     Rgb565(kColours[n][1][0], kColours[n][1][1], kColours[n][1][2]),
                                     Rgb565(190, 190, 196)};
    std::vector<uint8_t> idx(w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Three kinds of panel: checks, swirls and stars.
            bool dark;
            if (n % 3 == 0)
                dark = (x / 8 + (y / 8) * 3) % 4 == 0;
            else if (n % 3 == 1)
                dark = static_cast<int>(x + 6 * std::sin(y * 0.4)) % 16 < 5;
            else
                dark = std::abs((x % 16) - 8) + std::abs((y % 16) - 8) < 4;
            const bool seam = x % 8 == 0 || y % 8 == 0;
            idx[y * w + x] = seam ? 2 : (dark ? 1 : 0);
        }
    return kvtools::GtxPalette8(w, h, palette, idx, kvtools::GtxRows::TopFirst);
}

std::vector<uint8_t> CageTexture() {
    std::vector<uint16_t> px(8 * 8, Rgb565(240, 240, 240));
    return kvtools::Gtx16(0x1907, 0x8363, 8, 8, px, kvtools::GtxRows::TopFirst);
}

bool BuildModels(Context& ctx) {
    Recipe r;
    if (!ReadRecipe(ctx, r)) return false;
    kvtools::M3dfFileInfo info;
    for (int n = 0; n < 3; ++n)
        ctx.AddRecord("res.pak", "FootBall" + std::to_string(n) + ".mesh", kvtools::M3dfMeshFile(info, Ball(r, n)));
    // The ball numbers the match settings offer, 0 to 11.
    for (int n = 0; n < 12; ++n) ctx.AddRecord("res.pak", "Football" + std::to_string(n) + ".gtx", BallTexture(n));
    ctx.AddRecord("res.pak", "Cage.mesh", kvtools::M3dfMeshFile(info, Cage(r)));
    ctx.AddRecord("res.pak", "Cage.gtx", CageTexture());
    ctx.AddRecord("res.pak", "Strip.mesh", kvtools::M3dfMeshFile(info, Strip()));
    return true;
}

}  // namespace

KV_CONTENT_STEP("models", BuildModels);

}  // namespace kvcontent
