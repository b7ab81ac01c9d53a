/*
 * Draws and steers the column of buttons, the scrolling zone and the next-match box that the hubs
 * share. UpdateTouchpad sets the row count and touch page for the column on show, GoNext sends a
 * chosen row to the hub or to the deepest open panel, and DrawItems paints that same column before
 * handing over to the hub. m_pMiniMenu ties these together: input and drawing both take the rows
 * from it while it is set. In the zone, a page is drawn first and reports its length in
 * m_nZoneLines, then ScrollZone moves it. Calendar searches work on one flat day index built from
 * week and day.
 */
#include "game/menu_iphone/career/ComposeMainMenu.h"
#include <cstdio>
#include "game/Game.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/ComposeMatchRuler.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/cup/CupLeagueMainMenu.h"
#include "game/menu_iphone/cup/CupText.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/StringInGame.h"
#include "system/Touchpad.h"

namespace {

using F = CMenuFactory;
const unsigned kButtonText = 0xFF4A0025u, kButtonLit = 0xFFFF8000u, kDisabledTint = 0xFFAD8F80u;
const unsigned kNextMatchText = 0xFF005000u, kLastResultHead = 0xFF004F04u;
const unsigned kZoneText = 0xFFFFFFFFu, kZoneLit = 0xFFFD8403u, kSeasonText = 0xFF3A1A05u;

// An id outside 0 to 255 gives an empty text; without the check the cast would wrap it, 256
// becoming team 0.
const char* Abbr(int team) {
    return team >= 0 && team < 256 ? CDataBase::GetTeamAbbrName(static_cast<uint8_t>(team)) : "";
}

// Flattens a date into the index used for the calendar items; OnEnter undoes it with / and % by
// the same DAYS. With two days a week, week 3 day 1 is index 7.
int DayIndex(const MatchDate& d) { return d.m_nWeek * CCalendar::DAYS + d.m_nDay; }

}  // namespace

// ---- the panels ----

CMiniMenu::CMiniMenu(CComposeMainMenu* owner, CMenuFactory* factory)
    : m_pOwner(owner), m_pFactory(factory), m_nSavedDisabledItem(owner ? owner->m_nDisabledItem : -2) {}

// The nested panel goes first, so its saved disabled row is put back before this panel's. The
// value saved by the outermost panel is therefore written last and is the one that stays.
CMiniMenu::~CMiniMenu() {
    delete m_pSubMenu;
    if (m_pOwner) m_pOwner->m_nDisabledItem = m_nSavedDisabledItem;
}

// The pointer is cleared after the delete because InSubMenu and the destructor both read it; left
// set, it would be deleted twice.
int CMiniMenu::GoBack() {
    delete m_pSubMenu;
    m_pSubMenu = nullptr;
    return 0;
}

// The held panel is deleted before the new pointer is stored, so sub must not be the panel already
// held. Null just closes the nested one.
void CMiniMenu::OpenSubMenu(CMiniMenu* sub) {
    delete m_pSubMenu;
    m_pSubMenu = sub;
}

// Recurses down the chain of nested panels, so item counts the rows of the deepest one.
// GetMenuItemCount and StrIds descend the same way, and all three must agree or a touched row
// would run another row's action.
void CMiniMenu::DoGoNext(int item) {
    if (m_pSubMenu)
        m_pSubMenu->DoGoNext(item);
    else
        GoNext(item);
}

int CMiniMenu::GetMenuItemCount() const {
    return m_pSubMenu ? m_pSubMenu->GetMenuItemCount() : static_cast<int>(m_ItemTextIds.size());
}

std::vector<int> CMiniMenu::StrIds() const { return m_pSubMenu ? m_pSubMenu->StrIds() : m_ItemTextIds; }

// ---- the hub base ----

CComposeMainMenu::~CComposeMainMenu() { delete m_pMiniMenu; }

CComposeMatchRuler* CComposeMainMenu::Ruler() const { return CTournament::GetComposeRuler(); }

// Passing the panel already open does nothing; without that check it would be deleted and then
// kept as a dangling pointer.
void CComposeMainMenu::SetMiniMenu(CMiniMenu* panel) {
    if (panel == m_pMiniMenu) return;
    delete m_pMiniMenu;
    m_pMiniMenu = panel;
}

