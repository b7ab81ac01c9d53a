/*
 * Edits the settings of the current competition as rows of numbered values. Entry fills the rows
 * from the competition, the store and, before a start, the game, and brings each value into its
 * row's range before the ball is built. Left and right change the values in the menu alone; going
 * on writes them to the competition. Then a running competition is saved and its hub opened, while
 * a new one also fills the match set-up and goes on by purpose. The ball's mesh and texture live
 * from entry to exit.
 */
#include "game/menu_iphone/cup/CupLeagueSettingsMenu.h"
#include <GLES/gl.h>
#include <cstdio>
#include "game/Game.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/IMatchRuler.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/cup/BallPreview.h"
#include "game/menu_iphone/cup/CupHub.h"
#include "m3d/M3DTexture2.h"
#include "m3d/M3DXMesh.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/Touchpad.h"

namespace {

using F = CMenuFactory;
// Wrap(-1, 4) is (-1 + 4) % 4 = 3, so a step left from the first value shows the last.
int Wrap(int v, int n) { return n > 0 ? ((v % n) + n) % n : 0; }

// The menus the settings may be entered from before a competition starts.
const int kBeforeGameMenus[] = {13, 14, 16, 17, 84, 86};
const int kClubCareerRules = 84, kLegendCareerRules = 86, kManualGroups = 17;
// These numbers must agree with the picker's own list of purposes, which holds 7 and 8 as well.
const signed char kPurposePicker = 7, kPurposeManualGroups = 8;

}  // namespace

// clang-format off
int CCupLeagueSettingsMenu::kMatchSettingsMenuItem[ROWS][2] = {{0, 4}, {6, 5}, {12, 12}, {25, 2}, {28, 2}};
// The ball row starts at entry 12, so its value 3 is entry 12 + 1 + 3 = 16, text 1274. A text
// added in the middle moves the start of the rows after it, which kMatchSettingsMenuItem must
// follow.
const int CCupLeagueSettingsMenu::MatchSettingsStringID[] = {
    101, 22, 23, 24, 25, 335,                                                 // match length, and the fifth
    102, 26, 27, 28, 29, 30,                                                  // difficulty
    1270, 1271, 1272, 1273, 1274, 1275, 1276, 1277, 1278, 1279, 1280, 1281, 1282,  // ball
    1378, 1131, 1697,                                                         // automatic saving
    252, 31, 335,                                                             // group drawing
};
// clang-format on

CCupLeagueSettingsMenu::~CCupLeagueSettingsMenu() {
    // OnExit sets both pointers to null after deleting, so a menu destroyed after its exit deletes
    // nothing twice.
    delete m_pBallMesh;
    delete m_pBallTexture;
}

// Without a store the type counts as CL_NONE and the answer is false.
bool CCupLeagueSettingsMenu::IsManualCup() {
    CTournament* store = CTournament::GetTournament();
    const int type = store ? static_cast<int>(store->GetCurTourType()) : static_cast<int>(CL_NONE);
    return type == CL_WORLD_CUP || type == CL_CHAMPIONS_CUP || type == CL_EUROPE_CUP;
}

// The answer depends on the factory's previous menu, so OnEnter keeps it in m_bBeforeGame for the
// rest of the visit.
bool CCupLeagueSettingsMenu::IsBeforeGameSetting() const {
    for (int id : kBeforeGameMenus)
        if (m_pFactory->m_nPrevMenu == id) return true;
    return false;
}

void CCupLeagueSettingsMenu::InitBallTex() {
    // The row's value is used as it stands, so it must be in range before this call.
    BallPreview::Build(m_nValue[ROW_BALL], m_pDevice, m_pBallTexture, m_pBallMesh);
    m_nSpin = 0;
    ++m_nBallBuilds;
}

