// The road of the states, driven headless through OspMain: logo, the language choice on a first run,
// splash, menus; a run with a known language goes straight from the logo to the splash.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <string>
#include <vector>
#include "FixtureDataBase.h"
#include "HeadlessGame.h"
#include "PackWriter.h"
#include "TextWriter.h"
#include "TouchWriter.h"
#include "bada/Kavrin.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "game/Global.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/LanguageMenu.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/Font.h"
#include "system/StringInGame.h"

namespace {

// Frames the sample content's intro clip (2.5 s) takes on the headless clock, with its opening.
constexpr int kIntroFrames = 90;

// The state of the game before each frame, with the frame where each state was first seen.
struct Road {
    std::vector<int> states;  // distinct states in order
    std::vector<int> firstFrames;
    void See(int frame) {
        CGame* g = g_pGameApp;
        int s = g ? g->GetCurrenGameState() : 0;
        if (states.empty() || states.back() != s) {
            states.push_back(s);
            firstFrames.push_back(frame);
        }
    }
};

// View pixel of a landscape screen point (the view is 800 x 480, the screen 480 x 320).
void TapScreen(int lx, int ly, int id = 0) {
    int vx = (lx * 800 + 479) / 480, vy = (ly * 3 + 1) / 2;
    host::InjectTouch(host::TOUCH_PRESSED, vx, vy, id);
    host::InjectTouch(host::TOUCH_RELEASED, vx, vy, id);
}

// A "/Res/" folder whose res.pak holds the six languages' texts (text n is "<code> n"), with a database.
std::string TextsRes() {
    std::string dir = kvtest::FreshDir("res");
    ::mkdir(dir.c_str(), 0755);
    std::vector<kvtools::PackRecord> records;
    static const char* kCodes[] = {"en", "fr", "de", "it", "sp"};
    for (const char* code : kCodes) {
        std::vector<std::string> texts;
        for (int i = 0; i < 400; ++i) texts.push_back(std::string(code) + " " + std::to_string(i));
        records.push_back({std::string("text\\iPhone_euro_") + code + ".lang", kvtools::BuildTextFile(texts)});
    }
    std::vector<std::vector<uint16_t>> jp(400, std::vector<uint16_t>{0x65E5});
    jp[310] = {0x65E5, 0x672C, 0x8A9E};
    records.push_back({"text\\iPhone_euro_jp.lang", kvtools::BuildTextFile16(jp)});
    // The language screen's buttons come from the touch layouts.
    kvtools::TouchLayout layout;
    std::string sourceError;
    EXPECT_TRUE(kvtools::ParseTouchSource(kvtest::ReadSourceFile("content/menus/touch.txt"), layout, sourceError))
        << sourceError;
    records.push_back({"touch_320_480.db", kvtools::BuildTouchFile(layout)});
    std::string error;
    EXPECT_TRUE(kvtools::WritePack(dir + "/res.pak", records, 0, error)) << error;
    EXPECT_TRUE(kvtest::WriteFixtureDataBasePack(dir + "/res_db.pak"));
    return dir;
}

}  // namespace

