/*
 * Sets the OpenGL state for 3D drawing and opens and closes a pass. Init establishes the fixed
 * state with depth testing off; BeginRender resets the model-view matrix, lets the current camera
 * apply itself and turns on texturing and depth testing. SetCamera therefore has to come before
 * BeginRender.
 */
#include "gles/GlRenderer.h"
#include <GLES/gl.h>
#include "gles/GL3DCamera.h"
#include "system/Display.h"

int GlRenderer::Init(CGame*, CMutableImage*) {
    glShadeModel(GL_SMOOTH);
    glDisable(GL_DEPTH_TEST);
    BackFaceCulling(true);
    PerspectiveCorrection(true);
    // glViewport takes the width first, so DEVICE_HEIGHT is the horizontal extent here.
    glViewport(0, 0, DEVICE_HEIGHT, DEVICE_WIDTH);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    return 1;
}

// The cast picks the CGame overload; a bare nullptr would be ambiguous.
int GlRenderer::Init(CQMLive*, CMutableImage* image) { return Init(static_cast<CGame*>(nullptr), image); }

int GlRenderer::InvertAspect(CGame* game, CMutableImage* image) {
    Free();
    return Init(game, image);
}

int GlRenderer::InvertAspect(CQMLive* live, CMutableImage* image) {
    Free();
    return Init(live, image);
}

void GlRenderer::BackFaceCulling(bool on) {
    if (on)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
}

void GlRenderer::PerspectiveCorrection(bool on) { glHint(GL_PERSPECTIVE_CORRECTION_HINT, on ? GL_NICEST : GL_FASTEST); }

void GlRenderer::BeginRender() {
    glMatrixMode(GL_MODELVIEW);
    // Without a camera this identity stays in force, so the scene is drawn in eye coordinates.
    glLoadIdentity();
    if (m_pCamera) m_pCamera->ApplyTransform();
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
}

void GlRenderer::EndRender() { glFlush(); }
