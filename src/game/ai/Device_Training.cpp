// The training lessons' state machine and the touch-pad lessons' set-ups.
#include <initializer_list>
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/Input.h"
#include "game/ai/InputManager.h"
#include "game/ai/TeamManager.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/commands/PlayerCmd_Dribble.h"
#include "game/ai/commands/PlayerCmd_RunTo.h"

// Returns the type the match will run as and picks the first lesson state. The completion flag
// starts at 1, so the counting functions below return 0 until SetTrainingState opens a state.
// bTutorial must already be settled, as it decides the first basic state.
int CDevice::InitTrainingState(int type) {
    m_bTrainingComplete = 1;
    m_nNextTrainingState = 0;
    m_nTrainingFrame = 0;
    switch (type) {
        case AI_TYPE_BASIC_LESSONS:
            m_nTrainingState = m_NewMatchInfo.bTutorial ? TRAINING_TUTORIAL_START : TRAINING_BASIC_START;
            return AI_TYPE_TRAINING;
        case AI_TYPE_ADVANCED_LESSONS: m_nTrainingState = TRAINING_ADVANCED_START; return AI_TYPE_TRAINING;
        // The training state is left as it stands, because for touch-pad lessons it holds the
        // lesson number.
        case AI_TYPE_TOUCHPAD_LESSONS: return AI_TYPE_TRAINING;
        default: m_nTrainingState = TRAINING_NO_LESSON; return type;
    }
}

// Opens a state at once: it drops any queued state and clears the completion flag, which lets the
// wait and completion checks count again from 0.
void CDevice::SetTrainingState(int state) {
    m_nTrainingState = static_cast<uint8_t>(state);
    m_nNextTrainingState = 0;
    m_nWaitedTrainingState = 0;
    m_bTrainingComplete = 0;
    m_nTrainingFrame = 0;
}

// Queues a state without entering it. The current one counts as complete from now on, and UpdateAI
// makes the switch later through SwitchNextTrainingState.
void CDevice::SetNextTrainingState(int state) {
    m_nNextTrainingState = static_cast<uint8_t>(state);
    m_nWaitedTrainingState = 0;
    m_bTrainingComplete = 1;
    m_nTrainingFrame = 0;
}

// Unlike SetTrainingState, this leaves the completion flag alone. Clearing the queued state keeps
// UpdateAI from switching again.
void CDevice::SwitchNextTrainingState() {
    m_nTrainingState = m_nNextTrainingState;
    m_nNextTrainingState = 0;
    m_nWaitedTrainingState = 0;
    m_nTrainingFrame = 0;
}

// Does the counting for IsWaitingStateComplete, and marks the state as waited for, without which
// that check fails. With a limit of 30, the 30th call brings the counter to 30 and the check then
// passes.
int CDevice::WaitTrainingStateComplete(int state) {
    if (m_nTrainingState != state || m_bTrainingComplete != 0) return 0;
    m_nWaitedTrainingState = static_cast<uint8_t>(state);
    m_nTrainingFrame++;
    return 1;
}

int CDevice::IsWaitingStateComplete(int state, unsigned frames) {
    if (m_nTrainingState != state || m_nWaitedTrainingState != state || m_bTrainingComplete != 0 ||
        m_nTrainingFrame < frames)
        return 0;
    // Setting the flag makes success a single event: the next call with the same state returns 0.
    m_bTrainingComplete = 1;
    return 1;
}

// Counts its own calls, so it needs no separate wait call. With frames at 3, the first three calls
// return 0 while the counter goes from 0 to 3, and the fourth returns 1.
int CDevice::IsTrainingStateComplete(int state, unsigned frames) {
    if (m_nTrainingState != state || m_bTrainingComplete != 0) return 0;
    if (m_nTrainingFrame >= frames) {
        m_bTrainingComplete = 1;
        return 1;
    }
    m_nTrainingFrame++;
    return 0;
}

