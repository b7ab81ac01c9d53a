// One person on the pitch: each of the 22 footballers (held in place inside their CTeam) and the
// referee (inside CTeamManager). A two-level machine: the command is what he has been told to do,
// the state the body action that moves him. Every command and state object is embedded and switched
// to by id, so nothing is allocated in a match. Built once with the match machinery.
#pragma once
#include <cstdint>
#include "game/ai/PlayerGetBall.h"
#include "game/ai/PlayerStatus.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/commands/PlayerCmd_Dribble.h"
#include "game/ai/commands/PlayerCmd_Emotion.h"
#include "game/ai/commands/PlayerCmd_Fool.h"
#include "game/ai/commands/PlayerCmd_GK_RushOut.h"
#include "game/ai/commands/PlayerCmd_GK_Wait.h"
#include "game/ai/commands/PlayerCmd_GetBall.h"
#include "game/ai/commands/PlayerCmd_InputHandle.h"
#include "game/ai/commands/PlayerCmd_LongPass.h"
#include "game/ai/commands/PlayerCmd_LoseBallInertia.h"
#include "game/ai/commands/PlayerCmd_Placement.h"
#include "game/ai/commands/PlayerCmd_Press.h"
#include "game/ai/commands/PlayerCmd_Referee_RaiseCard.h"
#include "game/ai/commands/PlayerCmd_RunTo.h"
#include "game/ai/commands/PlayerCmd_Shoot.h"
#include "game/ai/commands/PlayerCmd_ShortPass.h"
#include "game/ai/commands/PlayerCmd_SlideTackle.h"
#include "game/ai/commands/PlayerCmd_Tackle.h"
#include "game/ai/commands/PlayerCmd_ThrowIn.h"
#include "game/ai/commands/PlayerCmd_TurnOn.h"
#include "game/ai/commands/PlayerCmd_Wait.h"
#include "game/ai/states/PlayerState_DribbleSide.h"
#include "game/ai/states/PlayerState_Emotion.h"
#include "game/ai/states/PlayerState_Fool.h"
#include "game/ai/states/PlayerState_GK_GuardMove.h"
#include "game/ai/states/PlayerState_GK_KickOut.h"
#include "game/ai/states/PlayerState_GK_RunWithBall.h"
#include "game/ai/states/PlayerState_GK_Save.h"
#include "game/ai/states/PlayerState_Inertia.h"
#include "game/ai/states/PlayerState_LongPass.h"
#include "game/ai/states/PlayerState_Placement.h"
#include "game/ai/states/PlayerState_Referee_RaiseCard.h"
#include "game/ai/states/PlayerState_RunOn.h"
#include "game/ai/states/PlayerState_RunTo.h"
#include "game/ai/states/PlayerState_RunToWithBall.h"
#include "game/ai/states/PlayerState_Shoot.h"
#include "game/ai/states/PlayerState_ShortPass.h"
#include "game/ai/states/PlayerState_SlideTackle.h"
#include "game/ai/states/PlayerState_SpecialDribble.h"
#include "game/ai/states/PlayerState_Tackle.h"
#include "game/ai/states/PlayerState_ThrowIn.h"
#include "game/ai/states/PlayerState_Trap.h"
#include "game/ai/states/PlayerState_TurnOn.h"
#include "game/ai/states/PlayerState_TurnOnWithBall.h"
#include "game/ai/states/PlayerState_Wait.h"
#include "game/ai/states/PlayerState_WarmUp.h"

class CTeam;
class CInput;
struct _PowerGuage;
class CDevice;
class CAnimationManager;
struct _TeamShareStatus;
struct _PlayerDataBase;

// The 28-byte condition record of a squad member, as the team keeps it.
struct _PlayerCondition {
    int32_t nCondition;        // 0..4, 2 normal
    float fSprintFatigue;      // grows with shots and tackles
    int32_t nPlayTimeFatigue;  // from the time played at speed
    int32_t nCarriedFatigue;   // brought into the match, lowered at the breaks
    int32_t nReserved[2];
    int32_t nStamina;  // 0 .. (100 - fatigue) * 500
};
static_assert(sizeof(_PlayerCondition) == 28, "the condition record is 28 bytes");

