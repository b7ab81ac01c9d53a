/*
 * Runs the state of a team picker: the choice is an area and an index in a working record that
 * lives in the factory, so it outlasts the screen. OnEnter turns the factory's purpose and the
 * competition type into a starting page, area and page lock, and for two purposes also builds a
 * team matrix. Moves change the record, step the matrix alongside it if there is one, and then
 * call InitTeamInformation, which derives the team id, loads the team and rebuilds the kit
 * texture. While a matrix exists, the chosen team comes from it and not from the record.
 */
#include "game/menu_iphone/cup/CupTeamSelectionMenu.h"
#include "game/Game.h"
#include "game/ai/CupAndLeague/BecomeLegend.h"
#include "game/ai/CupAndLeague/CLTypeTeamGroup.h"
#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/KVLeagueRuler.h"
#include "game/ai/CupAndLeague/MLTeamGroup.h"
#include "game/ai/CupAndLeague/TeamMatrix.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/TeamManager.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/cup/CupTeamSelectionPurposes.h"
#include "game/menu_iphone/prepare/StripPreview.h"
#include "m3d/M3DTexture2.h"
#include "m3d/M3DXMesh.h"
#include "system/ASprite.h"
#include "system/GLImage.h"
#include "system/MemoryStream.h"

using namespace picker;

namespace {

// Added to the ids of the unlocked teams in area 4. Index 9 there gives 61 + 9 - 1 = 69, which is
// also the first team of area 5; the shift makes it 246, just past 245, the last id of area 13.
const int kUnlockShift = 177;
// The title sprite's frame by language.
const int kTitleFrame[7] = {2, 12, 8, 6, 12, 2, 2};

}  // namespace

// ---- the store's calls ----

