// Pictures of the front-end states, all drawn here from simple shapes: the maker's logo
// ("quillmar.gtx", stored turned a quarter because the logo state draws it transposed), the still logo
// ("QMLogo.gtx"), the splash ("splash_noe.gtx", a floodlit pitch) and the stick's direction map
// ("DirMap.gtx"). 16-bit 5-6-5 textures; deterministic integer drawing.
#include <cstdint>
#include <vector>
#include "ContentBuilder.h"
#include "DirMapWriter.h"
#include "GtxWriter.h"

namespace {

uint16_t Rgb565(int r, int g, int b) { return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)); }

// A landscape picture, top row first.
struct Picture {
    int w, h;
    std::vector<uint16_t> px;
    Picture(int width, int height, uint16_t fill)
        : w(width), h(height), px(static_cast<size_t>(width) * height, fill) {}
    void Put(int x, int y, uint16_t c) {
        if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<size_t>(y) * w + x] = c;
    }
    void Rect(int x, int y, int rw, int rh, uint16_t c) {
        for (int j = y; j < y + rh; ++j)
            for (int i = x; i < x + rw; ++i) Put(i, j, c);
    }
    // A ring between radii r0 and r1 (r0 = 0: a disc).
    void Ring(int cx, int cy, int r0, int r1, uint16_t c) {
        for (int j = cy - r1; j <= cy + r1; ++j)
            for (int i = cx - r1; i <= cx + r1; ++i) {
                int d = (i - cx) * (i - cx) + (j - cy) * (j - cy);
                if (d <= r1 * r1 && d >= r0 * r0) Put(i, j, c);
            }
    }
    // A thick segment from (x0, y0) to (x1, y1).
    void Bar(int x0, int y0, int x1, int y1, int t, uint16_t c) {
        int steps = (x1 > x0 ? x1 - x0 : x0 - x1) + (y1 > y0 ? y1 - y0 : y0 - y1);
        for (int s = 0; s <= steps; ++s)
            Ring(x0 + (x1 - x0) * s / (steps ? steps : 1), y0 + (y1 - y0) * s / (steps ? steps : 1), 0, t, c);
    }
    // The same picture turned so that drawing it with the transpose transform shows it upright.
    std::vector<uint16_t> Transposed() const {
        std::vector<uint16_t> out(px.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) out[static_cast<size_t>(x) * h + y] = px[static_cast<size_t>(y) * w + x];
        return out;
    }
};

// The maker's mark: a quill crossing a ball inside a ring, on white, with a bar beneath.
Picture MakersMark() {
    const uint16_t white = Rgb565(255, 255, 255), ink = Rgb565(20, 40, 110), accent = Rgb565(220, 120, 20);
    Picture p(480, 320, white);
    p.Ring(240, 140, 78, 90, ink);
    p.Ring(240, 140, 0, 52, ink);
    p.Ring(240, 140, 0, 44, white);
    for (int k = 0; k < 5; ++k) p.Ring(240 + (k - 2) * 16, 140 + ((k & 1) ? 10 : -10), 0, 7, ink);
    p.Bar(190, 210, 300, 70, 5, accent);
    p.Bar(300, 70, 312, 58, 3, accent);
    p.Rect(150, 250, 180, 10, ink);
    p.Rect(190, 268, 100, 6, accent);
    return p;
}

// A floodlit pitch seen from the stand: mown stripes, the lines, two goals and a title band.
Picture Splash() {
    Picture p(480, 320, Rgb565(10, 20, 50));
    const uint16_t light = Rgb565(40, 150, 60), dark = Rgb565(30, 125, 50), line = Rgb565(235, 245, 235);
    for (int y = 70; y < 300; ++y)
        for (int x = 0; x < 480; ++x) p.Put(x, y, ((x / 40) & 1) ? dark : light);
    p.Rect(20, 80, 440, 3, line);
    p.Rect(20, 287, 440, 3, line);
    p.Rect(20, 80, 3, 210, line);
    p.Rect(457, 80, 3, 210, line);
    p.Rect(239, 80, 3, 210, line);
    p.Ring(240, 185, 40, 43, line);
    p.Ring(240, 185, 0, 3, line);
    p.Rect(20, 140, 50, 3, line);
    p.Rect(20, 227, 50, 3, line);
    p.Rect(70, 140, 3, 90, line);
    p.Rect(410, 140, 50, 3, line);
    p.Rect(410, 227, 50, 3, line);
    p.Rect(410, 140, 3, 90, line);
    for (int k = 0; k < 4; ++k) p.Ring(60 + k * 120, 20, 0, 9, Rgb565(255, 250, 210));  // floodlights
    p.Rect(0, 40, 480, 26, Rgb565(200, 30, 40));
    p.Rect(0, 64, 480, 2, Rgb565(255, 255, 255));
    p.Ring(300, 200, 0, 7, Rgb565(255, 255, 255));  // the ball
    return p;
}

bool BuildStateContent(kvcontent::Context& ctx) {
    Picture mark = MakersMark();
    ctx.AddRecord("res.pak", "quillmar.gtx", kvtools::Gtx16(0x1907, 0x8363, 320, 480, mark.Transposed()));
    ctx.AddRecord("res.pak", "QMLogo.gtx", kvtools::Gtx16(0x1907, 0x8363, 480, 320, mark.px));
    Picture splash = Splash();
    ctx.AddRecord("res.pak", "splash_noe.gtx", kvtools::Gtx16(0x1907, 0x8363, 480, 320, splash.px));
    ctx.AddRecord("res.pak", "DirMap.gtx", kvtools::DirectionMapFile());
    return true;
}

}  // namespace

KV_CONTENT_STEP("states", BuildStateContent);
