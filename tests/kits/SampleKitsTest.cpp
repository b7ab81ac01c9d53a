// The built kits, skins, hair, boots, numbers and flags: every kit number of the sample database has
// both kits in its record's colours, the pictures fit the player texture's layout and the number
// sprite has a frame for every number in every style used; and the test card: every kit composed as
// the match composes it (skin, hair, boots, kit, number) on the posed footballer, front and back,
// drawn headless into test-output/kit_card_NN.png with probes of shirt, shorts, skin and number.
#include <GLES/gl.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include "GLTestSurface.h"
#include "HeadlessGame.h"
#include "SampleContent.h"
#include "game/ai/CupAndLeague/DataBaseFormat.h"
#include "host/Host.h"
#include "m3d/M3DDevice2.h"
#include "m3d/M3DTexture2.h"
#include "m3d/M3DXAnimationController.h"
#include "m3d/M3DXAnimationSet.h"
#include "m3d/M3DXSkinMesh.h"
#include "system/ASprite.h"
#include "system/GraphicsT.h"
#include "system/IndexedImage.h"
#include "system/MemoryStream.h"
#include "system/MutableImage.h"
#include "system/RgbImage.h"

namespace {

using DataBaseFormat::SDbTeamRecord;

// One colour with 8-bit channels, in two forms: the packed pixel a 5-6-5 picture stores, and the
// 8-bit colour that pixel becomes when it is drawn and read back.
struct Colour {
    int r, g, b;
    // As the 5-6-5 textures hold it.
    uint32_t As565() const {
        // Each channel loses its low bits, then its own top bits fill the gap, so full white stays
        // full white. Red 200 becomes 25, then 25 << 3 | 25 >> 2 = 206; green 100 becomes 25, then
        // 101.
        const int r5 = r >> 3, g6 = g >> 2, b5 = b >> 3;
        return static_cast<uint32_t>((r5 << 3 | r5 >> 2) << 16 | (g6 << 2 | g6 >> 4) << 8 | (b5 << 3 | b5 >> 2));
    }
    // Red takes the top five bits, green the middle six, blue the low five: (255, 0, 255) gives
    // 0xF81F.
    uint16_t Native() const { return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3)); }
};

// The kit colour numbers and number fills of content/kits/kits.txt.
struct Recipe {
    // Indexed by a 4-bit value from the team record, hence 16 entries; a number the recipe does
    // not list stays black.
    Colour colours[16] = {};
    std::vector<Colour> numberFill;
    Colour skin[3] = {};
};

// Collects the colour, skin and number lines and passes over other keys. If the file cannot be
// opened, the defaults stand: black colours and no number fills.
Recipe ReadRecipe() {
    Recipe r;
    std::ifstream f(std::string(KAVRIN_TEST_SOURCE_DIR) + "/content/kits/kits.txt");
    std::string line;
    while (std::getline(f, line)) {
        std::istringstream l(line);
        std::string key, word;
        int n;
        Colour c;
        if (!(l >> key) || key[0] == '#') continue;
        // The number is checked before it is used as an index, and a line with a missing field is
        // dropped whole.
        if (key == "colour" && l >> n >> c.r >> c.g >> c.b && n >= 0 && n < 16) r.colours[n] = c;
        if (key == "skin" && l >> n >> c.r >> c.g >> c.b && n >= 0 && n < 3) r.skin[n] = c;
        // The line's own number and word are read only to reach the colour. A fill's index is its
        // place among the number lines, so these must stand in the file in style order, starting
        // with style 0.
        if (key == "number" && l >> n >> word >> c.r >> c.g >> c.b) r.numberFill.push_back(c);
    }
    return r;
}

