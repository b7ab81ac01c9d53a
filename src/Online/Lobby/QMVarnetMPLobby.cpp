/*
 * Runs the client side of the lobby protocol as a state machine polled through Update. Each
 * request is built by Begin, filled field by field and sent by Finish, which records a pending
 * code. Update reads the socket and handles at most one message per call, sorting it into the
 * connection's greeting, a reply that must match the pending code, or a push. Only one pending
 * code is kept, so a newer request displaces an older one. Results reach the caller through the
 * observer, with m_nState and m_nLastError already set when it is called.
 */
#include "Online/Lobby/QMVarnetMPLobby.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "QuillmarLive/Online/Buddy/QMVarnetUserFriend.h"
#include "QuillmarLive/Online/Common/QMVarnetWebComponent.h"
#include "QuillmarLive/Online/Common/XP_API.h"

namespace {

// A null text counts as empty, and the result is capped so that it never turns negative as a
// short: a text of 40,000 characters is announced as 32,767.
short Length(const char* text) {
    const size_t n = text ? std::strlen(text) : 0;
    return static_cast<short>(n > 0x7FFF ? 0x7FFF : n);
}

// Writes the block of a values or conditions object; false when there is none or it is empty.
bool AddBlock(DataPacketLobby* packet, CLobbyParameterAndQuery* values) {
    if (!values) return false;
    int len = 0;
    std::unique_ptr<unsigned char[]> block(values->PackParameter(len));
    // The block goes in as it was packed, without going through addBlob. Callers that need a mark
    // for "no conditions" must write it themselves when this returns false.
    return block && len > 0 && len <= 0x7FFF &&
           packet->addQueryString(reinterpret_cast<char*>(block.get()), static_cast<short>(len));
}

}  // namespace

// The observer is not owned and is called without a null check, so it must be valid for as long as
// this object is used. The address has to be stored before Init, because LoadConfig looks at it to
// decide where host and port come from.
QMVarnetMPLobby::QMVarnetMPLobby(QMVarnetMPBaseObserver* observer, const char* address) {
    m_pObserver = observer;
    std::snprintf(m_szName, sizeof m_szName, "%s", "Lobby");
    m_szAddress = address ? XP_API_STRNEW(address) : nullptr;
    Init();
}

QMVarnetMPLobby::~QMVarnetMPLobby() {
    delete m_pConnection;
    delete m_pPacket;
    delete[] m_szAddress;
    delete[] m_szErrorText;
}

// Back to the state before any connection, dropping the connection object and the saved state. The
// window start of -1 keeps Update from opening the reconnect window, since it opens one only when
// it finds 0 there.
void QMVarnetMPLobby::Init() {
    delete m_pConnection;
    m_pConnection = nullptr;
    m_rejoin[0] = m_rejoin[1] = 255;
    m_nState = LOBBY_NOT_CONNECTED;
    m_nSavedState = kNoSavedState;
    m_bInWindow = 0;
    m_nWindowStart = -1;
    m_bAutoMatch = 0;
    m_bWaiting = 0;
    m_nPending = kNoPending;
    LoadConfig();
}

bool QMVarnetMPLobby::SplitAddress(const char* address, char* host, int hostSize, int& port) {
    if (!address || !host || hostSize <= 0) return false;
    const std::string text = address;
    // The third '/'-separated part: "socket:", "", "host:port".
    size_t start = 0;
    for (int slash = 0; slash < 2; ++slash) {
        const size_t at = text.find('/', start);
        if (at == std::string::npos) return false;
        start = at + 1;
    }
    // With no further slash, find gives npos and the count is huge, which substr cuts to the end
    // of the text.
    std::string part = text.substr(start, text.find('/', start) - start);
    const size_t colon = part.find(':');
    // The host must leave room for its terminator: with a 64-byte buffer, 63 characters fit and 64
    // are refused.
    if (colon == std::string::npos || colon == 0 || colon >= static_cast<size_t>(hostSize)) return false;
    char* stop = nullptr;
    const long value = std::strtol(part.c_str() + colon + 1, &stop, 10);
    // Refuses a missing number, anything after the digits ("80a") and values outside 1 to 65535. A
    // number too large for long is clamped by strtol and fails the range test as well.
    if (stop == part.c_str() + colon + 1 || *stop || value <= 0 || value > 0xFFFF) return false;
    std::memcpy(host, part.data(), colon);
    host[colon] = 0;
    port = static_cast<int>(value);
    return true;
}

