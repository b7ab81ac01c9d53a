// The team AI of one side, once an update: it only moves players between the pools (who presses and
// who helps, who covers a team-mate's zone, who marks whom, who fetches a free ball, who offers
// himself, who keeps his spot, which computer player runs with the ball); the pools then drive them.
// Also the zone and sector queries the pools and the players' states ask.
#include <algorithm>
#include <cstdlib>
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/Input.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/pools/AllPools.h"
#include "system/MathKV.h"

namespace {

// Distance on the ground; the height of either point plays no part.
int Dist(const M3DXVector3& a, const M3DXVector3& b) { return CVectorHelper::Distance(a.x - b.x, a.z - b.z); }

bool InCommand(const CPlayer& p, int command) { return p.m_Status.nCommand == command; }

// The null test matters: without it a player in no pool would count as a member of a pool the team
// does not have.
bool InPool(const CPlayer& p, const CTeam& team, int pool) {
    return p.m_Status.pAIPool && p.m_Status.pAIPool == team.GetPool(pool);
}

// Whether t (own frame) lies between the ball and the own goal line, inside the cone from the ball to
// the two corners of that line.
bool IsInGoalLineCone(const M3DXVector3& ball, const M3DXVector3& t) {
    // 64-bit arithmetic, since the product of two pitch distances below can pass the range of an
    // int.
    const int64_t line = -CFootBall::GOAL_LINE_X;
    // The point must lie strictly nearer the goal line than the ball, which also keeps the divisor
    // below positive.
    if (t.x >= ball.x || ball.x <= line) return false;
    // Where the ray from the ball through t meets the goal line.
    int64_t z = ball.z + (int64_t(t.z) - ball.z) * (ball.x - line) / (int64_t(ball.x) - t.x);
    // A point halfway to the line doubles its sideways offset there: with the ball at z 0 and t at
    // z 1000, the ray meets the line at z 2000, which must lie between the two corners.
    return z >= -CFootBall::TOUCH_LINE_Z && z <= CFootBall::TOUCH_LINE_Z;
}

void LeavePool(CPlayer& p) {
    if (p.m_Status.pAIPool) p.m_Status.pAIPool->Remove(p.m_nPosIndex);
}

}  // namespace

// Runs one update for the side: inputs first, then pool membership, then the pools, so that the
// pools act on the membership chosen in this same update. While the AI is held nobody is
// reassigned, and only the pools from AI_POOL_EMOTION onwards are driven.
void CTeam::UpdateTeamAI() {
    if (m_bHoldTeamAI) {
        ComputeOffsidePos();
        for (int i = AI_POOL_EMOTION; i < AI_POOL_COUNT; ++i)
            if (m_pPools[i]) m_pPools[i]->Update();
        return;
    }
    _TeamShareStatus* ss = m_pShareStatus;
    int state = ss ? ss->nMatchState : 0;
    int hero = m_pDevice ? m_pDevice->m_NewMatchInfo.nCareerHeroMode : 0;
    // Inputs are not handed out again during a penalty or the entrance, nor while a career hero
    // mode is set, where the input belongs to the hero's slot and not to whoever suits the play.
    if (state != MATCH_STATE_PENALTY && state != MATCH_STATE_ENTRANCE && hero == 0) SetupPlayerInputHandle();
    AssignPlayerToPool();
    UpdateAIPools();
}

void CTeam::UpdateAIPools() {
    for (CAIPool* pool : m_pPools)
        if (pool) pool->Update();
}

