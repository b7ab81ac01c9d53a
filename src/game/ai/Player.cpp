/*
 * Runs one footballer for a match update: who controls him, which command (intention) and which
 * state (movement) he is in, and how possession passes to and from him. UpdatePlayerAI settles the
 * control and reads the input, then advances the state, then the command; a finished or missing
 * command falls back to SwitchToDefaultCommand. The command and state objects are members of the
 * player, reached by id through two pointer tables, so Initialize or a copy must bind them before
 * use. Ball owner, receivers, last kicker and offside candidates live in the status block shared
 * by the players, which GetBall, LoseBall and SetBallReceiver change.
 */
#include "game/ai/Player.h"
#include <cstdlib>
#include "Wireless/MultiPlayerManager3.h"
#include "game/Game.h"
#include "game/ai/CupAndLeague/BecomeLegend.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/Input.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"
#include "system/MathKV.h"
#include "system/SoundManager.h"
#include "system/TouchScreen.h"

namespace {
// Angles count 65536 to the full turn, and 65536 / 6 = 10922.67, rounded up.
const int kOneTwoTurn = 10923;  // a sixth of a turn

// Lesson steps whose done flag no taking of the ball undoes: no lesson, the kick-offs, the shot and the
// lob (a save must not undo them), the lessons' last steps and the ends of the touch-pad range.
bool KeepsLessonPass(int step) {
    // GetBall asks this last, after its own cases for a received pass and for steps 38 and 41.
    // Step 12, for example, is in none of these ranges, so a taking of the ball there clears the
    // done flag, while at step 10 the flag stays.
    return step == 0 || step == 1 || step == 3 || (step >= 9 && step <= 11) || (step >= 17 && step <= 19) ||
           step == 24 || step == 42;
}
}  // namespace

// Leaves the command and state tables unbound; Initialize fills them once the shared status is
// known.
CPlayer::CPlayer() {}

// Ties one command to its player and enters it in his table under its own type. Type 0 means no
// command, so it and ids past the table are left out. The ball pointer is taken once, here, and
// stays null if the player has no shared status yet.
void CPlayerCommand::Initialize(CPlayer* player) {
    m_pPlayer = player;
    m_pFootBall = player->m_pShareStatus ? player->m_pShareStatus->pFootBall : nullptr;
    m_pAnim = &player->m_Anim;
    m_pStatus = &player->m_Status;
    m_bComplete = 0;
    int id = GetType();
    if (id > 0 && id < PLAYER_COMMAND_COUNT) player->m_pCommands[id] = this;
}

// Does for a state what the command version does, and also hands it the animation manager, so the
// player's manager must be set beforehand.
void CPlayerState::Initialize(CPlayer* player) {
    m_pPlayer = player;
    m_pFootBall = player->m_pShareStatus ? player->m_pShareStatus->pFootBall : nullptr;
    m_pAnimationManager = player->m_pAnimationManager;
    m_pAnim = &player->m_Anim;
    m_pStatus = &player->m_Status;
    int id = GetState();
    if (id > 0 && id < PLAYER_STATE_COUNT) player->m_pStates[id] = this;
}

// The copied commands and states still point at the other player's animation, status and ball, so
// they must be bound again after the copy. Without BindMachines this player's commands would move
// the other one.
CPlayer::CPlayer(const CPlayer& other) : _PlayerData(other) {
    CopyMachines(other);
    BindMachines();
}

// Same order as the copy constructor: data first, then the machines, then the binding, which reads
// the shared status and the ids the data copy has just brought in.
CPlayer& CPlayer::operator=(const CPlayer& other) {
    if (this == &other) return *this;
    _PlayerData::operator=(other);
    CopyMachines(other);
    BindMachines();
    return *this;
}

