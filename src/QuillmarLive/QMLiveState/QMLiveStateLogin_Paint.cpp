// The login screen's painting: the login, registration and forgotten-password forms and the terms.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "Online/OnlineUtility.h"
#include "QuillmarLive/Online/Buddy/QMVarnetUserFriend.h"
#include "QuillmarLive/Online/Chat/QMVarnetChat.h"
#include "QuillmarLive/Online/Login/QMVarnetLogin.h"
#include "QuillmarLive/Online/Message/QMVarnetMessage.h"
#include "QuillmarLive/Online/User/QMVarnetUser.h"
#include "QuillmarLive/QMLive.h"
#include "QuillmarLive/QMLiveState/QMLiveStateEdit.h"
#include "QuillmarLive/QMLiveState/QMLiveStateLogin.h"
#include "QuillmarLive/QMLiveState/QMLiveStateMenu.h"
#include "QuillmarLive/QMLiveState/QMLiveStateProfile.h"
#include "QuillmarLive/QMLiveState/QMLiveStateTrophy.h"
#include "QuillmarLive/ServiceFiles.h"
#include "QuillmarLive/System/Menu.h"
#include "QuillmarLive/System/MenuItem.h"
#include "QuillmarLive/System/QMLiveFont.h"
#include "QuillmarLive/System/QMLiveMessageBox.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/menu_iphone/MenuFactory.h"
#include "osp/Locales.h"
#include "system/ASprite.h"
#include "system/Font.h"
#include "system/GLImage.h"
#include "system/Graphics.h"

namespace {

// Null while there is no game; the login form then goes without the game's sprites.
CMenuFactory* Factory() {
    CGame* game = GameApp();
    return game ? game->GetMenuFactory() : nullptr;
}

// One star per byte, so "abc" becomes "***" and a character of several bytes shows as several
// stars. Null gives an empty string.
std::string Masked(const char* text) { return std::string(text ? std::strlen(text) : 0, '*'); }

}  // namespace

// ---- painting ----

void QMLiveStateLogin::PaintBackground() {
    CGraphics* g = m_pHost->GetGraphics();
    // Sprites are tinted with the current colour. White shows them unchanged, whatever was painted
    // before.
    g->m_nColor = 0xFFFFFFFFu;
    if (ASprite* bg = m_pHost->GetASprite(CQMLive::SPRITE_BG)) bg->PaintFrame(g, 0, 0, 0, 0, 0, 0);
    if (ASprite* menu = m_pHost->GetASprite(CQMLive::SPRITE_MENU)) menu->PaintFrame(g, FRAME_BACKGROUND, 0, 0, 0, 0, 0);
}

// The y is the middle of the text line, not its top. The 160 at the end, with the 6 pixels by
// which the register form insets the text, stays 6 pixels short of the right edge of a field 172
// wide.
void QMLiveStateLogin::PaintField(int x, int y, const char* text, bool masked) {
    CQMLiveFont* font = m_pHost->GetFont(FIELD_FONT);
    if (!font || !text || !*text) return;
    const std::string shown = masked ? Masked(text) : std::string(text);
    font->DrawString(m_pHost->GetGraphics(), shown.c_str(), x, y, ANCHOR_LEFT | ANCHOR_VCENTER, 160);
}

void QMLiveStateLogin::PaintCheckBox(int x, int y, bool ticked, bool pressed) {
    ASprite* menu = m_pHost->GetASprite(CQMLive::SPRITE_MENU);
    if (!menu) return;
    CGraphics* g = m_pHost->GetGraphics();
    // The pressed frame goes first and 7 pixels up and to the left, so the box itself lies on top
    // of it.
    if (pressed) menu->PaintFrame(g, FRAME_BOX_DOWN, x - 7, y - 7, 0, 0, 0);
    menu->PaintFrame(g, ticked ? FRAME_BOX_TICKED : FRAME_BOX, x, y, 0, 0, 0);
}

