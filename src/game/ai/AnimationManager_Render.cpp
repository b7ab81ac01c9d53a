// The live match scene of the animation manager: which players are seen and which get the detailed
// mesh, the players with their hair and the referee with his card, the shadows, the ball, the control
// ring and arrow, the goal nets, and the order they are drawn in. Drawing only reads the match.
#include <GLES/gl.h>
#include "Wireless/MultiPlayerManager3.h"
#include "game/Global.h"
#include "game/KVCamera.h"
#include "game/ai/AIManager.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/InputManager.h"
#include "game/ai/KineticGoal.h"
#include "game/ai/Player.h"
#include "game/ai/TeamFlagPos.h"
#include "game/ai/TeamManager.h"
#include "game/ai/VectorHelper.h"
#include "m3d/M3DDevice2.h"
#include "m3d/M3DTexture2.h"
#include "m3d/M3DXAnimationSet.h"
#include "m3d/M3DXDisplayList.h"
#include "m3d/M3DXMatrix.h"
#include "m3d/M3DXMesh.h"
#include "m3d/M3DXSkinMesh.h"

namespace {

// 1.0 in the 12-bit fixed point of the scale vectors. Negated on x, it mirrors a model.
const int kOne = 4096;

// GL keeps the current colour between draws, so a tinted draw must be followed by this or its tint
// carries over to the next modulated one. 0x10000 is 1.0 in GL's 16.16 format.
void White() { glColor4x(0x10000, 0x10000, 0x10000, 0x10000); }

// Each behaviour whose keeper leaves the ground after its touch, and where his shadow goes then.
struct DiveShadow {
    int behavior;
    int turn;       // the sixteenths the hand point is turned off the run (0: the facing)
    bool fromHand;  // the offset starts at the standing hand point
    // Lengths are in sixteenths of a world unit, since GetShadowOffset divides the sum by 16: 2800
    // moves the shadow 175 units. A negative length runs backwards along its direction.
    int firstLen;   // along d + firstTurn
    int firstTurn;
    int secondLen;  // along d + secondTurn
    int secondTurn;
};
// clang-format off
const DiveShadow kDiveShadow[] = {
    {154, 0, true, 1000, 0, 150, 4},
    {155, 0, true, 2800, -4, 1670, 0},  {156, 0, true, 2800, 4, 1100, 0},
    {157, 0, true, 2800, -4, 2200, 0},  {158, 0, true, 2800, 4, -200, 0},
    {159, 0, true, 1900, -4, 1000, 0},  {160, 0, true, 1900, 4, 1000, 0},
    {166, 0, false, 2150, 0, 300, 4},
    {176, 4, true, -1190, 0, 1720, 4},  {177, -4, true, -890, 0, 1720, -4},
    {180, -4, true, 1300, 0, 1000, -4}, {181, 4, true, 1300, 0, 1000, 4},
    {182, -4, true, 1550, 0, 1000, -4}, {183, 4, true, 1400, 0, 1000, 4},
    {184, -4, true, 250, 0, 1350, -4},  {185, 4, true, 100, 0, 1350, 4},
};
// clang-format on

}  // namespace

// ---- what the renderer reads of the match ----

int CAnimationManager::MatchState() const { return m_pTeamManager ? m_pTeamManager->GetMatchState() : 0; }

// Without a camera the scene behaves as in normal play, so the goal points are still tested and
// can hide the nets.
int CAnimationManager::CameraMode() const { return m_pKVCamera ? m_pKVCamera->GetCameraMode() : CAMERA_PLAY; }

bool CAnimationManager::InMultiplayer() const { return CMultiPlayerManager3::GetMultiPlayerManager3() != nullptr; }

void CAnimationManager::TestVisibility(const M3DXVector3& p, _PlayerVisibleStatus* out) const {
    M3DXVector3 screen;
    int flags = 0;
    // With no device the point counts as not visible and no clip flag is set.
    const int visible = m_pM3DDevice ? m_pM3DDevice->TestPositionVisibility(p, &screen, &flags) : 0;
    out->bVisible = visible;
    out->nScreenX = screen.x;
    out->nScreenY = screen.y;
    out->nDepth = screen.z;
    // The low four flag bits alone decide bClipped; the full set stays available in nClipFlags.
    out->bClipped = (flags & 15) != 0;
    out->nClipFlags = flags;
}

