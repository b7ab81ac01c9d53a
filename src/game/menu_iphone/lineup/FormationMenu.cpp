/*
 * Edits a line-up as a small state machine over the factory's m_nOrder. One press marks an entry
 * and a second swaps the two; in a match LineUpRules may refuse the swap, which is then undone.
 * Leaving after a change goes through a confirm dialog, where yes writes the order to the device's
 * match set-up and no restores m_nOrderBackup. MODE_CONFIRM and m_bBanWarning decide which dialog
 * is drawn and how moves, touches, next and back are read. OnEnter has to run first, since it
 * prepares the squad and resets this state.
 */
#include "game/menu_iphone/lineup/FormationMenu.h"
#include <algorithm>
#include "game/Game.h"
#include "game/ai/AIManager.h"
#include "game/ai/Device.h"
#include "game/ai/Team.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/lineup/FormationPreview.h"
#include "game/menu_iphone/lineup/LineUpRules.h"
#include "system/ASprite.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/StringInGame.h"

using F = CMenuFactory;

CFormationMenu::CFormationMenu(CMenuFactory* factory) : CLineUpMenu(factory) {}

void CFormationMenu::OnEnter() {
    if (InCareer() && m_pFactory) m_pFactory->m_nSubState = 7;
    EnterSquad();
    InitPlayerHexagon();
    SetupBackground();
    // On return from the RSS feed the resets below are skipped and only the texture is rebuilt.
    if (m_pFactory && m_pFactory->m_nPrevMenu == F::MENU_RSS_FEED) {
        BuildPlayerTexture();
        return;
    }
    CDevice* device = Device();
    if (m_pPitch && device) m_pPitch->SelectFormation(device->m_NewMatchInfo.nFormation[m_nSide]);
    m_bDragging = false;
    m_nListTop = 0;
    m_nCursor = 0;
    m_nMarked = m_nPicked = NO_ENTRY;
    m_bPicking = false;
    m_nMode = MODE_EDIT;
    m_nItemCount = ITEMS;
    m_nPage = 1;
    m_bChanged = false;
    m_bBanWarning = false;
    m_nTouchPage = PAGE_EDIT;
    LoadSlotRoles();
    InitPlayerHexagon();
    BuildPlayerTexture();
    // Before a match the committed line-up is made equal to the current order. An entry without a
    // member falls back to its own index.
    if (!InMatch() && m_pTeam)
        for (int i = 0; i < SQUAD; ++i)
            m_pTeam->m_Squad[i].nCommitted = static_cast<uint8_t>(MemberAt(i) < 0 ? i : MemberAt(i));
    const bool career = InCareer();
    // In the career the screen is for viewing: both buttons are hidden, and OnItemPressed and
    // GoNext refuse to edit.
    m_bShowNext = m_bShowBack = career ? 0 : 1;
}

// ---- moves ----

void CFormationMenu::OnItemMoveUp() {
    if (m_nMode == MODE_CONFIRM)
        CMenu::OnItemMoveUp();
    else if (!m_bBanWarning)
        MoveCursor(-1);
}

void CFormationMenu::OnItemMoveDown() {
    if (m_nMode == MODE_CONFIRM)
        CMenu::OnItemMoveDown();
    else if (!m_bBanWarning)
        MoveCursor(1);
}

void CFormationMenu::OnItemPageDown() { m_bBanWarning = false; }

void CFormationMenu::UpdateTouchpad() {
    // The page is chosen before the base class handles the touch, so the touch is read against the
    // dialog that is open now.
    m_nTouchPage = m_nMode == MODE_CONFIRM ? PAGE_CONFIRM : m_bBanWarning ? PAGE_WARNING : PAGE_EDIT;
    CLineUpMenu::UpdateTouchpad();
}

void CFormationMenu::SetCursorPosition(int p) {
    const int visible = VisibleRows();
    p = std::clamp(p, 0, std::max(m_nSquadSize - 1, 0));
    if (p < m_nListTop) m_nListTop = p;
    // The window moves just far enough to show the position: with 8 visible rows in a squad of 18
    // and the top at 0, position 10 gives top 10 - 8 + 1 = 3 and cursor row 7.
    if (p >= m_nListTop + visible) m_nListTop = p - visible + 1;
    m_nListTop = std::clamp(m_nListTop, 0, std::max(m_nSquadSize - visible, 0));
    // m_nCursor is the row inside the window, not the squad position, so it is worked out only
    // after the top is final.
    m_nCursor = p - m_nListTop;
}