// Hands out the roles in order of priority: defence, ball fetcher, support, and last the dribbler
// and the formation pool for those left without a pool. The offside position is worked out before
// any return, so it stays current in a stoppage too.
void CTeam::AssignPlayerToPool() {
    ComputeOffsidePos();
    _TeamShareStatus* ss = m_pShareStatus;
    if (!ss) return;
    if (ss->nMatchState != MATCH_STATE_PLAY) {
        // A cover holds only during play. Pool membership is left as it stands, but each cover is
        // dropped so that the next spell of play starts with every man on his own zone.
        for (int i = 1; i < PLAYER_COUNT; ++i) m_Players[i].m_nCoverSlot = -1;
        return;
    }
    int lesson = m_pDevice ? m_pDevice->m_nTrainingState : 0;
    if ((lesson > TRAINING_TOUCHPAD_FIRST && lesson <= TRAINING_TOUCHPAD_LAST) || ss->nPeriod == 5) return;
    // The flag is -1 for the defending side and 1 for the attacking side; with any other value
    // neither the defensive roles are assigned nor the leftover ones cleared below.
    if (m_nAttackFlag == -1) AssignDefencPlayer();
    if (!ss->pBallOwner) AssignGetBallPlayer();
    AssignSupportPlayer();
    if (m_nAttackFlag == 1) {
        for (int i = 1; i < PLAYER_COUNT; ++i) {
            CPlayer& p = m_Players[i];
            // Marking and pressing end as soon as the side attacks; the players released here have
            // no pool and can be picked up by the loop below in the same update.
            if (InPool(p, *this, AI_POOL_MARK) || InPool(p, *this, AI_POOL_PRESS)) LeavePool(p);
            p.m_nCoverSlot = -1;
        }
    }
    CPlayer* owner = ss->pBallOwner;
    bool opponentOwns = owner && owner->m_pMyTeam != this;
    for (int i = 1; i < PLAYER_COUNT; ++i) {
        CPlayer& p = m_Players[i];
        // A user's player is taken out of his pool so that it does not steer him, except while he
        // fetches the ball. When an opponent owns the ball, this branch is passed over and he
        // keeps his pool.
        if (p.IsHumanControlled() && !opponentOwns) {
            if (!InPool(p, *this, AI_POOL_GOFORBALL)) LeavePool(p);
        } else if (p.IsOneTwoPassPlayer()) {
            LeavePool(p);
        } else if (&p == owner && !p.IsHumanControlled()) {
            if (!InPool(p, *this, AI_POOL_DRIBBLE)) GetPool(AI_POOL_DRIBBLE)->Add(i);
        } else if (IsAvailable(p) && !p.m_Status.pAIPool && !InCommand(p, PLAYER_COMMAND_GETBALL) &&
                   !p.IsHumanControlled()) {
            // The fallback for an available computer player without a role. One who already
            // carries the command to get the ball is left out, as the formation would call him
            // back to his spot.
            GetPool(AI_POOL_FORMATION)->Add(i);
        }
    }
}

// Sends one player after a ball nobody owns: the available one with the shortest way to it. Equal
// distances go to the lower slot, because only a strictly shorter one replaces the best so far.
void CTeam::AssignGetBallPlayer() {
    _TeamShareStatus* ss = m_pShareStatus;
    CFootBall* ball = ss ? ss->pFootBall : nullptr;
    if (!ball || ss->pBallOwner) return;
    CPlayer* receiver = ss->pReceiver[m_nTeamIndex & 1];
    // On a user's side, a receiver already on his way to the ball is enough; no second man is
    // sent.
    if (HasHumanInput() && receiver && InCommand(*receiver, PLAYER_COMMAND_GETBALL)) return;
    // Out of play only beyond the referee's lines: a ball that stops just over a touchline, but not
    // wholly over it, is still fetched.
    if (CPlayerCmd_GetBall::IsPointOutOfBound(ball->m_vPos, nullptr)) return;
    // A kicked ball on its way is met where it is going; any other ball where it lies.
    int kind = ball->m_nState;
    bool kicked = (kind >= FOOTBALL_PASS && kind <= FOOTBALL_CROSS) || kind == FOOTBALL_REFLECT;
    M3DXVector3 dest;
    int destFrame = 0;
    ball->GetBallCurrentDest(&dest, &destFrame);
    // The destination counts only while the ball has yet to reach it. Once the current frame
    // arrives at destFrame, the choice goes back to each player's stored distance to the ball.
    bool toDest = kicked && ball->m_nDestFrame >= 0 && ball->m_nCurFrame < destFrame;
    CPlayer* kicker = ss->pLastKicker;
    // Slot 0 competes only when the ball was last kicked by a team-mate who is not a goalkeeper;
    // otherwise the search starts at slot 1.
    int first = kicker && kicker->m_pMyTeam == this && !kicker->IsGK() ? 0 : 1;
    int best = -1, bestDist = 0;
    for (int i = first; i < PLAYER_COUNT; ++i) {
        const CPlayer& p = m_Players[i];
        if (!IsAvailable(p) || InCommand(p, PLAYER_COMMAND_LOSEBALLINERTIA)) continue;
        int d = toDest ? Dist(p.m_Status.vPos, dest) : p.m_Status.nBallDist;
        if (best < 0 || d < bestDist) best = i, bestDist = d;
    }
    // A chosen man already fetching is left alone, so his pool entry is not started afresh at each
    // update.
    if (best < 0 || InPool(m_Players[best], *this, AI_POOL_GOFORBALL)) return;
    LeavePool(m_Players[best]);
    GetPool(AI_POOL_GOFORBALL)->Add(best);
}

