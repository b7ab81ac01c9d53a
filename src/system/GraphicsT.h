// CGraphics in software into a CMutableImage. CGraphicsT<unsigned short, 16> draws into an RGB565
// buffer; the kit, face and portrait menus and the animation manager compose textures with it.
#pragma once
#include "system/Blitter.h"
#include "system/Graphics.h"

template <typename TPixel, int BitsPerPixel>
class CGraphicsT;

template <>
class CGraphicsT<unsigned short, 16> : public CGraphics {
public:
    enum { MODE_PLAIN, MODE_KEYED, MODE_OPACITY, MODE_KEYED_OPACITY };
    enum { SRC_8, SRC_32, SRC_16 };

    CGraphicsT();

    unsigned int ToNativeColor(unsigned int argb) override;
    unsigned int ToRGB24Color(unsigned int native) override;
    void SetPixel(int x, int y, unsigned int colour) override;
    void DrawRegion_NoClip_NoTranslat(CImage* image, int sx, int sy, int w, int h, int transform, int x, int y,
                                      unsigned int palette) override;
    void FillRect(int x, int y, int w, int h) override;
    void DrawArc(int x, int y, int a, int b) override;
    void DrawLine_NoClip_NoTranslat(int x1, int y1, int x2, int y2) override;
    void DrawCircle(int cx, int cy, int r) override;
    void FillCircle(int cx, int cy, int r) override;
    void FillHLineT(int u, int du, int v, int dv, CImage* image, int y, int x, int count,
                    unsigned int palette) override;

    BlitFn m_pBlitters[4][3];  // [mode][source format]

private:
    unsigned short* Row(int y) const;
    bool InTarget(int x, int y) const;
    void FillRect16(int x, int y, int w, int h, unsigned short colour);
    void FillRectARGB16(int x, int y, int w, int h, unsigned int argb);
    void HSpan(int x1, int x2, int y, unsigned short colour);  // clipped to the target image
};

typedef CGraphicsT<unsigned short, 16> CGraphics16;
