/*
 * Lets the user pick a team by area and index for many tasks, with the factory's purpose choosing
 * the case on entry, on going on and on going back. The working value in the factory holds area,
 * index and team id; for some competitions a team matrix runs beside it and then decides the team.
 * A move changes the index or the area, then reloads the team's data, its octagon and its strip
 * texture, which the drawing methods show. Changes to competitions and squads go through a
 * replaceable store object.
 */
#include "game/menu_iphone/cup/CupTeamSelectionMenu.h"
#include <GLES/gl.h>
#include <cstdio>
#include <cstdlib>
#include "game/Game.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/BecomeLegend.h"
#include "game/ai/CupAndLeague/CLTypeTeamGroup.h"
#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/KVLeagueRuler.h"
#include "game/ai/CupAndLeague/MLTeamGroup.h"
#include "game/ai/CupAndLeague/TeamMatrix.h"
#include "game/ai/CupAndLeague/Tournament.h"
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
#include "system/StringInGame.h"

namespace {

using F = CMenuFactory;

// The purposes the picker serves.
enum {
    // These numbers are shared with other menus; the settings menu, for one, sets 7 and 8 before
    // opening the next screen, so a change must be made in both places.
    P_TRAINING = 6,
    P_CUP_ROAD = 7,
    P_MANUAL_GROUPS = 8,
    P_KVLEAGUE = 10,
    P_CLUB_OWN = 13,
    P_CLUB_OTHER = 14,
    P_LEGEND_NATION = 20,
    P_LEGEND_TRANSFER = 24,
    P_EDIT_SOURCE = 36,
    P_EDIT_TARGET = 37,
    P_EDIT_LINEUP = 38,
    P_EDIT_STRATEGY = 39,
    P_EDIT_RENAME_PLAYER = 40,
    P_EDIT_RENAME1 = 41,
    P_EDIT_RENAME2 = 42,
    P_EDIT_TRANSFERRED = 44,
    P_EDIT_SWAP = 45,
    P_EDIT_EMPTY = 46,
    P_EDIT_RENAMED1 = 48,
    P_EDIT_RENAMED2 = 49,
};
// Menus the dispatch opens that have no name in the factory.
enum {
    // The numbers must match the factory's menu ids; 17 and 84 also stand as constants in the
    // settings menu.
    M_MANUAL_GROUPS = 17,
    M_EDIT_PLAYERS = 69,
    M_EDIT_LINEUP = 70,
    M_EDIT_STRATEGY = 71,
    M_EDIT_RENAME = 73,
    M_EDIT_EMPTY_TEAM = 75,
    M_CLUB_RULES = 84,
    M_LEGEND_REGISTER = 87,
    M_LEGEND_STYLE = 89,
    M_LEGEND_TRANSFER_POPUP = 95,
    M_LEGEND_TRANSFER_RESULT = 96,
    M_CLUB_BUY = 100,
    M_EDITOR_TEAM = 110,
};
// A team gives a player away only with more than 16 in its squad, and takes one only with fewer
// than 26.
const int kFewPlayers = 16, kFullSquad = 26;
// Moves the ids of unlocked teams past those of the last area, which ends at 224 + 23 - 2 = 245,
// so id 69 becomes 246.
const int kUnlockShift = 177;
// The title sprite's frame by language.
const int kTitleFrame[7] = {2, 12, 8, 6, 12, 2, 2};
// The strip's place and size (16.16) beside the big flag.
const int kStripPlace[4] = {30146, -34734, -131072, 720896};

// Wrap(-1, 20) is (-1 + 20) % 20 = 19, so a step back from the first entry reaches the last; an
// empty area gives 0.
int Wrap(int v, int n) { return n > 0 ? ((v % n) + n) % n : 0; }

CTournament* Store() { return CTournament::GetTournament(); }
// Without a store the type is CL_NONE, so callers need no test of their own.
int CurType() { return Store() ? static_cast<int>(Store()->GetCurTourType()) : static_cast<int>(CL_NONE); }

}  // namespace

// ---- the store's calls ----

void CPickerStore::InitTournament(uint16_t team) {
    // The wrappers do nothing without a store; those with a result then return false or 0.
    if (Store()) Store()->InitTournament(team);
}
bool CPickerStore::SaveTournament() { return Store() && Store()->SaveTournament(); }
int CPickerStore::TransferPlayerByIndex(int from, int to, int slot) {
    return Store() ? Store()->TransferPlayerByIndex(from, to, slot) : 0;
}
bool CPickerStore::Save() { return Store() && Store()->Save(); }
void CPickerStore::RegistPlayerNation(uint8_t nation) {
    if (CBecomeLegend* career = CTournament::GetBecomeLegend()) career->RegistPlayerNation(nation);
}
int CPickerStore::DoTransfer(int team) {
    CBecomeLegend* career = CTournament::GetBecomeLegend();
    return career ? career->DoTransfer(team) : 0;
}
void CPickerStore::SetKVLeagueTeam(uint16_t team) {
    // The team changes only while the KV league is the entered type and its competition exists.
    if (CurType() == CL_KV_LEAGUE && CTournament::GetCurTournament()) CTournament::GetKVLeague()->SetMyTeamId(team);
}
// One object serves every picker and is made on the first call; the menus hold a pointer to it and
// must not delete it.
CPickerStore& CPickerStore::Game() {
    static CPickerStore store;
    return store;
}

// ---- the area tables ----

