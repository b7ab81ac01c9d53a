/*
 * Edits the team's formation and mentality with a live preview on the pitch. Update turns finger
 * drags into calls of the move handlers, which end in StepFormation and SetMentality, so a step
 * takes effect at once and not on OK. GoNext writes the choice to the match info and the team,
 * while GoBack selects the entry formation again and puts back the offsets in m_Backup. The game's
 * strategy mark and the two global formation numbers carry state to and from the tuning page, so
 * OnEnter has to tell a return from there from a fresh entry.
 */
#include "game/menu_iphone/strategy/StrategyMenu.h"
#include <algorithm>
#include <cstdio>
#include "game/Game.h"
#include "game/ai/Device.h"
#include "game/ai/Team.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/lineup/FormationPreview.h"
#include "system/ASprite.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/Touchpad.h"

using F = CMenuFactory;

// Indexed by mentality; the same percentage sets the width of the bar's fill and goes to the
// pitch's Paint.
const int CStrategyMenu::kMentalityPercent[MENTALITIES] = {0, 30, 50, 70, 100};

namespace {

bool Inside(int x, int y, int x0, int x1, int y0, int y1) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }

}  // namespace

CStrategyMenu::CStrategyMenu(CMenuFactory* factory) : CStrategyPage(factory) {}

void CStrategyMenu::OnEnter() {
    if (InCareer() && m_pFactory) m_pFactory->m_nSubState = 8;
    RestartHeader();
    // Coming back from the feed keeps the cursor, the mentality and the offsets backup of the
    // earlier visit.
    if (m_pFactory && m_pFactory->m_nPrevMenu == F::MENU_RSS_FEED) return;
    m_nCurItem = ITEM_NONE;
    m_nItemCount = 2;
    CTeam* team = MyTeam();
    if (m_pPitch) m_pPitch->SetControlTeam(team);
    // A return from the tuning page skips this block, so the window, the mentality and the
    // formation that back restores stay as they were.
    if (!m_pFactory || m_pFactory->m_nPrevMenu != F::MENU_STRATEGY_TUNING) {
        CDevice* device = Device();
        // The team's formation becomes the first row with the cursor on it, so Formation() returns
        // it; the modulo keeps the row within the 24 formations.
        m_nTop = device ? device->m_NewMatchInfo.nFormation[MySide()] % FORMATIONS : 0;
        m_nCursor = 0;
        const int mentality = team ? team->GetTeamMentality() : 2;
        // A mentality above 4 would index past the percentage table, so it falls back to the
        // middle value.
        m_nMentality = mentality > 4 ? 2 : mentality;
        m_nEntryFormation = Formation();
        if (m_pPitch) m_pPitch->SelectFormation(Formation());
    }
    m_bBarDrag = m_bListDrag = false;
    m_bShowNext = m_bShowBack = InCareer() ? 0 : 1;
    // After the tuning page's page move the old backup stays, so that back also undoes the players
    // moved there; a new one would already contain those moves.
    if (!m_pGame || m_pGame->m_nStrategyMark != MARK_TO_STRATEGY) m_Backup = TakeOffsets(team);
}

// ---- changes ----

void CStrategyMenu::StepFormation(int dir) {
    if (InCareer() || !IsTeamLeader()) return;
    if (m_pFactory) {
        m_pFactory->m_nEditorFormation = Formation();
        m_pFactory->m_nEditorAttack = m_nMentality;
    }
    // The pair records the step: last takes the formation before it and current the one after. The
    // tuning page compares them to decide whether its confirmed offsets go back on the team.
    g_nLastEditFormationID = Formation();
    // The cursor moves inside the window first, and the window scrolls only at its edge, wrapping
    // round the 24. With four rows, top 22 and cursor 3 the formation is 25 % 24 = 1; a step down
    // makes the top 23 and the formation 2.
    if (dir < 0) {
        if (m_nCursor == 0)
            m_nTop = (m_nTop + FORMATIONS - 1) % FORMATIONS;
        else
            m_nCursor--;
    } else {
        if (m_nCursor > m_nRows - 2)
            m_nTop = (m_nTop + 1) % FORMATIONS;
        else
            m_nCursor++;
    }
    if (m_pPitch) m_pPitch->SelectFormation(Formation());
    g_nCurEditFormationID = Formation();
    // Personal offsets are relative to the spots of a formation, so they do not carry over to the
    // new one.
    if (m_pFactory) m_pFactory->ClearPlayerFormationOffset();
}

