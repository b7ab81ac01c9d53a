/*
 * Picks the hero's nation from areas of the world and enters him in that nation's squad. The
 * choice is held as an area, the first visible row and a highlighted row, and TeamInRow turns
 * these into a team number for both drawing and confirming. Keys, list drags and the flag column's
 * touch handler all end in the same OnItemMove methods, so wrapping, sounds and clearing a refusal
 * happen in one place. GoNext alone changes the career: it tests for room, leaves the old squad,
 * registers the nation and inserts the hero before moving on.
 */
#include "game/menu_iphone/hero/HeroNationalityMenu.h"
#include <cstdio>
#include "game/Game.h"
#include "game/ai/CupAndLeague/BecomeLegend.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/cup/CupTeamSelectionMenu.h"
#include "system/Font.h"
#include "system/GLImage.h"
#include "system/Graphics.h"
#include "system/MemoryStream.h"
#include "system/StringInGame.h"
#include "system/Touchpad.h"

using F = CMenuFactory;
using Picker = CCupTeamSelectionMenu;

namespace {

// Only the column drags: the nations' list has its own vertical drag.
FlagPages::Params ColumnOnly() {
    // Giving the row zone equal top and bottom edges leaves it no height, so a touch on the list
    // is not handled twice.
    FlagPages::Params p;
    p.rowY1 = p.rowY0;
    return p;
}

// Passes the flag column's moves on to the menu, so a swipe there acts exactly like the left and
// right keys. It keeps only a reference and is made anew in each Update.
class AreaMoves : public FlagPages::Moves {
public:
    explicit AreaMoves(CBaLNationalityMenu& menu) : m_Menu(menu) {}
    // The row zone is off: the nations move by the list's own drag.
    void TeamUp() override {}
    // The row zone is off: the nations move by the list's own drag.
    void TeamDown() override {}
    void AreaLeft() override { m_Menu.OnItemMoveLeft(); }
    void AreaRight() override { m_Menu.OnItemMoveRight(); }

private:
    CBaLNationalityMenu& m_Menu;
};

int Wrap(int v, int n) { return n > 0 ? ((v % n) + n) % n : 0; }

}  // namespace

CBaLNationalityMenu::CBaLNationalityMenu(CMenuFactory* factory) : CMenu(factory), m_Touch(ColumnOnly()) {}

// The menu owns the image that Load creates.
CBaLNationalityMenu::~CBaLNationalityMenu() { delete m_pFlagShadow; }

int CBaLNationalityMenu::Load() {
    // Repeated loads keep the first image instead of leaking it and reading the file again.
    if (!m_pFlagShadow) {
        CMemoryStream s("FlagShadow.gtx");
        m_pFlagShadow = new CGLImage(s, false);
    }
    return 1;
}

int CBaLNationalityMenu::AreaCount() const { return Picker::kFlagIndexGroups[m_nArea].count; }

// Rows wrap round the area: with 10 nations and first row 8, row 3 is position 1. The group's
// first number counts from 1 while team numbers count from 0, hence the - 1: a group starting at 1
// gives team 0 at position 0.
int CBaLNationalityMenu::TeamInRow(int row) const {
    const int position = Wrap(m_nFirstRow + row, AreaCount());
    return Picker::kFlagIndexGroups[m_nArea].first + position - 1;
}

void CBaLNationalityMenu::ResetList() {
    m_nFirstRow = 0;
    m_nHighlight = 0;
}

// Starts at the first area and nation on every entry, without restoring an earlier choice.
// TeamInRow is called last because it depends on the area and on the list position that ResetList
// clears.
void CBaLNationalityMenu::OnEnter() {
    SetupBackground();
    m_bShowBack = m_bShowNext = 1;
    m_nNextLabel = 2;
    m_nItemCount = ROWS;
    m_nCurItem = 0;
    m_nArea = 0;
    m_bRefused = false;
    m_bListDrag = false;
    ResetList();
    m_Touch.Reset();
    TeamValue& w = m_pFactory->m_TeamValues[0];
    w.nArea = 0;
    w.nIndex = 0;
    w.nTeamID = TeamInRow(0);
}

// Row positions only have meaning within one area, so changing the area also returns the list to
// its top. The refusal is cleared because it concerned a nation no longer highlighted.
void CBaLNationalityMenu::StepArea(int steps) {
    m_nArea = Wrap(m_nArea + steps, AREAS);
    ResetList();
    m_bRefused = false;
    PlaySfx(SFX_STEP);
}

void CBaLNationalityMenu::OnItemMoveLeft() { StepArea(-1); }

void CBaLNationalityMenu::OnItemMoveRight() { StepArea(1); }

// The highlight moves within the visible rows first; at the top it stays and the list scrolls
// under it. From first row 0 in an area of 10, the next step up makes the first row 9.
void CBaLNationalityMenu::OnItemMoveUp() {
    if (m_nHighlight > 0)
        --m_nHighlight;
    else
        m_nFirstRow = Wrap(m_nFirstRow - 1, AreaCount());
    m_bRefused = false;
    PlaySfx(SFX_STEP);
}

void CBaLNationalityMenu::OnItemMoveDown() {
    if (m_nHighlight < ROWS - 1)
        ++m_nHighlight;
    else
        m_nFirstRow = Wrap(m_nFirstRow + 1, AreaCount());
    m_bRefused = false;
    PlaySfx(SFX_STEP);
}

