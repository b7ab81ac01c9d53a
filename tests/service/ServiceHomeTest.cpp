// The service's home and trophies screens through the game, against the local service and chat server
// with their sample world (started through service.sh; a test fails when they cannot start): the
// new-messages notice, the trophy record's binding question, the refresh once a minute and on return,
// the vote words, the carousel and grid, pictures the service sends, and screenshots of both screens.
#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>
#include "HeadlessGame.h"
#include "LocalServers.h"
#include "QuillmarLive/Online/Common/QMVarnetHttp.h"
#include "QuillmarLive/Online/Message/QMVarnetMessage.h"
#include "QuillmarLive/Online/User/QMVarnetUser.h"
#include "QuillmarLive/QMLive.h"
#include "QuillmarLive/QMLiveState/QMLiveStateMenu.h"
#include "QuillmarLive/QMLiveState/QMLiveStateTrophy.h"
#include "QuillmarLive/System/QMLiveMessageBox.h"
#include "ServiceRun.h"
#include "ToolRun.h"
#include "bada/Kavrin.h"
#include "system/GLImage.h"

namespace {

using H = QMLiveStateMenu;
using T = QMLiveStateTrophy;

using kvtest::Shot;
using kvtest::Touch;

// A run of the game into the service (kvtest::DriveService) that must reach the end of its steps.
void RunService(const std::string& home, const std::function<bool(CQMLive* live)>& step) {
    // The step runs again and again, false asking for another call and true ending the run. The
    // result is only expected, not asserted, so the checks a test makes after its run still happen
    // when the run stops early.
    const bool done = kvtest::DriveService(home, step);
    EXPECT_TRUE(done) << "the run ended before its last step";
}

// Reads in binary mode so the picture's bytes arrive unchanged. A missing file raises no error and
// gives an empty string, which is why the caller checks the size before using the bytes.
std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(ServicePictures, PngsDecodeAndAnythingElseIsRefused) {
    const std::string png = ReadFile(std::string(KAVRIN_TEST_RES_DIR) + "/service-sample/avatar-s01.png");
    ASSERT_GT(png.size(), 8u) << "the content's sample pictures are missing";
    const auto* bytes = reinterpret_cast<const unsigned char*>(png.data());
    std::vector<unsigned char> rgba;
    int w = 0, h = 0;
    // This good decode comes first on purpose: it leaves 64 in w and h, so the zero expected after
    // the first refusal shows that a refusal clears the size and does not merely leave it
    // untouched.
    ASSERT_TRUE(CGLImage::DecodePng(bytes, png.size(), rgba, w, h, 512));
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 64);
    // Four bytes a pixel with no padding between rows: 64 x 64 x 4 = 16384.
    EXPECT_EQ(rgba.size(), 64u * 64 * 4);
    struct Case {
        const char* name;
        size_t size;
        int maxSide;
    };
    // The four cases share one buffer and differ only in the size and the longest side passed. The
    // size assertion above keeps the 8-byte case inside the buffer, and 32 is refused because the
    // picture's sides are 64.
    const Case refused[] = {{"cut short", png.size() / 2, 512},
                            {"only the signature", 8, 512},
                            {"larger than allowed", png.size(), 32},
                            {"nothing", 0, 512}};
    for (const Case& c : refused) {
        EXPECT_FALSE(CGLImage::DecodePng(bytes, c.size, rgba, w, h, c.maxSide)) << c.name;
        EXPECT_EQ(w, 0) << c.name;
    }
    // At 20 characters the text is longer than a PNG's 8-byte signature, so it is refused for its
    // content and not for being too short.
    const std::string text = "not a picture at all";
    EXPECT_FALSE(
        CGLImage::DecodePng(reinterpret_cast<const unsigned char*>(text.data()), text.size(), rgba, w, h, 512));
}

