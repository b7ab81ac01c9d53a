/*
 * Two screens take a newly made hero to his first club. The league screen keeps its choice in the
 * factory's m_TeamValues[0] and hands the area to the career on OK; the offers screen then asks
 * the career for offers from that league. The factory's m_bOfferFlag links them: set on the way in
 * from the league, it makes OnEnter draw new offers, and once cleared it lets a return from a
 * squad view find the old ones. Taking an offer puts the hero in the club, starts the tournament
 * and saves, and only then opens the hub.
 */
#include "game/menu_iphone/hero/HeroOfferMenus.h"
#include <cstdio>
#include "game/Game.h"
#include "game/ai/CupAndLeague/BecomeLegend.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/MLTeamGroup.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/cup/CupText.h"
#include "game/menu_iphone/hero/HeroLookMenus.h"
#include "system/ASprite.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/StringInGame.h"
#include "system/Touchpad.h"

using F = CMenuFactory;

namespace {

const unsigned kInk = 0xFF004000u, kLabel = 0xFF1E3C1Eu, kPanel = 0xE0F0F0E6u;

// The second remainder brings a negative first one back into range: Wrap(-1, 8) gives -1, then 7,
// and 7 again. An n of zero or less gives 0 rather than a division by zero.
int Wrap(int v, int n) { return n > 0 ? ((v % n) + n) % n : 0; }

}  // namespace

// ---- 91: the league ----

int CBALLeagueSelectionMenu::Area() const { return m_pFactory->m_TeamValues[0].nArea; }

// Each entry starts again from the first league, even on the way back from the offers. The choice
// lives in the factory's slot 0, not in this class, so whatever else writes that slot changes what
// Area() returns.
void CBALLeagueSelectionMenu::OnEnter() {
    SetupBackground();
    m_bShowBack = m_bShowNext = 1;
    m_nNextLabel = 2;
    m_nItemCount = 1;
    m_nCurItem = 0;
    TeamValue& w = m_pFactory->m_TeamValues[0];
    w.nArea = FIRST_AREA;
    w.nIndex = 0;
    w.nTeamID = FIRST_TEAM;
}

// Steps round the eight leagues in both directions: from area 5 a step of -1 gives 5 + Wrap(-1, 8)
// = 12, and from 12 a step of 1 gives 5 + Wrap(8, 8) = 5. The index and team id move to the new
// group's first team, so the three values of the slot always belong together.
void CBALLeagueSelectionMenu::StepLeague(int steps) {
    TeamValue& w = m_pFactory->m_TeamValues[0];
    w.nArea = FIRST_AREA + Wrap(w.nArea - FIRST_AREA + steps, LEAGUES);
    w.nIndex = 0;
    CMLTeamGroup groups;
    w.nTeamID = groups.GetFlagIndex(static_cast<TEAMGROUP_INDEX>(w.nArea), 0);
}

void CBALLeagueSelectionMenu::OnItemMoveLeft() { StepLeague(-1); }

void CBALLeagueSelectionMenu::OnItemMoveRight() { StepLeague(1); }

// The screen stays when there is no career or the career refuses the league, so the offers never
// open without a league chosen.
void CBALLeagueSelectionMenu::GoNext() {
    CBecomeLegend* career = CTournament::GetBecomeLegend();
    if (!career || !career->ChooseLeague(Area())) return;
    m_pFactory->m_nPurpose = PURPOSE_FORWARD;
    // Tells the offers screen's OnEnter to draw new offers instead of showing the last ones.
    m_pFactory->m_bOfferFlag = 1;
    m_pFactory->ChangeMenu(OFFERS, 0, 0);
}

void CBALLeagueSelectionMenu::GoBack() {
    m_pFactory->m_nPurpose = PURPOSE_CARD;
    m_pFactory->ChangeMenu(CARD, 0, 0);
}

