/*
 * Shows both players' sides and confirmations, and passes this device's choice to the session.
 * Each update copies the session's records into plain arrays, which DrawItems then paints without
 * asking for the players' data again. Input goes the other way: GoNext and ChooseSide write to the
 * side-selection state, and the next copy shows the result. The screen closes itself when the
 * session reaches the team-choice phase, on the host and the other device alike.
 */
#include "game/menu_iphone/multiplayer/MPPlayerListMenu.h"
#include <cstring>
#include "Wireless/MPM3State_SelectSide.h"
#include "Wireless/MultiPlayerManager3.h"
#include "game/Game.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/multiplayer/MPMenu.h"
#include "system/Font.h"
#include "system/Graphics.h"

namespace {

using F = CMenuFactory;

}  // namespace

// Null without a game or a session, and the callers also allow for null from GetStateAs when the
// session is in another phase; so each caller tests the result before use.
CMPM3State_SelectSide* CMPPlayerListMenu::SideState() const {
    return m_pGame && m_pGame->m_pMultiPlayerManager
               ? m_pGame->m_pMultiPlayerManager->GetStateAs<CMPM3State_SelectSide>()
               : nullptr;
}

void CMPPlayerListMenu::OnEnter() {
    m_nFrame = 0;
    m_nCurItem = -1;
    m_nItemCount = ITEMS;
    m_nLastSide = -1;
    m_bShowBack = m_bShowNext = 1;
    std::memset(m_szNames, 0, sizeof m_szNames);
    std::memset(m_nSides, 0, sizeof m_nSides);
    std::memset(m_bConfirmed, 0, sizeof m_bConfirmed);
    CopyFromSession();
}

// Rebuilds every slot from scratch, so a player who has left loses his name, side and confirmation
// at the next update.
void CMPPlayerListMenu::CopyFromSession() {
    CMultiPlayerManager3* mp = m_pGame ? m_pGame->m_pMultiPlayerManager : nullptr;
    const CMPM3State_SelectSide* state = SideState();
    for (int aid = 0; aid < PLAYERS; ++aid) {
        const _MPM3PlayerInfo* slot = mp ? mp->GetPlayerInfoByAID(aid) : nullptr;
        if (!slot) {
            m_szNames[aid][0] = 0;
            m_nSides[aid] = SIDE_NONE;
            m_bConfirmed[aid] = 0;
            continue;
        }
        char name[NETWORK_NAME_BYTES + 1];
        CMultiPlayerManager3::GetPlayerName(*slot, name);
        // This copies 24 bytes whatever the name's length, so the source buffer must be at least
        // that large; the zero written next ends a name that fills them all.
        std::memcpy(m_szNames[aid], name, NAME_CHARS);
        m_szNames[aid][NAME_CHARS] = 0;
        // Sides are stored one above the team number, so that 0 can mean no side: team 0 becomes 1
        // (home), team 1 becomes 2 (away), and any other value becomes SIDE_NONE.
        m_nSides[aid] = slot->nTeam == 0 ? SIDE_HOME : slot->nTeam == 1 ? SIDE_AWAY : SIDE_NONE;
        m_bConfirmed[aid] = state && state->IsConfirmed(aid) ? 1 : 0;
    }
    // This device's own choice shows at once, before the host's next record says so.
    if (mp && state && state->GetChosenSide() >= 0 && mp->GetPlayerInfoByAID(mp->GetAIDForAI()))
        m_nSides[mp->GetAIDForAI()] = state->GetChosenSide() + 1;
}

void CMPPlayerListMenu::Update() {
    CMainMenu::Update();
    CMultiPlayerManager3* mp = m_pGame ? m_pGame->m_pMultiPlayerManager : nullptr;
    // The base update may already have changed the menu; a screen that is no longer current must
    // not copy or confirm anything.
    if (!mp || !m_pFactory || m_pFactory->GetCurrentMenu() != this) return;
    m_nFrame++;
    // The phase is tested before anything is copied, since the side-selection state belongs to the
    // phase that has just ended.
    if (mp->GetCurrentState() == MPM3_STATE_SELECT_TEAM) {
        m_pFactory->ChangeMenu(F::MENU_MP_TEAM_SELECTION, 0, 0);
        return;
    }
    CopyFromSession();
    // The host goes on as soon as everybody has confirmed.
    CMPM3State_SelectSide* state = SideState();
    // Confirmations count only with both players present, and only the host acts on them; the
    // other device waits for the phase to change.
    if (!state || !mp->m_bIsHost || mp->GetValidPlayerCount() < PLAYERS) return;
    for (int aid = 0; aid < PLAYERS; ++aid)
        if (!state->IsConfirmed(aid)) return;
    // The loop has already required the host's own confirmation, so this is a further call on top
    // of the one from GoNext. It repeats on each update while the conditions hold.
    state->SetConfirmed(1);
}

