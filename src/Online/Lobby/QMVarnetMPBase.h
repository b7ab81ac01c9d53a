// The lobby client's observer and base: the lobby states, the error codes reported and the operations
// every lobby client offers.
#pragma once
#include "Online/Lobby/DataPacket.h"

class QMVarnetMPBaseObserver {
public:
    virtual ~QMVarnetMPBaseObserver() {}
    // An observer acts on the calls it overrides; the others are dropped.
    virtual void OnMPNetworkError(int) {}
    virtual void OnMPFunctionError(char*, int) {}
    virtual void OnMPuPnPTestSuccess() {}
    virtual void OnMPEstablishConnectionSuccess() {}
    virtual void OnMPDisconnectSuccess() {}
    virtual void OnMPLoginSuccess() {}
    virtual void OnMPCreateSessionSuccess() {}
    virtual void OnMPListSessionSuccess() {}
    virtual void OnMPJoinSessionSuccess() {}
    virtual void OnMPLeaveSessionSuccess() {}
    virtual void OnMPLeaveGameSuccess() {}
    virtual void OnMPStartGameSuccess() {}
    virtual void OnMPKickOutPlayerSuccess() {}
    virtual void OnMPFinishGameSuccess() {}
    virtual void OnMPLoginSuccess(DataPacket*) {}
    virtual void OnMPCreateSessionSuccess(DataPacket*) {}
    virtual void OnMPListSessionSuccess(DataPacket*) {}
    virtual void OnMPJoinSessionSuccess(DataPacket*) {}
    virtual void OnMPStartGameSuccess(DataPacket*) {}
    virtual void OnMPSetParamSuccess(int) {}
    virtual void OnMPListGameParameter(DataPacket*) {}
    virtual void OnMPProcessPushMessages(DataPacket*, int) {}
    virtual void OnMPRejoinLobbySuccess(DataPacket*, bool) {}
    virtual void OnMPStartGameFailed(int) {}
    virtual void OnMPGetLobbyInfo(DataPacket*) {}
    virtual void OnMPGetLobbyForName(DataPacket*) {}
    virtual void OnMPGetLobbyForFriend(DataPacket*) {}
    virtual void OnMPAutoMatchRequeset(int) {}
    virtual void OnMPAutoMatchRequesetCancel() {}
};

// Codes the lobby client reports besides the server's own.
enum LobbyError {
    LOBBY_ERR_CONNECTION = -2,
    LOBBY_ERR_PENDING = -1,
    LOBBY_ERR_UNREADABLE = 40,
    LOBBY_ERR_TIMEOUT_BEFORE_LOGIN = 41,
    LOBBY_ERR_WRONG_STATE = 50,
    LOBBY_ERR_START_FAILED = 16416,
    LOBBY_ERR_AUTOMATCH_WAITING = 16433,
    LOBBY_ERR_TIMEOUT = 16434,
};

class QMVarnetMPBase {
public:
    enum LobbyState : unsigned char {
        LOBBY_NOT_CONNECTED = 0,
        LOBBY_CONNECTED = 1,
        LOBBY_LOGGED_IN = 2,
        LOBBY_IN_ROOM = 3,
        LOBBY_IN_GAME = 5,
    };
    static const unsigned char kNoSavedState = 10;
    static const unsigned char kNoPending = 17;

    virtual ~QMVarnetMPBase() {}
    virtual void Update() = 0;
    virtual void mpSendEstablishConnection() = 0;
    // No game data to prepare in a lobby of rooms.
    virtual int mpPrepareGameData() { return 0; }
    virtual void mpSendDisconnect() = 0;
    virtual void mpDisconnect() = 0;
    // The lobby's own requests (mpSendKickOut, the launch) stand in for these generic ones.
    virtual void mpSendKickOutPlayer(char*) {}
    virtual void mpSendKickOutPlayer(unsigned short*) {}
    virtual void mpSendLeaveGame() {}
    virtual void mpSendStartGame() {}
    virtual void mpSendFinishGame() {}
    virtual bool mpIsInSession() { return m_nState > LOBBY_LOGGED_IN; }
    virtual bool mpIsInRoom() { return m_nState > LOBBY_LOGGED_IN; }
    virtual bool mpIsInGame() { return m_nState > 4; }
    virtual bool mpIsMaster() { return m_bMaster != 0; }
    // Port mapping is not needed on this device's network.
    virtual void mpSendUPnPPortMapping() {}
    virtual int mpProcessIncomingMessages() = 0;
    // Push messages are handled with the replies, in mpProcessIncomingMessages.
    virtual void mpProcessPushMessages() {}

    int GetLastError() const { return m_nLastError; }
    unsigned char GetState() const { return m_nState; }
    unsigned char GetPending() const { return m_nPending; }
    const char* GetHost() const { return m_szHost; }
    int GetPort() const { return m_nPort; }
    int GetGGI() const { return m_nGGI; }

protected:
    QMVarnetMPBaseObserver* m_pObserver = nullptr;
    char m_szName[32] = {};
    int m_nGGI = 0;
    int m_nLastError = 0;
    char m_szHost[64] = {};
    int m_nPort = 0;
    unsigned char m_nState = LOBBY_NOT_CONNECTED;
    unsigned char m_nSavedState = kNoSavedState;
    DataPacket* m_pPacket = nullptr;
    int m_nConnectPhase = 0;
    unsigned char m_nPending = kNoPending;
    unsigned char m_bMaster = 0;
    char* m_szErrorText = nullptr;
};
