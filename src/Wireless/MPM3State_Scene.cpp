/*
 * Runs the phases around open play: entrance, kick-off, set pieces, penalty, half end, cards and
 * the result. Apart from the result, they share CMPM3State_Scene: on each update the host sends a
 * snapshot made of an id, the players and ball, and a tail from byte 368 that each phase writes
 * and reads itself. The client sends its keys, keeps the newest valid snapshot and applies it once
 * on its next update, picture first and tail second. Constructors put the client into the
 * announced match state from the parameters they get. The result has its own record without a
 * picture and is applied on arrival.
 */
#include "Wireless/MPM3State_Scene.h"
#include <cstring>
#include "Wireless/MPM3Bytes.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/MyAchievement.h"
#include "game/ai/AIManager.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/ReplayRecord.h"
#include "game/ai/TeamManager.h"
#include "osp/Log.h"
#include "system/Keypad.h"

namespace {

// Clock units in a match minute: minute 45 is 540,000.
constexpr int kClockMinute = 12000;
// The clock at the start of each period's break: kick-off, half time, full time, extra time, shoot-out.
const int kPeriodMinute[6] = {0, 45, 90, 105, 120, 120};

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// A side's eight counters in the order the half-end pages and the result carry them.
void Counters(const CTeam& t, int out[8]) {
    // The order is relied on by position: GetStatistics reads the words back by index, and
    // GetPageValues shows the first four and the last four as separate pages. A change here has to
    // be made there too.
    const int c[8] = {t.m_nShots,     t.m_nDangerousShots, t.m_nFouls,       t.m_nCorners,
                      t.m_nFreeKicks, t.m_nOffsideCount,   t.m_nYellowCards, t.m_nRedCards};
    std::memcpy(out, c, sizeof c);
}

// A side's statistics as the result carries them (24 bytes): the counters, the possession, the goals.
void PutStatistics(const CTeam& t, uint8_t* out) {
    int c[8];
    Counters(t, c);
    // Counters take bytes 0 to 15, two each, and are held to the positive range of a signed 16-bit
    // word. Possession follows at 16 and goals at 20.
    for (int i = 0; i < 8; ++i) MPM3Bytes::Put16(out, 2 * i, Clamp(c[i], 0, 32767));
    MPM3Bytes::Put32(out, 16, t.m_nPossessionTotal);
    MPM3Bytes::Put32(out, 20, t.m_nGoals);
}

// Leaves the goals at byte 20 alone; the result's receiver takes the score from its own two bytes.
void GetStatistics(const uint8_t* in, CTeam& t) {
    auto at = [in](int i) { return MPM3Bytes::Get16(in, 2 * i); };
    t.m_nShots = at(0), t.m_nDangerousShots = at(1), t.m_nFouls = at(2), t.m_nCorners = at(3);
    t.m_nFreeKicks = at(4), t.m_nOffsideCount = at(5), t.m_nYellowCards = at(6), t.m_nRedCards = at(7);
    t.m_nPossessionTotal = Clamp(MPM3Bytes::Get32(in, 16), 0, 1 << 30);
}

}  // namespace

// The byte count is both what the host sends and the exact length the client accepts. It must not
// exceed MAX_BYTES, the size of the buffer the message is built in.
CMPM3State_Scene::CMPM3State_Scene(CMultiPlayerManager3* manager, int aid, int state, int id, int bytes)
    : CMPM3State(manager, aid), m_nState(state), m_nId(id), m_nBytes(bytes) {}

CTeamManager* CMPM3State_Scene::TeamManager() const { return m_pAIManager ? m_pAIManager->GetTeamManager() : nullptr; }

void CMPM3State_Scene::BuildMessage(uint8_t* out) {
    // The caller's buffer is not initialised, and a tail may return early or skip a word, so
    // without this stray stack bytes would be sent.
    std::memset(out, 0, size_t(m_nBytes));
    MPM3Bytes::Put16(out, 0, m_nId);
    _ReplayInfo_Remote remote{};
    if (CAnimationManager* anim = m_pAIManager ? m_pAIManager->m_pAnimationManager : nullptr)
        anim->StorageRemoteInfo_OneFrame(&remote);
    ReplayBytes::Writer w{out + 4};
    // The order of players and ball words is the format itself: UpdateMPMState reads them back in
    // the same sequence. The last zero word is not read; the tail is found by its fixed offset.
    for (const _ReplayPlayerInfo& p : remote.Player) ReplayBytes::Put(w, p);
    w.S16(remote.nBallX), w.S16(remote.nBallY), w.S16(remote.nBallZ);
    w.S16(remote.nBallRotX), w.S16(remote.nBallSpinY), w.S16(0);
    WriteTail(out);
}

