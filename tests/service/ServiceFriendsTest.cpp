// The friends screen: its scrolled lists and the comparison's counting, and through the game against
// the local service with its sample world the list with avatars, a friend's detail, the rating, the
// games and trophies two friends have in common, a challenge for a friend who has left, and the pick
// mode of the messages form (a friend is taken, one still asked is not), and a comparison begun while the
// avatars still load.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>
#include "HeadlessGame.h"
#include "QuillmarLive/Online/Buddy/QMVarnetUserFriend.h"
#include "QuillmarLive/QMLive.h"
#include "QuillmarLive/QMLiveState/QMLiveStateFriends.h"
#include "QuillmarLive/QMLiveState/QMLiveStateMenu.h"
#include "QuillmarLive/QMLiveState/QMLiveStateMessage.h"
#include "QuillmarLive/QMLiveState/QMLiveStateTrophy.h"
#include "ServiceRun.h"
#include "ToolRun.h"
#include "bada/Kavrin.h"
#include "system/GLImage.h"

namespace {

using F = QMLiveStateFriends;
using H = QMLiveStateMenu;
using M = QMLiveStateMessage;
using kvtest::Shot;
using kvtest::Touch;

TEST(ServiceFriendLists, TheOffsetIsClampedAndTheThumbReachesBothEnds) {
    struct Case {
        int count, to, offset, barLength, barPos;
    };
    // Five rows of 47: a list that fits never moves; a longer one moves up to (count - 5) x 47.
    const Case cases[] = {
        {3, 80, 0, 235, 0},        {10, -5, 0, 117, 0},  {10, 117, 117, 117, 58},
        {10, 1000, 235, 117, 118}, {100, 50, 50, 11, 2}, {200, 100000, 195 * 47, 10, 225},
    };
    for (const Case& c : cases) {
        F::ScrollList list;
        list.Setup(5, 47, 53, 434);
        list.SetCount(c.count);
        list.ChangeOffset(c.to);
        EXPECT_EQ(list.offset, c.offset) << c.count << " to " << c.to;
        EXPECT_EQ(list.barLength, c.barLength) << c.count;
        EXPECT_EQ(list.barPos, c.barPos) << c.count << " to " << c.to;
    }
    // A fling dies away on a row boundary; the entry under a tap counts the offset.
    F::ScrollList list;
    list.Setup(4, 40, 130, 428);
    list.SetCount(30);
    list.speed = 97;
    for (int frame = 0; frame < 200 && list.speed != 0; ++frame) list.Update();
    EXPECT_EQ(list.speed, 0);
    EXPECT_GT(list.offset, 97);
    EXPECT_EQ(list.offset % 40, 0) << list.offset;
    EXPECT_EQ(list.EntryAt(131), list.offset / 40);
    EXPECT_EQ(list.EntryAt(129), -1) << "above the rows";
    EXPECT_EQ(list.EntryAt(130 + 160), -1) << "below the rows";
}

// A game with the given trophy ids (the service's list form).
void SetTrophies(QMLiveGameInfo& game, int id, const std::string& list) {
    game.id = id;
    int count = 0;
    TrophyInfo* trophies = QMLiveStateTrophy::processTrophyList(list.c_str(), static_cast<int>(list.size()), count);
    game.SetTrophies(trophies, count);
}

TEST(ServiceFriendLists, CommonGamesKeepTheOwnOrderAndATrophyCountsWhenEitherHasIt) {
    QMLiveGameInfo own[3], other[2];
    SetTrophies(own[0], 3, "1^a^^10^|2^b^^10^");
    SetTrophies(own[1], 1, "");
    SetTrophies(own[2], 2, "7^c^^10^");
    SetTrophies(other[0], 2, "");
    SetTrophies(other[1], 3, "2^b^^10^|4^d^^10^");
    EXPECT_EQ(F::CommonGameIds(own, 3, other, 2), (std::vector<int>{3, 2}));
    EXPECT_TRUE(F::CommonGameIds(own, 3, other, 0).empty()) << "a friend without games";
    EXPECT_TRUE(F::CommonGameIds(own + 1, 1, other, 2).empty()) << "no game in common";
    QMLiveGameInfo full;
    SetTrophies(full, 3, "1^a^^10^|2^b^^10^|4^d^^10^|5^e^^10^");
    EXPECT_EQ(F::CountEitherHas(full, &own[0], &other[1]), 3) << "1 and 2 are the user's, 2 and 4 the friend's";
    EXPECT_EQ(F::CountEitherHas(full, &own[0], nullptr), 2);
    EXPECT_EQ(F::CountEitherHas(full, nullptr, nullptr), 0);
}

class ServiceFriends : public kvtest::ServersTest<true> {
protected:
    static F* FriendsScreen(CQMLive* live) {
        QMLiveState* s = live ? live->GetCurState() : nullptr;
        return s && s->State() == QMLiveState::STATE_FRIENDS ? static_cast<F*>(s) : nullptr;
    }
    static int IndexOf(const char* name) {
        for (int i = 0; i < QMLiveState::m_qm_userFriend->GetFriendsCount(); ++i)
            if (!std::strcmp(QMLiveState::m_qm_userFriend->GetName(i), name)) return i;
        return -1;
    }
    // Logs mara in, opens her friends and runs step on the screen whenever it is not busy, until it
    // returns true; whether it did.
    bool OnMarasFriends(const std::function<bool(F*)>& step) {
        return kvtest::FromHome(
            Home(), "mara", kvtest::ChatServers::SamplePassword("mara"),
            [](H* home) { home->OnMenuItemClicked(H::ITEM_FRIENDS); },
            [&](CQMLive* live) {
                F* f = FriendsScreen(live);
                return f && !f->IsProcess() && step(f);
            });
    }
    std::string Kvonline(const std::string& user) const {
        return kvtest::ToolPath("kvonline") + " --home '" + s_servers->Home() + "' login " + user + " " +
               kvtest::ChatServers::SamplePassword(user);
    }
};

TEST_F(ServiceFriends, AFriendsDetailRatesComparesAndAChallengeFindsWhoLeft) {
    int phase = 0, frames = 0;
    std::vector<uint8_t> list, detail, games;
    const bool done = OnMarasFriends([&](F* f) {
        switch (phase) {
            case 0: {
                // The list: jonas and lea, with the avatars the service has.
                if (!f->AvatarsLoaded() || ++frames < 3) return false;
                EXPECT_EQ(f->GetSubState(), F::SUB_LIST);
                EXPECT_EQ(QMLiveState::m_qm_userFriend->GetFriendsCount(), 2);
                EXPECT_GE(IndexOf("jonas"), 0);
                EXPECT_GE(IndexOf("lea"), 0);
                for (int i = 0; i < 2; ++i) EXPECT_TRUE(f->GetAvatar(i) && f->GetAvatar(i)->HasPixels()) << i;
                list = Shot("service_friends");
                // A tap on jonas's row opens his detail.
                const int y = f->GetList(F::LIST_FRIENDS).top + IndexOf("jonas") * 47 + 20;
                f->HandleEvent(Touch(_event::STATE_PRESSED, 200, y));
                f->HandleEvent(Touch(_event::STATE_RELEASED, 200, y));
                EXPECT_EQ(f->GetSubState(), F::SUB_DETAIL);
                EXPECT_EQ(f->GetDetailed(), IndexOf("jonas"));
                frames = 0;
                ++phase;
                return false;
            }
            case 1:
                if (++frames < 3) return false;
                detail = Shot("service_friend_detail");
                // A touch on the name asks for the reputation, then the rating opens.
                f->HandleEvent(Touch(_event::STATE_PRESSED, 200, 70));
                EXPECT_TRUE(f->IsProcess());
                ++phase;
                return false;
            case 2:
                EXPECT_EQ(f->GetSubState(), F::SUB_RATING);
                f->HandleEvent(Touch(_event::STATE_PRESSED, 300, 150));
                EXPECT_EQ(f->GetRating(), 1) << "the right half";
                f->HandleEvent(Touch(_event::STATE_HELD, 150, 150));
                EXPECT_EQ(f->GetRating(), 5) << "the finger moved to the left half";
                f->HandleEvent(Touch(_event::STATE_RELEASED, 150, 150));
                EXPECT_TRUE(f->IsProcess());
                ++phase;
                return false;
            case 3:
                EXPECT_EQ(f->GetSubState(), F::SUB_MESSAGE);
                EXPECT_STREQ(f->GetMessageText(), GetString(198));
                // The next touch refreshes the list and comes back to the detail.
                f->HandleEvent(Touch(_event::STATE_PRESSED, 5, 5));
                ++phase;
                return false;
            case 4:
                EXPECT_EQ(f->GetSubState(), F::SUB_DETAIL);
                f->OnMenuItemClicked(F::ITEM_COMPARE);
                EXPECT_TRUE(f->IsProcess());
                frames = 0;
                ++phase;
                return false;
            case 5: {
                // Kavrin and Kavrin Street in common; a trophy counts when either of the two has it.
                if (f->GetSubState() != F::SUB_GAMES) return f->GetSubState() == F::SUB_MESSAGE;
                EXPECT_EQ(f->GetCommonCount(), 2);
                const QMLiveGameInfo* first = f->GetCommonGame(0);
                const QMLiveGameInfo* second = f->GetCommonGame(1);
                if (!first || !second) return true;
                // The games' icons come one by one.
                if (!second->icon && ++frames < 400) return false;
                EXPECT_TRUE(first->icon && first->icon->HasPixels());
                EXPECT_EQ(first->id, 1);
                EXPECT_STREQ(first->name, "Kavrin");
                EXPECT_EQ(first->trophyListCount, 12);
                EXPECT_EQ(f->GetEitherCount(0), 6) << "mara 1 2 3 5 8, jonas 1 4 5";
                EXPECT_EQ(second->id, 2);
                EXPECT_EQ(f->GetEitherCount(1), 3) << "mara 101 102, jonas 101 103";
                games = Shot("service_friend_games");
                f->HandleEvent(Touch(_event::STATE_PRESSED, 200, 150));
                f->HandleEvent(Touch(_event::STATE_RELEASED, 200, 150));
                EXPECT_EQ(f->GetSubState(), F::SUB_TROPHIES);
                EXPECT_EQ(f->GetShownGame(), 0);
                EXPECT_EQ(f->GetList(F::LIST_TROPHIES).count, 12);
                frames = 0;
                ++phase;
                return false;
            }
            case 6: {
                // The icons of the trophies one of the two has (jonas's trophy 4 is the fourth row).
                const QMLiveGameInfo* game = f->GetCommonGame(0);
                if (game && !(game->trophies[3].icon) && ++frames < 400) return false;
                EXPECT_TRUE(game && game->trophies[3].icon && game->trophies[3].icon->HasPixels());
                EXPECT_FALSE(game && game->trophies[5].icon) << "trophy 6: neither has it";
                Shot("service_friend_trophies");
                // Back goes up one level at a time.
                for (const int expected : {F::SUB_GAMES, F::SUB_DETAIL, F::SUB_LIST}) {
                    f->OnMenuItemClicked(QMLiveState::ITEM_BACK);
                    EXPECT_EQ(f->GetSubState(), expected);
                }
                // lea ends the friendship while her detail is shown; the challenge finds her gone.
                f->TapEntry(IndexOf("lea"));
                EXPECT_EQ(f->GetSubState(), F::SUB_DETAIL);
                EXPECT_EQ(kvtest::RunCommand(Kvonline("lea") + " + remove-friend mara 2>&1").exitCode, 0);
                f->OnMenuItemClicked(F::ITEM_CHALLENGE);
                EXPECT_EQ(f->GetSubState(), F::SUB_CHALLENGE);
                f->OnMenuItemClicked(F::ITEM_CHALLENGE_FRIENDLY);
                EXPECT_TRUE(f->IsProcess());
                ++phase;
                return false;
            }
            default:
                EXPECT_EQ(f->GetSubState(), F::SUB_MESSAGE);
                EXPECT_STREQ(f->GetMessageText(), GetString(210));
                EXPECT_EQ(QMLiveState::m_qm_userFriend->GetFriendsCount(), 1);
                return true;
        }
    });
    EXPECT_TRUE(done);
    ASSERT_FALSE(list.empty());
    ASSERT_FALSE(games.empty());
    // Probes in view pixels (x 5/3, y 3/2): a friend's avatar picture in the first row, the state
    // light, and the first common game's icon.
    const auto at = [](const std::vector<uint8_t>& shot, int x, int y) {
        return kvtest::PixelAt(shot, x * 5 / 3, y * 3 / 2);
    };
    const kvtest::Rgb avatar = at(list, 74, 76);
    EXPECT_GT(avatar.r + avatar.g + avatar.b, 150) << "the first friend's avatar";
    const kvtest::Rgb name = at(detail, 180, 78);
    EXPECT_GT(name.r + name.g + name.b, 150) << "the friend's avatar in the detail";
    // The game's icon, not the cup that stands in for a missing one.
    const kvtest::Rgb icon = at(games, 56, 150);
    EXPECT_FALSE(icon.r > 200 && icon.g > 150 && icon.b < 100) << "the first common game's icon";
}

TEST_F(ServiceFriends, PickModeTakesAFriendAndNotOneStillAsked) {
    // mara asks tomas; until he answers he is in her list, waiting.
    ASSERT_EQ(kvtest::RunCommand(Kvonline("mara") + " + add-friend tomas 2>&1").exitCode, 0);
    int phase = 0;
    const bool done = kvtest::FromHome(
        Home(), "mara", kvtest::ChatServers::SamplePassword("mara"),
        [](H* home) { home->OnMenuItemClicked(H::ITEM_MESSAGES); },
        [&](CQMLive* live) {
            QMLiveState* top = live ? live->GetCurState() : nullptr;
            if (!top || top->IsProcess()) return false;
            switch (phase) {
                case 0: {
                    if (top->State() != QMLiveState::STATE_MESSAGE) return false;
                    M* box = static_cast<M*>(top);
                    box->OnMenuItemClicked(M::ITEM_WRITE);
                    box->OnMenuItemClicked(M::ITEM_PICK);
                    ++phase;
                    return false;
                }
                case 1: {
                    F* f = FriendsScreen(live);
                    if (!f) return false;
                    const int tomas = IndexOf("tomas"), jonas = IndexOf("jonas");
                    EXPECT_GE(tomas, 0);
                    EXPECT_EQ(QMLiveState::m_qm_userFriend->GetState(tomas), F::STATE_PENDING);
                    f->TapEntry(tomas);
                    EXPECT_EQ(FriendsScreen(live), f) << "a friend still asked cannot be picked";
                    EXPECT_EQ(f->GetSubState(), F::SUB_LIST);
                    f->TapEntry(jonas);
                    ++phase;
                    return false;
                }
                default: {
                    if (top->State() != QMLiveState::STATE_MESSAGE) return false;
                    M* box = static_cast<M*>(top);
                    EXPECT_EQ(box->GetSubState(), M::SUB_WRITE);
                    EXPECT_STREQ(box->Recipient(), "jonas");
                    return true;
                }
            }
        });
    EXPECT_TRUE(done);
}

TEST_F(ServiceFriends, ComparingWhileTheAvatarsLoadGoesOnAndTheyLoadAfterwards) {
    // dave (one of the servers' plain accounts) and mara become friends; logging in he plays this game.
    const std::string kvonline = kvtest::ToolPath("kvonline") + " --home '" + s_servers->Home() + "' login ";
    ASSERT_EQ(kvtest::RunCommand(kvonline + "dave " + kvtest::ChatServers::Password("dave") + " + add-friend mara 2>&1")
                  .exitCode,
              0);
    ASSERT_EQ(kvtest::RunCommand(Kvonline("mara") + " + confirm dave 2>&1").exitCode, 0);
    int phase = 0;
    const bool done = OnMarasFriends([&](F* f) {
        switch (phase) {
            case 0:
                // At once, while the avatars still come: the comparison takes the service over.
                EXPECT_FALSE(f->AvatarsLoaded());
                EXPECT_GE(IndexOf("dave"), 0);
                f->TapEntry(IndexOf("dave"));
                f->OnMenuItemClicked(F::ITEM_COMPARE);
                ++phase;
                return false;
            case 1:
                EXPECT_EQ(f->GetSubState(), F::SUB_GAMES) << "no error box";
                EXPECT_EQ(f->GetCommonCount(), 1);
                EXPECT_EQ(f->GetEitherCount(0), 5) << "mara's five, dave none";
                f->OnMenuItemClicked(QMLiveState::ITEM_BACK);
                f->OnMenuItemClicked(QMLiveState::ITEM_BACK);
                EXPECT_EQ(f->GetSubState(), F::SUB_LIST);
                ++phase;
                return false;
            default:
                // Back on the list the avatars go on loading.
                return f->AvatarsLoaded();
        }
    });
    EXPECT_TRUE(done);
}

}  // namespace
