#include "game/gamestate/GSMatchPlaying.h"
#include <GLES/gl.h>
#include "game/Game.h"
#include "game/ai/AIManager.h"
#include "m3d/M3DDevice2.h"

CGSMatchPlaying::CGSMatchPlaying(CGame* game) : CGameState(game) {
    CAIManager* ai = game->GetAIManager();
    CM3DDevice2* renderer = game->GetM3DDevice2();
    if (ai && ai->GetDevice() && renderer) renderer->SetMatchStadium(ai->GetDevice()->m_NewMatchInfo.nStadium);
}

CGSMatchPlaying::~CGSMatchPlaying() {
    if (CM3DDevice2* renderer = m_pGame->GetM3DDevice2()) renderer->SetMatchStadium(-1);
}

// Not built yet: the match drawn (the clear colour until then); the match-screen work.
void CGSMatchPlaying::Render() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }
