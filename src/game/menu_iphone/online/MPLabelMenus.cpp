/*
 * Draws and steers the small online screens: most paint panels and texts from constant tables, and
 * going back leads to a fixed menu or to the one the user came from. The edit-box screens hold
 * more state: CMPEditBoxesMenu owns the boxes, while its derived menus supply the labels and
 * adjust the boxes through Preset. During editing, a flag shared by all the controls locks the
 * factory and makes these screens ignore moves and back.
 */
#include "game/menu_iphone/online/MPLabelMenus.h"
#include <cstdio>
#include "Online/Multiplayer/Common/GameNetwork.h"
#include "Online/OnlineState.h"
#include "game/Game.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/ui/CustomEditBox.h"
#include "system/Font.h"
#include "system/Graphics.h"

namespace {

const unsigned kWhite = 0xFFFFFFFFu, kGrey = 0xFFB0B0B0u, kInk = 0xFF202020u, kPanel = 0xC0000000u;

void Panel(CGraphics* g, int x, int y, int w, int h) { CMenuFactory::FillRoundRect(g, x, y, w, h, kPanel); }

}  // namespace

// ---- the edit-box screens (51, 56) ----

CMPEditBoxesMenu::CMPEditBoxesMenu(CMenuFactory* factory, int title, int boxes)
    : CMainMenu(factory), m_nBoxes(boxes < MAX_BOXES ? boxes : MAX_BOXES), m_nTitle(title) {}

// Slots that OnEnter never filled are null, which delete accepts.
CMPEditBoxesMenu::~CMPEditBoxesMenu() {
    for (CCustomEditBox* box : m_pBoxes) delete box;
}

void CMPEditBoxesMenu::OnEnter() {
    SetupBackground();
    // The constructor has capped m_nBoxes at MAX_BOXES, so the loops over it stay inside the box
    // and label arrays.
    m_nItemCount = m_nBoxes;
    m_nCurItem = -1;
    m_bShowBack = 1;
    m_bShowNext = m_bNext ? 1 : 0;
    for (int i = 0; i < m_nBoxes; ++i) {
        // Each box is kept with its text between visits.
        if (!m_pBoxes[i]) m_pBoxes[i] = new CCustomEditBox(BOX_X, BoxY(i), BOX_W, BOX_H);
    }
    // Preset comes last because the derived menus reach into the boxes, which on a first visit
    // exist only after the loop.
    Preset();
}

void CMPEditBoxesMenu::OnExit() {
    for (int i = 0; i < m_nBoxes; ++i)
        if (m_pBoxes[i]) m_pBoxes[i]->SetActive(false);
    // Update sets the lock but no longer runs for this menu once it is left, so an exit in the
    // middle of editing would leave the factory locked.
    if (m_pFactory) m_pFactory->m_bLock = 0;
}

void CMPEditBoxesMenu::Update() {
    CMainMenu::Update();
    // Read after the base update, so that editing begun or ended during it changes the lock in the
    // same frame.
    if (m_pFactory) m_pFactory->m_bLock = CCustomControl::s_bIsEditMode ? 1 : 0;
}

void CMPEditBoxesMenu::OnItemMoveDown() {
    // The test for zero boxes also protects the remainder below from a division by zero.
    if (CCustomControl::s_bIsEditMode || m_nBoxes <= 0) return;
    // From -1 the first step lands on box 0; with two boxes, box 1 wraps back to 0. The box
    // reached becomes active at once.
    m_nCurItem = (m_nCurItem + 1) % m_nBoxes;
    if (m_pBoxes[m_nCurItem]) m_pBoxes[m_nCurItem]->SetActive(true);
}

void CMPEditBoxesMenu::GoBack() {
    if (CCustomControl::s_bIsEditMode) return;
    m_pFactory->ChangeMenu(BACK_MENU, 0, 0);
}

void CMPEditBoxesMenu::DrawItems(CGraphics* g) {
    for (int i = 0; i < m_nBoxes; ++i) {
        const int y = BoxY(i);
        if (m_nLabels[i])
            Text(g, 0, CFont::COLOR_KEEP, kWhite, m_nLabels[i], BOX_X - 6, y + BOX_H / 2,
                 ANCHOR_RIGHT | ANCHOR_VCENTER);
        CMenuFactory::FillRoundRect(g, BOX_X, y, BOX_W, BOX_H, i == m_nCurItem ? 0xFFE8E8E8u : 0xFFC0C0C0u);
        if (!m_pBoxes[i]) continue;
        // Text longer than the box is cut four pixels inside its edges instead of running over the
        // screen; the clip is reset afterwards so that the next label is drawn whole.
        g->SetClip(BOX_X + 4, y, BOX_W - 8, BOX_H);
        Text(g, 1, CFont::COLOR_KEEP, kInk, m_pBoxes[i]->GetText(), BOX_X + 8, y + BOX_H / 2,
             ANCHOR_LEFT | ANCHOR_VCENTER);
        g->ResetClip();
    }
}

