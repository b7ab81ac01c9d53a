// The chat screen's painting: the bubbles of the current room, the tabs and the colour panel.
#include <strings.h>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "QuillmarLive/Online/Buddy/QMVarnetUserFriend.h"
#include "QuillmarLive/Online/Chat/QMVarnetChat.h"
#include "QuillmarLive/Online/Chat/QMVarnetChatRoom.h"
#include "QuillmarLive/Online/Common/XP_API.h"
#include "QuillmarLive/Online/User/QMVarnetUser.h"
#include "QuillmarLive/QMLive.h"
#include "QuillmarLive/QMLiveState/QMLiveStateChat.h"
#include "QuillmarLive/QMLiveState/QMLiveStateEdit.h"
#include "QuillmarLive/QMLiveState/QMLiveStateFriends.h"
#include "QuillmarLive/System/Menu.h"
#include "QuillmarLive/System/MenuItem.h"
#include "QuillmarLive/System/QMLiveFont.h"
#include "QuillmarLive/System/QMLiveMessageBox.h"
#include "system/ASprite.h"
#include "system/GLImage.h"
#include "system/Graphics.h"

// ---- painting ----

void QMLiveStateChat::PaintMessages() {
    CGraphics* g = m_pHost->GetGraphics();
    ASprite* box = m_pHost->GetASprite(CQMLive::SPRITE_TEXTBOX);
    CQMLiveFont* font = m_pHost->GetFont(TEXT_FONT);
    if (!m_pCurrentInfo || !font) return;
    const bool two = m_pCurrentInfo->twoPerson != 0;
    // The clip runs from y 23 to 280, so bubbles half scrolled out do not paint over the tabs or
    // the input bar.
    g->SetClip(0, TAB_HEIGHT + 1, 480, 280 - TAB_HEIGHT - 1);
    // Layout entry i belongs to message i; stopping at the shorter of the two lists keeps both
    // lookups in range.
    for (size_t i = 0; i < m_Layout.size() && i < m_pCurrentInfo->messages.size(); ++i) {
        const MsgRecord& m = m_pCurrentInfo->messages[i];
        const int y = m_Layout[i].first - m_nOffset, height = m_Layout[i].second;
        if (y + height < 0 || y > 280) continue;
        const int lines = font->InitPage(m.line.c_str(), TEXT_WIDTH);
        // A system line is bare text: no bubble, no tail and no name beside it.
        if (m.system) {
            font->DrawPage(g, m.line.c_str(), 98, y, ANCHOR_LEFT | ANCHOR_TOP, 0);
            continue;
        }
        font->UpdateStringSizeEN(m.line.c_str());
        // A single line shrinks its bubble to the text plus 5 pixels on each side, so text 100
        // wide gives 110; wrapped text takes the full 276.
        const int width = lines <= 1 ? std::min(font->GetStringWidth(), static_cast<int>(TEXT_WIDTH)) + 10 : 276;
        // The colour is an offset into the bubble and tail frames, so a value outside 0 to 7 falls
        // back to 0 rather than reach an unrelated frame.
        const int colour = m.colour >= 0 && m.colour < COLOURS ? m.colour : 0;
        const bool own = !strcasecmp(m.sender.c_str(), UserName());
        // The bubble art is scaled from 276 by 104: a bubble 110 wide and 52 high is drawn at
        // about 0.4 and 0.5. The tail is painted after EndScale and so keeps its own size.
        const float sx = static_cast<float>(width) / 276, sy = static_cast<float>(height) / 104;
        if (own) {
            if (box) {
                g->BeginScale(sx, sy, 92, y);
                box->PaintFrame(g, FRAME_BUBBLE + colour, 92, y, ASprite::FLAG_MIRROR_H, 0, 0);
                g->EndScale();
                box->PaintFrame(g, FRAME_TAIL + colour, 93, y, ASprite::FLAG_MIRROR_H, 0, 0);
            }
            font->DrawPage(g, m.line.c_str(), 98, y + 5, ANCHOR_LEFT | ANCHOR_TOP, 0);
            continue;
        }
        if (box) {
            g->BeginScale(sx, sy, 388, y);
            box->PaintFrame(g, FRAME_BUBBLE + colour, 388, y, 0, 0, 0);
            g->EndScale();
            box->PaintFrame(g, FRAME_TAIL + colour, 387, y, 0, 0, 0);
        }
        // Others' lines end at the right: with width 110 the text starts at 283 and, being 100
        // wide, ends at 383, 5 short of the bubble's edge at 388.
        font->DrawPage(g, m.line.c_str(), 393 - width, y + 5, ANCHOR_LEFT | ANCHOR_TOP, 0);
        // In a room of two, Paint puts the other one's name and avatar in this column once, so the
        // tag beside each line is left out.
        if (!two) {
            if (box) box->PaintFrame(g, FRAME_NAME_TAG, 400, y, 0, 0, 0);
            font->DrawString(g, m.sender.c_str(), 439, y + 13, ANCHOR_HCENTER | ANCHOR_VCENTER, 79);
            if (!m.known && box) box->PaintFrame(g, FRAME_STRANGER, 398, y - 10, 0, 0, 0);
        }
    }
    g->ResetClip();
    if (m_nTextHeight > 285 && box) {
        box->PaintFrame(g, FRAME_BAR, 400, VIEW_TOP, 0, 0, 0);
        // The thumb is kept between 10 and 250, the track's length, so it can neither vanish nor
        // outgrow the track.
        const int length = std::max(10, std::min(m_nBarLength, 250));
        // The thumb travels over what it leaves free of the track: with length 50 and half the
        // range scrolled, top is 27 + 200 / 2 = 127. A range of 0 pins it to the top and avoids a
        // division by zero.
        const int top = VIEW_TOP + (m_nScrollRange > 0 ? (250 - length) * m_nOffset / m_nScrollRange : 0);
        g->SetClip(400, top, 6, length);
        // The thumb is tiled every 10 pixels and the clip cuts the last tile: length 25 takes
        // three tiles, the third showing 5 pixels.
        for (int k = top; k < top + length; k += 10) box->PaintFrame(g, FRAME_THUMB, 400, k, 0, 0, 0);
        g->ResetClip();
    }
}

