// The account services of online play: the rating change, the profile record, the requests' refusals
// and reply parsers, and the whole round against the local service: profiles, signature, match
// results whose ratings the service computes from both reports, rankings, the lobby's address and the
// online ranking of the game's own league.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>
#include "HeadlessGame.h"
#include "Online/OnlineState.h"
#include "Online/OnlineUtility.h"
#include "Online/PlayerProfile.h"
#include "Online/ProfileManager.h"
#include "Online/RatingOffset.h"
#include "Online/YoutubeManager.h"
#include "OnlineTestSupport.h"
#include "QuillmarLive/Online/Common/QMVarnetHttp.h"
#include "QuillmarLive/Online/Login/QMVarnetLogin.h"
#include "ToolRun.h"
#include "game/MatchHistorySave.h"
#include "game/ai/CupAndLeague/KVLeagueRuler.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/ReplayRecord.h"
#include "game/menu_iphone/StatisticsMenu.h"
#include "host/Host.h"

using namespace kvtest;

namespace {

// A component whose replies the test hands over as the transport would.
template <class T>
struct Fed : T {
    // Keeps what the component tells its observer, so that a case can check both the call and its
    // codes as one text.
    RecordingObserver observer;
    template <class... A>
    explicit Fed(A... a) : T(a...) {
        // The base is built first and then told of the observer, so whatever T's constructor
        // reports by itself is not recorded here.
        this->RegisterObserver(&observer);
    }
    // Clears the recorded calls, hands the reply to the component's HTTP object and runs the
    // parser at once, without a transport. The text returned is therefore what this reply caused,
    // or empty if the observer heard nothing.
    std::string Feed(const std::string& reply) {
        observer.calls.clear();
        m_reply = reply;
        this->m_pHttp->SetResponseData(&m_reply[0], static_cast<int>(m_reply.size()));
        this->OnUpdateParse();
        return observer.Last();
    }
    // A member and not a local of Feed, because SetResponseData gets a pointer into it: the buffer
    // lives on until the next Feed replaces it.
    std::string m_reply;
};

// Reads in binary, so that a database file comes back byte for byte, zero bytes included. A file
// that cannot be opened gives an empty string.
std::string FileText(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The 43 reply fields of a profile whose counter in reply group j, field f is 100 j + f.
std::string ProfileFields(const std::string& head) {
    // The head must hold the first 8 fields without a closing '^'; the 5 x 7 counters bring the
    // record to 43. Each counter has a value of its own (group 2, field 3 is 203), so a counter
    // put in the wrong place shows.
    std::string out = head;
    for (int j = 0; j < 5; ++j)
        for (int f = 0; f < 7; ++f) out += "^" + std::to_string(100 * j + f);
    return out;
}

}  // namespace

// The expected values of the decided games follow (10 + goal difference) x factor, where the
// factor is 1 + (loser's rating - winner's rating) / 600 and at least 0.1. For 0 against 300, won
// by two, that is 12 x 1.5 = 18. A draw moves nothing, whatever the goals.
TEST(RatingOffset, TheTableOfResults) {
    struct Case {
        int own, other, goalsFor, goalsAgainst, offset;
        const char* what;
    };
    const Case cases[] = {
        {0, 0, 1, 0, 11, "a win by one between equals"},
        {0, 0, 0, 1, -11, "a loss by one between equals"},
        {0, 0, 3, 3, 0, "a draw"},
        {200, 200, 0, 0, 0, "a goalless draw"},
        {600, 0, 1, 0, 1, "a win against a player rated 600 lower: (1 + 10) x 0.1"},
        {0, 300, 2, 0, 18, "a win by two against a player rated 300 higher: 12 x 1.5"},
        {0, 150, 1, 0, 14, "11 x 1.25 = 13.75 rounds up"},
        {0, 30, 2, 0, 13, "12 x 1.05 = 12.6 rounds up"},
        {100, 0, 1, 0, 9, "11 x (5 / 6) = 9.17 is cut"},
        {0, 1000, 5, 0, 40, "k is not bounded above: 15 x (8 / 3)"},
        // A loss uses the winner's side of the expectation: the favourite who loses drops far, the
        // underdog little. (The same k for both sides would give -1 and -22 here.)
        {600, 0, 0, 1, -22, "a loss to a player rated 600 lower: -11 x 2"},
        {0, 600, 0, 1, -1, "a loss to a player rated 600 higher: -11 x 0.1 is cut"},
        {0, 150, 0, 2, -9, "a loss by two to a stronger player: -12 x 0.75"},
        {0, 100, 0, 1, -9, "a loss to a stronger player: -11 x (5 / 6) = -9.17 is cut toward zero"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalcRatingOffset(c.own, c.other, c.goalsFor, c.goalsAgainst), c.offset) << c.what;
}

// Winner and loser compute the change separately, each from his own side of the match, so the two
// results must mirror each other or points would appear or vanish.
TEST(RatingOffset, TheWinnerGainsWhatTheLoserLosesAwayFromTheFloor) {
    // The largest lead of a winner here is 300, a factor of 0.5, well above the lower bound of
    // 0.1.
    for (int diff : {-450, -120, 0, 90, 300})
        for (int goals = 1; goals <= 4; ++goals) {
            // One match seen twice: the winner rated diff beats a player rated 0, then the same
            // loser's view with ratings and goals swapped. Each side rounds on its own, hence the
            // tolerance of 1 below.
            const int gain = CalcRatingOffset(diff, 0, goals, 0), loss = CalcRatingOffset(0, diff, 0, goals);
            EXPECT_LE(std::abs(gain + loss), 1) << diff << " " << goals;  // only the rounding differs
        }
}

TEST(PlayerProfile, FortyThreeFieldsInTheirPlaces) {
    PlayerProfileData p;
    CPlayerProfile::ParseBufferIntoPlayerProfile(
        &p, ProfileFields("42^averyveryverylongname^Deutschland^DEX^a07.png^Nice to meet you^137^5").c_str());
    EXPECT_EQ(p.nNumber, 42);
    EXPECT_STREQ(p.szName, "averyveryverylo");  // cut to 15
    EXPECT_STREQ(p.szText, "Deutschland");
    // The reply sent "DEX"; two letters of the code are kept.
    EXPECT_STREQ(p.szCode, "DE");
    EXPECT_STREQ(p.szPicture, "a07.png");
    EXPECT_STREQ(p.szSignature, "Nice to meet you");
    EXPECT_EQ(p.nRating, 137);
    EXPECT_EQ(p.nRank, 5);
    // Record group 0 is the last reply group; within a group the reply fields 5, 6, 0, 2, 1, 3, 4.
    const int order[7] = {5, 6, 0, 2, 1, 3, 4};
    // For example nCounters[4][0] comes from reply group 0, field 5, and must be 5;
    // nCounters[1][3] comes from group 3, field 2, and must be 302.
    for (int g = 0; g < 5; ++g)
        for (int c = 0; c < 7; ++c) EXPECT_EQ(p.nCounters[g][c], 100 * (4 - g) + order[c]) << g << " " << c;
}

TEST(PlayerProfile, TextsAreCutAndPicturesThatLeaveTheirFolderRefused) {
    struct Case {
        const char* picture;
        const char* kept;
    };
    // The first picture is a plain name and is kept. A name with a slash or one that is just ".."
    // becomes empty, while the rest of the record is still parsed.
    const Case cases[] = {{"a01", "a01"}, {"../../etc/pass", ""}, {"x/y", ""}, {"..", ""}, {"", ""}};
    for (const Case& c : cases) {
        PlayerProfileData p;
        const std::string sig(40, 's');
        CPlayerProfile::ParseBufferIntoPlayerProfile(
            &p, ProfileFields(std::string("1^n^t^DE^") + c.picture + "^" + sig + "^0^1").c_str());
        EXPECT_STREQ(p.szPicture, c.kept) << c.picture;
        // The 40 characters sent are cut to 33, the longest signature a record holds.
        EXPECT_EQ(std::string(p.szSignature), std::string(33, 's'));
    }
    // A reply that breaks off after two fields: the number is taken, the missing texts are empty
    // and the missing counters count as no games.
    PlayerProfileData short_;
    CPlayerProfile::ParseBufferIntoPlayerProfile(&short_, "7^only");
    EXPECT_EQ(short_.nNumber, 7);
    EXPECT_STREQ(short_.szSignature, "");
    EXPECT_EQ(CPlayerProfile::WinPercent(short_, 4), -1);  // "--%" with no games
}

TEST(PlayerProfile, WinPercentage) {
    PlayerProfileData p;
    CPlayerProfile::ResetProfile(&p);
    EXPECT_EQ(CPlayerProfile::WinPercent(p, 4), -1);
    p.nCounters[4][PlayerProfileData::GAMES] = 3;
    p.nCounters[4][PlayerProfileData::LOSSES] = 1;
    // WINS stays as the reset left it, so the figure comes from games and losses: (3 - 1) x 100 /
    // 3 = 66, with the fraction cut. A drawn game therefore counts like a won one.
    EXPECT_EQ(CPlayerProfile::WinPercent(p, 4), 66);
    // The groups run from 0 to 4; an index past them gives the same -1 as no games.
    EXPECT_EQ(CPlayerProfile::WinPercent(p, 5), -1);
}

// For cases that test parsers and local checks without a service: requests may be started, but the
// replies come from Fed::Feed.
class AccountParsers : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        WriteConfig(9);  // nothing listens: these cases hand the replies over themselves
        // Both states are static and shared by the components, so a value left by an earlier case
        // in this process would spoil the checks.
        COnlineState::m_nState = COnlineState::m_nProcessState = 0;
    }
};