// clang-format off
const CCupTeamSelectionMenu::FlagGroup CCupTeamSelectionMenu::kFlagIndexGroups[AREAS] = {
    {0, 1, 32},   {0, 33, 8},   {0, 41, 10},  {0, 51, 10},  {0, 61, 9},   {0, 70, 20},  {0, 90, 20},
    {0, 110, 20}, {0, 130, 20}, {0, 150, 18}, {0, 168, 16}, {0, 184, 20}, {0, 204, 20}, {0, 224, 23},
};
// The three tables differ from the plain one in area 4 alone, which holds 10, 11 or 12 teams
// instead of 9. A change to another area has to be made in all four tables.
const CCupTeamSelectionMenu::FlagGroup CCupTeamSelectionMenu::kFlagIndexGroupsUnlock[3][AREAS] = {
    {{0, 1, 32},   {0, 33, 8},   {0, 41, 10},  {0, 51, 10},  {0, 61, 10},  {0, 70, 20},  {0, 90, 20},
     {0, 110, 20}, {0, 130, 20}, {0, 150, 18}, {0, 168, 16}, {0, 184, 20}, {0, 204, 20}, {0, 224, 23}},
    {{0, 1, 32},   {0, 33, 8},   {0, 41, 10},  {0, 51, 10},  {0, 61, 11},  {0, 70, 20},  {0, 90, 20},
     {0, 110, 20}, {0, 130, 20}, {0, 150, 18}, {0, 168, 16}, {0, 184, 20}, {0, 204, 20}, {0, 224, 23}},
    {{0, 1, 32},   {0, 33, 8},   {0, 41, 10},  {0, 51, 10},  {0, 61, 12},  {0, 70, 20},  {0, 90, 20},
     {0, 110, 20}, {0, 130, 20}, {0, 150, 18}, {0, 168, 16}, {0, 184, 20}, {0, 204, 20}, {0, 224, 23}},
};
// clang-format on
const int CCupTeamSelectionMenu::kDefaultIndex[PAGE0_AREAS] = {12, 2, 6, 5, 1};

// A number of unlocked teams outside 1 to 3 uses the plain table.
const CCupTeamSelectionMenu::FlagGroup* CCupTeamSelectionMenu::Groups(int unlocked) {
    return unlocked >= 1 && unlocked <= 3 ? kFlagIndexGroupsUnlock[unlocked - 1] : kFlagIndexGroups;
}

// An area outside the table has no teams, and callers take 0 as a sign to stop.
int CCupTeamSelectionMenu::AreaCount(int area, int unlocked) {
    return area >= 0 && area < AREAS ? Groups(unlocked)[area].count : 0;
}

// Turns area and index into a team id and writes the wrapped index back. The table's first entries
// count from 1, hence the - 1: area 1 with index 2 gives 33 + 2 - 1 = 34. With two teams unlocked,
// area 4 and index 10 give 61 + 10 - 1 = 70, then 70 + 177 = 247.
void CCupTeamSelectionMenu::UpdateTeamValueByArea(TeamValue& v, int unlocked) {
    const int count = AreaCount(v.nArea, unlocked);
    // The id -1 marks a value without a team; InitTeamInformation returns on it and keeps the data
    // loaded before.
    if (count <= 0) {
        v.nTeamID = -1;
        return;
    }
    v.nIndex = Wrap(v.nIndex, count);
    v.nTeamID = Groups(unlocked)[v.nArea].first + v.nIndex - 1;
    // Area 5 starts at id 69, so without the shift an unlocked team would share its id with a team
    // of that area.
    if (v.nArea == UNLOCK_AREA && v.nTeamID > 68) v.nTeamID += kUnlockShift;
}

void CCupTeamSelectionMenu::UpdateTeamValueByArea(TeamValue& v) { UpdateTeamValueByArea(v, F::UnlockedTeams()); }

// ---- life ----

CCupTeamSelectionMenu::CCupTeamSelectionMenu(CMenuFactory* factory) : CMenu(factory), m_pStore(&CPickerStore::Game()) {}

// The store is left alone because the menu does not own it.
CCupTeamSelectionMenu::~CCupTeamSelectionMenu() {
    delete m_pFlagShadow;
    delete m_pStripMesh;
    delete m_pStripTexture;
    delete m_pMatrix;
}

int CCupTeamSelectionMenu::Load() {
    // The shadow is loaded once and kept over later visits; OnExit does not free it.
    if (!m_pFlagShadow) {
        CMemoryStream s("FlagShadow.gtx");
        m_pFlagShadow = new CGLImage(s, false);
    }
    return 1;
}

// The reference leads into the factory, so a change made through it outlives this screen and is
// seen by whatever reads the working value next.
TeamValue& CCupTeamSelectionMenu::GetCurTeamValue() { return m_pFactory->m_TeamValues[F::TEAM_WORKING]; }

// In the order of the competition choice, types 2 to 13 are the last four cups and all but the
// last league.
bool CCupTeamSelectionMenu::IsSingleArea() {
    const int type = CurType();
    return type >= 2 && type <= 13;
}

// The second page has the areas left after the first five. The world cup and the mixed league do
// without the last area of the first page, the one that holds the unlocked teams.
int CCupTeamSelectionMenu::PageAreas() const {
    if (m_nPage != 0) return AREAS - PAGE0_AREAS;
    const int type = CurType();
    return type == CL_WORLD_CUP || type == CL_LEAGUE_MIXED ? PAGE0_AREAS - 1 : PAGE0_AREAS;
}

