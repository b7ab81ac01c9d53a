/*
 * Lists the hosts found on the network and starts a session from the row chosen. A touched row
 * sets m_nCurItem, and GoNext reads it: the typed row connects to an address, a listed host is
 * joined by index, and an empty row starts hosting. Each start passes its result to Opened, which
 * alone moves on to the player list. The host list belongs to the multiplayer manager and is asked
 * afresh on each use, so it may change between drawing and choosing.
 */
#include "game/menu_iphone/multiplayer/MPGroupListMenu.h"
#include <cstdio>
#include "Wireless/MultiPlayerManager3.h"
#include "game/Game.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/multiplayer/MPMenu.h"
#include "osp/Log.h"
#include "system/Font.h"
#include "system/Graphics.h"

namespace {

using F = CMenuFactory;

int RowY(int row) { return CMPGroupListMenu::ROW_Y + CMPGroupListMenu::ROW_STEP * row; }

}  // namespace

void CMPGroupListMenu::OnEnter() {
    m_nFirstHost = 0;
    m_nFrame = 0;
    // No row is chosen on entry, and GoNext ignores -1.
    m_nCurItem = -1;
    m_nItemCount = ROWS;
    m_nTouchPage = 0;
    m_bShowBack = 1;
    m_bShowNext = 0;
}

int CMPGroupListMenu::HostCount() const {
    return m_pGame && m_pGame->m_pMultiPlayerManager ? m_pGame->m_pMultiPlayerManager->GetHostCount() : 0;
}

const char* CMPGroupListMenu::TypedAddress() const {
    // An empty join address falls back to this device itself, so the typed row has something to
    // show and connect to.
    return m_pGame && m_pGame->m_szMPJoinAddress[0] ? m_pGame->m_szMPJoinAddress : "127.0.0.1";
}

void CMPGroupListMenu::OnItemPageUp() {
    // The first host moves by whole pages from 0, so it stays a multiple of HOST_ROWS and cannot
    // go negative.
    if (m_nFirstHost >= HOST_ROWS) m_nFirstHost -= HOST_ROWS;
}

void CMPGroupListMenu::OnItemPageDown() {
    // Turns only if a host exists beyond this page: with 4 rows and 9 hosts the first host goes 0,
    // 4, 8 and stops.
    if (m_nFirstHost + HOST_ROWS < HostCount()) m_nFirstHost += HOST_ROWS;
}

void CMPGroupListMenu::GoNext() {
    CMultiPlayerManager3* mp = m_pGame ? m_pGame->m_pMultiPlayerManager : nullptr;
    if (!mp || !m_pFactory || m_nCurItem < 0 || m_nCurItem >= ROWS) return;
    // Tested before the host index is worked out, so the typed row is not taken for a host or an
    // empty row.
    if (m_nCurItem == ROW_TYPED) {
        const int port = m_pGame->m_nMPLaunchPort > 0 ? m_pGame->m_nMPLaunchPort : NETWORK_DEFAULT_PORT;
        Opened(mp->StartConnect(TypedAddress(), port));
        return;
    }
    // Rows count from the page's first host: row 2 on a page starting at 4 is host 6.
    const int host = m_nFirstHost + m_nCurItem;
    if (host < HostCount()) {
        Opened(mp->StartConnect(host));
        return;
    }
    // An empty row offers to host a match, except when the list holds Bluetooth hosts, where it
    // does nothing.
    if (m_bBluetoothHosts) return;
    Opened(mp->StartHost());
}

// A start under way opens the player list; one that failed leaves the list as it is.
void CMPGroupListMenu::Opened(int result) {
    // Zero means the start is under way. The factory is used below without a test because GoNext
    // has already checked it.
    if (result != 0) {
        AppLogException("multiplayer: the start failed (%d)", result);
        return;
    }
    m_pFactory->ChangeMenu(F::MENU_MP_PLAYER_LIST, 0, 0);
}

// Back leaves the lists: the multiplayer menu ends the session.
void CMPGroupListMenu::GoBack() { CMPMenu::LeaveSession(m_pFactory); }

void CMPGroupListMenu::DrawTitle(CGraphics* g) { CMenu::DrawTitle(g, TEXT_TITLE); }