void CBALLeagueSelectionMenu::DrawItems(CGraphics* g) {
    const int area = Area();
    F::FillRoundRect(g, 60, 42, 360, 22, 0xFF2A5A2Au);
    Frame(g, F::SPRITE_CAREER, 53, 73, 44);
    Frame(g, F::SPRITE_CAREER, 54, 393, 44);
    char counter[16];
    // Areas count from 5, the counter from 1: area 5 shows 1/8 and area 12 shows 8/8.
    std::snprintf(counter, sizeof counter, "%d/%d", area - FIRST_AREA + 1, static_cast<int>(LEAGUES));
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, AREA_NAMES + area, 220, 53, ANCHOR_HCENTER | ANCHOR_VCENTER);
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, counter, 350, 53, ANCHOR_HCENTER | ANCHOR_VCENTER);
    CMLTeamGroup groups;
    // Fills the grid row by row: n = 7 is column 2 of row 1, so its cell starts at x = 100 + 148 -
    // 40 = 208 and y = 70 + 47 = 117. A place that yields 0xFFFF has no team and stays blank,
    // without moving the ones after it.
    for (int n = 0; n < COLUMNS * ROWS; ++n) {
        const int team = groups.GetFlagIndex(static_cast<TEAMGROUP_INDEX>(area), static_cast<uint8_t>(n));
        if (team == 0xFFFF) continue;
        const int x = GRID_X + CELL_W * (n % COLUMNS) - 40, y = GRID_Y + CELL_H * (n / COLUMNS);
        g->m_nColor = 0xFFFFFFFFu;
        // Centres a flag 47 wide in its cell of 74, which leaves 13 on its left.
        m_pFactory->DrawFlag(g, team, x + (CELL_W - 47) / 2, y);
        Text(g, 0, CFont::COLOR_KEEP, 0xFFFFFFFFu, CDataBase::GetTeamAbbrName(static_cast<uint8_t>(team)),
             x + CELL_W / 2, y + 39, ANCHOR_HCENTER | ANCHOR_VCENTER);
    }
}

// ---- 92: the first offers ----

void CBALOfferSelectionMenu::OnEnter() {
    SetupBackground();
    m_bShowBack = m_bShowNext = 1;
    m_nNextLabel = 2;
    m_nItemCount = OFFERS;
    m_nSelectedView = -1;
    // The flag is used up here. Left set, it would replace the offers when the player comes back
    // from looking at a squad.
    if (m_pFactory->m_bOfferFlag) {
        m_nCurItem = m_nRow = 0;
        // Holds the rows, OK and Back until the notice has been answered in UpdateTouchpad.
        m_bReady = false;
        m_bNoRoom = !DrawOffers();
        m_pFactory->m_bOfferFlag = 0;
    } else {
        // Back from a squad: the same offers on the same row, ready at once.
        m_bReady = true;
        m_nCurItem = m_nRow;
    }
}

// A missing career counts as no offers, so the screen shows the refusal notice instead of empty
// rows. The offered clubs are not kept here; they are read back through GetOfferedClub.
bool CBALOfferSelectionMenu::DrawOffers() {
    CBecomeLegend* career = CTournament::GetBecomeLegend();
    return career && career->DrawFirstOffers(m_nOffer);
}

// Only notes the request; Update opens the squad screen. The offer viewed need not be the current
// row, so that row is saved in m_nRow for OnEnter to restore. The purpose carries the offer's
// number: 51, 52 or 53.
void CBALOfferSelectionMenu::View(int offer) {
    if (!m_bReady || m_bNoRoom) return;
    m_nRow = m_nCurItem;
    m_nSelectedView = offer;
    m_pFactory->m_nPurpose = static_cast<signed char>(PURPOSE_VIEW + offer);
}

void CBALOfferSelectionMenu::Update() {
    CMenu::Update();
    // The view opens on the paint after its choice, which draws the row zoomed first.
    if (m_nSelectedView >= 0 && m_pFactory->m_nCurMenu != VIEW_OFFER && m_nClickCount < 0) {
        // m_nSelectedView keeps its value until the next OnEnter, so the test of m_nCurMenu is
        // what stops a second request once the squad screen is current.
        m_pFactory->ChangeMenu(VIEW_OFFER, 0, 0);
    }
}

