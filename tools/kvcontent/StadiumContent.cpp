// The thirteen stadiums and the training ground of content/stadiums/stadiums.txt in three lights:
// "stadium\Stadium_NN.mesh",
// "_Dark" and "_Night", each with two materials, the seats "stadium_NNA" and the structure
// "stadium_NNB" (textures "stadium\stadium_NNA.gtx" / "B", with "_Dark" and "_night" variants).
// A stadium is stands of raked seats with their walls, optional upper tiers and roofs, floodlight
// towers or lamps along the roofs, the ground around the pitch, and the players' tunnel through the
// middle of the near stand. Render units; the ground lies at -30 (the grass at -30 below the
// stadium's -20 covers it near the pitch). With --flag-table FILE it also writes the game's table of
// stand-flag positions (src/game/ai/TeamFlagPos_Tables.cpp): 16 flags a stadium on the seats.
// The stadium menu's atlas "Stadium.gtx" holds a picture of each stadium (and one of the random
// choice): 4 cells of 122 x 82 to a row, each picture 120 x 80 at +2, +2 of its cell.
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>
#include "ContentBuilder.h"
#include "MeshBuilder.h"
#include "Picture.h"

namespace kvcontent {
namespace {

const int kStadiums = 13;
// The training ground after the stadiums: built like them, but neither chosen in the stadium menu nor
// decked with the teams' flags.
const int kGrounds = kStadiums + 1;
const double kGround = -30;
const double kTunnelHalf = 420, kTunnelMouth = 8700, kTunnelBack = 13600, kTunnelHeight = 450;

// The flags the renderer's table gives for two stadiums, kept as they are (render units).
const int kGivenFlags[2][3] = {{-11152, 1086, 2615}, {-10370, 967, 4032}};

enum Side { FAR, NEAR, WEST, EAST, SIDES };
const char* const kSideNames[SIDES] = {"far", "near", "west", "east"};

struct Tier {
    bool present = false;
    double front = 0, depth = 0, low = 0, high = 0;
    double Height(double d) const { return low + (high - low) * (d - front) / depth; }
};

struct Stand {
    bool present = false;
    double span = 0;
    Tier lower, upper;
    double roofHeight = 0, roofReach = 0;  // no roof when the height is 0
};

struct Stadium {
    Rgb seats, accent, wall;
    bool towers = true;
    Stand stands[SIDES];
};

bool ReadColour(const std::vector<std::string>& w, size_t at, Rgb& c) {
    int v[3];
    if (!Ints(w, at, 3, v, "stadiums/stadiums.txt")) return false;
    c = {v[0], v[1], v[2]};
    return true;
}

int SideOf(const std::string& s) {
    for (int i = 0; i < SIDES; ++i)
        if (s == kSideNames[i]) return i;
    return -1;
}

bool ReadStadiums(const Context& ctx, std::vector<Stadium>& out) {
    RecipeLines r;
    if (!ReadRecipe(ctx, "stadiums/stadiums.txt", r)) return false;
    out.assign(kGrounds, Stadium());
    std::vector<bool> seen(kGrounds, false);
    auto number = [](const std::vector<std::string>& w, int& n) {
        return Ints(w, 1, 1, &n, "stadiums/stadiums.txt") && n >= 0 && n < kGrounds;
    };
    for (const auto& w : r.With("stadium")) {
        int n;
        if (!number(w, n) || w.size() < 16 || !ReadColour(w, 3, out[n].seats) || !ReadColour(w, 7, out[n].accent) ||
            !ReadColour(w, 11, out[n].wall))
            return false;
        out[n].towers = w[15] == "towers";
        seen[n] = true;
    }
    for (const auto& w : r.With("stand")) {
        int n, v[5];
        if (!number(w, n) || w.size() < 8 || SideOf(w[2]) < 0 || !Ints(w, 3, 5, v, "stadiums/stadiums.txt"))
            return false;
        Stand& s = out[n].stands[SideOf(w[2])];
        s.present = true;
        s.span = v[1];
        s.lower = {true, double(v[0]), double(v[2]), double(v[3]), double(v[4])};
        if (w.size() >= 11 && w[8] == "roof") {
            int roof[2];
            if (!Ints(w, 9, 2, roof, "stadiums/stadiums.txt")) return false;
            s.roofHeight = roof[0], s.roofReach = roof[1];
        }
    }
    for (const auto& w : r.With("upper")) {
        int n, v[4];
        if (!number(w, n) || w.size() < 7 || SideOf(w[2]) < 0 || !Ints(w, 3, 4, v, "stadiums/stadiums.txt"))
            return false;
        out[n].stands[SideOf(w[2])].upper = {true, double(v[0]), double(v[1]), double(v[2]), double(v[3])};
    }
    for (int n = 0; n < kGrounds; ++n)
        if (!seen[n] || !out[n].stands[NEAR].present) {
            std::fprintf(stderr, "kvcontent: stadiums/stadiums.txt: stadium %d needs its line and a near stand\n", n);
            return false;
        }
    return true;
}

// A side's frame: distance d out from the middle line, a along the stand, y up.
P3 At(int side, double d, double a, double y) {
    switch (side) {
        case FAR: return {a, y, -d};
        case NEAR: return {a, y, d};
        case WEST: return {-d, y, a};
        default: return {d, y, a};
    }
}
P3 Inward(int side) { return At(side, -1, 0, 0); }
P3 Along(int side) { return At(side, 0, 1, 0) - At(side, 0, 0, 0); }

// The rows of the structure texture (eight rows of 32 pixels), as v ranges kept off the rows' edges.
enum Row { ROW_WALL, ROW_BAND, ROW_ROOF, ROW_UNDERSIDE, ROW_GROUND, ROW_TRIM, ROW_LAMPS, ROW_DARK };
double RowV0(Row r) { return (r * 32 + 1) / 256.0; }
double RowV1(Row r) { return (r * 32 + 31) / 256.0; }

class StadiumBuilder {
public:
    StadiumBuilder(const Stadium& s, kvtools::M3dfMesh& mesh) : m_S(s), m_Q(mesh) {}

