/*
 * Lets the player shape the hero and then shows the result as a card. The looks screen keeps each
 * choice as an index in m_nValue; a change wraps the index and Rebuild turns the indices into
 * centimetres, kilograms and codes for the preview figure. Its GoNext registers the same
 * conversions with the career and sets the purpose that the card screen reads to tell creation
 * from a visit out of the hub. The card then works from the career's hero, not from the indices.
 * Both screens enter their own preview in OnEnter, step it in Update, draw it through Render and
 * leave it in OnExit.
 */
#include "game/menu_iphone/hero/HeroLookMenus.h"
#include <cstdio>
#include "game/Game.h"
#include "game/ai/CupAndLeague/BecomeLegend.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/lineup/PlayerAbilities.h"
#include "gles/GlRenderer.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/StringInGame.h"
#include "system/Touchpad.h"

using F = CMenuFactory;

namespace {

const unsigned kInk = 0xFF004000u, kLabel = 0xFF1E3C1Eu, kPanel = 0xE0F0F0E6u;

// These text tables are indexed by an item's value, and ItemText checks that value only against
// the count in kItems. A table and its count must therefore change together, or the lookup runs
// past the array.
const int kFootTexts[] = {1322, 1321, 1892};
const int kStyleTexts[] = {1007, 1315, 1316, 1317, 1318};
// Listed in the order the selector steps through, which differs from the card's kPositionText:
// 1348 is entry 6 here and entry 8 there. Reordering this table means reordering kPositionOfItem
// with it.
const int kPositionTexts[] = {10, 8, 9, 11, 12, 13, 1348, 14, 15, 19, 17, 18, 20};
const int kHairColourTexts[] = {1663, 1664, 1665, 1666};
const int kHairStyleTexts[] = {1667, 1668, 1669, 1670};
const int kSkinTexts[] = {1671, 1672, 1673};
const int kShoeTexts[] = {1677, 1674, 1678, 1675, 1676};

// Brings v into 0..n-1 even when it is negative, since % keeps the sign in C++: Wrap(-1, 61) gives
// -1, then 60, then 60. An empty range gives 0 instead of dividing by zero.
int Wrap(int v, int n) { return n > 0 ? ((v % n) + n) % n : 0; }

// Shared by both screens' Draw3D; the figure must be drawn between BeginRender and EndRender. The
// angle matters only for the style view, so the card passes 0.
void Render(CGame* game, CHeroPreview& preview, bool style, int angle) {
    if (!game) return;
    GlRenderer* r = game->GetGLRender();
    r->PerspectiveCorrection(true);
    r->BeginRender();
    if (style)
        preview.DrawStyle(angle);
    else
        preview.DrawCard();
    r->EndRender();
}

}  // namespace

// ---- 89: the looks ----

const CBALPlayerStyleMenu::Item CBALPlayerStyleMenu::kItems[ITEMS] = {
    {1372, HEIGHTS, nullptr},   {1373, WEIGHTS, nullptr},   {1366, 3, kFootTexts},
    {1367, 5, kStyleTexts},     {1662, 13, kPositionTexts}, {1368, 4, kHairColourTexts},
    {1369, 4, kHairStyleTexts}, {1370, 3, kSkinTexts},      {1371, 5, kShoeTexts},
};
// Converts the selector's order to position numbers: value 6, shown with text 1348, is position 8,
// and GoNext registers it as 9. Each number from 0 to 12 occurs once, so no two choices collide.
const int CBALPlayerStyleMenu::kPositionOfItem[13] = {2, 0, 1, 3, 4, 5, 8, 6, 7, 11, 9, 10, 12};
// Hair style names are not shown in code order: value 1 is code 3. Both Rebuild and GoNext go
// through this table, which keeps the figure and the registered hero alike.
const int CBALPlayerStyleMenu::kHairStyleCode[4] = {0, 3, 1, 2};

// Starts from index 0 in each item on every entry, so coming back from the card drops the earlier
// choices. Index 0 means 180 cm and 80 kg, because Height and Weight start mid-range and continue
// from the low end after their maximum. The preview is entered before Rebuild gives it a figure.
void CBALPlayerStyleMenu::OnEnter() {
    SetupBackground();
    m_bShowBack = m_bShowNext = 1;
    m_nNextLabel = 2;
    m_nItemCount = ITEMS;
    m_nCurItem = 0;
    m_nFirstRow = 0;
    for (int& v : m_nValue) v = 0;
    m_nAngle = 0;
    m_nFrame = 0;
    m_bDragging = false;
    m_Preview.Enter(m_pDevice);
    Rebuild();
}

