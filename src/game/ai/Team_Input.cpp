// Which footballer each of the side's users steers. Every team-AI update the automatic rules follow the
// ball: its owner, the receiver of a pass, or the player best placed to reach it; a tap on the free part
// of the screen asks for the best placed player without a user instead.
#include <algorithm>
#include <cstdlib>
#include "Wireless/MultiPlayerManager3.h"
#include "game/Game.h"
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/Input.h"
#include "game/ai/InputManager.h"
#include "game/ai/Team.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"
#include "system/FMath.h"

namespace {

const int kGoalX = 135168;
// About 77 degrees. It stays below the quarter turn of 16384, where the cosine in Lead would reach
// zero and the tangent would have no limit.
const int kMaxLead = 14000;   // 16-bit angle
const int kLeadStep = 5000;   // how far a player far off the line is moved towards the goal
const int kFlightStarts = 1;  // a kick's first two samples

// Relies on the kinds from FOOTBALL_PASS to FOOTBALL_CROSS being consecutive in the enumeration.
bool InFlight(int kind) { return kind == FOOTBALL_SHOOT || (kind >= FOOTBALL_PASS && kind <= FOOTBALL_CROSS); }

// Height is ignored, so a ball in the air is as far away as the point below it.
int Ground(const M3DXVector3& a, const M3DXVector3& b) { return CVectorHelper::Distance(a.x - b.x, a.z - b.z); }

int AngleOf(const M3DXVector3& v) { return CVectorHelper::DegreeFromCoordinate(v.x, v.z); }

// h x tan(lead), the lead a 16-bit angle within 0..kMaxLead.
int64_t Lead(int h, int lead) {
    // 8192, an eighth of a turn, becomes step 512, where sine and cosine are equal and the result
    // is h itself.
    const int a = lead >> 4;  // to the 4,096-step circle
    // Widened to 64 bits before the multiplication, and divided last so that the fraction is not
    // lost early.
    return static_cast<int64_t>(h) * CFMath::Sin(a) / CFMath::Cos(a);
}

// A right triangle with its corner at the foot: L runs along the line, h is the distance off it,
// alpha is the angle at the target and beta the one at the player. Alpha exceeds beta exactly when
// h exceeds L, apart from rounding.
struct Triangle {
    int L, h, alpha, beta;
};

// The player p, the point t and the foot s of p on the line from t towards the goal g.
Triangle Measure(const M3DXVector3& t, const M3DXVector3& g, const M3DXVector3& p) {
    M3DXVector3 s;
    CVectorHelper::CalculateShadowPoint(s, t, g, p);
    Triangle r;
    r.L = Ground(s, t);
    r.h = Ground(s, p);
    r.alpha = std::abs(CVectorHelper::DegreeDiff(AngleOf(p - t), AngleOf(s - t)));
    r.beta = std::abs(CVectorHelper::DegreeDiff(AngleOf(t - p), AngleOf(s - p)));
    return r;
}

}  // namespace

// ---- the side's inputs ----

int CTeam::GetMyTeamInputCount() const {
    // Without an input manager the loop does not start and the side counts as having no users.
    int n = 0;
    for (int i = 0; m_pInputManager && i < m_pInputManager->GetInputCount(); ++i)
        if (m_pInputManager->GetInput(i)->m_nTeam == m_nTeamIndex) n++;
    return n;
}

// Turns the k-th input of this side into its index in the manager, which is what
// ChangeFocusPlayerTo expects. If the inputs belong to teams 0, 1, 0, then k = 1 for team 0 gives
// 2; too large a k gives -1.
int CTeam::GetMyTeamInputHandleByIndex(int k) const {
    for (int i = 0; m_pInputManager && i < m_pInputManager->GetInputCount(); ++i) {
        if (m_pInputManager->GetInput(i)->m_nTeam != m_nTeamIndex) continue;
        if (k-- == 0) return i;
    }
    return -1;
}

// The mask's bits follow the manager's index, counted over both sides, not the position among this
// side's inputs.
bool CTeam::IsPlayerInSwitchMask(const CPlayer* player, int mask) const {
    for (int i = 0; player && m_pInputManager && i < m_pInputManager->GetInputCount(); ++i) {
        const CInput* in = m_pInputManager->GetInput(i);
        if (in->m_nTeam == m_nTeamIndex && (mask & (1 << i)) && in->GetAssociatePlayer() == player) return true;
    }
    return false;
}

