/*
 * Picks the home team and then the away team from areas spread over two pages, and writes both
 * into the match set-up. One working record holds the area and the index in it; the moves change
 * those two, and InitTeamInformation then derives the team id, loads the team and rebuilds the
 * octagon and the shirts. GoNext copies the working record to the home record at the first step
 * and to the other record at the second. Drags and flings end in the same move methods as the
 * keys, and the draw methods read the working record and the two carousel offsets.
 */
#include "game/menu_iphone/prepare/TeamSelectionMenu.h"
#include <GLES/gl.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "game/Game.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/InputManager.h"
#include "game/ai/TeamManager.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/prepare/StripPreview.h"
#include "gles/GlRenderer.h"
#include "m3d/M3DTexture2.h"
#include "m3d/M3DXMesh.h"
#include "system/ASprite.h"
#include "system/Font.h"
#include "system/GLImage.h"
#include "system/Graphics.h"
#include "system/MemoryStream.h"
#include "system/SoundManager.h"
#include "system/StringInGame.h"
#include "system/Touchpad.h"

namespace {

using F = CMenuFactory;

// clang-format off
const int kTitleFrameAnim[2][7] = {{2, 12, 8, 6, 12, 2, 2}, {10, 10, 11, 10, 10, 10, 10}};
// clang-format on
const int kUnlockArea = 4, kUnlockShift = 177, kFirstUnlocked = 246, kLastUnlocked = 248;
// The drag zones: the area column at the left, the team row along the top.
const int kColumnX1 = 100, kRowY0 = 30, kRowY1 = 110, kColumnY1 = 301;
// The strip's two places and sizes (16.16): the candidate large, the home team small beside it.
const int kStripPlace[2][4] = {{30146, -34734, -131072, 720896}, {-22282, -37814, -131072, 360448}};

// Brings v into 0 to n - 1, also from below: Wrap(-1, 20) is (-1 + 20) % 20 = 19. An empty range
// gives 0, so there is no division by zero.
int Wrap(int v, int n) { return n > 0 ? ((v % n) + n) % n : 0; }

}  // namespace

// Each pair is an area's first team, counted from one, and its number of teams: {33, 8} covers the
// ids 32 to 39. The areas follow one another without gaps and the last ends at id 245, just before
// the unlocked ids 246 to 248.
const CTeamSelectionMenu::Area CTeamSelectionMenu::kAreas[AREAS] = {
    {1, 32},   {33, 8},   {41, 10},  {51, 10},  {61, 9},   {70, 20},  {90, 20},
    {110, 20}, {130, 20}, {150, 18}, {168, 16}, {184, 20}, {204, 20}, {224, 23},
};
// The index an area opens on, which DrawTeamPage also counts as team 1 of the area. Area 1 opens
// on index 2, team id 34.
const int CTeamSelectionMenu::kDefaultIndex[PAGE0_AREAS] = {12, 2, 6, 5, 1};

CTeamSelectionMenu::~CTeamSelectionMenu() {
    delete m_pFlagShadow;
    delete m_pStripMesh;
    for (CM3DTexture2*& t : m_pStripTexture) delete t;
}

int CTeamSelectionMenu::Load() {
    // The shadow is loaded once and kept until the destructor, unlike the mesh, which comes and
    // goes with the entries.
    if (!m_pFlagShadow) {
        CMemoryStream s("FlagShadow.gtx");
        m_pFlagShadow = new CGLImage(s, false);
    }
    return 1;
}

// ---- the records ----

TeamValue& CTeamSelectionMenu::GetCurTeamValue() { return m_pFactory->m_TeamValues[F::TEAM_WORKING]; }
TeamValue& CTeamSelectionMenu::GetMyTeamValue() { return m_pFactory->m_TeamValues[F::TEAM_MINE]; }
TeamValue& CTeamSelectionMenu::GetOtherTeamValue() { return m_pFactory->m_TeamValues[F::TEAM_OTHER]; }

// An area outside the table counts 0 teams, which the callers take as nothing to select or draw.
// Unlocked teams lengthen kUnlockArea alone.
int CTeamSelectionMenu::AreaCount(int area, int unlocked) {
    if (area < 0 || area >= AREAS) return 0;
    return kAreas[area].count + (area == kUnlockArea ? unlocked : 0);
}