void CCupTeamSelectionMenu::OnEnter() {
    // The mesh is made anew on each entry, since OnExit frees it; deleting first keeps a second
    // entry without an exit from leaking.
    delete m_pStripMesh;
    m_pStripMesh = new CM3DXMesh();
    m_pStripMesh->Load("Strip.mesh", m_pDevice, static_cast<CM3DTexture2*>(nullptr));
    SetupBackground();
    m_Touch.Reset();
    // Stands before the early return below, because OnExit deleted the texture and the coming back
    // needs it again.
    BuildStripTexture();
    if (m_pFactory->m_nPrevMenu == F::MENU_RSS_FEED) return;
    // Both locks start open, and the cases below call Lock after they have chosen the page.
    m_bNationalLock = m_bClubLock = false;
    m_nCurItem = 0;
    m_pFactory->m_nScrollPos[0] = m_pFactory->m_nScrollPos[1] = 0;
    m_bOwnTeamMessage = false;
    // An old refusal must go, or HintText would show it in place of the prompt.
    m_nRefusal = 0;
    m_nTouchPage = 0;
    m_bShowNext = m_bShowBack = 1;
    m_pFactory->m_nEditMode = 1;
    // The old matrix is dropped before the purpose is looked at: ChosenTeam prefers a matrix
    // whenever there is one, and most purposes make none.
    delete m_pMatrix;
    m_pMatrix = nullptr;
    TeamValue& w = GetCurTeamValue();
    const int purpose = m_pFactory->m_nPurpose, type = CurType();
    const CL_TYPE t = static_cast<CL_TYPE>(type);
    if (purpose == P_TRAINING) {
        m_nPage = 0;
        w.nArea = 0;
        w.nIndex = 0;
    } else {
        w.nArea = GetCLTypeTeamPageStart(t);
        switch (purpose) {
            case P_CUP_ROAD:
                // The club competitions, namely the champions cup, types 6 to 13 and the master
                // league, open on the second page; the rest open on the first.
                m_nPage = type == CL_CHAMPIONS_CUP || (type >= 6 && type <= 13) || type == CL_MASTER_LEAGUE ? 1 : 0;
                Lock();
                if (type == CL_CHAMPIONS_CUP) m_pMatrix = new CTeamMatrix(CL_CHAMPIONS_CUP);
                break;
            case P_KVLEAGUE: {
                m_nPage = 1;
                Lock();
                m_bShowNext = m_bShowBack = 1;
                CTournament* store = Store();
                // The league is entered only when no competition is running, so coming from its
                // hub keeps the one in memory. A saved league is loaded, otherwise a new one is
                // made.
                if (store && !CTournament::GetCurTournament()) {
                    store->EnterTournament(CL_KV_LEAGUE);
                    if (store->HasSaved())
                        store->LoadTournament();
                    else
                        store->NewTournament();
                }
                // GoNext uses this to tell a change of team in a saved league from the start of a
                // new one.
                m_bHasSaved = store && store->HasSaved(CL_KV_LEAGUE);
                if (IMatchRuler* r = CTournament::GetCurTournament()) r->SetAutoSave(true);
                w.nArea = GetCLTypeTeamPageStart(CL_KV_LEAGUE);
                break;
            }
            case P_CLUB_OWN:
                m_nPage = 1;
                Lock();
                // With this matrix the team comes from its current cell, not from the area tables.
                m_pMatrix = new CTeamMatrix(CL_MASTER_LEAGUE);
                w.nIndex = 0;
                break;
            case P_CLUB_OTHER: {
                m_nPage = 1;
                Lock();
                w.nArea = GetCLTypeTeamPageStart(CL_MASTER_LEAGUE);
                CMLTeamGroup groups;
                IMatchRuler* r = CTournament::GetCurTournament();
                const int first = groups.GetFlagIndex(static_cast<TEAMGROUP_INDEX>(w.nArea), 0);
                w.nIndex = r && first == r->GetMyTeamId() ? 1 : 0;
                break;
            }
            case P_LEGEND_NATION:
                m_nPage = 0;
                Lock();
                w.nArea = 0;
                break;
            case P_LEGEND_TRANSFER:
            case P_EDIT_SOURCE:
            case P_EDIT_TARGET:
            case P_EDIT_RENAME1:
            case P_EDIT_RENAME2:
                // These purposes are held on the second page and start in the area the champions
                // cup starts in.
                m_nPage = 1;
                Lock();
                w.nArea = GetCLTypeTeamPageStart(CL_CHAMPIONS_CUP);
                w.nIndex = 0;
                break;
            case P_EDIT_LINEUP:
            case P_EDIT_STRATEGY:
            case P_EDIT_RENAME_PLAYER:
                m_nPage = 0;
                w.nArea = 0;
                break;
            case P_EDIT_RENAMED1:
            case P_EDIT_RENAMED2: {
                // After a rename the team chosen earlier is shown again, with no way back. The
                // case returns early because UpdateCurrentTeamSelection below would replace the
                // remembered index with the area's default.
                m_bShowBack = 0;
                const bool first = purpose == P_EDIT_RENAMED1;
                w.nArea = first ? m_pFactory->m_nRename1Area : m_pFactory->m_nRename2Area;
                w.nTeamID = first ? m_pFactory->m_nRename1Team : m_pFactory->m_nRename2Team;
                w.nIndex = first ? m_pFactory->m_nRename1Index : m_pFactory->m_nRename2Index;
                InitTeamInformation();
                return;
            }
            default: break;
        }
    }
    // The title sprite's page and language frames.
    if (ASprite* title = m_pFactory->GetMenuSprite(F::SPRITE_FLAG_SHADOW, 1)) {
        // A language outside the seven entries uses the frame of language 0.
        const int language = m_pGame ? m_pGame->GetLanguageIndex() : 0;
        title->SetCurrentAnimation(1, 0, true);
        title->SetCurrentAnimation(2, kTitleFrame[language >= 0 && language < 7 ? language : 0], true);
    }
    // Later lines override earlier ones: nine or five rows by page, four for the world cup and the
    // mixed league, and one where a competition is held to one area.
    m_nAreaRows = m_nPage == 1 ? 9 : 5;
    if (type == CL_WORLD_CUP || type == CL_LEAGUE_MIXED) m_nAreaRows = 4;
    if (IsSingleArea()) m_nAreaRows = 1;
    m_nFirstArea = PageFirstArea();
    // The area's default index is set first, then InitTeamInformation turns it into a team. Area 0
    // starts at index 12, which gives id 1 + 12 - 1 = 12.
    UpdateCurrentTeamSelection(w.nArea);
    InitTeamInformation();
    // DrawItems shows the two page names once this animation is done.
    m_pFactory->SetCurrentAnimation(F::SPRITE_COMMON, 0, 15, false);
}

