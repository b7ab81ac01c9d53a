/*
 * Builds the pitch, its markings, the advertising boards and the scenery once, then draws them in
 * steps around the players. Initialize loads textures and meshes and fills vertex arrays and
 * display lists; the Draw methods replay them and alter only the boards' texture coordinates and
 * counters. Step 1 lays down sky, stadium, grass and markings, step 2 the weather, step 3 the
 * boards and cages, so step 1 has to come first. Lengths use 4096 = 1.0 and angles 65536 to a
 * turn; values passed straight to OpenGL are 16.16.
 */
#include "game/PlayGround.h"
#include <GLES/gl.h>
#include <cstdio>
#include <utility>
#include "game/KVCamera.h"
#include "game/WeatherCaster.h"
#include "m3d/M3DDevice2.h"
#include "m3d/M3DTexture2.h"
#include "m3d/M3DTextureManager.h"
#include "m3d/M3DXMath.h"
#include "m3d/M3DXMesh.h"
#include "m3d/M3DXPrimitive.h"
#include "system/MathKV.h"

namespace {

// Pitch geometry in render units.
const int kTouchlineZ = 5376, kGoalLineX = 8448;
// The penalty and goal area X values are distances from the centre of the pitch, not depths: the
// penalty area is 8448 - 5760 = 2688 deep.
const int kPenaltyAreaX = 5760, kPenaltyAreaZ = 3152, kGoalAreaX = 7504, kGoalAreaZ = 1424;
const int kCircleRadius = 1500, kPenaltySpotX = 6496, kCornerRadius = 150;
// The start and sweep are symmetric about a quarter turn: 5472 + 21824 = 27296, which is 32768 -
// 5472. At both ends the arc comes to x of about 5759, the edge of the penalty area.
const int kArcCentreX = 6510, kArcStart = 5472, kArcSweep = 21824;
// The origin falls on tile borders: column 8 starts at -10496 + 8 * 1312 = 0 and row 4 at -7424 +
// 4 * 1856 = 0.
const int kTileW = 1312, kTileH = 1856, kGrassX = -10496, kGrassZ = -7424;
const int kBandHalfWidth = 12;
const int kCageX = 8463, kCageScale = 4500, kSkyScale = 6000;
// A board is a ridge: its top edge stands 192 high over the centre line and each face slopes out
// to a foot 96 away.
const int kBoardLength = 4096, kBoardSegment = 1024, kBoardTop = 192, kBoardFoot = 96;

// The ten boards: centre, the direction they run and the way they face.
struct Board {
    int x, z, dx, dz, fx, fz;
};
// The order matters, because IsBoardDrawn tests the index against TOUCHLINE_BOARDS. In each row dx
// * fz - dz * fx is 1, which gives all boards the same winding; a new row has to keep that or its
// faces turn inside out.
const Board kBoards[CPlayGround::BOARD_COUNT] = {
    {-6144, -6180, 1, 0, 0, 1},  {-2048, -6180, 1, 0, 0, 1},  {2048, -6180, 1, 0, 0, 1},
    {6144, -6180, 1, 0, 0, 1},   {-6144, 6180, -1, 0, 0, -1}, {6144, 6180, -1, 0, 0, -1},  // near touchline
    {-9280, -3072, 0, -1, 1, 0}, {-9280, 3072, 0, -1, 1, 0},                               // behind the goals
    {9280, -3072, 0, 1, -1, 0},  {9280, 3072, 0, 1, -1, 0},
};

// Corners of the pitch and the turn of the corner arc at each.
const int kCorners[4][3] = {{-kGoalLineX, -kTouchlineZ, 0},
                            {-kGoalLineX, kTouchlineZ, 16384},
                            {kGoalLineX, -kTouchlineZ, -16384},
                            {kGoalLineX, kTouchlineZ, 32768}};

// A display-list vertex without texture: position, then a colour the markings do not use.
struct MarkVertex {
    // The pad puts the colour at byte 8, on a four-byte boundary, and makes the vertex 12 bytes
    // long.
    int16_t x, y, z, pad;
    uint32_t colour;
};
// A board vertex (layout 0x112): position, normal (unused), texture coordinates (4096 = 1.0).
struct BoardVertex {
    // Sixteen bytes without padding, as the vertex layout expects. The farthest foot, 9280 + 96 =
    // 9376, fits 16 bits.
    int16_t x, y, z, nx, ny, nz;
    uint16_t u, v;
};

// Our mowing: per stadium, how the light and dark stripes run (0 along the pitch's length in columns,
// 1 across in rows, 2 in squares, 3 in double columns), with worn patches at the centre and bare
// goalmouths; under snow the grain cells stand in for the worn ones. The mirror bits keep
// neighbouring tiles of one cell from repeating their grain.
constexpr int kMowing[CPlayGround::TILE_STADIUMS] = {0, 1, 2, 3, 0, 2, 1, 3, 0, 1, 2, 0, 3, 0};

// Fills the whole table at compile time, one code per stadium, weather, row and column. The low
// three bits choose one of eight texture cells and the mirror flags are added above them;
// BuildPlayGround takes the code apart again.
constexpr CPlayGround::STileIndex MakeTileIndex() {
    CPlayGround::STileIndex t{};
    for (int s = 0; s < CPlayGround::TILE_STADIUMS; ++s)
        for (int w = 0; w < CPlayGround::TILE_WEATHERS; ++w)
            for (int r = 0; r < CPlayGround::TILE_ROWS; ++r)
                for (int c = 0; c < CPlayGround::TILE_COLUMNS; ++c) {
                    const int m = kMowing[s];
                    // Gives 0 for a light tile and 1 for a dark one, and every cell pair below is
                    // laid out in that order. Pattern 3 halves the column first, so columns 0 and
                    // 1 are light and 2 and 3 dark.
                    const uint32_t dark = static_cast<uint32_t>(m == 0   ? c & 1
                                                                : m == 1 ? r & 1
                                                                : m == 2 ? (r + c) & 1
                                                                         : (c >> 1) & 1);
                    uint32_t cell = dark;
                    // Columns 7 and 8 meet at x = 0 and rows 3 and 4 at z = 0, so these four tiles
                    // surround the centre spot.
                    const bool centre = (c == 7 || c == 8) && (r == 3 || r == 4);
                    // Column 1 spans x from -9184 to -7872 and column 14 the mirror of that, so
                    // both contain a goal line at 8448 from the centre.
                    const bool goalmouth = (c == 1 || c == 14) && (r == 3 || r == 4);
                    // The first branch that fits wins: weather 2 overrides worn patches, and the
                    // scattered tiles come last. For stadium 0, row 1, column 2 the sum is 5, so
                    // outside weather 2 the tile takes cell 4, with both mirror flags.
                    if (w == 2)
                        cell = 4 + dark;
                    else if (goalmouth)
                        cell = 6 + dark;
                    else if (centre)
                        cell = 2 + dark;
                    else if ((r + 2 * c + s) % 5 == 0)
                        cell = 4 + dark;
                    if (r & 1) cell |= CPlayGround::TILE_MIRROR_H;
                    if ((c >> 1) & 1) cell |= CPlayGround::TILE_MIRROR_V;
                    t.nCode[s][w][r][c] = cell;
                }
    return t;
}

// Binds the mesh to textures from the manager when one is given, otherwise to the single texture
// passed in. The caller owns the result and has to accept null.
CM3DXMesh* LoadMesh(const char* name, CM3DDevice2* device, CM3DTextureManager* textures, CM3DTexture2* texture) {
    CM3DXMesh* mesh = new CM3DXMesh();
    const int result = textures ? mesh->Load(name, device, textures) : mesh->Load(name, device, texture);
    // The loader has said why; the pitch goes on without it.
    if (result != 0) {
        delete mesh;
        return nullptr;
    }
    return mesh;
}

// A texture that does not load is logged by its loader and leaves what it covers undrawn.
CM3DTexture2* LoadTexture(const char* name) { return new CM3DTexture2(name, false); }

// A texture object can exist without an OpenGL texture when loading failed, so both are tested.
bool Drawable(const CM3DTexture2* t) { return t && t->m_nTexture; }

}  // namespace