void CPickerStore::InitTournament(uint16_t team) {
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
// Does nothing unless the current type is the game's own league and a tournament is open, so a
// call on any other road leaves the league's team alone.
void CPickerStore::SetKVLeagueTeam(uint16_t team) {
    if (CurType() == CL_KV_LEAGUE && CTournament::GetCurTournament()) CTournament::GetKVLeague()->SetMyTeamId(team);
}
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
// Only area 4 differs from the base table. Its longer counts run into the flag numbers of area 5,
// which still starts at 70, so UpdateTeamValueByArea has to shift those ids.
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

// A count outside 1 to 3 falls back to the base table, so the index into the unlock tables stays
// in range.
const CCupTeamSelectionMenu::FlagGroup* CCupTeamSelectionMenu::Groups(int unlocked) {
    return unlocked >= 1 && unlocked <= 3 ? kFlagIndexGroupsUnlock[unlocked - 1] : kFlagIndexGroups;
}

// An area out of range counts 0 teams, which UpdateTeamValueByArea takes as no team.
int CCupTeamSelectionMenu::AreaCount(int area, int unlocked) {
    return area >= 0 && area < AREAS ? Groups(unlocked)[area].count : 0;
}

// Derives the team id from area and index, and writes the wrapped index back into the record. Area
// 1, index 2 gives 33 + 2 - 1 = 34. Whatever nTeamID held before is lost, so a caller that wants a
// certain team must set area and index.
void CCupTeamSelectionMenu::UpdateTeamValueByArea(TeamValue& v, int unlocked) {
    const int count = AreaCount(v.nArea, unlocked);
    if (count <= 0) {
        v.nTeamID = -1;
        return;
    }
    v.nIndex = Wrap(v.nIndex, count);
    v.nTeamID = Groups(unlocked)[v.nArea].first + v.nIndex - 1;
    // Regular teams of area 4 end at index 8, id 68; only the unlocked ones lie above and are
    // shifted, so indexes 9, 10 and 11 become 246, 247 and 248.
    if (v.nArea == UNLOCK_AREA && v.nTeamID > 68) v.nTeamID += kUnlockShift;
}

void CCupTeamSelectionMenu::UpdateTeamValueByArea(TeamValue& v) { UpdateTeamValueByArea(v, F::UnlockedTeams()); }

// ---- life ----

CCupTeamSelectionMenu::CCupTeamSelectionMenu(CMenuFactory* factory) : CMenu(factory), m_pStore(&CPickerStore::Game()) {}

// The flag shadow is freed only here; the mesh, kit texture and matrix are normally gone already,
// since OnExit frees them and clears the pointers.
CCupTeamSelectionMenu::~CCupTeamSelectionMenu() {
    delete m_pFlagShadow;
    delete m_pStripMesh;
    delete m_pStripTexture;
    delete m_pMatrix;
}

// The shadow is loaded once and kept between visits, so later calls cost nothing.
int CCupTeamSelectionMenu::Load() {
    if (!m_pFlagShadow) {
        CMemoryStream s("FlagShadow.gtx");
        m_pFlagShadow = new CGLImage(s, false);
    }
    return 1;
}

TeamValue& CCupTeamSelectionMenu::GetCurTeamValue() { return m_pFactory->m_TeamValues[F::TEAM_WORKING]; }

bool CCupTeamSelectionMenu::IsSingleArea() {
    const int type = CurType();
    return type >= 2 && type <= 13;
}

// The number of areas MoveArea wraps over: 14 - 5 = 9 on page 1, and 5 on page 0. The world cup
// and the mixed league get 4, which keeps area 4 out of reach of the moves there.
int CCupTeamSelectionMenu::PageAreas() const {
    if (m_nPage != 0) return AREAS - PAGE0_AREAS;
    const int type = CurType();
    return type == CL_WORLD_CUP || type == CL_LEAGUE_MIXED ? PAGE0_AREAS - 1 : PAGE0_AREAS;
}

// Sets up mesh, background and touch state on each entry, then resets the selection for the
// purpose. The purpose must be in the factory before the menu opens.
void CCupTeamSelectionMenu::OnEnter() {
    delete m_pStripMesh;
    m_pStripMesh = new CM3DXMesh();
    m_pStripMesh->Load("Strip.mesh", m_pDevice, static_cast<CM3DTexture2*>(nullptr));
    SetupBackground();
    m_Touch.Reset();
    BuildStripTexture();
    // Coming back from the feed keeps page, area and index. The mesh and texture are built above
    // this test because OnExit freed them.
    if (m_pFactory->m_nPrevMenu == F::MENU_RSS_FEED) return;
    m_bNationalLock = m_bClubLock = false;
    m_nCurItem = 0;
    m_pFactory->m_nScrollPos[0] = m_pFactory->m_nScrollPos[1] = 0;
    m_bOwnTeamMessage = false;
    m_nRefusal = 0;
    m_nTouchPage = 0;
    m_bShowNext = m_bShowBack = 1;
    m_pFactory->m_nEditMode = 1;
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
                m_nPage = type == CL_CHAMPIONS_CUP || (type >= 6 && type <= 13) || type == CL_MASTER_LEAGUE ? 1 : 0;
                // Lock acts on the page shown now, so m_nPage has to be set before it, here and in
                // the other cases.
                Lock();
                // From here on ChosenTeam answers from the matrix, and Move and MoveArea step it
                // together with the record.
                if (type == CL_CHAMPIONS_CUP) m_pMatrix = new CTeamMatrix(CL_CHAMPIONS_CUP);
                break;
            case P_KVLEAGUE: {
                m_nPage = 1;
                Lock();
                m_bShowNext = m_bShowBack = 1;
                CTournament* store = Store();
                // Without a running tournament the league is entered first, then continued from
                // its save or begun anew. One that is already running is left as it is.
                if (store && !CTournament::GetCurTournament()) {
                    store->EnterTournament(CL_KV_LEAGUE);
                    if (store->HasSaved())
                        store->LoadTournament();
                    else
                        store->NewTournament();
                }
                m_bHasSaved = store && store->HasSaved(CL_KV_LEAGUE);
                if (IMatchRuler* r = CTournament::GetCurTournament()) r->SetAutoSave(true);
                // The area set before the switch came from the type current at that moment, which
                // may not have been this league, so it is taken again for the league itself.
                w.nArea = GetCLTypeTeamPageStart(CL_KV_LEAGUE);
                break;
            }
            case P_CLUB_OWN:
                m_nPage = 1;
                Lock();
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
                m_nPage = 1;
                Lock();
                w.nArea = GetCLTypeTeamPageStart(CL_CHAMPIONS_CUP);
                w.nIndex = 0;
                break;
            // These editor roads set no lock, so the user can turn between both pages.
            case P_EDIT_LINEUP:
            case P_EDIT_STRATEGY:
            case P_EDIT_RENAME_PLAYER:
                m_nPage = 0;
                w.nArea = 0;
                break;
            case P_EDIT_RENAMED1:
            case P_EDIT_RENAMED2: {
                // The remembered area and index are put back, and the case returns early because
                // the code after the switch would replace the index with the area's default.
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
        const int language = m_pGame ? m_pGame->GetLanguageIndex() : 0;
        title->SetCurrentAnimation(1, 0, true);
        // A language index outside the table takes entry 0, frame 2.
        title->SetCurrentAnimation(2, kTitleFrame[language >= 0 && language < 7 ? language : 0], true);
    }
    // The number of rows in the area column. The later tests overrule the earlier ones, so a type
    // with a single area ends at 1 whatever its page.
    m_nAreaRows = m_nPage == 1 ? 9 : 5;
    if (type == CL_WORLD_CUP || type == CL_LEAGUE_MIXED) m_nAreaRows = 4;
    if (IsSingleArea()) m_nAreaRows = 1;
    m_nFirstArea = PageFirstArea();
    UpdateCurrentTeamSelection(w.nArea);
    InitTeamInformation();
    // DrawItems holds the two page names back until this animation is done.
    m_pFactory->SetCurrentAnimation(F::SPRITE_COMMON, 0, 15, false);
}

// Clearing each pointer after the delete matters: OnEnter and the destructor delete them again,
// which is harmless only on null.
void CCupTeamSelectionMenu::OnExit() {
    delete m_pStripTexture;
    m_pStripTexture = nullptr;
    delete m_pStripMesh;
    m_pStripMesh = nullptr;
    delete m_pMatrix;
    m_pMatrix = nullptr;
}

// ---- the working team ----

void CCupTeamSelectionMenu::UpdateCurrentTeamSelection(int area) {
    // The index comes from the record's own area, so nArea must be set before the call; the
    // argument counts only as -1 on page 1. Area 2 starts at index 6, team 41 + 6 - 1 = 46, while
    // areas from 5 on start at 0.
    TeamValue& w = GetCurTeamValue();
    if (m_nPage == 1 && area == -1)
        w.nIndex = 0;
    else
        w.nIndex = w.nArea >= 0 && w.nArea < PAGE0_AREAS ? kDefaultIndex[w.nArea] : 0;
}

int CCupTeamSelectionMenu::ChosenTeam() {
    if (m_pMatrix) return m_pMatrix->GetCurTeam();
    return GetCurTeamValue().nTeamID;
}

// Brings everything derived from the selection up to date, so it must follow any change of area,
// index, page or matrix. If there is no valid team it returns early and the facts and octagon of
// the last team stay in the record.
void CCupTeamSelectionMenu::InitTeamInformation() {
    TeamValue& w = GetCurTeamValue();
    UpdateTeamValueByArea(w);
    if (w.nTeamID < 0) return;
    const int team = ChosenTeam();
    if (team < 0 || team == 0xFFFF) return;
    CTeam::LoadTeamInfo(team, &w.team);
    // The octagon's axes, upper left round to the left: ratings 7, 2, 6, 5, 4, 3, 8 and 4 again.
    static const int kRating[8] = {7, 2, 6, 5, 4, 3, 8, 4};
    int values[8];
    // Ratings are numbered from 1, so the first axis, rating 7, reads m_nRatings[6].
    for (int i = 0; i < 8; ++i) values[i] = w.team.m_nRatings[kRating[i] - 1];
    w.octagon.Init(values);
    BuildStripTexture();
}

// The old texture is freed before the team is checked, so an invalid team (negative or 0xFFFF)
// leaves no texture instead of the previous team's kit.
void CCupTeamSelectionMenu::BuildStripTexture() {
    if (!m_pFactory) return;
    delete m_pStripTexture;
    m_pStripTexture = nullptr;
    const int team = ChosenTeam();
    if (team >= 0 && team != 0xFFFF) m_pStripTexture = StripPreview::BuildTexture(team, 'A', "Strip0");
}

// ---- moves ----

void CCupTeamSelectionMenu::Move(int steps) {
    TeamValue& w = GetCurTeamValue();
    // The index wraps within the area: in area 1 with its 8 teams, a step of 1 from index 7 leads
    // to 0.
    w.nIndex = Wrap(w.nIndex + steps, AreaCount(w.nArea, F::UnlockedTeams()));
    // The matrix moves one column whatever the size of steps; only the sign is used, and the
    // callers pass 1 or -1.
    if (m_pMatrix) {
        if (steps > 0)
            m_pMatrix->IncCol();
        else
            m_pMatrix->DecCol();
    }
    PlaySfx(783);
    m_pFactory->m_nScrollPos[0] = m_pFactory->m_nScrollPos[1] = 0;
    InitTeamInformation();
}

void CCupTeamSelectionMenu::MoveArea(int steps) {
    // A competition of one area keeps it: a team from another could not take part.
    if (IsSingleArea() && m_pFactory->m_nPurpose == P_CUP_ROAD) return;
    TeamValue& w = GetCurTeamValue();
    const int first = PageFirstArea(), n = PageAreas();
    // Wraps relative to the page's first area, so a move cannot leave the page. On page 1, area 13
    // plus 1 is 5 + Wrap(9, 9), which is area 5 again.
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

// Up and Left go forward to the next team and the next area, Down and Right go back.
void CCupTeamSelectionMenu::OnItemMoveUp() { Move(1); }
void CCupTeamSelectionMenu::OnItemMoveDown() { Move(-1); }
void CCupTeamSelectionMenu::OnItemMoveLeft() { MoveArea(1); }
void CCupTeamSelectionMenu::OnItemMoveRight() { MoveArea(-1); }

// Opens the other page at its first area. Page down to page 0 starts at the default index 12, page
// up at index 0; page 1 starts at 0 either way. The matrix needs no step here, because the roads
// that build one lock their page and both callers refuse a locked page.
void CCupTeamSelectionMenu::TogglePage(bool pageDown) {
    m_nPage = 1 - m_nPage;
    TeamValue& w = GetCurTeamValue();
    w.nArea = m_nPage == 0 ? 0 : PAGE0_AREAS;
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
    if (m_bNationalLock || m_bClubLock) return;
    PlaySfx(783);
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
    // A press refreshes the team but leads on only from the message page; elsewhere it selects
    // nothing further.
    if (m_nTouchPage == TOUCH_PAGE_MESSAGE) GoNext();
}

// ---- touch ----

void CCupTeamSelectionMenu::Update() {
    CMenu::Update();
    UpdateTouchTeamPage();
    UpdateTouchFlying();
}

void CCupTeamSelectionMenu::UpdateTouchTeamPage() {
    CTouchpad* tp = m_pGame ? m_pGame->GetTouchpad() : nullptr;
    // New touches are ignored while m_nClickCount is not negative or the own-club message is up.
    // UpdateTouchFlying has no such test, so it goes on running in both cases.
    if (!tp || m_nClickCount >= 0 || m_bOwnTeamMessage) return;
    FlagPages::MenuMoves moves(*this);
    m_Touch.UpdateTouchTeamPage(*tp, moves, IsSingleArea());
}

void CCupTeamSelectionMenu::UpdateTouchFlying() {
    FlagPages::MenuMoves moves(*this);
    m_Touch.UpdateTouchFlying(moves);
}