void CBALOfferSelectionMenu::UpdateTouchpad() {
    // With no offer to take, only the way back works: OK finds no club.
    if (m_bReady || m_bNoRoom) {
        CMenu::UpdateTouchpad();
        return;
    }
    // CMenu::UpdateTouchpad is not run while the notice waits, so the mask is cleared by hand and
    // no touch reaches the screen beneath.
    m_nTouchMask = 0;
    const CTouchpad* tp = m_pGame ? m_pGame->GetTouchpad() : nullptr;
    if (!tp || !tp->IsUp()) return;
    // The finger must be lifted inside the button. The right and lower bounds are exclusive: x
    // from 289 to 350 and y from 189 to 223 count.
    if (tp->m_nX >= NOTICE_X0 && tp->m_nX < NOTICE_X1 && tp->m_nY >= NOTICE_Y0 && tp->m_nY < NOTICE_Y1) {
        m_bReady = true;
        PlaySfx(SFX_READY);
    }
}

// Works in a fixed order: the checks, the hero's transfer, the tournament, the save. False from
// any of them keeps GoNext on this screen.
bool CBALOfferSelectionMenu::StartCareer() {
    CTournament* store = CTournament::GetTournament();
    CBecomeLegend* career = CTournament::GetBecomeLegend();
    if (!store || !career || m_bNoRoom || m_nCurItem < 0 || m_nCurItem >= OFFERS) return false;
    const int club = career->GetOfferedClub(m_nCurItem);
    // The transfer itself happens inside this condition. The test for 0xFFFF, a row without a
    // club, must stay first so that no insertion is tried with that id.
    if (club == 0xFFFF || store->InsertBaLHeroToTeam(club, false, false) == CTournament::TRANSFER_HERO_FULL)
        return false;
    // As the club career's picker starts its season: the league of the club's group, then the save.
    store->InitTournament(static_cast<uint16_t>(club));
    return store->SaveTournament();
}

void CBALOfferSelectionMenu::GoNext() {
    if (!m_bReady || !StartCareer()) return;
    m_pFactory->m_nPurpose = PURPOSE_FORWARD;
    m_pFactory->ChangeMenu(HUB, 0, 0);
}

// Back is closed while the notice about real offers waits for its OK. With no offers at all it
// stays open, being the only way out.
void CBALOfferSelectionMenu::GoBack() {
    if (!m_bReady && !m_bNoRoom) return;
    m_pFactory->m_bOfferFlag = 1;
    m_pFactory->ChangeMenu(LEAGUE, 0, 0);
}

void CBALOfferSelectionMenu::DrawItems(CGraphics* g) {
    CBecomeLegend* career = CTournament::GetBecomeLegend();
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, TEXT_CLUB, ROW_X + 60, 52, ANCHOR_LEFT | ANCHOR_VCENTER);
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, TEXT_CONTRACT, 385, 52, ANCHOR_HCENTER | ANCHOR_VCENTER);
    // Without a career, or when no club could offer, no row is drawn, so GetOfferedClub is not
    // asked for offers that do not exist.
    for (int i = 0; i < OFFERS && career && !m_bNoRoom; ++i) {
        const int y = ROW_Y + ROW_H * i, club = career->GetOfferedClub(i);
        const bool zoomed = i == m_nSelectedView;
        // The row chosen for viewing grows by 3 on each side: its panel goes from 276 by 56 to 282
        // by 62. Its flag and texts keep their places.
        const int grow = zoomed ? 3 : 0;
        F::FillRoundRect(g, ROW_X - grow, y - grow, ROW_W + 2 * grow, ROW_H - 6 + 2 * grow,
                         i == m_nCurItem ? 0xFFFDD6AAu : kPanel);
        // The flag is the button to the club's squad.
        F::FillRoundRect(g, ROW_X + 4, y + 8, 52, 40, 0xFF2A5A2Au);
        g->m_nColor = 0xFFFFFFFFu;
        m_pFactory->DrawFlag(g, club, ROW_X + 6, y + 12);
        Text(g, 1, CFont::COLOR_KEEP, kInk, CDataBase::GetTeamName(static_cast<uint8_t>(club)), ROW_X + 60, y + 16,
             ANCHOR_LEFT | ANCHOR_VCENTER);
        char rank[64];
        // The offer's number is shown raised by 2, so a stored 0 reads as 2.
        CupText::TextAndNumber(m_pGame, rank, sizeof rank, 1350, m_nOffer[i] + 2);
        Text(g, 0, CFont::COLOR_KEEP, kLabel, rank, ROW_X + 60, y + 38, ANCHOR_LEFT | ANCHOR_VCENTER);
        Text(g, 0, CFont::COLOR_KEEP, 0xFFB04000u, 1329, ROW_X + ROW_W - 8, y + 38, ANCHOR_RIGHT | ANCHOR_VCENTER);
    }
    DrawHero(g);
    // Drawn last so that the notice lies over the rows and the hero's panel.
    if (!m_bReady || m_bNoRoom) DrawNotice(g);
}

