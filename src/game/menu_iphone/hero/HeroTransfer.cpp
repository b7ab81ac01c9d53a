/*
 * Three career screens that read the running career through CTournament and move on by menu id.
 * The offer either sends the player to the picker with a purpose stored in the factory or starts
 * the next season; the outcome screen takes the transfer flag on entry and starts the next season
 * when confirmed. The history screen copies the hero's club seasons on entry, sums them once, and
 * from then on only moves a five-row window over that copy. OnEnter sets the state that drawing
 * and input depend on, so it has to run before them.
 */
#include "game/menu_iphone/hero/HeroTransfer.h"
#include <algorithm>
#include <cstdio>
#include "game/Game.h"
#include "game/ai/CupAndLeague/BecomeLegend.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/career/MasterLeagueMenu.h"
#include "game/menu_iphone/cup/CupText.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/StringInGame.h"
#include "system/Touchpad.h"

namespace {

using F = CMenuFactory;
using Stat = BaLHeroStatistic;
const unsigned kInk = 0xFF2A1A08u, kHead = 0xFF1E5A2Au, kBand = 0xFFFFFFFFu;

CBecomeLegend* Career() { return CTournament::GetBecomeLegend(); }

// The next season of the career, then its hub.
void NextSeason(CMenuFactory* f) {
    // Without a career the year is not advanced, yet the hub still opens. The year changes first,
    // so the hub is entered with the new season in place.
    if (CBecomeLegend* career = Career()) career->InitNextYear();
    f->ChangeMenu(CBaLTransferPopupMenu::HUB, 0, 0);
}

}  // namespace

// The index in this table is the item number GoNext tests: 0 opens the picker, 1 starts the next
// season.
const int CBaLTransferPopupMenu::kBaLTransferPopupMenuItem[2] = {1390, 1391};

// ---- the offer (95) ----

void CBaLTransferPopupMenu::OnEnter() {
    SetupBackground();
    m_bShowNext = m_bShowBack = 0;
    m_nItemCount = 2;
    // -1 means that no row is chosen, and GoNext then does nothing.
    m_nCurItem = -1;
    m_nFrame = 0;
}

void CBaLTransferPopupMenu::Update() {
    CMainMenu::Update();
    ++m_nFrame;
}

void CBaLTransferPopupMenu::GoNext() {
    const int item = m_nCurItem;
    // The choice is cleared before it is acted on, so a second call without a new choice has no
    // effect.
    m_nCurItem = -1;
    if (item == 0) {
        // The purpose is stored before the menu changes, so that it is already set when the picker
        // is entered.
        m_pFactory->m_nPurpose = PURPOSE_TRANSFER;
        m_pFactory->ChangeMenu(PICKER, 0, 0);
    } else if (item == 1) {
        NextSeason(m_pFactory);
    }
}

void CBaLTransferPopupMenu::DrawItems(CGraphics* g) { DrawSlantedRows(g, kBaLTransferPopupMenuItem, m_nFrame); }

// ---- the outcome (96) ----

void CBaLTransferResultMenu::OnEnter() {
    SetupBackground();
    m_bShowNext = 1;
    m_bShowBack = 0;
    m_nNextLabel = 0;
    CBecomeLegend* career = Career();
    // The flag is read once here; ShownClub and DrawItems use this copy for as long as the screen
    // is open.
    m_bDone = career && career->GetHero().m_bTransferDone;
}

void CBaLTransferResultMenu::GoNext() { NextSeason(m_pFactory); }

int CBaLTransferResultMenu::ShownClub() const {
    // The hero's club: the career's own team changes only with the next season.
    CBecomeLegend* career = m_bDone ? Career() : nullptr;
    return career ? career->GetHero().m_nClub : -1;
}

