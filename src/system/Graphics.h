// The 2D drawing interface through which every screen draws, in the 480 x 320 landscape space:
// image regions with eight transforms, images at anchors, rectangles, lines, triangles and the 2D,
// scaled and 3D phases. CGraphicsGL draws to the screen; CGraphicsT draws into a CMutableImage.
#pragma once

class CImage;
class CMutableImage;

enum {
    ANCHOR_HCENTER = 1,
    ANCHOR_VCENTER = 2,
    ANCHOR_LEFT = 4,  // moves nothing
    ANCHOR_RIGHT = 8,
    ANCHOR_TOP = 0x10,  // moves nothing
    ANCHOR_BOTTOM = 0x20,
};

// Transform numbers of the region drawings. Output pixel (x, y) shows source pixel:
// 0 (x, y); 1 (x, h-1-y); 2 (w-1-x, y); 3 (w-1-x, h-1-y); and, with the output h wide and w high,
// 4 (y, x); 5 (y, h-1-x); 6 (w-1-y, x); 7 (w-1-y, h-1-x).
enum {
    TRANS_NONE = 0,
    TRANS_MIRROR_V = 1,
    TRANS_MIRROR_H = 2,
    TRANS_ROT180 = 3,
    TRANS_TRANSPOSE = 4,
    TRANS_ROT90 = 5,   // quarter turn clockwise
    TRANS_ROT270 = 6,  // quarter turn counter-clockwise
    TRANS_ANTI_TRANSPOSE = 7,
};

class CGraphics {
public:
    enum { CLIP_MIRROR_H = 1, CLIP_MIRROR_V = 2, CLIP_SWAP = 4 };
    static const unsigned char s_TransformClipBits[8];

    CGraphics() {}
    virtual ~CGraphics() {}

    virtual void SetClip(int x, int y, int w, int h);
    virtual void ResetClip();
    virtual unsigned int ToNativeColor(unsigned int argb) = 0;
    virtual unsigned int ToRGB24Color(unsigned int native) = 0;
    virtual void SetPixel(int x, int y, unsigned int colour) = 0;
    virtual void DrawRegion(CImage* image, int sx, int sy, int w, int h, int transform, int x, int y,
                            unsigned int palette);
    // Drawn by the OpenGL back end only; the software raster has no such drawing.
    virtual void DrawRegionWithVertex(CImage*, int, int, int, int, int, int, int, unsigned int, int*) {}
    virtual void DrawImage(CImage* image, int x, int y, int anchor);
    virtual void DrawRegion_NoClip_NoTranslat(CImage* image, int sx, int sy, int w, int h, int transform, int x, int y,
                                              unsigned int palette) = 0;
    virtual void FillRect(int x, int y, int w, int h) = 0;
    // Drawn by the OpenGL back end only; the software raster has no such drawing.
    virtual void FillRoundRect(int, int, int, int) {}
    virtual void DrawArc(int x, int y, int w, int h) = 0;
    virtual void DrawLine(int x1, int y1, int x2, int y2);
    virtual void DrawLine_NoClip_NoTranslat(int x1, int y1, int x2, int y2) = 0;
    virtual void DrawCircle(int cx, int cy, int r) = 0;
    virtual void FillCircle(int cx, int cy, int r) = 0;
    virtual void FillTriangle(int x1, int y1, int x2, int y2, int x3, int y3);
    // The phases of the OpenGL back end; the software raster draws at once.
    virtual void BeginDraw2D(int, int) {}
    virtual void EndDraw2D(bool) {}
    virtual void BeginScale(float, float, int, int) {}
    // Scaled by (sx, sy) and turned by degrees (clockwise on screen) about (cx, cy); EndScale ends it.
    virtual void BeginTransform(float, float, float, int, int) {}
    virtual void EndScale() {}
    virtual void EnableBatch(bool) {}
    virtual void BeginDraw3D() {}
    virtual void EndDraw3D() {}
    // Textured span of the software back end: count pixels from x on destination row y, sampling the
    // image along a 20.12 fixed-point walk (u, v).
    virtual void FillHLineT(int u, int du, int v, int dv, CImage* image, int y, int x, int count,
                            unsigned int palette) = 0;

    void SetImage(CMutableImage* image);
    void DrawRect(int x, int y, int w, int h);

    // Trims a region against a clip rectangle (right and bottom exclusive) by the transform's clip
    // bits; false when nothing is left.
    static bool TrimRegion(int left, int top, int right, int bottom, int transform, int& sx, int& sy, int& w, int& h,
                           int& x, int& y);
    // Cohen-Sutherland against the clip rectangle; false when the line lies wholly outside.
    bool ClipLine(int& x1, int& y1, int& x2, int& y2) const;
    static int findRegion(int x, int y, int w, int h);

    short m_nClipLeft = 0, m_nClipTop = 0, m_nClipRight = 0, m_nClipBottom = 0;  // right, bottom exclusive
    short m_nTranslateX = 0, m_nTranslateY = 0;
    unsigned int m_nColor = 0xFF000000u;  // ARGB
    // The keep-colour switch: while set, every image and sprite is drawn tinted with m_nColor; while
    // clear (the default) the colour returns to opaque white after each image, so a tint set for one
    // image never reaches the next. Set it to tint a whole sprite frame or a text.
    unsigned char m_bKeepColor = 0;
    CMutableImage* m_pImage = nullptr;  // target of the software back end
    int m_nBrightness = 0;              // -16..16, software back end only
    bool m_bBatch = false;

protected:
    // Called after each image (DrawRegion and what draws through it).
    void ImageDrawn() {
        if (!m_bKeepColor) m_nColor = 0xFFFFFFFFu;
    }

private:
    CGraphics(const CGraphics&) = delete;
    CGraphics& operator=(const CGraphics&) = delete;
};

// Keeps the colour over the images drawn while it lives (a text, a tinted sprite frame). On leaving it
// puts the switch back; when the switch was clear the colour then returns to opaque white, as after
// one image.
class CKeepColor {
public:
    explicit CKeepColor(CGraphics* g) : m_pGraphics(g), m_bWasSet(g ? g->m_bKeepColor : 1) {
        if (g) g->m_bKeepColor = 1;
    }
    ~CKeepColor() {
        if (!m_pGraphics) return;
        m_pGraphics->m_bKeepColor = m_bWasSet;
        if (!m_bWasSet) m_pGraphics->m_nColor = 0xFFFFFFFFu;
    }

private:
    CGraphics* m_pGraphics;
    unsigned char m_bWasSet;
    CKeepColor(const CKeepColor&) = delete;
    CKeepColor& operator=(const CKeepColor&) = delete;
};
