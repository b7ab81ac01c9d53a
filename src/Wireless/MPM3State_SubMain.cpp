/*
 * Carries both sides' line-ups between the game's own data and fixed 80-byte records.
 * FillFromLineUp packs the line-up into m_Record, Write and Read turn a record into message bytes
 * and back, and WriteIntoLineUp puts a received record into the match settings and the team. The
 * same code serves the talk before the match and the one in a pause; InMatch tells them apart, and
 * in a running match changes are checked and left pending. Each update sends the whole state
 * again, so handling a message twice must do no harm.
 */
#include "Wireless/MPM3State_SubMain.h"
#include "Wireless/MPM3Bytes.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/KVCamera.h"
#include "game/ai/AIManager.h"
#include "game/ai/Device.h"
#include "game/ai/Player.h"
#include "game/ai/TeamManager.h"
#include "game/menu_iphone/lineup/FormationPreview.h"
#include "game/menu_iphone/lineup/LineUpRules.h"
#include "osp/Log.h"

namespace {

constexpr int kSquad = 26, kFormations = 24, kMentalities = 5, kConditionMax = 4, kOffsetMax = 33;

_NewMatchInfo* Settings(CAIManager* ai) {
    CDevice* device = ai ? ai->GetDevice() : nullptr;
    return device ? &device->m_NewMatchInfo : nullptr;
}

// A request names a player of that side, or nobody.
bool RequestOfSide(int word, int side) {
    // A zero high byte names nobody. Otherwise the high byte is the player's number plus one: side
    // 1, index 3 gives 15, so the word is 3840, and (15 - 1) / 11 is side 1 again.
    if (word >= 0 && word < 256) return true;
    const int named = (word >> 8 & 0xFF) - 1;
    return word >= 256 && word < 65536 && named / 11 == side;
}

}  // namespace

CMPM3State_SubMain::CMPM3State_SubMain(CMultiPlayerManager3* manager, int aid) : CMPM3State(manager, aid) {
    // Fills just the side this device speaks for; a host without a side speaks for side 0. The
    // other record keeps its zeros until a message brings it.
    if (IsTeamLeader() || (IsParent() && GetTeamID() < 0)) FillFromLineUp(GetTeamID() < 0 ? 0 : GetTeamID());
}

// Bytes 0 to 79: ready at 0, the A words at 2, the B words at 28, formation at 54, mentality at
// 56, the players at 58. Read uses the same offsets, so change both together.
void CMPM3State_SubMain::Write(const Record& r, uint8_t* out) {
    MPM3Bytes::Put16(out, 0, r.nReady);
    for (int i = 0; i < ENTRIES; ++i) MPM3Bytes::Put16(out, 2 + 2 * i, r.nWordA[i]);
    for (int i = 0; i < ENTRIES; ++i) MPM3Bytes::Put16(out, 28 + 2 * i, r.nWordB[i]);
    MPM3Bytes::Put16(out, 54, r.nFormation);
    MPM3Bytes::Put16(out, 56, r.nMentality);
    for (int i = 0; i < PLAYERS; ++i) MPM3Bytes::Put16(out, 58 + 2 * i, r.nPlayer[i]);
}

bool CMPM3State_SubMain::Read(const uint8_t* in, Record* r) {
    // Everything is read into a local record first, so a refusal halfway leaves the caller's
    // record untouched.
    Record got;
    got.nReady = MPM3Bytes::Get16(in, 0);
    for (int i = 0; i < ENTRIES; ++i) {
        got.nWordA[i] = uint16_t(MPM3Bytes::Get16(in, 2 + 2 * i));
        got.nWordB[i] = uint16_t(MPM3Bytes::Get16(in, 28 + 2 * i));
        // A: two squad members; B: their conditions.
        if ((got.nWordA[i] >> 8) >= kSquad || (got.nWordA[i] & 0xFF) >= kSquad) return false;
        if ((got.nWordB[i] >> 8) > kConditionMax || (got.nWordB[i] & 0xFF) > kConditionMax) return false;
    }
    got.nFormation = MPM3Bytes::Get16(in, 54);
    got.nMentality = MPM3Bytes::Get16(in, 56);
    if (got.nFormation < 0 || got.nFormation >= kFormations || got.nMentality < 0 || got.nMentality >= kMentalities)
        return false;
    for (int i = 0; i < PLAYERS; ++i) {
        // Each byte is signed. Offsets x -5 and z 7 travel as 251 and 7, the word 64263, and the
        // casts to int8_t bring -5 and 7 back.
        got.nPlayer[i] = uint16_t(MPM3Bytes::Get16(in, 58 + 2 * i));
        // The player's own offsets from his formation place, x and z.
        const int x = int8_t(got.nPlayer[i] >> 8), z = int8_t(got.nPlayer[i] & 0xFF);
        if (x < -kOffsetMax || x > kOffsetMax || z < -kOffsetMax || z > kOffsetMax) return false;
    }
    *r = got;
    return true;
}