TEST(Road, FirstRunChoosesALanguageThenSplashAndMenus) {
    Road road;
    int chosenAt = 0;
    kvtest::RunOptions o;
    o.frames = 260;
    o.locale = "ja";  // no language the game detects
    o.resDir = TextsRes();
    std::string menuText;
    o.onFrame = [&](int frame) {
        road.See(frame);
        CGame* g = g_pGameApp;
        if (!chosenAt && g && g->GetCurrenGameState() == CGameState::GS_LANGUAGE &&
            frame > road.firstFrames.back() + 3) {
            EXPECT_EQ(g->GetMenuFactory()->m_nCurMenu, CMenuFactory::MENU_LANGUAGE);
            EXPECT_EQ(g->GetLanguageIndex(), 0);  // the menu shows its texts in English
            menuText = StringInGame::GetText(165);
            const unsigned short* jpName = g_pGlobal->m_pJPLanguageName;
            ASSERT_NE(jpName, nullptr);
            EXPECT_EQ(jpName[0], 0x65E5);
            EXPECT_EQ(jpName[2], 0x8A9E);
            EXPECT_EQ(jpName[3], 0);
            int x, y;
            CLanguageMenu::ItemPosition(2, x, y);  // German
            host::InjectTouch(host::TOUCH_PRESSED, (x + 20) * 800 / 480, (y + 10) * 3 / 2, 0);
            chosenAt = frame;
        } else if (chosenAt && frame == chosenAt + 2) {
            int x, y;
            CLanguageMenu::ItemPosition(2, x, y);
            host::InjectTouch(host::TOUCH_RELEASED, (x + 20) * 800 / 480, (y + 10) * 3 / 2, 0);
        }
    };
    o.onEnd = [&] {
        EXPECT_EQ(g_pGameApp->GetLanguageIndex(), 2);
        EXPECT_STREQ(StringInGame::GetText(165), "de 165");
        EXPECT_EQ(g_pGameApp->GetTournament()->GetLanguage(), 2);
        EXPECT_EQ(g_pGameApp->GetMenuFactory()->m_nCurMenu, CMenuFactory::MENU_NEW_MAIN);
    };
    ASSERT_EQ(kvtest::RunGame(o), 0);
    std::vector<int> expected = {0, CGameState::GS_QUILLMAR, CGameState::GS_LANGUAGE, CGameState::GS_SPLASH,
                                 CGameState::GS_MENU};
    EXPECT_EQ(road.states, expected);
    ASSERT_EQ(road.firstFrames.size(), 5u);
    // The logo lasts past its 71st painted frame; the splash about 61 frames.
    EXPECT_GE(road.firstFrames[2] - road.firstFrames[1], 72);
    EXPECT_GE(road.firstFrames[4] - road.firstFrames[3], 61);
    EXPECT_LE(road.firstFrames[4] - road.firstFrames[3], 63);
    EXPECT_EQ(menuText, "en 165");
}

TEST(Road, ADetectedLanguageSkipsTheChoice) {
    Road road;
    kvtest::RunOptions o;
    o.frames = 170 + kIntroFrames;
    o.locale = "fr";
    o.onFrame = [&](int frame) { road.See(frame); };
    o.onEnd = [&] {
        EXPECT_EQ(g_pGameApp->GetLanguageIndex(), 1);
        // Every menu slot was filled during the logo.
        EXPECT_EQ(g_pGameApp->GetMenuFactory()->m_nLoadCount, CMenuFactory::MENU_SLOTS);
    };
    ASSERT_EQ(kvtest::RunGame(o), 0);
    std::vector<int> expected = {0, CGameState::GS_QUILLMAR, CGameState::GS_SPLASH, CGameState::GS_MENU};
    EXPECT_EQ(road.states, expected);
}

TEST(Road, ATouchBesideTheButtonsChoosesNothing) {
    bool touched = false;
    kvtest::RunOptions o;
    o.frames = 110 + kIntroFrames;
    o.locale = "ja";
    o.onFrame = [&](int) {
        CGame* g = g_pGameApp;
        if (!touched && g && g->GetCurrenGameState() == CGameState::GS_LANGUAGE) {
            TapScreen(440, 300);
            touched = true;
        }
    };
    o.onEnd = [&] { EXPECT_EQ(g_pGameApp->GetCurrenGameState(), CGameState::GS_LANGUAGE); };
    ASSERT_EQ(kvtest::RunGame(o), 0);
    EXPECT_TRUE(touched);
}