// An address given to the constructor wins: VarnMPURL is used only without one, even if the given
// address was refused. Returns 0 when the settings cannot be read; an address from the constructor
// has been applied by then.
int QMVarnetMPLobby::LoadConfig() {
    if (m_szAddress && !SplitAddress(m_szAddress, m_szHost, sizeof m_szHost, m_nPort))
        XP_DEBUG_OUT("[QMVarnetMPBase] refused the lobby address\n");
    std::vector<std::pair<std::string, std::string>> settings;
    if (!QMVarnetWebComponent::ReadConfig(settings, "QMVarnetMPBase")) return 0;
    for (const auto& kv : settings) {
        if (kv.first == "GGI") m_nGGI = std::atoi(kv.second.c_str());
        if (kv.first == "VarnMPURL" && !m_szAddress)
            SplitAddress(kv.second.c_str(), m_szHost, sizeof m_szHost, m_nPort);
    }
    return 1;
}

// Only prepares the connection; Update opens it, and success is reported when the message with id
// 2 arrives. If the lobby has already greeted this client, success is reported at once and nothing
// is reopened.
void QMVarnetMPLobby::mpSendEstablishConnection() {
    m_bRejoinAfterGame = 0;
    // Within the reconnect window the saved room or game state is kept, so that the login reply
    // can restore it. Outside it a new connection starts with nothing to restore.
    if (!m_bInWindow) m_nSavedState = kNoSavedState;
    if (m_nState != LOBBY_NOT_CONNECTED) {
        m_nLastError = 0;
        m_pObserver->OnMPEstablishConnectionSuccess();
        return;
    }
    mpDisconnect();
    m_nLastError = LOBBY_ERR_PENDING;
    m_pConnection = new ConnectionLobby(m_szHost, m_nPort);
    m_pConnection->setName(m_szName);
    m_nConnectPhase = 1;
}

// While connected, this asks the lobby to close and waits for reply 4, which pending code 15
// admits; the observer hears of it from Succeeded. Without a connection there is nobody to answer,
// so success is reported immediately.
void QMVarnetMPLobby::mpSendDisconnect() {
    if (m_pConnection && m_pConnection->isConnected()) {
        m_nLastError = LOBBY_ERR_PENDING;
        m_pConnection->sendFinishConnectionPackage();
        m_pConnection->StartWait();
        m_bWaiting = 1;
        m_nPending = 15;
        return;
    }
    mpDisconnect();
    m_nLastError = 0;
    m_pObserver->OnMPDisconnectSuccess();
}

void QMVarnetMPLobby::mpDisconnect() {
    if (m_pConnection) m_pConnection->disconnect();
    delete m_pPacket;
    m_pPacket = nullptr;
    // Must come before the state is reset. A second call cannot overwrite the saved state, because
    // m_nState is then below LOBBY_IN_ROOM.
    if (m_nState >= LOBBY_IN_ROOM && m_bInWindow) m_nSavedState = m_nState;
    m_nState = LOBBY_NOT_CONNECTED;
}

