#include "game/menu_iphone/LoadingMenu.h"
#include <cstdio>
#include <cstring>
#include "Wireless/MPM3State_Loading.h"
#include "Wireless/MultiPlayerManager3.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/ai/CupAndLeague/SaveFileLayout.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/ASprite.h"
#include "system/Display.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/MathKV.h"
#include "system/SoundManager.h"
#include "system/StringInGame.h"
#include "system/Touchpad.h"

namespace {

// The browser's own next button, a region of the screen beside the touch layout's.
const int kNextX = 405, kNextY = 260, kNextW = 70, kNextH = 40;

// Where the labels of a map stand, by place: beside the five pointers (left top, left bottom, right,
// top, bottom), then two more on the right. x, y and the anchor.
struct Place {
    // x is a screen column, but y is counted from the map's top edge, which DrawTipMap adds as y0.
    // So y = -12 with ANCHOR_BOTTOM ends the label 12 pixels above that edge.
    int x, y, anchor;
};
const Place kPlaces[7] = {
    {130, 8, ANCHOR_RIGHT | ANCHOR_VCENTER},  {130, 96, ANCHOR_RIGHT | ANCHOR_VCENTER},
    {348, 107, ANCHOR_LEFT | ANCHOR_VCENTER}, {268, -12, ANCHOR_HCENTER | ANCHOR_BOTTOM},
    {275, 135, ANCHOR_HCENTER | ANCHOR_TOP},  {348, 40, ANCHOR_LEFT | ANCHOR_VCENTER},
    {348, 70, ANCHOR_LEFT | ANCHOR_VCENTER},
};

}  // namespace

// Frees the sprite if the menu is destroyed without OnExit; after OnExit the pointer is null and
// the delete does nothing.
CLoadingMenu::~CLoadingMenu() { delete m_pLoadingSprite; }

// The position in a row is the index into kPlaces, so the order of the texts matters: map 1 puts
// 1724 at left top, 1714 at left bottom, 1728 right, 1718 top and 1726 at the bottom. A map number
// out of range gets row 3, which has no labels.
const int* CLoadingMenu::MapLabels(int map) {
    // clang-format off
    static const int kLabels[MAPS][8] = {
        {1715, 1714, -1},                                // touch control: move and shoot
        {1724, 1714, 1728, 1718, 1726, -1},              // sprint, shoot, through ball, pass, switch
        {1729, 1714, 1742, 1743, 1718, 1730, 1731, -1},  // defending and the special kicks
        {-1},                                            // the picture alone
        {1490, 1714, 1750, -1},                          // one player of the careers
        {1715, 1714, -1},                                // keypad layout, as maps 0 to 2
        {1724, 1714, 1728, 1739, 1726, -1},
        {1729, 1714, 1742, 1743, 1739, 1730, 1731, -1},
        {1733, 1735, 1739, 1740, 1741, -1},
        {1733, 1735, 1739, 1740, 1741, -1},
    };
    // clang-format on
    return kLabels[map >= 0 && map < MAPS ? map : 3];
}

void CLoadingMenu::OnEnter() {
    m_nItemCount = MAPS;
    if (!m_pLoadingSprite) m_pLoadingSprite = new ASprite("Loading", 1, false);
    if (m_pFactory && m_pFactory->m_nPrevMenu == CMenuFactory::MENU_RSS_FEED) return;
    // A session started from the title (--mp-host, --mp-join) loads its match from there too: that
    // is no browsing, and its back button would have left for the title mid-loading.
    const bool sessionLoads = m_pMPManager && m_pMPManager->IsCurrentMPState(MPM3_STATE_LOADING);
    m_bBrowser = m_pFactory && m_pFactory->m_nPrevMenu == CMenuFactory::MENU_NEW_MAIN && !sessionLoads &&
                 (!m_pGame || m_pGame->GetCurrenGameState() != CGameState::GS_MATCH);
    m_bShowBack = m_bShowNext = m_bBrowser;
    m_nNextLabel = 2;
    m_nCurItem = 0;
    m_nProgress = 0;
    // Only shown: drawn apart from the match's numbers, so a match plays the same with any tip.
    m_nTipText = MathKV::ScreenRandom(FIRST_TIP, LAST_TIP);
    const CTournament* store = CTournament::GetTournament();
    const bool touch = store && store->GetSetting(SaveFileLayout::SETTING_TOUCH_MODE) != 0;
    m_nTipMap = touch ? MathKV::ScreenRandom(0, 4) : MathKV::ScreenRandom(5, 9);
    if (m_pCommonSprite) {
        m_pCommonSprite->SetCurrentAnimation(9, 25, true);
        m_pCommonSprite->SetCurrentAnimation(10, 26, true);
    }
}

