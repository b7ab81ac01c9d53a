/*
 * List menus driven by tables: each menu class only hands its rows, title, style and back menu to
 * CEditorListMenu, which does the rest. OnEnter loads the rows and restarts the entry animation,
 * and Update counts its frames. GoNext copies the chosen row's settings into the factory and then
 * opens the row's menu, and DrawItems picks one of three layouts by style. A row's place in its
 * table is its item number, its touch bit and its place on screen, so reordering a table moves all
 * of these together.
 */
#include "game/menu_iphone/editor/EditorListMenus.h"
#include "game/Game.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/editor/Editor.h"
#include "system/ASprite.h"
#include "system/Font.h"
#include "system/Graphics.h"

using namespace Editor;
using Row = CEditorListMenu::Row;
using F = CMenuFactory;

namespace {

// Both marks are negative because 0 is a real setting: the row with text 1440 sets the edit mode
// to 0, while K leaves it alone.
const int K = CEditorListMenu::KEEP, S = CEditorListMenu::STAY;
// The slanted buttons tilt as the title's do, and step down to the left.
const float kTurn = 356;
const int kBarW = 192;
// Row 2, for example, rests at x = 170 - 12 = 158 and y = 45 + 104 = 149.
const int kSlantX = 170, kSlantStepX = -6, kSlantY = 45, kSlantStepY = 52, kSlantW = 180, kSlantH = 42;

const Row kEditorRows[] = {
    {122, K, K, K, MENU_TEAM},
    {332, RENAME_PLAYER, K, K, MENU_PICKER},
    {1429, K, K, STEP_RESET, MENU_RESET},
    {1438, K, K, K, MENU_DB_CHECK},
};
const Row kTeamRows[] = {
    {1434, FORMATION, K, K, MENU_PICKER},   {1433, LINEUP, K, K, MENU_PICKER},      {1440, SOURCE, 0, K, MENU_PICKER},
    {1435, RENAME_TEAM, K, K, MENU_PICKER}, {1436, RENAME_ABBR, K, K, MENU_PICKER},
};
const Row kPlayerRows[] = {{1431, RENAME_PLAYER, K, K, MENU_PICKER}};
const Row kTeamEditRows[] = {
    {1433, LINEUP, K, K, MENU_PICKER},
    {1434, FORMATION, K, K, MENU_PICKER},
    {1435, RENAME_TEAM, K, K, MENU_PICKER},
    {1436, RENAME_ABBR, K, K, MENU_PICKER},
};
const Row kTransferRows[] = {
    {1440, SOURCE, 0, K, MENU_PICKER},      {1433, LINEUP, K, K, MENU_PICKER},
    {1434, FORMATION, K, K, MENU_PICKER},   {1441, RENAME_PLAYER, K, K, MENU_PICKER},
    {1435, RENAME_TEAM, K, K, MENU_PICKER}, {1436, RENAME_ABBR, K, K, MENU_PICKER},
    {1429, K, K, STEP_RESET, MENU_RESET},
};
// The first two rows stay in this menu and change just the step. The third sets step 10, which
// CTransferEmptyTeamMenu::OnEnter looks for.
const Row kTransRows[] = {
    {1480, K, K, 1, S},
    {1481, K, K, 9, S},
    {1482, K, K, 10, MENU_EMPTY_TEAM},
};

// The count comes from the array's type, so it follows the table when rows are added, and a plain
// pointer does not compile.
template <size_t N>
int Count(const Row (&)[N]) {
    return static_cast<int>(N);
}

}  // namespace

// The rows are kept by pointer, not copied, so a table must outlive its menu. The draw loops run
// to shown, so it must not exceed count.
CEditorListMenu::CEditorListMenu(CMenuFactory* factory, int title, const Row* rows, int count, int shown, Style style,
                                 int backMenu, bool litByTouch)
    : CMainMenu(factory),
      m_nTitle(title),
      m_pRows(rows),
      m_nRows(count),
      m_nShown(shown),
      m_eStyle(style),
      m_nBackMenu(backMenu),
      m_bLitByTouch(litByTouch) {}

