/*
 * Shows the team on a board and lets the leader drag players to new grid places, kept as offsets
 * from their formation spots. OnEnter fixes the team for the visit and takes a snapshot of its
 * offsets; UpdateTouchpad picks a player up and Drop writes his new offsets straight to the team.
 * GoNext keeps them and writes the formation and mentality held by the game, while GoBack puts a
 * snapshot back. The strategy mark tells this page and the formation page whether the other one
 * handed over through the page move.
 */
#include "game/menu_iphone/strategy/StrategyTuningMenu.h"
#include <algorithm>
#include "game/Game.h"
#include "game/ai/Device.h"
#include "game/ai/Team.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/lineup/FormationPreview.h"
#include "system/ASprite.h"
#include "system/Graphics.h"
#include "system/Touchpad.h"

using F = CMenuFactory;

// Maps 326 pixels from x 74 onto 33 columns: 74 gives 0, 237 gives 5379 / 326 = 16, and 400 gives
// 33. The clamp holds places beyond either end.
int CStrategyTuningMenu::DropColumn(int x) { return std::clamp((33 * x - 2442) / 326, 0, static_cast<int>(GRID_X)); }

// The same for 216 pixels from y 37 onto 21 rows: 145 gives 2268 / 216 = 10.
int CStrategyTuningMenu::DropRow(int y) { return std::clamp((21 * y - 777) / 216, 0, static_cast<int>(GRID_Y)); }

CStrategyTuningMenu::CStrategyTuningMenu(CMenuFactory* factory) : CStrategyPage(factory) {}

void CStrategyTuningMenu::OnEnter() {
    m_nCurItem = ITEM_NONE;
    m_nItemCount = 2;
    m_bShowNext = m_bShowBack = InCareer() ? 0 : 1;
    m_pTeam = MyTeam();
    if (m_pPitch) m_pPitch->SetControlTeam(m_pTeam);
    m_nDragged = -1;
    CDevice* device = Device();
    const int formation = device ? device->m_NewMatchInfo.nFormation[MySide()] : -1;
    // Stepping the formation clears the offsets, so the confirmed ones return only when the device
    // holds the formation last stepped to and that step changed it. This must come before the
    // snapshot below, which would otherwise miss them.
    if (formation == g_nCurEditFormationID && formation != g_nLastEditFormationID) PutOffsets(m_pTeam, m_Confirmed);
    m_Entry = m_Confirmed = TakeOffsets(m_pTeam);
    if (m_pGame) {
        // Entered other than by the page move, the page hands over what it shows.
        if (m_pGame->m_nStrategyMark != MARK_TO_TUNING && m_pTeam) {
            m_pGame->m_nStrategyFormation = m_pTeam->m_nFormation;
            m_pGame->m_nStrategyMentality = m_pTeam->GetTeamMentality();
        }
        // The hand-over is used up here, so a later entry by another way is not taken for a page
        // move.
        m_pGame->m_nStrategyMark = MARK_TUNING_OPENED;
    }
}

// ---- the board ----

int CStrategyTuningMenu::PlayerAt(int x, int y) const {
    // Player 0 is drawn but cannot be picked up, since the search starts at 1. Where boxes
    // overlap, the lower index wins.
    for (int i = 1; m_pTeam && i < OUTFIELD; ++i) {
        const CPlayer& p = m_pTeam->m_Players[i];
        if (m_pTeam->GetRedCard(i)) continue;
        // Spots count from the middle of the board; adding 16 and 10 turns them into columns and
        // rows from 0. The touch box starts 4 pixels inside the marker's corner.
        const int bx = MarkerX(p.m_FormationSpot[0] + p.m_nOffsetX + 16) + 4;
        const int by = MarkerY(p.m_FormationSpot[1] + p.m_nOffsetZ + 10) + 4;
        if (x >= bx && x < bx + BOX && y >= by && y < by + BOX) return i;
    }
    return -1;
}

void CStrategyTuningMenu::Drop(int x, int y) {
    if (!m_pTeam || m_nDragged < 1 || m_nDragged >= OUTFIELD) return;
    CPlayer& p = m_pTeam->m_Players[m_nDragged];
    // The inverse of the sum used for drawing: with a spot of -4 and a drop on column 14 the
    // offset is 14 + 4 - 16 = 2, and -4 + 2 + 16 gives column 14 again.
    p.m_nOffsetX = GridColumn(x) - p.m_FormationSpot[0] - 16;
    p.m_nOffsetZ = GridRow(y) - p.m_FormationSpot[1] - 10;
}