TEST_F(AccountParsers, RefusalsSendNothing) {
    Fed<COnlineUtility> utility;
    for (int state : {0, 1, 4, -1}) {
        // A value that none of the tried states has, so that the check at the end of the loop
        // notices a refused request that still changed the state.
        COnlineState::m_nState = 5;
        EXPECT_EQ(utility.sendSetUserState(state), 0);
        // 97 is the request and -100 the code of a refusal made here, before sending; the
        // service's own refusals carry codes such as 204 or 211.
        EXPECT_EQ(utility.observer.Last(), "failure 97 -100");
        EXPECT_FALSE(utility.IsPending());
        EXPECT_EQ(COnlineState::m_nState, 5);
    }
    // The bar separates the fields of a message, so a name that contains one is refused, here and
    // in the league score. The ranking is refused for its start of -1; a team of -1 and an empty
    // country are accepted elsewhere.
    EXPECT_EQ(utility.SendGameInvitationGetLobbyServer("a|b"), 0);
    EXPECT_EQ(utility.SubmitKVLeageuScore(70, "x|y", 5), 0);
    EXPECT_EQ(utility.GetKVLeageuRanking(-1, -1, ""), 0);
    EXPECT_FALSE(utility.IsPending());

    Fed<CProfileManager> profiles(nullptr, nullptr);
    profiles.RegisterObserver(&profiles.observer);
    // One bad argument each: an empty name, bars in the signature, an empty opponent, and counter
    // group 5 where the groups end at 4.
    EXPECT_EQ(profiles.SendGetProfileByName(""), 0);
    EXPECT_EQ(profiles.SetSignature("a|c|1"), 0);
    EXPECT_EQ(profiles.UploadMatchResult(3, 1, 0, ""), 0);
    EXPECT_EQ(profiles.SendGetRankingProfiles(0, 8, 5), 0);
    EXPECT_EQ(profiles.observer.Last(), "failure 560 -100");
    EXPECT_FALSE(profiles.IsPending());
    // A local refusal reaches the observer but leaves the shared process state alone, unlike an
    // error reply from the service, which sets it to 2.
    EXPECT_EQ(COnlineState::m_nProcessState, 0);
}