void CTeamSelectionMenu::UpdateTeamValueByArea(TeamValue& v, int unlocked) {
    const int count = AreaCount(v.nArea, unlocked);
    if (count <= 0) {
        // -1 marks a record without a team; the loading and drawing code tests for it before using
        // the id.
        v.nTeamID = -1;
        return;
    }
    // The index is wrapped in place, so a caller may pass one beyond either end.
    v.nIndex = Wrap(v.nIndex, count);
    v.nTeamID = v.nIndex + kAreas[v.nArea].first - 1;
    // The fixed teams of this area end at id 68, and the unlocked ones continue it with ids from
    // elsewhere: index 9 gives 9 + 61 - 1 = 69, and 69 + 177 = 246.
    if (v.nArea == kUnlockArea && v.nTeamID > 68) v.nTeamID += kUnlockShift;
}

// Finds the area and index for a team id, the reverse of UpdateTeamValueByArea. It leaves nTeamID
// as it is, even when no area matches and the record falls back to area 0, index 0.
void CTeamSelectionMenu::UpdateTeamValueByTeam(TeamValue& v, int unlocked) {
    int found = -1;
    for (int a = 0; a < AREAS && found < 0; ++a) {
        const int lo = kAreas[a].first - 1,
                  hi = kAreas[a].first + kAreas[a].count + (a == AREAS - 1 ? unlocked : 0) - 2;
        if (v.nTeamID >= lo && v.nTeamID <= hi) found = a;
    }
    // The unlocked ids are tested before the loop's result because the widened range of the last
    // area can cover them as well. Id 246 becomes index 246 - 237 = 9, the first place after the
    // nine fixed teams.
    if (v.nTeamID >= kFirstUnlocked && v.nTeamID <= kLastUnlocked) {
        v.nArea = kUnlockArea;
        v.nIndex = v.nTeamID - 237;
    } else if (found >= 0) {
        v.nArea = found;
        v.nIndex = v.nTeamID + 1 - kAreas[found].first;
    } else {
        v.nArea = 0;
        v.nIndex = 0;
    }
}

void CTeamSelectionMenu::UpdateTeamValueByArea(TeamValue& v) { UpdateTeamValueByArea(v, F::UnlockedTeams()); }
void CTeamSelectionMenu::UpdateTeamValueByTeam(TeamValue& v) { UpdateTeamValueByTeam(v, F::UnlockedTeams()); }

int CTeamSelectionMenu::GetCurTeamIndex() { return GetCurTeamValue().nTeamID; }

// Changes only the index of the working record; InitTeamInformation must follow for the team id
// and the pictures to agree with it. Areas beyond the default table open on index 0.
void CTeamSelectionMenu::UpdateCurrentTeamSelection(int area) {
    TeamValue& w = GetCurTeamValue();
    if (m_nPage == 1 && area == -1)
        w.nIndex = 0;
    else
        w.nIndex = w.nArea >= 0 && w.nArea < PAGE0_AREAS ? kDefaultIndex[w.nArea] : 0;
}

void CTeamSelectionMenu::OctagonValues(const TeamValue& v, int* values) {
    // The octagon's axes, upper left round to the left: ratings 7, 2, 6, 5, 4, 3, 8 and 4 again.
    static const int kRating[8] = {7, 2, 6, 5, 4, 3, 8, 4};
    for (int i = 0; i < 8; ++i) values[i] = v.team.m_nRatings[kRating[i] - 1];
}

// Must run after a change of area, index or step, since everything shown about the team derives
// from them. The id comes first, then the team's data, then the octagon, which is built from the
// ratings just loaded.
void CTeamSelectionMenu::InitTeamInformation() {
    TeamValue& w = GetCurTeamValue();
    UpdateTeamValueByArea(w);
    // With no team to load, the earlier team data, octagon and shirts stay as they were.
    if (w.nTeamID < 0) return;
    CTeam::LoadTeamInfo(w.nTeamID, &w.team);
    int values[8];
    OctagonValues(w, values);
    w.octagon.Init(values);
    if (ASprite* title = m_pFactory->GetMenuSprite(F::SPRITE_FLAG_SHADOW, 1)) {
        // The title's frame depends on both the step and the language; a language index outside 0
        // to 6 uses the first column.
        const int language = m_pGame ? m_pGame->GetLanguageIndex() : 0;
        title->SetCurrentAnimation(1, m_nStep != STEP_HOME ? 1 : 0, true);
        title->SetCurrentAnimation(
            2, kTitleFrameAnim[m_nStep != STEP_HOME][language >= 0 && language < 7 ? language : 0], true);
    }
    BuildStripTexture();
}

// ---- entry and exit ----