const CPlayGround::STileIndex CPlayGround::nTileIndex = MakeTileIndex();

CPlayGround::CPlayGround() {}

CPlayGround::~CPlayGround() { Release(); }

// Frees what Initialize made and clears each pointer, so it can run again from Initialize or the
// destructor without deleting twice. Device, camera and texture manager are only borrowed and stay
// untouched.
void CPlayGround::Release() {
    delete m_pGrassTexture;
    delete m_pSkyTexture;
    delete m_pAdvTexture;
    delete m_pWeather;
    delete m_pStadium;
    delete m_pCage;
    delete m_pSkyBox;
    m_pGrassTexture = m_pSkyTexture = m_pAdvTexture = nullptr;
    m_pWeather = nullptr;
    m_pStadium = m_pCage = m_pSkyBox = nullptr;
    for (CM3DXDisplayList& l : m_AdvList) l.Release();
    for (CM3DXDisplayList& l : m_BandList) l.Release();
    for (CM3DXDisplayList& l : m_LineList) l.Release();
    delete[] m_pGrassPos;
    delete[] m_pGrassUV;
    delete[] m_pGrassIndex;
    m_pGrassPos = nullptr;
    m_pGrassUV = nullptr;
    m_pGrassIndex = nullptr;
}

// Releases the previous pitch first, so it can be called for each match. Weather is limited to 0
// to 2 and dayNight to 0 or 1, as both choose file names and the weather also indexes the tile
// table: weather 5 becomes 2.
void CPlayGround::Initialize(CM3DDevice2* device, CKVCamera* camera, CM3DTextureManager* textures, int stadium,
                             int weather, int dayNight) {
    Release();
    m_pDevice = device;
    m_pCamera = camera;
    m_pTextureManager = textures;
    if (weather > 2) weather = 2;
    if (weather < 0) weather = 0;
    if (dayNight >= 2) dayNight = 1;
    if (dayNight < 0) dayNight = 0;
    m_nStadium = stadium;
    m_nWeather = weather;
    m_nDayNight = dayNight;

    char name[64];
    // Night wins over weather in the name, the same choice AddMatchTextures makes for the
    // stadium's textures.
    std::snprintf(name, sizeof name, "stadium\\Stadium_%02d%s.mesh", stadium,
                  dayNight ? "_Night" : (weather ? "_Dark" : ""));
    m_pStadium = LoadMesh(name, device, textures, nullptr);
    std::snprintf(name, sizeof name, "stadium\\BGTile_%02d_%d.gtx", stadium, GrassWeather());
    m_pGrassTexture = LoadTexture(name);
    m_pCage = LoadMesh("Cage.mesh", device, textures, nullptr);
    m_pSkyTexture = LoadTexture(dayNight ? "skybox_Night.gtx" : (weather ? "skybox_Dark.gtx" : "skybox.gtx"));
    // The sky box gets its texture directly instead of through the manager, so the texture has to
    // be loaded before the mesh.
    m_pSkyBox = LoadMesh("SkyBox.mesh", device, nullptr, m_pSkyTexture);
    const char* adv = MathKV::ScreenRandom(0, 2) == 0
                          ? "Adv02.gtx"
                          : (MathKV::ScreenRandom(0, 1) == 0 ? "Adv00_noe.gtx" : "Adv01_noe.gtx");
    m_pAdvTexture = LoadTexture(adv);

    // The builders read the device, stadium, weather and night members, so those have to be set by
    // now.
    BuildPlayGround();
    BuildPlayGroundLine();
    BuildAdv();
    m_pWeather = new CWeatherCaster();
    m_pWeather->Initialize(device, camera, m_nWeather);
    m_nAdvScroll = 0;
    m_nAdvHold = 0;
}

