/*
 * Runs a two-device session: it owns the current phase object, the two player slots and the pool
 * and queue of received messages. Arriving data is copied into the pool and queued, and
 * UpdateMPManager empties the queue each frame, taking the session's own messages itself and
 * passing the rest to the phase. The host decides on phases and announces them through
 * m_EnterState; the client stores an announcement and enters the phase in UpdateClient. A pause is
 * the team talk phase entered from the match, and resuming re-enters the phase remembered in
 * m_PrevEnterState. SetupAIManager must come before data can be received, since it creates the
 * pool.
 */
#include "Wireless/MultiPlayerManager3.h"
#include <cstring>
#include "Wireless/MPM3Bytes.h"
#include "Wireless/MPM3State.h"
#include "game/Game.h"
#include "game/GameAccess.h"
#include "game/Global.h"
#include "game/ai/AIManager.h"
#include "game/ai/InputManager.h"
#include "game/ai/TeamManager.h"
#include "osp/Log.h"
#include "system/SoundManager.h"

CMultiPlayerManager3* CMultiPlayerManager3::s_pInstance = nullptr;
int g_iMPOtherPauseTick = 0;
int g_iPrvReceiveIndex = 0;
int receiveTick = 0, lastReceiveTick = 0, g_iOtherPlayerTime = 0;

namespace {

// Gives an entry back by clearing its mark; the buffer stays allocated for the next message until
// ReleaseMPData.
void FreeMPData(MPData* d) {
    if (d) d->bInUse = 0;
}

using MPM3Bytes::Put16;
int16_t Word(const uint8_t* b, int at) { return MPM3Bytes::Get16(b, at); }

// A state number from a message is cast to the enum later, so gaps and numbers past the last phase
// are turned away first.
bool KnownState(int s) { return s == 0 || (s >= MPM3_STATE_SELECT_SIDE && s <= MPM3_STATE_PLAYING); }

CSoundManager* Sound() {
    CGame* game = GameApp();
    return game ? game->GetSoundManager() : nullptr;
}

int PauseTicks() { return 60 * GameAccess::FpsModify(GameApp(), 1); }

}  // namespace

CMultiPlayerManager3::CMultiPlayerManager3() : m_ReceiveList(&FreeMPData) {
    s_pInstance = this;
    ResetPlayerInfoWhenRestartMatch();
}

CMultiPlayerManager3::~CMultiPlayerManager3() { Release(); }

void CMultiPlayerManager3::Release() {
    // Undoes the rate the team choice agreed on, so it does not outlast the session.
    if (CGame* game = GameApp()) game->m_nMPFrameRate = CGame::MP_FRAME_RATE;
    if (s_pInstance == this) s_pInstance = nullptr;
    m_nState = MPM3_STATE_NONE;
    delete m_pState;
    m_pState = nullptr;
    m_bHasReceiveCallback = false;
    // Before ReleaseMPData: the nodes point into the pool, and FreeMPData writes to its entries.
    m_ReceiveList.Clear();
    ReleaseMPData();
    Stop();
    StopDiscover();
}

// ---- the pool of received messages: 100 entries of 500 bytes, taken and given back on the frame

void CMultiPlayerManager3::InitMPData() {
    // A repeated setup keeps the existing pool, whose entries may still be queued.
    if (m_pMPDataList) return;
    m_pMPDataList = new MPData[MPM3_POOL_ENTRIES];
    for (int i = 0; i < MPM3_POOL_ENTRIES; ++i) m_pMPDataList[i].pBuffer = new char[MPM3_POOL_BYTES];
}

void CMultiPlayerManager3::ReleaseMPData() {
    if (!m_pMPDataList) return;
    for (int i = 0; i < MPM3_POOL_ENTRIES; ++i) delete[] m_pMPDataList[i].pBuffer;
    delete[] m_pMPDataList;
    m_pMPDataList = nullptr;
}