// The extra row is the back row, whose index equals the panel's own count: a panel of 3 rows gives
// 4, with back at index 3.
int CComposeMainMenu::RowsShown() const { return m_pMiniMenu ? m_pMiniMenu->GetMenuItemCount() + 1 : ITEMS; }

// A day past the end is pulled back to the last item. With an empty calendar that makes today -1,
// the loop never runs and the result is 0.
int CComposeMainMenu::LastResultIndex(const std::vector<CalendarItem>& items, int today) {
    if (today >= static_cast<int>(items.size())) today = static_cast<int>(items.size()) - 1;
    // Index 0 is never a last result: the season's first day has nothing before it.
    for (int n = today; n >= 1; --n) {
        const CalendarItem& it = items[static_cast<size_t>(n)];
        switch (it.m_nType) {
            case CCalendar::LEAGUE:
                // A league day counts unless its match is IsUnEnd, while the other kinds below
                // must be IsEnd.
                if (!it.m_Match.IsUnEnd()) return n;
                break;
            case CCalendar::LEAGUE_CUP:
                if (it.m_Match.IsEnd()) return n;
                break;
            case CCalendar::CHAMPIONS_CUP:
            case CCalendar::FRIENDLY:
            case CCalendar::CUP:
                // These three kinds also need the item's m_bInChampionsCup flag; a finished match
                // on an unflagged day is passed over.
                if (it.m_bInChampionsCup && it.m_Match.IsEnd()) return n;
                break;
            default: break;
        }
    }
    return 0;
}

// Unlike LastResultIndex, a day outside the calendar is not clamped but gives -1 at once.
int CComposeMainMenu::NextMatchIndex(const std::vector<CalendarItem>& items, int today) {
    const int size = static_cast<int>(items.size());
    if (today < 0 || today >= size) return -1;
    // Today still counts while its match is unfinished. With today at 10, the search starts at 10
    // before that match is played and at 11 afterwards.
    int n = items[static_cast<size_t>(today)].m_Match.IsUnEnd() ? today : today + 1;
    for (; n < size; ++n) {
        const CalendarItem& it = items[static_cast<size_t>(n)];
        switch (it.m_nType) {
            case CCalendar::FRIENDLY:
            case CCalendar::CUP:
                // Friendly and cup days are picked by the flag alone, the kinds below by having a
                // match at all.
                if (it.m_bInChampionsCup == 1) return n;
                break;
            case CCalendar::LEAGUE:
            case CCalendar::LEAGUE_CUP:
            case CCalendar::CHAMPIONS_CUP:
                if (!it.m_Match.IsEmpty()) return n;
                break;
            default: break;
        }
    }
    return -1;
}

void CComposeMainMenu::OnEnter() {
    // Both fields are reset before the ruler is checked, so entering without a career keeps
    // nothing from an earlier visit.
    m_LastResultDate = MatchDate();
    m_bGradeB = 0;
    CComposeMatchRuler* r = Ruler();
    if (!r) return;
    const std::vector<CalendarItem> items = r->GetCalendarItems();
    m_bGradeB = r->IsGradeB() ? 1 : 0;
    const int last = LastResultIndex(items, DayIndex(r->GetCurDate()));
    if (last > 0) m_LastResultDate = MatchDate(last / CCalendar::DAYS, last % CCalendar::DAYS);
}

// Clears the fixture and its type first, so a missing career or a calendar with no match left does
// not leave the previous fixture in the box.
void CComposeMainMenu::GetNextMatch() {
    m_NextMatch = MatchResult();
    m_nNextMatchType = CCalendar::NO_MATCH;
    CComposeMatchRuler* r = Ruler();
    if (!r) return;
    const std::vector<CalendarItem> items = r->GetCalendarItems();
    const int n = NextMatchIndex(items, DayIndex(r->GetCurDate()));
    if (n < 0) return;
    m_NextMatch = items[static_cast<size_t>(n)].m_Match;
    m_nNextMatchType = items[static_cast<size_t>(n)].m_nType;
}

