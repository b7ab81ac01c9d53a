// What the players wear, from content/kits/kits.txt and the team records of the database step, laid out
// on the regions of the 256 x 256 player texture (content/player/rig.txt):
// - the kits "Texture\Texture_NNN_A" and "_B" for every kit number (team id + 1): 180 x 256, RGB 5-6-5
//   for the software raster, covering the kit's x 0-179 only, so the skin (180, 49) and the boots
//   (180, 0) drawn before them show beside them; the keeper kits "Texture\Texture_gk_A" to "_E";
// - the skin images "Texture\Texture_SkinHair1" to "3" (76 x 207, face, arms and a bald head), the hair
//   images "Texture_SkinHair_0" to "_3" (76 x 234, 32-bit, transparent but for the hair; drawn at the
//   skin's corner, their last 27 rows lie past the texture's bottom edge and are cut off) and the
//   boots "Texture\Texture_Shoe1" to "5" (76 x 49);
// - the number sprite "number_10" (frame = number + 26 x style, each frame centred on its origin) with
//   its indexed image "number_10.gtx" (palette entry 0 is the key), and "PlayerNumber.bin" (the byte at
//   kit number + 3: the style of kit A in the low four bits, of kit B in the high four);
// - the referee's whole texture "Referee.gtx", and "Player.gtx", the texture the player meshes name:
//   the first team's home kit, worn until a match composes each player's own;
// - the flag sheets "flag_all.gtx" (kit numbers 1-69 at tile kit - 1, tile 129 for no team) and
//   "cup_all.gtx" (70 and above at tile kit - 70, tile 181 an empty slot): 32-bit, 64 x 32 tiles 48
//   apart across and 33 down, nine to a row, each flag's picture in the first 46 x 31 pixels of its
//   tile, top row first.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include "ContentBuilder.h"
#include "GtxWriter.h"
#include "Picture.h"
#include "SpriteWriter.h"
#include "game/ai/CupAndLeague/DataBaseFormat.h"