// Starts and stops the supporting runs around the last kicker. The share status is used without a
// null test here: AssignPlayerToPool has made it before calling. A computer side at difficulty 0
// or below makes no supporting runs.
void CTeam::AssignSupportPlayer() {
    if (GetDifficult() <= 0 && !HasHumanInput()) return;
    auto* support = static_cast<CSupportPool*>(GetPool(AI_POOL_SUPPORT));
    if (m_nAttackFlag == -1) {
        // A defending side gives up its supporting runs at once, which frees these men for
        // defensive or formation duty.
        for (int i = 1; i < PLAYER_COUNT; ++i)
            if (support->IsMember(&m_Players[i])) support->Remove(i);
        return;
    }
    _TeamShareStatus* ss = m_pShareStatus;
    CFootBall* ball = ss->pFootBall;
    CPlayer* kicker = ss->pLastKicker;
    if (!kicker || !ball || ball->m_bCaptured) return;
    // Behind the kicker's facing: a team-mate whose way to the ball points back at the kicker stands
    // in front of him.
    int reference = (kicker->m_Status.nFacing + CVectorHelper::ANGLE_HALF_TURN) & CVectorHelper::ANGLE_MASK;
    for (int i = 1; i < PLAYER_COUNT; ++i) {
        CPlayer& p = m_Players[i];
        // Fetching the ball counts from the moment he is sent for it, while his reaction delay still runs.
        if (!IsAvailable(p) || &p == ss->pBallOwner || InCommand(p, PLAYER_COMMAND_GETBALL) ||
            InPool(p, *this, AI_POOL_GOFORBALL))
            continue;
        int off = std::abs(CVectorHelper::DegreeDiff(reference, p.m_Status.nBallAngle));
        // A near player gets a wider sector: at 10000 off the reference he counts as ahead with
        // the ball 7000 away, but not with it 9000 away.
        bool ahead = off <= 8192 || (off <= 12288 && p.m_Status.nBallDist < 8000);
        int type = support->IsMember(&p) ? support->GetMemberType(i) : 0;
        if (ahead) {
            // A run already under way is kept; asking for a type again at each update could change
            // it in mid-run.
            if (type >= CSupportPool::RUN_FORWARD && type <= CSupportPool::SEEK_SPACE) continue;
            int wanted = support->GetSupportType(i);
            if (wanted != 0) support->Add(i, wanted);
        } else if (type == CSupportPool::SEEK_SPACE_NEAR || type == CSupportPool::SEEK_SPACE) {
            support->Add(i, CSupportPool::STOP);
        }
    }
}

int CTeam::GetDifficult() const { return m_pDevice ? m_pDevice->m_NewMatchInfo.nDifficulty : 0; }