namespace {
const int kFaceRight = CVectorHelper::ANGLE_FACING_PLUS_X, kFaceLeft = CVectorHelper::ANGLE_FACING_MINUS_X;

void Place(CPlayer* p, int x, int z, int facing) {
    if (!p) return;
    p->SetAvailable(1);
    M3DXVector3 pos(x, 0, z);
    p->SetPosition(&pos);
    // Previous position and destination are moved along with him, so nothing still points to where
    // he stood before.
    p->m_Status.vPrevPos = p->m_Status.vDest = pos;
    p->SetRotation(facing);
    // A full turn is 65536, so dropping 12 bits leaves one of 16 directions: 32768 becomes 8.
    p->m_Status.nDirection = static_cast<int16_t>(facing >> 12);
}

void FaceBall(CPlayer* p, const M3DXVector3& ball) {
    int a = CVectorHelper::DegreeFromCoordinate(ball.x - p->m_Status.vPos.x, ball.z - p->m_Status.vPos.z);
    p->m_Status.nFacing = static_cast<uint16_t>(a);
    p->m_Status.nDirection = static_cast<int16_t>(CVectorHelper::DirFromDegree(a));
}
}  // namespace

// Builds the scene for the lesson in m_nTrainingState. Both keepers are placed, the other three
// players are hidden, and Place then brings back those the lesson uses. An unknown lesson leaves
// the three hidden.
void CDevice::InitializeTouchPadTraining(int step) {
    CTeamManager* tm = m_pTeamManager;
    if (!tm || !m_pFootBall) return;
    m_nTrainingFrame = 0;
    m_nLessonValue[0] = m_nLessonValue[1] = 0;
    m_nTPStep = static_cast<uint8_t>(step);
    CPlayer* a = tm->m_Team[0].GetPlayer(10);
    CPlayer* b = tm->m_Team[0].GetPlayer(9);
    CPlayer* d = tm->m_Team[1].GetPlayer(10);
    Place(tm->m_Team[0].GetPlayer(0), -135168, 0, kFaceRight);
    Place(tm->m_Team[1].GetPlayer(0), 135168, 0, kFaceLeft);
    for (CPlayer* p : {a, b}) {
        if (!p->m_pInput) continue;
        // Key presses and shot power from the last attempt must not carry over into the new one.
        p->m_pInput->ClearCache(1, 1);
        p->m_pInput->ClearPowerGuage();
    }
    a->SetAvailable(0);
    b->SetAvailable(0);
    d->SetAvailable(0);
    auto attackerWithBall = [&](int x, int z) {
        Place(a, x, z, kFaceRight);
        // The ball goes down 700 units up the pitch from him, so lesson 26 has it at 7680 + 700 =
        // 8380, and GetBall then makes it his.
        m_pFootBall->PutDownFootball(x + 700, z);
        a->GetBall();
    };
    auto defenderWithBall = [&](int x, int z, int ahead) {
        Place(d, x, z, kFaceRight);
        // The ball lies toward minus x, the user's goal: in lesson 40 at -71680 - 1000 = -72680.
        m_pFootBall->PutDownFootball(x - ahead, z);
        d->GetBall();
    };
    switch (m_nTrainingState) {
        // clang-format off
        case 26: case 27: attackerWithBall(7680, 3840); break;
        case 28: case 29: attackerWithBall(7680, 3840); Place(b, 46080, 7680, kFaceLeft); break;
        case 30: attackerWithBall(-7680, 2560); Place(b, 46080, 20480, kFaceLeft); break;
        case 31: case 34: case 35: case 36: attackerWithBall(11520, 2560); Place(b, 40960, 15360, kFaceLeft); break;
        case 32: case 33: case 37: attackerWithBall(84480, 5120); break;
        case 38: defenderWithBall(-33280, 2560, 700); Place(a, -46080, 2560, kFaceLeft); break;
        case 39: defenderWithBall(-28160, 2560, 700); Place(a, -51200, 2560, kFaceLeft); break;
        // clang-format on
        case 40:
            Place(a, -64000, 20480, kFaceRight);
            Place(b, -92160, 5120, kFaceRight);
            defenderWithBall(-71680, 5120, 1000);
            break;
        case 41:
            Place(a, -64000, 20480, kFaceRight);
            Place(tm->m_Team[0].GetPlayer(0), -135168, 0, kFaceRight);
            defenderWithBall(-84480, 5120, 1000);
            break;
        default: break;
    }
    // Replaces the facing given by Place. In lesson 38 he stands at -46080 with the ball at
    // -33980, so he ends up looking toward plus x.
    FaceBall(a, m_pFootBall->m_vPos);
}