    void Build(const std::string& seatsTexture, const std::string& structureTexture) {
        for (int side = 0; side < SIDES; ++side) {
            const Stand& st = m_S.stands[side];
            if (!st.present) continue;
            for (const auto& part : Parts(side, st)) Seats(side, st.lower, part.first, part.second);
            if (st.upper.present) Seats(side, st.upper, -st.span + 40, st.span - 40);
        }
        m_Q.Material(seatsTexture);
        for (int side = 0; side < SIDES; ++side) {
            const Stand& st = m_S.stands[side];
            if (!st.present) continue;
            for (const auto& part : Parts(side, st)) Walls(side, st.lower, part.first, part.second, kGround);
            if (st.upper.present)
                Walls(side, st.upper, -st.span + 40, st.span - 40, st.lower.Height(st.upper.front) - 10);
            if (st.roofHeight > 0) Roof(side, st);
        }
        Tunnel();
        if (m_S.towers) Towers();
        Ground();
        m_Q.Material(structureTexture);
    }

private:
    // The stretches of a stand along its side: the near stand leaves the tunnel's width at its middle.
    std::vector<std::pair<double, double>> Parts(int side, const Stand& st) const {
        if (side != NEAR) return {{-st.span, st.span}};
        return {{-st.span, -kTunnelHalf}, {kTunnelHalf, st.span}};
    }

    void Seats(int side, const Tier& t, double a0, double a1) {
        const double d1 = t.front + t.depth, slope = std::hypot(t.depth, t.high - t.low);
        m_Q.Quad(At(side, t.front, a0, t.low), At(side, t.front, a1, t.low), At(side, d1, a1, t.high),
                 At(side, d1, a0, t.high), Inward(side) + P3{0, 1, 0}, a0 / 512, 0, a1 / 512, slope / 1024);
    }

    // A quad of one row of the structure texture, u repeating every 512 units of its length.
    void Wall(P3 a, P3 b, P3 c, P3 d, P3 facing, double length, Row row) {
        m_Q.Quad(a, b, c, d, facing, {0, RowV0(row)}, {length / 512, RowV0(row)}, {length / 512, RowV1(row)},
                 {0, RowV1(row)});
    }

