// The sgl calls forward to Mesa's EGL. There is no native window: the "window surface" is a 480 x 800
// pbuffer on the surfaceless platform, and each swap hands the picture to the host's presenter.
#include "osp/Sgl.h"
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES/gl.h>
#include <cstring>
#include "HostInternal.h"

namespace {
// Kept from sglGetDisplay until sglTerminate or SglShutdownAll clears it, so that a later run
// fetches the display again.
EGLDisplay s_display = EGL_NO_DISPLAY;
EGLSurface s_surface = EGL_NO_SURFACE;
bool s_initialised = false;
// Waits here until sglGetError hands it out once.
EGLint s_injectedError = EGL_SUCCESS;

// Tests make one call fail as a driver would: the call reports failure and the error code is set.
bool Injected(const char* name) {
    // The comparison is made on every call, so the named function keeps failing for as long as the
    // option is set.
    if (host::GetConfig().failSgl != name) return false;
    s_injectedError = EGL_BAD_ALLOC;
    return true;
}
}  // namespace

extern "C" {

EGLDisplay sglGetDisplay(NativeDisplayType) {
    if (Injected("sglGetDisplay")) return EGL_NO_DISPLAY;
    if (s_display != EGL_NO_DISPLAY) return s_display;
    // This entry point belongs to an EGL extension, so it is looked up at run time instead of
    // being linked.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return EGL_NO_DISPLAY;
    s_display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    return s_display;
}

EGLBoolean sglInitialize(EGLDisplay dpy, EGLint* major, EGLint* minor) {
    if (Injected("sglInitialize")) return EGL_FALSE;
    EGLBoolean ok = eglInitialize(dpy, major, minor);
    if (ok) s_initialised = true;
    return ok;
}

EGLBoolean sglChooseConfig(EGLDisplay dpy, const EGLint* attribs, EGLConfig* configs, EGLint size, EGLint* count) {
    if (Injected("sglChooseConfig")) return EGL_FALSE;
    // Window surfaces are pbuffers here; ask for that, and prefer a config with the exact colour sizes.
    std::vector<EGLint> a;
    EGLint want[3] = {-1, -1, -1};
    // The list is key and value pairs ended by EGL_NONE; a null list means no wishes.
    for (const EGLint* p = attribs; p && *p != EGL_NONE; p += 2) {
        EGLint key = p[0], value = p[1];
        // Only the window bit is exchanged and other bits stay: window plus pixmap, 4 | 2 = 6,
        // becomes pixmap plus pbuffer, 2 | 1 = 3.
        if (key == EGL_SURFACE_TYPE && (value & EGL_WINDOW_BIT)) value = (value & ~EGL_WINDOW_BIT) | EGL_PBUFFER_BIT;
        if (key == EGL_RED_SIZE) want[0] = value;
        if (key == EGL_GREEN_SIZE) want[1] = value;
        if (key == EGL_BLUE_SIZE) want[2] = value;
        a.push_back(key);
        a.push_back(value);
    }
    a.push_back(EGL_NONE);
    EGLConfig all[64];
    EGLint n = 0;
    if (!eglChooseConfig(dpy, a.data(), all, 64, &n)) return EGL_FALSE;
    // EGL takes colour sizes as minimums and sorts deeper colours first, so a request for 5-6-5
    // can list 8-8-8 ahead of it. The loop looks for the exact sizes. Without a match, or when a
    // size was not asked for and its want stays -1, best remains 0 and EGL's own order holds.
    int best = 0;
    for (int i = 0; i < n; ++i) {
        EGLint r, g, b;
        eglGetConfigAttrib(dpy, all[i], EGL_RED_SIZE, &r);
        eglGetConfigAttrib(dpy, all[i], EGL_GREEN_SIZE, &g);
        eglGetConfigAttrib(dpy, all[i], EGL_BLUE_SIZE, &b);
        if (r == want[0] && g == want[1] && b == want[2]) {
            best = i;
            break;
        }
    }
    EGLint out = 0;
    // The list is rotated to start at the best match and loses no entry: with n = 5 and best = 3
    // the order is 3, 4, 0, 1, 2. When n is 0 the loop does not run, so there is no division by
    // zero.
    for (int i = 0; i < n && out < size && configs; ++i) configs[out++] = all[(best + i) % n];
    // A null configs asks only for the number of matches, which is at most 64 here.
    if (count) *count = configs ? out : n;
    return EGL_TRUE;
}

EGLSurface sglCreateWindowSurface(EGLDisplay dpy, EGLConfig config, NativeWindowType, const EGLint*) {
    if (Injected("sglCreateWindowSurface")) return EGL_NO_SURFACE;
    // The size is always the device's; the caller's window and attributes are ignored.
    const EGLint pb[] = {EGL_WIDTH, host::kDeviceWidth, EGL_HEIGHT, host::kDeviceHeight, EGL_NONE};
    s_surface = eglCreatePbufferSurface(dpy, config, pb);
    return s_surface;
}

EGLContext sglCreateContext(EGLDisplay dpy, EGLConfig config, EGLContext share, const EGLint* attribs) {
    if (Injected("sglCreateContext")) return EGL_NO_CONTEXT;
    return eglCreateContext(dpy, config, share, attribs);
}

EGLBoolean sglMakeCurrent(EGLDisplay dpy, EGLSurface draw, EGLSurface read, EGLContext ctx) {
    // Releasing the context is exempt from injection, so a test that makes binding fail can still
    // clean up.
    if (ctx != EGL_NO_CONTEXT && Injected("sglMakeCurrent")) return EGL_FALSE;
    return eglMakeCurrent(dpy, draw, read, ctx);
}

EGLBoolean sglSwapBuffers(EGLDisplay dpy, EGLSurface surface) {
    if (surface == EGL_NO_SURFACE || dpy == EGL_NO_DISPLAY) return EGL_FALSE;
    // Counted before the choice below, so frames that are not read back count too.
    host::GetStats().swaps++;
    const host::Config& cfg = host::GetConfig();
    host::Runtime& rt = host::RT();
    int f = rt.frame;
    // With screenshotEvery at 10 this picks frames 0, 10, 20 and so on; the test for zero also
    // guards the modulo.
    bool every = cfg.screenshotEvery > 0 && f % cfg.screenshotEvery == 0;
    bool last = !cfg.screenshotLast.empty() && cfg.frames >= 0 && f == cfg.frames;
    // With a window each frame must be read back. A headless run skips that cost unless a picture
    // is wanted.
    bool wanted = !cfg.headless || every || last || rt.pendingScreenshots > 0;
    // A real swap ends the frame's drawing. The pbuffer has no swap of its own, so the frame is
    // finished here, or the software renderer queues it and pays for it in a later frame.
    if (!wanted) {
        glFinish();
        return EGL_TRUE;
    }
    std::vector<uint8_t> rgba;
    if (!host::ReadFrame(rgba)) return EGL_FALSE;
    if (!cfg.headless) host::WindowPresent(rgba);
    if (every) {
        char name[64];
        // Frame 42 becomes "/frame_00042.png"; the padding keeps the files in frame order when
        // sorted by name.
        std::snprintf(name, sizeof name, "/frame_%05d.png", f);
        host::WritePng(cfg.screenshotDir + name, rgba, host::kViewWidth, host::kViewHeight);
    }
    if (last) host::WritePng(cfg.screenshotLast, rgba, host::kViewWidth, host::kViewHeight);
    return EGL_TRUE;
}

EGLBoolean sglDestroyContext(EGLDisplay dpy, EGLContext ctx) { return eglDestroyContext(dpy, ctx); }

EGLBoolean sglDestroySurface(EGLDisplay dpy, EGLSurface surface) {
    if (surface == s_surface) s_surface = EGL_NO_SURFACE;
    return eglDestroySurface(dpy, surface);
}

EGLBoolean sglTerminate(EGLDisplay dpy) {
    EGLBoolean ok = eglTerminate(dpy);
    host::GetStats().eglTerminates++;
    if (dpy == s_display) {
        s_display = EGL_NO_DISPLAY;
        s_initialised = false;
    }
    return ok;
}

EGLint sglGetError(void) {
    // EGL's own error is read first even when an injected one is returned. Reading clears it, so
    // it can't turn up later as a stale error.
    EGLint real = eglGetError();
    if (s_injectedError != EGL_SUCCESS) {
        EGLint e = s_injectedError;
        s_injectedError = EGL_SUCCESS;
        return e;
    }
    return real;
}

EGLBoolean sglBindAPI(EGLenum api) { return eglBindAPI(api); }

}  // extern "C"

