// Composing a 256 x 256 16-bit kit texture in software: whole-image blits per source kind and mode,
// a quarter-turned blit and a translucent fill.
#include <benchmark/benchmark.h>
#include <vector>
#include "GtxWriter.h"
#include "system/GraphicsT.h"
#include "system/IndexedImage.h"
#include "system/MemoryStream.h"
#include "system/MutableImage.h"

namespace {

constexpr int kSize = 256;

// Each pixel vector is declared before the image that takes its data pointer, because members are
// initialised in that order. The third argument is the row length in bytes: 512 at 16 bits, 1024
// at 32. A Scene must not be copied, as it owns the indexed image and its graphics object is given
// the address of its own target.
struct Scene {
    std::vector<uint16_t> buffer = std::vector<uint16_t>(kSize * kSize, 0x4208);
    CMutableImage target{kSize, kSize, kSize * 2, 16, buffer.data()};
    std::vector<uint16_t> px16 = std::vector<uint16_t>(kSize * kSize, 0x07E0);
    CMutableImage src16{kSize, kSize, kSize * 2, 16, px16.data()};
    std::vector<uint32_t> px32 = std::vector<uint32_t>(kSize * kSize, 0x80FF8040u);
    CMutableImage src32{kSize, kSize, kSize * 4, 32, px32.data()};
    std::vector<uint8_t> file;
    CIndexedImage* indexed = nullptr;
    CGraphicsT<unsigned short, 16> g;

    Scene() {
        std::vector<uint16_t> palette(256);
        // Gives 256 different colours from 0 to 65535, with entry 0 equal to the colour key that
        // Blit sets.
        for (int i = 0; i < 256; ++i) palette[i] = static_cast<uint16_t>(i * 257);
        std::vector<uint8_t> idx(kSize * kSize);
        // As 7 is odd, each row of 256 pixels uses every index once, with index 0 in the first
        // column.
        for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<uint8_t>(i * 7);
        file = kvtools::IndexedImageFile(kSize, kSize, {palette}, idx);
        CMemoryStream s(file.data(), static_cast<int>(file.size()));
        indexed = new CIndexedImage(s);
        g.SetImage(&target);
    }
    ~Scene() { delete indexed; }
};

// Builds a new scene outside the timed loop, then draws the chosen source over the whole target.
// The target is not reset between iterations.
void Blit(benchmark::State& state, int which, unsigned int colour, bool keyed, int transform) {
    Scene scene;
    CImage* images[] = {scene.indexed, &scene.src16, &scene.src32};
    CImage* image = images[which];
    image->m_nFlags = keyed ? CImage::FLAG_KEYED : 0;
    image->m_nColorKey = 0;
    scene.g.m_nColor = colour;
    for (auto _ : state) {
        scene.g.DrawRegion(image, 0, 0, kSize, kSize, transform, 0, 0, 0);
        // Makes the compiler treat the pixels as read, so the writes cannot be dropped.
        benchmark::ClobberMemory();
    }
    // An item is a pixel, 65536 for each iteration.
    state.SetItemsProcessed(state.iterations() * kSize * kSize);
}

void Indexed(benchmark::State& s) { Blit(s, 0, 0xFFFFFFFF, false, 0); }
void IndexedKeyed(benchmark::State& s) { Blit(s, 0, 0xFFFFFFFF, true, 0); }
// Differs from Indexed only in the top byte of the colour.
void IndexedOpacity(benchmark::State& s) { Blit(s, 0, 0x80FFFFFF, false, 0); }
// The image is square, so the turned blit covers as many pixels as the straight one.
void IndexedQuarterTurn(benchmark::State& s) { Blit(s, 0, 0xFFFFFFFF, false, 5); }
void Copy16(benchmark::State& s) { Blit(s, 1, 0xFFFFFFFF, false, 0); }
void Keyed16(benchmark::State& s) { Blit(s, 1, 0xFFFFFFFF, true, 0); }
void Alpha32(benchmark::State& s) { Blit(s, 2, 0xFFFFFFFF, false, 0); }

void TranslucentFill(benchmark::State& state) {
    Scene scene;
    scene.g.m_nColor = 0x80FF0000;
    for (auto _ : state) {
        scene.g.FillRect(0, 0, kSize, kSize);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSize * kSize);
}

}  // namespace

BENCHMARK(Indexed);
BENCHMARK(IndexedKeyed);
BENCHMARK(IndexedOpacity);
BENCHMARK(IndexedQuarterTurn);
BENCHMARK(Copy16);
BENCHMARK(Keyed16);
BENCHMARK(Alpha32);
BENCHMARK(TranslucentFill);