    void Walls(int side, const Tier& t, double a0, double a1, double base) {
        const double d1 = t.front + t.depth, top = t.high + 160;
        // The front wall, the wall above the back row, the two ends of the stand.
        Wall(At(side, t.front, a0, t.low), At(side, t.front, a1, t.low), At(side, t.front, a1, base),
             At(side, t.front, a0, base), Inward(side), a1 - a0, ROW_BAND);
        Wall(At(side, d1, a0, top), At(side, d1, a1, top), At(side, d1, a1, t.high), At(side, d1, a0, t.high),
             Inward(side), a1 - a0, ROW_WALL);
        for (double a : {a0, a1}) {
            const P3 out = Along(side) * (a < 0 ? -1 : 1);
            m_Q.Quad(At(side, t.front, a, t.low), At(side, d1, a, top), At(side, d1, a, base),
                     At(side, t.front, a, base), out, {0, RowV0(ROW_WALL)}, {t.depth / 512, RowV0(ROW_WALL)},
                     {t.depth / 512, RowV1(ROW_WALL)}, {0, RowV1(ROW_WALL)});
        }
        // The back seen from the top of the stand: a parapet.
        Wall(At(side, d1 + 60, a0, top), At(side, d1 + 60, a1, top), At(side, d1, a1, top), At(side, d1, a0, top),
             P3{0, 1, 0}, a1 - a0, ROW_WALL);
    }

    void Roof(int side, const Stand& st) {
        const double back =
            (st.upper.present ? st.upper.front + st.upper.depth : st.lower.front + st.lower.depth) + 150;
        const double y = st.roofHeight, a0 = -st.span - 100, a1 = st.span + 100, reach = st.roofReach;
        const double length = a1 - a0;
        Wall(At(side, reach, a0, y), At(side, reach, a1, y), At(side, back, a1, y), At(side, back, a0, y), P3{0, -1, 0},
             length, ROW_UNDERSIDE);
        Wall(At(side, reach, a0, y + 60), At(side, reach, a1, y + 60), At(side, back, a1, y + 60),
             At(side, back, a0, y + 60), P3{0, 1, 0}, length, ROW_ROOF);
        Wall(At(side, reach, a0, y + 60), At(side, reach, a1, y + 60), At(side, reach, a1, y - 40),
             At(side, reach, a0, y - 40), Inward(side), length, m_S.towers ? ROW_TRIM : ROW_LAMPS);
        // Columns along the back.
        for (double a = a0 + 200; a <= a1 - 100; a += 2200) {
            const P3 lo = At(side, back - 80, a - 40, kGround), hi = At(side, back, a + 40, y);
            m_Q.Box({std::min(lo.x, hi.x), kGround, std::min(lo.z, hi.z)},
                    {std::max(lo.x, hi.x), y, std::max(lo.z, hi.z)}, 0, RowV0(ROW_DARK), 0.3, RowV1(ROW_DARK));
        }
    }

    // A channel through the near stand from its front, open above, then a covered tunnel.
    void Tunnel() {
        const Stand& st = m_S.stands[NEAR];
        const double front = st.lower.front, back = front + st.lower.depth;
        for (double x : {-kTunnelHalf, kTunnelHalf}) {
            const P3 in{x < 0 ? 1.0 : -1.0, 0, 0};
            m_Q.Quad({x, kTunnelHeight, kTunnelMouth}, {x, kTunnelHeight, kTunnelBack}, {x, kGround, kTunnelBack},
                     {x, kGround, kTunnelMouth}, in, {0, RowV0(ROW_DARK)},
                     {(kTunnelBack - kTunnelMouth) / 512, RowV0(ROW_DARK)},
                     {(kTunnelBack - kTunnelMouth) / 512, RowV1(ROW_DARK)}, {0, RowV1(ROW_DARK)});
        }
        const double h = kTunnelHalf;
        m_Q.Quad({-h, kTunnelHeight, kTunnelMouth}, {h, kTunnelHeight, kTunnelMouth}, {h, kTunnelHeight, kTunnelBack},
                 {-h, kTunnelHeight, kTunnelBack}, P3{0, -1, 0}, 0, RowV0(ROW_DARK), 1.6, RowV1(ROW_DARK));
        m_Q.Quad({-h, kTunnelHeight + 40, kTunnelMouth}, {h, kTunnelHeight + 40, kTunnelMouth},
                 {h, kTunnelHeight + 40, kTunnelBack}, {-h, kTunnelHeight + 40, kTunnelBack}, P3{0, 1, 0}, 0,
                 RowV0(ROW_ROOF), 1.6, RowV1(ROW_ROOF));
        m_Q.Quad({-h, kTunnelHeight, kTunnelBack}, {h, kTunnelHeight, kTunnelBack}, {h, kGround, kTunnelBack},
                 {-h, kGround, kTunnelBack}, P3{0, 0, -1}, 0, RowV0(ROW_DARK), 1.6, RowV1(ROW_DARK));
        m_Q.Quad({-h, kGround + 1, kTunnelMouth}, {h, kGround + 1, kTunnelMouth}, {h, kGround + 1, kTunnelBack},
                 {-h, kGround + 1, kTunnelBack}, P3{0, 1, 0}, 0, RowV0(ROW_DARK), 1.6, RowV1(ROW_DARK));
        // Over the mouth, the band of the stand's wall up to the seats' height there.
        const double over = st.lower.Height(std::min(kTunnelMouth, back));
        m_Q.Quad({-h, over, kTunnelMouth}, {h, over, kTunnelMouth}, {h, kTunnelHeight + 40, kTunnelMouth},
                 {-h, kTunnelHeight + 40, kTunnelMouth}, P3{0, 0, -1}, 0, RowV0(ROW_BAND), 1.6, RowV1(ROW_BAND));
    }

