/*
 * Creates the menu objects one id at a time, passes each frame's update and paint to the current
 * one, and switches between them. LoadResource fills the shared sprite slots and touch lists,
 * while repeated LoadMenus calls fill the menu slots; ChangeMenu accepts an id only once its slot
 * holds an object. The current and previous ids are the state that ties this together: updating,
 * painting and the choice of music all read them. Sprites stay in their slots until FreeSprite
 * empties them, so a later LoadResource creates only what is absent.
 */
#include "game/menu_iphone/MenuFactory.h"
#include <cstdio>
#include "Wireless/MultiPlayerManager3.h"
#include "game/Game.h"
#include "game/menu_iphone/Menu.h"
#include "game/menu_iphone/MenuFactory_Menus.h"
#include "game/menu_iphone/lineup/FormationPreview.h"
#include "game/menu_iphone/prepare/StartMatchMenu.h"
#include "osp/Log.h"
#include "system/ASprite.h"
#include "system/Graphics.h"
#include "system/Image.h"
#include "system/SoundManager.h"
#include "system/TouchScreen.h"

CMenuFactory::CMenuFactory(CGame* game, CM3DDevice2* device) : m_pGame(game), m_pDevice(device) { ClearPlayerSeq(); }

CMenuFactory::~CMenuFactory() {
    for (CMenu*& m : m_pMenus) {
        delete m;
        m = nullptr;
    }
    for (CImage*& image : m_pFlagImages) {
        delete image;
        image = nullptr;
    }
    delete m_pFormationPreview;
    m_pFormationPreview = nullptr;
    for (int slot = 0; slot < SPRITE_SLOTS; ++slot)
        for (int variant = 0; variant < SPRITE_VARIANTS; ++variant) FreeSprite(slot, variant);
}

// Emptying the slot after the delete makes a second call harmless and marks the sprite as absent
// for LoadResource.
void CMenuFactory::FreeSprite(int slot, int variant) {
    // The match owns its "vs" sprite and takes it back itself.
    if (slot == SPRITE_VS) {
        m_pSprites[slot][variant] = nullptr;
        return;
    }
    delete m_pSprites[slot][variant];
    m_pSprites[slot][variant] = nullptr;
}

void CMenuFactory::ClearPlayerSeq() {
    for (int i = 0; i < SQUAD_ORDER; ++i) m_nOrder[i] = i;
}

// ---- sprites ----

ASprite* CMenuFactory::GetMenuSprite(int slot, int variant) const {
    if (slot < 0 || slot >= SPRITE_SLOTS) return nullptr;
    // A negative variant follows the low bit of the display mode: mode 2 gives variant 0, mode 3
    // gives variant 1.
    if (variant < 0) variant = (m_pGame ? m_pGame->GetCurrentDisplayMode() : 0) & 1;
    ASprite* s = m_pSprites[slot][variant & 1];
    // The trims below run on every fetch, so code that reads m_pSprites directly does not apply
    // them.
    if (!s) return nullptr;
    // The trims keep neighbouring modules of a sheet from bleeding into a scaled region.
    switch (slot) {
        case SPRITE_MENU_BG:
            s->FixSprite(0.5f, 0.5f, 0.5f, 0.5f);
            s->FixSprite(0.5f, 0.5f, 0.5f, 2.0f);
            break;
        case SPRITE_MENU_BG_01:
        case SPRITE_INTERFACE:
        case SPRITE_PAUSE:
        case SPRITE_COMMON:
        case SPRITE_REPLAY: s->FixSprite(0.5f, 0.5f, 0.5f, 0.5f); break;
        default: break;
    }
    return s;
}

// Only the pointer is replaced; a sprite already in the slot is not deleted. The stored one is
// later deleted by FreeSprite, except in the SPRITE_VS slot.
void CMenuFactory::SetMenuSprite(ASprite* sprite, int slot, int variant) {
    if (slot < 0 || slot >= SPRITE_SLOTS) return;
    if (variant < 0) variant = (m_pGame ? m_pGame->GetCurrentDisplayMode() : 0) & 1;
    m_pSprites[slot][variant & 1] = sprite;
}

