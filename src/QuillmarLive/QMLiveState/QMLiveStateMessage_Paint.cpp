// The message screen's painting: the lists of received and sent messages, a message read and the
// one being written.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>
#include "Online/OnlineState.h"
#include "QuillmarLive/Online/Buddy/QMVarnetUserFriend.h"
#include "QuillmarLive/Online/Common/XP_API.h"
#include "QuillmarLive/Online/Message/QMVarnetMessage.h"
#include "QuillmarLive/Online/User/QMVarnetUser.h"
#include "QuillmarLive/QMLive.h"
#include "QuillmarLive/QMLiveState/QMLiveStateEdit.h"
#include "QuillmarLive/QMLiveState/QMLiveStateFriends.h"
#include "QuillmarLive/QMLiveState/QMLiveStateMessage.h"
#include "QuillmarLive/System/Menu.h"
#include "QuillmarLive/System/MenuItem.h"
#include "QuillmarLive/System/QMLiveFont.h"
#include "QuillmarLive/System/QMLiveMessageBox.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/menu_iphone/Menu.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/ASprite.h"
#include "system/Graphics.h"

// Draws the track and a thumb sized by the visible share of the content. height + range is the
// content's full height: six messages give range 94 on a bar of 188, so the thumb is 188 * 188 /
// 282 = 125 pixels. Offset 94 puts it 63 pixels down, flush with the track's end.
void QMLiveStateMessage::PaintBar(int x, int top, int height, int offset, int range) {
    ASprite* menu = m_pHost->GetASprite(CQMLive::SPRITE_MENU);
    CGraphics* g = m_pHost->GetGraphics();
    // A range of zero or less means there is nothing to scroll; leaving here also protects the
    // division by range below.
    if (!menu || range <= 0) return;
    g->SetClip(x, top, 10, height);
    menu->PaintFrame(g, FRAME_BAR, x, top, 0, 0, 0);
    const int length = std::max(10, height * height / (height + range));
    const int y = top + (height - length) * std::max(0, std::min(offset, range)) / range;
    g->SetClip(x, y, 10, length);
    // The thumb is tiled every 10 pixels, and the clip set above cuts the last tile when the
    // length is no multiple of 10.
    for (int k = y; k < y + length; k += 10) menu->PaintFrame(g, FRAME_THUMB, x, k, 0, 0, 0);
    g->ResetClip();
}

void QMLiveStateMessage::PaintList() {
    CGraphics* g = m_pHost->GetGraphics();
    ASprite* menu = m_pHost->GetASprite(CQMLive::SPRITE_MENU);
    CQMLiveFont* font = m_pHost->GetFont(TEXT_FONT);
    // With a message box, a busy wait or another view on top, the sub-state no longer tells which
    // list lies beneath, so m_bFromSentList decides then.
    const bool sent = m_nSubState == SUB_SENT || (m_nSubState != SUB_INBOX && m_bFromSentList);
    const int count = m_qm_message ? m_qm_message->getMsgListCount() : 0;
    g->SetClip(0, LIST_TOP, 480, LIST_HEIGHT);
    for (int i = 0; i < count; ++i) {
        const int y = LIST_TOP + i * ROW_HEIGHT - m_nOffset;
        // Rows partly in view are still painted and the clip trims them; only rows wholly outside
        // are skipped.
        if (y + ROW_HEIGHT < LIST_TOP || y > LIST_TOP + LIST_HEIGHT) continue;
        const int frame = sent ? (i % 2 ? FRAME_SENT_ROW_ALT : FRAME_SENT_ROW) : (i % 2 ? FRAME_ROW_ALT : FRAME_ROW);
        if (menu) menu->PaintFrame(g, i == m_nSelected ? FRAME_ROW_LIT : frame, 32, y, 0, 0, 0);
        if (!font) continue;
        font->DrawString(g, m_qm_message->getMsgSender(i), 45, y + ROW_HEIGHT / 2, ANCHOR_LEFT | ANCHOR_VCENTER, 90);
        font->DrawString(g, m_qm_message->getMsgTitle(i), 145, y + 16, ANCHOR_LEFT | ANCHOR_VCENTER, 240);
        font->DrawString(g, m_qm_message->getMsgCreatedTime(i), 145, y + 34, ANCHOR_LEFT | ANCHOR_VCENTER, 240);
        // The extra mark goes only on received rows whose read state is 0; the sent list has none.
        if (!sent && m_qm_message->getMsgReadState(i) == 0 && menu) menu->PaintFrame(g, 218, 32 + 380, y + 12, 0, 0, 0);
    }
    g->ResetClip();
    // Five messages are the first count above ROWS, so the range passed is at least one row, 47
    // pixels.
    if (count >= 5) PaintBar(434, LIST_TOP, LIST_HEIGHT, m_nOffset, (count - ROWS) * ROW_HEIGHT);
}