void CMPM3State_Scene::OnReceivedData(int peer, void* data, int length) {
    const uint8_t* b = static_cast<const uint8_t*>(data);
    // The length is checked before the id is read. A message with another id is dropped silently,
    // while one with the right id but a wrong sender or size is logged.
    if (length < 2 || MPM3Bytes::Get16(b, 0) != m_nId) return;
    if (IsParent()) {
        if (peer != 1 || length != ClientBytes()) {
            AppLogException("scene %d: a message of %d bytes from peer %d refused", m_nState, length, peer);
            return;
        }
        TakeClientMessage(b);
        return;
    }
    if (peer != 0 || length != m_nBytes || !TailValid(b)) {
        AppLogException("scene %d: a snapshot of %d bytes from peer %d refused", m_nState, length, peer);
        return;
    }
    // Just a copy: the match is changed in UpdateMPMState. If two snapshots arrive between
    // updates, the later one replaces the earlier.
    std::memcpy(m_Snapshot, b, size_t(length));
    m_bReceived = 1;
}

// The key mask sits at bytes 2 to 5. It stays in force until the next message, as the host hands
// it to the remote keypad on each update.
void CMPM3State_Scene::TakeClientMessage(const uint8_t* msg) { m_nKeyStatus[1] = uint32_t(MPM3Bytes::Get32(msg, 2)); }

void CMPM3State_Scene::UpdateMPMState() {
    if (IsParent()) {
        uint8_t msg[MAX_BYTES];
        BuildMessage(msg);
        SendData(msg, uint16_t(m_nBytes));
        if (m_pManager->m_pRemoteKeypad) m_pManager->m_pRemoteKeypad->UpdateKeyStatusRemote(m_nKeyStatus[1]);
        return;
    }
    uint8_t keys[MAX_BYTES] = {};
    MPM3Bytes::Put16(keys, 0, m_nId);
    CGame* game = GameApp();
    CKeypad* pad = game ? game->GetKeypad() : nullptr;
    MPM3Bytes::Put32(keys, 2, int32_t(ClientKeys(pad ? pad->m_nHeld : 0)));
    // Comes after id and keys, so that a phase can add its own values from byte 6 on.
    WriteClientExtra(keys);
    SendData(keys, uint16_t(ClientBytes()));
    // Unlike open play there is no smoothing: without a new snapshot the client leaves the match
    // as it is.
    if (!m_bReceived) return;
    m_bReceived = 0;
    _ReplayInfo_Remote remote{};
    ReplayBytes::Reader r{m_Snapshot + 4};
    for (_ReplayPlayerInfo& p : remote.Player) ReplayBytes::Get(r, p);
    remote.nBallX = r.S16(), remote.nBallY = r.S16(), remote.nBallZ = r.S16();
    remote.nBallRotX = r.S16(), remote.nBallSpinY = r.S16();
    if (CAnimationManager* anim = m_pAIManager ? m_pAIManager->m_pAnimationManager : nullptr)
        anim->RecoverRemoteInfo_OneFrame(&remote);
    ApplyTail(m_Snapshot);
}

// Call this once per message, because it remembers what it returned. Captions 7, 7, 9 on three
// updates give 7, -1, 9 if the one before was different.
int CMPM3State_Scene::TakeEvent() {
    CTeamManager* tm = TeamManager();
    // The host's caption stays on its own screen; the client hears of each one once.
    const int event = tm ? tm->m_ShareStatus.nCommentNo : -1;
    if (event == m_nLastEvent) return -1;
    m_nLastEvent = event;
    return event;
}

void CMPM3State_Scene::ApplyStepAndEvent(const uint8_t* msg) {
    // The step is clamped because it comes from the other device and is stored as a phase step
    // without further checks.
    if (CTeamManager* tm = TeamManager())
        tm->m_ShareStatus.nPlacementState = uint8_t(Clamp(MPM3Bytes::Get16(msg, 368), 0, PLACEMENT_LEAVING));
    ApplyEvent(MPM3Bytes::Get16(msg, 370));
}

