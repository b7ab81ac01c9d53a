// The local multiplayer match synchroniser: the host (peer 0) runs the match, the client (peer 1)
// mirrors it and sends its input. Created by the multiplayer menus, updated at the start of the
// game's frame; the match code reaches it through GetMultiPlayerManager3(), null outside a session.
// It keeps the two player slots, the phase (a state object), the control messages that move both
// devices from phase to phase, pausing by either side, and the queue of received messages.
#pragma once
#include <cstdint>
#include "Online/Multiplayer/Common/GameNetwork.h"
#include "Wireless/LiteList.h"

class CAIManager;
class CKeypad;
class CMPM3State;
class CPlayer;
class CTeamManager;

// The session's phases: the lobby's up to LOADING, then those of a running match (ENTRANCE on).
enum MPMANAGER3_STATE {
    MPM3_STATE_NONE = 0,
    MPM3_STATE_SELECT_SIDE = 2,
    MPM3_STATE_SELECT_TEAM = 3,
    MPM3_STATE_MATCH_SETTING = 4,
    MPM3_STATE_SELECT_STRIP = 5,
    MPM3_STATE_SUB_MAIN = 6,
    MPM3_STATE_LOADING = 7,
    MPM3_STATE_ENTRANCE = 8,
    MPM3_STATE_MATCH_KICKOFF = 10,
    MPM3_STATE_PLACEMENT = 11,
    MPM3_STATE_PENALTY = 12,
    MPM3_STATE_HALF_END = 13,
    MPM3_STATE_RESULT = 14,
    MPM3_STATE_CARD = 15,
    MPM3_STATE_PLAYING = 16,
};

// Control messages: little-endian records that start with their 16-bit id.
enum {
    MPM3_MSG_ENTER_STATE = 1,    // host: int16 state, p1, p2, p3 (10 bytes)
    MPM3_MSG_PLAYER_SWITCH = 2,  // host: int8 player id of slot 0, of slot 1 (4)
    MPM3_MSG_CLIENT_EXIT = 3,    // host: int16 valid flag of slot 0, of slot 1 (6)
    MPM3_MSG_RESTART = 4,        // host (2)
    MPM3_MSG_PAUSE = 6,          // client: int16 1 pause, 0 resume (4)
    MPM3_ENTER_STATE_BYTES = 10,
    MPM3_POOL_ENTRIES = 100,
    MPM3_POOL_BYTES = 500,  // a message this long or longer is refused
};

// One player slot (35 bytes as the side-choice message carries it).
struct _MPM3PlayerInfo {
    uint8_t bValid = 0;
    char szName[NETWORK_NAME_BYTES] = {};  // zero-filled after the name; not terminated at 32
    int8_t nTeam = -1;                     // 0 home, 1 away, -1 (255) none
    int8_t nPlayerID = -1;                 // the controlled player, -1 none
};
static_assert(sizeof(_MPM3PlayerInfo) == 35, "player slot");
static_assert(alignof(_MPM3PlayerInfo) == 1, "the slots lie back to back");

// One received message of the pool.
struct MPData {
    uint16_t nLength = MPM3_POOL_BYTES;
    uint16_t nReserved = 0;
    char* pBuffer = nullptr;
    uint8_t bInUse = 0;
};

class CMultiPlayerManager3 : public CGameNetwork {
public:
    CMultiPlayerManager3();
    ~CMultiPlayerManager3() override;
    static CMultiPlayerManager3* GetMultiPlayerManager3() { return s_pInstance; }
    void Release();

    // What the game hears of the session; the game's own manager overrides the ones it acts on.
    virtual void OnMsg_RestartMatch() {}
    virtual void OnMsg_ConnectParent(int) {}
    virtual void OnMsg_ChildDisconnect(int) {}
    virtual void OnMsg_ChildConnect(int) {}
    virtual void OnMsg_ParentDisconnect() {}

    void OnChildConnected(int aid, const char* name) override;
    void OnDataReceived(int peer, void* data, int length) override;
    void OnDisconnected(int peer) override;

