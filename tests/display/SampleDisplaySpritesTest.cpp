// The sample sprites of the match display: every frame, module and animation the display draws is in
// the built content, fits the screen where the display puts it, and shows something on its sheet.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "game/Game.h"
#include "host/Host.h"
#include "system/ASprite.h"
#include "system/GtxFormat.h"
#include "system/MemoryStream.h"
#include "system/ResFile.h"
#include "system/ResourceManager.h"

extern CGame* g_pGameApp;

namespace {

constexpr int kW = 480, kH = 320;

// The built packs behind a game object, so that sprites load by name.
class SampleDisplaySprites : public ::testing::Test {
protected:
    void SetUp() override {
        host::ResetConfig();
        host::GetConfig().resDir = KAVRIN_TEST_RES_DIR;
        ASSERT_EQ(m_pack.Open("res.pak"), 1);
        m_manager.AddResFile(&m_pack, 1);
        m_game.m_pResourceManager = &m_manager;
        g_pGameApp = &m_game;
    }
    void TearDown() override {
        g_pGameApp = nullptr;
        m_game.m_pResourceManager = nullptr;
        m_pack.Close();
        host::ResetConfig();
    }
    // The sprite's records (its image is not loaded: no GL context is needed).
    std::unique_ptr<ASprite> Load(const char* name) {
        std::unique_ptr<ASprite> s(new ASprite());
        EXPECT_TRUE(s->LoadSprite(name)) << name;
        return s;
    }