    void Towers() {
        for (int sx : {-1, 1})
            for (int sz : {-1, 1}) {
                const double x = sx * 11800, z = sz * 9200, top = 5400;
                m_Q.Box({x - 80, kGround, z - 80}, {x + 80, top, z + 80}, 0, RowV0(ROW_DARK), 0.3, RowV1(ROW_DARK));
                // The lamp head faces the centre of the pitch.
                P3 toCentre{-x, 0, -z};
                const double len = std::hypot(toCentre.x, toCentre.z);
                toCentre = toCentre * (1 / len);
                const P3 side{-toCentre.z * 380, 0, toCentre.x * 380}, c{x, top, z};
                m_Q.Quad(c - side + P3{0, 300, 0}, c + side + P3{0, 300, 0}, c + side - P3{0, 200, 0},
                         c - side - P3{0, 200, 0}, toCentre, 0, RowV0(ROW_LAMPS), 1.5, RowV1(ROW_LAMPS));
                m_Q.Quad(c - side + P3{0, 300, 0}, c + side + P3{0, 300, 0}, c + side - P3{0, 200, 0},
                         c - side - P3{0, 200, 0}, toCentre * -1, 0, RowV0(ROW_DARK), 1.5, RowV1(ROW_DARK));
            }
    }

    // The ground outside the grass (which reaches x = +-10496 and z = +-7424), in tiles of 2048.
    void Ground() {
        const double X = 14336, Z = 12288, gx = 10496, gz = 7424, step = 2048;
        auto tiles = [&](double x0, double z0, double x1, double z1) {
            for (double x = x0; x < x1 - 1; x += step)
                for (double z = z0; z < z1 - 1; z += step) {
                    const double xe = std::min(x + step, x1), ze = std::min(z + step, z1);
                    m_Q.Quad({x, kGround, z}, {xe, kGround, z}, {xe, kGround, ze}, {x, kGround, ze}, P3{0, 1, 0}, 0,
                             RowV0(ROW_GROUND), (xe - x) / 1024, RowV1(ROW_GROUND));
                }
        };
        tiles(-X, -Z, X, -gz);
        tiles(-X, gz, X, Z);
        tiles(-X, -gz, -gx, gz);
        tiles(gx, -gz, X, gz);
    }