TEST_F(AccountParsers, TheOwnProfileThenRankingRowsOfAtMostTen) {
    Fed<CProfileManager> profiles(nullptr, nullptr);
    profiles.RegisterObserver(&profiles.observer);
    // The request is started for the state it sets and cancelled at once, so that the failing
    // connection cannot report anything between here and the reply fed below.
    profiles.SendGetMyProfile();
    profiles.Cancel();
    EXPECT_EQ(COnlineState::m_nState, CProfileManager::STATE_OWN_PROFILE);
    profiles.Feed("g|58|r|s|" + ProfileFields("3^mara^^DE^^^40^2") + "|");
    EXPECT_STREQ(profiles.GetProfile(-1)->szName, "mara");
    EXPECT_EQ(COnlineState::m_nProcessState, 0);

    std::string rows;
    // Twelve rows for ten places: the first ten must be stored in order and the last two dropped.
    for (int i = 0; i < 12; ++i)
        rows += ProfileFields(std::to_string(i) + "^p" + std::to_string(i) + "^^DE^^^0^0") + "|";
    profiles.SendGetRankingProfiles(0, 12, 4);
    profiles.Cancel();
    profiles.Feed("g|60|r|s|" + rows);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(profiles.GetProfile(i)->szName, "p" + std::to_string(i));
    // Index 10 is past the last row and gives null, while -1 is the own profile, which is kept
    // apart from the rows.
    EXPECT_EQ(profiles.GetProfile(10), nullptr);
    EXPECT_STREQ(profiles.GetProfile(-1)->szName, "mara");  // the own profile stays

    // A shorter page clears the rows it asked for.
    profiles.SendGetRankingProfiles(8, 3, 0);
    profiles.Cancel();
    profiles.Feed("g|60|r|s|" + ProfileFields("9^last^^DE^^^0^9") + "|");
    EXPECT_STREQ(profiles.GetProfile(0)->szName, "last");
    EXPECT_STREQ(profiles.GetProfile(1)->szName, "");
    EXPECT_STREQ(profiles.GetProfile(2)->szName, "");
    EXPECT_STREQ(profiles.GetProfile(3)->szName, "p3");
}