namespace kvcontent {
namespace {

// The hair images are taller than the skin images they lie over.
constexpr int kHairImageH = 234;

struct Rect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int W() const { return x1 - x0; }
    int H() const { return y1 - y0; }
};

struct KitRecipe {
    Rgb colours[16];
    std::vector<std::pair<std::string, int>> patterns;
    Rgb keeperShirt[5], keeperShorts[5];
    Rgb skin[3], hair[4];
    Rgb bootBody[5], bootStripe[5];
    std::vector<std::pair<Rgb, Rgb>> numbers;  // fill, outline
    Rgb refShirt, refShorts, refTrim;
    std::map<std::string, Rect> regions;  // of the player texture
};

bool ReadRgb(const std::vector<std::string>& w, size_t first, Rgb& out) {
    int v[3];
    if (!Ints(w, first, 3, v, "kits/kits.txt")) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool ReadKitRecipe(const Context& ctx, KitRecipe& k) {
    RecipeLines r, rig;
    if (!ReadRecipe(ctx, "kits/kits.txt", r) || !ReadRecipe(ctx, "player/rig.txt", rig)) return false;
    int seen = 0;
    for (const auto& w : r.With("colour")) {
        int n;
        if (!Ints(w, 1, 1, &n, "kits/kits.txt") || n < 0 || n > 15 || !ReadRgb(w, 2, k.colours[n])) return false;
        ++seen;
    }
    for (const auto& w : r.With("pattern")) {
        int weight;
        if (w.size() < 3 || !Ints(w, 2, 1, &weight, "kits/kits.txt")) return false;
        k.patterns.emplace_back(w[1], weight);
    }
    int keepers = 0;
    for (const auto& w : r.With("keeper")) {
        const int i = w.size() > 1 && w[1].size() == 1 ? w[1][0] - 'A' : -1;
        if (i < 0 || i > 4 || w.size() < 10 || w[2] != "shirt" || w[6] != "shorts" ||
            !ReadRgb(w, 3, k.keeperShirt[i]) || !ReadRgb(w, 7, k.keeperShorts[i]))
            return false;
        ++keepers;
    }
    auto table = [&](const char* key, Rgb* out, int count) {
        int n = 0;
        for (const auto& w : r.With(key)) {
            int i;
            if (!Ints(w, 1, 1, &i, "kits/kits.txt") || i < 0 || i >= count || !ReadRgb(w, 2, out[i])) return false;
            ++n;
        }
        return n == count;
    };
    if (!table("skin", k.skin, 3) || !table("hair", k.hair, 4)) return false;
    int boots = 0;
    for (const auto& w : r.With("boot")) {
        int i;
        if (!Ints(w, 1, 1, &i, "kits/kits.txt") || i < 1 || i > 5 || w.size() < 10 ||
            !ReadRgb(w, 3, k.bootBody[i - 1]) || !ReadRgb(w, 7, k.bootStripe[i - 1]))
            return false;
        ++boots;
    }
    for (const auto& w : r.With("number")) {
        Rgb fill, outline;
        if (w.size() < 10 || !ReadRgb(w, 3, fill) || !ReadRgb(w, 7, outline)) return false;
        k.numbers.emplace_back(fill, outline);
    }
    const auto ref = r.With("referee");
    if (ref.size() != 1 || ref[0].size() < 13 || !ReadRgb(ref[0], 2, k.refShirt) || !ReadRgb(ref[0], 6, k.refShorts) ||
        !ReadRgb(ref[0], 10, k.refTrim))
        return false;
    for (const auto& w : rig.With("region")) {
        int v[4];
        if (w.size() < 6 || !Ints(w, 2, 4, v, "player/rig.txt")) return false;
        k.regions[w[1]] = {v[0], v[1], v[2], v[3]};
    }
    for (const char* name : {"shirt_front", "shirt_front_low", "shirt_back", "shirt_back_low", "shirt_side", "sleeve",
                             "shorts", "socks", "shoe", "face", "skin", "hair"})
        if (!k.regions.count(name)) {
            std::fprintf(stderr, "kvcontent: player/rig.txt has no region %s\n", name);
            return false;
        }
    if (seen != 16 || keepers != 5 || boots != 5 || k.numbers.empty() || k.patterns.empty()) {
        std::fprintf(stderr, "kvcontent: kits/kits.txt needs 16 colours, 5 keepers, 5 boots and the numbers\n");
        return false;
    }
    return true;
}

double Distance(const Rgb& a, const Rgb& b) {
    return std::sqrt(double((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b)));
}

// A second colour that stands out from c: o itself when it does, else white or black.
Rgb Contrast(const Rgb& c, const Rgb& o) {
    if (Distance(c, o) > 90) return o;
    return c.Luma() > 128 ? Rgb{28, 28, 32} : Rgb{238, 238, 236};
}

// A small deterministic hash of the team and the kit, for the pattern choice.
unsigned Mix(unsigned a, unsigned b) {
    unsigned h = a * 2654435761u ^ (b + 0x9E3779B9u + (a << 6) + (a >> 2));
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    return h ^ (h >> 12);
}

std::string ChoosePattern(const KitRecipe& k, int team, int variant) {
    int total = 0;
    for (const auto& p : k.patterns) total += p.second;
    int pick = static_cast<int>(Mix(static_cast<unsigned>(team), static_cast<unsigned>(variant)) %
                                static_cast<unsigned>(total > 0 ? total : 1));
    for (const auto& p : k.patterns) {
        if (pick < p.second) return p.first;
        pick -= p.second;
    }
    return "plain";
}

struct KitColours {
    Rgb shirt, second, shorts, socks;
};

// Cloth: a faint weave so a plain shirt is not flat.
uint32_t Cloth(const Rgb& c, int x, int y) { return c.Scaled(((x + y) & 3) == 0 ? 0.95 : 1.0).Argb(); }

void FillCloth(Picture& p, const Rect& r, const Rgb& c) {
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) p.Set(x, y, Cloth(c, x, y));
}

// One kit: shirt in the pattern, sleeves with cuffs, shorts with side stripes, socks with tops.
Picture PaintKit(const KitRecipe& k, const KitColours& c, const std::string& pattern) {
    Picture p(180, 256, c.shirt.Argb());
    const Rect front = k.regions.at("shirt_front"), frontLow = k.regions.at("shirt_front_low");
    const Rect back = k.regions.at("shirt_back"), backLow = k.regions.at("shirt_back_low");
    const Rect side = k.regions.at("shirt_side"), sleeve = k.regions.at("sleeve");
    FillCloth(p, {0, 0, 180, 150}, c.shirt);
    // The player's right is the left of the front picture and the right of the back picture.
    auto paintShirtFace = [&](const Rect& r, bool isBack, bool isSide) {
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x) {
                const int u = x - r.x0, v = y - r.y0;
                bool second = false;
                if (pattern == "stripes") {
                    second = (u + 3) % 14 < 7;
                } else if (pattern == "hoops") {
                    second = v % 22 < 11;
                } else if (pattern == "halves" && !isSide) {
                    const bool playersRight = isBack ? u >= r.W() / 2 : u < r.W() / 2;
                    second = !playersRight;
                } else if (pattern == "sash" && !isSide) {
                    // From the right shoulder down to the left hip, across front and back.
                    const double fu = double(isBack ? r.W() - 1 - u : u) / r.W();
                    const double fv =
                        (r.y0 == front.y0 || r.y0 == back.y0) ? double(v) / r.H() * 0.6 : 0.6 + double(v) / r.H() * 0.4;
                    second = std::fabs(fu - fv) < 0.14;
                }
                if (second) p.Set(x, y, Cloth(c.second, x, y));
            }
    };
    paintShirtFace(front, false, false);
    paintShirtFace(frontLow, false, false);
    paintShirtFace(back, true, false);
    paintShirtFace(backLow, true, false);
    paintShirtFace(side, false, true);
    // Collar at the top of the chest, cuffs at the bottom of the sleeves.
    p.Fill(front.x0, front.y0, front.x1, front.y0 + 5, c.second.Argb());
    p.Fill(front.x0 + front.W() / 2 - 6, front.y0, front.x0 + front.W() / 2 + 6, front.y0 + 12, c.second.Argb());
    p.Fill(sleeve.x0, sleeve.y1 - 7, sleeve.x1, sleeve.y1, c.second.Argb());
    // Shorts with a stripe down each side of every face, socks with a band at the top.
    const Rect shorts = k.regions.at("shorts"), socks = k.regions.at("socks");
    FillCloth(p, shorts, c.shorts);
    const Rgb stripe = Contrast(c.shorts, c.shirt);
    p.Fill(shorts.x0, shorts.y0, shorts.x0 + 6, shorts.y1, stripe.Argb());
    p.Fill(shorts.x1 - 6, shorts.y0, shorts.x1, shorts.y1, stripe.Argb());
    FillCloth(p, socks, c.socks);
    p.Fill(socks.x0, socks.y0, socks.x1, socks.y0 + 9, Contrast(c.socks, c.second).Argb());
    return p;
}