class SampleKits : public kvtest::SampleContent {
protected:
    void SetUp() override {
        SampleContent::SetUp();
        m_Recipe = ReadRecipe();
        const std::vector<uint8_t> file = Record("db_team.bin");
        ASSERT_GE(file.size(), 8u);
        // The records follow an 8-byte header and a table of 4-byte entries, whose count is stored
        // at offset 4: a count of 10 puts the first record at byte 48.
        const size_t start = 8 + 4 * DataBaseFormat::GetU32LE(&file[4]);
        // The exact size keeps the copy below within the file. A fatal failure in SetUp also stops
        // the test body from running on missing records.
        ASSERT_EQ(file.size(), start + DataBaseFormat::TEAM_COUNT * sizeof(SDbTeamRecord));
        m_Teams.resize(DataBaseFormat::TEAM_COUNT);
        // The bytes are copied as they are, so SDbTeamRecord must keep the same size and field
        // layout as the records in the file.
        std::memcpy(m_Teams.data(), &file[start], m_Teams.size() * sizeof(SDbTeamRecord));
    }

    // Gives null when the stream for the name is empty, so callers check the result before using
    // it. The caller owns the image.
    static std::unique_ptr<CRgbImage> Image(const std::string& name) {
        CMemoryStream s(name.c_str());
        if (s.GetLength() == 0) return nullptr;
        return std::unique_ptr<CRgbImage>(new CRgbImage(s));
    }
    // The team counts from 0 and kit is 0 for A, 1 for B. Kit A has the high four bits and B the
    // low four: 0x3A means colour 3 for A and 10 for B.
    Colour Shirt(int team, int kit) const {
        const uint8_t a = m_Teams[team].m_nAttr13;
        return m_Recipe.colours[kit == 0 ? a >> 4 : a & 15];
    }
    Colour Shorts(int team, int kit) const {
        const uint8_t a = m_Teams[team].m_nAttr24;
        return m_Recipe.colours[kit == 0 ? a >> 4 : a & 15];
    }
    // Here the halves are the other way round from the shirt and shorts: kit A has the low four
    // bits, so 0x21 means style 1 for A and 2 for B. The byte for kit number 1 is at offset 4, and
    // at() throws if the file is too short.
    int NumberStyle(int team, int kit) const {
        const std::vector<uint8_t> styles = Record("PlayerNumber.bin");
        const int b = styles.at(static_cast<size_t>(team + 1 + 3));
        return kit == 0 ? b & 15 : b >> 4;
    }

    Recipe m_Recipe;
    std::vector<SDbTeamRecord> m_Teams;
};

// Needs a 16-bit image whose rows follow each other without padding, and a position inside it; the
// caller sees to both.
uint16_t Pixel(const CRgbImage& im, int x, int y) {
    return static_cast<const uint16_t*>(im.m_pPixels)[y * im.m_nWidth + x];
}

TEST_F(SampleKits, EveryKitNumberHasBothKitsInItsRecordsColours) {
    char name[64];
    for (int t = 0; t < DataBaseFormat::TEAM_COUNT; ++t)
        for (int v = 0; v < 2; ++v) {
            // Records count from 0 and file names from 1, so record 0 is checked against
            // Texture_001_A and Texture_001_B.
            std::snprintf(name, sizeof name, "Texture\\Texture_%03d_%c.gtx", t + 1, 'A' + v);
            std::unique_ptr<CRgbImage> kit = Image(name);
            ASSERT_TRUE(kit) << name;
            ASSERT_EQ(kit->m_nWidth, 180) << name;  // the kit's part of the texture only
            ASSERT_EQ(kit->m_nHeight, 256) << name;
            ASSERT_EQ(kit->m_nBitsPerPixel, 16) << name;
            // Middle of the sleeve: the shirt colour in every pattern; middle of the shorts: theirs.
            EXPECT_EQ(Pixel(*kit, 90, 31), Shirt(t, v).Native()) << name;
            EXPECT_EQ(Pixel(*kit, 90, 177), Shorts(t, v).Native()) << name;
        }
    for (char k = 'A'; k <= 'E'; ++k) {
        std::snprintf(name, sizeof name, "Texture\\Texture_gk_%c.gtx", k);
        std::unique_ptr<CRgbImage> kit = Image(name);
        ASSERT_TRUE(kit) << name;
        EXPECT_EQ(kit->m_nWidth, 180);
        EXPECT_EQ(kit->m_nHeight, 256);
    }
    // A name with no picture must give null; otherwise the checks for loaded pictures above would
    // prove nothing.
    EXPECT_FALSE(Image("Texture\\Texture_250_A.gtx")) << "a kit number the database does not have";
}

