/*
 * Draws the 2D interface with the fixed-function pipeline of OpenGL ES 1. Regions and rectangles
 * are trimmed to the clip on the CPU, turned into 16.16 vertex arrays and sent off by DrawQuad
 * (textured) or DrawUntextured (plain colour), both using m_nColor and m_nDepth. Drawing belongs
 * between BeginDraw2D and EndDraw2D, which push and pop the projection and modelview matrices and
 * so must be paired. The scale, transform and 3D calls close the open 2D phase and start another,
 * so they need one to be open.
 */
#include "system/GraphicsGL.h"
#include <GLES/gl.h>
#include <algorithm>
#include <cmath>
#include "game/GameAccess.h"
#include "system/Display.h"
#include "system/GLImage.h"

// While set, BeginDraw2D takes viewport and projection from its w and h; otherwise it ignores them
// and uses the device and screen sizes.
bool g_isBlur = false;
// Degrees by which BeginDraw2D turns the landscape space into the portrait projection.
int g_screenAngle = 90;

// Rows 4 to 7 follow the same meaning as the software raster and the trimming rule, so a clipped
// region shows the same texels on both back ends.
const unsigned char CGraphicsGL::s_TransformCorners[8][4] = {
    {0, 2, 3, 1},  // 0: TL BL BR TR
    {2, 0, 1, 3},  // 1: BL TL TR BR
    {1, 3, 2, 0},  // 2: TR BR BL TL
    {3, 1, 0, 2},  // 3: BR TR TL BL
    {0, 1, 3, 2},  // 4: TL TR BR BL
    {2, 3, 1, 0},  // 5: BL BR TR TL
    {1, 0, 2, 3},  // 6: TR TL BL BR
    {3, 2, 0, 1},  // 7: BR BL TL TR
};

// Two triangles sharing the diagonal from corner 0 to corner 2, for corners listed as top-left,
// bottom-left, bottom-right, top-right.
static const GLubyte kQuadIndices[6] = {0, 3, 2, 0, 2, 1};

// 16.16 fixed point: 1 becomes 65536, so whole values must stay within -32768 to 32767 or the
// product overflows an int.
static GLfixed ToFixed(int v) { return static_cast<GLfixed>(v * 65536); }
static GLfixed ToFixed(float v) { return static_cast<GLfixed>(v * 65536.0f); }

static void SetGLColor(unsigned int argb) {
    glColor4f(((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f,
              (argb >> 24) / 255.0f);
}

// The base class starts with a clip of zero size, which would trim everything away until the first
// SetClip.
CGraphicsGL::CGraphicsGL() { CGraphicsGL::ResetClip(); }

// Unlike the base version this does not limit the clip to the target, because under a scale below
// 1 BeginTransform needs a clip larger than the screen, with negative starts.
void CGraphicsGL::SetClip(int x, int y, int w, int h) {
    m_nClipLeft = static_cast<short>(x + m_nTranslateX);
    m_nClipTop = static_cast<short>(y + m_nTranslateY);
    m_nClipRight = static_cast<short>(x + m_nTranslateX + w);
    m_nClipBottom = static_cast<short>(y + m_nTranslateY + h);
}

void CGraphicsGL::ResetClip() {
    m_nClipLeft = m_nClipTop = 0;
    m_nClipRight = SCREEN_WIDTH;
    m_nClipBottom = SCREEN_HEIGHT;
}

void CGraphicsGL::DrawRegion(CImage* image, int sx, int sy, int w, int h, int transform, int x, int y,
                             unsigned int palette) {
    if (image && TrimRegion(m_nClipLeft, m_nClipTop, m_nClipRight, m_nClipBottom, transform, sx, sy, w, h, x, y))
        DrawRegion_NoClip_NoTranslat(image, sx, sy, w, h, transform, x, y, palette);
    ImageDrawn();
}

// Maps a source rectangle onto four screen corners given as top-left, bottom-left, bottom-right,
// top-right. The transform changes just which source corner goes with which screen corner; the
// positions are used as they come.
void CGraphicsGL::DrawQuad(CImage* image, const int* screen, int sx, int sy, int w, int h, int transform) {
    CGLImage* gl = dynamic_cast<CGLImage*>(image);
    // No texture yet (a refused file, an online picture not yet filled in): nothing to show.
    if (!gl || gl->m_nTexture == 0 || gl->m_nWidth == 0 || gl->m_nHeight == 0) return;
    if (transform < 0 || transform > 7) return;
    float W = gl->m_nWidth, H = gl->m_nHeight;
    // Textures hold their bottom row first, so v grows upwards.
    GLfixed uL = ToFixed((sx + gl->m_fInsetLeft) / W), uR = ToFixed((sx + w - gl->m_fInsetRight) / W);
    // The insets, in source pixels, pull the sampled edges inwards. Without insets, the top 32
    // rows of a 64-high texture give vT 1 and vB 0.5.
    GLfixed vT = ToFixed((H - sy - gl->m_fInsetTop) / H), vB = ToFixed((H - sy - h + gl->m_fInsetBottom) / H);
    const GLfixed source[4][2] = {{uL, vT}, {uR, vT}, {uL, vB}, {uR, vB}};  // TL TR BL BR
    GLfixed tex[8], vert[12];
    for (int i = 0; i < 4; ++i) {
        const GLfixed* s = source[s_TransformCorners[transform][i]];
        tex[i * 2] = s[0];
        tex[i * 2 + 1] = s[1];
        vert[i * 3] = ToFixed(screen[i * 2]);
        vert[i * 3 + 1] = ToFixed(screen[i * 2 + 1]);
        vert[i * 3 + 2] = ToFixed(m_nDepth);
    }
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, gl->m_nTexture);
    glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FIXED, 0, vert);
    glTexCoordPointer(2, GL_FIXED, 0, tex);
    SetGLColor(m_nColor);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_BYTE, kQuadIndices);
    // Puts GL's current colour back to white, so later drawing that sets none is not tinted.
    // m_nColor is left alone here; ImageDrawn deals with it.
    glColor4f(1, 1, 1, 1);
}