void CStrategyTuningMenu::UpdateTouchpad() {
    CMenu::UpdateTouchpad();
    CTouchpad* tp = m_pGame ? m_pGame->GetTouchpad() : nullptr;
    if (!tp || !IsTeamLeader() || InCareer() || m_nClickCount >= 0) return;
    const int x = tp->m_nX, y = tp->m_nY;
    if (tp->m_bDown) {
        // With nobody held, the search repeats while the finger is down, so sliding onto a marker
        // picks it up; once held, the player stays the same until release.
        if (m_nDragged < 0) m_nDragged = PlayerAt(x, y);
        // The clamped position is only for painting the held marker; Drop gets the finger's own
        // position.
        m_nDragX = std::clamp(x, static_cast<int>(DRAG_X0), static_cast<int>(DRAG_X1));
        m_nDragY = std::clamp(y, static_cast<int>(DRAG_Y0), static_cast<int>(DRAG_Y1));
        return;
    }
    if (m_nDragged < 0) return;
    Drop(x, y);
    m_nDragged = -1;
}

// ---- moves ----

void CStrategyTuningMenu::OnItemMoveDown() {
    if (!m_pFactory) return;
    if (m_nCurItem == ITEM_STRATEGY) {
        UpdateDataFromMPManager();
        // The mark is not set on this way, so the formation page takes a new backup that includes
        // the moves made here.
        m_pFactory->ChangeMenu(F::MENU_STRATEGY, 0, 0);
    } else if (m_nCurItem == ITEM_TACTICS) {
        UpdateDataFromMPManager();
        m_pFactory->ChangeMenu(F::MENU_STRATEGY_TACTICS, 0, 0);
    }
}

void CStrategyTuningMenu::OnItemPageDown() {
    // With this mark the formation page keeps its earlier backup, and its back undoes the moves
    // made here too.
    if (m_pGame) m_pGame->m_nStrategyMark = MARK_TO_STRATEGY;
    m_nCurItem = ITEM_STRATEGY;
    RestartHeader();
    if (m_pFactory) m_pFactory->ChangeMenu(F::MENU_STRATEGY, 0, 0);
}

void CStrategyTuningMenu::GoNext() {
    UpdateDataFromMPManager();
    if (InCareer()) return;
    CDevice* device = Device();
    if (device && m_pGame)
        device->m_NewMatchInfo.nFormation[MySide()] = static_cast<uint16_t>(m_pGame->m_nStrategyFormation);
    if (m_pTeam && m_pGame) m_pTeam->SetTeamMentality(m_pGame->m_nStrategyMentality);
    // Taken on OK only, for a later OnEnter to put back after a formation step.
    m_Confirmed = TakeOffsets(m_pTeam);
    Leave(false);
}

void CStrategyTuningMenu::GoBack() {
    CDevice* device = Device();
    const int formation = device ? device->m_NewMatchInfo.nFormation[MySide()] : -1;
    // Drops have already changed the team, so leaving without OK has to write a whole snapshot
    // over them.
    PutOffsets(m_pTeam, formation == g_nCurEditFormationID ? m_Entry : m_Confirmed);
    UpdateDataFromMPManager();
    Leave(true);
}

// ---- drawing ----

void CStrategyTuningMenu::DrawTitle(CGraphics* g) { CMenu::DrawTitle(g, InCareer() ? TEXT_TITLE_CAREER : TEXT_TITLE); }

void CStrategyTuningMenu::DrawItems(CGraphics* g) {
    DrawPageHeader(g, TEXT_PAGE_TUNING, TEXT_PAGE_STRATEGY);
    ASprite* s = Sprite(F::SPRITE_COMMON);
    if (!s || !m_pTeam) return;
    s->PaintFrame(g, FRAME_BOARD, BOARD_X, BOARD_Y, 0, 0, 0);
    for (int i = 0; i < OUTFIELD; ++i) {
        const CPlayer& p = m_pTeam->m_Players[i];
        if (m_pTeam->GetRedCard(i)) continue;
        int x = MarkerX(p.m_FormationSpot[0] + p.m_nOffsetX + 16);
        int y = MarkerY(p.m_FormationSpot[1] + p.m_nOffsetZ + 10);
        // The held player's offsets change only on release, so until then his marker is painted at
        // the finger instead of at his place.
        if (i == m_nDragged) {
            x = m_nDragX - 5;
            y = m_nDragY - 5;
        }
        s->PaintFrame(g, p.m_nFormationLine + FRAME_MARKER, x, y, 0, 0, 0);
    }
}