void CLoadingMenu::OnExit() {
    // The browser leaves the volumes alone.
    if (m_pGame && m_pGame->GetCurrenGameState() == CGameState::GS_MATCH) {
        m_pGame->GetSoundManager()->SetMusicVolume(static_cast<unsigned>(musicVol), -1);
        m_pGame->GetSoundManager()->SetSfxVolume(static_cast<unsigned>(sfxVol));
    }
    delete m_pLoadingSprite;
    // Null makes the next OnEnter build a new sprite and keeps the destructor from deleting this
    // one twice.
    m_pLoadingSprite = nullptr;
}

void CLoadingMenu::UpdateTouchpad() {
    // A match loading takes no touch.
    if (!m_bBrowser) return;
    CMenu::UpdateTouchpad();
    CTouchpad* tp = m_pGame ? m_pGame->GetTouchpad() : nullptr;
    // The right and bottom edges are excluded, so x runs from 405 to 474 and y from 260 to 299. If
    // the base call has just started a click effect, m_nClickCount is no longer negative and this
    // region stays out, so one touch does not turn two maps.
    if (tp && tp->IsUp() && m_nClickCount < 0 && tp->m_nX >= kNextX && tp->m_nX < kNextX + kNextW &&
        tp->m_nY >= kNextY && tp->m_nY < kNextY + kNextH)
        GoNext();
}

void CLoadingMenu::GoNext() {
    if (!m_bShowNext) return;
    // Wraps from map 9 back to map 0.
    m_nCurItem = (m_nCurItem + 1) % MAPS;
    m_nNextLabel = 2;
}

void CLoadingMenu::GoBack() {
    if (m_bShowBack && m_pFactory) m_pFactory->ChangeMenu(CMenuFactory::MENU_NEW_MAIN, 0, 0);
}

void CLoadingMenu::DrawBG(CGraphics* g) {
    CMenu::DrawBG(g);
    if (!m_bBrowser && m_pLoadingSprite) m_pLoadingSprite->PaintFrame(g, 2, 0, 0, 0, 0, 0);
}

void CLoadingMenu::DrawTitle(CGraphics* g) {
    if (m_bBrowser) CMenu::DrawTitle(g, TEXT_BROWSER);
}