// The kinds of pass point (SelectPassPoint).
enum SELECTPASSPOINT_TYPE {
    SELECTPASSPOINT_SHORTPASS = 0,
    SELECTPASSPOINT_LONGPASS = 1,
    SELECTPASSPOINT_CENTERPASS = 2,
    SELECTPASSPOINT_SHORTPASS2 = 3,
    SELECTPASSPOINT_THROUGHPASS = 4,
    SELECTPASSPOINT_LONGTHROUGHPASS = 5,
    SELECTPASSPOINT_CORNERKICK = 6,
};

// What the referee makes of a foul.
enum FOUL_TYPE { FOUL_NONE = 0, FOUL_PLAIN = 1, FOUL_YELLOW = 2, FOUL_RED = 3 };

// Control kinds.
enum { PLAYER_CONTROL_OFF = 0, PLAYER_CONTROL_HUMAN = 1, PLAYER_CONTROL_COMPUTER = 2, PLAYER_CONTROL_REMOTE = 3 };
// The bounds a turning or running-on player is held inside (engine units).
enum { PLAYER_RANGE_X = 0x21A00, PLAYER_RANGE_Z = 88576 };

// Everything a player is but his embedded commands and states: copied member by member when a
// player is copied; the commands and states are copied by CPlayer itself and bound to the copy.
struct _PlayerData {
    _PlayerDataBase* m_pDataBase = nullptr;
    uint8_t* m_pAbility = nullptr;    // 23 values
    uint8_t* m_pCondition = nullptr;  // 28-byte record
    int m_nInjuryChance = 0;          // percent points
    int m_bInjured = 0;

    CPlayerCommand* m_pCommands[PLAYER_COMMAND_COUNT] = {};
    CPlayerState* m_pStates[PLAYER_STATE_COUNT] = {};
    CPlayerCommand* m_pCurCommand = nullptr;
    CPlayerState* m_pCurState = nullptr;
    CInput* m_pInput = nullptr;

    _PlayerAnimBlock m_Anim;

    CTeam* m_pMyTeam = nullptr;
    CTeam* m_pOpTeam = nullptr;
    int16_t m_nPosIndex = -1;  // 0 keeper, 1..10 outfield, negative referee or not in a slot
    uint8_t m_nControl = PLAYER_CONTROL_OFF;
    int8_t m_FormationSpot[6] = {};  // base x, z cell; zone back, forward, left, right (cells)
    uint8_t m_nFormationLine = 0;    // 0 keeper, 1 defence, 2 midfield, 3 attack
    uint8_t m_nFormationRole = 0;
    int m_nCoverSlot = -1;
    int m_nOffsetX = 0, m_nOffsetZ = 0;  // personal formation offsets, -33..33

    _PlayerStatus m_Status;
    CAnimationManager* m_pAnimationManager = nullptr;
    _TeamShareStatus* m_pShareStatus = nullptr;

    int m_nKeeperReplayCountdown = -1;
    int m_nCoachAction = 0;  // 0 none
    int m_nCoachValue = 0;
    M3DXVector3 m_vCoachTarget;
    CPlayer* m_pCoachTarget = nullptr;
    int16_t m_CoachSpecialDribble[3] = {};  // input code, direction, second press
    int m_bComeOutForCross = 0;
    int m_nCommandLock = -1;  // -1 unlocked
    int m_nKeeperRushCountdown = -1;
    int m_nKeeperRushHold = 0;
    int m_bKeeperOneOnOne = 0;
    int m_nKeeperRushKeyHold = 0;
    int m_nTouchIdle = 0;
};

class CPlayer : public _PlayerData {
public:
    CPlayer();
    // A copy owns its commands and states: they, the tables and the current command and state
    // point into the copy, never into the player copied from.
    CPlayer(const CPlayer& other);
    CPlayer& operator=(const CPlayer& other);

