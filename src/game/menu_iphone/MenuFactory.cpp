#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/Menu.h"

CMenuFactory::CMenuFactory(CGame* game, CM3DDevice2* device) : m_pGame(game), m_pDevice(device) {}

CMenuFactory::~CMenuFactory() {
    for (CMenu*& m : m_pMenus) {
        delete m;
        m = nullptr;
    }
}

CMenu* CMenuFactory::GetCurrentMenu() const { return m_pMenus[m_nCurrentMenu]; }

void CMenuFactory::ChangeMenu(int menu, int, int) {
    if (menu < 0 || menu >= MENU_SLOTS) return;
    if (CMenu* old = GetCurrentMenu()) old->OnExit();
    m_nPreviousMenu = m_nCurrentMenu;
    m_nCurrentMenu = static_cast<unsigned char>(menu);
    if (CMenu* now = GetCurrentMenu()) now->OnEnter();
}

const short* CMenuFactory::GetTouchList(int, int) {
    static const short kEmpty[2] = {0, 0};  // a 32-bit count of zero
    return kEmpty;
}