void CTeamSelectionMenu::OnEnter() {
    // OnExit frees the mesh, so it is loaded at every entry; the delete covers an entry without an
    // exit before it.
    delete m_pStripMesh;
    m_pStripMesh = new CM3DXMesh();
    m_pStripMesh->Load("Strip.mesh", m_pDevice, static_cast<CM3DTexture2*>(nullptr));
    SetupBackground();
    m_nRowOffset = m_nColumnOffset = 0;
    m_bDragging = m_bFling = 0;
    m_nPendingStep = 0;
    BuildStripTexture();
    // Back from the feed the step and both choices are kept. The mesh and shirts are rebuilt above
    // because OnExit released them.
    if (m_pFactory->m_nPrevMenu == F::MENU_RSS_FEED) return;
    for (TeamValue& v : m_pFactory->m_TeamValues) v = TeamValue();
    m_nPage = 0;
    m_nStep = STEP_AWAY;
    InitTeamInformation();
    // The second pass settles what is shown: it opens on the area's default team, and in the home
    // step BuildStripTexture drops both earlier shirts and fills slot 0 alone.
    m_nStep = STEP_HOME;
    UpdateCurrentTeamSelection(-1);
    InitTeamInformation();
    m_nTitleZoom = TITLE_ZOOM;
    m_pFactory->SetCurrentAnimation(F::SPRITE_COMMON, 0, 15, false);
    m_pFactory->SetCurrentAnimation(F::SPRITE_INTERFACE, 0, 1, true);
    m_pFactory->m_nScrollPos[0] = m_pFactory->m_nScrollPos[1] = 0;
    m_bSkipMoveSound = 0;
}

void CTeamSelectionMenu::OnExit() {
    for (CM3DTexture2*& t : m_pStripTexture) {
        delete t;
        t = nullptr;
    }
    delete m_pStripMesh;
    m_pStripMesh = nullptr;
}

// ---- moves ----

void CTeamSelectionMenu::Move(int steps) {
    // Steps through the teams of the current area and wraps at its ends, unlocked teams included.
    // The name scrolling restarts because another name is about to be shown.
    TeamValue& w = GetCurTeamValue();
    w.nIndex = Wrap(w.nIndex + steps, AreaCount(w.nArea, F::UnlockedTeams()));
    m_pFactory->m_nScrollPos[0] = m_pFactory->m_nScrollPos[1] = 0;
    // The flag silences a single move and is used up by it; GoNext sets it for the step it makes
    // itself.
    if (m_bSkipMoveSound)
        m_bSkipMoveSound = 0;
    else
        PlaySfx(783);
    InitTeamInformation();
}

void CTeamSelectionMenu::MoveArea(int steps) {
    TeamValue& w = GetCurTeamValue();
    // The wrap stays inside the page: the area is made relative to the page's first, wrapped over
    // the page's count and shifted back. One step back from area 0 lands on the last area of page
    // 0, not on page 1.
    const int first = m_nPage == 0 ? 0 : PAGE0_AREAS, n = m_nPage == 0 ? PAGE0_AREAS : AREAS - PAGE0_AREAS;
    w.nArea = first + Wrap(w.nArea - first + steps, n);
    UpdateCurrentTeamSelection(w.nArea);
    m_pFactory->m_nScrollPos[0] = m_pFactory->m_nScrollPos[1] = 0;
    PlaySfx(783);
    InitTeamInformation();
}

// Up and left mean one further, down and right one back; the touch code relies on these signs when
// it turns a drag into a move.
void CTeamSelectionMenu::OnItemMoveUp() { Move(1); }
void CTeamSelectionMenu::OnItemMoveDown() { Move(-1); }
void CTeamSelectionMenu::OnItemMoveLeft() { MoveArea(1); }
void CTeamSelectionMenu::OnItemMoveRight() { MoveArea(-1); }

void CTeamSelectionMenu::OnItemPageDown() {
    PlaySfx(783);
    // Restarts the title band, and DrawItems holds the page labels back until it has finished.
    m_pFactory->SetCurrentAnimation(F::SPRITE_COMMON, 0, 15, false);
    m_nPage = 1 - m_nPage;
    GetCurTeamValue().nArea = m_nPage == 0 ? 0 : PAGE0_AREAS;
    UpdateCurrentTeamSelection(-1);
    m_pFactory->m_nScrollPos[0] = m_pFactory->m_nScrollPos[1] = 0;
    InitTeamInformation();
}