void CCupLeagueSettingsMenu::OnEnter() {
    // OnExit has deleted the ball, so it is built again here; the rows keep their values, with
    // changes not yet written to the competition.
    if (m_pFactory->m_nPrevMenu == F::MENU_RSS_FEED) {
        InitBallTex();
        return;
    }
    SetupBackground();
    m_bBeforeGame = IsBeforeGameSetting();
    for (int r = 0; r < ROWS; ++r) m_nValueCount[r] = kMatchSettingsMenuItem[r][1];
    // Four rows leave out the group drawing; the manual cups raise the count to five below.
    m_nItemCount = 4;
    m_nCurItem = 0;
    CTournament* store = CTournament::GetTournament();
    IMatchRuler* ruler = CTournament::GetCurTournament();
    m_nValue[ROW_LENGTH] = ruler ? ruler->GetTimeType() : 0;
    m_nValue[ROW_DIFFICULTY] = ruler ? ruler->GetDifficult() : 0;
    m_nValue[ROW_AUTO_SAVE] = ruler && ruler->GetAutoSave() ? 1 : 0;
    m_nValue[ROW_BALL] = store ? store->GetBallType() : 0;
    m_nValue[ROW_GROUPS] = GROUPS_RANDOM;
    // Before a start, length and difficulty come from the game instead of the competition; ball
    // and automatic saving keep what was read above.
    if (m_bBeforeGame) {
        if (m_pGame) {
            m_nValue[ROW_LENGTH] = m_pGame->m_nTimeType;
            m_nValue[ROW_DIFFICULTY] = m_pGame->m_nDifficulty;
        }
        if (IsManualCup()) m_nItemCount = ROWS;
    }
    // A stored value outside its row shows the row's first.
    for (int r = 0; r < ROWS; ++r)
        if (m_nValue[r] < 0 || m_nValue[r] >= m_nValueCount[r]) m_nValue[r] = 0;
    // This follows the range check, since the ball is built from the checked value.
    InitBallTex();
}

void CCupLeagueSettingsMenu::OnExit() {
    delete m_pBallMesh;
    m_pBallMesh = nullptr;
    delete m_pBallTexture;
    m_pBallTexture = nullptr;
}

// Steps the current row's value with wrap, so ball 11 of 12 goes on to 0. Locked rows keep their
// value and make no sound. A new ball is built at once, so the preview matches the row.
void CCupLeagueSettingsMenu::Change(int step) {
    const int row = m_nCurItem;
    if (row < 0 || row >= m_nItemCount || IsLocked(row)) return;
    m_nValue[row] = Wrap(m_nValue[row] + step, m_nValueCount[row]);
    if (row == ROW_BALL) InitBallTex();
    PlaySfx(783);
}

void CCupLeagueSettingsMenu::OnItemMoveLeft() { Change(-1); }
void CCupLeagueSettingsMenu::OnItemMoveRight() { Change(1); }

void CCupLeagueSettingsMenu::OnItemMoveDown() {
    // The selection stops at the last row and does not wrap.
    if (m_nCurItem >= m_nItemCount - 1) return;
    ++m_nCurItem;
    PlaySfx(783);
}

void CCupLeagueSettingsMenu::GoNext() {
    PlaySfx(784);
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    CDevice* device = ai ? ai->GetDevice() : nullptr;
    if (device) device->m_NewMatchInfo.bAutoLineUp[0] = device->m_NewMatchInfo.bAutoLineUp[1] = 0;
    // The competition takes the values first, so that SaveSetting below stores the new ones.
    if (IMatchRuler* ruler = CTournament::GetCurTournament()) {
        ruler->SetTimeType(static_cast<MATCHLENGTH_TYPE>(m_nValue[ROW_LENGTH]));
        ruler->SetDifficult(static_cast<MATCH_DIFFICULTY>(m_nValue[ROW_DIFFICULTY]));
        ruler->SetBallType(static_cast<char>(m_nValue[ROW_BALL]));
        ruler->SetAutoSave(m_nValue[ROW_AUTO_SAVE] != 0);
    }
    if (!m_bBeforeGame) {
        if (CTournament* store = CTournament::GetTournament()) store->SaveSetting();
        m_pFactory->ChangeMenu(CupHub::Menu(), 0, 0);
        return;
    }
    // Only the way to a new competition puts length and difficulty into the match set-up too.
    if (device) {
        device->m_NewMatchInfo.nTimeType = static_cast<uint8_t>(m_nValue[ROW_LENGTH]);
        device->m_NewMatchInfo.nDifficulty = static_cast<uint8_t>(m_nValue[ROW_DIFFICULTY]);
    }
    const signed char purpose = m_pFactory->m_nPurpose;
    // The careers are tested before the group drawing, so they go to their own rules whatever that
    // row holds.
    if (purpose == F::PURPOSE_CLUB_CAREER) {
        m_pFactory->ChangeMenu(kClubCareerRules, 0, 0);
    } else if (purpose == F::PURPOSE_LEGEND_CAREER) {
        m_pFactory->ChangeMenu(kLegendCareerRules, 0, 0);
    } else if (IsManualCup() && m_nItemCount == ROWS && m_nValue[ROW_GROUPS] == GROUPS_BY_HAND) {
        m_pFactory->m_nPurpose = kPurposeManualGroups;
        m_pFactory->ChangeMenu(kManualGroups, 0, 0);
    } else {
        // The picker reads the purpose on entry, so it is set before the menu changes.
        m_pFactory->m_nPurpose = kPurposePicker;
        m_pFactory->ChangeMenu(F::MENU_CUP_TEAM_SELECTION, 0, 0);
    }
}

