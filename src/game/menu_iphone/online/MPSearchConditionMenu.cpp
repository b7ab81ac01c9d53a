/*
 * Collects the length and teams for a room search, or starts a search by the partner's name on
 * entry when an invitation was accepted. Update hands the finished search to the room list without
 * clearing the request; an invitation stays here and searches again until a room turns up.
 */
#include "game/menu_iphone/online/MPSearchConditionMenu.h"
#include "game/Game.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/online/MPOnlineMainMenu.h"

const int CMPSearchConditionMenu::kLengthTexts[5] = {1754, 22, 23, 24, 25};
const int CMPSearchConditionMenu::kTeamTexts[3] = {1754, 1520, 1521};

void CMPSearchConditionMenu::OnEnter() {
    SetupBackground();
    m_rows[0] = {1764, kLengthTexts, 5};
    m_rows[1] = {1767, kTeamTexts, 3};
    m_nValue[0] = m_nValue[1] = 0;
    m_nItemCount = ROW_ITEMS;
    m_nCurItem = 0;
    m_bShowBack = 1;
    m_bShowNext = COnlineState::m_nMatchState != KIND_INVITED;
    m_nSearchAt = Now();
    if (COnlineState::m_nMatchState == KIND_INVITED) SearchByName();
}

void CMPSearchConditionMenu::SearchByName() {
    if (COnlineState* driver = Driver()) driver->SearchMatchByName(COnlineState::m_szPartnerName);
}

void CMPSearchConditionMenu::Update() {
    if (IsDone(COnlineState::STATE_SEARCH)) {
        if (COnlineState::m_nMatchState != KIND_INVITED || COnlineState::m_nLobbyCount > 0) {
            // The room list reads the finished search.
            m_pFactory->ChangeMenu(MENU_ROOM_LIST, 0, 0);
            return;
        }
        // The inviter's room is not open yet: looked for again a few seconds later.
        if (Now() - m_nSearchAt >= static_cast<unsigned>(REFRESH_MS)) {
            m_nSearchAt = Now();
            SearchByName();
        }
    }
    CLobbyMenu::Update();
}

void CMPSearchConditionMenu::GoNext() {
    COnlineState* driver = Driver();
    if (!driver || IsBusy() || COnlineState::m_nMatchState == KIND_INVITED) return;
    if (m_nCurItem != ITEM_ROW_NEXT) return StepValue(m_rows, m_nValue, m_nCurItem);
    // Row values go out less one, so that "any" becomes -1: length value 3 is sent as 2, teams
    // value 0 as -1.
    driver->SearchMatch(0, 6, m_nValue[0] - 1, -1, -1, m_nValue[1] - 1, -1, COnlineState::m_nMatchState);
}

void CMPSearchConditionMenu::GoBack() {
    if (IsBusy()) return;
    ClearRequest();
    if (COnlineState::m_nMatchState == KIND_INVITED) {
        // The invitation ends here: with the match kind left at KIND_INVITED, the next visit to
        // this menu would search by name again and offer no conditions.
        COnlineState::m_nMatchState = 0;
        COnlineState::m_nCurrentPlayerType = 0;
        COnlineState::SetPartnerName("");
        DeleteLobby();
    }
    BackToOnlineMain();
}

void CMPSearchConditionMenu::DrawItems(CGraphics* g) {
    if (COnlineState::m_nMatchState == KIND_INVITED || IsBusy() || IsFailed()) {
        DrawRequestBox(g, 1870);
        return;
    }
    DrawValueRows(g, m_rows, m_nValue);
}
