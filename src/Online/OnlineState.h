// The online session's driver: connects and logs in to the lobby, creates, searches, joins and leaves
// rooms, matches automatically, removes a player, reads a room's settings and logs out. Its state is
// static, so the online menus and the game start a request and then poll m_nState and
// m_nProcessState each frame. It observes both the lobby client and the web service's components.
#pragma once
#include "Online/Lobby/QMVarnetMPLobby.h"
#include "QuillmarLive/Online/Common/QMVarnetComponent.h"

class CProfileManager;
class QMLiveStateHandler;

class COnlineState : public QMVarnetObserver, public QMVarnetMPBaseObserver {
public:
    enum Request {
        STATE_NONE = 0,
        STATE_CONNECT = 1,
        STATE_LOGIN = 2,
        STATE_CREATE = 3,
        STATE_LEAVE = 4,
        STATE_SEARCH = 5,
        STATE_WAIT_IN_ROOM = 6,
        STATE_JOIN = 7,
        STATE_JOINED = 8,
        STATE_KICK = 9,
        STATE_ROOM_INFO = 10,
        STATE_WAIT_START = 11,
        STATE_LAUNCHED = 12,
        STATE_AUTO_MATCH = 13,
        STATE_END_AUTO_MATCH = 14,
        STATE_LOGOUT = 15,
        STATE_USER_STATE = 16,
        STATE_LOBBY_ADDRESS = 17,
        STATE_INVITATION = 18,
        // Set by the menus that log out of the service and wait for it.
        STATE_LEAVING_SERVICE = 20,
    };
    static const int kInviteTitleText = 1640;
    enum Process { PROCESS_DONE = 0, PROCESS_BUSY = 1, PROCESS_FAILED = 2 };
    static const int kMaxRooms = 32;
    static const int kSameAccountCode = 16464;
    static const int kRefusedUserState = -100;
    static const int kLobbyNetworkMode = 3;

    explicit COnlineState(QMLiveStateHandler* host);
    ~COnlineState() override;
    COnlineState(const COnlineState&) = delete;
    COnlineState& operator=(const COnlineState&) = delete;

    bool IsLoggedIn() const;
    const char* GetUserName() const;
    // Ends the service's session and the chat's.
    static void Logout();
    bool IsProcess() const { return m_nState != 0; }
    // The driver is no screen of its own: screen number 0.
    int State() const { return 0; }
    static bool IsFunctionError();
    static bool IsLobbyConnected();
    static bool GetSecondConnecting();
    static void SetSecondConnecting(bool in);
    // Once a frame: the lobby client's update while a request or the link needs it.
    void UpdateAnimation();
    // The user's profiles, ranking and match results (created with the driver, observed by it).
    CProfileManager* GetProfileManager() const { return m_pProfileManager; }
    // The flag of the lobby match being played: 1 once it has kicked off (its start told to the
    // profile service), 0 before and after it (ResetMatch).
    int GetCurMatchRecordFlag() const { return m_nCurMatchRecordFlag; }
    static void MarkMatchStarted() { m_nCurMatchRecordFlag = 1; }

    void ConnectLobby();
    void LoginLobby(unsigned char flag);
    void LogoutLobby();
    void CreateMatch(int a, int b, int c, int d, int e, char* text, int kind);
    void SearchMatch(int first, int count, int c, int d, int e, int f, int g, int kind);
    void SearchMatchByName(char* name);
    void UpdateSearchMatch();
    void JoinMatch(int index);
    void KickOutPlayer(char* name);
    void ExitMatch();
    void StartMatch();
    void BeginAutoMatch();
    void EndAutoMatch();
    void GetLobbyInfo(int id);
    // Tells the partner by a service message that the user invites him to a match (state 18).
    void SendInviteMessage();
    // Stop the service's pending requests of the message count and the friend count.
    static void CancelGetMessageCount();
    static void CancelGetFriendCount();

    // The room data blob: "GAME-" and the Base64 of the four settings, the kind, "MM" and 0.
    static void MakeRoomData(int a, int b, int c, int d, int kind, char* out, int outSize);
    // The eight bytes of a room data blob into param; false (param untouched) unless it holds exactly 8.
    static bool ReadRoomData(const char* blob, int length, unsigned char* param);
    // Standard Base64 into a new[] text (terminated) or bytes; false for a text that does not decode.
    static bool base64_encode(const char* data, int len, char*& out, int& outLen);
    static bool base64_decode(const char* text, int len, char*& out, int& outLen);
    // Sets the partner's name, cut to its field.
    static void SetPartnerName(const char* name);
    // A match launched from the lobby is being played (network mode 3), until ResetMatch.
    static bool IsLobbyMatch();
    static void SetLobbyMatch();
    // After a lobby match: no request, no match kind, no partner; the next match is a local one.
    static void ResetMatch();
    // The match length a room of the lobby fixed (its first setting, as created or read from the
    // room), or -1 for no room (an automatic match) or none found.
    static int GetRoomMatchLength();

    // Lobby observer.
    void OnMPNetworkError(int code) override;
    void OnMPFunctionError(char* text, int code) override;
    void OnMPEstablishConnectionSuccess() override;
    void OnMPDisconnectSuccess() override;
    void OnMPLoginSuccess(DataPacket* packet) override;
    void OnMPCreateSessionSuccess(DataPacket* packet) override;
    void OnMPListSessionSuccess(DataPacket* packet) override;
    void OnMPGetLobbyForName(DataPacket* packet) override;
    void OnMPJoinSessionSuccess(DataPacket* packet) override;
    void OnMPStartGameSuccess(DataPacket* packet) override;
    void OnMPSetParamSuccess(int id) override;
    void OnMPLeaveSessionSuccess() override;
    void OnMPKickOutPlayerSuccess() override;
    void OnMPRejoinLobbySuccess(DataPacket* packet, bool inRoom) override;
    void OnMPStartGameFailed(int code) override;
    void OnMPAutoMatchRequeset(int code) override;
    void OnMPAutoMatchRequesetCancel() override;
    void OnMPGetLobbyInfo(DataPacket* packet) override;
    void OnMPProcessPushMessages(DataPacket* packet, int id) override;

    // Web service observer.
    void OnRequestSuccess(int function, char* reply, int length) override;
    void OnRequestFailure(int function, int code) override;

    static int m_nState;
    static int m_nProcessState;
    static int m_nErrorCode;
    static unsigned char m_nMatchState;
    static unsigned char m_nCurrentPlayerType;
    static unsigned char m_bSameAccountLogin;
    static QMVarnetMPLobby* m_pLobby;
    static char m_szLobbyServiceIP[64];
    static char m_szPartnerName[16];
    // Where the room's creator hosts the match, as the lobby saw it (empty until launched).
    static char m_szMatchHost[64];
    static int m_iJoinLobby;
    static int m_nLobbyCount;
    static int m_arLobbyID[kMaxRooms];
    static char* m_arszLobbyName[kMaxRooms];
    static unsigned char m_arszLobbyStatus[kMaxRooms];
    static int m_nLobbyIndex;
    static int m_searchCondition[8];
    static unsigned char m_sGameParam[8];
    static int m_iUserInfoInLobby[5];
    static unsigned m_lTime;
    static int m_nCurMatchRecordFlag;

private:
    CProfileManager* m_pProfileManager;
    static QMVarnetMPLobby* m_pRetiredLobby;
    static void Busy(int state);
    static void Fail(int code);
    static void ClearRooms();
    static void Launched(const char* host);
};