void QMLiveStateChat::PaintTabs() {
    CGraphics* g = m_pHost->GetGraphics();
    ASprite* box = m_pHost->GetASprite(CQMLive::SPRITE_TEXTBOX);
    CQMLiveFont* font = m_pHost->GetFont(TAB_FONT);
    const int count = m_Rooms.Count();
    for (int n = 0; n < count; ++n) {
        QMVarnetChatRoom* room = m_Rooms.Get(n);
        if (box) box->PaintFrame(g, room == m_pCurrentRoom ? FRAME_TAB_ON : FRAME_TAB_OFF, TAB_WIDTH * n, 0, 0, 0, 0);
        if (font && room)
            font->DrawString(g, room->GetName(), TAB_WIDTH * n + 30, 11, ANCHOR_HCENTER | ANCHOR_VCENTER, 55);
    }
    if (count < MAX_ROOMS) {
        // The rest of the bar has its own frame for each room count, counting down: 89 for one
        // room, 83 for seven. Eight tabs of 60 fill all 480 pixels, so nothing is left to paint
        // then.
        if (box) box->PaintFrame(g, FRAME_TAB_REST - count, TAB_WIDTH * count, 0, 0, 0, 0);
        // The label is centred in the free part: with three rooms it sits at (180 + 480) / 2 = 330
        // and may be 290 wide.
        if (font)
            font->DrawString(g, GetString(TEXT_ROOMS), (TAB_WIDTH * count + 480) / 2, 11,
                             ANCHOR_HCENTER | ANCHOR_VCENTER, 480 - TAB_WIDTH * count - 10);
    }
    if (m_nTabFade > 0) {
        // A press held on the bar lights the tabs.
        CKeepColor keep(g);
        // White with the fade counter as its alpha: 11 gives 88 of 255. The counter must stay
        // below 32, or the product no longer fits the alpha byte.
        g->m_nColor = static_cast<unsigned int>(m_nTabFade * 8) << 24 | 0xFFFFFFu;
        g->FillRect(0, 0, 480, TAB_HEIGHT);
    }
}