    void SetupAIManager(CAIManager* ai);
    int UpdateMPManager();
    MPMANAGER3_STATE EnterMPState(MPMANAGER3_STATE state, int p1, int p2, int p3);
    bool IsCurrentMPState(MPMANAGER3_STATE s) const;
    int GetCurrentState() const { return m_nState; }
    int GetPreviousState() const { return m_nPrevState; }
    CMPM3State* GetState() const { return m_pState; }
    // The phase object when it is of that kind, else null.
    template <class T>
    T* GetStateAs() const {
        return dynamic_cast<T*>(m_pState);
    }

    int SetPauseByParent(int pause);
    void SetPauseByChild(int pause);

    int GetValidPlayerCount() const;
    _MPM3PlayerInfo* GetPlayerInfoByAID(int aid);
    int GetPlayerNumberByAID(int aid) const;
    int GetAIDForAI() const { return m_nMyAID; }
    // This device's user's footballer in the match: his side and player index in the session, null
    // while he controls nobody.
    CPlayer* GetLocalUserPlayer(CTeamManager* tm);
    // The peer number of the index-th valid client (0 first), -1 when there are fewer.
    int GetAIDFromValidChildByIndex(int index) const;
    void ResetPlayerInfoWhenRestartMatch();
    void SendPlayerSwitchInfo();
    // The host starts the same pair of users again: both devices go back to the side choice.
    void SendRestartMatchInfo();
    int GetTeamLeader(int team) const;

    int StartHost();
    int StartConnect(int index);
    int StartConnect(const char* address, int port = NETWORK_DEFAULT_PORT);
    // Copies the name up to its end (at most 32 bytes) into that slot and marks it valid.
    void SetPlayerInfo(const char* name, int aid);
    // Both slots as the side choice carries them (70 bytes).
    void SetPlayerSlots(const _MPM3PlayerInfo slots[2]);
    void GetPlayerSlots(uint8_t* out) const;
    // The slot's name, terminated, into out (33 bytes).
    static void GetPlayerName(const _MPM3PlayerInfo& slot, char* out);
    // 1 when the transport took the message, else 0.
    int SetMPData(const void* data, unsigned short length);
    // A host asks for its client's leaving to be told (sent on the next update).
    void SetClientExitPending() { m_bClientExitPending = 1; }

    int m_bIsHost = 0;
    int m_nState = MPM3_STATE_NONE;
    CAIManager* m_pAIManager = nullptr;
    CKeypad* m_pRemoteKeypad = nullptr;
    // Set once a message was handled this frame; the game clears it at the start of its update.
    int m_bMessageHandled = 0;
    // Replace the oldest received message when the pool is full.
    bool m_bReplaceOldest = false;

protected:
    // Handles one message of the other peer: control messages here, the rest to the state object.
    void HandleMessage(int peer, const void* data, int length);
    // The match's pause and its sound, on either device.
    void PauseMatch(int owner);
    void ResumeMatch(int owner);
    void UpdateClient();
    // Joins that host (a copy: the host list may change while joining).
    int ConnectTo(_Network_Discover_ParentInfo host);
    int ConnectFailed(int result);
    void InitMPData();
    void ReleaseMPData();
    MPData* GetMPData(const void* data, int length);

    _MPM3PlayerInfo m_PlayerInfo[2];
    int m_nPrevState = MPM3_STATE_NONE;
    CMPM3State* m_pState = nullptr;
    bool m_bHasReceiveCallback = false;
    int16_t m_EnterState[5] = {}, m_PrevEnterState[5] = {};  // {1, state, p1, p2, p3}
    int m_nAnnounceCount = 0;
    int m_nMyAID = 0;
    int m_nPendingPause = 0;  // 0 none, 1 resume wanted, 2 pause wanted
    int m_nPauseOwner = 0;
    int m_nClientPauseOwner = -1;
    int m_bClientExitPending = 0;
    int m_nHostIndex = -1;
    MPData* m_pMPDataList = nullptr;  // the pool, one per manager so that two can run in one process
    CLiteListT<MPData> m_ReceiveList;

private:
    static CMultiPlayerManager3* s_pInstance;
};

extern int g_iMPOtherPauseTick;
extern int g_iPrvReceiveIndex;
