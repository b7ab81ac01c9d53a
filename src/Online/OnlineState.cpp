/*
 * Runs the online side of a match as one shared state machine: a request method marks its state
 * busy and sends through the lobby client, and the client's callbacks later mark it done or
 * failed. Almost all of this lives in static fields, so the result of a request is read by polling
 * the state and process state, not from a return value. The usual path is service address,
 * ConnectLobby, LoginLobby, then create, search or join, and finally the launch, which stores the
 * host's address. UpdateAnimation drives it all and must keep being called, since it polls the
 * lobby client and frees a client that has disconnected.
 */
#include "Online/OnlineState.h"
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include "Online/Multiplayer/Common/GameNetwork.h"
#include "Online/ProfileManager.h"
#include "QuillmarLive/Online/Buddy/QMVarnetUserFriend.h"
#include "QuillmarLive/Online/Chat/QMVarnetChat.h"
#include "QuillmarLive/Online/Common/XP_API.h"
#include "QuillmarLive/Online/Login/QMVarnetLogin.h"
#include "QuillmarLive/Online/Message/QMVarnetMessage.h"
#include "QuillmarLive/QMLiveState/QMLiveState.h"
#include "system/StringInGame.h"

// The state tells which request or wait is current and the process state how it stands. Several
// callbacks test the state to drop a reply that no longer belongs to it, so changing it early
// discards the answer.
int COnlineState::m_nState = 0;
int COnlineState::m_nProcessState = 0;
int COnlineState::m_nErrorCode = 0;
unsigned char COnlineState::m_nMatchState = 0;
unsigned char COnlineState::m_nCurrentPlayerType = 0;
unsigned char COnlineState::m_bSameAccountLogin = 0;
// Owned here and null whenever no client exists, hence the test before each use. ConnectLobby
// replaces it and OnMPDisconnectSuccess moves it to m_pRetiredLobby.
QMVarnetMPLobby* COnlineState::m_pLobby = nullptr;
char COnlineState::m_szLobbyServiceIP[64] = {};
char COnlineState::m_szPartnerName[16] = {};
char COnlineState::m_szMatchHost[64] = {};
int COnlineState::m_iJoinLobby = -1;
int COnlineState::m_nLobbyCount = 0;
// Ids, names and statuses are parallel arrays, valid for indexes below m_nLobbyCount. The names
// are heap copies that ClearRooms frees.
int COnlineState::m_arLobbyID[kMaxRooms] = {};
char* COnlineState::m_arszLobbyName[kMaxRooms] = {};
unsigned char COnlineState::m_arszLobbyStatus[kMaxRooms] = {};
int COnlineState::m_nLobbyIndex = 0;
int COnlineState::m_searchCondition[8] = {};
unsigned char COnlineState::m_sGameParam[8] = {};
// Slot 0 tells where slots 1 to 4 came from: 0 nothing yet, 1 a room created here, 2 settings read
// from a room's info. Slots 1 to 4 hold the first four match settings.
int COnlineState::m_iUserInfoInLobby[5] = {};
int COnlineState::m_nCurMatchRecordFlag = 0;
unsigned COnlineState::m_lTime = 0;
QMVarnetMPLobby* COnlineState::m_pRetiredLobby = nullptr;

namespace {

const char kRoomPrefix[] = "GAME-";
const int kRoomPrefixLength = 5;

// The kinds 3 and 4 (an invitation sent) travel as kind 1.
int SentKind(int kind) { return kind == 3 || kind == 4 ? 1 : kind; }

// Takes ownership of the array the packet hands out, so it is freed on return. The text is built
// from its length and needs no terminator; a null one reads as empty. Calling it without using the
// result moves the packet on to the next field.
std::string ReadText(DataPacket* p) {
    char* text = nullptr;
    short len = 0;
    p->getShortLenString(text, len);
    std::unique_ptr<char[]> owned(text);
    return text ? std::string(text, static_cast<size_t>(len)) : std::string();
}

// Ends a converted text, or frees it when the conversion failed (a negative length).
bool Terminate(int length, char*& out, int& outLen) {
    // The caller must have allocated at least one byte beyond the converted length, because the
    // terminator is written at out[length].
    if (length < 0) {
        delete[] out;
        out = nullptr;
        outLen = 0;
        return false;
    }
    out[length] = 0;
    outLen = length;
    return true;
}

}  // namespace