// ---- visibility and detail ----

int CAnimationManager::DetailBudget(int visible, int bodyTest) {
    if (bodyTest) return 4;
    // The fewer players in view, the more of them may have the detailed mesh: 4 visible give 12, 9
    // give 2, and from 10 upwards the result is held at 1, so the nearest player can still get it.
    const int budget = (10 - visible) * 2;
    return budget > 1 ? budget : 1;
}

// Must run before anything is drawn in a frame, because the draw methods read the statuses and
// detail levels set here. m_pSorted needs room for the players of both teams. The referee is not
// in the list; DrawPlayerShadows tests him.
void CAnimationManager::SortAllPlayerWithDistance(int bodyTest) {
    int n = 0;
    if (m_pTeamManager)
        for (CTeam& team : m_pTeamManager->m_Team)
            for (CPlayer& p : team.m_Players) m_pSorted[n++] = &p;
    for (int i = 0; i < n; ++i) {
        CPlayer& p = *m_pSorted[i];
        _PlayerVisibleStatus& st = p.m_Anim.VisibleStatus;
        TestVisibility(p.m_Anim.vRenderPos, &st);
        // vRenderPos is one point of the body. When that point is clipped, four more at 60, 120,
        // 180 and 240 above it are tried, and one that is seen is enough to clear bClipped.
        if (bodyTest && st.bVisible && st.bClipped)
            for (int h = 60; h <= 240; h += 60) {
                _PlayerVisibleStatus part;
                TestVisibility(p.m_Anim.vRenderPos + M3DXVector3(0, h, 0), &part);
                // A body partly on screen counts as seen.
                if (IsSeen(part)) st.bClipped = 0;
            }
        // Clears the level of the last frame, so that a player who gets no share of the budget
        // below falls back to the plain mesh.
        p.m_Anim.nDetailLevel = 0;
    }
    // Players without control get the largest key and go to the end, behind the farthest active
    // player. The insertion sort swaps on strictly smaller keys, so players at equal depth keep
    // their team order and do not flicker between meshes.
    auto key = [](const CPlayer* p) { return p->m_nControl == 0 ? 0x7FFFFFFF : p->m_Anim.VisibleStatus.nDepth; };
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && key(m_pSorted[j]) < key(m_pSorted[j - 1]); --j)
            std::swap(m_pSorted[j], m_pSorted[j - 1]);
    int seen = 0;
    for (int i = 0; i < n; ++i) seen += IsSeen(m_pSorted[i]->m_Anim.VisibleStatus);
    int budget = DetailBudget(seen, bodyTest);
    // Walks from the nearest player outwards. Unseen players and those at DETAIL_DEPTH or beyond
    // use up no budget, so with 9 seen the two nearest that qualify get level 1.
    for (int i = 0; i < n && budget > 0; ++i) {
        _PlayerAnimBlock& a = m_pSorted[i]->m_Anim;
        if (IsSeen(a.VisibleStatus) && a.VisibleStatus.nDepth < DETAIL_DEPTH) {
            a.nDetailLevel = 1;
            --budget;
        }
    }
    TestVisibility(m_pFootBall ? m_pFootBall->m_vRenderPos : M3DXVector3(), &m_BallStatus);
    m_bBallNear = m_BallStatus.bVisible && m_BallStatus.nDepth < BALL_NEAR_DEPTH;
    const CGlobal* global = GetGlobal();
    for (int c = 0; c < CORNER_FLAGS; ++c) {
        // The flag is tested at ground level, whatever height the corner point has.
        const M3DXVector3 at = global && global->m_pPitchCorners
                                   ? M3DXVector3(global->m_pPitchCorners[c].x, 0, global->m_pPitchCorners[c].z)
                                   : M3DXVector3();
        TestVisibility(at, &m_CornerFlagStatus[c]);
    }
    // In live play these tests are skipped and the flag statuses keep their last values.
    if (MatchState() != MATCH_STATE_PLAY || CameraMode() == CAMERA_REPLAY) {
        int stadium = m_pDevice ? m_pDevice->m_NewMatchInfo.nStadium : 0;
        // A stadium number past the end of the table uses the flag positions of the first stadium.
        if (stadium >= TEAM_FLAG_STADIUMS) stadium = 0;
        for (int f = 0; f < TEAM_FLAGS; ++f) {
            const int* p = nTeamFlagPos[stadium][f];
            TestVisibility(M3DXVector3(p[0], p[1] - TEAM_FLAG_DROP, p[2]), &m_TeamFlagStatus[f]);
        }
    }
    // DrawGoalNets reads these statuses in this camera mode alone, so they may go stale in the
    // others.
    if (CameraMode() == CAMERA_PLAY)
        for (int g = 0; g < GOAL_POINTS; ++g) TestVisibility(m_GoalPoint[g], &m_GoalPointStatus[g]);
}

