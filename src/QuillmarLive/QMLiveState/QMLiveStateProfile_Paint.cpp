// The profile screen's painting: the user's details, the password view and the avatar gallery.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "QuillmarLive/Online/Chat/QMVarnetChat.h"
#include "QuillmarLive/Online/Common/XP_API.h"
#include "QuillmarLive/Online/User/QMVarnetUser.h"
#include "QuillmarLive/QMLive.h"
#include "QuillmarLive/QMLiveState/QMLiveStateEdit.h"
#include "QuillmarLive/QMLiveState/QMLiveStateProfile.h"
#include "QuillmarLive/System/Menu.h"
#include "QuillmarLive/System/MenuItem.h"
#include "QuillmarLive/System/QMLiveFont.h"
#include "QuillmarLive/System/QMLiveMessageBox.h"
#include "game/Global.h"
#include "system/ASprite.h"
#include "system/GLImage.h"
#include "system/Graphics.h"

// Draws the profile screen in layers, back to front. Paint picks one view from the sub-state,
// using m_nBackSubState while a message or a wait lies over it, and adds the box, its buttons or
// the loading sign last. PaintGallery begins by running PaintView, so the details stay behind the
// dimmed screen; it serves avatars and countries alike, and PaintEntry tells the two apart.
// Painting sets none of the screen's own fields: offset, page, wobble and flight are read as other
// methods left them.
void QMLiveStateProfile::PaintView() {
    CGraphics* g = m_pHost->GetGraphics();
    g->m_nColor = 0xFFFFFFFFu;
    ASprite* menu = m_pHost->GetASprite(CQMLive::SPRITE_MENU);
    if (ASprite* bg = m_pHost->GetASprite(CQMLive::SPRITE_BG)) bg->PaintFrame(g, FRAME_BACKGROUND, 0, 0, 0, 0, 0);
    if (menu) menu->PaintFrame(g, FRAME_PANEL, 0, 0, 0, 0, 0);
    if (CQMLiveFont* font = m_pHost->GetFont(TITLE_FONT))
        font->DrawString(g, GetString(TEXT_TITLE), 240, 33, ANCHOR_HCENTER | ANCHOR_VCENTER);
    // m_nChosenAvatar counts pictures, without the gallery's leading "no avatar" entry. At -1, or
    // while that picture is not loaded, the shared g_pAvatarImage is drawn instead.
    CGLImage* chosen = m_nChosenAvatar >= 0 ? GetPicture(m_nChosenAvatar) : nullptr;
    PaintAvatar(chosen ? chosen : g_pAvatarImage, 60, 65, 74, 74);
    if (CQMLiveFont* font = m_pHost->GetFont(NAME_FONT)) font->DrawString(g, m_szUserName, 155, 83, ANCHOR_LEFT, 160);
    if (ASprite* flags = m_pHost->GetASprite(CQMLive::SPRITE_FLAG)) flags->PaintFrame(g, m_nCountry, 338, 65, 0, 0, 0);
    if (CQMLiveFont* font = m_pHost->GetFont(LABEL_FONT)) {
        const std::string stars(std::strlen(m_qm_user ? m_qm_user->getPassword() : ""), '*');
        const int labels[3] = {TEXT_NAME, TEXT_PASSWORD, TEXT_EMAIL};
        const char* values[3] = {m_szUserName, stars.c_str(), m_szEmail};
        for (int i = 0; i < 3; ++i) {
            font->DrawString(g, GetString(labels[i]), 60, 167 + 33 * i, ANCHOR_LEFT | ANCHOR_VCENTER);
            font->DrawString(g, values[i], 150, 167 + 33 * i, ANCHOR_LEFT | ANCHOR_VCENTER, 165);
        }
    }
    MenuItem* flagItem = m_pMainMenu->GetItemById(ITEM_EMAIL_FLAG);
    if (menu) {
        if (flagItem && flagItem->IsSelected()) menu->PaintFrame(g, FRAME_BOX_DOWN, 96, 259, 0, 0, 0);
        // Without an address the box is drawn switched off, whatever m_bEmailFlag holds.
        menu->PaintFrame(g,
                         !m_szEmail[0]  ? FRAME_BOX_OFF
                         : m_bEmailFlag ? FRAME_BOX_TICKED
                                        : FRAME_BOX,
                         103, 266, 0, 0, 0);
    }
    if (CQMLiveFont* font = m_pHost->GetFont(SMALL_FONT)) {
        font->InitPage(GetString(TEXT_EMAIL_FLAG), 260);
        font->DrawPage(g, GetString(TEXT_EMAIL_FLAG), 150, 279, ANCHOR_LEFT | ANCHOR_VCENTER, 0);
    }
    m_pMainMenu->Repaint(m_pHost);
    if (ASprite* box = m_pHost->GetASprite(CQMLive::SPRITE_TEXTBOX))
        for (int i = 0; i < 3; ++i) box->PaintFrame(g, FRAME_LINE, 42, 187 + 33 * i, 0, 0, 0);
    QMLiveState::Paint();
}