void CFormationMenu::Unmark() {
    m_nMarked = m_nPicked = NO_ENTRY;
    m_bPicking = false;
}

// ---- pick and swap ----

bool CFormationMenu::VerifySubstitution() const {
    CDevice* device = Device();
    if (!m_pTeam || !m_pFactory) return false;
    // Without a device the check assumes three substitutions.
    const int allowed = device ? device->m_NewMatchInfo.nSubstitutions : 3;
    return LineUpRules::VerifySubstitution(*m_pTeam, m_pFactory->m_nOrder, CursorPosition(), m_nMarked, allowed);
}

void CFormationMenu::OnItemPressed() {
    if (InCareer() || !m_pFactory) return;
    const int c = CursorPosition();
    if (m_nMarked < 0) {
        m_nMarked = c;
        return;
    }
    if (c == m_nMarked) {
        Unmark();
        return;
    }
    int* order = m_pFactory->m_nOrder;
    // The swap is made first because the rule check reads the order as it would become; a refusal
    // swaps the same two entries back.
    std::swap(order[c], order[m_nMarked]);
    if (!InMatch() || VerifySubstitution()) {
        // The pending members follow the order, so both must change together or the match would
        // hold a different line-up from the one shown.
        if (m_pTeam) std::swap(m_pTeam->m_Squad[c].nPending, m_pTeam->m_Squad[m_nMarked].nPending);
        m_bChanged = true;
    } else {
        std::swap(order[c], order[m_nMarked]);
    }
    Unmark();
    CursorMoved();
}

void CFormationMenu::GoNext() {
    if (m_nMode == MODE_CONFIRM) {
        // The mode is still MODE_CONFIRM here, so GoBack takes its "no" branch, which restores the
        // order and leaves.
        if (m_nCurItem == ITEM_NO) {
            GoBack();
            return;
        }
        CDevice* device = Device();
        if (!(device && IsTrainingAIType(device->GetAIType()) && m_nCursor < 0)) WriteSetUpOrder();
        UpdateDataFromMPManager();
        if (!InMatch()) UpdateControlMode();
        Leave();
        return;
    }
    if (m_bBanWarning) {
        m_bBanWarning = false;
        return;
    }
    if (InCareer() || !IsTeamLeader()) return;
    if (m_nMarked >= 0) {
        OnItemPressed();
        return;
    }
    // With nothing marked, next picks the current entry and moves the cursor on to a partner: from
    // 4 to 5, or from the last entry, 17 of 18, back to 16.
    const int p = CursorPosition();
    OnItemPressed();
    m_nPicked = p;
    m_bPicking = true;
    SetCursorPosition(p + 1 < m_nSquadSize ? p + 1 : p - 1);
    CursorMoved();
}

void CFormationMenu::WriteSetUpOrder() {
    CDevice* device = Device();
    if (!device || !m_pFactory) return;
    // This is a reference to the device's own array, so the writes below change the match set-up
    // directly.
    _NewMatchSquadEntry(&squad)[SQUAD] = device->m_NewMatchInfo.Squad[m_nSide];
    _NewMatchSquadEntry before[SQUAD];
    // The old entries are copied because the loop overwrites them while later rows still need
    // them. If members 3 and 9 trade places, row 9 needs the condition of member 3 after row 3 has
    // been replaced.
    std::copy(squad, squad + SQUAD, before);
    for (int i = 0; i < SQUAD; ++i) {
        const int m = MemberAt(i) < 0 ? i : MemberAt(i);
        uint8_t condition = before[i].nCondition;
        for (const _NewMatchSquadEntry& e : before)
            if (e.nMember == m) condition = e.nCondition;
        squad[i] = {condition, static_cast<uint8_t>(m)};
    }
}

void CFormationMenu::UpdateControlMode() {
    CDevice* device = Device();
    if (!device) return;
    _NewMatchInfo& info = device->m_NewMatchInfo;
    if (info.nCareerHeroMode == CAREER_HERO_NONE) return;
    // The hero is looked up by member number, and the place where he is found becomes his current
    // slot: member 14 standing at place 9 gives slot 9. The search begins at place 1, and a hero
    // not found leaves the slot as it was and switches to watching.
    for (int p = 1; p < PITCH; ++p)
        if (MemberAt(p) == info.nHeroSlot) {
            info.nHeroCurrentSlot = static_cast<uint16_t>(p);
            info.nCareerHeroMode = CAREER_HERO_PLAYS;
            return;
        }
    info.nCareerHeroMode = CAREER_HERO_WATCHES;
}

