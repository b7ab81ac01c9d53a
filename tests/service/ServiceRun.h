// Runs of the whole game that go into the community service the way a user does: the title's Online
// button, tapped once the title is up.
#pragma once
#include "HeadlessGame.h"

namespace kvtest {

// The frame before which the title's Online button is pressed (released two frames later).
constexpr int kServiceTapFrame = 230;

// A run that enters the service and goes on for framesInService frames after the tap.
RunOptions ServiceRunOptions(int framesInService, const std::string& locale = "en");

}  // namespace kvtest