void QMVarnetMPLobby::Update() {
    if (!m_pConnection || !m_pConnection->isConnected()) {
        // Phase 1 means the stream is still opening. Once connect reports it open, the reply timer
        // starts, so a peer that accepts the stream but never sends its greeting also ends in a
        // timeout. While the attempt is neither open nor failed, nothing is reported.
        if (m_pConnection && m_pConnection->HasSocket() && m_nConnectPhase == 1) {
            if (m_pConnection->connect()) {
                m_pConnection->StartWait();
                m_bWaiting = 1;
                m_nConnectPhase = 2;
                return;
            }
            if (m_pConnection->GetConnectState() != Connection::CONNECT_FAILED) return;
            m_nConnectPhase = 3;
        }
        // The window has to be open before mpDisconnect runs below, as that saves the room or game
        // state only inside it.
        if (m_nWindowStart == 0 && !m_bInWindow) {
            m_bInWindow = 1;
            m_nWindowStart = static_cast<int>(XP_API_GET_TIME());
        }
        if (m_bInWindow) {
            // On the first update after a loss m_nState still tells that a game was running. Later
            // it is LOBBY_NOT_CONNECTED, and the saved state keeps the in-game limit in force.
            const unsigned limit =
                m_nState >= LOBBY_IN_GAME || m_nSavedState == LOBBY_IN_GAME ? kWindowInGameMs : kWindowMs;
            // The unsigned difference stays right when the clock wraps around.
            if (XP_API_GET_TIME() - static_cast<unsigned>(m_nWindowStart) > limit) m_bInWindow = 0;
        }
        mpDisconnect();
        m_nLastError = LOBBY_ERR_CONNECTION;
        m_pObserver->OnMPNetworkError(LOBBY_ERR_CONNECTION);
        return;
    }
    m_pConnection->receiveDataLen();
    if (!m_pConnection->isConnected()) return;  // lost while reading: reported at the next update
    if (m_bWaiting && XP_API_GET_TIME() - m_pConnection->GetWaitStart() > kReplyTimeoutMs) {
        m_bWaiting = 0;
        XP_DEBUG_OUT("Timeout expired!\n");
        // The code tells the observer how far it had come: 41 before the login was accepted, 16434
        // after it.
        m_nLastError = m_nState < LOBBY_LOGGED_IN ? LOBBY_ERR_TIMEOUT_BEFORE_LOGIN : LOBBY_ERR_TIMEOUT;
        m_nPending = kNoPending;
        m_pObserver->OnMPNetworkError(m_nLastError);
        mpDisconnect();
        return;
    }
    // A result of 1 means the message is finished with and can be freed. After 0 the packet, if
    // still there, is freed by the next call of mpProcessIncomingMessages. The observer only
    // borrows the packet during its callback.
    if (mpProcessIncomingMessages() == 1 && m_pPacket) {
        delete m_pPacket;
        m_pPacket = nullptr;
    }
}

void QMVarnetMPLobby::Taken() {
    m_nPending = kNoPending;
    m_bWaiting = 0;
}

// Reports a result that the reply's handler did not accept. Needs m_pPacket to be set. The text
// belongs to this object and lasts until the next such error or the destructor.
void QMVarnetMPLobby::FunctionError(int result) {
    delete[] m_szErrorText;
    // The whole message as received, terminated.
    const int n = m_pPacket->getMessageLen();
    m_szErrorText = new char[n + 1];
    std::memcpy(m_szErrorText, m_pPacket->getMessageBody(), n);
    m_szErrorText[n] = 0;
    m_nLastError = result;
    m_pObserver->OnMPFunctionError(m_szErrorText, result);
}

// The request is not marked as taken here, so its pending code stays and a running reply timer
// goes on.
void QMVarnetMPLobby::Unreadable(const char* text) {
    XP_DEBUG_OUT(text);
    delete m_pPacket;
    m_pPacket = nullptr;
    m_nLastError = LOBBY_ERR_UNREADABLE;
    m_pObserver->OnMPNetworkError(LOBBY_ERR_UNREADABLE);
}

// Handles one message and returns 1 when it was used. The keep-alive starts only after the login.
// A message too short to hold an id reads as id 0, which matches nothing and is dropped.
int QMVarnetMPLobby::mpProcessIncomingMessages() {
    if (m_nState >= LOBBY_LOGGED_IN && m_pConnection) m_pConnection->keepConnectionAlive();
    delete m_pPacket;
    m_pPacket = m_pConnection ? m_pConnection->getNextIncomingPacket() : nullptr;
    if (!m_pPacket) return 0;
    unsigned char marker = 0;
    int id = 0;
    m_pPacket->getByte(marker);
    m_pPacket->getByte(marker);
    m_pPacket->getInt(id);

    // The lobby's greeting: it ends the wait begun when the stream opened, and the login can
    // follow.
    if (id == 2) {
        m_nState = LOBBY_CONNECTED;
        m_nLastError = 0;
        m_bWaiting = 0;
        m_pObserver->OnMPEstablishConnectionSuccess();
        return 1;
    }
    const int pending = PendingOfReply(id);
    // Drops a reply nobody waits for any more. If mpSendJoinLobby (code 13) is followed by
    // mpSendGetLobbyList (code 10) before its answer came, reply 16 maps to 13, differs from 10
    // and is ignored.
    if (pending != kNotAReply && pending != m_nPending) return 0;
    // Id 57 has no pending code; m_bAutoMatch decides instead whether it is wanted, so it can
    // arrive more than once and beside another pending request.
    if (id == 57 && !m_bAutoMatch) return 0;
    if (pending != kNotAReply || id == 57) return ProcessReply(id, pending != kNotAReply);
    return ProcessPush(id);
}

