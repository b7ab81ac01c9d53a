/*
 * Scrolls a column of numbered texts through a clipped box. UpdateTouchpad moves the position,
 * held as a first line plus a pixel offset, and DrawItems walks down the box asking LineText which
 * text belongs on each line. Both must agree on the range of texts, which is 21 shorter outside
 * Japanese.
 */
#include "game/menu_iphone/front/AboutMenu.h"
#include <cstdio>
#include "game/Game.h"
#include "game/Global.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/StringInGame.h"
#include "system/Touchpad.h"

namespace {

const CAboutMenu::Box kBoxes[4] = {{130, 42, 230, 218}, {10, 30, 160, 160}, {10, 30, 160, 160}, {10, 30, 160, 160}};
const int kJapanese = 5;

}  // namespace

CAboutMenu::CAboutMenu(CMenuFactory* factory) : CMenu(factory) {
    m_bShowNext = 1;
    m_bShowBack = 0;
}

CAboutMenu::Box CAboutMenu::TextBox() const { return kBoxes[GetOrientation()]; }

void CAboutMenu::OnEnter() {
    // Returning from the feed menu resumes the credits where they stood.
    if (m_pFactory && m_pFactory->m_nPrevMenu == CMenuFactory::MENU_RSS_FEED) return;
    // The text starts below the box.
    m_nFirstLine = -(TextBox().h / LINE_HEIGHT) - 1;
    m_nScroll = 0;
}

void CAboutMenu::UpdateTouchpad() {
    CMenu::UpdateTouchpad();
    CTouchpad* tp = m_pGame ? m_pGame->GetTouchpad() : nullptr;
    if (tp && tp->m_bDown) {
        // A finger moving up gives a positive step, so the text rises with it; a finger held still
        // stops the scrolling.
        if (tp->IsMoving()) m_nScroll += tp->m_nPrevY - tp->m_nY;
    } else {
        m_nScroll += 1;
    }
    // Whole lines move into m_nFirstLine and the offset restarts at 0: a drag that brings it to 40
    // advances two lines.
    if (m_nScroll < -LINE_HEIGHT || m_nScroll > LINE_HEIGHT) {
        m_nFirstLine += m_nScroll / LINE_HEIGHT;
        m_nScroll = 0;
    }
    const bool japanese = m_pGame && m_pGame->GetLanguageIndex() == kJapanese;
    const int last = m_nLastText - FIRST_TEXT - (japanese ? 0 : SKIPPED_TEXTS);
    if (m_nFirstLine < -16 || m_nFirstLine > last) m_nFirstLine = -16;
}

void CAboutMenu::GoNext() {
    if (m_pFactory) m_pFactory->ChangeMenu(CMenuFactory::MENU_NEW_MAIN, 0, 0);
}

int CAboutMenu::LineText(int n) const {
    const bool japanese = m_pGame && m_pGame->GetLanguageIndex() == kJapanese;
    int t = m_nFirstLine + n + FIRST_TEXT;
    if (t < FIRST_TEXT || t > (japanese ? LAST_TEXT : LAST_TEXT - SKIPPED_TEXTS)) return -1;
    // Outside Japanese the texts 420 to 440 are not credits.
    if (!japanese && t > 419) t += SKIPPED_TEXTS;
    return t;
}

void CAboutMenu::DrawBG(CGraphics* g) {
    CMenu::DrawBG(g);
    Frame(g, CMenuFactory::SPRITE_COMMON, 86, 70, 40);
}

void CAboutMenu::DrawTitle(CGraphics* g) { CMenu::DrawTitle(g, 1633); }

void CAboutMenu::DrawItems(CGraphics* g) {
    const Box b = TextBox();
    const bool japanese = m_pGame && m_pGame->GetLanguageIndex() == kJapanese;
    g->SetClip(20, b.y + 5, 440, b.h - 20);
    for (int n = 0;; ++n) {
        // Starts 40 pixels above the box, so lines that are partly scrolled out are still drawn
        // and the clip cuts them.
        int y = b.y - 40 + LINE_HEIGHT * n - m_nScroll;
        if (y > b.y + b.h) break;
        const int t = LineText(n);
        // Lines ahead of the first text have none, yet later ones may, so the loop goes on until y
        // passes the box.
        if (t < 0) continue;
        if (!japanese && m_pGame && m_pGame->GetLanguageIndex() == 0 && t >= 441) y += LINE_HEIGHT;
        // Declared outside the branch below because text may still point into it when Page draws.
        char version[16];
        const char* text = StringInGame::GetText(t);
        if (t == VERSION_TEXT) {
            std::snprintf(version, sizeof version, "V 1.1.3");
            text = version;
            if (japanese)
                if (CGlobal* global = GetGlobal())
                    text = reinterpret_cast<const char*>(global->FormatMultiLanguageStr("V %c.%c.%c", '0', '0', '4'));
        }
        // A credit line left blank is a gap between the groups (Japanese texts are 16-bit).
        if (!text || (!text[0] && (!japanese || !text[1]))) continue;
        Page(g, 1, CFont::COLOR_KEEP, 0xFF005000u, text, b.w + 50, b.x + b.w / 2 + 1, y, ANCHOR_HCENTER | ANCHOR_TOP);
    }
    g->ResetClip();
}