void CTeamSelectionMenu::OnItemPageUp() {
    // With two pages, up and down both lead to the other page. This one opens on index 0 and makes
    // no sound, where OnItemPageDown opens on the area's default team.
    m_nPage = 1 - m_nPage;
    TeamValue& w = GetCurTeamValue();
    w.nArea = m_nPage == 0 ? 0 : PAGE0_AREAS;
    w.nIndex = 0;
    m_pFactory->m_nScrollPos[0] = m_pFactory->m_nScrollPos[1] = 0;
    InitTeamInformation();
}

// ---- next and back ----

void CTeamSelectionMenu::GoNext() {
    if (m_nStep == STEP_HOME) {
        // The home choice is saved before the step changes, because in the away step
        // BuildStripTexture takes the home shirt from this record.
        GetMyTeamValue() = GetCurTeamValue();
        m_nStep = STEP_AWAY;
        m_bSkipMoveSound = 1;
        InitTeamInformation();
        // The away choice opens on the team after the home team: from index 12 it moves to 13.
        // This also reloads the team, and the flag set above keeps it silent.
        OnItemMoveUp();
        m_nTitleZoom = TITLE_ZOOM;
        m_nPressed = PRESSED_NONE;
        return;
    }
    // After STEP_DONE a further press does nothing, so the set-up is written once.
    if (m_nStep != STEP_AWAY) return;
    GetOtherTeamValue() = GetCurTeamValue();
    m_nStep = STEP_DONE;
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    CDevice* device = ai ? ai->GetDevice() : nullptr;
    CTeamManager* tm = ai ? ai->GetTeamManager() : nullptr;
    const TeamValue& mine = GetMyTeamValue();
    const TeamValue& other = GetOtherTeamValue();
    // The record's flag byte is the team id + 1.
    m_pFactory->m_nTeam[0] = mine.team.m_nFlagIndex;
    m_pFactory->m_nTeam[1] = other.team.m_nFlagIndex;
    // Squad orders from an earlier match must not carry over to new teams, so the factory, the
    // match set-up and the team manager all go back to place i holding member i.
    for (int i = 0; i < F::SQUAD_ORDER; ++i) m_pFactory->m_nOrder[i] = i;
    if (device) {
        _NewMatchInfo& m = device->m_NewMatchInfo;
        // The factory keeps the flag byte itself while the set-up takes the id: byte 13 is stored
        // here as team 12.
        m.nTeamID[0] = static_cast<uint16_t>(mine.team.m_nFlagIndex - 1);
        m.nTeamID[1] = static_cast<uint16_t>(other.team.m_nFlagIndex - 1);
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i < F::SQUAD_ORDER; ++i) m.Squad[side][i].nMember = static_cast<uint8_t>(i);
    }
    if (tm)
        for (CTeam& team : tm->m_Team)
            for (int i = 0; i < F::SQUAD_ORDER; ++i)
                team.m_Squad[i] = {0, static_cast<uint8_t>(i), static_cast<uint8_t>(i)};
    // A shoot-out skips the stadium and the formations. The game's flags, the squads and the first
    // input's team are set before the state change that starts the match.
    if (m_pFactory->m_nPurpose == F::PURPOSE_PENALTY_GAME) {
        m_pGame->m_bShootOutOnly = 1;
        m_pGame->m_nTrainingLesson = 0;
        if (tm)
            for (CTeam& team : tm->m_Team)
                for (int i = 0; i < F::SQUAD_ORDER; ++i) team.m_Squad[i].nCommitted = static_cast<uint8_t>(i);
        if (device) device->SetWatchMatch(false);
        if (ai && ai->m_pInputManager) ai->m_pInputManager->GetInput(0)->m_nTeam = 0;
        m_pGame->SetGameState(CGameState::GS_MATCH);
        return;
    }
    if (tm) {
        // Both sides' formations go to the team manager and, below, to the match set-up, so the
        // two hold the same choice.
        tm->m_Team[0].LoadFormationInfo(mine.team.m_nFormation);
        tm->m_Team[1].LoadFormationInfo(other.team.m_nFormation);
    }
    if (device) {
        device->m_NewMatchInfo.nFormation[0] = mine.team.m_nFormation;
        device->m_NewMatchInfo.nFormation[1] = other.team.m_nFormation;
    }
    m_pFactory->ChangeMenu(F::MENU_SELECT_STADIUM, 0, 0);
}