// Copies each command and state by value, so one in progress goes on from the same point in the
// copy. The back pointers copied along are the source's until BindMachines runs. A new command or
// state member has to be added both here and to the lists in BindMachines.
void CPlayer::CopyMachines(const CPlayer& o) {
    m_CmdWait = o.m_CmdWait;
    m_CmdInputHandle = o.m_CmdInputHandle;
    m_CmdRunTo = o.m_CmdRunTo;
    m_CmdGetBall = o.m_CmdGetBall;
    m_CmdFool = o.m_CmdFool;
    m_CmdDribble = o.m_CmdDribble;
    m_CmdLoseBallInertia = o.m_CmdLoseBallInertia;
    m_CmdTurnOn = o.m_CmdTurnOn;
    m_CmdTackle = o.m_CmdTackle;
    m_CmdSlideTackle = o.m_CmdSlideTackle;
    m_CmdShortPass = o.m_CmdShortPass;
    m_CmdLongPass = o.m_CmdLongPass;
    m_CmdShoot = o.m_CmdShoot;
    m_CmdPress = o.m_CmdPress;
    m_CmdGKWait = o.m_CmdGKWait;
    m_CmdGKRushOut = o.m_CmdGKRushOut;
    m_CmdPlacement = o.m_CmdPlacement;
    m_CmdThrowIn = o.m_CmdThrowIn;
    m_CmdRefereeRaiseCard = o.m_CmdRefereeRaiseCard;
    m_CmdEmotion = o.m_CmdEmotion;
    m_StateWait = o.m_StateWait;
    m_StateTurnOn = o.m_StateTurnOn;
    m_StateRunOn = o.m_StateRunOn;
    m_StateTrap = o.m_StateTrap;
    m_StateInertia = o.m_StateInertia;
    m_StateRunToWithBall = o.m_StateRunToWithBall;
    m_StateTurnOnWithBall = o.m_StateTurnOnWithBall;
    m_StateRunTo = o.m_StateRunTo;
    m_StateDribbleSide = o.m_StateDribbleSide;
    m_StateShortPass = o.m_StateShortPass;
    m_StateLongPass = o.m_StateLongPass;
    m_StateShoot = o.m_StateShoot;
    m_StateFool = o.m_StateFool;
    m_StateSpecialDribble = o.m_StateSpecialDribble;
    m_StateTackle = o.m_StateTackle;
    m_StateSlideTackle = o.m_StateSlideTackle;
    m_StateGKGuardMove = o.m_StateGKGuardMove;
    m_StateGKSave = o.m_StateGKSave;
    m_StateGKRunWithBall = o.m_StateGKRunWithBall;
    m_StateGKKickOut = o.m_StateGKKickOut;
    m_StatePlacement = o.m_StatePlacement;
    m_StateThrowIn = o.m_StateThrowIn;
    m_StateRefereeRaiseCard = o.m_StateRefereeRaiseCard;
    m_StateEmotion = o.m_StateEmotion;
    m_StateWarmUp = o.m_StateWarmUp;
}

// Points every command and state at this player's own data and rebuilds both id tables. It may be
// run again at will, since it changes no progress of a command or state.
void CPlayer::BindMachines() {
    // clang-format off
    CPlayerState* states[] = {&m_StateWait, &m_StateTurnOn, &m_StateRunOn, &m_StateTrap, &m_StateInertia,
                              &m_StateRunToWithBall, &m_StateTurnOnWithBall, &m_StateRunTo, &m_StateDribbleSide,
                              &m_StateShortPass, &m_StateLongPass, &m_StateShoot, &m_StateFool,
                              &m_StateSpecialDribble, &m_StateTackle, &m_StateSlideTackle, &m_StateGKGuardMove,
                              &m_StateGKSave, &m_StateGKRunWithBall, &m_StateGKKickOut, &m_StatePlacement,
                              &m_StateThrowIn, &m_StateRefereeRaiseCard, &m_StateEmotion, &m_StateWarmUp};
    CPlayerCommand* commands[] = {&m_CmdWait, &m_CmdInputHandle, &m_CmdRunTo, &m_CmdGetBall, &m_CmdFool,
                                  &m_CmdDribble, &m_CmdLoseBallInertia, &m_CmdTurnOn, &m_CmdTackle,
                                  &m_CmdSlideTackle, &m_CmdShortPass, &m_CmdLongPass, &m_CmdShoot, &m_CmdPress,
                                  &m_CmdGKWait, &m_CmdGKRushOut, &m_CmdPlacement, &m_CmdThrowIn,
                                  &m_CmdRefereeRaiseCard, &m_CmdEmotion};
    // clang-format on
    CFootBall* ball = m_pShareStatus ? m_pShareStatus->pFootBall : nullptr;
    // GetState gives the table index, so the order of the list above does not matter; two states
    // with the same id would leave just the later one reachable.
    for (CPlayerState* st : states) {
        st->m_pPlayer = this;
        st->m_pFootBall = ball;
        st->m_pAnimationManager = m_pAnimationManager;
        st->m_pAnim = &m_Anim;
        st->m_pStatus = &m_Status;
        int id = st->GetState();
        if (id > 0 && id < PLAYER_STATE_COUNT) m_pStates[id] = st;
    }
    for (CPlayerCommand* c : commands) {
        c->m_pPlayer = this;
        c->m_pFootBall = ball;
        c->m_pAnim = &m_Anim;
        c->m_pStatus = &m_Status;
        int id = c->GetType();
        if (id > 0 && id < PLAYER_COMMAND_COUNT) m_pCommands[id] = c;
    }
    // After a copy these two point into the source player. The ids in the status find this
    // player's own objects instead; a null pointer stays null, since the status may still hold the
    // id of an earlier command.
    if (m_pCurCommand) m_pCurCommand = GetCommand(m_Status.nCommand);
    if (m_pCurState) m_pCurState = GetState(m_Status.nState);
}

