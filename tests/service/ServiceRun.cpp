#include "ServiceRun.h"

namespace kvtest {

namespace {

// A tap at the centre of a touch region given in the 480 x 320 layout, sent in view pixels (the view
// is 800 x 480): pressed at a frame, lifted two frames later.
void Tap(std::vector<host::ScriptEvent>& script, int frame, int x, int y, int w, int h) {
    host::ScriptEvent down;
    down.frame = frame;
    down.kind = host::ScriptEvent::Down;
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
    o.frames = kServiceTapFrame + 4 + framesInService;
    // The title's "more", its second page's multiplayer row, then the multiplayer menu's online row.
    Tap(o.script, kServiceTapFrame - 60, 5, 225, 46, 36);
    Tap(o.script, kServiceTapFrame - 30, 288, 168, 180, 42);
    Tap(o.script, kServiceTapFrame, 170, 100, 180, 42);
    return o;
}

}  // namespace kvtest
