// EGL as the platform exports it: the same calls under names that begin with sgl.
// The window surface is the 480 x 800 portrait device screen, drawn off-screen by Mesa and presented
// by the host (window or screenshots).
#pragma once
#include <EGL/egl.h>

extern "C" {
EGLDisplay sglGetDisplay(NativeDisplayType display);
EGLBoolean sglInitialize(EGLDisplay dpy, EGLint* major, EGLint* minor);
EGLBoolean sglChooseConfig(EGLDisplay dpy, const EGLint* attribs, EGLConfig* configs, EGLint size, EGLint* count);
EGLSurface sglCreateWindowSurface(EGLDisplay dpy, EGLConfig config, NativeWindowType window, const EGLint* attribs);
EGLContext sglCreateContext(EGLDisplay dpy, EGLConfig config, EGLContext share, const EGLint* attribs);
EGLBoolean sglMakeCurrent(EGLDisplay dpy, EGLSurface draw, EGLSurface read, EGLContext ctx);
EGLBoolean sglSwapBuffers(EGLDisplay dpy, EGLSurface surface);
EGLBoolean sglDestroyContext(EGLDisplay dpy, EGLContext ctx);
EGLBoolean sglDestroySurface(EGLDisplay dpy, EGLSurface surface);
EGLBoolean sglTerminate(EGLDisplay dpy);
EGLint sglGetError(void);
EGLBoolean sglBindAPI(EGLenum api);
}