TEST_F(SampleKits, SkinHairAndBootsFitTheirPlacesOnTheTexture) {
    std::unique_ptr<CRgbImage> size = Image("Texture\\Texture_SkinHair1.gtx");
    ASSERT_TRUE(size);
    // Drawn at (180, 49) to the texture's corner.
    EXPECT_EQ(size->m_nWidth, 76);
    EXPECT_EQ(size->m_nHeight, 207);
    char name[64];
    for (int s = 1; s <= 3; ++s) {
        std::snprintf(name, sizeof name, "Texture\\Texture_SkinHair%d.gtx", s);
        std::unique_ptr<CRgbImage> skin = Image(name);
        ASSERT_TRUE(skin) << name;
        EXPECT_EQ(skin->m_nWidth, size->m_nWidth);
        EXPECT_EQ(skin->m_nHeight, size->m_nHeight);
        // The arms' skin (texture row 160).
        EXPECT_EQ(Pixel(*skin, 38, 160 - 49), m_Recipe.skin[s - 1].Native()) << name;
    }
    for (int h = 0; h < 4; ++h) {
        std::snprintf(name, sizeof name, "Texture_SkinHair_%d.gtx", h);
        std::unique_ptr<CRgbImage> hair = Image(name);
        ASSERT_TRUE(hair) << name;
        ASSERT_EQ(hair->m_nBitsPerPixel, 32) << name;
        // Taller than the skin: the rows past the texture's bottom edge are cut off where it is drawn.
        EXPECT_EQ(hair->m_nWidth, 76);
        EXPECT_EQ(hair->m_nHeight, 234);
        const uint32_t* px = static_cast<const uint32_t*>(hair->m_pPixels);
        EXPECT_EQ(px[(160 - 49) * 76 + 38] >> 24, 0u) << name << ": the arms show through";
        EXPECT_EQ(px[(230 - 49) * 76 + 38] >> 24, 255u) << name << ": the head's hair";
    }
    for (int b = 1; b <= 5; ++b) {
        std::snprintf(name, sizeof name, "Texture\\Texture_Shoe%d.gtx", b);
        std::unique_ptr<CRgbImage> boot = Image(name);
        ASSERT_TRUE(boot) << name;
        EXPECT_EQ(boot->m_nWidth, 76);
        EXPECT_EQ(boot->m_nHeight, 49);
    }
}

TEST_F(SampleKits, NumberSpriteHasEveryNumberInEveryStyleUsed) {
    const std::vector<uint8_t> styles = Record("PlayerNumber.bin");
    // The loop below reads up to offset TEAM_COUNT + 3, which needs TEAM_COUNT + 4 bytes.
    ASSERT_GE(styles.size(), static_cast<size_t>(DataBaseFormat::TEAM_COUNT + 4));
    int maxStyle = 0;
    for (int kit = 1; kit <= DataBaseFormat::TEAM_COUNT; ++kit)
        maxStyle = std::max({maxStyle, styles[kit + 3] & 15, styles[kit + 3] >> 4});
    // A style is also an index into the number fills, so the highest one used must have a fill.
    EXPECT_LT(maxStyle, static_cast<int>(m_Recipe.numberFill.size()));
    ASprite sprite;
    ASSERT_TRUE(sprite.LoadSprite("number_10"));
    // Each style takes a block of 26 frames, so a highest style of 3 needs 104.
    ASSERT_GE(sprite.GetFrameCount(), 26 * (maxStyle + 1));
    for (int s = 0; s <= maxStyle; ++s)
        for (int n = 1; n < 26; ++n) {
            // Number 7 in style 2 is frame 7 + 52 = 59. The block's frame 0 is no shirt number and
            // is left out.
            const int f = n + 26 * s;
            // One module for each digit.
            EXPECT_EQ(sprite.GetFModules(f), n < 10 ? 1 : 2) << "frame " << f;
            // Centred on the frame's origin, which the renderer puts at (144, 106).
            const BSprite::Frame& fr = sprite.GetData().frames[f];
            // The margin of 1 allows for odd sizes, where half is rounded: a width of 21 expects
            // -10 and takes -11 to -9.
            EXPECT_NEAR(fr.rectX, -fr.rectW / 2, 1) << "frame " << f;
            EXPECT_NEAR(fr.rectY, -fr.rectH / 2, 1) << "frame " << f;
        }
    CMemoryStream s("number_10.gtx");
    CIndexedImage image(s);
    EXPECT_GE(image.m_nPaletteCount, 1);
    ASSERT_NE(image.GetPalette(0), nullptr);
    EXPECT_EQ(image.GetPalette(0)[0], 0xF81F) << "entry 0 is the key";
}