TEST(ServiceTrophies, TheListParserTakesEachEntrysFields) {
    // Entries are parted by | and fields by ^, in the order id, name, description, value, extra.
    // The second entry ends in ^, so its extra field is present but empty.
    const char text[] = "3^Hat-trick^Three goals^30^x|7^Clean sheet^No goal against^20^";
    int count = 0;
    // The length leaves out the literal's closing zero. The array that comes back belongs to the
    // caller, who frees it with delete[].
    TrophyInfo* list = T::processTrophyList(text, static_cast<int>(sizeof text - 1), count);
    // Asserted, since the lines below index both entries.
    ASSERT_EQ(count, 2);
    EXPECT_EQ(list[0].id, 3);
    EXPECT_EQ(list[0].value, 30);
    EXPECT_STREQ(list[0].name, "Hat-trick");
    EXPECT_STREQ(list[0].description, "Three goals");
    EXPECT_STREQ(list[0].extra, "x");
    EXPECT_EQ(list[1].id, 7);
    EXPECT_EQ(list[1].value, 20);
    EXPECT_TRUE(T::HasTheTrophy(list, count, 7));
    EXPECT_FALSE(T::HasTheTrophy(list, count, 5));
    delete[] list;
    // An empty list gives no array at all. The count still held 2 from the first parse, so the
    // zero below proves that it is written in this case too.
    EXPECT_EQ(T::processTrophyList("", 0, count), nullptr);
    EXPECT_EQ(count, 0);
}

TEST(ServiceTrophies, TheCarouselAlternatesItsGamesAroundTheFirst) {
    // Offset (a multiple of 120) to the game in front: 0 in the middle, odd ones on the left of it.
    const int table[][2] = {{-240, 3}, {-120, 1}, {0, 0}, {120, 2}, {240, 4}};
    // The n-th step to the left shows game 2n - 1 and the n-th to the right game 2n: -240 is two
    // steps left, so 2 x 2 - 1 = 3, and 240 is two steps right, so 4.
    for (const auto& row : table) EXPECT_EQ(T::FrontGame(row[0]), row[1]) << row[0];
}