void CComposeMainMenu::InitNewMatchInfo() { InitNewMatchInfo(m_pGame, m_pFactory, Ruler()); }

void CComposeMainMenu::InitNewMatchInfo(CGame* game, CMenuFactory* factory, CComposeMatchRuler* ruler) {
    if (!ruler || !factory) return;
    const int match = ruler->GetCurMatch();
    if (match == -1) return;
    // Both teams come packed in one int, home in the low 16 bits and away in the high 16:
    // 0x00050003 is home 3, away 5. The mask after the shift drops any copied sign bits. -1 means
    // no match and has already returned.
    const int home = match & 0xFFFF, away = (match >> 16) & 0xFFFF;
    factory->SetMatchInfo(home, away);
    CCupLeagueMainMenu::SetUpMatch(game, ruler, home, away, false);
    CAIManager* ai = game ? game->GetAIManager() : nullptr;
    CDevice* device = ai ? ai->GetDevice() : nullptr;
    CTeamManager* tm = ai ? ai->GetTeamManager() : nullptr;
    // The home side's players each come into the match in a condition of their own.
    for (int i = 0; i < F::SQUAD_ORDER; ++i) {
        // Without a game each condition is 2. The same value goes to the match device and the team
        // manager, so the two agree on each player.
        const int condition = game ? game->Random(0, 4) : 2;
        if (device) device->m_NewMatchInfo.Squad[0][i].nCondition = static_cast<uint8_t>(condition);
        if (tm) tm->m_Team[0].m_Condition[i][0] = static_cast<uint8_t>(condition);
    }
}

// ---- input ----

void CComposeMainMenu::GoNext() {
    const int row = m_nCurItem;
    if (!m_pMiniMenu) {
        // The sound is decided before the hub acts, since DoGoNext may open a panel or change the
        // disabled row. The action runs for a disabled row too, only silently. m_nCurItem is left
        // as it is because DoGoNext reads it.
        if (row != m_nDisabledItem) PlaySfx(SFX_ROW);
        DoGoNext();
        return;
    }
    // With 3 rows, 0 to 2 act, 3 goes back and any other value does nothing but clear the
    // selection. Back closes the nested panel if there is one, otherwise the whole panel.
    const int c = m_pMiniMenu->GetMenuItemCount();
    if (row >= 0 && row < c) {
        m_pMiniMenu->DoGoNext(row);
        if (row != m_nDisabledItem) PlaySfx(SFX_ROW);
    } else if (row == c) {
        if (m_pMiniMenu->InSubMenu())
            m_pMiniMenu->GoBack();
        else
            SetMiniMenu(nullptr);
        PlaySfx(SFX_BACK);
    }
    // The column may have changed, so the old index is dropped, or DrawItems would light the row
    // at that place in the new column. The count is taken again for the same reason.
    m_nCurItem = -1;
    m_nItemCount = RowsShown();
}

void CComposeMainMenu::UpdateTouchpad() {
    // Set before the base handler runs, so it works with the column as it stands now; page 1
    // belongs to an open panel.
    m_nItemCount = RowsShown();
    m_nTouchPage = m_pMiniMenu ? 1 : 0;
    CMenu::UpdateTouchpad();
    CTouchpad* tp = m_pGame ? m_pGame->GetTouchpad() : nullptr;
    if (!tp) return;
    const int x = tp->m_nX, y = tp->m_nY;
    const bool inZone = x >= DRAG_X && x < DRAG_X + DRAG_W && y >= DRAG_Y && y < DRAG_Y + DRAG_H;
    if (tp->IsClicked()) {
        // Only a press that begins inside the box starts a drag; after that the finger may leave
        // the box and still move the zone until it lifts.
        m_bDragging = inZone;
        m_nDragY = y;
    } else if (tp->m_bDown && m_bDragging && y != m_nDragY) {
        m_nZoneScroll += y - m_nDragY;
        // Dragging down is bounded: 270 plus a move of 8 gives 278, which is over 275 and becomes
        // 265. That keeps the first line just inside the zone's bottom edge at 273.
        if (m_nZoneScroll >= ZONE_START + 1) m_nZoneScroll = 265;
        m_nDragY = y;
    }
    if (!tp->m_bDown) m_bDragging = false;
    if (tp->IsUp() && CCupLeagueMainMenu::DebugEntries() && x >= CORNER_X && x < CORNER_X + CORNER_SIZE && y >= 0 &&
        y < CORNER_SIZE) {
        m_pFactory->ChangeMenu(DEBUG_MENU, 0, 0);
        return;
    }
    // The hubs lower the scroll a pixel a frame: under a resting finger the zone stands still.
    if (tp->m_bDown) ++m_nZoneScroll;
}

