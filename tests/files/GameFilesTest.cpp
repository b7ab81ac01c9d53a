// The game, started headless, opens its packs, makes the first-run copy of the database pack and
// finds its texts in res.pak in the system's language.
#include <cstring>
#include "FilesFixture.h"
#include "PackWriter.h"
#include "TextWriter.h"
#include "game/Game.h"
#include "game/Global.h"
#include "system/StringInGame.h"

namespace {

class GameFilesTest : public FilesTest {
protected:
    void MakePacks(const std::vector<uint8_t>& db) {
        std::vector<kvtools::PackRecord> res;
        for (int language = 0; language < 5; ++language) {
            std::vector<std::string> texts(CGlobal::TEXT_TABLE_SIZE, "");
            texts[1] = std::string("hello ") + StringInGame::s_LanguageCode[language];
            texts[347] = "V 0.0.0";
            char name[64];
            res.push_back({StringInGame::GetFileName(language, name, sizeof name), kvtools::BuildTextFile(texts)});
        }
        std::string error;
        ASSERT_TRUE(kvtools::WritePack(m_res + "/res.pak", res, 2, error)) << error;
        WriteHostFile(m_res + "/res_db.pak", db);
    }
    int Run(const std::string& locale, std::string& text1, std::string& text347) {
        kvtest::RunOptions o;
        o.frames = 3;
        o.locale = locale;
        o.home = m_home;
        o.resDir = m_res;
        o.onFrame = [&](int frame) {
            if (frame != 2) return;
            text1 = StringInGame::GetText(1);
            text347 = StringInGame::GetText(347);
        };
        return kvtest::RunGame(o);
    }
};

}  // namespace

TEST_F(GameFilesTest, TextsInTheSystemLanguageAndTheDatabaseCopy) {
    std::vector<uint8_t> db;
    std::string error;
    ASSERT_TRUE(kvtools::BuildPack({{"db_team.bin", {1, 2, 3}}}, 1, db, error));
    MakePacks(db);
    std::string text1, text347;
    Run("de", text1, text347);
    EXPECT_EQ(text1, "hello de");
    EXPECT_EQ(text347, "V 0.4.5");
    // The copy is made once into the writable overlay; the content folder is not touched.
    std::vector<uint8_t> copy = ReadHostFile(m_home + "/res-overlay/res_new_db.pak");
    EXPECT_EQ(copy, db);

    // A later start keeps the existing copy (the database update may have replaced it).
    std::vector<uint8_t> updated;
    ASSERT_TRUE(kvtools::BuildPack({{"db_team.bin", {9}}}, 0, updated, error));
    WriteHostFile(m_home + "/res-overlay/res_new_db.pak", updated);
    Run("fr", text1, text347);
    EXPECT_EQ(text1, "hello fr");
    EXPECT_EQ(ReadHostFile(m_home + "/res-overlay/res_new_db.pak"), updated);
}

TEST_F(GameFilesTest, MissingDatabasePackGivesAnEmptyCopy) {
    MakePacks({});
    ::remove((m_res + "/res_db.pak").c_str());
    std::string text1, text347;
    Run("en", text1, text347);
    EXPECT_EQ(text1, "hello en");
    FILE* f = std::fopen((m_home + "/res-overlay/res_new_db.pak").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
}

// The sample content: res.pak holds every language's texts with the whole table, res_db.pak exists.
TEST(SampleContent, TextsOfEveryLanguage) {
    // Japanese is never detected from the system; the language menu loads it.
    struct Case {
        const char *locale, *back;
    } cases[] = {{"en", "Back"}, {"fr", "Retour"}, {"de", "Zurück"}, {"it", "Indietro"}, {"es", "Atrás"}};
    for (const Case& c : cases) {
        const char* locale = c.locale;
        kvtest::RunOptions o;
        o.frames = 2;
        o.locale = locale;
        int count = -1, japaneseCount = -1;
        std::string version, back;
        o.onFrame = [&](int frame) {
            if (frame != 1) return;
            count = GetGlobal()->m_nTextCount;
            back = StringInGame::GetText(1108);
            version = StringInGame::GetText(347);
            StringInGame::Load(5);
            japaneseCount = GetGlobal()->m_bJapanese ? GetGlobal()->m_nTextCount : -1;
            StringInGame::Load(GameApp()->GetLanguageIndex());
        };
        kvtest::RunGame(o);
        EXPECT_EQ(count, CGlobal::TEXT_TABLE_SIZE) << locale;
        EXPECT_EQ(version, "V 0.4.5") << locale;
        EXPECT_EQ(back, c.back) << locale;  // each language in its own words
        EXPECT_EQ(japaneseCount, CGlobal::TEXT_TABLE_SIZE) << locale;
    }
    FILE* f = std::fopen((std::string(KAVRIN_TEST_RES_DIR) + "/res_db.pak").c_str(), "rb");
    EXPECT_NE(f, nullptr);
    if (f) std::fclose(f);
}