// The order of the calls is the order of priority, since a full list refuses later players. A null
// or repeated player is refused as well, so callers can offer candidates without checking them.
int CTeam::AddNeedFocusPlayerToList(CPlayer* player, _TeamFocusInfo* list) {
    if (!player || list->nCount >= list->nCapacity || list->nCount >= _TeamFocusInfo::MAX_FOCUS) return 0;
    if (IsPlayerInFocusPlayers(player, list)) return 0;
    list->pFocus[list->nCount++] = player;
    return 1;
}

bool CTeam::IsPlayerInFocusPlayers(const CPlayer* player, const _TeamFocusInfo* list) {
    for (int i = 0; i < list->nCount; ++i)
        if (list->pFocus[i] == player) return true;
    return false;
}

// Finds the user who can best be moved to the target. One whose footballer is already on the list
// is passed over, so that serving one wanted player does not strip another. Returns the manager's
// index, or -1 if nobody is free.
int CTeam::GetNearestInputHandlePlayerIndexToTargetPlayer(const CPlayer* target, const _TeamFocusInfo* list,
                                                          const CInput* excluded) const {
    int best = -1, bestDist = 0;
    for (int i = m_pInputManager ? m_pInputManager->GetInputCount() - 1 : -1; i >= 0; --i) {
        const CInput* in = m_pInputManager->GetInput(i);
        const CPlayer* p = in->GetAssociatePlayer();
        if (in == excluded || in->m_nTeam != m_nTeamIndex || !p || IsPlayerInFocusPlayers(p, list)) continue;
        const int d = Ground(p->m_Status.vPos, target->m_Status.vPos);
        // Only a strictly shorter distance replaces the best, and the loop runs downwards, so a
        // tie goes to the higher index.
        if (best < 0 || d < bestDist) best = i, bestDist = d;
    }
    return best;
}

// Considers only the users whose bit is set in the manual mask, so a tap by one user does not move
// another.
int CTeam::GetNearestInputHandlePlayerIndexToTargetPlayer_InManuelSwitchMask(const CPlayer* target,
                                                                             const _TeamFocusInfo* list) const {
    (void)list;
    int best = -1, bestDist = 0;
    for (int i = m_pInputManager ? m_pInputManager->GetInputCount() - 1 : -1; i >= 0; --i) {
        const CInput* in = m_pInputManager->GetInput(i);
        if (in->m_nTeam != m_nTeamIndex || !(m_nManualSwitchMask & (1 << i))) continue;
        const CPlayer* p = in->GetAssociatePlayer();
        // A user without a footballer yet takes any.
        const int d = p ? Ground(p->m_Status.vPos, target->m_Status.vPos) : RANK_FAR;
        if (best < 0 || d < bestDist) best = i, bestDist = d;
    }
    return best;
}

// ---- ranking ----

