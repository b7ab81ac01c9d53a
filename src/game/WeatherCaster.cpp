/*
 * Simulates falling rain or snow with a fixed grid of reusable particles. Initialize picks one
 * random wind direction for the match and allocates the grid of a single kind, leaving every cell
 * inactive. Each frame UpdateWeatherPartial first refills inactive cells and then moves and draws
 * them, so a particle that lands in one frame is seeded again in the next. Rain draws a display
 * list per drop, while snow gathers its flakes into shared arrays for one draw call.
 */
#include "game/WeatherCaster.h"
#include <GLES/gl.h>
#include <cstdio>
#include "game/KVCamera.h"
#include "game/ai/FootBall.h"
#include "m3d/M3DDevice2.h"
#include "m3d/M3DFFormat.h"
#include "m3d/M3DTexture2.h"
#include "system/MathKV.h"

namespace {

// A vertex of the streak's line (position and an unread colour) and of the flake's quad.
#pragma pack(push, 1)
struct LineVertex {
    int16_t x, y, z, pad;
    uint32_t colour;
};
struct QuadVertex {
    int16_t x, y, z;
    uint16_t u, v;
};
#pragma pack(pop)
// The sizes are fixed because these arrays are handed to BuildPrimitive as raw vertex data;
// padding would shift every vertex after the first.
static_assert(sizeof(LineVertex) == 12 && sizeof(QuadVertex) == 10, "vertex layouts of the device");

// The flake: corners in render units, texture coordinates in 1/4096.
const QuadVertex kFlake[4] = {
    {-20, 20, 0, 0, 0}, {20, 20, 0, 3968, 0}, {20, -20, 0, 3968, 3968}, {-20, -20, 0, 0, 3968}};

const int kColumnStep = 1353, kRowStep = 2133;

}  // namespace

CWeatherCaster::~CWeatherCaster() {
    delete[] m_pRain;
    delete[] m_pSnow;
    delete m_pSnowTexture;
}

// Call this once per object: the grid and the texture are assigned without freeing earlier ones.
// Clear weather allocates neither, and the update then returns at once.
void CWeatherCaster::Initialize(CM3DDevice2* device, CKVCamera* camera, int weather) {
    m_pDevice = device;
    m_pCamera = camera;
    m_nWeather = weather;
    const int r1 = MathKV::ScreenRandom(0, 30), r2 = MathKV::ScreenRandom(0, 50);
    // The sideways parts are at most about 600 and 1000 against 4096 upward, so the slant stays
    // well below 45 degrees.
    m_vFall = M3DXVector3(20 * r1, 4096, 20 * r2);
    m_vFall.Normalize();
    m_vSway = M3DXVector3(m_vFall.x, 0, m_vFall.z);
    // Without wind the horizontal part is a zero vector, which has no direction to normalize, so
    // the sway falls back to the x axis.
    if (m_vSway.x == 0 && m_vSway.z == 0)
        m_vSway = M3DXVector3(4096, 0, 0);
    else
        m_vSway.Normalize();
    if (weather == WEATHER_RAIN) {
        // The streak runs 200 units along the fall direction, so drops are drawn slanted the way
        // they move.
        const M3DXVector3 end = m_vFall * 200 / 4096;
        const LineVertex line[2] = {
            {0, 0, 0, 0, 0xFFFFFFFF},
            {static_cast<int16_t>(end.x), static_cast<int16_t>(end.y), static_cast<int16_t>(end.z), 0, 0xFFFFFFFF}};
        if (device) device->BuildPrimitive(&m_DisplayList, M3DPT_LINELIST, 0, 1, M3DFVF_XYZ_DIFFUSE, line);
        // The parentheses zero the cells, so all start inactive and the first update fills them.
        m_pRain = new RainCell[ROWS * COLUMNS]();
    } else if (weather == WEATHER_SNOW) {
        m_pSnowTexture = new CM3DTexture2("Snow.gtx", false);
        if (device) {
            device->SetTexture(0, m_pSnowTexture);
            device->BuildPrimitive(&m_DisplayList, M3DPT_QUADLIST, 0, 1, M3DFVF_XYZ_TEX1, kFlake);
        }
        m_pSnow = new SnowCell[ROWS * COLUMNS]();
        for (int f = 0; f < MAX_FLAKES; ++f) {
            for (int c = 0; c < 4; ++c) {
                // From 1/4096 to 16.16: 3968 becomes 63488, which is 0.96875 of the texture in
                // both scales.
                m_FlakeUV[(4 * f + c) * 2] = kFlake[c].u << 4;
                m_FlakeUV[(4 * f + c) * 2 + 1] = kFlake[c].v << 4;
            }
            static const int kTriangles[6] = {0, 1, 2, 0, 2, 3};
            // Two triangles share the diagonal from corner 0 to corner 2. Flake 1 gets the indices
            // 4, 5, 6, 4, 6, 7. These never change, so they are built once here.
            for (int i = 0; i < 6; ++i) m_FlakeIndex[6 * f + i] = static_cast<uint16_t>(4 * f + kTriangles[i]);
        }
    }
}

