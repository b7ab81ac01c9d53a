/*
 * Composes a player's texture in memory and draws his animated model with it. Load prepares the
 * model and animation, which last until destruction, while Enter and Exit bracket the hair meshes,
 * kits and image of one menu visit. After Enter, BuildPlayerTexture must run for a player before
 * DrawPlayer shows anything, because DrawModel returns without a texture. Step advances the frame
 * counter that WalkTime turns into an animation time, and DrawPlayer passes that time on with a
 * placement scaled by height.
 */
#include "game/menu_iphone/lineup/PlayerPreview.h"
#include <GLES/gl.h>
#include <algorithm>
#include <cstdio>
#include "game/ai/CupAndLeague/_PlayerDataBase.h"
#include "game/menu_iphone/MenuFactory.h"
#include "gles/GLTmatrix.h"
#include "m3d/M3DTexture2.h"
#include "m3d/M3DXAnimationController.h"
#include "m3d/M3DXAnimationSet.h"
#include "m3d/M3DXMesh.h"
#include "m3d/M3DXSkinMesh.h"
#include "osp/Log.h"
#include "system/GraphicsT.h"
#include "system/MemoryStream.h"
#include "system/MutableImage.h"
#include "system/RgbImage.h"

namespace {

const uint16_t kBackground = 0x8410;  // mid grey where no picture covers the texture

// A picture of the packs; null when it is missing or unreadable.
CImage* LoadPicture(const char* name) {
    CMemoryStream s(name);
    CRgbImage* image = s.GetLength() > 0 ? new CRgbImage(s) : nullptr;
    s.Close();
    // A picture that opened but has no area is deleted below and reported as null, so callers have
    // one failure to test.
    if (image && image->GetWidth() > 0 && image->GetHeight() > 0) return image;
    delete image;
    return nullptr;
}

template <typename T>
void Free(T*& p) {
    delete p;
    p = nullptr;
}

}  // namespace

int CPlayerPreview::HeightScale(int h) {
    if (h < 160) return 3248;
    if (h >= 197) return 3831;
    // Linear from 160 to 196 cm in whole numbers: 178 gives 3248 + 10494 / 36 = 3539, and 196
    // gives 3831, meeting the upper limit without a jump.
    return 3248 + (583 * h - 93280) / 36;
}

CPlayerPreview::~CPlayerPreview() {
    // Exit must come before the mesh is deleted, since FreeTexture still calls it to clear the
    // head patch.
    Exit();
    delete m_pReference;
    delete m_pMesh;
    delete m_pAnimController;
}

bool CPlayerPreview::Load(CM3DDevice2* device, const char* animation, const char* model) {
    // Each part is loaded only while its pointer is null, so a repeated call costs little and
    // retries just what failed before.
    if (!m_pReference) m_pReference = LoadPicture("Texture\\Texture_SkinHair1.gtx");
    if (!m_pAnimController) {
        m_pAnimController = new CM3DXAnimationController();
        if (!m_pAnimController->Load(animation, 1) || !m_pAnimController->GetAnimationSet(0)) {
            AppLogException("[PlayerPreview] the animation \"%s\" is missing: the player is not drawn", animation);
            Free(m_pAnimController);
        }
    }
    // The mesh is set up with the controller, so without an animation it is not even tried and
    // Load returns false.
    if (!m_pMesh && m_pAnimController) {
        m_pMesh = new CM3DXSkinMesh();
        if (m_pMesh->Load(model, device, nullptr, 0) != 0 || !m_pMesh->m_pRoot) {
            AppLogException("[PlayerPreview] the model \"%s\" is missing: the player is not drawn", model);
            Free(m_pMesh);
        } else {
            m_pMesh->SetupAnimationControllers(m_pAnimController);
            m_pMesh->SetupPatch("Bip01_Head", 1);
            m_pMesh->SetupPatch_Card("Bip01_R_Hand", 1);
            m_pAnimSet = m_pAnimController->GetAnimationSet(0);
        }
    }
    return m_pMesh != nullptr;
}

void CPlayerPreview::Enter(int team, int kit) {
    // Gives back the previous entry's meshes and pictures first, so entering twice does not leak
    // them.
    Exit();
    for (int h = 0; h < HAIR_MESHES; ++h) {
        char name[32];
        std::snprintf(name, sizeof name, "hair_%d.mesh", h);
        CM3DXMesh* mesh = new CM3DXMesh();
        if (mesh->Load(name, nullptr, static_cast<CM3DTexture2*>(nullptr)) == 0 && mesh->m_nIndexCount > 0)
            m_pHair[h] = mesh;
        else
            delete mesh;
    }
    char name[48];
    // Team numbers start at 0 but file names at 1, and only the lowest bit of kit counts: team 4
    // with kit 1 reads Texture_005_B.gtx.
    std::snprintf(name, sizeof name, "Texture\\Texture_%03d_%c.gtx", team + 1, 'A' + (kit & 1));
    m_pKit = LoadPicture(name);
    std::snprintf(name, sizeof name, "Texture\\Texture_gk_%c.gtx", 'A' + (kit & 1));
    m_pKeeperKit = LoadPicture(name);
    m_Image.assign(TEXTURE_SIZE * TEXTURE_SIZE, kBackground);
    m_nFrameCounter = 0;
}

void CPlayerPreview::Exit() {
    for (CM3DXMesh*& h : m_pHair) Free(h);
    Free(m_pKit);
    Free(m_pKeeperKit);
    FreeTexture();
    m_Image.clear();
    m_Image.shrink_to_fit();
}