COnlineState::COnlineState(QMLiveStateHandler*)
    : m_pProfileManager(new CProfileManager(this, QMLiveState::m_qm_login)) {}

// The client pointers are static and outlive this object, so they are cleared after the delete;
// otherwise a later call would reach a freed client.
COnlineState::~COnlineState() {
    delete m_pProfileManager;
    ClearRooms();
    delete m_pLobby;
    m_pLobby = nullptr;
    delete m_pRetiredLobby;
    m_pRetiredLobby = nullptr;
}

bool COnlineState::IsLoggedIn() const { return QMLiveState::m_qm_login && QMLiveState::m_qm_login->IsLoggedIn(); }

const char* COnlineState::GetUserName() const {
    return IsLoggedIn() ? QMLiveState::m_qm_login->GetUserName() : nullptr;
}

// Counts codes from 16386 up as function errors, except the timeout and the same-account code.
bool COnlineState::IsFunctionError() {
    return m_nErrorCode >= 16386 && m_nErrorCode != LOBBY_ERR_TIMEOUT && m_nErrorCode != kSameAccountCode;
}

bool COnlineState::IsLobbyConnected() { return m_pLobby && m_pLobby->GetState() != 0; }
bool COnlineState::GetSecondConnecting() { return m_pLobby && m_pLobby->GetInWindow(); }

void COnlineState::SetSecondConnecting(bool in) {
    if (m_pLobby) m_pLobby->SetInWindow(in);
}

// The retired client goes first, at a point where none of its own calls is running. The live one
// is polled while connecting or logging in, when it may not count as connected yet, and during the
// reconnect window, when the link may be down. Its Update comes last because a callback from it
// can set m_pLobby to null.
void COnlineState::UpdateAnimation() {
    delete m_pRetiredLobby;
    m_pRetiredLobby = nullptr;
    m_pProfileManager->Update();
    if (m_pLobby &&
        (m_nState == STATE_CONNECT || m_nState == STATE_LOGIN || IsLobbyConnected() || m_pLobby->GetInWindow()))
        m_pLobby->Update();
}

// The error code of an earlier failure is left in place, so it means something only while the
// process state is failed.
void COnlineState::Busy(int state) {
    m_nState = state;
    m_nProcessState = PROCESS_BUSY;
}

// Leaves m_nState alone, so a reader can still tell which request failed.
void COnlineState::Fail(int code) {
    m_nProcessState = PROCESS_FAILED;
    m_nErrorCode = code;
}

// Walks every slot instead of trusting the count, and nulls each name so that a second call frees
// nothing twice. Ids and statuses keep old values, which the zero count puts out of range.
void COnlineState::ClearRooms() {
    for (char*& name : m_arszLobbyName) {
        delete[] name;
        name = nullptr;
    }
    m_nLobbyCount = 0;
}

// Keeps at most 15 characters; null clears the name.
void COnlineState::SetPartnerName(const char* name) {
    std::snprintf(m_szPartnerName, sizeof m_szPartnerName, "%s", name ? name : "");
}

bool COnlineState::IsLobbyMatch() { return CGameNetwork::m_iNetworkMode == kLobbyNetworkMode; }

void COnlineState::SetLobbyMatch() { CGameNetwork::m_iNetworkMode = kLobbyNetworkMode; }

// Forgets the match but keeps the lobby client, its address and the rooms found. The network mode
// is shared with the local link, so it goes back to 0 only if the lobby mode was set.
void COnlineState::ResetMatch() {
    m_nState = STATE_NONE;
    m_nProcessState = PROCESS_DONE;
    m_nMatchState = 0;
    m_nCurrentPlayerType = 0;
    m_iJoinLobby = -1;
    std::memset(m_iUserInfoInLobby, 0, sizeof m_iUserInfoInLobby);
    m_szPartnerName[0] = 0;
    m_szMatchHost[0] = 0;
    m_nCurMatchRecordFlag = 0;
    if (IsLobbyMatch()) CGameNetwork::m_iNetworkMode = 0;
}

