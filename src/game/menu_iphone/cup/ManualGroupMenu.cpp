/*
 * Lets the user fill a cup's groups by hand, putting the team under the cursor into the marked
 * slot of the group shown. The browsing position is held twice, in the factory's working TeamValue
 * and in the team matrix, and each move steps both. m_Slots holds the draw, m_Placed the same
 * teams as a set, and m_nUserTeam the one the user will play. Full groups lead to a confirm state,
 * from which the next GoNext creates and saves the tournament. Touch gestures come back into the
 * menu's own moves through the Moves adapter.
 */
#include "game/menu_iphone/cup/ManualGroupMenu.h"
#include <cstdio>
#include "game/Game.h"
#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/MLTeamGroup.h"
#include "game/ai/CupAndLeague/MatchRulerHelpers.h"
#include "game/ai/CupAndLeague/TeamMatrix.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/cup/CupTeamSelectionMenu.h"
#include "system/Font.h"
#include "system/GLImage.h"
#include "system/Graphics.h"
#include "system/MathKV.h"
#include "system/MemoryStream.h"
#include "system/StringInGame.h"
#include "system/Touchpad.h"

namespace {

using F = CMenuFactory;
// The remainder of a negative number is negative in C++, hence the second step: Wrap(-1, 8) goes
// -1, 7, 7. A count of zero or less gives 0.
int Wrap(int v, int n) { return n > 0 ? ((v % n) + n) % n : 0; }

// Per cup type 0, 1, 2: slots, groups, allowed team ids, first area, areas.
struct CupGroups {
    int slots, groups, firstArea, areas;
};
// Each line works out at four slots a group: 32 / 8 or 16 / 4. The second cup's areas are 5 to 13.
const CupGroups kCupGroups[3] = {{32, 8, 0, 4}, {32, 8, 5, 9}, {16, 4, 0, 1}};

void FillAllowed(int type, std::set<uint16_t>& allowed) {
    // Both ends are included, so the champions cup allows 114 + 17 + 2 = 133 teams.
    auto range = [&](int lo, int hi) {
        for (int t = lo; t <= hi; ++t) allowed.insert(static_cast<uint16_t>(t));
    };
    if (type == CL_WORLD_CUP) range(0, 59);
    if (type == CL_EUROPE_CUP) range(0, 31);
    if (type == CL_CHAMPIONS_CUP) {
        range(69, 182);
        range(223, 239);
        range(244, 245);
    }
}

int CupType() {
    CTournament* store = CTournament::GetTournament();
    const int type = store ? static_cast<int>(store->GetCurTourType()) : static_cast<int>(CL_NONE);
    // The result indexes kCupGroups, so any other type, or no tournament at all, falls back to 0.
    return type >= 0 && type <= 2 ? type : 0;
}

}  // namespace

// The carousel's steps are the menu's own moves, the column's its area moves.
class CManualGroupMenu::Moves : public FlagPages::Moves {
public:
    explicit Moves(CManualGroupMenu& m) : m_Menu(m) {}
    void TeamUp() override { m_Menu.OnMoveUp(); }
    void TeamDown() override { m_Menu.OnMoveDown(); }
    void AreaLeft() override { m_Menu.OnItemMoveLeft(); }
    void AreaRight() override { m_Menu.OnItemMoveRight(); }

private:
    CManualGroupMenu& m_Menu;
};

CManualGroupMenu::CManualGroupMenu(CMenuFactory* factory) : CMenu(factory) {}

// OnExit sets the matrix to null after freeing it, so it is not freed twice. The shadow image is
// kept between visits and freed only here.
CManualGroupMenu::~CManualGroupMenu() {
    delete m_pMatrix;
    delete m_pFlagShadow;
}

int CManualGroupMenu::Load() {
    // A repeated Load keeps the image it already has.
    if (!m_pFlagShadow) {
        CMemoryStream s("FlagShadow.gtx");
        m_pFlagShadow = new CGLImage(s, false);
    }
    return 1;
}

TeamValue& CManualGroupMenu::GetCurTeamValue() { return m_pFactory->m_TeamValues[F::TEAM_WORKING]; }

int CManualGroupMenu::GetTeamCountInArea(int area) {
    // Built on the first call and shared by all later ones.
    static CMLTeamGroup groups;
    return area >= 0 && area < TEAMGROUP_COUNT ? groups.GetGroupCount(static_cast<TEAMGROUP_INDEX>(area)) : 0;
}

