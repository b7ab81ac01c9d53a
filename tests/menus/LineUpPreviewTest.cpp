// The two pictures of a team on the line-up screens: the walking player's texture composed from the
// sample content (kit, keeper kit, skin, boots, a skin or hair byte out of range), the player drawn in
// his kit on the line-up screen of a headless run, and the small pitch's markers through a recording
// graphics object (a banned player left out, the highlighted one lit, the big pitch's arrow).
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "../display/DisplayFixture.h"
#include "GLTestSurface.h"
#include "HeadlessGame.h"
#include "SampleContent.h"
#include "bada/Kavrin.h"
#include "game/ai/CupAndLeague/_PlayerDataBase.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/lineup/FormationMenu.h"
#include "game/menu_iphone/lineup/FormationPreview.h"
#include "game/menu_iphone/lineup/PlayerPreview.h"
#include "host/Host.h"
#include "system/GLImage.h"
#include "system/GraphicsT.h"
#include "system/MemoryStream.h"
#include "system/MutableImage.h"
#include "system/RgbImage.h"

namespace {

// ---- the texture ----

class PreviewTexture : public kvtest::SampleContent {
protected:
    // Abilities not set here stay zero from the empty initialiser. A test that wants another look
    // changes its own copy of the record before building the texture.
    static _PlayerDataBase Player() {
        _PlayerDataBase r = {};
        r.m_nAbilities[9] = 1;   // skin sheet 2
        r.m_nAbilities[10] = 2;  // hair overlay 2
        r.m_nAbilities[11] = 0;
        r.m_nAbilities[12] = 180;
        r.m_nPosFlags = 0x40;
        return r;
    }
    // The texture is 256 texels wide and stored row by row, so (36, 50) is element 50 * 256 + 36 =
    // 12836. Nothing checks the range, so x and y must lie inside the picture.
    static uint16_t At(const std::vector<uint16_t>& px, int x, int y) { return px[y * 256 + x]; }
};

TEST_F(PreviewTexture, KitSkinAndBootsLieWhereTheModelWearsThem) {
    CPlayerPreview preview;
    preview.Load(nullptr);
    // The expected file below shows the mapping: id 4 gives number 005, one more than the id, and
    // kit 1 gives the letter B.
    preview.Enter(4, 1);  // team id 4 in its second kit
    _PlayerDataBase r = Player();
    preview.BuildPlayerTexture(&r, false);
    // Each picture is placed at the offset it has in the player's texture, so the same coordinates
    // can be read from both. Point (200, 160) lies in the skin sheet placed at (180, 49), and
    // (200, 20) lies above it, among the boots.
    const std::vector<uint16_t> kit = PictureAt("Texture\\Texture_005_B.gtx", 0, 0);
    const std::vector<uint16_t> skin = PictureAt("Texture\\Texture_SkinHair2.gtx", 180, 49);
    const std::vector<uint16_t> boot = PictureAt("Texture\\Texture_Shoe1.gtx", 180, 0);
    EXPECT_EQ(At(preview.Image(), 36, 50), At(kit, 36, 50));       // the chest
    EXPECT_EQ(At(preview.Image(), 120, 230), At(kit, 120, 230));   // the socks
    EXPECT_EQ(At(preview.Image(), 200, 160), At(skin, 200, 160));  // an arm
    EXPECT_EQ(At(preview.Image(), 200, 20), At(boot, 200, 20));
    // A keeper wears a keeper's kit.
    preview.BuildPlayerTexture(&r, true);
    const std::vector<uint16_t> keeper = PictureAt("Texture\\Texture_gk_B.gtx", 0, 0);
    EXPECT_EQ(At(preview.Image(), 36, 50), At(keeper, 36, 50));
    // If the two kits had the same colour at this texel, the check before would pass even with the
    // outfield kit still in place.
    EXPECT_NE(At(keeper, 36, 50), At(kit, 36, 50));
    preview.Exit();
}

TEST_F(PreviewTexture, TheFastestFeetWearTheFirstBoots) {
    CPlayerPreview preview;
    preview.Load(nullptr);
    preview.Enter(0, 0);
    _PlayerDataBase r = Player();
    r.m_nAbilities[7] = 95;  // ability 8
    preview.BuildPlayerTexture(&r, false);
    const std::vector<uint16_t> first = PictureAt("Texture\\Texture_Shoe2.gtx", 180, 0);
    const std::vector<uint16_t> plain = PictureAt("Texture\\Texture_Shoe1.gtx", 180, 0);
    // The texel must tell the two pairs of boots apart, or the next check would prove nothing.
    ASSERT_NE(At(first, 200, 20), At(plain, 200, 20));
    EXPECT_EQ(At(preview.Image(), 200, 20), At(first, 200, 20));
}

TEST_F(PreviewTexture, ASkinOrHairByteOutOfRangeDrawsNone) {
    CPlayerPreview preview;
    preview.Load(nullptr);
    preview.Enter(0, 0);
    _PlayerDataBase r = Player();
    preview.BuildPlayerTexture(&r, false);
    // The arm's colour with a valid skin byte is kept to show that the second build does not leave
    // the old skin behind.
    const uint16_t drawn = At(preview.Image(), 200, 160);
    r.m_nAbilities[9] = 3;   // no fourth skin sheet
    r.m_nAbilities[10] = 4;  // no fifth overlay
    preview.BuildPlayerTexture(&r, false);
    EXPECT_NE(At(preview.Image(), 200, 160), drawn);
    // In 5-6-5 form this value is red 16, green 32 and blue 16, a middle grey.
    EXPECT_EQ(At(preview.Image(), 200, 160), 0x8410);  // the texture's grey shows
    // The bald style keeps the overlay off, whatever its byte.
    r.m_nAbilities[9] = 0;
    // Zero is a valid overlay number, so only the style set on the next line can keep the hair
    // off.
    r.m_nAbilities[10] = 0;
    r.m_nAbilities[11] = CPlayerPreview::HAIR_STYLE_BALD;
    preview.BuildPlayerTexture(&r, false);
    const std::vector<uint16_t> sheet = PictureAt("Texture\\Texture_SkinHair1.gtx", 180, 49);
    // The whole area of the skin sheet is sampled at every third texel both ways, so an overlay
    // drawn anywhere of some size would show as a difference.
    for (int y = 49; y < 256; y += 3)
        for (int x = 180; x < 256; x += 3) ASSERT_EQ(At(preview.Image(), x, y), At(sheet, x, y)) << x << "," << y;
}

// ---- the player drawn ----

// Pixels of the view's box [x0, x1) x [y0, y1) near colour c (a 5-6-5 value).
int Near(const std::vector<uint8_t>& frame, int x0, int y0, int x1, int y1, uint16_t c) {
    // Each channel is stretched to 0..255 with integer division: 0x8410 gives 131, 129 and 131, so
    // the result is 0x838183.
    const uint32_t rgb = ((c >> 11) * 255 / 31) << 16 | (((c >> 5) & 63) * 255 / 63) << 8 | ((c & 31) * 255 / 31);
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const kvtest::Rgb p = kvtest::PixelAt(frame, x, y);
            n += kvtest::ColorNear(static_cast<uint32_t>(p.r) << 16 | p.g << 8 | p.b, rgb, 16);
        }
    return n;
}

