#include "game/gamestate/GSStadium.h"
#include <GLES/gl.h>
#include "system/ASprite.h"
#include "system/IndexedImage.h"
#include "system/MemoryStream.h"

CGSStadium::~CGSStadium() {
    delete m_pSprite;
    delete m_pBackground;
}

int CGSStadium::InitiaTexture() {
    m_TextureManager.AddTextureToManager("STADIUM\\Stadium_01A.gtx");
    m_TextureManager.AddTextureToManager("STADIUM\\Stadium_01B.gtx");
    m_TextureManager.AddTextureToManager("PShadow0.gtx");
    m_TextureManager.AddTextureToManager("PShadow1.gtx");
    m_TextureManager.LoadTextureManager();
    delete m_pSprite;
    m_pSprite = new ASprite("menu_select", 1, false);
    if (m_pSprite->GetFrameCount() > 0) {
        m_pSprite->SetCurrentAnimation(0, 0, true);
    } else {
        delete m_pSprite;
        m_pSprite = nullptr;
    }
    delete m_pBackground;
    CMemoryStream stream("menu_bg.gtx");
    m_pBackground = stream.GetLength() > 0 ? new CIndexedImage(stream) : nullptr;
    return 1;
}

// Not built yet: the pitch and stadium under the preview camera (the blue backdrop until then); the
// match-scene work.
void CGSStadium::Render() {
    glClearColor(0.0f, 0.0f, 1.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}