void CLoadingMenu::DrawItems(CGraphics* g) {
    // A session's match starts on both devices together: until every one has loaded, only the wait.
    const CMPM3State_Loading* session = m_pMPManager ? m_pMPManager->GetStateAs<CMPM3State_Loading>() : nullptr;
    if (session && !session->HadAllPlayerConfirmed()) {
        DrawWaiting(g, true);
        return;
    }
    const int w = ScreenWidth();
    if (!m_bBrowser) {
        int pieces = m_nProgress * PROGRESS_PIECES / PROGRESS_FULL;
        if (pieces > PROGRESS_PIECES - 1) pieces = PROGRESS_PIECES - 1;
        ASprite* bg = Sprite(CMenuFactory::SPRITE_MENU_BG);
        const int x0 = (w - 276) / 2;
        for (int i = 0; bg && i <= pieces; ++i) bg->PaintFrame(g, 3 + i, x0 + bg->GetFrameWidth(3) * i, 220, 0, 0, 0);
        char line[64];
        const int dots = (m_nProgress / 7) % 4;
        std::snprintf(line, sizeof line, "%s%.*s", StringInGame::GetText(TEXT_LOADING), dots, "...");
        if (m_pGame && m_pGame->GetLanguageIndex() == CFont::LANGUAGE_JAPANESE) {
            if (CGlobal* global = GetGlobal()) {
                const char* l = reinterpret_cast<const char*>(global->FormatMultiLanguageStr(dots == 0   ? "%s"
                                                                                             : dots == 1 ? "%s."
                                                                                             : dots == 2 ? "%s.."
                                                                                                         : "%s...",
                                                                                             TEXT_LOADING));
                Text(g, 2, 0, 0xFFFFFFFFu, l, 200, 265, ANCHOR_LEFT | ANCHOR_TOP);
            }
        } else {
            Text(g, 2, 0, 0xFFFFFFFFu, line, 200, 265, ANCHOR_LEFT | ANCHOR_TOP);
        }
    }
    if (m_bBrowser || m_nProgress < 121) {
        DrawTipMap(g, m_bBrowser ? m_nCurItem : m_nTipMap, m_bBrowser ? 100 : 65);
    } else {
        Frame(g, CMenuFactory::SPRITE_INTERFACE, 64, 87, 60);
        Page(g, 0, 0, 0xFFFFFFFFu, StringInGame::GetText(m_nTipText), 280, 100, 130, ANCHOR_LEFT | ANCHOR_TOP);
    }
    if (m_bBrowser) {
        char count[16];
        std::snprintf(count, sizeof count, "%d/%d", m_nCurItem + 1, MAPS);
        Text(g, 4, 0, 0xFFFFFFFFu, count, 400, 40, ANCHOR_HCENTER | ANCHOR_VCENTER);
        if (m_pCommonSprite) {
            m_pCommonSprite->PaintAndUpdateCurrentAnimation(g, 9, 350, 25, 0, 0, 0);
            m_pCommonSprite->PaintAndUpdateCurrentAnimation(g, 10, 425, 25, 0, 0, 0);
        }
    }
}

void CLoadingMenu::DrawTipMap(CGraphics* g, int map, int y0) {
    if (m_pLoadingSprite) m_pLoadingSprite->PaintFrame(g, map < 5 ? 0 : 1, 142, y0, 0, 0, 0);
    const int lines[5][4] = {
        {134, 8, 145, 8}, {134, 96, 176, 96}, {324, 107, 344, 107}, {268, -3, 268, 58}, {275, 116, 275, 131}};
    for (int i = 0; i < 5; ++i) {
        if (i == 4 && (map == 3 || map == 8)) continue;
        // Two pixels wide: the line and its neighbour below or to the right.
        const bool flat = lines[i][1] == lines[i][3];
        for (int d = 0; d < 2; ++d) {
            g->m_nColor = 0xFFFF6600u;
            g->DrawLine(lines[i][0] + (flat ? 0 : d), y0 + lines[i][1] + (flat ? d : 0), lines[i][2] + (flat ? 0 : d),
                        y0 + lines[i][3] + (flat ? d : 0));
        }
    }
    const int* labels = MapLabels(map);
    // Stops at the -1 or at the row's eight entries; the drawing loop also stops at seven, the
    // size of kPlaces.
    int count = 0;
    while (count < 8 && labels[count] >= 0) ++count;
    CFont* font = Font(1);
    for (int i = 0; i < count && i < 7 && font; ++i) {
        const char* text = StringInGame::GetText(labels[i]);
        // Must come before GetStringWidth, which takes no text and reports the string measured
        // last.
        font->UpdateStringSize(labels[i]);
        const int tw = font->GetStringWidth(), th = 16;
        const Place& p = kPlaces[i];
        // The anchor is worked out by hand because the plate needs the label's top-left corner.
        // For place 0 with y0 = 65 and a text 50 wide, bx = 130 - 50 = 80 and by = 65 + 8 - 8 =
        // 65, so the plate starts at 76, 64 and measures 58 by 18.
        int bx = p.anchor & ANCHOR_RIGHT ? p.x - tw : p.anchor & ANCHOR_HCENTER ? p.x - tw / 2 : p.x;
        int by = p.anchor & ANCHOR_BOTTOM ? y0 + p.y - th : p.anchor & ANCHOR_VCENTER ? y0 + p.y - th / 2 : y0 + p.y;
        // A light plate, so the dark label stands out on the stadium.
        CMenuFactory::FillRoundRect(g, bx - 4, by - 1, tw + 8, th + 2, 0xE6F6EED8u);
        Text(g, 1, CFont::COLOR_KEEP, 0xFF014F04u, text, bx, by + 1, ANCHOR_LEFT | ANCHOR_TOP);
    }
}