// Drawn with the game's own sprites and fonts, any of which may be null and is then left out.
// Unlike the other forms it calls neither PaintBackground nor the base Paint, so it also has to
// draw the back button.
void QMLiveStateLogin::PaintLoginForm() {
    CGraphics* g = m_pHost->GetGraphics();
    CMenuFactory* factory = Factory();
    CGame* game = GameApp();
    g->m_nColor = 0xFFFFFFFFu;
    if (ASprite* bg = factory ? factory->GetMenuSprite(GAME_SPRITE_BACKGROUND) : nullptr) {
        bg->PaintFrame(g, 0, 0, 0, 0, 0, 0);
        bg->PaintFrame(g, 1, 0, 0, 0, 0, 0);
    }
    ASprite* panels = factory ? factory->GetMenuSprite(GAME_SPRITE_PANELS) : nullptr;
    if (panels) panels->PaintFrame(g, GAME_FRAME_PANEL, 74, 37, 0, 0, 0);
    if (ASprite* menu = m_pHost->GetASprite(CQMLive::SPRITE_MENU)) menu->PaintFrame(g, FRAME_BANNER, 0, 22, 0, 0, 0);
    CFont* text = game ? game->GetFont(GAME_FONT_TEXT) : nullptr;
    if (text) {
        // With COLOR_KEEP the text takes the colour of the graphics, which is therefore set before
        // each string.
        text->SetFontColor(CFont::COLOR_KEEP);
        g->m_nColor = 0xFFFF5000u;
        text->DrawString(g, GetString(TEXT_USER), 106, 124, ANCHOR_LEFT | ANCHOR_BOTTOM);
        g->m_nColor = 0xFFFF5000u;
        text->DrawString(g, GetString(TEXT_PASSWORD), 106, 174, ANCHOR_LEFT | ANCHOR_BOTTOM);
    }
    g->m_nColor = 0xFF004F00u;
    // Two rectangles, the second one pixel further in, make a border two pixels thick. The outer
    // ones match the touch areas set in BuildLoginMenu.
    g->DrawRect(103, 129, 283, 25);
    g->DrawRect(104, 130, 281, 23);
    g->DrawRect(103, 179, 283, 25);
    g->DrawRect(104, 180, 281, 23);
    if (text) {
        text->SetFontColor(1);
        if (m_szUserName[0]) text->DrawString(g, m_szUserName, 108, 146, ANCHOR_LEFT | ANCHOR_BOTTOM);
        if (m_szPassword[0]) text->DrawString(g, Masked(m_szPassword).c_str(), 108, 196, ANCHOR_LEFT | ANCHOR_BOTTOM);
    }
    g->m_nColor = 0xFF004F00u;
    g->DrawRect(105, 212, 20, 20);
    g->DrawRect(106, 213, 18, 18);
    g->m_nColor = 0xFFFFFFFFu;
    // The tick is painted over the empty box drawn above, and the colour has to be white again by
    // then or it would come out green.
    if (m_bAutoLogin && panels) panels->PaintFrame(g, GAME_FRAME_TICK, 105, 214, 0, 0, 0);
    if (text) {
        text->SetFontColor(1);
        // InitPage breaks the text into lines for the following DrawPage, so both have to get the
        // same text.
        text->InitPage(GetString(TEXT_REMEMBER), 100);
        text->DrawPage(g, GetString(TEXT_REMEMBER), 138, 227, ANCHOR_LEFT | ANCHOR_VCENTER, 0);
    }
    // x and y repeat the corners from BuildLoginMenu, while labelX and labelY are the point the
    // label is centred on. The first button runs from 250 to 408, and its label is centred at 327.
    static const struct {
        int id, text, x, y, labelX, labelY;
    } kButtons[] = {{ITEM_LOGIN, TEXT_LOGIN, 250, 208, 327, 224},
                    {ITEM_REGISTER, TEXT_REGISTER, 83, 255, 160, 272},
                    {ITEM_FORGOT, TEXT_FORGOT, 250, 255, 327, 272}};
    for (const auto& b : kButtons) {
        // The menu only tells whether the item is pressed; without a menu the button is drawn
        // unpressed.
        const MenuItem* item = m_pLoginMenu ? m_pLoginMenu->GetItemById(b.id) : nullptr;
        g->m_nColor = 0xFFFFFFFFu;
        if (panels)
            panels->PaintFrame(g, item && item->IsSelected() ? GAME_FRAME_BUTTON_DOWN : GAME_FRAME_BUTTON, b.x, b.y, 0,
                               0, 0);
        if (text) {
            text->SetFontColor(0);
            text->InitPage(GetString(b.text), 90);
            text->DrawPage(g, GetString(b.text), b.labelX, b.labelY, ANCHOR_HCENTER | ANCHOR_VCENTER, 0);
        }
    }
    if (CFont* title = game ? game->GetFont(GAME_FONT_TITLE) : nullptr) {
        // In the colour of the menus' titles, on the same band.
        title->SetFontColor(CFont::COLOR_KEEP);
        g->m_nColor = 0xFF5C1F01u;
        // The title is passed as an id of the game's texts, while the other labels come as strings
        // from GetString.
        title->DrawString(g, GAME_TEXT_TITLE, 9, 8, ANCHOR_LEFT | ANCHOR_TOP);
    }
    const MenuItem* back = m_pMenu->GetItemById(ITEM_BACK);
    g->m_nColor = 0xFFFFFFFFu;
    // The same corner as the rectangle SetSubState gives the back item in the login state.
    if (ASprite* buttons = factory ? factory->GetMenuSprite(GAME_SPRITE_BUTTONS) : nullptr)
        buttons->PaintFrame(g, back && back->IsSelected() ? GAME_FRAME_BACK_DOWN : GAME_FRAME_BACK, 10, 260, 0, 0, 0);
    if (text) {
        text->SetFontColor(CFont::COLOR_KEEP);
        g->m_nColor = 0xFFFF8000u;
        text->DrawString(g, GetString(TEXT_BACK), 42, 282, ANCHOR_HCENTER | ANCHOR_VCENTER);
    }
    // Leaves white behind for whatever is painted over the form, such as the loading sign or the
    // message box.
    g->m_nColor = 0xFFFFFFFFu;
}