void CTeam::GetNearInputPlayer(const M3DXVector3& target, int* ranking, bool skipHumans, bool plain) {
    _TeamShareStatus* ss = m_pShareStatus;
    CFootBall* ball = ss ? ss->pFootBall : nullptr;
    const CPlayer* owner = ss ? ss->pBallOwner : nullptr;
    const M3DXVector3 t(target.x, 0, target.z);
    // The goal at the end opposite to the sign of m_nAttackDirection; the ranking measures along
    // the line from the target to it.
    const M3DXVector3 goal(m_nAttackDirection > 0 ? -kGoalX : kGoalX, 0, 0);
    // A human keeps first place unless the ball has just been kicked loose.
    const bool freshKick = ball && ball->IsBallMoving() && ball->m_nCurFrame <= kFlightStarts && !owner &&
                           !(ball->m_nState == FOOTBALL_REFLECT && ss->nBallOwnerFrames > 1);
    int rank[PLAYER_COUNT] = {};
    // Slot 0 is left out here and in the ranking, whose entries start at 1.
    for (int slot = 1; slot < PLAYER_COUNT; ++slot) {
        const CPlayer& p = m_Players[slot];
        M3DXVector3 at(p.m_Status.vPos.x, 0, p.m_Status.vPos.z);
        int& r = rank[slot];
        // The plain ranking uses distance alone, without asking about availability or owner.
        // Halving favours a player with a user: at 8000 he counts as 4000 and beats a free one at
        // 5000.
        if (plain) {
            r = Ground(t, at);
            if (p.m_pInput) r /= 2;
            continue;
        }
        if (!IsAvailable(p)) {
            r = RANK_FAR;
            continue;
        }
        if (&p == owner) {
            r = 0;
            continue;
        }
        if (p.m_pInput) {
            // Manual switching looks for someone without a user, so those who have one go to the
            // back.
            if (skipHumans) {
                r = RANK_FAR;
                continue;
            }
            if (!freshKick) {
                r = 0;
                continue;
            }
        }
        if (CVectorHelper::CalculateShadowPointSideInfo(t, goal, at) == -1) {
            r = Ground(t, at);
            continue;
        }
        // The value is the distance from the target, along the line to the goal, of the point
        // equally far from target and player: where he would meet something moving at his own
        // speed. With L = 4000 and h = 3000, beta exceeds alpha by about 16.3 degrees, the tangent
        // is 7/24, and 4000 - 875 = 3125 is also his distance to that point.
        Triangle m = Measure(t, goal, at);
        int64_t value;
        if (m.beta < m.alpha) {
            int lead = m.alpha - m.beta;
            if (lead > kMaxLead) {
                // Far off the line: judged from a step nearer the goal.
                M3DXVector3 way = goal - t;
                way.Normalize();
                at = at + M3DXVector3(static_cast<int>(int64_t(way.x) * kLeadStep / 4096), 0,
                                      static_cast<int>(int64_t(way.z) * kLeadStep / 4096));
                m = Measure(t, goal, at);
                // The step changes both angles and can make beta the larger, hence the lower limit
                // of 0 as well as the upper one.
                lead = std::clamp(m.alpha - m.beta, 0, static_cast<int>(kMaxLead));
            }
            value = m.L + Lead(m.h, lead);
        } else {
            value = m.L - Lead(m.h, std::min(m.beta - m.alpha, static_cast<int>(kMaxLead)));
        }
        // Limited while still 64 bits wide, so that a large lead cannot wrap around and put a
        // distant player first.
        r = static_cast<int>(std::clamp<int64_t>(value, 0, INT32_MAX));
    }
    // The caller receives slot numbers in order of rank, not distances.
    for (int k = 0; k < RANK_SLOTS; ++k) ranking[k] = k + 1;
    // Best first; on a tie the higher slot.
    std::sort(ranking, ranking + RANK_SLOTS,
              [&](int a, int b) { return rank[a] != rank[b] ? rank[a] < rank[b] : a > b; });
}

// ---- switching ----

int CTeam::ChangeFocusPlayerTo(CPlayer* player, int index) {
    CInput* input = m_pInputManager ? m_pInputManager->GetInput(index) : nullptr;
    if (!player || !input) return 0;
    CFootBall* ball = m_pShareStatus ? m_pShareStatus->pFootBall : nullptr;
    CPlayer* previous = input->GetAssociatePlayer();
    // Nothing to do if he already has this input, or if it is his and the ball is captured.
    // Returning here keeps repeated updates from cancelling his commands.
    if (previous == player && (player->m_pInput == input || (ball && ball->GetCapture()))) return 0;
    if (previous && previous != player) {
        // He loses this input, not one another user has given him since.
        if (previous->m_pInput == input) previous->SetInputHandle(nullptr);
        // The player left behind is taken off the chase for the ball, but only if that pool is the
        // one he is in now.
        CAIPool* fetch = GetPool(AI_POOL_GOFORBALL);
        if (fetch && previous->m_Status.pAIPool == fetch) {
            fetch->Remove(previous->m_nPosIndex);
            previous->ClearBallReceivers();
        }
        const int cmd = previous->m_Status.nCommand, state = previous->m_Status.nState;
        // An errand towards the ball is stopped only while he still runs or waits; in another
        // state the action is left alone.
        if ((cmd == PLAYER_COMMAND_TACKLE || cmd == PLAYER_COMMAND_PRESS || cmd == PLAYER_COMMAND_GETBALL) &&
            (state == PLAYER_STATE_RUNTO || state == PLAYER_STATE_WAIT)) {
            if (previous->m_pCurState) previous->m_pCurState->SetComplete(true);
            previous->CancelCurrentCommand();
        }
    }
    if (player->IsGK() && player->m_Status.nState == PLAYER_STATE_GK_SAVE) return 0;
    player->SetInputHandle(input);
    // Command and state are read before the cancel, so the tests below judge what he was doing
    // when the user took over.
    const int cmd = player->m_Status.nCommand, state = player->m_Status.nState;
    if (cmd == PLAYER_COMMAND_RUNTO || cmd == PLAYER_COMMAND_PRESS) {
        player->CancelCurrentCommand();
        if (player->m_pCurState &&
            (state == PLAYER_STATE_WAIT || state == PLAYER_STATE_RUNTO || state == PLAYER_STATE_RUNON))
            player->m_pCurState->SetComplete(true);
        player->SetCommand(PLAYER_COMMAND_INPUTHANDLE, nullptr);
    }
    player->ClearPowerGuage();
    return 1;
}