namespace {

// The pressing side's assistant (difficulty 4 and up): the player nearest where the ball goes in his
// own zone, else the one nearest both the ball and its line to his goal.
void AssignPressAssistant(CTeam& team, CPressPool* press, const CFootBall* ball, const M3DXVector3& predicted) {
    // May be -1 when nobody presses; then no candidate is shut out below.
    int presser = press->GetPressPlayerID();
    int inZone = -1, inZoneDist = 0, any = -1, anySum = 0;
    M3DXVector3 goal(team.ConvertPos(-CFootBall::GOAL_LINE_X), 0, 0);
    for (int i = 1; i < CTeam::PLAYER_COUNT; ++i) {
        const CPlayer& p = team.m_Players[i];
        if (!CTeam::IsAvailable(p) || i == presser || p.IsHumanControlled() ||
            InCommand(p, PLAYER_COMMAND_LOSEBALLINERTIA))
            continue;
        // A player covering for a team-mate is judged by the zone he covers, not by his own.
        int zone = p.m_nCoverSlot >= 0 ? p.m_nCoverSlot : i;
        if (team.IsInActiveZoom(zone, p.m_Status.vPos.x, p.m_Status.vPos.z)) {
            int d = Dist(p.m_Status.vPos, predicted);
            if (inZone < 0 || d < inZoneDist) inZone = i, inZoneDist = d;
        }
        M3DXVector3 shadow;
        CVectorHelper::CalculateShadowPoint(shadow, ball->m_vPos, goal, p.m_Status.vPos);
        // The sum favours a man who is both close to the ball and close to the line it would take
        // to goal: 3000 from the ball and 1000 from the line beats 2000 and 2500.
        int sum = p.m_Status.nBallDist + Dist(p.m_Status.vPos, shadow);
        if (any < 0 || sum < anySum) any = i, anySum = sum;
    }
    // A man in his zone wins even when one outside it has the smaller sum. With no candidate at
    // all, the previous assistant stays.
    int assistant = inZone >= 0 ? inZone : any;
    int previous = press->GetAsistPlayerID();
    if (assistant >= 0 && assistant != previous) {
        if (previous >= 0) press->Remove(previous);
        press->Add(assistant, CPressPool::ASSISTANT);
    }
}

// Pressing: a human's side presses with the nearest player while he holds the long-pass key; the
// computer's presses an opponent on the ball with the nearest one.
void AssignPressers(CTeam& team, CFootBall* ball, CPlayer* owner) {
    _TeamShareStatus* ss = team.m_pShareStatus;
    // Where the ball is expected, used to choose the assistant: carried on by seven steps of the
    // owner's velocity, or five frames along its own path when it is free.
    M3DXVector3 predicted = ball->m_vPos;
    if (owner)
        predicted = ball->m_vPos + owner->m_Status.vVelocity * 7;
    else
        ball->GetFutureFramePos(5, &predicted);
    M3DXVector3 pressPoint = ball->m_vPos + ball->m_vVelocity * 5;
    auto* press = static_cast<CPressPool*>(team.GetPool(AI_POOL_PRESS));
    int hero = team.m_pDevice ? team.m_pDevice->m_NewMatchInfo.nCareerHeroMode : 0;
    int heroSlot = team.m_pDevice ? team.m_pDevice->m_NewMatchInfo.nHeroCurrentSlot : -1;

    // Slot 0 and users' players are never chosen; the result is -1 when nobody else is available.
    auto nearestToPress = [&]() {
        int best = -1, bestDist = 0;
        for (int i = 1; i < CTeam::PLAYER_COUNT; ++i) {
            const CPlayer& p = team.m_Players[i];
            if (!CTeam::IsAvailable(p) || p.IsHumanControlled()) continue;
            int d = Dist(p.m_Status.vPos, pressPoint);
            if (best < 0 || d < bestDist) best = i, bestDist = d;
        }
        return best;
    };
    auto makePresser = [&](int slot) {
        int previous = press->GetPressPlayerID();
        if (previous >= 0) {
            CPlayer& old = team.m_Players[previous];
            // The press command is cancelled along with the role, so that the old presser does not
            // go on running at the ball after another has taken over.
            if (InCommand(old, PLAYER_COMMAND_PRESS)) old.CancelCurrentCommand();
            press->Remove(previous);
        }
        press->Add(slot, CPressPool::PRESSER);
    };

    // A side with a career hero on the pitch presses by the computer's rules, although a user
    // plays in it.
    bool human = team.HasHumanInput() && hero != CAREER_HERO_PLAYS;
    if (human) {
        bool asked = false;
        for (const CPlayer& p : team.m_Players)
            if (p.m_pInput && p.m_pInput->IsKeyHold(CInput::KEY_LONG_PASS)) asked = true;
        // Any one user of the side holding the key is enough. This branch returns before the
        // assistant is considered, so only sides under the computer's rules get one.
        int slot = asked ? nearestToPress() : -1;
        if (slot >= 0 && press->GetPressPlayerID() != slot) makePresser(slot);
        return;
    }
    CPlayer* kicker = ss->pLastKicker;
    bool kickerStumbles = kicker && kicker->m_pMyTeam == &team && InCommand(*kicker, PLAYER_COMMAND_LOSEBALLINERTIA);
    bool passTarget = owner && owner->m_pCoachTarget;
    // The computer presses only a real opponent on the ball. It waits while the ball is captured,
    // while the owner has a coach target, or while its own last kicker is still recovering from
    // losing the ball.
    if (ss->nMatchState == MATCH_STATE_PLAY && owner && owner->m_pMyTeam != &team && !ball->m_bCaptured &&
        !passTarget && !kickerStumbles) {
        int slot = nearestToPress();
        if (slot >= 0) {
            const CPlayer& p = team.m_Players[slot];
            // When the nearest man is busy with one of these, the second nearest is not tried and
            // the present presser stays.
            bool skip = InCommand(p, PLAYER_COMMAND_GETBALL) || InPool(p, team, AI_POOL_TACTIC) ||
                        press->GetPressPlayerID() == slot || (hero == CAREER_HERO_PLAYS && slot == heroSlot);
            if (!skip) makePresser(slot);
        }
        if (team.GetDifficult() >= 4) AssignPressAssistant(team, press, ball, predicted);
    }
}

// Covering: a player drawn out of his zone has his slot taken by a team-mate behind him.
void AssignCovers(CTeam& team, CFootBall* ball, CPlayer* owner) {
    // Works in two passes. The first drops covers no longer needed, notes which slots need one and
    // sorts the players by how near their target spots are to the own goal line; the second gives
    // each open slot a free team-mate. A player's m_nCoverSlot names the slot whose zone he fills,
    // or -1.
    const int kCount = CTeam::PLAYER_COUNT;
    M3DXVector3 ahead = ball->m_vPos;
    if (owner)
        ahead = ball->m_vPos + owner->m_Status.vVelocity * 20;
    else
        ball->GetFutureFramePos(20, &ahead);
    M3DXVector3 ownBall = team.ToOwnFrame(ball->m_vPos);
    const int line = -CFootBall::GOAL_LINE_X;
    // The mark lies on the own goal line, halfway from the middle to the ball's side: a ball at z
    // 6000 puts it at z 3000. Spots on the ball's side thus rank as more urgent.
    M3DXVector3 lineMark(line, 0, ownBall.z / 2);
    int order[kCount];
    int orderDist[kCount];
    bool needs[kCount] = {};
    int n = 0;
    for (int i = 1; i < kCount; ++i) {
        CPlayer& p = team.m_Players[i];
        // Men left out here do not enter the order, so in the second pass they neither receive a
        // cover nor serve as one.
        if (!CTeam::IsAvailable(p) || InPool(p, team, AI_POOL_PRESS) || InPool(p, team, AI_POOL_GOFORBALL) ||
            InPool(p, team, AI_POOL_TACTIC))
            continue;
        M3DXVector3 target(p.m_Status.nTargetCellX * FORM_CELL, 0, p.m_Status.nTargetCellZ * FORM_CELL);
        // Back in his own zone, he needs no cover, and whoever filled in for him is released.
        if (team.isPlayerInActiveZone(i)) {
            for (CPlayer& mate : team.m_Players)
                if (mate.m_nCoverSlot == i) mate.m_nCoverSlot = -1;
        } else {
            bool kept = false;
            for (CPlayer& mate : team.m_Players) {
                if (mate.m_nCoverSlot != i) continue;
                // Only the first team-mate found inside the zone keeps the cover; any other
                // holding the same slot, or one who has left the zone, is released.
                if (!kept && team.IsInActiveZoom(i, mate.m_Status.vPos.x, mate.m_Status.vPos.z))
                    kept = true;
                else
                    mate.m_nCoverSlot = -1;
            }
            // An empty zone is filled only when it matters: his spot lies between ball and goal,
            // or the ball is about to enter the zone. The cone test takes own-frame points, while
            // IsInActiveZoom converts pitch coordinates itself and so gets ahead unconverted.
            needs[i] = IsInGoalLineCone(ownBall, target) || team.IsInActiveZoom(i, ahead.x, ahead.z);
        }
        int d = Dist(target, lineMark);
        int k = n++;
        while (k > 0 && orderDist[k - 1] > d) order[k] = order[k - 1], orderDist[k] = orderDist[k - 1], --k;
        // Insertion keeps the list sorted while it is built, nearest first; equal distances stay
        // in slot order.
        order[k] = i, orderDist[k] = d;
    }
    // The most urgent gaps are filled first, and only by men later in the order, so no one is
    // pulled away from a spot nearer the mark to fill one farther off.
    for (int a = 0; a < n; ++a) {
        int i = order[a];
        if (!needs[i]) continue;
        bool covered = false;
        for (int b = a + 1; b < n; ++b) covered = covered || team.m_Players[order[b]].m_nCoverSlot == i;
        if (covered) continue;
        const CPlayer& p = team.m_Players[i];
        M3DXVector3 target =
            team.ToPitch(M3DXVector3(p.m_Status.nTargetCellX * FORM_CELL, 0, p.m_Status.nTargetCellZ * FORM_CELL));
        int best = -1, bestDist = 0;
        for (int b = a + 1; b < n; ++b) {
            const CPlayer& mate = team.m_Players[order[b]];
            // A cover may not come from a lower formation line, be under a user's input, cover
            // another slot already or be fetching the ball. The test on m_nCoverSlot also stops
            // one man from being given two gaps in this loop.
            if (mate.m_nFormationLine < p.m_nFormationLine || mate.m_pInput || mate.m_nCoverSlot >= 0 ||
                InCommand(mate, PLAYER_COMMAND_GETBALL))
                continue;
            int d = Dist(mate.m_Status.vPos, target);
            if (best < 0 || d < bestDist) best = order[b], bestDist = d;
        }
        if (best >= 0) team.m_Players[best].m_nCoverSlot = i;
    }
}

// Marking: each defender takes the deepest free opponent in the zone he stands in.
void AssignMarks(CTeam& team, CPlayer* owner) {
    auto* mark = static_cast<CMarkPool*>(team.GetPool(AI_POOL_MARK));
    M3DXVector3 ownGoal = team.ToPitch(M3DXVector3(-CFootBall::GOAL_LINE_X, 0, 0));
    // Higher slots choose first, and an opponent already marked by another man is passed over, so
    // the order decides who gets a contested one.
    for (int i = CTeam::PLAYER_COUNT - 1; i >= 1; --i) {
        CPlayer& p = team.m_Players[i];
        if (!CTeam::IsAvailable(p) || p.IsHumanControlled() || InPool(p, team, AI_POOL_PRESS) ||
            InPool(p, team, AI_POOL_GOFORBALL) || InPool(p, team, AI_POOL_TACTIC) ||
            InCommand(p, PLAYER_COMMAND_GETBALL))
            continue;
        int zone = p.m_nCoverSlot >= 0 ? p.m_nCoverSlot : i;
        bool standsIn = team.IsInActiveZoom(zone, p.m_Status.vPos.x, p.m_Status.vPos.z);
        int best = -1, bestDist = 0;
        // A defender outside his zone skips the search; best stays -1 and a mark he held is
        // removed below.
        for (int k = 1; standsIn && team.m_pOpTeam && k < CTeam::PLAYER_COUNT; ++k) {
            const CPlayer& op = team.m_pOpTeam->m_Players[k];
            // Only opponents in the own half are marked, where own-frame x is below zero. The man
            // on the ball is left to the pressers.
            if (!CTeam::IsAvailable(op) || &op == owner || team.ConvertPos(op.m_Status.vPos.x) >= 0) continue;
            int marker = mark->ChechEnemyInMark(k);
            // His own man still counts as free for him; otherwise he would drop his mark at every
            // second update.
            if (marker >= 0 && marker != i) continue;
            if (!team.IsInActiveZoom(zone, op.m_Status.vPos.x, op.m_Status.vPos.z)) continue;
            int d = Dist(op.m_Status.vPos, ownGoal);
            if (best < 0 || d < bestDist) best = k, bestDist = d;
        }
        if (best >= 0) {
            // The pool is touched only when the man to mark changes, so a running mark is not
            // restarted.
            if (!mark->IsMember(&p) || mark->GetPlayerMarkID(i) != best) mark->Add(i, best);
        } else if (mark->IsMember(&p)) {
            mark->Remove(i);
        }
    }
}

}  // namespace