// The number style of a shirt: the fill that stands out most from it.
int NumberStyle(const KitRecipe& k, const Rgb& shirt) {
    int best = 0;
    for (size_t s = 1; s < k.numbers.size(); ++s)
        if (Distance(k.numbers[s].first, shirt) > Distance(k.numbers[best].first, shirt)) best = static_cast<int>(s);
    return best;
}

Picture PaintSkin(const KitRecipe& k, int tone) {
    const Rect face = k.regions.at("face");
    const int x0 = face.x0, y0 = face.y0;  // the image's top left on the texture
    Picture p(256 - x0, 256 - y0, k.skin[tone].Argb());
    for (int y = 0; y < p.H(); ++y)
        for (int x = 0; x < p.W(); ++x)
            p.Set(x, y, k.skin[tone].Scaled(((x * 7 + y * 3) % 11) == 0 ? 0.96 : 1.0).Argb());
    // The face: eyes, brows' shadow, nose and mouth on the front of the head.
    const int fw = face.W(), fh = face.H();
    const Rgb shade = k.skin[tone].Scaled(0.78), white{236, 232, 226}, iris{50, 40, 36},
              lips = k.skin[tone].Mix({150, 60, 60}, 0.35);
    for (int side = 0; side < 2; ++side) {
        const int ex = side ? fw * 68 / 100 : fw * 32 / 100, ey = fh * 44 / 100;
        p.Fill(ex - 6, ey - 3, ex + 6, ey + 3, white.Argb());
        p.Fill(ex - 3, ey - 3, ex + 3, ey + 3, iris.Argb());
        p.Fill(ex - 7, ey - 7, ex + 7, ey - 5, shade.Argb());
    }
    p.Fill(fw / 2 - 3, fh * 50 / 100, fw / 2 + 3, fh * 64 / 100, shade.Argb());
    p.Fill(fw / 2 - 10, fh * 75 / 100, fw / 2 + 10, fh * 75 / 100 + 4, lips.Argb());
    // Ears at the sides of the face picture.
    p.Fill(0, fh * 38 / 100, 4, fh * 62 / 100, shade.Argb());
    p.Fill(fw - 4, fh * 38 / 100, fw, fh * 62 / 100, shade.Argb());
    return p;
}