// The automatic rules also run under manual switching while m_nAttackFlag is 1. Manual requests
// come second and so have the last word, and clearing the mask makes each tap count once.
void CTeam::SetupPlayerInputHandle() {
    CGame* game = m_pDevice ? m_pDevice->m_pGame : nullptr;
    const bool automatic = !game || game->GetMatchPlayerSwitch() == 0;
    if (automatic || m_nAttackFlag == 1) SetupPlayerInputHandle_Auto();
    if (m_nManualSwitchMask) {
        // Comes before the manual rules because they put the side's receiver first on their list.
        CheckToSwitchBallReceiver();
        SetupPlayerInputHandle_Manuel();
        m_nManualSwitchMask = 0;
    }
}

void CTeam::SetupPlayerInputHandle_Auto() {
    _TeamShareStatus* ss = m_pShareStatus;
    CFootBall* ball = ss ? ss->pFootBall : nullptr;
    if (!ss || !ball) return;
    CPlayer* owner = ss->pBallOwner;
    // A loose ball counts as a change on every update, so the ranking below is repeated until
    // somebody owns it. With a steady owner it is normally skipped and users stay where they are.
    if (owner != m_pLastSeenOwner || !owner) {
        m_bOwnerChanged = 1;
        m_pLastSeenOwner = owner;
        m_bSwitchRequested = 0;
    } else {
        m_bOwnerChanged = 0;
    }
    const bool ours = owner && owner->m_pMyTeam == this;
    // A user keeps the ball he owns.
    if (ours && owner->m_pInput) return;
    const int inputs = GetMyTeamInputCount();
    if (inputs == 0) return;

    _TeamFocusInfo list;
    // No more players are wanted than there are users to steer them.
    list.nCapacity = std::min(inputs, static_cast<int>(_TeamFocusInfo::MAX_FOCUS));
    CPlayer* kicker = ss->pLastKicker;
    // With two or more users, the one who kicked is kept from taking the first player on the list,
    // so another user gets the receiver of his pass.
    if (inputs >= 2 && kicker && kicker->m_pInput && kicker->m_pMyTeam == this) list.pExcluded = kicker->m_pInput;
    CPlayer* receiver = ss->pReceiver[m_nTeamIndex];
    if (receiver && receiver->m_Status.nCommand == PLAYER_COMMAND_GETBALL) AddNeedFocusPlayerToList(receiver, &list);
    if (ours) AddNeedFocusPlayerToList(owner, &list);

    const bool multiplayer = CMultiPlayerManager3::GetMultiPlayerManager3() != nullptr;
    // In multiplayer an empty list is filled even if the owner has not changed.
    if ((m_bOwnerChanged || (multiplayer && list.nCount == 0)) && list.nCount < list.nCapacity) {
        const int kind = ball->m_nState;
        M3DXVector3 target = ball->m_vPos;
        bool plain = false;
        // The order of the cases matters: with m_nAttackFlag at -1 an unfinished cross is met at
        // its target, and otherwise the other side's receiver is followed before the ball's own
        // path is considered.
        if (InFlight(kind)) {
            CPlayer* theirReceiver = kicker ? ss->pReceiver[kicker->GetTeamID() & 1] : nullptr;
            if (m_nAttackFlag == -1 && kind == FOOTBALL_CROSS && !ball->IsBallArriveTarget()) {
                target = ball->m_vTargetPos;
            } else if (m_nAttackFlag == -1 && theirReceiver) {
                target = theirReceiver->m_Status.vPos;
            } else if (kind == FOOTBALL_SHOOT && ball->m_nFrameCount > 0) {
                // A third of the way through the stored path: with 30 frames this is index 10. The
                // count is above zero here, so the index stays inside the stored frames.
                target = ball->m_FramePos[ball->m_nFrameCount / 3];
            } else {
                target = ball->IsBallArriveTarget() ? ball->m_vPos : ball->m_vTargetPos;
            }
        } else if (kicker && kicker->IsGK() && kind == FOOTBALL_REFLECT) {
            target = ball->m_vTargetPos;
            plain = true;
        } else {
            plain = owner == nullptr;
        }
        int ranking[RANK_SLOTS];
        GetNearInputPlayer(target, ranking, false, plain);
        for (int k = 0; k < RANK_SLOTS && list.nCount < list.nCapacity; ++k)
            AddNeedFocusPlayerToList(GetPlayer(ranking[k]), &list);
    }

    // A single user needs no search for the nearest: he takes the first player on the list,
    // whatever the distance.
    if (list.nCapacity == 1) {
        if (list.nCount > 0) ChangeFocusPlayerTo(list.pFocus[0], GetMyTeamInputHandleByIndex(0));
        return;
    }
    for (int k = 0; k < list.nCount; ++k) {
        CPlayer* p = list.pFocus[k];
        // A wanted player who already has a user keeps him, which avoids swapping users between
        // two players on the list.
        if (p->m_pInput) continue;
        const int i = GetNearestInputHandlePlayerIndexToTargetPlayer(p, &list, k == 0 ? list.pExcluded : nullptr);
        if (i >= 0) ChangeFocusPlayerTo(p, i);
    }
}