void CManualGroupMenu::OnEnter() {
    SetupBackground();
    m_Slots.clear();
    m_Placed.clear();
    m_Allowed.clear();
    m_nCurItem = 0;
    m_nItemCount = ITEMS;
    m_nState = STATE_BROWSING;
    m_nSlot = 0;
    m_nUserTeam = EMPTY;
    const int type = CupType();
    const CupGroups& c = kCupGroups[type];
    FillAllowed(type, m_Allowed);
    m_Slots.assign(static_cast<size_t>(c.slots), EMPTY);
    m_nFirstArea = c.firstArea;
    m_nAreaCount = c.areas;
    // Frees a matrix left from an entry that was not followed by OnExit; otherwise the pointer
    // would be lost.
    delete m_pMatrix;
    m_pMatrix = new CTeamMatrix(static_cast<CL_TYPE>(type));
    m_Touch.Reset();
    TeamValue& w = GetCurTeamValue();
    w.nArea = m_nFirstArea;
    UpdateTeamValueByArea(w);
    UpdateCurrentTeamSelection(w.nArea);
    m_nGroup = 0;
}

void CManualGroupMenu::OnExit() {
    delete m_pMatrix;
    m_pMatrix = nullptr;
}

void CManualGroupMenu::UpdateTeamValueByArea(TeamValue& v) {
    const int count = CCupTeamSelectionMenu::AreaCount(v.nArea, 0);
    // An area without teams leaves the index and the team id as they were.
    if (count <= 0) return;
    v.nIndex = Wrap(v.nIndex, count);
    v.nTeamID = CCupTeamSelectionMenu::kFlagIndexGroups[v.nArea].first + v.nIndex - 1;
}

void CManualGroupMenu::UpdateCurrentTeamSelection(int area) {
    // Areas outside the first page have no entry in the default table and start at index 0.
    GetCurTeamValue().nIndex =
        area >= 0 && area < CCupTeamSelectionMenu::PAGE0_AREAS ? CCupTeamSelectionMenu::kDefaultIndex[area] : 0;
}

int CManualGroupMenu::CursorTeam() const {
    // The matrix decides which team is under the cursor; the working value stands in only when the
    // matrix is missing or has no rows.
    if (m_pMatrix && m_pMatrix->GetRowCount() > 0) return m_pMatrix->GetCurTeam();
    return m_pFactory->m_TeamValues[F::TEAM_WORKING].nTeamID;
}

// ---- moves ----

void CManualGroupMenu::OnMoveUp() {
    PlaySfx(783);
    TeamValue& w = GetCurTeamValue();
    // The index wraps at the area's end, and the matrix column must take the same step or the two
    // positions drift apart.
    if (++w.nIndex >= GetTeamCountInArea(w.nArea)) w.nIndex = 0;
    if (m_pMatrix) m_pMatrix->IncCol();
}

void CManualGroupMenu::OnMoveDown() {
    PlaySfx(783);
    TeamValue& w = GetCurTeamValue();
    if (--w.nIndex < 0) w.nIndex = GetTeamCountInArea(w.nArea) - 1;
    if (m_pMatrix) m_pMatrix->DecCol();
}

void CManualGroupMenu::MoveArea(int d) {
    PlaySfx(783);
    TeamValue& w = GetCurTeamValue();
    // The wrap is done relative to the first area. With areas 5 to 13, a step on from 13 gives
    // Wrap(9, 9) = 0 and so 5, and a step back from 5 gives 8 and so 13.
    w.nArea = m_nFirstArea + Wrap(w.nArea - m_nFirstArea + d, m_nAreaCount);
    UpdateTeamValueByArea(w);
    UpdateCurrentTeamSelection(w.nArea);
    if (m_pMatrix) {
        // Only the sign of d reaches the matrix, which moves one row, so callers must pass 1 or
        // -1.
        if (d > 0)
            m_pMatrix->IncRow();
        else
            m_pMatrix->DecRow();
    }
}

void CManualGroupMenu::OnItemMoveLeft() { MoveArea(1); }
void CManualGroupMenu::OnItemMoveRight() { MoveArea(-1); }

void CManualGroupMenu::OnItemMoveDown() {
    // The selection the touch layout set (select item N: N - 1, then this move).
    CMenu::OnItemMoveDown();
    // Filling at random goes straight to the confirm state, so the next GoNext can start the cup
    // without another placement.
    if (m_nCurItem == ITEM_RANDOM) {
        RandomAll();
        m_nState = STATE_CONFIRM;
        m_nPressed = PRESSED_NEXT;
        m_bRandomLit = true;
    } else if (m_nCurItem >= 0 && m_nCurItem < SLOTS_PER_GROUP) {
        m_nSlot = m_nCurItem;
    }
}

// The groups form a ring: with eight, the one after the last is the first.
void CManualGroupMenu::OnItemPageDown() { m_nGroup = Wrap(m_nGroup + 1, GroupCount()); }
void CManualGroupMenu::OnItemPageUp() { m_nGroup = Wrap(m_nGroup - 1, GroupCount()); }