// One scripted run over the sample content with a screenshot of every step of the road.
TEST(Road, ScreenshotsOfEachStep) {
    struct Shot {
        const char* name;
        int frame = 0;
        std::vector<uint8_t> rgba;
    } shots[] = {{"road_1_logo", 0, {}}, {"road_2_language", 0, {}}, {"road_3_splash", 0, {}}, {"road_4_menus", 0, {}}};
    int prevState = 0, stateFrame = 0;
    bool pressed = false;
    kvtest::RunOptions o;
    o.frames = 260;
    o.locale = "ja";
    o.onFrame = [&](int frame) {
        CGame* g = g_pGameApp;
        int s = g ? g->GetCurrenGameState() : 0;
        if (s != prevState) {
            prevState = s;
            stateFrame = frame;
        }
        int age = frame - stateFrame;
        int shot = s == CGameState::GS_QUILLMAR   ? 0
                   : s == CGameState::GS_LANGUAGE ? 1
                   : s == CGameState::GS_SPLASH   ? 2
                   : s == CGameState::GS_MENU     ? 3
                                                  : -1;
        if (shot >= 0 && shots[shot].rgba.empty() && age == (shot == 0 ? 4 : 10)) {
            ASSERT_TRUE(host::ReadFrame(shots[shot].rgba));
            shots[shot].frame = frame;
            host::WritePng(kvtest::OutDir() + "/" + shots[shot].name + ".png", shots[shot].rgba, host::kViewWidth,
                           host::kViewHeight);
        }
        if (s == CGameState::GS_LANGUAGE && age == 12 && !pressed) {
            int x, y;
            CLanguageMenu::ItemPosition(0, x, y);
            host::InjectTouch(host::TOUCH_PRESSED, (x + 40) * 800 / 480, (y + 12) * 3 / 2, 0);
            pressed = true;
        }
        if (s == CGameState::GS_LANGUAGE && age == 14 && pressed) {
            int x, y;
            CLanguageMenu::ItemPosition(0, x, y);
            host::InjectTouch(host::TOUCH_RELEASED, (x + 40) * 800 / 480, (y + 12) * 3 / 2, 0);
        }
    };
    ASSERT_EQ(kvtest::RunGame(o), 0);
    for (const Shot& s : shots) ASSERT_FALSE(s.rgba.empty()) << s.name;
    // View pixel of a landscape screen point.
    auto at = [](const Shot& s, int lx, int ly) { return kvtest::PixelAt(s.rgba, lx * 800 / 480, ly * 3 / 2); };
    kvtest::Rgb corner = at(shots[0], 5, 5), ring = at(shots[0], 240, 140 - 84);
    EXPECT_GT(corner.r + corner.g + corner.b, 3 * 240) << "the logo stands on white";
    EXPECT_LT(ring.r + ring.g, 120) << "the maker's ring";
    EXPECT_GT(ring.b, 80);
    kvtest::Rgb button = at(shots[1], 50 + 100, 80 + 16), back = at(shots[1], 460, 300);
    EXPECT_GT(button.r + button.g + button.b, 3 * 200) << "a language button";
    EXPECT_LT(back.r + back.g + back.b, 3 * 100) << "the background";
    kvtest::Rgb grass = at(shots[2], 100, 250), band = at(shots[2], 240, 50);
    EXPECT_GT(grass.g, grass.r + 40) << "the splash's pitch";
    EXPECT_GT(band.r, band.g + 100) << "the splash's title band";
    EXPECT_EQ(prevState, CGameState::GS_MENU);
}