    CResFile m_pack;
    CResourceManager m_manager;
    CGame m_game;
};

// A sheet of 4-4-4-4 pixels stored bottom row first.
struct Sheet {
    std::vector<uint8_t> bytes;
    gtx::Header header;
    bool Load(const char* name) {
        CMemoryStream s(name);
        if (s.GetLength() < gtx::kHeaderSize) return false;
        bytes.assign(s.GetBuffer(), s.GetBuffer() + s.GetLength());
        header = gtx::ParseHeader(bytes.data());
        return header.type == gtx::TYPE_4444 && bytes.size() >= gtx::kHeaderSize + 2u * header.width * header.height;
    }
    int Alpha(int x, int y) const {
        const size_t i = gtx::kHeaderSize + 2u * (static_cast<size_t>(header.height - 1 - y) * header.width + x);
        return bytes[i] & 0xF;
    }
    // Opaque pixels inside the module's rectangle.
    int Covered(const BSprite::Module& m) const {
        int n = 0;
        for (int y = m.y; y < m.y + m.h; ++y)
            for (int x = m.x; x < m.x + m.w; ++x) n += Alpha(x, y) > 0;
        return n;
    }
};

// Where the display draws a frame, and flags 1 when it draws it mirrored.
struct Placement {
    const char* sprite;
    int frame, x, y, flags;
};

// clang-format off
const Placement kPlacements[] = {
    {"pause", 24, 40, 10, 0},   {"pause", 6, 38, kH - 55, 0}, {"pause", 6, 46, 230, 0},
    {"pause", 8, 46, 266, 0},   {"pause", 8, 240, 266, 0},    {"pause", 5, -1, 0, 0},
    {"pause", 12, 270, 294, 0}, {"pause", 10, 270, 294, 0},   {"pause", 11, 270, 294, 0},
    {"pause", 16, 350, 294, 0}, {"pause", 15, 415, 294, 0},   {"pause", 28, 0, 55, 0},
    {"pause", 29, 114, 210, 0}, {"pause", 18, 76, 15, 0},     {"pause", 19, 392, 214, 0},
    {"pause", 23, 392, 214, 0}, {"pause", 32, 38, 260, 0},    {"pause", 17, 7, 7, 0},
    {"pause", 49, 367, 6, 0},   {"pause", 47, 367, 6, 0},     {"pause", 25, 368, 10, 0},
    {"pause", 27, 368, 10, 0},  {"pause", 56, 390, kH - 46, 0}, {"pause", 55, 390, kH - 46, 0},
    {"pause", 92, 0, 244, 0},   {"pause", 7, 135, 277, 0},    {"pause", 94, 296, 253, 0},
    {"pause", 93, 140, 267, 0}, {"pause", 33, 271, kH - 66, 1}, {"pause", 100, 370, 5, 0},
    {"pause", 103, 375, 5, 0},  {"pause", 101, 375, 5, 0},    {"pause", 104, 450, 5, 0},
    {"pause", 102, 450, 5, 0},  {"pause", 99, 20, 30, 0},     {"pause", 54, 20, 30, 0},
    {"pause", 66, 0, 100, 0},   {"pause", 68, 16, 100, 1},    {"pause", 71, 240, 0, 0},
    {"Interface_Replay", 35, 302, 11, 0}, {"Interface_Replay", 36, 54, 11, 0},
    {"Interface_Replay", 32, 380, 10, 0}, {"Interface_Replay", 15, 5, 10, 0},
    {"Interface_Replay", 14, 350, 260, 0}, {"Interface_Replay", 9, 420, 260, 0},
    {"Interface_Replay", 11, 9 + 16 * 28, 250, 0}, {"Interface_Replay", 39, 100, 10, 0},
    {"PadButton", 20, 301, 243, 0}, {"PadButton", 22, 402, 243, 0},
};
// clang-format on

TEST_F(SampleDisplaySprites, EveryFrameIsDrawnOnTheScreenWhereTheDisplayPutsIt) {
    for (const Placement& p : kPlacements) {
        std::unique_ptr<ASprite> s = Load(p.sprite);
        ASSERT_LT(p.frame, s->GetFrameCount()) << p.sprite << " " << p.frame;
        ASSERT_GT(s->GetFModules(p.frame), 0) << p.sprite << " frame " << p.frame << " is empty";
        for (int i = 0; i < s->GetFModules(p.frame); ++i) {
            const int w = s->GetFrameModuleWidth(p.frame, i), h = s->GetFrameModuleHeight(p.frame, i);
            int x = s->GetFrameModuleX(p.frame, i), y = s->GetFrameModuleY(p.frame, i);
            x = (p.flags & 1) ? p.x - x - w : p.x + x;
            y += p.y;
            // Panels may start a pixel off the left edge; nothing may leave the screen otherwise.
            EXPECT_GE(x, -1) << p.sprite << " frame " << p.frame;
            EXPECT_GE(y, 0) << p.sprite << " frame " << p.frame;
            EXPECT_LE(x + w, kW) << p.sprite << " frame " << p.frame;
            EXPECT_LE(y + h, kH) << p.sprite << " frame " << p.frame;
        }
    }
}

TEST_F(SampleDisplaySprites, PicturesAreSizedToWhatTheDisplayFitsInThem) {
    std::unique_ptr<ASprite> pause = Load("pause"), replay = Load("Interface_Replay"), pad = Load("PadButton"),
                             vs = Load("vs"), arrow = Load("arrow");
    // A radar dot of every kit colour: frame 33 + colour, or 50 and 51 for colours 0 and 14, whose
    // frames 33 and 47 are the radar and the mentality highlight.
    for (int colour = 0; colour < 16; ++colour) {
        const int f = colour == 0 ? 50 : colour == 14 ? 51 : 33 + colour;
        EXPECT_EQ(pause->GetFrameWidth(f), 4) << colour;
        EXPECT_EQ(pause->GetFrameModuleX(f, 0), -2) << colour;
    }
    // The replay's store button at x 5 ends before the replay caption at x 46.
    EXPECT_LE(5 + replay->GetFrameWidth(15), 46);
    // The score bar holds the two abbreviations from x 44 to 135 and the clock from 139.
    EXPECT_GE(pause->GetFrameWidth(24), 139 - 40 + 40);
    // Mentality m is the cell clipped at 367 + 20 m, 18 wide: five cells in frame 49.
    EXPECT_GE(pause->GetFrameWidth(49), 4 * 20 + 18);
    // The stamina fill is clipped to 1 to 100 pixels.
    EXPECT_EQ(pause->GetFrameModuleWidth(27, 0), 100);
    // The gauge: a level of 90 fills 40 pixels of the 40-wide back.
    EXPECT_EQ(pause->GetFrameWidth(54), 40);
    EXPECT_EQ(pause->GetFrameWidth(99), 40);
    // The weather row: the icons share a height, so that c = H - height lines them up.
    EXPECT_EQ(pause->GetFrameHeight(10), pause->GetFrameHeight(12));
    EXPECT_EQ(pause->GetFrameHeight(11), pause->GetFrameHeight(12));
    // The replay bar: frame 11 is module 11, the knob module 12.
    EXPECT_EQ(replay->GetFModules(11), 1);
    EXPECT_EQ(replay->GetFrameModuleWidth(11, 0), replay->GetModuleWidth(11));
    EXPECT_GT(replay->GetModuleWidth(12), 0);
    // Ten buttons from x 13, 8 more from the fourth and again for the tenth, end on the screen.
    int x = 13;
    for (int f = 0; f < 10; ++f) x += replay->GetFrameWidth(f) + (f == 3 || f == 9 ? 8 : 0);
    EXPECT_LE(x, kW);
    EXPECT_EQ(replay->GetFrameWidth(10), replay->GetFrameWidth(0));
    // The highlight buttons lie inside their touch regions (x 341 to 399 and 411 to 469).
    EXPECT_LE(350 + replay->GetFrameWidth(14), 399);
    EXPECT_LE(420 + replay->GetFrameWidth(9), 469);
    // The pad: the fixed stick is module 0, centred on the idle stick point (80, 240) when drawn at
    // (80 - 53, 265 - 80); the knob is centred on the stick point from (p - 25).
    EXPECT_EQ(pad->GetModuleWidth(0), 106);
    EXPECT_EQ(pad->GetFrameWidth(33), 50);
    EXPECT_EQ(pad->GetFrameWidth(32), 98);
    // The lesson panel is two halves wide, centred: x0 = (480 - 2 m) / 2 = 100 where frame 39 goes.
    EXPECT_EQ((kW - 2 * vs->GetFrameModuleWidth(7, 0)) / 2, 100);
    // The arrow sprite measures the arrows of "pause": frame 6 + 2 kind + vertical is 66 + kind or 71 + kind.
    for (int kind = 0; kind < 3; ++kind)
        for (int vertical = 0; vertical < 2; ++vertical) {
            const int f = 6 + 2 * kind + vertical, drawn = 66 + kind + 5 * vertical;
            EXPECT_EQ(arrow->GetFrameWidth(f), pause->GetFrameWidth(drawn)) << f;
            EXPECT_EQ(arrow->GetFrameHeight(f), pause->GetFrameHeight(drawn)) << f;
            EXPECT_EQ(arrow->GetFrameWidth(f - 6), arrow->GetFrameWidth(f)) << f;
        }
}

// The animations the display plays, by sprite and slot (the match state puts animation n in slot n).
TEST_F(SampleDisplaySprites, EveryAnimationTheDisplayPlaysShowsFrames) {
    const struct {
        const char* sprite;
        std::vector<int> anims;
    } kAnims[] = {
        {"pause", {1, 4, 5, 7, 8, 9, 10}},
        {"PadButton", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"Interface_Replay", {0, 1, 2}},
    };
    for (const auto& a : kAnims) {
        std::unique_ptr<ASprite> s = Load(a.sprite);
        for (int anim : a.anims) {
            ASSERT_LT(anim, s->GetAnimCount()) << a.sprite << " " << anim;
            ASSERT_GT(s->GetAFrames(anim), 0) << a.sprite << " " << anim;
            const BSprite& d = s->GetData();
            const int first = d.aframes[d.anims[anim].first].frame;
            EXPECT_GT(s->GetFModules(first), 0) << a.sprite << " animation " << anim << " starts on an empty frame";
            for (int i = 0; i < s->GetAFrames(anim); ++i)
                EXPECT_GT(d.aframes[d.anims[anim].first + i].duration, 0) << a.sprite << " " << anim;
        }
    }
}

// Every module of every display sprite shows something on its sheet, and stays inside it.
TEST_F(SampleDisplaySprites, ModulesAreOnTheirSheets) {
    const struct {
        const char *sprite, *image;
    } kSprites[] = {{"pause", "pause.gtx"},
                    {"Interface_Replay", "Interface_Replay.gtx"},
                    {"arrow", "arrow.gtx"},
                    {"PadButton", "PadButton.gtx"},
                    {"vs", "vs.gtx"},
                    {"feizi_EN", "feizi_EN.gtx"},
                    {"feizi_FR", "feizi_EN.gtx"},
                    {"feizi_DE", "feizi_EN.gtx"},
                    {"feizi_IT", "feizi_EN.gtx"},
                    {"feizi_SP", "feizi_EN.gtx"}};
    for (const auto& k : kSprites) {
        std::unique_ptr<ASprite> s = Load(k.sprite);
        Sheet sheet;
        ASSERT_TRUE(sheet.Load(k.image)) << k.image;
        ASSERT_GT(s->GetModuleCount(), 0) << k.sprite;
        for (const BSprite::Module& m : s->GetData().modules) {
            ASSERT_LE(m.x + m.w, sheet.header.width) << k.sprite;
            ASSERT_LE(m.y + m.h, sheet.header.height) << k.sprite;
            EXPECT_GT(sheet.Covered(m), m.w * m.h / 40) << k.sprite << " module at " << m.x << ", " << m.y;
        }
    }
}

// The captions: fourteen in every language, centred on the point drawn, each language in its words.
TEST_F(SampleDisplaySprites, CaptionsAreCentredAndWordedPerLanguage) {
    const char* const kLanguages[] = {"feizi_EN", "feizi_FR", "feizi_DE", "feizi_IT", "feizi_SP"};
    std::unique_ptr<ASprite> en = Load("feizi_EN");
    for (const char* lang : kLanguages) {
        std::unique_ptr<ASprite> s = Load(lang);
        ASSERT_EQ(s->GetFrameCount(), 14) << lang;
        for (int f = 0; f < 14; ++f) {
            ASSERT_EQ(s->GetFModules(f), 1) << lang;
            EXPECT_EQ(s->GetFrameModuleX(f, 0), -(s->GetFrameModuleWidth(f, 0) / 2)) << lang << " " << f;
            EXPECT_EQ(s->GetFrameModuleY(f, 0), -(s->GetFrameModuleHeight(f, 0) / 2)) << lang << " " << f;
            // Drawn centred at (240, 100) it stays on the screen.
            EXPECT_LE(s->GetFrameModuleWidth(f, 0), kW) << lang << " " << f;
        }
    }
    // "FREE KICK" and "FREISTOSS" are different pictures; French and English share "CORNER".
    std::unique_ptr<ASprite> de = Load("feizi_DE"), fr = Load("feizi_FR");
    const BSprite::Module &en3 = en->GetData().modules[0 + 3], &de3 = de->GetData().modules[3];
    EXPECT_FALSE(en3.x == de3.x && en3.y == de3.y);
    const BSprite::Module &en1 = en->GetData().modules[1], &fr1 = fr->GetData().modules[1];
    EXPECT_TRUE(en1.x == fr1.x && en1.y == fr1.y);
}

}  // namespace