// Conditions and mentality come from the settings even in a running match; only members and
// formation switch to the team. Without a team the offsets in the record stay as they were, and
// the ready flag is not touched.
void CMPM3State_SubMain::FillFromLineUp(int side) {
    const _NewMatchInfo* settings = Settings(m_pAIManager);
    if (!settings || side < 0 || side > 1) return;
    Record& r = m_Record[side];
    const _NewMatchSquadEntry* squad = settings->Squad[side];
    // In a running match the line-up is the team's, with the changes asked of the next stoppage.
    const CTeam* team = InMatch() ? Team(side) : nullptr;
    for (int i = 0; i < ENTRIES; ++i) {
        const _NewMatchSquadEntry &a = squad[2 * i], &b = squad[2 * i + 1];
        const int first = team ? team->m_Squad[2 * i].nPending : a.nMember;
        const int second = team ? team->m_Squad[2 * i + 1].nPending : b.nMember;
        // Members 3 and 14 become 3 * 256 + 14 = 782.
        r.nWordA[i] = uint16_t(first << 8 | second);
        r.nWordB[i] = uint16_t(a.nCondition << 8 | b.nCondition);
    }
    r.nFormation = int16_t(team ? team->m_nFormation : settings->nFormation[side]);
    r.nMentality = int16_t(settings->nMentality[side]);
    if (const CTeam* players = Team(side))
        for (int i = 0; i < PLAYERS; ++i)
            r.nPlayer[i] =
                uint16_t(uint8_t(players->m_Players[i].m_nOffsetX) << 8 | uint8_t(players->m_Players[i].m_nOffsetZ));
}

// Const because only m_Record belongs to this object; the settings and the team behind the
// pointers are what it changes.
bool CMPM3State_SubMain::WriteIntoLineUp(int side) const {
    _NewMatchInfo* settings = Settings(m_pAIManager);
    if (!settings || side < 0 || side > 1) return false;
    const Record& r = m_Record[side];
    CTeam* team = Team(side);
    if (InMatch()) {
        // The changes must be ones this match allows, as the device's own line-up screen checks them.
        int order[2 * ENTRIES];
        for (int i = 0; i < ENTRIES; ++i) order[2 * i] = r.nWordA[i] >> 8, order[2 * i + 1] = r.nWordA[i] & 0xFF;
        // Must stay ahead of every write: callers rely on false meaning that settings and team are
        // unchanged.
        if (!team || !LineUpRules::VerifyOrder(*team, order, settings->nSubstitutions)) return false;
        // Only the pending members change here.
        for (int e = 0; e < 2 * ENTRIES; ++e) team->m_Squad[e].nPending = uint8_t(order[e]);
        if (team->m_nFormation != r.nFormation) ApplyTeamFormation(GameApp(), team, r.nFormation);
    }
    _NewMatchSquadEntry* squad = settings->Squad[side];
    for (int i = 0; i < ENTRIES; ++i) {
        squad[2 * i].nMember = uint8_t(r.nWordA[i] >> 8), squad[2 * i + 1].nMember = uint8_t(r.nWordA[i]);
        squad[2 * i].nCondition = uint8_t(r.nWordB[i] >> 8), squad[2 * i + 1].nCondition = uint8_t(r.nWordB[i]);
    }
    settings->nFormation[side] = uint16_t(r.nFormation);
    settings->nMentality[side] = uint8_t(r.nMentality);
    for (int i = 0; team && i < PLAYERS; ++i) {
        team->m_Players[i].m_nOffsetX = int8_t(r.nPlayer[i] >> 8);
        team->m_Players[i].m_nOffsetZ = int8_t(r.nPlayer[i] & 0xFF);
    }
    return true;
}

// The previous phase stays the same for as long as this one lasts, so the answer holds from the
// constructor on. Before the match the talk follows the kits, which come before loading.
bool CMPM3State_SubMain::InMatch() const { return m_pManager->GetPreviousState() >= MPM3_STATE_LOADING; }

CTeam* CMPM3State_SubMain::Team(int side) const {
    CTeamManager* tm = m_pAIManager ? m_pAIManager->GetTeamManager() : nullptr;
    return tm ? tm->GetTeam(side) : nullptr;
}

void CMPM3State_SubMain::RefreshFromLineUp() {
    const int side = GetTeamID() < 0 ? 0 : GetTeamID();
    // A refresh does not withdraw a confirmation already given.
    const int16_t ready = m_Record[side].nReady;
    FillFromLineUp(side);
    m_Record[side].nReady = ready;
}

void CMPM3State_SubMain::SetReady() {
    const int side = GetTeamID();
    if (side == 0 || side == 1) {
        m_Record[side].nReady = 1;
    } else if (IsParent()) {
        m_Record[0].nReady = 1;  // a host without a side speaks for the home side
    }
    // May delete this object by entering the loading phase. A client only sets its flag, which
    // goes out with its next update.
    if (IsParent()) EnterWhenReady();
}

