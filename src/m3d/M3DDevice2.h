// The engine's render device over OpenGL ES: world, view and texture matrices in 20.12, the model-view
// stack fed from engine values, depth/cull/texture/blend states, display lists and the visibility test
// of points. The game object owns one for the whole run; every 3D drawer goes through it.
#pragma once
#include "m3d/M3DXDisplayList.h"
#include "m3d/M3DXPrimitive.h"
#include "m3d/M3DXVector3.h"

class CGame;
class CM3DTexture2;
class CPlayerSkin;

enum M3DTRANSFORMSTATETYPE { M3DTS_WORLD = 0, M3DTS_VIEW = 1, M3DTS_TEXTURE = 2 };
enum M3DRENDERSTATETYPE { M3DRS_ZENABLE = 0, M3DRS_CULLMODE = 13 };

class CM3DDevice2 {
public:
    explicit CM3DDevice2(CGame* game);
    virtual ~CM3DDevice2() {}

    int SetTransform(int type, const MtxFx44* m);
    int GetTransform(int type, MtxFx44* m) const;
    // Each push is paired with a PopMatrix by the caller. Angles are engine angles (65536 a turn).
    void PushAndRotateX(int angle);
    void PushAndRotateY(int angle);
    void PushAndRotateZ(int angle);
    void PushAndScale(const M3DXVector3& v);
    void PushAndTranslate(const M3DXVector3& v);
    void PushAndMultWorldMatrix(const MtxFx44* m);
    void PopMatrix(int n = 1);
    // No effect on this device: the world matrix lives in OpenGL, and meshes draw through display lists.
    int PushAndGetWorldMatrix() { return 0; }
    int DrawPrimitive(...) { return M3D_FAIL; }

    void SetRenderState(int type, int value);
    void SetTexture(int stage, const CM3DTexture2* texture);
    void SetTexturePal(CPlayerSkin* skin) { m_pSkin = skin; }
    // The stadium of the match on show, for the meshes whose materials it orders; -1 outside a match.
    // The match-playing state sets it for its lifetime.
    void SetMatchStadium(int stadium) { m_nMatchStadium = stadium; }
    int GetMatchStadium() const { return m_nMatchStadium; }

    // Fills list with count primitives of type from vertices (layout by flags); 0 or M3D_FAIL.
    int BuildPrimitive(CM3DXDisplayList* list, int type, int start, int count, int flags, const void* vertices);
    // M3D_FAIL (nothing drawn) for a list without positions.
    int DrawDisplayList(const CM3DXDisplayList* list, int ignored = 0);

    // Eye-space test against the stored view matrix. out = (screen x, screen y, depth); flags: 1 left,
    // 2 right, 4 above, 8 below the margins, 16 behind or too near, 32 too far. 1 when tested on screen.
    int TestPositionVisibility(const M3DXVector3& p, M3DXVector3* out, int* flags) const;
    int TestPositionVisibility(const MtxFx44* m, const M3DXVector3& p, M3DXVector3* out, int* flags) const;
    void TransformVectorToViewWorldSpace(const MtxFx44* m, const M3DXVector3* v, M3DXVector3* out) const;

    MtxFx44 m_Transforms[3];  // world, view, texture
    CGame* m_pGame;
    CPlayerSkin* m_pSkin = nullptr;  // the current kit palette; stored, not read
    int m_nMatchStadium = -1;

private:
    void ScreenSize(int& w, int& h) const;
    static int EdgeFlags(int sx, int sy, int w, int h);
};
