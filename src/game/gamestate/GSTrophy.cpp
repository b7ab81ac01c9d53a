/*
 * Runs the trophy menu through the shared menu factory: the constructor selects it, InitiaState
 * loads the resources, and Update and Render forward each frame. Each step looks the factory up
 * anew and is skipped when there is none.
 */
#include "game/gamestate/GSTrophy.h"
#include "game/Game.h"
#include "game/menu_iphone/MenuFactory.h"

CGSTrophy::CGSTrophy(CGame* game) : CGameState(game) {
    if (CMenuFactory* factory = game->GetMenuFactory()) factory->ChangeMenu(CMenuFactory::MENU_TROPHY_DISPLAY, 0, 0);
}

CGSTrophy::~CGSTrophy() {
    if (CMenuFactory* factory = m_pGame->GetMenuFactory()) factory->FreeResource();
}

int CGSTrophy::InitiaState() {
    if (CMenuFactory* factory = m_pGame->GetMenuFactory()) factory->LoadResource();
    return 1;
}

int CGSTrophy::InitiaOthers() {
    m_pGame->m_bFirstMatch = 0;
    return 1;
}

void CGSTrophy::Update() {
    if (CMenuFactory* factory = m_pGame->GetMenuFactory()) factory->UpdateMenu();
}

void CGSTrophy::Render() {
    if (CMenuFactory* factory = m_pGame->GetMenuFactory()) factory->PaintMenu();
}
