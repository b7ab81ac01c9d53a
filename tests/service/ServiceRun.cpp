#include "ServiceRun.h"

namespace kvtest {

RunOptions ServiceRunOptions(int framesInService, const std::string& locale) {
    RunOptions o;
    o.locale = locale;
    o.frames = kServiceTapFrame + 4 + framesInService;
    // The Online button of the title, in view pixels (the view is 800 x 480).
    host::ScriptEvent down, up;
    down.frame = kServiceTapFrame;
    down.kind = host::ScriptEvent::Down;
    down.x = 117;
    down.y = 425;
    up = down;
    up.frame = kServiceTapFrame + 2;
    up.kind = host::ScriptEvent::Up;
    o.script = {down, up};
    return o;
}

}  // namespace kvtest
