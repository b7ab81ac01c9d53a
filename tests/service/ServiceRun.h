// Runs of the whole game that go into the community service the way a user does: the title's second
// page, its multiplayer row and the multiplayer menu's online row, tapped once the title is up.
#pragma once
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "HeadlessGame.h"
#include "LocalServers.h"
#include "system/Touchpad.h"

class CMPOnlineMainMenu;
class CQMLive;
class QMLiveStateMenu;

namespace kvtest {

// The frame before which the multiplayer menu's online row is pressed (released two frames later).
constexpr int kServiceTapFrame = 290;

// A run that enters the service and goes on for framesInService frames after the tap.
RunOptions ServiceRunOptions(int framesInService, const std::string& locale = "en");

// Runs the game in home, entering the service from the title; step runs before every frame from then
// on (live is null while the service is not there) until it returns true. Network replies come in
// real time, so each frame waits a little for them. Whether step finished.
bool DriveService(const std::string& home, const std::function<bool(CQMLive* live)>& step, int frames = 3000,
                  const std::string& locale = "en");

// Fills the login form with user and password when it shows (the remembered login may need no
// form), agrees to the terms when they come; once logged in the game shows its online main menu,
// whose community row brings the service back. Whether the service's screens are up again. The
// login's error box is a test failure and true.
bool LoginStep(CQMLive* live, const std::string& user, const std::string& password, bool& typed);

// The online main menu, when the game shows it with the service's screens hidden; null otherwise.
CMPOnlineMainMenu* OnlineMainMenu();

// Once the online main menu takes input, its community row is tapped: the service shows again over
// it. Whether the service shows.
bool CommunityStep();

// One step a frame of leaving the way a user does: the service home's back returns to the online
// main menu, whose back asks whether to log out, and yes. Whether the service has gone and the
// question with it.
bool LeaveStep(CQMLive* live);

// A touch event of the service's screens at (x, y) of its 480 x 320 screen.
_event Touch(int state, int x, int y);

// Logs user in and, once the home screen is up and idle, runs open on it once; then step before every
// frame until it returns true. A failure when it never does.
bool FromHome(const std::string& home, const std::string& user, const std::string& password,
              const std::function<void(QMLiveStateMenu* home)>& open, const std::function<bool(CQMLive* live)>& step);

// The frame now, written as NAME.png in the test output folder for a person to look at.
std::vector<uint8_t> Shot(const std::string& name);

// A fresh data folder of the current test with the settings file of servers.
std::string HomeWithSettingsOf(const ChatServers& servers);

// The tests of one suite share one set of local servers (with the sample world when Sample is set);
// each test has a data folder of its own with their settings (Home()).
template <bool Sample>
class ServersTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_servers = new ChatServers();
        s_ok = s_servers->Start(Sample);
    }
    static void TearDownTestSuite() {
        delete s_servers;
        s_servers = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(s_ok) << "the local service and chat server did not start"; }
    static std::string Home() { return HomeWithSettingsOf(*s_servers); }
    static ChatServers* s_servers;
    static bool s_ok;
};

template <bool Sample>
ChatServers* ServersTest<Sample>::s_servers = nullptr;
template <bool Sample>
bool ServersTest<Sample>::s_ok = false;

}  // namespace kvtest