void CCupLeagueSettingsMenu::GoBack() {
    // Nothing is written here, so changes made since entry do not reach the competition.
    m_pFactory->ChangeMenu(m_bBeforeGame ? static_cast<int>(F::MENU_LOAD_ARCHIVE) : CupHub::Menu(), 0, 0);
}

void CCupLeagueSettingsMenu::UpdateTouchpad() {
    CMenu::UpdateTouchpad();
    CTouchpad* tp = m_pGame ? m_pGame->GetTouchpad() : nullptr;
    CTournament* store = CTournament::GetTournament();
    if (!tp || !tp->IsUp() || !store || store->GetCurTourType() != CL_MASTER_LEAGUE) return;
    if (tp->m_nX >= CORNER_X && tp->m_nX < CORNER_X + CORNER_SIZE && tp->m_nY >= CORNER_Y &&
        tp->m_nY < CORNER_Y + CORNER_SIZE) {
        // The count grows together with the value: DrawItem and Change both go by the count, and
        // with four values the index 4 would be shown as the first.
        m_nValueCount[ROW_LENGTH] = 5;
        m_nValue[ROW_LENGTH] = 4;
    }
}

// ---- drawing ----

void CCupLeagueSettingsMenu::DrawItem(CGraphics* g, int row, bool selected) {
    const int y = ROW_Y + ROW_STEP * row;
    const int first = kMatchSettingsMenuItem[row][0];
    if (selected) Frame(g, F::SPRITE_INTERFACE, IsLocked(row) ? 44 : 37, 60, y);
    Text(g, 1, CFont::COLOR_KEEP, 0xFF1E5A2Au, MatchSettingsStringID[first], 71, y + 12, ANCHOR_LEFT | ANCHOR_VCENTER);
    // An index outside the row falls back to its first value and so cannot read the text of
    // another row.
    const int value = m_nValue[row] >= 0 && m_nValue[row] < m_nValueCount[row] ? m_nValue[row] : 0;
    Text(g, 1, CFont::COLOR_KEEP, 0xFF5C1F01u, MatchSettingsStringID[first + 1 + value], 280, y + 12,
         ANCHOR_RIGHT | ANCHOR_VCENTER);
}

void CCupLeagueSettingsMenu::DrawItems(CGraphics* g) {
    Frame(g, F::SPRITE_INTERFACE, 36, 40, 40);
    for (int row = 0; row < m_nItemCount; ++row) DrawItem(g, row, row == m_nCurItem);
    if (m_nCurItem == ROW_BALL) Frame(g, F::SPRITE_INTERFACE, 63, 290, 73);
}

void CCupLeagueSettingsMenu::DrawFootBall(CGraphics*) {
    BallPreview::Draw(m_pBallMesh, m_pBallTexture, m_nSpin);
    // The turn advances per drawing, and only while the ball row is selected, since Draw3D returns
    // early for the others.
    if (++m_nSpin >= BallPreview::TURN_FRAMES) m_nSpin = 0;
}

void CCupLeagueSettingsMenu::Draw3D() {
    if (m_nCurItem != ROW_BALL || !m_pGame) return;
    // Clearing the depth lets the ball draw over what is already on the screen.
    glClear(GL_DEPTH_BUFFER_BIT);
    BallPreview::Begin(m_pGame);
    DrawFootBall(nullptr);
    BallPreview::End(m_pGame);
}
