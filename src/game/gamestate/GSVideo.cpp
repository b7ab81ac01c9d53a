#include "game/gamestate/GSVideo.h"
#include <GLES/gl.h>
#include "game/Game.h"

CGSVideo::~CGSVideo() {}

int CGSVideo::InitiaOthers() {
    return 1;
}

void CGSVideo::Render() {
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void CGSVideo::Update() {
    // The game object adds one more after every update, so the logo lasts about ten frames.
    if (m_nFrameCounter++ > LOGO_FRAMES) m_pGame->SetGameState(CGameState::GS_SPLASH);
}