// Rises in equal steps and stays full: frame 0 gives 255 / 7 = 36, frame 3 gives 1020 / 7 = 145,
// and from frame 6 on it is 255.
unsigned CEditorListMenu::EntryAlpha(int frames) {
    const int t = frames < SLIDE_FRAMES ? frames : SLIDE_FRAMES;
    return static_cast<unsigned>((t + 1) * 255 / (SLIDE_FRAMES + 1));
}

void CEditorListMenu::Update() {
    CMainMenu::Update();
    ++m_nFrame;
}

void CEditorListMenu::OnEnter() {
    m_nItemCount = m_nRows;
    // Nothing is chosen on entry, and GoNext ignores -1.
    m_nCurItem = -1;
    m_nFirstRow = 0;
    m_nFrame = 0;
    for (int i = 0; i < m_nRows && i < ITEM_TEXTS; ++i) m_nItemTextIds[i] = m_pRows[i].text;
    m_bShowBack = 1;
    m_bShowNext = 0;
}

// The fields are written before ChangeMenu, since the menu that opens reads them. A row beyond the
// shown ones, or none at all, does nothing.
void CEditorListMenu::GoNext() {
    if (!m_pFactory || m_nCurItem < 0 || m_nCurItem >= m_nShown) return;
    const Row& r = m_pRows[m_nCurItem];
    if (r.editMode != KEEP) m_pFactory->m_nEditMode = r.editMode;
    if (r.purpose != KEEP) m_pFactory->m_nPurpose = static_cast<signed char>(r.purpose);
    if (r.step != KEEP) m_pFactory->m_nEditorStep = r.step;
    if (r.menu != STAY) m_pFactory->ChangeMenu(r.menu, 0, 0);
}

void CEditorListMenu::GoBack() {
    if (m_pFactory) m_pFactory->ChangeMenu(m_nBackMenu, 0, 0);
}

void CEditorListMenu::DrawTitle(CGraphics* g) { CMenu::DrawTitle(g, m_nTitle); }

void CEditorListMenu::DrawItems(CGraphics* g) {
    switch (m_eStyle) {
        case SLANTED: DrawSlanted(g); break;
        case COLUMNS: DrawColumns(g); break;
        case BARS_68: DrawBars(g, 35, 40); break;
        case BARS_74: DrawBars(g, 40, 45); break;
    }
}

void CEditorListMenu::DrawSlanted(CGraphics* g) {
    const unsigned alpha = EntryAlpha(m_nFrame) << 24;
    const int lag = EntryLag(m_nFrame);
    // Four rows at most, as the plain frames 1 to 4 and the lit frames 5 to 8 give one picture per
    // row.
    for (int i = 0; i < m_nShown && i < 4; ++i) {
        const bool lit = m_bLitByTouch ? (m_nTouchMask & (1u << i)) != 0 : i == m_nCurItem && m_nClickCount >= 0;
        // Lower rows start further out: at frame 0 the lag is 6, so row 0 starts 180 to the right
        // and row 3 starts 720. All arrive together at frame 6, when the lag reaches 0.
        const int x = kSlantX + kSlantStepX * i + lag * 30 * (i + 1), y = kSlantY + kSlantStepY * i;
        CKeepColor keep(g);
        // The turn is about the button's centre, where the text is also anchored, so frame and
        // text tilt as one.
        g->BeginTransform(1, 1, kTurn, x + kSlantW / 2, y + kSlantH / 2);
        g->m_nColor = alpha | 0xFFFFFFu;
        Frame(g, F::SPRITE_INTERFACE, (lit ? 5 : 1) + i, x, y);
        g->m_nColor = alpha | 0x5C1F01u;
        Text(g, 2, CFont::COLOR_KEEP, g->m_nColor, m_pRows[i].text, x + kSlantW / 2, y + kSlantH / 2,
             ANCHOR_HCENTER | ANCHOR_VCENTER);
        g->EndScale();
    }
}