void CGraphicsGL::DrawRegion_NoClip_NoTranslat(CImage* image, int sx, int sy, int w, int h, int transform, int x, int y,
                                               unsigned int) {
    int ow = w, oh = h;
    // Transforms 4 to 7 exchange the axes: a 30 x 10 source region covers 10 x 30 on screen, while
    // DrawQuad still gets the source extents.
    if (transform >= 4) std::swap(ow, oh);
    const int screen[8] = {x, y, x, y + oh, x + ow, y + oh, x + ow, y};
    DrawQuad(image, screen, sx, sy, w, h, transform);
}

void CGraphicsGL::DrawRegionWithVertex(CImage* image, int sx, int sy, int w, int h, int transform, int x, int y,
                                       unsigned int, int* corners) {
    // Draws untinted even while the keep-colour switch is set, and leaves the colour white
    // afterwards.
    m_nColor = 0xFFFFFFFFu;
    int screen[8];
    if (corners) {
        // Given as top-left, bottom-left, top-right, bottom-right.
        const int order[4] = {0, 1, 3, 2};
        for (int i = 0; i < 4; ++i) {
            screen[i * 2] = corners[order[i] * 2];
            screen[i * 2 + 1] = corners[order[i] * 2 + 1];
        }
    } else {
        const int rect[8] = {x, y, x, y + h, x + w, y + h, x + w, y};
        std::copy(rect, rect + 8, screen);
    }
    DrawQuad(image, screen, sx, sy, w, h, transform);
}

// Takes count (x, y) pairs, at most 8, the room in vert. GL_TRIANGLES with 4 points means a quad
// in the corner order of kQuadIndices; other combinations are drawn as a plain array.
void CGraphicsGL::DrawUntextured(unsigned int mode, const int* xy, int count) {
    GLfixed vert[8 * 3];
    for (int i = 0; i < count; ++i) {
        vert[i * 3] = ToFixed(xy[i * 2]);
        vert[i * 3 + 1] = ToFixed(xy[i * 2 + 1]);
        vert[i * 3 + 2] = ToFixed(m_nDepth);
    }
    // Set on each call because DrawQuad leaves texturing and the coordinate array switched on.
    glDisable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FIXED, 0, vert);
    SetGLColor(m_nColor);
    if (mode == GL_TRIANGLES && count == 4)
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_BYTE, kQuadIndices);
    else
        glDrawArrays(mode, 0, count);
    glColor4f(1, 1, 1, 1);
}

