/*
 * Counts painted frames to run the start-up sequence: Render draws the logo, then black, and
 * advances m_nRenderFrame, while Update reads that counter to decide when to build the menus, run
 * the video and leave. If Render returns early for want of graphics, the counter stands still and
 * the sequence waits. The state that follows depends on whether the game already has a language.
 */
#include "game/gamestate/GSQuillmar.h"
#include <GLES/gl.h>
#include <cstdio>
#include "Zimal/BVideoPlayer.h"
#include "bada/Kavrin.h"
#include "game/Game.h"
#include "game/menu_iphone/MenuFactory.h"
#include "osp/Log.h"
#include "system/Display.h"
#include "system/Font.h"
#include "system/GLImage.h"
#include "system/GraphicsGL.h"

CGSQuillmar::CGSQuillmar(CGame* game) : CGameState(game) {
    Osp::App::AppFrame* frame = Kavrin::GetpAppFrame();
    m_pVideoPlayer = new BVideoPlayer(Osp::Base::String("/Res/kavrin.avi"), frame ? frame->GetFrame() : nullptr);
}

CGSQuillmar::~CGSQuillmar() {
    delete m_pVideoPlayer;
    delete m_pLogo;
}

int CGSQuillmar::InitiaMatrix() {
    delete m_pLogo;
    m_pLogo = LoadImage("quillmar.gtx");
    return 1;
}

void CGSQuillmar::Render() {
    CGraphics* g = m_pGame->GetGraphics();
    if (!g) return;
    g->EnableBatch(false);
    // The global screen angle is forced to 90 for this paint only and put back after EndDraw2D;
    // the early return above comes before the change.
    int angle = g_screenAngle;
    g_screenAngle = 90;
    g->BeginDraw2D(SCREEN_HEIGHT, SCREEN_WIDTH);
    g->SetClip(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    if (m_nRenderFrame < LOGO_FRAMES) {
        g->m_nColor = 0xFFFFFFFFu;
        g->FillRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
        // The logo is stored portrait; the transpose turns it onto the landscape screen.
        if (m_pLogo) g->DrawRegion(m_pLogo, 0, 0, m_pLogo->GetWidth(), m_pLogo->GetHeight(), TRANS_TRANSPOSE, 0, 0, 0);
    } else {
        // Black behind the video.
        g->m_nColor = 0xFF000000u;
        g->FillRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
        glFlush();
    }
    m_nRenderFrame++;
    g->EndDraw2D(false);
    g_screenAngle = angle;
}

void CGSQuillmar::CreateMenus() {
    if (!m_pGame->GetMenuFactory()) m_pGame->SetMenuFactory(new CMenuFactory(m_pGame, m_pGame->GetM3DDevice2()));
    CMenuFactory* factory = m_pGame->GetMenuFactory();
    factory->LoadResource();
    AppLog("InitFont();");
    m_pGame->InitFont();
    if (m_pGame->GetLanguageIndex() == LANGUAGE_JAPANESE) {
        CFont::LoadFontJP();
        for (int i : {0, 1, 2, 4})
            if (CFont* font = m_pGame->GetFont(i)) font->SetJPFontSize(CFont::s_JPStyle[i]);
    }
    // Every menu object is created in this one frame, while the logo is on screen.
    while (factory->LoadMenus(-1) != 0) {
    }
    factory->UpdateSelectFrameAnimation();
}

void CGSQuillmar::Update() {
    // A video that ends at count 71 only sets the flag; one more Render must bring the count to 72
    // before the state changes.
    if (m_bVideoFinished && m_nRenderFrame > VIDEO_START_FRAME) {
        if (m_pGame->GetLanguageIndex() != -1) {
            m_pGame->SoundInitialize();
            m_pGame->SetGameState(CGameState::GS_SPLASH);
        } else {
            m_pGame->SetGameState(CGameState::GS_LANGUAGE);
        }
        if (CGraphics* g = m_pGame->GetGraphics()) g->m_nColor = 0xFFFFFFFFu;
        return;
    }
    // Waiting for count 1 means the logo has been painted once before the loading holds up the
    // frame.
    if (m_nRenderFrame == 1) CreateMenus();
    if (m_nRenderFrame < VIDEO_START_FRAME) return;
    if (m_pVideoPlayer && m_pVideoPlayer->UpdateVideo() != 0) return;
    delete m_pVideoPlayer;
    // Cleared so that later updates and the destructor do not touch the deleted player.
    m_pVideoPlayer = nullptr;
    m_bVideoFinished = 1;
}
