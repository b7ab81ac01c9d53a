// The in-play message: the whole visible match the multiplayer host sends on every update of open
// play, as a plain record and as the 167-field bit-packed codec that carries it in 214 bytes.
#pragma once
#include <cstdint>
#include "Wireless/BitPack.h"

struct _ReplayInfo_Remote;

enum { MPM3_MSG_PLAYING = 23, MPM3_PLAYING_BYTES = 214, MPM3_PLAYING_PLAYERS = 22 };

// Values of the ball holder and the marked player for "none".
enum { MPM3_NO_PLAYER = 255 };

struct _MPM3Message_P_Playing {
    struct Player {
        int16_t a, b, c;   // render x, y, z of the remote frame
        uint16_t d, e, f;  // facing, mirror, animation
        int32_t g;         // animation frame, 1/512 key frame
    };
    uint16_t nId = MPM3_MSG_PLAYING;
    uint32_t nTime = 0;                         // ms since the playing phase began on the host
    Player Players[MPM3_PLAYING_PLAYERS] = {};  // team 0 players 0..10, then team 1
    int16_t nBall[6] = {};                      // ball values 1..6 of the remote frame
    uint32_t nSound = 0;                        // the sound the host is playing
    uint16_t nBallHolder = MPM3_NO_PLAYER;      // team x 11 + player index
    uint16_t nClockHigh = 0, nClockLow = 0;     // the match clock, ms, at most 1,440,000
    uint16_t nEvent = 0;
    uint16_t nMarked = MPM3_NO_PLAYER;  // low 8 bits team x 11 + index, bit 8 offside

    uint32_t GetClock() const { return uint32_t(nClockHigh) << 16 | nClockLow; }
    void SetClock(uint32_t ms) { nClockHigh = uint16_t(ms >> 16), nClockLow = uint16_t(ms); }
    // The remote frame the animation manager produces and applies; the sixth ball value has no
    // place in it and travels as zero.
    void SetRemote(const _ReplayInfo_Remote& remote);
    void GetRemote(_ReplayInfo_Remote* remote) const;
};

class _MPM3Message_P_Playing_X : public BitPack::BitPackCodec<167> {
public:
    _MPM3Message_P_Playing_X();
    void SetValue(const _MPM3Message_P_Playing& record);
    void GetValue(_MPM3Message_P_Playing& record) const;

    // Packs the record into out[MPM3_PLAYING_BYTES].
    static void Pack(const _MPM3Message_P_Playing& record, char* out);
    // Reads a received message: false (record untouched) unless it is exactly MPM3_PLAYING_BYTES
    // long, starts with id 23 and every field lies in its range.
    static bool Unpack(const void* data, int length, _MPM3Message_P_Playing* record);

private:
    struct PlayerFields {
        BitPack::PkInt<int, -16000, 16000> a;
        BitPack::PkInt<int, 0, 255> b;
        BitPack::PkInt<int, -8180, 8180> c;
        BitPack::PkInt<short, -32768, 32767> d;
        BitPack::PkUintRange<unsigned short, 0u, 1u> e;
        BitPack::PkUintRange<unsigned short, 0u, 255u> f;
        BitPack::PkUintRange<unsigned short, 0u, 63u> g;  // the frame >> 9
    };
    BitPack::PkUintRange<unsigned char, 0u, 31u> m_Id;
    BitPack::PkUint<unsigned int, 32> m_Time;
    BitPack::PkUintRange<unsigned short, 0u, 22u> m_BallHolder;
    BitPack::PkUint<unsigned int, 32> m_Sound;
    BitPack::PkUintRange<unsigned int, 0u, 1440000u> m_Clock;
    BitPack::PkUint<unsigned short, 16> m_Event;
    BitPack::PkUint<unsigned short, 6> m_Marked;
    BitPack::PkInt<short, -16384, 16383> m_BallPos[3];
    BitPack::PkInt<short, -32768, 32767> m_BallValue[3];
    PlayerFields m_Players[MPM3_PLAYING_PLAYERS];
};
