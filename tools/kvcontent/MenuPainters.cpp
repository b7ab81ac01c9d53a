// The menus' pictures, drawn from shapes in one scheme: a night stadium behind everything, cream panels
// with dark green words, dark buttons with orange words, orange and gold for what is lit.
#include "MenuPainters.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <utility>
#include "HudPainters.h"
#include "LineUpPainters.h"
#include "MenuShapes.h"

namespace kvcontent {

namespace {

using namespace menu;

using Painter = std::function<bool(Picture&, const std::vector<std::string>&, const MenuStyle&)>;

// Maps a painter's name to a lambda that gets the words after the name, so "sheet:heading:30"
// reaches the "sheet" entry with a = {"heading", "30"}. The table is built once, on the first
// call, and shared afterwards. An entry that returns false has met words it does not know, and
// PaintMenu turns that into an error.
const std::map<std::string, Painter>& Painters() {
    static const std::map<std::string, Painter> painters = {
        {"screen",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle&) {
             // The || binds before the ?:, so a[0] is read only when there is a word. None or
             // "menus" gives 0.85, "title" 1.0, and any other word, "loading" included, 0.7.
             Stadium(p, a.empty() || a[0] == "menus" ? 0.85 : a[0] == "title" ? 1.0 : 0.7);
             if (!a.empty() && a[0] == "loading") BlendRect(p, 0, 0, p.W(), p.H(), 0x50000810);
             return true;
         }},
        {"band",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle&) {
             if (!a.empty() && a[0] == "bottom") {
                 // One row at a time, the alpha climbs from 40 to just under 160. With a height of
                 // 60, row 0 gets 40, row 30 gets 100 and row 59 gets 158.
                 for (int y = 0; y < p.H(); ++y)
                     BlendRect(p, 0, y, p.W(), y + 1, static_cast<uint32_t>(40 + 120 * y / p.H()) << 24 | 0x000810);
                 return true;
             }
             // A plate slanting off at its right end; "wide" reaches past the page labels of the pages' headers.
             const bool wide = std::find(a.begin(), a.end(), "wide") != a.end();
             const double end = wide ? p.W() - 16.0 : p.W() * 0.62;
             // The bottom right corner sits 16 pixels left of the top one, which makes the slant.
             // The last 4 rows are kept free for the orange strip below.
             FillPolygon(p, {{0, 0}, {end, 0}, {end - 16, p.H() - 4.0}, {0, p.H() - 4.0}}, kCream);
             // The strip starts at the plate's lower corner and moves 3 pixels further left, so
             // the slant carries on. Adding 0.0 makes the int sizes doubles, as a braced list
             // refuses to narrow a non-constant int.
             FillPolygon(p, {{0, p.H() - 4.0}, {end - 16, p.H() - 4.0}, {end - 19, p.H() + 0.0}, {0, p.H() + 0.0}},
                         kOrange);
             return true;
         }},
        {"glow",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle&) {
             const int alpha = a.empty() ? 60 : std::atoi(a[0].c_str());
             Glow(p, p.W() / 2.0, p.H() / 2.0, std::min(p.W(), p.H()) / 2.0, Rgb{230, 240, 255}, alpha);
             return true;
         }},
        {"ball",
         [](Picture& p, const std::vector<std::string>&, const MenuStyle&) {
             Ball(p, p.W() / 2.0, p.H() / 2.0, std::min(p.W(), p.H()) / 2.0 - 2);
             return true;
         }},
        {"emblem",
         [](Picture& p, const std::vector<std::string>&, const MenuStyle&) {
             const double cx = p.W() / 2.0, cy = p.H() * 0.4;
             Glow(p, cx, cy, p.W() * 0.55, Rgb{255, 200, 90}, 120);
             // Twelve rays, 30 degrees apart, run from radius 34 to 56. The ball drawn next has
             // radius 30, so a gap of 4 pixels stays between it and the rays.
             for (int k = 0; k < 12; ++k) {
                 const double a = k * kPi / 6;
                 p.Line(cx + 34 * std::cos(a), cy + 34 * std::sin(a), cx + 56 * std::cos(a), cy + 56 * std::sin(a), 3,
                        0x90F2C230);
             }
             Ball(p, cx, cy, 30);
             // A foot 56 pixels wide at the bottom, narrowing to 24 under the ball. The sizes are
             // fixed, so the picture must be more than about 67 pixels high for cy + 36 to lie
             // above the foot's lower edge: a height of 100 puts the foot from 76 to 96.
             FillPolygon(p, {{cx - 28, p.H() - 4.0}, {cx + 28, p.H() - 4.0}, {cx + 12, cy + 36}, {cx - 12, cy + 36}},
                         0xFFC89A30);
             return true;
         }},
        {"pennant",
         [](Picture& p, const std::vector<std::string>&, const MenuStyle&) {
             const double w = p.W(), h = p.H();
             FillPolygon(p, {{0, 0}, {w, 0}, {w, h - 18}, {w / 2, h}, {0, h - 18}}, 0xE0F2C230);
             // The same outline drawn again, about 2 pixels further in, leaves the gold of the
             // first as a rim.
             FillPolygon(p, {{2, 2}, {w - 2, 2}, {w - 2, h - 19}, {w / 2, h - 3}, {2, h - 19}}, 0xE0102C4C);
             Ball(p, w / 2, w / 2 + 6, w / 2 - 8);
             // The stars hang below the ball by the width, not the height: their centres are at w
             // + 24, w + 50 and w + 76. A shorter picture would lose the lower ones.
             for (int k = 0; k < 3; ++k) {
                 const double cy = w + 24 + 26 * k, r = 6;
                 std::vector<Pt> star;
                 for (int j = 0; j < 10; ++j) {
                     // Ten corners, 36 degrees apart, alternate between radius 6 and 2.7. Starting
                     // at -90 degrees points the first tip up, since y grows downwards.
                     const double a = -kPi / 2 + j * kPi / 5, rr = j % 2 ? r * 0.45 : r;
                     star.push_back({w / 2 + rr * std::cos(a), cy + rr * std::sin(a)});
                 }
                 FillPolygon(p, star, kGold);
             }
             return true;
         }},
        {"progress",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle&) {
             const bool first = !a.empty() && a[0] == "first", last = !a.empty() && a[0] == "last";
             // An end that is not the bar's own runs 8 pixels past the picture, which pushes its
             // rounding over the edge so that neighbouring pieces can meet. Only "first" is
             // rounded on the left and only "last" on the right; any other word gives a middle
             // piece.
             FillRoundRect(p, first ? 0 : -8, 0, last ? p.W() : p.W() + 8, p.H(), p.H() / 2.0, kInk);
             FillRoundRect(p, first ? 2 : -8, 2, last ? p.W() - 2 : p.W() + 8, p.H() - 2, p.H() / 2.0 - 2, kOrange);
             BlendRect(p, 0, 3, p.W(), 5, 0x60FFFFFF);
             return true;
         }},
        {"sheet",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle&) {
             const std::string kind = a.empty() ? "cream" : a[0];
             // "cream" is also the default when no word is given. "heading" takes a number as its
             // second word, 30 if left out; an unknown kind fails before anything is drawn.
             if (kind == "cream") CreamPanel(p, 0);
             else if (kind == "heading") CreamPanel(p, a.size() > 1 ? std::atoi(a[1].c_str()) : 30);
             else if (kind == "dark") {
                 FillRoundRect(p, 0, 0, p.W(), p.H(), 10, 0xB0F2C230);
                 FillRoundRect(p, 2, 2, p.W() - 2, p.H() - 2, 9, 0xC8081828);
             } else return false;
             return true;
         }},
        {"button",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle&) {
             if (a.empty()) return false;
             // The first word goes to DarkButton as it stands; only a second word of exactly
             // "down" selects the pressed look.
             DarkButton(p, a.size() > 1 && a[1] == "down", a[0]);
             return true;
         }},
        {"slant",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle&) {
             // Here, as in "round", "cursor" and "star", a missing or different word gives the
             // ordinary state and is not an error.
             SlantButton(p, !a.empty() && a[0] == "down");
             return true;
         }},
        {"round",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle&) {
             RoundButton(p, !a.empty() && a[0] == "lit");
             return true;
         }},
        {"cursor",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle&) {
             Cursor(p, !a.empty() && a[0] == "locked");
             return true;
         }},
        {"star",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle&) {
             Star(p, !a.empty() && a[0] == "full");
             return true;
         }},
        {"arrow",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle&) {
             // Direction has no default: without this test, a misspelt word would be drawn as a
             // right arrow.
             if (a.empty() || (a[0] != "left" && a[0] != "right")) return false;
             Arrow(p, a[0] == "left" ? -1 : 1);
             return true;
         }},
        // The growth screen's buttons: a round button with a minus or a plus, "sign:minus", "sign:plus".
        {"sign",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle&) {
             if (a.empty() || (a[0] != "minus" && a[0] != "plus")) return false;
             RoundButton(p, false);
             const double w = p.W(), h = p.H();
             // Both signs share this bar; the plus adds an upright over the same 28 to 72 percent
             // span.
             p.Line(w * 0.28, h * 0.5, w * 0.72, h * 0.5, 3.0, kInk);
             if (a[0] == "plus") p.Line(w * 0.5, h * 0.28, w * 0.5, h * 0.72, 3.0, kInk);
             return true;
         }},
        // A tick in a box's corner: "tick".
        {"tick",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle&) {
             const double w = p.W(), h = p.H();
             // "tick:no": a red cross instead.
             if (!a.empty() && a[0] == "no") {
                 p.Line(w * 0.2, h * 0.2, w * 0.8, h * 0.8, 3.2, 0xFFD03020);
                 p.Line(w * 0.8, h * 0.2, w * 0.2, h * 0.8, 3.2, 0xFFD03020);
                 return true;
             }
             p.Line(w * 0.18, h * 0.5, w * 0.42, h * 0.78, 3.2, kGreen);
             p.Line(w * 0.42, h * 0.78, w * 0.86, h * 0.18, 3.2, kGreen);
             return true;
         }},
        {"icon",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle&) {
             static const char* const kKnown[] = {"random", "day", "night", "clear", "rain", "snow"};
             // The name is checked against the list here because Icon's call gives no result to
             // test.
             if (a.empty() || std::find(std::begin(kKnown), std::end(kKnown), a[0]) == std::end(kKnown)) return false;
             Icon(p, a[0]);
             return true;
         }},
        // The words of text NUMBER in language L (0 to 5), bold, fitted to the picture: "words:NUMBER:L:COLOUR",
        // COLOUR cream (dark edge) or green.
        {"words",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle& style) {
             if (a.size() < 2) return false;
             const int n = std::atoi(a[0].c_str()), language = std::atoi(a[1].c_str());
             // The language is tested first because it indexes style.texts in the last part of the
             // condition. The number must then lie inside that language's own list.
             if (language < 0 || language > 5 || n < 0 || n >= static_cast<int>(style.texts[language].size()))
                 return false;
             const std::string& text = style.texts[language][static_cast<size_t>(n)];
             // An empty text counts as a failure, so a frame without words is reported and not
             // left blank.
             if (text.empty()) return false;
             // Language 5 needs a font with Japanese characters. The same font must go to
             // FitPixels and to Words, or the measured width would not match what is drawn.
             const char* font = language == 5 ? "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf" : kSansBoldFont;
             const int px = FitPixels(font, p.H() * 3 / 4, text, p.W() - 8);
             const bool green = a.size() > 2 && a[2] == "green";
             // Any colour word other than "green", or none, gives cream, and only cream gets the
             // dark edge.
             Words(p, px, text, p.W() / 2.0, p.H() / 2.0, green ? kGreen : kCream, !green, font);
             return true;
         }},
        {"spinner",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle&) {
             const int step = a.empty() ? 0 : std::atoi(a[0].c_str());
             const double c = p.W() / 2.0;
             for (int k = 0; k < 8; ++k) {
                 // Disc 0 is the lit one and the step turns the whole ring by 45 degrees, so only
                 // the light seems to move: step 0 puts it at the right, step 2 at the bottom.
                 // Centre and radius come from the width alone, which suits a square picture.
                 const double t = (k + step) * kPi / 4;
                 const bool lit = k == 0;
                 p.Disc(c + (c - 4) * std::cos(t), c + (c - 4) * std::sin(t), lit ? 3.2 : 2.4, lit ? kOrange : 0xFF90A0B0);
             }
             return true;
         }},
        {"controls",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle&) {
             ControlsMap(p, a.empty() || a[0] == "touch");
             return true;
         }},
        {"select",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle&) {
             const bool lit = !a.empty() && a[0] == "lit";
             FillRoundRect(p, 0, 0, p.W(), p.H(), 6, lit ? kGold : kOrange);
             // This needs a fill that replaces the pixels: blending a colour of alpha 0 would
             // leave the middle solid.
             FillRoundRect(p, 3, 3, p.W() - 3, p.H() - 3, 4, 0);  // clear inside: the flag shows through
             return true;
         }},
        {"clock",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle&) {
             // The face stays at the left, centred 22 pixels in, whatever the width. Its radius is
             // at most 20; a height of 40 gives 18.
             const double cx = 22, cy = p.H() / 2.0, r = std::min(22.0, p.H() / 2.0) - 2;
             p.Disc(cx, cy, r, 0xE0102030);
             Ring(p, cx, cy, r - 1, 2, kGold);
             // Each step is a quarter turn and the last term starts the hand at the top: 0 points
             // up, 1 right, 2 down, 3 left.
             const double t = (a.empty() ? 0 : std::atoi(a[0].c_str())) * kPi / 2 - kPi / 2;
             p.Line(cx, cy, cx + (r - 5) * std::cos(t), cy + (r - 5) * std::sin(t), 2, kWhite);
             return true;
         }},
        {"pause-corner",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle&) {
             const bool top = !a.empty() && a[0] == "top";
             if (top) {
                 // Running 10 pixels past the right edge cuts off the rounding there, so only the
                 // left corners look round.
                 FillRoundRect(p, 0, 0, p.W() + 10, p.H(), 10, 0xC0081828);
                 // Two bars of 7 pixels with 6 between them; a width of 60 puts them at 20 to 27
                 // and 33 to 40. They need a height above 28.
                 p.Fill(p.W() / 2 - 10, 14, p.W() / 2 - 3, p.H() - 14, kGold);
                 p.Fill(p.W() / 2 + 3, 14, p.W() / 2 + 10, p.H() - 14, kGold);
             } else {
                 FillPolygon(p, {{0, 0}, {p.W() * 0.5, 0}, {p.W() + 0.0, p.H() + 0.0}, {0, p.H() + 0.0}}, 0xC0081828);
                 FillPolygon(p, {{0, 0}, {p.W() * 0.5, 0}, {p.W() * 0.5 + 4, 4}, {0, 4}}, kOrange);
             }
             return true;
         }},
        // An achievement's medal: "medal:N" (0 to 29).
        {"medal",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle&) {
             if (a.empty()) return false;
             Medal(p, std::atoi(a[0].c_str()));
             return true;
         }},
        {"cup",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle&) {
             if (a.empty()) return false;
             Trophy(p, std::atoi(a[0].c_str()));
             return true;
         }},
        {"area",
         [](Picture& p, const std::vector<std::string>& a, const MenuStyle&) {
             if (a.empty()) return false;
             // Tested before the number is read, as atoi would turn "marker" into 0 and draw a
             // badge.
             if (a[0] == "marker") {
                 Triangle(p, p.W() / 2.0, p.H() / 2.0, p.H() / 2.0, 1, 0, kOrange);
                 return true;
             }
             AreaBadge(p, std::atoi(a[0].c_str()));
             return true;
         }},
        // A gold coin with its edge: "coin".
        {"coin",
         [](Picture& p, const std::vector<std::string>&, const MenuStyle&) {
             const double c = p.W() / 2.0, r = std::min(p.W(), p.H()) / 2.0 - 0.5;
             p.Disc(c, p.H() / 2.0, r, 0xFF8A5A10);
             // The smaller gold disc leaves 1.5 pixels of the brown one showing as the edge.
             p.Disc(c, p.H() / 2.0, r - 1.5, kGold);
             p.Line(c, p.H() * 0.25, c, p.H() * 0.75, 1.6, 0xFF8A5A10);
             return true;
         }},
        {"whistle",
         [](Picture& p, const std::vector<std::string>&, const MenuStyle&) {
             Glow(p, p.W() / 2.0, p.H() / 2.0, p.W() / 2.0, Rgb{255, 210, 120}, 90);
             const double cx = p.W() * 0.45, cy = p.H() * 0.55;
             p.Disc(cx, cy, 34, 0xFFD8DCE4);
             p.Disc(cx, cy, 26, 0xFFB0B8C4);
             // The mouthpiece starts at the body's centre and its top is level with the body's, 34
             // above the centre. The sizes are fixed: a width of 128 puts it from 57 to 119.
             FillRoundRect(p, static_cast<int>(cx), static_cast<int>(cy) - 34, static_cast<int>(cx) + 62,
                           static_cast<int>(cy) - 10, 6, 0xFFD8DCE4);
             Ring(p, cx - 38, cy - 30, 10, 3, 0xFFE0A030);
             return true;
         }},
    };
    return painters;
}

}  // namespace