void QMLiveStateProfile::PaintPasswordView() {
    CGraphics* g = m_pHost->GetGraphics();
    g->m_nColor = 0xFFFFFFFFu;
    if (ASprite* bg = m_pHost->GetASprite(CQMLive::SPRITE_BG)) bg->PaintFrame(g, FRAME_BACKGROUND, 0, 0, 0, 0, 0);
    if (CQMLiveFont* font = m_pHost->GetFont(TITLE_FONT))
        font->DrawString(g, GetString(TEXT_PASSWORD_TITLE), 240, 33, ANCHOR_HCENTER | ANCHOR_VCENTER);
    m_pPasswordMenu->Repaint(m_pHost);
    if (CQMLiveFont* font = m_pHost->GetFont(LABEL_FONT)) {
        const char* fields[3] = {m_szOldPassword, m_szNewPassword, m_szConfirmation};
        for (int i = 0; i < 3; ++i) {
            font->DrawString(g, GetString(TEXT_FIELD + i), 105, 70 + 60 * i, ANCHOR_LEFT | ANCHOR_TOP);
            // One star per byte typed, so the passwords themselves are not drawn. The rows are 60
            // apart, which puts the stars at 97, 157 and 217.
            font->DrawString(g, std::string(std::strlen(fields[i]), '*').c_str(), 110, 97 + 60 * i,
                             ANCHOR_LEFT | ANCHOR_TOP);
        }
    }
    QMLiveState::Paint();
}

void QMLiveStateProfile::PaintEntry(int entry, int x, int y, int size) {
    CGraphics* g = m_pHost->GetGraphics();
    // A message raised over the countries still has them behind it, so the back state is tested
    // too; otherwise the flags would turn into avatars under the box.
    if (m_nSubState == SUB_COUNTRIES || (m_nSubState == SUB_MESSAGE && m_nBackSubState == SUB_COUNTRIES)) {
        // Countries count from 1 and entries from 0, hence entry + 1. The offsets centre a 48 by
        // 32 flag: 1 and 9 in a cell of 51, 13 and 21 at the target's size of 74.
        if (ASprite* flags = m_pHost->GetASprite(CQMLive::SPRITE_FLAG))
            flags->PaintFrame(g, entry + 1, x + (size - 48) / 2, y + (size - 32) / 2, 0, 0, 0);
        return;
    }
    // Entry 0 stands for no avatar, so picture i is entry i + 1. Its frame is scaled by size / 64,
    // about 0.8 in the grid and 1.16 at the target.
    if (entry == 0) {
        if (ASprite* menu = m_pHost->GetASprite(CQMLive::SPRITE_MENU)) {
            g->BeginScale(static_cast<float>(size) / 64, static_cast<float>(size) / 64, x, y);
            menu->PaintFrame(g, FRAME_NO_AVATAR, x, y, 0, 0, 0);
            g->EndScale();
        }
        return;
    }
    QMLiveState::PaintAvatar(GetPicture(entry - 1), x, y, size, size);
}

