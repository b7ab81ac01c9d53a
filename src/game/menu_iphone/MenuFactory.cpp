#include "game/menu_iphone/MenuFactory.h"
#include <cstdio>
#include "game/Game.h"
#include "game/gamestate/GSMatchPlaying.h"
#include "game/menu_iphone/LanguageMenu.h"
#include "game/menu_iphone/LoadingMenu.h"
#include "game/menu_iphone/Menu.h"
#include "game/menu_iphone/NewMainMenu.h"
#include "game/menu_iphone/PauseMenu.h"
#include "game/menu_iphone/RematchMenu.h"
#include "game/menu_iphone/SelectReplayMenu.h"
#include "game/menu_iphone/StatisticsMenu.h"
#include "game/menu_iphone/TrainingMenu.h"
#include "game/menu_iphone/TrophyDisplayMenu.h"
#include "osp/Log.h"
#include "system/ASprite.h"
#include "system/Graphics.h"

CMenuFactory::CMenuFactory(CGame* game, CM3DDevice2* device) : m_pGame(game), m_pDevice(device) {}

CMenuFactory::~CMenuFactory() {
    for (CMenu*& m : m_pMenus) {
        delete m;
        m = nullptr;
    }
    for (int i = 0; i < SPRITE_SLOTS; ++i)
        if (i != SPRITE_VS) delete m_pSprites[i];
}

ASprite* CMenuFactory::GetMenuSprite(int slot, int) const {
    return slot >= 0 && slot < SPRITE_SLOTS ? m_pSprites[slot] : nullptr;
}

void CMenuFactory::SetMenuSprite(int slot, ASprite* sprite) {
    if (slot < 0 || slot >= SPRITE_SLOTS) return;
    if (slot != SPRITE_VS && m_pSprites[slot] != sprite) delete m_pSprites[slot];
    m_pSprites[slot] = sprite;
}

void CMenuFactory::SetCurrentAnimation(int slot, int a, int b, bool flag) {
    if (ASprite* s = GetMenuSprite(slot)) s->SetCurrentAnimation(a, b, flag);
}

// Not built yet: every menu but the language choice and the few a match calls; the menu work.
CMenu* CMenuFactory::CreateMenu(int id) {
    switch (id) {
        case MENU_NEW_MAIN: return new CNewMainMenu(this);
        case MENU_PAUSE: return new CPauseMenu(this);
        case MENU_TRAINING: return new CTrainingMenu(this);
        case MENU_STATISTICS: return new CStatisticsMenu(this);
        case MENU_TROPHY_DISPLAY: return new CTrophyDisplayMenu(this);
        case MENU_LANGUAGE: return new CLanguageMenu(this);
        case MENU_REMATCH: return new CRematchMenu(this);
        case MENU_SELECT_REPLAY: return new CSelectReplayMenu(this);
        case MENU_LOADING: return new CLoadingMenu(this);
        default: return nullptr;
    }
}

int CMenuFactory::LoadMenus(int) {
    if (m_nLoadCount >= MENU_SLOTS) return 0;
    AppLog("CMenuFactory::LoadMenus-%d", m_nLoadCount);
    CMenu*& slot = m_pMenus[m_nLoadCount];
    if (!slot) slot = CreateMenu(m_nLoadCount);
    // A menu that is not ready is asked again on the next call.
    if (!slot || slot->Load() == 1) m_nLoadCount++;
    return m_nLoadCount < MENU_SLOTS ? 1 : 0;
}

CMenu* CMenuFactory::GetCurrentMenu() const { return m_pMenus[m_nCurrentMenu]; }

void CMenuFactory::UpdateMenu() {
    if (!m_LostNotice.Update(m_pGame))
        if (CMenu* menu = GetCurrentMenu()) menu->Update();
    m_bResumed = 0;
}

void CMenuFactory::PaintMenu() {
    CMenu* menu = GetCurrentMenu();
    CGraphics* g = m_pGame ? m_pGame->GetGraphics() : nullptr;
    if (!menu || !g) return;
    g->SetClip(0, 0, m_pGame->m_nScreenWidth, m_pGame->m_nScreenHeight);
    menu->Paint(g);
    m_LostNotice.Paint(g, m_pGame);
}

void CMenuFactory::ChangeMenu(int menu, int, int) {
    if (m_bLock || menu < 0 || menu >= MENU_SLOTS) return;
    if (CMenu* old = GetCurrentMenu()) old->OnExit();
    m_nPreviousMenu = m_nCurrentMenu;
    m_nCurrentMenu = static_cast<unsigned char>(menu);
    if (CMenu* now = GetCurrentMenu()) now->OnEnter();
}

const short* CMenuFactory::GetReplayTouchList() {
    // The replay bar's ten buttons side by side from x 13 at y 280, as the replay interface draws them
    // (frames 0 to 9 of the replay sprite, a gap of 8 before the camera keys and before exit); the
    // parameter is the command.
    static short s_List[2 + 6 * REPLAY_BUTTONS];
    ASprite* sprite = GetMenuSprite(SPRITE_REPLAY);
    int count = 0, x = 13;
    for (int i = 0; sprite && i < REPLAY_BUTTONS && i < sprite->GetFrameCount(); ++i) {
        if (i == 3 || i == 9) x += 8;
        short* e = s_List + 2 + 6 * count++;
        int w = sprite->GetFrameWidth(i);
        e[0] = static_cast<short>(x);
        e[1] = REPLAY_BUTTONS_Y;
        e[2] = static_cast<short>(w);
        e[3] = static_cast<short>(sprite->GetFrameHeight(i));
        e[4] = 0;
        e[5] = static_cast<short>(i);
        x += w;
    }
    s_List[0] = static_cast<short>(count);
    s_List[1] = 0;
    return s_List;
}

const short* CMenuFactory::GetTipTouchList() {
    // The box the tip is drawn in (190, 23, 100, 60).
    static const short kList[2 + 6] = {1, 0, 190, 23, 100, 60, 8, 0};
    return kList;
}

// Not built yet: the touch layouts of the menus (the language screen, the replay bar, the lesson panel
// and the throw-in tip have one); the menu work.
const short* CMenuFactory::GetTouchList(int list, int) {
    static const short kEmpty[2] = {0, 0};
    if (list == TOUCH_LIST_LANGUAGE) return CLanguageMenu::GetTouchList();
    if (list == TOUCH_LIST_REPLAY) return GetReplayTouchList();
    if (list == TOUCH_LIST_LESSONS) return CGSMatchPlaying::GetLessonTouchList();
    if (list == TOUCH_LIST_IGP) return GetTipTouchList();
    return kEmpty;
}