// Gives the first match setting once slot 0 shows a source, else -1. After CreateMatch with a = 5,
// slots 0 and 1 hold 1 and 5 and the result is 5.
int COnlineState::GetRoomMatchLength() {
    const int from = m_iUserInfoInLobby[0];
    return from == 1 || from == 2 ? m_iUserInfoInLobby[1] : -1;
}

void COnlineState::Logout() {
    if (QMLiveState::m_qm_login) QMLiveState::m_qm_login->SendLogout();
    if (QMLiveState::m_qm_chat) QMLiveState::m_qm_chat->Logout();
}

// Deletes the old client at once instead of retiring it, so it must not be called from inside one
// of that client's callbacks.
void COnlineState::ConnectLobby() {
    Busy(STATE_CONNECT);
    delete m_pLobby;
    // Without an address from the service the lobby's own setting in oconf.bar holds.
    m_pLobby = new QMVarnetMPLobby(this, m_szLobbyServiceIP[0] ? m_szLobbyServiceIP : nullptr);
    m_pLobby->mpSendEstablishConnection();
}

// During a reconnect the state is left as it was, because OnMPLoginSuccess needs it to decide
// whether the room must be rejoined.
void COnlineState::LoginLobby(unsigned char flag) {
    if (!m_pLobby) return Fail(LOBBY_ERR_CONNECTION);
    if (!m_pLobby->GetInWindow()) Busy(STATE_LOGIN);
    const char* uid = QMLiveState::m_qm_login ? QMLiveState::m_qm_login->GetUID() : nullptr;
    m_pLobby->mpSendLobbyLogin(m_pLobby->GetGGI(), uid ? uid : "", uid ? static_cast<int>(std::strlen(uid)) : 0, flag);
}

void COnlineState::LogoutLobby() {
    Busy(STATE_LOGOUT);
    // With no client there is nobody to answer, so the request completes here through the same
    // callback.
    if (!m_pLobby) return OnMPDisconnectSuccess();
    m_pLobby->mpSendDisconnect();
}

// Packs the settings into eight bytes, the form ReadRoomData accepts. Each number keeps only its
// low byte, so 300 would travel as 44. Eight bytes encode to 12 characters, and with the five of
// the prefix and the terminator they take 18 of the 32 that CreateMatch provides.
void COnlineState::MakeRoomData(int a, int b, int c, int d, int kind, char* out, int outSize) {
    const unsigned char param[8] = {static_cast<unsigned char>(a),
                                    static_cast<unsigned char>(b),
                                    static_cast<unsigned char>(c),
                                    static_cast<unsigned char>(d),
                                    static_cast<unsigned char>(SentKind(kind)),
                                    'M',
                                    'M',
                                    0};
    char* encoded = nullptr;
    int length = 0;
    base64_encode(reinterpret_cast<const char*>(param), 8, encoded, length);
    std::snprintf(out, static_cast<size_t>(outSize), "%s%s", kRoomPrefix, encoded ? encoded : "");
    delete[] encoded;
}

// Reverses MakeRoomData; param must have room for eight bytes and is written only on success. A
// 17-character blob leaves 12 after the prefix, which decode to the eight bytes required.
bool COnlineState::ReadRoomData(const char* blob, int length, unsigned char* param) {
    if (!blob || length < kRoomPrefixLength || std::strncmp(blob, kRoomPrefix, kRoomPrefixLength) != 0) return false;
    char* decoded = nullptr;
    int n = 0;
    // Nothing to free on this path: a failed conversion has already deleted its buffer and nulled
    // the pointer.
    if (!base64_decode(blob + kRoomPrefixLength, length - kRoomPrefixLength, decoded, n)) return false;
    std::unique_ptr<char[]> owned(decoded);
    if (n != 8) return false;
    std::memcpy(param, decoded, 8);
    return true;
}

