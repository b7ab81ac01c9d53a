/*
 * Drives whole game runs through the service by handing DriveService a callback that polls the
 * game's state once a frame. The step functions never block: each looks at what is on screen, does
 * at most what that moment allows and returns false until its goal is reached. FromHome chains
 * them, with LoginStep ending in CommunityStep before the test's own step takes over. All of them
 * read the game through its globals, so they mean something only inside a run.
 */
#include "ServiceRun.h"
#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdio>
#include <fstream>
#include "HeadlessGame.h"
#include "QuillmarLive/QMLive.h"
#include "QuillmarLive/QMLiveState/QMLiveStateLogin.h"
#include "QuillmarLive/QMLiveState/QMLiveStateMenu.h"
#include "bada/Kavrin.h"
#include "game/Game.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/front/ConfirmMenu.h"
#include "game/menu_iphone/online/MPOnlineMainMenu.h"
#include "host/Host.h"

namespace kvtest {

namespace {

// A tap at the centre of a touch region given in the 480 x 320 layout, sent in view pixels (the view
// is 800 x 480): pressed at a frame, lifted two frames later.
void Tap(std::vector<host::ScriptEvent>& script, int frame, int x, int y, int w, int h) {
    host::ScriptEvent down;
    down.frame = frame;
    down.kind = host::ScriptEvent::Down;
    // Multiplying before dividing keeps the integer result close: the region 170, 100, 180 x 42
    // has its centre at 260, 121, which becomes 433, 181.
    down.x = (x + w / 2) * 800 / 480;
    down.y = (y + h / 2) * 480 / 320;
    host::ScriptEvent up = down;
    up.frame = frame + 2;
    up.kind = host::ScriptEvent::Up;
    script.push_back(down);
    script.push_back(up);
}

}  // namespace

RunOptions ServiceRunOptions(int framesInService, const std::string& locale) {
    RunOptions o;
    o.locale = locale;
    // The last tap is lifted at frame 292, so the service's frames are counted from 294.
    o.frames = kServiceTapFrame + 4 + framesInService;
    // The title's "more", its second page's multiplayer row, then the multiplayer menu's online row.
    Tap(o.script, kServiceTapFrame - 60, 5, 225, 46, 36);
    Tap(o.script, kServiceTapFrame - 30, 288, 168, 180, 42);
    Tap(o.script, kServiceTapFrame, 170, 100, 180, 42);
    return o;
}

bool DriveService(const std::string& home, const std::function<bool(CQMLive* live)>& step, int frames,
                  const std::string& locale) {
    RunOptions o = ServiceRunOptions(frames, locale);
    o.home = home;
    bool entered = false, done = false;
    o.onFrame = [&](int) {
        // Frames may still come after the quit request, and a finished step must not run again.
        if (done) return;
        if (!entered) {
            // This latches: once the service has been seen, step keeps running with a null
            // instance too, which is how LeaveStep can notice that it has gone.
            entered = g_pQMLiveInstance && g_pQMLiveInstance->GetCurState();
            if (!entered) return;
        }
        ::usleep(2000);
        if (step(g_pQMLiveInstance)) {
            done = true;
            host::RequestQuit();
        }
    };
    RunGame(o);
    EXPECT_TRUE(entered) << "the title's Online button did not enter the service";
    // False also when the frames ran out, which is not reported here; the caller has to check it.
    return done;
}

_event Touch(int state, int x, int y) {
    _event e{};
    e.bPressed = state == _event::STATE_PRESSED;
    e.nState = static_cast<unsigned char>(state);
    e.x = x;
    e.y = y;
    return e;
}

bool FromHome(const std::string& home, const std::string& user, const std::string& password,
              const std::function<void(QMLiveStateMenu* home)>& open, const std::function<bool(CQMLive* live)>& step) {
    bool typed = false, opened = false, done = false;
    const bool finished = DriveService(home, [&](CQMLive* live) {
        if (!opened) {
            // LoginStep also returns true on a login error. The home screen is then not on top, so
            // the run ends with done still false and the check after it fails.
            if (!LoginStep(live, user, password, typed)) return false;
            QMLiveState* top = live ? live->GetCurState() : nullptr;
            if (!top || top->State() != QMLiveState::STATE_MENU) return true;
            QMLiveStateMenu* menu = static_cast<QMLiveStateMenu*>(top);
            if (menu->IsProcess()) return false;
            // Set before the call so that open runs once; step first runs on the following frame.
            opened = true;
            open(menu);
            return false;
        }
        done = step(live);
        return done;
    });
    EXPECT_TRUE(finished && done) << "the run ended before its last step";
    return done;
}

std::string HomeWithSettingsOf(const ChatServers& servers) {
    const std::string home = FreshHome();
    std::ifstream in(servers.Home() + "/oconf.bar");
    std::ofstream(home + "/oconf.bar") << in.rdbuf();
    return home;
}

bool LoginStep(CQMLive* live, const std::string& user, const std::string& password, bool& typed) {
    using L = QMLiveStateLogin;
    // The login screen is looked up by its stack slot, not as the top state, so it is still found
    // with the home screen above it.
    QMLiveState* bottom = live ? live->GetStackSlot(1) : nullptr;
    L* login = bottom && bottom->State() == QMLiveState::STATE_LOGIN ? static_cast<L*>(bottom) : nullptr;
    if (!login) return false;
    // The caller's typed flag must start false; it keeps the form from being sent again on later
    // frames.
    if (!typed && login->GetSubState() == L::SUB_LOGIN && !login->IsProcess()) {
        typed = true;
        std::snprintf(login->UserName(), L::NAME_BYTES, "%s", user.c_str());
        std::snprintf(login->Password(), L::NAME_BYTES, "%s", password.c_str());
        login->OnMenuItemClicked(L::ITEM_LOGIN);
    }
    if (login->GetSubState() == L::SUB_TERMS) {
        login->OnMenuItemClicked(L::ITEM_AGREE);
        login->OnMenuItemClicked(L::ITEM_CONTINUE);
    }
    if (login->GetSubState() == L::SUB_MESSAGE) {
        ADD_FAILURE() << user << ": error " << login->GetErrorCode();
        return true;
    }
    if (!live->GetCurState() || live->GetCurState()->State() == QMLiveState::STATE_LOGIN) return false;
    return CommunityStep();
}

namespace {

CMenu* ShownMenu(int id) {
    CMenuFactory* menus = g_pGameApp ? g_pGameApp->GetMenuFactory() : nullptr;
    // Callers cast the result to the menu's class, which is right only because the id is compared
    // here.
    if (!menus || g_pGameApp->GetCurrenGameState() != CGameState::GS_MENU || menus->m_nCurMenu != id) return nullptr;
    return menus->GetCurrentMenu();
}

}  // namespace

CMPOnlineMainMenu* OnlineMainMenu() {
    if (!g_pGameApp || g_pGameApp->m_bOnlineShown) return nullptr;
    return static_cast<CMPOnlineMainMenu*>(ShownMenu(CMenuFactory::MENU_MP_ONLINE_MAIN));
}

bool CommunityStep() {
    if (g_pGameApp && g_pGameApp->m_bOnlineShown) return true;
    CMPOnlineMainMenu* main = OnlineMainMenu();
    if (!main || main->m_nPage != CMPOnlineMainMenu::PAGE_MAIN || !main->AcceptsInput()) return false;
    main->m_nCurItem = CMPOnlineMainMenu::ITEM_COMMUNITY;
    main->GoNext();
    // If the flag is not up yet, the next frame's call finds it in the first check.
    return g_pGameApp->m_bOnlineShown != 0;
}

// The order of the checks matters: a running logout comes first, then the service's absence, then
// its screens, the menu and the question. Screens other than the idle home are only waited on, so
// the caller must have returned there.
bool LeaveStep(CQMLive* live) {
    auto* confirm = static_cast<CConfirmMenu*>(ShownMenu(CMenuFactory::MENU_CONFIRM));
    // The question waits for the logout's end, not for its time-out.
    static unsigned waitingSince = 0;
    if (confirm && confirm->m_bWaiting) {
        // Failing one second before the menu's own limit tells a logout that really ended from one
        // that was merely timed out. Restarting the clock keeps the failure from repeating on
        // every frame.
        if (GetTickCounts() - waitingSince >= CConfirmMenu::LOGOUT_TIMEOUT_MS - 1000u) {
            ADD_FAILURE() << "the logout's end unseen";
            waitingSince = GetTickCounts();
        }
        return false;
    }
    if (!live) return !confirm;
    if (g_pGameApp->m_bOnlineShown) {
        QMLiveState* top = live->GetCurState();
        if (top && top->State() == QMLiveState::STATE_MENU && !static_cast<QMLiveStateMenu*>(top)->IsProcess())
            top->OnMenuItemClicked(QMLiveState::ITEM_BACK);
        return false;
    }
    if (CMPOnlineMainMenu* main = OnlineMainMenu()) {
        if (main->AcceptsInput()) main->GoBack();
        return false;
    }
    if (confirm) {
        confirm->m_nCurItem = CConfirmMenu::ITEM_YES;
        confirm->GoNext();
        // The clock starts with the answer, before the waiting branch above can first read it.
        waitingSince = GetTickCounts();
    }
    return false;
}

std::vector<uint8_t> Shot(const std::string& name) {
    std::vector<uint8_t> frame;
    EXPECT_TRUE(host::ReadFrame(frame));
    host::WritePng(OutDir() + "/" + name + ".png", frame, 800, 480);
    return frame;
}

}  // namespace kvtest