void QMLiveStateChat::PaintColours() {
    CGraphics* g = m_pHost->GetGraphics();
    ASprite* box = m_pHost->GetASprite(CQMLive::SPRITE_TEXTBOX);
    DimScreen();
    g->m_nColor = 0xFFFFFFFFu;
    if (!box) return;
    box->PaintFrame(g, FRAME_PANEL, 0, 0, 0, 0, 0);
    for (int i = 0; i < COLOURS; ++i) {
        // Four cells to a row: colour 5 is in column 1 of row 1, at x 159, y 140.
        const int x = 81 + 78 * (i % 4), y = 87 + 53 * (i / 4);
        box->PaintFrame(g, FRAME_CELL + i, x, y, 0, 0, 0);
        // The mark follows the colour being picked, not the one in use; the OK item copies it
        // over.
        if (i == m_nPickColour) box->PaintFrame(g, FRAME_CHOSEN, x, y, 0, 0, 0);
        box->PaintFrame(g, FRAME_SWATCH + i, x + 10, y + 10, 0, 0, 0);
    }
    m_pColourMenu->Repaint(m_pHost);
}

// Paints back to front: background, avatars, lines, tabs, input bar and menu, and last whatever
// the sub-state lays over them.
void QMLiveStateChat::Paint() {
    if (!m_pHost || !m_pHost->GetGraphics()) return;
    CGraphics* g = m_pHost->GetGraphics();
    m_pHost->ClearScreen();
    g->m_nColor = 0xFFFFFFFFu;
    if (ASprite* bg = m_pHost->GetASprite(CQMLive::SPRITE_BG)) bg->PaintFrame(g, CHAT_BACKGROUND, 0, 0, 0, 0, 0);
    PaintAvatar(g_pAvatarImage, 2, 27, 78, 78);
    CQMLiveFont* font = m_pHost->GetFont(TEXT_FONT);
    if (font) font->DrawString(g, UserName(), 41, 119, ANCHOR_HCENTER | ANCHOR_VCENTER, 79);
    if (m_pCurrentInfo && m_pCurrentInfo->twoPerson && m_pCurrentRoom) {
        PaintAvatar(m_pCurrentInfo->partnerAvatar, 404, 27, 74, 74);
        for (int i = 0; i < m_pCurrentRoom->GetParticipantCount(); ++i) {
            const char* who = m_pCurrentRoom->GetParticipant(i);
            // The list holds the user too; whoever is not the user is the partner to name.
            if (!who || !strcasecmp(who, UserName())) continue;
            if (font) font->DrawString(g, who, 443, 119, ANCHOR_HCENTER | ANCHOR_VCENTER, 79);
        }
        if (!m_pCurrentInfo->partnerIsFriend)
            if (ASprite* box = m_pHost->GetASprite(CQMLive::SPRITE_TEXTBOX))
                box->PaintFrame(g, FRAME_STRANGER, 398, -2, 0, 0, 0);
    }
    PaintMessages();
    PaintTabs();
    if (ASprite* box = m_pHost->GetASprite(CQMLive::SPRITE_TEXTBOX)) box->PaintFrame(g, FRAME_INPUT, 0, 280, 0, 0, 0);
    if (font) font->DrawString(g, m_szInput, 50, 300, ANCHOR_LEFT | ANCHOR_VCENTER, 340);
    m_pChatMenu->Repaint(m_pHost);
    QMLiveState::Paint();
    // The three questions need the yes/no pair as well as the box; a plain message shows the box
    // alone.
    switch (m_nSubState) {
        case SUB_JOINING: PaintLoading(); break;
        case SUB_COLOUR: PaintColours(); break;
        case SUB_CLOSE:
        case SUB_LEAVE:
        case SUB_ADD_FRIEND:
            m_pMessageBox->Repaint(m_pHost);
            m_pPair->Repaint(m_pHost);
            break;
        case SUB_MESSAGE: m_pMessageBox->Repaint(m_pHost); break;
        default: break;
    }
}
