/*
 * Plays a player's angry animation once and then loops a losing pose, on a black screen. A single
 * counter, m_nAnimFrame, drives the sequence: entry sets it to minus the angry length in ticks,
 * drawing adds one a frame, and zero is the change of animation. Drawing takes the animation set
 * and its time from the counter, while Update hands the mesh to the second controller. Resources
 * must be loaded before the counter is set, because the length comes from the loaded set.
 */
#include "game/menu_iphone/cup/GameOverMenu.h"
#include <GLES/gl.h>
#include <vector>
#include "game/Game.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/IMatchRuler.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/Device.h"
#include "game/ai/Team.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/cup/CupHub.h"
#include "game/menu_iphone/lineup/PlayerPreview.h"
#include "gles/GLTmatrix.h"
#include "gles/GlRenderer.h"
#include "m3d/M3DXAnimationController.h"
#include "m3d/M3DXAnimationSet.h"
#include "m3d/M3DXSkinMesh.h"
#include "osp/Log.h"
#include "system/Font.h"
#include "system/Graphics.h"

namespace {

// Where the player stands by screen orientation, in 16.16: (0, -1.8, -4), (0, -1.6, -4), (0, -1.5, -4),
// (0, -1.6, -4).
const int32_t kStandY[4] = {-117965, -104858, -98304, -104858};
const int32_t kStandZ = -262144;
// 30.0 in 16.16, before the player's height factor.
const int32_t kScale = 30 << 16;
const int kHalfTurn = 2048;

// The running competition's ruler, or null outside one.
IMatchRuler* Competition() {
    // The store can report a tournament and still give no current ruler, so callers test the
    // result.
    CTournament* store = CTournament::GetTournament();
    if (!store || !store->IsInTournament() || store->GetCurTourType() == CL_NONE) return nullptr;
    return CTournament::GetCurTournament();
}

// Whole ticks, rounded down: a period of 2500 gives 2.
int Ticks(const CM3DXAnimationSet* set) { return set ? set->GetPeriod() / 1024 : 0; }

}  // namespace

CGameOverMenu::CGameOverMenu(CMenuFactory* factory) : CMenu(factory) {
    m_bShowBack = 0;
    m_bShowNext = 1;
}

// OnExit may already have freed everything; FreeRes clears its pointers, so a second call does
// nothing.
CGameOverMenu::~CGameOverMenu() { FreeRes(); }

void CGameOverMenu::LoadRes() {
    FreeRes();
    m_pPreview.reset(new CPlayerPreview());
    m_pPreview->Load(m_pDevice, "act\\Angry.anim");
    // Borrowed from the preview, so it must not outlive it; FreeRes clears both.
    m_pAngrySet = m_pPreview->m_pAnimSet;
    m_pLoseController = new CM3DXAnimationController();
    m_pLoseSet = m_pLoseController->Load("act\\Lose_Pose.anim", 1) ? m_pLoseController->GetAnimationSet(0) : nullptr;
    if (!m_pLoseSet) AppLogException("[GameOver] the losing pose \"act\\Lose_Pose.anim\" is missing");
    m_bSwitched = false;
}

void CGameOverMenu::FreeRes() {
    // The model is bound to both controllers: it goes first.
    m_pPreview.reset();
    delete m_pLoseController;
    m_pLoseController = nullptr;
    m_pAngrySet = m_pLoseSet = nullptr;
}

void CGameOverMenu::OnEnter() {
    LoadRes();
    SetupBackground();
    IMatchRuler* r = Competition();
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    CDevice* device = ai ? ai->GetDevice() : nullptr;
    const int team = r ? r->GetMyTeamId() : device ? device->m_NewMatchInfo.nTeamID[0] : 0;
    m_pPreview->Enter(team, 0);
    // A period of 40960 gives 40 ticks, so the count starts at -40. Without the angry animation it
    // starts at 0, directly in the losing pose.
    m_nAnimFrame = -AngryTicks();
    BuildPlayerTexture();
}

