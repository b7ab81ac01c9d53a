/*
 * Three squad screens built on CFormationMenu, steered by what the factory holds: m_nPurpose names
 * the task, m_nEditorStep the older flow's stage, and the team fields say whose squad is shown. On
 * entry the base runs first and the screen then adjusts its buttons or cursor. On leaving, a
 * screen writes its result and the next purpose or step into the factory before changing menu. The
 * order in m_pFactory->m_nOrder is shared, so the editor paths of the first two screens copy
 * m_nOrderBackup back over it, unless a line-up was confirmed and stored.
 */
#include "game/menu_iphone/editor/EditorLineUpMenus.h"
#include <algorithm>
#include <cstring>
#include "game/Game.h"
#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/Device.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/editor/Editor.h"
#include "system/Font.h"
#include "system/Graphics.h"

using namespace Editor;

namespace {

// The single-player career hides the screens' next button.
bool InLegendCareer() {
    // With no tournament store this answers false, so the next button stays.
    CTournament* store = CTournament::GetTournament();
    return store && store->IsInTournament() && store->GetCurTourType() == CL_BECOME_LEGEND;
}

// Light: the hints stand on the dark stadium, not on a light bar.
const unsigned kHintInk = 0xFFF6EED8u;

}  // namespace

// ---- 69: a player of a team ----

CTransferPlayerSelectionMenu::CTransferPlayerSelectionMenu(CMenuFactory* factory) : CFormationMenu(factory) {}

// The team field depends on the task, since a move, a swap and a rename each keep their team in a
// field of their own. STORED_TEAM reads m_nEmptyTeamValue, which the step 13 screen below reads as
// a player position instead. A purpose not listed gives -1, while a missing factory gives team 0.
int CTransferPlayerSelectionMenu::ShownTeam() const {
    if (!m_pFactory) return 0;
    switch (m_pFactory->m_nPurpose) {
        case SOURCE: return m_pFactory->m_nSourceTeam;
        case RENAME_PLAYER:
        case PLAYER_RENAMED: return m_pFactory->m_nRenameTeam;
        case MOVED: return m_pFactory->m_nTargetTeam;
        case SWAPPED: return m_pFactory->m_nSwapTeam;
        case STORED_TEAM: return m_pFactory->m_nEmptyTeamValue;
        default: return -1;
    }
}

// The base runs first, so the button flags set here are the ones that stand.
void CTransferPlayerSelectionMenu::OnEnter() {
    CFormationMenu::OnEnter();
    const int purpose = m_pFactory ? m_pFactory->m_nPurpose : -1;
    m_bShowBack = 1;
    m_bShowNext = InLegendCareer() ? 0 : 1;
    m_nNextLabel = 1;
    // These purposes show a finished change. GoBack ignores them, so next is the way out and must
    // be shown even in the career, where it was hidden just above.
    if (purpose == MOVED || purpose == SWAPPED || purpose == PLAYER_RENAMED) {
        m_bShowNext = 1;
        m_bShowBack = 0;
        m_nNextLabel = 0;
    }
}

// Anything rearranged since entry is dropped, or the next screen that reads the factory's order
// would show this team's arrangement.
void CTransferPlayerSelectionMenu::PutOrderBack() {
    if (m_pFactory) std::copy(m_nOrderBackup, m_nOrderBackup + SQUAD, m_pFactory->m_nOrder);
}

// Next means something different for each purpose: hand the chosen player on, close a result, or
// return to the match. The new purpose is set before ChangeMenu, because the screen that opens
// reads it.
void CTransferPlayerSelectionMenu::GoNext() {
    CMenuFactory* f = m_pFactory;
    if (!f) return;
    const int c = CursorPosition();
    switch (f->m_nPurpose) {
        case SOURCE: {
            f->m_nPlayerIndex = c;
            f->m_nPurpose = TARGET;
            // The record's whole name with its end: a name of 16 characters fills the field.
            const _PlayerDataBase* r = RecordAt(c);
            // Cleared first, so that a position without a record leaves an empty name and not the
            // one from an earlier move.
            std::memset(f->m_szMovedPlayer, 0, sizeof f->m_szMovedPlayer);
            if (r)
                std::memcpy(f->m_szMovedPlayer, r->m_szName, std::min(sizeof f->m_szMovedPlayer, sizeof r->m_szName));
            // The copy above is bounded by the smaller of the two arrays and may bring no end mark
            // with it, so the last byte is forced to zero.
            f->m_szMovedPlayer[sizeof f->m_szMovedPlayer - 1] = 0;
            PutOrderBack();
            f->ChangeMenu(MENU_PICKER, 0, 0);
            break;
        }
        case RENAME_PLAYER:
            f->m_nRenamePlayer = c;
            PutOrderBack();
            f->ChangeMenu(MENU_RENAME, 0, 0);
            break;
        case MOVED:
        case SWAPPED:
        case PLAYER_RENAMED: {
            static const int kNext[3] = {MENU_TEAM, MENU_PLAYER, MENU_EDITOR};
            // The target is looked up before the purpose is cleared on the next line. MOVED gives
            // index 0 and the team list, SWAPPED index 1 and the player list, PLAYER_RENAMED index
            // 2 and the editor.
            const int next = kNext[f->m_nPurpose == MOVED ? 0 : f->m_nPurpose == SWAPPED ? 1 : 2];
            f->m_nPurpose = NO_TASK;
            PutOrderBack();
            f->ChangeMenu(next, 0, 0);
            break;
        }
        // On the way to the pause menu the order is not put back, unlike in the editor's cases.
        case IN_MATCH:
            if (m_pGame) m_pGame->UpdateOrientation();
            f->ChangeMenu(MENU_PAUSE, 0, 0);
            break;
        default: break;
    }
}

