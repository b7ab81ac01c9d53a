// Base of every player command (what a player has been told to do). Each player embeds one object of
// every command (the classes in commands/, one a file); CPlayer::SetCommand switches to the player's own
// copy by id, so nothing is allocated in a match.
#pragma once

class CFootBall;
class CPlayer;
struct _PlayerAnimBlock;
struct _PlayerStatus;

// Command ids; 0 clears the current command.
enum PLAYER_COMMAND {
    PLAYER_COMMAND_NONE = 0,
    PLAYER_COMMAND_WAIT = 1,
    PLAYER_COMMAND_INPUTHANDLE = 2,
    PLAYER_COMMAND_GK_WAIT = 3,
    PLAYER_COMMAND_GK_RUSHOUT = 4,
    PLAYER_COMMAND_RUNTO = 5,
    PLAYER_COMMAND_GETBALL = 6,
    PLAYER_COMMAND_FOOL = 7,
    PLAYER_COMMAND_SLIDETACKLE = 8,
    PLAYER_COMMAND_TACKLE = 9,
    PLAYER_COMMAND_DRIBBLE = 10,
    PLAYER_COMMAND_TURNON = 11,
    PLAYER_COMMAND_SHORTPASS = 12,
    PLAYER_COMMAND_LONGPASS = 13,
    PLAYER_COMMAND_SHOOT = 14,
    PLAYER_COMMAND_LOSEBALLINERTIA = 15,
    PLAYER_COMMAND_PRESS = 16,
    PLAYER_COMMAND_THROWIN = 17,
    PLAYER_COMMAND_PLACEMENT = 18,
    PLAYER_COMMAND_REFEREE_RAISECARD = 19,
    PLAYER_COMMAND_EMOTION = 20,
    PLAYER_COMMAND_COUNT = 21,
};

class CPlayerCommand {
public:
    virtual void OnCancel() { m_bComplete = 1; }
    virtual PLAYER_COMMAND GetType() = 0;
    virtual void UpdateCommand() = 0;
    // start: the command's start record, or null.
    virtual void OnCommand(void* start) {
        (void)start;
        m_bComplete = 0;
    }
    virtual bool IsComplete() { return m_bComplete != 0; }
    virtual void SetComplete(bool complete) { m_bComplete = complete ? 1 : 0; }
    virtual void Initialize(CPlayer* player);
    virtual ~CPlayerCommand() {}

    CFootBall* m_pFootBall = nullptr;
    CPlayer* m_pPlayer = nullptr;
    signed char m_bComplete = 0;
    _PlayerAnimBlock* m_pAnim = nullptr;
    _PlayerStatus* m_pStatus = nullptr;
};