// On success the caller owns out and frees it with delete[]; on failure out is null and outLen 0.
// The decoder follows the same rule.
bool COnlineState::base64_encode(const char* data, int len, char*& out, int& outLen) {
    out = nullptr;
    outLen = 0;
    if (!data || len < 0) return false;
    // Every started group of three bytes becomes four characters, plus one for the terminator: 8
    // bytes give 3 groups, 12 characters and a room of 13.
    const int room = (len + 2) / 3 * 4 + 1;
    out = new char[room];
    return Terminate(XP_API_BASE64_ENCODE(reinterpret_cast<const unsigned char*>(data), len, out, room), out, outLen);
}

bool COnlineState::base64_decode(const char* text, int len, char*& out, int& outLen) {
    out = nullptr;
    outLen = 0;
    if (!text || len < 0) return false;
    // The extra three bytes cover an incomplete last group. The array is one larger than the room
    // told to the decoder, which leaves space for the terminator: 12 characters give a room of 12
    // and an array of 13.
    const int room = len / 4 * 3 + 3;
    out = new char[room + 1];
    return Terminate(XP_API_BASE64_DECODE(text, len, reinterpret_cast<unsigned char*>(out), room), out, outLen);
}

// The first four settings and the kind travel twice: packed in the room data, which
// OnMPGetLobbyInfo reads back, and as numbered values, which SearchMatch filters on. The fifth
// setting and the text travel only as values.
void COnlineState::CreateMatch(int a, int b, int c, int d, int e, char* text, int kind) {
    Busy(STATE_CREATE);
    if (!m_pLobby) return Fail(LOBBY_ERR_CONNECTION);
    char room[32];
    MakeRoomData(a, b, c, d, kind, room, sizeof room);
    const int info[5] = {1, a, b, c, d};
    std::memcpy(m_iUserInfoInLobby, info, sizeof info);
    CLobbyParameterAndQuery values;
    char number[12];
    // Slots 0 to 4 and 6 must keep the same numbers as the conditions in SearchMatch, or searches
    // compare the wrong settings.
    const int slots[5] = {a, b, c, d, e};
    for (int i = 0; i < 5; ++i) {
        std::snprintf(number, sizeof number, "%d", slots[i]);
        values.SetParameterValue(i, number);
    }
    values.SetParameterValue(5, text);
    std::snprintf(number, sizeof number, "%d", SentKind(kind));
    values.SetParameterValue(6, number);
    m_pLobby->mpSendCreateLobby(GetUserName() ? GetUserName() : "", 1, 0, 2, room, "PLAYER1", &values);
}

// A setting or kind of -1 adds no condition and so matches any room. The arguments are kept before
// anything can fail, so UpdateSearchMatch can repeat the search.
void COnlineState::SearchMatch(int first, int count, int c, int d, int e, int f, int g, int kind) {
    const int args[8] = {first, count, c, d, e, f, g, kind};
    std::memcpy(m_searchCondition, args, sizeof args);
    Busy(STATE_SEARCH);
    ClearRooms();
    if (!m_pLobby) return Fail(LOBBY_ERR_CONNECTION);
    CLobbyParameterAndQuery conditions;
    char number[12];
    for (int i = 0; i < 5; ++i) {
        if (args[2 + i] == -1) continue;
        std::snprintf(number, sizeof number, "%d", args[2 + i]);
        conditions.AddQueryCondition(i, COMPARE_EQUAL, number);
    }
    if (kind != -1) {
        std::snprintf(number, sizeof number, "%d", SentKind(kind));
        conditions.AddQueryCondition(6, COMPARE_EQUAL, number);
    }
    // The count travels as one byte, so it is clamped first: 300 asks for 255, where a plain cast
    // would ask for 44.
    m_pLobby->mpSendGetLobbyList(0, first,
                                 static_cast<unsigned char>(count < 0     ? 0
                                                            : count > 255 ? 255
                                                                          : count),
                                 &conditions, 0);
}

// Leaves m_searchCondition alone, so UpdateSearchMatch still repeats the last search by settings,
// not this one.
void COnlineState::SearchMatchByName(char* name) {
    Busy(STATE_SEARCH);
    if (!m_pLobby) return Fail(LOBBY_ERR_CONNECTION);
    m_pLobby->mpSendGetLobbyForName(name);
}