// Does nothing while a player is marked, nor for the result purposes, which leave through GoNext.
// The purpose is kept, so the picker opens again for the same task.
void CTransferPlayerSelectionMenu::GoBack() {
    CMenuFactory* f = m_pFactory;
    if (!f || m_nMarked >= 0) return;
    switch (f->m_nPurpose) {
        case IN_MATCH:
            if (m_pGame) m_pGame->UpdateOrientation();
            f->ChangeMenu(MENU_PAUSE, 0, 0);
            break;
        case SOURCE:
        case RENAME_PLAYER:
        case STORED_TEAM:
            PutOrderBack();
            f->ChangeMenu(MENU_PICKER, 0, 0);
            break;
        default: break;
    }
}

// The editor step wins over the purpose: step 12 gives 1447 whatever the task is. Only step 0 goes
// on to the second switch, where MOVED, for example, gives 1426.
int CTransferPlayerSelectionMenu::TitleText() const {
    if (!m_pFactory) return 0;
    switch (m_pFactory->m_nEditorStep) {
        case 0: break;
        case 1:
        case 5: return 1446;
        case 11:
        case 12:
        case 13: return 1447;
        case 14: return 1448;
        default: return 0;
    }
    switch (m_pFactory->m_nPurpose) {
        case SOURCE:
        case MOVED: return 1426;
        case RENAME_PLAYER: return 1713;
        case PLAYER_RENAMED: return 1448;
        default: return 0;
    }
}

int CTransferPlayerSelectionMenu::HintText() const {
    switch (m_pFactory ? m_pFactory->m_nPurpose : -1) {
        case SOURCE: return TEXT_PICK_MOVE;
        case RENAME_PLAYER: return TEXT_PICK_RENAME;
        case MOVED:
        case SWAPPED:
        case EMPTIED: return TEXT_RESULT;
        case PLAYER_RENAMED: return TEXT_RENAMED;
        default: return 0;
    }
}

void CTransferPlayerSelectionMenu::DrawTitle(CGraphics* g) {
    if (const int t = TitleText()) CMenu::DrawTitle(g, t);
}

void CTransferPlayerSelectionMenu::DrawItems(CGraphics* g) {
    CFormationMenu::DrawItems(g);
    if (const int hint = HintText())
        Text(g, 0, CFont::COLOR_KEEP, kHintInk, hint, HINT_X, HINT_Y, ANCHOR_HCENTER | ANCHOR_VCENTER);
}

// ---- 70: a team's line-up ----

CTransferLineupMenu::CTransferLineupMenu(CMenuFactory* factory) : CFormationMenu(factory) {}

int CTransferLineupMenu::ShownTeam() const { return m_pFactory ? m_pFactory->m_nLineupTeam : 0; }

void CTransferLineupMenu::OnEnter() {
    CFormationMenu::OnEnter();
    m_bShowBack = 1;
    m_bShowNext = InLegendCareer() ? 0 : 1;
}

// The order holds positions in the team, the store wants member indices. If m_nOrder[0] is 5,
// members[0] becomes the index of the member at position 5. Without a factory or a store nothing
// is written.
void CTransferLineupMenu::StoreLineup() {
    CMenuFactory* f = m_pFactory;
    CTournament* store = CTournament::GetTournament();
    if (!f || !store) return;
    const int team = ShownTeam();
    int members[SQUAD];
    // All indices are collected before EditTeamLineup and ClearPlayerSeq run, since both change
    // what this lookup reads.
    for (int i = 0; i < SQUAD; ++i) members[i] = store->GetTeamMemberIndex(team, f->m_nOrder[i]);
    store->EditTeamLineup(team, members, m_nSquadSize);
    store->Save();
    // The team's stored order is now the line-up: the screens start from 0..25 again.
    f->ClearPlayerSeq();
    // The match's squad entries are positions too. They return to 0, 1, 2 and so on with the
    // factory's order, or the old rearrangement would be applied on top of the stored one.
    if (CDevice* device = Device())
        for (int i = 0; i < SQUAD; ++i) device->m_NewMatchInfo.Squad[m_nSide][i].nMember = static_cast<uint8_t>(i);
}