// The caller has checked that length fits the buffer.
MPData* CMultiPlayerManager3::GetMPData(const void* data, int length) {
    if (!m_pMPDataList) return nullptr;
    // The first free entry is taken. Null means that the pool is full, or above that it does not
    // exist; the caller then has to drop the message or free an entry.
    for (int i = 0; i < MPM3_POOL_ENTRIES; ++i) {
        MPData& d = m_pMPDataList[i];
        if (d.bInUse) continue;
        d.bInUse = 1;
        d.nLength = uint16_t(length);
        std::memcpy(d.pBuffer, data, size_t(length));
        return &d;
    }
    return nullptr;
}

void CMultiPlayerManager3::SetupAIManager(CAIManager* ai) {
    m_pAIManager = ai;
    CGame* game = GameApp();
    m_pRemoteKeypad = game ? game->m_pKeypads[1] : nullptr;
    InitializeNetwork();
    StartDiscover();
    InitMPData();
}

// ---- the player slots

int CMultiPlayerManager3::GetValidPlayerCount() const {
    return (m_PlayerInfo[0].bValid ? 1 : 0) + (m_PlayerInfo[1].bValid ? 1 : 0);
}

_MPM3PlayerInfo* CMultiPlayerManager3::GetPlayerInfoByAID(int aid) {
    // -1 stands for this device. An empty slot gives null even for a valid number, so callers have
    // to test the result.
    if (aid == -1) aid = m_nMyAID;
    if (aid < 0 || aid > 1 || !m_PlayerInfo[aid].bValid) return nullptr;
    return &m_PlayerInfo[aid];
}

CPlayer* CMultiPlayerManager3::GetLocalUserPlayer(CTeamManager* tm) {
    const _MPM3PlayerInfo* me = GetPlayerInfoByAID(-1);
    if (!tm || !me || me->nTeam < 0 || me->nTeam > 1) return nullptr;
    return tm->m_Team[me->nTeam].GetPlayer(me->nPlayerID);
}

int CMultiPlayerManager3::GetPlayerNumberByAID(int aid) const {
    if (aid == -1) aid = m_nMyAID;
    if (aid < 0 || aid > 1 || !m_PlayerInfo[aid].bValid) return -1;
    return m_PlayerInfo[aid].nPlayerID;
}

int CMultiPlayerManager3::GetAIDFromValidChildByIndex(int index) const {
    // Children start at 1, so with two slots only index 0 can find one; the index counts down on
    // filled slots alone.
    for (int aid = 1; aid < 2; ++aid)
        if (m_PlayerInfo[aid].bValid && index-- == 0) return aid;
    return -1;
}

void CMultiPlayerManager3::ResetPlayerInfoWhenRestartMatch() {
    for (_MPM3PlayerInfo& p : m_PlayerInfo) p.nTeam = -1;
}

int CMultiPlayerManager3::GetTeamLeader(int team) const {
    // The lowest number wins: if both players are on one side, the host (0) leads it and the
    // client does not. -1 when the side has nobody.
    for (int aid = 0; aid < 2; ++aid)
        if (m_PlayerInfo[aid].bValid && m_PlayerInfo[aid].nTeam == team) return aid;
    return -1;
}

void CMultiPlayerManager3::SetPlayerInfo(const char* name, int aid) {
    if (aid < 0 || aid > 1) return;
    _MPM3PlayerInfo& p = m_PlayerInfo[aid];
    std::memset(p.szName, 0, sizeof p.szName);
    // A name as long as the field is stored without a terminator, so read it through
    // GetPlayerName, not as a C string.
    if (name) std::memcpy(p.szName, name, strnlen(name, sizeof p.szName));
    p.bValid = 1;
}

void CMultiPlayerManager3::SetPlayerSlots(const _MPM3PlayerInfo slots[2]) {
    m_PlayerInfo[0] = slots[0], m_PlayerInfo[1] = slots[1];
}

void CMultiPlayerManager3::GetPlayerSlots(uint8_t* out) const { std::memcpy(out, m_PlayerInfo, sizeof m_PlayerInfo); }

void CMultiPlayerManager3::GetPlayerName(const _MPM3PlayerInfo& slot, char* out) {
    std::memcpy(out, slot.szName, sizeof slot.szName);
    // The caller's buffer needs one byte more than szName for this terminator.
    out[sizeof slot.szName] = 0;
}