// ---- players ----

void CAnimationManager::UpdatePlayerHairRotate(CPlayer* player) {
    _PlayerAnimBlock& a = player->m_Anim;
    if (a.nAction == 2 || a.nAction == 3) {
        const bool sprint = a.nAction == 3;
        const int turn = sprint ? 800 : 400;
        // Between the two limits the speed is kept, which makes the hair swing back and forth. In
        // a sprint it climbs from 0 by 800 a call to 8800, turns because that is over 8192, falls
        // to 4000 and turns again. Action 2 swings between 2000 and 4400 in steps of 400.
        if (a.nHairSwing > (sprint ? 8192 : 4096))
            a.nHairSwingSpeed = -turn;
        else if (a.nHairSwing <= (sprint ? 4096 : 2048))
            a.nHairSwingSpeed = turn;
        a.nHairSwing += a.nHairSwingSpeed;
        return;
    }
    a.nHairSwingSpeed = 0;
    // Any other action drops the swing to zero at once instead of letting it die away.
    if (a.nHairSwing != 0) {
        a.nHairSwingSpeed = a.nHairSwing > 0 ? -128 : 128;
        a.nHairSwing = 0;
    }
}

void CAnimationManager::DrawPlayer(CPlayer* player, int force) {
    // force lets a player without control through, but not one who is off screen; only the
    // entrance skips that test.
    if (!player || (player->m_nControl == 0 && !force)) return;
    _PlayerAnimBlock& a = player->m_Anim;
    const bool entrance = MatchState() == MATCH_STATE_ENTRANCE;
    if (!entrance && !IsSeen(a.VisibleStatus)) return;
    // The level is an index into m_pPlayerMesh, so higher values are held at 1.
    int detail = a.nDetailLevel > 1 ? 1 : a.nDetailLevel;
    if (entrance || force) detail = 1;
    CM3DXSkinMesh* mesh = m_pPlayerMesh[detail];
    if (!mesh || !m_pM3DDevice) return;
    // A set of the player's own wins over the one shared by the action. Players in the same action
    // share a set, so its time has to be set again right before each draw. GetAnimationSetInfo
    // must have an entry for the action.
    CM3DXAnimationSet* set = a.pAnimSet ? a.pAnimSet : GetAnimationSetInfo(a.nAction)->pSet;
    const int time = a.nClock * 2;
    if (set) set->SetTime(time);
    CM3DDevice2& dev = *m_pM3DDevice;
    dev.PushAndTranslate(a.vRenderPos);
    dev.PushAndScale(M3DXVector3(SCALE_PLAYER, SCALE_PLAYER, SCALE_PLAYER));

    // A player without a database record is drawn as style 0, with no hair patch. The mesh is
    // shared, so the patch of the player drawn before has to be replaced here.
    const int hairStyle = player->m_pDataBase ? player->m_pDataBase->m_nAbilities[11] : 0;
    if (hairStyle == 0 || hairStyle == 2)
        mesh->SetupPatchMesh(nullptr, 0);
    else if (hairStyle == 1)
        mesh->SetupPatchMesh(m_pHairMesh[1], 0);
    else if (hairStyle == 3)
        mesh->SetupPatchMesh(m_pHairMesh[0], 1);
    mesh->EnablePatchRotate(detail == 1, a.nHairSwing);
    // The detailed mesh is also the referee's, so players make sure no card hangs on it.
    mesh->SetupPatchDP_Card(nullptr, 0);
    // Steps the swing after it was handed to the mesh, so the new value shows at the next draw.
    // Hair moves on once per draw and stands still while its player is off screen.
    UpdatePlayerHairRotate(player);

    int facing = a.nRenderFacing;
    // The override serves a single draw. It stays pending until the player is drawn in the action
    // it was meant for, then replaces the render facing once.
    if (a.FacingOverride.bPending && a.FacingOverride.nAction == a.nAction) {
        facing = a.FacingOverride.nFacing;
        a.FacingOverride.bPending = 0;
    }
    dev.PushAndRotateY(0xFFFF - facing);
    const bool mirrored = a.nActionParam != 0;
    const int cull = CameraMode() == CAMERA_ENTRANCE ? 1 : 2;
    if (mirrored) {
        dev.PushAndScale(M3DXVector3(-kOne, kOne, kOne));
        // Negating x reverses the winding of the triangles, so the cull side is swapped as well;
        // otherwise the model would show its inside.
        dev.SetRenderState(M3DRS_CULLMODE, cull == 2 ? 1 : 2);
    } else {
        dev.SetRenderState(M3DRS_CULLMODE, cull);
    }
    // The five-word material of the players lights nothing here: lighting stays off in the match.
    CM3DTexture2* kit = a.pKitTexture;
    if (mesh->m_bSkinned) {
        mesh->DrawSkin(kit, nullptr);
    } else if (a.nAction < CACHED_ACTIONS && mesh->GetCachedPoseCount(a.nAction) > 0) {
        // Poses cached for the action spare the key-frame work. The hair patch is then drawn by a
        // call of its own, for the two styles that have one.
        mesh->DrawCachedKeyFrame(a.nAction, time, kit);
        if (hairStyle == 1 || hairStyle == 3) mesh->DrawKeyFramePatch(kit, nullptr);
    } else {
        mesh->DrawKeyFrame(kit, nullptr);
    }
    dev.SetTexturePal(nullptr);
    // Cull mode 2 is what the rest of the scene expects, so it is restored whichever side was used
    // here.
    dev.SetRenderState(M3DRS_CULLMODE, 2);
    // Translate, scale and turn make three matrices; the mirror adds a fourth. The count must
    // match the pushes or the stack drifts with each player.
    dev.PopMatrix(mirrored ? 4 : 3);
}

