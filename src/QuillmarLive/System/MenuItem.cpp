/*
 * Draws one button and passes its click to the observer under the item's id. The item owns its
 * title copy and both pictures, while fonts and sprites are borrowed from the host at each
 * repaint.
 */
#include "QuillmarLive/System/MenuItem.h"
#include "QuillmarLive/Online/Common/QMVarnetComponent.h"
#include "QuillmarLive/QMLiveStateHandler.h"
#include "QuillmarLive/System/QMLiveFont.h"
#include "system/ASprite.h"
#include "system/Graphics.h"

MenuItem::MenuItem(QMVarnetObserver* observer, int id, const _TouchRect& rect, const char* title)
    : m_Rect(rect), m_pObserver(observer), m_szTitle(XP_API_STRNEW(title)), m_nId(id) {}

MenuItem::~MenuItem() {
    delete[] m_szTitle;
    delete m_pPic;
    delete m_pSelPic;
}

void MenuItem::Repaint(QMLiveStateHandler* host) {
    if (!m_bVisible || !host) return;
    CGraphics* g = host->GetGraphics();
    if (!g) return;
    // The normal picture is painted first and the pressed one over it.
    for (const ButtonPic* pic : {m_pPic, m_bSelected ? m_pSelPic : nullptr}) {
        if (!pic || !pic->Shows()) continue;
        g->m_nColor = 0xFFFFFFFFu;
        if (ASprite* sprite = host->GetASprite(pic->sprite)) sprite->PaintFrame(g, pic->frame, pic->x, pic->y, 0, 0, 0);
    }
    CQMLiveFont* font = m_szTitle ? host->GetFont(m_nFont) : nullptr;
    if (!font) return;
    // The font belongs to the host and serves other text too, so its spacing is put back after
    // drawing.
    const int spacing = font->GetLineSpacing();
    if (m_nFont == TIGHT_FONT) font->SetLineSpacing(TIGHT_LINE_SPACING);
    font->InitPage(m_szTitle, m_Rect.width);
    font->DrawPage(g, m_szTitle, m_Rect.x + m_Rect.width / 2, m_Rect.y + m_Rect.height / 2,
                   ANCHOR_HCENTER | ANCHOR_VCENTER, 0);
    font->SetLineSpacing(spacing);
}

void MenuItem::OnClicked() {
    if (m_pObserver) m_pObserver->OnMenuItemClicked(m_nId);
}

void MenuItem::SetEnable(bool enable) {
    // Ignored while hidden, so a hidden item cannot become clickable. SetVisible(true) also
    // enables, so disable an item after showing it.
    if (m_bVisible) m_bEnabled = enable;
}

void MenuItem::SetVisible(bool visible) { m_bVisible = m_bEnabled = visible; }

static void SetButtonPic(ButtonPic*& pic, int sprite, int frame, int x, int y) {
    // Created on first use; later calls overwrite the same picture.
    if (!pic) pic = new ButtonPic();
    pic->sprite = sprite;
    pic->frame = frame;
    pic->x = x;
    pic->y = y;
}

void MenuItem::SetPic(int sprite, int frame, int x, int y) { SetButtonPic(m_pPic, sprite, frame, x, y); }

void MenuItem::SetSelPic(int sprite, int frame, int x, int y) { SetButtonPic(m_pSelPic, sprite, frame, x, y); }

void MenuItem::SetTitle(const char* title) {
    if (!title) return;
    // Copied before the old title is freed, so the item's own title may be passed in.
    char* copy = XP_API_STRNEW(title);
    delete[] m_szTitle;
    m_szTitle = copy;
}

void MenuItem::SetFont(int font) {
    if (font >= 0) m_nFont = font;
}
