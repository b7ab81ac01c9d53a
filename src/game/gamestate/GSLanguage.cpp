/*
 * Opens the language menu and marks the state running straight away, then passes each update and
 * each drawing to the menu factory, if there is one.
 */
#include "game/gamestate/GSLanguage.h"
#include "game/Game.h"
#include "game/menu_iphone/MenuFactory.h"

int CGSLanguage::Initialize() {
    if (CMenuFactory* factory = m_pGame->GetMenuFactory()) factory->ChangeMenu(CMenuFactory::MENU_LANGUAGE, 0, 0);
    m_nRunState = RS_RUNNING;
    return 1;
}

void CGSLanguage::Update() {
    if (CMenuFactory* factory = m_pGame->GetMenuFactory()) factory->UpdateMenu();
}

void CGSLanguage::Render() {
    if (CMenuFactory* factory = m_pGame->GetMenuFactory()) factory->PaintMenu();
}