void CCupTeamSelectionMenu::OnExit() {
    // The pointers are set to null because the destructor, BuildStripTexture and the next entry
    // delete them again. The working value stays in the factory.
    delete m_pStripTexture;
    m_pStripTexture = nullptr;
    delete m_pStripMesh;
    m_pStripMesh = nullptr;
    delete m_pMatrix;
    m_pMatrix = nullptr;
}

// ---- the working team ----

void CCupTeamSelectionMenu::UpdateCurrentTeamSelection(int area) {
    // Gives the areas of the first page their own starting team and starts the others at 0. The
    // parameter is compared with -1 and nothing else; the area itself is read from the working
    // value.
    TeamValue& w = GetCurTeamValue();
    if (m_nPage == 1 && area == -1)
        w.nIndex = 0;
    else
        w.nIndex = w.nArea >= 0 && w.nArea < PAGE0_AREAS ? kDefaultIndex[w.nArea] : 0;
}

// While a matrix exists its cell decides, and the working value's id may name a different team.
// Code that acts on the choice should therefore ask here and not read nTeamID.
int CCupTeamSelectionMenu::ChosenTeam() {
    if (m_pMatrix) return m_pMatrix->GetCurTeam();
    return GetCurTeamValue().nTeamID;
}

// Brings everything shown about the team up to date after a move: the id from area and index, the
// team's data, the octagon and the strip texture. Moves call it last, when the index and the
// matrix have both changed.
void CCupTeamSelectionMenu::InitTeamInformation() {
    TeamValue& w = GetCurTeamValue();
    UpdateTeamValueByArea(w);
    if (w.nTeamID < 0) return;
    const int team = ChosenTeam();
    // The value 0xFFFF also means no team. As with -1, the data loaded before stays in place.
    if (team < 0 || team == 0xFFFF) return;
    CTeam::LoadTeamInfo(team, &w.team);
    // The octagon's axes, upper left round to the left: ratings 7, 2, 6, 5, 4, 3, 8 and 4 again.
    static const int kRating[8] = {7, 2, 6, 5, 4, 3, 8, 4};
    int values[8];
    // The ratings in the list count from 1, so the first axis, rating 7, reads m_nRatings[6].
    for (int i = 0; i < 8; ++i) values[i] = w.team.m_nRatings[kRating[i] - 1];
    w.octagon.Init(values);
    BuildStripTexture();
}

void CCupTeamSelectionMenu::BuildStripTexture() {
    if (!m_pFactory) return;
    // The old texture goes first, so without a team the pointer stays null and no other team's
    // strip is left over.
    delete m_pStripTexture;
    m_pStripTexture = nullptr;
    const int team = ChosenTeam();
    if (team >= 0 && team != 0xFFFF) m_pStripTexture = StripPreview::BuildTexture(team, 'A', "Strip0");
}

// ---- moves ----

void CCupTeamSelectionMenu::Move(int steps) {
    // The index and the matrix move together, though the matrix goes by the sign of steps alone
    // and moves one column at a time.
    TeamValue& w = GetCurTeamValue();
    w.nIndex = Wrap(w.nIndex + steps, AreaCount(w.nArea, F::UnlockedTeams()));
    if (m_pMatrix) {
        if (steps > 0)
            m_pMatrix->IncCol();
        else
            m_pMatrix->DecCol();
    }
    PlaySfx(783);
    // The scroll positions go back to 0 so that the new team's name starts from its beginning.
    m_pFactory->m_nScrollPos[0] = m_pFactory->m_nScrollPos[1] = 0;
    InitTeamInformation();
}

void CCupTeamSelectionMenu::MoveArea(int steps) {
    // A competition of one area keeps it: a team from another could not take part.
    if (IsSingleArea() && m_pFactory->m_nPurpose == P_CUP_ROAD) return;
    // The area wraps inside its page: with areas 5 to 13 on the second page, a step on from 13
    // gives 5 + Wrap(9, 9) = 5. The index then returns to the new area's default, since the old
    // one may not exist there.
    TeamValue& w = GetCurTeamValue();
    const int first = PageFirstArea(), n = PageAreas();
    w.nArea = first + Wrap(w.nArea - first + steps, n);
    UpdateCurrentTeamSelection(w.nArea);
    if (m_pMatrix) {
        if (steps > 0)
            m_pMatrix->IncRow();
        else
            m_pMatrix->DecRow();
    }
    PlaySfx(783);
    m_pFactory->m_nScrollPos[0] = m_pFactory->m_nScrollPos[1] = 0;
    InitTeamInformation();
}

void CCupTeamSelectionMenu::OnItemMoveUp() { Move(1); }
void CCupTeamSelectionMenu::OnItemMoveDown() { Move(-1); }
void CCupTeamSelectionMenu::OnItemMoveLeft() { MoveArea(1); }
void CCupTeamSelectionMenu::OnItemMoveRight() { MoveArea(-1); }

void CCupTeamSelectionMenu::TogglePage(bool pageDown) {
    // Each page opens at its first area, 0 or 5. Page down takes the area's default team and page
    // up takes index 0, so the first page opens on different teams in the two cases.
    m_nPage = 1 - m_nPage;
    TeamValue& w = GetCurTeamValue();
    w.nArea = m_nPage == 0 ? 0 : PAGE0_AREAS;
    // Read after the page has changed, since the first area depends on it.
    m_nFirstArea = PageFirstArea();
    m_nAreaRows = m_nPage == 1 ? 9 : 5;
    if (pageDown)
        UpdateCurrentTeamSelection(-1);
    else
        w.nIndex = 0;
    m_pFactory->m_nScrollPos[0] = m_pFactory->m_nScrollPos[1] = 0;
    InitTeamInformation();
}

