/*
 * Selects the sound menu in the shared menu factory on initialisation, then hands it each update
 * and paint; without a factory nothing happens.
 */
#include "game/gamestate/GSSound.h"
#include "game/Game.h"
#include "game/menu_iphone/MenuFactory.h"

int CGSSound::InitiaOthers() {
    if (CMenuFactory* factory = m_pGame->GetMenuFactory()) factory->ChangeMenu(CMenuFactory::MENU_SOUND, 0, 0);
    return 1;
}

void CGSSound::Update() {
    if (CMenuFactory* factory = m_pGame->GetMenuFactory()) factory->UpdateMenu();
}

void CGSSound::Render() {
    if (CMenuFactory* factory = m_pGame->GetMenuFactory()) factory->PaintMenu();
}