void CPlayerPreview::FreeTexture() {
    // This also runs on every texture rebuild, so the head patch is lost there and DrawModel has
    // to set it again.
    if (m_pMesh) m_pMesh->SetupPatchMesh(nullptr, 0);
    Free(m_pTexture);
}

void CPlayerPreview::BuildPlayerTexture(const _PlayerDataBase* r, bool keeper, int shoeStyle) {
    m_Image.assign(TEXTURE_SIZE * TEXTURE_SIZE, kBackground);
    // A null record leaves the image plain grey but keeps the previous texture, as FreeTexture is
    // not reached.
    if (!r) return;
    // The target draws straight into m_Image, 512 bytes a row at 16 bits a pixel, so the vector
    // must not be resized while it is in use.
    CMutableImage target(TEXTURE_SIZE, TEXTURE_SIZE, TEXTURE_SIZE * 2, 16, m_Image.data());
    CGraphics16 g;
    g.SetImage(&target);
    const int refW = m_pReference ? m_pReference->GetWidth() : TEXTURE_SIZE;
    const int refH = m_pReference ? m_pReference->GetHeight() : TEXTURE_SIZE;
    auto draw = [&g](CImage* image, int x, int y, int w, int h) {
        if (!image) return;
        // The region is limited to the picture's own size, so a smaller picture is not read past
        // its edges.
        g.DrawRegion(image, 0, 0, std::min(w, image->GetWidth()), std::min(h, image->GetHeight()), TRANS_NONE, x, y, 0);
    };
    const int hairColour = r->m_nAbilities[9], overlay = r->m_nAbilities[10], style = r->m_nAbilities[11];
    char name[48];
    // Layers go on in order, each over the last: skin sheet, hair overlay, boots, kit. A code out
    // of range or a missing picture just skips its layer.
    if (hairColour < HAIR_COLOURS) {
        std::snprintf(name, sizeof name, "Texture\\Texture_SkinHair%d.gtx", hairColour + 1);
        CImage* sheet = LoadPicture(name);
        draw(sheet, SKIN_X, SKIN_Y, refW, refH);
        delete sheet;
    }
    if (overlay < HAIR_OVERLAYS && style != HAIR_STYLE_BALD) {
        std::snprintf(name, sizeof name, "Texture_SkinHair_%d.gtx", overlay);
        CImage* hair = LoadPicture(name);
        draw(hair, SKIN_X, SKIN_Y, refW, refH);
        delete hair;
    }
    std::snprintf(name, sizeof name, "Texture\\Texture_Shoe%d.gtx",
                  (shoeStyle >= 0 ? shoeStyle : CMenuFactory::GetPlayerShooeStyle(r)) + 1);
    CImage* shoe = LoadPicture(name);
    draw(shoe, SHOE_X, SHOE_Y, TEXTURE_SIZE, TEXTURE_SIZE);
    delete shoe;
    draw(keeper ? m_pKeeperKit : m_pKit, 0, 0, TEXTURE_SIZE, TEXTURE_SIZE);
    g.SetImage(nullptr);
    FreeTexture();
    m_pTexture = new CM3DTexture2(m_Image.data(), TEXTURE_SIZE, TEXTURE_SIZE, "Player.gtx");
}

int CPlayerPreview::WalkTime() const {
    const int period = m_pAnimSet ? m_pAnimSet->GetPeriod() : 0;
    // The product is taken in 64 bits because an int would overflow from frame 2097152. With a
    // period of 3000, frame 4 gives 4096 % 3000 = 1096; a period of 0 gives 0 instead of a
    // division by zero.
    return period > 0 ? static_cast<int>((static_cast<long long>(m_nFrameCounter) * 1024) % period) : 0;
}

void CPlayerPreview::DrawPlayer(const _PlayerDataBase* r) {
    if (!r) return;
    GLTmatrix t, s, ry, rx;
    t.SetTranslate(85197, -81265, -262144);                                                  // (1.3, -1.24, -4.0)
    // The 64-bit constant is needed, as even the smallest factor takes the product past 32 bits.
    // Height 178 gives 224 * 3539 = 792736, about 12.1 in 16.16 fixed point.
    const int scale = static_cast<int>(917504LL * HeightScale(r->m_nAbilities[12]) / 4096);  // 14.0 x a / 4096
    s.SetScale(scale, scale, scale);
    ry.SetRotateY(1920);
    rx.SetRotateX(128);
    DrawModel(r, t * s * (ry * rx), m_pAnimSet, WalkTime());
}

void CPlayerPreview::DrawModel(const _PlayerDataBase* r, const GLTmatrix& m, CM3DXAnimationSet* set, int time) {
    if (!m_pMesh || !m_pTexture || !r) return;
    // Clears the depth left by earlier drawing, so that it cannot hide the player.
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    if (set) set->SetTime(time);
    const int style = r->m_nAbilities[11];
    // Style codes from 4 up are outside the table and leave the patch as it is, like -2.
    const int hair = style < 4 ? m_HairMeshOfStyle[style] : -2;
    if (hair == -1)
        m_pMesh->SetupPatchMesh(nullptr, 0);
    else if (hair >= 0 && hair < HAIR_MESHES)
        m_pMesh->SetupPatchMesh(m_pHair[hair], hair == 1 ? 1 : 0);
    glMatrixMode(GL_MODELVIEW);
    // The push and pop keep the caller's model-view matrix unchanged by the player's placement.
    glPushMatrix();
    glMultMatrixx(m.m);
    m_pMesh->DrawSkin(m_pTexture, nullptr);
    glPopMatrix();
    glCullFace(GL_BACK);
}