    // Life cycle and binding.
    void Initialize(_TeamShareStatus* share, CAnimationManager* anim);
    void SetAvailable(int available) { m_nControl = available ? PLAYER_CONTROL_COMPUTER : PLAYER_CONTROL_OFF; }
    void SetInputHandle(CInput* input);
    void SetPosition(const M3DXVector3* pos) { m_Status.vPos = *pos; }
    void SetRotation(int facing) { m_Status.nFacing = static_cast<uint16_t>(facing); }
    int GetTeamID() const;
    bool IsGK() const { return m_nPosIndex == 0; }
    // Points the record pointers at squad member member of the team; before the match and in the
    // shoot-out his per-match score counters start again.
    void SetupPlayerDataBaseAndStatistic(int member);
    // The player's entry in his team's squad table (his pitch slot), -1 when he has none.
    int GetPlySubstitutionIdx() const;
    // The boot style drawn on his feet (0..4).
    int GetPlayerShooeStyle() const;
    int GetBehavior() const { return m_Status.nBehavior; }

    // Commands and states.
    void SetCommand(int id, void* start);
    void SetState(int id, void* start);
    void ResumeState(int id);
    void CancelCurrentCommand();
    void SwitchToDefaultCommand();
    bool IsStateFinished() const { return !m_pCurState || m_pCurState->IsComplete(); }
    bool IsCommandFinished() const { return !m_pCurCommand || m_pCurCommand->IsComplete(); }
    void UpdateState();
    void UpdateCommand();
    void UpdatePlayerAI();
    CPlayerCommand* GetCommand(int id) const { return id > 0 && id < PLAYER_COMMAND_COUNT ? m_pCommands[id] : nullptr; }
    CPlayerState* GetState(int id) const { return id > 0 && id < PLAYER_STATE_COUNT ? m_pStates[id] : nullptr; }

    // Possession.
    bool IsBallOwner() const { return m_pShareStatus && m_pShareStatus->pBallOwner == this; }
    void GetBall();
    void LoseBall();
    CPlayer* GetMyTeamReceiver() const;
    CPlayer* GetOpTeamReceiver() const;
    bool IsBallReceiver() const { return GetMyTeamReceiver() == this; }
    void SetBallReceiver();
    void ClearBallReceivers();
    void ClearOneTwoPass();
    bool IsOneTwoPassPlayer() const;
    bool IsOneTwoPassWall() const;
    void SetOneTwoPass(CPlayer* wall);
    // Where the wall of a one-two returns the ball to this passer.
    M3DXVector3 GetOneTwoReturnPoint(const CPlayer* wall) const;

    // Human input.
    void ClearPowerGuage();
    void ClearSpecialDribble();

    // Animation clock (Player_Animation.cpp).
    void SetBehavior(int behavior);
    // Whether the behaviour plays its animation mirrored.
    static bool IsMirroredBehavior(int behavior);
    void SetCurrentAction(int action, int parameter, int start);
    void GetCurrentAction(int* action, int* parameter) const;
    void AdvanceFrame();
    bool IsCurrentFrameBeforeKeyFrame() const;
    void UpdateStrugglePullAndResist();
    void DoLoseBallOrStaggerByPullAndResist(CPlayer* victim, CPlayer* opponent, int kind);