void QMLiveStateProfile::PaintGallery() {
    PaintView();
    DimScreen();
    CGraphics* g = m_pHost->GetGraphics();
    const Gallery& gal = m_Gallery;
    ASprite* menu = m_pHost->GetASprite(CQMLive::SPRITE_MENU);
    g->m_nColor = 0xFFFFFFFFu;
    {
        // A dark band under the grid and its page dots.
        CKeepColor keep(g);
        g->m_nColor = 0xD00E2442u;
        // With the avatar layout (top 125, rowStep 56) the band runs from y 107 to 279 and so
        // takes in the dots at 245.
        g->FillRect(gal.left - 8, gal.top - 18, gal.visible + 16, 2 * gal.rowStep + 60);
    }
    // The country is kept counting from 1 and becomes an entry by subtracting 1; m_nHighlighted is
    // an entry already.
    const int highlighted = m_nSubState == SUB_COUNTRIES ? m_nHighlightCountry - 1 : m_nHighlighted;
    g->SetClip(gal.left, gal.top - 10, gal.visible, 2 * gal.rowStep + 20);
    // The offset is negative once the grid has moved to later pages. At most three pages are
    // drawn, starting one before the current: -698 with a page width of 349 gives page 1, so pages
    // 1 to 3. The inner max avoids a division by zero while no layout has been set.
    const int firstPage = std::max(0, (-m_nOffset) / std::max(gal.pageWidth, 1) - 1);
    for (int entry = firstPage * PAGE_ENTRIES; entry < m_nEntries && entry < (firstPage + 3) * PAGE_ENTRIES; ++entry) {
        // Entries fill a page column by column, two rows deep. Entry 11 is on page 1 with
        // remainder 3, so column 1, row 1; in the avatar layout at offset -349 that is x 94, y
        // 181.
        const int page = entry / PAGE_ENTRIES, column = entry % PAGE_ENTRIES / 2, row = entry % 2;
        int x = gal.left + page * gal.pageWidth + m_nOffset + column * (gal.cell + gal.gap);
        const int y = gal.top + row * gal.rowStep;
        if (m_bDeleteMode) x += m_nWobble;
        if (entry == highlighted) {
            CKeepColor keep(g);
            g->m_nColor = 0x8055D3ECu;
            g->FillRect(x - 3, y - 3, gal.cell + 6, gal.cell + 6);
        }
        // The flying entry leaves its cell empty, as it is drawn further down at its place in
        // flight.
        if (m_bFlying && entry == m_nFlyEntry) continue;
        PaintEntry(entry, x, y, gal.cell);
    }
    // The clip has to go before the rest is drawn: the target spot lies above it and the right
    // arrow beside it.
    g->ResetClip();
    for (int i = 0; menu && i < gal.pages; ++i)
        menu->PaintFrame(g, i == m_nPage ? FRAME_DOT : FRAME_DOT_OTHER, gal.dotsX + 15 * i, gal.dotsY, 0, 0, 0);
    if (menu && m_nPage > 0) menu->PaintFrame(g, FRAME_ARROW_LEFT, kLeftArrow.x, kLeftArrow.y, 0, 0, 0);
    if (menu && m_nPage < gal.pages - 1) menu->PaintFrame(g, FRAME_ARROW_RIGHT, kRightArrow.x, kRightArrow.y, 0, 0, 0);
    // The chosen entry at the target spot (with its pulse), or on its way there.
    const int shown = m_bFlying ? m_nFlyEntry : highlighted;
    if (shown >= 0) {
        // The picture grows by the same amount on all sides, so its centre stays put: a pulse of
        // 0.5 gives 5, a square of 84 instead of 74.
        const int grow = m_bPulsing ? static_cast<int>(m_fPulse * 10) : 0;
        PaintEntry(shown, (m_bFlying ? m_nFlyX : kTarget.x) - grow, (m_bFlying ? m_nFlyY : kTarget.y) - grow,
                   kTarget.width + 2 * grow);
    }
    // PaintView has already run this under the dimming; running it again puts what it draws over
    // the grid.
    QMLiveState::Paint();
}

void QMLiveStateProfile::Paint() {
    // The painting methods below use the host and its graphics without testing them, so they rely
    // on this check.
    if (!m_pHost || !m_pHost->GetGraphics()) return;
    m_pHost->ClearScreen();
    const int view = m_nSubState == SUB_MESSAGE || m_nSubState == SUB_BUSY ? m_nBackSubState : m_nSubState;
    if (view == SUB_PASSWORD)
        PaintPasswordView();
    else if (view == SUB_AVATARS || view == SUB_COUNTRIES || view == SUB_DELETE)
        PaintGallery();
    else
        PaintView();
    // The box comes after the view, and the yes/no pair after the box, or it would be covered.
    if (m_nSubState == SUB_DELETE || m_nSubState == SUB_MESSAGE) m_pMessageBox->Repaint(m_pHost);
    if (m_nSubState == SUB_DELETE) m_pPair->Repaint(m_pHost);
    if (m_nSubState == SUB_BUSY) PaintLoading();
}
