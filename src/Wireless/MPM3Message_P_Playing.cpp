/*
 * Turns the in-play record into bit-packed bytes and back, and fills it from or copies it to the
 * animation manager's remote frame. On the way out SetRemote fills the record, then the static
 * Pack loads a temporary codec through SetValue and packs it. On the way in the static Unpack
 * checks the bytes and calls GetValue, after which GetRemote rebuilds a frame. Each direction
 * mirrors the other, so a change to one conversion needs the same change in its counterpart.
 */
#include "Wireless/MPM3Message_P_Playing.h"
#include <cstring>
#include "game/ai/ReplayRecord.h"

namespace {

// 255 ("none") travels as 22, one past the last player; 22 therefore also reads back as none.
constexpr uint16_t kWireNone = 22;

uint16_t HolderToWire(uint16_t v) { return v == MPM3_NO_PLAYER ? kWireNone : v; }
uint16_t HolderFromWire(uint16_t v) { return v == kWireNone ? uint16_t(MPM3_NO_PLAYER) : v; }

// Squeezes the value into the six-bit field by moving the offside flag from bit 8 down to bit 5.
// Player 15 offside is 271 (256 + 15) and travels as 47 (32 + 15); MarkedFromWire turns 47 back
// into 271. None must be tested first, because 255 masked to five bits would become 31.
uint16_t MarkedToWire(uint16_t v) {
    if (v == MPM3_NO_PLAYER) return kWireNone;
    return uint16_t((v & 0x1F) | ((v >> 8) & 1) << 5);
}
uint16_t MarkedFromWire(uint16_t v) {
    if (v == kWireNone) return MPM3_NO_PLAYER;
    return uint16_t((v & 0x1F) | ((v >> 5) & 1) << 8);
}
// A marked player past the last one is not something a host sends.
bool MarkedValid(uint16_t wire) { return wire == kWireNone || (wire & 0x1F) < kWireNone; }

}  // namespace

void _MPM3Message_P_Playing::SetRemote(const _ReplayInfo_Remote& remote) {
    for (int i = 0; i < MPM3_PLAYING_PLAYERS; ++i) {
        const _ReplayPlayerInfo& s = remote.Player[i];
        // The mask keeps the low 16 bits of the frame, so g is never negative here.
        Players[i] = {s.x, s.y, s.z, s.nFacing, uint16_t(s.nMirror), uint16_t(s.nAction), int32_t(s.nFrame & 0xFFFF)};
    }
    const int16_t ball[6] = {remote.nBallX, remote.nBallY, remote.nBallZ, remote.nBallRotX, remote.nBallSpinY, 0};
    std::memcpy(nBall, ball, sizeof nBall);
}

void _MPM3Message_P_Playing::GetRemote(_ReplayInfo_Remote* remote) const {
    for (int i = 0; i < MPM3_PLAYING_PLAYERS; ++i) {
        const Player& s = Players[i];
        remote->Player[i] = {s.a, s.b, s.c, s.d, int16_t(s.e), int16_t(s.f), uint32_t(s.g) & 0xFFFF};
    }
    remote->nBallX = nBall[0], remote->nBallY = nBall[1], remote->nBallZ = nBall[2];
    remote->nBallRotX = nBall[3], remote->nBallSpinY = nBall[4];
}

// Registers 7 single fields, 6 for the ball and 22 x 7 for the players, which makes the 167 of the
// template argument. The id goes first because Unpack reads it alone from position 0.
_MPM3Message_P_Playing_X::_MPM3Message_P_Playing_X() {
    Register(m_Id), Register(m_Time), Register(m_BallHolder), Register(m_Sound);
    Register(m_Clock), Register(m_Event), Register(m_Marked);
    for (int i = 0; i < 3; ++i) Register(m_BallPos[i]), Register(m_BallValue[i]);
    for (PlayerFields& p : m_Players) {
        Register(p.a), Register(p.b), Register(p.c), Register(p.d);
        Register(p.e), Register(p.f), Register(p.g);
    }
}

