#include "game/gamestate/GSMenu.h"
#include <GLES/gl.h>
#include "Online/OnlineState.h"
#include "game/Game.h"
#include "game/menu_iphone/MenuFactory.h"

CGSMenu::CGSMenu(CGame* game) : CGameState(game) {
    // The game object creates the state before it records the switch: this is the state being left.
    signed char leaving = game->GetCurrenGameState();
    CMenuFactory* factory = game->GetMenuFactory();
    if (factory && leaving != GS_MATCH && leaving != GS_TROPHY) {
        bool rematchOffer = game->m_pMultiPlayerManager && factory->m_nPrevMenu == CMenuFactory::MENU_REMATCH;
        // The launch may ask for another first menu, once.
        const int first = game->m_nStartMenu >= 0 ? game->m_nStartMenu : CMenuFactory::MENU_NEW_MAIN;
        game->m_nStartMenu = -1;
        if (!rematchOffer) {
            factory->ChangeMenu(first, 0, 0);
            if (factory->m_nCurMenu != first) factory->ChangeMenu(CMenuFactory::MENU_NEW_MAIN, 0, 0);
        }
    }
    if (COnlineState::m_nMatchState == 5) game->EnterQuillmarLiveLogin();
    if (game->m_nMPLaunch != CGame::MP_LAUNCH_NONE) game->StartMPLaunch();
}

int CGSMenu::InitiaOthers() {
    m_pGame->m_bFirstMatch = 0;
    return 1;
}

void CGSMenu::Update() {
    if (CMenuFactory* factory = m_pGame->GetMenuFactory()) factory->UpdateMenu();
}

void CGSMenu::Render() {
    // Menus paint over the whole screen; the clear covers ids that have no menu yet.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (CMenuFactory* factory = m_pGame->GetMenuFactory()) factory->PaintMenu();
}