// A dry night uses the grass of weather 1; any other case keeps its own weather, so weather 2
// stays 2 at night.
int CPlayGround::GrassWeather() const { return m_nDayNight && m_nWeather == 0 ? 1 : m_nWeather; }

// Without a camera the play view is assumed, and the sky box is then not drawn.
int CPlayGround::CameraMode() const { return m_pCamera ? m_pCamera->GetCameraMode() : CAMERA_PLAY; }

// ---- building ----

void CPlayGround::BuildPlayGround() {
    const int tiles = TILE_COLUMNS * TILE_ROWS;
    // Each tile has four vertices of its own: neighbours share positions but not texture
    // coordinates. Two triangles take six indices.
    m_pGrassPos = new GLTvec3D[tiles * 4];
    m_pGrassUV = new int32_t[tiles * 4 * 2];
    m_pGrassIndex = new uint16_t[tiles * 6];
    // A stadium without a row in the table borrows the mowing of stadium 0, which keeps the lookup
    // in range.
    const int table = m_nStadium >= 0 && m_nStadium < TILE_STADIUMS ? m_nStadium : 0;
    for (int r = 0; r < TILE_ROWS; ++r)
        for (int c = 0; c < TILE_COLUMNS; ++c) {
            const int t = r * TILE_COLUMNS + c;
            const int x0 = kGrassX + c * kTileW, z0 = kGrassZ + r * kTileH, x1 = x0 + kTileW, z1 = z0 + kTileH;
            const uint32_t code = nTileIndex.nCode[table][GrassWeather()][r][c];
            // The texture holds four cells across and two down, each a quarter by a half of 65536.
            // Cell 6 is column 2, row 1: u from 32768 to 49152 and v from 32768 to 65536.
            const int cell = static_cast<int>(code & 0xFFFF) & 7;
            int u0 = (cell & 3) * 16384, v0 = (cell >> 2) * 32768, u1 = u0 + 16384, v1 = v0 + 32768;
            // Swapping the two ends turns the picture over inside its cell, while the corners and
            // so the winding stay as they are.
            if (code & TILE_MIRROR_H) std::swap(u0, u1);
            if (code & TILE_MIRROR_V) std::swap(v0, v1);
            const int corners[4][4] = {{x0, z0, u0, v0}, {x1, z0, u1, v0}, {x1, z1, u1, v1}, {x0, z1, u0, v1}};
            for (int k = 0; k < 4; ++k) {
                m_pGrassPos[4 * t + k] = GLTvec3D(corners[k][0] * 16, 0, corners[k][1] * 16);
                m_pGrassUV[(4 * t + k) * 2] = corners[k][2];
                m_pGrassUV[(4 * t + k) * 2 + 1] = corners[k][3];
            }
            // Clockwise seen from above, the match's front faces.
            const int order[6] = {0, 1, 2, 0, 2, 3};
            for (int k = 0; k < 6; ++k) m_pGrassIndex[6 * t + k] = static_cast<uint16_t>(4 * t + order[k]);
        }
}