// ---- the groups ----

bool CManualGroupMenu::IsAllTeamSelect() const {
    for (uint16_t t : m_Slots)
        if (t == EMPTY) return false;
    return true;
}

bool CManualGroupMenu::IsAllTeamUnSelect() const {
    for (uint16_t t : m_Slots)
        if (t != EMPTY) return false;
    return true;
}

void CManualGroupMenu::RandomAll() {
    // Taken before the loop, which gives m_nUserTeam its first pick.
    const bool noUser = m_nUserTeam == EMPTY;
    std::set<uint16_t> remaining;
    // Teams placed by hand stay where they are and are left out of the draw, so no team appears
    // twice.
    for (uint16_t t : m_Allowed)
        if (!m_Placed.count(t)) remaining.insert(t);
    for (uint16_t& slot : m_Slots) {
        if (slot != EMPTY) continue;
        // An empty remainder draws nothing: the slot stays empty rather than take a team twice.
        if (remaining.empty()) break;
        const uint16_t pick = PickARandomElementOfSet(remaining);
        if (m_nUserTeam == EMPTY) m_nUserTeam = pick;
        slot = pick;
        remaining.erase(pick);
        m_Placed.insert(pick);
    }
    // With a user's team already chosen, the slots may hold placements made by hand, and shuffling
    // would scatter them.
    if (!noUser) return;
    // The user's team lands in a random group: a shuffle over the game's random source.
    for (int i = static_cast<int>(m_Slots.size()) - 1; i > 0; --i) {
        const int j = MathKV::Random(i);
        std::swap(m_Slots[static_cast<size_t>(i)], m_Slots[static_cast<size_t>(j)]);
    }
}

void CManualGroupMenu::GoNext() {
    // Both tests matter: full groups alone are not enough, since going back from the confirm state
    // leaves them full while the user browses again.
    if (IsAllTeamSelect() && m_nState == STATE_CONFIRM) {
        if (CTournament* store = CTournament::GetTournament()) {
            store->InitTournament(m_Slots, m_nUserTeam);
            store->SaveTournament();
        }
        m_pFactory->ChangeMenu(F::MENU_CUP_LEAGUE_MAIN, 0, 0);
        return;
    }
    m_nPressed = PRESSED_NONE;
    const int cursor = CursorTeam();
    // Only the cup's own teams take a slot.
    if (cursor < 0 || !m_Allowed.count(static_cast<uint16_t>(cursor))) return;
    // The cast comes after the test for a negative cursor, which would otherwise turn into a large
    // team id.
    const uint16_t team = static_cast<uint16_t>(cursor);
    // A team that already has a slot is not placed again; the check for full groups below still
    // runs, so pressing on such a team can return to the confirm state.
    if (!m_Placed.count(team)) {
        uint16_t& slot = Slot(m_nGroup, m_nSlot);
        // Kept because slot is a reference and is overwritten below, while the old team still has
        // to leave m_Placed.
        const uint16_t old = slot;
        // The first team placed becomes the user's, and replacing that team hands the role to its
        // successor.
        if (m_nUserTeam == EMPTY || m_nUserTeam == old) m_nUserTeam = team;
        if (old != EMPTY) m_Placed.erase(old);
        m_Placed.insert(team);
        slot = team;
    }
    if (IsAllTeamSelect()) {
        m_nState = STATE_CONFIRM;
        m_nPressed = PRESSED_NEXT;
    }
}

// Goes back one level at a time: from confirming to browsing with the groups kept, then to empty
// groups, and only from empty groups to the settings menu.
void CManualGroupMenu::GoBack() {
    if (IsAllTeamUnSelect()) {
        CTournament* store = CTournament::GetTournament();
        m_pFactory->m_nPurpose = static_cast<signed char>(store && store->IsLeague() ? 1 : 0);
        m_pFactory->ChangeMenu(F::MENU_CUP_LEAGUE_SETTINGS, 0, 0);
        return;
    }
    m_nPressed = PRESSED_NONE;
    if (m_nState == STATE_CONFIRM) {
        m_nState = STATE_BROWSING;
        return;
    }
    m_Slots.assign(m_Slots.size(), EMPTY);
    m_Placed.clear();
    m_nUserTeam = EMPTY;
    m_nState = STATE_BROWSING;
}

// ---- touch ----

void CManualGroupMenu::Update() {
    CMenu::Update();
    CTouchpad* tp = m_pGame ? m_pGame->GetTouchpad() : nullptr;
    // Holds just a reference to this menu, so a fresh one each frame costs next to nothing.
    Moves moves(*this);
    // New touches are read only while m_nClickCount is negative; the call after it runs
    // regardless, so a movement already under way can finish.
    if (tp && m_nClickCount < 0) m_Touch.UpdateTouchTeamPage(*tp, moves, m_nAreaCount <= 1);
    m_Touch.UpdateTouchFlying(moves);
}