CMPLoginMenu::CMPLoginMenu(CMenuFactory* factory) : CMPEditBoxesMenu(factory, TEXT_TITLE, 3) {
    m_bNext = true;
    m_nLabels[0] = TEXT_USER;
    m_nLabels[1] = TEXT_PASSWORD;
    m_nLabels[2] = TEXT_SERVER;
}

// Box 1 is the password because the constructor gave label 1 that text; the two orders must stay
// in step.
void CMPLoginMenu::Preset() {
    // The password is shown masked.
    if (m_pBoxes[1]) m_pBoxes[1]->m_bPassword = 1;
}

void CMPLoginMenu::GoNext() {
    if (CCustomControl::s_bIsEditMode) return;
    m_nCurItem = -1;
}

const char CMPIPAddrMenu::kDefaultAddress[] = "192.168.1.100";

CMPIPAddrMenu::CMPIPAddrMenu(CMenuFactory* factory) : CMPEditBoxesMenu(factory, TEXT_TITLE, 2) {
    m_nLabels[0] = TEXT_ADDRESS;
    m_nLabels[1] = TEXT_PORT;
}

void CMPIPAddrMenu::Preset() {
    // Only an empty box gets the default, so an address typed on an earlier visit survives; one
    // that was cleared comes back as the default on the next entry.
    if (m_pBoxes[0] && !m_pBoxes[0]->GetValue()[0]) m_pBoxes[0]->SetValue(kDefaultAddress);
    if (m_pBoxes[1] && !m_pBoxes[1]->GetValue()[0]) {
        // Eight bytes hold the longest port number, 65535, with its closing zero.
        char port[8];
        std::snprintf(port, sizeof port, "%d", static_cast<int>(NETWORK_DEFAULT_PORT));
        m_pBoxes[1]->SetValue(port);
    }
}

void CMPIPAddrMenu::DrawItems(CGraphics* g) {
    Text(g, 1, CFont::COLOR_KEEP, kWhite, TEXT_LABEL, 240, 58, ANCHOR_HCENTER | ANCHOR_VCENTER);
    CMPEditBoxesMenu::DrawItems(g);
}

// ---- 52: the zone ----

const int CMPZoneModeMenu::kItemText[2] = {142, 1157};

void CMPZoneModeMenu::OnEnter() {
    SetupBackground();
    m_nItemCount = 2;
    m_nCurItem = 0;
    m_bShowBack = 1;
    m_bShowNext = 0;
}

void CMPZoneModeMenu::GoNext() {
    if (m_nCurItem == 1) m_pFactory->ChangeMenu(RANKING_MENU, 4, 0);
}

void CMPZoneModeMenu::GoBack() { m_pFactory->ChangeMenu(BACK_MENU, 0, 0); }

void CMPZoneModeMenu::DrawItems(CGraphics* g) {
    for (int i = 0; i < 2; ++i) {
        const int y = 100 + 60 * i;
        CMenuFactory::FillRoundRect(g, 150, y, 180, 42, i == m_nCurItem ? 0xE0306090u : kPanel);
        Text(g, 1, CFont::COLOR_KEEP, kWhite, kItemText[i], 240, y + 21, ANCHOR_HCENTER | ANCHOR_VCENTER);
    }
}

// ---- 55: a room's rows ----

void CMPShownMenu::OnEnter() {
    SetupBackground();
    // Kept on entry for GoBack, which returns here when m_nBack is negative; a menu number of 0 or
    // more in m_nBack takes precedence.
    m_nFrom = m_pFactory ? m_pFactory->m_nPrevMenu : 0;
    m_nItemCount = 1;
    m_nCurItem = 0;
    m_bShowNext = m_bNextGoesBack ? 1 : 0;
}

void CMPShownMenu::GoNext() {
    if (m_bNextGoesBack) GoBack();
}

void CMPShownMenu::GoBack() { m_pFactory->ChangeMenu(m_nBack >= 0 ? m_nBack : m_nFrom, 0, 0); }

bool CMPRoomMenu::HasSecondPage() { return COnlineState::m_nLobbyCount > ROWS; }

void CMPRoomMenu::DrawItems(CGraphics* g) {
    Panel(g, 60, 50, 360, ROWS * 24 + 8);
    int shown = 0;
    // The count and the array size are separate limits: a lobby count above kMaxRooms must not
    // read past the names.
    for (int i = 0; i < ROWS && i < COnlineState::m_nLobbyCount && i < COnlineState::kMaxRooms; ++i) {
        const char* name = COnlineState::m_arszLobbyName[i];
        // A room without a name leaves its line blank, since the position follows i. It is not
        // counted either, so a list with no names at all still shows the empty text.
        if (!name) continue;
        Text(g, 1, CFont::COLOR_KEEP, kWhite, name, 76, 66 + 24 * i, ANCHOR_LEFT | ANCHOR_VCENTER);
        ++shown;
    }
    if (!shown) Text(g, 1, CFont::COLOR_KEEP, kGrey, TEXT_EMPTY, 240, 150, ANCHOR_HCENTER | ANCHOR_VCENTER);
    if (HasSecondPage()) {
        // The page marks: this page and the next.
        CMenuFactory::FillRoundRect(g, 226, 254, 10, 10, kWhite);
        CMenuFactory::FillRoundRect(g, 244, 254, 10, 10, kGrey);
    }
}

