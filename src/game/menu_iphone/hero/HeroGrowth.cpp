/*
 * Lets the player spend growth points on the hero's abilities and then reports what the commit
 * brought. OnEnter copies the pool, levels and progress into the menu, and AddPoint and
 * RemovePoint change only that copy. GoNext writes it back, runs the national-team and
 * special-skill tests, and passes the outcome to the news menu through the factory's m_nPurpose.
 * The news menu reads that purpose on entry and clears the hero's new-skill marks when it is left.
 * Leaving by GoBack skips the write, so the spent points are still the hero's.
 */
#include "game/menu_iphone/hero/HeroGrowth.h"
#include <algorithm>
#include <cstdio>
#include "game/Game.h"
#include "game/ai/CupAndLeague/BecomeLegend.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/hero/HeroLookMenus.h"
#include "game/menu_iphone/lineup/PlayerAbilities.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/StringInGame.h"
#include "system/Touchpad.h"

namespace {

using F = CMenuFactory;
using Card = CBALShowPlayerMenu;
const unsigned kInk = 0xFF2A1A08u, kHead = 0xFF1E5A2Au, kLit = 0xFFFD8403u, kBar = 0xFF00A000u;
const unsigned kBarBack = 0xFF4A4A4Au, kBand = 0xFFFFFFFFu;

CBecomeLegend* Career() { return CTournament::GetBecomeLegend(); }

}  // namespace

// ---- growth (94) ----

void CBALPlayerGrowthMenu::OnEnter() {
    SetupBackground();
    m_nItemCount = 8;
    m_nCurItem = 0;
    m_nNextLabel = 0;
    m_bShowNext = m_bShowBack = 1;
    m_nTab = TAB_GROWTH;
    m_nSelected = 0;
    m_bDragging = false;
    // The factory's sub-state follows the tab; the page handlers change both together.
    if (m_pFactory) m_pFactory->m_nSubState = SUB_GROWTH;
    m_Skills.clear();
    m_nPool = 0;
    // Points spent in earlier visits are not counted here, which is why RemovePoint cannot take
    // them back.
    std::fill(m_Added, m_Added + ABILITIES, 0);
    CBecomeLegend* career = Career();
    if (!career) return;
    const CBecomeLegendPlayer& hero = career->GetHero();
    Card::FillOctagon(hero, m_Octagon);
    m_nPool = hero.m_nGrowthPoints;
    for (int i = 0; i < ABILITIES; ++i) {
        m_Levels[i] = hero.m_Abilities[i];
        m_Progress[i] = hero.m_Growth[i];
    }
    // Keeps the numbers of the skills he already has, so the growth tab can list them without
    // reading the hero again.
    for (int k = 0; k < CBecomeLegendPlayer::SKILLS; ++k)
        if (hero.m_Skills[k] == 1) m_Skills.push_back(k);
}

// Moves one point from the pool into the selected ability and carries over into the level. At
// level 70 with progress 99, one more point makes 100, so progress returns to 0 and the level
// becomes 71. An ability at level 99 takes no more points, and the profile tab refuses them too.
// The pool plus all of m_Added stays constant until the commit.
bool CBALPlayerGrowthMenu::AddPoint() {
    const int a = m_nSelected;
    if (m_nTab != TAB_GROWTH || m_Levels[a] >= LEVEL_MAX || m_nPool <= 0) return false;
    --m_nPool;
    ++m_Added[a];
    if (++m_Progress[a] > PROGRESS_MAX) {
        m_Progress[a] = 0;
        ++m_Levels[a];
    }
    return true;
}

// The inverse of AddPoint, with a borrow: level 71 with progress 0 drops to -1 and becomes level
// 70 with progress 99. It is limited by m_Added, so an ability cannot fall below the value it had
// on entry.
bool CBALPlayerGrowthMenu::RemovePoint() {
    const int a = m_nSelected;
    if (m_nTab != TAB_GROWTH || m_Levels[a] == 0 || m_Added[a] <= 0) return false;
    ++m_nPool;
    --m_Added[a];
    if (--m_Progress[a] < 0) {
        m_Progress[a] = PROGRESS_MAX;
        --m_Levels[a];
    }
    return true;
}