void CAnimationManager::DrawReferee(CPlayer* referee) {
    if (!referee || !m_pTeamManager || !m_pTeamManager->CanRenderReferee() || !m_pM3DDevice) return;
    CM3DXSkinMesh* mesh = m_pPlayerMesh[1];
    if (!mesh || !m_pRefereeTexture) return;
    _PlayerAnimBlock& a = referee->m_Anim;
    // The status is the one DrawPlayerShadows refreshed earlier in the frame, so the shadow pass
    // has to come first.
    if (!IsSeen(a.VisibleStatus) && MatchState() != MATCH_STATE_ENTRANCE) return;
    CM3DXAnimationSet* set = a.pAnimSet ? a.pAnimSet : GetAnimationSetInfo(a.nAction)->pSet;
    if (set) set->SetTime(a.nClock * 2);
    CM3DDevice2& dev = *m_pM3DDevice;
    dev.PushAndTranslate(a.vRenderPos);
    dev.PushAndScale(M3DXVector3(SCALE_PLAYER, SCALE_PLAYER, SCALE_PLAYER));
    dev.PushAndRotateY(0xFFFF - a.nRenderFacing);
    const bool mirrored = a.nActionParam != 0;
    if (mirrored) dev.PushAndScale(M3DXVector3(-kOne, kOne, kOne));
    dev.SetRenderState(M3DRS_CULLMODE, mirrored ? 1 : 2);
    mesh->SetupPatchMesh(nullptr, 0);
    // The card shows from key frame 17 of the raise-card action; its colour follows the card type.
    const bool card = a.nAction == 116 && a.nClock > 8703 && m_pCardList;
    mesh->SetupPatchDP_Card(card ? m_pCardList : nullptr, m_nCardType ? 1 : 0);
    mesh->DrawSkin(m_pRefereeTexture, nullptr);
    // Taken off again straight away, because players are drawn with the same mesh.
    mesh->SetupPatchDP_Card(nullptr, 0);
    dev.SetRenderState(M3DRS_CULLMODE, 2);
    dev.PopMatrix(mirrored ? 4 : 3);
}