void CBALPlayerStyleMenu::OnExit() { m_Preview.Exit(); }

// Must follow any change to m_nValue, as the figure does not read the indices itself. Foot, style
// and position are not passed, so changing them rebuilds the same figure.
void CBALPlayerStyleMenu::Rebuild() {
    m_Preview.Build(Height(m_nValue[ITEM_HEIGHT]), Weight(m_nValue[ITEM_WEIGHT]), m_nValue[ITEM_SKIN],
                    m_nValue[ITEM_HAIR_COLOUR], kHairStyleCode[m_nValue[ITEM_HAIR_STYLE]], m_nValue[ITEM_SHOES]);
}

// Steps the current item back and wraps at the start: height index 0 (180 cm) goes to 60, which
// Height turns into 179 cm, so the numbers stay continuous across the wrap.
void CBALPlayerStyleMenu::OnItemMoveLeft() {
    if (m_nCurItem < 0 || m_nCurItem >= ITEMS) return;
    m_nValue[m_nCurItem] = Wrap(m_nValue[m_nCurItem] - 1, kItems[m_nCurItem].count);
    Rebuild();
}

// The opposite step: height index 30 is 210 cm and the next, 31, is 150 cm, the bottom of the
// range.
void CBALPlayerStyleMenu::OnItemMoveRight() {
    if (m_nCurItem < 0 || m_nCurItem >= ITEMS) return;
    m_nValue[m_nCurItem] = Wrap(m_nValue[m_nCurItem] + 1, kItems[m_nCurItem].count);
    Rebuild();
}

// Passing the limit in either direction returns the figure to angle 0 instead of clamping it. With
// steps of 200, twenty turns reach 4000 and the next gives 4200, which becomes 0.
void CBALPlayerStyleMenu::Turn(int by) {
    m_nAngle += by;
    if (m_nAngle < -TURN_LIMIT || m_nAngle > TURN_LIMIT) m_nAngle = 0;
}

void CBALPlayerStyleMenu::OnItemPageUp() { Turn(-PAGE_TURN); }

void CBALPlayerStyleMenu::OnItemPageDown() { Turn(PAGE_TURN); }

// Turns the figure by dragging. The press decides whether a drag begins, by falling inside the
// drag zone; afterwards the finger may leave the zone and still turn the figure until it lifts.
void CBALPlayerStyleMenu::Update() {
    CMainMenu::Update();
    ++m_nFrame;
    m_Preview.Step();
    const CTouchpad* tp = m_pGame ? m_pGame->GetTouchpad() : nullptr;
    if (!tp || !tp->m_bDown) {
        m_bDragging = false;
        return;
    }
    if (tp->IsClicked())
        m_bDragging = tp->m_nX >= DRAG_X0 && tp->m_nX < DRAG_X1 && tp->m_nY >= DRAG_Y0 && tp->m_nY < DRAG_Y1;
    if (!m_bDragging) return;
    // The press only sets the reference point. Later a move of more than 5 pixels turns the figure
    // by 100, half a page turn, and the reference moves to the finger, so one update gives at most
    // one turn however far the finger went.
    if (tp->IsClicked()) {
        m_nDragX = tp->m_nX;
    } else if (tp->m_nX - m_nDragX > DRAG_STEP || m_nDragX - tp->m_nX > DRAG_STEP) {
        Turn(tp->m_nX > m_nDragX ? PAGE_TURN / 2 : -PAGE_TURN / 2);
        m_nDragX = tp->m_nX;
    }
}