// Maps a reply id to the code its request passed to Finish. For the requests built in this class
// the reply id is the request id plus one: login sends 5 with code 1 and is answered by 6. A new
// request needs its pair here, or its reply is treated as an unknown push and dropped.
int QMVarnetMPLobby::PendingOfReply(int id) {
    // The replies to a request: accepted only while that request is pending.
    static const struct {
        int id;
        unsigned char pending;
    } kReplies[] = {{4, 15}, {6, 1},  {12, 4}, {14, 10}, {16, 13}, {20, 2}, {23, 12}, {25, 5},
                    {34, 7}, {37, 6}, {40, 3}, {43, 8},  {46, 14}, {53, 9}, {55, 11}, {75, 16}};
    for (const auto& r : kReplies)
        if (r.id == id) return r.pending;
    return kNotAReply;
}

// Each reply carries a result number after the id. A handler returns kFunctionError when it does
// not deal with that result, which then goes to FunctionError; other return values are passed on
// to Update.
int QMVarnetMPLobby::ProcessReply(int id, bool pending) {
    int result = 0;
    if (!m_pPacket->getInt(result)) {
        Unreadable(id == 57 ? "Msg error 2\n" : "Msg error\n");
        return 0;
    }
    // Cleared before the observer is called, so that a request sent from inside a callback keeps
    // its own pending code and timer.
    if (pending) Taken();
    int handled = kFunctionError;
    switch (id) {
        case 43: handled = StartGameReply(result); break;
        case 46: handled = RejoinReply(result); break;
        case 57:
            // Still waiting for a partner is no error.
            if (result != 0 && result != LOBBY_ERR_AUTOMATCH_WAITING) break;
            // m_bAutoMatch stays set, so later messages 57 and 76 are still accepted until the
            // search is cancelled.
            m_nState = LOBBY_IN_ROOM;
            m_pObserver->OnMPAutoMatchRequeset(result);
            return 1;
        default:
            if (result == 0) handled = Succeeded(id);
    }
    if (handled != kFunctionError) return handled;
    FunctionError(result);
    return 1;
}

// Handles result 0 of the replies without a handler of their own. The state is changed before the
// callback, since the observer may send a request at once and Begin checks the state.
int QMVarnetMPLobby::Succeeded(int id) {
    switch (id) {
        case 4:
            mpDisconnect();
            m_nLastError = 0;
            m_pObserver->OnMPDisconnectSuccess();
            // mpDisconnect has already freed the packet, so there is nothing left for Update to
            // release.
            return 0;
        case 6:
            // After a reconnect within the window the client returns to the room or game it was
            // in; otherwise it is merely logged in. The saved state is used once.
            m_nState = m_nSavedState != kNoSavedState ? m_nSavedState : static_cast<unsigned char>(LOBBY_LOGGED_IN);
            m_nSavedState = kNoSavedState;
            m_nLastError = 0;
            m_pObserver->OnMPLoginSuccess(m_pPacket);
            return 1;
        case 12:
            m_nState = LOBBY_IN_ROOM;
            m_bMaster = 1;
            m_nLastError = 0;
            m_pObserver->OnMPCreateSessionSuccess(m_pPacket);
            return 1;
        case 14:
            m_nLastError = 0;
            m_pObserver->OnMPListSessionSuccess(m_pPacket);
            return 1;
        case 16:
            m_nLastError = 0;
            m_nState = LOBBY_IN_ROOM;
            m_bMaster = 0;
            m_pObserver->OnMPJoinSessionSuccess(m_pPacket);
            return 1;
        case 20:
            m_nState = LOBBY_LOGGED_IN;
            m_nLastError = 0;
            m_pObserver->OnMPLeaveSessionSuccess();
            return 1;
        case 23: m_pObserver->OnMPGetLobbyInfo(m_pPacket); return 1;
        case 25:
            m_nLastError = 0;
            m_pObserver->OnMPKickOutPlayerSuccess();
            return 1;
        case 34:
        case 37:
        case 40:
            m_nLastError = 0;
            m_pObserver->OnMPSetParamSuccess(id);
            return 1;
        case 53: m_pObserver->OnMPGetLobbyForName(m_pPacket); return 1;
        case 55: m_pObserver->OnMPGetLobbyForFriend(m_pPacket); return 1;
        case 75:
            m_nLastError = 0;
            m_pObserver->OnMPAutoMatchRequesetCancel();
            return 1;
        default: return 0;
    }
}