void CBALOfferSelectionMenu::DrawHero(CGraphics* g) {
    CBecomeLegend* career = CTournament::GetBecomeLegend();
    if (!career) return;
    const CBecomeLegendPlayer& hero = career->GetHero();
    F::FillRoundRect(g, 296, 62, 178, 194, kPanel);
    static const int kFoot[] = {1322, 1321, 1892};
    static const int kStyle[] = {1007, 1315, 1316, 1317, 1318};
    char value[64];
    struct Line {
        int label;
        const char* value;
    };
    std::snprintf(value, sizeof value, "%d", hero.m_nAge);
    char height[16], weight[16];
    std::snprintf(height, sizeof height, "%d cm", hero.m_nHeight);
    std::snprintf(weight, sizeof weight, "%d kg", hero.m_nWeight);
    // The lines hold pointers, not copies. Age, height and weight therefore need a buffer each,
    // and the buffers must last until the loop below has drawn them. A foot or style code beyond
    // its table falls back to the table's first text.
    const Line lines[] = {
        {1352, CDataBase::GetTeamName(hero.m_nNationality)},
        {1353, value},
        {1354, StringInGame::GetText(CBALShowPlayerMenu::PositionText(hero.m_nPosFlag))},
        {1355, height},
        {1356, weight},
        {1357, StringInGame::GetText(kFoot[hero.m_nItem2 < 3 ? hero.m_nItem2 : 0])},
        {1358, StringInGame::GetText(kStyle[hero.m_nItem3 < 5 ? hero.m_nItem3 : 0])},
    };
    int y = 66;
    Text(g, 1, CFont::COLOR_KEEP, kLabel, 1351, 302, y, ANCHOR_LEFT | ANCHOR_TOP);
    m_pFactory->DrawScrollingName(g, hero.GetName(), 370, y - 2, 100, 15, 1, kInk, ANCHOR_LEFT, false, 0);
    for (const Line& l : lines) {
        y += 22;
        Text(g, 1, CFont::COLOR_KEEP, kLabel, l.label, 302, y, ANCHOR_LEFT | ANCHOR_TOP);
        Text(g, 1, CFont::COLOR_KEEP, kInk, l.value, 372, y, ANCHOR_LEFT | ANCHOR_TOP);
    }
}

void CBALOfferSelectionMenu::DrawNotice(CGraphics* g) {
    F::FillRoundRect(g, 110, 70, 260, 164, 0xFFF6EED8u);
    F::FillRoundRect(g, 110, 70, 260, 24, 0xFF2A5A2Au);
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, TEXT_HEADER, 122, 82, ANCHOR_LEFT | ANCHOR_VCENTER);
    Page(g, 1, CFont::COLOR_KEEP, kInk, StringInGame::GetText(m_bNoRoom ? int(TEXT_FULL) : int(TEXT_NOTICE)), 200, 130,
         104, ANCHOR_LEFT | ANCHOR_TOP);
    // The refusal has no OK button, matching UpdateTouchpad, which does not look for one in that
    // state.
    if (m_bNoRoom) return;
    // Placed from the same bounds the touch test uses, so the picture and the touch area move
    // together. The label's centre comes out at (320, 206).
    Frame(g, F::SPRITE_INTERFACE, 11, NOTICE_X0 - 4, NOTICE_Y0 - 2);
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFF8000u, TEXT_OK, (NOTICE_X0 + NOTICE_X1) / 2, (NOTICE_Y0 + NOTICE_Y1) / 2,
         ANCHOR_HCENTER | ANCHOR_VCENTER);
}