// Returns the whole word because its high byte differs by phase: scorer and side at a kick-off,
// the receiver at a set piece.
int CMPM3State_Scene::ApplyStepEventAndTaker(const uint8_t* msg) {
    ApplyStepAndEvent(msg);
    // The unsigned cast matters: with bit 15 set a negative word would give word >> 15 = -1, and
    // the kick-off uses that value as a team index.
    const int word = uint16_t(MPM3Bytes::Get16(msg, 372));
    if (CTeamManager* tm = TeamManager()) tm->m_ShareStatus.pSetPieceTaker = PlayerByNumber(word & 0xFF);
    return word;
}

// Values of 0 and below, such as the -1 of TakeEvent, leave the current caption standing.
void CMPM3State_Scene::ApplyEvent(int event) {
    CTeamManager* tm = TeamManager();
    if (tm && event > 0 && event < COMMENT_COUNT) tm->m_ShareStatus.nCommentNo = event;
}

// Does nothing on the host, whose match state is not driven from here.
void CMPM3State_Scene::SetMatchStateForClient(int state, int side, int x, int z) {
    CTeamManager* tm = TeamManager();
    if (tm && !IsParent()) tm->SetMatchStateForClient(state, side, x, z);
}

// ---- entrance (8)

CMPM3State_Entrance::CMPM3State_Entrance(CMultiPlayerManager3* manager, int aid)
    : CMPM3State_Scene(manager, aid, MPM3_STATE_ENTRANCE, MSG_ID, MSG_BYTES) {
    CTeamManager* tm = TeamManager();
    if (IsParent() || !tm) return;
    SetMatchStateForClient(MATCH_STATE_ENTRANCE, 0);
    // Both steps start equal; ApplyTail later writes only the current one.
    tm->m_ShareStatus.nEntranceStep = tm->m_ShareStatus.nPrevEntranceStep = 0;
}

void CMPM3State_Entrance::WriteTail(uint8_t* msg) {
    CTeamManager* tm = TeamManager();
    MPM3Bytes::Put16(msg, 368, tm ? tm->m_ShareStatus.nEntranceStep : 0);
    MPM3Bytes::Put16(msg, 370, TakeEvent());
}

void CMPM3State_Entrance::ApplyTail(const uint8_t* msg) {
    if (CTeamManager* tm = TeamManager()) tm->m_ShareStatus.nEntranceStep = Clamp(MPM3Bytes::Get16(msg, 368), 0, 15);
    ApplyEvent(MPM3Bytes::Get16(msg, 370));
}

// ---- kick-off (10)

CMPM3State_MatchKickOff::CMPM3State_MatchKickOff(CMultiPlayerManager3* manager, int aid, int p1, int p2)
    : CMPM3State_Scene(manager, aid, MPM3_STATE_MATCH_KICKOFF, MSG_ID, MSG_BYTES) {
    CTeamManager* tm = TeamManager();
    if (IsParent() || !tm) return;
    // Bit 0 of p1 tells a plain kick-off from one after a goal, and bits 8 to 15 hold the side:
    // 0x0101 is a plain kick-off for side 1, 0x0100 one after a goal.
    SetMatchStateForClient((p1 & 1) ? MATCH_STATE_KICKOFF : MATCH_STATE_KICKOFF_GOAL, p1 >> 8 & 0xFF);
    if (p2 >= 39 && p2 <= 44) tm->PlayStream(p2);
}

void CMPM3State_MatchKickOff::WriteTail(uint8_t* msg) {
    CTeamManager* tm = TeamManager();
    if (!tm) return;
    const _TeamShareStatus& ss = tm->m_ShareStatus;
    // The last goal: the side whose latest record is the latest of both.
    int team = -1, clock = 0;
    // With equal clocks side 1 wins because of the >=. Without goal records team stays -1, which
    // is sent as side 0 and minute 0.
    for (int side = 0; side < 2; ++side) {
        const CTeam& t = tm->m_Team[side];
        if (t.m_nGoalRecords > 0 && (team < 0 || t.m_GoalRecord[t.m_nGoalRecords - 1].nClock >= clock))
            team = side, clock = t.m_GoalRecord[t.m_nGoalRecords - 1].nClock;
    }
    const int taker = PlayerNumber(ss.pSetPieceTaker), scorer = PlayerNumber(ss.pGoalScorer);
    MPM3Bytes::Put16(msg, 368, ss.nPlacementState);
    MPM3Bytes::Put16(msg, 370, TakeEvent());
    // The low byte is the taker, bits 8 to 14 the scorer with 127 for none, bit 15 the scoring
    // side. Taker 9, scorer 20 and side 1 give 0x9409.
    MPM3Bytes::Put16(msg, 372, (taker < 0 ? NONE : taker) | (scorer < 0 ? 127 : scorer) << 8 | (team == 1) << 15);
    MPM3Bytes::Put16(msg, 374, ss.nCountdown);
    const int goals = Clamp(tm->m_Team[0].m_nGoals + tm->m_Team[1].m_nGoals, 0, 255);
    // Minute in the low byte, total goals in the high one: clock 546,000 with 3 goals gives 45 | 3
    // << 8 = 813. The fraction of the minute is lost, so the client records 540,000.
    MPM3Bytes::Put16(msg, 376, Clamp(clock / kClockMinute, 0, 255) | goals << 8);
    MPM3Bytes::Put16(msg, 378, MarkedWord());
}