void QMLiveStateLogin::PaintRegisterForm() {
    CGraphics* g = m_pHost->GetGraphics();
    PaintBackground();
    static const struct {
        int id, text;
    } kFields[] = {{ITEM_NEW_USER, TEXT_NEW_USER},
                   {ITEM_EMAIL, TEXT_EMAIL},
                   {ITEM_NEW_PASSWORD, TEXT_NEW_PASSWORD},
                   {ITEM_CONFIRM, TEXT_CONFIRM}};
    // In the order of kFields: the two arrays are read with the same index, and the password
    // fields have to stay at 2 and 3, which are drawn as stars.
    const char* const values[] = {m_szUserName, m_szEmail, m_szPassword, m_szConfirm};
    ASprite* menu = m_pHost->GetASprite(CQMLive::SPRITE_MENU);
    CQMLiveFont* label = m_pHost->GetFont(LABEL_FONT);
    for (int i = 0; i < 4; ++i) {
        const MenuItem* item = m_pRegisterMenu ? m_pRegisterMenu->GetItemById(kFields[i].id) : nullptr;
        if (!item) continue;
        // The positions come from the menu items, so a field moved in BuildRegisterMenu takes its
        // label and text along. With the name item at y 97, the label starts at 97, the frame at
        // 116, and the text is centred on 129.
        const _TouchRect& r = item->GetRect();
        if (label) label->DrawString(g, GetString(kFields[i].text), r.x, r.y, ANCHOR_LEFT | ANCHOR_TOP, r.width);
        g->m_nColor = item->IsSelected() ? 0xFFC0E0FFu : 0xFFFFFFFFu;
        if (menu) menu->PaintFrame(g, FRAME_SMALL_FIELD, r.x, r.y + 19, 0, 0, 0);
        PaintField(r.x + 6, r.y + 32, values[i], i >= 2);
    }
    const MenuItem* flag = m_pRegisterMenu ? m_pRegisterMenu->GetItemById(ITEM_EMAIL_FLAG) : nullptr;
    // The touch area starts at y 205 and is 40 high; the box sits 10 pixels below its top, and the
    // text beside it is centred on its middle, 225.
    PaintCheckBox(56, 215, m_bEmailFlag != 0, flag && flag->IsSelected());
    if (CQMLiveFont* small = m_pHost->GetFont(SMALL_FONT)) {
        small->InitPage(GetString(TEXT_EMAIL_FLAG), 220);
        small->DrawPage(g, GetString(TEXT_EMAIL_FLAG), 84, 225, ANCHOR_LEFT | ANCHOR_VCENTER, 0);
    }
    // This draws the create button, the one item here with pictures of its own.
    if (m_pRegisterMenu) m_pRegisterMenu->Repaint(m_pHost);
    QMLiveState::Paint();
}

void QMLiveStateLogin::PaintForgotForm() {
    CGraphics* g = m_pHost->GetGraphics();
    PaintBackground();
    const MenuItem* field = m_pForgotMenu ? m_pForgotMenu->GetItemById(ITEM_FORGOT_USER) : nullptr;
    if (CQMLiveFont* label = m_pHost->GetFont(LABEL_FONT))
        label->DrawString(g, GetString(TEXT_USER), 107, 111, ANCHOR_LEFT);
    g->m_nColor = field && field->IsSelected() ? 0xFFC0E0FFu : 0xFFFFFFFFu;
    if (ASprite* menu = m_pHost->GetASprite(CQMLive::SPRITE_MENU)) menu->PaintFrame(g, FRAME_FIELD, 107, 131, 0, 0, 0);
    // The text sits 6 pixels right of and 13 below the corner of the frame, as in the registration
    // form.
    PaintField(113, 144, m_szUserName, false);
    if (CQMLiveFont* body = m_pHost->GetFont(BODY_FONT)) {
        body->InitPage(GetString(TEXT_FORGOT_HELP), 360);
        body->DrawPage(g, GetString(TEXT_FORGOT_HELP), 240, 205, ANCHOR_HCENTER | ANCHOR_VCENTER, 0);
    }
    QMLiveState::Paint();
}