int CWeatherCaster::ColumnCount() const {
    return m_pCamera && m_pCamera->GetCameraMode() == CAMERA_PLAY ? PLAY_COLUMNS : COLUMNS;
}

int CWeatherCaster::BallX() const {
    return m_pCamera && m_pCamera->m_pFootBall ? m_pCamera->m_pFootBall->m_vPos.x >> 4 : 0;
}

void CWeatherCaster::FillRain(RainCell& c, int row, int column, int mode, int ballX) {
    const int dx = MathKV::ScreenRandom(-kColumnStep, kColumnStep);
    // The random offset reaches a full column step either way, so neighbouring cells overlap and
    // the grid does not show. Outside play the 15 columns are centred on the pitch, from -9472 to
    // 9470 before the offset; in play they are placed relative to the ball at the moment of
    // filling and do not follow it afterwards.
    c.x = mode == CAMERA_PLAY ? column * kColumnStep + ballX + dx - 3788 : column * kColumnStep + dx - 9472;
    c.y = (mode == CAMERA_ENTRANCE ? 5000 : 2000) + MathKV::ScreenRandom(0, 40) * 160;
    c.z = row * kRowStep + MathKV::ScreenRandom(-kRowStep, kRowStep) - 6400;
    c.bActive = 1;
    c.nFall = 0;
    c.nLife = 200 + MathKV::ScreenRandom(0, 200);
}

void CWeatherCaster::FillSnow(SnowCell& c, int row, int column, int mode, int ballX) {
    const int dx = MathKV::ScreenRandom(-kColumnStep, kColumnStep);
    c.x = mode == CAMERA_PLAY ? column * kColumnStep + ballX + dx - 3157 : column * kColumnStep + dx - 9472;
    c.y = mode == CAMERA_ENTRANCE ? 4200 + MathKV::ScreenRandom(0, 400) * 8 : 1200 + MathKV::ScreenRandom(0, 80) * 8;
    c.z = row * kRowStep + MathKV::ScreenRandom(-kRowStep, kRowStep) - 6400;
    c.bActive = 1;
    c.nFall = 0;
}

void CWeatherCaster::ActivateWeatherPartial() {
    const int columns = ColumnCount();
    const int mode = m_pCamera ? m_pCamera->GetCameraMode() : CAMERA_PLAY;
    const int ballX = BallX();
    for (int i = 0; i < ROWS; ++i)
        for (int j = 0; j < columns; ++j) {
            // The row stride is COLUMNS even when 5 columns are in use, so a cell keeps its place
            // when the camera mode changes. Cells outside the band are neither moved nor drawn,
            // and go on from where they stopped once it widens.
            if (m_pRain && !m_pRain[i * COLUMNS + j].bActive) FillRain(m_pRain[i * COLUMNS + j], i, j, mode, ballX);
            if (m_pSnow && !m_pSnow[i * COLUMNS + j].bActive) FillSnow(m_pSnow[i * COLUMNS + j], i, j, mode, ballX);
        }
}

int CWeatherCaster::UpdateWeatherPartial() {
    if (m_nWeather == WEATHER_CLEAR || (!m_pRain && !m_pSnow)) return 0;
    ActivateWeatherPartial();
    if (m_pDevice) m_pDevice->SetRenderState(M3DRS_CULLMODE, 0);
    // The early returns inside UpdateSnow come back here, so the cull mode is set to 2 again on
    // every path.
    const int result = m_pRain ? UpdateRain() : UpdateSnow();
    if (m_pDevice) m_pDevice->SetRenderState(M3DRS_CULLMODE, 2);
    return result;
}