// Until the confirm question is up, the base handles next. There ITEM_NO discards through GoBack,
// and any other item stores the line-up.
void CTransferLineupMenu::GoNext() {
    CMenuFactory* f = m_pFactory;
    if (!f) return;
    if (m_nMode != MODE_CONFIRM) {
        CFormationMenu::GoNext();
        return;
    }
    if (m_nCurItem == ITEM_NO) {
        GoBack();
        return;
    }
    StoreLineup();
    if (f->m_nPurpose == IN_MATCH) {
        if (m_pGame) m_pGame->UpdateOrientation();
        f->ChangeMenu(MENU_PAUSE, 0, 0);
    } else {
        f->ChangeMenu(MENU_TEAM, 0, 0);
    }
}

void CTransferLineupMenu::GoBack() {
    CMenuFactory* f = m_pFactory;
    if (!f) return;
    // A mark, a change or a ban warning is first left to the base. In confirm mode this is
    // skipped, so that the answer no, coming from GoNext, falls through to the restore below and
    // leaves the screen.
    if (m_nMode != MODE_CONFIRM && (m_nMarked >= 0 || m_bChanged || m_bBanWarning)) {
        CFormationMenu::GoBack();
        return;
    }
    std::copy(m_nOrderBackup, m_nOrderBackup + SQUAD, f->m_nOrder);
    if (f->m_nPurpose == IN_MATCH) {
        f->ChangeMenu(MENU_PAUSE, 0, 0);
        return;
    }
    // The picker reads the purpose to know what the chosen team is for, so it is set again before
    // the change.
    f->m_nPurpose = LINEUP;
    f->ChangeMenu(MENU_PICKER, 0, 0);
}

void CTransferLineupMenu::DrawTitle(CGraphics* g) { CMenu::DrawTitle(g, TEXT_TITLE); }

// ---- 75: the user's side in the older steps ----

CTransferEmptyTeamMenu::CTransferEmptyTeamMenu(CMenuFactory* factory) : CFormationMenu(factory) {}

void CTransferEmptyTeamMenu::OnEnter() {
    CFormationMenu::OnEnter();
    CMenuFactory* f = m_pFactory;
    if (!f) return;
    if (f->m_nEditorStep == 13) {
        m_bShowBack = 0;
        m_nNextLabel = 0;
        // Step 13 puts the cursor on the player in m_nEmptyTeamValue, clamped to the squad. A
        // player within the first PITCH rows needs no scrolling. Further down the list scrolls
        // until he is on the last visible row: player PITCH + 2 gives top 3 and cursor PITCH - 1,
        // which add up to his position.
        const int player = std::clamp(f->m_nEmptyTeamValue, 0, SQUAD - 1);
        m_nListTop = player < PITCH ? 0 : player - (PITCH - 1);
        m_nCursor = std::min(player, PITCH - 1);
        CursorMoved();
    } else if (f->m_nEditorStep == 10) {
        m_nHandedPlayer = f->m_nEmptyTeamValue;
    }
}

// Picking in step 1 needs edit mode 2. It notes the position and moves to step 2 without changing
// menu. Step 13 ends the flow, and in other steps next does nothing outside the confirm question.
void CTransferEmptyTeamMenu::GoNext() {
    CMenuFactory* f = m_pFactory;
    if (!f) return;
    if (m_nMode == MODE_CONFIRM) {
        CFormationMenu::GoNext();
        return;
    }
    if (f->m_nEditorStep == 1 && f->m_nEditMode == 2) {
        f->m_nEmptyTeamPos = CursorPosition();
        f->m_nEditorStep = 2;
    } else if (f->m_nEditorStep == 13) {
        f->m_nEditorStep = 0;
        f->ChangeMenu(MENU_TRANSFER, 0, 0);
    }
}

// Unlike the line-up screen above, the confirm question is also left to the base here.
void CTransferEmptyTeamMenu::GoBack() {
    CMenuFactory* f = m_pFactory;
    if (!f) return;
    if (m_nMode == MODE_CONFIRM || m_nMarked >= 0 || m_bChanged || m_bBanWarning) {
        CFormationMenu::GoBack();
        return;
    }
    if (f->m_nPurpose == IN_MATCH) {
        f->ChangeMenu(MENU_PAUSE, 0, 0);
        return;
    }
    // No menu is opened: the step and edit mode alone go back to the start of the flow.
    f->m_nEditorStep = 1;
    f->m_nEditMode = 0;
}

void CTransferEmptyTeamMenu::DrawTitle(CGraphics* g) {
    const int step = m_pFactory ? m_pFactory->m_nEditorStep : 0;
    if (step == 1 || step == 13) CMenu::DrawTitle(g, TEXT_TITLE_STEP);
}

void CTransferEmptyTeamMenu::DrawItems(CGraphics* g) {
    CFormationMenu::DrawItems(g);
    const int step = m_pFactory ? m_pFactory->m_nEditorStep : 0;
    // Step 1 asks for a player, step 13 shows the outcome, and 0 draws no hint.
    const int hint = step == 1 ? TEXT_HINT_PICK : step == 13 ? TEXT_HINT_RESULT : 0;
    if (hint) Text(g, 0, CFont::COLOR_KEEP, kHintInk, hint, ScreenWidth() / 2, HINT_Y, ANCHOR_HCENTER | ANCHOR_VCENTER);
}