// The shared status and the animation manager are stored before BindMachines, which passes both on
// to the commands and states.
void CPlayer::Initialize(_TeamShareStatus* share, CAnimationManager* anim) {
    m_pShareStatus = share;
    m_pAnimationManager = anim;
    m_nCoverSlot = -1;
    SetCurrentAction(0, 0, 0);
    BindMachines();
    // Slots that no command claimed, such as 0, are null and skipped.
    for (CPlayerCommand* c : m_pCommands)
        if (c) c->m_bComplete = 0;
}

// Connects the player to a squad member's record, abilities and condition, which his team holds. A
// missing team or a member outside the squad leaves the former connection as it was.
void CPlayer::SetupPlayerDataBaseAndStatistic(int member) {
    if (!m_pMyTeam || member < 0 || member >= CTeam::SQUAD_SIZE) return;
    m_pDataBase = &m_pMyTeam->m_PlayerDataBase[member];
    m_pAbility = m_pMyTeam->m_Ability[member];
    m_pCondition = m_pMyTeam->m_Condition[member];
    int period = m_pShareStatus ? m_pShareStatus->nPeriod : 0;
    // A member's scores restart in period 0 or 5 (no shared status counts as 0). In any other
    // period, say 2, the scores already gathered for this member are kept.
    if (period == 0 || period == 5)
        for (int k = 0; k < CTeam::SCORE_COUNT; ++k) m_pMyTeam->m_nPlayerScore[member][k] = 0;
    ApplyPlayerStatistics();
}

// The position index doubles as the line-up index; -1 stands for a player without a team or
// outside the line-up.
int CPlayer::GetPlySubstitutionIdx() const {
    return m_pMyTeam && m_nPosIndex >= 0 && m_nPosIndex < CTeam::PLAYER_COUNT ? m_nPosIndex : -1;
}

// Picks the boots from the strongest trait. The tests run in order and the first that fits wins,
// so a player with both a[7] and a[0] at 95 gets style 1, not 4. Style 0 is for a player with no
// record or no outstanding trait.
int CPlayer::GetPlayerShooeStyle() const {
    if (!m_pDataBase) return 0;
    const _PlayerDataBase& r = *m_pDataBase;
    CTournament* store = CTournament::GetTournament();
    // The career's own player wears the boots chosen when he was made.
    if (store && store->IsInTournament() && r.m_nPlayerID == DataBaseFormat::HERO_ID) {
        CBecomeLegend* career = CTournament::GetBecomeLegend();
        return career ? career->GetHero().m_nShoes : 0;
    }
    const uint8_t* a = r.m_nAbilities;  // abilities 1..9 at 0..8
    const uint8_t* f = r.m_nSkills;     // special-skill flags 1..8 at 0..7
    if (a[7] > 89 || f[1] || f[4]) return 1;
    if (a[0] > 89 || a[4] > 89 || f[0]) return 4;
    if (a[5] >= 90 || a[6] >= 90 || f[5]) return 3;
    if (a[1] > 89 || a[2] > 89 || a[3] > 89 || f[2] || f[6] || f[7]) return 2;
    return 0;
}

int CPlayer::GetTeamID() const { return m_pMyTeam ? m_pMyTeam->m_nTeamIndex : -1; }
bool CPlayer::IsTeamAttacking() const { return m_pMyTeam && m_pMyTeam->m_nAttackFlag == 1; }

// True just for the other team's keeper: a ball held by the player's own keeper, or by nobody,
// gives false.
bool CPlayer::IsOpponentKeeperHolding() const {
    CFootBall* ball = m_pShareStatus ? m_pShareStatus->pFootBall : nullptr;
    CPlayer* captor = ball ? ball->GetCapture() : nullptr;
    return captor && captor->IsGK() && captor->m_pMyTeam != m_pMyTeam;
}

// Makes a command current and starts it. While the lock is 0 or more, each request other than WAIT
// is dropped and lowers it by one, so a lock of 2 swallows three requests (2, 1, 0) and the fourth
// gets through.
void CPlayer::SetCommand(int id, void* start) {
    if (m_nCommandLock >= 0 && id != PLAYER_COMMAND_WAIT) {
        m_nCommandLock--;
        return;
    }
    // Only the pointer is cleared; the status keeps the last command's id. UpdateCommand sees the
    // null pointer and picks a default.
    if (id == PLAYER_COMMAND_NONE) {
        m_pCurCommand = nullptr;
        return;
    }
    CPlayerCommand* cmd = GetCommand(id);
    if (!cmd) return;
    m_pCurCommand = cmd;
    // The old id must be saved before it is overwritten, and both ids are in place when OnCommand
    // runs. Giving the same command twice makes them equal, which is how UpdateState recognises a
    // repeated turn.
    m_Status.nPrevCommand = m_Status.nCommand;
    m_Status.nCommand = static_cast<uint8_t>(id);
    cmd->OnCommand(start);
}

