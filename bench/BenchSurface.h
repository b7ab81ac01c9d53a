// The headless OpenGL ES surface of the benchmarks that draw: made once through the sgl calls as the
// shell makes it; false when there is none (the drawing benchmarks then skip).
#pragma once
#include "osp/Sgl.h"

inline bool MakeSurface() {
    static int state = 0;
    if (state) return state > 0;
    state = -1;
    EGLDisplay dpy = sglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (dpy == EGL_NO_DISPLAY || !sglInitialize(dpy, nullptr, nullptr)) return false;
    sglBindAPI(EGL_OPENGL_ES_API);
    // clang-format off
    const EGLint attribs[] = {EGL_RED_SIZE, 5, EGL_GREEN_SIZE, 6, EGL_BLUE_SIZE, 5, EGL_DEPTH_SIZE, 8,
                              EGL_SURFACE_TYPE, EGL_WINDOW_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES_BIT, EGL_NONE};
    // clang-format on
    EGLConfig config;
    EGLint count = 0;
    if (!sglChooseConfig(dpy, attribs, &config, 1, &count) || count < 1) return false;
    EGLSurface surface = sglCreateWindowSurface(dpy, config, 0, nullptr);
    const EGLint ctxAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 1, EGL_NONE};
    EGLContext ctx = sglCreateContext(dpy, config, EGL_NO_CONTEXT, ctxAttribs);
    if (surface == EGL_NO_SURFACE || ctx == EGL_NO_CONTEXT || !sglMakeCurrent(dpy, surface, surface, ctx)) return false;
    state = 1;
    return true;
}