Picture PaintHair(const KitRecipe& k, int colour) {
    const Rect face = k.regions.at("face"), hair = k.regions.at("hair");
    const int x0 = face.x0, y0 = face.y0;
    Picture p(256 - x0, kHairImageH, 0);
    const Rgb c = k.hair[colour];
    auto strand = [&](int x, int y) {
        return c.Scaled((x * 5 + y) % 7 == 0 ? 0.8 : ((x + y * 3) % 9 == 0 ? 1.15 : 1.0));
    };
    for (int y = hair.y0 - y0; y < hair.y1 - y0; ++y)
        for (int x = 0; x < p.W(); ++x) p.Set(x, y, strand(x, y).Argb());
    // The fringe over the top of the face, its lower edge uneven, and the brows.
    const int fw = face.W(), fh = face.H();
    for (int x = 0; x < fw; ++x) {
        const int edge = fh * 14 / 100 + static_cast<int>(3 * std::sin(x * 0.9) + 2 * std::sin(x * 0.37));
        for (int y = 0; y < edge; ++y) p.Set(x, y, strand(x, y).Argb());
        // Sideburns.
        if (x < 5 || x >= fw - 5)
            for (int y = edge; y < fh * 40 / 100; ++y) p.Set(x, y, strand(x, y).Argb());
    }
    for (int side = 0; side < 2; ++side) {
        const int ex = side ? fw * 68 / 100 : fw * 32 / 100, ey = fh * 44 / 100;
        p.Fill(ex - 7, ey - 8, ex + 7, ey - 6, c.Scaled(0.9).Argb());
    }
    return p;
}

Picture PaintBoot(const KitRecipe& k, int style) {
    const Rect shoe = k.regions.at("shoe");
    Picture p(shoe.W(), shoe.H(), k.bootBody[style].Argb());
    const Rgb stripe = k.bootStripe[style];
    for (int i = 0; i < 3; ++i) p.Line(18 + i * 12, 6, 28 + i * 12, shoe.H() - 12, 4, stripe.Argb());
    p.Fill(0, shoe.H() - 8, shoe.W(), shoe.H(), k.bootBody[style].Scaled(0.45).Argb());
    // Studs on the sole, seen on the underside.
    for (int i = 0; i < 6; ++i) p.Fill(6 + i * 12, shoe.H() - 6, 10 + i * 12, shoe.H() - 2, Rgb{200, 200, 200}.Argb());
    return p;
}