// Hands the choices to the career as final values, not indices. The casts lose nothing: the
// largest values are 210 cm and 150 kg, which fit in a byte.
void CBALPlayerStyleMenu::GoNext() {
    CBecomeLegend* career = CTournament::GetBecomeLegend();
    if (!career) return;
    const int position = kPositionOfItem[m_nValue[ITEM_POSITION]] + 1;
    career->RegistPlayerOtherInfo(
        static_cast<uint8_t>(Height(m_nValue[ITEM_HEIGHT])), static_cast<uint8_t>(Weight(m_nValue[ITEM_WEIGHT])),
        static_cast<uint8_t>(m_nValue[ITEM_FOOT]), static_cast<uint8_t>(m_nValue[ITEM_STYLE]),
        static_cast<uint8_t>(position), static_cast<uint8_t>(m_nValue[ITEM_HAIR_COLOUR]),
        static_cast<uint8_t>(kHairStyleCode[m_nValue[ITEM_HAIR_STYLE]]), static_cast<uint8_t>(m_nValue[ITEM_SKIN]),
        static_cast<uint8_t>(m_nValue[ITEM_SHOES]));
    // Must be set before the card opens: its OnEnter compares this value, 22, with
    // PURPOSE_CREATING to decide whether to draw starting abilities.
    m_pFactory->m_nPurpose = PURPOSE_CARD;
    m_pFactory->ChangeMenu(CARD, 0, 0);
}

void CBALPlayerStyleMenu::GoBack() {
    m_pFactory->m_nPurpose = PURPOSE_NATION;
    m_pFactory->ChangeMenu(NATIONALITY, 0, 0);
}

// Returns 0 for the two numeric items, whose texts pointer is null, and for an item or value out
// of range.
int CBALPlayerStyleMenu::ItemText(int item, int value) {
    if (item < 0 || item >= ITEMS || !kItems[item].texts || value < 0 || value >= kItems[item].count) return 0;
    return kItems[item].texts[value];
}

// The item must be within 0..ITEMS-1, as m_nValue is indexed before any check. Output is cut to
// fit size.
void CBALPlayerStyleMenu::ValueText(int item, char* out, int size) const {
    const int v = m_nValue[item];
    if (item == ITEM_HEIGHT)
        std::snprintf(out, size, "%d cm", Height(v));
    else if (item == ITEM_WEIGHT)
        std::snprintf(out, size, "%d kg", Weight(v));
    else
        std::snprintf(out, size, "%s", StringInGame::GetText(ItemText(item, v)));
}

void CBALPlayerStyleMenu::DrawItems(CGraphics* g) {
    // The turning buttons under the figure.
    F::FillRoundRect(g, 8, 226, 44, 26, kPanel);
    F::FillRoundRect(g, 130, 226, 44, 26, kPanel);
    Frame(g, F::SPRITE_CAREER, 53, 23, 230);
    Frame(g, F::SPRITE_CAREER, 54, 145, 230);
    for (int i = 0; i < ITEMS; ++i) {
        // Rows are 23 pixels apart but their boxes are 20 high, which leaves a gap of 3; texts are
        // centred on the box, not on the row pitch.
        const int y = ROW_Y + ROW_H * i;
        const bool current = i == m_nCurItem;
        F::FillRoundRect(g, ROW_X, y, ROW_W, ROW_H - 3, current ? 0xFFFDD6AAu : kPanel);
        Text(g, 1, CFont::COLOR_KEEP, kLabel, kItems[i].label, ROW_X + 8, y + (ROW_H - 3) / 2,
             ANCHOR_LEFT | ANCHOR_VCENTER);
        char value[64];
        ValueText(i, value, sizeof value);
        Text(g, 1, CFont::COLOR_KEEP, kInk, value, ROW_X + 200, y + (ROW_H - 3) / 2, ANCHOR_HCENTER | ANCHOR_VCENTER);
        if (current) {
            Frame(g, F::SPRITE_CAREER, 53, ROW_X + 127, y + 1);
            Frame(g, F::SPRITE_CAREER, 54, ROW_X + 261, y + 1);
        }
    }
}

void CBALPlayerStyleMenu::Draw3D() { Render(m_pGame, m_Preview, true, m_nAngle); }

// ---- 90: the card ----

const int CBALShowPlayerMenu::kPositionText[13] = {10, 8, 9, 11, 12, 13, 14, 15, 1348, 19, 17, 18, 20};
// Indexed by skill number, the same number that OnEnter stores in m_Skills. The ids are not
// consecutive (262 is left out), so they cannot be computed from a base.
const int CBALShowPlayerMenu::kSkillText[SKILLS] = {259, 260, 261, 263, 264, 265, 266};