void CAnimationManager::InitializeReferee() {
    // Loaded once and kept when the referee is set up again.
    if (!m_pRefereeTexture) m_pRefereeTexture = LoadTexture("Referee.gtx");
    SetRefereeCardType(0);
}

// ---- shadows, ball, ring and arrow ----

M3DXVector3 CAnimationManager::GetShadowOffset(const CPlayer& p) const {
    // A key frame lasts 512 clock units, so clock 8704 is frame 17. During frame 0 the shadow
    // stays right under the keeper.
    const int key = p.m_Anim.nClock >> 9;
    if (!p.IsGK() || key <= 0) return M3DXVector3();
    CVectorHelper vh;
    // A replayed keeper is what his recorded frame shows, not what he is doing live.
    const bool replay = m_pAIManager && m_pAIManager->IsReplaying();
    const int behavior =
        replay ? p.GetGKSaveBehaviorFromAction(p.m_Anim.nAction, p.m_Anim.nActionParam) : p.m_Status.nBehavior;
    const int facing = replay ? p.m_Anim.nRenderFacing : p.m_Status.nFacing;
    // Directions are sixteenths of a turn, the top four bits of the 16-bit facing: 0x5000 gives 5.
    const int d = replay ? facing >> 12 : p.m_Status.nDirection;
    _PlayerKeyFrameInfo info;
    GetPlayerKeyFrameInfo(behavior, &info);
    const DiveShadow* dive = nullptr;
    for (const DiveShadow& s : kDiveShadow)
        if (s.behavior == behavior) dive = &s;
    M3DXVector3 offset;
    // Up to the contact frame, and for behaviours not in the table, the shadow follows half the
    // hand point turned to the keeper's facing. From contact on, the table takes over.
    if (!dive || key < info.nContactFrame) {
        M3DXVector3 hand;
        p.GetGKHandPosByBehavior(&hand, behavior, key, 1);
        offset = vh.Vec3FromVecAndDegree(hand / 2, facing);
    } else {
        if (dive->fromHand) {
            M3DXVector3 stand;
            p.GetGKHandPosByBehavior(&stand, 164, 0, 1);
            // The mask wraps the sum round the circle: direction 14 with a turn of 4 becomes 2,
            // which is angle 0x2000.
            const int turned = dive->turn ? ((d + dive->turn) & 15) << 12 : facing;
            offset = vh.Vec3FromVecAndDegree(stand, turned);
        }
        // For behaviour 155 with d = 2 this adds 2800 along direction 14, as (2 - 4) & 15 is 14,
        // and the next line adds 1670 along direction 2.
        offset += vh.Vec3FromDirAndLen(dive->firstLen, (d + dive->firstTurn) & 15);
        offset += vh.Vec3FromDirAndLen(dive->secondLen, (d + dive->secondTurn) & 15);
    }
    return M3DXVector3(offset.x / 16, 0, offset.z / 16);
}

void CAnimationManager::DrawGroundQuad(const CM3DXDisplayList* list, const CM3DTexture2* texture, const M3DXVector3& at,
                                       int scale) {
    // Tint and texture mode are left to the caller, and the texture stays bound afterwards.
    if (!list || !texture || !m_pM3DDevice) return;
    m_pM3DDevice->SetTexture(0, texture);
    m_pM3DDevice->PushAndTranslate(at);
    m_pM3DDevice->PushAndScale(M3DXVector3(scale, scale, scale));
    m_pM3DDevice->DrawDisplayList(list);
    m_pM3DDevice->PopMatrix(2);
}