void _MPM3Message_P_Playing_X::SetValue(const _MPM3Message_P_Playing& r) {
    // Clamped before the narrowing cast: an id of 279 would otherwise wrap to 23 and pass for this
    // message.
    m_Id.m_Value = uint8_t(r.nId > 31 ? 31 : r.nId);
    m_Time.m_Value = r.nTime;
    m_BallHolder.m_Value = HolderToWire(r.nBallHolder);
    m_Sound.m_Value = r.nSound;
    m_Clock.m_Value = r.GetClock();
    m_Event.m_Value = r.nEvent;
    m_Marked.m_Value = MarkedToWire(r.nMarked);
    for (int i = 0; i < 3; ++i) m_BallPos[i].m_Value = r.nBall[i], m_BallValue[i].m_Value = r.nBall[3 + i];
    for (int i = 0; i < MPM3_PLAYING_PLAYERS; ++i) {
        const _MPM3Message_P_Playing::Player& s = r.Players[i];
        PlayerFields& p = m_Players[i];
        // The facing is unsigned in the record but signed in the codec: 40000 becomes -25536 here,
        // and the cast in GetValue restores 40000.
        p.a.m_Value = s.a, p.b.m_Value = s.b, p.c.m_Value = s.c, p.d.m_Value = short(s.d);
        p.e.m_Value = s.e, p.f.m_Value = s.f;
        // The frame keeps its key frames only; a negative or too large one is clamped like any field.
        p.g.m_Value = uint16_t(s.g < 0 ? 0 : (s.g >> 9) > 63 ? 63 : s.g >> 9);
    }
}

void _MPM3Message_P_Playing_X::GetValue(_MPM3Message_P_Playing& r) const {
    r.nId = m_Id.m_Value;
    r.nTime = m_Time.m_Value;
    r.nBallHolder = HolderFromWire(m_BallHolder.m_Value);
    r.nSound = m_Sound.m_Value;
    r.SetClock(m_Clock.m_Value);
    r.nEvent = m_Event.m_Value;
    r.nMarked = MarkedFromWire(m_Marked.m_Value);
    for (int i = 0; i < 3; ++i) r.nBall[i] = m_BallPos[i].m_Value, r.nBall[3 + i] = m_BallValue[i].m_Value;
    for (int i = 0; i < MPM3_PLAYING_PLAYERS; ++i) {
        const PlayerFields& p = m_Players[i];
        // The shift leaves the low nine bits zero: frame 5000 is sent as 9 and comes back as 4608.
        r.Players[i] = {int16_t(p.a.m_Value), int16_t(p.b.m_Value), int16_t(p.c.m_Value),     uint16_t(p.d.m_Value),
                        p.e.m_Value,          p.f.m_Value,          int32_t(p.g.m_Value) << 9};
    }
}

void _MPM3Message_P_Playing_X::Pack(const _MPM3Message_P_Playing& record, char* out) {
    _MPM3Message_P_Playing_X codec;
    codec.SetValue(record);
    // The caller's buffer may be uninitialised, so it is cleared before the fields are written.
    std::memset(out, 0, MPM3_PLAYING_BYTES);
    codec.BitPackCodec::Pack(out);
}

bool _MPM3Message_P_Playing_X::Unpack(const void* data, int length, _MPM3Message_P_Playing* record) {
    if (!data || length != MPM3_PLAYING_BYTES) return false;
    const char* bytes = static_cast<const char*>(data);
    _MPM3Message_P_Playing_X codec;
    int pos = 0;
    if (!codec.m_Id.Unpack(bytes, &pos) || codec.m_Id.m_Value != MPM3_MSG_PLAYING) return false;
    // The six-bit marked field can hold numbers that belong to no player, such as 23, so it needs
    // a check beyond its own range.
    if (!codec.BitPackCodec::Unpack(bytes) || !MarkedValid(codec.m_Marked.m_Value)) return false;
    codec.GetValue(*record);
    return true;
}