void COnlineState::UpdateSearchMatch() {
    const int* s = m_searchCondition;
    SearchMatch(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]);
}

// The index refers to the last room list. A successful join does not finish the request:
// OnMPJoinSessionSuccess calls StartMatch, and OnMPSetParamSuccess marks it done for the player
// who is not the master.
void COnlineState::JoinMatch(int index) {
    Busy(STATE_JOIN);
    if (!m_pLobby || index < 0 || index >= m_nLobbyCount) return Fail(LOBBY_ERR_WRONG_STATE);
    m_nLobbyIndex = index;
    m_iJoinLobby = m_arLobbyID[index];
    m_pLobby->mpSendJoinLobby(m_iJoinLobby, 2, "PLAYER2");
}

void COnlineState::KickOutPlayer(char* name) {
    Busy(STATE_KICK);
    if (!m_pLobby) return Fail(LOBBY_ERR_CONNECTION);
    m_pLobby->mpSendKickOut(name);
}

void COnlineState::ExitMatch() {
    Busy(STATE_LEAVE);
    m_iJoinLobby = -1;
    if (!m_pLobby) return Fail(LOBBY_ERR_CONNECTION);
    m_pLobby->mpSendLeaveLobby();
}

// Changes only the process state. The state must survive, since OnMPSetParamSuccess uses it to
// choose between launching and finishing a join.
void COnlineState::StartMatch() {
    m_nProcessState = PROCESS_BUSY;
    if (m_pLobby) m_pLobby->mpSendSetPlayerStatus(3);
}

// Match state 1 sends 10 and match state 2 sends 20; other match states send nothing.
void COnlineState::BeginAutoMatch() {
    Busy(STATE_AUTO_MATCH);
    if (m_pLobby && (m_nMatchState == 1 || m_nMatchState == 2))
        m_pLobby->mpSendAutoMatchRequest("GAME", "PLAYER", m_nMatchState == 1 ? 10 : 20, 3);
}

void COnlineState::EndAutoMatch() {
    m_nState = STATE_END_AUTO_MATCH;
    if (m_pLobby) m_pLobby->mpSendCancelAutoMatchRequest();
}

void COnlineState::GetLobbyInfo(int id) {
    Busy(STATE_ROOM_INFO);
    // Wipes the settings of the previous room, so they cannot be taken for the new one's while the
    // reply is awaited or after it was refused.
    std::memset(m_sGameParam, 255, 7);
    m_sGameParam[7] = 0;
    if (!m_pLobby) return Fail(LOBBY_ERR_CONNECTION);
    m_pLobby->mpSendGetLobbyInfo(id);
}

// The partner's name must be set beforehand, as it is the recipient. The state turns busy only
// after the send succeeded, so a failed send leaves the earlier state with the failure.
void COnlineState::SendInviteMessage() {
    const char* title = StringInGame::GetText(kInviteTitleText);
    const char* user = GetUserName();
    char text[128];
    std::snprintf(text, sizeof text, "%s invite you to play %s", user ? user : "", title ? title : "");
    // The reply comes to the service's home screen, which ends the request (state 18) when it was sent.
    if (!QMLiveState::m_qm_message ||
        !QMLiveState::m_qm_message->SendOnlineMessage(m_szPartnerName, 8, title ? title : "", text,
                                                      static_cast<int>(std::strlen(text))))
        return Fail(LOBBY_ERR_WRONG_STATE);
    Busy(STATE_INVITATION);
}

void COnlineState::CancelGetMessageCount() {
    if (QMLiveState::m_qm_message) QMLiveState::m_qm_message->Cancel();
}

void COnlineState::CancelGetFriendCount() {
    if (QMLiveState::m_qm_userFriend) QMLiveState::m_qm_userFriend->Cancel();
}

// Copies the host's address, cut to 63 characters, before reporting done, so whoever sees the
// launched state finds the address ready.
void COnlineState::Launched(const char* host) {
    std::snprintf(m_szMatchHost, sizeof m_szMatchHost, "%s", host ? host : "");
    m_nState = STATE_LAUNCHED;
    m_nProcessState = PROCESS_DONE;
}

