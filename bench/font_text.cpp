// The per-frame cost of the sprite fonts: measuring, drawing and paging menu-sized texts with
// accented letters, into a graphics object that only records the regions (the CPU side of a frame).
#include <benchmark/benchmark.h>
#include "../tests/sprites/RecordingGraphics.h"
#include "SpriteWriter.h"
#include "system/ASprite.h"
#include "system/Font.h"

namespace {

// The sprite is given the address of image and the font that of sprite, so a Scene has to stay
// where it was made and must not be copied.
struct Scene {
    CImage image;
    ASprite sprite;
    CFont font;
    kvtest::RecordingGraphics g;
    Scene() {
        BSprite s;
        for (int i = 0; i < 170; ++i) {
            BSprite::Module m;
            // Modules sit in cells 8 wide that start over at 256: i = 40 gives x = 64 and a width
            // of 7. Widths run from 6 to 8, so no module reaches into the next cell.
            m.x = static_cast<int16_t>(i * 8 % 256);
            m.w = static_cast<uint16_t>(6 + i % 3);
            m.h = 14;
            s.modules.push_back(m);
            BSprite::FModule fm;
            // Frame, frame module and module share the index i, so each frame shows exactly one
            // module.
            fm.number = static_cast<uint16_t>(i);
            s.fmodules.push_back(fm);
            BSprite::Frame f;
            f.count = 1;
            f.first = static_cast<int16_t>(i);
            f.rectW = static_cast<uint8_t>(m.w);
            f.rectH = 14;
            s.frames.push_back(f);
        }
        std::vector<uint8_t> bytes = kvtools::WriteBSprite(s);
        sprite.LoadSpriteData(bytes.data(), static_cast<unsigned>(bytes.size()), "bench");
        sprite.SetImage(&image);
        font.SetSprite(&sprite);
    }
};

const char* const kLine = "Meilleur gardien de la saison \xC3\xA0 l'\xC3\xA9quipe r\xC3\xA9serve";
// The literal is split after \xA4 because the c that follows is a hex digit and would be read as
// part of the escape.
const char* const kParagraph =
    "Die Mannschaft gewinnt das Spiel mit zwei Toren Vorsprung und steigt in die h\xC3\xB6here Liga auf. "
    "Der Torh\xC3\xBCter h\xC3\xA4lt einen Elfmeter in der letzten Minute.|Weiter mit der n\xC3\xA4"
    "chsten Saison?";

void BM_DrawCentredLine(benchmark::State& state) {
    Scene s;
    for (auto _ : state) {
        // Without the clear the record would grow with every iteration and its memory would be
        // timed too.
        s.g.regions.clear();
        s.font.DrawString(&s.g, kLine, 240, 160, ANCHOR_HCENTER | ANCHOR_VCENTER);
    }
    benchmark::DoNotOptimize(s.g.regions.data());
}
BENCHMARK(BM_DrawCentredLine);

void BM_PageParagraph(benchmark::State& state) {
    Scene s;
    for (auto _ : state) {
        s.g.regions.clear();
        // Paging is part of the timed work: InitPage runs first, on the same text that DrawPage
        // then draws.
        s.font.InitPage(kParagraph, 200);
        s.font.DrawPage(&s.g, kParagraph, 240, 100, ANCHOR_HCENTER, 2);
    }
    benchmark::DoNotOptimize(s.g.regions.data());
}
BENCHMARK(BM_PageParagraph);

void BM_DrawNumber(benchmark::State& state) {
    Scene s;
    int n = 0;
    for (auto _ : state) {
        s.g.regions.clear();
        // The number grows by one an iteration, so the digits drawn grow from one to two at 10 and
        // to three at 100; the average time depends a little on the iteration count.
        s.font.DrawNumber(&s.g, n++, 400, 20, ANCHOR_RIGHT);
    }
    benchmark::DoNotOptimize(s.g.regions.data());
}
BENCHMARK(BM_DrawNumber);

}  // namespace