// Adds a tournament store with the game's own league in it, because the ranking parser writes its
// rows into the league that CTournament::GetKVLeague() returns.
class LeagueParsers : public AccountParsers {
protected:
    void SetUp() override {
        AccountParsers::SetUp();
        m_store.reset(new CTournament());
        m_store->EnterTournament(CL_KV_LEAGUE);
        m_store->CreateTypeTournament(CL_KV_LEAGUE);
        // A fatal failure in SetUp keeps the case from running, so the cases may use the league
        // without a check.
        ASSERT_NE(CTournament::GetKVLeague(), nullptr);
    }
    void TearDown() override {
        // Released before the base fixture is torn down, the reverse of SetUp.
        m_store.reset();
        AccountParsers::TearDown();
    }
    std::unique_ptr<CTournament> m_store;
};

TEST_F(LeagueParsers, ARankingReplyOfMoreThanTenRowsStoresTen) {
    Fed<COnlineUtility> utility;
    // After the header comes the player's own row, then the ranking, six fields a row: rank, name,
    // team, score, one more field and the country. Row i has team 68 + i and score 100 - i, so a
    // shifted field shows.
    std::string reply = "g|112|r|s|y|4|me|70|55|0|DE|";
    for (int i = 1; i <= 12; ++i)
        reply += std::to_string(i) + "|player" + std::to_string(i) + "|" + std::to_string(68 + i) + "|" +
                 std::to_string(100 - i) + "|0|FR|";
    utility.Feed(reply);
    // Row 0 is the player's own and the ranking starts at row 1. The pointer is read again after
    // the later replies: they change the rows in place.
    const CKVLeagueRuler::RankRow* rows = CTournament::GetKVLeague()->GetRankRows();
    EXPECT_EQ(rows[0].rank, 4);
    EXPECT_STREQ(rows[0].name, "me");
    EXPECT_EQ(rows[0].score, 55);
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(rows[i].rank, i);
        EXPECT_EQ(rows[i].team, 68 + i);
        EXPECT_STREQ(rows[i].code, "FR");
    }
    EXPECT_EQ(COnlineState::m_nProcessState, 0);

    // A new request clears the rows; a short reply fills only its own; the score reply sets the rank.
    utility.GetKVLeageuRanking(0, -1, "");
    utility.Cancel();
    utility.Feed("g|112|r|s|y|4|me|70|55|0|DE|1|solo|70|99|0|DE||");
    EXPECT_STREQ(rows[1].name, "solo");
    EXPECT_EQ(rows[2].rank, 0);
    // The reply to a submitted score carries just the new rank, which goes into the own row.
    utility.Feed("g|101|r|s|r|2|");
    EXPECT_EQ(rows[0].rank, 2);
    // An error reply: the process state turns to 2, which the cases below also expect after a
    // refusal by the service.
    utility.Feed("g|101|r|e|211|");
    EXPECT_EQ(COnlineState::m_nProcessState, 2);
}

// Against the local service: two players' whole round.
class Accounts : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        m_dir = FreshDir("accounts");
        ::mkdir((m_dir + "/files").c_str(), 0755);
        // The service starts first, because the configuration needs the port it listens on.
        ASSERT_TRUE(m_service.Start(m_dir + "/service.db", m_dir + "/files"));
        WriteConfig(m_service.Port());
        // The passwords follow the pattern "Pw-" + name, which Player's constructor uses to log
        // in. The tool works on the same database file as the running service.
        for (const char* name : {"alice", "bob", "carol"}) Tool(std::string("user add ") + name + " Pw-" + name);
        COnlineState::m_nState = COnlineState::m_nProcessState = 0;
    }
    // Returns the tool's output and drops its exit code; a case that expects the tool to fail
    // calls RunTool itself.
    std::string Tool(const std::string& args) {
        return RunTool("kvservice", "--db '" + m_dir + "/service.db' " + args).output;
    }
    // One signed-in player with components of his own, so that several can act in turn within one
    // process. COnlineState is still shared: it shows the request made last, whoever made it.
    struct Player {
        RecordingObserver observer;
        QMVarnetLogin login;
        // Takes the addresses of the observer and the login, so both must be declared above it.
        CProfileManager profiles{&observer, &login};
        COnlineUtility utility;
        explicit Player(const std::string& name) {
            login.RegisterObserver(&observer);
            utility.RegisterObserver(&observer);
            login.SendLogin(name.c_str(), ("Pw-" + name).c_str(), 0, 1, false, nullptr, "EN");
            RunUntilIdle(login);
            // A constructor cannot use ASSERT, so a failed login is noted here and the case runs
            // on.
            EXPECT_TRUE(login.IsLoggedIn()) << name << ": " << observer.Last();
            utility.SetUID(login.GetUID());
        }
        template <class F>
        std::string Do(QMVarnetWebComponent& c, F send) {
            observer.calls.clear();
            send();
            RunUntilIdle(c);
            return observer.Last();
        }
        // Asks the service anew each time, so the values are the stored ones. The reference points
        // to the manager's own record and not to a copy: the next Own() of the same player may
        // change what it shows.
        const PlayerProfileData& Own() {
            Do(profiles, [&] { profiles.SendGetMyProfile(); });
            return *profiles.GetProfile(-1);
        }
    };
    std::string m_dir;
    ServiceProcess m_service;
};