// Makes a state current and starts it from the beginning. A slide tackle under way refuses every
// new state until it is complete.
void CPlayer::SetState(int id, void* start) {
    if (m_Status.nState == PLAYER_STATE_SLIDETACKLE && m_pCurState && !m_pCurState->IsComplete()) return;
    CPlayerState* state = GetState(id);
    if (!state) return;
    // Waiting resets the special dribble's step and counter. Inertia, running with the ball and
    // the special dribble itself leave them alone, as the move may go on through these; any other
    // state takes the ball off his feet, drops the requested move and sets the counter to 32.
    if (id == PLAYER_STATE_WAIT) {
        m_Status.nSpecialDribbleStep = 0;
        m_Status.nSpecialDribbleCounter = 0;
    } else if (id != PLAYER_STATE_INERTIA && id != PLAYER_STATE_RUNTOWITHBALL && id != PLAYER_STATE_SPECIALDRIBBLE) {
        m_Status.bBallAtFeet = 0;
        ClearSpecialDribble();
        m_Status.nSpecialDribbleStep = 0;
        m_Status.nSpecialDribbleCounter = 32;
    }
    m_pCurState = state;
    m_Status.nPrevState = m_Status.nState;
    m_Status.nState = static_cast<uint8_t>(id);
    state->Start(start);
}

// Re-enters a state without starting it over: it calls the state's ResumeState instead of Start.
// Unlike SetState it does not respect an unfinished slide tackle and leaves the special dribble's
// step and counter untouched.
void CPlayer::ResumeState(int id) {
    CPlayerState* state = GetState(id);
    if (!state) return;
    if (id != PLAYER_STATE_RUNTOWITHBALL) m_Status.bBallAtFeet = 0;
    m_pCurState = state;
    m_Status.nPrevState = m_Status.nState;
    m_Status.nState = static_cast<uint8_t>(id);
    state->ResumeState();
}

// A finished command gets no OnCancel, so callers may use this without checking first.
void CPlayer::CancelCurrentCommand() {
    if (m_pCurCommand && !m_pCurCommand->IsComplete()) m_pCurCommand->OnCancel();
}

// Gives the player the command he falls back to: waiting for a computer's player, input handling
// for a user's, and the keeper's own wait for a keeper.
void CPlayer::SwitchToDefaultCommand() {
    int matchState = MatchState();
    if (matchState == MATCH_STATE_ENTRANCE || m_nPosIndex < 0) return;
    // An injured player keeps showing his emotion and gets no new command meanwhile.
    if (m_bInjured && m_Status.nState == PLAYER_STATE_EMOTION) return;
    if (!IsGK()) {
        // A user's player also waits while the opposing keeper has the ball in his hands.
        bool wait = m_nControl == PLAYER_CONTROL_COMPUTER || (m_pInput && IsOpponentKeeperHolding());
        SetCommand(wait ? PLAYER_COMMAND_WAIT : PLAYER_COMMAND_INPUTHANDLE, nullptr);
        return;
    }
    // Out of play the keeper's current command is moved on here. Below placement state 3 he is
    // brought to WAIT once his command is complete; from 3 on, at a penalty, he is brought to
    // GK_WAIT.
    if (matchState != MATCH_STATE_PLAY) {
        int placement = m_pShareStatus ? m_pShareStatus->nPlacementState : 0;
        if (placement < 3) {
            if (m_pCurCommand && m_Status.nCommand == PLAYER_COMMAND_WAIT)
                m_pCurCommand->UpdateCommand();
            else if (m_pCurCommand && m_pCurCommand->IsComplete())
                SetCommand(PLAYER_COMMAND_WAIT, nullptr);
            else if (m_pCurCommand)
                m_pCurCommand->UpdateCommand();
        } else if (matchState == MATCH_STATE_PENALTY) {
            if (m_pCurCommand && m_Status.nCommand == PLAYER_COMMAND_GK_WAIT)
                m_pCurCommand->UpdateCommand();
            else
                SetCommand(PLAYER_COMMAND_GK_WAIT, nullptr);
        }
    }
    CFootBall* ball = m_pShareStatus ? m_pShareStatus->pFootBall : nullptr;
    // A user's keeper is steered by input just while he does not have the ball; owning or holding
    // it puts him on GK_WAIT, as under computer control.
    bool holds = IsBallOwner() || (ball && ball->GetCapture() == this);
    SetCommand(holds || m_nControl == PLAYER_CONTROL_COMPUTER ? PLAYER_COMMAND_GK_WAIT : PLAYER_COMMAND_INPUTHANDLE,
               nullptr);
}

