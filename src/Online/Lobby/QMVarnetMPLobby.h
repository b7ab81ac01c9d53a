// The lobby client: owns the lobby connection, logs in, sends the room requests, times out unanswered
// ones, keeps the link alive and turns every reply and push message into a call of its observer.
// Polled once a frame through Update().
#pragma once
#include "Online/Lobby/Connection.h"
#include "Online/Lobby/LobbyParameterAndQuery.h"
#include "Online/Lobby/QMVarnetMPBase.h"

class QMVarnetUserFriend;

class QMVarnetMPLobby : public QMVarnetMPBase {
public:
    static const unsigned kReplyTimeoutMs = 18000;
    static const unsigned kWindowMs = 60000, kWindowInGameMs = 120000;
    static const int kMaxFriends = 30;

    QMVarnetMPLobby(QMVarnetMPBaseObserver* observer, const char* address);
    ~QMVarnetMPLobby() override;
    QMVarnetMPLobby(const QMVarnetMPLobby&) = delete;
    QMVarnetMPLobby& operator=(const QMVarnetMPLobby&) = delete;

    void Init();
    // Reads the game id, and the address when none was given, from the online settings file.
    int LoadConfig();
    // Splits "scheme://host:port" into the host (bounded) and port; false when it has no such form.
    static bool SplitAddress(const char* address, char* host, int hostSize, int& port);

    void Update() override;
    void mpSendEstablishConnection() override;
    void mpSendDisconnect() override;
    void mpDisconnect() override;
    int mpProcessIncomingMessages() override;

    void mpSendLobbyLogin(long ggi, const char* uid, int len, unsigned char flag);
    void mpSendCreateLobby(const char* name, unsigned char a, unsigned char b, int c, const char* roomData,
                           const char* playerTag, CLobbyParameterAndQuery* values);
    void mpSendJoinLobby(int id, unsigned char a, const char* playerTag);
    void mpSendGetLobbyList(int userNumber, int first, unsigned char count, CLobbyParameterAndQuery* conditions,
                            unsigned char last);
    void mpSendLeaveLobby();
    void mpSendLunchLobbyGame();
    void mpSendSetPlayerStatus(unsigned char status);
    void mpSendRejoinLobby(int value);
    void mpSendSetGameParameter(const char* data, int len, CLobbyParameterAndQuery* values);
    void mpSendSetUserParameter(const char* data, int len);
    void mpSendGetLobbyInfo(int id);
    void mpSendGetLobbyForName(const char* name);
    void mpSendGetLobbyForFriend(int value, unsigned char kind, QMVarnetUserFriend* friends);
    void mpSendKickOut(const char* name);
    void mpSendAutoMatchRequest(const char* gameTag, const char* playerTag, short a, short b);
    void mpSendCancelAutoMatchRequest();

    bool GetInWindow() const { return m_bInWindow != 0; }
    void SetInWindow(bool in) { m_bInWindow = in ? 1 : 0; }
    int GetWindowStart() const { return m_nWindowStart; }
    // The observer arms the reconnect window after a login by setting its start to 0.
    void SetWindowStart(int start) { m_nWindowStart = start; }
    bool IsAutoMatch() const { return m_bAutoMatch != 0; }
    const char* GetErrorText() const { return m_szErrorText; }
    ConnectionLobby* GetConnection() const { return m_pConnection; }

private:
    enum Condition { ANY_STATE, LOGGED_IN, IN_ROOM };
    // Checks the request's precondition (else error 50 and OnMPNetworkError(50)); on success the
    // packet holds the request's id, ready for its fields.
    DataPacketLobby* Begin(const char* name, int id, Condition condition);
    // Sends the request and marks it pending.
    void Finish(DataPacketLobby* packet, unsigned char pending, bool wait = true);
    static const int kNotAReply = -1;
    // What a handler returns when the observer is to hear the reply's error through OnMPFunctionError.
    static const int kFunctionError = -1;
    // The pending mark of the request a message id answers; kNotAReply for a push.
    static int PendingOfReply(int id);
    // Reads the reply's result; the handlers return the loop's answer: 1 when the packet was taken.
    int ProcessReply(int id, bool pending);
    int Succeeded(int id);
    int StartGameReply(int result);
    int RejoinReply(int result);
    int ProcessPush(int id);
    void Taken();
    void FunctionError(int result);
    void Unreadable(const char* text);

    ConnectionLobby* m_pConnection = nullptr;
    unsigned char m_bInWindow = 0;
    int m_nWindowStart = -1;
    unsigned m_nGameStart = 0;
    unsigned char m_bRejoinAfterGame = 0;
    unsigned char m_bAutoMatch = 0;
    char* m_szAddress = nullptr;
    unsigned char m_bWaiting = 0;
    unsigned char m_rejoin[2] = {255, 255};
};