TEST(PlayerPreviewDrawn, TheChosenPlayerWalksInHisKitOnTheFirstPage) {
    kvtest::RunOptions o;
    o.frames = 420;
    std::vector<uint8_t> field, keeper;
    uint16_t shirt = 0, keeperShirt = 0, face = 0;
    CFormationMenu* menu = nullptr;
    // The callback sets the scene in steps: it opens the line-up once after frame 320, reads the
    // outfield player at 360, and reads the keeper at 400. The gaps leave the game frames in which
    // to draw each choice.
    o.onFrame = [&](int frame) {
        CGame* g = g_pGameApp;
        if (!g || g->GetCurrenGameState() != CGameState::GS_MENU) return;
        CMenuFactory* f = g->GetMenuFactory();
        if (!menu && frame > 320) {
            f->ChangeMenu(CMenuFactory::MENU_FORMATION, 0, 0);
            menu = static_cast<CFormationMenu*>(f->GetCurrentMenu());
            // The page and cursor are written directly, so CursorMoved must follow before the
            // preview's texture is read for the new player.
            menu->m_nPage = 0;
            menu->m_nCursor = 1;
            menu->CursorMoved();
            // These are texels (36, 50) on the chest and (218, 80) on the face, taken from the
            // texture so that the test needs no fixed colours.
            shirt = menu->m_Preview.Image()[50 * 256 + 36];
            face = menu->m_Preview.Image()[80 * 256 + 218];
        }
        // The outfield picture is read before the cursor goes to entry 0, the keeper.
        if (menu && frame == 360) {
            host::ReadFrame(field);
            menu->m_nCursor = 0;
            menu->CursorMoved();
            keeperShirt = menu->m_Preview.Image()[50 * 256 + 36];
        }
        if (menu && frame == 400) host::ReadFrame(keeper);
    };
    ASSERT_EQ(kvtest::RunGame(o), 0);
    // Both buffers stay empty if the menu was not open by its frame, so the test stops here and
    // not in the pixel counts.
    ASSERT_FALSE(field.empty());
    ASSERT_FALSE(keeper.empty());
    ASSERT_NE(shirt, keeperShirt);
    // The player stands right of the small pitch, under the team's name: his chest, his face.
    EXPECT_GE(Near(field, 640, 135, 695, 180, shirt), 40);
    EXPECT_GE(Near(field, 645, 110, 690, 140, face), 5);
    // Few pixels of the keeper's colour may appear here, which shows that the shirt seen belongs
    // to the chosen player.
    EXPECT_LT(Near(field, 640, 135, 695, 180, keeperShirt), 10);
    EXPECT_GE(Near(keeper, 640, 135, 695, 180, keeperShirt), 40);
}