// Tries a silent reconnect first, then the quiet end of one request, and only then reports
// failure. A link lost while waiting in a room, with the window open and nothing pending, goes
// through connect, login with flag 1 and rejoin, all without the state changing.
void COnlineState::OnMPNetworkError(int code) {
    if (m_nState == STATE_LAUNCHED) return;  // the match runs over its own link now
    if (m_pLobby && m_pLobby->GetInWindow() && m_nProcessState != PROCESS_FAILED &&
        m_pLobby->GetPending() == QMVarnetMPBase::kNoPending && m_nState != STATE_CONNECT &&
        m_nState != STATE_WAIT_START && !m_bSameAccountLogin) {
        m_pLobby->mpSendEstablishConnection();
        return;
    }
    // A timeout of this request ends it as done with no state, instead of showing an error.
    if (m_pLobby && m_pLobby->GetPending() == 15 && code == LOBBY_ERR_TIMEOUT) {
        m_nProcessState = PROCESS_DONE;
        m_nMatchState = 0;
        m_nState = STATE_NONE;
        return;
    }
    // The same-account notice takes precedence over the network code it came with and is used up
    // here, so the next error reports its own code. Closing the window keeps later errors from
    // starting a reconnect.
    Fail(m_bSameAccountLogin ? kSameAccountCode : code);
    m_bSameAccountLogin = 0;
    if (m_pLobby) m_pLobby->SetInWindow(false);
}

void COnlineState::OnMPFunctionError(char*, int code) {
    // An error arriving after the request has ended must not overwrite its outcome.
    if (m_nProcessState != PROCESS_BUSY) return;
    if (m_nState == STATE_LAUNCHED && m_pLobby && m_pLobby->mpIsMaster()) {
        m_pLobby->mpSendLunchLobbyGame();
        return;
    }
    Fail(code);
}

// During a reconnect the login follows by itself; on a first connection LoginLobby has to be
// called separately once this is done.
void COnlineState::OnMPEstablishConnectionSuccess() {
    if (m_pLobby && m_pLobby->GetInWindow()) {
        LoginLobby(1);
        return;
    }
    if (m_nState == STATE_CONNECT) m_nProcessState = PROCESS_DONE;
}

void COnlineState::OnMPDisconnectSuccess() {
    m_nProcessState = PROCESS_DONE;
    m_nMatchState = 0;
    // Called from inside the lobby client: it is deleted at the next frame, once its call has returned.
    delete m_pRetiredLobby;
    // With m_pLobby null from here on, requests that check for a client fail with a connection
    // error until ConnectLobby makes a new one.
    m_pRetiredLobby = m_pLobby;
    m_pLobby = nullptr;
}

// In the reconnect window, a player waiting in a room must still rejoin it, so the window stays
// open until OnMPRejoinLobbySuccess; in other states the login completes the reconnect. Outside
// the window, match states 3 and 4 give player type 1 and match state 5 gives type 2.
void COnlineState::OnMPLoginSuccess(DataPacket*) {
    if (m_pLobby && m_pLobby->GetInWindow()) {
        if (m_nState == STATE_WAIT_IN_ROOM)
            m_pLobby->mpSendRejoinLobby(1);
        else
            m_pLobby->SetInWindow(false);
    } else if (m_nMatchState == 3 || m_nMatchState == 4) {
        m_nCurrentPlayerType = 1;
        m_nProcessState = PROCESS_DONE;
    } else if (m_nMatchState == 5) {
        m_nCurrentPlayerType = 2;
        m_nProcessState = PROCESS_DONE;
    } else if (m_nState == STATE_LOGIN) {
        m_nProcessState = PROCESS_DONE;
    }
    if (m_pLobby) m_pLobby->SetWindowStart(0);
}

void COnlineState::OnMPCreateSessionSuccess(DataPacket* packet) {
    // A reply that comes after the state has moved on is dropped, so it cannot finish another
    // request.
    if (m_nState != STATE_CREATE) return;
    m_nProcessState = PROCESS_DONE;
    packet->getInt(m_iJoinLobby);
}