// ---- 64: the match settings ----

const CMPCreateMatchMenu::Row CMPCreateMatchMenu::kMPCreateMenuData[ROWS] = {{0, 3},  {4, 4},  {9, 2},  {12, 3},
                                                                             {16, 0}, {17, 0}, {18, 0}, {19, 2}};
// Match length, difficulty, weather, stadium, three plain rows and the kind of match.
const int CMPCreateMatchMenu::kTexts[TEXTS] = {101, 22,   23, 24, 164, 26,   27,   28,   29,   1500, 46,
                                               152, 1581, 32, 33, 34,  1818, 1819, 1289, 1817, 1308, 1309};

void CMPCreateMatchMenu::OnEnter() {
    SetupBackground();
    m_nItemCount = ROWS;
    m_nCurItem = 0;
    m_bDone = 0;
    // Value 0 is the first choice of a row, the text right after its label in kTexts.
    for (int& v : m_nValues) v = 0;
}

void CMPCreateMatchMenu::Step(int d) {
    if (m_nCurItem < 0 || m_nCurItem >= ROWS) return;
    const int count = kMPCreateMenuData[m_nCurItem].count;
    // Rows with a count of 0 have no choices; leaving here also avoids a remainder by zero.
    if (count <= 0) return;
    int& v = m_nValues[m_nCurItem];
    // The second remainder is for steps to the left, as C++ keeps the sign: with 3 choices, 0 - 1
    // gives -1, then -1 + 3 = 2, the last choice. A step right from 2 gives 0.
    v = ((v + d) % count + count) % count;
}

void CMPCreateMatchMenu::GoBack() { m_pFactory->ChangeMenu(BACK_MENU, 0, 0); }

void CMPCreateMatchMenu::DrawItems(CGraphics* g) {
    for (int i = 0; i < ROWS; ++i) {
        const Row& row = kMPCreateMenuData[i];
        const int y = 50 + 26 * i;
        CMenuFactory::FillRoundRect(g, 40, y, 400, 24, i == m_nCurItem ? 0xE0306090u : kPanel);
        Text(g, 0, CFont::COLOR_KEEP, kWhite, kTexts[row.first], 52, y + 12, ANCHOR_LEFT | ANCHOR_VCENTER);
        if (row.count <= 0) continue;
        Text(g, 0, CFont::COLOR_KEEP, kGrey, "<", 270, y + 12, ANCHOR_HCENTER | ANCHOR_VCENTER);
        // The label stands at first and its choices follow it. Row 1 starts at 4, so value 2 reads
        // kTexts[4 + 1 + 2], which is text 28. A count larger than the texts that follow would run
        // into the next row's label.
        Text(g, 0, CFont::COLOR_KEEP, kWhite, kTexts[row.first + 1 + m_nValues[i]], 350, y + 12,
             ANCHOR_HCENTER | ANCHOR_VCENTER);
        Text(g, 0, CFont::COLOR_KEEP, kGrey, ">", 428, y + 12, ANCHOR_HCENTER | ANCHOR_VCENTER);
    }
}

// ---- 65: the registration's labels ----

const int CMPRegisterMenu::kLabels[4] = {1807, 1809, 1810, 1812};

void CMPRegisterMenu::DrawItems(CGraphics* g) {
    // The four labels stand at 84, 128, 172 and 216, which leaves 24 pixels to the panel's top and
    // bottom edges; another label needs a taller panel or a smaller step.
    Panel(g, 80, 60, 320, 180);
    for (int i = 0; i < 4; ++i)
        Text(g, 1, CFont::COLOR_KEEP, kWhite, kLabels[i], 100, 84 + 44 * i, ANCHOR_LEFT | ANCHOR_VCENTER);
}

// ---- 66: the chat settings ----

void CMPChatConfigMenu::DrawItems(CGraphics* g) {
    Panel(g, 80, 110, 320, 60);
    Text(g, 1, CFont::COLOR_KEEP, kWhite, TEXT_LINE, 240, 140, ANCHOR_HCENTER | ANCHOR_VCENTER);
}

// ---- 67: the friends' columns ----

// The user's name, rating, wins, draws, losses and win rate.
const int CMPFriendListMenu::kColumns[6] = {1828, 1787, 1830, 1834, 1835, 1836};

void CMPFriendListMenu::DrawItems(CGraphics* g) {
    // The first position is the left edge of the names' column, the others are the centres of
    // their columns, hence the different anchor for column 0 below.
    static const int kX[6] = {50, 190, 260, 320, 380, 440};
    Panel(g, 40, 50, 420, 200);
    for (int i = 0; i < 6; ++i)
        Text(g, 0, CFont::COLOR_KEEP, kGrey, kColumns[i], kX[i], 64,
             (i ? ANCHOR_HCENTER : ANCHOR_LEFT) | ANCHOR_VCENTER);
}
