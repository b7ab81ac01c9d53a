/*
 * Lets the user choose a formation for a team of the database, with the user's own side serving as
 * the model the preview draws on. The first screen notes the side's formation and offsets on
 * entry, since stepping through the list changes that side. Next then stores the choice for the
 * edited team, and back drops it. The board screen takes its formation and attack degree from the
 * factory instead. On both, the factory's purpose decides the way out: the pause menu during a
 * match, the editor's menus otherwise.
 */
#include "game/menu_iphone/editor/EditorStrategyMenus.h"
#include <algorithm>
#include "game/Game.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/Device.h"
#include "game/ai/Team.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/editor/Editor.h"
#include "game/menu_iphone/lineup/FormationPreview.h"

using namespace Editor;
using F = CMenuFactory;

// ---- 71: a team's formation ----

CTransferStrategyMenu::CTransferStrategyMenu(CMenuFactory* factory) : CStrategyMenu(factory) {
    m_nRows = ROWS_SHOWN;
    m_nRowPitch = ROW_PITCH;
    m_nDownArrowY = DOWN_ARROW_Y;
    m_bPageHeader = false;
}

// The record starts zeroed, so a load that fills nothing in gives formation 0. The remainder folds
// a number past the end of the list back into it: with 24 formations, 25 becomes 1.
int CTransferStrategyMenu::StoredFormation() const {
    _TeamDataBase record = {};
    CTeam::LoadTeamInfo(m_nTeam, &record);
    return record.m_nFormation % FORMATIONS;
}

void CTransferStrategyMenu::OnEnter() {
    m_nCurItem = ITEM_NONE;
    m_nItemCount = 2;
    m_bShowNext = m_bShowBack = 1;
    m_bBarDrag = m_bListDrag = false;
    CTeam* side = MyTeam();
    if (m_pPitch) m_pPitch->SetControlTeam(side);
    // The side's own formation and offsets must be taken before SelectFormation below, which lays
    // the edited team's formation over them.
    m_nSideFormation = side ? side->m_nFormation : 0;
    m_SideOffsets = TakeOffsets(side);
    // Coming back from the tuning screen keeps the team, list position and entry formation as they
    // were; a fresh entry reads them again.
    if (m_pFactory && m_pFactory->m_nPrevMenu == F::MENU_STRATEGY_TUNING) return;
    m_nTeam = m_pFactory ? m_pFactory->m_nStrategyTeam : 0;
    m_nStoredFormation = StoredFormation();
    m_nTop = m_nStoredFormation;
    m_nCursor = 0;
    m_nMentality = ATTACK;
    m_nEntryFormation = Formation();
    if (m_pPitch) m_pPitch->SelectFormation(Formation());
}

void CTransferStrategyMenu::OnItemMoveUp() { StepFormation(-1); }

void CTransferStrategyMenu::OnItemMoveDown() {
    // Down has two uses: on the tactics item it opens the tactics menu, with no item chosen it
    // steps the list, and on other items it does nothing.
    if (m_nCurItem == ITEM_TACTICS) {
        if (m_pFactory) m_pFactory->ChangeMenu(MENU_STRATEGY_TACTICS, 0, 0);
    } else if (m_nCurItem == ITEM_NONE) {
        StepFormation(1);
    }
}

void CTransferStrategyMenu::GoNext() {
    CMenuFactory* f = m_pFactory;
    if (!f) return;
    if (CTournament* store = CTournament::GetTournament()) {
        store->EditTeamFormation(m_nTeam, Formation(), m_nMentality);
        store->Save();
    }
    if (CDevice* device = Device()) device->m_NewMatchInfo.nFormation[MySide()] = static_cast<uint16_t>(Formation());
    CTeam* side = MyTeam();
    if (side) side->SetTeamMentality(m_nMentality);
    // During a match the choice is meant for the side on the pitch, so it is applied and the saved
    // formation is not put back.
    if (f->m_nPurpose == IN_MATCH) {
        ApplyTeamFormation(m_pGame, side, Formation());
        f->ChangeMenu(MENU_PAUSE, 0, 0);
        return;
    }
    // Outside a match the side keeps its own formation: the preview only showed the edited team's.
    if (m_pPitch) m_pPitch->SelectFormation(m_nSideFormation);
    // The offsets go back after the formation, so the saved positions are what the side ends up
    // with.
    PutOffsets(side, m_SideOffsets);
    f->ChangeMenu(MENU_TEAM, 0, 0);
}