TEST_F(Accounts, AResultCountsOnceBothPlayersReportedTheSameScore) {
    Player alice("alice"), bob("bob");
    ASSERT_TRUE(alice.login.IsLoggedIn());
    EXPECT_EQ(alice.Own().nRating, 0);
    EXPECT_STREQ(alice.Own().szName, "alice");
    EXPECT_EQ(CPlayerProfile::WinPercent(alice.Own(), 4), -1);

    // Reports that disagree count for neither.
    EXPECT_EQ(alice.Do(alice.profiles, [&] { alice.profiles.UploadMatchResult(50, 3, 0, "bob"); }), "success 561 p|");
    EXPECT_EQ(bob.Do(bob.profiles, [&] { bob.profiles.UploadMatchResult(0, 0, 1, "alice"); }), "failure 561 212");
    EXPECT_EQ(alice.Own().nRating, 0);

    // The claimed change is ignored: the service computes 11 and -11 from the equal ratings.
    bob.Do(bob.profiles, [&] { bob.profiles.SendGetProfileByName("alice"); });
    // Bob's 1:2 is the same match as alice's 2:1. The result is settled by the second report, so
    // it is alice who gets the change back: 11 x 1 between equal ratings.
    EXPECT_EQ(bob.Do(bob.profiles, [&] { bob.profiles.SendSetMatchResult(1, 2, "alice"); }), "success 561 p|");
    EXPECT_EQ(alice.Do(alice.profiles, [&] { alice.profiles.UploadMatchResult(99, 2, 1, "bob"); }),
              "success 561 r|11|");
    const PlayerProfileData& a = alice.Own();
    EXPECT_EQ(a.nRating, 11);
    EXPECT_EQ(a.nRank, 1);
    // A single match counts in each of the five groups.
    for (int g = 0; g < 5; ++g) {
        EXPECT_EQ(a.nCounters[g][PlayerProfileData::GAMES], 1);
        EXPECT_EQ(a.nCounters[g][PlayerProfileData::WINS], 1);
        EXPECT_EQ(a.nCounters[g][PlayerProfileData::GOALS_FOR], 2);
        EXPECT_EQ(a.nCounters[g][PlayerProfileData::GOALS_AGAINST], 1);
    }
    EXPECT_EQ(CPlayerProfile::WinPercent(a, 4), 100);
    // A rating may go below zero.
    EXPECT_EQ(bob.Own().nRating, -11);
    EXPECT_EQ(bob.Own().nRank, 2);

    // The next match starts from the new ratings: alice (11) beats bob (-11) 1:0 again.
    bob.Do(bob.profiles, [&] { bob.profiles.UploadMatchResult(0, 0, 1, "alice"); });
    alice.Do(alice.profiles, [&] { alice.profiles.UploadMatchResult(0, 1, 0, "bob"); });
    EXPECT_EQ(alice.Own().nRating, 11 + CalcRatingOffset(11, -11, 1, 0));
    EXPECT_EQ(bob.Own().nRating, -11 + CalcRatingOffset(-11, 11, 0, 1));

    // Abandoned matches are counted; a result against oneself or nobody is refused.
    alice.Do(alice.profiles, [&] { alice.profiles.AddStart(); });
    EXPECT_EQ(alice.Do(alice.profiles, [&] { alice.profiles.AddEnd(); }), "success 563 ");
    EXPECT_EQ(alice.Own().nCounters[4][PlayerProfileData::ABANDONED], 1);
    EXPECT_EQ(alice.Do(alice.profiles, [&] { alice.profiles.UploadMatchResult(0, 1, 0, "alice"); }), "failure 561 204");
    // A score of 100 goals is out of range and gets 211, while an opponent who does not fit gets
    // 204.
    EXPECT_EQ(alice.Do(alice.profiles, [&] { alice.profiles.UploadMatchResult(0, 100, 0, "bob"); }), "failure 561 211");
}