// ---- drawing ----

void CManualGroupMenu::DrawTeamPage(CGraphics* g) {
    int teams[7];
    unsigned colours[7];
    for (int i = 0; i < 7; ++i) {
        // Offsets run from -3 to 3, which puts the cursor's team in the middle at index 3. Teams
        // that already have a slot are greyed.
        teams[i] = m_pMatrix ? m_pMatrix->GetCurIndex(i - 3) : -1;
        colours[i] = teams[i] >= 0 && m_Placed.count(static_cast<uint16_t>(teams[i])) ? 0xFF999999u : 0xFFFFFFFFu;
    }
    FlagPages::DrawCarousel(g, m_pFactory, m_pFlagShadow, m_Touch.m_nRowOffset, teams, colours);
    if (!m_pMatrix) return;
    char counter[24];
    std::snprintf(counter, sizeof counter, "%d/%d", m_pMatrix->GetCurCol(), m_pMatrix->GetColCount());
    Text(g, 1, 0, 0xFFFFFFFFu, counter, 450, 50, ANCHOR_HCENTER | ANCHOR_VCENTER);
}

void CManualGroupMenu::DrawTeamPageTitle(CGraphics* g) {
    if (!m_pMatrix) return;
    const int rows = m_pMatrix->GetRowCount();
    // One more entry than there are rows, up to seven, because the column starts one row before
    // the current one.
    const int shown = rows < 7 ? rows + 1 : 7;
    int areas[7];
    // Index 1 is the current row. With a single row the other entry is blanked with -1 instead of
    // asking for a neighbour.
    for (int i = 0; i < shown; ++i) areas[i] = rows <= 1 && i != 1 ? -1 : m_pMatrix->GetRowTitle(i - 1);
    FlagPages::DrawColumn(g, m_pFactory, m_nAreaCount <= 1 ? 0 : m_Touch.m_nColumnOffset, areas, shown);
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, m_pMatrix->GetRowId(), 55, 45, ANCHOR_LEFT | ANCHOR_VCENTER);
    if (rows > 1) {
        char counter[24];
        std::snprintf(counter, sizeof counter, "%d/%d", m_pMatrix->GetCurRow(), rows);
        Text(g, 1, 0, 0xFFFFFFFFu, counter, 30, 230, ANCHOR_HCENTER | ANCHOR_VCENTER);
    }
}

void CManualGroupMenu::DrawItems(CGraphics* g) {
    Frame(g, F::SPRITE_COMMON, m_bRandomLit || m_nCurItem == ITEM_RANDOM ? 192 : 193, 216, 4);
    // Cleared once the lit frame is drawn, so the random button lights up for a single draw and
    // does not stay selected.
    if (m_nCurItem == ITEM_RANDOM) m_nCurItem = -1;
    m_bRandomLit = false;
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, TEXT_RANDOM, 300, 21, ANCHOR_HCENTER | ANCHOR_VCENTER);
    DrawTeamPage(g);
    DrawTeamPageTitle(g);
    Frame(g, F::SPRITE_COMMON, 107, 118, 114);
    Frame(g, F::SPRITE_INTERFACE, 42, 146, 118);
    Frame(g, F::SPRITE_INTERFACE, 43, 335, 118);
    char name[64];
    // Group 0 is shown as A and group 7 as H.
    std::snprintf(name, sizeof name, "%s %c", StringInGame::GetText(TEXT_GROUP), 'A' + m_nGroup);
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, name, 215, 120, ANCHOR_LEFT | ANCHOR_TOP);
    for (int i = 0; i < SLOTS_PER_GROUP; ++i) {
        const int y = 144 + 30 * i;
        F::FillRoundRect(g, 123, y, 257, 28, i == m_nSlot ? 0xFFFEC88Du : 0xFFD9D9D9u);
        const uint16_t team = Slot(m_nGroup, i);
        m_pFactory->DrawFlag(g, team, 130, y - 2);
        if (team == EMPTY) continue;
        // The allowed team ids end at 245, so the cast to eight bits loses nothing; empty slots
        // were skipped above.
        Text(g, 1, CFont::COLOR_KEEP, 0xFF1E5A2Au, CDataBase::GetTeamName(static_cast<uint8_t>(team)), 200, y + 10,
             ANCHOR_LEFT | ANCHOR_VCENTER);
        if (team == m_nUserTeam)
            Text(g, 1, CFont::COLOR_KEEP, 0xFF5C1F01u, TEXT_YOU, 346, y + 10, ANCHOR_RIGHT | ANCHOR_VCENTER);
    }
    CMenu::DrawTitle(g, TEXT_TITLE);
}