void CMPM3State_MatchKickOff::ApplyTail(const uint8_t* msg) {
    CTeamManager* tm = TeamManager();
    if (!tm) return;
    _TeamShareStatus& ss = tm->m_ShareStatus;
    const int word = ApplyStepEventAndTaker(msg);
    ss.nCountdown = MPM3Bytes::Get16(msg, 374);
    const int when = uint16_t(MPM3Bytes::Get16(msg, 376));
    const int count = when >> 8, side = word >> 15;
    CPlayer* scorer = PlayerByNumber(word >> 8 & 0x7F);
    CTeam& scoring = tm->m_Team[side];
    // Adds goals until the client's total reaches the host's, so a repeated snapshot changes
    // nothing. At 1-0 with a count of 2 and side 1 it becomes 1-1. Should several be missing, they
    // all get the same side, scorer and minute. A lower count removes nothing.
    while (tm->m_Team[0].m_nGoals + tm->m_Team[1].m_nGoals < count) {
        _TeamGoalRecord record{};
        record.nClock = (when & 0xFF) * kClockMinute;
        record.nScorerID = scorer && scorer->m_pDataBase ? scorer->m_pDataBase->m_nPlayerID : 0xFFFF;
        record.nScorerTeam = uint8_t(side);
        record.nAssistID = 0xFFFF;
        scoring.AddGoalRecord(record);
        scoring.m_nGoals++;
        CGame* game = GameApp();
        // Achievements are credited only for this device's own team, and only when the scorer is
        // known.
        if (side == GetTeamID() && scorer && game && game->m_pAchievement) game->m_pAchievement->Goal(scorer);
    }
    ApplyMarked(MPM3Bytes::Get16(msg, 378));
}

// ---- set pieces (11)

CMPM3State_Placement::CMPM3State_Placement(CMultiPlayerManager3* manager, int aid, int p1, int p2, int p3)
    : CMPM3State_Scene(manager, aid, MPM3_STATE_PLACEMENT, MSG_ID, MSG_BYTES) {
    CTeamManager* tm = TeamManager();
    if (IsParent() || !tm) return;
    // A refused announcement returns before anything is changed, so the client stays in its former
    // match state.
    if (p1 < MATCH_STATE_THROWIN || p1 > MATCH_STATE_FREEKICK) {
        AppLogException("set piece: match state %d announced, refused", p1);
        return;
    }
    // The line arrives in units of 16, so 100 becomes 1600. It is stored first, so that it is in
    // place when the state changes.
    if (p1 == MATCH_STATE_OFFSIDE) tm->m_ShareStatus.nOffsideLineX = p3 * 16;
    SetMatchStateForClient(p1, p2);
}

void CMPM3State_Placement::WriteTail(uint8_t* msg) {
    CTeamManager* tm = TeamManager();
    if (!tm) return;
    const _TeamShareStatus& ss = tm->m_ShareStatus;
    const int side = ss.pSetPieceSide ? ss.pSetPieceSide->m_nTeamIndex : 0;
    const int taker = PlayerNumber(ss.pSetPieceTaker), receiver = PlayerNumber(ss.pReceiver[side & 1]);
    const int holder = PlayerNumber(ss.pBallOwner);
    MPM3Bytes::Put16(msg, 368, ss.nPlacementState);
    MPM3Bytes::Put16(msg, 370, TakeEvent());
    // Taker in the low byte, receiver in the high byte, with NONE for either if there is none. The
    // receiver is looked up for the side taking the set piece, or side 0 if no side is set.
    MPM3Bytes::Put16(msg, 372, (taker < 0 ? NONE : taker) | (receiver < 0 ? NONE : receiver) << 8);
    MPM3Bytes::Put16(msg, 376, holder < 0 ? NONE : holder);
    MPM3Bytes::Put16(msg, 378, MarkedWord());
}