void CMenuFactory::SetCurrentAnimation(int slot, int anim, int to, bool loop) {
    if (slot < 0 || slot >= SPRITE_SLOTS) return;
    if (ASprite* s = m_pSprites[slot][0]) s->SetCurrentAnimation(anim, to, loop);
}

int CMenuFactory::LoadResource() {
    FreeSprite(SPRITE_PAUSE, 0);
    struct Load {
        int slot;
        const char* name;
    };
    static const Load kSprites[] = {{SPRITE_MENU_BG_01, "MenuBG_01"},    {SPRITE_MENU_BG, "MenuBG"},
                                    {SPRITE_INTERFACE, "Interface"},     {SPRITE_ALPHA_BG, "AlphaBG"},
                                    {SPRITE_COMMON, "Interface_Common"}, {SPRITE_CUPS, "Interface_Cups"},
                                    {SPRITE_LOADING, "Loading"},         {SPRITE_REPLAY, "Interface_Replay"},
                                    {SPRITE_TROPHIES, "Trophies"},       {SPRITE_CAREER, "Interface_Career"}};
    for (const Load& l : kSprites) {
        // A filled slot is kept, so calling this again after FreeResource creates only the sprites
        // that were freed.
        if (m_pSprites[l.slot][0]) continue;
        m_pSprites[l.slot][0] = new ASprite(l.name, 1, false);
        if (l.slot == SPRITE_INTERFACE) m_pSprites[l.slot][0]->SetCurrentAnimation(0, 1, true);
    }
    if (ASprite* bg = m_pSprites[SPRITE_MENU_BG][0]) {
        bg->SetCurrentAnimation(0, 0, true);
        bg->SetCurrentAnimation(1, 1, false);
        bg->SetCurrentAnimation(2, 2, true);
    }
    LoadFlags();
    if (!m_pFormationPreview) m_pFormationPreview = new CFormationPreview(this);
    InitTouch();
    return 1;
}

void CMenuFactory::FreeResource() {
    // A delete empties its slot, so LoadResource takes the sprite again and nothing is deleted twice.
    static const int kFreed[] = {0, 1, 2, 3, SPRITE_MENU_BG_01, 12, SPRITE_TROPHIES, SPRITE_CUPS, SPRITE_CAREER};
    // Only variant 0 goes, so the select frame in variant 1 of slot 18 stays. Slot 3 is SPRITE_VS,
    // whose pointer is merely dropped.
    for (int slot : kFreed) FreeSprite(slot, 0);
}

// ---- the menus ----

int CMenuFactory::LoadMenus(int) {
    // Each call handles one id at most. An id for which CreateMenu gives null counts as done, and
    // a menu that is not ready keeps its object, so it is not created twice.
    if (m_nLoadCount >= MENU_SLOTS) return 0;
    AppLog("CMenuFactory::LoadMenus-%d", m_nLoadCount);
    CMenu*& slot = m_pMenus[m_nLoadCount];
    if (!slot) slot = CreateMenu(m_nLoadCount);
    // A menu that is not ready is asked again on the next call.
    if (!slot || slot->Load() == 1) m_nLoadCount++;
    // The call that finishes id 128 raises the count to 129 and returns 0.
    return m_nLoadCount < MENU_SLOTS ? 1 : 0;
}

CMenu* CMenuFactory::GetCurrentMenu() const { return m_nCurMenu < MENU_SLOTS ? m_pMenus[m_nCurMenu] : nullptr; }

void CMenuFactory::UpdateMenu() {
    // While the notice's Update returns true, the current menu gets no update in that frame.
    if (!m_LostNotice.Update(m_pGame))
        if (CMenu* menu = GetCurrentMenu()) menu->Update();
    // Cleared after the update, so a menu can see the flag during one UpdateMenu call at most.
    m_bResumed = 0;
}

void CMenuFactory::PaintMenu() {
    CMenu* menu = GetCurrentMenu();
    CGraphics* g = m_pGame ? m_pGame->GetGraphics() : nullptr;
    if (!menu || !g) return;
    g->SetClip(0, 0, m_pGame->m_nScreenWidth, m_pGame->m_nScreenHeight);
    menu->Paint(g);
    // Painted last so that the notice lies over the menu.
    m_LostNotice.Paint(g, m_pGame);
}