// Result 16416 has its own callback and leaves the state alone, so the room goes on. A success
// that arrives after the room was left is dropped without a callback.
int QMVarnetMPLobby::StartGameReply(int result) {
    if (result == LOBBY_ERR_START_FAILED) {
        m_nLastError = 0;
        m_pObserver->OnMPStartGameFailed(LOBBY_ERR_START_FAILED);
        return 1;
    }
    if (result != 0) return kFunctionError;
    if (m_nState < LOBBY_IN_ROOM) return 0;
    m_nLastError = 0;
    m_nState = LOBBY_IN_GAME;
    m_nGameStart = XP_API_GET_TIME();
    m_pObserver->OnMPStartGameSuccess(m_pPacket);
    return 1;
}

// m_bRejoinAfterGame serves one reply: each outcome leaves it cleared. The observer's flag is
// false only when the rejoin was answered in a running game without that mark.
int QMVarnetMPLobby::RejoinReply(int result) {
    if (result == LOBBY_ERR_START_FAILED) {
        m_bRejoinAfterGame = 0;
        m_nLastError = 0;
        m_pObserver->OnMPStartGameFailed(LOBBY_ERR_START_FAILED);
        return 1;
    }
    if (result != 0) {
        m_bRejoinAfterGame = 0;
        return kFunctionError;
    }
    m_nLastError = 0;
    if (m_bRejoinAfterGame) {
        XP_DEBUG_OUT("SMSG_REJOIN_GAME: m_bSendRejoinAfterGameOver == true\n");
        m_bRejoinAfterGame = 0;
        m_nState = LOBBY_IN_ROOM;
        m_pObserver->OnMPRejoinLobbySuccess(m_pPacket, true);
    } else if (m_nState == LOBBY_IN_GAME) {
        XP_DEBUG_OUT("SMSG_REJOIN_GAME: get rejoin in game, no change status\n");
        m_pObserver->OnMPRejoinLobbySuccess(m_pPacket, false);
    } else {
        XP_DEBUG_OUT("SMSG_REJOIN_GAME: get rejoin in session, change status\n");
        m_pObserver->OnMPRejoinLobbySuccess(m_pPacket, true);
    }
    return 1;
}

// Messages sent without a request. Those that make no sense in the present state, and unknown ids,
// are dropped before the observer sees them. Message 44 moves this client into the game just as
// reply 43 does for the one who asked for the start.
int QMVarnetMPLobby::ProcessPush(int id) {
    // Push messages: positioned after the id.
    switch (id) {
        case 44:
            if (m_nState < LOBBY_IN_ROOM) return 0;
            m_nState = LOBBY_IN_GAME;
            m_nGameStart = XP_API_GET_TIME();
            break;
        case 50:
            if (m_nState < LOBBY_IN_ROOM) return 0;
            m_nLastError = 0;
            break;
        case 76:
            if (!m_bAutoMatch) return 0;
            m_nLastError = 0;
            break;
        case 21:
            // This user was removed from the room: back in the lobby.
            if (m_nState >= LOBBY_IN_ROOM) m_nState = LOBBY_LOGGED_IN;
            break;
        case 17:
        case 18:
        case 41:
        case 47: break;
        case 32:
        case 35:
        case 38:
        case 80: m_nLastError = 0; break;
        default: return 0;
    }
    m_pObserver->OnMPProcessPushMessages(m_pPacket, id);
    return 1;
}

// Checks the state and starts the message. The states are ordered, so LOGGED_IN also admits a
// client in a room or game. A refusal is reported to the observer and gives null, which callers
// naming a condition must check; ANY_STATE is never refused.
DataPacketLobby* QMVarnetMPLobby::Begin(const char* name, int id, Condition condition) {
    XP_DEBUG_OUT("QMVarnetMPLobby::%s(){\n", name);
    const bool allowed = condition == ANY_STATE || (condition == LOGGED_IN && m_nState >= LOBBY_LOGGED_IN) ||
                         (condition == IN_ROOM && m_nState >= LOBBY_IN_ROOM);
    if (!allowed) {
        m_nLastError = LOBBY_ERR_WRONG_STATE;
        m_pObserver->OnMPNetworkError(LOBBY_ERR_WRONG_STATE);
        return nullptr;
    }
    return NewLobbyMessage(id);
}