void CTeamSelectionMenu::GoBack() {
    m_nTitleZoom = TITLE_ZOOM;
    if (m_nStep == STEP_AWAY) {
        // The first back returns to the home choice and drops the away candidate; a second one
        // leaves the menu.
        GetCurTeamValue() = GetMyTeamValue();
        m_nStep = STEP_HOME;
        m_bSkipMoveSound = 0;
        // The user may have changed page while choosing the away team, so the page is worked out
        // again from the restored area.
        m_nPage = GetCurTeamValue().nArea >= PAGE0_AREAS ? 1 : 0;
        InitTeamInformation();
        m_nPressed = PRESSED_NONE;
        return;
    }
    m_pFactory->ChangeMenu(m_pFactory->m_nPurpose == F::PURPOSE_PENALTY_GAME ? F::MENU_GAME_MODE : F::MENU_NEW_MAIN, 0,
                           0);
}

// ---- touch ----

void CTeamSelectionMenu::Update() {
    CMenu::Update();
    if (!TakesMoves()) return;
    // The drag is handled before the fling, so a new press stops a running fling in the same
    // frame.
    UpdateTouchTeamPage();
    UpdateTouchFlying();
}

void CTeamSelectionMenu::UpdateTouchTeamPage() {
    CTouchpad* tp = m_pGame ? m_pGame->GetTouchpad() : nullptr;
    if (!tp || m_nClickCount >= 0) return;
    const int x = tp->m_nX, y = tp->m_nY;
    if (tp->IsClicked()) {
        // A press ends a fling and forgets a half-made step, then chooses the carousel by place:
        // the areas left of x = 100, the teams right of it in the top band. Elsewhere it starts no
        // drag.
        m_nDragStartX = x;
        m_nDragStartY = y;
        m_nDragFrames = 0;
        m_bFling = 0;
        m_nPendingStep = 0;
        const bool column = x >= 0 && x < kColumnX1 && y >= kRowY0 && y < kColumnY1;
        const bool row = x >= kColumnX1 && y >= kRowY0 && y < kRowY1;
        m_bDragging = column || row;
        m_bDragOnRow = row;
        return;
    }
    if (tp->m_bDown && m_bDragging) {
        m_nDragFrames++;
        if (m_bDragOnRow) {
            int d = x - m_nDragStartX;
            // Near the sides the drag gains a pixel or so by whole-number division: x = 460 adds
            // 1, x = 160 takes 1 away.
            if (x < 270 || x > 310) d += (x - 310) / 150;
            // A step is taken once the drag passes 10 px, and undone when it comes back inside.
            if (m_nPendingStep == 0 && d > 10) {
                Move(-1);
                m_nPendingStep = -1;
            } else if (m_nPendingStep == 0 && d < -10) {
                Move(1);
                m_nPendingStep = 1;
            } else if (m_nPendingStep != 0 && d >= -10 && d <= 10) {
                Move(-m_nPendingStep);
                m_nPendingStep = 0;
            }
            // A drag held past 82 px starts over from 9 px, just inside the threshold, so going on
            // takes another step. With the start at 200 and x = 283, d is 83, the start becomes
            // 274 and d 9; at x = 285 it is 11 and the next team comes.
            if (m_nPendingStep == -1 && d > 82) {
                m_nDragStartX = x - 9;
                d = 9;
                m_nPendingStep = 0;
            } else if (m_nPendingStep == 1 && d < -82) {
                m_nDragStartX = x + 9;
                d = -9;
                m_nPendingStep = 0;
            }
            // Once a step is taken the centre team has already changed, so the row is shifted by
            // one spacing the other way. The flags then stay under the finger: at d = 11 the new
            // centre team is drawn at 11 - ROW_STEP and slides in from the left.
            m_nRowOffset = m_nPendingStep == -1 ? d - ROW_STEP : m_nPendingStep == 1 ? d + ROW_STEP : d;
            m_nLastDelta = x - tp->m_nPrevX;
        } else {
            m_nColumnOffset = y - m_nDragStartY;
            // Past 22 px the area changes and the start is moved so that the offset carries on
            // from the other side. With the start at 200 and y = 177 the offset is -23; the start
            // becomes 155 and the offset 22.
            if (m_nColumnOffset < -22) {
                OnItemMoveLeft();
                m_nDragStartY = y - 22;
                m_nColumnOffset = 22;
            } else if (m_nColumnOffset > 22) {
                OnItemMoveRight();
                m_nDragStartY = y + 22;
                m_nColumnOffset = -22;
            }
        }
        return;
    }
    if (tp->IsUp() && m_bDragging) {
        m_bDragging = 0;
        // The distance counts from the start as moved by steps taken during the drag, not from the
        // first touch. A fling needs under 10 frames and over 149 px on the row or 79 on the
        // column; otherwise the carousel drops back into place at once.
        const int along = m_bDragOnRow ? x - m_nDragStartX : y - m_nDragStartY;
        const int reach = m_bDragOnRow ? 149 : 79;
        if (m_nDragFrames < 10 && std::abs(along) > reach) {
            m_bFling = 1;
            m_bFlingOnRow = m_bDragOnRow;
            m_nFlingDir = along > 0 ? 1 : -1;
            m_nFlingSteps = FLING_STEPS;
        } else {
            m_nRowOffset = m_nColumnOffset = 0;
        }
        m_nPendingStep = 0;
    }
}