// A whole player texture as the renderer composes one: skin, hair, boots, then the kit.
Picture ComposeTexture(const KitRecipe& k, const Picture& kit, int tone, int hairColour, int boot) {
    const Rect face = k.regions.at("face"), shoe = k.regions.at("shoe");
    Picture p(256, 256, 0xFF000000);
    p.Paste(PaintSkin(k, tone), face.x0, face.y0);
    p.Paste(PaintHair(k, hairColour), face.x0, face.y0, true);
    p.Paste(PaintBoot(k, boot), shoe.x0, shoe.y0);
    p.Paste(kit, 0, 0);
    return p;
}

// The number sprite: ten digits per style, each style drawn with its own two palette entries.
struct NumberSprite {
    std::vector<uint8_t> sprite, image;
};

NumberSprite BuildNumbers(const KitRecipe& k) {
    const int cellW = 22, cellH = 32, styles = static_cast<int>(k.numbers.size());
    const int w = 256, h = cellH * styles;
    std::vector<uint16_t> palette(256, 0);
    palette[0] = 0xF81F;  // the key
    for (int s = 0; s < styles; ++s) {
        palette[1 + 2 * s] = Rgb565(k.numbers[s].first);
        palette[2 + 2 * s] = Rgb565(k.numbers[s].second);
    }
    std::vector<uint8_t> idx(static_cast<size_t>(w) * h, 0);
    BSprite sp;
    int digitW[10] = {};
    for (int d = 0; d < 10; ++d) {
        Picture glyph(cellW, cellH, 0);
        const std::string text(1, static_cast<char>('0' + d));
        const int tw = Picture::TextWidth(kSansBoldFont, 28, text);
        glyph.Text(kSansBoldFont, 28, text, (cellW - tw) / 2, 0, 0xFFFFFFFF);
        digitW[d] = tw + 2;
        for (int s = 0; s < styles; ++s)
            for (int y = 0; y < cellH; ++y)
                for (int x = 0; x < cellW; ++x) {
                    const bool fill = (glyph.At(x, y) >> 24) >= 128;
                    bool edge = false;
                    for (int dy = -2; dy <= 2 && !fill && !edge; ++dy)
                        for (int dx = -2; dx <= 2 && !edge; ++dx) {
                            const int gx = x + dx, gy = y + dy;
                            edge = gx >= 0 && gy >= 0 && gx < cellW && gy < cellH && (glyph.At(gx, gy) >> 24) >= 128 &&
                                   dx * dx + dy * dy <= 5;
                        }
                    if (fill || edge)
                        idx[static_cast<size_t>(s * cellH + y) * w + d * cellW + x] =
                            static_cast<uint8_t>(fill ? 1 + 2 * s : 2 + 2 * s);
                }
    }
    for (int s = 0; s < styles; ++s)
        for (int d = 0; d < 10; ++d) {
            BSprite::Module m;
            m.x = static_cast<int16_t>(d * cellW);
            m.y = static_cast<int16_t>(s * cellH);
            m.w = cellW;
            m.h = cellH;
            sp.modules.push_back(m);
        }
    // Frame n + 26 s: the number n (1 to 25; 0 shows nothing) in style s, centred on the origin. Two
    // digits overlap by the empty margins of their cells.
    for (int s = 0; s < styles; ++s)
        for (int n = 0; n < 26; ++n) {
            BSprite::Frame f;
            f.first = static_cast<int16_t>(sp.fmodules.size());
            std::vector<int> digits;
            if (n >= 10) digits.push_back(n / 10);
            if (n > 0) digits.push_back(n % 10);
            int total = 0;
            for (int d : digits) total += digitW[d];
            int x = -total / 2;
            for (int d : digits) {
                BSprite::FModule fm;
                fm.number = static_cast<uint16_t>(s * 10 + d);
                fm.x = static_cast<int16_t>(x - (cellW - digitW[d]) / 2);
                fm.y = static_cast<int16_t>(-cellH / 2);
                sp.fmodules.push_back(fm);
                x += digitW[d];
            }
            f.count = static_cast<uint8_t>(digits.size());
            f.rectX = static_cast<int16_t>(-total / 2);
            f.rectY = static_cast<int16_t>(-cellH / 2);
            f.rectW = static_cast<uint8_t>(total);
            f.rectH = cellH;
            sp.frames.push_back(f);
        }
    return {kvtools::WriteBSprite(sp), kvtools::IndexedImageFile(w, h, {palette}, idx)};
}