// Looks only at the name before the first colon, or at the whole string if there is none. True
// does not promise that PaintMenu succeeds: "arrow:up" passes here but fails there.
bool IsMenuPainter(const std::string& painter) {
    const std::string name = painter.substr(0, painter.find(':'));
    return Painters().count(name) != 0 || IsLineUpPainter(name);
}

// Splits the string into name and words, then tries this table before the line-up painters, so a
// name known to both is painted here. Failures are printed to stderr and returned as false.
bool PaintMenu(const std::string& painter, Picture& p, const MenuStyle& style) {
    std::vector<std::string> words = Split(painter, ':');
    const std::string name = words.empty() ? "" : words[0];
    // With the name removed, each painter finds its own first word at index 0.
    if (!words.empty()) words.erase(words.begin());
    auto it = Painters().find(name);
    if (it == Painters().end() && IsLineUpPainter(name)) {
        if (PaintLineUp(name, words, p)) return true;
        std::fprintf(stderr, "kvcontent: the menu painter %s does not know '%s'\n", name.c_str(), painter.c_str());
        return false;
    }
    if (it == Painters().end()) {
        std::fprintf(stderr, "kvcontent: no menu painter named %s\n", name.c_str());
        return false;
    }
    // The table's painters check their words before drawing, so p is unchanged when one of them
    // returns false.
    if (!it->second(p, words, style)) {
        std::fprintf(stderr, "kvcontent: the menu painter %s does not know '%s'\n", name.c_str(), painter.c_str());
        return false;
    }
    return true;
}

}  // namespace kvcontent
