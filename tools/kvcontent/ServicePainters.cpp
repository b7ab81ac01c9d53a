// The service's pictures, drawn from shapes in one scheme of its own: a deep blue backdrop with light
// teal and cyan for what can be touched, white panels with a blue heading, white words.
#include "ServicePainters.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include "HudPainters.h"
#include "ServiceShapes.h"

namespace kvcontent {
namespace {

using namespace service;

using Painter = std::function<bool(Picture&, const std::vector<std::string>&, const ServiceStyle&)>;

// The table PaintService looks names up in. Each painter draws into the picture it is handed, at
// that picture's size, and gets the words after its name plus the shared style. It returns false
// when it can't make sense of those words, so a painter that ignores them can't refuse a recipe. A
// new painter needs just an entry here, under a key without a colon, since the name ends at the
// first one.
const std::map<std::string, Painter>& Painters() {
    // Built on the first call and kept for the rest of the run, so the returned reference and the
    // iterators into it stay valid.
    static const std::map<std::string, Painter> painters = {
        {"backdrop",
         [](Picture& p, const std::vector<std::string>&, const ServiceStyle&) {
             Backdrop(p);
             return true;
         }},
        {"band",
         [](Picture& p, const std::vector<std::string>& a, const ServiceStyle&) {
             // Only the word "bottom" picks the lower band; no word or any other word gives the
             // top one.
             if (!a.empty() && a[0] == "bottom")
                 BottomBand(p);
             else
                 TopBand(p);
             return true;
         }},
        {"button",
         [](Picture& p, const std::vector<std::string>& a, const ServiceStyle&) {
             const std::string kind = a.empty() ? "" : a[0];
             const bool down = a.size() > 1 && a[1] == "down";
             // An unknown or missing kind isn't refused: it falls through to the last, darker
             // blue.
             const uint32_t face = kind == "yes" ? 0xFF1E8A4E : kind == "no" ? 0xFF9A2E3A : kind == "wide" ? 0xFF1F6FA8
                                                                                                          : 0xFF1A5288;
             Button(p, face, down);
             return true;
         }},
        {"field",
         [](Picture& p, const std::vector<std::string>&, const ServiceStyle&) {
             Field(p);
             return true;
         }},
        {"box",
         [](Picture& p, const std::vector<std::string>& a, const ServiceStyle&) {
             // The "off" state is drawn here and returns early; Box knows only ticked and not
             // ticked, and any other word counts as not ticked.
             if (!a.empty() && a[0] == "off") {
                 FillRoundRect(p, 0, 0, p.W(), p.H(), 4, 0xFF3A5070);
                 // The inner shape sits 2 pixels further in on each side, which leaves the first
                 // colour showing as a 2 pixel frame.
                 FillRoundRect(p, 2, 2, p.W() - 2, p.H() - 2, 3, 0xFF16283E);
                 return true;
             }
             Box(p, !a.empty() && a[0] == "ticked");
             return true;
         }},
        {"halo",
         [](Picture& p, const std::vector<std::string>&, const ServiceStyle&) {
             Glow(p, p.W() / 2.0, p.H() / 2.0, p.W() / 2.0, 0x55D3EC, 230);
             return true;
         }},
        {"glow",
         [](Picture& p, const std::vector<std::string>&, const ServiceStyle&) {
             // The outer layer has alpha 0x60 and the one 4 pixels further in 0x90, so the light
             // is weaker at its rim than in the middle.
             FillRoundRect(p, 0, 0, p.W(), p.H(), 14, 0x6055D3EC);
             FillRoundRect(p, 4, 4, p.W() - 4, p.H() - 4, 12, 0x9055D3EC);
             return true;
         }},
        {"banner",
         [](Picture& p, const std::vector<std::string>&, const ServiceStyle&) {
             FillRoundRect(p, 0, 0, p.W(), p.H(), p.H() / 2.0, 0xE0173F73);
             // A radius of half the height makes the ends half circles; inset and radius both
             // change by 2, so the border keeps its width round the curve.
             FillRoundRect(p, 2, 2, p.W() - 2, p.H() - 2, p.H() / 2.0 - 2, 0xFF0E2A4E);
             Ring(p, p.H() / 2.0 + 2, p.H() / 2.0, p.H() * 0.3, 3, kCyan);
             p.Line(p.H() / 2.0 + 6, p.H() / 2.0 + 4, p.H() / 2.0 + 11, p.H() * 0.86, 3, kCyan);
             // The centre moves right by half the height and the width passed is cut by the height
             // and 10 more, to clear the ring at the left. At 300 x 40 that is x = 170 and a width
             // of 250, so words that wide span 45 to 295, while the ring ends near x = 34.
             Words(p, "Quillmar Live", p.W() / 2.0 + p.H() / 2.0, p.H() / 2.0, p.H() * 6 / 10, p.W() - p.H() - 10,
                   kWhite);
             return true;
         }},
        {"scrollbar",
         [](Picture& p, const std::vector<std::string>&, const ServiceStyle&) {
             FillRoundRect(p, 0, 0, p.W(), p.H(), p.W() / 2.0, 0x900A1830);
             FillRoundRect(p, 3, 2, p.W() - 3, p.H() - 2, 2, 0x6055D3EC);
             return true;
         }},
        {"thumb",
         [](Picture& p, const std::vector<std::string>&, const ServiceStyle&) {
             // The outermost column on each side is left as the picture came, and the lighter core
             // starts two pixels further in. There is no rounding at the top or bottom.
             p.Fill(1, 0, p.W() - 1, p.H(), kCyan);
             p.Fill(3, 0, p.W() - 3, p.H(), 0xFFB8F0FA);
             return true;
         }},
        {"loader",
         [](Picture& p, const std::vector<std::string>&, const ServiceStyle&) {
             Loader(p);
             return true;
         }},
        {"dot",
         [](Picture& p, const std::vector<std::string>& a, const ServiceStyle&) {
             p.Disc(p.W() / 2.0, p.H() / 2.0, p.W() / 2.0 - 0.5, !a.empty() && a[0] == "dim" ? 0xFF5A7CA6 : kWhite);
             return true;
         }},
        // A gallery's arrow: a round light pointing left or right.
        {"arrow",
         [](Picture& p, const std::vector<std::string>& a, const ServiceStyle&) {
             const bool left = !a.empty() && a[0] == "left";
             // s mirrors the arrow about the centre. At a width of 40 the right arrow has its tip
             // at x = 30 and its base at 12; the left one has its tip at 10 and its base at 28.
             // Any word but "left" points right.
             const double cx = p.W() / 2.0, cy = p.H() / 2.0, s = left ? -1 : 1;
             FillRoundRect(p, 0, 0, p.W(), p.H(), 10, 0x90102A4E);
             FillPolygon(p, {{cx + s * 10, cy}, {cx - s * 8, cy - 14}, {cx - s * 8, cy + 14}}, kCyan);
             return true;
         }},
        {"avatar",
         [](Picture& p, const std::vector<std::string>& a, const ServiceStyle&) {
             const std::string kind = a.empty() ? "" : a[0];
             if (kind == "empty") {
                 Silhouette(p, 0xFF1A3A62, 0xFF5A7CA6);
                 return true;
             }
             // The length is tested before a[1] is read below. A wait without its step is refused,
             // as is any kind other than "empty" and "wait".
             if (kind != "wait" || a.size() < 2) return false;
             // The waiting avatar: a figure and a light running round the frame, step k of 8.
             Silhouette(p, 0xFF16345A, 0xFF88AED6);
             // Step 0 is at the top, because of the quarter turn taken off, and y grows downwards,
             // so the light runs clockwise by 45 degrees a step: step 2 is at the right, step 4 at
             // the bottom. Step 8 would fall on step 0 again.
             const double t = 2 * kPi * std::atoi(a[1].c_str()) / 8 - kPi / 2;
             // The path lies 6 pixels inside the edges and the light has radius 4, so 2 pixels
             // stay free. Width and height are halved separately, which makes the path an ellipse
             // in a picture that isn't square.
             p.Disc(p.W() / 2.0 + (p.W() / 2.0 - 6) * std::cos(t), p.H() / 2.0 + (p.H() / 2.0 - 6) * std::sin(t), 4,
                    kCyan);
             return true;
         }},
        {"panel",
         [](Picture& p, const std::vector<std::string>& a, const ServiceStyle&) {
             if (!a.empty() && a[0] == "glass")
                 GlassPanel(p);
             else
                 Panel(p, a.empty() ? 0 : std::atoi(a[0].c_str()));
             return true;
         }},
        {"line",
         [](Picture& p, const std::vector<std::string>&, const ServiceStyle&) {
             p.Fill(0, 0, p.W(), p.H(), 0x8055D3EC);
             return true;
         }},
        {"mark",
         [](Picture& p, const std::vector<std::string>&, const ServiceStyle&) {
             p.Disc(p.W() / 2.0, p.H() / 2.0, p.W() / 2.0 - 1, 0xFFE0A030);
             // The exclamation mark scales in height but not in thickness: at 20 pixels high the
             // stroke runs from y = 5 to 12 and the dot is centred at 15.
             p.Line(p.W() / 2.0, p.H() * 0.25, p.W() / 2.0, p.H() * 0.6, 3, kWhite);
             p.Disc(p.W() / 2.0, p.H() * 0.75, 2, kWhite);
             return true;
         }},
        {"star",
         [](Picture& p, const std::vector<std::string>& a, const ServiceStyle&) {
             Star(p, !a.empty() && a[0] == "lit");
             return true;
         }},
        {"thumbs",
         [](Picture& p, const std::vector<std::string>& a, const ServiceStyle&) {
             // Without a word the thumb counts as "up"; any word other than "up" gives the other
             // one.
             Thumb(p, a.empty() || a[0] == "up");
             return true;
         }},
        {"trophy",
         [](Picture& p, const std::vector<std::string>& a, const ServiceStyle&) {
             // The trophy waiting for its icon: a cup outline with a light running round, step k of 8.
             FillRoundRect(p, 0, 0, p.W(), p.H(), 6, 0xFF16345A);
             Ring(p, p.W() / 2.0, p.H() * 0.4, p.W() * 0.22, 3, 0xFFE6C25A);
             // Fill takes whole pixels, hence the casts. The stem ends at the same truncated row
             // at which the foot begins, so no gap can open between them: at 64 x 64 the stem
             // covers rows 38 to 48 and the foot 49 to 52. The stem also starts just above the
             // ring's lower edge, near y = 39.7, so the two join.
             p.Fill(p.W() / 2 - 2, static_cast<int>(p.H() * 0.6), p.W() / 2 + 2, static_cast<int>(p.H() * 0.78),
                    0xFFE6C25A);
             p.Fill(p.W() / 3, static_cast<int>(p.H() * 0.78), p.W() * 2 / 3, static_cast<int>(p.H() * 0.84),
                    0xFFE6C25A);
             // The same clockwise course from the top as the waiting avatar's, but a missing step
             // counts as 0 here instead of being refused.
             const double t = 2 * kPi * std::atoi(a.empty() ? "0" : a[0].c_str()) / 8 - kPi / 2;
             p.Disc(p.W() / 2.0 + (p.W() / 2.0 - 5) * std::cos(t), p.H() / 2.0 + (p.H() / 2.0 - 5) * std::sin(t), 3,
                    kCyan);
             return true;
         }},
        {"flag",
         [](Picture& p, const std::vector<std::string>& a, const ServiceStyle& style) {
             // With no word the number is -1, which is then looked up like any other. A word that
             // is no number becomes 0 and asks for flag 0.
             const int n = a.empty() ? -1 : std::atoi(a[0].c_str());
             auto it = style.flags.find(n);
             if (it == style.flags.end()) {
                 std::fprintf(stderr, "kvcontent: no flag %d in online/flags.txt\n", n);
                 return false;
             }
             // Flag's own result is passed on, so a flag that is listed can still fail to paint.
             return Flag(p, it->second);
         }},
        // The home screen's buttons: "tile:ICON:N:LANG" with text N in a language; "tile:down" pressed.
        {"tile",
         [](Picture& p, const std::vector<std::string>& a, const ServiceStyle& style) {
             // Tested before the count of words, as the pressed form has only this one. Both its
             // layers are translucent, and neither icon nor text is drawn.
             if (!a.empty() && a[0] == "down") {
                 FillRoundRect(p, 0, 0, p.W(), p.H(), 9, 0x7055D3EC);
                 FillRoundRect(p, 3, 3, p.W() - 3, p.H() - 3, 7, 0x40FFFFFF);
                 return true;
             }
             if (a.size() < 3) return false;
             // "tile:ICON:2:en" arrives as a[0] the icon, a[1] = "2" and a[2] = "en". The icon's
             // name isn't checked here but handed to Tile.
             auto texts = style.texts.find(a[2]);
             const int n = std::atoi(a[1].c_str());
             // The language is tested first, since texts->second may not be touched when the
             // lookup failed. The size is cast to int so that it compares with the signed n, and a
             // negative index is refused before it is cast to size_t below.
             if (texts == style.texts.end() || n < 0 || n >= static_cast<int>(texts->second.size())) return false;
             Tile(p, a[0], texts->second[static_cast<size_t>(n)]);
             return true;
         }},
        // "row:friends:K" and "row:messages:K" pressed K frames (0 to 3); "row:messages:new" lit.
        {"row",
         [](Picture& p, const std::vector<std::string>& a, const ServiceStyle&) {
             if (a.size() < 2) return false;
             // "new" goes in as frame 0 with the last argument true, while "row:friends:2" goes in
             // as frame 2 with false. Neither the row's name nor the range of the frame is checked
             // here.
             CountRow(p, a[0], a[1] == "new" ? 0 : std::atoi(a[1].c_str()), a[1] == "new");
             return true;
         }},
        // A row of a list: "listrow:in", "listrow:sent", ":alt" a shade lighter; "listrow:lit" selected.
        {"listrow",
         [](Picture& p, const std::vector<std::string>& a, const ServiceStyle&) {
             const std::string kind = a.empty() ? "" : a[0];
             const bool alt = a.size() > 1 && a[1] == "alt";
             // "alt" has no effect on a selected row. A kind other than "lit" and "sent", or none
             // at all, takes the blue of "in".
             const uint32_t face = kind == "lit" ? 0xE02A86B8 : kind == "sent" ? (alt ? 0xD0203A30 : 0xD0182E26)
                                                                                : (alt ? 0xD01C3A64 : 0xD0142E52);
             // The top and bottom pixel rows stay free, so rows stacked without spacing still show
             // a 2 pixel gap.
             FillRoundRect(p, 0, 1, p.W(), p.H() - 1, 6, face);
             BlendRect(p, 6, 2, p.W() - 6, 4, 0x30FFFFFF);
             return true;
         }},
        {"reload",
         [](Picture& p, const std::vector<std::string>&, const ServiceStyle&) {
             Button(p, 0xFF1A5288, false);
             Ring(p, p.W() / 2.0, p.H() / 2.0, 9, 3, kWhite);
             // The arrowhead sits on the upper right of the ring. Its offsets and the ring's
             // radius are fixed pixels from the centre, so a larger button gets the same sign, not
             // a larger one.
             FillPolygon(p, {{p.W() / 2.0 + 6, p.H() / 2.0 - 9}, {p.W() / 2.0 + 14, p.H() / 2.0 - 3}, {p.W() / 2.0 + 5, p.H() / 2.0}}, kWhite);
             return true;
         }},
        // The messages form's pick of a friend as recipient.
        {"pick",
         [](Picture& p, const std::vector<std::string>&, const ServiceStyle&) {
             Button(p, 0xFF1A5288, false);
             Person(p, p.W() / 2.0, 4, 22, kWhite);
             return true;
         }},
        // A small square button with a picture: "icon:addfriend", "icon:delete".
        {"icon",
         [](Picture& p, const std::vector<std::string>& a, const ServiceStyle&) {
             const std::string kind = a.empty() ? "" : a[0];
             const double cx = p.W() / 2.0, cy = p.H() / 2.0;
             if (kind == "delete") {
                 Button(p, 0xFF9A2E3A, false);
                 p.Line(cx - 8, cy - 8, cx + 8, cy + 8, 4, kWhite);
                 p.Line(cx + 8, cy - 8, cx - 8, cy + 8, 4, kWhite);
                 return true;
             }
             // These three share the speech bubble at the left and differ in the sign at the
             // right, which starts 22 pixels from the right edge whatever the width.
             if (kind == "invite" || kind == "leave" || kind == "close") {
                 Button(p, kind == "close" ? 0xFF9A2E3A : 0xFF1A5288, false);
                 Bubble(p, 15, 5, 18, kWhite);
                 const double x = p.W() - 22;
                 if (kind == "invite") {
                     // The plus is centred at (x + 7, cy) with arms of 7 pixels: in a button 48
                     // wide, x is 26 and the plus spans 26 to 40.
                     p.Line(x, cy, x + 14, cy, 3, 0xFF3FBF6A);
                     p.Line(x + 7, cy - 7, x + 7, cy + 7, 3, 0xFF3FBF6A);
                 } else if (kind == "leave") {
                     // The shaft runs 2 pixels into the head, which begins at x + 10, so that no
                     // seam shows between them.
                     p.Line(x, cy, x + 12, cy, 3, kWhite);
                     FillPolygon(p, {{x + 16, cy}, {x + 10, cy - 6}, {x + 10, cy + 6}}, kWhite);
                 } else {
                     p.Line(x, cy - 6, x + 12, cy + 6, 3, kWhite);
                     p.Line(x + 12, cy - 6, x, cy + 6, 3, kWhite);
                 }
                 return true;
             }
             if (kind == "colour") {
                 Button(p, 0xFF1A5288, false);
                 // Discs of radius 4 at x = 9, 16, 23 and 30: the step of 7 is less than their
                 // diameter, so each overlaps the one before by a pixel. They show colours 0, 2, 4
                 // and 6, each wrapped in a one-word list because ChatColour takes a recipe's
                 // words.
                 for (int k = 0; k < 4; ++k)
                     p.Disc(9 + k * 7, cy, 4, ChatColour({std::to_string(k * 2)}));
                 return true;
             }
             // The last kind is tested by refusal, so a new icon must be handled above this line.
             // A missing word ends here too.
             if (kind != "addfriend") return false;
             Button(p, 0xFF1A5288, false);
             Person(p, cx - 5, 6, p.H() - 12, kWhite);
             // Both strokes cross at (cx + 11, cy - 1), with arms of 6 pixels.
             p.Line(cx + 11, cy - 7, cx + 11, cy + 5, 3, 0xFF3FBF6A);
             p.Line(cx + 5, cy - 1, cx + 17, cy - 1, 3, 0xFF3FBF6A);
             return true;
         }},
        // The chat: a speech bubble and its tail in colour K, a colour's swatch and its cell.
        {"bubble",
         [](Picture& p, const std::vector<std::string>& a, const ServiceStyle&) {
             // The shadow fills the whole picture and the coloured shape lies one pixel inside it,
             // so the shadow shows as a thin edge all round.
             FillRoundRect(p, 0, 0, p.W(), p.H(), 14, kShadow);
             FillRoundRect(p, 1, 1, p.W() - 1, p.H() - 1, 13, ChatColour(a));
             BlendRect(p, 8, 3, p.W() - 8, 10, 0x30FFFFFF);
             return true;
         }},
        {"tail",
         [](Picture& p, const std::vector<std::string>& a, const ServiceStyle&) {
             // A triangle with its upright side on the left edge, from y = 2 to the bottom, and
             // its point in the top right corner. It has neither the bubble's dark edge nor its
             // light band.
             FillPolygon(p, {{0, 2}, {static_cast<double>(p.W()), 0}, {0, static_cast<double>(p.H())}}, ChatColour(a));
             return true;
         }},
        {"swatch",
         [](Picture& p, const std::vector<std::string>& a, const ServiceStyle&) {
             FillRoundRect(p, 0, 0, p.W(), p.H(), 6, kWhite);
             FillRoundRect(p, 2, 2, p.W() - 2, p.H() - 2, 5, ChatColour(a));
             return true;
         }},
        {"cell",
         [](Picture& p, const std::vector<std::string>& a, const ServiceStyle&) {
             const bool lit = !a.empty() && a[0] == "lit";
             FillRoundRect(p, 0, 0, p.W(), p.H(), 8, lit ? 0xC055D3EC : 0x90061428);
             return true;
         }},
        // The chat's tabs ("tab:on" the current room), the free rest of their bar, its input bar and
        // the name tag beside another person's line.
        {"tab",
         [](Picture& p, const std::vector<std::string>& a, const ServiceStyle&) {
             const bool on = !a.empty() && a[0] == "on";
             // One column stays free at each side, which parts neighbouring tabs by 2 pixels.
             FillRoundRect(p, 1, 0, p.W() - 1, p.H(), 5, on ? 0xFF2A86B8 : 0xFF123A68);
             // Drawn after the face, over its two lowest rows, and square where the face has round
             // corners.
             p.Fill(2, p.H() - 2, p.W() - 2, p.H(), on ? kCyan : 0xFF0A2A50);
             return true;
         }},
        {"tabrest",
         [](Picture& p, const std::vector<std::string>&, const ServiceStyle&) {
             FillRoundRect(p, 1, 0, p.W() - 1, p.H(), 5, 0xB00A2A50);
             // The plus keeps its place near the left end, centred at x = 16, however wide the
             // rest of the bar is.
             p.Line(12, p.H() / 2.0, 20, p.H() / 2.0, 2, kCyan);
             p.Line(16, p.H() / 2.0 - 4, 16, p.H() / 2.0 + 4, 2, kCyan);
             return true;
         }},
        {"inputbar",
         [](Picture& p, const std::vector<std::string>&, const ServiceStyle&) {
             p.Fill(0, 0, p.W(), p.H(), 0xF0081A30);
             p.Fill(0, 0, p.W(), 2, kCyan);
             // The field's sides are fixed at x = 46 and 400 and don't follow the bar's width;
             // only its height does. Whatever is laid over the bar has to agree with these two
             // numbers.
             FillRoundRect(p, 46, 5, 400, p.H() - 5, 6, 0xFF16283E);
             return true;
         }},
        {"nametag",
         [](Picture& p, const std::vector<std::string>&, const ServiceStyle&) {
             FillRoundRect(p, 0, 0, p.W(), p.H(), 8, 0xD0102A4E);
             FillRoundRect(p, 0, 0, 6, p.H(), 3, kCyan);
             return true;
         }},
        // A friend's online state: "state:on" a green light, "state:off" a grey one.
        {"state",
         [](Picture& p, const std::vector<std::string>& a, const ServiceStyle&) {
             const bool on = !a.empty() && a[0] == "on";
             // Three discs, one over the other: a dark rim 2 pixels wide, the light itself, and a
             // small highlight up and to the left. At 18 pixels the radii are 8, 6 and 3. Any word
             // but "on" gives the grey light.
             p.Disc(p.W() / 2.0, p.H() / 2.0, p.W() / 2.0 - 1, 0xFF0A1830);
             p.Disc(p.W() / 2.0, p.H() / 2.0, p.W() / 2.0 - 3, on ? 0xFF3FD86A : 0xFF6A7A8E);
             p.Disc(p.W() / 2.0 - 2, p.H() / 2.0 - 2, p.W() / 6.0, on ? 0xFFB8FFD0 : 0xFFA8B4C2);
             return true;
         }},
        // The reputation under a friend's name: "pips:base" five dim places, "pips:lit" one point.
        {"pips",
         [](Picture& p, const std::vector<std::string>& a, const ServiceStyle&) {
             if (!a.empty() && a[0] == "lit") {
                 // One column is left free at the right, so a picture 9 wide gives a point of 8,
                 // the size of a dim place below.
                 FillRoundRect(p, 0, 0, p.W() - 1, p.H(), 2, 0xFFFFC83A);
                 return true;
             }
             // Places are 8 wide, 11 apart, and drawn as long as one and a free column still fit.
             // The width thus sets their number: 53 to 63 pixels give five, as the fifth needs 4 *
             // 11 + 9 = 53, while 52 give four.
             for (int k = 0; k * 11 + 9 <= p.W(); ++k) FillRoundRect(p, k * 11, 0, k * 11 + 8, p.H(), 2, 0xFF3A5070);
             return true;
         }},
        {"cup",
         [](Picture& p, const std::vector<std::string>&, const ServiceStyle&) {
             Cup(p, p.W() / 2.0, 1, p.W() * 0.8, 0xFFF2C230);
             return true;
         }},
        // A trophy not earned yet: a dim cup on a dark tile.
        {"locked",
         [](Picture& p, const std::vector<std::string>&, const ServiceStyle&) {
             FillRoundRect(p, 0, 0, p.W(), p.H(), 6, 0xFF16345A);
             Cup(p, p.W() / 2.0, p.H() * 0.2, p.W() * 0.5, 0xFF3A5070);
             return true;
         }},
        // A button with text N of the service in a language ("continue:2:en"), dimmed while it cannot
        // be pressed ("continue:2:en:dim").
        {"continue",
         [](Picture& p, const std::vector<std::string>& a, const ServiceStyle& style) {
             // The number comes first here and the language second, unlike the tile, whose icon
             // precedes both. Bad words are refused without a message, so a caller learns of them
             // only through the result.
             if (a.size() < 2) return false;
             auto texts = style.texts.find(a[1]);
             const int n = std::atoi(a[0].c_str());
             if (texts == style.texts.end() || n < 0 || n >= static_cast<int>(texts->second.size())) return false;
             const bool dim = a.size() > 2 && a[2] == "dim";
             // The dim form changes the colours of face and words only; the layout is the same, so
             // the two forms can be swapped in place.
             Button(p, dim ? 0xFF3A4A60 : 0xFF1E8A4E, false);
             Words(p, texts->second[static_cast<size_t>(n)], p.W() / 2.0, p.H() / 2.0, 16, p.W() - 16,
                   dim ? 0xFF9AA8B8 : kWhite);
             return true;
         }},
    };
    return painters;
}

}  // namespace

// Paints one recipe entry, such as "row:friends:2", into p. False means either an unknown name,
// reported here, or words the painter refused, for which most painters print nothing. p may be
// partly drawn in the second case.
bool PaintService(const std::string& painter, Picture& p, const ServiceStyle& style) {
    const std::vector<std::string> words = Split(painter, ':');
    const std::string name = words.empty() ? "" : words[0];
    // find leaves the constant table as it is, and an empty name simply isn't in it.
    auto it = Painters().find(name);
    if (it == Painters().end()) {
        std::fprintf(stderr, "kvcontent: no service painter %s\n", painter.c_str());
        return false;
    }
    // The name is dropped, so a painter's a[0] is the first word after it: "listrow:in:alt"
    // reaches its painter as {"in", "alt"}. The offset is 0 for an empty list, as stepping past
    // its end isn't allowed.
    return it->second(p, std::vector<std::string>(words.begin() + (words.empty() ? 0 : 1), words.end()), style);
}

}  // namespace kvcontent