    // Movement, speed and fatigue (Player_Movement.cpp).
    // Ability k of the 23 values: 0..8 the base ones, 9..22 the derived; 0 without a record.
    int Ability(int k) const { return m_pAbility && k >= 0 && k < 23 ? m_pAbility[k] : 0; }
    _PlayerCondition GetCondition() const;
    void SetCondition(const _PlayerCondition& c);
    // Abilities again from the record (position, condition, fatigue, injury) and the four speeds.
    void ApplyPlayerStatistics();
    // The four speeds from the speed ability (at least 60).
    void ApplySpeedLevels();
    static int MakeValuePercent(int base, int percent) { return base / 2 + (percent * (base / 2)) / 100; }
    int GetCurrentFatigue() const;
    int UpdateFatigue();
    void IncreaseFatigue(int amount);
    void RecoverFatigueAfterRest(int period);
    // The player's own time step this update, ms.
    int GetTickTimeOffset() const;
    void UpdatePosition();
    // Fills 16 flags (1 free) for the directions a dribble may take; 1 when any is free.
    int CheckAvailDribbleDir(int* flags, int unused) const;
    // Sets the flags from..to, counting up and wrapping after 15.
    static void SetDirectionFlag(int* flags, int from, int to, int value);
    // Penalty areas: side 1 the own, side 0 the one attacked.
    bool IsInForbiddenZone(int side) const;
    bool IsNearForbiddenZone(int side) const;
    bool IsHumanControlled() const { return m_pInput && m_nControl != PLAYER_CONTROL_COMPUTER; }
    // Who aims a set piece this player takes: nobody (the computer), this device's user, or between two
    // devices, on the host, the peer, whose keys come over the link.
    enum SET_PIECE_AIMER { AIMER_NONE = 0, AIMER_HERE = 1, AIMER_PEER = 2 };
    SET_PIECE_AIMER GetSetPieceAimer() const;
    CDevice* GetDevice() const;
    // The ball between the keeper's hands for a behaviour at a key frame (exact) or at 3/2 of it (a
    // count of 50-ms ticks read as key frames), in his own frame: 1, or 0 and the origin without hands.
    int GetGKHandPosByBehavior(M3DXVector3* out, int behavior, int keyFrame, int exact) const;
    // The save behaviour a replayed action and mirror flag show; 150 for anything else.
    int GetGKSaveBehaviorFromAction(int action, int mirrored) const;
    // Moves a keeper who gets up (138, 164) from a dive or catch to where the dive left his body.
    void MoveKeeperForLanding(int behavior);
    // Whether his hands at the record's contact frame meet the ball: side 1 for the catches and
    // grabs in front, 2 for the side dives; fills the record's offset from the hands to the ball.
    int CheckGKHandCanCollideBallInFuture(_PlayerGetBallParam* rec, int side);
    // The dive or catch that reaches the ball on its way, its record filled; 0 none.
    int GetGKSaveBallAction(int unused, _PlayerGetBallParam* out);

    // Where the keeper stands and when he comes out (Player_KeeperPosition.cpp). The keeper frame has
    // his own goal line at +x: the keeper of the -x goal reads x negated.
    bool KeeperFrameFlips() const;
    M3DXVector3 ToKeeperFrame(const M3DXVector3& v) const;
    // A pitch point inside his own penalty area.
    bool IsPointInOwnArea(const M3DXVector3& pitch) const;
    // The ball more than 50,000 into his half.
    bool IsGKNeedFocus() const;
    // He stands at least as deep as the ball.
    bool IsGKBehindBall() const;
    // He stands between the ball and the goal mouth; from and to get the angles from the ball to the
    // posts, ordered so that the mouth lies on the arc going up from the first.
    bool IsBlockDoor(int* from = nullptr, int* to = nullptr) const;
    // The team-mate who covers the ball's attacker for him; null none.
    CPlayer* GetCareAboutPlayer() const;
    // An attacker with the ball faces him alone; kept in the one-on-one flag.
    int IsGKDef1On1();
    // 0 stay, 1 rush out (the computer), 2 rush forced by the human key.
    int IsGKNeedRushOut();
    int checkRush();
    int noRush();
    // The wanted guard position (pitch coordinates, height 0); sets or clears the come-out flag.
    M3DXVector3 GetGKNeedPosition();