// A flag that converts to a row outside the table shows the first entry's text.
int CBALShowPlayerMenu::PositionText(int posFlag) {
    const int row = CBecomeLegendPlayer::ConvertPosInDifferentTable(posFlag);
    return row >= 0 && row < 13 ? kPositionText[row] : kPositionText[0];
}

// Picks the ratings from a database record filled from the hero. kAxis gives the ability for each
// axis in drawing order, so axis 0 shows ability 5 and axis 1 ability 0.
void CBALShowPlayerMenu::FillOctagon(const CBecomeLegendPlayer& hero, COctagon& out) {
    _PlayerDataBase record = {};
    hero.FillPlayerDataBase(&record);
    static const int kAxis[COctagon::AXES] = {5, 0, 4, 3, 2, 1, 7, 6};
    int values[COctagon::AXES];
    for (int i = 0; i < COctagon::AXES; ++i) values[i] = record.m_nAbilities[kAxis[i]];
    out.Init(values);
}

// Reads the factory's purpose afresh at each call, so that value must stay unchanged while the
// card is open; buttons, layout and the way back all depend on it.
bool CBALShowPlayerMenu::FromHub() const { return m_pFactory && m_pFactory->m_nPurpose == PURPOSE_FROM_HUB; }

void CBALShowPlayerMenu::OnEnter() {
    SetupBackground();
    m_bShowBack = 1;
    m_bShowNext = FromHub() ? 0 : 1;
    m_nNextLabel = 2;
    m_nItemCount = 1;
    m_nCurItem = 0;
    m_nPage = 0;
    m_Skills.clear();
    CBecomeLegend* career = CTournament::GetBecomeLegend();
    if (!career) return;
    // While creating, every visit draws his starting abilities anew.
    if (m_pFactory->m_nPurpose == PURPOSE_CREATING) career->BaLPlayerGenRandAbility();
    const CBecomeLegendPlayer& hero = career->GetHero();
    // Walking the skills upwards keeps m_Skills in ascending order, which is also the order
    // DrawAbilities lists them in.
    for (int k = 0; k < SKILLS; ++k)
        if (hero.m_Skills[k] == 1) m_Skills.push_back(k);
    // Comes after the random draw, because the octagon takes its values now and would otherwise
    // show the previous abilities.
    FillOctagon(hero, m_Octagon);
    m_Preview.Enter(m_pDevice);
    // The hair style is passed as the hero holds it, already a code; running it through
    // kHairStyleCode again would pick another style.
    m_Preview.Build(hero.m_nHeight, hero.m_nWeight, hero.m_nSkin, hero.m_nHairColour, hero.m_nHairStyle, hero.m_nShoes);
}

void CBALShowPlayerMenu::OnExit() { m_Preview.Exit(); }

void CBALShowPlayerMenu::Update() {
    CMainMenu::Update();
    m_Preview.Step();
}

// From the hub the card is a dead end forwards, so this does nothing there. During creation it
// moves on to the league choice.
void CBALShowPlayerMenu::GoNext() {
    if (FromHub()) return;
    m_pFactory->m_nPurpose = PURPOSE_FORWARD;
    m_pFactory->ChangeMenu(LEAGUE, 0, 0);
}

void CBALShowPlayerMenu::GoBack() { m_pFactory->ChangeMenu(FromHub() ? HUB : APPEARANCE, 0, 0); }

void CBALShowPlayerMenu::DrawLine(CGraphics* g, int label, const char* value, int y) {
    Text(g, 1, CFont::COLOR_KEEP, kLabel, label, 14, y, ANCHOR_LEFT | ANCHOR_TOP);
    Text(g, 1, CFont::COLOR_KEEP, kInk, value, 84, y, ANCHOR_LEFT | ANCHOR_TOP);
}

