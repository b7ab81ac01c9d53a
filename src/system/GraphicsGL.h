// CGraphics on OpenGL ES 1.1: the single object that draws 2D to the screen. The 480 x 320 landscape
// space is turned onto the 320 x 480 portrait ortho space of the 480 x 800 surface by a quarter turn.
// Created by the game object; every state, menu and the match display draw through it.
#pragma once
#include "system/Graphics.h"

// Set while the match renders into an offscreen target: the 2D phase then covers that target.
extern bool g_isBlur;
// The quarter turn from landscape to the portrait surface, in degrees.
extern int g_screenAngle;

class CGraphicsGL : public CGraphics {
public:
    CGraphicsGL();

    void SetClip(int x, int y, int w, int h) override;
    void ResetClip() override;
    unsigned int ToNativeColor(unsigned int argb) override { return argb; }
    unsigned int ToRGB24Color(unsigned int native) override { return native; }
    // No effect on this device: the OpenGL back end draws no single pixels (the software raster does).
    void SetPixel(int, int, unsigned int) override {}
    void DrawRegion(CImage* image, int sx, int sy, int w, int h, int transform, int x, int y,
                    unsigned int palette) override;
    void DrawRegionWithVertex(CImage* image, int sx, int sy, int w, int h, int transform, int x, int y,
                              unsigned int palette, int* corners) override;
    void DrawRegion_NoClip_NoTranslat(CImage* image, int sx, int sy, int w, int h, int transform, int x, int y,
                                      unsigned int palette) override;
    void FillRect(int x, int y, int w, int h) override;
    void FillRoundRect(int x, int y, int w, int h) override;
    // No effect on this device: the OpenGL back end draws no arcs or circles (the software raster does).
    void DrawArc(int, int, int, int) override {}
    void DrawLine_NoClip_NoTranslat(int x1, int y1, int x2, int y2) override;
    // No effect on this device: the OpenGL back end draws no arcs or circles (the software raster does).
    void DrawCircle(int, int, int) override {}
    void FillCircle(int, int, int) override {}
    void FillTriangle(int x1, int y1, int x2, int y2, int x3, int y3) override;
    void BeginDraw2D(int w, int h) override;
    void EndDraw2D(bool overlay) override;
    void BeginScale(float sx, float sy, int cx, int cy) override;
    void BeginTransform(float sx, float sy, float degrees, int cx, int cy) override;
    void EndScale() override;
    void EnableBatch(bool) override { m_bBatch = false; }
    void BeginDraw3D() override;
    void EndDraw3D() override;
    // No effect on this device: textured spans belong to the software raster.
    void FillHLineT(int, int, int, int, CImage*, int, int, int, unsigned int) override {}

    // Multiplies a perspective projection onto the current matrix.
    static void PerspectiveMatrix(float fovy, float aspect, float zNear, float zFar);

    short m_nSavedClipLeft = 0, m_nSavedClipTop = 0, m_nSavedClipRight = 0, m_nSavedClipBottom = 0;
    int m_nDepth = 0;  // z of drawn quads

    // Source corner (0 TL, 1 TR, 2 BL, 3 BR) shown at the output's top-left, bottom-left, bottom-right
    // and top-right corners, per transform.
    static const unsigned char s_TransformCorners[8][4];

private:
    void DrawQuad(CImage* image, const int* screen /* x, y of TL, BL, BR, TR */, int sx, int sy, int w, int h,
                  int transform);
    void DrawUntextured(unsigned int mode, const int* xy, int count);
};