// Advances the movement. A finished state is not updated again, apart from waiting and the
// keeper's guard move, which go on indefinitely. If the state is done but the command is not,
// nothing happens here and the command chooses what follows.
void CPlayer::UpdateState() {
    if (!m_pCurState) return;
    int id = m_Status.nState;
    if (IsGK()) {
        if (id == PLAYER_STATE_GK_GUARDMOVE || id == PLAYER_STATE_WAIT || !m_pCurState->IsComplete())
            m_pCurState->Update();
        else if (IsCommandFinished())
            SwitchToDefaultCommand();
        return;
    }
    if (id == PLAYER_STATE_WAIT || !m_pCurState->IsComplete()) {
        m_pCurState->Update();
    } else if (IsCommandFinished()) {
        SwitchToDefaultCommand();
    } else if (m_Status.nCommand == PLAYER_COMMAND_TURNON && m_Status.nPrevCommand == PLAYER_COMMAND_TURNON &&
               m_nControl == PLAYER_CONTROL_COMPUTER && MatchState() == MATCH_STATE_PLAY) {
        // A turn given twice in a row would hold the player forever.
        SwitchToDefaultCommand();
    }
}

// Advances the command, or replaces it by the default one when it is missing or done. A
// replacement gets its first update on the next call.
void CPlayer::UpdateCommand() {
    if (!m_pCurCommand || m_pCurCommand->GetType() == PLAYER_COMMAND_NONE) {
        SwitchToDefaultCommand();
        return;
    }
    int id = m_Status.nCommand;
    // A finished GK_WAIT of a keeper, or WAIT of a player without an input, is itself the default,
    // so it is updated further instead of being given anew.
    if (m_pCurCommand->IsComplete()) {
        bool toDefault = IsGK() ? id != PLAYER_COMMAND_GK_WAIT : (id != PLAYER_COMMAND_WAIT || m_pInput);
        if (toDefault) {
            SwitchToDefaultCommand();
            return;
        }
    }
    // The input may have been taken away since the command was given, as when its user leaves;
    // without one there is nothing to handle.
    if (id == PLAYER_COMMAND_INPUTHANDLE && !m_pInput) {
        SwitchToDefaultCommand();
        return;
    }
    m_pCurCommand->UpdateCommand();
}

// The player's step for each update. The state goes before the command, so a command sees a
// movement that ended in this same update.
void CPlayer::UpdatePlayerAI() {
    CTeamManager* tm = m_pShareStatus ? m_pShareStatus->pTeamManager : nullptr;
    CDevice* device = tm ? tm->m_pDevice : nullptr;
    // With the user's own footballer on the pitch, control switches between user and computer
    // while the input stays attached, so it can be handed back at any time.
    if (device && device->m_NewMatchInfo.nCareerHeroMode == CAREER_HERO_PLAYS && m_pInput &&
        MatchState() == MATCH_STATE_PLAY) {
        CTouchScreen* touch = device->m_pGame ? device->m_pGame->GetTouchScreen() : nullptr;
        bool flag = touch && touch->m_bAccControl;
        CFootBall* ball = m_pShareStatus->pFootBall;
        CPlayer* captor = ball ? ball->GetCapture() : nullptr;
        // Gives control to the user, unless a keeper of either side holds the ball, in which case
        // the computer has it. The running command is cancelled only when control really changes
        // hands.
        auto takeOver = [&]() {
            if (!captor || !captor->IsGK()) {
                if (m_nControl != PLAYER_CONTROL_HUMAN) {
                    m_nControl = PLAYER_CONTROL_HUMAN;
                    CancelCurrentCommand();
                    m_nTouchIdle = 0;
                }
            } else if (m_nControl == PLAYER_CONTROL_HUMAN) {
                m_nControl = PLAYER_CONTROL_COMPUTER;
                CancelCurrentCommand();
            }
        };
        if (!flag) {
            m_nTouchIdle = 0;
            takeOver();
        } else if (IsBallOwner() || (IsBallReceiver() && IsTeamAttacking())) {
            // With the flag set, the user's control lapses when he is away from the ball. The
            // count starts at 0 when he takes over: ten such updates leave him in control, and the
            // eleventh (11 > 10) gives the player to the computer.
            takeOver();
        } else if (++m_nTouchIdle > 10 && m_nControl == PLAYER_CONTROL_HUMAN) {
            m_nControl = PLAYER_CONTROL_COMPUTER;
            CancelCurrentCommand();
        }
    }
    if (m_nControl == PLAYER_CONTROL_OFF) return;
    // While his team attacks, a player without the ball does not have his input read here.
    if ((m_nControl == PLAYER_CONTROL_HUMAN || m_nControl == PLAYER_CONTROL_REMOTE) && m_pInput &&
        (!IsTeamAttacking() || IsBallOwner()))
        m_pInput->UpdateInput();
    UpdateState();
    UpdateCommand();
    if (m_nControl != PLAYER_CONTROL_COMPUTER && m_pInput &&
        !(device && device->m_nTrainingState == TRAINING_TUTORIAL_START))
        m_pInput->UpdatePowerGuage();
}