// The order of the three steps matters: covers and marks pass over members of the press pool, and
// marks use the cover slots to decide which zone a defender guards. The caller must have made sure
// of the share status.
void CTeam::AssignDefencPlayer() {
    CFootBall* ball = m_pShareStatus->pFootBall;
    if (!ball) return;
    CPlayer* owner = m_pShareStatus->pBallOwner;
    AssignPressers(*this, ball, owner);
    AssignCovers(*this, ball, owner);
    AssignMarks(*this, owner);
}

// ---- zones ----

bool CTeam::IsInActiveZoom(int slot, int x, int z) const {
    const CPlayer* p = GetPlayer(slot);
    if (!p) return false;
    const _PlayerStatus& st = p->m_Status;
    int ox = ConvertPos(x), oz = ConvertPos(z);
    // The zone reaches from the target cell by the slot's back, forward, left and right extents,
    // edges included: target cell 3 with 2 back and 4 forward spans x from cell 1 to cell 7. It
    // moves with the target cell.
    return ox >= (st.nTargetCellX - p->m_FormationSpot[2]) * FORM_CELL &&
           ox <= (st.nTargetCellX + p->m_FormationSpot[3]) * FORM_CELL &&
           oz >= (st.nTargetCellZ - p->m_FormationSpot[4]) * FORM_CELL &&
           oz <= (st.nTargetCellZ + p->m_FormationSpot[5]) * FORM_CELL;
}