void CCupTeamSelectionMenu::OnItemPageDown() {
    // A locked page must not change, because the purpose allows teams from this page alone.
    if (m_bNationalLock || m_bClubLock) return;
    PlaySfx(783);
    // Starting the animation again hides the page names until it has run.
    m_pFactory->SetCurrentAnimation(F::SPRITE_COMMON, 0, 15, false);
    TogglePage(true);
}

void CCupTeamSelectionMenu::OnItemPageUp() {
    PlaySfx(783);
    if (m_bNationalLock || m_bClubLock) return;
    TogglePage(false);
}

void CCupTeamSelectionMenu::OnItemPressed() {
    InitTeamInformation();
    // While the own-club message is open, a press counts as OK, and GoNext closes the message.
    if (m_nTouchPage == TOUCH_PAGE_MESSAGE) GoNext();
}

// ---- next and back ----

void CCupTeamSelectionMenu::GoNext() {
    // The message hides the next button but must still be closed from here, so it gets past this
    // test.
    if (!m_bShowNext && !m_bOwnTeamMessage) return;
    CMenuFactory* f = m_pFactory;
    if (m_bOwnTeamMessage) {
        // OK on the own-club message: back to picking.
        m_bOwnTeamMessage = false;
        m_bShowNext = m_bShowBack = 1;
        m_nNextLabel = 1;
        m_nTouchPage = 0;
        return;
    }
    m_bShowNext = 1;
    m_nTouchPage = 0;
    f->ClearPlayerSeq();
    const int team = ChosenTeam();
    const uint16_t t16 = static_cast<uint16_t>(team);
    const int mode = f->m_nEditMode;
    TeamValue& w = GetCurTeamValue();
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    CDevice* device = ai ? ai->GetDevice() : nullptr;
    CTeamManager* tm = ai ? ai->GetTeamManager() : nullptr;
    // The flag index counts from 1, so one less is the team id that the match set-up takes.
    const int homeTeam = f->m_TeamValues[F::TEAM_MINE].team.m_nFlagIndex - 1;
    int purpose = f->m_nPurpose;
    // A KV league reached by the ordinary cup road is treated as the KV league purpose, so it ends
    // in its own hub. The local copy picks the case, while the factory's purpose is cleared.
    if (purpose == P_CUP_ROAD && CurType() == CL_KV_LEAGUE) {
        f->m_nPurpose = F::PURPOSE_NONE;
        purpose = P_KVLEAGUE;
    }
    switch (purpose) {
        case P_TRAINING:
            // Training has the same team on both sides, so both factory values are copies of the
            // working one, and both teams of the manager load the same formation and statistics.
            f->m_TeamValues[F::TEAM_MINE] = w;
            f->m_TeamValues[F::TEAM_OTHER] = w;
            if (tm)
                for (CTeam& side : tm->m_Team) {
                    side.LoadFormationInfo(w.team.m_nFormation);
                    side.LoadTeamAndPlayerStatisticInfo(t16);
                }
            if (device) {
                device->m_NewMatchInfo.nRefereeLeniency = 11;
                device->m_NewMatchInfo.nZero = 0;
            }
            f->ChangeMenu(F::MENU_TRAINING, 0, 0);
            break;
        case P_CUP_ROAD:
            f->m_nPurpose = F::PURPOSE_NONE;
            // The team is set before saving, so the saved competition already holds it when the
            // hub opens.
            m_pStore->InitTournament(t16);
            m_pStore->SaveTournament();
            f->ChangeMenu(F::MENU_CUP_LEAGUE_MAIN, 0, 0);
            break;
        case P_MANUAL_GROUPS: f->ChangeMenu(M_MANUAL_GROUPS, 0, 0); break;
        case P_KVLEAGUE:
            // A saved league keeps its state and changes only the user's team; without one the
            // competition is set up from the start. Both ways are saved.
            if (m_bHasSaved)
                m_pStore->SetKVLeagueTeam(t16);
            else
                m_pStore->InitTournament(t16);
            m_pStore->SaveTournament();
            f->ChangeMenu(F::MENU_KVLEAGUE_MAIN, 0, 0);
            break;
        case P_CLUB_OWN:
            m_pStore->InitTournament(t16);
            m_pStore->SaveTournament();
            f->ChangeMenu(F::MENU_MASTER_LEAGUE, 0, 0);
            break;
        case P_CLUB_OTHER: {
            IMatchRuler* r = CTournament::GetCurTournament();
            // The user's own club cannot be chosen here. The message hides both buttons and the
            // menu stays; GoNext clears the state on OK.
            if (r && team == r->GetMyTeamId()) {
                m_bOwnTeamMessage = true;
                m_bShowNext = m_bShowBack = 0;
                m_nPressed = 0;
                m_nTouchPage = TOUCH_PAGE_MESSAGE;
                break;
            }
            // Only the id is handed over; the rest of that value keeps what it held.
            f->m_TeamValues[F::TEAM_MINE].nTeamID = team;
            f->ChangeMenu(M_CLUB_BUY, 0, 0);
            break;
        }
        case P_LEGEND_NATION:
            // The highest id of the area tables is 248, with three unlocked teams, so the cast to
            // a byte loses nothing.
            m_pStore->RegistPlayerNation(static_cast<uint8_t>(team));
            f->ChangeMenu(M_LEGEND_STYLE, 0, 0);
            break;
        case P_LEGEND_TRANSFER:
            m_pStore->DoTransfer(team);
            f->ChangeMenu(M_LEGEND_TRANSFER_RESULT, 0, 0);
            break;
        case P_EDIT_SOURCE:
            // A squad of 16 is refused and 17 is the smallest accepted. A refusal changes no menu;
            // HintText shows its text instead of the prompt.
            if (mode == 2) {
                f->ChangeMenu(M_EDIT_EMPTY_TEAM, 0, 0);
            } else if (w.team.m_nSquadCount <= kFewPlayers) {
                m_nRefusal = REFUSED_FEW;
            } else {
                f->m_nSourceTeam = team;
                if (device) device->m_NewMatchInfo.nTeamID[0] = static_cast<uint16_t>(homeTeam);
                f->ChangeMenu(M_EDIT_PLAYERS, 0, 0);
            }
            break;
        case P_EDIT_TARGET:
            if (mode == 1) {
                // The full squad is tested before the same team, so a full source team chosen as
                // target gets the first refusal.
                if (w.team.m_nSquadCount >= kFullSquad) {
                    m_nRefusal = REFUSED_FULL;
                } else if (team == f->m_nSourceTeam) {
                    m_nRefusal = REFUSED_SAME;
                } else {
                    f->m_nTargetTeam = team;
                    // The player moves and the result is saved before the purpose changes, so the
                    // player menu opens on a finished transfer.
                    m_pStore->TransferPlayerByIndex(f->m_nSourceTeam, team, f->m_nPlayerIndex);
                    m_pStore->Save();
                    f->m_nPurpose = P_EDIT_TRANSFERRED;
                    f->ChangeMenu(M_EDIT_PLAYERS, 0, 0);
                }
            } else if (mode == 2) {
                f->m_nSwapTeam = team;
                f->m_nPurpose = P_EDIT_SWAP;
                f->ChangeMenu(M_EDIT_PLAYERS, 0, 0);
            } else if (mode == 3) {
                f->m_nPurpose = P_EDIT_EMPTY;
                f->ChangeMenu(M_EDIT_EMPTY_TEAM, 0, 0);
            }
            break;
        case P_EDIT_LINEUP:
            f->m_nLineupTeam = team;
            f->ChangeMenu(M_EDIT_LINEUP, 0, 0);
            break;
        case P_EDIT_STRATEGY:
            f->m_nStrategyTeam = team;
            f->ChangeMenu(M_EDIT_STRATEGY, 0, 0);
            break;
        case P_EDIT_RENAME_PLAYER:
            f->m_nRenameTeam = team;
            if (device) device->m_NewMatchInfo.nTeamID[0] = static_cast<uint16_t>(homeTeam);
            f->ChangeMenu(M_EDIT_PLAYERS, 0, 0);
            break;
        case P_EDIT_RENAME1:
            // Area, index and id are all kept, because after the rename OnEnter needs the three to
            // show the same team again.
            f->m_nRename1Area = w.nArea;
            f->m_nRename1Index = w.nIndex;
            f->m_nRename1Team = team;
            f->ChangeMenu(M_EDIT_RENAME, 0, 0);
            break;
        case P_EDIT_RENAME2:
            f->m_nRename2Area = w.nArea;
            f->m_nRename2Index = w.nIndex;
            f->m_nRename2Team = team;
            f->ChangeMenu(M_EDIT_RENAME, 0, 0);
            break;
        case P_EDIT_RENAMED1:
        case P_EDIT_RENAMED2:
            f->ChangeMenu(M_EDITOR_TEAM, 0, 0);
            f->m_nPurpose = F::PURPOSE_EDITOR;
            break;
        default: break;
    }
}