// Turns the direction a quarter turn in the ground plane and scales it to half a band: (100, 0, 0)
// gives (0, 0, 100), then length 4096, then (0, 0, 12). Normalizing first makes the width
// independent of the segment's length.
M3DXVector3 CPlayGround::GetLeftVector(const M3DXVector3& d) {
    M3DXVector3 left(-d.z, 0, d.x);
    left.Normalize();
    return M3DXVector3(left.x * kBandHalfWidth / 4096, 0, left.z * kBandHalfWidth / 4096);
}

// Turns a path of points into two display lists: a flat band of constant width and a thin line
// along its middle. With fewer than two points there is no direction, and nothing is built.
void CPlayGround::BuildStrip(CM3DXDisplayList* band, CM3DXDisplayList* line, const int (*p)[2], int count,
                             bool closed) {
    if (count < 2 || !m_pDevice) return;
    MarkVertex* b = new MarkVertex[2 * count];
    MarkVertex* l = new MarkVertex[count];
    auto at = [&](int i) { return M3DXVector3(p[i][0], 0, p[i][1]); };
    for (int i = 0; i < count; ++i) {
        // A closed strip repeats its first point last, so the neighbours wrap past that point.
        const bool hasIn = i > 0 || closed, hasOut = i < count - 1 || closed;
        // For a rectangle of 5 points, point 0 takes point 3 before it and point 1 after it, and
        // point 4 gets the same pair. Both ends thus share one join and the band closes without a
        // gap.
        const int before = i > 0 ? i - 1 : count - 2, after = i < count - 1 ? i + 1 : 1;
        const M3DXVector3 in = hasIn ? at(i) - at(before) : at(after) - at(i);
        const M3DXVector3 out = hasOut ? at(after) - at(i) : in;
        // The band's edges follow both segments: at a bend the offset is the mitre of their normals.
        const M3DXVector3 a = GetLeftVector(in), c = GetLeftVector(out);
        M3DXVector3 m(a.x + c.x, 0, a.z + c.z);
        const int along = m.x * a.x + m.z * a.z;
        // 144 is the half width squared and has to change with kBandHalfWidth. On a straight run m
        // is (0, 24) and along 288, which gives (0, 12). At a right angle (-12, 12) has along 144
        // and stays, reaching the outer corner. A path that turns straight back gives 0, and the
        // test avoids dividing by it.
        if (along > 0) m = M3DXVector3(m.x * 144 / along, 0, m.z * 144 / along);
        const int16_t x = static_cast<int16_t>(p[i][0]), z = static_cast<int16_t>(p[i][1]);
        // Left and right edge points alternate, the order a quad strip needs; count points make
        // count - 1 quads.
        b[2 * i] = MarkVertex{static_cast<int16_t>(x + m.x), 0, static_cast<int16_t>(z + m.z), 0, 0xFFFFFFFFu};
        b[2 * i + 1] = MarkVertex{static_cast<int16_t>(x - m.x), 0, static_cast<int16_t>(z - m.z), 0, 0xFFFFFFFFu};
        l[i] = MarkVertex{x, 0, z, 0, 0xFFFFFFFFu};
    }
    m_pDevice->BuildPrimitive(band, M3DPT_QUADSTRIP, 0, count - 1, M3DFVF_XYZ_DIFFUSE, b);
    m_pDevice->BuildPrimitive(line, M3DPT_LINESTRIP, 0, count - 1, M3DFVF_XYZ_DIFFUSE, l);
    delete[] b;
    delete[] l;
}