    const Stadium& m_S;
    MeshBuilder m_Q;
};

// 64 x 64: eight rows of seats with the crowd in them, the accent in every fourth row.
Picture SeatTexture(const Stadium& s, int stadium) {
    Picture p(64, 64);
    static const Rgb kShirts[8] = {{220, 40, 40},  {240, 240, 240}, {40, 80, 200},  {30, 30, 30},
                                   {240, 200, 40}, {60, 150, 70},   {200, 120, 40}, {150, 60, 160}};
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const int row = y / 8, inRow = y % 8;
            Rgb c =
                inRow >= 6 ? s.wall.Scaled(0.55) : (row % 4 == 3 ? s.accent : s.seats).Scaled(inRow < 2 ? 1.1 : 0.9);
            // Spectators: a head and shoulders in most seats.
            const unsigned h = static_cast<unsigned>((x / 4) * 7919 + row * 104729 + stadium * 15485863);
            const bool taken = (h >> 3) % 10 < 7;
            if (taken && inRow < 6 && x % 4 != 3) {
                const Rgb shirt = kShirts[(h >> 7) % 8], skin = ((h >> 11) & 1) ? Rgb{226, 184, 150} : Rgb{140, 96, 66};
                c = inRow < 2 ? skin : shirt;
            }
            p.Set(x, y, c.Argb());
        }
    return p;
}

// 128 x 256: the eight rows of the structure, see Row.
Picture StructureTexture(const Stadium& s) {
    Picture p(128, 256);
    const Rgb lamp{255, 252, 232}, dark{40, 40, 46}, metal{120, 124, 132}, asphalt{84, 86, 88};
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 128; ++x) {
            const int row = y / 32, v = y % 32;
            Rgb c;
            switch (row) {
                case ROW_WALL: c = s.wall.Scaled(v % 16 == 0 || x % 64 == 0 ? 0.8 : 1.0); break;
                case ROW_BAND: c = v < 10 ? s.accent : s.wall.Scaled(v % 16 == 0 ? 0.8 : 0.94); break;
                case ROW_ROOF: c = metal.Scaled(x % 16 < 2 ? 0.8 : 1.0); break;
                case ROW_UNDERSIDE: c = metal.Scaled(x % 32 < 3 ? 0.55 : 0.72); break;
                case ROW_GROUND: c = asphalt.Scaled(((x * 7 + y * 13) % 5) == 0 ? 0.92 : 1.0); break;
                case ROW_TRIM: c = v < 6 || v > 25 ? s.accent : s.wall.Scaled(0.7); break;
                case ROW_LAMPS: c = (x % 8 < 6 && v % 8 < 6) ? lamp : dark; break;
                default: c = dark.Scaled(x % 16 < 2 ? 1.4 : 1.0); break;
            }
            p.Set(x, y, c.Argb());
        }
    return p;
}

// The same picture under cloud (light 1) or at night (2): darker, greyer; lamps stay bright.
Picture InLight(const Picture& day, int light, bool keepLamps) {
    Picture p = day;
    for (int y = 0; y < p.H(); ++y)
        for (int x = 0; x < p.W(); ++x) {
            const uint32_t a = day.At(x, y);
            Rgb c{static_cast<int>(a >> 16 & 0xFF), static_cast<int>(a >> 8 & 0xFF), static_cast<int>(a & 0xFF)};
            const bool lampPixel = keepLamps && y / 32 == ROW_LAMPS && c.Luma() > 200;
            if (lampPixel) continue;
            const int grey = c.Luma();
            if (light == 1) c = c.Mix({grey, grey, grey}, 0.35).Scaled(0.72);
            if (light == 2) c = c.Mix({grey / 2, grey / 2, grey}, 0.3).Scaled(0.5);
            p.Set(x, y, c.Argb());
        }
    return p;
}

// The seats' height at a flag's place, for the flag table.
double SeatHeight(const Stand& st, double d) {
    if (st.upper.present && d >= st.upper.front && d <= st.upper.front + st.upper.depth) return st.upper.Height(d);
    return st.lower.Height(d);
}

// The stand flags of a stadium: three on each end, six on the far stand, four on the near; even
// flags wave for the home team, odd ones for the away team. Each stands on the seats as the pitch
// draws the stadium: 20 lower than its model, 80 in stadium 5.
std::vector<std::array<int, 3>> FlagPlaces(const Stadium& s, int stadium) {
    std::vector<std::array<int, 3>> out;
    const double drawn = stadium == 5 ? -80 : -20;
    auto place = [&](int side, double along) {
        const Stand& st = s.stands[side];
        const double d = st.lower.front + 350;
        const P3 p = At(side, d, along, SeatHeight(st, d) + drawn + 500);
        out.push_back({static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)),
                       static_cast<int>(std::lround(p.z))});
    };
    for (int side : {WEST, EAST}) {
        const double span = s.stands[side].present ? s.stands[side].span : 0;
        for (double f : {0.6, 0.0, -0.6}) place(side, f * span);
    }
    for (double x : {-7500, -4500, -1500, 1500, 4500, 7500}) place(FAR, x);
    for (double x : {-7000, -3500, 3500, 7000}) place(NEAR, x);
    if (stadium < 2) out[0] = {kGivenFlags[stadium][0], kGivenFlags[stadium][1], kGivenFlags[stadium][2]};
    return out;
}