void CStrategyMenu::OnItemMoveUp() { StepFormation(-1); }

void CStrategyMenu::OnItemMoveDown() {
    // The current item decides what a move down means: none steps the formation, while the other
    // two open their page.
    if (m_nCurItem == ITEM_NONE) {
        StepFormation(1);
    } else if (m_nCurItem == ITEM_TUNING) {
        CDevice* device = Device();
        CTeam* team = MyTeam();
        if (!InCareer()) {
            // The choice is written before the menu changes, because the tuning page reads the
            // formation and mentality from the device and the team when it opens.
            if (device) device->m_NewMatchInfo.nFormation[MySide()] = static_cast<uint16_t>(Formation());
            if (team) team->SetTeamMentality(m_nMentality);
            ApplyTeamFormation(m_pGame, team, Formation());
            // The tuning page keeps what it is handed, as from the page move.
            if (m_pGame) {
                m_pGame->m_nStrategyFormation = Formation();
                m_pGame->m_nStrategyMentality = m_nMentality;
            }
        }
        if (m_pFactory) m_pFactory->ChangeMenu(F::MENU_STRATEGY_TUNING, 0, 0);
    } else if (m_nCurItem == ITEM_TACTICS) {
        if (m_pFactory) m_pFactory->ChangeMenu(F::MENU_STRATEGY_TACTICS, 0, 0);
    }
    UpdateDataFromMPManager();
}

void CStrategyMenu::SetMentality(int m) {
    if (InCareer() || !IsTeamLeader()) return;
    // The ends do not wrap: a step left from 0 stays at 0.
    m_nMentality = std::clamp(m, 0, MENTALITIES - 1);
    if (m_pFactory) m_pFactory->m_nEditorAttack = m_nMentality;
    if (CTeam* team = MyTeam()) team->SetTeamMentality(m_nMentality);
}

void CStrategyMenu::OnItemMoveLeft() { SetMentality(m_nMentality - 1); }

void CStrategyMenu::OnItemMoveRight() { SetMentality(m_nMentality + 1); }

void CStrategyMenu::OnItemPageDown() {
    if (m_pGame) {
        // The mark tells the tuning page that the two values below are already handed over, so it
        // does not replace them with the team's own.
        m_pGame->m_nStrategyMark = MARK_TO_TUNING;
        m_pGame->m_nStrategyFormation = Formation();
        m_pGame->m_nStrategyMentality = m_nMentality;
    }
    m_nCurItem = ITEM_STRATEGY;
    RestartHeader();
    if (m_pFactory) m_pFactory->ChangeMenu(F::MENU_STRATEGY_TUNING, 0, 0);
}

void CStrategyMenu::GoNext() {
    if (InCareer()) return;
    CTeam* team = MyTeam();
    if (CDevice* device = Device()) device->m_NewMatchInfo.nFormation[MySide()] = static_cast<uint16_t>(Formation());
    if (team) team->SetTeamMentality(m_nMentality);
    // Making the two numbers equal marks the step as settled, so the tuning page will not put its
    // older confirmed offsets over the team's.
    g_nLastEditFormationID = g_nCurEditFormationID;
    if (InMatch()) ApplyTeamFormation(m_pGame, team, Formation());
    UpdateDataFromMPManager();
    Leave(false);
}

void CStrategyMenu::GoBack() {
    // Back leaves the team as the screen found it: its formation (which every preview applied) and its
    // offsets, also those the tuning page changed.
    CTeam* team = MyTeam();
    if (m_pPitch && !InCareer()) m_pPitch->SelectFormation(m_nEntryFormation);
    // The offsets go last, so whatever selecting the formation did to them is overwritten for all
    // eleven players.
    PutOffsets(team, m_Backup);
    Leave(false);
}

// ---- touch ----

