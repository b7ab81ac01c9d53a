// The pitch's textures and the sky, from content/pitch/pitch.txt:
// - the grass tiles "stadium\BGTile_NN_W.gtx" for the stadiums 0-12, the training ground 13 and the weathers 0 (clear),
// 1
//   (rain, and every night) and 2 (snow): 128 x 128, eight cells of 32 x 64 in a 4 x 2 grid, top row
//   first (v = 0 at the top), in the order the pitch's tile table names them;
// - the sky "SkyBox.mesh", a dome seen from inside (u twice round, v from the zenith at 0 to below
//   the horizon at 1), with "skybox.gtx", "skybox_Dark.gtx" and "skybox_Night.gtx";
// - the advertising textures "Adv02", "Adv00_noe" and "Adv01_noe": 512 x 64, two halves of two adverts
//   each, the first at v 0 to 0.5;
// - "Snow.gtx", a soft white flake with alpha.
#include <cmath>
#include <cstdio>
#include <map>
#include "ContentBuilder.h"
#include "MeshBuilder.h"
#include "Picture.h"

namespace kvcontent {
namespace {

const double kPi = 3.14159265358979323846;

// Smooth value noise in [0, 1) over a grid of period `cells` (wrapping), deterministic.
double Noise(double x, double y, int cells, unsigned seed) {
    auto lattice = [&](int i, int j) {
        i = ((i % cells) + cells) % cells, j = ((j % cells) + cells) % cells;
        unsigned h = static_cast<unsigned>(i) * 73856093u ^ static_cast<unsigned>(j) * 19349663u ^ seed * 83492791u;
        h ^= h >> 13;
        h *= 0x5BD1E995u;
        h ^= h >> 15;
        return (h & 0xFFFF) / 65536.0;
    };
    const int i = static_cast<int>(std::floor(x)), j = static_cast<int>(std::floor(y));
    const double fx = x - i, fy = y - j;
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double a = lattice(i, j) + (lattice(i + 1, j) - lattice(i, j)) * sx;
    const double b = lattice(i, j + 1) + (lattice(i + 1, j + 1) - lattice(i, j + 1)) * sx;
    return a + (b - a) * sy;
}

bool ReadRgbAt(const std::vector<std::string>& w, size_t at, Rgb& c) {
    int v[3];
    if (!Ints(w, at, 3, v, "pitch/pitch.txt")) return false;
    c = {v[0], v[1], v[2]};
    return true;
}

// The eight cells of one stadium's grass in one weather.
std::vector<uint8_t> GrassTile(const Rgb& base, int stadium, int weather) {
    const int cw = 32, ch = 64;
    Picture p(4 * cw, 2 * ch);
    const Rgb earth{122, 96, 62}, snow{236, 240, 246};
    for (int cell = 0; cell < 8; ++cell) {
        const int cx = (cell & 3) * cw, cy = (cell >> 2) * ch;
        const bool dark = cell & 1, worn = cell == 2 || cell == 3, bare = cell >= 6;
        const Rgb stripe = dark ? base.Scaled(0.86) : base.Scaled(1.06);
        for (int y = 0; y < ch; ++y)
            for (int x = 0; x < cw; ++x) {
                const unsigned seed = static_cast<unsigned>(stadium * 16 + cell + (cell >= 4 && cell < 6 ? 100 : 0));
                const double n = Noise(x / 4.0, y / 6.0, 8, seed) * 0.6 + Noise(x / 1.5, y / 1.5, 21, seed + 7) * 0.4;
                Rgb c = stripe.Scaled(0.92 + 0.16 * n);
                if (worn) c = c.Mix(earth, 0.1 * Noise(x / 6.0, y / 9.0, 5, seed + 3));
                if (bare) c = c.Mix(earth, 0.12 + 0.2 * Noise(x / 5.0, y / 7.0, 6, seed + 5));
                if (weather == 1) c = c.Scaled(0.74).Mix({40, 60, 70}, 0.08);
                if (weather == 2) c = c.Mix(snow, 0.3 + 0.3 * Noise(x / 3.0, y / 4.0, 11, seed + 9));
                p.Set(cx + x, cy + y, c.Argb());
            }
    }
    return p.Texture();
}

// A dome of the given radius from below the horizon to the zenith, its faces towards the centre.
kvtools::M3dfMesh SkyDome(double radius) {
    kvtools::M3dfMesh m;
    MeshBuilder q(m);
    const int slices = 16, stacks = 6;
    const double lowest = -0.3;  // radians below the horizon
    auto at = [&](int i, int j) {
        const double e = lowest + (kPi / 2 - lowest) * i / stacks, a = 2 * kPi * j / slices;
        return P3{radius * std::cos(e) * std::sin(a), radius * std::sin(e), radius * std::cos(e) * std::cos(a)};
    };
    for (int i = 0; i < stacks; ++i)
        for (int j = 0; j < slices; ++j) {
            const P3 a = at(i, j), b = at(i, j + 1), c = at(i + 1, j + 1), d = at(i + 1, j);
            const P3 mid = (a + c) * 0.5;
            const double u0 = 2.0 * j / slices, u1 = 2.0 * (j + 1) / slices;
            const double v0 = 1.0 - double(i) / stacks, v1 = 1.0 - double(i + 1) / stacks;
            q.Quad(a, b, c, d, P3{0, 0, 0} - mid, {u0, v0}, {u1, v0}, {u1, v1}, {u0, v1});
        }
    q.Material("skybox.gtx");
    return m;
}

// Zenith at the top, the horizon three quarters down, with clouds by day and under cloud. The night
// has no stars: a texel of this dome is wider than a floodlight.
std::vector<uint8_t> SkyTexture(const Rgb& zenith, const Rgb& horizon, const Rgb& clouds, bool night) {
    const int w = 128, h = 64;
    Picture p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double t = std::min(1.0, y / (h * 0.78));
            Rgb c = zenith.Mix(horizon, t * t);
            if (!night) {
                const double n = Noise(x / 10.0, y / 5.0, 13, 11) * 0.65 + Noise(x / 4.0, y / 2.5, 32, 12) * 0.35;
                const double cover = std::max(0.0, (n - 0.52) * 3.2) * (0.4 + 0.6 * t);
                c = c.Mix(clouds, std::min(0.85, cover));
            }
            p.Set(x, y, c.Argb());
        }
    return p.Texture();
}

struct Advert {
    int half, slot;
    Rgb background, text;
    std::string words;
};

std::vector<uint8_t> AdvertTexture(const std::vector<Advert>& ads) {
    const int w = 512, h = 64, aw = 256, ah = 32;
    Picture p(w, h, 0xFF808080);
    for (const Advert& a : ads) {
        const int x0 = a.slot * aw, y0 = a.half * ah;
        p.Fill(x0, y0, x0 + aw, y0 + ah, a.background.Argb());
        p.Fill(x0, y0, x0 + aw, y0 + 2, a.background.Scaled(0.7).Argb());
        p.Fill(x0, y0 + ah - 2, x0 + aw, y0 + ah, a.background.Scaled(0.7).Argb());
        int size = 24;
        while (size > 12 && Picture::TextWidth(kSansBoldFont, size, a.words) > aw - 16) --size;
        const int tw = Picture::TextWidth(kSansBoldFont, size, a.words);
        p.Text(kSansBoldFont, size, a.words, x0 + (aw - tw) / 2, y0 + (ah - size * 5 / 4) / 2 + 1, a.text.Argb());
    }
    return p.Texture();
}

std::vector<uint8_t> SnowFlake() {
    const int s = 32;
    Picture p(s, s, 0x00FFFFFF);
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            const double d = std::hypot(x + 0.5 - s / 2.0, y + 0.5 - s / 2.0) / (s / 2.0);
            const int a = d >= 1 ? 0 : static_cast<int>(255 * (1 - d * d));
            p.Set(x, y, static_cast<uint32_t>(a) << 24 | 0xF4F6FF);
        }
    return p.Rgba4444Texture();
}