void CAnimationManager::DrawPlayerShadow(CPlayer* player, int force) {
    if (!player) return;
    const bool entrance = MatchState() == MATCH_STATE_ENTRANCE;
    // Unlike in DrawPlayer, force here skips the visibility test as well as the control test.
    if (!entrance && !force && (player->m_nControl == 0 || !IsSeen(player->m_Anim.VisibleStatus))) return;
    const M3DXVector3 off = GetShadowOffset(*player);
    const M3DXVector3& p = player->m_Anim.vRenderPos;
    // Height is fixed at 0, so the shadow stays on the pitch when the player jumps.
    DrawGroundQuad(m_pPlayerShadowList, m_pPlayerShadowTexture, M3DXVector3(p.x + off.x, 0, p.z + off.z), SCALE_PLAYER);
}

// The flat pass under the players: no culling, no depth test, untextured vertex arrays. The arrow of
// the user's player (none for nullptr) lies over the players' shadows and under the referee's.
void CAnimationManager::DrawPlayerShadows(CPlayer* arrowFor) {
    m_pM3DDevice->SetRenderState(M3DRS_CULLMODE, 0);
    // These quads all lie on the ground plane, where a depth test could not order them; the order
    // of drawing decides which is on top. Depth testing stays off on return, and RenderAll turns
    // it back on after the ball. The caller must have checked the device and the team manager.
    m_pM3DDevice->SetRenderState(M3DRS_ZENABLE, 0);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    for (CTeam& team : m_pTeamManager->m_Team)
        for (CPlayer& p : team.m_Players) DrawPlayerShadow(&p, 0);
    DrawPlayerArrow(arrowFor);
    CPlayer& referee = m_pTeamManager->m_Referee;
    if (m_pTeamManager->CanRenderReferee()) {
        // Nothing else in the frame tests the referee. The forced shadow ignores the result, but
        // DrawReferee depends on it.
        TestVisibility(referee.m_Anim.vRenderPos, &referee.m_Anim.VisibleStatus);
        DrawPlayerShadow(&referee, 1);
    }
}

void CAnimationManager::DrawFootBallShadow(int scale) {
    if (!m_pFootBall || !m_pM3DDevice) return;
    const M3DXVector3& b = m_pFootBall->m_vRenderPos;
    m_pM3DDevice->SetRenderState(M3DRS_CULLMODE, 0);
    // Modulate lets the colour's alpha of 26214 / 65536, about 0.4, thin the shadow. White and
    // replace are put back afterwards for the draws that follow.
    glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor4x(0x10000, 0x10000, 0x10000, 26214);
    DrawGroundQuad(m_pBallShadowList, m_pBallShadowTexture, M3DXVector3(b.x, 0, b.z), scale);
    White();
    glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
}

void CAnimationManager::DrawFootBall(int scale) {
    if (!m_pFootBall || !m_pBallMesh || !m_pBallTexture || !m_pM3DDevice) return;
    CM3DDevice2& dev = *m_pM3DDevice;
    const CFootBall& b = *m_pFootBall;
    dev.SetTexture(0, m_pBallTexture);
    dev.PushAndTranslate(b.m_vRenderPos + M3DXVector3(0, 20, 0));
    dev.PushAndScale(M3DXVector3(scale, scale, scale));
    // The last matrix pushed acts on the ball first: it spins about x, is tilted about z, and is
    // then turned to the kick direction.
    dev.PushAndRotateY(0x8000 - b.m_nKickDir);
    dev.PushAndRotateZ(b.m_nRotTilt);
    dev.PushAndRotateX(b.m_nRotAngle);
    m_pBallMesh->DrawDisplayListWithTexture(m_pBallTexture, nullptr);
    dev.PopMatrix(5);
}

// The tests run in order of priority: owner colour, button flash, ball holder, default. With two
// users, counter 7 gives the owner colour (7 % 5 is 2), while 8 falls through to red or amber.
// Remainder 0 is then already taken, so the white button flash appears with a single user.
CAnimationManager::RingColour CAnimationManager::GetRingColour(int counter, bool button, bool holds, bool twoUsers,
                                                               bool human) {
    // With two users on a side the ring flashes whose player it is.
    if (twoUsers && counter % 5 < 3) return human ? RingColour{0x10000, 0, 0x10000} : RingColour{0x10000, 24248, 0};
    if (button && counter % 5 == 0) return {0x10000, 0x10000, 0x10000};
    if (holds) return {0x10000, 0, 0};
    return {0x10000, 51118, 0};
}