// ---- drawing ----

void CComposeMainMenu::DrawButton(CGraphics* g, int row, int text) {
    const int y = ROW_Y + ROW_STEP * row;
    {
        CKeepColor keep(g);
        // The disabled button is recognised by its text id, not its row, so the same test serves
        // the hub's rows and a panel's.
        g->m_nColor = text == m_nDisabledTextId ? kDisabledTint : 0xFFFFFFFFu;
        Frame(g, F::SPRITE_CAREER, 64, ROW_X, y);
    }
    const bool french = m_pGame && m_pGame->GetLanguageIndex() == 1;
    // Shifts single labels to the right of x 103: texts 69 and 1871 by 2 at language index 1 only,
    // 1831 and 1832 by 9 in any language, so those two are centred on 112.
    const int d = (text == 69 || text == 1871) && french ? 2 : text == 1831 || text == 1832 ? 9 : 0;
    Text(g, 1, CFont::COLOR_KEEP, kButtonText, text, 103 + d, y + 8, ANCHOR_HCENTER | ANCHOR_VCENTER);
}

void CComposeMainMenu::DrawPressedButton(CGraphics* g, int row, int text) {
    // A disabled button never takes the enlarged look, so touching it gives no sign of a press.
    if (text == m_nDisabledTextId) {
        DrawButton(g, row, text);
        return;
    }
    const int y = ROW_Y + ROW_STEP * row;
    g->BeginScale(1.1f, 1.2f, 5, y - 4);
    Frame(g, F::SPRITE_CAREER, 65, 5, y - 4);
    g->EndScale();
    const bool french = m_pGame && m_pGame->GetLanguageIndex() == 1;
    const int d = (text == 69 || text == 1871) && french ? 3 : text == 1831 || text == 1832 ? 5 : 0;
    g->BeginScale(1.1f, 1.2f, 26, y + 4);
    Text(g, 1, CFont::COLOR_KEEP, kButtonLit, text, 26 + 60 + d, y + 4, ANCHOR_HCENTER | ANCHOR_VCENTER);
    g->EndScale();
}

void CComposeMainMenu::DrawItems(CGraphics* g) {
    CComposeMatchRuler* r = Ruler();
    if (r) {
        const int my = r->GetMyTeamId();
        m_pFactory->DrawFlag(g, my, 75, 33);
        CFont* font = Font(4);
        // The tighter spacing is set on the font itself, so it is changed again after the name;
        // otherwise later text in this font would stay squeezed.
        if (font) font->SetCharSpacing(-2);
        Text(g, 4, CFont::COLOR_KEEP, 0xFFFFFFFFu, my < 256 ? CDataBase::GetTeamName(static_cast<uint8_t>(my)) : "", 99,
             68, ANCHOR_HCENTER | ANCHOR_VCENTER);
        if (font) font->SetCharSpacing(1);
    }
    std::vector<int> texts;
    if (m_pMiniMenu) {
        texts = m_pMiniMenu->StrIds();
        // Back is appended last so that its index equals the panel's row count, the value GoNext
        // tests for.
        texts.push_back(BACK_ROW_TEXT);
    } else {
        // Capped at ITEMS, the size of m_nItemTextIds, so a larger row count cannot read past the
        // array.
        texts.assign(m_nItemTextIds, m_nItemTextIds + (m_nItemCount < ITEMS ? m_nItemCount : ITEMS));
    }
    for (int row = 0; row < static_cast<int>(texts.size()); ++row) {
        // A row is lit when selected or when its bit is set in the touch mask. The mask is tested
        // only below row 32, as a wider shift of a 32-bit value is undefined.
        const bool pressed = row == m_nCurItem || (row < 32 && (m_nTouchMask & (1u << row)) != 0);
        if (pressed)
            DrawPressedButton(g, row, texts[static_cast<size_t>(row)]);
        else
            DrawButton(g, row, texts[static_cast<size_t>(row)]);
    }
    DoDrawItems(g);
}