// Tells whose aim counts at a set piece: this device's user, a user on another device, or none. A
// non-zero input type marks a remote input, and it counts just while a multiplayer session exists.
CPlayer::SET_PIECE_AIMER CPlayer::GetSetPieceAimer() const {
    if (!m_pInput || !IsHumanControlled()) return AIMER_NONE;
    if (!m_pInput->GetInputType()) return AIMER_HERE;
    return CMultiPlayerManager3::GetMultiPlayerManager3() ? AIMER_PEER : AIMER_NONE;
}

// Attaches an input and sets the control that goes with it, or returns the player to the computer
// when given null. A player switched off stays off. The link from an old input back to him is not
// cleared here; DeactivateInput does that for its own input.
void CPlayer::SetInputHandle(CInput* input) {
    if (m_nControl == PLAYER_CONTROL_OFF) {
        m_pInput = nullptr;
        return;
    }
    CFootBall* ball = m_pShareStatus ? m_pShareStatus->pFootBall : nullptr;
    CPlayer* captor = ball ? ball->GetCapture() : nullptr;
    bool shootOut = m_pShareStatus && m_pShareStatus->nPeriod == 5 && MatchState() == MATCH_STATE_PLAY;
    // No input is attached while another player who is a keeper holds the ball, nor during play in
    // period 5.
    if (!input || (captor && captor->IsGK() && captor != this) || shootOut) {
        m_nControl = PLAYER_CONTROL_COMPUTER;
        m_pInput = nullptr;
        return;
    }
    input->SetAssociatePlayer(this);
    // Whatever the input gathered for its former player is dropped, so that it does not act on
    // this one.
    input->ClearCache(1, 1);
    input->m_nPowerGuageLastResult = -1;
    m_nControl = input->GetInputType() ? PLAYER_CONTROL_REMOTE : PLAYER_CONTROL_HUMAN;
    m_pInput = input;
}

CPlayer* CPlayer::GetMyTeamReceiver() const {
    int t = GetTeamID();
    return m_pShareStatus && t >= 0 && t <= 1 ? m_pShareStatus->pReceiver[t] : nullptr;
}

// The receivers are kept by side, and 1 - t is the other side: 0 reads slot 1, and 1 reads slot 0.
// The range check keeps a player without a team (-1) out of the array.
CPlayer* CPlayer::GetOpTeamReceiver() const {
    int t = GetTeamID();
    return m_pShareStatus && t >= 0 && t <= 1 ? m_pShareStatus->pReceiver[1 - t] : nullptr;
}

void CPlayer::ClearBallReceivers() {
    if (m_pShareStatus && m_pShareStatus->pTeamManager) m_pShareStatus->pTeamManager->ClearBallReceivers();
}

void CPlayer::ClearOneTwoPass() {
    if (m_pShareStatus && m_pShareStatus->pTeamManager) m_pShareStatus->pTeamManager->ClearOneTwoPass(GetTeamID());
}

bool CPlayer::IsOneTwoPassPlayer() const {
    int t = GetTeamID();
    return m_pShareStatus && t >= 0 && t <= 1 && m_pShareStatus->pOneTwoPasser[t] == this;
}

bool CPlayer::IsOneTwoPassWall() const {
    int t = GetTeamID();
    return m_pShareStatus && t >= 0 && t <= 1 && m_pShareStatus->pOneTwoWall[t] == this;
}

M3DXVector3 CPlayer::GetOneTwoReturnPoint(const CPlayer* wall) const {
    // The return ball goes a sixth of a turn off the line from the wall back to the passer, turned the
    // way he runs on: facing the attacked goal, a passer on the wall's right turns left and one on
    // his left (or level with him) turns right.
    const M3DXVector3& w = wall->m_Status.vPos;
    const M3DXVector3& me = m_Status.vPos;
    // The return point keeps this distance from the wall: a passer 1000 units away gets a point
    // about 1000 units from him too, only in another direction.
    int dist = CVectorHelper::Distance(me.x - w.x, me.z - w.z);
    CVectorHelper vh;
    M3DXVector3 back = vh.Vec3FromCoordinateAndLen(dist, me.x - w.x, me.z - w.z);
    bool attacksPlusX = !m_pMyTeam || m_pMyTeam->m_nAttackDirection > 0;
    bool rightOfWall = attacksPlusX ? me.z > w.z : me.z < w.z;
    M3DXVector3 point = w + vh.Vec3FromVecAndDegree(back, rightOfWall ? -kOneTwoTurn : kOneTwoTurn);
    point.y = 0;
    return point;
}