void CMultiPlayerManager3::OnChildConnected(int aid, const char* name) {
    SetPlayerInfo(name, aid);
    OnMsg_ChildConnect(aid);
}

void CMultiPlayerManager3::OnDisconnected(int peer) {
    if (m_bIsHost) {
        // Only a filled client slot counts, so a second report of the same loss does nothing. The
        // message about it waits for UpdateMPManager.
        if (peer < 1 || peer > 1 || !m_PlayerInfo[peer].bValid) return;
        m_PlayerInfo[peer].bValid = 0;
        m_bClientExitPending = 1;
        OnMsg_ChildDisconnect(peer);
    } else if (peer == 0) {
        OnMsg_ParentDisconnect();
    }
}

void CMultiPlayerManager3::SendPlayerSwitchInfo() {
    // The id is sent low byte first, which is why a 0 follows it. A player number of -1 travels as
    // 255 and is read back as signed.
    const uint8_t msg[4] = {MPM3_MSG_PLAYER_SWITCH, 0, uint8_t(m_PlayerInfo[0].nPlayerID),
                            uint8_t(m_PlayerInfo[1].nPlayerID)};
    SetMPData(msg, sizeof msg);
}

void CMultiPlayerManager3::SendRestartMatchInfo() {
    if (!m_bIsHost) return;
    const uint8_t msg[2] = {MPM3_MSG_RESTART, 0};
    SetMPData(msg, sizeof msg);
    OnMsg_RestartMatch();
}

int CMultiPlayerManager3::SetMPData(const void* data, unsigned short length) {
    // Turns SendData's 0 for success into 1.
    return SendData(data, length, -1) == 0 ? 1 : 0;
}

// ---- starting a session

int CMultiPlayerManager3::StartHost() {
    m_bIsHost = 1;
    m_PlayerInfo[0] = m_PlayerInfo[1] = _MPM3PlayerInfo();
    const int r = StartParent();
    m_nMyAID = 0;
    SetPlayerInfo(m_szDeviceName, 0);
    // EnterMPState copies this array into m_PrevEnterState, so an old session's announcement must
    // be gone before the first phase is entered.
    std::memset(m_EnterState, 0, sizeof m_EnterState);
    EnterMPState(MPM3_STATE_SELECT_SIDE, 0, 0, 0);
    return r;
}

int CMultiPlayerManager3::StartConnect(int index) {
    const _Network_Discover_ParentInfo* host = GetHost(index);
    if (index < 0 || !host) return ConnectFailed(int(0x80004005));
    m_nHostIndex = index;
    return ConnectTo(*host);
}

int CMultiPlayerManager3::StartConnect(const char* address, int port) {
    _Network_Discover_ParentInfo host;
    if (!address || strnlen(address, sizeof host.szAddress) >= sizeof host.szAddress)
        return ConnectFailed(int(0x80004005));
    // Fits with its terminator, as the test above refuses a name that fills the field.
    std::strcpy(host.szAddress, address);
    host.nPort = port;
    return ConnectTo(host);
}

int CMultiPlayerManager3::ConnectFailed(int result) {
    OnMsg_ConnectParent(0);
    return result;
}

int CMultiPlayerManager3::ConnectTo(_Network_Discover_ParentInfo host) {
    m_bIsHost = 0;
    m_PlayerInfo[0] = m_PlayerInfo[1] = _MPM3PlayerInfo();
    const int r = StartChild(host);
    if (r != 0) return ConnectFailed(r);
    // Must be known before EnterMPState, which hands it to the new phase object.
    m_nMyAID = GetOwnChildNumber();
    OnMsg_ConnectParent(1);
    EnterMPState(MPM3_STATE_SELECT_SIDE, 0, 0, 0);
    return r;
}

// ---- phases