void CMPM3State_Placement::ApplyTail(const uint8_t* msg) {
    CTeamManager* tm = TeamManager();
    if (!tm) return;
    _TeamShareStatus& ss = tm->m_ShareStatus;
    const int word = ApplyStepEventAndTaker(msg);
    if (ss.pSetPieceSide) ss.pReceiver[ss.pSetPieceSide->m_nTeamIndex & 1] = PlayerByNumber(word >> 8);
    // Follows the host's holder only before PLACEMENT_READY. The test uses the step that
    // ApplyStepEventAndTaker has just stored, so that call has to come first.
    if (ss.nPlacementState < PLACEMENT_READY) ss.pBallOwner = PlayerByNumber(MPM3Bytes::Get16(msg, 376) & 0xFF);
    ApplyMarked(MPM3Bytes::Get16(msg, 378));
}

// ---- penalty (12)

CMPM3State_Penalty::CMPM3State_Penalty(CMultiPlayerManager3* manager, int aid, int p1, int p2, int)
    : CMPM3State_Scene(manager, aid, MPM3_STATE_PENALTY, MSG_ID, MSG_BYTES) {
    CTeamManager* tm = TeamManager();
    if (IsParent() || !tm) return;
    const _MPM3PlayerInfo* shooter = GetPlayerInfoByAID(p1);
    const _MPM3PlayerInfo* keeper = GetPlayerInfoByAID(p2);
    // Without a user on the kick the keeper's side is the other one.
    const int side = shooter && shooter->nTeam >= 0 ? shooter->nTeam
                     : keeper && keeper->nTeam >= 0 ? 1 - keeper->nTeam
                                                    : 0;
    // Stored before the state changes, so that whatever the change starts already finds both
    // inputs.
    tm->m_ShareStatus.nPenaltyTakerInput = p1, tm->m_ShareStatus.nPenaltyKeeperInput = p2;
    SetMatchStateForClient(MATCH_STATE_PENALTY, side);
}

void CMPM3State_Penalty::WriteTail(uint8_t* msg) {
    CTeamManager* tm = TeamManager();
    if (!tm) return;
    const _TeamShareStatus& ss = tm->m_ShareStatus;
    const int holder = PlayerNumber(ss.pBallOwner), taker = PlayerNumber(ss.pSetPieceTaker);
    MPM3Bytes::Put16(msg, 368, ss.nPlacementState);
    // Other snapshots carry the caption at 370; here the word holds the ball holder and the taker,
    // so a penalty sends no caption.
    MPM3Bytes::Put16(msg, 370, (holder < 0 ? NONE : holder) | (taker < 0 ? NONE : taker) << 8);
    int goals[2] = {}, results[2] = {};
    for (int kick = 0; kick < 10; ++kick) {
        const int side = kick & 1, r = ss.nKickRing[kick];
        if (r == 1) goals[side]++;
        // Two bits a kick, five kicks a side, with the result raised by 1 so that -1 fits. Results
        // 1, -1, 0 for one side give 2 | 0 << 2 | 1 << 4 = 18.
        results[side] |= (Clamp(r, -1, 1) + 1) << (2 * (kick / 2));
    }
    MPM3Bytes::Put16(msg, 372, goals[0] | goals[1] << 8);
    MPM3Bytes::Put16(msg, 374, results[0]);
    MPM3Bytes::Put16(msg, 376, results[1]);
    // Aim values are shifted by 128 to fit an unsigned byte: -128 becomes 0 and 127 becomes 255.
    // ApplyTail takes the 128 off again.
    msg[378] = uint8_t(Clamp(ss.nPenaltyAimZone, -128, 127) + 128);
    msg[379] = uint8_t(Clamp(m_nClientAim, -128, 127) + 128);
}