    // What the states share (Player_States.cpp).
    // The direction the player is asked to take: the human's held one, the team's for a computer
    // player going for the ball; -1 none.
    int GetInputDirection() const;
    void ClearInputCache(int first, int second);
    bool TeamHasHumanInput() const;
    int MatchDifficulty() const;
    // The ball-winning checks at the top of a state's update: a tackle, a preset or human kick, or a
    // reception (TRAP, TURNONWITHBALL). 1 when something else started and the state must return.
    // noInputKind: the contact asked for without an input direction; fallback: with one, also try
    // noInputKind along the current direction when the turn fails; inPlace: whether noInputKind is
    // asked at all without an input direction.
    int CheckWinBall(CPlayerState* state, int noInputKind, bool fallback, bool tackle, bool inPlace = true);
    void StartTrap(const _PlayerGetBallParam& answer, int direction);
    // resume: the state to go back to when the turn ends (0 none).
    void StartTurnOnWithBall(const _PlayerGetBallParam& answer, int direction, int resume = 0);
    // Keeps an opponent of a set-piece taker 22,400 from the ball, and everybody on the pitch.
    void CheckRunOnRange();
    // The current action's length in 50-ms ticks.
    int GetActionTicks() const;
    // Whether he may take the ball off the opponent owning it: on the ball's side of him, and running
    // his way or the ball loose from him.
    bool MayContestBall(const CPlayer* owner) const;
    // A career hero under the user's control with no key held.
    bool IsIdleCareerHero() const;
    // A human player who may slide and presses the key slides.
    void CheckSlideTackle();

    // Fouls and tackles (Player_Fouls.cpp). DoFoul is called on the fouler: the referee's decision on
    // a foul of a FOUL_TYPE against victim (free kick, penalty, card or injury stop).
    void DoFoul(int type, CPlayer* victim);
    // Rolls the injury of a victim: 1 when he is (or already was) injured.
    int CheckInjury(int chance);
    // The fall (a FOOL reaction) of a ball owner tackled standing, or slid into from the 16-step
    // direction given.
    int GetTackleReaction();
    int GetSlideTackleReaction(int direction);
    // The opponent who has the ball, or null.
    CPlayer* GetOpponentOwner() const;
    bool CanTackle() const;
    bool CanSlideTackle() const;
    // Starts a standing tackle (TACKLE) when the ball can be met from where he is; true when it did.
    bool CheckForTackleAction();

    // A human's kicks (Player_InputActions.cpp): the power gauge's ready result becomes a pass or shot.
    // 1 when a kick started or the player was sent after the ball for it (the caller's state has
    // ended); acted, when given, is 1 also when he only sped up after the ball, or while the gauge
    // still charges (a kick is coming).
    int CheckForInputAction(int* acted = nullptr);
    int DoInputAction_ShortPass(const _PowerGuage& gauge, int* acted);
    int DoInputAction_ThroughPass(const _PowerGuage& gauge, int* acted);
    int DoInputAction_LongPass(const _PowerGuage& gauge, int* acted);
    int DoInputAction_LongThroughPass(const _PowerGuage& gauge, int* acted);
    int DoInputAction_Shoot(const _PowerGuage& gauge, int* acted);

    // Skill moves with the ball (Player_SpecialDribble.cpp): the move a computer player is told to try
    // (an input code 0x8005, 0xC005 or 0x4005 and a direction), and the start of the move a human's
    // input or that preset asks for; 1 when a state started.
    void SetCoachPresetSpecialDribble(int code, int direction);
    int CheckSpecialDribbleInput();

    // Pass and shot choice (Player_Kicks.cpp). The kick starters fill the kicking state's start record
    // from a get-ball answer whose contact fits and start the state.
    void ShortPass(const _PlayerGetBallParam* record, int power, const M3DXVector3* target, CPlayer* receiver,
                   int through);
    // kind: 0 long pass, 1 the second kind, 2 cross, 8 cross by a preset; the target's height is the power.
    void LongPass(const _PlayerGetBallParam* record, const M3DXVector3* target, CPlayer* receiver, int kind);
    void Shoot(const _PlayerGetBallParam* record, int power, const M3DXVector3* target);
    // A computer kick: action 1, 0x8001, 0xC001 long passes and cross, 2 and 0x8002 short and through
    // pass, 4 shot; value the power. 1 when the kicking state started.
    int TestActionAvailable(int action, int value, CPlayer* target, const M3DXVector3* point, int extra);
    void SetCoachPresetAction(int action, int value, CPlayer* target, const M3DXVector3* point);
    int CheckCoachPresetAction();

