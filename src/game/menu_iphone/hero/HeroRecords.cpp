/*
 * Shows one season of the hero's statistics at a time. OnEnter copies either the club or the
 * national records from the career, and m_nIndex then decides the team, the season label and the
 * figures drawn. The arrows move that index through Step, which keeps it inside the list; a
 * vertical drag only makes a sound.
 */
#include "game/menu_iphone/hero/HeroRecords.h"
#include <algorithm>
#include <cstdio>
#include "game/Game.h"
#include "game/ai/CupAndLeague/BecomeLegend.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/career/SeasonMenus.h"
#include "game/menu_iphone/cup/CupText.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/StringInGame.h"
#include "system/Touchpad.h"

namespace {

using F = CMenuFactory;
using Stat = BaLHeroStatistic;
const unsigned kInk = 0xFF2A1A08u, kHead = 0xFF1E5A2Au, kBand = 0xFFFFFFFFu;

}  // namespace

void CBaLIndividualStatisticMenu::OnEnter() {
    SetupBackground();
    m_bShowNext = 0;
    m_bShowBack = 1;
    m_bDragging = false;
    // Any purpose other than PURPOSE_NATIONAL shows the club records.
    m_bNational = m_pFactory && m_pFactory->m_nPurpose == PURPOSE_NATIONAL;
    m_Records.clear();
    m_nFirstSeason = 0;
    if (CBecomeLegend* career = CTournament::GetBecomeLegend()) {
        m_Records = m_bNational ? career->GetAllHeroRecrodsNational() : career->GetAllHeroRecrodsClub();
        // Counts back from the current season, taking the records as consecutive: in season 4 with
        // three records the first is 4 + 1 - 3 = 2, and the last falls on season 4.
        m_nFirstSeason = career->GetSeason() + 1 - static_cast<int>(m_Records.size());
    }
    // The current season is the last record.
    m_nIndex = std::max(0, static_cast<int>(m_Records.size()) - 1);
    // With fewer than two records there is nowhere to step, and DrawItems leaves out both arrows.
    m_nTouchPage = m_Records.size() >= 2 ? TOUCH_SEASONS : TOUCH_ONE_SEASON;
}

// Stops at the ends instead of wrapping: with three records a step of 1 from index 2 stays at 2.
// An empty list keeps the index at 0.
void CBaLIndividualStatisticMenu::Step(int by) {
    const int last = std::max(0, static_cast<int>(m_Records.size()) - 1);
    m_nIndex = std::max(0, std::min(last, m_nIndex + by));
}

// Gives -1 when there are no records, which DrawItems has to allow for.
int CBaLIndividualStatisticMenu::Team() const {
    if (m_Records.empty()) return -1;
    const Stat& r = m_Records[static_cast<size_t>(m_nIndex)];
    return m_bNational ? r.GetNationalTeamID() : r.GetClubTeamID();
}

void CBaLIndividualStatisticMenu::UpdateTouchpad() {
    CMenu::UpdateTouchpad();
    CTouchpad* tp = m_pGame ? m_pGame->GetTouchpad() : nullptr;
    if (!tp) return;
    if (tp->IsClicked()) {
        m_bDragging = true;
        m_nDragY = tp->m_nY;
    } else if (tp->m_bDown && m_bDragging && (tp->m_nY - m_nDragY > DRAG_STEP || m_nDragY - tp->m_nY > DRAG_STEP)) {
        // A step up or down shows nothing else: the record is one season.
        PlaySfx(SFX_DRAG);
        // Measures the next step from here, so a long drag sounds again after each further move of
        // more than 13.
        m_nDragY = tp->m_nY;
    }
    if (!tp->m_bDown) m_bDragging = false;
}

void CBaLIndividualStatisticMenu::GoBack() { m_pFactory->ChangeMenu(HUB, 0, 0); }

void CBaLIndividualStatisticMenu::DrawItems(CGraphics* g) {
    Frame(g, F::SPRITE_INTERFACE, 36, 40, 40);
    const int language = m_pGame ? m_pGame->GetLanguageIndex() : 0;
    const int team = Team();
    m_pFactory->DrawFlag(g, team, 70, 62);
    // The range is tested before the cast, because -1 as a uint8_t would become 255 and name a
    // team.
    Text(g, 2, CFont::COLOR_KEEP, kInk,
         team >= 0 && team < 256 ? CDataBase::GetTeamName(static_cast<uint8_t>(team)) : "", 130, 76,
         ANCHOR_LEFT | ANCHOR_VCENTER);
    const std::string season = SeasonText::Season(m_nFirstSeason + m_nIndex, language);
    Text(g, 1, CFont::COLOR_KEEP, kBand, season.c_str(), 240, 52, ANCHOR_HCENTER | ANCHOR_VCENTER);
    if (m_nTouchPage == TOUCH_SEASONS) {
        // Each arrow appears only where Step can still move: none to the left on the first record,
        // none to the right on the last.
        if (m_nIndex > 0) Frame(g, F::SPRITE_CAREER, 53, 58, 44);
        if (m_nIndex + 1 < static_cast<int>(m_Records.size())) Frame(g, F::SPRITE_CAREER, 54, 408, 44);
    }
    // An empty list still gets its frame and heading; only the figures are left out, as m_Records
    // has no element to refer to.
    if (m_Records.empty()) return;
    const Stat& r = m_Records[static_cast<size_t>(m_nIndex)];
    // Goals, assists, the average rating, yellow and red cards under their icons.
    const int icons[5] = {90, 91, 92, 135, 136};
    const int rating = r.Get(Stat::AVERAGE_RATING);
    char text[48];
    for (int i = 0; i < 5; ++i) {
        const int x = 110 + 65 * i;
        Frame(g, F::SPRITE_CAREER, icons[i], x, 120);
        // The rating has its own text format; the other columns are plain counts. Its entry in
        // kinds is there only to keep that table in step with the icons.
        if (i == 2)
            CupText::Rating(m_pGame, text, sizeof text, rating);
        else {
            const Stat::COUNTER kinds[5] = {Stat::GOALS, Stat::ASSISTS, Stat::AVERAGE_RATING, Stat::YELLOW_CARDS,
                                            Stat::RED_CARDS};
            std::snprintf(text, sizeof text, "%d", r.Get(kinds[i]));
        }
        Text(g, 1, CFont::COLOR_KEEP, kInk, text, x, 144, ANCHOR_HCENTER | ANCHOR_VCENTER);
    }
    const struct {
        int label;
        Stat::COUNTER value;
    } lines[2] = {{1387, Stat::MATCHES}, {66, Stat::MAN_OF_MATCH}};
    // The two lines stand at 184 and 210, with the label on the left and its count aligned to the
    // right edge.
    for (int i = 0; i < 2; ++i) {
        const int y = 184 + 26 * i;
        Text(g, 1, CFont::COLOR_KEEP, kHead, lines[i].label, 110, y, ANCHOR_LEFT | ANCHOR_VCENTER);
        std::snprintf(text, sizeof text, "%d", r.Get(lines[i].value));
        Text(g, 1, CFont::COLOR_KEEP, kInk, text, 370, y, ANCHOR_RIGHT | ANCHOR_VCENTER);
    }
}