TEST_F(SampleKits, EveryKitNumberHasAFlagTile) {
    const std::vector<uint8_t> flags = Record("flag_all.gtx"), cups = Record("cup_all.gtx");
    CM3DTexture2::Image tile;
    for (int kit = 1; kit <= DataBaseFormat::TEAM_COUNT; ++kit) {
        const std::vector<uint8_t>& sheet = kit <= 69 ? flags : cups;
        // Kit numbers 1 to 69 use tiles 0 to 68 of the first sheet; from 70 on they start again at
        // tile 0 of the second.
        ASSERT_TRUE(CM3DTexture2::CutFlagTile(sheet.data(), sheet.size(), kit <= 69 ? kit - 1 : kit - 70, tile)) << kit;
        // The team's shirt colour is on its flag.
        bool found = false;
        const Colour c = Shirt(kit - 1, 0);
        for (int y = 0; y < 31 && !found; ++y)
            for (int x = 0; x < 46 && !found; ++x) {
                // The flag covers 46 x 31 pixels, but rows in the tile are 64 pixels apart, with 4
                // bytes each: (10, 2) is at byte 552.
                const uint8_t* p = &tile.data[(y * 64 + x) * 4];
                // A channel cut to five bits loses at most 7, which still counts as the same
                // colour.
                found = std::abs(p[0] - c.r) < 8 && std::abs(p[1] - c.g) < 8 && std::abs(p[2] - c.b) < 8;
            }
        EXPECT_TRUE(found) << "kit " << kit;
    }
    // No team (kit number 0) takes tile 129.
    EXPECT_TRUE(CM3DTexture2::CutFlagTile(flags.data(), flags.size(), 129, tile));
}

// ---- the test card ----

// Composes a player texture as the match does: skin, hair, boots, kit, then the number at (144, 106).
std::vector<uint16_t> Compose(CImage* skin, CImage* hair, CImage* boot, CImage* kit, ASprite& numbers, int frame) {
    std::vector<uint16_t> px(256 * 256, 0);
    // The image draws straight into px, which is then returned; 512 is the length of a row in
    // bytes, 256 pixels of 2 bytes.
    CMutableImage target(256, 256, 512, 16, px.data());
    CGraphicsT<unsigned short, 16> g;
    g.SetImage(&target);
    // Skin goes first, so that it shows through the clear parts of the hair.
    for (CImage* im : {skin, hair}) g.DrawRegion(im, 0, 0, im->m_nWidth, im->m_nHeight, 0, 180, 49, 0);
    g.DrawRegion(boot, 0, 0, boot->m_nWidth, boot->m_nHeight, 0, 180, 0, 0);
    g.DrawRegion(kit, 0, 0, kit->m_nWidth, kit->m_nHeight, 0, 0, 0, 0);
    // The number comes last because its place lies inside the 180 columns of the kit, which would
    // otherwise cover it.
    numbers.PaintFrame(&g, frame, 144, 106, 0, 0, 0);
    return px;
}