void CMPM3State_Penalty::ApplyTail(const uint8_t* msg) {
    CTeamManager* tm = TeamManager();
    if (!tm) return;
    _TeamShareStatus& ss = tm->m_ShareStatus;
    ss.nPlacementState = uint8_t(Clamp(MPM3Bytes::Get16(msg, 368), 0, PLACEMENT_LEAVING));
    const int word = uint16_t(MPM3Bytes::Get16(msg, 370));
    ss.pBallOwner = PlayerByNumber(word & 0xFF);
    ss.pSetPieceTaker = PlayerByNumber(word >> 8);
    const int results[2] = {uint16_t(MPM3Bytes::Get16(msg, 374)), uint16_t(MPM3Bytes::Get16(msg, 376))};
    // Undoes the packing of WriteTail: from 18, kick 0 reads 2 - 1 = 1, kick 2 reads 0 - 1 = -1
    // and kick 4 reads 1 - 1 = 0.
    for (int kick = 0; kick < 10; ++kick) ss.nKickRing[kick] = (results[kick & 1] >> (2 * (kick / 2)) & 3) - 1;
    ss.nPenaltyAimZone = msg[378] - 128;
}

// Power and aim fill bytes 6 to 9, behind the id and the keys, so ClientBytes() has to cover ten
// bytes in this phase.
void CMPM3State_Penalty::WriteClientExtra(uint8_t* msg) {
    MPM3Bytes::Put16(msg, 6, m_nPower);
    MPM3Bytes::Put16(msg, 8, m_nAim);
}

void CMPM3State_Penalty::TakeClientMessage(const uint8_t* msg) {
    // The base call takes the keys; without it the host would go on with old ones during a
    // penalty.
    CMPM3State_Scene::TakeClientMessage(msg);
    m_nClientPower = MPM3Bytes::Get16(msg, 6);
    m_nClientAim = MPM3Bytes::Get16(msg, 8);
}

// ---- half end (13)

CMPM3State_HalfEnd::CMPM3State_HalfEnd(CMultiPlayerManager3* manager, int aid, int p1, int p2)
    : CMPM3State_Scene(manager, aid, MPM3_STATE_HALF_END, MSG_ID, MSG_BYTES) {
    CTeamManager* tm = TeamManager();
    if (IsParent() || !tm) return;
    // p2 is an index into the six entries of kPeriodMinute, so it is checked before use.
    if (p2 < 0 || p2 > 5) {
        AppLogException("half end: period %d announced, refused", p2);
        return;
    }
    // Both scores share p1, side 0 in the low byte: 0x0102 means 2-1.
    tm->m_Team[0].m_nGoals = p1 & 0xFF, tm->m_Team[1].m_nGoals = p1 >> 8 & 0xFF;
    tm->m_ShareStatus.nMatchClock = kPeriodMinute[p2] * kClockMinute;
    tm->m_ShareStatus.nPeriod = uint8_t(p2);
    SetMatchStateForClient(MATCH_STATE_PERIOD_END, 0);
}

// Three pages a side: counters 0 to 3, counters 4 to 7, then possession. Page 4 is thus the second
// set of counters of side 1. An unknown page gives two zeros.
void CMPM3State_HalfEnd::GetPageValues(int page, int16_t out[2]) const {
    out[0] = out[1] = 0;
    CTeamManager* tm = TeamManager();
    if (!tm || page < 0 || page >= PAGES) return;
    const CTeam& team = tm->m_Team[page / 3];
    if (page % 3 == 2) {
        // Gives minutes and a percentage: 324,000 against 216,000 is 27 minutes and 60. The 100LL
        // keeps the product from overflowing an int, and with no possession at all the share is
        // 50.
        const int own = team.m_nPossessionTotal, other = tm->m_Team[1 - page / 3].m_nPossessionTotal;
        const int all = own + other;
        out[0] = int16_t(Clamp(own / kClockMinute, 0, 32767));
        out[1] = int16_t(all > 0 ? own * 100LL / all : 50);
        return;
    }
    int counters[8];
    Counters(team, counters);
    const int* c = counters + 4 * (page % 3);
    // Two counters share a value, one byte each: 5 and 2 make 5 | 2 << 8 = 517.
    out[0] = int16_t(Clamp(c[0], 0, 255) | Clamp(c[1], 0, 255) << 8);
    out[1] = int16_t(Clamp(c[2], 0, 255) | Clamp(c[3], 0, 255) << 8);
}