void CBaLTransferResultMenu::DrawItems(CGraphics* g) {
    Frame(g, F::SPRITE_INTERFACE, 36, 40, 40);
    Text(g, 1, CFont::COLOR_KEEP, kBand, TEXT_HEADER, 240, 54, ANCHOR_HCENTER | ANCHOR_VCENTER);
    if (ShownClub() >= 0) {
        const int club = ShownClub();
        m_pFactory->DrawFlag(g, club, 218, 90);
        // The name lookup takes an 8-bit id, so larger ids get an empty name instead of wrapping:
        // 300 would otherwise become 44.
        Text(g, 2, CFont::COLOR_KEEP, kInk, club < 256 ? CDataBase::GetTeamName(static_cast<uint8_t>(club)) : "", 240,
             140, ANCHOR_HCENTER | ANCHOR_VCENTER);
    }
    Page(g, 1, CFont::COLOR_KEEP, kInk, StringInGame::GetText(m_bDone ? TEXT_DONE : TEXT_NONE), 360, 240, 170,
         ANCHOR_HCENTER | ANCHOR_TOP);
}

// ---- the club history (97) ----

CBaLTransferInfoMenu::Totals CBaLTransferInfoMenu::Sum(const std::vector<BaLHeroStatistic>& seasons) {
    Totals t;
    int ratingSum = 0, played = 0;
    for (const Stat& s : seasons) {
        // Empty records add nothing, neither to the sums nor to the count behind the average.
        if (s.IsEmpty()) continue;
        t.goals += s.Get(Stat::GOALS);
        t.assists += s.Get(Stat::ASSISTS);
        t.yellow += s.Get(Stat::YELLOW_CARDS);
        t.red += s.Get(Stat::RED_CARDS);
        // A season he did not play in has no rating to count.
        if (s.Get(Stat::MATCHES) <= 0) continue;
        ratingSum += s.Get(Stat::AVERAGE_RATING);
        ++played;
    }
    // Whole-number division drops the remainder: ratings of 65 and 70 give 135 / 2 = 67. With no
    // season played the rating is 0, which also avoids dividing by zero.
    t.rating = played > 0 ? ratingSum / played : 0;
    return t;
}

void CBaLTransferInfoMenu::OnEnter() {
    SetupBackground();
    m_bShowNext = 1;
    m_bShowBack = 1;
    m_nNextLabel = 0;
    m_nOffset = 0;
    m_bDragging = false;
    m_Seasons.clear();
    m_nFirstSeason = 0;
    if (CBecomeLegend* career = Career()) {
        m_Seasons = career->GetAllHeroRecrodsClub();
        // The last record is taken as the current season and the first is counted back from it: in
        // season 4 with 3 records, 4 + 1 - 3 = 2, so the rows are seasons 2, 3 and 4.
        m_nFirstSeason = career->GetSeason() + 1 - static_cast<int>(m_Seasons.size());
    }
    m_Totals = Sum(m_Seasons);
}

int CBaLTransferInfoMenu::MaxOffset() const {
    // Eight seasons give 8 - 5 = 3; three give -2, raised to 0; thirty give 25, cut to 15.
    return std::max(0, std::min<int>(MAX_OFFSET, static_cast<int>(m_Seasons.size()) - SHOWN));
}

void CBaLTransferInfoMenu::Scroll(int by) { m_nOffset = std::max(0, std::min(MaxOffset(), m_nOffset + by)); }

void CBaLTransferInfoMenu::UpdateTouchpad() {
    CMenu::UpdateTouchpad();
    CTouchpad* tp = m_pGame ? m_pGame->GetTouchpad() : nullptr;
    if (!tp) return;
    const int x = tp->m_nX, y = tp->m_nY;
    if (tp->IsClicked()) {
        // A drag counts only if the touch began inside the list, so a finger sliding in from
        // elsewhere does not scroll it.
        m_bDragging = x >= DRAG_X && x < DRAG_X + DRAG_W && y >= DRAG_Y && y < DRAG_Y + DRAG_H;
        m_nDragY = y;
    } else if (tp->m_bDown && m_bDragging && (y - m_nDragY > DRAG_STEP || m_nDragY - y > DRAG_STEP)) {
        // The finger pulls the list: up shows later seasons.
        Scroll(y < m_nDragY ? 1 : -1);
        // The start point moves along with each step, so the next row needs another 14 pixels of
        // travel. One update moves one row at most, even after a long jump.
        m_nDragY = y;
    }
    if (!tp->m_bDown) m_bDragging = false;
}