MPMANAGER3_STATE CMultiPlayerManager3::EnterMPState(MPMANAGER3_STATE state, int p1, int p2, int p3) {
    // Entering the current phase again keeps its object and everything it has collected. The
    // client depends on this, because each announcement reaches it several times.
    if (state == m_nState) return state;
    AppLog("multiplayer: phase %d (%d, %d, %d)", state, p1, p2, p3);
    // Set before Create, because the team talk's constructor already asks for the previous phase.
    m_nPrevState = m_nState;
    // On the host m_EnterState still describes the phase being left, with its three values, and
    // that is what a resume goes back to.
    std::memcpy(m_PrevEnterState, m_EnterState, sizeof m_EnterState);
    m_nState = state;
    // The caller may be a method of this very object, so phases make EnterMPState the last thing
    // they do.
    delete m_pState;
    m_pState = CMPM3State::Create(state, this, m_nMyAID, p1, p2, p3);
    if (m_pState) m_bHasReceiveCallback = true;
    if (state >= MPM3_STATE_SELECT_SIDE && m_bIsHost) {
        const int16_t msg[5] = {MPM3_MSG_ENTER_STATE, int16_t(state), int16_t(p1), int16_t(p2), int16_t(p3)};
        std::memcpy(m_EnterState, msg, sizeof msg);
        // One announcement goes out per update until this reaches 0, so losing a few of the six
        // does not strand the client. Parameters are cut to 16 bits.
        m_nAnnounceCount = 6;
    }
    return state;
}

bool CMultiPlayerManager3::IsCurrentMPState(MPMANAGER3_STATE s) const {
    // Until every phase has its object, the phase number stands for it.
    return m_pState ? m_pState->GetState() == s : m_nState == s;
}

// ---- pausing

void CMultiPlayerManager3::PauseMatch(int owner) {
    g_iMPOtherPauseTick = PauseTicks();
    if (m_pAIManager) m_pAIManager->SetPaused(1, owner);
    if (CSoundManager* sound = Sound()) sound->Stop(), sound->StopBankSound(9);
}

void CMultiPlayerManager3::ResumeMatch(int owner) {
    if (CSoundManager* sound = Sound()) sound->StopBGM(), sound->ResumeBankBGM();
    if (m_pAIManager) m_pAIManager->SetPaused(0, owner);
}

int CMultiPlayerManager3::SetPauseByParent(int pause) {
    if (!m_bIsHost) return 0;
    const bool paused = m_pAIManager && m_pAIManager->m_bPaused;
    // While the match runs, a nonzero argument pauses it; once it is paused, any call resumes it,
    // whatever the argument. The argument travels as the first parameter, and the client takes the
    // team talk as a pause when that is 1.
    if (!paused && pause) {
        g_iMPOtherPauseTick = PauseTicks();
        if (m_pAIManager) m_pAIManager->SetPaused(1, 0);
        EnterMPState(MPM3_STATE_SUB_MAIN, pause, m_nMyAID, 0);
    } else if (paused) {
        m_pAIManager->SetPaused(0, 0);
        const int16_t* e = m_PrevEnterState;
        // The values are passed as copies before EnterMPState overwrites m_PrevEnterState with the
        // team talk's announcement.
        EnterMPState(MPMANAGER3_STATE(e[1] & 0xFF), e[2], e[3], e[4]);
    }
    return 1;
}

void CMultiPlayerManager3::SetPauseByChild(int pause) {
    if (m_bIsHost) return;
    // Stored one higher so that 0 can mean no request: 2 asks for a pause, 1 for a resume.
    m_nPendingPause = pause + 1;
}

// ---- messages

void CMultiPlayerManager3::OnDataReceived(int peer, void* data, int length) {
    // Two bytes hold the id, the least a message needs. The upper bound keeps the copy inside a
    // pool buffer.
    if (!data || length < 2 || length >= MPM3_POOL_BYTES) {
        AppLogException("multiplayer: a message of %d bytes from peer %d refused", length, peer);
        return;
    }
    MPData* d = GetMPData(data, length);
    // With the pool full, the oldest message makes room if m_bReplaceOldest is set; otherwise the
    // new one is lost.
    if (!d && m_bReplaceOldest && m_ReceiveList.GetHead()) {
        m_ReceiveList.RemoveHead();
        d = GetMPData(data, length);
    }
    if (!d) return;
    // Each message its own index, in the order of arrival: under one index for all, every message but
    // the first of a frame was dropped as a repeat, and a host's announcement could be lost for good.
    m_ReceiveList.Insert(unsigned(++g_iPrvReceiveIndex), d, false);
    // While m_bMessageHandled is clear, the head of the queue is handled at once. Everything else
    // waits for UpdateMPManager.
    if (!m_ReceiveList.GetHead() || m_bMessageHandled) return;
    m_bMessageHandled = 1;
    MPData* head = m_ReceiveList.GetHead()->pData;
    HandleMessage(peer, head->pBuffer, head->nLength);
    m_ReceiveList.RemoveHead();
}

