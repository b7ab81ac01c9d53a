// The login screen through the game: the form's checks, and against the local service and chat server
// (started through service.sh; a test fails when they cannot start) registration after the terms, the
// chain to the home screen, a remembered login with no touch, the terms again when their stamp is new,
// and the failures that end in their text: a wrong password, the time-out, a stopped service.
#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>
#include "HeadlessGame.h"
#include "LocalServers.h"
#include "QuillmarLive/Online/Chat/QMVarnetChat.h"
#include "QuillmarLive/Online/Login/QMVarnetLogin.h"
#include "QuillmarLive/QMLive.h"
#include "QuillmarLive/QMLiveState/QMLiveStateLogin.h"
#include "QuillmarLive/System/Menu.h"
#include "QuillmarLive/System/MenuItem.h"
#include "QuillmarLive/System/QMLiveFont.h"
#include "ServiceRun.h"
#include "ToolRun.h"
#include "bada/Kavrin.h"
#include "game/Game.h"

namespace {

using L = QMLiveStateLogin;

// The login screen is looked up in stack slot 1, not at the top, so it is still found when the
// menu or the profile lies over it. The result is null when there is no service, the slot is empty
// or another state sits there; the state check is what makes the downcast valid.
L* Login(CQMLive* live) {
    QMLiveState* s = live ? live->GetStackSlot(1) : nullptr;
    return s && s->State() == QMLiveState::STATE_LOGIN ? static_cast<L*>(s) : nullptr;
}

bool OnTop(CQMLive* live, int state) { return live && live->GetCurState() && live->GetCurState()->State() == state; }

// Logged in, the game shows its online main menu; the home screen is up once its community row has
// brought the service back.
bool AtHome(CQMLive* live) { return OnTop(live, QMLiveState::STATE_MENU) && kvtest::CommunityStep(); }

// The home screen is up, or the login ended in its error box (a test failure): a step ends either way.
bool HomeOrError(CQMLive* live, const std::string& what) {
    // ADD_FAILURE marks the test failed but does not leave the function, so returning true here
    // ends the drive at once instead of using up its frames. Callers therefore cannot read true as
    // "at home" on its own; the recorded failure tells the two apart.
    L* login = Login(live);
    if (login && login->GetSubState() == L::SUB_MESSAGE) {
        ADD_FAILURE() << what << ": error " << login->GetErrorCode();
        return true;
    }
    return AtHome(live);
}

// Once the service is gone, the user enters it again from the title; whether he did.
bool EnterAgainOnceGone(CQMLive* live) {
    // A live service means the previous visit is still closing, so nothing is entered yet. True
    // comes back only on the step that enters, which lets a caller use it to move its phase on
    // exactly once.
    if (live) return false;
    g_pGameApp->EnterQuillmarLiveLogin();
    return true;
}

// The step gets the current service, null while there is none, and returns true when it is
// finished. It is called again and again, so whatever must last between calls lives in variables
// the lambda captures by reference.
bool Drive(const std::string& home, const std::function<bool(CQMLive* live)>& step, int frames = 3000,
           const std::string& locale = "en") {
    return kvtest::DriveService(home, step, frames, locale);
}

// A file that cannot be opened gives an empty string, not an error, so a missing stamp file shows
// up as a failed comparison in the caller.
std::string ReadFile(const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The field must have room for NAME_BYTES; longer text is cut and still terminated. The e-mail
// field has its own size, EMAIL_BYTES, and is therefore filled directly by the tests.
void Fill(char* field, const char* text) { std::snprintf(field, L::NAME_BYTES, "%s", text); }

struct RegisterCase {
    const char* name;
    const char* user;
    const char* password;
    const char* confirmation;
    const char* email;
    int code;
};

TEST(ServiceLoginForm, TheRegisterChecksInTheirOrder) {
    // Some rows pin the order of the checks. With "pw" and an empty confirmation the two also
    // differ, yet 1004 is expected and not 1000, so the empty check comes before the comparison.
    // The dash row repeats "p-w" in both fields so that a mismatch cannot be the reason for its
    // error.
    const RegisterCase cases[] = {
        {"no name", "", "pw", "pw", "a@b.c", 46},
        {"a space in the name", "a b", "pw", "pw", "a@b.c", 1003},
        {"a dash in the password", "ann", "p-w", "p-w", "a@b.c", 1003},
        {"no password", "ann", "", "", "a@b.c", 1004},
        {"no confirmation", "ann", "pw", "", "a@b.c", 1004},
        {"they differ", "ann", "pw", "wp", "a@b.c", 1000},
        {"no e-mail", "ann", "pw", "pw", "", 54},
        {"a space in the e-mail", "ann", "pw", "pw", "a @b.c", 55},
    };
    // The index lives outside the lambda because each step tries one row. Steps one to eight take
    // the rows, and the ninth finds next equal to 8 and goes on to the login form.
    size_t next = 0;
    EXPECT_TRUE(Drive(kvtest::FreshHome(), [&](CQMLive* live) {
        L* login = Login(live);
        if (!login) return false;
        if (next == sizeof cases / sizeof cases[0]) {
            // The login form refuses a name that could not name an account either.
            login->SetSubState(L::SUB_LOGIN);
            Fill(login->UserName(), "../x");
            Fill(login->Password(), "pw");
            login->OnMenuItemClicked(L::ITEM_LOGIN);
            EXPECT_EQ(login->GetErrorCode(), 1003);
            EXPECT_FALSE(login->IsChainRunning());
            return true;
        }
        // The index moves on before the checks, so a failing row is reported once and not tried
        // again on the next step.
        const RegisterCase& c = cases[next++];
        // The row before left the screen in its error box, so the register form has to be set
        // again before it is filled and sent.
        login->SetSubState(L::SUB_REGISTER);
        Fill(login->UserName(), c.user);
        Fill(login->Password(), c.password);
        Fill(login->Confirmation(), c.confirmation);
        std::snprintf(login->Email(), L::EMAIL_BYTES, "%s", c.email);
        login->OnMenuItemClicked(L::ITEM_CREATE);
        // These are EXPECT and not ASSERT: a fatal assertion returns without a value, which does
        // not compile in a lambda that returns bool. It also lets the remaining rows run after a
        // failure.
        EXPECT_EQ(login->GetSubState(), L::SUB_MESSAGE) << c.name;
        EXPECT_EQ(login->GetErrorCode(), c.code) << c.name;
        // The box keeps the form it was raised from, here the register form and not the login
        // form.
        EXPECT_EQ(login->GetPrevSubState(), L::SUB_REGISTER) << c.name;
        return false;
    }));
}

TEST(ServiceLoginForm, AProfileWithoutPasswordShowsTheFormWithTheName) {
    const std::string home = kvtest::FreshHome();
    // The profile is written before the drive starts, so the home directory has to be set by hand
    // first. The drive then gets the same directory and finds the profile there.
    host::GetConfig().homeDir = home;
    ASSERT_TRUE(CQMLive::SaveUserInfo(false, "erin", "", 0));
    EXPECT_TRUE(Drive(home, [&](CQMLive* live) {
        L* login = Login(live);
        if (!login) return false;
        EXPECT_EQ(login->GetSubState(), L::SUB_LOGIN);
        EXPECT_STREQ(login->UserName(), "erin");
        EXPECT_STREQ(login->Password(), "");
        // A stored name alone must not start a login; the remembered login also needs a password.
        EXPECT_FALSE(login->IsChainRunning());
        // A reply while no chain runs is not the screen's to act on.
        char reply[] = "";
        login->OnRequestSuccess(99, reply, 0);
        EXPECT_EQ(login->GetSubState(), L::SUB_LOGIN);
        return true;
    }));
}

// One set of servers for the tests that talk to them.
class ServiceLogin : public kvtest::ServersTest<false> {};

TEST_F(ServiceLogin, ANewUserRegistersAndNextTimeSignsInByHimself) {
    const std::string home = Home();
    // The phase carries the test from step to step: 0 asks to register, 1 passes the terms and
    // sends the form, 2 answers the question after registration, 3 checks the home screen, 4
    // leaves and enters again, and 5, the default branch, watches the remembered login.
    int phase = 0, frames = 0;
    bool busyAtOnce = false, profileShown = false;
    EXPECT_TRUE(Drive(home, [&](CQMLive* live) {
        L* login = Login(live);
        ++frames;
        switch (phase) {
            case 0:
                if (!login || login->IsProcess()) return false;
                login->OnMenuItemClicked(L::ITEM_REGISTER);
                ++phase;
                return false;
            case 1: {
                if (login->GetSubState() == L::SUB_MESSAGE) ADD_FAILURE() << "error " << login->GetErrorCode();
                // While the terms are still loading this returns false and waits; an error box
                // returns true and ends the drive.
                if (login->GetSubState() != L::SUB_TERMS) return login->GetSubState() == L::SUB_MESSAGE;
                EXPECT_NE(std::string(login->GetTermsText()).find("Kavrin"), std::string::npos);
                MenuItem* next = login->GetSubMenu(L::SUB_TERMS)->GetItemById(L::ITEM_CONTINUE);
                EXPECT_FALSE(next->IsEnable()) << "continue before agreeing";
                // The handler is called directly, past the disabled item, to show that the screen
                // itself also refuses to go on before the user has agreed.
                login->OnMenuItemClicked(L::ITEM_CONTINUE);
                EXPECT_EQ(login->GetSubState(), L::SUB_TERMS);
                login->OnMenuItemClicked(L::ITEM_AGREE);
                EXPECT_TRUE(next->IsEnable());
                login->OnMenuItemClicked(L::ITEM_CONTINUE);
                EXPECT_EQ(login->GetSubState(), L::SUB_REGISTER);
                Fill(login->UserName(), "erin");
                Fill(login->Password(), "erinPw7");
                Fill(login->Confirmation(), "erinPw7");
                std::snprintf(login->Email(), L::EMAIL_BYTES, "erin@example.org");
                login->OnMenuItemClicked(L::ITEM_CREATE);
                EXPECT_TRUE(login->IsProcess());
                ++phase;
                return false;
            }
            case 2:
                // The same sub-state serves for errors and for the question after a successful
                // registration. Only IsConfirmShown tells them apart, so it has to be asked before
                // the box is taken for a failure.
                if (login->GetSubState() == L::SUB_MESSAGE && !login->IsConfirmShown()) {
                    ADD_FAILURE() << "registration: error " << login->GetErrorCode();
                    return true;
                }
                if (!login->IsConfirmShown()) return false;
                // By the time the question is shown, the accepted stamp must already be stored
                // under the new user's name, or the login that follows would ask for the terms
                // again.
                EXPECT_EQ(ReadFile(home + "/QMLive_Data/gcTime_erin"), login->GetTermsStamp());
                login->OnMenuItemClicked(L::ITEM_YES);
                ++phase;
                return false;
            case 3:
                // The online main menu first; its community row shows the service again.
                if (!kvtest::CommunityStep()) return HomeOrError(live, "the chain");
                // A new account first shows its profile, over the home screen.
                if (OnTop(live, QMLiveState::STATE_PROFILE)) {
                    // The stack top is an index, so one less is the state directly under the
                    // profile. Going back uncovers it, and a later step finds the menu on top.
                    QMLiveState* below = live->GetStackSlot(live->GetStackTop() - 1);
                    EXPECT_TRUE(below && below->State() == QMLiveState::STATE_MENU);
                    profileShown = true;
                    live->GetCurState()->OnMenuItemClicked(QMLiveState::ITEM_BACK);
                    return false;
                }
                if (!OnTop(live, QMLiveState::STATE_MENU)) return HomeOrError(live, "the chain");
                EXPECT_TRUE(profileShown) << "the new account's profile";
                EXPECT_TRUE(QMLiveState::m_qm_chat->IsLoggedIn());
                EXPECT_STRNE(g_pGameApp->GetQMLiveUID(), "");
                // The login screen stays in slot 1 under the menu, which is why its pointer can
                // still be used here.
                EXPECT_EQ(login->GetSubState(), L::SUB_LOGIN);
                EXPECT_STREQ(login->Password(), "") << "the profile holds it, not the form";
                {
                    char user[16], password[16];
                    int stamp = 0;
                    EXPECT_TRUE(CQMLive::ReadUserInfo(user, sizeof user, password, sizeof password, &stamp));
                    EXPECT_STREQ(user, "erin");
                    EXPECT_STREQ(password, "erinPw7");
                    EXPECT_GT(stamp, 0);
                }
                ++phase;
                return false;
            case 4:
                // The order matters: the leaving step runs on every call until it reports true,
                // and only then is the service entered again. While either part says false, the
                // phase stays at 4.
                if (!kvtest::LeaveStep(live) || !EnterAgainOnceGone(live)) return false;
                // The count starts over so that the next phase measures from the new entry and not
                // from the start of the test.
                frames = 0;
                ++phase;
                return false;
            default:
                // The count was set to 0 on entering and goes up at the top of each step, so only
                // steps 1 and 2 after the entry qualify. The login must be busy by then with no
                // item pressed.
                if (frames <= 2 && login && login->IsProcess()) busyAtOnce = true;
                return HomeOrError(live, "the remembered login");
        }
    }));
    // The drive also returns true when it ends in an error box, so the phase is checked to prove
    // that the whole path was walked.
    EXPECT_EQ(phase, 5);
    EXPECT_TRUE(busyAtOnce) << "the remembered login did not start by itself";
}

TEST_F(ServiceLogin, TheTermsComeWhenTheirStampIsNewAndAreKeptOnContinue) {
    const std::string home = Home();
    int phase = 0;
    bool termsAgain = false;
    EXPECT_TRUE(Drive(home, [&](CQMLive* live) {
        L* login = Login(live);
        switch (phase) {
            case 0:
                if (!login) return false;
                Fill(login->UserName(), "carol");
                // The account already exists on the servers, so the form is sent without
                // registering. This home holds no stamp for it yet, which is what brings up the
                // terms in the next phase.
                Fill(login->Password(), kvtest::ChatServers::Password("carol").c_str());
                login->OnMenuItemClicked(L::ITEM_LOGIN);
                ++phase;
                return false;
            case 1:
                if (login->GetSubState() == L::SUB_MESSAGE) {
                    ADD_FAILURE() << "error " << login->GetErrorCode();
                    return true;
                }
                if (login->GetSubState() != L::SUB_TERMS) return false;
                EXPECT_TRUE(login->IsTermsChanged()) << "no gcTime_carol yet";
                // Agreeing has to come first, because continue has no effect until then. Continue
                // is the action that writes the stamp file read just below.
                login->OnMenuItemClicked(L::ITEM_AGREE);
                login->OnMenuItemClicked(L::ITEM_CONTINUE);
                EXPECT_EQ(ReadFile(home + "/QMLive_Data/gcTime_carol"), login->GetTermsStamp());
                ++phase;
                return false;
            case 2:
                if (!AtHome(live)) return HomeOrError(live, "the chain");
                ++phase;
                return false;
            case 3:
                if (kvtest::LeaveStep(live) && EnterAgainOnceGone(live)) ++phase;
                return false;
            default:
                // Nothing agrees to the terms in this phase, so if they appeared the login would
                // stop there; the flag then names the cause next to the drive that did not finish.
                if (login && login->GetSubState() == L::SUB_TERMS) termsAgain = true;
                return HomeOrError(live, "the second login");
        }
    }));
    EXPECT_EQ(phase, 4);
    EXPECT_FALSE(termsAgain) << "the stored stamp equals the service's";
}

// The service's database, read and seeded as its operator would.
std::string Sql(const std::string& db, const std::string& statement) {
    // The statement goes to the shell inside double quotes, so it may use single quotes for SQL
    // text but no double quotes, dollar signs or backquotes. Error output is merged in, so an SQL
    // error appears in the failed comparison. Rows come back with their newline.
    return kvtest::RunCommand("sqlite3 '" + db + "' \"" + statement + "\" 2>&1").output;
}

// Logs the user in (the form, or the remembered login by itself) and waits for the home screen.
bool LogInToHome(const std::string& home, const std::string& user) {
    bool typed = false;
    return Drive(home, [&](CQMLive* live) {
        L* login = Login(live);
        if (!login) return false;
        // The flag is needed because the sub-state is SUB_LOGIN again once the user is home;
        // without it the form would be filled and sent a second time.
        if (!typed && login->GetSubState() == L::SUB_LOGIN) {
            typed = true;
            Fill(login->UserName(), user.c_str());
            Fill(login->Password(), kvtest::ChatServers::Password(user).c_str());
            login->OnMenuItemClicked(L::ITEM_LOGIN);
        }
        // The terms come only while the home has no current stamp for the user, so a second call
        // with the same home normally passes this by.
        if (login->GetSubState() == L::SUB_TERMS) {
            login->OnMenuItemClicked(L::ITEM_AGREE);
            login->OnMenuItemClicked(L::ITEM_CONTINUE);
        }
        return HomeOrError(live, user);
    });
}

TEST_F(ServiceLogin, OfflineTrophiesAreAwardedOnlyWhenBoundAndListed) {
    const std::string db = s_servers->Dir() + "/service/kvservice.db";
    // The game logs in as game 1; its trophies 3 and 7.
    Sql(db,
        "INSERT OR IGNORE INTO games(id, name) VALUES(1, 'Kavrin'); INSERT OR IGNORE INTO trophies(game_id, id, "
        "name) VALUES(1, 3, 'Hat-trick'), (1, 7, 'Clean sheet');");
    const std::string dave = Sql(db, "SELECT id FROM users WHERE name = 'dave';");
    // The output is the id and a newline, which atoi reads. A missing user or an error message
    // gives 0 and stops the test here with the text shown.
    ASSERT_GT(std::atoi(dave.c_str()), 0) << dave;
    const std::string awarded =
        "SELECT trophy_id FROM user_trophies u JOIN users n ON n.id = u.user_id WHERE "
        "n.name = 'dave' ORDER BY trophy_id;";
    const std::string home = Home();
    host::GetConfig().homeDir = home;
    // Earned offline and not bound to dave: kept, not sent.
    ASSERT_TRUE(CQMLive::NotifyTrophy(3));
    ASSERT_TRUE(LogInToHome(home, "dave"));
    EXPECT_EQ(Sql(db, awarded), "");
    host::GetConfig().homeDir = home;
    // Logging in must not bind the offline trophies by itself: the account still reads -1, meaning
    // unbound.
    EXPECT_EQ(CQMLive::ReadTrophyAccount(), -1);
    // Bound to him: the listed one of the marked trophies is awarded.
    ASSERT_TRUE(CQMLive::NotifyTrophy(5));
    ASSERT_TRUE(CQMLive::BindTrophyAccount(std::atoi(dave.c_str())));
    ASSERT_TRUE(LogInToHome(home, "dave"));
    EXPECT_EQ(Sql(db, awarded), "3\n");
}

// The terms as a wrapped page, drawn in two languages for a person to look at.
TEST_F(ServiceLogin, TheTermsPageInEnglishAndGerman) {
    for (const std::string locale : {"en", "de"}) {
        bool asked = false;
        int shown = 0;
        std::vector<uint8_t> frame;
        EXPECT_TRUE(Drive(
            Home(),
            [&](CQMLive* live) {
                L* login = Login(live);
                if (!login) return false;
                if (!asked) {
                    asked = true;
                    login->OnMenuItemClicked(L::ITEM_REGISTER);
                    return false;
                }
                if (login->GetSubState() == L::SUB_MESSAGE) {
                    ADD_FAILURE() << locale << ": error " << login->GetErrorCode();
                    return true;
                }
                // The counter goes up only on steps that show the terms, since the first test cuts
                // the expression short. The first two such steps return false and the third reads
                // the frame, so the page has had time to be drawn.
                if (login->GetSubState() != L::SUB_TERMS || ++shown < 3) return false;
                // At least five lines of font 6 prove that the text was wrapped into a page and
                // did not stay on one line.
                EXPECT_GE(login->GetTermsHeight(), 5 * live->GetFont(6)->GetLineHeight()) << locale;
                EXPECT_TRUE(host::ReadFrame(frame));
                host::WritePng(kvtest::OutDir() + "/service_terms_" + locale + ".png", frame, 800, 480);
                return true;
            },
            3000, locale));
        ASSERT_FALSE(frame.empty()) << locale;
        // White text on the dark background: enough lit pixels to be read.
        int lit = 0;
        // A pixel takes four bytes, and the bound i + 3 keeps the last read inside the buffer. A
        // pixel counts as lit when its first three bytes are all above 200. Of the 800 x 480 =
        // 384000 pixels, 3000 is under one percent, enough for text but not met by a blank page.
        for (size_t i = 0; i + 3 < frame.size(); i += 4)
            lit += frame[i] > 200 && frame[i + 1] > 200 && frame[i + 2] > 200;
        EXPECT_GT(lit, 3000) << locale;
    }
}

// Run under the sanitizers by ./test.sh: nothing of a visit may outlive it or be used after it.
TEST_F(ServiceLogin, TenVisitsLoggedInAndOut) {
    const std::string home = Home();
    int visits = 0;
    // The form is typed on the first visit only, and typed is not reset. The later nine visits
    // share the same home and rely on the remembered login. The drive gets 6000 frames instead of
    // the default 3000 for all ten.
    bool typed = false, leaving = false;
    EXPECT_TRUE(Drive(
        home,
        [&](CQMLive* live) {
            L* login = Login(live);
            if (!live) {
                // There is no service both before a visit has begun and after it has closed. The
                // leaving flag tells these apart, and clearing it here counts each visit once; the
                // tenth returns before entering again.
                if (leaving) {
                    leaving = false;
                    if (++visits == 10) return true;
                    g_pGameApp->EnterQuillmarLiveLogin();
                }
                return false;
            }
            if (leaving) {
                // The result is not needed, because the end of the visit is seen above when the
                // service has become null.
                kvtest::LeaveStep(live);
                return false;
            }
            if (!login) return false;
            if (!typed) {
                typed = true;
                Fill(login->UserName(), "bob");
                Fill(login->Password(), kvtest::ChatServers::Password("bob").c_str());
                login->OnMenuItemClicked(L::ITEM_LOGIN);
                return false;
            }
            if (login->GetSubState() == L::SUB_TERMS) {
                login->OnMenuItemClicked(L::ITEM_AGREE);
                login->OnMenuItemClicked(L::ITEM_CONTINUE);
            }
            if (login->GetSubState() == L::SUB_MESSAGE) {
                ADD_FAILURE() << "visit " << visits << ": error " << login->GetErrorCode();
                return true;
            }
            if (!AtHome(live)) return false;
            leaving = true;
            return false;
        },
        6000));
    EXPECT_EQ(visits, 10);
}

TEST_F(ServiceLogin, FailuresEndInTheirTextAndNeverInAHang) {
    const std::string home = Home();
    int phase = 0, waited = 0;
    EXPECT_TRUE(Drive(home, [&](CQMLive* live) {
        L* login = Login(live);
        if (!login) return false;
        switch (phase) {
            case 0:
                Fill(login->UserName(), "dave");
                Fill(login->Password(), "wrong");
                login->OnMenuItemClicked(L::ITEM_LOGIN);
                ++phase;
                return false;
            case 1:
                // Every phase waits for the request to end by polling this. A login that hung
                // would keep returning false, and the drive would not finish with success.
                if (login->IsProcess()) return false;
                EXPECT_EQ(login->GetSubState(), L::SUB_MESSAGE);
                EXPECT_EQ(login->GetErrorCode(), 47);
                EXPECT_FALSE(QMLiveState::m_qm_login->IsLoggedIn());
                // The right password, and the clock runs past the chain's 90 s before any reply.
                login->SetSubState(L::SUB_LOGIN);
                Fill(login->UserName(), "dave");
                Fill(login->Password(), kvtest::ChatServers::Password("dave").c_str());
                login->OnMenuItemClicked(L::ITEM_LOGIN);
                // The clock jumps in the same step that presses login, so no reply can be handled
                // in between. It is virtual, so the test does not really wait out the limit, and
                // the extra 1000 ms puts it clearly past the edge.
                host::AdvanceVirtualClock(L::CHAIN_TIMEOUT_MS + 1000);
                ++phase;
                return false;
            case 2:
                if (login->IsProcess()) return false;
                EXPECT_EQ(login->GetErrorCode(), QMLiveState::CODE_TIMEOUT);
                EXPECT_FALSE(login->IsChainRunning());
                ++phase;
                return false;
            case 3:
                // Whatever still arrives is ignored: no home screen, the box stays.
                if (++waited < 150) return false;
                EXPECT_EQ(login->GetSubState(), L::SUB_MESSAGE);
                EXPECT_TRUE(OnTop(live, QMLiveState::STATE_LOGIN));
                // The service stops; a login then ends in an error, not in waiting.
                s_servers->Stop();
                login->SetSubState(L::SUB_LOGIN);
                Fill(login->UserName(), "dave");
                Fill(login->Password(), kvtest::ChatServers::Password("dave").c_str());
                login->OnMenuItemClicked(L::ITEM_LOGIN);
                ++phase;
                return false;
            default:
                if (login->IsProcess()) return false;
                EXPECT_EQ(login->GetSubState(), L::SUB_MESSAGE);
                // The code itself is not fixed here, only the text it maps to, so different
                // connection errors pass as long as the user reads the same message. The code is
                // printed if the texts differ.
                EXPECT_STREQ(QMLiveState::GetErrorString(login->GetErrorCode()), GetString(136))
                    << login->GetErrorCode();
                return true;
        }
    }));
    s_ok = false;  // stopped: a later test of this process needs servers of its own
}

}  // namespace