void CMenuFactory::ChangeMenu(int id, int item, int) {
    if (m_bLock) return;
    // An id without a menu would leave the menus showing nothing: the change is refused instead.
    if (id < 0 || id >= MENU_SLOTS || !m_pMenus[id]) {
        AppLogException("CMenuFactory::ChangeMenu: menu %d does not exist; staying on menu %d", id, m_nCurMenu);
        return;
    }
    // OnExit runs before the ids change, so the old menu still finds itself as the current one.
    if (CMenu* old = GetCurrentMenu()) old->OnExit();
    // Both ids must be set before PlayMusic, which chooses the track from them.
    m_nPrevMenu = m_nCurMenu;
    m_nCurMenu = static_cast<unsigned char>(id);
    CMenu* menu = m_pMenus[id];
    if (id == MENU_PAUSE || id == 21) {
        if (CSoundManager* sound = m_pGame ? m_pGame->GetSoundManager() : nullptr) sound->StopBGM();
    } else if (m_nPurpose != PURPOSE_IN_MATCH || id == MENU_OPTIONS || id == MENU_MP_ONLINE_MAIN) {
        PlayMusic(true);
    }
    menu->m_nClickCount = -1;
    menu->m_nPressed = CMenu::PRESSED_NONE;
    // Coming back from the RSS feed, the menu keeps its own cursor and the item argument is
    // ignored.
    if (m_nPrevMenu != MENU_RSS_FEED) menu->m_nCurItem = item;
    menu->m_pMPManager = CMultiPlayerManager3::GetMultiPlayerManager3();
    menu->ResetCountDown();
    // Back from the line-up or the strategy pages, the teams keep the mentality chosen there.
    if (id == MENU_START_MATCH)
        static_cast<CStartMatchMenu*>(menu)->m_bFreshEntry =
            m_nPrevMenu != MENU_STRATEGY && m_nPrevMenu != MENU_FORMATION && m_nPrevMenu != MENU_STRATEGY_TUNING &&
            m_nPrevMenu != MENU_STRATEGY_TACTICS;
    // OnEnter comes after the common resets, so whatever a menu sets there, such as its current
    // item, is not overwritten by them.
    menu->OnEnter();
    // Drops the touches made on the old screen, which would otherwise still be there for the new
    // menu's first update.
    if (CTouchScreen* touch = m_pGame ? m_pGame->GetTouchScreen() : nullptr) touch->ClearAll();
}

void CMenuFactory::PlayMusic(bool force) {
    if (!GetCurrentMenu()) return;
    switch (m_nCurMenu) {
        case 5:
        case 6:
        case 7:
        case 9:
        case 25:
        case 48: m_nMusicTrack = 3; break;
        case 0:
        case 11: m_nMusicTrack = 2; break;
        case 2:
        case 4:
        case 16:
        case 19:
        case 45:
        case 47:
        case 79:
        case 93: m_nMusicTrack = 1; break;
        case MENU_LOADING:
            // Entered from the main menu, loading goes on with the stored track; from elsewhere
            // the music is left untouched.
            if (m_nPrevMenu != MENU_NEW_MAIN) return;
            break;
        case MENU_MP_GROUP_LIST:
            if (CSoundManager* sound = m_pGame ? m_pGame->GetSoundManager() : nullptr) sound->StopBGM();
            return;
        // Menus not listed keep the last stored track.
        default: break;
    }
    // Only the three menu tracks ever start, forced or not: the stored -1 of a fresh factory is no track.
    (void)force;
    if (m_nMusicTrack < 1 || m_nMusicTrack > 3) return;
    CSoundManager* sound = m_pGame ? m_pGame->GetSoundManager() : nullptr;
    // A track that is already playing is not restarted: going from menu 0 to menu 11, both track
    // 2, leaves the music running, while going on to menu 5 switches to track 3.
    if (sound && sound->GetCurrentMusic() != m_nMusicTrack) {
        sound->StopBGM();
        sound->PlayMusic(static_cast<unsigned>(m_nMusicTrack), true);
    }
}