std::string FlagTableSource(const std::vector<Stadium>& stadiums) {
    std::string src =
        "// The stand-flag positions of the thirteen stadiums, written by kvcontent --flag-table from\n"
        "// content/stadiums/stadiums.txt: run it again when the stadiums change.\n"
        "#include \"game/ai/TeamFlagPos.h\"\n\n"
        "// clang-format off\n"
        "const int nTeamFlagPos[TEAM_FLAG_STADIUMS][TEAM_FLAG_COUNT][3] = {\n";
    char line[96];
    for (int s = 0; s < kStadiums; ++s) {
        src += "    {\n";
        for (const auto& f : FlagPlaces(stadiums[s], s)) {
            std::snprintf(line, sizeof line, "        {%d, %d, %d},\n", f[0], f[1], f[2]);
            src += line;
        }
        src += "    },\n";
    }
    src += "};\n// clang-format on\n";
    return src;
}

// ---- the stadium menu's atlas ----

const int kCellW = 122, kCellH = 82, kIconW = 120, kIconH = 80;
// The cell of each stadium (the random choice last), as the menu looks them up.
const int kIconCell[kStadiums + 1] = {3, 0, 10, 4, 8, 7, 11, 2, 9, 6, 1, 5, 12, 13};

// The stadium seen from behind the near goal at dusk: sky, the far stand in its seats with its
// upper tier and roof, its floodlights, the pitch with its stripes and lines.
void PaintStadiumIcon(Picture& p, int x0, int y0, const Stadium& s) {
    const Rgb skyTop{36, 60, 120}, skyLow{150, 170, 205};
    for (int y = 0; y < kIconH; ++y)
        p.Fill(x0, y0 + y, x0 + kIconW, y0 + y + 1, skyTop.Mix(skyLow, y / 40.0 > 1 ? 1 : y / 40.0).Argb());
    const Stand& far = s.stands[FAR];
    const bool upper = far.upper.present, roof = far.roofHeight > 0;
    const int standTop = upper ? 14 : 24, standLow = 44;
    // The wall under the seats and the seats' rows, every fourth an accent stripe.
    p.Fill(x0, y0 + standLow, x0 + kIconW, y0 + standLow + 4, s.wall.Argb());
    for (int y = standTop; y < standLow; ++y) {
        const bool stripe = (y - standTop) % 4 == 3;
        const Rgb row = stripe ? s.accent : s.seats.Scaled(0.75 + 0.25 * (y - standTop) / (standLow - standTop));
        p.Fill(x0 + 2, y0 + y, x0 + kIconW - 2, y0 + y + 1, row.Argb());
    }
    if (upper) p.Fill(x0 + 2, y0 + 26, x0 + kIconW - 2, y0 + 28, s.wall.Scaled(0.8).Argb());
    if (roof) {
        p.Fill(x0, y0 + standTop - 5, x0 + kIconW, y0 + standTop - 1, s.wall.Scaled(0.55).Argb());
        for (int x = 8; x < kIconW; x += 16) p.Disc(x0 + x, y0 + standTop - 3, 1.5, Rgb{255, 250, 210}.Argb());
    }
    if (s.towers)
        for (int x : {6, kIconW - 8}) {
            p.Fill(x0 + x, y0 + 4, x0 + x + 2, y0 + standLow, Rgb{90, 92, 98}.Argb());
            p.Fill(x0 + x - 4, y0 + 2, x0 + x + 6, y0 + 7, Rgb{255, 250, 210}.Argb());
        }
    // The pitch: stripes widening towards the near side, the halfway line and the centre circle.
    for (int y = standLow + 4; y < kIconH; ++y) {
        const int band = (y - standLow) * (y - standLow) / 40;
        const Rgb grass = band % 2 ? Rgb{46, 130, 50} : Rgb{58, 150, 60};
        p.Fill(x0, y0 + y, x0 + kIconW, y0 + y + 1, grass.Argb());
    }
    p.Line(x0 + 10, y0 + standLow + 6, x0 + kIconW - 10, y0 + standLow + 6, 1, 0xFFF0F0F0);
    p.Line(x0 + 10, y0 + standLow + 6, x0 - 4, y0 + kIconH, 1, 0xFFF0F0F0);
    p.Line(x0 + kIconW - 10, y0 + standLow + 6, x0 + kIconW + 4, y0 + kIconH, 1, 0xFFF0F0F0);
    p.Line(x0 + kIconW / 2, y0 + standLow + 6, x0 + kIconW / 2, y0 + kIconH, 1, 0xFFF0F0F0);
    for (int k = 0; k < 48; ++k) {
        const double a = k * 3.14159265358979323846 / 24;
        p.Disc(x0 + kIconW / 2 + 18 * std::cos(a), y0 + 66 + 7 * std::sin(a), 0.7, 0xFFF0F0F0);
    }
}