// Draws the footballer upright in the landscape cell (x, y, w, h of the 800 x 480 view), feet near
// its bottom and y = 240 at its top, seen from the front or the back.
void Cell(int x, int y, int w, int h, bool front) {
    glViewport(0, 0, host::kDeviceWidth, host::kDeviceHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Landscape pixels, y up, turned onto the portrait surface.
    glRotatef(-90, 0, 0, 1);
    // Given after the rotation, so it acts on points first. A row counted downwards is passed as
    // its negative: row 0 is the top edge and -480 the bottom.
    glOrthof(0, 800, -480, 0, -1000, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const float perUnit = h / 260.0f;
    // The cell's height stands for 260 units, with the origin 20 above its bottom, which leaves
    // 240 to the top. In a cell 160 high a unit is about 0.62 pixels and the origin lies about 12
    // pixels up.
    glTranslatef(x + w / 2.0f, -(y + h) + 20 * perUnit, 0);
    // Mesh positions are engine units x 16 in 16.16.
    glScalef(perUnit * 4096, perUnit * 4096, perUnit * 4096);
    if (front) glRotatef(180, 0, 1, 0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // as the match draws
    glDisable(GL_BLEND);
    // White, 1.0 in 16.16, so that no colour left from earlier drawing tints the texture.
    glColor4x(65536, 65536, 65536, 65536);
}

// Pixels of the view's box [x0, x1) x [y0, y1) within tolerance of c.
int Count(const std::vector<uint8_t>& frame, int x0, int y0, int x1, int y1, uint32_t c) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const kvtest::Rgb p = kvtest::PixelAt(frame, x, y);
            // Packed as red, green, blue from the top, the same order As565 gives.
            n += kvtest::ColorNear(static_cast<uint32_t>(p.r) << 16 | p.g << 8 | p.b, c, 14);
        }
    return n;
}

TEST_F(SampleKits, TestCardOfEveryKitOnThePosedFootballer) {
    kvtest::GLTestSurface& s = kvtest::GLTestSurface::Get();
    if (!s.Ok()) GTEST_SKIP() << "no OpenGL ES surface";
    CM3DDevice2 device(nullptr);
    CM3DXAnimationController anim;
    ASSERT_NE(anim.Load("Act\\WAIT.anim", 1), nullptr);
    CM3DXSkinMesh player;
    ASSERT_EQ(player.Load("Player1.smesh", &device, nullptr, 0), 0);
    ASSERT_EQ(player.SetupAnimationControllers(&anim), 0);
    // The pose is fixed at the clip's start, as the probes below look for shirt, shorts and face
    // at set rows of a cell.
    anim.GetAnimationSet(0)->SetTime(0);
    std::unique_ptr<CRgbImage> skins[3], hairs[4], boots[5];
    char name[64];
    for (int i = 0; i < 3; ++i) {
        std::snprintf(name, sizeof name, "Texture\\Texture_SkinHair%d.gtx", i + 1);
        ASSERT_TRUE(skins[i] = Image(name));
    }
    for (int i = 0; i < 4; ++i) {
        std::snprintf(name, sizeof name, "Texture_SkinHair_%d.gtx", i);
        ASSERT_TRUE(hairs[i] = Image(name));
    }
    for (int i = 0; i < 5; ++i) {
        std::snprintf(name, sizeof name, "Texture\\Texture_Shoe%d.gtx", i + 1);
        ASSERT_TRUE(boots[i] = Image(name));
    }
    ASprite numbers;
    ASSERT_TRUE(numbers.LoadSprite("number_10"));
    CMemoryStream numberStream("number_10.gtx");
    CIndexedImage numberImage(numberStream);
    numbers.SetImage(&numberImage, true);

    // Twelve kits a page: four across, each as a front and a back view, three rows.
    const int kits = DataBaseFormat::TEAM_COUNT * 2, perPage = 12, cellW = 100, cellH = 160;
    for (int page = 0; page * perPage < kits; ++page) {
        s.Clear(0x30, 0x80, 0x40);
        // Remembers where each kit was drawn, since the probes can only run once the finished page
        // is read back. The position is the top left corner of the front view.
        struct Shown {
            int team, kit, x, y;
        };
        std::vector<Shown> shown;
        for (int i = 0; i < perPage && page * perPage + i < kits; ++i) {
            // Even k is kit A and odd k is kit B: k = 27 is on page 2 at place 3, team 13, kit B,
            // so Texture_014_B.
            const int k = page * perPage + i, team = k / 2, v = k % 2;
            std::snprintf(name, sizeof name, "Texture\\Texture_%03d_%c.gtx", team + 1, 'A' + v);
            std::unique_ptr<CRgbImage> kit = Image(name);
            ASSERT_TRUE(kit) << name;
            // Runs through 1 to 25 and starts again, within the numbers the sprite test checks.
            const int number = 1 + k % 25;
            // Skin, hair and boots rotate at different rates to mix the combinations. The skin
            // choice k % 3 is repeated in the face probe below and must change with it.
            const std::vector<uint16_t> px = Compose(skins[k % 3].get(), hairs[team % 4].get(), boots[k % 5].get(),
                                                     kit.get(), numbers, number + 26 * NumberStyle(team, v));
            CM3DTexture2 texture(px.data(), 256, 256, "Player.gtx");
            // Place 5 is the second kit of the second row, at (200, 160); its back view is one
            // cell further right, at x = 300.
            const int x = (i % 4) * 2 * cellW, y = (i / 4) * cellH;
            for (int view = 0; view < 2; ++view) {
                Cell(x + view * cellW, y, cellW, cellH, view == 0);
                player.DrawSkin(&texture, nullptr);
            }
            shown.push_back({team, v, x, y});
        }
        ASSERT_TRUE(s.Read());
        char png[64];
        std::snprintf(png, sizeof png, "/kit_card_%02d.png", page);
        ASSERT_TRUE(s.WritePng(kvtest::OutDir() + png));
        std::vector<uint8_t> frame;
        ASSERT_TRUE(host::ReadFrame(frame));
        // Chest and upper back: rows 37-64 of a cell; shorts: rows 86-111; the face: rows 18-32.
        for (const Shown& sh : shown) {
            const int cx = sh.x + cellW / 2, bx = sh.x + cellW + cellW / 2;
            const std::string what = std::to_string(sh.team + 1) + static_cast<char>('A' + sh.kit);
            // The box holds 18 x 27 = 486 pixels and only 40 must match, which leaves room for a
            // pattern or other colours on the chest. As565 is used because the colours went
            // through a 5-6-5 texture.
            EXPECT_GE(Count(frame, cx - 9, sh.y + 37, cx + 9, sh.y + 64, Shirt(sh.team, sh.kit).As565()), 40) << what;
            EXPECT_GE(Count(frame, cx - 9, sh.y + 86, cx + 9, sh.y + 111, Shorts(sh.team, sh.kit).As565()), 30) << what;
            // Rebuilds the k of the drawing loop to find which skin this footballer was given.
            const int k = sh.team * 2 + sh.kit;
            EXPECT_GE(Count(frame, cx - 6, sh.y + 18, cx + 6, sh.y + 32, m_Recipe.skin[k % 3].As565()), 10) << what;
            const Colour fill = m_Recipe.numberFill.at(static_cast<size_t>(NumberStyle(sh.team, sh.kit)));
            // The number is looked for on the back view only, and a few pixels are enough, since a
            // thin digit covers little of the box.
            EXPECT_GE(Count(frame, bx - 10, sh.y + 37, bx + 10, sh.y + 64, fill.As565()), 6) << what << " number";
        }
    }
    // GL state outlives the drawing, so the winding set in Cell is put back to GL's default.
    glFrontFace(GL_CCW);
}

}  // namespace
