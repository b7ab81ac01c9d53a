/*
 * Turns sideways finger movement into a star rating and passes it to the replay save. OnEnter
 * resets the rating, UpdateTouchpad changes it one star at a time, and DrawItems paints the
 * current state. GoNext writes the rating for the slot in m_nReplaySelected, then returns to the
 * replay list with the purpose set to PURPOSE_REPLAY_RATED.
 */
#include "game/menu_iphone/replay/SetReplayRankingMenu.h"
#include "game/Game.h"
#include "game/ReplaySave.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/StringInGame.h"
#include "system/Touchpad.h"

namespace {
using F = CMenuFactory;
}  // namespace

const int CSetReplayRankingMenu::SetRankingMenuItem[2] = {1626, 1627};

void CSetReplayRankingMenu::OnEnter() {
    m_bShowBack = 0;
    m_bShowNext = 1;
    m_nCurItem = -1;
    m_nItemCount = 2;
    m_nRanking = FIRST_RANKING;
    m_bRankDragging = 0;
}

void CSetReplayRankingMenu::IncreaseRankings() {
    if (m_nRanking < STARS) ++m_nRanking;
}

void CSetReplayRankingMenu::DecreaseRankings() {
    if (m_nRanking > 1) --m_nRanking;
}

void CSetReplayRankingMenu::UpdateTouchpad() {
    CMenu::UpdateTouchpad();
    CTouchpad* tp = m_pGame ? m_pGame->GetTouchpad() : nullptr;
    if (!tp) return;
    if (!m_bRankDragging) {
        if (!tp->m_bDown) return;
        m_nRankDragX = tp->m_nX;
        m_nRankDragY = tp->m_nY;
        // A touch outside the area leaves the flag at 0, so the test repeats while the finger is
        // down and a finger sliding in starts the drag there.
        m_bRankDragging =
            tp->m_nX >= AREA_LEFT && tp->m_nX <= AREA_RIGHT && tp->m_nY >= AREA_TOP && tp->m_nY <= AREA_BOTTOM;
        return;
    }
    if (!tp->m_bDown) {
        m_bRankDragging = 0;
        return;
    }
    const int dx = tp->m_nX - m_nRankDragX;
    // A step needs a move of more than five pixels from the last one.
    if (dx >= -DRAG_STEP && dx <= DRAG_STEP) return;
    // The start point jumps to the finger, so one update changes at most one star: a move from 120
    // to 160 gives one step, not eight.
    m_nRankDragX = tp->m_nX;
    m_nRankDragY = tp->m_nY;
    if (dx > 0)
        IncreaseRankings();
    else
        DecreaseRankings();
}

void CSetReplayRankingMenu::GoNext() {
    m_pFactory->m_nPurpose = F::PURPOSE_REPLAY_RATED;
    if (CReplaySave* save = m_pGame ? m_pGame->GetReplaySave() : nullptr)
        save->SetReplayLevel(m_pFactory->m_nReplaySelected, m_nRanking);
    m_pFactory->ChangeMenu(F::MENU_SELECT_REPLAY, 0, 0);
}

void CSetReplayRankingMenu::DrawItems(CGraphics* g) {
    Frame(g, F::SPRITE_COMMON, 107, 100, 70);
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, SetRankingMenuItem[0], 115, 78, ANCHOR_LEFT | ANCHOR_TOP);
    // A rating of 3 paints frame 126 at x 120, 165 and 210, and frame 127 at 255 and 300.
    for (int i = 0; i < STARS; ++i) Frame(g, F::SPRITE_COMMON, i < m_nRanking ? 126 : 127, 120 + 45 * i, 112);
    Page(g, 1, CFont::COLOR_KEEP, 0xFF005000u, StringInGame::GetText(SetRankingMenuItem[1]), 210, 130, 168,
         ANCHOR_LEFT | ANCHOR_TOP);
}