// A press inside the list starts a list drag, which lasts until the finger lifts even if it leaves
// the list. Until then the flag column gets no updates, so one gesture cannot change both nation
// and area.
void CBaLNationalityMenu::Update() {
    CMenu::Update();
    CTouchpad* tp = m_pGame ? m_pGame->GetTouchpad() : nullptr;
    if (!tp) return;
    const bool inList = tp->m_nX >= LIST_X0 && tp->m_nX < LIST_X1 && tp->m_nY >= LIST_Y0 && tp->m_nY < LIST_Y1;
    if (tp->IsClicked() && inList) {
        m_bListDrag = true;
        m_nDragY = tp->m_nY;
    } else if (!tp->m_bDown) {
        m_bListDrag = false;
    }
    if (m_bListDrag) {
        // Each 14 pixels of the drag move the highlight one row.
        const int dy = tp->m_nY - m_nDragY;
        // At most one row moves per update, and the reference then jumps to the finger, so the
        // rest of a fast drag is dropped instead of being carried over.
        if (dy > DRAG_STEP) {
            OnItemMoveDown();
            m_nDragY = tp->m_nY;
        } else if (dy < -DRAG_STEP) {
            OnItemMoveUp();
            m_nDragY = tp->m_nY;
        }
        return;
    }
    AreaMoves moves(*this);
    // Also reached with no finger down, which lets the column's handler see the release and carry
    // on its own movement.
    m_Touch.UpdateTouchTeamPage(*tp, moves, false);
    m_Touch.UpdateTouchFlying(moves);
}

void CBaLNationalityMenu::GoNext() {
    CTournament* store = CTournament::GetTournament();
    CBecomeLegend* career = CTournament::GetBecomeLegend();
    if (!store || !career) return;
    const int team = TeamInRow(m_nHighlight);
    CBecomeLegendPlayer& hero = career->GetHero();
    // Read before the new nation is registered, because the refusal test and the removal both need
    // the old team. A value of NATIONAL_TEAMS or more names no squad, so there is nothing to
    // remove him from.
    const int before = hero.m_nNationalTeam;
    // A squad of 26 has no place for him: the nation is refused and nothing of him changes.
    if (before != team && CDataBase::GetTeamPlayerCount(static_cast<uint16_t>(team)) >= CBecomeLegend::SQUAD_MAX) {
        m_bRefused = true;
        return;
    }
    // Chosen again after going back: out of the squad of the nation he had.
    if (before != team && before < CBecomeLegend::NATIONAL_TEAMS) store->DelBaLHeroFromTeam(before, true);
    career->RegistPlayerNation(static_cast<uint8_t>(team));
    const int slot = store->InsertBaLHeroToTeam(team, false, true);
    // The result is either a squad slot or this code, so it must be tested before the cast to a
    // byte below.
    if (slot == CTournament::TRANSFER_HERO_FULL) {
        m_bRefused = true;
        return;
    }
    hero.m_nNationalSlot = static_cast<uint8_t>(slot);
    // The shared selection is updated only once the hero has his place: nIndex is the position
    // within the area, wrapped like the rows, while nTeamID is the team number.
    TeamValue& w = m_pFactory->m_TeamValues[0];
    w.nArea = m_nArea;
    w.nIndex = Wrap(m_nFirstRow + m_nHighlight, AreaCount());
    w.nTeamID = team;
    m_pFactory->ChangeMenu(APPEARANCE, 0, 0);
}

void CBaLNationalityMenu::GoBack() { m_pFactory->ChangeMenu(NAME, 0, 0); }

void CBaLNationalityMenu::DrawItems(CGraphics* g) {
    int areas[AREAS + 1];
    const int shown = AREAS + 1;
    // The column starts one area before the current one, which puts the current one in entry 1.
    // With one entry more than there are areas, the first area appears again at the end.
    for (int i = 0; i < shown; ++i) areas[i] = Wrap(m_nArea + i - 1, AREAS);
    FlagPages::DrawColumn(g, m_pFactory, m_Touch.m_nColumnOffset, areas, shown);
    // Area names are consecutive texts in the same order as the areas.
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, AREA_NAMES + m_nArea, 55, 45, ANCHOR_LEFT | ANCHOR_VCENTER);
    char counter[16];
    std::snprintf(counter, sizeof counter, "%d/%d", m_nArea + 1, AREAS);
    Text(g, 1, 0, 0xFFFFFFFFu, counter, 30, 230, ANCHOR_HCENTER | ANCHOR_VCENTER);
    // A refused nation says so in the list's heading.
    F::FillRoundRect(g, LIST_X0, LIST_Y0 - 20, LIST_X1 - LIST_X0, 22, m_bRefused ? 0xFF800000u : 0xFF2A5A2Au);
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, m_bRefused ? int(TEXT_FULL) : int(TEXT_HEADER), ROW_X + 8, LIST_Y0 - 9,
         ANCHOR_LEFT | ANCHOR_VCENTER);
    const int count = AreaCount();
    // The count test stops a short area from listing its nations twice, since TeamInRow would wrap
    // back to the first.
    for (int row = 0; row < ROWS && row < count; ++row) {
        const int y = ROW_Y + ROW_H * row;
        const int team = TeamInRow(row);
        F::FillRoundRect(g, ROW_X, y, ROW_W, ROW_H - 1, row == m_nHighlight ? kHighlight : kRow);
        g->m_nColor = 0xFFFFFFFFu;
        m_pFactory->DrawFlag(g, team, ROW_X + 4, y);
        Text(g, 1, CFont::COLOR_KEEP, 0xFF202020u, CDataBase::GetTeamName(static_cast<uint8_t>(team)), ROW_X + 60,
             y + ROW_H / 2, ANCHOR_LEFT | ANCHOR_VCENTER);
    }
}
