/*
 * Keeps a match in open play in step between two devices. On the host, UpdateParent turns the live
 * match into a record, sends it and feeds the client's last keys to the remote keypad. On the
 * client, OnReceivedData just stores the newest record; UpdateChild then sends the keys, moves
 * m_Applied towards m_Latest, writes m_Applied into the match and takes the news from m_Latest.
 * m_bHasRecord holds the client back until a first record is there, and m_bReceived keeps the news
 * to updates that had new data.
 */
#include "Wireless/MPM3State_Playing.h"
#include <cstring>
#include "Wireless/MPM3Bytes.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/ai/AIManager.h"
#include "game/ai/ActionPowerGuage.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/Input.h"
#include "game/ai/Player.h"
#include "game/ai/ReplayRecord.h"
#include "game/ai/TeamManager.h"
#include "osp/Log.h"
#include "osp/System.h"
#include "system/Keypad.h"
#include "system/SoundManager.h"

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

// The kick ring is copied here because EventWord finds a shoot-out kick by its difference from
// this copy. m_nStartMs makes record times count from the start of the phase.
CMPM3State_Playing::CMPM3State_Playing(CMultiPlayerManager3* manager, int aid) : CMPM3State(manager, aid) {
    m_nStartMs = Ticks();
    CTeamManager* tm = m_pAIManager ? m_pAIManager->GetTeamManager() : nullptr;
    if (tm) std::memcpy(m_nStartKicks, tm->m_ShareStatus.nKickRing, sizeof m_nStartKicks);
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
    // The first record is also the starting point; without this Interpolate would glide in from a
    // blank record.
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
        // The floor of 0 matters because a negative clock would become a huge number in the
        // unsigned cast.
        r.SetClock(uint32_t(clock < 0 ? 0 : clock > kClockMax ? kClockMax : clock));
        const int holder = PlayerNumber(tm->m_ShareStatus.pBallOwner);
        if (holder >= 0) r.nBallHolder = uint16_t(holder);
        r.nEvent = uint16_t(EventWord());
        r.nMarked = uint16_t(MarkedWord());
    }
    CGame* game = GameApp();
    if (CSoundManager* sound = game ? game->GetSoundManager() : nullptr) r.nSound = uint32_t(sound->GetCurrnetSound());
}

int CMPM3State_Playing::EventWord() const {
    CTeamManager* tm = m_pAIManager ? m_pAIManager->GetTeamManager() : nullptr;
    if (!tm) return 0;
    const _TeamShareStatus& ss = tm->m_ShareStatus;
    if (ss.nPeriod == 5) {
        // The copy does not move on during the phase, so later records repeat a kick whose first
        // record got lost. Kick 2 going from 0 to 1 gives (1 + 1) | 2 << 8 = 0x0202.
        for (int kick = 0; kick < 10; ++kick)
            if (ss.nKickRing[kick] != m_nStartKicks[kick]) return (ss.nKickRing[kick] + 1) | kick << 8;
        return 0;
    }
    const CPlayer* holder = ss.pBallOwner;
    const CActionPowerGuage* gauge = holder && holder->m_pInput ? holder->m_pInput->GetPowerGuage() : nullptr;
    if (!gauge) return 0;
    // The cast makes codes such as 0x8002 negative. Cut to six bits that code would read as 2, so
    // negative ones travel as 3. Power 120 with action 2 while charging packs to 0x4278.
    const int action = int16_t(gauge->GetPendingAction());
    const int power = gauge->GetResult().nPower;
    return (power < 0     ? 0
            : power > 255 ? 255
                          : power) |
           (action < 0 ? EVENT_ACTION_NEGATIVE : action & 0x3F) << 8 | (gauge->IsCharging() ? 1 << 14 : 0) |
           (gauge->IsReady() ? 1 << 15 : 0);
}

// Once every step of the match clock both devices log the picture of that moment (the host what it
// sends, the client what it shows) with its clock, so that two logs can be laid side by side.
void CMPM3State_Playing::LogPicture(const _MPM3Message_P_Playing& r) {
    const int step = int(r.GetClock() / kPictureStep);
    // Steps only rise, so a clock that stands still or runs back logs nothing. Clock 14,500 is
    // step 2.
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
    // m_nKeyStatus[1] keeps its value between messages, so keys stay held when an update brings
    // none.
    if (m_pManager->m_pRemoteKeypad) m_pManager->m_pRemoteKeypad->UpdateKeyStatusRemote(m_nKeyStatus[1]);
}