bool CTeam::isPlayerInActiveZone(int slot) const {
    const CPlayer* p = GetPlayer(slot);
    return p && IsInActiveZoom(slot, p->m_Status.vPos.x, p->m_Status.vPos.z);
}

// Measures how far the player is from the zone that formation entry e would give him. The result
// is -1 when he already stands in it, and also when the slot has no player; otherwise it is the
// distance to the zone's centre.
int CTeam::isPlayerInNextActiveZone(int slot, const _FormationEntry& e) const {
    const CPlayer* p = GetPlayer(slot);
    if (!p) return -1;
    // Half of the player's offset shifts the centre; integer division rounds towards zero, so an
    // offset of -3 moves it by -1.
    int cx = e.x + p->m_nOffsetX / 2, cz = e.z + p->m_nOffsetZ / 2;
    M3DXVector3 own = ToOwnFrame(p->m_Status.vPos);
    if (own.x >= (cx - e.back) * FORM_CELL && own.x <= (cx + e.forward) * FORM_CELL &&
        own.z >= (cz - e.left) * FORM_CELL && own.z <= (cz + e.right) * FORM_CELL)
        return -1;
    return CVectorHelper::Distance(own.x - cx * FORM_CELL, own.z - cz * FORM_CELL);
}

// ---- sectors ----

