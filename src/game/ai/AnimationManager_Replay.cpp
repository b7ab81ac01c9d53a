// The replay ring: every simulation frame's visible state recorded, played back under the replay
// camera with the offside pause, and a multiplayer host's frames applied on its guest.
#include <GLES/gl.h>
#include <algorithm>
#include <cstring>
#include "game/Game.h"
#include "game/KVCamera.h"
#include "game/ai/AIManager.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/FootBall.h"
#include "game/ai/KineticGoal.h"
#include "game/ai/TeamManager.h"
#include "m3d/M3DDevice2.h"

namespace {

// In C++ the remainder keeps the sign of the dividend, so it is raised by one ring length and
// reduced again: Wrap(-1) gives REPLAY_RING_FRAMES - 1, the slot before slot 0. Stepping back and
// subtracting a frame count both rely on this.
int Wrap(int index) { return (index % REPLAY_RING_FRAMES + REPLAY_RING_FRAMES) % REPLAY_RING_FRAMES; }

// The sub-nets of a goal in the order a frame records them (REPLAY_NET_ROOF first).
void SubNets(CKineticGoal* goal, CKineticGoalNet* out[4]) {
    // Position k here is recorded as REPLAY_NET_ROOF + k and turned back into k on playback.
    // Changing the order would move the recorded motion of one sub-net onto another in images
    // already saved.
    out[0] = goal->m_pTop, out[1] = goal->m_pBack, out[2] = goal->m_pLeft, out[3] = goal->m_pRight;
}

}  // namespace

void CAnimationManager::ClearReplayKeys() const {
    CGame* game = m_pAIManager ? m_pAIManager->m_pGame : nullptr;
    if (game && game->GetKeypad()) game->ClearKeyPress();
}

// Maps a flat record index to a player: the first PLAYER_COUNT entries are team 0, the next are
// team 1. Storing and recovering both go through here, so an entry returns to the player it came
// from. The result may be null, and callers must test it.
CPlayer* CAnimationManager::ReplayPlayer(int index) const {
    if (!m_pTeamManager || index < 0 || index >= REPLAY_PLAYERS) return nullptr;
    return m_pTeamManager->m_Team[index / CTeam::PLAYER_COUNT].GetPlayer(index % CTeam::PLAYER_COUNT);
}

// Zeroing the ring also resets its write position, count, steps and cursor, so it is empty
// afterwards and not merely blank.
void CAnimationManager::StartNewReplayRecord() {
    std::memset(m_pRing.get(), 0, sizeof *m_pRing);
    std::memset(m_pSavedLiveFrame.get(), 0, sizeof *m_pSavedLiveFrame);
}

int CAnimationManager::GetCurrentReplayFrame() const { return m_pRing->nWrite; }

// Decides from its arguments alone which frames stay out of the ring. After a goal, for example,
// placement 0 is still recorded while framesInState is 30 or less and skipped from 31 on.
bool CAnimationManager::SkipsReplayFrame(int state, int placement, int framesInState, int prevState) {
    switch (state) {
        case MATCH_STATE_ENTRANCE: return true;
        case MATCH_STATE_KICKOFF_GOAL: return placement == 3 || (placement == 0 && framesInState > 30);
        case MATCH_STATE_OFFSIDE:
        case MATCH_STATE_FREEKICK: return placement >= 1 && placement <= 3;
        case MATCH_STATE_CARD: return placement != 0;
        case MATCH_STATE_INJURY: return placement != 0 && prevState != MATCH_STATE_CARD;
        default: return false;
    }
}

void CAnimationManager::StorageReplayInfo() {
    // The current frame is refreshed even when the match state then keeps it out of the ring.
    StorageReplayInfo_OneFrame(m_pCurrentFrame.get());
    if (m_pTeamManager) {
        const _TeamShareStatus& ss = m_pTeamManager->m_ShareStatus;
        if (SkipsReplayFrame(ss.nMatchState, ss.nPlacementState, ss.nMatchStateUpdates, ss.nPrevMatchState)) return;
    }
    _ReplayRing& ring = *m_pRing;
    ring.Frame[ring.nWrite] = *m_pCurrentFrame;
    // The write position moves on after the copy, so the newest frame is at nWrite - 1. Once
    // nCount reaches the ring's length it stays there and each new frame overwrites the oldest.
    ring.nWrite = Wrap(ring.nWrite + 1);
    if (ring.nCount < REPLAY_RING_FRAMES) ring.nCount++;
}

