// Runs of the whole game that go into the community service the way a user does: the title's second
// page, its multiplayer row and the multiplayer menu's online row, tapped once the title is up.
#pragma once
#include "HeadlessGame.h"

namespace kvtest {

// The frame before which the multiplayer menu's online row is pressed (released two frames later).
constexpr int kServiceTapFrame = 290;

// A run that enters the service and goes on for framesInService frames after the tap.
RunOptions ServiceRunOptions(int framesInService, const std::string& locale = "en");

}  // namespace kvtest
