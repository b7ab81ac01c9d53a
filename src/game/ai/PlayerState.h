// Base of every player state (the body action that moves a player and picks his animation). Each
// player embeds one object of every state (the classes in states/, one a file); CPlayer::SetState
// switches to the player's own copy by id.
#pragma once

class CAnimationManager;
class CFootBall;
class CPlayer;
struct _PlayerAnimBlock;
struct _PlayerStatus;

// State ids; 3 and 12 have no state.
enum PLAYER_STATE {
    PLAYER_STATE_NONE = 0,
    PLAYER_STATE_WAIT = 1,
    PLAYER_STATE_TURNON = 2,
    PLAYER_STATE_RUNON = 4,
    PLAYER_STATE_RUNTO = 5,
    PLAYER_STATE_TRAP = 6,
    PLAYER_STATE_INERTIA = 7,
    PLAYER_STATE_TURNONWITHBALL = 8,
    PLAYER_STATE_RUNTOWITHBALL = 9,
    PLAYER_STATE_DRIBBLESIDE = 10,
    PLAYER_STATE_FOOL = 11,
    PLAYER_STATE_SHORTPASS = 13,
    PLAYER_STATE_LONGPASS = 14,
    PLAYER_STATE_SHOOT = 15,
    PLAYER_STATE_SPECIALDRIBBLE = 16,
    PLAYER_STATE_SLIDETACKLE = 17,
    PLAYER_STATE_TACKLE = 18,
    PLAYER_STATE_GK_GUARDMOVE = 19,
    PLAYER_STATE_GK_SAVE = 20,
    PLAYER_STATE_GK_KICKOUT = 21,
    PLAYER_STATE_GK_RUNWITHBALL = 22,
    PLAYER_STATE_THROWIN = 23,
    PLAYER_STATE_PLACEMENT = 24,
    PLAYER_STATE_REFEREE_RAISECARD = 25,
    PLAYER_STATE_EMOTION = 26,
    PLAYER_STATE_WARMUP = 27,
    PLAYER_STATE_COUNT = 28,
};

class CPlayerState {
public:
    virtual void PauseState() { m_bPaused = 1; }
    virtual void ResumeState() { m_bPaused = 0; }
    virtual void Initialize(CPlayer* player);
    virtual PLAYER_STATE GetState() = 0;
    virtual const char* GetStateName() = 0;
    // start: the state's start record, or null.
    virtual void Start(void* start) {
        (void)start;
        m_bComplete = 0;
        m_bPaused = 0;
    }
    virtual void Update() = 0;
    virtual bool IsComplete() { return m_bComplete != 0; }
    virtual void SetComplete(bool complete) { m_bComplete = complete ? 1 : 0; }
    virtual ~CPlayerState() {}

    CFootBall* m_pFootBall = nullptr;
    CPlayer* m_pPlayer = nullptr;
    CAnimationManager* m_pAnimationManager = nullptr;
    unsigned char m_bPaused = 0;
    signed char m_bComplete = 0;
    _PlayerAnimBlock* m_pAnim = nullptr;
    _PlayerStatus* m_pStatus = nullptr;
};