void CCupTeamSelectionMenu::GoBack() {
    // This alone blocks the way back while the own-club message is open and after a rename.
    if (!m_bShowBack) return;
    CMenuFactory* f = m_pFactory;
    const int mode = f->m_nEditMode;
    switch (f->m_nPurpose) {
        case P_TRAINING: f->ChangeMenu(F::MENU_GAME_MODE, 0, 0); break;
        case P_KVLEAGUE:
            // Coming from the rules, the league was entered only for this choice, so it is left
            // again. From its hub the league keeps running.
            if (f->m_nPrevMenu == F::MENU_KVRULE) {
                if (Store()) Store()->ExitTournament();
                f->m_nPurpose = F::PURPOSE_NONE;
                f->ChangeMenu(F::MENU_KVRULE, 0, 0);
            } else {
                f->ChangeMenu(F::MENU_KVLEAGUE_MAIN, 0, 0);
            }
            break;
        case P_CLUB_OWN: f->ChangeMenu(M_CLUB_RULES, 0, 0); break;
        case P_CLUB_OTHER:
            if (!m_bOwnTeamMessage) f->ChangeMenu(F::MENU_MASTER_LEAGUE, 0, 0);
            break;
        case P_LEGEND_NATION: f->ChangeMenu(M_LEGEND_REGISTER, 0, 0); break;
        case P_LEGEND_TRANSFER: f->ChangeMenu(M_LEGEND_TRANSFER_POPUP, 0, 0); break;
        case P_EDIT_SOURCE:
            f->m_nPurpose = F::PURPOSE_EDITOR;
            f->m_nEditMode = 0;
            f->ChangeMenu(M_EDITOR_TEAM, 0, 0);
            break;
        case P_EDIT_TARGET:
            if (mode == 1 || mode == 2 || mode == 4) {
                // The purpose returns to picking the source, so that the menu opened next is in
                // the first half of the task again.
                f->m_nPurpose = P_EDIT_SOURCE;
                if (mode == 4) f->m_nEditMode = 2;
                f->ChangeMenu(mode == 1 ? M_EDIT_PLAYERS : M_EDIT_EMPTY_TEAM, 0, 0);
            }
            break;
        case P_EDIT_LINEUP:
        case P_EDIT_STRATEGY:
        case P_EDIT_RENAME1:
        case P_EDIT_RENAME2:
            f->m_nPurpose = F::PURPOSE_EDITOR;
            f->ChangeMenu(M_EDITOR_TEAM, 0, 0);
            break;
        case P_EDIT_RENAME_PLAYER:
            f->m_nPurpose = F::PURPOSE_EDITOR;
            f->ChangeMenu(F::MENU_EDITOR, 0, 0);
            break;
        case 47:
        case P_EDIT_RENAMED1:
        // No way back for these purposes, even if the button were shown.
        case P_EDIT_RENAMED2: break;
        // The cup road and the manual groups end here, as do purposes not listed above.
        default: f->ChangeMenu(F::MENU_CUP_LEAGUE_SETTINGS, 0, 0); break;
    }
}