// Clamps to the ability list, so callers may pass one step beyond either end and m_nSelected stays
// a valid index.
void CBALPlayerGrowthMenu::Select(int ability) { m_nSelected = std::max(0, std::min(ABILITIES - 1, ability)); }

// Toggles between the two tabs, whereas OnItemPageUp goes to the growth tab from either one.
void CBALPlayerGrowthMenu::OnItemPageDown() {
    m_nTab = m_nTab == TAB_GROWTH ? TAB_PROFILE : TAB_GROWTH;
    if (m_pFactory) m_pFactory->m_nSubState = m_nTab == TAB_PROFILE ? SUB_PROFILE : SUB_GROWTH;
}

void CBALPlayerGrowthMenu::OnItemPageUp() {
    m_nTab = TAB_GROWTH;
    if (m_pFactory) m_pFactory->m_nSubState = SUB_GROWTH;
}

void CBALPlayerGrowthMenu::UpdateTouchpad() {
    CMenu::UpdateTouchpad();
    CTouchpad* tp = m_pGame ? m_pGame->GetTouchpad() : nullptr;
    if (!tp) return;
    // A finger held on minus or plus repeats its step every frame.
    if (tp->m_bDown && !tp->IsClicked()) {
        if (m_nTouchMask & (1u << REGION_MINUS)) RemovePoint();
        if (m_nTouchMask & (1u << REGION_PLUS)) AddPoint();
    }
    const int x = tp->m_nX, y = tp->m_nY;
    if (tp->IsClicked()) {
        // A drag counts only if the finger went down inside the list box; it may then move outside
        // and still scroll.
        m_bDragging = x >= DRAG_X && x < DRAG_X + DRAG_W && y >= DRAG_Y && y < DRAG_Y + DRAG_H;
        m_nDragY = y;
    } else if (tp->m_bDown && m_bDragging && (y - m_nDragY > DRAG_STEP || m_nDragY - y > DRAG_STEP)) {
        // Finger up: the ability below; finger down: the one above.
        Select(m_nSelected + (y < m_nDragY ? 1 : -1));
        if (m_nTab == TAB_GROWTH) PlaySfx(SFX_SELECT);
        m_nDragY = y;
    }
    if (!tp->m_bDown) m_bDragging = false;
}

// The results are bits and can combine: 1 gives purpose 32, 16 gives 31, and 17 gives 33. With no
// bit set the answer is -1, and GoNext skips the news.
int CBALPlayerGrowthMenu::NewsPurpose(int result) {
    switch (result) {
        case RESULT_SKILLS: return PURPOSE_SKILLS;
        case RESULT_CALL_UP: return PURPOSE_CALL_UP;
        case RESULT_SKILLS | RESULT_CALL_UP: return PURPOSE_BOTH;
        default: return -1;
    }
}

void CBALPlayerGrowthMenu::GoNext() {
    CBecomeLegend* career = Career();
    if (!career) {
        m_pFactory->ChangeMenu(HUB, 0, 0);
        return;
    }
    // The copy is written before either test runs, so both judge the hero with his new abilities.
    CBecomeLegendPlayer& hero = career->GetHero();
    hero.m_nGrowthPoints = m_nPool;
    for (int i = 0; i < ABILITIES; ++i) {
        hero.m_Abilities[i] = static_cast<uint8_t>(m_Levels[i]);
        hero.m_Growth[i] = m_Progress[i];
    }
    // The spent points are now part of the hero, so they can no longer be taken back.
    std::fill(m_Added, m_Added + ABILITIES, 0);
    hero.AssignAbilityFromArray();
    int result = 0;
    if (career->JoinNationalTeamTest()) {
        hero.JoinNationalTeam();
        result |= RESULT_CALL_UP;
    }
    if (career->GetNewSPTest()) {
        hero.AssignSPFromArray();
        result |= RESULT_SKILLS;
    }
    const int purpose = NewsPurpose(result);
    // The purpose has to be set before the news menu opens, because its OnEnter picks the messages
    // from it.
    if (purpose < 0) {
        m_pFactory->ChangeMenu(HUB, 0, 0);
        return;
    }
    m_pFactory->m_nPurpose = static_cast<signed char>(purpose);
    m_pFactory->ChangeMenu(NEWS, 0, 0);
}