TEST(Road, TheStoredLanguageSkipsTheChoiceOnTheNextRun) {
    std::string home = kvtest::FreshHome();
    std::string res = TextsRes();
    // First run: choose Italian on the language screen.
    int downAt = 0;
    kvtest::RunOptions first;
    first.frames = 120;
    first.locale = "ja";
    first.home = home;
    first.resDir = res;
    first.onFrame = [&](int frame) {
        CGame* g = g_pGameApp;
        int x, y;
        CLanguageMenu::ItemPosition(3, x, y);
        if (!downAt && g && g->GetCurrenGameState() == CGameState::GS_LANGUAGE) {
            host::InjectTouch(host::TOUCH_PRESSED, (x + 30) * 800 / 480, (y + 10) * 3 / 2, 0);
            downAt = frame;
        } else if (downAt && frame == downAt + 1) {
            host::InjectTouch(host::TOUCH_RELEASED, (x + 30) * 800 / 480, (y + 10) * 3 / 2, 0);
        }
    };
    first.onEnd = [&] { EXPECT_EQ(g_pGameApp->GetLanguageIndex(), 3); };
    ASSERT_EQ(kvtest::RunGame(first), 0);
    ASSERT_NE(downAt, 0);

    // Second run, same folders, still no detected language: logo, then straight to the splash.
    Road road;
    kvtest::RunOptions second;
    second.frames = 100;
    second.locale = "ja";
    second.home = home;
    second.resDir = res;
    second.onFrame = [&](int frame) { road.See(frame); };
    second.onEnd = [&] {
        EXPECT_EQ(g_pGameApp->GetLanguageIndex(), 3);
        EXPECT_STREQ(StringInGame::GetText(12), "it 12");
    };
    ASSERT_EQ(kvtest::RunGame(second), 0);
    std::vector<int> expected = {0, CGameState::GS_QUILLMAR, CGameState::GS_SPLASH};
    EXPECT_EQ(road.states, expected);
}

// Japanese chosen on the language screen (its sixth button) keeps its glyphs into the splash; the next
// start loads them in the logo state and sets fonts 0, 1, 2 and 4 to their Japanese sizes.
TEST(Road, JapaneseKeepsItsGlyphsAndTheNextStartSizesItsFonts) {
    std::string home = kvtest::FreshHome();
    int languageAt = 0;
    bool glyphsInSplash = false;
    kvtest::RunOptions first;
    first.frames = 260;
    first.locale = "ja";
    first.home = home;
    first.onFrame = [&](int frame) {
        CGame* g = g_pGameApp;
        if (!languageAt && g && g->GetCurrenGameState() == CGameState::GS_LANGUAGE) languageAt = frame;
        int x, y;
        CLanguageMenu::ItemPosition(StringInGame::LANGUAGE_JAPANESE, x, y);
        if (languageAt && frame == languageAt + 4) {
            host::InjectTouch(host::TOUCH_PRESSED, (x + 30) * 800 / 480, (y + 10) * 3 / 2, 0);
        } else if (languageAt && frame == languageAt + 5) {
            host::InjectTouch(host::TOUCH_RELEASED, (x + 30) * 800 / 480, (y + 10) * 3 / 2, 0);
        } else if (g && g->GetCurrenGameState() == CGameState::GS_SPLASH) {
            glyphsInSplash = CFont::s_font_jp.IsLoaded(FONT_STYLE_SMALL) && g->GetLanguageIndex() == 5;
        }
    };
    ASSERT_EQ(kvtest::RunGame(first), 0);
    ASSERT_NE(languageAt, 0);
    EXPECT_TRUE(glyphsInSplash);

    std::vector<int> sizes;
    bool glyphsLoaded = false;
    kvtest::RunOptions second;
    second.frames = 20;
    second.locale = "ja";
    second.home = home;
    second.onFrame = [&](int frame) {
        // The glyphs of the first run went with its game.
        if (frame == 1) {
            EXPECT_FALSE(CFont::s_font_jp.IsLoaded(FONT_STYLE_OUTLINE));
        }
    };
    second.onEnd = [&] {
        for (int i = 0; i < CGame::FONT_COUNT; ++i) sizes.push_back(g_pGameApp->GetFont(i)->GetJPFontSize());
        glyphsLoaded = CFont::s_font_jp.IsLoaded(FONT_STYLE_OUTLINE);
    };
    ASSERT_EQ(kvtest::RunGame(second), 0);
    EXPECT_EQ(sizes,
              (std::vector<int>{FONT_STYLE_SMALL, FONT_STYLE_MIDDLE, FONT_STYLE_MIDDLE, -1, FONT_STYLE_OUTLINE, -1}));
    EXPECT_TRUE(glyphsLoaded);
}