void CMPM3State_Playing::UpdateChild() {
    uint8_t keys[CLIENT_BYTES] = {};
    MPM3Bytes::Put16(keys, 0, MPM3_MSG_PLAYING);
    CGame* game = GameApp();
    CKeypad* pad = game ? game->GetKeypad() : nullptr;
    MPM3Bytes::Put32(keys, 2, pad ? pad->m_nHeld : 0);
    // Keys go out before the check for a record, so the host gets input even while the client
    // waits for its first picture.
    SendData(keys, sizeof keys);
    if (!m_bHasRecord) return;
    Interpolate();
    Apply(m_Applied);
    if (m_bReceived) ApplyNews(m_Latest);
    LogPicture(m_Applied);
    m_bReceived = 0;
}

// Runs on updates without a new record too, so the gap keeps closing. From 1000 towards 1100 the
// first call gives 1050; the next finds a gap of 50, (50 + 10) / 33 = 1, and takes the latest
// record whole.
void CMPM3State_Playing::Interpolate() {
    if (m_Latest.nTime < m_Applied.nTime) return;
    // 33 ms an update: more than one update behind (a gap of 56 ms or more), go half-way.
    if ((int64_t(m_Latest.nTime) - m_Applied.nTime + 10) / 33 <= 1) {
        m_Applied = m_Latest;
        return;
    }
    // Starting from the latest record means that whatever is not halved below, such as the ball
    // holder and the event, is already the newest value.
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
    // A clock that was set back is not halved: mid then keeps the latest clock from the copy.
    if (m_Latest.GetClock() > m_Applied.GetClock())
        mid.SetClock(uint32_t(half(m_Applied.GetClock(), m_Latest.GetClock())));
    m_Applied = mid;
}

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

void CMPM3State_Playing::ApplyNews(const _MPM3Message_P_Playing& r) {
    CTeamManager* tm = m_pAIManager ? m_pAIManager->GetTeamManager() : nullptr;
    if (!tm) return;
    _TeamShareStatus& ss = tm->m_ShareStatus;
    CPlayer* holder = PlayerByNumber(r.nBallHolder);
    // The previous owner moves only on a real change; otherwise the next record with the same
    // holder would overwrite it with the current one.
    if (holder != ss.pBallOwner) ss.pLastBallOwner = ss.pBallOwner, ss.pBallOwner = holder;
    if (ss.nPeriod == 5) {
        const int kick = r.nEvent >> 8, result = (r.nEvent & 0xFF) - 1;
        if (r.nEvent && kick < 10 && result >= -1 && result <= 1) {
            // The host repeats the same word, so a goal counts only when the ring turns to 1 here.
            // The ring must be read before it is written. Even kicks belong to side 0, odd ones to
            // side 1.
            const bool scored = result == 1 && ss.nKickRing[kick] != 1;
            ss.nKickRing[kick] = result;
            if (scored) AddShootOutGoal(kick & 1);
        }
    } else if (holder && r.nBallHolder == unsigned(GetTeamID() * CTeam::PLAYER_COUNT + GetPlayerID())) {
        // The gauge is taken only when the holder is this device's own player, numbered team *
        // PLAYER_COUNT + player.
        const int action = r.nEvent >> 8 & 0x3F;
        ss.nRemoteGaugePower = uint16_t(r.nEvent & 0xFF);
        ss.nRemoteGaugeAction = uint16_t(action == EVENT_ACTION_NEGATIVE ? ACTION_THROUGH_PASS : action);
        ss.bRemoteGaugeFlag[0] = r.nEvent >> 14 & 1;
        ss.bRemoteGaugeFlag[1] = r.nEvent >> 15 & 1;
    }
    ApplyMarked(r.nMarked);
    CGame* game = GameApp();
    if (CSoundManager* sound = game ? game->GetSoundManager() : nullptr) sound->PlaySoundForClient(r.nSound);
}

// Expects the team manager to exist, which ApplyNews has checked.
void CMPM3State_Playing::AddShootOutGoal(int side) {
    CTeamManager* tm = m_pAIManager->GetTeamManager();
    CTeam& scoring = tm->m_Team[side];
    // The taker of the kick, as the penalty phase named him.
    const CPlayer* taker = tm->m_ShareStatus.pSetPieceTaker;
    if (taker && taker->m_pMyTeam != &scoring) taker = nullptr;
    _TeamGoalRecord record{};
    record.nClock = GOAL_IN_SHOOT_OUT_CLOCK;
    record.nScorerID = taker && taker->m_pDataBase ? taker->m_pDataBase->m_nPlayerID : 0xFFFF;
    record.nScorerTeam = uint8_t(side);
    record.nAssistID = 0xFFFF;
    scoring.AddGoalRecord(record);
    // Stored before the increment, so it holds the side's goals from before its first shoot-out
    // goal: at 1-1 it becomes 1 and the score 2. The value -1 means not set yet.
    if (scoring.m_nFirstShootOutGoal == -1) scoring.m_nFirstShootOutGoal = scoring.m_nGoals;
    scoring.m_nGoals++;
}