// The fields have no names in the packet, so each must be read in this order even when its value
// is unused. Entries beyond kMaxRooms are left unread, whatever count the reply gives.
void COnlineState::OnMPListSessionSuccess(DataPacket* packet) {
    if (m_nState != STATE_SEARCH) return;
    ClearRooms();
    int count = 0;
    packet->getInt(count);
    for (int i = 0; i < count && i < kMaxRooms; ++i) {
        int id = 0, players = 0, skip = 0;
        unsigned char max = 0, status = 0, b = 0;
        packet->getInt(id);
        const std::string name = ReadText(packet);
        ReadText(packet);
        packet->getByte(max);
        packet->getByte(status);
        packet->getByte(b);
        packet->getByte(b);
        packet->getInt(players);
        packet->getInt(skip);
        m_arLobbyID[i] = id;
        m_arszLobbyName[i] = XP_API_STRNEW(name.c_str());
        // A full room the lobby still reports with status 0 is listed as 1: a maximum of 2 with 2
        // players gives 1. Any other status is kept.
        m_arszLobbyStatus[i] = max == players && status == 0 ? 1 : status;
        m_nLobbyCount = i + 1;
    }
    m_nProcessState = PROCESS_DONE;
}

// These entries are shorter than those of OnMPListSessionSuccess and carry no player number read
// here, so each room is listed with status 0.
void COnlineState::OnMPGetLobbyForName(DataPacket* packet) {
    if (m_nState != STATE_SEARCH) return;
    ClearRooms();
    int count = 0;
    packet->getInt(count);
    for (int i = 0; i < count && i < kMaxRooms; ++i) {
        int id = 0;
        unsigned char b = 0;
        packet->getInt(id);
        const std::string name = ReadText(packet);
        ReadText(packet);
        packet->getByte(b);
        packet->getByte(b);
        m_arLobbyID[i] = id;
        m_arszLobbyName[i] = XP_API_STRNEW(name.c_str());
        m_arszLobbyStatus[i] = 0;
        m_nLobbyCount = i + 1;
    }
    m_nProcessState = PROCESS_DONE;
}

void COnlineState::OnMPJoinSessionSuccess(DataPacket*) {
    if (m_nState == STATE_JOIN) StartMatch();
}

// Accepted only in the two waiting states. The temporary text lives until Launched returns, which
// has copied it by then.
void COnlineState::OnMPStartGameSuccess(DataPacket* packet) {
    if (m_nState != STATE_WAIT_IN_ROOM && m_nState != STATE_WAIT_START) return;
    // The creator hosts: the address the lobby saw it at is its own.
    Launched(ReadText(packet).c_str());
}

// The master answers by launching the game. A joining player is finished here, and the launch
// reaches it later as push 44.
void COnlineState::OnMPSetParamSuccess(int) {
    if (!m_pLobby) return;
    // The menus wait for the launch in state 6 or, after the automatic match paired, 11.
    if ((m_nState == STATE_WAIT_IN_ROOM || m_nState == STATE_WAIT_START) && m_pLobby->mpIsMaster())
        m_pLobby->mpSendLunchLobbyGame();
    else if (m_nState == STATE_JOIN && !m_pLobby->mpIsMaster())
        m_nProcessState = PROCESS_DONE;
}

void COnlineState::OnMPLeaveSessionSuccess() {
    if (m_nState == STATE_LEAVE) m_nProcessState = PROCESS_DONE;
}

void COnlineState::OnMPKickOutPlayerSuccess() {
    if (m_pLobby && m_pLobby->mpIsMaster() && m_nState == STATE_KICK)
        m_nProcessState = PROCESS_DONE;
    else
        m_nState = STATE_NONE;
}

void COnlineState::OnMPRejoinLobbySuccess(DataPacket*, bool) {
    if (m_pLobby) m_pLobby->SetInWindow(false);
}

void COnlineState::OnMPStartGameFailed(int code) { Fail(code); }