void CMPM3State_SubMain::OnReceivedData(int peer, void* data, int length) {
    const uint8_t* b = static_cast<const uint8_t*>(data);
    if (length < 2 || MPM3Bytes::Get16(b, 0) != MSG_ID) return;
    if (IsParent()) {
        const _MPM3PlayerInfo* who = GetPlayerInfoByAID(peer);
        Record r;
        const int side = who ? who->nTeam : -1;
        // Read as unsigned, so a word with its top bit set stays a large number and fails
        // RequestOfSide instead of turning negative. Other lengths give 0, as they may have no
        // bytes at 82.
        const int request = uint16_t(length == LEADER_BYTES ? MPM3Bytes::Get16(b, 82) : 0);
        if (length != LEADER_BYTES || peer != 1 || side < 0 || side > 1 || m_pManager->GetTeamLeader(side) != peer ||
            !Read(b + 2, &r) || !RequestOfSide(request, side)) {
            AppLogException("team talk: a message of %d bytes from peer %d refused", length, peer);
            return;
        }
        // The new record must be in place for WriteIntoLineUp to use it. If it is turned down, the
        // old one returns with its ready flag, so a refused line-up cannot make the side ready.
        // The taker request is accepted either way.
        const Record kept = m_Record[side];
        m_Record[side] = r;
        m_nRequest[side] = int16_t(request);
        if (!WriteIntoLineUp(side)) {
            m_Record[side] = kept;
            AppLogException("team talk: peer %d's line-up is no change this match allows", peer);
        }
        TakeTakerRequest(request);
        // Stays last, since it can delete this object.
        EnterWhenReady();
        return;
    }
    if (peer != 0 || length != HOST_BYTES) return;
    Record r[2];
    // Both records must pass before either is applied, so a bad second one does not leave half an
    // update.
    if (!Read(b + 2, &r[0]) || !Read(b + 2 + RECORD_BYTES, &r[1])) {
        AppLogException("team talk: the host's line-ups refused");
        return;
    }
    const int mine = IsTeamLeader() ? GetTeamID() : -1;
    for (int side = 0; side < 2; ++side) {
        // The host's copy of this side can be older than what the user has just edited here, and
        // would undo it.
        if (side == mine) continue;  // a leader's own side is its own
        m_Record[side] = r[side];
        WriteIntoLineUp(side);
    }
    const _MPM3PlayerInfo* host = GetPlayerInfoByAID(0);
    // The host's request is filed under the host's side; without a side it is dropped.
    if (host && host->nTeam >= 0) m_nRequest[host->nTeam] = MPM3Bytes::Get16(b, 162);
}

void CMPM3State_SubMain::UpdateMPMState() {
    if (IsParent()) {
        uint8_t msg[HOST_BYTES] = {};
        MPM3Bytes::Put16(msg, 0, MSG_ID);
        Write(m_Record[0], msg + 2);
        Write(m_Record[1], msg + 2 + RECORD_BYTES);
        MPM3Bytes::Put16(msg, 162, m_nMyRequest);
        SendData(msg, sizeof msg);
        EnterWhenReady();
    } else if (IsTeamLeader()) {
        // 84 bytes: the id (2), one record (80) and the request at 82. The host's message has two
        // records, which puts its request at 162.
        uint8_t msg[LEADER_BYTES] = {};
        MPM3Bytes::Put16(msg, 0, MSG_ID);
        Write(m_Record[GetTeamID()], msg + 2);
        MPM3Bytes::Put16(msg, 82, m_nMyRequest);
        SendData(msg, sizeof msg);
    } else {
        SendKeepAlive();
    }
}

void CMPM3State_SubMain::TakeTakerRequest(int word) {
    CTeamManager* tm = m_pAIManager ? m_pAIManager->GetTeamManager() : nullptr;
    // Words below 256 name nobody.
    if (!tm || word < 256) return;
    _TeamShareStatus& ss = tm->m_ShareStatus;
    // 3840 gives number 14. The client repeats its request with every update, so a taker already
    // in place must end the call, or the camera and placement would be reset each time.
    CPlayer* taker = PlayerByNumber((word >> 8 & 0xFF) - 1);
    // Only a set piece of the asking side has a taker to change.
    if (!taker || taker == ss.pSetPieceTaker || ss.nMatchState < MATCH_STATE_CORNER ||
        ss.nMatchState > MATCH_STATE_PENALTY || taker->m_pMyTeam != ss.pSetPieceSide)
        return;
    ss.pSetPieceTaker = taker;
    CGame* game = GameApp();
    if (CKVCamera* camera = game ? game->GetKVCamera() : nullptr) camera->PopCameraMode();
    tm->SetPlacementState(PLACEMENT_READY);
}

void CMPM3State_SubMain::EnterWhenReady() {
    // A pause's team talk ends with the resume, not with loading.
    if (!IsParent() || m_pManager->GetPreviousState() >= MPM3_STATE_LOADING) return;
    // With players on both sides both flags count. Otherwise only the flag of the host's own side
    // does, or of side 0 when the host has none, as nobody could set the other.
    const bool both = HadPlayerInTeam(0) && HadPlayerInTeam(1);
    const int own = GetTeamID() < 0 ? 0 : GetTeamID();
    const bool ready = both ? m_Record[0].nReady && m_Record[1].nReady : m_Record[own].nReady != 0;
    if (ready) m_pManager->EnterMPState(MPM3_STATE_LOADING, 0, 0, 0);
}