// Completes and sends a message; the packet must not be touched by the caller afterwards. The
// length is written first, then the retry copy is made, and the packet is handed over last because
// addOutgoingPacket takes ownership and may drop it.
void QMVarnetMPLobby::Finish(DataPacketLobby* packet, unsigned char pending, bool wait) {
    packet->packMessage();
    m_nLastError = LOBBY_ERR_PENDING;
    if (m_pConnection) {
        m_pConnection->saveRetryData(packet);
        if (wait) m_pConnection->StartWait();
    }
    // Without a wait this also stops the timer of an earlier request, while kNoPending leaves that
    // request's code in place.
    m_bWaiting = wait ? 1 : 0;
    if (pending != kNoPending) m_nPending = pending;
    if (m_pConnection)
        m_pConnection->addOutgoingPacket(packet);
    else
        delete packet;
}

void QMVarnetMPLobby::mpSendLobbyLogin(long ggi, const char* uid, int len, unsigned char flag) {
    DataPacketLobby* p = Begin("mpSendLobbyLogin", 5, ANY_STATE);
    p->addInt(static_cast<int>(ggi));
    // A length outside 0 to 32,767 is sent as an empty text, not shortened as Length would do.
    p->addShortLenString(uid, static_cast<short>(len < 0 || len > 0x7FFF ? 0 : len));
    p->addByte(flag);
    Finish(p, 1);
}

// The order of the add calls is the message's layout and must not change. With no values the
// message simply ends after playerTag.
void QMVarnetMPLobby::mpSendCreateLobby(const char* name, unsigned char a, unsigned char b, int c, const char* roomData,
                                        const char* playerTag, CLobbyParameterAndQuery* values) {
    DataPacketLobby* p = Begin("mpSendCreateLobby", 11, LOGGED_IN);
    if (!p) return;
    p->addShortLenString(name, Length(name));
    p->addByte(a);
    p->addByte(b);
    p->addShort(static_cast<short>(c));
    p->addBlob(const_cast<char*>(roomData), Length(roomData));
    p->addBlob(const_cast<char*>(playerTag), Length(playerTag));
    AddBlock(p, values);
    Finish(p, 4);
}

void QMVarnetMPLobby::mpSendJoinLobby(int id, unsigned char a, const char* playerTag) {
    DataPacketLobby* p = Begin("mpSendJoinLobby", 15, LOGGED_IN);
    if (!p) return;
    p->addInt(id);
    p->addByte(a);
    p->addBlob(const_cast<char*>(playerTag), Length(playerTag));
    Finish(p, 13);
}

void QMVarnetMPLobby::mpSendGetLobbyList(int userNumber, int first, unsigned char count,
                                         CLobbyParameterAndQuery* conditions, unsigned char last) {
    DataPacketLobby* p = Begin("mpSendGetLobbyList", 13, LOGGED_IN);
    if (!p) return;
    p->addInt(userNumber);
    // At least one room is asked for, and a negative start becomes 0.
    p->addByte(count == 0 ? 1 : count);
    p->addInt(first < 0 ? 0 : first);
    // No condition, or an empty condition object: the count byte 0 either way, as the lobby reads it.
    if (!AddBlock(p, conditions)) p->addByte(0);
    p->addByte(last);
    Finish(p, 10);
}

// The state stays as it is until reply 20 confirms that the room was left.
void QMVarnetMPLobby::mpSendLeaveLobby() {
    if (DataPacketLobby* p = Begin("mpSendLeaveLobby", 19, IN_ROOM)) Finish(p, 2);
}

void QMVarnetMPLobby::mpSendLunchLobbyGame() {
    if (DataPacketLobby* p = Begin("mpSendLunchLobbyGame", 42, IN_ROOM)) Finish(p, 8);
}

void QMVarnetMPLobby::mpSendSetPlayerStatus(unsigned char status) {
    DataPacketLobby* p = Begin("mpSendSetPlayerStatus", 39, IN_ROOM);
    if (!p) return;
    p->addByte(status);
    Finish(p, 3);
}

void QMVarnetMPLobby::mpSendRejoinLobby(int value) {
    DataPacketLobby* p = Begin("mpSendRejoinLobby", 45, ANY_STATE);
    p->addInt(value);
    Finish(p, 14);
}