    // Where a kick goes (Player_PassChoice.cpp). The point and the team-mate a pass of a
    // SELECTPASSPOINT_TYPE along a 16-step direction (-1 his own) is meant for; power is the long pass's
    // (0..100, or 200 and up for a header's) and the centre pass's (-1 the standard length). The receiver
    // is null for a pass into space; 0 when nobody fitted and the point lies ahead.
    int SelectPassPoint(int direction, int type, int power, M3DXVector3* target, CPlayer** receiver);
    int SelectPassPoint_ShortPass(int direction, M3DXVector3* target, CPlayer** receiver);
    int SelectPassPoint_LongPass(int direction, int power, M3DXVector3* target, CPlayer** receiver);
    int SelectPassPoint_CenterPass(int direction, int power, M3DXVector3* target);
    int SelectPassPoint_ThroughPass(int direction, int power, M3DXVector3* target, CPlayer** receiver);
    int SelectPassPoint_LongThroughPass(int direction, int power, M3DXVector3* target, CPlayer** receiver);
    int SelectPassPoint_CornerKick(int direction, int power, M3DXVector3* target);
    // A cross into the box; the target's height is the power of the cross.
    int SelectPassPoint_Cross(M3DXVector3* target, CPlayer** receiver);
    // The nearest team-mate a short step along direction, the point just ahead of him.
    int SelectPassPoint_PotentialPlayer(int direction, int unused, M3DXVector3* target, CPlayer** receiver);
    // The point ahead of receiver a through pass of passer's goes to (called on the passer). straight:
    // recomputed at the contact, along the attack only.
    void GetThroughPassDestination(CPlayer* receiver, CPlayer* passer, int power, M3DXVector3* target, int straight);
    // The point on the attacked goal line a shot goes to: a penalty's aim zone, a human's aim with the
    // pad, the goal's middle for the computer.
    int SelectShootPoint(int unused, int power, M3DXVector3* target);
    // Replaces a shot direction (a vector from the player) with the point where it meets the attacked
    // goal line.
    void CovertShootDirToDest(M3DXVector3* direction);
    // At least 74,752 into the attacked half and 45,312 off the middle across.
    bool IsMyPosInCrossingZone() const;
    // Out on a wing: side 0 beyond 109,568 toward the attacked goal, 1 short of it.
    bool IsMyPosInSideWing(int* side) const;

    // Interception and reaching the ball (Player_GetBall.cpp).
    int CanReactionByBallStateChange() const;
    int GetPlayerGetBallAction(int kind, int direction, void* extra, _PlayerGetBallParam* out);
    int CheckCanCollideBallInFuture(_PlayerGetBallParam* rec);
    // Can the body touch the ball now: reach ahead along direction (-1 his own), the ball within the
    // height band, lateral the sideways slack; tick and sample (both >= 0) move both forward.
    int CheckCanCollideBall(int reach, int direction, int minHeight, int maxHeight, int lateral, int tick,
                            int sample) const;
    int CheckCanCollideBallInNextFrames(int reach, int direction, int minHeight, int maxHeight, int ticks) const;
    int CheckCanCollidePoint(const M3DXVector3& point, int radius, int reach, int unused, int minHeight,
                             int maxHeight) const;
    int CheckCanTackleBallInFuture(_PlayerGetBallParam* rec);
    int CheckPlayerTackleTheShortPass(int unused, _PlayerGetBallParam* rec);
    int CheckAndReflectBall(int reach, int direction);
    int GetBestDirTurnToBall() const;
    void CancelGetBallCommandAfterDirect();

    int MatchState() const { return m_pShareStatus ? m_pShareStatus->nMatchState : 0; }
    bool IsTeamAttacking() const;
    bool IsOpponentKeeperHolding() const;