// One flag of a team in its colours; the design follows the team id.
void PaintFlag(Picture& sheet, int x0, int y0, const Rgb& a, const Rgb& b, const Rgb& c, unsigned design) {
    const int w = 46, h = 31;
    const Rgb bb = Distance(a, b) > 60 ? b : Contrast(a, b),
              cc = Distance(a, c) > 60 && Distance(bb, c) > 60 ? c : Contrast(bb, a);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgb col = a;
            switch (design % 6) {
                case 0: col = x < w / 3 ? a : (x < 2 * w / 3 ? bb : cc); break;                 // three upright bands
                case 1: col = y < h / 3 ? a : (y < 2 * h / 3 ? bb : cc); break;                 // three bands across
                case 2: col = std::abs(x - 16) < 4 || std::abs(y - h / 2) < 4 ? bb : a; break;  // a cross
                case 3: col = x * h > y * w ? a : bb; break;                                    // cut corner to corner
                case 4: col = y < h / 2 ? a : bb; break;                                        // two halves
                default: col = x < 14 ? bb : a; break;                                          // a band at the hoist
            }
            sheet.Set(x0 + x, y0 + y, col.Argb());
        }
    // An emblem: a disc of the third colour on most designs.
    if (design % 3 != 2) sheet.Disc(x0 + w / 2.0, y0 + h / 2.0, 5.5, cc.Argb());
}

std::vector<uint8_t> FlagSheet(const KitRecipe& k, const std::vector<DataBaseFormat::SDbTeamRecord>& teams,
                               int firstKit, int lastKit, int tiles) {
    const int rows = (tiles + 8) / 9;
    Picture sheet(48 * 8 + 66, 33 * (rows - 1) + 34, 0xFF808080);
    auto place = [&](int tile, int kit) {
        const int x0 = 48 * (tile % 9) + 2, y0 = 33 * (tile / 9) + 2;
        if (kit < 1 || kit > static_cast<int>(teams.size())) {
            // No team: a plain white flag with a grey border.
            sheet.Fill(x0, y0, x0 + 46, y0 + 31, Rgb{120, 120, 120}.Argb());
            sheet.Fill(x0 + 2, y0 + 2, x0 + 44, y0 + 29, Rgb{236, 236, 236}.Argb());
            return;
        }
        const auto& t = teams[kit - 1];
        PaintFlag(sheet, x0, y0, k.colours[t.m_nAttr13 >> 4], k.colours[t.m_nAttr24 >> 4], k.colours[t.m_nAttr13 & 15],
                  Mix(static_cast<unsigned>(kit), 7));
    };
    for (int kit = firstKit; kit <= lastKit; ++kit) place(kit - firstKit, kit);
    if (tiles > lastKit - firstKit + 1) place(tiles - 1, 0);
    return kvtools::Gtx32(sheet.W(), sheet.H(), sheet.Pixels(), kvtools::GtxRows::TopFirst);
}

bool ReadTeams(const Context& ctx, std::vector<DataBaseFormat::SDbTeamRecord>& teams) {
    auto pack = ctx.packs.find("res_db.pak");
    if (pack == ctx.packs.end() || !pack->second.count("db_team.bin")) {
        std::fprintf(stderr, "kvcontent: kits: the database step made no db_team.bin\n");
        return false;
    }
    const std::vector<uint8_t>& file = pack->second.at("db_team.bin");
    if (file.size() < 8) return false;
    const size_t n = DataBaseFormat::GetU32LE(&file[4]), start = 8 + 4 * n;
    if (start + DataBaseFormat::TEAM_COUNT * sizeof(DataBaseFormat::SDbTeamRecord) > file.size()) return false;
    teams.resize(DataBaseFormat::TEAM_COUNT);
    std::memcpy(teams.data(), &file[start], teams.size() * sizeof teams[0]);
    return true;
}