void CAnimationManager::DrawPlayerArrow(CPlayer* player) {
    if (!player || !m_pTeamManager || !m_pM3DDevice) return;
    if (m_pTeamManager->m_bRingOff || (m_pDevice && m_pDevice->m_nTrainingState == 2)) return;
    const int state = MatchState();
    if (state != 1 && state != 2 && state != 3 && state != 4 && state != 8 && state != 9) return;
    CInput* input = player->m_pInput;
    if (InMultiplayer()) {
        // In a session the keys come from this device's first input, not from the one attached to
        // the player.
        input = m_pInputManager ? m_pInputManager->GetInput(0) : nullptr;
    } else {
        const _TeamShareStatus& ss = m_pTeamManager->m_ShareStatus;
        if (!ss.nPlacementState && !ss.nPrevPlacementState) return;
    }
    if (!input) return;
    // Counts the rings drawn, not the frames, and times both the flashing and the sprint arrow.
    const int counter = m_nRingCounter++;
    CM3DDevice2& dev = *m_pM3DDevice;
    const M3DXVector3 at(player->m_Anim.vRenderPos.x, 0, player->m_Anim.vRenderPos.z);
    const bool holds = m_pTeamManager->m_ShareStatus.pBallOwner == player;
    const bool button = input->IsKeyHold(~(CInput::KEY_DIRECTIONS | CInput::KEY_SPRINT));
    glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    const bool twoUsers = m_pInputManager && m_pInputManager->GetTeamInputCount(player->GetTeamID()) >= 2;
    const RingColour c = GetRingColour(counter, button, holds, twoUsers, player->IsHumanControlled());
    glColor4x(c.r, c.g, c.b, 0x10000);
    DrawGroundQuad(m_pRingList, m_pRingTexture, at, 3300);
    // The arrow is still drawn in modulate mode and would otherwise take on the ring's tint.
    White();

    // The position in this table is the heading in eighths of a turn, and the first key found held
    // wins. Index 2 gives 0xFFFF - 16383 = 0xC000 as the angle.
    static const int kKeys[8] = {0x40, 0x200, 0x100, 0x80, 0x10, 0x2, 0x4, 0x8};
    int index = -1;
    for (int i = 0; i < 8 && index < 0; ++i)
        if (input->IsKeyHold(kKeys[i])) index = i;
    if (index >= 0 && m_pArrowList && m_pArrowTexture) {
        // In a penalty the arrow is turned by a quarter, one way or the other by the side of the
        // pitch. Adding 8 keeps the sum positive before the mask: index 0 with -2 gives 6, and 7
        // with +2 gives 1.
        if (state == MATCH_STATE_PENALTY) index = (index + (player->m_Anim.vRenderPos.x < 1 ? -2 : 2) + 8) & 7;
        const bool sprint = input->IsKeyHold(CInput::KEY_SPRINT);
        // The arrow's cell of the texture through the texture matrix: u from u0 to u1, v from v0 to v1.
        auto part = [&](int offset, const M3DXVector3& scale, int u0, int u1, int v0, int v1) {
            MtxFx44 cell;
            M3DXMatrix_LoadIdentity(&cell);
            // The diagonal holds the cell's size and row 3 its start, in 4096ths of the texture.
            // With u0 = 2304 and u1 = 1568 the size is -736, so the picture runs backwards across
            // u.
            cell.m[0][0] = u1 - u0, cell.m[1][1] = v1 - v0, cell.m[3][0] = u0, cell.m[3][1] = v0;
            dev.SetTransform(M3DTS_TEXTURE, &cell);
            dev.SetTexture(0, m_pArrowTexture);
            dev.PushAndTranslate(at);
            dev.PushAndRotateY(0xFFFF - index * 0xFFFF / 8);
            // Pushed after the turn, so the offset runs along the arrow's heading and moves it out
            // from the player.
            dev.PushAndTranslate(M3DXVector3(offset, 0, 0));
            dev.PushAndScale(scale);
            dev.DrawDisplayList(m_pArrowList);
            dev.PopMatrix(4);
        };
        if (!sprint) {
            part(140, M3DXVector3(3300, 3300, 3300), 2304, 1568, holds ? 3072 : 4096, holds ? 2048 : 3072);
        } else {
            // Steps through four cells of the texture, four counts each: counter 9 gives 9 / 4 = 2
            // and v0 = 2048, and the cycle repeats after 16.
            const int v0 = ((counter / 4) & 3) * 1024;
            part(150, M3DXVector3(2100, 3300, 3300), 1536, 768, v0, v0 + 1024);
            part(230, M3DXVector3(2100, 3000, 3000), 768, 0, v0, v0 + 1024);
        }
        // Without the identity, whatever is textured next would be squeezed into the arrow's cell.
        MtxFx44 id;
        M3DXMatrix_LoadIdentity(&id);
        dev.SetTransform(M3DTS_TEXTURE, &id);
    }
    glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
}

