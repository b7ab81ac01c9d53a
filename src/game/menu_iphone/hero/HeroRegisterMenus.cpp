/*
 * Three screens lead from the rules to a registered name. The rules scroll by themselves until a
 * finger drags them; the name screen copies the edit box into m_szName on each update and checks
 * it on OK. A valid name goes to the career and on to the nationality screen, a refused one to a
 * popup that leads back. While the edit box is in use, the factory is locked and OK and Back do
 * nothing.
 */
#include "game/menu_iphone/hero/HeroRegisterMenus.h"
#include <cstdio>
#include "game/Game.h"
#include "game/ai/CupAndLeague/BecomeLegend.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/editor/NameCheck.h"
#include "game/ui/CustomEditBox.h"
#include "system/ASprite.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/StringInGame.h"
#include "system/Touchpad.h"

using F = CMenuFactory;

namespace {

const unsigned kInk = 0xFF004000u;

}  // namespace

// ---- 86: the rules ----

const int CBecomeLegendRulesMenu::kTexts[TEXTS] = {1823, 1748, 1751, 1752};

// Moves the text up by one and brings it round again from below. For a text H high, an offset of
// -H - 80 becomes -H - 81, passes the limit and turns into 154, which is then capped at TOP.
int CBecomeLegendRulesMenu::Scroll(int offset, int lines) {
    --offset;
    if (offset < -(LINE_H * lines) - 80) offset += LINE_H * lines + 235;
    return offset > TOP ? TOP : offset;
}

// Adds one blank line between texts but none after the last, so the total gives the height Scroll
// needs. Without a font only the blank lines are counted.
int CBecomeLegendRulesMenu::CountLines() {
    CFont* font = Font(1);
    int lines = 0;
    for (int i = 0; i < TEXTS; ++i) {
        if (font) {
            font->InitPage(StringInGame::GetText(kTexts[i]), PAGE_W);
            lines += font->GetLineCount();
        }
        if (i + 1 < TEXTS) ++lines;
    }
    return lines;
}

void CBecomeLegendRulesMenu::OnEnter() {
    SetupBackground();
    m_nCurItem = -1;
    m_nItemCount = 1;
    m_bShowNext = m_bShowBack = 1;
    m_nNextLabel = 2;
    m_nOffset = START;
    m_bDragging = false;
    // Measured once on entry, since Update needs the height each time it scrolls.
    m_nLines = CountLines();
}

void CBecomeLegendRulesMenu::Update() {
    CMainMenu::Update();
    const CTouchpad* tp = m_pGame ? m_pGame->GetTouchpad() : nullptr;
    const bool inside =
        tp && tp->m_nX >= DRAG_X && tp->m_nX < DRAG_X + DRAG_W && tp->m_nY >= DRAG_Y && tp->m_nY < DRAG_Y + DRAG_H;
    // A drag must begin inside the area but may then leave it. The first touch only records the
    // height, so the text does not jump to the finger.
    if (tp && tp->m_bDown && (m_bDragging || (tp->IsClicked() && inside))) {
        // The text follows the finger while it is down.
        if (m_bDragging) m_nOffset += tp->m_nY - m_nDragY;
        if (m_nOffset > TOP) m_nOffset = TOP;
        m_bDragging = true;
        m_nDragY = tp->m_nY;
        // Leaves before Scroll, so the text does not creep while it is held.
        return;
    }
    m_bDragging = false;
    m_nOffset = Scroll(m_nOffset, m_nLines);
}

void CBecomeLegendRulesMenu::GoNext() { m_pFactory->ChangeMenu(NAME, 0, 0); }

void CBecomeLegendRulesMenu::GoBack() {
    m_pFactory->m_nPurpose = F::PURPOSE_LEGEND_CAREER;
    m_pFactory->ChangeMenu(SETTINGS, 0, 0);
}

void CBecomeLegendRulesMenu::DrawItems(CGraphics* g) {
    Frame(g, F::SPRITE_COMMON, 86, 70, 40);
    // Text scrolled past the window is cut off here; ResetClip at the end frees the drawing that
    // follows.
    g->SetClip(CLIP_X, CLIP_Y, CLIP_W, CLIP_H);
    CFont* font = Font(1);
    int y = CLIP_Y + m_nOffset;
    for (int i = 0; i < TEXTS && font; ++i) {
        const char* text = StringInGame::GetText(kTexts[i]);
        Page(g, 1, CFont::COLOR_KEEP, kInk, text, PAGE_W, CLIP_X + 10, y, ANCHOR_LEFT | ANCHOR_TOP);
        // The line count is that of the text just laid out, so it has to be read after Page. The
        // extra line is the gap CountLines allows for.
        y += LINE_H * (font->GetLineCount() + 1);
    }
    g->ResetClip();
}

// ---- 87: the name ----

CBecomeLegendRegisterMenu::CBecomeLegendRegisterMenu(CMenuFactory* factory) : CMainMenu(factory) {}

CBecomeLegendRegisterMenu::~CBecomeLegendRegisterMenu() { delete m_pEditBox; }

void CBecomeLegendRegisterMenu::OnEnter() {
    SetupBackground();
    m_bShowBack = m_bShowNext = 1;
    m_nNextLabel = 2;
    m_nItemCount = 1;
    m_nCurItem = 0;
    m_nFrame = 0;
    // A Japanese name could not be typed on the keyboard: the field starts empty.
    const bool japanese = m_pGame && m_pGame->GetLanguageIndex() == CFont::LANGUAGE_JAPANESE;
    std::snprintf(m_szName, sizeof m_szName, "%s", japanese ? "" : StringInGame::GetText(TEXT_PROPOSED));
    // Entering again without OnExit must not leak the previous box. On a first entry the pointer
    // has to be null for this to be harmless.
    delete m_pEditBox;
    m_pEditBox = new CCustomEditBox(BOX_X, BOX_Y, BOX_W, BOX_H);
    m_pEditBox->SetValue(m_szName);
}