void CMPM3State_HalfEnd::WriteTail(uint8_t* msg) {
    CTeamManager* tm = TeamManager();
    MPM3Bytes::Put16(msg, 368, tm ? tm->m_ShareStatus.nPlacementState : 0);
    MPM3Bytes::Put16(msg, 370, TakeEvent());
    MPM3Bytes::Put16(msg, 372, m_nPage);
    int16_t values[2];
    GetPageValues(m_nPage, values);
    MPM3Bytes::Put16(msg, 374, values[0]);
    MPM3Bytes::Put16(msg, 376, values[1]);
    // Turns the page after UPDATES_A_PAGE messages and wraps to the first. The page number travels
    // with its values, so the client needs no count of its own.
    if (++m_nPageUpdates == UPDATES_A_PAGE) m_nPageUpdates = 0, m_nPage = (m_nPage + 1) % PAGES;
}

// Checked on arrival, before the snapshot is kept, which is why ApplyTail can store the page
// without a clamp.
bool CMPM3State_HalfEnd::TailValid(const uint8_t* msg) const {
    const int page = MPM3Bytes::Get16(msg, 372);
    return page >= 0 && page < PAGES;
}

void CMPM3State_HalfEnd::ApplyTail(const uint8_t* msg) {
    ApplyStepAndEvent(msg);
    m_nPage = MPM3Bytes::Get16(msg, 372);
    m_nShown[0] = MPM3Bytes::Get16(msg, 374), m_nShown[1] = MPM3Bytes::Get16(msg, 376);
}

// ---- cards (15)

CMPM3State_Card::CMPM3State_Card(CMultiPlayerManager3* manager, int aid, int p1, int p2, int p3)
    : CMPM3State_Scene(manager, aid, MPM3_STATE_CARD, MSG_ID, MSG_BYTES) {
    CTeamManager* tm = TeamManager();
    if (IsParent() || !tm) return;
    // p1 indexes the two teams. A slot of -1 is accepted as well as the real player slots.
    if (p1 < 0 || p1 > 1 || p3 < -1 || p3 >= CTeam::PLAYER_COUNT) {
        AppLogException("card: team %d, player %d announced, refused", p1, p3);
        return;
    }
    CTeam& team = tm->m_Team[p1];
    team.m_nLastCardSlot = p3;
    // Card kinds 12 and 13 count as red.
    team.m_bLastCardRed = p2 == 12 || p2 == 13;
    tm->m_ShareStatus.nCardKind = p2;
    SetMatchStateForClient(MATCH_STATE_CARD, p1);
}

void CMPM3State_Card::WriteTail(uint8_t* msg) {
    CTeamManager* tm = TeamManager();
    if (!tm) return;
    const _TeamShareStatus& ss = tm->m_ShareStatus;
    const int holder = PlayerNumber(ss.pBallOwner);
    const CTeam* side = ss.pSetPieceSide;
    MPM3Bytes::Put16(msg, 368, ss.nPlacementState);
    MPM3Bytes::Put16(msg, 370, TakeEvent());
    MPM3Bytes::Put16(msg, 372, holder < 0 ? NONE : holder);
    MPM3Bytes::Put16(msg, 374, side ? side->m_bLastCardRed : 0);
}

void CMPM3State_Card::ApplyTail(const uint8_t* msg) {
    CTeamManager* tm = TeamManager();
    if (!tm) return;
    _TeamShareStatus& ss = tm->m_ShareStatus;
    ApplyStepAndEvent(msg);
    // The mask cuts the word to the byte a player number takes.
    ss.pBallOwner = PlayerByNumber(MPM3Bytes::Get16(msg, 372) & 0xFF);
}

// ---- result (14)

void CMPM3State_Result::LogResult(bool final, int period, int home, int away) {
    if (final)
        AppLog("multiplayer: final result %d-%d", home, away);
    else
        AppLog("multiplayer: result %d-%d after period %d", home, away, period);
}

CMPM3State_Result::CMPM3State_Result(CMultiPlayerManager3* manager, int aid) : CMPM3State(manager, aid) {
    CTeamManager* tm = m_pAIManager ? m_pAIManager->GetTeamManager() : nullptr;
    if (!tm) return;
    // The host has the score already and logs it now; the client logs when its first record
    // arrives.
    if (IsParent())
        LogResult(tm->CanEndMatch() != 0, tm->m_ShareStatus.nPeriod, tm->m_Team[0].m_nGoals, tm->m_Team[1].m_nGoals);
    else
        tm->SetMatchStateForClient(MATCH_STATE_PERIOD_OVER, 0, 0, 0);
}

