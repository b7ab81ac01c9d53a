// The match display's sprites from content/display/sprites.txt ("pause", "Interface_Replay", "arrow",
// "PadButton", "vs") and the captions of content/display/captions.txt ("feizi_" + language code, all
// drawing from the one image "feizi_EN"). Each sprite's modules are packed in rows on a sheet a pixel
// apart, tallest first, and written as a 4-4-4-4 texture, top row first like the fonts' sheets.
#include <algorithm>
#include <cstdio>
#include <map>
#include <numeric>
#include <string>
#include <vector>
#include "ContentBuilder.h"
#include "GtxWriter.h"
#include "HudPainters.h"
#include "MenuPainters.h"
#include "SpriteRecipe.h"
#include "SpriteWriter.h"

namespace kvcontent {

namespace {

// A module drawn in a frame: its index in SheetSprite::modules and the offset in pixels of its top
// left corner from the frame's origin.
struct Placed {
    int module, dx, dy;
};

// A sprite being built: its pictures (one per module) and frames of placed modules.
struct SheetSprite {
    std::string name;
    int sheetWidth = 256;
    std::vector<Picture> modules;
    // Keyed by frame number, so a recipe may list frames in any order and leave gaps. Records
    // relies on the sorted keys to find the highest one.
    std::map<int, std::vector<Placed>> frames;
    std::map<int, std::pair<int, std::vector<int>>> anims;  // ticks, frames
};

// The smallest power of two not below v: 61 gives 64, 64 stays 64, and 0 gives 1.
int NextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

// Packs the modules into rows; returns the sheet and fills the sprite's module records.
std::vector<uint16_t> PackSheet(const std::vector<Picture>& pics, int width, BSprite& sp, int& height) {
    // Indices are sorted instead of the pictures, because frames name their modules by picture
    // number and that numbering must survive the packing.
    std::vector<size_t> order(pics.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so pictures of equal height keep their recipe order and the same recipe gives the
    // same sheet.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return pics[a].H() > pics[b].H(); });
    sp.modules.assign(pics.size(), BSprite::Module());
    int x = 0, y = 0, rowH = 0;
    for (size_t i : order) {
        const Picture& p = pics[i];
        // On a sheet 256 wide, pictures of 100x40, 100x30 and 60x20 go to (0,0), (101,0) and, as
        // 202 + 60 passes 256, to (0,41). The height then becomes 64, from 41 + 20 = 61. With x at
        // 0 no new row is opened, since the current one is still empty.
        if (x > 0 && x + p.W() > width) {
            x = 0;
            y += rowH + 1;
            rowH = 0;
        }
        sp.modules[i] = {static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<uint16_t>(p.W()),
                         static_cast<uint16_t>(p.H())};
        x += p.W() + 1;
        rowH = std::max(rowH, p.H());
    }
    height = NextPow2(y + rowH);
    std::vector<uint16_t> px(static_cast<size_t>(width) * height, 0);
    for (size_t i = 0; i < pics.size(); ++i) {
        const BSprite::Module& m = sp.modules[i];
        for (int j = 0; j < pics[i].H(); ++j)
            for (int k = 0; k < pics[i].W(); ++k) {
                const uint32_t c = pics[i].At(k, j);
                // Keeps the top four bits of each channel and moves alpha from the highest place
                // to the lowest: 0x80FF4020 becomes 0xF428.
                px[static_cast<size_t>(m.y + j) * width + m.x + k] =
                    static_cast<uint16_t>((c >> 20 & 0xF) << 12 | (c >> 12 & 0xF) << 8 | (c >> 4 & 0xF) << 4 | c >> 28);
            }
    }
    return px;
}

// The records of a built sprite, frames 0 to the highest listed or animated (those not listed empty).
BSprite Records(const SheetSprite& s) {
    BSprite sp;
    // With no frames listed and no animations, last stays -1 and the loop below adds no frame.
    int last = s.frames.empty() ? -1 : s.frames.rbegin()->first;
    // An animation may show a frame that has no line of its own. Counting it here gives it an
    // empty record, so the animation's number still points at a frame.
    for (const auto& a : s.anims)
        for (int f : a.second.second) last = std::max(last, f);
    for (int f = 0; f <= last; ++f) {
        BSprite::Frame fr;
        // Taken before this frame's modules are added, so it is the index of the first of them.
        fr.first = static_cast<int16_t>(sp.fmodules.size());
        auto it = s.frames.find(f);
        if (it != s.frames.end()) {
            // The box starts inside out, so the first module sets all four sides. Modules of 10x8
            // at (-5,-4) and 6x6 at (2,0) give x from -5 to 8 and y from -4 to 6, a rectangle of
            // 13x10.
            int x0 = 1 << 20, y0 = 1 << 20, x1 = -(1 << 20), y1 = -(1 << 20);
            for (const Placed& pl : it->second) {
                BSprite::FModule fm;
                fm.number = static_cast<uint16_t>(pl.module);
                fm.x = static_cast<int16_t>(pl.dx);
                fm.y = static_cast<int16_t>(pl.dy);
                sp.fmodules.push_back(fm);
                const Picture& p = s.modules[static_cast<size_t>(pl.module)];
                x0 = std::min(x0, pl.dx), y0 = std::min(y0, pl.dy);
                x1 = std::max(x1, pl.dx + p.W()), y1 = std::max(y1, pl.dy + p.H());
            }
            fr.count = static_cast<uint8_t>(it->second.size());
            fr.rectX = static_cast<int16_t>(x0);
            fr.rectY = static_cast<int16_t>(y0);
            fr.rectW = static_cast<uint8_t>(x1 - x0);
            fr.rectH = static_cast<uint8_t>(y1 - y0);
        }
        sp.frames.push_back(fr);
    }
    for (const auto& a : s.anims) {
        // An animation is found by its position in the list, so skipped numbers are filled with
        // animations of no frames. If the first one given is 2, two empty ones go before it. This
        // works because the map yields the numbers in rising order.
        while (static_cast<int>(sp.anims.size()) < a.first)
            sp.anims.push_back({0, static_cast<int16_t>(sp.aframes.size())});
        BSprite::Anim an;
        an.first = static_cast<int16_t>(sp.aframes.size());
        an.count = static_cast<uint8_t>(a.second.second.size());
        for (int f : a.second.second) {
            BSprite::AFrame af;
            af.frame = static_cast<uint8_t>(f);
            // Each frame of an animation lasts the same number of ticks, the one given on its
            // line.
            af.duration = static_cast<uint8_t>(a.second.first);
            sp.aframes.push_back(af);
        }
        sp.anims.push_back(an);
    }
    return sp;
}

// Records leaves the module list empty and PackSheet fills it, so the sprite can be written only
// after both have run. They agree on module numbers because both use the index in s.modules.
void Emit(Context& ctx, const SheetSprite& s, const std::string& pack) {
    BSprite sp = Records(s);
    int height = 0;
    const std::vector<uint16_t> px = PackSheet(s.modules, s.sheetWidth, sp, height);
    ctx.AddRecord(pack, s.name + ".bsprite", kvtools::WriteBSprite(sp));
    ctx.AddRecord(pack, s.name + ".gtx", kvtools::Gtx16(gtx::FORMAT_RGBA, gtx::TYPE_4444, s.sheetWidth, height, px));
}

// The words of a line up to its comment.
std::vector<std::string> Uncommented(const std::vector<std::string>& words) {
    std::vector<std::string> out;
    for (const std::string& w : words) {
        // Only a word that begins with # starts a comment; a # further inside a word is kept.
        if (w[0] == '#') break;
        out.push_back(w);
    }
    return out;
}

bool ReadKitColours(const Context& ctx, HudStyle& style) {
    RecipeLines kits;
    if (!ReadRecipe(ctx, "kits/kits.txt", kits)) return false;
    for (const auto& l : kits.With("colour")) {
        int v[4];
        if (!Ints(l, 1, 4, v, "kits/kits.txt")) return false;
        if (v[0] < 0 || v[0] > 255) return false;
        // The table grows to the highest index seen, so the lines may come in any order. Index 5
        // as the first line makes six entries, five of them default until a line sets them. A
        // repeated index replaces the earlier colour.
        if (style.kitColours.size() <= static_cast<size_t>(v[0])) style.kitColours.resize(v[0] + 1);
        style.kitColours[v[0]] = {v[1], v[2], v[3]};
    }
    return true;
}

}  // namespace

// Reads the whole recipe into SheetSprites before it emits the first one, so a bad line leaves no
// records behind. A "sprite" line opens a sprite and the lines after it add to that one, up to the
// next "sprite". The caller's paintOne turns a painter's name into pixels, which lets recipes with
// different painters share this reader.
bool BuildSpriteRecipe(Context& ctx, const std::string& file, const SpritePainter& paintOne, const std::string& pack) {
    auto Fail = [&file](int line, const char* why) {
        std::fprintf(stderr, "kvcontent: %s line %d: %s\n", file.c_str(), line, why);
        return false;
    };
    const char* what = file.c_str();
    RecipeLines recipe;
    if (!ReadRecipe(ctx, file, recipe)) return false;
    std::vector<SheetSprite> sprites;
    for (size_t i = 0; i < recipe.lines.size(); ++i) {
        const std::vector<std::string> w = Uncommented(recipe.lines[i]);
        const int line = recipe.numbers[i];
        if (w.empty()) continue;
        // Handled before the number check below, as this is the one keyword followed by a name.
        if (w[0] == "sprite") {
            int width;
            if (w.size() != 3 || !Ints(w, 2, 1, &width, what)) return Fail(line, "sprite NAME WIDTH");
            sprites.push_back({});
            sprites.back().name = w[1];
            sprites.back().sheetWidth = width;
            continue;
        }
        if (sprites.empty()) return Fail(line, "a line before the first sprite");
        SheetSprite& s = sprites.back();
        int n;
        if (w.size() < 2 || !Ints(w, 1, 1, &n, what) || n < 0 || n > 255)
            return Fail(line, "a number from 0 to 255 after the keyword");
        // Paints the picture described by the three words from position at (painter, width,
        // height) and appends it as a new module. The module's index is handed back only on
        // success. The picture starts as all zero, so what the painter leaves alone stays
        // transparent.
        auto paint = [&](size_t at, int& module) {
            int size[2];
            if (w.size() < at + 3 || !Ints(w, at + 1, 2, size, what)) return Fail(line, "PAINTER W H");
            Picture p(size[0], size[1], 0);
            if (!paintOne(w[at], p)) return Fail(line, "the painter failed");
            module = static_cast<int>(s.modules.size());
            s.modules.push_back(p);
            return true;
        };
        if (w[0] == "module") {
            int module;
            // The number is a check and does not choose a place. Pictures painted by frames and
            // parts take numbers too: after modules 0 and 1 and one painted frame, the next module
            // line must say 3.
            if (n != static_cast<int>(s.modules.size())) return Fail(line, "modules are numbered in order");
            if (!paint(2, module)) return false;
        } else if (w[0] == "frame") {
            if (s.frames.count(n)) return Fail(line, "the frame is given twice");
            if (w.size() >= 4 && w[2] == "same") {
                int g;
                if (!Ints(w, 3, 1, &g, what) || !s.frames.count(g)) return Fail(line, "no such frame");
                // Copies the placements and not the pictures, so both frames draw the same modules
                // from the sheet. Parts added to one of them later do not show in the other.
                s.frames[n] = s.frames[g];
            } else {
                int module, d[2] = {0, 0};
                if (w.size() != 5 && w.size() != 7) return Fail(line, "frame F PAINTER W H [DX DY]");
                // With five words the offset stays 0,0, which puts the picture at the frame's
                // origin.
                if (w.size() == 7 && !Ints(w, 5, 2, d, what)) return false;
                if (!paint(2, module)) return false;
                s.frames[n] = {{module, d[0], d[1]}};
            }
        } else if (w[0] == "part") {
            int module, d[2];
            // Without this check the lookup below would quietly create the frame, and a mistyped
            // number would pass.
            if (!s.frames.count(n)) return Fail(line, "a part of a frame not given yet");
            if (w.size() != 7 || !Ints(w, 5, 2, d, what)) return Fail(line, "part F PAINTER W H DX DY");
            if (!paint(2, module)) return false;
            s.frames[n].push_back({module, d[0], d[1]});
        } else if (w[0] == "anim") {
            int ticks;
            if (w.size() < 4 || !Ints(w, 2, 1, &ticks, what)) return Fail(line, "anim A TICKS F ...");
            std::vector<int> frames(w.size() - 3);
            // "anim 0 5 1 2 3" has six words, so three frames are read: 1, 2 and 3, at 5 ticks
            // each. A second line for the same animation replaces the first.
            if (!Ints(w, 3, frames.size(), frames.data(), what)) return false;
            s.anims[n] = {ticks, frames};
        } else {
            return Fail(line, "unknown keyword");
        }
    }
    for (const SheetSprite& s : sprites) Emit(ctx, s, pack);
    return true;
}

namespace {

// The languages that get a sprite; each must have its full set of captions.
const char* const kCaptionLanguages[] = {"EN", "FR", "DE", "IT", "SP"};

bool BuildCaptions(Context& ctx) {
    RecipeLines recipe;
    if (!ReadRecipe(ctx, "display/captions.txt", recipe)) return false;
    SheetSprite image;  // every language's captions on one sheet
    image.name = "feizi_EN";
    image.sheetWidth = 1024;
    std::map<std::string, int> moduleOf;  // words -> module: languages share what they word alike
    std::map<std::string, std::map<int, int>> frames;
    for (const auto& l : recipe.With("caption")) {
        int f;
        if (l.size() < 4 || !Ints(l, 2, 1, &f, "display/captions.txt") || f < 0 || f > 31) {
            std::fprintf(stderr, "kvcontent: display/captions.txt: caption LANG FRAME WORDS\n");
            return false;
        }
        // The words are joined again with single spaces, and the result is both the text to paint
        // and the key under which it is shared.
        std::string words = l[3];
        for (size_t k = 4; k < l.size(); ++k) words += " " + l[k];
        if (!moduleOf.count(words)) {
            moduleOf[words] = static_cast<int>(image.modules.size());
            image.modules.push_back(PaintCaption(words));
        }
        frames[l[1]][f] = moduleOf[words];
    }
    // Serves only to collect the places on the shared sheet; the sprites written below copy their
    // modules from it.
    BSprite sheetRecords;
    int height = 0;
    const std::vector<uint16_t> px = PackSheet(image.modules, image.sheetWidth, sheetRecords, height);
    ctx.AddRecord("res.pak", "feizi_EN.gtx",
                  kvtools::Gtx16(gtx::FORMAT_RGBA, gtx::TYPE_4444, image.sheetWidth, height, px));
    for (const char* lang : kCaptionLanguages) {
        // The keys are distinct and not negative, so 14 of them with 13 as the highest must be 0
        // to 13 without a gap. A language with no captions gets an empty map here, and the size
        // test stops before rbegin is used on it.
        if (frames[lang].size() != 14 || frames[lang].rbegin()->first != 13) {
            std::fprintf(stderr, "kvcontent: display/captions.txt: %s needs captions 0 to 13\n", lang);
            return false;
        }
        // Each language's sprite holds only its own modules, at their places on the shared sheet.
        BSprite sp;
        // The map runs in rising order, so caption k becomes module k, frame-module k and frame k
        // of this sprite.
        for (const auto& f : frames[lang]) {
            const BSprite::Module& m = sheetRecords.modules[static_cast<size_t>(f.second)];
            sp.modules.push_back(m);
            BSprite::FModule fm;
            fm.number = static_cast<uint16_t>(sp.modules.size() - 1);
            // Puts the frame's origin at the caption's centre, so that captions of different
            // widths line up on one point. A caption 101 wide starts at -50.
            fm.x = static_cast<int16_t>(-(m.w / 2));
            fm.y = static_cast<int16_t>(-(m.h / 2));
            BSprite::Frame fr;
            fr.first = static_cast<int16_t>(sp.fmodules.size());
            fr.count = 1;
            fr.rectX = fm.x;
            fr.rectY = fm.y;
            fr.rectW = static_cast<uint8_t>(m.w);
            fr.rectH = static_cast<uint8_t>(m.h);
            sp.fmodules.push_back(fm);
            sp.frames.push_back(fr);
        }
        ctx.AddRecord("res.pak", std::string("feizi_") + lang + ".bsprite", kvtools::WriteBSprite(sp));
    }
    return true;
}

bool BuildMatchDisplay(Context& ctx) {
    HudStyle style;
    // The colours are read first because the painter below holds a reference to style. The &&
    // chain ends the step at the first part that fails.
    return ReadKitColours(ctx, style) &&
           BuildSpriteRecipe(ctx, "display/sprites.txt",
                             [&style](const std::string& painter, Picture& p) {
                                 // The pause menu's own frames of the "pause" sprite are the menus'.
                                 static const MenuStyle kNoTexts;
                                 // The menu painters are asked first, so a name they know does not
                                 // reach PaintHud.
                                 return IsMenuPainter(painter) ? PaintMenu(painter, p, kNoTexts)
                                                               : PaintHud(painter, p, style);
                             }) &&
           BuildCaptions(ctx);
}

KV_CONTENT_STEP("match display", BuildMatchDisplay);

}  // namespace

}  // namespace kvcontent