// ---- the small pitch's markers ----

class PreviewMarkers : public ::testing::Test {
protected:
    CGame game;
    kvtest::MatchMachinery match;
    CMenuFactory* factory = new CMenuFactory(&game, nullptr);
    CGLImage image;
    ASprite* sprite = new ASprite();
    kvtest::DisplayRecorder rec;
    std::unique_ptr<CGlobal> global{new CGlobal(nullptr)};
    // This is read while the fixture is built, before SetUp installs the test's own global, so
    // TearDown can put the old one back before the new one is destroyed.
    CGlobal* previous = GetGlobal();
    CFormationPreview* preview = nullptr;

    void SetUp() override {
        SetGlobal(global.get());
        game.m_pMenuFactory = factory;
        // Frame f draws module f; the pitches have their real sizes; animation a shows frame 200 + a.
        kvtest::BuildSprite(*sprite, &image, 0, 8, 8, {{0, {90, 118}}, {1, {154, 200}}}, 41);
        // Drawings from this image are logged as "c", the module and the position, as in "c 0
        // 207,131".
        rec.names[&image] = "c";
        factory->SetMenuSprite(CMenuFactory::SPRITE_COMMON, sprite);
        preview = new CFormationPreview(factory);
        preview->SetControlTeam(&match.teams()->m_Team[0]);
        match.teams()->m_Team[0].LoadFormationInfo(0);
    }
    void TearDown() override {
        delete preview;
        SetGlobal(previous);
    }
    // Where the preview puts player i of the small pitch at (200, 123).
    void Place(int i, int& x, int& y) {
        const CPlayer& p = match.teams()->m_Team[0].m_Players[i];
        // The court must be set before a point is mapped, since both calls work through the
        // current global. A first spot value of 0 without offset gives depth 512 - 8 * 32 = 256,
        // half way up the pitch, and an offset of 4 moves the player 64 units towards the far
        // line.
        convCourtpos(200, 123, 94, 118);
        convFormationPos(0, 512 - ((p.m_FormationSpot[0] + p.m_nOffsetX + 16) / 2) * 32,
                         (p.m_FormationSpot[1] + p.m_nOffsetZ) * 32);
        x = global->m_nResultX - 5;
        // The marker is kept at least 8 below the pitch's top at 123: a point on the far line
        // gives 123 + 3 = 126 and is raised to 131.
        y = std::max(global->m_nResultY + 3, 131);
    }
    std::vector<std::string> Markers() {
        std::vector<std::string> out;
        // The two pitches are modules 0 and 1 and are dropped. The space after the number keeps "c
        // 10 " from being taken for module 1.
        for (const std::string& l : rec.Lines("c "))
            if (l.compare(0, 4, "c 0 ") != 0 && l.compare(0, 4, "c 1 ") != 0) out.push_back(l);
        return out;
    }
};