void CMPM3State_Result::BuildMessage(uint8_t* out) {
    std::memset(out, 0, HOST_BYTES);
    MPM3Bytes::Put16(out, 0, MSG_ID);
    // Index 0 is the host, index 1 the client's last message, so the record tells the client both
    // devices' values.
    m_nPeerFirst[0] = m_nFirst, m_nPeerSecond[0] = m_nSecond;
    out[58] = m_nPeerSecond[0], out[59] = m_nPeerSecond[1];
    out[60] = m_nPeerFirst[0], out[61] = m_nPeerFirst[1];
    // Stands if there is no team manager; the receiver ignores a caption of 0 or less.
    MPM3Bytes::Put16(out, 54, -1);
    CTeamManager* tm = m_pAIManager ? m_pAIManager->GetTeamManager() : nullptr;
    if (!tm) return;
    MPM3Bytes::Put16(out, 54, tm->m_ShareStatus.nCommentNo);
    // 1 once the match is over; a break's result is not final.
    MPM3Bytes::Put16(out, 114, tm->CanEndMatch() ? 1 : 0);
    for (int side = 0; side < 2; ++side) {
        const CTeam& t = tm->m_Team[side];
        PutStatistics(t, out + 4 + STATS_BYTES * side);
        // Ratings go out as tenths rounded to the nearest: 67 becomes 7, 64 becomes 6. Each side
        // takes RATINGS bytes from 62 on, and both blocks must end before the final flag at 114.
        for (int m = 0; m < RATINGS; ++m)
            out[62 + RATINGS * side + m] = uint8_t(Clamp((t.GetPlyTotalScoreInOneMatch(m) + 5) / 10, 0, 255));
    }
    out[56] = uint8_t(Clamp(tm->m_Team[0].m_nGoals, 0, 255)), out[57] = uint8_t(Clamp(tm->m_Team[1].m_nGoals, 0, 255));
}

void CMPM3State_Result::OnReceivedData(int peer, void* data, int length) {
    const uint8_t* b = static_cast<const uint8_t*>(data);
    if (length < 2 || MPM3Bytes::Get16(b, 0) != MSG_ID) return;
    if (IsParent()) {
        if (peer != 1 || length != CLIENT_BYTES) {
            AppLogException("result: a message of %d bytes from peer %d refused", length, peer);
            return;
        }
        m_nPeerSecond[1] = b[2], m_nPeerFirst[1] = b[3];
        return;
    }
    if (peer != 0 || length != HOST_BYTES) {
        AppLogException("result: a record of %d bytes from peer %d refused", length, peer);
        return;
    }
    CTeamManager* tm = m_pAIManager ? m_pAIManager->GetTeamManager() : nullptr;
    // Logs the first record only, so the test must stay ahead of the line that sets the flag.
    // UpdateMPMState does not clear the flag here, as the scenes do.
    if (!m_bReceived) LogResult(MPM3Bytes::Get16(b, 114) == 1, tm ? tm->m_ShareStatus.nPeriod : 0, b[56], b[57]);
    m_bReceived = 1;
    std::memcpy(m_Record, b, HOST_BYTES);
    for (int aid = 0; aid < 2; ++aid) m_nPeerSecond[aid] = b[58 + aid], m_nPeerFirst[aid] = b[60 + aid];
    if (!tm) return;
    for (int side = 0; side < 2; ++side) {
        GetStatistics(b + 4 + STATS_BYTES * side, tm->m_Team[side]);
        // The host's score replaces the client's own count, so any difference built up during the
        // match ends here.
        tm->m_Team[side].m_nGoals = b[56 + side];
    }
    const int event = MPM3Bytes::Get16(b, 54);
    if (event > 0 && event < COMMENT_COUNT) tm->m_ShareStatus.nCommentNo = event;
}

// The host builds and sends the full record on each update, so a lost one is made good by the
// next. The client only reports its two values, since records are applied on arrival.
void CMPM3State_Result::UpdateMPMState() {
    if (IsParent()) {
        BuildMessage(m_Record);
        SendData(m_Record, HOST_BYTES);
        return;
    }
    uint8_t msg[CLIENT_BYTES] = {};
    MPM3Bytes::Put16(msg, 0, MSG_ID);
    // Second goes before first, the order in which OnReceivedData reads bytes 2 and 3.
    msg[2] = m_nSecond, msg[3] = m_nFirst;
    SendData(msg, sizeof msg);
}
