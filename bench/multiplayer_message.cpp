// What the in-play message costs each frame: the host packs the match into its 214 bytes, the client
// unpacks them; and the bytes a second the link carries for it at the match's 30 updates a second.
#include <benchmark/benchmark.h>
#include "Wireless/MPM3Message_P_Playing.h"

namespace {

_MPM3Message_P_Playing Busy() {
    _MPM3Message_P_Playing r;
    r.nTime = 123456, r.nSound = 77, r.nBallHolder = 14, r.nEvent = 0x4321, r.nMarked = 3 | 256;
    r.SetClock(2700000 / 3);
    for (int i = 0; i < 6; ++i) r.nBall[i] = int16_t(100 * i - 250);
    for (int i = 0; i < MPM3_PLAYING_PLAYERS; ++i)
        r.Players[i] = {
            int16_t(i * 600 - 6000), int16_t(i),  int16_t(3000 - i * 250), uint16_t(i * 2900), uint16_t(i & 1),
            uint16_t(40 + i),        (i * 3) << 9};
    return r;
}

void BM_HostPacks(benchmark::State& state) {
    const _MPM3Message_P_Playing r = Busy();
    char out[MPM3_PLAYING_BYTES];
    for (auto _ : state) {
        _MPM3Message_P_Playing_X::Pack(r, out);
        benchmark::DoNotOptimize(out);
    }
    // 30 updates a second, one datagram each: the kind byte of the link and the message.
    state.counters["link_bytes_per_s"] = 30.0 * (1 + MPM3_PLAYING_BYTES);
}
BENCHMARK(BM_HostPacks);

void BM_ClientUnpacks(benchmark::State& state) {
    char bytes[MPM3_PLAYING_BYTES];
    _MPM3Message_P_Playing_X::Pack(Busy(), bytes);
    _MPM3Message_P_Playing r;
    for (auto _ : state) {
        const bool ok = _MPM3Message_P_Playing_X::Unpack(bytes, MPM3_PLAYING_BYTES, &r);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ClientUnpacks);

}  // namespace