void CBecomeLegendRegisterMenu::OnExit() {
    if (m_pEditBox) m_pEditBox->SetActive(false);
    delete m_pEditBox;
    m_pEditBox = nullptr;
    // The lock belongs to the factory and outlives this screen; left set, it would carry over to
    // the next one.
    if (m_pFactory) m_pFactory->m_bLock = 0;
}

void CBecomeLegendRegisterMenu::Update() {
    CMainMenu::Update();
    ++m_nFrame;
    if (m_pEditBox) NameCheck::TakeTyped(m_szName, m_pEditBox->GetValue());
    // No command-bar touch may cut into the typing.
    if (m_pFactory) m_pFactory->m_bLock = CCustomControl::s_bIsEditMode ? 1 : 0;
}

// Moving down opens the field for typing instead of changing the row, as this screen has just one
// item.
void CBecomeLegendRegisterMenu::OnItemMoveDown() {
    if (m_pEditBox && m_nCurItem == 0) m_pEditBox->SetActive(true);
}

void CBecomeLegendRegisterMenu::GoNext() {
    if (CCustomControl::s_bIsEditMode) return;
    if (m_pEditBox) {
        m_pEditBox->SetActive(false);
        // Takes the text once more, in case it changed after the last Update.
        NameCheck::TakeTyped(m_szName, m_pEditBox->GetValue());
    }
    CBecomeLegend* career = CTournament::GetBecomeLegend();
    // The name is checked before anything is stored, so a refused one never reaches the career.
    if (!NameCheck::IsValid(NameCheck::PLAYER_NAME, m_szName)) {
        m_pFactory->ChangeMenu(REFUSED, 0, 0);
        return;
    }
    if (!career) return;
    career->RegistPlayerName(m_szName);
    m_pFactory->m_nPurpose = PURPOSE_NATION;
    m_pFactory->ChangeMenu(NATIONALITY, 0, 0);
}

void CBecomeLegendRegisterMenu::GoBack() {
    if (CCustomControl::s_bIsEditMode) return;
    if (m_pEditBox) m_pEditBox->SetActive(false);
    m_pFactory->ChangeMenu(RULES, 0, 0);
}

void CBecomeLegendRegisterMenu::DrawItems(CGraphics* g) {
    Frame(g, F::SPRITE_COMMON, 69, 110, 50);
    Text(g, 1, 0, 0, TEXT_LABEL, 124, 58, ANCHOR_LEFT | ANCHOR_TOP);
    {
        CKeepColor keep(g);
        // Makes the field pulse over 32 frames: d runs from -16 to 15, and its size brightens the
        // green byte. Frame 0 gives 0xB000, which over the grey makes green 0xF0; frame 16 gives
        // 0x8000 and plain grey 0xC0.
        const int d = m_nFrame % 32 - 16;
        F::FillRoundRect(g, 115, 92, 257, 35, static_cast<unsigned>((d < 0 ? -d : d) * 768 + 0x8000) | 0xFFC0C0C0u);
        F::FillRoundRect(g, 115, 144, 257, 68, 0xFFC0C0C0u);
    }
    Text(g, 2, CFont::COLOR_KEEP, kInk, m_szName, 243, 102, ANCHOR_HCENTER | ANCHOR_TOP);
    CFont* font = Font(1);
    Page(g, 1, CFont::COLOR_KEEP, kInk, StringInGame::GetText(TEXT_HELP1), 245, 243, 147, ANCHOR_HCENTER | ANCHOR_TOP);
    // The second help text starts below the first however long the translation is: three lines put
    // it at 147 + 48 + 2 = 197. Two lines are assumed without a font.
    const int lines = font ? font->GetLineCount() : 2;
    Page(g, 1, CFont::COLOR_KEEP, kInk, StringInGame::GetText(TEXT_HELP2), 245, 243, 147 + 16 * lines + 2,
         ANCHOR_HCENTER | ANCHOR_TOP);
}

// ---- 88: a name refused ----

void CBecomeLegendIllegalPopupMenu::OnEnter() {
    m_nItemCount = 1;
    m_nCurItem = -1;
    // The command bar's buttons are hidden because the popup draws its own OK.
    m_bShowNext = m_bShowBack = 0;
}

// OK and Back do the same. The name screen's OnEnter fills in the proposed name again, so the
// refused one is not kept.
void CBecomeLegendIllegalPopupMenu::GoNext() { m_pFactory->ChangeMenu(NAME, 0, 0); }

void CBecomeLegendIllegalPopupMenu::GoBack() { m_pFactory->ChangeMenu(NAME, 0, 0); }

void CBecomeLegendIllegalPopupMenu::DrawItems(CGraphics* g) {
    Frame(g, F::SPRITE_INTERFACE, 40, 100, 70);
    Text(g, 1, CFont::COLOR_KEEP, 0xFFF6EED8u, TEXT_HEADER, 112, 84, ANCHOR_LEFT | ANCHOR_VCENTER);
    Page(g, 1, CFont::COLOR_KEEP, kInk, StringInGame::GetText(TEXT_RULE), PAGE_W, 112, 107, ANCHOR_LEFT | ANCHOR_TOP);
    Frame(g, F::SPRITE_INTERFACE, m_nPressed == PRESSED_NEXT ? 12 : 11, 206, 166);
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFF8000u, TEXT_OK, 240, 188, ANCHOR_HCENTER | ANCHOR_VCENTER);
}
