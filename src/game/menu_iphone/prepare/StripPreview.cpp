/*
 * Composes a team's kit, skin and boots pictures into one 16-bit texture and draws the strip mesh
 * with it. BuildTexture's result belongs to the caller, which passes it to Render and deletes it.
 */
#include "game/menu_iphone/prepare/StripPreview.h"
#include <GLES/gl.h>
#include <cstdio>
#include <vector>
#include "gles/GLTmatrix.h"
#include "m3d/M3DTexture2.h"
#include "m3d/M3DXMesh.h"
#include "system/GraphicsT.h"
#include "system/MemoryStream.h"
#include "system/MutableImage.h"
#include "system/RgbImage.h"

namespace StripPreview {

namespace {

// A picture of the packs drawn at (x, y) of the canvas; nothing when it is missing.
bool Draw(CGraphics16& g, const char* name, int x, int y) {
    CMemoryStream s(name);
    if (s.GetLength() <= 0) return false;
    CRgbImage image(s);
    if (image.GetWidth() == 0 || image.GetHeight() == 0) return false;
    g.DrawRegion(&image, 0, 0, image.GetWidth(), image.GetHeight(), TRANS_NONE, x, y, 0);
    return true;
}

}  // namespace

CM3DTexture2* BuildTexture(int teamId, char kit, const char* name) {
    std::vector<unsigned short> pixels(TEXTURE_SIZE * TEXTURE_SIZE, 0);
    // The canvas draws straight into the vector's memory, in rows of 512 bytes.
    CMutableImage canvas(TEXTURE_SIZE, TEXTURE_SIZE, TEXTURE_SIZE * 2, 16, pixels.data());
    CGraphics16 g;
    g.SetImage(&canvas);
    char file[48];
    // The file names count teams from one: team 4 with kit 'A' reads Texture_005_A.gtx.
    std::snprintf(file, sizeof file, "Texture\\Texture_%03d_%c.gtx", teamId + 1, kit);
    const bool haveKit = Draw(g, file, 0, 0);
    Draw(g, "Texture\\Texture_SkinHair1.gtx", 180, 49);
    Draw(g, "Texture\\Texture_Shoe2.gtx", 180, 0);
    g.SetImage(nullptr);
    return haveKit ? new CM3DTexture2(pixels.data(), TEXTURE_SIZE, TEXTURE_SIZE, name) : nullptr;
}

void Render(CM3DXMesh* mesh, CM3DTexture2* texture, int x, int y, int z, int scale, int angleY) {
    if (!mesh) return;
    glDisable(GL_CULL_FACE);
    glPushMatrix();
    GLTmatrix t, s, r;
    t.SetTranslate(x, y, z);
    s.SetScale(scale, scale, scale);
    r.SetRotateY(angleY);
    // The mesh is turned first, then scaled, then moved, so it spins about its own axis instead of
    // swinging round the scene's origin.
    const GLTmatrix m = t * s * r;
    glMultMatrixx(m.m);
    mesh->DrawDisplayListWithTexture(texture, nullptr);
    glPopMatrix();
}

}  // namespace StripPreview
