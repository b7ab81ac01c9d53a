/*
 * Pages through the online ranking of one period. m_nFirst and m_nPeriod say which rows are
 * wanted, RequestPage asks the profile manager for them, and DrawItems reads the rows back from
 * the manager once Busy is over. No rows are kept here, so each change of m_nFirst must be
 * followed by a request, and paging is refused while one runs.
 */
#include "game/menu_iphone/online/MPRankListMenu.h"
#include <cstdio>
#include "Online/OnlineState.h"
#include "Online/ProfileManager.h"
#include "game/Game.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/online/MPPlayerProfileMenu.h"
#include "system/Font.h"
#include "system/Graphics.h"

namespace {
const unsigned kWhite = 0xFFFFFFFFu, kGrey = 0xFFB0B0B0u;
const int kColumnX[4] = {52, 90, 330, 410};
const int kRowTop = 62, kRowH = 24;

}  // namespace

// The manager's own pending request counts as well as the driver's, so the waiting picture stays
// until both are through.
bool CMPRankListMenu::Busy() const {
    CProfileManager* profiles = Profiles();
    return COnlineState::m_nProcessState == COnlineState::PROCESS_BUSY || (profiles && profiles->IsPending());
}

CProfileManager* CMPRankListMenu::Profiles() const {
    return m_pGame && m_pGame->m_pOnlineState ? m_pGame->m_pOnlineState->GetProfileManager() : nullptr;
}

void CMPRankListMenu::OnEnter() {
    SetupBackground();
    // The item carries the period on entry and has to be read before it is reset below. A value
    // out of range falls back to the last period.
    m_nPeriod = m_nCurItem >= 0 && m_nCurItem < CProfileManager::PERIODS ? m_nCurItem : CProfileManager::PERIODS - 1;
    m_nFirst = 0;
    m_nItemCount = 1;
    m_nCurItem = 0;
    m_bShowNext = 0;
    // The online main menu asked for the first page; without its request the page is asked for here.
    if (!Busy()) RequestPage();
}

void CMPRankListMenu::RequestPage() {
    // The rows of the page asked for before are cleared until it arrives.
    if (CProfileManager* profiles = Profiles()) profiles->SendGetRankingProfiles(m_nFirst, ROWS, m_nPeriod);
}

void CMPRankListMenu::UpdateTouchpad() {
    if (Busy()) return;
    CMenu::UpdateTouchpad();
}

void CMPRankListMenu::OnItemPageUp() {
    CProfileManager* profiles = Profiles();
    // A name in the last row means the page is full and more may follow; a shorter page is the end
    // of the list.
    const PlayerProfileData* last = profiles ? profiles->GetProfile(ROWS - 1) : nullptr;
    if (Busy() || !last || !last->szName[0]) return;
    // Up means further down the ranking here. A step of 7 with 8 rows repeats one: rows 0 to 7 are
    // followed by 7 to 14.
    m_nFirst += STEP;
    PlaySfx(SFX_PAGE);
    RequestPage();
}

void CMPRankListMenu::OnItemPageDown() {
    if (Busy() || m_nFirst <= 0) return;
    // From 14 this goes to 7, and from 7 or less to 0, never below.
    m_nFirst = m_nFirst > STEP ? m_nFirst - STEP : 0;
    PlaySfx(SFX_PAGE);
    RequestPage();
}

void CMPRankListMenu::GoBack() {
    if (CProfileManager* profiles = Profiles()) profiles->SendGetMyProfile();
    m_pFactory->ChangeMenu(BACK_MENU, 0, 0);
}

void CMPRankListMenu::DrawItems(CGraphics* g) {
    if (Busy()) {
        DrawWaiting(g, true);
        return;
    }
    CProfileManager* profiles = Profiles();
    const PlayerProfileData* first = profiles ? profiles->GetProfile(0) : nullptr;
    if (!first || !first->szName[0]) {
        Text(g, 1, CFont::COLOR_KEEP, kGrey, TEXT_EMPTY, 240, 150, ANCHOR_HCENTER | ANCHOR_VCENTER);
        return;
    }
    const int headers[4] = {TEXT_RANK, TEXT_NAME, TEXT_RATING, TEXT_WIN_RATE};
    for (int c = 0; c < 4; ++c)
        Text(g, 0, CFont::COLOR_KEEP, kGrey, headers[c], kColumnX[c], 48, ANCHOR_LEFT | ANCHOR_VCENTER);
    CMenuFactory::FillRoundRect(g, 40, kRowTop - 2, 410, ROWS * kRowH + 4, 0xC0000000u);
    for (int i = 0; i < ROWS; ++i) {
        const PlayerProfileData* p = profiles->GetProfile(i);
        // Rows are filled from the top, so the first one without a name ends the page.
        if (!p || !p->szName[0]) break;
        const int y = kRowTop + i * kRowH + kRowH / 2;
        char text[32];
        std::snprintf(text, sizeof text, "%d", p->nRank);
        Text(g, 1, CFont::COLOR_KEEP, kWhite, text, kColumnX[0], y, ANCHOR_LEFT | ANCHOR_VCENTER);
        // A long name is cut at 230 pixels, 10 short of the rating column.
        g->SetClip(kColumnX[1], y - kRowH / 2, kColumnX[2] - kColumnX[1] - 10, kRowH);
        Text(g, 1, CFont::COLOR_KEEP, kWhite, p->szName, kColumnX[1], y, ANCHOR_LEFT | ANCHOR_VCENTER);
        g->ResetClip();
        std::snprintf(text, sizeof text, "%d", p->nRating + 1000);
        Text(g, 1, CFont::COLOR_KEEP, kWhite, text, kColumnX[2], y, ANCHOR_LEFT | ANCHOR_VCENTER);
        // The period doubles as the index of the counter group, so the rate covers the same span
        // as the ranking.
        CMPPlayerProfileMenu::FormatWinPercent(*p, m_nPeriod, text, sizeof text);
        Text(g, 1, CFont::COLOR_KEEP, kWhite, text, kColumnX[3], y, ANCHOR_LEFT | ANCHOR_VCENTER);
    }
}