void CBALPlayerGrowthMenu::GoBack() { m_pFactory->ChangeMenu(HUB, 0, 0); }

void CBALPlayerGrowthMenu::DrawItems(CGraphics* g) {
    Frame(g, F::SPRITE_INTERFACE, 36, 40, 40);
    // The tabs: growth, then the profile.
    const int tabs[2] = {1365, 1364};
    for (int t = 0; t < 2; ++t)
        Text(g, 1, CFont::COLOR_KEEP, t == m_nTab ? kLit : kBand, tabs[t], 110 + 130 * t, 52,
             ANCHOR_HCENTER | ANCHOR_VCENTER);
    if (m_nTab == TAB_GROWTH)
        DrawGrowthTab(g);
    else
        DrawProfileTab(g);
}

void CBALPlayerGrowthMenu::DrawGrowthTab(CGraphics* g) {
    Text(g, 1, CFont::COLOR_KEEP, kHead, 1362, 60, 76, ANCHOR_LEFT | ANCHOR_VCENTER);
    Text(g, 1, CFont::COLOR_KEEP, kBand, 1363, 380, 52, ANCHOR_RIGHT | ANCHOR_VCENTER);
    char text[32];
    std::snprintf(text, sizeof text, "%d", m_nPool);
    Text(g, 1, CFont::COLOR_KEEP, kLit, text, 430, 52, ANCHOR_RIGHT | ANCHOR_VCENTER);
    for (int row = 0; row < ROWS; ++row) {
        // The list starts at the selected ability, so the selection is always the top row and the
        // minus and plus frames stay in one place. Near the end of the list fewer than six rows
        // are drawn.
        const int a = m_nSelected + row;
        // Rows past the last ability stay blank.
        if (a >= ABILITIES) break;
        const int y = 100 + 24 * row;
        if (row == 0) {
            g->m_nColor = 0x40FFFFFFu;
            g->FillRect(54, y - 11, 203, 22);
            Frame(g, F::SPRITE_CAREER, 133, 262, y);
            Frame(g, F::SPRITE_CAREER, 134, 370, y);
        }
        Text(g, 0, CFont::COLOR_KEEP, kInk, Card::ABILITY_TEXT + a, 60, y, ANCHOR_LEFT | ANCHOR_VCENTER);
        std::snprintf(text, sizeof text, "%d", m_Levels[a]);
        Text(g, 0, CFont::COLOR_KEEP, PlayerAbilities::Colour(m_Levels[a]), text, 250, y,
             ANCHOR_RIGHT | ANCHOR_VCENTER);
        g->m_nColor = kBarBack;
        // The back of the bar is 100 pixels wide, so one pixel stands for one point: progress 40
        // fills 40 pixels.
        g->FillRect(290, y - 3, PROGRESS_MAX + 1, 6);
        g->m_nColor = kBar;
        g->FillRect(290, y - 3, m_Progress[a], 6);
    }
    int y = 100;
    for (int k : m_Skills) {
        Text(g, 0, CFont::COLOR_KEEP, kInk, Card::kSkillText[k], 425, y, ANCHOR_RIGHT | ANCHOR_VCENTER);
        y += 20;
    }
}