// A length outside 0 to 32,767 gives an empty blob; the values follow only if there are some.
void QMVarnetMPLobby::mpSendSetGameParameter(const char* data, int len, CLobbyParameterAndQuery* values) {
    DataPacketLobby* p = Begin("mpSendSetGameParameter", 33, IN_ROOM);
    if (!p) return;
    p->addBlob(const_cast<char*>(data), static_cast<short>(len < 0 || len > 0x7FFF ? 0 : len));
    AddBlock(p, values);
    Finish(p, 7);
}

void QMVarnetMPLobby::mpSendSetUserParameter(const char* data, int len) {
    DataPacketLobby* p = Begin("mpSendSetUserParameter", 36, IN_ROOM);
    if (!p) return;
    p->addBlob(const_cast<char*>(data), static_cast<short>(len < 0 || len > 0x7FFF ? 0 : len));
    Finish(p, 6);
}

void QMVarnetMPLobby::mpSendGetLobbyInfo(int id) {
    DataPacketLobby* p = Begin("mpSendGetLobbyInfo", 22, ANY_STATE);
    p->addInt(id);
    Finish(p, 12);
}

void QMVarnetMPLobby::mpSendGetLobbyForName(const char* name) {
    DataPacketLobby* p = Begin("mpSendGetLobbyForName", 52, ANY_STATE);
    p->addInt(0);
    p->addByte(0);
    p->addInt(0);
    p->addBlob(const_cast<char*>(name), Length(name));
    Finish(p, 9);
}

// Collects the friends from the last to the first, skipping empty names. The vector holds the
// list's own pointers, so the list must not change before the names are written.
void QMVarnetMPLobby::mpSendGetLobbyForFriend(int value, unsigned char kind, QMVarnetUserFriend* friends) {
    DataPacketLobby* p = Begin("mpSendGetLobbyForName", 54, ANY_STATE);
    std::vector<const char*> names;
    for (int i = friends ? friends->GetFriendsCount() - 1 : -1; i >= 0 && names.size() < kMaxFriends; --i) {
        const char* name = friends->GetName(i);
        if (name && *name) names.push_back(name);
    }
    // The count travels as one byte, so kMaxFriends must not exceed 255. It is taken after the
    // filtering and therefore matches the names that follow.
    const unsigned char count = static_cast<unsigned char>(names.size());
    p->addInt(value);
    p->addByte(count);
    p->addInt(0);
    p->addByte(kind);
    p->addByte(count);
    for (const char* name : names) {
        const short n = Length(name);
        // The length is written by hand, high byte first: a name of 300 characters gives 1 and 44,
        // as 300 is 256 + 44.
        const char length[2] = {static_cast<char>(n >> 8), static_cast<char>(n)};
        p->addQueryString(length, 2);
        p->addQueryString(name, n);
    }
    Finish(p, 11);
}

void QMVarnetMPLobby::mpSendKickOut(const char* name) {
    DataPacketLobby* p = Begin("mpSendKickOut", 24, LOGGED_IN);
    if (!p) return;
    p->addShortLenString(name, Length(name));
    Finish(p, 5);
}

// Finding a partner may take any time, so no reply timer runs and no pending code is set;
// m_bAutoMatch alone lets message 57 in.
void QMVarnetMPLobby::mpSendAutoMatchRequest(const char* gameTag, const char* playerTag, short a, short b) {
    DataPacketLobby* p = Begin("mpSendAutoMatchRequest", 56, LOGGED_IN);
    if (!p) return;
    p->addBlob(const_cast<char*>(gameTag), Length(gameTag));
    p->addShort(a);
    p->addShort(b);
    p->addBlob(const_cast<char*>(playerTag), Length(playerTag));
    m_bAutoMatch = 1;
    Finish(p, kNoPending, false);
}

void QMVarnetMPLobby::mpSendCancelAutoMatchRequest() {
    DataPacketLobby* p = Begin("mpSendCancelAutoMatchRequest", 74, LOGGED_IN);
    if (!p) return;
    // Cleared at once, so that a match found in the meantime is ignored. The state falls back to
    // logged in without waiting for reply 75, which only brings the callback.
    m_bAutoMatch = 0;
    m_nState = LOBBY_LOGGED_IN;
    Finish(p, 16);
}