// Starts a one-two with this player as passer and the given team-mate as wall. Only a player with
// an input can ask for it, and each side has one at a time, a new one replacing the old.
void CPlayer::SetOneTwoPass(CPlayer* wall) {
    int t = GetTeamID();
    if (!wall || !m_pInput || !m_pShareStatus || t < 0 || t > 1) return;
    _TeamShareStatus& ss = *m_pShareStatus;
    ss.pOneTwoWall[t] = wall;
    ss.pOneTwoPasser[t] = this;
    ss.pOneTwoInput[t] = m_pInput;
    M3DXVector3 point = GetOneTwoReturnPoint(wall);
    // These fields tell the wall whom to return the ball to and where.
    wall->m_nCoachAction = 0x8002;
    wall->m_nCoachValue = 100;
    wall->m_pCoachTarget = this;
    wall->m_vCoachTarget = point;
    // The passer sets off at once only if the user was steering him; otherwise he keeps his
    // command and the shared target is not written. The parameters live on this stack frame, so
    // the command must copy what it needs during SetCommand.
    if (m_Status.nCommand == PLAYER_COMMAND_INPUTHANDLE && m_pCurCommand) {
        _RunToCmdParam run = {0, 1, 1, point};
        SetCommand(PLAYER_COMMAND_RUNTO, &run);
        ss.vOneTwoTarget[t] = point;
    }
}

// Called when the player takes the ball. Commentary, lessons and scores come first because they
// need the previous kicker, owner and attack flag; after that he becomes the owner, offside is
// judged and the attack flags turn.
void CPlayer::GetBall() {
    _TeamShareStatus* ss = m_pShareStatus;
    if (!ss || !m_pMyTeam) return;
    // Out of play the ball can be taken only from placement state 2 on, and not while somebody
    // holds it.
    if (ss->nMatchState != MATCH_STATE_PLAY && ss->nPlacementState < 2) return;
    if (ss->pFootBall && ss->pFootBall->GetCapture()) return;
    // Read before the owner's LoseBall below, which overwrites the last kicker.
    CPlayer* kicker = ss->pLastKicker;
    CFootBall* ball = ss->pFootBall;
    CTeamManager* tm = ss->pTeamManager;
    CDevice* device = tm ? tm->m_pDevice : nullptr;
    // Commentary on a completed pass between outfield players, away from the goal.
    int opposingEnd = m_pMyTeam->m_nAttackDirection > 0 ? 0 : 1;
    if (ball && IsBallReceiver() && kicker && kicker != this && kicker->m_pMyTeam == m_pMyTeam &&
        ss->nMatchStateUpdates > 40 && !ball->IsBallInForbiddenZone(opposingEnd) && !kicker->IsGK() && !IsGK()) {
        CSoundManager* sound = device ? device->m_pSoundManager : nullptr;
        // About one such pass in ten is remarked on.
        if (ball->m_nState == FOOTBALL_PASS && MathKV::Random(0, 99) < 10) {
            int stream = CSoundManager::VOICE_GOOD_PASS + MathKV::Random(0, 1);
            if (sound) sound->PlayStream(stream);
        } else if (ball->m_nState == FOOTBALL_THROUGHPASS && MathKV::Random(0, 99) < 10) {
            if (sound) sound->PlayStream(CSoundManager::VOICE_GOOD_THROUGH_PASS);
        }
    }
    // Lessons whose pass was made wait for a team-mate to receive it; the ball won back ends the
    // touch-pad lessons of defending. Any other taking of the ball undoes a pass still travelling.
    if (device && device->GetAIType() == AI_TYPE_TRAINING) {
        int lesson = device->m_nTrainingState;
        bool fromMate = GetTeamID() == 0 && ss->nMatchState == MATCH_STATE_PLAY && kicker && kicker != this &&
                        kicker->m_pMyTeam == m_pMyTeam;
        bool passLesson =
            (lesson >= TRAINING_SHORT_PASS && lesson <= TRAINING_CROSS) || lesson == TRAINING_ONE_TWO_REQUEST;
        // A completed pass lesson moves to the next step. An opponent who takes the ball is not
        // fromMate, so he reaches the last branch and the user has to pass again.
        if (fromMate && passLesson && device->m_bTrainingComplete == 1)
            device->SetTrainingState(lesson + 1);
        else if (GetTeamID() == 0 && (lesson == 38 || lesson == 41))
            device->SetResult(1);
        else if (!KeepsLessonPass(lesson))
            device->m_bTrainingComplete = 0;
    }
    // The run-out after losing the ball ends now that he has it again.
    if (m_pCurCommand && m_Status.nCommand == PLAYER_COMMAND_LOSEBALLINERTIA) CancelCurrentCommand();

    CPlayer* owner = ss->pBallOwner;
    if (owner && owner != this) {
        // The robbed owner records himself as last kicker and last owner, which the ball-won test
        // below relies on.
        owner->LoseBall();
    } else if (!owner && IsBallReceiver() && ss->pLastBallOwner && ss->pLastBallOwner->m_pMyTeam == m_pMyTeam) {
        int kind = ss->pFootBall ? ss->pFootBall->m_nState : 0;
        // Only a loose ball last owned by his own team counts as a pass received, and only in
        // these ball states.
        if (kind >= 4 && kind <= 11) m_pMyTeam->IncOnFieldPlyScoreInfo(m_nPosIndex, PLY_SCORE_PASS_RECEIVED);
    }
    CPlayer* previous = ss->pLastBallOwner ? ss->pLastBallOwner : owner;
    // The flag is still -1 from the opponents' possession; it turns to 1 at the end of this
    // method, so one change of possession counts one ball won.
    if (!IsGK() && m_pMyTeam->m_nAttackFlag == -1 && ss->nMatchState == MATCH_STATE_PLAY && previous &&
        previous->m_pMyTeam != m_pMyTeam)
        m_pMyTeam->IncOnFieldPlyScoreInfo(m_nPosIndex, PLY_SCORE_BALL_WON);

    // Compares with the owner on entry, since LoseBall may have cleared the shared one by now. A
    // player who already owned the ball keeps his frame count and his one-two.
    bool changed = owner != this;
    if (changed) {
        // His side's one-two is over whoever on it gets the ball, and a standing coach order gives
        // way to having it.
        ClearOneTwoPass();
        ss->pBallOwner = this;
        ss->nBallOwnerFrames = 0;
        ClearBallReceivers();
        if (m_nCoachAction) {
            m_nCoachAction = 0;
            m_Status.bCoachPreset = 0;
        }
    }
    // Offside is judged when a candidate actually takes the ball, not when it is played to him.
    if (changed && ss->nMatchState == MATCH_STATE_PLAY) {
        for (CPlayer* p : ss->pOffsideCandidate) {
            if (p != this) continue;
            ss->pOffsidePlayer = this;
            int x = m_Status.vPos.x;
            // The spot is kept on the pitch: a player 300 units behind a goal line is given the
            // line itself.
            if (x > CFootBall::GOAL_LINE_X) x = CFootBall::GOAL_LINE_X;
            if (x < -CFootBall::GOAL_LINE_X) x = -CFootBall::GOAL_LINE_X;
            if (ss->pTeamManager) ss->pTeamManager->SetMatchState(MATCH_STATE_OFFSIDE, m_pOpTeam, x, m_Status.vPos.z);
            m_pMyTeam->m_nOffsideCount++;
            break;
        }
    }
    // Any taking of the ball, by a candidate or not, ends the danger of offside from the last
    // pass.
    for (CPlayer*& p : ss->pOffsideCandidate) p = nullptr;
    m_pMyTeam->m_nAttackFlag = 1;
    if (m_pOpTeam) m_pOpTeam->m_nAttackFlag = -1;
}