TEST_F(Accounts, SignatureRankingAndLobbyAddress) {
    Player alice("alice"), bob("bob"), carol("carol");
    EXPECT_STREQ(alice.Own().szSignature, "");
    EXPECT_EQ(alice.Do(alice.profiles, [&] { alice.profiles.SetSignature("Fair play first"); }), "success 559 ");
    EXPECT_EQ(COnlineState::m_nProcessState, 0);
    bob.Do(bob.profiles, [&] { bob.profiles.SendGetProfileByName("alice"); });
    EXPECT_STREQ(bob.profiles.GetOtherProfile()->szSignature, "Fair play first");
    // One character over the 33 that fit. The code 211 shows that the service refuses it, not the
    // check before sending.
    EXPECT_EQ(alice.Do(alice.profiles, [&] { alice.profiles.SetSignature(std::string(34, 'x').c_str()); }),
              "failure 559 211");
    // An empty signature is valid and deletes the old one.
    EXPECT_EQ(alice.Do(alice.profiles, [&] { alice.profiles.SetSignature(""); }), "success 559 ");
    EXPECT_STREQ(alice.Own().szSignature, "");
    EXPECT_EQ(bob.Do(bob.profiles, [&] { bob.profiles.SendGetProfileByName("nobody"); }), "failure 558 204");
    // The service's refusal sets the process state to 2, where the successful signature left it at
    // 0.
    EXPECT_EQ(COnlineState::m_nProcessState, 2);

    // carol beats bob, alice beats carol: the ranking of those who played, by rating.
    carol.Do(carol.profiles, [&] { carol.profiles.UploadMatchResult(0, 2, 0, "bob"); });
    bob.Do(bob.profiles, [&] { bob.profiles.UploadMatchResult(0, 0, 2, "carol"); });
    alice.Do(alice.profiles, [&] { alice.profiles.UploadMatchResult(0, 3, 0, "carol"); });
    carol.Do(carol.profiles, [&] { carol.profiles.UploadMatchResult(0, 0, 3, "alice"); });
    bob.Do(bob.profiles, [&] { bob.profiles.SendGetRankingProfiles(0, 8, 4); });
    const char* order[] = {"alice", "carol", "bob"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(bob.profiles.GetProfile(i)->szName, order[i]);
        EXPECT_EQ(bob.profiles.GetProfile(i)->nRank, i + 1);
    }
    // Eight places were asked for and three players have results; the others stay empty.
    EXPECT_STREQ(bob.profiles.GetProfile(3)->szName, "");
    // The start skips alice, so carol moves to row 0 but keeps her rank of 2 in the whole ranking.
    bob.Do(bob.profiles, [&] { bob.profiles.SendGetRankingProfiles(1, 8, 0); });
    EXPECT_STREQ(bob.profiles.GetProfile(0)->szName, "carol");
    EXPECT_EQ(bob.profiles.GetProfile(0)->nRank, 2);

    // The user state; no lobby address before the operator set one.
    EXPECT_EQ(alice.Do(alice.utility, [&] { alice.utility.sendSetUserState(3); }), "success 97 ");
    EXPECT_EQ(COnlineState::m_nState, COnlineUtility::STATE_USER);
    EXPECT_EQ(alice.Do(alice.utility, [&] { alice.utility.SendGetLobbyServer(); }), "failure 107 208");  // none set
    EXPECT_EQ(COnlineState::m_nProcessState, 1);  // the driver reads the failure from its observer
}

TEST_F(Accounts, TheLobbyAddressAsTheOperatorSetIt) {
    // A space in the host and port 0 are refused by the tool. The exit code is needed here, so
    // Tool() does not do; the next request shows that nothing was stored.
    EXPECT_NE(RunTool("kvservice", "--db '" + m_dir + "/service.db' lobby set 'a b:1'").exitCode, 0);
    EXPECT_NE(RunTool("kvservice", "--db '" + m_dir + "/service.db' lobby set 127.0.0.1:0").exitCode, 0);
    Player alice("alice");
    EXPECT_EQ(alice.Do(alice.utility, [&] { alice.utility.SendGetLobbyServer(); }), "failure 107 208");  // none yet
    EXPECT_EQ(Tool("lobby set 127.0.0.1:7651"), "");
    // Alice was signed in before the address was set: the running service picks it up without a
    // restart.
    EXPECT_EQ(alice.Do(alice.utility, [&] { alice.utility.SendGetLobbyServer(); }), "success 107 127.0.0.1:7651");
    EXPECT_EQ(COnlineState::m_nState, COnlineUtility::STATE_LOBBY_ADDRESS);
    // An invitation asks for the address together with a player's name, so an unknown name fails
    // although the address is known.
    EXPECT_EQ(alice.Do(alice.utility, [&] { alice.utility.SendGameInvitationGetLobbyServer("bob"); }),
              "success 108 127.0.0.1:7651");
    EXPECT_EQ(alice.Do(alice.utility, [&] { alice.utility.SendGameInvitationGetLobbyServer("nobody"); }),
              "failure 108 204");
}