void CComposeMainMenu::DrawNextMatch(CGraphics* g) {
    // One missing team is enough to show the no-match text, so the flags and names below have both
    // ids set.
    if (m_NextMatch.m_nHomeTeam == MatchResult::UNSET || m_NextMatch.m_nAwayTeam == MatchResult::UNSET) {
        Text(g, 1, CFont::COLOR_KEEP, kNextMatchText, NO_MATCH_TEXT, 323, 85, ANCHOR_HCENTER | ANCHOR_TOP);
        return;
    }
    Text(g, 1, CFont::COLOR_KEEP, kNextMatchText, Abbr(m_NextMatch.m_nHomeTeam), 287, 85, ANCHOR_LEFT | ANCHOR_TOP);
    Text(g, 1, CFont::COLOR_KEEP, kNextMatchText, Abbr(m_NextMatch.m_nAwayTeam), 359, 85, ANCHOR_LEFT | ANCHOR_TOP);
    m_pFactory->DrawFlag(g, m_NextMatch.m_nHomeTeam, 225, 73);
    m_pFactory->DrawFlag(g, m_NextMatch.m_nAwayTeam, 400, 73);
    int competition = -1;
    // A league match is named by the grade read in OnEnter, 1854 for grade B and 1853 otherwise. A
    // type not listed keeps -1 and gets no label.
    switch (m_nNextMatchType) {
        case CCalendar::LEAGUE: competition = m_bGradeB ? 1854 : 1853; break;
        case CCalendar::LEAGUE_CUP: competition = 69; break;
        case CCalendar::CHAMPIONS_CUP: competition = 1871; break;
        case CCalendar::FRIENDLY: competition = 1610; break;
        case CCalendar::CUP: competition = 47; break;
        default: break;
    }
    if (competition >= 0) Text(g, 1, 0, kNextMatchText, competition, 445, 53, ANCHOR_RIGHT | ANCHOR_TOP);
}

void CComposeMainMenu::ZoneLine(CGraphics* g, int line, const char* left, const char* right, unsigned colour) {
    const int y = m_nZoneScroll + ZONE_LINE * line;
    // Counted before the visibility test: the page's full length must be known even when most of
    // its lines lie outside the zone.
    if (line + 1 > m_nZoneLines) m_nZoneLines = line + 1;
    if (y < ZONE_Y - ZONE_LINE || y > ZONE_Y + ZONE_H) return;
    Text(g, 0, CFont::COLOR_KEEP, colour, left, ZONE_X + 6, y + 10, ANCHOR_LEFT | ANCHOR_VCENTER);
    if (right) Text(g, 0, CFont::COLOR_KEEP, colour, right, ZONE_X + ZONE_W - 6, y + 10, ANCHOR_RIGHT | ANCHOR_VCENTER);
}

void CComposeMainMenu::GroupName(CGraphics* g, int group, int x, int y, unsigned colour) {
    // The word and the letter apart: a text of the game is never copied into another.
    const char letter[2] = {static_cast<char>('A' + group), 0};
    Text(g, 1, CFont::COLOR_KEEP, colour, 103, x - 3, y, ANCHOR_RIGHT | ANCHOR_VCENTER);
    Text(g, 1, CFont::COLOR_KEEP, colour, letter, x + 3, y, ANCHOR_LEFT | ANCHOR_VCENTER);
}

// A page of 5 lines is 100 pixels long, so it restarts once the scroll falls to 46, as 146 is
// above the zone's top at 147. ZONE_START then puts the first line at 275, below the bottom edge,
// and the page rises into view.
void CComposeMainMenu::ScrollZone() {
    --m_nZoneScroll;
    if (m_nZoneScroll + ZONE_LINE * m_nZoneLines < ZONE_Y) m_nZoneScroll = ZONE_START;
}