void QMLiveStateLogin::PaintTerms() {
    CGraphics* g = m_pHost->GetGraphics();
    PaintBackground();
    if (CQMLiveFont* small = m_pHost->GetFont(SMALL_FONT)) {
        small->InitPage(GetString(TEXT_AGREE), 340);
        small->DrawPage(g, GetString(TEXT_AGREE), 83, 240, ANCHOR_LEFT | ANCHOR_VCENTER, 0);
    }
    if (CQMLiveFont* body = m_pHost->GetFont(BODY_FONT)) {
        // The whole text is drawn each time, shifted up by the offset: at offset 50 it starts at y
        // -20. The clip cuts off what lies outside the view and has to be reset before anything
        // else is painted.
        g->SetClip(55, 30, 400, TERMS_VIEW);
        // The lines are broken again for each painting, because the same font also lays out other
        // texts, such as the help of the password form.
        body->InitPage(GetTermsText(), TERMS_WIDTH);
        body->DrawPage(g, GetTermsText(), 60, 30 - m_nOffset, ANCHOR_LEFT | ANCHOR_TOP, 0);
        g->ResetClip();
    }
    ASprite* menu = m_pHost->GetASprite(CQMLive::SPRITE_MENU);
    if (menu) {
        g->m_nColor = 0xFFFFFFFFu;
        menu->PaintFrame(g, FRAME_SCROLL_BAR, SCROLL_BAR_X, SCROLL_BAR_Y, 0, 0, 0);
        // A very long text still gets a thumb of 10 pixels: a height of 3760 gives 9, which is
        // raised to 10. A text shorter than the view would give more than the bar's span and is
        // cut to 198.
        const int bar = m_nBarLength < MIN_BAR           ? MIN_BAR
                        : m_nBarLength > SCROLL_BAR_SPAN ? SCROLL_BAR_SPAN
                                                         : m_nBarLength;
        const int range = m_nTextHeight - TERMS_VIEW;
        // Example: a text 564 high has a thumb of 66 and a range of 376. Halfway, at offset 188,
        // the thumb stands at 132 * 188 / 376 = 66, and at offset 376 at 132, where it ends
        // exactly with the bar. A text that fits has no range, and the check avoids dividing by
        // zero.
        m_nBarPos = range > 0 ? (SCROLL_BAR_SPAN - bar) * m_nOffset / range : 0;
        // The thumb in pieces of 10 pixels, the last one ending where the thumb ends.
        g->SetClip(SCROLL_BAR_X, SCROLL_BAR_Y + m_nBarPos, 10, bar);
        for (int y = 0; y < bar; y += 10)
            menu->PaintFrame(g, FRAME_THUMB, SCROLL_BAR_X, SCROLL_BAR_Y + m_nBarPos + y, 0, 0, 0);
        g->ResetClip();
    }
    const MenuItem* agree = m_pTermsMenu ? m_pTermsMenu->GetItemById(ITEM_AGREE) : nullptr;
    PaintCheckBox(48, 228, m_bAgree != 0, agree && agree->IsSelected());
    // Draws the continue button with the pictures SetAgreed chose last.
    if (m_pTermsMenu) m_pTermsMenu->Repaint(m_pHost);
    QMLiveState::Paint();
}

void QMLiveStateLogin::PaintForm(int subState) {
    switch (subState) {
        case SUB_LOGIN: PaintLoginForm(); break;
        case SUB_REGISTER: PaintRegisterForm(); break;
        case SUB_FORGOT: PaintForgotForm(); break;
        case SUB_TERMS: PaintTerms(); break;
        // Reached when the state handed over is not a form; the plain background is then enough.
        default: PaintBackground(); break;
    }
}

void QMLiveStateLogin::Paint() {
    // The one check of the host and its graphics: the painting methods above use both without
    // asking, so they should be reached only through here.
    if (!m_pHost || !m_pHost->GetGraphics()) return;
    m_pHost->ClearScreen();
    m_pHost->GetGraphics()->ResetClip();
    switch (m_nSubState) {
        case SUB_BUSY:
            // The form the request came from stays visible under the loading sign. This is why
            // code that goes busy takes care that the previous state is a form.
            PaintForm(m_nPrevSubState);
            PaintLoading();
            break;
        case SUB_MESSAGE:
            PaintForm(m_nPrevSubState);
            m_pMessageBox->Repaint(m_pHost);
            // The yes and no items go on last, since they lie on top of the message box.
            if (m_bConfirm && m_pConfirmMenu) m_pConfirmMenu->Repaint(m_pHost);
            break;
        default: PaintForm(m_nSubState); break;
    }
}