void CMPGroupListMenu::DrawItems(CGraphics* g) {
    m_nFrame++;
    CMultiPlayerManager3* mp = m_pGame ? m_pGame->m_pMultiPlayerManager : nullptr;
    const int hosts = HostCount();
    Text(g, 2, CFont::COLOR_KEEP, 0xFFFFFFFFu, hosts > 0 ? TEXT_CHOOSE : TEXT_SEARCHING, ROW_X + ROW_W / 2, 52,
         ANCHOR_HCENTER | ANCHOR_VCENTER);
    for (int row = 0; row < ROWS; ++row) {
        // A row lights up while its click is being played or while a touch holds its bit in the
        // mask.
        const bool down = (m_nClickCount >= 0 && m_nCurItem == row) || (m_nTouchMask & (1u << row)) != 0;
        const int y = RowY(row);
        {
            CKeepColor keep(g);
            g->m_nColor = down ? 0xE0FF8000u : row == ROW_TYPED ? 0xC0204060u : 0xB0102030u;
            g->FillRect(ROW_X, y, ROW_W, ROW_H);
            g->m_nColor = 0xFFFFFFFFu;
            g->DrawRect(ROW_X, y, ROW_W, ROW_H);
        }
        const int cy = y + ROW_H / 2;
        // The typed row is drawn by its own branch whatever this gives; any other row with a null
        // host reads TEXT_HOST_HERE.
        const _Network_Discover_ParentInfo* host = mp && row < HOST_ROWS ? mp->GetHost(m_nFirstHost + row) : nullptr;
        if (row == ROW_TYPED) {
            Text(g, 2, CFont::COLOR_KEEP, 0xFFFFFFFFu, TEXT_JOIN, ROW_X + 12, cy, ANCHOR_LEFT | ANCHOR_VCENTER);
            if (CFont* f = Font(2)) {
                f->SetFontColor(CFont::COLOR_KEEP);
                g->m_nColor = 0xFFFFE080u;
                f->DrawStringEN(g, TypedAddress(), ROW_X + ROW_W - 12, cy, ANCHOR_RIGHT | ANCHOR_VCENTER, false);
            }
        } else if (host) {
            if (CFont* f = Font(2)) {
                f->SetFontColor(CFont::COLOR_KEEP);
                g->m_nColor = 0xFFFFFFFFu;
                // A host without a name shows its address here, and then again at the right edge.
                f->DrawStringEN(g, host->szName[0] ? host->szName : host->szAddress, ROW_X + 12, cy,
                                ANCHOR_LEFT | ANCHOR_VCENTER, false);
                g->m_nColor = 0xFFA0C0E0u;
                f->DrawStringEN(g, host->szAddress, ROW_X + ROW_W - 12, cy, ANCHOR_RIGHT | ANCHOR_VCENTER, false);
            }
        } else {
            Text(g, 2, CFont::COLOR_KEEP, 0xFFB0C8E0u, TEXT_HOST_HERE, ROW_X + 12, cy, ANCHOR_LEFT | ANCHOR_VCENTER);
        }
    }
    // The page counter, and the search's word while nothing is listed.
    const int pages = hosts > HOST_ROWS ? (hosts + HOST_ROWS - 1) / HOST_ROWS : 1;
    char page[24];
    // The total rounds up and is at least 1: with 4 rows a page, 9 hosts make 3 pages, and an
    // empty list reads 1/1.
    std::snprintf(page, sizeof page, "%d/%d", m_nFirstHost / HOST_ROWS + 1, pages);
    {
        CKeepColor keep(g);
        // Each arrow is dimmed by the same condition that stops its page handler, so a bright
        // arrow means the page can turn.
        g->m_nColor = m_nFirstHost > 0 ? 0xFFFFFFFFu : 0x60FFFFFFu;
        g->FillTriangle(PAGE_X, 82, PAGE_X - 16, 108, PAGE_X + 16, 108);
        g->m_nColor = m_nFirstHost + HOST_ROWS < hosts ? 0xFFFFFFFFu : 0x60FFFFFFu;
        g->FillTriangle(PAGE_X, 216, PAGE_X - 16, 190, PAGE_X + 16, 190);
    }
    if (CFont* f = Font(2)) {
        f->SetFontColor(CFont::COLOR_KEEP);
        g->m_nColor = 0xFFFFFFFFu;
        f->DrawStringEN(g, page, PAGE_X, 149, ANCHOR_HCENTER | ANCHOR_VCENTER, false);
    }
    // Blinks by counting draws, not time: shown for frames 1 to 14, hidden for 15 to 29, shown
    // again from 30.
    if (hosts == 0 && (m_nFrame / 15) % 2 == 0)
        Text(g, 1, CFont::COLOR_KEEP, 0xFFFFE080u, TEXT_LOOKING, PAGE_X, RowY(ROW_TYPED) + ROW_H / 2,
             ANCHOR_HCENTER | ANCHOR_VCENTER);
}