void CTransferStrategyMenu::GoBack() {
    CMenuFactory* f = m_pFactory;
    if (!f) return;
    if (m_pPitch) m_pPitch->SelectFormation(m_nSideFormation);
    PutOffsets(MyTeam(), m_SideOffsets);
    if (f->m_nPurpose == IN_MATCH) {
        f->ChangeMenu(MENU_PAUSE, 0, 0);
        return;
    }
    f->m_nPurpose = FORMATION;
    f->ChangeMenu(MENU_PICKER, 0, 0);
}

void CTransferStrategyMenu::DrawTitle(CGraphics* g) { CMenu::DrawTitle(g, TEXT_TITLE); }

// ---- 72: the positions board ----

CTransferStrategyTuningMenu::CTransferStrategyTuningMenu(CMenuFactory* factory) : CStrategyTuningMenu(factory) {}

// Maps 364 pixels from x = 24 onto 33 steps: x = 24 gives 0, and x = 200 gives 5808 / 364 = 15.
// The clamp catches touches beside the board.
int CTransferStrategyTuningMenu::GridColumn(int x) const {
    return std::clamp((x * 33 - 792) / 364, 0, static_cast<int>(GRID_X));
}

// The same for 238 pixels from y = 37 and 21 steps: y = 156 gives 2499 / 238 = 10.
int CTransferStrategyTuningMenu::GridRow(int y) const {
    return std::clamp((y * 21 - 777) / 238, 0, static_cast<int>(GRID_Y));
}

void CTransferStrategyTuningMenu::OnItemMoveDown() {
    if (!m_pFactory) return;
    if (m_nCurItem == ITEM_STRATEGY)
        m_pFactory->ChangeMenu(MENU_TEAM_FORMATION, 0, 0);
    else if (m_nCurItem == ITEM_TACTICS)
        m_pFactory->ChangeMenu(MENU_STRATEGY_TACTICS, 0, 0);
}

void CTransferStrategyTuningMenu::GoNext() {
    CMenuFactory* f = m_pFactory;
    if (!f) return;
    if (CDevice* device = Device())
        device->m_NewMatchInfo.nFormation[MySide()] = static_cast<uint16_t>(f->m_nEditorFormation);
    if (m_pTeam) m_pTeam->SetTeamMentality(f->m_nEditorAttack);
    // Taken before ApplyTeamFormation, so it holds the positions as the board left them.
    m_Confirmed = TakeOffsets(m_pTeam);
    if (f->m_nPurpose == IN_MATCH) {
        ApplyTeamFormation(m_pGame, m_pTeam, f->m_nEditorFormation);
        f->ChangeMenu(MENU_PAUSE, 0, 0);
    } else {
        f->ChangeMenu(MENU_TRANSFER, 0, 0);
    }
}

// Outside a match no menu is changed here; back only leaves STEP_BACK in the factory.
void CTransferStrategyTuningMenu::GoBack() {
    CMenuFactory* f = m_pFactory;
    if (!f) return;
    if (f->m_nPurpose == IN_MATCH)
        f->ChangeMenu(MENU_PAUSE, 0, 0);
    else
        f->m_nEditorStep = STEP_BACK;
}

void CTransferStrategyTuningMenu::DrawTitle(CGraphics* g) { CMenu::DrawTitle(g, TEXT_TITLE); }
