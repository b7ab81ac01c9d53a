/*
 * Lets the player pick a language by touch and applies it to the whole game. OnEnter loads
 * language 0 and the Japanese font so that the list can be drawn before any choice exists. Update
 * turns the touch into an item and, on release, calls Choose, which stores the language, reloads
 * the texts, settles the fonts, starts the sound and requests the splash. Paint only reads
 * m_nItem, which Update keeps on the button under the finger.
 */
#include "game/menu_iphone/LanguageMenu.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/Display.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/SoundManager.h"
#include "system/StringInGame.h"
#include "system/Touchpad.h"

void CLanguageMenu::ItemPosition(int item, int& x, int& y) {
    // Items fill columns of three, each column 174 further right and 20 lower than the one before.
    // Item 4 is column 1, row 1: x = 50 + 174 = 224, y = 80 + 40 + 20 = 140.
    x = 50 + 174 * (item / 3);
    y = 80 + 40 * (item % 3) + 20 * (item / 3);
}

void CLanguageMenu::OnEnter() {
    m_nItem = -1;
    m_nItemCount = ITEM_COUNT;
    CGame* game = GameApp();
    if (CGlobal* global = GetGlobal()) global->InitMUILanguageStr();
    if (game) game->SetLanguageIndex(0);
    StringInGame::Load(0);
    CFont::LoadFontJP();
}

void CLanguageMenu::Update() {
    CGame* game = GameApp();
    CTouchpad* tp = game ? game->GetTouchpad() : nullptr;
    if (!tp) return;
    _TouchPoint p = {tp->m_nX, tp->m_nY};
    int hit = -1;
    // The buttons of touch list 128.
    const short* list = game->GetTouchList(0);
    // The first short is the entry count, read as unsigned; a missing list counts as empty, so
    // nothing can be hit.
    const int count = list ? static_cast<unsigned short>(list[0]) : 0;
    for (int i = 0; i < count && i < CMenuFactory::TOUCH_REGIONS; ++i) {
        // Entries are six shorts long and follow a two-short header, so entry 2 starts at offset
        // 14. The first four shorts are the box and the sixth is the item number.
        const short* e = list + 2 + 6 * i;
        _TouchRect r = {e[0], e[1], e[2], e[3]};
        if (r.Contain(p)) hit = e[5];
    }
    // The button under the finger is shown selected; lifting the finger on it chooses.
    if (tp->m_bDown)
        m_nItem = hit;
    else if (tp->IsUp() && hit >= 0)
        Choose(hit);
}

void CLanguageMenu::Choose(int item) {
    CGame* game = GameApp();
    // The item number comes from the touch data, so it is checked against the language count
    // before use.
    if (!game || item < 0 || item >= StringInGame::LANGUAGE_COUNT) return;
    game->SetLanguageIndex(item);
    // Without a tournament object the language still applies to this run, but is not saved here.
    if (CTournament* t = game->GetTournament()) {
        t->SetLanguage(static_cast<char>(item));
        t->SaveSetting();
    }
    StringInGame::Load(item);
    // The Japanese font was loaded on entry for the list, so other languages release it here.
    if (item != StringInGame::LANGUAGE_JAPANESE) {
        CFont::FreeFontAR();
        CFont::FreeFontJP();
    } else {
        // Japanese keeps the glyphs loaded on entry; laying out one text settles the fonts.
        for (int i = 0; i < 3; ++i)
            if (CFont* font = game->GetFont(i)) font->UpdateStringSize(0);
    }
    // The intro state skips SoundInitialize when no language is known, so it is called here, ahead
    // of setting the volume.
    game->SoundInitialize();
    game->GetSoundManager()->SetVolume(2 * CSoundManager::VOLUME_STEP);
    game->SetGameState(CGameState::GS_SPLASH);
}

void CLanguageMenu::Paint(CGraphics* g) {
    CGame* game = GameApp();
    int w = game ? game->m_nScreenWidth : SCREEN_WIDTH, h = game ? game->m_nScreenHeight : SCREEN_HEIGHT;
    g->BeginDraw2D(SCREEN_HEIGHT, SCREEN_WIDTH);
    g->SetClip(0, 0, w, h);
    g->m_nColor = 0xFF0B2A4Au;
    g->FillRect(0, 0, w, h);
    g->m_nColor = 0xFFFD8403u;  // the title band
    g->FillRect(0, 24, w, 36);
    for (int i = 0; i < m_nItemCount; ++i) {
        int x, y;
        ItemPosition(i, x, y);
        bool selected = i == m_nItem;
        g->m_nColor = 0xFF000000u;
        g->FillRoundRect(x + 2, y + 3, BUTTON_W, BUTTON_H);  // shadow
        g->m_nColor = selected ? 0xFFFFD35Au : 0xFFE8EEF4u;
        // A selected button grows by 2 on each side around the same centre; its shadow keeps the
        // normal size.
        int grow = selected ? 2 : 0;
        g->FillRoundRect(x - grow, y - grow, BUTTON_W + 2 * grow, BUTTON_H + 2 * grow);
        g->m_nColor = 0xFFFD8403u;  // the button's round mark
        g->FillRoundRect(x + 8, y + 8, BUTTON_H - 16, BUTTON_H - 16);
        if (CFont* font = game ? game->GetFont(2) : nullptr) {
            font->SetPalette(4);
            font->SetFontColor(CFont::COLOR_KEEP);
            g->m_nColor = 0xFFFD8403u;
            // Japanese names itself in its own glyphs, kept by the global data when the menu opened.
            const CGlobal* global = GetGlobal();
            // The special glyphs need both the stored name and the loaded font style; if either is
            // absent, the name is drawn from the numbered texts like the others.
            if (i == StringInGame::LANGUAGE_JAPANESE && global && global->m_pJPLanguageName &&
                CFont::s_font_jp.IsLoaded(CFont::s_JPStyle[2])) {
                CFont::s_font_jp.SetStyle(CFont::s_JPStyle[2]);
                CFont::s_font_jp.DrawString(g, reinterpret_cast<const short*>(global->m_pJPLanguageName), x + 90,
                                            y + 15, ANCHOR_HCENTER | ANCHOR_VCENTER);
            } else {
                font->DrawString(g, TEXT_FIRST_NAME + i, x + 90, y + 15, ANCHOR_HCENTER | ANCHOR_VCENTER);
            }
        }
    }
    if (CFont* font = game ? game->GetFont(3) : nullptr) {
        font->SetFontColor(CFont::COLOR_KEEP);
        g->m_nColor = 0xFFFFFFFFu;
        font->DrawString(g, TEXT_TITLE, w / 2, 42, ANCHOR_HCENTER | ANCHOR_VCENTER);
    }
    g->EndDraw2D(false);
}
