// The pictures of the local service's sample world (scripts/service.sh start --sample loads them into
// its database): the gallery's avatars, one user's own upload, the games' icons and their trophies'
// icons, as PNG files under service-sample/ of the content. All painted here from shapes.
#include <cmath>
#include <cstdio>
#include <string>
#include "ContentBuilder.h"
#include "Picture.h"

namespace kvcontent {
namespace {

// Draws small pictures from plain shapes and hands each to the build context as a PNG. Avatar,
// GameIcon and TrophyIcon each start from a canvas of value 0 and stack shapes on it, so a later
// call covers an earlier one and the order of the calls makes the picture. BuildServiceSample
// supplies the colours and numbers; in its loops one number decides both the picture and its file
// name. Nothing is kept between pictures.
struct Palette {
    Rgb back, skin, shirt, hair;
};

// A head and shoulders on a round backdrop.
Picture Avatar(const Palette& c, bool cap) {
    Picture p(64, 64, 0);
    p.Disc(32, 32, 31.5, c.back.Argb());
    p.Disc(32, 32, 27, c.back.Mix(Rgb{255, 255, 255}, 0.25).Argb());
    // The centre lies below the 64-pixel canvas, so just the top of the disc, from y 45 down,
    // shows as shoulders.
    p.Disc(32, 70, 25, c.shirt.Argb());
    p.Fill(28, 38, 36, 46, c.skin.Argb());
    p.Disc(32, 27, 12, c.skin.Argb());
    p.Disc(32, 20, 11, c.hair.Argb());
    p.Fill(21, 20, 43, 24, c.hair.Argb());
    // Must follow the hair: the face covers its lower middle and leaves a fringe, and the eyes and
    // mouth then go on top.
    p.Disc(32, 29, 10, c.skin.Argb());
    p.Disc(28, 28, 1.3, 0xFF202020);
    p.Disc(36, 28, 1.3, 0xFF202020);
    p.Line(29, 33.5, 35, 33.5, 1.2, 0xFF803030);
    if (cap) {
        p.Disc(32, 19, 11, c.shirt.Argb());
        p.Fill(21, 19, 47, 22, c.shirt.Mix(Rgb{0, 0, 0}, 0.3).Argb());
    }
    return p;
}

// A ball, a pitch or a cup on a rounded tile.
Picture GameIcon(int kind, const Rgb& tile) {
    Picture p(64, 64, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // dx and dy measure how far a pixel lies outside the inner square 8 to 55, so only the
            // corners are cut: (3, 3) gives 25 + 25 = 50 and is painted, (0, 0) gives 128 and
            // stays clear.
            const int dx = x < 8 ? 8 - x : x > 55 ? x - 55 : 0, dy = y < 8 ? 8 - y : y > 55 ? y - 55 : 0;
            if (dx * dx + dy * dy <= 64) p.Set(x, y, tile.Mix(Rgb{0, 0, 0}, 0.35 * y / 63.0).Argb());
        }
    if (kind == 0) {
        p.Disc(32, 32, 20, 0xFFFFFFFF);
        p.Disc(32, 32, 6, 0xFF202020);
        for (int i = 0; i < 5; ++i) {
            // Starting a quarter turn back puts the first of the five spots at the top, at (32,
            // 17), as y grows downwards.
            const double a = i * 6.2831853 / 5 - 1.5707963;
            p.Disc(32 + 15 * std::cos(a), 32 + 15 * std::sin(a), 4, 0xFF202020);
        }
    } else if (kind == 1) {
        p.Fill(10, 14, 54, 50, 0xFF2E8B3A);
        p.Line(32, 14, 32, 50, 1.5, 0xFFFFFFFF);
        p.Line(10, 14, 54, 14, 1.5, 0xFFFFFFFF);
        p.Line(10, 50, 54, 50, 1.5, 0xFFFFFFFF);
        p.Line(10, 14, 10, 50, 1.5, 0xFFFFFFFF);
        p.Line(54, 14, 54, 50, 1.5, 0xFFFFFFFF);
        p.Disc(32, 32, 7, 0xFFFFFFFF);
        p.Disc(32, 32, 5.5, 0xFF2E8B3A);
    } else {
        p.Disc(32, 24, 14, 0xFFF2C230);
        // Squares off the upper half of the disc, which spans the same x 18 to 46, and so leaves a
        // cup with a round bottom.
        p.Fill(18, 10, 46, 24, 0xFFF2C230);
        p.Fill(29, 36, 35, 46, 0xFFD9A520);
        p.Fill(21, 46, 43, 52, 0xFF8A5A20);
    }
    return p;
}

// A medal in gold, silver or bronze with the trophy's number.
Picture TrophyIcon(int number, int metal) {
    static const uint32_t kMetals[3] = {0xFFF2C230, 0xFFC8CED6, 0xFFC47A3A};
    Picture p(48, 48, 0);
    p.Line(16, 0, 24, 18, 5, 0xFF2060C0);
    p.Line(32, 0, 24, 18, 5, 0xFFC03030);
    p.Disc(24, 30, 16, 0xFF604010);
    p.Disc(24, 30, 14.5, kMetals[metal % 3]);
    p.Disc(24, 30, 10, Rgb{255, 255, 255}.Argb(70));
    // Drops the hundreds, so trophy 101 shows 1 and 204 shows 4.
    const std::string text = std::to_string(number % 100);
    const int w = Picture::TextWidth(kSansBoldFont, 14, text);
    p.Text(kSansBoldFont, 14, text, 24 - w / 2, 21, 0xFF402000);
    return p;
}

bool BuildServiceSample(Context& ctx) {
    const Palette avatars[] = {
        {{40, 110, 200}, {240, 200, 170}, {220, 40, 40}, {90, 50, 20}},
        {{30, 160, 120}, {200, 150, 110}, {250, 250, 250}, {30, 20, 10}},
        {{200, 120, 40}, {250, 215, 185}, {30, 60, 150}, {230, 190, 90}},
        {{120, 60, 160}, {150, 100, 70}, {250, 200, 40}, {20, 20, 20}},
        {{200, 60, 90}, {245, 210, 180}, {40, 40, 40}, {170, 60, 30}},
        {{60, 60, 70}, {225, 185, 150}, {40, 170, 220}, {120, 120, 120}},
        {{20, 130, 170}, {110, 70, 50}, {240, 120, 30}, {10, 10, 10}},
        {{150, 170, 40}, {240, 205, 175}, {120, 30, 120}, {200, 150, 60}},
    };
    for (int i = 0; i < 8; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "service-sample/avatar-s%02d.png", i + 1);
        // Caps go to i = 2 and 5, which are avatar-s03 and avatar-s06.
        ctx.AddLoose(name, Avatar(avatars[i], i % 3 == 2).Png());
    }
    // One user's own uploads.
    ctx.AddLoose("service-sample/avatar-mara-1.png",
                 Avatar({{230, 230, 230}, {240, 200, 170}, {20, 120, 60}, {60, 30, 10}}, true).Png());
    ctx.AddLoose("service-sample/avatar-mara-2.png",
                 Avatar({{250, 200, 60}, {240, 200, 170}, {200, 40, 120}, {60, 30, 10}}, false).Png());
    const Rgb tiles[] = {{30, 90, 170}, {30, 140, 70}, {170, 60, 40}};
    for (int g = 0; g < 3; ++g) {
        char name[64];
        std::snprintf(name, sizeof name, "service-sample/game-%d.png", g + 1);
        ctx.AddLoose(name, GameIcon(g, tiles[g]).Png());
    }
    // Trophies 1-12 of game 1, 101-106 of game 2, 201-204 of game 3.
    for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 101, 102, 103, 104, 105, 106, 201, 202, 203, 204}) {
        char name[64];
        std::snprintf(name, sizeof name, "service-sample/trophy-%d.png", id);
        // The metal follows the whole id, not the number shown: 1 is silver, 2 bronze and 3 gold,
        // but 101 is bronze because 101 % 3 is 2.
        ctx.AddLoose(name, TrophyIcon(id, id % 3).Png());
    }
    return true;
}

}  // namespace

KV_CONTENT_STEP("service sample pictures", BuildServiceSample);

}  // namespace kvcontent