TEST_F(Accounts, TheOwnLeagueScoreAndItsRanking) {
    CTournament store;
    store.EnterTournament(CL_KV_LEAGUE);
    store.CreateTypeTournament(CL_KV_LEAGUE);
    // The league lies in this process and is shared by the three players: each reply overwrites
    // the rows, and row 0 belongs to whoever asked last.
    const CKVLeagueRuler::RankRow* rows = CTournament::GetKVLeague()->GetRankRows();
    Player alice("alice"), bob("bob"), carol("carol");
    EXPECT_EQ(alice.Do(alice.utility, [&] { alice.utility.SubmitKVLeageuScore(70, "Club Seventy", 30); }),
              "");  // the score reply is the utility's own
    EXPECT_EQ(COnlineState::m_nState, COnlineUtility::STATE_LEAGUE_SCORE);
    EXPECT_EQ(COnlineState::m_nProcessState, 0);
    EXPECT_EQ(rows[0].rank, 1);
    // Bob's 50 beats alice's 30, so the rank of 1 is now his.
    bob.Do(bob.utility, [&] { bob.utility.SubmitKVLeageuScore(71, "Club 71", 50); });
    EXPECT_EQ(rows[0].rank, 1);
    alice.Do(alice.utility, [&] { alice.utility.SubmitKVLeageuScore(70, "Club Seventy", 25); });  // adds up: 55
    EXPECT_EQ(rows[0].rank, 1);
    EXPECT_EQ(alice.Do(alice.utility, [&] { alice.utility.SubmitKVLeageuScore(300, "Nobody's", 5); }),
              "failure 601 211");
    // The refused team leaves alice's 55 points as they are, which the ranking below confirms.
    EXPECT_EQ(COnlineState::m_nProcessState, 2);

    struct Case {
        int start, team;
        const char* country;
        std::vector<std::string> names;
    };
    // The start skips places, -1 stands for any team and an empty country for any country. The
    // accounts count as US, so DE finds nobody.
    const Case cases[] = {
        {0, -1, "", {"alice", "bob"}},   {1, -1, "", {"bob"}}, {0, 71, "", {"bob"}}, {0, -1, "DE", {}},
        {0, -1, "US", {"alice", "bob"}},
    };
    for (const Case& c : cases) {
        carol.Do(carol.utility, [&] { carol.utility.GetKVLeageuRanking(c.start, c.team, c.country); });
        EXPECT_EQ(rows[0].rank, 0) << "carol submitted nothing";
        EXPECT_STREQ(rows[0].name, "carol");
        for (size_t i = 0; i < CKVLeagueRuler::RANK_ROWS; ++i) {
            // Rows past the expected names must be empty, which also shows that nothing of the
            // case before is left.
            const std::string want = i < c.names.size() ? c.names[i] : "";
            EXPECT_EQ(rows[1 + i].name, want) << c.start << " " << c.team << " " << c.country << " row " << i;
            if (i < c.names.size()) {
                // Ranks count within the filtered list: bob is 2 overall but 1 when only team 71
                // is asked for.
                EXPECT_EQ(rows[1 + i].rank, c.start + static_cast<int>(i) + 1);
            }
        }
    }
    // These read the rows left by the last entry of the table, so that entry must have alice
    // first.
    EXPECT_EQ(rows[1].score, 55);
    EXPECT_EQ(rows[1].team, 70);
    EXPECT_STREQ(rows[1].code, "US");
}

TEST_F(Accounts, AReplayUploadReachesTheServiceWithoutTheSitesPassword) {
    Player alice("alice");
    CYoutubeManager uploads;
    uploads.RegisterObserver(&alice.observer);
    uploads.SetUID(alice.login.GetUID());
    auto replay = std::make_unique<_ReplayInHalfMatch>();
    // A replay of zeros compresses well and so fits the upload; the one goal count set below makes
    // it differ from an empty one.
    std::memset(static_cast<void*>(replay.get()), 0, sizeof *replay);
    replay->nGoals[0] = 2;
    // The manager gets its address and sets it later, while Update runs, so it must outlive the
    // upload.
    bool done = false;
    ASSERT_EQ(uploads.UploadReplay("siteuser", "Site-Secret-9", "Late winner", "from the edge of the box", replay.get(),
                                   &done),
              1);
    // The second call returns 0 and does not disturb the first, whose title and text are found in
    // the service's list below.
    EXPECT_EQ(uploads.UploadReplay("siteuser", "Site-Secret-9", "again", "", replay.get(), &done), 0);  // busy
    EXPECT_GT(uploads.GetCompressedLength(), 0);
    // An upload that never ends fails the checks after 20 seconds instead of hanging the run.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (uploads.IsBusy() && std::chrono::steady_clock::now() < until) {
        uploads.Update();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_FALSE(uploads.IsFailed());
    EXPECT_TRUE(done);
    EXPECT_EQ(std::string(uploads.GetVideoId()).substr(0, 1), "r");
    const std::string list = Tool("replay list");
    EXPECT_NE(
        list.find("alice\tLate winner\tfrom the edge of the box\t" + std::to_string(uploads.GetCompressedLength())),
        std::string::npos)
        << list;
    EXPECT_EQ(alice.Do(uploads, [&] { uploads.sendCheckReplayVideoAvailable(); }), "success 104 c|1|");
    // Neither the site's name nor its password went anywhere.
    for (const std::string& where : {m_service.Log(), Tool("dump"), FileText(m_dir + "/service.db")}) {
        EXPECT_EQ(where.find("Site-Secret-9"), std::string::npos);
        EXPECT_EQ(where.find("siteuser"), std::string::npos);
    }
}

