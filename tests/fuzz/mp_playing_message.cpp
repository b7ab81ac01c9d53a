// The multiplayer in-play message as a client receives it, on arbitrary bytes: a message is either
// refused or read into a record whose every field lies in its range, and that record packs back to
// bytes that read the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include "Wireless/MPM3Message_P_Playing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    _MPM3Message_P_Playing r;
    if (!_MPM3Message_P_Playing_X::Unpack(data, int(size > 100000 ? 100000 : size), &r)) return 0;
    if (r.nId != MPM3_MSG_PLAYING || r.GetClock() > 1440000u) std::abort();
    if (r.nBallHolder != MPM3_NO_PLAYER && r.nBallHolder > 21) std::abort();
    char again[MPM3_PLAYING_BYTES];
    _MPM3Message_P_Playing_X::Pack(r, again);
    _MPM3Message_P_Playing back;
    if (!_MPM3Message_P_Playing_X::Unpack(again, MPM3_PLAYING_BYTES, &back)) std::abort();
    if (back.nTime != r.nTime || back.nMarked != r.nMarked || back.GetClock() != r.GetClock()) std::abort();
    if (std::memcmp(back.Players, r.Players, sizeof r.Players) != 0) std::abort();
    return 0;
}