void CMPPlayerListMenu::ChooseSide(int side) {
    CMPM3State_SelectSide* state = SideState();
    if (!state || (side != 0 && side != 1)) return;
    state->SetTeamID(side);
    // The state may refuse the side, so the choice is read back before it is accepted. Choosing
    // the same side again ends here too, which keeps the sound from repeating.
    if (state->GetChosenSide() != side || m_nLastSide == side) return;
    m_nLastSide = side;
    PlaySfx(SFX_SIDE);
    CopyFromSession();
}

void CMPPlayerListMenu::GoNext() {
    CMultiPlayerManager3* mp = m_pGame ? m_pGame->m_pMultiPlayerManager : nullptr;
    CMPM3State_SelectSide* state = SideState();
    if (!mp || !state) return;
    if (m_nCurItem == ITEM_CONFIRM) {
        state->SetConfirmed(1);
        return;
    }
    // Only one's own row, in either column.
    if (m_nCurItem < 0 || m_nCurItem >= ITEM_CONFIRM || m_nCurItem % COLUMN_ROWS != mp->GetAIDForAI()) return;
    // Items count down the home column, then the away column, five to each. Item 6 is row 6 % 5 =
    // 1 and column 6 / 5 = 1, so it lets only player 1 through and takes the away side for him.
    ChooseSide(m_nCurItem / COLUMN_ROWS);
}

// Back leaves the lists: the multiplayer menu ends the session (and the other device hears of it).
void CMPPlayerListMenu::GoBack() { CMPMenu::LeaveSession(m_pFactory); }

void CMPPlayerListMenu::DrawTitle(CGraphics* g) { CMenu::DrawTitle(g, TEXT_TITLE); }

void CMPPlayerListMenu::DrawItems(CGraphics* g) {
    CMultiPlayerManager3* mp = m_pGame ? m_pGame->m_pMultiPlayerManager : nullptr;
    const int me = mp ? mp->GetAIDForAI() : 0;
    const bool joined = mp && mp->GetPlayerInfoByAID(me);
    const int columnX[2] = {COLUMN_X0, COLUMN_X1};
    for (int column = 0; column < 2; ++column) {
        Text(g, 2, CFont::COLOR_KEEP, 0xFFFFE080u, column == 0 ? TEXT_HOME : TEXT_AWAY, columnX[column] + COLUMN_W / 2,
             ROW_Y - 13, ANCHOR_HCENTER | ANCHOR_VCENTER);
        for (int row = 0; row < COLUMN_ROWS; ++row) {
            const int item = column * COLUMN_ROWS + row, x = columnX[column], y = ROW_Y + ROW_STEP * row;
            // The row is compared with PLAYERS first because a column has five rows but the arrays
            // hold two entries; rows 2 to 4 are drawn as empty boxes.
            const bool taken = row < PLAYERS && m_szNames[row][0] && m_nSides[row] == column + 1;
            const bool down = (m_nClickCount >= 0 && m_nCurItem == item) || (m_nTouchMask & (1u << item)) != 0;
            {
                CKeepColor keep(g);
                // The pressed colour appears only on this device's own row, matching GoNext, which
                // ignores a touch on another row.
                g->m_nColor = down && row == me ? 0xE0FF8000u : taken ? 0xD0205090u : 0x90102030u;
                g->FillRect(x, y, COLUMN_W, ROW_H);
                g->m_nColor = row == me && joined ? 0xFFFFE080u : 0x80FFFFFFu;
                g->DrawRect(x, y, COLUMN_W, ROW_H);
            }
            if (row >= PLAYERS || !m_szNames[row][0]) continue;
            // A name stands bright in the column of its side and faint in the other.
            const int cy = y + ROW_H / 2;
            if (CFont* f = Font(2)) {
                f->SetFontColor(CFont::COLOR_KEEP);
                g->m_nColor = taken ? 0xFFFFFFFFu : 0x70FFFFFFu;
                f->DrawStringEN(g, m_szNames[row], x + 8, cy, ANCHOR_LEFT | ANCHOR_VCENTER, false);
            }
            if (taken && m_bConfirmed[row])
                Text(g, 1, CFont::COLOR_KEEP, 0xFF80FF80u, TEXT_OK, x + COLUMN_W - 8, cy,
                     ANCHOR_RIGHT | ANCHOR_VCENTER);
        }
    }
    // Above the columns: what this device waits for.
    const int cx = ScreenWidth() / 2;
    // A joined device implies a non-null manager, which is why the second branch can use mp
    // without testing it.
    if (!joined) {
        Text(g, 2, CFont::COLOR_KEEP, 0xFFFFFFFFu, TEXT_WAITING_HOST, cx, 50, ANCHOR_HCENTER | ANCHOR_VCENTER);
        Text(g, 1, CFont::COLOR_KEEP, 0xFFB0C8E0u, TEXT_HOST_HINT, cx, 68, ANCHOR_HCENTER | ANCHOR_VCENTER);
    } else if (mp->GetValidPlayerCount() < PLAYERS) {
        Text(g, 2, CFont::COLOR_KEEP, 0xFFFFFFFFu, TEXT_WAITING_PLAYER, cx, 56, ANCHOR_HCENTER | ANCHOR_VCENTER);
    }
}
