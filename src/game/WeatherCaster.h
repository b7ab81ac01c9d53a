// Rain or snow over the pitch. The pitch creates one with the match's weather and calls it once a
// frame between the pitch and the boards. Particles live in a grid of 7 rows across the pitch and up
// to 15 columns along it, one a cell; a cell whose particle has fallen below the ground is filled again
// at a random height. In normal play only the band of 5 columns around the ball is filled and drawn.
// Lives as long as its pitch (one match).
#pragma once
#include <cstdint>
#include "gles/GLTMath.h"
#include "m3d/M3DXDisplayList.h"
#include "m3d/M3DXVector3.h"

class CM3DDevice2;
class CM3DTexture2;
class CKVCamera;

class CWeatherCaster {
public:
    enum { WEATHER_CLEAR = 0, WEATHER_RAIN = 1, WEATHER_SNOW = 2 };
    enum { ROWS = 7, COLUMNS = 15, PLAY_COLUMNS = 5, MAX_FLAKES = ROWS * COLUMNS };
    // Below these heights a drop and a flake are gone.
    enum { RAIN_FLOOR = -50, SNOW_FLOOR = -10 };

    struct RainCell {
        int32_t bActive, x, y, z, nFall, nLife;
    };
    struct SnowCell {
        int32_t bActive, x, y, z, nFall;
    };

    CWeatherCaster() {}
    virtual ~CWeatherCaster();
    CWeatherCaster(const CWeatherCaster&) = delete;
    CWeatherCaster& operator=(const CWeatherCaster&) = delete;

    void Initialize(CM3DDevice2* device, CKVCamera* camera, int weather);
    // Fills every inactive cell of the columns the camera mode uses.
    void ActivateWeatherPartial();
    // Fills, moves and draws the particles; the result of the last device call (0 when none).
    int UpdateWeatherPartial();

    // The columns filled and drawn under the current camera mode.
    int ColumnCount() const;
    int FlakeCount() const { return m_nFlakes; }

    CM3DTexture2* m_pSnowTexture = nullptr;  // owned
    RainCell* m_pRain = nullptr;             // ROWS x COLUMNS, owned
    SnowCell* m_pSnow = nullptr;
    M3DXVector3 m_vFall;  // 4096 long, points up: particles move against it
    M3DXVector3 m_vSway;  // horizontal, 4096 long
    int m_nWeather = WEATHER_CLEAR;
    CKVCamera* m_pCamera = nullptr;
    CM3DDevice2* m_pDevice = nullptr;
    CM3DXDisplayList m_DisplayList;  // a rain streak or a snow flake
    // The flakes of one frame, drawn in one call: four corners (16.16), their texture coordinates and
    // two triangles each.
    GLTvec3D m_FlakePos[MAX_FLAKES * 4];
    int32_t m_FlakeUV[MAX_FLAKES * 4 * 2];
    uint16_t m_FlakeIndex[MAX_FLAKES * 6];
    int m_nFlakes = 0;

private:
    void FillRain(RainCell& c, int row, int column, int mode, int ballX);
    void FillSnow(SnowCell& c, int row, int column, int mode, int ballX);
    int UpdateRain();
    int UpdateSnow();
    int BallX() const;
};