void CMultiPlayerManager3::HandleMessage(int peer, const void* data, int length) {
    const uint8_t* b = static_cast<const uint8_t*>(data);
    const int id = Word(b, 0);
    const bool fromHost = peer == 0 && !m_bIsHost;
    auto refuse = [&](const char* what) {
        AppLogException("multiplayer: %s from peer %d (%d bytes) refused", what, peer, length);
    };
    if (fromHost && id >= MPM3_MSG_ENTER_STATE && id <= MPM3_MSG_RESTART) {
        switch (id) {
            case MPM3_MSG_ENTER_STATE: {
                if (length != MPM3_ENTER_STATE_BYTES || !KnownState(b[2])) return refuse("an enter-state message");
                m_EnterState[0] = MPM3_MSG_ENTER_STATE;
                // The announcement is only stored: the phase changes later, in UpdateClient, so
                // messages still queued this frame go to the old phase. Of two announcements in
                // one frame the later one counts.
                for (int i = 1; i < 5; ++i) m_EnterState[i] = Word(b, 2 * i);
                m_nAnnounceCount = 1;
                return;
            }
            case MPM3_MSG_PLAYER_SWITCH:
                if (length != 4 || int8_t(b[2]) < -1 || int8_t(b[2]) > 10 || int8_t(b[3]) < -1 || int8_t(b[3]) > 10)
                    return refuse("a player switch");
                m_PlayerInfo[0].nPlayerID = int8_t(b[2]), m_PlayerInfo[1].nPlayerID = int8_t(b[3]);
                return;
            case MPM3_MSG_CLIENT_EXIT:
                // The unsigned casts make negative words large, so one comparison leaves just 0
                // and 1.
                if (length != 6 || uint16_t(Word(b, 2)) > 1 || uint16_t(Word(b, 4)) > 1) return refuse("a client exit");
                for (int slot = 0; slot < 2; ++slot) {
                    const int valid = Word(b, 2 + 2 * slot);
                    // Tested before the new flag is stored, so a loss is reported once, on the
                    // change from filled to empty.
                    if (!valid && m_PlayerInfo[slot].bValid) OnMsg_ChildDisconnect(slot);
                    m_PlayerInfo[slot].bValid = uint8_t(valid);
                }
                return;
            case MPM3_MSG_RESTART:
                if (length != 2) return refuse("a restart");
                OnMsg_RestartMatch();
                break;  // the phase sees it too
        }
    } else if (m_bIsHost && peer == 1 && id == MPM3_MSG_PAUSE) {
        if (length != 4 || uint16_t(Word(b, 2)) > 1) return refuse("a pause request");
        // The same coding as in SetPauseByChild: a word of 1 becomes 2, a word of 0 becomes 1.
        m_nPendingPause = Word(b, 2) + 1;
        m_nPauseOwner = peer;
        return;
    }
    if (m_bHasReceiveCallback && m_pState)
        CMPM3State::OnReceivedData_Static(m_pState, peer, const_cast<uint8_t*>(b), length);
}

// ---- the frame