void CTeamSelectionMenu::UpdateTouchFlying() {
    if (!m_bFling) return;
    const bool row = m_bFlingOnRow != 0;
    // A reference to the offset of the flung carousel, so one piece of code moves either.
    int& offset = row ? m_nRowOffset : m_nColumnOffset;
    const int spacing = row ? ROW_STEP : COLUMN_STEP, pass = row ? 71 : 49;
    if (m_nFlingSteps == 0) {
        // With the steps used up the carousel settles: a pixel a frame back to its place.
        if (offset > 0)
            --offset;
        else if (offset < 0)
            ++offset;
        if (offset == 0) m_bFling = 0;
        return;
    }
    // The last step runs at about half speed, so the carousel slows before it settles.
    const int speed = m_nFlingSteps > 1 ? (row ? 9 : 10) : (row ? 4 : 5);
    offset += speed * m_nFlingDir;
    if (offset > pass || offset < -pass) {
        m_nFlingSteps--;
        // A right-hand fling brings the team (or area) before the current one.
        if (row)
            Move(m_nFlingDir > 0 ? -1 : 1);
        else if (m_nFlingDir > 0)
            OnItemMoveRight();
        else
            OnItemMoveLeft();
        // The remainder keeps its sign and the pixels beyond a full spacing, so the picture runs
        // on without a jump.
        offset %= spacing;
    }
}

// ---- strip ----

void CTeamSelectionMenu::BuildStripTexture() {
    if (!m_pFactory) return;
    // Both slots are cleared because their meaning changes with the step: slot 0 is the candidate
    // in the home step but the home team in the away step, where the candidate takes slot 1.
    for (CM3DTexture2*& t : m_pStripTexture) {
        delete t;
        t = nullptr;
    }
    const TeamValue& w = GetCurTeamValue();
    if (m_nStep == STEP_HOME) {
        if (w.nTeamID >= 0) m_pStripTexture[0] = StripPreview::BuildTexture(w.nTeamID, 'A', "Strip0");
    } else {
        m_pStripTexture[0] = StripPreview::BuildTexture(GetMyTeamValue().nTeamID, 'A', "Strip0");
        if (w.nTeamID >= 0) m_pStripTexture[1] = StripPreview::BuildTexture(w.nTeamID, 'A', "Strip1");
    }
}

void CTeamSelectionMenu::RenderStrip(CGraphics*, CM3DTexture2* texture, int position) {
    // Place 0 is the large one at scale 11 and place 1 the small one at 5.5, in 16.16 fixed point.
    // The angle stays 0, so these shirts stand still.
    const int* p = kStripPlace[position ? 1 : 0];
    StripPreview::Render(m_pStripMesh, texture, p[0], p[1], p[2], p[3], 0);
}

void CTeamSelectionMenu::Draw3D() {
    if (!m_pGame || !m_pStripMesh) return;
    glClear(GL_DEPTH_BUFFER_BIT);
    GlRenderer* r = m_pGame->GetGLRender();
    r->PerspectiveCorrection(true);
    r->BeginRender();
    if (m_nStep == STEP_HOME) {
        RenderStrip(nullptr, m_pStripTexture[0], 0);
    } else {
        // The home shirt moves to the small place and leaves the large one to the away candidate,
        // so slot and place numbers are crossed here.
        RenderStrip(nullptr, m_pStripTexture[0], 1);
        RenderStrip(nullptr, m_pStripTexture[1], 0);
    }
    r->EndRender();
}

// ---- drawing ----

void CTeamSelectionMenu::DrawTeamFlag(CGraphics* g, int team, int x, int y, float scale) {
    // The flag grows about the point 23 px right of x, which is the slot's own x because
    // DrawTeamPage passes x - 23.
    if (scale != 1.0f) g->BeginScale(scale, scale, x + 23, y + 16);
    m_pFactory->DrawFlag(g, team, x, y);
    if (scale != 1.0f) g->EndScale();
}