int CTeam::GetBlockPlayerInSector(int centre, int half, int max, int limit, bool useBall,
                                  const M3DXVector3& from) const {
    // Finds the opponent closest in angle to the centre of the sector, whatever his distance
    // within max.
    if (!m_pOpTeam) return -1;
    int best = -1, bestOff = 0;
    for (int i = 0; i < PLAYER_COUNT; ++i) {
        const CPlayer& op = m_pOpTeam->m_Players[i];
        if (!IsAvailable(op)) continue;
        // A slow opponent can still step into the way: he counts in a wider sector.
        int width = half;
        int speed = op.m_Status.nSpeed;
        // With half at 0x1000, speed 13000 keeps 0x1000, speed 7000 gives 0x2000 and speed 3000
        // gives 0x4000. Doubling stops at 0x4000, and a half already that wide is not changed.
        if (speed < 12000 && half < 0x4000) width = speed >= 6000 ? std::min(half * 2, 0x4000) : 0x4000;
        int angle = 0;
        if (!IsPlayerInSector(centre, width, max, &op, &angle, nullptr, useBall, from)) continue;
        int off = std::abs(CVectorHelper::DegreeDiff(centre, angle));
        // The limit applies to the true angle, so it also bounds what the widened sector lets in.
        if (off > limit) continue;
        if (best < 0 || off < bestOff) best = i, bestOff = off;
    }
    return best;
}

int CTeam::GetBlockPlayerInSectorByDis(int centre, int half, int max, int* count, bool useBall,
                                       const M3DXVector3& from) const {
    // Picks by distance instead of angle, and counts everyone in the sector. Opponents within 2400
    // are counted but not returned, so a count of 1 can come with a result of -1.
    int n = 0, best = -1, bestDist = 0;
    for (int i = 0; m_pOpTeam && i < PLAYER_COUNT; ++i) {
        const CPlayer& op = m_pOpTeam->m_Players[i];
        int d = 0;
        if (!IsAvailable(op) || !IsPlayerInSector(centre, half, max, &op, nullptr, &d, useBall, from)) continue;
        n++;
        if (d > 2400 && (best < 0 || d < bestDist)) best = i, bestDist = d;
    }
    if (count) *count = n;
    return best;
}