void CMultiPlayerManager3::UpdateClient() {
    if (m_nAnnounceCount) {
        // On the client this is a flag for a stored announcement, not the countdown it is on the
        // host.
        m_nAnnounceCount = 0;
        const int16_t* e = m_EnterState;
        const int was = m_nState;
        EnterMPState(MPMANAGER3_STATE(e[1] & 0xFF), e[2], e[3], e[4]);
        // The host repeats each announcement: only a change of phase pauses or resumes.
        if (m_nState != was) {
            // A first parameter of 1 marks a pause and the second names who asked. With another
            // value the team talk is entered without pausing.
            if (m_nState == MPM3_STATE_SUB_MAIN && e[2] == 1) {
                PauseMatch(e[3]);
                // Kept for the resume, whose announcement carries the old phase's own values and
                // no owner.
                m_nClientPauseOwner = e[3];
                // This device's own request has been answered, so asking ends here. A request of
                // the other kind stays pending and is sent below.
                if (e[3] == m_nMyAID && m_nPendingPause == 2) {
                    m_nPendingPause = 0;
                    return;
                }
            } else if (m_nPrevState == MPM3_STATE_SUB_MAIN) {
                ResumeMatch(m_nClientPauseOwner);
                if (m_nClientPauseOwner == m_nMyAID && m_nPendingPause == 1) {
                    m_nClientPauseOwner = -1;
                    m_nPendingPause = 0;
                    return;
                }
            }
        }
    }
    // Asked again on every update until the host's announcement answers it.
    if (m_nPendingPause) {
        // The host subtracts nothing: it gets 1 for pause and 0 for resume and adds one again
        // itself.
        uint8_t msg[4] = {MPM3_MSG_PAUSE, 0};
        Put16(msg, 2, m_nPendingPause - 1);
        SetMPData(msg, sizeof msg);
    }
}

int CMultiPlayerManager3::UpdateMPManager() {
    Update();
    // Everything that arrived is handled this frame, oldest first: a queue left for the next frame
    // would grow by a message an update while both devices talk.
    const int other = m_bIsHost ? 1 : 0;
    while (CLiteNodeT<MPData>* head = m_ReceiveList.GetHead()) {
        HandleMessage(other, head->pData->pBuffer, head->pData->nLength);
        m_ReceiveList.RemoveHead();
    }
    if (m_nState >= MPM3_STATE_SELECT_SIDE) {
        if (m_bIsHost) {
            // A phase entered further down in this update is first announced on the next one.
            if (m_nAnnounceCount) {
                uint8_t msg[MPM3_ENTER_STATE_BYTES];
                for (int i = 0; i < 5; ++i) Put16(msg, 2 * i, m_EnterState[i]);
                SetMPData(msg, sizeof msg);
                --m_nAnnounceCount;
            }
            if (m_bClientExitPending) {
                // Input is shared out again from the valid flags, which OnDisconnected has already
                // cleared for the lost player.
                if (m_pAIManager && m_pAIManager->m_pInputManager)
                    m_pAIManager->m_pInputManager->ReAllocInputManagerByUserValidState();
                uint8_t msg[6] = {MPM3_MSG_CLIENT_EXIT, 0};
                Put16(msg, 2, m_PlayerInfo[0].bValid), Put16(msg, 4, m_PlayerInfo[1].bValid);
                SetMPData(msg, sizeof msg);
                m_bClientExitPending = 0;
            }
            if (m_nPendingPause && m_nPauseOwner != 0) {
                const bool paused = m_pAIManager && m_pAIManager->m_bPaused;
                // The client repeats its request until it sees the announcement. A repeat that
                // asks for what already holds matches neither branch and is simply cleared below.
                if (m_nPendingPause == 2 && !paused) {
                    PauseMatch(m_nPauseOwner);
                    EnterMPState(MPM3_STATE_SUB_MAIN, 1, m_nPauseOwner, 0);
                } else if (m_nPendingPause == 1 && paused) {
                    ResumeMatch(m_nPauseOwner);
                    const int16_t* e = m_PrevEnterState;
                    EnterMPState(MPMANAGER3_STATE(e[1] & 0xFF), e[2], e[3], e[4]);
                }
                m_nPendingPause = 0;
            }
        } else {
            UpdateClient();
        }
    }
    // The phase may replace itself during this call, so its object must not be touched afterwards.
    if (m_pState) m_pState->UpdateMPMState();
    // Discovery keeps running up to and including the side choice, then stops being updated.
    if (m_nState <= MPM3_STATE_SELECT_SIDE) UpdateDiscover();
    return 0;
}
