// The game's start-up check of the replay and match-history files: made when missing, left as they
// are when present.
#include "FolderFixture.h"
#include "HeadlessGame.h"

namespace {

using Bytes = std::vector<unsigned char>;

class GameStartUpTest : public kvtest::FolderFixture {
protected:
    void Run() {
        kvtest::RunOptions o;
        o.frames = 3;
        o.home = m_home;
        kvtest::RunGame(o);
    }
};

}  // namespace

TEST_F(GameStartUpTest, MakesMissingFilesAndKeepsExistingOnes) {
    const char* names[] = {"replay", "replay_upload", "matchhistory"};
    Run();
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadHostFile(m_home + "/" + name), Bytes(4, 0));
    }
    // A replay file cut short inside its slot and a history that is not sound yet: nothing is rewritten.
    Bytes replay(36 + 100, 7), history = {1, 0, 0, 0, 9}, upload = {0x78, 0x9C};
    replay[0] = 1, replay[1] = replay[2] = replay[3] = 0;
    WriteHostFile(m_home + "/replay", replay);
    WriteHostFile(m_home + "/replay_upload", upload);
    WriteHostFile(m_home + "/matchhistory", history);
    Run();
    EXPECT_EQ(ReadHostFile(m_home + "/replay"), replay);
    EXPECT_EQ(ReadHostFile(m_home + "/replay_upload"), upload);
    EXPECT_EQ(ReadHostFile(m_home + "/matchhistory"), history);
}