    CPlayerCmd_Wait m_CmdWait;
    CPlayerCmd_InputHandle m_CmdInputHandle;
    CPlayerCmd_RunTo m_CmdRunTo;
    CPlayerCmd_GetBall m_CmdGetBall;
    CPlayerCmd_Fool m_CmdFool;
    CPlayerCmd_Dribble m_CmdDribble;
    CPlayerCmd_LoseBallInertia m_CmdLoseBallInertia;
    CPlayerCmd_TurnOn m_CmdTurnOn;
    CPlayerCmd_Tackle m_CmdTackle;
    CPlayerCmd_SlideTackle m_CmdSlideTackle;
    CPlayerCmd_ShortPass m_CmdShortPass;
    CPlayerCmd_LongPass m_CmdLongPass;
    CPlayerCmd_Shoot m_CmdShoot;
    CPlayerCmd_Press m_CmdPress;
    CPlayerCmd_GK_Wait m_CmdGKWait;
    CPlayerCmd_GK_RushOut m_CmdGKRushOut;
    CPlayerCmd_Placement m_CmdPlacement;
    CPlayerCmd_ThrowIn m_CmdThrowIn;
    CPlayerCmd_Referee_RaiseCard m_CmdRefereeRaiseCard;
    CPlayerCmd_Emotion m_CmdEmotion;

    CPlayerState_Wait m_StateWait;
    CPlayerState_TurnOn m_StateTurnOn;
    CPlayerState_RunOn m_StateRunOn;
    CPlayerState_Trap m_StateTrap;
    CPlayerState_Inertia m_StateInertia;
    CPlayerState_RunToWithBall m_StateRunToWithBall;
    CPlayerState_TurnOnWithBall m_StateTurnOnWithBall;
    CPlayerState_RunTo m_StateRunTo;
    CPlayerState_DribbleSide m_StateDribbleSide;
    CPlayerState_ShortPass m_StateShortPass;
    CPlayerState_LongPass m_StateLongPass;
    CPlayerState_Shoot m_StateShoot;
    CPlayerState_Fool m_StateFool;
    CPlayerState_SpecialDribble m_StateSpecialDribble;
    CPlayerState_Tackle m_StateTackle;
    CPlayerState_SlideTackle m_StateSlideTackle;
    CPlayerState_GK_GuardMove m_StateGKGuardMove;
    CPlayerState_GK_Save m_StateGKSave;
    CPlayerState_GK_RunWithBall m_StateGKRunWithBall;
    CPlayerState_GK_KickOut m_StateGKKickOut;
    CPlayerState_Placement m_StatePlacement;
    CPlayerState_ThrowIn m_StateThrowIn;
    CPlayerState_Referee_RaiseCard m_StateRefereeRaiseCard;
    CPlayerState_Emotion m_StateEmotion;
    CPlayerState_WarmUp m_StateWarmUp;

private:
    // The team-mate a short or through pass along direction goes to; null nobody in the cone.
    CPlayer* FindShortPassMate(int direction) const;
    // The pitch z where a line from him at a 16-bit angle meets the attacked goal line.
    int GoalLineZ(int angle) const;
    // Human kicks: the fall-back when no contact fits (mayFetch: a free ball may be fetched), the
    // return ball of a one-two wall given no direction, and the two kinds of pass.
    int InputActionNotFitting(int* acted, bool mayFetch);
    bool GetOneTwoReturn(M3DXVector3* target, CPlayer** receiver) const;
    int StartInputPass(const _PowerGuage& gauge, int type, int* acted);
    int StartInputLongPass(const _PowerGuage& gauge, int type, bool cross, int kind, int* acted);
    // Skill moves: a human's from his input; the start of a move (the record cleared first) and the
    // run to a ball too far for it.
    int CheckHumanSpecialDribbleInput();
    int StartSpecialDribble(int move, const M3DXVector3& vMove);
    int RunToBallForSpecialDribble();
    void CopyMachines(const CPlayer& other);
    // Points every command and state at this player and fills the tables; keeps their progress.
    void BindMachines();
};