void CComposeMainMenu::DrawHubPanel(CGraphics* g, int heading, int ranking, const std::string& season, int week,
                                    bool zone) {
    Frame(g, F::SPRITE_CAREER, 106, 195, 46);
    Frame(g, F::SPRITE_CAREER, 107, 195, 120);
    Text(g, 1, CFont::COLOR_KEEP, kZoneText, heading, 210, 53, ANCHOR_LEFT | ANCHOR_TOP);
    const bool japanese = m_pGame && m_pGame->GetLanguageIndex() == CFont::LANGUAGE_JAPANESE;
    char line[64];
    CupText::TextAndNumber(m_pGame, line, sizeof line, 1350, ranking);
    Text(g, 1, CFont::COLOR_KEEP, kZoneText, line, 210, 130, ANCHOR_LEFT | ANCHOR_TOP);
    Text(g, 1, CFont::COLOR_KEEP, kSeasonText, season.c_str(), japanese ? 318 : 313, japanese ? 13 : 11,
         ANCHOR_HCENTER | ANCHOR_TOP);
    // The week comes in counted from 0 and is shown from 1. The buffer is reused, which works
    // because the ranking was drawn before this.
    CupText::TextAndNumber(m_pGame, line, sizeof line, 1246, week + 1);
    // Ends short of the title band's slanted right end, which at this height begins near x 455.
    Text(g, 1, CFont::COLOR_KEEP, kSeasonText, line, 440, 28, ANCHOR_RIGHT | ANCHOR_VCENTER);
    if (zone) DrawInfoZone(g);
    DrawNextMatch(g);
    // Must follow DrawInfoZone, which recounts m_nZoneLines for the page just drawn.
    ScrollZone();
}

void CComposeMainMenu::DrawTableZone(CGraphics* g, const std::vector<TeamSortItem>& table, int myTeam) {
    int line = 0;
    ZoneLine(g, line++, StringInGame::GetText(98), nullptr, kZoneLit);
    // The place shown is the position in the table as given; nothing is sorted here, and clubs
    // level on points still get different numbers.
    for (size_t i = 0; i < table.size(); ++i) {
        char left[48], right[16];
        const TeamSortItem& t = table[i];
        std::snprintf(left, sizeof left, "%d  %s", static_cast<int>(i) + 1, Abbr(t.m_nTeamID));
        std::snprintf(right, sizeof right, "%d", t.m_nPoints);
        ZoneLine(g, line++, left, right, t.m_nTeamID == myTeam ? kZoneLit : kZoneText);
    }
}

void CComposeMainMenu::DrawRoundZone(CGraphics* g, const IMatchRuler::Round& round) {
    int line = 0;
    ZoneLine(g, line++, StringInGame::GetText(1827), nullptr, kZoneLit);
    for (const MatchResult& m : round) {
        char text[64];
        std::snprintf(text, sizeof text, "%s - %s", Abbr(m.m_nHomeTeam), Abbr(m.m_nAwayTeam));
        ZoneLine(g, line++, text, nullptr, kZoneText);
    }
}

void CComposeMainMenu::DrawPlayersZone(CGraphics* g, const std::vector<_OnePlayerScore>& players, int kind, int heading,
                                       int most) {
    int line = 0;
    ZoneLine(g, line++, StringInGame::GetText(heading), nullptr, kZoneLit);
    for (const _OnePlayerScore& p : players) {
        if (line > most) break;
        char left[64], right[24];
        CupText::TopPlayerLine(m_pGame, p, kind, left, sizeof left, right, sizeof right);
        ZoneLine(g, line++, left, right, kZoneText);
    }
}

void CComposeMainMenu::DrawInfoZone(CGraphics* g) {
    g->SetClip(ZONE_X, ZONE_Y, ZONE_W, ZONE_H);
    // ZoneLine only ever raises this count, so without the reset a short page after a long one
    // would scroll on through empty space.
    m_nZoneLines = 0;
    using Page = void (CComposeMainMenu::*)(CGraphics*);
    // The order here is the meaning of m_nZonePage. The calls stay virtual through the member
    // pointers, so the hub's own pages run. The double modulo below keeps any page number in
    // range, -1 becoming 5.
    static const Page kPages[PAGES] = {&CComposeMainMenu::DrawScoreInfo,      &CComposeMainMenu::DrawNextMatchInfo,
                                       &CComposeMainMenu::DrawLastResultInfo, &CComposeMainMenu::DrawStrikersInfo,
                                       &CComposeMainMenu::DrawAssistsInfo,    &CComposeMainMenu::DrawBestplayersInfo};
    (this->*kPages[(m_nZonePage % PAGES + PAGES) % PAGES])(g);
    g->ResetClip();
}