void CDevice::SetTPStep(int step) {
    CTeamManager* tm = m_pTeamManager;
    m_nTPStep = static_cast<uint8_t>(step);
    if (!tm) return;
    CPlayer* a = tm->m_Team[0].GetPlayer(10);
    CPlayer* d = tm->m_Team[1].GetPlayer(10);
    int lesson = m_nTrainingState;
    // The user has no control of the attacker during set-up and demonstration; step 2 hands it
    // back, and the result step leaves it unchanged.
    if (step == 0 || step == 1) {
        a->SetInputHandle(nullptr);
    } else if (step == 2 && lesson != 26 && lesson != 27 && lesson != 36 && lesson != 39) {
        // (Lessons 26, 27, 36 and 39 leave the attacker without the user's input.)
        a->SetInputHandle(m_pInputManager ? m_pInputManager->GetInput(0) : nullptr);
        a->SetCommand(PLAYER_COMMAND_INPUTHANDLE, nullptr);
    }
    if (step == TP_STEP_SETUP) {
        m_nTrainingFrame = 0;
        a->CancelCurrentCommand();
        d->CancelCurrentCommand();
    }
    if (step == TP_STEP_DEMONSTRATION) StartDemonstration(lesson);
}

// The computer shows what the lesson asks: the attacker carries the ball up the pitch (lesson 27 at a
// sprint), runs without it (39), or the defender carries it at the user's goal (40, 41).
void CDevice::StartDemonstration(int lesson) {
    CTeamManager* tm = m_pTeamManager;
    CPlayer* a = tm->m_Team[0].GetPlayer(10);
    CPlayer* d = tm->m_Team[1].GetPlayer(10);
    const M3DXVector3& at = a->m_Status.vPos;
    if (lesson >= 26 && lesson <= 37) {
        // Lesson 26 starts at x 7680, so the run ends at 45680 on the same z.
        _DribbleCmdParam dribble = {lesson == 27 ? 1 : 0, M3DXVector3(at.x + 38000, 0, at.z)};
        a->SetCommand(PLAYER_COMMAND_DRIBBLE, &dribble);
    } else if (lesson == 39) {
        // From -51200 he runs to -31200, which is 3040 short of the defender at -28160.
        _RunToCmdParam run = {0, 0, 1, M3DXVector3(at.x + 20000, 0, at.z)};
        a->SetCommand(PLAYER_COMMAND_RUNTO, &run);
    } else if (lesson == 40 || lesson == 41) {
        const M3DXVector3& from = d->m_Status.vPos;
        // Lesson 41 takes the defender from -84480 to -114480. Lesson 38 matches no branch and
        // gets no command.
        _DribbleCmdParam dribble = {0, M3DXVector3(from.x - 30000, 0, from.z)};
        d->SetCommand(PLAYER_COMMAND_DRIBBLE, &dribble);
    }
}

void CDevice::SetResult(int result) {
    m_nLessonValue[0] = result;
    SetTPStep(TP_STEP_RESULT);
}

void CDevice::UpdateTPTraining() {
    CTeamManager* tm = m_pTeamManager;
    if (!tm || !m_pFootBall) return;
    // SetTPStep gave the demonstration command when step 1 began, so the next update can already
    // pass the turn to the user.
    if (m_nTPStep == TP_STEP_DEMONSTRATION) SetTPStep(TP_STEP_USER);
    // The defender of lesson 41 shoots at the user's goal as soon as he can.
    CPlayer* d = tm->m_Team[1].GetPlayer(10);
    if (m_nTrainingState == 41 && m_nTPStep == TP_STEP_USER && d && d->IsBallOwner() &&
        d->m_Status.nCommand != PLAYER_COMMAND_DRIBBLE) {
        M3DXVector3 goal(-135168, 0, 9728);
        d->TestActionAvailable(4, 50, nullptr, &goal, 0);
    }
    for (CTeam& team : tm->m_Team) {
        for (CPlayer& p : team.m_Players) {
            int state = p.m_Status.nState;
            // Facing is written directly, so players who are running, turning or under another
            // command are left out; it would cut across their own movement.
            if (p.m_nControl == PLAYER_CONTROL_OFF || p.m_Status.nCommand != PLAYER_COMMAND_WAIT) continue;
            if (state == PLAYER_STATE_RUNTO || state == PLAYER_STATE_TURNON || state == PLAYER_STATE_RUNTOWITHBALL)
                continue;
            FaceBall(&p, m_pFootBall->m_vPos);
        }
    }
}