// ---- touch ----

void CCupTeamSelectionMenu::Update() {
    CMenu::Update();
    // The finger is read before the flying movement is advanced in the same update.
    UpdateTouchTeamPage();
    UpdateTouchFlying();
}

void CCupTeamSelectionMenu::UpdateTouchTeamPage() {
    CTouchpad* tp = m_pGame ? m_pGame->GetTouchpad() : nullptr;
    // Touches are ignored while m_nClickCount is zero or more and while the message is open.
    // UpdateTouchFlying has no such test, so its movement goes on.
    if (!tp || m_nClickCount >= 0 || m_bOwnTeamMessage) return;
    FlagPages::MenuMoves moves(*this);
    m_Touch.UpdateTouchTeamPage(*tp, moves, IsSingleArea());
}

void CCupTeamSelectionMenu::UpdateTouchFlying() {
    FlagPages::MenuMoves moves(*this);
    m_Touch.UpdateTouchFlying(moves);
}

// ---- drawing ----

void CCupTeamSelectionMenu::DrawTeamPage(CGraphics* g) {
    const TeamValue& w = GetCurTeamValue();
    const int u = F::UnlockedTeams(), count = AreaCount(w.nArea, u);
    int teams[FLAGS_SHOWN];
    // Slot 3 is the current team, slots 0 to 2 the ones before it. The loop works on a copy, since
    // UpdateTeamValueByArea writes index and id into the value it is given.
    for (int i = 0; i < FLAGS_SHOWN; ++i) {
        if (m_pMatrix) {
            teams[i] = m_pMatrix->GetCurIndex(i - 3);
        } else {
            TeamValue v = w;
            v.nIndex = Wrap(w.nIndex - 3 + i, count);
            UpdateTeamValueByArea(v, u);
            teams[i] = v.nTeamID;
        }
    }
    FlagPages::DrawCarousel(g, m_pFactory, m_pFlagShadow, m_Touch.m_nRowOffset, teams, nullptr);
    char counter[24];
    if (m_pMatrix) {
        std::snprintf(counter, sizeof counter, "%d/%d", m_pMatrix->GetCurCol(), m_pMatrix->GetColCount());
    } else {
        // The count starts at the area's default team: in area 0, with default 12 and 32 teams,
        // index 12 shows 1/32 and index 11 shows Wrap(-1, 32) + 1 = 32/32.
        const int def = w.nArea >= 0 && w.nArea < PAGE0_AREAS ? kDefaultIndex[w.nArea] : 0;
        std::snprintf(counter, sizeof counter, "%d/%d", count > 0 ? Wrap(w.nIndex - def, count) + 1 : 0, count);
    }
    Text(g, 1, 0, 0xFFFFFFFFu, counter, 450, 50, ANCHOR_HCENTER | ANCHOR_VCENTER);
}

void CCupTeamSelectionMenu::DrawTeamPageTitle(CGraphics* g) {
    const TeamValue& w = GetCurTeamValue();
    // A single area has nothing to slide to, so the column ignores the finger.
    const int offset = IsSingleArea() ? 0 : m_Touch.m_nColumnOffset;
    const int rows = m_pMatrix ? m_pMatrix->GetRowCount() : m_nAreaRows;
    const int first = PageFirstArea(), n = IsSingleArea() ? 1 : PageAreas();
    // A short column gets one slot more than it has rows. With four areas, slot 0 and slot 4 both
    // hold the area before the current one, so both ends are filled while it slides.
    const int shown = rows < FLAGS_SHOWN ? rows + 1 : FLAGS_SHOWN;
    int areas[FLAGS_SHOWN];
    for (int i = 0; i < shown; ++i) {
        // Row 1 is the current area, row 0 the one before it.
        if (rows <= 1 && i != 1)
            areas[i] = -1;
        else if (m_pMatrix)
            areas[i] = m_pMatrix->GetRowTitle(i - 1);
        else
            areas[i] = n <= 1 ? w.nArea : first + Wrap(w.nArea - first + i - 1, n);
    }
    FlagPages::DrawColumn(g, m_pFactory, offset, areas, shown);
    if (m_pMatrix)
        Text(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, m_pMatrix->GetRowId(), 55, 45, ANCHOR_LEFT | ANCHOR_VCENTER);
    else
        Text(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, 1045 + w.nArea, 55, 45, ANCHOR_LEFT | ANCHOR_VCENTER);
    // With one row there is nothing to count, so the counter is left out.
    if (rows > 1) {
        char counter[24];
        if (m_pMatrix)
            std::snprintf(counter, sizeof counter, "%d/%d", m_pMatrix->GetCurRow(), rows);
        else
            std::snprintf(counter, sizeof counter, "%d/%d", w.nArea - first + 1, rows);
        Text(g, 1, 0, 0xFFFFFFFFu, counter, 30, 230, ANCHOR_HCENTER | ANCHOR_VCENTER);
    }
}

void CCupTeamSelectionMenu::DrawMessage(CGraphics* g) {
    Frame(g, F::SPRITE_COMMON, 107, 110, 70);
    // The text wraps at 250 pixels and stands 40 above the middle, which leaves room for the
    // button below.
    Page(g, 1, CFont::COLOR_KEEP, 0xFF1E5A2Au, StringInGame::GetText(TEXT_OWN_CLUB), 250, ScreenWidth() / 2,
         ScreenHeight() / 2 - 40, ANCHOR_HCENTER | ANCHOR_VCENTER);
    Frame(g, F::SPRITE_INTERFACE, 11, 296, 188);
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, TEXT_OK, 330, 210, ANCHOR_HCENTER | ANCHOR_VCENTER);
}