void QMLiveStateMessage::PaintRead() {
    CGraphics* g = m_pHost->GetGraphics();
    CQMLiveFont* font = m_pHost->GetFont(TEXT_FONT);
    if (!font) return;
    const char* who = m_qm_message ? m_qm_message->getMsgSender(m_nSelected) : "";
    char line[96];
    std::snprintf(line, sizeof line, "%s %s", GetString(m_bReadingSent ? TEXT_TO : TEXT_FROM), who ? who : "");
    font->DrawString(g, line, 90, 80, ANCHOR_LEFT | ANCHOR_VCENTER, 300);
    g->SetClip(90, 108, 315, 157);
    font->InitPage(m_sReadBody.c_str(), BODY_WIDTH);
    font->DrawPage(g, m_sReadBody.c_str(), 90, 108 - m_nOffset, ANCHOR_LEFT | ANCHOR_TOP, 0);
    g->ResetClip();
    // Scrolling covers the text height beyond the 110 pixels of the bar, and the bar shows only
    // from the sixth line on.
    const int height = m_nBodyLines * font->GetLineHeight();
    if (m_nBodyLines > READ_LINES) PaintBar(410, 108, 110, m_nOffset, height - 110);
}

void QMLiveStateMessage::PaintWrite() {
    CGraphics* g = m_pHost->GetGraphics();
    CQMLiveFont* font = m_pHost->GetFont(TEXT_FONT);
    if (!font) return;
    char line[64];
    std::snprintf(line, sizeof line, "%s %s", GetString(TEXT_TO), m_szRecipient);
    font->DrawString(g, line, 90, 80, ANCHOR_LEFT | ANCHOR_VCENTER, 205);
    // The cursor blinks by frame count: shown for 15 frames, hidden for 15. It is added before the
    // layout, so it wraps with the text and counts in the number of lines, but never enters
    // m_sBody itself.
    const std::string shown = m_sBody + ((m_frameCount / 15) % 2 == 0 ? "_" : "");
    const int lines = font->InitPage(shown.c_str(), BODY_WIDTH);
    g->SetClip(90, 102, 315, 162);
    font->DrawPage(g, shown.c_str(), 90, 108 - m_nOffset, ANCHOR_LEFT | ANCHOR_TOP, 0);
    g->ResetClip();
    if (lines > WRITE_LINES) PaintBar(410, 102, 162, m_nOffset, lines * font->GetLineHeight() - 162);
}

// Paints from back to front: backgrounds, title, view, its menu, the base class's part, then the
// box or the loading sign. Moving the box earlier would let the view cover it.
void QMLiveStateMessage::Paint() {
    if (!m_pHost || !m_pHost->GetGraphics()) return;
    CGraphics* g = m_pHost->GetGraphics();
    m_pHost->ClearScreen();
    g->m_nColor = 0xFFFFFFFFu;
    if (ASprite* bg = m_pHost->GetASprite(CQMLive::SPRITE_BG)) bg->PaintFrame(g, FRAME_BACKGROUND, 0, 0, 0, 0, 0);
    if (ASprite* menu = m_pHost->GetASprite(CQMLive::SPRITE_MENU)) menu->PaintFrame(g, FRAME_BACKGROUND, 0, 0, 0, 0, 0);
    // A message box and a busy wait have no view of their own, so the one they return to stays
    // visible behind them.
    const int view = m_nSubState == SUB_MESSAGE || m_nSubState == SUB_BUSY ? m_nBack : m_nSubState;
    if (CQMLiveFont* font = m_pHost->GetFont(TITLE_FONT))
        font->DrawString(g, GetString(view == SUB_WRITE ? TEXT_WRITING : TEXT_LISTS), 240, 15,
                         ANCHOR_HCENTER | ANCHOR_VCENTER);
    if (view == SUB_READ)
        PaintRead();
    else if (view == SUB_WRITE)
        PaintWrite();
    else
        PaintList();
    if (Menu* menu = GetMenuOf(view == SUB_MESSAGE ? SUB_INBOX : view)) menu->Repaint(m_pHost);
    QMLiveState::Paint();
    if (m_nSubState == SUB_MESSAGE) {
        m_pMessageBox->Repaint(m_pHost);
        if (m_bPair) m_pPair->Repaint(m_pHost);
    }
    if (m_nSubState == SUB_BUSY) PaintLoading();
}