void CPlayGround::BuildRect(CM3DXDisplayList* band, CM3DXDisplayList* line, int x0, int z0, int x1, int z1) {
    const int p[5][2] = {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}, {x0, z0}};
    BuildStrip(band, line, p, 5, true);
}

void CPlayGround::BuildLine(CM3DXDisplayList* band, CM3DXDisplayList* line, int x0, int z0, int x1, int z1) {
    const int p[2][2] = {{x0, z0}, {x1, z1}};
    BuildStrip(band, line, p, 2, false);
}

// Three sides only: the side at x0 lies on the goal line, which the outer rectangle already draws.
// x0 may be the larger value, as it is for the right-hand areas.
void CPlayGround::BuildUncoverRect(CM3DXDisplayList* band, CM3DXDisplayList* line, int x0, int x1, int h) {
    const int p[4][2] = {{x0, -h}, {x1, -h}, {x1, h}, {x0, h}};
    BuildStrip(band, line, p, 4, false);
}

void CPlayGround::BuildCircle(CM3DXDisplayList* band, CM3DXDisplayList* line, int radius, int segments) {
    // Room for 64 segments and the repeated first point, which is why the segment count is
    // limited.
    int p[65][2];
    if (segments > 64) segments = 64;
    for (int k = 0; k <= segments; ++k) {
        // The remainder brings the last point back to angle 0, so it equals the first exactly, as
        // a closed strip requires. With 32 segments each step is 2048.
        const int a = (k % segments) * 65536 / segments;
        p[k][0] = radius * M3DXCosIdx(a) / 4096;
        p[k][1] = radius * M3DXSinIdx(a) / 4096;
    }
    BuildStrip(band, line, p, segments + 1, true);
}

void CPlayGround::BuildHalfCircle(CM3DXDisplayList* band, CM3DXDisplayList* line, int side) {
    const int segments = 16;
    int p[segments + 1][2];
    for (int k = 0; k <= segments; ++k) {
        const int g = kArcStart + kArcSweep * k / segments;
        // The sine is subtracted, so the arc bulges towards the centre of the pitch: at a quarter
        // turn x is 6510 - 1500 = 5010. Side -1 mirrors it for the left half.
        p[k][0] = side * (kArcCentreX - kCircleRadius * M3DXSinIdx(g) / 4096);
        p[k][1] = kCircleRadius * M3DXCosIdx(g) / 4096;
    }
    BuildStrip(band, line, p, segments + 1, false);
}

// A filled square standing on its corner, with its points h from the origin along x and z. It is
// built around the origin so that one list serves both penalty spots.
void CPlayGround::BuildSolidRect(CM3DXDisplayList* band, CM3DXDisplayList* line, int h) {
    const MarkVertex quad[4] = {{static_cast<int16_t>(h), 0, 0, 0, 0xFFFFFFFF},
                                {0, 0, static_cast<int16_t>(h), 0, 0xFFFFFFFF},
                                {static_cast<int16_t>(-h), 0, 0, 0, 0xFFFFFFFF},
                                {0, 0, static_cast<int16_t>(-h), 0, 0xFFFFFFFF}};
    const MarkVertex loop[5] = {quad[0], quad[1], quad[2], quad[3], quad[0]};
    if (!m_pDevice) return;
    m_pDevice->BuildPrimitive(band, M3DPT_QUADLIST, 0, 1, M3DFVF_XYZ_DIFFUSE, quad);
    m_pDevice->BuildPrimitive(line, M3DPT_LINESTRIP, 0, 4, M3DFVF_XYZ_DIFFUSE, loop);
}

// A quarter circle from +x to +z around the corner at the origin; each corner turns it into the pitch.
void CPlayGround::BuildCornerCircle(CM3DXDisplayList* band, CM3DXDisplayList* line, int radius, int segments) {
    int p[17][2];
    if (segments > 16) segments = 16;
    for (int k = 0; k <= segments; ++k) {
        const int a = 16384 * k / segments;
        p[k][0] = radius * M3DXCosIdx(a) / 4096;
        p[k][1] = radius * M3DXSinIdx(a) / 4096;
    }
    BuildStrip(band, line, p, segments + 1, false);
}