void CBALPlayerGrowthMenu::DrawProfileTab(CGraphics* g) {
    CBecomeLegend* career = Career();
    if (!career) return;
    const CBecomeLegendPlayer& hero = career->GetHero();
    Text(g, 1, CFont::COLOR_KEEP, kHead, 1364, 60, 76, ANCHOR_LEFT | ANCHOR_VCENTER);
    char text[32];
    struct Line {
        int label;
        const char* value;
    };
    std::snprintf(text, sizeof text, "%d", hero.m_nAge);
    // The values are copied into strings because text is reused for the next one, while the lines
    // keep only pointers until the loop below has drawn them.
    const std::string age = text;
    std::snprintf(text, sizeof text, "%dcm", hero.m_nHeight);
    const std::string height = text;
    std::snprintf(text, sizeof text, "%dkg", hero.m_nWeight);
    const std::string weight = text;
    const Line lines[] = {
        {1351, hero.GetName()},
        {1352, CDataBase::GetTeamName(hero.m_nNationality)},
        {1353, age.c_str()},
        {1354, StringInGame::GetText(Card::PositionText(hero.m_nPosFlag))},
        {1355, height.c_str()},
        {1356, weight.c_str()},
        {1357, StringInGame::GetText(CBALPlayerStyleMenu::ItemText(2, hero.m_nItem2))},
        {1358, StringInGame::GetText(CBALPlayerStyleMenu::ItemText(3, hero.m_nItem3))},
    };
    int y = 100;
    for (const Line& l : lines) {
        Text(g, 0, CFont::COLOR_KEEP, kHead, l.label, 60, y, ANCHOR_LEFT | ANCHOR_VCENTER);
        Text(g, 0, CFont::COLOR_KEEP, kInk, l.value, 250, y, ANCHOR_RIGHT | ANCHOR_VCENTER);
        y += 20;
    }
    // The octagon was filled on entry, so points added in this visit do not show in it yet.
    m_Octagon.Paint(g, nullptr, 310, 170, 0xC0FF7200u);
}

// ---- growth news (99) ----

void CBaLGrowthPopupMenu::OnEnter() {
    SetupBackground();
    m_bShowNext = 1;
    m_bShowBack = 0;
    const int purpose = m_pFactory ? m_pFactory->m_nPurpose : -1;
    m_bCallUp = purpose == CBALPlayerGrowthMenu::PURPOSE_CALL_UP || purpose == CBALPlayerGrowthMenu::PURPOSE_BOTH;
    m_bSkills = purpose == CBALPlayerGrowthMenu::PURPOSE_SKILLS || purpose == CBALPlayerGrowthMenu::PURPOSE_BOTH;
    m_NewSkills.clear();
    CBecomeLegend* career = Career();
    if (!m_bSkills || !career) return;
    // Lists the skills marked as new rather than all he has. The marks must last until GoNext,
    // which clears them so that the next news does not repeat them.
    for (int k = 0; k < CBecomeLegendPlayer::SKILLS; ++k)
        if (career->GetHero().m_NewSkills[k] == 1) m_NewSkills.push_back(k);
}

void CBaLGrowthPopupMenu::GoNext() {
    if (CBecomeLegend* career = Career()) career->GetHero().ClearNewSPArray();
    m_pFactory->ChangeMenu(HUB, 0, 0);
}

void CBaLGrowthPopupMenu::DrawItems(CGraphics* g) {
    Frame(g, F::SPRITE_INTERFACE, 36, 40, 40);
    Text(g, 1, CFont::COLOR_KEEP, kBand, TEXT_HEADER, 240, 54, ANCHOR_HCENTER | ANCHOR_VCENTER);
    // The messages stack from y 100: a call-up moves the skills heading down to 144, and the names
    // start 26 pixels below the heading.
    int y = 100;
    if (m_bCallUp) {
        Page(g, 1, CFont::COLOR_KEEP, kInk, StringInGame::GetText(TEXT_CALL_UP), 360, 240, y,
             ANCHOR_HCENTER | ANCHOR_TOP);
        y += 44;
    }
    if (!m_bSkills) return;
    Text(g, 1, CFont::COLOR_KEEP, kInk, TEXT_SKILLS, 240, y, ANCHOR_HCENTER | ANCHOR_TOP);
    y += 26;
    for (int k : m_NewSkills) {
        Text(g, 1, CFont::COLOR_KEEP, kLit, Card::kSkillText[k], 240, y, ANCHOR_HCENTER | ANCHOR_TOP);
        y += 20;
    }
}