void CBALShowPlayerMenu::DrawItems(CGraphics* g) {
    CBecomeLegend* career = CTournament::GetBecomeLegend();
    if (!career) return;
    const CBecomeLegendPlayer& hero = career->GetHero();
    const bool hub = FromHub();
    // The hub adds two lines, club and call-up, so its lines sit closer: eight lines end with one
    // at 48 + 7 * 15 = 153 in a panel reaching 172. In creation six lines end at 48 + 5 * 17 = 133
    // in a panel reaching 156.
    const int step = hub ? 15 : 17;
    // The octagon below the data stands on the stadium, where its pale labels read.
    F::FillRoundRect(g, 8, 44, 176, hub ? 128 : 112, kPanel);
    F::FillRoundRect(g, 290, 44, 184, 212, kPanel);
    int y = 48;
    Text(g, 1, CFont::COLOR_KEEP, kLabel, 1351, 14, y, ANCHOR_LEFT | ANCHOR_TOP);
    m_pFactory->DrawScrollingName(g, hero.GetName(), 82, y - 2, 98, 15, 1, kInk, ANCHOR_LEFT, false, 0);
    char value[64];
    y += step;
    DrawLine(g, 1352, CDataBase::GetTeamName(hero.m_nNationality), y);
    std::snprintf(value, sizeof value, "%d", hero.m_nAge);
    DrawLine(g, 1353, value, y += step);
    DrawLine(g, hub ? 1319 : 1354, StringInGame::GetText(PositionText(hero.m_nPosFlag)), y += step);
    std::snprintf(value, sizeof value, "%d cm", hero.m_nHeight);
    DrawLine(g, 1355, value, y += step);
    std::snprintf(value, sizeof value, "%d kg", hero.m_nWeight);
    DrawLine(g, 1356, value, y += step);
    if (hub) {
        DrawLine(g, 1380, CDataBase::GetTeamName(hero.m_nClub), y += step);
        DrawLine(g, 1381, StringInGame::GetText(hero.m_bNationalMember ? 238 : 239), y += step);
    }
    m_Octagon.Paint(g, nullptr, 52, 220, 0xC0FF7200u);
    DrawAbilities(g);
}

// Relies on DrawItems having returned already when there is no career, as the pointer is used here
// without a test.
void CBALShowPlayerMenu::DrawAbilities(CGraphics* g) {
    CBecomeLegend* career = CTournament::GetBecomeLegend();
    const CBecomeLegendPlayer& hero = career->GetHero();
    char page[16];
    std::snprintf(page, sizeof page, "%d/2", m_nPage + 1);
    Text(g, 1, CFont::COLOR_KEEP, kLabel, 1383, 314, 48, ANCHOR_LEFT | ANCHOR_TOP);
    Text(g, 1, CFont::COLOR_KEEP, kLabel, page, 448, 48, ANCHOR_RIGHT | ANCHOR_TOP);
    Frame(g, F::SPRITE_CAREER, 53, 294, 45);
    Frame(g, F::SPRITE_CAREER, 54, 456, 45);
    // Page one holds abilities 0 to 13 and page two 14 to 21. The shorter second page leaves the
    // room below for the special skills.
    const int first = m_nPage == 0 ? 0 : PAGE_0, last = m_nPage == 0 ? PAGE_0 : ABILITIES;
    int y = 64;
    for (int k = first; k < last; ++k, y += 13) {
        // Ability names are consecutive texts, so the ability's index is added to the first id.
        Text(g, 0, CFont::COLOR_KEEP, 0xFF202020u, ABILITY_TEXT + k, 298, y, ANCHOR_LEFT | ANCHOR_TOP);
        char v[16];
        std::snprintf(v, sizeof v, "%d", hero.m_Abilities[k]);
        Text(g, 0, CFont::COLOR_KEEP, PlayerAbilities::Colour(hero.m_Abilities[k]), v, 466, y,
             ANCHOR_RIGHT | ANCHOR_TOP);
    }
    if (m_nPage == 0) return;
    // The special skills under the second page's abilities.
    y += 6;
    Text(g, 1, CFont::COLOR_KEEP, kLabel, 1382, 298, y, ANCHOR_LEFT | ANCHOR_TOP);
    y += 16;
    for (size_t i = 0; i < m_Skills.size(); ++i) {
        // Two columns filled row by row: the fourth skill, i = 3, goes to the right column on the
        // second line.
        const int x = i % 2 ? 386 : 298;
        Text(g, 0, CFont::COLOR_KEEP, kInk, kSkillText[m_Skills[i]], x, y + 13 * static_cast<int>(i / 2),
             ANCHOR_LEFT | ANCHOR_TOP);
    }
    if (m_Skills.empty()) Text(g, 0, CFont::COLOR_KEEP, kInk, 1007, 298, y, ANCHOR_LEFT | ANCHOR_TOP);
}

void CBALShowPlayerMenu::Draw3D() { Render(m_pGame, m_Preview, false, 0); }