// Gives up the ball and remembers this player as last kicker and last owner. If another player
// owns it, nothing happens; if nobody does, the earlier kicker and owner are kept.
void CPlayer::LoseBall() {
    _TeamShareStatus* ss = m_pShareStatus;
    if (!ss || (ss->pBallOwner && ss->pBallOwner != this)) return;
    if (ss->pBallOwner) {
        ss->pLastKicker = ss->pBallOwner;
        ss->pLastBallOwner = ss->pBallOwner;
    }
    ss->pBallOwner = nullptr;
    ss->nBallOwnerFrames = 0;
}

// Makes him his side's one receiver and sends him after the ball. A player already on his way, or
// still running out after losing the ball, is left alone, so repeated calls do not restart the
// chase.
void CPlayer::SetBallReceiver() {
    if (!m_pShareStatus) return;
    if ((IsBallReceiver() && m_Status.nCommand == PLAYER_COMMAND_GETBALL && !IsCommandFinished()) ||
        m_Status.nCommand == PLAYER_COMMAND_LOSEBALLINERTIA)
        return;
    CancelCurrentCommand();
    int t = GetTeamID();
    if (t < 0 || t > 1) return;
    m_pShareStatus->pReceiver[t] = this;
    SetCommand(PLAYER_COMMAND_GETBALL, nullptr);
    // SetCommand has moved his former command to nPrevCommand. If the user was steering him, or he
    // was already going for the ball, what the input has gathered is kept for when the ball
    // arrives; otherwise it is stale and dropped.
    if (m_pInput && m_Status.nPrevCommand != PLAYER_COMMAND_INPUTHANDLE &&
        m_Status.nPrevCommand != PLAYER_COMMAND_GETBALL) {
        m_pInput->ClearPowerGuage();
        m_pInput->ClearCache(1, 1);
    }
}

void CPlayer::ClearPowerGuage() {
    if (!m_pInput) return;
    m_pInput->ClearPowerGuage();
    m_pInput->ClearCache(1, 0);
}

// A requested special dribble is kept in the input of a user's player, and in the player's own
// coach field when he has no input.
void CPlayer::ClearSpecialDribble() {
    if (m_pInput)
        m_pInput->ClearSpecialDribble();
    else
        m_CoachSpecialDribble[0] = 0;
}