// The random choice: a question mark over a dim pitch.
void PaintRandomIcon(Picture& p, int x0, int y0) {
    for (int y = 0; y < kIconH; ++y)
        p.Fill(x0, y0 + y, x0 + kIconW, y0 + y + 1, Rgb{24, 40, 70}.Mix(Rgb{30, 90, 40}, y / 80.0).Argb());
    const int w = Picture::TextWidth(kSansBoldFont, 54, "?");
    p.Text(kSansBoldFont, 54, "?", x0 + (kIconW - w) / 2, y0 + 6, 0xFFF2C230);
}

Picture StadiumAtlas(const std::vector<Stadium>& stadiums) {
    Picture p(4 * kCellW, kCellH * ((kStadiums + 4) / 4), 0xFF000000);
    for (int s = 0; s <= kStadiums; ++s) {
        const int cell = kIconCell[s], x0 = kCellW * (cell % 4) + 2, y0 = kCellH * (cell / 4) + 2;
        if (s < kStadiums)
            PaintStadiumIcon(p, x0, y0, stadiums[s]);
        else
            PaintRandomIcon(p, x0, y0);
    }
    return p;
}

bool BuildStadiums(Context& ctx) {
    std::vector<Stadium> stadiums;
    if (!ReadStadiums(ctx, stadiums)) return false;
    static const char* const kMeshSuffix[3] = {"", "_Dark", "_Night"};
    static const char* const kTextureSuffix[3] = {"", "_Dark", "_night"};
    char name[64], seats[64], structure[64];
    for (int s = 0; s < kGrounds; ++s) {
        const Picture seatDay = SeatTexture(stadiums[s], s), structureDay = StructureTexture(stadiums[s]);
        for (int light = 0; light < 3; ++light) {
            // Materials name their textures as the texture manager keeps them: after the folder.
            std::snprintf(seats, sizeof seats, "stadium_%02dA%s.gtx", s, kTextureSuffix[light]);
            std::snprintf(structure, sizeof structure, "stadium_%02dB%s.gtx", s, kTextureSuffix[light]);
            kvtools::M3dfMesh mesh;
            StadiumBuilder(stadiums[s], mesh).Build(seats, structure);
            std::snprintf(name, sizeof name, "stadium\\Stadium_%02d%s.mesh", s, kMeshSuffix[light]);
            ctx.AddRecord("res.pak", name, kvtools::M3dfMeshFile(kvtools::M3dfFileInfo(), mesh));
            ctx.AddRecord("res.pak", std::string("stadium\\") + seats,
                          (light ? InLight(seatDay, light, false) : seatDay).Texture());
            ctx.AddRecord("res.pak", std::string("stadium\\") + structure,
                          (light ? InLight(structureDay, light, light == 2) : structureDay).Texture());
        }
    }
    ctx.AddRecord("res.pak", "Stadium.gtx", StadiumAtlas(stadiums).Rgb565GlImage());
    return ctx.flagTableOut.empty() || WriteSourceFile(ctx.flagTableOut, FlagTableSource(stadiums));
}

}  // namespace

KV_CONTENT_STEP(kvcontent::kFlagTableStep, BuildStadiums);

}  // namespace kvcontent