// ---- leaving ----

void CFormationMenu::Leave() {
    if (!m_pFactory) return;
    if (InMatch()) {
        if (m_pGame) m_pGame->UpdateOrientation();
        m_pFactory->ChangeMenu(F::MENU_PAUSE, 0, 0);
    } else {
        m_pFactory->ChangeMenu(F::MENU_START_MATCH, 0, 0);
    }
}

// Back undoes one layer at a time: the confirm dialog, the ban warning, a marked entry, then
// unsaved changes, and only then the screen itself.
void CFormationMenu::GoBack() {
    if (!m_pFactory) return;
    if (m_nMode == MODE_CONFIRM) {
        // "No": the line-up as it was on entry, the match's pending changes included.
        for (int i = 0; i < SQUAD; ++i) {
            m_pFactory->m_nOrder[i] = m_nOrderBackup[i];
            if (InMatch() && m_pTeam) m_pTeam->m_Squad[i].nPending = static_cast<uint8_t>(m_nOrderBackup[i]);
        }
        Leave();
        return;
    }
    if (m_bBanWarning) {
        m_bBanWarning = false;
        return;
    }
    if (m_nMarked >= 0) {
        SetCursorPosition(m_nMarked);
        Unmark();
        CursorMoved();
        return;
    }
    if (m_bChanged) {
        // Before a match a banned player in the line-up holds the user here. Closing the warning
        // keeps m_bChanged, so the next attempt to leave is checked again.
        if (!InMatch() && IsBanPlayerInSeq()) {
            m_bBanWarning = true;
            return;
        }
        m_nMode = MODE_CONFIRM;
        // No answer is preselected, so DrawDialog shows both buttons in their unselected frames.
        m_nCurItem = -1;
        return;
    }
    Leave();
}

// ---- drawing ----

void CFormationMenu::DrawTitle(CGraphics* g) { CMenu::DrawTitle(g, InCareer() ? TEXT_TITLE_CAREER : TEXT_TITLE); }

void CFormationMenu::DrawItems(CGraphics* g) {
    CLineUpMenu::DrawItems(g);
    DrawDialog(g);
}

void CFormationMenu::DrawDialog(CGraphics* g) {
    if (m_nMode != MODE_CONFIRM && !m_bBanWarning) return;
    Frame(g, F::SPRITE_INTERFACE, 40, 100, 70);
    if (m_nMode == MODE_CONFIRM) {
        Text(g, 1, CFont::COLOR_KEEP, 0xFFF6EED8u, TEXT_CONFIRM_TITLE, 240, 86, ANCHOR_HCENTER | ANCHOR_VCENTER);
        Page(g, 1, CFont::COLOR_KEEP, 0xFF1E5A2Au, StringInGame::GetText(TEXT_CONFIRM), 270, 240, 140,
             ANCHOR_HCENTER | ANCHOR_VCENTER);
        Frame(g, F::SPRITE_INTERFACE, m_nCurItem == ITEM_NO ? 10 : 9, 123, 188);
        Frame(g, F::SPRITE_INTERFACE, m_nCurItem == ITEM_YES ? 12 : 11, 296, 188);
        Text(g, 1, CFont::COLOR_KEEP, 0xFFFF8000u, TEXT_NO, 155, 210, ANCHOR_HCENTER | ANCHOR_VCENTER);
        Text(g, 1, CFont::COLOR_KEEP, 0xFFFF8000u, TEXT_YES, 330, 210, ANCHOR_HCENTER | ANCHOR_VCENTER);
    } else {
        Page(g, 1, CFont::COLOR_KEEP, 0xFF1E5A2Au, StringInGame::GetText(TEXT_BANNED), 250, 240, 135,
             ANCHOR_HCENTER | ANCHOR_VCENTER);
        Frame(g, F::SPRITE_INTERFACE, 11, 206, 188);
        Text(g, 1, CFont::COLOR_KEEP, 0xFFFF8000u, TEXT_OK, 240, 210, ANCHOR_HCENTER | ANCHOR_VCENTER);
    }
    // Drawing colour is shared state; white is put back so that later drawing is not tinted.
    g->m_nColor = 0xFFFFFFFFu;
}

void CFormationMenu::DrawCommandBar(CGraphics* g) {
    // The dialogs carry their own answers.
    if (m_nMode == MODE_CONFIRM || m_bBanWarning) return;
    CMenu::DrawCommandBar(g);
}