void CTeam::SetupPlayerInputHandle_Manuel() {
    _TeamShareStatus* ss = m_pShareStatus;
    CFootBall* ball = ss ? ss->pFootBall : nullptr;
    if (!ss || !ball) return;
    _TeamFocusInfo list;
    list.nCapacity = std::min(GetMyTeamInputCount(), static_cast<int>(_TeamFocusInfo::MAX_FOCUS));
    // Unlike the automatic rules, this takes the receiver whatever his command is.
    AddNeedFocusPlayerToList(ss->pReceiver[m_nTeamIndex], &list);
    CPlayer* owner = ss->pBallOwner;
    // A keeper with the ball is offered only if a user already has him or he takes the set piece.
    if (owner && owner->m_pMyTeam == this && (!owner->IsGK() || owner->m_pInput || owner == ss->pSetPieceTaker))
        AddNeedFocusPlayerToList(owner, &list);
    if (list.nCount < list.nCapacity) {
        // Shots are not included, so for them the ball's present position is used.
        const bool flying = ball->m_nState >= FOOTBALL_PASS && ball->m_nState <= FOOTBALL_CROSS;
        const M3DXVector3 target = flying && !ball->IsBallArriveTarget() ? ball->m_vTargetPos : ball->m_vPos;
        int ranking[RANK_SLOTS];
        // Asks for players with a user to be ranked last, so a tap leads to a free one where
        // possible.
        GetNearInputPlayer(target, ranking, true, false);
        for (int k = 0; k < RANK_SLOTS && list.nCount < list.nCapacity; ++k)
            AddNeedFocusPlayerToList(GetPlayer(ranking[k]), &list);
    }
    for (int k = 0; k < list.nCount; ++k) {
        CPlayer* p = list.pFocus[k];
        if (p->m_pInput) continue;
        const int i = GetNearestInputHandlePlayerIndexToTargetPlayer_InManuelSwitchMask(p, &list);
        if (i >= 0) ChangeFocusPlayerTo(p, i);
    }
}

// When the receiver's own user taps, the reception passes to another player near the meeting
// point. A receiver who is a keeper, or whose user did not tap, keeps the ball coming to him.
void CTeam::CheckToSwitchBallReceiver() {
    _TeamShareStatus* ss = m_pShareStatus;
    CFootBall* ball = ss ? ss->pFootBall : nullptr;
    CPlayer* receiver = ss ? ss->pReceiver[m_nTeamIndex] : nullptr;
    if (!ball || !receiver || receiver->IsGK() || !IsPlayerInSwitchMask(receiver, m_nManualSwitchMask)) return;
    const int kind = ball->m_nState;
    M3DXVector3 target;
    // A receiver going for the ball is judged by the spot he runs to, except for a still ball, a
    // long pass or a cross, where the ball's own target or position is used.
    if (receiver->m_Status.nCommand == PLAYER_COMMAND_GETBALL && kind != FOOTBALL_STILL && kind != FOOTBALL_LONGPASS &&
        kind != FOOTBALL_CROSS)
        target = receiver->m_Status.vDest;
    else
        target = ball->IsBallArriveTarget() ? ball->m_vPos : ball->m_vTargetPos;
    CPlayer* next = FindNearestUnfocusPlayerToPosition(target, receiver);
    // Checked before the cancel, so the old receiver keeps his command if nobody can replace him.
    if (!next || next == receiver) return;
    receiver->CancelCurrentCommand();
    next->SetBallReceiver();
}
