/*
 * Shows new achievements one at a time by opening the same menu again for each. OnEnter picks the
 * lowest set bit, GoNext clears it and reopens the menu while bits remain, and GoBack ends the
 * round by leaving for the recorded menu. The pending bits, the return menu and the cheat flag
 * live in the game's achievement object, so they outlast a single popup.
 */
#include "game/menu_iphone/TrophyDisplayMenu.h"
#include <cstdio>
#include "QuillmarLive/QMLive.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/MyAchievement.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/SoundManager.h"
#include "system/StringInGame.h"

namespace {

const int kTitleText = 1957, kPointsText = 1895, kMoreText = 1896;
// Text ids run in step with the achievement number: number 3 has its name at 1900 and its
// description at 1930. Each run has room for 30 entries before the next id in use (1927, then
// 1957).
const int kNameText = 1897, kDescriptionText = 1927;

CMyAchievement* Achievements() {
    CGame* game = GameApp();
    return game ? game->m_pAchievement : nullptr;
}

}  // namespace

bool CTrophyDisplayMenu::ShowNewAchievements(int returnMenu) {
    CGame* game = GameApp();
    CMyAchievement* a = Achievements();
    if (!game || !a || !a->IsNewAchievement() || !a->GetNewAchievementBits()) return false;
    // Must be stored before the trophy state starts, since GoBack reads it to choose the menu.
    a->m_nReturnMenu = returnMenu;
    game->SetGameState(CGameState::GS_TROPHY);
    return true;
}

void CTrophyDisplayMenu::OnEnter() {
    m_nHeld = -1;
    m_nShown = -1;
    CMyAchievement* a = Achievements();
    uint32_t bits = a ? a->GetNewAchievementBits() : 0;
    // Stops at the first set bit: with bits 2 and 4 set it shows 2, and 4 follows once GoNext has
    // cleared 2.
    for (int i = 0; i < ACHIEVEMENT_COUNT && m_nShown < 0; ++i)
        if (bits >> i & 1u) m_nShown = i;
    // Recorded for the online service, which uploads it when the user next logs in.
    if (a && m_nShown >= 0 && !a->m_bCheatView) CQMLive::NotifyTrophy(m_nShown);
}

void CTrophyDisplayMenu::Update() {
    Button ok = GetOkButton();
    if (TouchedButton(&ok, 1, &m_nHeld) == 0) GoNext();
}

void CTrophyDisplayMenu::GoNext() {
    CMyAchievement* a = Achievements();
    if (!a) return;
    if (CGame* game = GameApp()) game->GetSoundManager()->PlaySFX(784, 0);
    // Cleared before the remaining bits are tested, otherwise the same achievement would be picked
    // again.
    a->ResetNewAchievement(m_nShown);
    if (a->GetNewAchievementBits() && m_pFactory) {
        m_pFactory->ChangeMenu(CMenuFactory::MENU_TROPHY_DISPLAY, 0, 0);
        return;
    }
    // Reached when no bits are left, or when there is no factory to open the next popup.
    a->ResetNewAchievement();
    GoBack();
}

void CTrophyDisplayMenu::GoBack() {
    CGame* game = GameApp();
    CMyAchievement* a = Achievements();
    if (!game || !a) return;
    // In the cheat view only the flag is dropped and nothing is saved, just as OnEnter reports
    // nothing to the online service then.
    if (a->m_bCheatView)
        a->m_bCheatView = 0;
    else
        a->Save();
    game->SetGameState(CGameState::GS_MENU);
    if (!m_pFactory) return;
    m_pFactory->m_nPurpose = -1;
    m_pFactory->ChangeMenu(a->m_nReturnMenu, 0, 0);
}

void CTrophyDisplayMenu::Paint(CGraphics* g) {
    CGame* game = GameApp();
    g->BeginDraw2D(320, 480);
    PaintBackground(g, kTitleText, nullptr);
    CFont* font = game ? game->GetFont(2) : nullptr;
    if (font && m_nShown >= 0) {
        font->SetFontColor(CFont::COLOR_KEEP);
        g->m_nColor = 0xFFFFFFFFu;
        font->DrawString(g, kNameText + m_nShown, 240, 84, ANCHOR_HCENTER | ANCHOR_VCENTER);
        char points[64];
        const char* label = StringInGame::GetText(kPointsText);
        std::snprintf(points, sizeof points, "%s: %d", label ? label : "",
                      CMyAchievement::kAchievementPoints[m_nShown]);
        font->DrawString(g, points, 240, 112, ANCHOR_HCENTER | ANCHOR_VCENTER);
        const int anchor = ANCHOR_HCENTER | ANCHOR_TOP;
        if (const char* text = StringInGame::GetText(kDescriptionText + m_nShown)) {
            // Both texts share one font object, so each is laid out with InitPage right before its
            // own DrawPage.
            font->InitPage(text, 260);
            font->DrawPage(g, text, 240, 140, anchor, 0);
        }
        if (const char* text = StringInGame::GetText(kMoreText)) {
            font->InitPage(text, 260);
            font->DrawPage(g, text, 240, 200, anchor, 0);
        }
    }
    PaintButton(g, GetOkButton(), m_nHeld == 0);
    g->EndDraw2D(false);
}