void CTeamSelectionMenu::DrawTeamPage(CGraphics* g) {
    const TeamValue& w = GetCurTeamValue();
    const int u = F::UnlockedTeams(), count = AreaCount(w.nArea, u);
    if (count <= 0) return;
    for (int i = 0; i < 7; ++i) {
        // Seven flags are laid out with the current team in slot 3, at x = 289 when the row rests.
        // Slot 0 is left out while the row is shifted left, where it would run further into the
        // area column.
        if (i == 0 && m_nRowOffset < 0) continue;
        const int x = m_nRowOffset + 72 * i + 73;
        // A copy is stepped to the neighbouring team, so the working record keeps its own index
        // and id.
        TeamValue v = w;
        v.nIndex = Wrap(w.nIndex - 3 + i, count);
        UpdateTeamValueByArea(v, u);
        // Flags shrink with their distance from x = 290: at rest slot 3 gets about 1.5, slot 2 at
        // x = 217 about 1.33 and slot 0 at x = 73 about 0.98.
        float scale = 1.0f + (210.0f - static_cast<float>(std::abs(x - 290))) / 420.0f;
        if (scale < 0.3f) scale = 0.3f;
        if (i == 3 && m_pFlagShadow && !m_pFlagShadow->IsNull())
            g->DrawRegion(m_pFlagShadow, 0, 0, m_pFlagShadow->GetWidth(), m_pFlagShadow->GetHeight(), TRANS_NONE,
                          x - 17, 75 - 10, 0);
        DrawTeamFlag(g, v.nTeamID, x - 23, 75, scale);
    }
    const int def = w.nArea < PAGE0_AREAS ? kDefaultIndex[w.nArea] : 0;
    char counter[24];
    // Counting starts at the area's default team and wraps: in area 0, with 32 teams, index 12
    // shows 1/32 and index 11 shows 32/32.
    std::snprintf(counter, sizeof counter, "%d/%d", Wrap(w.nIndex - def, count) + 1, count);
    Text(g, 1, 0, 0xFFFFFFFFu, counter, 450, 50, ANCHOR_HCENTER | ANCHOR_VCENTER);
}

void CTeamSelectionMenu::DrawTeamPageTitle(CGraphics* g) {
    const TeamValue& w = GetCurTeamValue();
    const int first = m_nPage == 0 ? 0 : PAGE0_AREAS, n = m_nPage == 0 ? PAGE0_AREAS : AREAS - PAGE0_AREAS;
    // Drawn from the far end forwards, so the nearer and larger flags lie on top. Row 1 is the
    // current area and row 0 the one before it.
    for (int i = 6; i >= 0; --i) {
        const int area = first + Wrap(w.nArea - first + i - 1, n);
        // At rest row 1 has scale 1.0, row 2 0.9 and row 6 0.5; the column's offset shifts this a
        // little so that sizes change smoothly during a drag.
        float scale = 1.1f - 0.1f * i - static_cast<float>(m_nColumnOffset) / 500.0f;
        if (scale > 1.0f) scale = 1.0f;
        if (scale < 0.3f) continue;
        // The fade reaches 0 one row past the page's areas. For n = 5 the unit is 255 / 6 = 42, so
        // row 1 gets 210, and row 6 gets 0 and is skipped.
        const int alpha = 255 / (n + 1) * (n - i + 1);
        if (alpha <= 0) continue;
        const int y = 58 * i + m_nColumnOffset - 10;
        const int def = area < PAGE0_AREAS ? kDefaultIndex[area] : 0;
        CKeepColor keep(g);
        g->m_nColor = static_cast<unsigned>(alpha > 255 ? 255 : alpha) << 24 | 0xFFFFFFu;
        if (scale != 1.0f) g->BeginScale(scale, scale, 43, y + 16);
        m_pFactory->DrawFlag(g, area, def, 20, y, g->m_nColor);
        if (scale != 1.0f) g->EndScale();
    }
    if (ASprite* marker = m_pFactory->GetMenuSprite(F::SPRITE_FLAG_SHADOW, 1))
        marker->PaintAndUpdateCurrentAnimation(g, 1, 50, m_nColumnOffset + 78, 0, 0, 0);
    // The area names are consecutive texts, so the area number is the offset from the first.
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, 1045 + w.nArea, 55, 45, ANCHOR_LEFT | ANCHOR_VCENTER);
    char counter[16];
    std::snprintf(counter, sizeof counter, "%d/%d", w.nArea - first + 1, n);
    Text(g, 1, 0, 0xFFFFFFFFu, counter, 30, 230, ANCHOR_HCENTER | ANCHOR_VCENTER);
}