void CAnimationManager::StorageReplayInfo_OneFrame(_ReplayInfo_OneFrame* frame) {
    if (!frame) return;
    // A replay frame is the remote frame with the ball's tilt and the goal nets added.
    _ReplayInfo_Remote remote{};
    StorageRemoteInfo_OneFrame(&remote);
    std::memcpy(frame->Player, remote.Player, sizeof frame->Player);
    if (m_pFootBall) {
        frame->nBallX = remote.nBallX, frame->nBallY = remote.nBallY, frame->nBallZ = remote.nBallZ;
        frame->nBallRotX = remote.nBallRotX, frame->nBallSpinY = remote.nBallSpinY;
        frame->nBallRotZ = int16_t(m_pFootBall->m_nRotTilt);
    }
    StorageReplayInfo_OneFrame_Goal(&frame->Net);
}

void CAnimationManager::StorageRemoteInfo_OneFrame(_ReplayInfo_Remote* remote) const {
    if (!remote) return;
    StoragePlayers(remote->Player);
    if (m_pFootBall) {
        const CFootBall& b = *m_pFootBall;
        // Positions are cut to 16 bits here, and playback rebuilds the render position from these
        // whole numbers.
        remote->nBallX = int16_t(b.m_vRenderPos.x), remote->nBallY = int16_t(b.m_vRenderPos.y);
        remote->nBallZ = int16_t(b.m_vRenderPos.z);
        remote->nBallRotX = int16_t(b.m_nRotAngle), remote->nBallSpinY = int16_t(b.m_nKickDir);
    }
}

void CAnimationManager::StoragePlayers(_ReplayPlayerInfo* out) const {
    for (int i = 0; i < REPLAY_PLAYERS; ++i) {
        const CPlayer* p = ReplayPlayer(i);
        _ReplayPlayerInfo& e = out[i];
        if (!p) {
            // A missing player still gets a cleared entry, so the entries after it keep their
            // index.
            e = _ReplayPlayerInfo();
            continue;
        }
        const _PlayerAnimBlock& a = p->m_Anim;
        e.x = int16_t(a.vRenderPos.x), e.y = int16_t(a.vRenderPos.y), e.z = int16_t(a.vRenderPos.z);
        // A pending facing override counts only while the action it was set for is still playing;
        // otherwise the render facing is recorded.
        const bool override = a.FacingOverride.bPending && a.FacingOverride.nAction == a.nAction;
        e.nFacing = override ? a.FacingOverride.nFacing : a.nRenderFacing;
        e.nMirror = int16_t(a.nActionParam);
        e.nAction = a.nAction;
        e.nFrame = a.nClock;
    }
}

void CAnimationManager::StorageReplayInfo_OneFrame_Goal(_DoorNetReplayInfo* net) {
    if (!net) return;
    net->nSubNet = REPLAY_NET_NONE;
    CKineticGoal* goal = nullptr;
    // Only the first goal with a moving net is recorded, and below only its first moving sub-net,
    // because a frame has room for one.
    for (CKineticGoal* g : m_pGoal)
        if (!goal && g && g->m_bNeedUpdate) goal = g;
    if (!goal) return;
    net->nGoal = int8_t(goal->m_nGoalIndex);
    CKineticGoalNet* nets[4];
    SubNets(goal, nets);
    for (int k = 0; k < 4; ++k) {
        CKineticGoalNet* n = nets[k];
        if (!n->NeedUpdate()) continue;
        net->nSubNet = uint8_t(REPLAY_NET_ROOF + k);
        net->nRows = n->Rows(), net->nColumns = n->Columns();
        // The node count is capped at the record's array, so a larger net is stored only in part.
        // Each displacement loses its fraction in the cast.
        const int nodes = std::min<int>(n->Rows() * n->Columns(), REPLAY_NET_NODES);
        const KGVertices* node = n->m_pNodes;
        for (int i = 0; i < nodes; ++i) net->nNode[i] = int16_t(node[i].fDisp);
        return;
    }
}

// Overwrites the render state of the players and the ball, which is why StartReplay keeps a copy
// of the live frame first.
void CAnimationManager::RecoverReplayInfo_OneFrame(const _ReplayInfo_OneFrame* frame) {
    if (!frame) return;
    for (int i = 0; i < REPLAY_PLAYERS; ++i) {
        CPlayer* p = ReplayPlayer(i);
        if (!p) continue;
        ShowRecordedPlayer(*p, frame->Player[i], false);
    }
    if (m_pFootBall) {
        CFootBall& b = *m_pFootBall;
        b.m_vRenderPos = M3DXVector3(frame->nBallX, frame->nBallY, frame->nBallZ);
        b.m_nRotAngle = uint16_t(frame->nBallRotX), b.m_nKickDir = uint16_t(frame->nBallSpinY);
        b.m_nRotTilt = frame->nBallRotZ;
    }
    RecoverReplayInfo_OneFrame_Goal(&frame->Net);
}