// ---- the way for the ball fetcher, the nearest player ----

int CTeam::GetPlayerBestDirection(const CPlayer* p) const {
    // A held team AI wants nothing of its players.
    if (m_bHoldTeamAI) return -1;
    // Directions run from 0 to 15; 4 points along positive x and 12 along negative x, as the step
    // table in SetGridValue shows.
    int attack = m_nAttackDirection > 0 ? 4 : 12;
    if (!p || p->m_Status.nCommand != PLAYER_COMMAND_GETBALL) return attack;
    bool pressed = false;
    for (int i = 0; m_pOpTeam && i < PLAYER_COUNT; ++i) {
        const CPlayer& op = m_pOpTeam->m_Players[i];
        // One available opponent within this distance, slot 0 included, is enough to make the
        // fetcher look for a free way.
        if (IsAvailable(op) && Dist(op.m_Status.vPos, p->m_Status.vPos) <= 20480) pressed = true;
    }
    if (!pressed) return attack;
    int want = attack;
    const _TeamShareStatus* ss = m_pShareStatus;
    if (p->m_nPosIndex == 9 && ss && ss->nPrevMatchState == MATCH_STATE_KICKOFF && ss->nMatchStateUpdates < 20)
        want = (attack + 8) & 15;
    int flags[16] = {};
    p->CheckAvailDribbleDir(flags, 0);
    // Fans out from the wanted direction: for 4 it tries 4, then 3 and 5, then 2 and 6, and last
    // 12. At k 0 and k 8 both sides are the same direction, so plus is left out there. Two free
    // ways at the same angle are decided at random.
    for (int k = 0; k <= 8; ++k) {
        int minus = (want - k) & 15, plus = (want + k) & 15;
        bool freeMinus = flags[minus] != 0;
        bool freePlus = k >= 1 && k <= 7 && flags[plus] != 0;
        if (freeMinus && freePlus) return MathKV::Random(10) > 5 ? minus : plus;
        if (freeMinus) return minus;
        if (freePlus) return plus;
    }
    // No direction is free; callers get the same -1 as for a held team AI.
    return -1;
}

// Leaves out slot 0, and returns null when no other player is available.
CPlayer* CTeam::GetNearestPlayerToBall() {
    CPlayer* best = nullptr;
    for (int i = 1; i < PLAYER_COUNT; ++i) {
        CPlayer& p = m_Players[i];
        if (IsAvailable(p) && (!best || p.m_Status.nBallDist < best->m_Status.nBallDist)) best = &p;
    }
    return best;
}

// ---- the position grid ----

void CTeam::SetGridValue(int x, int z, int r, int value, int dir, bool extended) {
    int x0 = x - r, x1 = x + r, z0 = z - r, z1 = z + r;
    if (dir >= 0) {
        // The 8-way step of the direction: (0,-1), (1,-1), (1,0), (1,1), (0,1), (-1,1), (-1,0), (-1,-1).
        static const int8_t STEP[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
        // Halving turns 16 directions into 8, so 5 uses the same step as 4.
        int dx = STEP[(dir & 15) / 2][0], dz = STEP[(dir & 15) / 2][1];
        auto shape = [&](int step, int& lo, int& hi, int c) {
            // For x 5, r 2 and direction 4, the plain shape covers x 5 to 7 and the extended one x
            // 3 to 10. An axis with step 0 keeps its full width.
            if (extended) {
                if (step > 0) hi += r + 1;
                if (step < 0) lo -= r + 1;
            } else {
                if (step > 0) lo = c;
                if (step < 0) hi = c;
            }
        };
        shape(dx, x0, x1, x);
        shape(dz, z0, z1, z);
    }
    // Clipping to the grid keeps GridCell within its cells; a square wholly outside ends with its
    // low edge above its high one and writes nothing.
    x0 = std::max(x0, -16), x1 = std::min(x1, 16);
    z0 = std::max(z0, -10), z1 = std::min(z1, 10);
    for (int cx = x0; cx <= x1; ++cx)
        for (int cz = z0; cz <= z1; ++cz) {
            uint8_t& cell = GridCell(cx, cz);
            // Nonzero values add their bits to those already in the cell, so marks overlap without
            // loss; a value of 0 wipes the cell of all marks.
            cell = value ? static_cast<uint8_t>(cell | value) : 0;
        }
}
