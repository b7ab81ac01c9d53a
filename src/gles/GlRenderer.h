// Brackets a 3D pass: the OpenGL state a 3D scene starts from and the camera it is drawn under. The
// game object owns one and re-initialises it whenever it sets up the screen.
#pragma once

class CGame;
class CQMLive;
class CMutableImage;
class GL3DCamera;

class GlRenderer {
public:
    GlRenderer() {}
    virtual ~GlRenderer() {}

    int Init(CGame*, CMutableImage*);
    int Init(CQMLive*, CMutableImage*);
    // Frees what depends on the aspect (nothing) and initialises again.
    int InvertAspect(CGame* game, CMutableImage* image);
    int InvertAspect(CQMLive* live, CMutableImage* image);
    // No effect on this device: the renderer holds nothing that depends on the surface.
    void Free() {}
    void BackFaceCulling(bool on);
    void PerspectiveCorrection(bool on);
    void BeginRender();
    void EndRender();
    // No effect on this device: the shell swaps the surface once a frame.
    void SwapBuffers() {}
    void SetCamera(GL3DCamera* camera) { m_pCamera = camera; }

    CMutableImage* m_pImage = nullptr;  // Init does not keep the image it is given
    GL3DCamera* m_pCamera = nullptr;
    int m_nReserved = 0;
};