bool BuildKits(Context& ctx) {
    KitRecipe k;
    std::vector<DataBaseFormat::SDbTeamRecord> teams;
    if (!ReadKitRecipe(ctx, k) || !ReadTeams(ctx, teams)) return false;
    std::vector<uint8_t> numberStyles(256, 0);
    char name[64];
    for (int t = 0; t < static_cast<int>(teams.size()); ++t) {
        const int kit = t + 1;
        int styles[2];
        for (int v = 0; v < 2; ++v) {
            const uint8_t first = v == 0 ? teams[t].m_nAttr13 >> 4 : teams[t].m_nAttr13 & 15;
            const uint8_t second = v == 0 ? teams[t].m_nAttr24 >> 4 : teams[t].m_nAttr24 & 15;
            KitColours c;
            c.shirt = k.colours[first];
            c.second = Contrast(c.shirt, k.colours[second]);
            c.shorts = k.colours[second];
            c.socks = c.shirt;
            std::snprintf(name, sizeof name, "Texture\\Texture_%03d_%c.gtx", kit, 'A' + v);
            const Picture kitPicture = PaintKit(k, c, ChoosePattern(k, t, v));
            ctx.AddRecord("res.pak", name, kitPicture.Rgb565Image());
            if (t == 0 && v == 0)
                ctx.AddRecord("res.pak", "Player.gtx", ComposeTexture(k, kitPicture, 0, 0, 0).Texture());
            styles[v] = NumberStyle(k, c.shirt);
        }
        numberStyles[kit + 3] = static_cast<uint8_t>(styles[0] | styles[1] << 4);
    }
    ctx.AddRecord("res.pak", "PlayerNumber.bin", numberStyles);
    for (int g = 0; g < 5; ++g) {
        KitColours c{k.keeperShirt[g], k.keeperShirt[g].Scaled(0.7), k.keeperShorts[g], k.keeperShirt[g]};
        std::snprintf(name, sizeof name, "Texture\\Texture_gk_%c.gtx", 'A' + g);
        ctx.AddRecord("res.pak", name, PaintKit(k, c, "plain").Rgb565Image());
    }
    for (int s = 0; s < 3; ++s) {
        std::snprintf(name, sizeof name, "Texture\\Texture_SkinHair%d.gtx", s + 1);
        ctx.AddRecord("res.pak", name, PaintSkin(k, s).Rgb565Image());
    }
    for (int h = 0; h < 4; ++h) {
        std::snprintf(name, sizeof name, "Texture_SkinHair_%d.gtx", h);
        ctx.AddRecord("res.pak", name, PaintHair(k, h).Argb32Image());
    }
    for (int b = 0; b < 5; ++b) {
        std::snprintf(name, sizeof name, "Texture\\Texture_Shoe%d.gtx", b + 1);
        ctx.AddRecord("res.pak", name, PaintBoot(k, b).Rgb565Image());
    }
    const NumberSprite numbers = BuildNumbers(k);
    ctx.AddRecord("res.pak", "number_10.bsprite", numbers.sprite);
    ctx.AddRecord("res.pak", "number_10.gtx", numbers.image);
    KitColours ref{k.refShirt, k.refTrim, k.refShorts, k.refShirt};
    ctx.AddRecord("res.pak", "Referee.gtx", ComposeTexture(k, PaintKit(k, ref, "plain"), 0, 0, 0).Texture());
    ctx.AddRecord("res.pak", "flag_all.gtx", FlagSheet(k, teams, 1, 69, 130));
    // Tile 181 of the cup sheet is the menus' empty slot (flag index 250).
    ctx.AddRecord("res.pak", "cup_all.gtx", FlagSheet(k, teams, 70, static_cast<int>(teams.size()), 182));
    return true;
}

}  // namespace

KV_CONTENT_STEP("kits", BuildKits);

}  // namespace kvcontent
