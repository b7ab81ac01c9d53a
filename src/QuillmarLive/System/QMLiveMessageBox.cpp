/*
 * Paints a translucent sheet, the box sprite, the title and the wrapped text, in that order, so
 * that each lies over the one before. The box owns its copies of both strings, and an absent one
 * is painted as empty text.
 */
#include "QuillmarLive/System/QMLiveMessageBox.h"
#include "QuillmarLive/Online/Common/XP_API.h"
#include "QuillmarLive/QMLiveStateHandler.h"
#include "QuillmarLive/System/QMLiveFont.h"
#include "system/ASprite.h"
#include "system/Display.h"
#include "system/Graphics.h"

CQMLiveMessageBox::CQMLiveMessageBox(const char* title, const char* text)
    : m_szText(XP_API_STRNEW(text)), m_szTitle(XP_API_STRNEW(title)) {}

CQMLiveMessageBox::~CQMLiveMessageBox() {
    delete[] m_szText;
    delete[] m_szTitle;
}

void CQMLiveMessageBox::SetTitle(const char* title) {
    // Copied before the old title is freed, so the argument may point into the current one.
    char* copy = XP_API_STRNEW(title);
    delete[] m_szTitle;
    m_szTitle = copy;
}

void CQMLiveMessageBox::SetText(const char* text) {
    if (!text) return;
    char* copy = XP_API_STRNEW(text);
    delete[] m_szText;
    m_szText = copy;
}

void CQMLiveMessageBox::Repaint(QMLiveStateHandler* host) {
    CGraphics* g = host ? host->GetGraphics() : nullptr;
    if (!g) return;
    // The box paints in landscape like every other service screen: the dimming covers the whole
    // 480 x 320 screen and the text stands in the middle of the box.
    g->EndDraw2D(true);
    g->BeginDraw2D(SCREEN_HEIGHT, SCREEN_WIDTH);
    g->m_nColor = 0x80888888u;
    g->FillRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    g->m_nColor = 0xFFFFFFFFu;
    // A sprite or font the host does not have leaves out only its own part.
    if (ASprite* box = host->GetASprite(SPRITE)) box->PaintFrame(g, FRAME, 0, 0, 0, 0, 0);
    if (CQMLiveFont* font = host->GetFont(TITLE_FONT))
        font->DrawString(g, GetTitle(), m_Rect.x + 5, m_Rect.y + 3, ANCHOR_LEFT | ANCHOR_TOP);
    if (CQMLiveFont* font = host->GetFont(TEXT_FONT)) {
        // Paged on each repaint, since the font keeps only its latest page. The wrap width is 288
        // - 32 = 256, leaving 16 pixels on either side.
        font->InitPage(GetText(), m_Rect.width - 32);
        font->DrawPage(g, GetText(), m_Rect.x + m_Rect.width / 2, m_Rect.y + m_Rect.height / 2 - 5,
                       ANCHOR_HCENTER | ANCHOR_VCENTER, 0);
    }
}