TEST(ServiceTrophies, ATapPicksTheTrophyOfItsCell) {
    struct Case {
        int x, y, gridOffset, trophy;
    };
    // The trophy is row x 3 + column, with rows 60 high counted from y 100. For (349, 289) the row
    // is (289 - 100) / 60 = 3 and the column 2, so 11. A grid offset of -60 moves the content up
    // one row, so the point that hit trophy 0 now hits 3. Above the grid the answer is -1.
    const Case cases[] = {
        {124, 101, 0, 0},
        {197, 101, 0, 0},
        {198, 101, 0, 1},
        {274, 159, 0, 2},
        {124, 160, 0, 3},
        // The grid's last pixels right of its last column still belong to it.
        {348, 101, 0, 2},
        {349, 289, 0, 11},
        {124, 101, -60, 3},
        {124, 99, 0, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(T::TrophyAt(c.x, c.y, c.gridOffset), c.trophy) << c.x << "," << c.y;
}

// One set of servers with the sample world for the tests that talk to them.
class ServiceHome : public kvtest::ServersTest<true> {
protected:
    // Null when there is no service, no state, or another state on top; the steps read that as
    // "not there yet" or "covered". The state check has to come before the cast, which checks
    // nothing itself.
    static H* HomeScreen(CQMLive* live) {
        QMLiveState* s = live ? live->GetCurState() : nullptr;
        return s && s->State() == QMLiveState::STATE_MENU ? static_cast<H*>(s) : nullptr;
    }
    static T* TrophyScreen(CQMLive* live) {
        QMLiveState* s = live ? live->GetCurState() : nullptr;
        return s && s->State() == QMLiveState::STATE_TROPHY ? static_cast<T*>(s) : nullptr;
    }
};

TEST_F(ServiceHome, UnreadMessagesShowTheNoticeAtOnceAndItsTouchOpensThem) {
    // These live outside the step because it is entered anew on every call; anything that must
    // last from one call to the next is captured by reference.
    bool typed = false;
    int phase = 0, frames = 0;
    RunService(Home(), [&](CQMLive* live) {
        switch (phase) {
            case 0: {
                if (!kvtest::LoginStep(live, "mara", kvtest::ChatServers::SamplePassword("mara"), typed)) return false;
                H* home = HomeScreen(live);
                if (!home) return true;
                EXPECT_EQ(home->GetProcess(), H::PROCESS_NEW_MESSAGES);
                EXPECT_GT(H::GetNewMsgCount(), 0);
                char text[160];
                // The expected text is built from the count the screen itself holds, so the test
                // does not depend on how many unread messages the sample world has.
                std::snprintf(text, sizeof text, GetString(H::TEXT_MESSAGES_FORMAT), H::GetNewMsgCount());
                EXPECT_STREQ(home->GetMessageBox()->GetText(), text);
                EXPECT_STREQ(home->GetMessageBox()->GetTitle(), GetString(H::TEXT_NEW_MESSAGES));
                ++phase;
                return false;
            }
            case 1:
                // The first two calls return here and the third goes on.
                if (++frames < 3) return false;  // a few frames for the screenshot
                ++phase;
                Shot("service_home_notice");
                // A touch on the box opens the messages.
                HomeScreen(live)->HandleEvent(Touch(_event::STATE_PRESSED, 240, 150));
                // The touch only starts the request for the headers; the home screen stays busy
                // until they arrive, so the messages screen is awaited in the next phase.
                EXPECT_EQ(HomeScreen(live)->GetProcess(), H::PROCESS_BUSY);
                return false;
            default: {
                // The headers came: the messages screen is up over the home screen.
                QMLiveState* top = live ? live->GetCurState() : nullptr;
                if (!top || top->State() != QMLiveState::STATE_MESSAGE) return false;
                // The home screen is now covered, so HomeScreen would give null and it is taken
                // from its place in the stack instead. It must have left the busy state it was in
                // when the request began.
                EXPECT_EQ(static_cast<H*>(live->GetStackSlot(2))->GetProcess(), H::PROCESS_IDLE);
                EXPECT_GE(QMLiveState::m_qm_message->getMsgListCount(), 3) << "two messages and a friend request";
                return true;
            }
        }
    });
}

TEST_F(ServiceHome, TheTrophyRecordIsBoundOnlyToItsOwnAccount) {
    struct Case {
        const char* name;
        int account;  // the record's before the visit: -1 none, 0 the user's own number, else another's
        bool asks;
    };
    // The first record has no owner, so the user is asked and says yes; the second already has
    // one, so no question may appear and its number must survive the visit.
    const Case cases[] = {{"a record of no account", -1, true}, {"another account's record", 99999, false}};
    for (const Case& c : cases) {
        const std::string home = Home();
        // The record calls below are static and get no path, so the home directory is set before
        // them.
        host::GetConfig().homeDir = home;
        ASSERT_TRUE(CQMLive::NotifyTrophy(3)) << c.name;
        // With -1 nothing is bound, and the record stays as the trophy notice above left it.
        if (c.account > 0) {
            ASSERT_TRUE(CQMLive::BindTrophyAccount(c.account));
        }
        bool typed = false, asked = false;
        int phase = 0, user = 0;
        RunService(home, [&](CQMLive* live) {
            if (phase == 0) {
                if (!kvtest::LoginStep(live, "mara", kvtest::ChatServers::SamplePassword("mara"), typed)) return false;
                H* h = HomeScreen(live);
                if (!h) return true;
                // The corner lies away from the notice's box: a touch on the box would open the
                // messages instead of just closing the notice.
                if (h->GetProcess() == H::PROCESS_NEW_MESSAGES) h->HandleEvent(Touch(_event::STATE_PRESSED, 5, 5));
                // Kept now, while mara is logged in, for the comparison after the run.
                user = QMLiveState::m_qm_user->getUserNumber();
                h->OnMenuItemClicked(H::ITEM_TROPHIES);
                ++phase;
                return false;
            }
            // As long as the home screen is on top the trophies have not opened yet: the question
            // is answered if it comes, an error ends the run at once with its text, and otherwise
            // the step waits.
            if (H* h = HomeScreen(live)) {
                if (h->GetProcess() == H::PROCESS_BIND) {
                    asked = true;
                    char text[512];
                    std::snprintf(text, sizeof text, GetString(H::TEXT_BIND_UNBOUND), "Kavrin", "Kavrin");
                    EXPECT_STREQ(h->GetMessageBox()->GetText(), text) << c.name;
                    h->OnMenuItemClicked(H::ITEM_YES);
                }
                if (h->GetProcess() == H::PROCESS_ERROR) {
                    ADD_FAILURE() << c.name << ": " << h->GetMessageBox()->GetText();
                    return true;
                }
                return false;
            }
            // Both cases end here, with the trophy screen on top; whether the question came on the
            // way is checked after the run.
            return TrophyScreen(live) != nullptr;
        });
        // Set again so that the account is read back from the same home the record was written to.
        host::GetConfig().homeDir = home;
        EXPECT_EQ(asked, c.asks) << c.name;
        // Another account's number stays as it was; a record without one now carries mara's,
        // because she agreed.
        EXPECT_EQ(CQMLive::ReadTrophyAccount(), c.account > 0 ? c.account : user) << c.name;
    }
}

TEST_F(ServiceHome, TheCountsRefreshQuietlyEachMinuteAndAtOnceOnReturn) {
    bool typed = false, quietSeen = false, busySeen = false;
    int phase = 0, lastRefresh = 0;
    RunService(Home(), [&](CQMLive* live) {
        if (phase == 0) {
            if (!kvtest::LoginStep(live, "jonas", kvtest::ChatServers::SamplePassword("jonas"), typed)) return false;
            H* h = HomeScreen(live);
            if (!h) return true;
            if (h->GetProcess() == H::PROCESS_NEW_MESSAGES) h->HandleEvent(Touch(_event::STATE_PRESSED, 5, 5));
            // The vote words: one vote or fewer, or more.
            char line[64];
            H::FormatVotes(1, line, sizeof line);
            EXPECT_EQ(std::string(line), std::string("1 ") + GetString(H::TEXT_VOTE));
            H::FormatVotes(2, line, sizeof line);
            EXPECT_EQ(std::string(line), std::string("2 ") + GetString(H::TEXT_VOTES));
            // Were the two words the same, the two checks above could not tell singular from
            // plural.
            EXPECT_STRNE(GetString(H::TEXT_VOTE), GetString(H::TEXT_VOTES));
            // Taken before the clock moves, so that the refresh can be shown to have renewed it.
            lastRefresh = h->GetLastRefreshTime();
            // Moves the game's clock one second past the interval, so the refresh falls due
            // without a minute of real waiting.
            host::AdvanceVirtualClock(H::REFRESH_MS + 1000);
            ++phase;
            return false;
        }
        H* h = HomeScreen(live);
        if (phase == 1) {
            if (!h) return false;
            if (h->IsRefreshing()) {
                quietSeen = true;
                EXPECT_FALSE(h->IsProcess()) << "the minute's refresh shows no loading";
                return false;
            }
            // The refresh may start some calls after the clock has moved. Without this wait, a
            // call made before it starts would look like one made after it ended, and the time
            // check below would fail.
            if (!quietSeen) return false;
            EXPECT_GT(h->GetLastRefreshTime(), lastRefresh);
            // A screen above closes: the refresh runs at once, busy.
            live->PushQMLiveState(new T(live));
            ++phase;
            return false;
        }
        if (phase == 2) {
            // Popped only once the trophy screen really is on top, so that its closing is what
            // uncovers the home screen.
            if (!TrophyScreen(live)) return false;
            live->PopQMLiveState(true);
            ++phase;
            return false;
        }
        if (!h) return false;
        // Refreshing and busy together mark the refresh on return; the minute's refresh has only
        // the first.
        if (h->IsRefreshing() && h->IsProcess()) busySeen = true;
        // The run ends only when the busy refresh has been seen and is over, with the home screen
        // idle again.
        return busySeen && !h->IsRefreshing() && h->GetProcess() == H::PROCESS_IDLE;
    });
    EXPECT_TRUE(quietSeen);
    EXPECT_TRUE(busySeen);
}

TEST_F(ServiceHome, TheTrophyScreenLoadsEveryGameAndShowsTheCarousel) {
    bool typed = false;
    int phase = 0, frames = 0;
    std::vector<uint8_t> home, trophies;
    RunService(Home(), [&](CQMLive* live) {
        switch (phase) {
            case 0: {
                if (!kvtest::LoginStep(live, "mara", kvtest::ChatServers::SamplePassword("mara"), typed)) return false;
                H* h = HomeScreen(live);
                if (!h) return true;
                if (h->GetProcess() == H::PROCESS_NEW_MESSAGES) h->HandleEvent(Touch(_event::STATE_PRESSED, 5, 5));
                ++phase;
                return false;
            }
            case 1:
                // The avatar the sample gave her has come in and is drawn.
                if (!g_pAvatarImage || ++frames < 3) return false;
                EXPECT_TRUE(g_pAvatarImage->HasPixels());
                home = Shot("service_home");
                HomeScreen(live)->OnMenuItemClicked(H::ITEM_TROPHIES);
                ++phase;
                return false;
            case 2: {
                T* t = TrophyScreen(live);
                // When the trophies cannot be opened the home screen stays on top with the error,
                // so waiting longer would bring nothing.
                if (H* h = HomeScreen(live); h && h->GetProcess() == H::PROCESS_ERROR) {
                    ADD_FAILURE() << h->GetMessageBox()->GetText();
                    return true;
                }
                if (!t || t->GetLoadStep() != T::LOAD_DONE) {
                    // A slow load is reported but not cut off: each time the counter reaches a
                    // multiple of 500 a failure is added with the step it is stuck at, or -1 when
                    // the screen is not up yet.
                    if (++frames % 500 == 0) ADD_FAILURE() << "loading at " << (t ? t->GetLoadStep() : -1);
                    return false;
                }
                EXPECT_EQ(t->GetGameCount(), 3);
                const int full[] = {12, 6, 4}, own[] = {5, 2, 1};
                // The second bound keeps the loop off games that do not exist, since the failed
                // count above does not stop the test. The full and the user's games share an
                // index.
                for (int g = 0; g < 3 && g < t->GetGameCount(); ++g) {
                    EXPECT_EQ(t->GetFullGame(g)->trophyListCount, full[g]) << g;
                    EXPECT_EQ(t->GetUserGame(g)->trophyListCount, own[g]) << g;
                    EXPECT_TRUE(t->GetUserGame(g)->icon && t->GetUserGame(g)->icon->HasPixels()) << g;
                    for (int k = 0; k < t->GetUserGame(g)->trophyListCount; ++k)
                        EXPECT_TRUE(t->GetUserGame(g)->trophies[k].icon &&
                                    t->GetUserGame(g)->trophies[k].icon->HasPixels());
                }
                // A tap on a trophy shows its name; the next touch closes it.
                t->HandleEvent(Touch(_event::STATE_PRESSED, 140, 120));
                // Press and release at one point make a tap. (140, 120) lies in the grid's first
                // row and column, so it picks trophy 0.
                t->HandleEvent(Touch(_event::STATE_RELEASED, 140, 120));
                EXPECT_EQ(t->GetSubState(), T::SUB_NAME);
                EXPECT_STREQ(t->GetMessageBox()->GetTitle(), "First goal");
                // The press alone closes the name; no release is sent.
                t->HandleEvent(Touch(_event::STATE_PRESSED, 140, 120));
                EXPECT_EQ(t->GetSubState(), T::SUB_VIEW);
                // A drag to the left brings the next game to the front.
                t->HandleEvent(Touch(_event::STATE_PRESSED, 300, 60));
                // The finger travels 100 pixels, less than one step of 120, yet the offset ends at
                // -120: on release the carousel settles on a whole step.
                for (int x = 300; x >= 200; x -= 10) t->HandleEvent(Touch(_event::STATE_HELD, x, 60));
                t->HandleEvent(Touch(_event::STATE_RELEASED, 200, 60));
                EXPECT_EQ(t->GetOffset(), -120);
                EXPECT_EQ(t->GetFrontGame(), 1);
                // Its six trophies fill two rows: a tap on the third shows nothing.
                t->HandleEvent(Touch(_event::STATE_PRESSED, 140, 230));
                // y 230 is in row (230 - 100) / 60 = 2, whose first trophy would be 6, while this
                // game has only 0 to 5. The cell lookup knows no count, so the screen must check
                // it.
                t->HandleEvent(Touch(_event::STATE_RELEASED, 140, 230));
                EXPECT_EQ(t->GetSubState(), T::SUB_VIEW);
                t->HandleEvent(Touch(_event::STATE_PRESSED, 200, 60));
                // From -120 this drag of 220 pixels crosses the middle to the other side. Three
                // games fill only the offsets -120, 0 and 120, so 120 is the farthest it may
                // reach.
                for (int x = 200; x <= 420; x += 10) t->HandleEvent(Touch(_event::STATE_HELD, x, 60));
                t->HandleEvent(Touch(_event::STATE_RELEASED, 420, 60));
                EXPECT_EQ(t->GetOffset(), 120) << "clamped at the last game on that side";
                EXPECT_EQ(t->GetFrontGame(), 2);
                t->HandleEvent(Touch(_event::STATE_PRESSED, 200, 60));
                // 120 pixels back from 120 is exactly 0. The first game must be in front again, as
                // the screenshot's medal probe counts on its trophies.
                for (int x = 200; x >= 80; x -= 10) t->HandleEvent(Touch(_event::STATE_HELD, x, 60));
                t->HandleEvent(Touch(_event::STATE_RELEASED, 80, 60));
                EXPECT_EQ(t->GetFrontGame(), 0);
                frames = 0;
                ++phase;
                return false;
            }
            default:
                if (++frames < 3) return false;
                trophies = Shot("service_trophies");
                return true;
        }
    });
    // A run that stopped early leaves these empty, and the probes below need their pixels.
    ASSERT_FALSE(home.empty());
    ASSERT_FALSE(trophies.empty());
    // Pixel probes in view pixels (x 5/3, y 3/2 of the screen's): the avatar's picture (its backdrop
    // is no painted frame), the home's button tiles, and the medals' gold and bronze in the grid.
    const auto vx = [](int x) { return x * 5 / 3; };
    const auto vy = [](int y) { return y * 3 / 2; };
    // The division drops the remainder: x 58 becomes 290 / 3 = 96, and y 80 becomes 120.
    const kvtest::Rgb avatar = kvtest::PixelAt(home, vx(58), vy(80));
    EXPECT_GT(avatar.r + avatar.g + avatar.b, 200) << "the user's avatar";
    const kvtest::Rgb tile = kvtest::PixelAt(home, vx(200), vy(260));
    EXPECT_GT(tile.b, tile.r) << "the games and trophies button";
    int gold = 0;
    // The area covers the second and third cells of the grid's first row, x 331 to 580 and y 150
    // to 239 on the screen. Each pixel that is strong in red and green but weak in blue adds one.
    for (int y = vy(100); y < vy(160); ++y)
        for (int x = vx(199); x < vx(349); ++x) {
            const kvtest::Rgb p = kvtest::PixelAt(trophies, x, y);
            gold += p.r > 200 && p.g > 150 && p.b < 120;
        }
    EXPECT_GT(gold, 50) << "the medals of trophies 2 and 3";
}

// A user component given a reply as the transport hands it over.
struct FedUser : QMVarnetUser {
    // Puts the reply into the component's own transport object and parses it at once, so no server
    // is needed. The cast is there because the setter takes a non-const pointer; the length goes
    // with it.
    void Feed(const std::string& reply) {
        m_pHttp->SetResponseData(const_cast<char*>(reply.data()), static_cast<int>(reply.size()));
        OnUpdateParse();
    }
};

TEST_F(ServiceHome, AGameListFromTheServerIsCutToTheScreensBound) {
    bool typed = false;
    RunService(Home(), [&](CQMLive* live) {
        if (!kvtest::LoginStep(live, "carol", kvtest::ChatServers::Password("carol"), typed)) return false;
        std::string reply = "f|63|r|s|";
        // The ids count from 1, so the entry at index i has id i + 1, and 44 entries more than the
        // screen takes are sent.
        for (int i = 0; i < T::MAX_GAMES + 44; ++i) reply += std::to_string(i + 1) + "^Game^1|";
        FedUser fed;
        fed.Feed(reply);
        // The component itself keeps the whole list, so the cut checked below is the trophy
        // screen's doing.
        EXPECT_GT(fed.getNumberUserGameList(), T::MAX_GAMES);
        QMVarnetUser* own = QMLiveState::m_qm_user;
        // The screen reads its games from this shared pointer. It must be put back before the step
        // returns, since fed is destroyed there and the game goes on using the user.
        QMLiveState::m_qm_user = &fed;
        {
            // The inner block ends the screen's life while fed is still the current user, before
            // the real one is put back.
            T t(live);
            EXPECT_EQ(t.GetGameCount(), T::MAX_GAMES);
            const QMLiveGameInfo* last = t.GetUserGame(T::MAX_GAMES - 1);
            // The last game kept has index MAX_GAMES - 1 and so id MAX_GAMES: the list is cut at
            // its end and the first games stay.
            EXPECT_EQ(last ? last->id : -1, T::MAX_GAMES);
            EXPECT_EQ(t.GetFullGame(T::MAX_GAMES), nullptr);
        }
        QMLiveState::m_qm_user = own;
        return true;
    });
}

TEST_F(ServiceHome, AUserWithoutGamesSeesAnEmptyCarouselAndNothingIsAsked) {
    bool typed = false;
    int frames = 0;
    RunService(Home(), [&](CQMLive* live) {
        // Looked for first, so that once the screen has been pushed the login and the push are not
        // repeated.
        if (T* t = TrophyScreen(live)) {
            EXPECT_EQ(t->GetGameCount(), 0);
            // Nothing to load means the loading never leaves its idle step; it does not run
            // through to the done step.
            EXPECT_EQ(t->GetLoadStep(), T::LOAD_IDLE);
            t->HandleEvent(Touch(_event::STATE_PRESSED, 200, 150));
            t->HandleEvent(Touch(_event::STATE_RELEASED, 200, 150));
            EXPECT_EQ(t->GetSubState(), T::SUB_VIEW);
            // The checks above repeat on 21 calls, so a load that began a little later would be
            // caught as well.
            return ++frames > 20;
        }
        if (!kvtest::LoginStep(live, "carol", kvtest::ChatServers::Password("carol"), typed)) return false;
        H* h = HomeScreen(live);
        if (!h) return true;
        // No game list asked for yet: the screen has no games at all.
        live->PushQMLiveState(new T(live));
        return false;
    });
}

}  // namespace