// Most markings are built where they lie. The spot and the corner arc are built at the origin and
// moved into place when drawn, so one list each serves two spots and four corners.
void CPlayGround::BuildPlayGroundLine() {
    BuildRect(&m_BandList[MARK_TOUCHLINES], &m_LineList[MARK_TOUCHLINES], -kGoalLineX, -kTouchlineZ, kGoalLineX,
              kTouchlineZ);
    BuildLine(&m_BandList[MARK_HALFWAY], &m_LineList[MARK_HALFWAY], 0, -kTouchlineZ, 0, kTouchlineZ);
    BuildUncoverRect(&m_BandList[MARK_PENALTY_AREA_LEFT], &m_LineList[MARK_PENALTY_AREA_LEFT], -kGoalLineX,
                     -kPenaltyAreaX, kPenaltyAreaZ);
    BuildUncoverRect(&m_BandList[MARK_PENALTY_AREA_RIGHT], &m_LineList[MARK_PENALTY_AREA_RIGHT], kGoalLineX,
                     kPenaltyAreaX, kPenaltyAreaZ);
    BuildUncoverRect(&m_BandList[MARK_GOAL_AREA_LEFT], &m_LineList[MARK_GOAL_AREA_LEFT], -kGoalLineX, -kGoalAreaX,
                     kGoalAreaZ);
    BuildUncoverRect(&m_BandList[MARK_GOAL_AREA_RIGHT], &m_LineList[MARK_GOAL_AREA_RIGHT], kGoalLineX, kGoalAreaX,
                     kGoalAreaZ);
    BuildCircle(&m_BandList[MARK_CENTRE_CIRCLE], &m_LineList[MARK_CENTRE_CIRCLE], kCircleRadius, 32);
    BuildHalfCircle(&m_BandList[MARK_PENALTY_ARC_LEFT], &m_LineList[MARK_PENALTY_ARC_LEFT], -1);
    BuildHalfCircle(&m_BandList[MARK_PENALTY_ARC_RIGHT], &m_LineList[MARK_PENALTY_ARC_RIGHT], 1);
    BuildSolidRect(&m_BandList[MARK_SPOT], &m_LineList[MARK_SPOT], 30);
    BuildCornerCircle(&m_BandList[MARK_CORNER_ARC], &m_LineList[MARK_CORNER_ARC], kCornerRadius, 8);
}

void CPlayGround::BuildAdvVertex(int i) {
    const Board& b = kBoards[i];
    const int segments = kBoardLength / kBoardSegment;
    // Four segments need five pairs of vertices; a longer board or shorter segments would need
    // larger arrays.
    BoardVertex front[2 * 5], back[2 * 5];
    auto vertex = [](int x, int y, int z, int u, int v) {
        return BoardVertex{static_cast<int16_t>(x),  static_cast<int16_t>(y), static_cast<int16_t>(z), 0, 0, 0,
                           static_cast<uint16_t>(u), static_cast<uint16_t>(v)};
    };
    for (int k = 0; k <= segments; ++k) {
        const int along = -kBoardLength / 2 + kBoardSegment * k;
        const int x = b.x + b.dx * along, z = b.z + b.dz * along;
        // u along the front from 0 to 1 and along the back from 1 to 0; v from 0 at the top to 0.5 at
        // the foot. Each face runs clockwise seen from its own side.
        const int u = 4096 * k / segments;
        // The front pairs go foot then top and the back pairs top then foot, which turns the two
        // faces opposite ways. At k = 1 the front has u = 1024 and the back 3072, so the picture
        // reads the right way round from both sides.
        front[2 * k] = vertex(x + b.fx * kBoardFoot, 0, z + b.fz * kBoardFoot, u, 2048);
        front[2 * k + 1] = vertex(x, kBoardTop, z, u, 0);
        back[2 * k] = vertex(x, kBoardTop, z, 4096 - u, 0);
        back[2 * k + 1] = vertex(x - b.fx * kBoardFoot, 0, z - b.fz * kBoardFoot, 4096 - u, 2048);
    }
    if (!m_pDevice) return;
    m_pDevice->BuildPrimitive(&m_AdvList[2 * i], M3DPT_QUADSTRIP, 0, segments, M3DFVF_XYZ_NORMAL_TEX1, front);
    m_pDevice->BuildPrimitive(&m_AdvList[2 * i + 1], M3DPT_QUADSTRIP, 0, segments, M3DFVF_XYZ_NORMAL_TEX1, back);
}

void CPlayGround::BuildAdv() {
    for (int i = 0; i < BOARD_COUNT; ++i) BuildAdvVertex(i);
}

// ---- drawing ----

void CPlayGround::DrawMarking(int mark) { m_pDevice->DrawDisplayList(&m_BandList[mark]); }