// A refusal takes the place of the prompt until the next entry clears it. Zero means that the
// purpose has no hint, and DrawCommentary then draws nothing.
int CCupTeamSelectionMenu::HintText() const {
    switch (m_pFactory->m_nPurpose) {
        case P_EDIT_SOURCE: return m_nRefusal ? m_nRefusal : 1468;
        case P_EDIT_TARGET: return m_nRefusal ? m_nRefusal : 1469;
        case P_EDIT_LINEUP: return 1470;
        case P_EDIT_STRATEGY: return 1471;
        case P_EDIT_RENAME_PLAYER: return 1472;
        case P_EDIT_RENAME1: return 1473;
        case P_EDIT_RENAME2: return 1474;
        case P_EDIT_RENAMED1: return 1475;
        case P_EDIT_RENAMED2: return 1476;
        default: return 0;
    }
}

void CCupTeamSelectionMenu::DrawCommentary(CGraphics* g) {
    const int text = HintText();
    CFont* font = Font(1);
    if (!text || !font) return;
    const char* words = StringInGame::GetText(text);
    // The width read on the next line is that of the text measured here.
    font->UpdateStringSize(text);
    const int width = font->GetStringWidth();
    // The hint may use x 131 to 431 only; the clip cuts a running text at both ends and is lifted
    // at the end of the method.
    g->SetClip(131, 96, 300, 15);
    if (width < 300) {
        Text(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, words, 287, 103, ANCHOR_HCENTER | ANCHOR_VCENTER);
    } else {
        // Longer lines run leftwards from the right edge and start again once through.
        Text(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, words, 433 - m_nHintScroll, 103, ANCHOR_LEFT | ANCHOR_VCENTER);
        // The text starts at x 433, just right of the clip. One 400 wide runs up to step 700,
        // where its right end is at 433 - 700 + 400 = 133, almost out on the left. The step is
        // counted per drawing.
        if (++m_nHintScroll > width + 300) m_nHintScroll = 0;
    }
    g->ResetClip();
}

void CCupTeamSelectionMenu::DrawItems(CGraphics* g) {
    // The message replaces the whole screen, and Draw3D leaves out the strip for the same reason.
    if (m_bOwnTeamMessage) {
        DrawMessage(g);
        return;
    }
    // The page names appear only where the page can be changed.
    if (!m_bNationalLock && !m_bClubLock) {
        if (ASprite* common = Sprite(F::SPRITE_COMMON)) {
            if (!common->IsAnimationDone(0)) {
                common->PaintAndUpdateCurrentAnimation(g, 0, 0, 0, 0, 0, 0);
            } else {
                // The current page's name stands on the left in the darker colour, the other one
                // on the right: on page 1 these are texts 1521 and 1520.
                Text(g, 1, CFont::COLOR_KEEP, 0xFF5C1F01u, 1520 + m_nPage, 290, 21, ANCHOR_HCENTER | ANCHOR_VCENTER);
                Text(g, 1, CFont::COLOR_KEEP, 0xFF8A6A40u, 1520 + (1 - m_nPage), 415, 21,
                     ANCHOR_HCENTER | ANCHOR_VCENTER);
            }
        }
    }
    DrawTeamPage(g);
    DrawTeamPageTitle(g);
    const TeamValue& w = GetCurTeamValue();
    const int team = ChosenTeam();
    // Flag, stars, style, region and name need a valid team, and the matrix may give none.
    if (team >= 0 && team != 0xFFFF) {
        m_pFactory->DrawBigFlag(g, team, 210, 120, 0);
        const int stars = CDataBase::GetTeamStarRange(static_cast<uint16_t>(team));
        // Five stars are always drawn, the first ones in frame 26 and the remainder in frame 28: a
        // range of 3 gives three and two.
        for (int i = 0; i < 5; ++i) Frame(g, F::SPRITE_INTERFACE, i < stars ? 26 : 28, 210 + 12 * i, 175);
        Text(g, 0, CFont::COLOR_KEEP, 0xFFFFFFFFu, CMenu::GetPassStyle(static_cast<unsigned short>(team)), 280, 172,
             ANCHOR_LEFT | ANCHOR_VCENTER);
        Text(g, 0, CFont::COLOR_KEEP, 0xFFFFFFFFu, CMenu::GetPlayingRegion(static_cast<unsigned short>(team)), 280, 183,
             ANCHOR_LEFT | ANCHOR_VCENTER);
        m_pFactory->DrawScrollingName(g, CDataBase::GetTeamName(static_cast<uint8_t>(team)), 207, 153, 109, 15, 1,
                                      0xFFFFFFFFu, ANCHOR_LEFT, false, 0);
    }
    // The shape was computed by InitTeamInformation when the team was loaded; here it is only
    // painted.
    w.octagon.Paint(g, nullptr, 242, 242, 0xC0FF7200u);
    CMenu::DrawTitle(g, m_pFactory->m_nPurpose == P_LEGEND_NATION ? TEXT_TITLE_NATION : TEXT_TITLE);
    DrawCommentary(g);
}

void CCupTeamSelectionMenu::RenderStrip(CGraphics*, CM3DTexture2* texture, int) {
    StripPreview::Render(m_pStripMesh, texture, kStripPlace[0], kStripPlace[1], kStripPlace[2], kStripPlace[3], 0);
}

void CCupTeamSelectionMenu::Draw3D() {
    // Without the mesh there is nothing to draw, and OnExit sets it to null.
    if (!m_pGame || !m_pStripMesh || m_bOwnTeamMessage) return;
    // Clearing the depth keeps what was drawn before from hiding the strip.
    glClear(GL_DEPTH_BUFFER_BIT);
    GlRenderer* r = m_pGame->GetGLRender();
    r->PerspectiveCorrection(true);
    r->BeginRender();
    RenderStrip(nullptr, m_pStripTexture, 0);
    r->EndRender();
}