// Trims a rectangle to the clip; false when nothing is left.
static bool TrimRect(const CGraphics& g, int& x, int& y, int& w, int& h) {
    int left = std::max(x, static_cast<int>(g.m_nClipLeft)), top = std::max(y, static_cast<int>(g.m_nClipTop));
    // The far edges are worked out before x and y are overwritten, as they need the old start.
    // With the clip starting at 0, x -10 and w 30 become x 0 and w 20.
    int right = std::min(x + w, static_cast<int>(g.m_nClipRight));
    int bottom = std::min(y + h, static_cast<int>(g.m_nClipBottom));
    x = left;
    y = top;
    w = right - left;
    h = bottom - top;
    return w >= 1 && h >= 1;
}

void CGraphicsGL::FillRect(int x, int y, int w, int h) {
    if (!TrimRect(*this, x, y, w, h)) return;
    const int quad[8] = {x, y, x, y + h, x + w, y + h, x + w, y};
    DrawUntextured(GL_TRIANGLES, quad, 4);
}

// An octagon that cuts 2 pixels off each corner. Trimming comes first, so a rectangle cut by the
// clip gets its corners at the clip's edge. Sides of at least 4 keep the points in order.
void CGraphicsGL::FillRoundRect(int x, int y, int w, int h) {
    if (!TrimRect(*this, x, y, w, h)) return;
    const int fan[16] = {x + 2,     y,     x + w - 2, y,     x + w, y + 2,     x + w, y + h - 2,
                         x + w - 2, y + h, x + 2,     y + h, x,     y + h - 2, x,     y + 2};
    DrawUntextured(GL_TRIANGLE_FAN, fan, 8);
}

// 0x8000 is one half in 16.16, so pixel (3, 5) is addressed at (3.5, 5.5). Translation and
// clipping are done beforehand by DrawLine.
void CGraphicsGL::DrawLine_NoClip_NoTranslat(int x1, int y1, int x2, int y2) {
    // Between the pixel centres.
    GLfixed vert[6] = {ToFixed(x1) + 0x8000, ToFixed(y1) + 0x8000, ToFixed(m_nDepth),
                       ToFixed(x2) + 0x8000, ToFixed(y2) + 0x8000, ToFixed(m_nDepth)};
    glDisable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FIXED, 0, vert);
    SetGLColor(m_nColor);
    glDrawArrays(GL_LINES, 0, 2);
    glColor4f(1, 1, 1, 1);
}

// Hands the whole triangle to GL in place of the base class's row filling, so the translation has
// to be added here.
void CGraphicsGL::FillTriangle(int x1, int y1, int x2, int y2, int x3, int y3) {
    const int tri[6] = {x1 + m_nTranslateX, y1 + m_nTranslateY, x2 + m_nTranslateX,
                        y2 + m_nTranslateY, x3 + m_nTranslateX, y3 + m_nTranslateY};
    DrawUntextured(GL_TRIANGLES, tri, 3);
}

// Also resets depth and colour, so a colour for the coming drawing must be set after this call.
void CGraphicsGL::BeginDraw2D(int w, int h) {
    m_nDepth = 0;
    glDisable(GL_DEPTH_TEST);
    glClear(GL_DEPTH_BUFFER_BIT);
    m_nColor = 0xFFFFFFFFu;
    glDisable(GL_CULL_FACE);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glClear(GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    // EndDraw2D takes this matrix off again. OpenGL ES guarantees a projection stack just two
    // deep, so a missed EndDraw2D soon overflows it.
    glPushMatrix();
    glLoadIdentity();
    if (g_isBlur) {
        glViewport(0, 0, w, h);
        glOrthof(0, static_cast<float>(w), static_cast<float>(h), 0, -100, 100);
    } else {
        glViewport(0, 0, DEVICE_WIDTH, DEVICE_HEIGHT);
        // Portrait space, 320 wide and 480 high, with y growing downwards; depths from -100 to 100
        // are visible.
        glOrthof(0, SCREEN_HEIGHT, SCREEN_WIDTH, 0, -100, 100);
    }
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glColor4f(1, 1, 1, 1);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glLoadIdentity();
    // Landscape (x, y) lands at (320 - y, x) of the portrait space.
    glTranslatef(SCREEN_HEIGHT, 0, 0);
    // At 90 degrees (x, y) turns to (-y, x) before the shift, so (0, 0) lands at the portrait's
    // top right and (480, 320) at (0, 480).
    glRotatef(static_cast<float>(g_screenAngle), 0, 0, 1);
}

void CGraphicsGL::EndDraw2D(bool overlay) {
    // Must come before the matrices are popped, since FillRect draws through them. The dimming
    // colour stays in m_nColor until something sets it anew.
    if (overlay && GameAccess::TextEditing()) {
        // The on-screen keyboard dims everything behind it.
        m_nColor = 0x80000000u;
        FillRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    }
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void CGraphicsGL::BeginScale(float sx, float sy, int cx, int cy) { BeginTransform(sx, sy, 0, cx, cy); }

// Starts a fresh 2D phase, so colour and any earlier transform are lost. sx and sy must not be
// zero, as the clip is divided by them.
void CGraphicsGL::BeginTransform(float sx, float sy, float degrees, int cx, int cy) {
    EndDraw2D(false);
    BeginDraw2D(SCREEN_HEIGHT, SCREEN_WIDTH);
    // This shift keeps (cx, cy) in place: with sx 2 and cx 240, tx is -240 and 240 * 2 - 240 is
    // 240 again. GL applies the last call first, so points are scaled, shifted, then turned.
    int tx = static_cast<int>((1 - sx) * cx), ty = static_cast<int>((1 - sy) * cy);
    if (degrees != 0) {
        glTranslatef(static_cast<float>(cx), static_cast<float>(cy), 0);
        glRotatef(degrees, 0, 0, 1);
        glTranslatef(static_cast<float>(-cx), static_cast<float>(-cy), 0);
    }
    glTranslatef(static_cast<float>(tx), static_cast<float>(ty), 0);
    glScalef(sx, sy, 1);
    // There is one set of saved values, so a second BeginTransform before EndScale would overwrite
    // the outer clip. With no translation, a full-screen clip at scale 0.5 about (240, 160)
    // becomes left -240, top -160, 960 x 640.
    m_nSavedClipLeft = m_nClipLeft;
    m_nSavedClipTop = m_nClipTop;
    m_nSavedClipRight = m_nClipRight;
    m_nSavedClipBottom = m_nClipBottom;
    // The clip stays where it was on screen (a turn of a few degrees is left out).
    SetClip(static_cast<int>((m_nClipLeft - tx) / sx), static_cast<int>((m_nClipTop - ty) / sy),
            static_cast<int>((m_nClipRight - m_nClipLeft) / sx), static_cast<int>((m_nClipBottom - m_nClipTop) / sy));
}

// Valid after BeginTransform or BeginScale, whose saved clip it puts back. The new phase drops the
// scale and resets the colour to white.
void CGraphicsGL::EndScale() {
    EndDraw2D(false);
    BeginDraw2D(SCREEN_HEIGHT, SCREEN_WIDTH);
    m_nClipLeft = m_nSavedClipLeft;
    m_nClipTop = m_nSavedClipTop;
    m_nClipRight = m_nSavedClipRight;
    m_nClipBottom = m_nSavedClipBottom;
}

// Pushes the same two matrices as BeginDraw2D, but without the landscape turn, so 3D drawing works
// in portrait space with an aspect of 2 to 3. The viewport stays as the 2D phase set it.
void CGraphicsGL::BeginDraw3D() {
    EndDraw2D(true);
    EnableBatch(false);
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    PerspectiveMatrix(60, 2.0f / 3.0f, 0, 1000);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

// EndDraw2D serves here because BeginDraw3D pushed the same pair of matrices; a 2D phase is open
// again afterwards.
void CGraphicsGL::EndDraw3D() {
    EndDraw2D(true);
    BeginDraw2D(SCREEN_HEIGHT, SCREEN_WIDTH);
}

// Multiplies into the current matrix, so the projection must be selected and reset first. fovy is
// in degrees, and dividing by 360 also halves it: 60 gives tan(30 degrees), f about 1.732 and, at
// aspect 2/3, m[0] about 2.598. zNear and zFar must differ.
void CGraphicsGL::PerspectiveMatrix(float fovy, float aspect, float zNear, float zFar) {
    float f = 1.0f / std::tan(fovy * 3.14159265358979f / 360.0f);
    GLfloat m[16] = {0};
    m[0] = f / aspect;
    m[5] = f;
    m[10] = (zFar + zNear) / (zNear - zFar);
    // The array is in column order, so this puts -z into w, and the division by w makes distant
    // things smaller.
    m[11] = -1;
    m[14] = 2 * zFar * zNear / (zNear - zFar);
    glMultMatrixf(m);
}
