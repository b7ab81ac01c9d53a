#include "game/menu_iphone/MenuFactory.h"
#include <cstdio>
#include "game/Game.h"
#include "game/menu_iphone/LanguageMenu.h"
#include "game/menu_iphone/Menu.h"
#include "system/Graphics.h"

CMenuFactory::CMenuFactory(CGame* game, CM3DDevice2* device) : m_pGame(game), m_pDevice(device) {}

CMenuFactory::~CMenuFactory() {
    for (CMenu*& m : m_pMenus) {
        delete m;
        m = nullptr;
    }
}

// Not built yet: every menu but the language choice; the menu work.
CMenu* CMenuFactory::CreateMenu(int id) {
    switch (id) {
        case MENU_LANGUAGE: return new CLanguageMenu(this);
        default: return nullptr;
    }
}

int CMenuFactory::LoadMenus(int) {
    if (m_nLoadCount >= MENU_SLOTS) return 0;
    std::printf("CMenuFactory::LoadMenus-%d\n", m_nLoadCount);
    CMenu*& slot = m_pMenus[m_nLoadCount];
    if (!slot) slot = CreateMenu(m_nLoadCount);
    // A menu that is not ready is asked again on the next call.
    if (!slot || slot->Load() == 1) m_nLoadCount++;
    return m_nLoadCount < MENU_SLOTS ? 1 : 0;
}

CMenu* CMenuFactory::GetCurrentMenu() const { return m_pMenus[m_nCurrentMenu]; }

void CMenuFactory::UpdateMenu() {
    if (CMenu* menu = GetCurrentMenu()) menu->Update();
    m_bResumed = 0;
}

void CMenuFactory::PaintMenu() {
    CMenu* menu = GetCurrentMenu();
    CGraphics* g = m_pGame ? m_pGame->GetGraphics() : nullptr;
    if (!menu || !g) return;
    g->SetClip(0, 0, m_pGame->m_nScreenWidth, m_pGame->m_nScreenHeight);
    menu->Paint(g);
}

void CMenuFactory::ChangeMenu(int menu, int, int) {
    if (m_bLock || menu < 0 || menu >= MENU_SLOTS) return;
    if (CMenu* old = GetCurrentMenu()) old->OnExit();
    m_nPreviousMenu = m_nCurrentMenu;
    m_nCurrentMenu = static_cast<unsigned char>(menu);
    if (CMenu* now = GetCurrentMenu()) now->OnEnter();
}

// Not built yet: the touch layouts of the menus (only the language screen has one); the menu work.
const short* CMenuFactory::GetTouchList(int list, int) {
    static const short kEmpty[2] = {0, 0};
    if (list == TOUCH_LIST_LANGUAGE) return CLanguageMenu::GetTouchList();
    return kEmpty;
}
