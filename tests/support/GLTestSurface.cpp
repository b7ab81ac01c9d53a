#include "GLTestSurface.h"
#include <GLES/gl.h>
#include <cstdlib>
#include "host/Host.h"
#include "osp/Sgl.h"

namespace kvtest {

GLTestSurface& GLTestSurface::Get() {
    static GLTestSurface surface;
    if (surface.m_bOk) {
        // A game run in the same process may have made its own context current and ended EGL.
        if (eglGetCurrentContext() == EGL_NO_CONTEXT) surface = GLTestSurface();
    }
    return surface;
}

GLTestSurface::GLTestSurface() {
    EGLDisplay dpy = sglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (dpy == EGL_NO_DISPLAY || !sglInitialize(dpy, nullptr, nullptr)) return;
    sglBindAPI(EGL_OPENGL_ES_API);
    // clang-format off
    const EGLint attribs[] = {EGL_RED_SIZE,     5, EGL_GREEN_SIZE,      6, EGL_BLUE_SIZE, 5, EGL_ALPHA_SIZE, 0,
                              EGL_DEPTH_SIZE,   8, EGL_SURFACE_TYPE, EGL_WINDOW_BIT, EGL_RENDERABLE_TYPE,
                              EGL_OPENGL_ES_BIT, EGL_NONE};
    // clang-format on
    EGLConfig config;
    EGLint count = 0;
    if (!sglChooseConfig(dpy, attribs, &config, 1, &count) || count < 1) return;
    EGLSurface surface = sglCreateWindowSurface(dpy, config, 0, nullptr);
    const EGLint ctxAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 1, EGL_NONE};
    EGLContext ctx = sglCreateContext(dpy, config, EGL_NO_CONTEXT, ctxAttribs);
    if (surface == EGL_NO_SURFACE || ctx == EGL_NO_CONTEXT) return;
    m_bOk = sglMakeCurrent(dpy, surface, surface, ctx) == EGL_TRUE;
}

void GLTestSurface::Clear(uint8_t r, uint8_t g, uint8_t b) {
    glViewport(0, 0, host::kDeviceWidth, host::kDeviceHeight);
    glClearColor(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

bool GLTestSurface::Read() { return m_bOk && host::ReadFrame(m_Frame); }

uint32_t GLTestSurface::At(int x, int y) const {
    // A landscape unit is 5/3 view pixels wide and 3/2 high; take the pixel whose centre lies in it.
    int vx = (x * 2 + 1) * host::kViewWidth / (480 * 2), vy = (y * 2 + 1) * host::kViewHeight / (320 * 2);
    if (vx < 0 || vy < 0 || vx >= host::kViewWidth || vy >= host::kViewHeight || m_Frame.empty()) return 0;
    const uint8_t* p = &m_Frame[(static_cast<size_t>(vy) * host::kViewWidth + vx) * 4];
    return static_cast<uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
}

bool GLTestSurface::WritePng(const std::string& path) const {
    return !m_Frame.empty() && host::WritePng(path, m_Frame, host::kViewWidth, host::kViewHeight);
}

bool ColorNear(uint32_t a, uint32_t b, int tolerance) {
    for (int shift = 0; shift <= 16; shift += 8) {
        int ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        if (std::abs(ca - cb) > tolerance) return false;
    }
    return true;
}

}  // namespace kvtest
