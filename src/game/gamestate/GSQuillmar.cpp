#include "game/gamestate/GSQuillmar.h"
#include <GLES/gl.h>
#include <cstdio>
#include "Zimal/BVideoPlayer.h"
#include "bada/Kavrin.h"
#include "game/Game.h"
#include "game/menu_iphone/MenuFactory.h"

CGSQuillmar::CGSQuillmar(CGame* game) : CGameState(game) {
    Osp::App::AppFrame* frame = Kavrin::GetpAppFrame();
    m_pVideoPlayer = new BVideoPlayer(Osp::Base::String("/Res/kavrin.avi"), frame ? frame->GetFrame() : nullptr);
}

CGSQuillmar::~CGSQuillmar() {
    delete m_pVideoPlayer;
}

int CGSQuillmar::InitiaMatrix() {
    return 1;
}

void CGSQuillmar::Render() {
    // The first frames show the logo on white; then black while the video plays over the surface.
    if (m_nRenderFrame < LOGO_FRAMES) glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    else glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    m_nRenderFrame++;
}

void CGSQuillmar::CreateMenus() {
    if (!m_pGame->GetMenuFactory()) m_pGame->SetMenuFactory(new CMenuFactory(m_pGame, m_pGame->GetM3DDevice2()));
    CMenuFactory* factory = m_pGame->GetMenuFactory();
    factory->LoadResource();
    std::printf("InitFont();\n");
    m_pGame->InitFont();
    // Every menu object is created in this one frame, while the logo is on screen.
    while (factory->LoadMenus(-1) != 0) {
    }
    factory->UpdateSelectFrameAnimation();
}

void CGSQuillmar::Update() {
    if (m_bVideoFinished && m_nRenderFrame > VIDEO_START_FRAME) {
        if (m_pGame->GetLanguageIndex() != -1) {
            m_pGame->SoundInitialize();
            m_pGame->SetGameState(CGameState::GS_SPLASH);
        } else {
            m_pGame->SetGameState(CGameState::GS_LANGUAGE);
        }
        return;
    }
    if (m_nRenderFrame == 1) CreateMenus();
    if (m_nRenderFrame < VIDEO_START_FRAME) return;
    if (m_pVideoPlayer && m_pVideoPlayer->UpdateVideo() != 0) return;
    delete m_pVideoPlayer;
    m_pVideoPlayer = nullptr;
    m_bVideoFinished = 1;
}
