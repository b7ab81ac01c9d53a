// The per-frame cost of the sprite fonts: measuring, drawing and paging menu-sized texts with
// accented letters, into a graphics object that only counts the regions (the CPU side of a frame).
#include <benchmark/benchmark.h>
#include "SpriteWriter.h"
#include "system/ASprite.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/Image.h"

namespace {

class CountingGraphics : public CGraphics {
public:
    long regions = 0;
    void DrawRegion(CImage*, int, int, int, int, int, int, int, unsigned int) override { ++regions; }
    unsigned int ToNativeColor(unsigned int c) override { return c; }
    unsigned int ToRGB24Color(unsigned int c) override { return c; }
    void SetPixel(int, int, unsigned int) override {}
    void DrawRegion_NoClip_NoTranslat(CImage*, int, int, int, int, int, int, int, unsigned int) override {}
    void FillRect(int, int, int, int) override {}
    void DrawArc(int, int, int, int) override {}
    void DrawLine_NoClip_NoTranslat(int, int, int, int) override {}
    void DrawCircle(int, int, int) override {}
    void FillCircle(int, int, int) override {}
    void FillHLineT(int, int, int, int, CImage*, int, int, int, unsigned int) override {}
};

struct Scene {
    CImage image;
    ASprite sprite;
    CFont font;
    CountingGraphics g;
    Scene() {
        BSprite s;
        for (int i = 0; i < 170; ++i) {
            BSprite::Module m;
            m.x = static_cast<int16_t>(i * 8 % 256);
            m.w = static_cast<uint16_t>(6 + i % 3);
            m.h = 14;
            s.modules.push_back(m);
            BSprite::FModule fm;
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
const char* const kParagraph =
    "Die Mannschaft gewinnt das Spiel mit zwei Toren Vorsprung und steigt in die h\xC3\xB6here Liga auf. "
    "Der Torh\xC3\xBCter h\xC3\xA4lt einen Elfmeter in der letzten Minute.|Weiter mit der n\xC3\xA4" "chsten Saison?";

void BM_DrawCentredLine(benchmark::State& state) {
    Scene s;
    for (auto _ : state) s.font.DrawString(&s.g, kLine, 240, 160, ANCHOR_HCENTER | ANCHOR_VCENTER);
    benchmark::DoNotOptimize(s.g.regions);
}
BENCHMARK(BM_DrawCentredLine);

void BM_PageParagraph(benchmark::State& state) {
    Scene s;
    for (auto _ : state) {
        s.font.InitPage(kParagraph, 200);
        s.font.DrawPage(&s.g, kParagraph, 240, 100, ANCHOR_HCENTER, 2);
    }
    benchmark::DoNotOptimize(s.g.regions);
}
BENCHMARK(BM_PageParagraph);

void BM_DrawNumber(benchmark::State& state) {
    Scene s;
    int n = 0;
    for (auto _ : state) s.font.DrawNumber(&s.g, n++, 400, 20, ANCHOR_RIGHT);
    benchmark::DoNotOptimize(s.g.regions);
}
BENCHMARK(BM_DrawNumber);

}  // namespace