void CEditorListMenu::DrawColumns(CGraphics* g) {
    const bool french = m_pGame && m_pGame->GetLanguageIndex() == 1;
    auto draw = [&](int i) {
        // Columns are filled downwards, three rows each, and the second stands 20 lower. Item 4 is
        // row 1 of column 1, so its frame lies at x = 234, y = 140.
        const int r = i % 3, c = i / 3;
        const bool lit = (m_nTouchMask & (1u << i)) || i == m_nCurItem;
        const int y = 80 + 40 * r + 20 * c;
        // The lit frame carries its own enlargement offset.
        Frame(g, F::SPRITE_COMMON, lit ? 123 : 122, 60 + 174 * c, y);
        const int tx = lit ? 150 + 174 * c : (i == 3 && french ? 164 : 157 + 174 * c);
        Text(g, 2, CFont::COLOR_KEEP, 0xFFFD8403u, m_pRows[i].text, tx, lit ? y + 7 : y + 15,
             ANCHOR_HCENTER | ANCHOR_VCENTER);
    };
    // The current row is drawn last, so that its larger lit frame lies over its neighbours.
    for (int i = 0; i < m_nShown; ++i)
        if (i != m_nCurItem) draw(i);
    if (m_nCurItem >= 0 && m_nCurItem < m_nShown) draw(m_nCurItem);
}

void CEditorListMenu::DrawBars(CGraphics* g, int y0, int step) {
    const int mid = ScreenWidth() / 2;
    for (int i = 0; i < m_nShown; ++i) {
        const bool lit = i == m_nCurItem || (m_nTouchMask & (1u << i));
        const int y = y0 + step * i;
        CKeepColor keep(g);
        g->m_nColor = 0xFFFFFFFFu;
        // Our button frame is narrower than the row: it is scaled about the screen's middle.
        g->BeginScale(lit ? 0.9f : 0.8f, lit ? 1.2f : 1.0f, mid, y + 15);
        Frame(g, F::SPRITE_COMMON, lit ? 123 : 122, mid - kBarW / 2, y);
        g->EndScale();
        // The text grows only on a lit row. This scale and its end below must keep the same
        // condition, or the transforms no longer pair up.
        if (lit) g->BeginScale(1.2f, 1.2f, mid, y + 15);
        Text(g, 2, CFont::COLOR_KEEP, 0xFFFD8403u, m_pRows[i].text, mid, y + 15, ANCHOR_HCENTER | ANCHOR_VCENTER);
        if (lit) g->EndScale();
    }
}

// Rows here light from the touch mask, as the last argument asks, not from the current item and
// its click.
CEditorMenu::CEditorMenu(CMenuFactory* factory)
    : CEditorListMenu(factory, 1430, kEditorRows, Count(kEditorRows), Count(kEditorRows), SLANTED, MENU_TITLE, true) {}

CEditorTeamMenu::CEditorTeamMenu(CMenuFactory* factory)
    : CEditorListMenu(factory, 1437, kTeamRows, Count(kTeamRows), Count(kTeamRows), COLUMNS, MENU_EDITOR) {}

CEditorPlayerMenu::CEditorPlayerMenu(CMenuFactory* factory)
    : CEditorListMenu(factory, 1432, kPlayerRows, Count(kPlayerRows), Count(kPlayerRows), SLANTED, MENU_EDITOR) {}

CEditorTeamEditMenu::CEditorTeamEditMenu(CMenuFactory* factory)
    : CEditorListMenu(factory, 1437, kTeamEditRows, Count(kTeamEditRows), Count(kTeamEditRows), SLANTED, MENU_TEAM) {}

CTransferEditorMenu::CTransferEditorMenu(CMenuFactory* factory)
    : CEditorListMenu(factory, 1442, kTransferRows, Count(kTransferRows), Count(kTransferRows), BARS_68, MENU_TITLE) {}

CTransferTransMenu::CTransferTransMenu(CMenuFactory* factory)
    : CEditorListMenu(factory, 1483, kTransRows, Count(kTransRows), Count(kTransRows), BARS_74, MENU_TRANSFER) {}