void CComposeMainMenu::DrawLastResultInfo(CGraphics* g) {
    CComposeMatchRuler* r = Ruler();
    // Week 0 day 0 stands for no result, matching LastResultIndex, which never returns index 0 for
    // a real one.
    IMatchRuler* sub = r && m_LastResultDate.m_nWeek + m_LastResultDate.m_nDay > 0
                           ? r->GetTypeRuler(r->GetCalendarType(m_LastResultDate))
                           : nullptr;
    IMatchRuler::Round round;
    if (sub) {
        int cur = sub->GetCurRound();
        // Steps back to the round last played when the current one equals the total or the user's
        // match in it is unfinished: at 38 of 38, round 37 is shown. Round 0 is never stepped
        // below.
        if (cur > 0 && (cur == sub->GetTotalRound() || sub->GetMyMatchResult(cur).IsUnEnd())) --cur;
        round = sub->GetRoundMatchResults(cur);
    }
    if (round.empty() || !round[0].IsEnd()) {
        // Nothing to show: the next page takes this visit.
        m_nZonePage = (m_nZonePage + 1) % PAGES;
        // m_nZoneLines is still 0 here, so the ScrollZone that follows restarts the scroll if it
        // is already above the zone's top.
        return;
    }
    Text(g, 1, CFont::COLOR_KEEP, kLastResultHead, 127, 300, m_nZoneScroll, ANCHOR_LEFT | ANCHOR_TOP);
    // sub cannot be null here: without it the round stays empty and the function has returned.
    const CL_TYPE type = sub->GetCLType();
    const bool groups = (type == 0 || type == 1) && sub->IsGrouped();
    int y = m_nZoneScroll + 32;
    for (size_t i = 0; i < round.size(); ++i) {
        // Each group has two consecutive matches: 0 and 1 come under A, 2 and 3 under B. The name
        // takes a 32-pixel row of its own.
        if (groups && i % 2 == 0) {
            GroupName(g, static_cast<int>(i / 2), 328, y, kLastResultHead);
            y += 32;
        }
        const MatchResult& m = round[i];
        g->m_nColor = 0xFF000000u;
        g->FillRect(221, y - 8, 45, 30);
        g->FillRect(396, y - 8, 45, 30);
        // The boxes' black would tint the first flag drawn after them.
        g->m_nColor = 0xFFFFFFFFu;
        m_pFactory->DrawFlag(g, m.m_nHomeTeam, 220, y - 9);
        m_pFactory->DrawFlag(g, m.m_nAwayTeam, 395, y - 9);
        char goals[8];
        std::snprintf(goals, sizeof goals, "%d", m.m_nHomeScore);
        Text(g, 1, CFont::COLOR_KEEP, kLastResultHead, goals, 298, y, ANCHOR_LEFT | ANCHOR_TOP);
        Text(g, 1, CFont::COLOR_KEEP, kLastResultHead, 1283, 327, y, ANCHOR_LEFT | ANCHOR_TOP);
        std::snprintf(goals, sizeof goals, "%d", m.m_nAwayScore);
        Text(g, 1, CFont::COLOR_KEEP, kLastResultHead, goals, 352, y, ANCHOR_LEFT | ANCHOR_TOP);
        // Rows here are 32 pixels, not ZONE_LINE, so the height is converted below: 4 ungrouped
        // matches give 32 + 4 * 32 = 160 pixels, counted as 160 / 20 + 1 = 9 lines.
        y += 32;
    }
    // The scroll starts again once the whole list has passed the zone's top.
    m_nZoneLines = (y - m_nZoneScroll) / ZONE_LINE + 1;
}
