// Base of the game states: the six loading steps run as a cascade once per frame, then update and
// render. The game object owns one state at a time (lives from one state change to the next).
#pragma once
#include "gles/GL3DCamera.h"
#include "m3d/M3DTextureManager.h"
#include "m3d/M3DXMeshManager.h"

class CGame;
class CGraphics;
class CGLImage;

class CGameState {
public:
    enum GameState : signed char {
        GS_NONE = 0,
        GS_MENU = 1,
        GS_MATCH = 2,
        GS_VIDEO = 3,
        GS_SPLASH = 4,
        GS_SOUND = 6,
        GS_STADIUM = 7,
        GS_LANGUAGE = 8,
        GS_QUILLMAR = 10,
        GS_TROPHY = 12,
    };
    enum RunState : unsigned char { RS_LOADING = 0, RS_RUNNING = 1, RS_PAUSED = 2 };

    explicit CGameState(CGame* game);
    virtual ~CGameState();

    // The loading cascade; returns 1 when all six steps are done.
    virtual int Initialize();
    // A step the state does not need is done at once.
    virtual int InitiaMatrix() { return 1; }
    virtual int InitiaOthers() { return 1; }
    virtual int InitiaMeshData() { return 1; }
    virtual int InitiaSound() { return 1; }
    virtual int InitiaTexture() { return 1; }
    virtual int InitiaState() { return 1; }
    // The base has nothing to release.
    virtual void Release() {}
    virtual void Render() = 0;
    virtual void Update() = 0;

    bool IsKeyPressed(int mask) const;
    bool IsKeyHold(int mask) const;
    bool IsKeyReleased(int mask) const;
    bool IsAnyKeyPressed() const;
    void DrawProfile(CGraphics* g);
    // No effect on this device: the development builds' test stamp is not drawn.
    void DrawTestStamp(CGraphics*) {}
    // A texture of the packs (or a plain file); null when it is missing or unreadable.
    static CGLImage* LoadImage(const char* name);

    CGame* m_pGame;
    unsigned char m_nRunState = RS_LOADING;
    // The state's own camera and the meshes and textures it loads; released with the state.
    GL3DCamera m_Camera;
    CM3DXMeshManager m_MeshManager;
    CM3DTextureManager m_TextureManager;
    int m_nLoadStep = 0;
    unsigned char m_bShowProfile = 0;
    int m_nFrameCounter = 0;
};