// Puts a recorded pose on a player's animation block. The replay passes wrapClock false and shows
// the clock as stored. The guest passes true, so a clock at or past the set's end drops by one
// length: with a length of 20, clock 25 becomes 5 and clock 20 becomes 0.
void CAnimationManager::ShowRecordedPlayer(CPlayer& p, const _ReplayPlayerInfo& e, bool wrapClock) {
    _PlayerAnimBlock& a = p.m_Anim;
    a.vRenderPos = M3DXVector3(e.x, e.y, e.z);
    a.nRenderFacing = e.nFacing;
    a.nActionParam = e.nMirror;
    a.nAction = uint8_t(e.nAction);
    const _AnimationSetInfo* set = GetAnimationSetInfo(a.nAction);
    a.pAnimSet = set->pSet;
    // The clock runs to the length of the set it plays, half its period: the live scene put back
    // after a replay would otherwise run on with the length of the replay's last action.
    const int length = set->nPeriod / 2;
    // The mask reads the stored 16 bits as unsigned, so a clock above 32767 does not turn
    // negative.
    int clock = int(e.nFrame & 0xFFFF);
    if (wrapClock && length > 0 && clock >= length) clock -= length;
    a.nClock = uint16_t(clock);
    a.nClockLength = length;
}

void CAnimationManager::RecoverReplayInfo_OneFrame_Goal(const _DoorNetReplayInfo* net) {
    // A frame without net motion, or with a sub-net number past the last one, leaves the nets as
    // they stand.
    if (!net || net->nSubNet == REPLAY_NET_NONE || net->nSubNet > REPLAY_NET_SIDE_POS_Z) return;
    CKineticGoal* goal = nullptr;
    for (CKineticGoal* g : m_pGoal)
        if (!goal && g && g->m_nGoalIndex == net->nGoal) goal = g;
    if (!goal) return;
    CKineticGoalNet* nets[4];
    SubNets(goal, nets);
    // The update flags of all four sub-nets are cleared before the recorded one is set, so that
    // only that one is marked as moving.
    for (CKineticGoalNet* n : nets) n->m_bNeedUpdate = 0;
    goal->m_pBack->ClearMotion();
    // The sub-net's own size, whatever the record says, bounds what is written back.
    CKineticGoalNet* n = nets[net->nSubNet - REPLAY_NET_ROOF];
    const int nodes = n->Rows() * n->Columns();
    for (int i = 0; i < nodes && i < REPLAY_NET_NODES; ++i) n->m_pNodes[i].fDisp = net->nNode[i];
    n->SetNeedUpdate();
}

// ---- the instant replay ----

void CAnimationManager::StartReplay() {
    ClearReplayKeys();
    // The live scene must be saved before the first replay frame is shown, since showing one
    // overwrites it. EndReplay puts this copy back.
    StorageReplayInfo_OneFrame(m_pSavedLiveFrame.get());
    _ReplayRing& ring = *m_pRing;
    ring.nSteps = 0;
    // The oldest frame lies nCount slots behind the write position. With 40 frames written since
    // the reset, that is slot 0; in a full ring it is nWrite itself.
    ring.nCursor = Wrap(ring.nWrite - ring.nCount);
    m_OffsidePause = {0, 0};
}

void CAnimationManager::EndReplay() {
    RecoverReplayInfo_OneFrame(m_pSavedLiveFrame.get());
    ClearReplayKeys();
}

// The last frame is reached after nCount - 1 steps. Rings with no frame or a single one therefore
// count as finished at once.
bool CAnimationManager::IsReplayCursorReachEnd() const { return m_pRing->nSteps >= m_pRing->nCount - 1; }

// Returns true only when the cursor already stands on the last frame. During the offside pause it
// returns false without moving, so the caller goes on showing the same frame.
bool CAnimationManager::ForwardReplayCursor() {
    if (IsReplayCursorReachEnd()) return true;
    _ReplayRing& ring = *m_pRing;
    if (MatchState() == MATCH_STATE_OFFSIDE && m_pTeamManager) {
        _TeamShareStatus& ss = m_pTeamManager->m_ShareStatus;
        ss.nOffsideLineShown = 0;
        if (m_OffsidePause.bPaused) {
            if (++m_OffsidePause.nBlink > OFFSIDE_PAUSE_CALLS) m_OffsidePause = {0, 0};
            const int blink = m_OffsidePause.nBlink;
            // The line blinks and then stays: it is shown for calls 1 to 4, hidden for 5 to 9 and
            // shown from 10 on.
            if (blink > 9 || (blink / 5) % 2 == 0) {
                RenderOffsideLine();
                ss.nOffsideLineShown = 1;
            }
            return false;
        }
        // The pause begins with the next call, because the cursor still steps on below. Having
        // left the offside frame, it does not match again when the pause ends, which would
        // otherwise restart the pause.
        if (ring.nCursor == ss.nLastOffsideResult) m_OffsidePause = {0, 1};
    }
    ring.nSteps++;
    ring.nCursor = Wrap(ring.nCursor + 1);
    return false;
}

