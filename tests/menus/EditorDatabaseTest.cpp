// The database update: the version reply, menu 115's and 116's states, buttons and sounds, the progress
// bar, and the install over pack fixtures in a folder of its own (a good pack, a cut one, one of the
// wrong size, one whose database does not read, an unwritable folder, a kill before the move, two
// updates in one run).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <memory>
#include <string>
#include <vector>
#include "FolderFixture.h"
#include "HeadlessGame.h"
#include "PackWriter.h"
#include "QuillmarLive/Online/Download/QMVarnetDownload.h"
#include "StoreMenusFixture.h"
#include "game/DataBaseUpdate.h"
#include "game/Game.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/editor/EditorDatabaseMenus.h"
#include "system/FileStream.h"
#include "system/MemoryStream.h"
#include "system/RawFile.h"
#include "system/ResFile.h"
#include "system/ResourceManager.h"

extern CGame* g_pGameApp;

namespace {

using F = CMenuFactory;
using Check = CEditorDBCheckingMenu;
using Update = CEditorDBUpdatingMenu;

// ---- the version reply and menu 115 ----

struct ReplyCase {
    const char* text;
    int installed;
    int state;                 // of menu 115 after the reply
    int teams, size, version;  // the scratch block, when offered
};

class DataBaseMenus : public kvtest::StoreMenusTest {
protected:
    F* f() { return w->factory; }
    template <class M>
    M* Enter(int id) {
        f()->m_nCurMenu = 109;
        f()->ChangeMenu(id, 0, 0);
        return static_cast<M*>(f()->GetCurrentMenu());
    }
};

class VersionReplies : public DataBaseMenus, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(VersionReplies, DecideTheState) {
    const ReplyCase& c = GetParam();
    m_pStore->SetDBVer(c.installed);
    auto* m = Enter<Check>(115);
    m->SetOnlineSubState(Check::WAITING);
    std::string text = c.text;
    m->OnRequestSuccess(5, &text[0], static_cast<int>(text.size()));
    EXPECT_EQ(m->m_nState, c.state);
    EXPECT_EQ(f()->m_nSubState, c.state);
    EXPECT_EQ(f()->m_bLock, 0);
    EXPECT_EQ(m->m_nTouchPage, c.state == Check::OFFERED ? 0 : 1);
    if (c.state == Check::OFFERED) {
        EXPECT_EQ(f()->m_nDBReply[0], c.teams);
        EXPECT_EQ(f()->m_nDBReply[1], c.size);
        EXPECT_EQ(f()->m_nDBReply[2], c.version);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, VersionReplies, ::testing::Values(
    ReplyCase{"2" "350" "7", 7, Check::CURRENT, 0, 0, 0},
    ReplyCase{"2" "350" "7", 6, Check::OFFERED, 2, 350, 7},
    ReplyCase{"2" "350" "7", 8, Check::CURRENT, 0, 0, 0},
    ReplyCase{"", 6, Check::FAILED, 0, 0, 0},
    ReplyCase{"12", 6, Check::FAILED, 0, 0, 0},
    ReplyCase{"2350", 6, Check::FAILED, 0, 0, 0},
    ReplyCase{"2350x", 6, Check::FAILED, 0, 0, 0},
    ReplyCase{"9" "350" "007", 6, Check::OFFERED, 3, 350, 7},
    ReplyCase{"2" "350" "2147483647", 6, Check::OFFERED, 2, 350, 2147483647},
    ReplyCase{"2" "350" "2147483648", 6, Check::FAILED, 0, 0, 0}));
// clang-format on

// A menu 115 that keeps the sounds it plays.
class HeardCheck : public Check {
public:
    using Check::Check;
    void PlaySfx(int id) override { sounds.push_back(id); }
    std::vector<int> sounds;
};

struct NextCase {
    int state, cursor;
    int menu;  // after GoNext
};

class CheckingNext : public DataBaseMenus, public ::testing::WithParamInterface<NextCase> {};

TEST_P(CheckingNext, GoesByStateAndCursor) {
    const NextCase& c = GetParam();
    auto* m = Enter<Check>(115);
    m->SetOnlineSubState(c.state);
    m->m_nCurItem = c.cursor;
    m->GoNext();
    EXPECT_EQ(f()->m_nCurMenu, c.menu);
    EXPECT_FALSE(m->m_pDownload && m->m_pDownload->IsPending());
    // A cancelled wait leaves nothing locked.
    if (c.state == Check::WAITING && c.menu == 109) {
        EXPECT_EQ(m->m_nState, Check::FAILED);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, CheckingNext, ::testing::Values(
    NextCase{Check::WAITING, 1, 109}, NextCase{Check::WAITING, 0, 115}, NextCase{Check::WAITING, -1, 115},
    NextCase{Check::CURRENT, 1, 109}, NextCase{Check::CURRENT, 0, 115},
    NextCase{Check::OFFERED, 0, 109}, NextCase{Check::OFFERED, 1, 116}, NextCase{Check::OFFERED, -1, 115},
    NextCase{Check::FAILED, 1, 109}, NextCase{Check::FAILED, 0, 115}));
// clang-format on

TEST_F(DataBaseMenus, TheCheckingMenusMoveSoundsFollowItsState) {
    HeardCheck* m = w->Place(115, new HeardCheck(f()));
    struct {
        int state;
        std::vector<int> heard;  // over two moves down from no cursor, then one more at the last item
    } const cases[] = {
        {Check::WAITING, {}},
        {Check::CURRENT, {783, 783}},
        {Check::OFFERED, {783, 783, 783}},
        {Check::FAILED, {783, 783}},
    };
    for (const auto& c : cases) {
        m->sounds.clear();
        m->m_nItemCount = 2;
        m->m_nCurItem = -1;
        m->SetOnlineSubState(c.state);
        for (int i = 0; i < 3; ++i) m->OnItemMoveDown();
        EXPECT_EQ(m->m_nCurItem, 1);
        EXPECT_EQ(m->sounds, c.heard) << c.state;
    }
}

TEST_F(DataBaseMenus, WithoutAnAccessTokenTheCheckFailsAtOnce) {
    // The content's settings name the service but hold no token.
    auto* m = Enter<Check>(115);
    EXPECT_EQ(m->m_nState, Check::FAILED);
    EXPECT_EQ(f()->m_bLock, 0);
    ASSERT_NE(m->m_pDownload, nullptr);
    EXPECT_FALSE(m->m_pDownload->IsPending());
    f()->ChangeMenu(109, 0, 0);
    EXPECT_EQ(m->m_pDownload, nullptr);  // dropped on exit
}

// A download that has received a set number of bytes and sends nothing.
class Received : public QMVarnetDownload {
public:
    explicit Received(int n) { m_nReceived = n; }
    void Update() override {}
};

TEST_F(DataBaseMenus, HalfThePackFillsHalfTheBar) {
    auto* m = Enter<Update>(116);
    f()->m_nDBReply[1] = 350;
    delete m->m_pDownload;
    m->m_pDownload = new Received(175000);
    m->SetOnlineSubState(Update::DOWNLOADING);
    m->Update();
    EXPECT_EQ(m->m_nProgress, 50);
    EXPECT_EQ(m->FilledWidth(), 100);
    m->SetOnlineSubState(Update::INSTALLED);
    EXPECT_EQ(m->FilledWidth(), 200);
}

TEST_F(DataBaseMenus, CancellingTheDownloadChangesNothing) {
    m_pStore->SetDBVer(45);
    auto* m = Enter<Update>(116);
    m->SetOnlineSubState(Update::DOWNLOADING);
    m->m_nCurItem = -1;
    m->GoNext();
    EXPECT_EQ(f()->m_nCurMenu, 116);  // no button chosen
    m->m_nCurItem = 0;
    m->GoNext();
    EXPECT_EQ(m->m_nState, Update::FAILED);
    EXPECT_EQ(f()->m_nCurMenu, 109);
    EXPECT_EQ(m_pStore->GetDBVer(), 45);
    // The component stays for the next visit.
    EXPECT_NE(m->m_pDownload, nullptr);
}

// ---- the install ----

std::vector<uint8_t> RecordOf(CResFile& pack, const char* name) {
    const _ResIndexEntry* e = pack.FindRecord(name);
    if (!e) return {};
    std::vector<uint8_t> out(static_cast<size_t>(pack.GetRecordSize(e)));
    pack.ReadRecord(e, out.data(), static_cast<int>(out.size()));
    return out;
}

class DataBaseInstall : public kvtest::FolderFixture {
protected:
    void SetUp() override {
        FolderFixture::SetUp();
        const std::vector<unsigned char> sample = ReadHostFile(std::string(KAVRIN_TEST_RES_DIR) + "/res_db.pak");
        ASSERT_FALSE(sample.empty()) << "the sample content is not built";
        PutRes("res_db.pak", sample);
        // The newer pack: the sample's database and a record of its own, to tell it mounted.
        CResFile old;
        ASSERT_EQ(old.Open("res_db.pak"), 1);
        std::vector<kvtools::PackRecord> records;
        for (const char* name : {"db_team.bin", "db_player.bin", "db_name.bin"})
            records.push_back({name, RecordOf(old, name)});
        records.push_back({"db_update.txt", {'4', '6'}});
        std::string error;
        ASSERT_TRUE(kvtools::BuildPack(records, CResFile::METHOD_ZLIB, m_newer, error)) << error;
        records[0].data.assign(100, 7);  // a team table that reads as no database
        ASSERT_TRUE(kvtools::BuildPack(records, CResFile::METHOD_ZLIB, m_broken, error)) << error;
        Start();
    }
    void TearDown() override {
        m_game.reset();
        g_pGameApp = nullptr;
        FolderFixture::TearDown();
    }
    // The game's start, as far as the database goes.
    void Start() {
        m_game.reset();
        m_game.reset(new CGame());
        g_pGameApp = m_game.get();
        m_game->SaveStartUpCheckNewDB();
        m_game->m_pDBResFile = m_game->OpenDataBasePack();
        m_game->m_pResourceManager = new CResourceManager();
        m_game->m_pResourceManager->AddResFile(m_game->m_pDBResFile, 2);
        m_game->m_pTournament = new CTournament();
        m_game->m_pTournament->SaveStartUpCheck();
    }
    CTournament* Store() { return m_game->m_pTournament; }
    // The game's writes to the content folder go to the overlay in the user's folder.
    std::string TempPath() const { return m_home + "/res-overlay/res_new_db.pak.tmp"; }
    std::vector<unsigned char> SaveFile() const { return ReadHostFile(m_home + "/kvbsav"); }
    static std::vector<unsigned char> GameFile(const char* name) {
        CFileStream s;
        if (!s.Open(name, CRawFile::OPEN_READ)) return {};
        std::vector<unsigned char> out(static_cast<size_t>(s.GetLength()));
        if (!out.empty() && s.Read(out.data(), static_cast<int>(out.size())) != static_cast<int>(out.size())) return {};
        return out;
    }
    bool Mounted() {
        CMemoryStream marker("db_update.txt");
        return marker.GetLength() == 2;
    }
    bool Install(const std::vector<uint8_t>& bytes, int thousands, int teams = 3, int version = 46) {
        return DataBaseUpdate::Install(m_game.get(), reinterpret_cast<const char*>(bytes.data()),
                                       static_cast<int>(bytes.size()), thousands, teams, version);
    }
    static int Thousands(const std::vector<uint8_t>& b) { return static_cast<int>((b.size() + 999) / 1000); }

    std::unique_ptr<CGame> m_game;
    std::vector<uint8_t> m_newer, m_broken;
};

TEST_F(DataBaseInstall, AGoodPackIsMountedAndKeptOverARestart) {
    const int before = Store()->GetDBVer();
    ASSERT_LT(before, 46);
    ASSERT_TRUE(Install(m_newer, Thousands(m_newer), 9));
    EXPECT_TRUE(Mounted());
    EXPECT_EQ(Store()->GetDBVer(), 46);
    EXPECT_EQ(Store()->IsNewTeamUnlock(), 3);  // nine announced, three exist
    EXPECT_EQ(m_game->m_nNewTeamUnlocked, 3);
    EXPECT_FALSE(ExistsOnHost(TempPath()));
    Start();
    EXPECT_TRUE(Mounted());
    EXPECT_EQ(Store()->GetDBVer(), 46);
    EXPECT_EQ(Store()->IsNewTeamUnlock(), 3);
}

struct BadCase {
    const char* name;
    int kind;  // 0 cut, 1 wrong size, 2 no database, 3 unwritable folder
};

class BadPacks : public DataBaseInstall, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadPacks, LeaveTheOldDataBaseAndSaveNothing) {
    std::vector<uint8_t> bytes = m_newer;
    int thousands = Thousands(bytes);
    switch (GetParam().kind) {
        case 0:
            bytes.resize(bytes.size() / 2);
            thousands = Thousands(bytes);
            break;
        case 1: thousands += 5; break;
        case 2:
            bytes = m_broken;
            thousands = Thousands(bytes);
            break;
        case 3: break;  // a folder where the temporary file goes, below
    }
    const std::vector<unsigned char> save = SaveFile(), copy = GameFile(CGame::kDataBaseCopy);
    ASSERT_FALSE(save.empty());
    ASSERT_FALSE(copy.empty());
    CResFile* old = m_game->m_pDBResFile;
    const int version = Store()->GetDBVer(), unlocked = Store()->IsNewTeamUnlock();
    // Tests run as root, whom no folder's mode stops: the temporary file cannot be created.
    if (GetParam().kind == 3) {
        ASSERT_EQ(::mkdir(TempPath().c_str(), 0700), 0);
    }
    EXPECT_FALSE(Install(bytes, thousands));
    EXPECT_EQ(m_game->m_pDBResFile, old);
    EXPECT_FALSE(Mounted());
    CMemoryStream teams("db_team.bin");
    EXPECT_GT(teams.GetLength(), 0);  // the old pack still answers
    EXPECT_EQ(Store()->GetDBVer(), version);
    EXPECT_EQ(Store()->IsNewTeamUnlock(), unlocked);
    EXPECT_EQ(SaveFile(), save);
    EXPECT_EQ(GameFile(CGame::kDataBaseCopy), copy);
    if (GetParam().kind != 3) {
        EXPECT_FALSE(ExistsOnHost(TempPath()));
    }
    Start();
    EXPECT_FALSE(Mounted());
    EXPECT_EQ(Store()->GetDBVer(), version);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadPacks,
                         ::testing::Values(BadCase{"Cut", 0}, BadCase{"WrongSize", 1}, BadCase{"NoDataBase", 2},
                                           BadCase{"UnwritableFolder", 3}),
                         [](const ::testing::TestParamInfo<BadCase>& i) { return std::string(i.param.name); });

TEST_F(DataBaseInstall, AKillBeforeTheMoveLeavesTheOldPack) {
    const std::vector<unsigned char> copy = GameFile(CGame::kDataBaseCopy);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The pack written and checked, then the process dies before the move.
        DataBaseUpdate::WriteCheckedPack(reinterpret_cast<const char*>(m_newer.data()),
                                         static_cast<int>(m_newer.size()), Thousands(m_newer));
        ::kill(::getpid(), SIGKILL);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(ExistsOnHost(TempPath()));  // what the kill left
    Start();
    EXPECT_EQ(GameFile(CGame::kDataBaseCopy), copy);
    EXPECT_FALSE(Mounted());
    // The next update writes over what was left.
    ASSERT_TRUE(Install(m_newer, Thousands(m_newer)));
    EXPECT_EQ(GameFile(CGame::kDataBaseCopy), std::vector<unsigned char>(m_newer.begin(), m_newer.end()));
}

TEST_F(DataBaseInstall, TwoUpdatesInOneRunEachOwnedOnce) {
    ASSERT_TRUE(Install(m_newer, Thousands(m_newer), 1, 46));
    CResFile* first = m_game->m_pDBResFile;
    ASSERT_TRUE(Install(m_newer, Thousands(m_newer), 2, 47));
    EXPECT_NE(m_game->m_pDBResFile, first);  // the first was deleted by the second install
    EXPECT_TRUE(Mounted());
    EXPECT_EQ(Store()->GetDBVer(), 47);
    EXPECT_EQ(Store()->IsNewTeamUnlock(), 2);
    // The game deletes the second when it ends (AddressSanitizer sees any second delete).
    m_game.reset();
}

}  // namespace