void CBaLTransferInfoMenu::GoBack() { m_pFactory->ChangeMenu(HUB, 0, 0); }

void CBaLTransferInfoMenu::DrawItems(CGraphics* g) {
    Frame(g, F::SPRITE_INTERFACE, 36, 40, 40);
    Text(g, 1, CFont::COLOR_KEEP, kBand, TEXT_HEADER, 240, 54, ANCHOR_HCENTER | ANCHOR_VCENTER);
    char text[32];
    // Goals, assists, the average rating, yellow and red cards under their icons.
    const int icons[5] = {90, 91, 92, 135, 136};
    for (int i = 0; i < 5; ++i) {
        const int x = 110 + 65 * i;
        Frame(g, F::SPRITE_CAREER, icons[i], x, 80);
        const Totals& t = m_Totals;
        const int values[5] = {t.goals, t.assists, t.rating, t.yellow, t.red};
        // The rating is held in tenths and needs its own formatting; the other four are plain
        // counts.
        if (i == 2)
            CupText::Rating(m_pGame, text, sizeof text, t.rating);
        else
            std::snprintf(text, sizeof text, "%d", values[i]);
        Text(g, 1, CFont::COLOR_KEEP, kInk, text, x, 102, ANCHOR_HCENTER | ANCHOR_VCENTER);
    }
    // The seasons, five at a time: the season, the club, the matches.
    Text(g, 0, CFont::COLOR_KEEP, kHead, 1851, 90, 128, ANCHOR_LEFT | ANCHOR_VCENTER);
    Text(g, 0, CFont::COLOR_KEEP, kHead, 1416, 200, 128, ANCHOR_LEFT | ANCHOR_VCENTER);
    Text(g, 0, CFont::COLOR_KEEP, kHead, 1387, 395, 128, ANCHOR_RIGHT | ANCHOR_VCENTER);
    const int language = m_pGame ? m_pGame->GetLanguageIndex() : 0;
    for (int row = 0; row < SHOWN; ++row) {
        // Scroll keeps the offset at 0 or above, so the cast to an unsigned index cannot wrap. A
        // list shorter than the window ends the loop early.
        const size_t i = static_cast<size_t>(m_nOffset + row);
        if (i >= m_Seasons.size()) break;
        const Stat& s = m_Seasons[i];
        const int y = 146 + 22 * row;
        const std::string label = CMasterLeagueMenu::SeasonLabel(m_nFirstSeason + static_cast<int>(i), language);
        Text(g, 0, CFont::COLOR_KEEP, kInk, label.c_str(), 90, y, ANCHOR_LEFT | ANCHOR_VCENTER);
        const int club = s.GetClubTeamID();
        g->BeginScale(0.5f, 0.5f, 170, y - 8);
        m_pFactory->DrawFlag(g, club, 170, y - 8);
        g->EndScale();
        Text(g, 0, CFont::COLOR_KEEP, kInk,
             club >= 0 && club < 256 ? CDataBase::GetTeamName(static_cast<uint8_t>(club)) : "", 200, y,
             ANCHOR_LEFT | ANCHOR_VCENTER);
        std::snprintf(text, sizeof text, "%d", s.Get(Stat::MATCHES));
        Text(g, 0, CFont::COLOR_KEEP, kInk, text, 395, y, ANCHOR_RIGHT | ANCHOR_VCENTER);
    }
    // Each mark appears only while the list can still move in its direction.
    if (m_nOffset > 0) Frame(g, F::SPRITE_CAREER, 137, 405, 136);
    if (m_nOffset < MaxOffset()) Frame(g, F::SPRITE_CAREER, 138, 405, 250);
}