bool BuildPitch(Context& ctx) {
    RecipeLines r;
    if (!ReadRecipe(ctx, "pitch/pitch.txt", r)) return false;
    int grassCount = 0;
    for (const auto& w : r.With("grass")) {
        int s;
        Rgb base;
        if (!Ints(w, 1, 1, &s, "pitch/pitch.txt") || s < 0 || s > 13 || !ReadRgbAt(w, 2, base)) return false;
        for (int weather = 0; weather < 3; ++weather) {
            char name[64];
            std::snprintf(name, sizeof name, "stadium\\BGTile_%02d_%d.gtx", s, weather);
            ctx.AddRecord("res.pak", name, GrassTile(base, s, weather));
        }
        ++grassCount;
    }
    if (grassCount != 14) {
        std::fprintf(stderr, "kvcontent: pitch/pitch.txt needs the grass of the 13 stadiums and the training ground\n");
        return false;
    }
    static const char* const kSkies[3][2] = {
        {"day", "skybox.gtx"}, {"dark", "skybox_Dark.gtx"}, {"night", "skybox_Night.gtx"}};
    for (const auto& sky : kSkies) {
        bool found = false;
        for (const auto& w : r.With("sky")) {
            if (w.size() < 14 || w[1] != sky[0]) continue;
            Rgb zenith, horizon, clouds;
            if (!ReadRgbAt(w, 3, zenith) || !ReadRgbAt(w, 7, horizon) || !ReadRgbAt(w, 11, clouds)) return false;
            ctx.AddRecord("res.pak", sky[1], SkyTexture(zenith, horizon, clouds, std::string(sky[0]) == "night"));
            found = true;
        }
        if (!found) {
            std::fprintf(stderr, "kvcontent: pitch/pitch.txt has no %s sky\n", sky[0]);
            return false;
        }
    }
    // Drawn scaled by 6000/4096 around the stadium.
    ctx.AddRecord("res.pak", "SkyBox.mesh", kvtools::M3dfMeshFile(kvtools::M3dfFileInfo(), SkyDome(24000)));
    std::map<std::string, std::vector<Advert>> sheets;
    for (const auto& w : r.With("advert")) {
        int v[8];
        if (w.size() < 11 || !Ints(w, 2, 8, v, "pitch/pitch.txt")) return false;
        Advert a{v[0], v[1], {v[2], v[3], v[4]}, {v[5], v[6], v[7]}, ""};
        for (size_t i = 10; i < w.size(); ++i) a.words += (i > 10 ? " " : "") + w[i];
        sheets[w[1]].push_back(a);
    }
    for (const char* name : {"Adv02", "Adv00_noe", "Adv01_noe"}) {
        if (sheets[name].size() != 4) {
            std::fprintf(stderr, "kvcontent: pitch/pitch.txt needs four adverts on %s\n", name);
            return false;
        }
        ctx.AddRecord("res.pak", std::string(name) + ".gtx", AdvertTexture(sheets[name]));
    }
    ctx.AddRecord("res.pak", "Snow.gtx", SnowFlake());
    return true;
}

}  // namespace

KV_CONTENT_STEP("pitch", BuildPitch);

}  // namespace kvcontent