namespace host {

// Reads the current surface and turns it from portrait to the landscape view. It needs a current
// context on the calling thread and returns false without one, leaving rgba untouched.
bool ReadFrame(std::vector<uint8_t>& rgba) {
    if (eglGetCurrentContext() == EGL_NO_CONTEXT) return false;
    std::vector<uint8_t> dev(static_cast<size_t>(kDeviceWidth) * kDeviceHeight * 4);
    glFinish();
    // The index sums below count exactly kDeviceWidth * 4 bytes to a row, so rows must come
    // without padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kDeviceWidth, kDeviceHeight, GL_RGBA, GL_UNSIGNED_BYTE, dev.data());
    rgba.assign(static_cast<size_t>(kViewWidth) * kViewHeight * 4, 0);
    // GL rows run bottom-up; view (X, Y) shows device (479 - Y, X).
    for (int vy = 0; vy < kViewHeight; ++vy) {
        int dx = kDeviceWidth - 1 - vy;
        for (int vx = 0; vx < kViewWidth; ++vx) {
            // For view (10, 20), dx is 479 - 20 = 459 and glRow is 799 - 10 = 789: device row 10
            // from the top, counted from the bottom.
            int glRow = kDeviceHeight - 1 - vx;
            const uint8_t* s = &dev[(static_cast<size_t>(glRow) * kDeviceWidth + dx) * 4];
            uint8_t* d = &rgba[(static_cast<size_t>(vy) * kViewWidth + vx) * 4];
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            // The picture is made opaque whatever alpha the game left in the buffer.
            d[3] = 255;
        }
    }
    // Called after the turn, so it gets the picture in view coordinates.
    ComposeForms(rgba);
    return true;
}

bool EglDisplayHeld() { return s_display != EGL_NO_DISPLAY && s_initialised; }

// Sets up EGL through the same sgl calls as a game, so injected failures and the shared display
// apply here too. Returns true once a context is current.
bool MakeDrawingSurface() {
    // A game run in the same process may have made its own context current and ended EGL since.
    if (eglGetCurrentContext() != EGL_NO_CONTEXT) return true;
    EGLDisplay dpy = sglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (dpy == EGL_NO_DISPLAY || !sglInitialize(dpy, nullptr, nullptr)) return false;
    sglBindAPI(EGL_OPENGL_ES_API);
    // clang-format off
    const EGLint attribs[] = {EGL_RED_SIZE,     5, EGL_GREEN_SIZE,      6, EGL_BLUE_SIZE, 5, EGL_ALPHA_SIZE, 0,
                              EGL_DEPTH_SIZE,   8, EGL_SURFACE_TYPE, EGL_WINDOW_BIT, EGL_RENDERABLE_TYPE,
                              EGL_OPENGL_ES_BIT, EGL_NONE};
    // clang-format on
    EGLConfig config;
    EGLint count = 0;
    // The call succeeds even when nothing matches, and config is then never filled in, so count
    // must be tested as well.
    if (!sglChooseConfig(dpy, attribs, &config, 1, &count) || count < 1) return false;
    EGLSurface surface = sglCreateWindowSurface(dpy, config, 0, nullptr);
    const EGLint ctxAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 1, EGL_NONE};
    EGLContext ctx = sglCreateContext(dpy, config, EGL_NO_CONTEXT, ctxAttribs);
    if (surface == EGL_NO_SURFACE || ctx == EGL_NO_CONTEXT) return false;
    return sglMakeCurrent(dpy, surface, surface, ctx) == EGL_TRUE;
}

// Resets EGL between runs. It calls EGL directly, so the terminate count stays as it was. The
// context is released first because eglTerminate keeps a current one alive, and MakeDrawingSurface
// would then take it for a usable one.
void SglShutdownAll() {
    s_injectedError = EGL_SUCCESS;
    s_initialised = false;
    if (s_display != EGL_NO_DISPLAY) {
        eglMakeCurrent(s_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglTerminate(s_display);
        s_display = EGL_NO_DISPLAY;
        s_surface = EGL_NO_SURFACE;
    }
}

}  // namespace host