TEST_F(Accounts, AReplayThatDoesNotFitIsRefusedBeforeAnythingIsSent) {
    Player alice("alice");
    CYoutubeManager uploads;
    uploads.SetUID(alice.login.GetUID());
    auto replay = std::make_unique<_ReplayInHalfMatch>();
    // Random bytes hardly compress, so the packed replay stays too large. The fixed seed gives the
    // same bytes on each run.
    std::mt19937 noise(7);
    auto* bytes = reinterpret_cast<unsigned char*>(replay.get());
    for (size_t i = 0; i < sizeof *replay; ++i) bytes[i] = static_cast<unsigned char>(noise());
    bool done = false;
    EXPECT_EQ(uploads.UploadReplay("", "", "Noise", "", replay.get(), &done), 0);
    EXPECT_TRUE(uploads.IsFailed());
    // Set besides IsFailed, so that a caller can tell a replay that is too large from a failed
    // transfer.
    EXPECT_TRUE(uploads.IsTooLarge());
    EXPECT_FALSE(uploads.IsBusy());
    EXPECT_FALSE(uploads.IsPending());
    EXPECT_FALSE(done);
    EXPECT_EQ(Tool("replay list"), "");
}

// Plays the end of a match as both games see it: each computes its change from the profiles it has
// loaded, writes its own history and reports, and the service must come to the same ratings.
TEST_F(Accounts, AnOnlineMatchEndsInBothHistoriesAndMovesBothRatings) {
    Player alice("alice"), bob("bob");
    CMatchHistorySave aliceHistory("matchhistory_alice"), bobHistory("matchhistory_bob");
    aliceHistory.SaveStartUpCheck();
    bobHistory.SaveStartUpCheck();
    // alice hosts: her side is home; bob's record has his own side at home.
    struct Side {
        Player& player;
        CMatchHistorySave& history;
        const char* partner;
        int home, away, goalsFor, goalsAgainst;
    } sides[] = {{alice, aliceHistory, "bob", 70, 71, 3, 1}, {bob, bobHistory, "alice", 71, 70, 1, 3}};
    for (Side& s : sides) {
        // RecordMatch is given no ratings, so the own and the partner's profile are fetched first;
        // both are still 0 here.
        s.player.Own();
        s.player.Do(s.player.profiles, [&] { s.player.profiles.SendGetProfileByName(s.partner); });
        s.player.profiles.SetOpponent(s.partner);
    }
    int changes[2];
    for (int i = 0; i < 2; ++i) {
        Side& s = sides[i];
        s.player.observer.calls.clear();
        // Returns the change at once, before the service answers: 10 + 2 goals = 12 for alice and
        // -12 for bob. Alice reports first and gets "p"; bob's report settles the match.
        changes[i] = s.player.profiles.RecordMatch(&s.history, s.home, s.away, s.goalsFor, s.goalsAgainst, 1700000000u);
        RunUntilIdle(s.player.profiles);
    }
    EXPECT_EQ(changes[0], 12);
    EXPECT_EQ(changes[1], -12);
    EXPECT_EQ(alice.observer.Last(), "success 561 p|");
    EXPECT_EQ(bob.observer.Last(), "success 561 r|-12|");
    EXPECT_EQ(alice.Own().nRating, 12);
    EXPECT_EQ(bob.Own().nRating, -12);
    for (const Side& s : sides) {
        uint8_t bytes[68];
        ASSERT_EQ(s.history.GetMatchHistory(0, bytes, sizeof bytes), 1);
        CStatisticsMenu::HistoryEntry want{
            1700000000u,   s.player.login.GetUserName(), s.partner, s.home, s.away, 1, 1, 0, 0, s.goalsFor,
            s.goalsAgainst};
        uint8_t expected[68];
        CStatisticsMenu::BuildHistoryRecord(want, expected);
        // Compared byte by byte with a record the statistics menu's own builder makes from the
        // same values, so that the writer and the menu agree on the layout.
        EXPECT_EQ(std::memcmp(bytes, expected, sizeof bytes), 0) << s.partner;
        // One match leaves one record; the next index is empty.
        EXPECT_EQ(s.history.GetMatchHistory(1, bytes, sizeof bytes), 0);
    }
}