void CGameOverMenu::BuildPlayerTexture() {
    m_PlayerRecord = {};
    if (IMatchRuler* r = Competition()) {
        std::vector<uint16_t> squad;
        CDataBase::GetTeamPlayIDs(r->GetMyTeamId(), squad);
        // SHOWN_SLOT is a zero-based index, so the squad needs at least 11 ids; a shorter one
        // leaves the record zeroed.
        if (squad.size() > SHOWN_SLOT) CTeam::LoadPlayerDataBase(squad[SHOWN_SLOT], &m_PlayerRecord);
    } else {
        CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
        CDevice* device = ai ? ai->GetDevice() : nullptr;
        const int team = device ? device->m_NewMatchInfo.nTeamID[0] : 0;
        CTeam::LoadPlayerDataBase(CTeam::GetTeamMemberIndex(team, SHOWN_SLOT), &m_PlayerRecord);
    }
    if (m_pPreview) m_pPreview->BuildPlayerTexture(&m_PlayerRecord, false, SHOE);
}

int CGameOverMenu::AngryTicks() const { return Ticks(m_pAngrySet); }

// With 40 angry ticks, frame -40 gives time 0 and frame -1 gives 39 * 1024. From 0 on the time
// wraps at the losing period: with 40960, frame 41 gives 1024. The product is taken in 64 bits so
// a long stay cannot overflow it.
int CGameOverMenu::AnimTime() const {
    if (m_nAnimFrame < 0) return (m_nAnimFrame + AngryTicks()) * 1024;
    const int period = m_pLoseSet ? m_pLoseSet->GetPeriod() : 0;
    return period > 0 ? static_cast<int>(static_cast<long long>(m_nAnimFrame) * 1024 % period) : 0;
}

void CGameOverMenu::Update() {
    CMenu::Update();
    // The counter rests at 0 only until the next draw, so an Update must fall between the two
    // draws. The flag stops a second Update in that gap from binding the controller again.
    if (m_nAnimFrame == 0 && !m_bSwitched && m_pPreview && m_pPreview->m_pMesh && m_pLoseController) {
        m_pPreview->m_pMesh->SetupAnimationControllers(m_pLoseController);
        m_bSwitched = true;
    }
}

void CGameOverMenu::GoNext() {
    // Outside a competition there is no hub to go to, so the touch is ignored.
    if (!Competition()) return;
    m_pFactory->ChangeMenu(CupHub::Menu(), 0, 0);
}

void CGameOverMenu::DrawBG(CGraphics* g) {
    if (m_pGame && m_pGame->GetCurrentDisplayMode() != m_nDisplayMode) SetupBackground();
    g->m_nColor = 0xFF000000u;
    g->FillRect(0, 0, ScreenWidth(), ScreenHeight());
}

void CGameOverMenu::DrawItems(CGraphics* g) {
    Text(g, 2, 0, 0xFFFFFFFFu, TEXT_LINE, ScreenWidth() / 2 + 2, 245, ANCHOR_HCENTER | ANCHOR_TOP);
}

void CGameOverMenu::DrawPlayer(CGraphics*) {
    if (!m_pPreview) return;
    GlRenderer* renderer = m_pGame ? m_pGame->GetGLRender() : nullptr;
    if (renderer) {
        renderer->PerspectiveCorrection(true);
        renderer->BeginRender();
    }
    // The mask keeps the index inside the four entries of kStandY.
    const int o = GetOrientation() & 3;
    GLTmatrix t, s, ry;
    t.SetTranslate(0, kStandY[o], kStandZ);
    // A height factor of 4096 leaves the scale at 30.0. The product already passes 32 bits there,
    // hence the 64-bit step.
    const int scale = static_cast<int>(static_cast<long long>(kScale) *
                                       CPlayerPreview::HeightScale(m_PlayerRecord.m_nAbilities[12]) / 4096);
    s.SetScale(scale, scale, scale);
    ry.SetRotateY(kHalfTurn);
    m_pPreview->DrawModel(&m_PlayerRecord, t * s * ry, Losing() ? m_pLoseSet : m_pAngrySet, AnimTime());
    // Time advances by drawn frames, not by updates, and this is the one place that moves the
    // counter on.
    m_nAnimFrame++;
    if (renderer) renderer->EndRender();
}
