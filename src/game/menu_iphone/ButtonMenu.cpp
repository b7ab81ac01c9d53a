/*
 * Gives screens with their own buttons a shared hit test and shared painting. The helpers keep no
 * state: touch, screen size and fonts are fetched from the game object on each call, and the
 * screen passes in its buttons and which one is selected.
 */
#include "game/menu_iphone/ButtonMenu.h"
#include "game/Game.h"
#include "game/Global.h"
#include "system/Display.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/Touchpad.h"

int CButtonMenu::TouchedButton(const Button* buttons, int count, int* held) {
    CGame* game = GameApp();
    CTouchpad* tp = game ? game->GetTouchpad() : nullptr;
    if (held) *held = -1;
    if (!tp) return -1;
    bool down = tp->m_bDown != 0;
    // A lifted finger is where it last was.
    int x = down ? tp->m_nX : tp->m_nPrevX, y = down ? tp->m_nY : tp->m_nPrevY;
    int hit = -1;
    for (int i = 0; i < count; ++i) {
        const Button& b = buttons[i];
        // Right and bottom edges are outside: x = 10 with w = 20 covers 10 to 29. Where boxes
        // overlap, the later button wins.
        if (x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h) hit = i;
    }
    // A finger that is down only reports the held button; the choice is returned on release, so
    // sliding off a button first cancels it.
    if (down) {
        if (held) *held = hit;
        return -1;
    }
    return tp->IsUp() ? hit : -1;
}

void CButtonMenu::PaintBackground(CGraphics* g, int title, const char* words) {
    CGame* game = GameApp();
    int w = game ? game->m_nScreenWidth : SCREEN_WIDTH, h = game ? game->m_nScreenHeight : SCREEN_HEIGHT;
    g->m_nColor = 0xFF0B2A4Au;
    g->FillRect(0, 0, w, h);
    g->m_nColor = 0xFFFD8403u;
    g->FillRect(0, 24, w, 36);
    CFont* font = game ? game->GetFont(3) : nullptr;
    if (!font) return;
    font->SetFontColor(CFont::COLOR_KEEP);
    g->m_nColor = 0xFFFFFFFFu;
    // Text number 0 counts as a real text; only a negative number falls back to the words, and
    // null words leave the band empty.
    if (title >= 0)
        font->DrawString(g, title, w / 2, 42, ANCHOR_HCENTER | ANCHOR_VCENTER);
    else if (words)
        font->DrawString(g, words, w / 2, 42, ANCHOR_HCENTER | ANCHOR_VCENTER);
}

void CButtonMenu::PaintButton(CGraphics* g, const Button& b, bool selected) {
    g->m_nColor = 0xFF000000u;
    g->FillRoundRect(b.x + 2, b.y + 3, b.w, b.h);
    g->m_nColor = selected ? 0xFFFFD35Au : 0xFFE8EEF4u;
    g->FillRoundRect(b.x, b.y, b.w, b.h);
    CGame* game = GameApp();
    CFont* font = game ? game->GetFont(2) : nullptr;
    // Without a font the button still shows, just without its label.
    if (!font) return;
    font->SetFontColor(CFont::COLOR_KEEP);
    g->m_nColor = 0xFF0B2A4Au;
    int cx = b.x + b.w / 2, cy = b.y + b.h / 2;
    if (b.text >= 0)
        font->DrawString(g, b.text, cx, cy, ANCHOR_HCENTER | ANCHOR_VCENTER);
    else if (b.words)
        font->DrawString(g, b.words, cx, cy, ANCHOR_HCENTER | ANCHOR_VCENTER);
}