TEST_F(PreviewMarkers, TheLineUpMenusLightTheCursorsPlayerAndLeaveOutTheBanned) {
    factory->m_nCurMenu = CMenuFactory::MENU_FORMATION;
    match.teams()->m_Team[0].m_Players[6].m_nOffsetX = 4;
    // Cards are kept by squad member, not by place on the pitch, so place 9 is translated first.
    match.teams()->m_Team[0].m_Cards[match.teams()->m_Team[0].GetSquadMember(9)].bRedCard = 1;
    preview->Paint(&rec, 200, 123, 3, false, 0);
    const std::vector<std::string> markers = Markers();
    ASSERT_EQ(markers.size(), 10u);  // eleven less the one sent off
    std::vector<std::string> expected;
    for (int i = 0; i < 11; ++i) {
        if (i == 9) continue;
        int x, y;
        Place(i, x, y);
        const int line = match.teams()->m_Team[0].m_Players[i].m_nFormationLine;
        char b[48];
        if (i == 3)
            std::snprintf(b, sizeof b, "c %d %d,%d", 200 + CFormationPreview::ANIM_HIGHLIGHT, x, std::min(y, 241));
        else
            std::snprintf(b, sizeof b, "c %d %d,%d", 196 + line, x + 1, std::min(y + 2, 241));
        expected.push_back(b);
    }
    // Whole lists are compared, so the order of drawing counts as well as the places.
    EXPECT_EQ(markers, expected);
    EXPECT_EQ(rec.Lines("c 0 "), std::vector<std::string>{"c 0 207,131"});
}

TEST_F(PreviewMarkers, ElsewhereTheSmallPitchDrawsTheCommonMarkers) {
    factory->m_nCurMenu = 10;
    // The -1 highlights nobody, so the markers are all of the ordinary kind.
    preview->Paint(&rec, 200, 123, -1, false, 0);
    const std::vector<std::string> markers = Markers();
    ASSERT_EQ(markers.size(), 11u);
    int x, y;
    Place(0, x, y);
    char b[48];
    std::snprintf(b, sizeof b, "c %d %d,%d", 8, x + 2, y + 2);
    EXPECT_EQ(markers[0], b);
}

TEST_F(PreviewMarkers, TheBigPitchShowsEveryoneAtHisFormationPlaceAndTheAttackArrow) {
    factory->m_nCurMenu = CMenuFactory::MENU_STRATEGY;
    CTeam& team = match.teams()->m_Team[0];
    team.m_Players[6].m_nOffsetX = 8;  // the big pitch shows no offsets
    // The sent-off player still counts among the eleven expected below, unlike on the small pitch
    // of the line-up menu.
    team.m_Cards[team.GetSquadMember(9)].bRedCard = 1;
    preview->Paint(&rec, 263, 36, -1, true, 70);
    EXPECT_EQ(rec.Lines("c 1 "), std::vector<std::string>{"c 1 269,45"});
    // The 35 is half of the 70 passed to Paint, so a larger value moves the arrow up.
    EXPECT_EQ(rec.Lines("c 240 "), std::vector<std::string>{"c 240 282,61"});  // 36 - 35 + 60
    int count = 0;
    for (const std::string& l : Markers())
        if (l.compare(0, 4, "c 8 ") == 0 || l.compare(0, 4, "c 9 ") == 0 || l.compare(0, 5, "c 10 ") == 0 ||
            l.compare(0, 5, "c 11 ") == 0)
            ++count;
    EXPECT_EQ(count, 11);
    const CPlayer& p = team.m_Players[6];
    convCourtpos(263, 36, 158, 200);
    // The offset is left out on purpose: counting the 8 would change the depth by 128 units, and
    // the marker looked for would be in another place.
    convFormationPos(0, 512 - ((p.m_FormationSpot[0] + 16) / 2) * 32, p.m_FormationSpot[1] * 32);
    char b[48];
    std::snprintf(b, sizeof b, "c %d %d,%d", 8 + p.m_nFormationLine, global->m_nResultX - 5,
                  std::max(global->m_nResultY + 3, 44));
    const std::vector<std::string> all = rec.Log();
    // The log is searched as a whole because only this marker's place matters here, not its turn
    // in the drawing.
    EXPECT_NE(std::find(all.begin(), all.end(), std::string(b)), all.end()) << b;
}

}  // namespace