// ---- the live scene ----

void CAnimationManager::DrawGoalNets(bool update) {
    if (!m_pM3DDevice) return;
    glDisable(GL_TEXTURE_2D);
    m_pM3DDevice->SetRenderState(M3DRS_CULLMODE, 0);
    for (int g = 0; g < GOAL_COUNT; ++g) {
        CKineticGoal* goal = m_pGoal[g];
        if (!goal) continue;
        // Comes before the visibility test, so a net off screen keeps moving and is in the right
        // state when it comes into view.
        if (update) goal->Update();
        // A goal whose two points are both off screen is not drawn in play.
        const bool hidden =
            CameraMode() == CAMERA_PLAY && !IsSeen(m_GoalPointStatus[2 * g]) && !IsSeen(m_GoalPointStatus[2 * g + 1]);
        if (!hidden) goal->Draw(m_pM3DDevice);
    }
    // Leaves blending, colour and culling in a known state for the next draws, whichever goals
    // were drawn.
    glDisable(GL_BLEND);
    White();
    m_pM3DDevice->SetRenderState(M3DRS_CULLMODE, 2);
}

void CAnimationManager::RenderAll(int) {
    if (!m_pM3DDevice || !m_pTeamManager) return;
    SortAllPlayerWithDistance(0);
    const int mode = CameraMode();
    // One scale serves the ball and its shadow, so the two keep matching when the camera mode
    // makes the ball smaller.
    const int ballScale = mode == CAMERA_PLACEMENT || mode == CAMERA_THROWIN ? 2600 : 3000;
    DrawFootBallShadow(ballScale);

    // A session's ring is under this device's user's player (a guest's inputs hold nobody).
    CInput* input = m_pInputManager ? m_pInputManager->GetInput(0) : nullptr;
    CMultiPlayerManager3* mp = CMultiPlayerManager3::GetMultiPlayerManager3();
    // Without a session the ring goes to the player of the first input; if there is no input or it
    // holds nobody, ring and arrow are left out.
    DrawPlayerShadows(mp ? mp->GetLocalUserPlayer(m_pTeamManager) : input ? input->m_pPlayer : nullptr);

    // Drawn while the depth test is still off, so the ball covers the shadows and the ring already
    // on the ground.
    DrawFootBall(ballScale);
    // From here on depth decides, so players may be drawn in team order and need no sorting by
    // distance.
    m_pM3DDevice->SetRenderState(M3DRS_ZENABLE, 1);
    for (CTeam& team : m_pTeamManager->m_Team)
        for (CPlayer& p : team.m_Players) DrawPlayer(&p, 0);
    DrawReferee(&m_pTeamManager->m_Referee);
    DrawGoalNets();

    RenderFreeKickCircle();
    RenderCornerFlag();
    if (!InMultiplayer()) RenderTeamFlag();
    RenderAllSlideTrace();
    m_pM3DDevice->SetTexture(0, nullptr);
}