void CAnimationManager::BackwardReplayCursor() {
    _ReplayRing& ring = *m_pRing;
    if (ring.nSteps <= 0) return;
    ring.nSteps--;
    ring.nCursor = Wrap(ring.nCursor - 1);
}

void CAnimationManager::RewindReplayCursor() {
    _ReplayRing& ring = *m_pRing;
    // Going back by the steps taken returns to the starting frame without working out the oldest
    // slot again.
    ring.nCursor = Wrap(ring.nCursor - ring.nSteps);
    ring.nSteps = 0;
}

int CAnimationManager::ReplayFramesBehindNewest() const {
    if (!m_pAIManager || !m_pAIManager->IsReplaying() || m_pRing->nCount == 0) return 0;
    // The cursor on the newest frame gives 0, on the one before it 1. The wrap covers a newest
    // frame that lies in the last slot while nWrite is 0.
    return Wrap(m_pRing->nWrite - 1 - m_pRing->nCursor);
}

int CAnimationManager::OffsideLineX() const {
    const CPlayer* p = m_pTeamManager ? m_pTeamManager->m_ShareStatus.pOffsidePlayer : nullptr;
    if (!p) return 0;
    if (!m_pAIManager || !m_pAIManager->IsReplaying() || m_pRing->nCount == 0) return p->m_Anim.vRenderPos.x;
    // During a replay the line follows the player's recorded position in the frame under the
    // cursor, found by matching the pointer to its record index.
    for (int i = 0; i < REPLAY_PLAYERS; ++i)
        if (ReplayPlayer(i) == p) return m_pRing->Frame[m_pRing->nCursor].Player[i].x;
    return p->m_Anim.vRenderPos.x;
}

void CAnimationManager::RenderReplayAll() {
    if (!m_pTeamManager) return;
    _ReplayRing& ring = *m_pRing;
    // An empty ring has no frame to show: the scene stays as it stands.
    if (ring.nCount > 0) {
        *m_pCurrentFrame = ring.Frame[Wrap(ring.nCursor)];
        RecoverReplayInfo_OneFrame(m_pCurrentFrame.get());
    }
    if (!m_pM3DDevice) return;
    SortAllPlayerWithDistance(1);
    DrawPlayerShadows(nullptr);
    DrawFootBallShadow(2600);
    DrawFootBall(2600);
    m_pM3DDevice->SetRenderState(M3DRS_ZENABLE, 1);
    const int force = m_pDevice && m_pDevice->GetAIType() == 0 ? 1 : 0;
    for (CTeam& team : m_pTeamManager->m_Team)
        for (CPlayer& p : team.m_Players) DrawPlayer(&p, force);
    DrawGoalNets(false);
    RenderCornerFlag();
    if (!InMultiplayer()) RenderTeamFlag();
    RenderAllSlideTrace();
    m_pM3DDevice->SetTexture(0, nullptr);
}

// ---- a host's frames on its guest ----

void CAnimationManager::RecoverRemoteInfo_OneFrame(const _ReplayInfo_Remote* remote) {
    if (!remote) return;
    for (int i = 0; i < REPLAY_PLAYERS; ++i) {
        CPlayer* p = ReplayPlayer(i);
        if (!p) continue;
        const _ReplayPlayerInfo& e = remote->Player[i];
        ShowRecordedPlayer(*p, e, true);
        _PlayerStatus& s = p->m_Status;
        // The old position is kept because the velocity is not sent: it is the difference between
        // two successive host positions.
        const M3DXVector3 was = s.vPos;
        // Simulation positions are 16 times the render positions, so a recorded x of 100 becomes
        // 1600.
        s.vPos = M3DXVector3(e.x * 16, e.y * 16, e.z * 16);
        s.vVelocity = s.vPos - was;
        s.nSpeed = s.vVelocity.Length();
        // The direction is the facing's top four bits: 0x4000 gives 4.
        s.nDirection = int16_t(e.nFacing >> 12);
        s.nFacing = e.nFacing;
    }
    if (m_pFootBall) {
        CFootBall& b = *m_pFootBall;
        b.m_vRenderPos = M3DXVector3(remote->nBallX, remote->nBallY, remote->nBallZ);
        b.m_nRotAngle = uint16_t(remote->nBallRotX), b.m_nKickDir = uint16_t(remote->nBallSpinY);
        const M3DXVector3 was = b.m_vPos;
        b.m_vPos = M3DXVector3(remote->nBallX * 16, remote->nBallY * 16, remote->nBallZ * 16);
        b.m_vVelocity = b.m_vPos - was;
    }
    // Recorded last, because it reads back the render state just applied. This is how the guest
    // fills its own ring.
    StorageReplayInfo();
}