void CStrategyMenu::Update() {
    CMenu::Update();
    CTouchpad* tp = m_pGame ? m_pGame->GetTouchpad() : nullptr;
    if (!tp || !IsTeamLeader() || m_nClickCount >= 0) return;
    const int x = tp->m_nX, y = tp->m_nY;
    if (!tp->m_bDown) {
        m_bBarDrag = m_bListDrag = false;
        return;
    }
    if (!m_bBarDrag && !m_bListDrag) {
        // Where the finger first lands in an area decides what the whole drag changes, even if it
        // later leaves that area. This update only records the start; steps begin with the next
        // one.
        m_bBarDrag = Inside(x, y, 25, 225, 193, 258);
        m_bListDrag = !m_bBarDrag && Inside(x, y, 25, 225, 45, 185);
        m_nDragX = x;
        m_nDragY = y;
        return;
    }
    if (m_bBarDrag) {
        // The start advances by whole steps and keeps the remainder: from 100 to 145 gives two
        // steps, a start of 140 and 5 pixels towards the next. It advances even when the mentality
        // is already at its end, which also ends the loop.
        while (x - m_nDragX >= DRAG_STEP) {
            OnItemMoveRight();
            m_nDragX += DRAG_STEP;
        }
        while (m_nDragX - x >= DRAG_STEP) {
            OnItemMoveLeft();
            m_nDragX -= DRAG_STEP;
        }
    } else {
        while (y - m_nDragY >= DRAG_STEP) {
            // With a page button still current, OnItemMoveDown would open that page instead of
            // stepping the formation.
            m_nCurItem = ITEM_NONE;
            OnItemMoveDown();
            m_nDragY += DRAG_STEP;
        }
        while (m_nDragY - y >= DRAG_STEP) {
            OnItemMoveUp();
            m_nDragY -= DRAG_STEP;
        }
    }
}

// ---- drawing ----

void CStrategyMenu::DrawTitle(CGraphics* g) { CMenu::DrawTitle(g, InCareer() ? TEXT_TITLE_CAREER : TEXT_TITLE); }

void CStrategyMenu::DrawItems(CGraphics* g) {
    if (!InCareer() && m_bPageHeader) DrawPageHeader(g, TEXT_PAGE_STRATEGY, TEXT_PAGE_TUNING);
    Frame(g, F::SPRITE_COMMON, FRAME_PANEL, 25, 45);
    Frame(g, F::SPRITE_COMMON, FRAME_PANEL_TOP, 25, 45);
    Text(g, 1, CFont::COLOR_KEEP, 0xFFF6EED8u, TEXT_HEADING, 40, 52, ANCHOR_LEFT | ANCHOR_TOP);
    if (IsTeamLeader()) {
        Frame(g, F::SPRITE_COMMON, FRAME_UP, 116, 70);
        Frame(g, F::SPRITE_COMMON, FRAME_DOWN, 116, m_nDownArrowY);
    }
    for (int r = 0; r < m_nRows; ++r) {
        const int y = 81 + m_nRowPitch * r;
        g->m_nColor = r == m_nCursor ? 0xFFFED9B1u : 0xFFE0E0E0u;
        g->FillRect(30, y, 192, m_nRowPitch - 1);
        char name[24];
        FormationName((m_nTop + r) % FORMATIONS, name, sizeof name);
        Text(g, 1, CFont::COLOR_KEEP, 0xFF1E5A2Au, name, 76, y + 6, ANCHOR_LEFT | ANCHOR_TOP);
    }
    g->m_nColor = 0xFFFFFFFFu;
    ASprite* s = Sprite(F::SPRITE_COMMON);
    const int percent = kMentalityPercent[std::clamp(m_nMentality, 0, MENTALITIES - 1)];
    if (s) {
        s->PaintFrame(g, FRAME_BAR, 25, 193, 0, 0, 0);
        // The fill is painted whole and clipped to its share: at mentality 3 a frame 150 wide
        // shows 105 pixels, and the knob sits at the end of them. At 0 percent there is nothing to
        // clip, so the fill is skipped.
        const int w = s->GetFrameWidth(FRAME_FILL) * percent / 100;
        if (w > 0) {
            g->SetClip(62, 232, w, s->GetFrameHeight(FRAME_FILL));
            s->PaintFrame(g, FRAME_FILL, 62, 232, 0, 0, 0);
            g->ResetClip();
        }
        s->PaintFrame(g, FRAME_KNOB, 62 + w, 232, 0, 0, 0);
    }
    Text(g, 0, CFont::COLOR_KEEP, 0xFF1E5A2Au, TEXT_DEFENSIVE, 40, 212, ANCHOR_LEFT | ANCHOR_TOP);
    Text(g, 0, CFont::COLOR_KEEP, 0xFF1E5A2Au, TEXT_ATTACKING, 210, 212, ANCHOR_RIGHT | ANCHOR_TOP);
    g->m_nColor = 0xFFFFFFFFu;
    if (m_pPitch) m_pPitch->Paint(g, 263, 36, -1, true, percent);
}