void CTeamSelectionMenu::DrawTeamInfo(CGraphics* g, const TeamValue& v, int x, int y, bool half) {
    if (v.nTeamID < 0) return;
    const char* name = CDataBase::GetTeamName(static_cast<uint8_t>(v.nTeamID));
    const int stars = CDataBase::GetTeamStarRange(static_cast<uint16_t>(v.nTeamID));
    if (half) {
        // The home team's half-size panel: flag, name, stars, style and region in a smaller hand.
        g->BeginScale(0.5f, 0.5f, x, y);
    }
    m_pFactory->DrawFlag(g, v.nTeamID, x, y);
    m_pFactory->DrawScrollingName(g, name, x - 3, y + 33, 109, 15, 1, 0xFFFFFFFFu, ANCHOR_LEFT, half, 0);
    // Five places are filled from the left: with 3 stars, three use frame 26 and two use frame 28.
    for (int i = 0; i < 5; ++i) Frame(g, F::SPRITE_INTERFACE, i < stars ? 26 : 28, x + 12 * i, y + 55);
    Text(g, 0, CFont::COLOR_KEEP, 0xFFFFFFFFu, CMenu::GetPassStyle(static_cast<unsigned short>(v.nTeamID)), x + 70,
         y + 52, ANCHOR_LEFT | ANCHOR_VCENTER);
    Text(g, 0, CFont::COLOR_KEEP, 0xFFFFFFFFu, CMenu::GetPlayingRegion(static_cast<unsigned short>(v.nTeamID)), x + 70,
         y + 63, ANCHOR_LEFT | ANCHOR_VCENTER);
    if (half) g->EndScale();
}

void CTeamSelectionMenu::DrawItems(CGraphics* g) {
    const TeamValue& w = GetCurTeamValue();
    DrawTeamPage(g);
    DrawTeamPageTitle(g);
    DrawTeamInfo(g, w, 210, 120, false);
    if (m_nStep == STEP_HOME) {
        w.octagon.Paint(g, nullptr, 242, 242, 0xC0FF7200u);
    } else {
        // The home octagon is painted first at the same place, so the candidate's lies over it and
        // the two can be compared.
        GetMyTeamValue().octagon.Paint(g, nullptr, 242, 242, 0xC0FF7200u);
        w.octagon.Paint(g, nullptr, 242, 242, 0xFFFFFF00u);
        DrawTeamInfo(g, GetMyTeamValue(), 105, 140, true);
    }
    // The step's title zooms in from six times its size.
    const int language = m_pGame ? m_pGame->GetLanguageIndex() : 0;
    if (ASprite* common = Sprite(F::SPRITE_COMMON)) {
        // Each language has two frames, home then away: language 2 in the away step gives 145 + 4
        // + 1 = 150. An index outside 0 to 5 uses language 0.
        const int frame = 145 + 2 * (language >= 0 && language < 6 ? language : 0) + (m_nStep != STEP_HOME);
        const int tx = m_nStep == STEP_HOME ? 110 : 390, ty = 150;
        const float zoom = 1.0f + static_cast<float>(m_nTitleZoom);
        if (m_nTitleZoom > 0) g->BeginScale(zoom, zoom, tx, ty);
        common->PaintFrame(g, frame, tx, ty, 0, 0, 0);
        if (m_nTitleZoom > 0) g->EndScale();
        // The zoom drops by one a drawn frame, and only after EndScale: both scale calls test the
        // same counter, and lowering it between them would leave the last BeginScale without its
        // end.
        if (m_nTitleZoom > 0) --m_nTitleZoom;
        // The title band sweeps in; the page labels and the title follow it.
        if (!common->IsAnimationDone(0)) {
            common->PaintAndUpdateCurrentAnimation(g, 0, 0, 0, 0, 0, 0);
        } else {
            CMenu::DrawTitle(g, 1465);
            // The current page's label takes the left place and the other page's the right, so
            // they swap when the page changes.
            Text(g, 1, CFont::COLOR_KEEP, 0xFF5C1F01u, 1520 + m_nPage, 290, 21, ANCHOR_HCENTER | ANCHOR_VCENTER);
            Text(g, 1, CFont::COLOR_KEEP, 0xFF8A6A40u, 1520 + (1 - m_nPage), 415, 21, ANCHOR_HCENTER | ANCHOR_VCENTER);
        }
    }
}
