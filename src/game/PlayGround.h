// Everything of the match scene that is not a player or the ball: the stadium of the chosen stadium
// and light, the sky, the tiled grass, the pitch markings, the goal cages and the advertising boards
// that scroll their texture; it owns the weather. The match-playing state and the stadium preview
// create one per match (or preview), initialise it and call its three drawing steps each frame.
// Positions are render units (engine units / 16); the grass and the display lists hold 16.16 values.
#pragma once
#include <cstdint>
#include "gles/GLTMath.h"
#include "m3d/M3DXDisplayList.h"
#include "m3d/M3DXVector3.h"

class CKVCamera;
class CM3DDevice2;
class CM3DTexture2;
class CM3DTextureManager;
class CM3DXMesh;
class CWeatherCaster;

class CPlayGround {
public:
    enum { TILE_COLUMNS = 16, TILE_ROWS = 8, TILE_STADIUMS = 14, TILE_WEATHERS = 3 };
    enum { TILE_MIRROR_H = 0x40000000, TILE_MIRROR_V = 0x20000000 };
    enum { BOARD_COUNT = 10, BOARD_LISTS = 2 * BOARD_COUNT, TOUCHLINE_BOARDS = 6 };
    // The marking lists: nine lines and arcs, then the spot square and the corner arc.
    enum {
        MARK_TOUCHLINES,
        MARK_HALFWAY,
        MARK_PENALTY_AREA_LEFT,
        MARK_PENALTY_AREA_RIGHT,
        MARK_GOAL_AREA_LEFT,
        MARK_GOAL_AREA_RIGHT,
        MARK_CENTRE_CIRCLE,
        MARK_PENALTY_ARC_LEFT,
        MARK_PENALTY_ARC_RIGHT,
        MARK_SPOT,
        MARK_CORNER_ARC,
        MARK_COUNT
    };
    enum { LINE_MARKS = 9 };
    // The boards scroll half their texture in 32 frames, then hold.
    enum { BOARD_SCROLL_STEP = 1024, BOARD_SCROLL_END = 32768, BOARD_HOLD = 240, BOARD_NEAR = 2500 };

    // The tile texture cell of every tile: 14 stadiums x 3 weathers x 8 rows (z from -7424) x 16
    // columns (x from -10496). The low 16 bits give a cell of the 4 x 2 grid (cells 0-3 the top row);
    // TILE_MIRROR_H and TILE_MIRROR_V mirror it.
    struct STileIndex {
        uint32_t nCode[TILE_STADIUMS][TILE_WEATHERS][TILE_ROWS][TILE_COLUMNS];
    };
    static const STileIndex nTileIndex;

    CPlayGround();
    virtual ~CPlayGround();
    CPlayGround(const CPlayGround&) = delete;
    CPlayGround& operator=(const CPlayGround&) = delete;

    // Weather above 2 counts as 2 and a dayNight of 2 or more as night (1). Loads the stadium, grass,
    // cage, sky and advertising (a random choice of three), builds the grass, markings and boards and
    // starts the weather. A file that does not load is logged, and what it makes is not drawn.
    void Initialize(CM3DDevice2* device, CKVCamera* camera, CM3DTextureManager* textures, int stadium, int weather,
                    int dayNight);
    // Sky, stadium, grass and markings.
    void DrawPlayGround(int flag);
    // The weather.
    void DrawPlayGround_Step2();
    // Boards (a touchline board near the camera only when flag is set), their scrolling, the cages.
    void DrawPlayGround_Step3(int flag);

    void BuildPlayGround();
    void BuildPlayGroundLine();
    void BuildAdv();
    // The shapes of the markings: a band (24 wide, a quad strip) and a thin line strip through the
    // same points. Coordinates are (x, z) at height 0.
    void BuildRect(CM3DXDisplayList* band, CM3DXDisplayList* line, int x0, int z0, int x1, int z1);
    void BuildLine(CM3DXDisplayList* band, CM3DXDisplayList* line, int x0, int z0, int x1, int z1);
    // Three sides from the goal line at x0 out to x1: (x0, -h), (x1, -h), (x1, h), (x0, h).
    void BuildUncoverRect(CM3DXDisplayList* band, CM3DXDisplayList* line, int x0, int x1, int h);
    void BuildCircle(CM3DXDisplayList* band, CM3DXDisplayList* line, int radius, int segments);
    // The penalty arc of the end at side (+1 or -1).
    void BuildHalfCircle(CM3DXDisplayList* band, CM3DXDisplayList* line, int side);
    void BuildSolidRect(CM3DXDisplayList* band, CM3DXDisplayList* line, int halfDiagonal);
    void BuildCornerCircle(CM3DXDisplayList* band, CM3DXDisplayList* line, int radius, int segments);
    // The two faces of board i.
    void BuildAdvVertex(int board);
    // d crossed with the up axis, normalised to 12 units.
    static M3DXVector3 GetLeftVector(const M3DXVector3& d);
    void RenderAdvUV(int flag);
    // The alternative board renderer blending two texture units; nothing calls it.
    void RenderAdvAlpha(int flag);
    void DrawMultiTextureDL(CM3DXDisplayList* list, int alpha);

    // Whether board i is drawn this frame (touchline boards near the camera are left out unless flag).
    bool IsBoardDrawn(int board, int flag) const;

    CM3DXDisplayList m_AdvList[BOARD_LISTS];  // board i: front 2i, back 2i + 1
    CM3DXDisplayList m_BandList[MARK_COUNT];
    CM3DXDisplayList m_LineList[MARK_COUNT];
    CM3DXMesh* m_pStadium = nullptr;
    CM3DXMesh* m_pCage = nullptr;
    CM3DXMesh* m_pSkyBox = nullptr;
    CM3DTexture2* m_pGrassTexture = nullptr;
    CM3DTexture2* m_pSkyTexture = nullptr;
    CM3DTexture2* m_pAdvTexture = nullptr;
    GLTvec3D* m_pGrassPos = nullptr;    // 16.16
    int32_t* m_pGrassUV = nullptr;      // 16.16, two per vertex
    uint16_t* m_pGrassIndex = nullptr;  // two triangles a tile
    int m_nStadium = 0;
    int m_nWeather = 0;
    int m_nDayNight = 0;                   // 0 day, 1 night
    int m_nAdvScroll = 0;                  // 16.16 texture units scrolled since the last hold
    int m_nAdvHold = 0;                    // frames the boards still hold
    CWeatherCaster* m_pWeather = nullptr;  // owned
    CM3DDevice2* m_pDevice = nullptr;
    CKVCamera* m_pCamera = nullptr;
    CM3DTextureManager* m_pTextureManager = nullptr;
    int m_nAdvPulse = 0;  // the alternative board renderer's colour phase

private:
    void Release();
    // A band and a line through points (x, z), closed when asked (the last point joins the first).
    void BuildStrip(CM3DXDisplayList* band, CM3DXDisplayList* line, const int (*points)[2], int count, bool closed);
    void DrawMarking(int mark);
    int CameraMode() const;
    // The weather of the grass: a night with weather 0 takes the grass of weather 1.
    int GrassWeather() const;
};