// Draws from back to front and switches the depth test on and off on the way. Players come later,
// so markings drawn without depth can't cover them.
void CPlayGround::DrawPlayGround(int) {
    if (!m_pDevice) return;
    CM3DDevice2& dev = *m_pDevice;
    dev.PushAndTranslate(M3DXVector3(0, m_nStadium == 5 ? -80 : -20, 0));
    dev.SetRenderState(M3DRS_CULLMODE, 2);
    // The sky is drawn without the depth test, so everything after it covers it whatever its
    // scaled size.
    dev.SetRenderState(M3DRS_ZENABLE, 0);
    if (CameraMode() != CAMERA_PLAY && m_pSkyBox && Drawable(m_pSkyTexture)) {
        dev.PushAndScale(M3DXVector3(kSkyScale, kSkyScale, kSkyScale));
        m_pSkyBox->DrawDisplayList();
        dev.PopMatrix();
    }
    dev.SetRenderState(M3DRS_ZENABLE, 1);
    if (m_pStadium) m_pStadium->DrawDisplayList();
    dev.PopMatrix();

    if (m_pGrassPos && Drawable(m_pGrassTexture)) {
        // The grass is lowered a little so that the markings, built at height 0, lie above it.
        dev.PushAndTranslate(M3DXVector3(0, m_nStadium == 8 ? -40 : -30, 0));
        dev.SetTexture(0, m_pGrassTexture);
        glEnable(GL_TEXTURE_2D);
        glDisableClientState(GL_COLOR_ARRAY);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        // The zero offsets mean tightly packed arrays. OpenGL keeps the pointers and reads the
        // data in the draw call, so the arrays have to live as long as the pitch.
        glVertexPointer(3, GL_FIXED, 0, m_pGrassPos);
        glTexCoordPointer(2, GL_FIXED, 0, m_pGrassUV);
        glDrawElements(GL_TRIANGLES, TILE_COLUMNS * TILE_ROWS * 6, GL_UNSIGNED_SHORT, m_pGrassIndex);
        dev.PopMatrix();
    }
    dev.SetRenderState(M3DRS_ZENABLE, 0);
    dev.SetTexture(0, nullptr);

    dev.SetRenderState(M3DRS_CULLMODE, 0);
    // The markings have no colour array in use, so this current colour paints them: a faint green
    // of 0.78, 0.94, 0.78.
    glColor4x(51200, 61440, 51200, 65536);
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    for (int m = 0; m < LINE_MARKS; ++m) DrawMarking(m);
    // The thin lines go over the bands because their width is in pixels: they remain visible where
    // a distant band shrinks below one pixel.
    for (int m = 0; m < LINE_MARKS; ++m) dev.DrawDisplayList(&m_LineList[m]);

    dev.SetRenderState(M3DRS_ZENABLE, 1);
    for (int side : {-1, 1}) {
        dev.PushAndTranslate(M3DXVector3(side * kPenaltySpotX, 0, 0));
        DrawMarking(MARK_SPOT);
        dev.PopMatrix();
    }
    for (const auto& c : kCorners) {
        dev.PushAndTranslate(M3DXVector3(c[0], 0, c[1]));
        dev.PushAndRotateY(c[2]);
        DrawMarking(MARK_CORNER_ARC);
        // Takes off the turn and the move together, so the next corner starts from the pitch's own
        // matrix.
        dev.PopMatrix(2);
    }
}

void CPlayGround::DrawPlayGround_Step2() {
    if (m_pWeather) m_pWeather->UpdateWeatherPartial();
}

// Leaves out a touchline board when the camera's eye is near it and the flag is 0, so it does not
// block the view. The boards behind the goals are drawn in any case, as are all boards when no
// camera is set.
bool CPlayGround::IsBoardDrawn(int i, int flag) const {
    if (i >= TOUCHLINE_BOARDS || flag || !m_pCamera) return true;
    const M3DXVector3& eye = m_pCamera->GetEye();
    const int64_t dx = eye.x - kBoards[i].x, dz = eye.z - kBoards[i].z;
    // Compares squares, which saves a root; 64 bits are needed because squared distances can pass
    // the range of an int. Height is left out of the distance.
    return dx * dx + dz * dz > int64_t(BOARD_NEAR) * BOARD_NEAR;
}

void CPlayGround::RenderAdvUV(int flag) {
    if (!Drawable(m_pAdvTexture)) return;
    m_pDevice->SetTexture(0, m_pAdvTexture);
    for (int i = 0; i < BOARD_COUNT; ++i) {
        if (!IsBoardDrawn(i, flag)) continue;
        m_pDevice->DrawDisplayList(&m_AdvList[2 * i]);
        m_pDevice->DrawDisplayList(&m_AdvList[2 * i + 1]);
    }
}