int CWeatherCaster::UpdateRain() {
    int result = 0;
    const int columns = ColumnCount();
    // The streaks have a position and a colour but no texture coordinates.
    glDisable(GL_TEXTURE_2D);
    for (int i = 0; i < ROWS; ++i)
        for (int j = 0; j < columns; ++j) {
            RainCell& c = m_pRain[i * COLUMNS + j];
            if (!c.bActive) continue;
            c.nFall += 160;
            // The position is worked out from the starting point and the total fall, so rounding
            // does not build up from frame to frame. A drop starting at 2000 under a vertical fall
            // is at 80 after 12 frames and at -80 after 13, where it is retired.
            const M3DXVector3 p = M3DXVector3(c.x, c.y, c.z) - m_vFall * c.nFall / 4096;
            if (p.y < RAIN_FLOOR) {
                c.bActive = 0;
                continue;
            }
            // Without a device the drops still fall and are recycled; just the drawing is skipped.
            if (!m_pDevice) continue;
            m_pDevice->PushAndTranslate(p);
            result = m_pDevice->DrawDisplayList(&m_DisplayList);
            m_pDevice->PopMatrix();
        }
    return result;
}

int CWeatherCaster::UpdateSnow() {
    // Flakes turn about y to face the camera.
    M3DXVector3 view = m_pCamera ? m_pCamera->GetLookAt() - m_pCamera->GetEye() : M3DXVector3(0, 0, -4096);
    // Dropping the height keeps the flakes upright however steeply the camera looks down.
    view.y = 0;
    view.Normalize();
    const int yaw = FX_Atan2Idx(view.x, view.z) >> 4;  // OpenGL angle, 4096 a turn
    const int32_t s = GLTSin(yaw), c = GLTCos(yaw);
    m_nFlakes = 0;
    const int columns = ColumnCount();
    for (int i = 0; i < ROWS; ++i)
        for (int j = 0; j < columns; ++j) {
            SnowCell& cell = m_pSnow[i * COLUMNS + j];
            if (!cell.bActive) continue;
            cell.nFall += 8;
            // The sway follows the distance fallen: the index wraps when nFall reaches 1024, which
            // at 8 a frame is one full swing every 128 frames.
            const int sway = FX_SinIdx((cell.nFall << 6) & 0xFFFF) >> 5;
            M3DXVector3 p = M3DXVector3(cell.x, cell.y, cell.z) - m_vFall * cell.nFall / 4096;
            p.x += m_vSway.x * sway / 4096;
            p.z += m_vSway.z * sway / 4096;
            if (p.y < SNOW_FLOOR) {
                cell.bActive = 0;
                continue;
            }
            // Living flakes are packed from the front of the array, so the first m_nFlakes * 6
            // prepared indices fit them whichever cells they came from.
            GLTvec3D* out = &m_FlakePos[4 * m_nFlakes];
            for (int k = 0; k < 4; ++k) {
                const int32_t x = kFlake[k].x * 16, y = kFlake[k].y * 16, z = kFlake[k].z * 16;
                // The corner is rotated about y, then the flake's position is added. The factor 16
                // takes values with 12 fraction bits to the 16 that GL_FIXED expects.
                out[k] = GLTvec3D(GLTMul(x, c) + GLTMul(z, s) + p.x * 16, y + p.y * 16,
                                  GLTMul(z, c) - GLTMul(x, s) + p.z * 16);
            }
            ++m_nFlakes;
        }
    if (m_nFlakes == 0 || !m_pDevice) return 0;
    // A missing flake texture draws nothing (its load was logged).
    if (!m_pSnowTexture || !m_pSnowTexture->m_nTexture) return 0;
    glEnable(GL_TEXTURE_2D);
    m_pDevice->SetTexture(0, m_pSnowTexture);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    // No colours are supplied, and an array left enabled would make the draw call read through an
    // earlier pointer.
    glDisableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FIXED, 0, m_FlakePos);
    glTexCoordPointer(2, GL_FIXED, 0, m_FlakeUV);
    glDrawElements(GL_TRIANGLES, m_nFlakes * 6, GL_UNSIGNED_SHORT, m_FlakeIndex);
    glDisable(GL_BLEND);
    return 0;
}