// Player type 3 also affects the pushes: with it, push 17 no longer ends the wait in the room, and
// push 76 carries the match on.
void COnlineState::OnMPAutoMatchRequeset(int code) {
    if (m_nState != STATE_AUTO_MATCH) return;
    // Waiting alone in the room the lobby made (its owner), or paired at once as the partner.
    m_nCurrentPlayerType = 3;
    m_nState = code == LOBBY_ERR_AUTOMATCH_WAITING ? STATE_WAIT_IN_ROOM : STATE_WAIT_START;
    m_nProcessState = PROCESS_DONE;
}

void COnlineState::OnMPAutoMatchRequesetCancel() {
    if (m_nState == STATE_END_AUTO_MATCH) m_nProcessState = PROCESS_DONE;
}

// Turns the room's blob back into settings. A room created with 5, 1, 0, 2 gives the slots 2, 5,
// 1, 0, 2, so GetRoomMatchLength then returns 5.
void COnlineState::OnMPGetLobbyInfo(DataPacket* packet) {
    if (m_nState != STATE_ROOM_INFO) return;
    ReadText(packet);
    char* blob = nullptr;
    short len = 0;
    packet->getBlob(blob, len);
    std::unique_ptr<char[]> owned(blob);
    unsigned char param[8];
    // Settings that are not exactly eight bytes are refused, never copied.
    if (!ReadRoomData(blob, len, param)) return Fail(LOBBY_ERR_UNREADABLE);
    // Reached only with all eight bytes decoded; after a refusal m_sGameParam keeps the filler
    // from GetLobbyInfo.
    std::memcpy(m_sGameParam, param, 8);
    const int info[5] = {2, param[0], param[1], param[2], param[3]};
    std::memcpy(m_iUserInfoInLobby, info, sizeof info);
    m_nProcessState = PROCESS_DONE;
}

// Pushes answer no request of this device, so they can arrive in any state; an unknown id is
// ignored.
void COnlineState::OnMPProcessPushMessages(DataPacket* packet, int id) {
    switch (id) {
        case 17:  // the partner joined the room: the creator's wait in it is over
            SetPartnerName(ReadText(packet).c_str());
            if (m_nState == STATE_WAIT_IN_ROOM && m_nProcessState == PROCESS_BUSY && m_nCurrentPlayerType != 3)
                m_nProcessState = PROCESS_DONE;
            break;
        case 21:  // removed from the room, or the room closed
            m_iJoinLobby = -1;
            // Clearing the state also makes late replies to room requests fail their state checks.
            m_nState = STATE_NONE;
            m_nProcessState = PROCESS_DONE;
            break;
        case 44:  // the creator launched the match: it hosts at the address given
            Launched(ReadText(packet).c_str());
            break;
        case 76:  // the automatic partner arrived: ready, then the launch
            SetPartnerName(ReadText(packet).c_str());
            if (m_nState == STATE_WAIT_IN_ROOM || m_nState == STATE_WAIT_START) StartMatch();
            break;
        default: break;
    }
}

// Functions 107 and 108 bring the lobby address and are then handled as 97, which counts as done
// only up to match state 5. With 9 characters of prefix and a terminator in 64 bytes, an address
// of 54 characters fits and one of 55 is refused.
void COnlineState::OnRequestSuccess(int function, char* reply, int length) {
    if (function == 107 || function == 108) {
        // The reply is taken by its length, not by a terminator; a null reply or a length of zero
        // or less becomes empty text and is refused below.
        const std::string address(reply ? reply : "", reply && length > 0 ? static_cast<size_t>(length) : 0);
        // "socket://" and the address must fit the field: a longer one is refused, not cut.
        if (address.empty() || address.size() + 9 >= sizeof m_szLobbyServiceIP) return Fail(LOBBY_ERR_UNREADABLE);
        std::snprintf(m_szLobbyServiceIP, sizeof m_szLobbyServiceIP, "socket://%s", address.c_str());
        function = 97;
    }
    if ((function == 97 && m_nMatchState <= 5) || function == 17 || function == 58) m_nProcessState = PROCESS_DONE;
}

void COnlineState::OnRequestFailure(int, int code) { Fail(code); }