// Draws the boards first and moves their texture afterwards, so a step shows in the next frame.
// Scrolling alternates with a hold, both counted in drawn frames; boards that are not drawn scroll
// too, which keeps all of them in step.
void CPlayGround::DrawPlayGround_Step3(int flag) {
    if (!m_pDevice) return;
    CM3DDevice2& dev = *m_pDevice;
    RenderAdvUV(flag);
    if (m_nAdvHold == 0) {
        // Only v, the second of each pair, is moved. The change is made in the lists' own
        // coordinates, so it stays from frame to frame.
        for (CM3DXDisplayList& l : m_AdvList)
            if (l.m_pTexCoords)
                for (int v = 0; v < l.m_nVertexCount; ++v) l.m_pTexCoords[2 * v + 1] += BOARD_SCROLL_STEP;
        m_nAdvScroll += BOARD_SCROLL_STEP;
        if (m_nAdvScroll >= BOARD_SCROLL_END) {
            m_nAdvScroll = 0;
            m_nAdvHold = BOARD_HOLD;
        }
    } else if (CameraMode() != CAMERA_REPLAY) {
        --m_nAdvHold;
    }
    // With culling off, the cage shows from inside and outside; the last line turns it on again
    // for what follows.
    dev.SetRenderState(M3DRS_CULLMODE, 0);
    glColor4x(58982, 58982, 58982, 65536);
    if (m_pCage) {
        for (int side : {-1, 1}) {
            dev.PushAndTranslate(M3DXVector3(side * kCageX, 0, 0));
            if (side < 0) dev.PushAndRotateY(32768);
            dev.PushAndScale(M3DXVector3(kCageScale, kCageScale, kCageScale));
            m_pCage->DrawDisplayList();
            // The left cage has an extra half turn on the stack, so three matrices come off
            // instead of two.
            dev.PopMatrix(side < 0 ? 3 : 2);
        }
    }
    dev.SetRenderState(M3DRS_CULLMODE, 2);
}

// The boards drawn twice over two texture units, the second half of the texture blended over the first
// by a constant alpha that pulses.
void CPlayGround::RenderAdvAlpha(int flag) {
    if (!m_pDevice || !Drawable(m_pAdvTexture)) return;
    m_nAdvPulse = (m_nAdvPulse + 8) & 511;
    // A triangle wave: the counter rises by 8 a frame and wraps at 512, so a pulse takes 64
    // frames. A counter of 248 gives 248, 256 gives 255 and 504 gives 7.
    const int alpha = m_nAdvPulse < 256 ? m_nAdvPulse : 511 - m_nAdvPulse;
    for (int i = 0; i < BOARD_COUNT; ++i) {
        if (!IsBoardDrawn(i, flag)) continue;
        DrawMultiTextureDL(&m_AdvList[2 * i], alpha);
        DrawMultiTextureDL(&m_AdvList[2 * i + 1], alpha);
    }
}

void CPlayGround::DrawMultiTextureDL(CM3DXDisplayList* list, int alpha) {
    if (!list || !list->m_pPositions || !list->m_pTexCoords) return;
    // Scales alpha from 0 to 255 into 16.16, so 255 becomes exactly 65536.
    const GLfixed constant[4] = {65536, 65536, 65536, alpha * 65536 / 255};
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FIXED, 0, list->m_pPositions);
    // Both units get the same texture and coordinates. The loop ends with unit 1 active, and the
    // matrix and combine settings below rely on that.
    for (int unit = 0; unit < 2; ++unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glClientActiveTexture(GL_TEXTURE0 + unit);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, m_pAdvTexture->m_nTexture);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FIXED, 0, list->m_pTexCoords);
    }
    // Unit 1 reads the other half of the texture and mixes it in by the constant's alpha.
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glTranslatex(0, 32768, 0);
    glMatrixMode(GL_MODELVIEW);
    glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    // Interpolation computes texture * alpha + previous * (1 - alpha): at alpha 0 only unit 0's
    // half shows, at full alpha only unit 1's.
    glTexEnvx(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_INTERPOLATE);
    glTexEnvx(GL_TEXTURE_ENV, GL_SRC0_RGB, GL_TEXTURE);
    glTexEnvx(GL_TEXTURE_ENV, GL_SRC1_RGB, GL_PREVIOUS);
    glTexEnvx(GL_TEXTURE_ENV, GL_SRC2_RGB, GL_CONSTANT);
    glTexEnvx(GL_TEXTURE_ENV, GL_OPERAND2_RGB, GL_SRC_ALPHA);
    glTexEnvxv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, constant);
    glDrawElements(list->m_nDrawMode, list->m_nIndexCount, GL_UNSIGNED_SHORT, list->m_pIndices);
    // Unit 1 is put back to a plain matrix and modulate and switched off while still active; then
    // unit 0 is selected again, so later single-texture drawing addresses the right unit.
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glActiveTexture(GL_TEXTURE0);
    glClientActiveTexture(GL_TEXTURE0);
}
