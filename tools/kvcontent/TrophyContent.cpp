// The trophy cabinet's 23 cups: "01.mesh" to "23.mesh", each a turned shape round the y axis of its
// kind's family (cups with a bowl, league plates, the awards' ball, column and star tops), and its
// texture "01.gtx" to "23.gtx", gold or silver with the kind's band. The models of kinds 0 to 10 but 5
// and of kind 14 keep their texture coordinates 16 times too large, as the cabinet reads them.
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>
#include "ContentBuilder.h"
#include "MeshBuilder.h"
#include "Picture.h"

namespace kvcontent {
namespace {

const int kKinds = 23, kSlices = 20;
const double kPi = 3.14159265358979323846;

typedef std::vector<std::pair<double, double>> Profile;  // (radius, height) from the foot up

bool ScaledUV(int kind) { return (kind + 1 < 12 && kind != 5) || kind == 14; }

// Each family's outline, varied by the kind so that no two cups of a page look alike.
Profile ProfileOf(int kind) {
    const double v = kind % 4;
    if (kind <= 5 || kind == 20 || kind == 21) {  // a cup: foot, stem, knot, bowl and rim
        const double bowl = 30 + 4 * v;
        return {{0, 0},
                {22, 0},
                {22, 6},
                {9, 12},
                {7, 28 + 3 * v},
                {12, 34 + 3 * v},
                {7, 40 + 3 * v},
                {bowl * 0.6, 52 + 3 * v},
                {bowl, 78 + 4 * v},
                {bowl + 3, 82 + 4 * v},
                {bowl - 2, 82 + 4 * v},
                {0, 66 + 4 * v}};
    }
    if (kind <= 14 || kind == 22) {  // a league plate on a short stand
        const double plate = 42 + 3 * v;
        return {{0, 0},      {20, 0},    {20, 8}, {6, 14}, {6, 24}, {plate, 30 + v}, {plate + 2, 34 + v},
                {6, 40 + v}, {0, 40 + v}};
    }
    if (kind == 15) {  // the game's own league: a tall vase
        return {{0, 0}, {18, 0}, {18, 6}, {8, 10}, {14, 40}, {26, 70}, {18, 92}, {22, 98}, {0, 98}};
    }
    // The awards: a ball on a column, stepped plinths for the others.
    std::vector<std::pair<double, double>> p = {{0, 0}, {16, 0}, {16, 8}, {7, 12}, {7, 40 + 4 * v}};
    const double cy = 52 + 4 * v, r = 12;
    for (int i = -6; i <= 6; ++i) {
        const double a = kPi / 2 * i / 6;
        p.push_back({r * std::cos(a), cy + r * std::sin(a)});
    }
    p.push_back({0, cy + r});
    return p;
}

kvtools::M3dfMesh TurnedMesh(int kind) {
    kvtools::M3dfMesh m;
    MeshBuilder q(m);
    const Profile p = ProfileOf(kind);
    const double k = ScaledUV(kind) ? 16 : 1;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        const double r0 = p[i].first, y0 = p[i].second, r1 = p[i + 1].first, y1 = p[i + 1].second;
        const double nx = y1 - y0, ny = r0 - r1;  // the outline's outward normal
        const double v0 = static_cast<double>(i) / (p.size() - 1), v1 = static_cast<double>(i + 1) / (p.size() - 1);
        for (int j = 0; j < kSlices; ++j) {
            const double a0 = 2 * kPi * j / kSlices, a1 = 2 * kPi * (j + 1) / kSlices, am = (a0 + a1) / 2;
            const P3 a{r0 * std::cos(a0), y0, r0 * std::sin(a0)}, b{r0 * std::cos(a1), y0, r0 * std::sin(a1)};
            const P3 c{r1 * std::cos(a1), y1, r1 * std::sin(a1)}, d{r1 * std::cos(a0), y1, r1 * std::sin(a0)};
            const P3 facing{nx * std::cos(am), ny, nx * std::sin(am)};
            const double u0 = static_cast<double>(j) / kSlices, u1 = static_cast<double>(j + 1) / kSlices;
            q.Quad(a, b, c, d, facing, {u0 * k, 1 - v0}, {u1 * k, 1 - v0}, {u1 * k, 1 - v1}, {u0 * k, 1 - v1});
        }
    }
    char texture[16];
    std::snprintf(texture, sizeof texture, "%02d.gtx", kind + 1);
    q.Material(texture);
    return m;
}

// Polished metal from dark at the foot to bright at the top, a highlight running round, and the
// kind's coloured band.
Picture CupTexture(int kind) {
    static const Rgb kBand[8] = {{30, 90, 200},  {42, 42, 142},  {200, 60, 40},  {40, 160, 80},
                                 {224, 160, 32}, {142, 42, 142}, {32, 142, 142}, {92, 92, 92}};
    const bool silver = kind >= 6 && kind <= 15;
    const Rgb dark = silver ? Rgb{96, 104, 118} : Rgb{120, 84, 20},
              bright = silver ? Rgb{236, 240, 248} : Rgb{255, 222, 120};
    const int w = 64, h = 64;
    Picture p(w, h, 0xFF000000);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double shine = 0.5 + 0.5 * std::cos(2 * kPi * (x + 8) / w);
            Rgb c = dark.Mix(bright, std::fmin(1.0, 0.35 + 0.45 * (1 - double(y) / h) + 0.2 * shine));
            if (y >= h * 0.62 && y < h * 0.72) c = kBand[kind % 8];
            p.Set(x, y, c.Argb());
        }
    return p;
}

bool BuildTrophies(Context& ctx) {
    char name[16];
    for (int kind = 0; kind < kKinds; ++kind) {
        std::snprintf(name, sizeof name, "%02d.mesh", kind + 1);
        ctx.AddRecord("res.pak", name, kvtools::M3dfMeshFile(kvtools::M3dfFileInfo(), TurnedMesh(kind)));
        std::snprintf(name, sizeof name, "%02d.gtx", kind + 1);
        ctx.AddRecord("res.pak", name, CupTexture(kind).Texture());
    }
    return true;
}

}  // namespace

KV_CONTENT_STEP("trophy cups", BuildTrophies);

}  // namespace kvcontent
