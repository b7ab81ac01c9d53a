#include "Wireless/MPM3State_Playing.h"
#include "Wireless/MPM3Bytes.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/ai/AIManager.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/ReplayRecord.h"
#include "game/ai/TeamManager.h"
#include "osp/Log.h"
#include "osp/System.h"
#include "system/Keypad.h"

namespace {

long long Ticks() {
    long long t = 0;
    Osp::System::SystemTime::GetTicks(t);
    return t;
}

// The clock a record can carry: a match of extra time at most.
constexpr int kClockMax = 1440000;
// A logged picture every 6,000 of the match clock (half a match minute).
constexpr uint32_t kPictureStep = 6000;

}  // namespace

CMPM3State_Playing::CMPM3State_Playing(CMultiPlayerManager3* manager, int aid) : CMPM3State(manager, aid) {
    m_nStartMs = Ticks();
    CTeamManager* tm = m_pAIManager ? m_pAIManager->GetTeamManager() : nullptr;
    if (tm && !IsParent()) tm->SetMatchStateForClient(MATCH_STATE_PLAY, 0, 0, 0);
}

void CMPM3State_Playing::OnReceivedData(int peer, void* data, int length) {
    if (IsParent()) {
        const uint8_t* b = static_cast<const uint8_t*>(data);
        if (peer != 1 || length != CLIENT_BYTES || MPM3Bytes::Get16(b, 0) != MPM3_MSG_PLAYING) return;
        m_nKeyStatus[1] = uint32_t(MPM3Bytes::Get32(b, 2));
        return;
    }
    _MPM3Message_P_Playing r;
    if (peer != 0 || !_MPM3Message_P_Playing_X::Unpack(data, length, &r)) return;
    m_Latest = r;
    if (!m_bHasRecord) m_Applied = r;
    m_bHasRecord = true;
    m_bReceived = 1;
}

void CMPM3State_Playing::UpdateMPMState() {
    if (IsParent())
        UpdateParent();
    else
        UpdateChild();
}

// Not built yet: the sound, the event word and the marked player of the record; the multiplayer match work.
void CMPM3State_Playing::BuildRecord(_MPM3Message_P_Playing& r) const {
    r = _MPM3Message_P_Playing();
    r.nTime = uint32_t(Ticks() - m_nStartMs);
    CAnimationManager* anim = m_pAIManager ? m_pAIManager->m_pAnimationManager : nullptr;
    CTeamManager* tm = m_pAIManager ? m_pAIManager->GetTeamManager() : nullptr;
    if (anim) {
        _ReplayInfo_Remote remote;
        anim->StorageRemoteInfo_OneFrame(&remote);
        r.SetRemote(remote);
    }
    if (tm) {
        const int clock = tm->m_ShareStatus.nMatchClock;
        r.SetClock(uint32_t(clock < 0 ? 0 : clock > kClockMax ? kClockMax : clock));
        const int holder = PlayerNumber(tm->m_ShareStatus.pBallOwner);
        if (holder >= 0) r.nBallHolder = uint16_t(holder);
    }
}

// Once every step of the match clock both devices log the picture of that moment (the host what it
// sends, the client what it shows) with its clock, so that two logs can be laid side by side.
void CMPM3State_Playing::LogPicture(const _MPM3Message_P_Playing& r) {
    const int step = int(r.GetClock() / kPictureStep);
    if (step <= m_nPictureStep) return;
    m_nPictureStep = step;
    const _MPM3Message_P_Playing::Player& p = r.Players[0];
    AppLog("multiplayer: picture %d clock %u ball %d %d %d player %d %d", step, unsigned(r.GetClock()), r.nBall[0],
           r.nBall[1], r.nBall[2], p.a, p.c);
}

void CMPM3State_Playing::UpdateParent() {
    _MPM3Message_P_Playing r;
    BuildRecord(r);
    LogPicture(r);
    char bytes[MPM3_PLAYING_BYTES];
    _MPM3Message_P_Playing_X::Pack(r, bytes);
    SendData(bytes, sizeof bytes);
    if (m_pManager->m_pRemoteKeypad) m_pManager->m_pRemoteKeypad->UpdateKeyStatusRemote(m_nKeyStatus[1]);
}

void CMPM3State_Playing::UpdateChild() {
    uint8_t keys[CLIENT_BYTES] = {};
    MPM3Bytes::Put16(keys, 0, MPM3_MSG_PLAYING);
    CGame* game = GameApp();
    CKeypad* pad = game ? game->GetKeypad() : nullptr;
    MPM3Bytes::Put32(keys, 2, pad ? pad->m_nHeld : 0);
    SendData(keys, sizeof keys);
    if (!m_bHasRecord) return;
    Interpolate();
    Apply(m_Applied);
    LogPicture(m_Applied);
    m_bReceived = 0;
}

void CMPM3State_Playing::Interpolate() {
    if (m_Latest.nTime < m_Applied.nTime) return;
    // 33 ms an update: more than one update behind (a gap of 56 ms or more), go half-way.
    if ((int64_t(m_Latest.nTime) - m_Applied.nTime + 10) / 33 <= 1) {
        m_Applied = m_Latest;
        return;
    }
    _MPM3Message_P_Playing mid = m_Latest;
    auto half = [](int64_t from, int64_t to) { return from + (to - from) / 2; };
    mid.nTime = uint32_t(half(m_Applied.nTime, m_Latest.nTime));
    for (int i = 0; i < 3; ++i) mid.nBall[i] = int16_t(half(m_Applied.nBall[i], m_Latest.nBall[i]));
    for (int i = 0; i < MPM3_PLAYING_PLAYERS; ++i) {
        const _MPM3Message_P_Playing::Player &from = m_Applied.Players[i], &to = m_Latest.Players[i];
        mid.Players[i].a = int16_t(half(from.a, to.a));
        mid.Players[i].b = int16_t(half(from.b, to.b));
        mid.Players[i].c = int16_t(half(from.c, to.c));
    }
    if (m_Latest.GetClock() > m_Applied.GetClock())
        mid.SetClock(uint32_t(half(m_Applied.GetClock(), m_Latest.GetClock())));
    m_Applied = mid;
}

// Not built yet: the ball holder, action word, shoot-out entries and sound on the client; the multiplayer match work.
void CMPM3State_Playing::Apply(const _MPM3Message_P_Playing& r) {
    CAnimationManager* anim = m_pAIManager ? m_pAIManager->m_pAnimationManager : nullptr;
    CTeamManager* tm = m_pAIManager ? m_pAIManager->GetTeamManager() : nullptr;
    if (anim) {
        _ReplayInfo_Remote remote{};
        r.GetRemote(&remote);
        anim->RecoverRemoteInfo_OneFrame(&remote);
    }
    if (tm) tm->m_ShareStatus.nMatchClock = int(r.GetClock());
}
