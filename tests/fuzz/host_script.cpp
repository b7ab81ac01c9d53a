// The host's --script reader on arbitrary text: a script it accepts has events of known kinds at
// frames from 0, and every touch lands on the device's screen however far off the view it points.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>
#include "host/Host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<host::ScriptEvent> events;
    std::string error;
    if (!host::ParseScript(std::string(reinterpret_cast<const char*>(data), size), events, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (const host::ScriptEvent& e : events) {
        if (e.frame < 0 || e.kind < host::ScriptEvent::Down || e.kind > host::ScriptEvent::Shake) std::abort();
        if (e.kind != host::ScriptEvent::Down && e.kind != host::ScriptEvent::Move && e.kind != host::ScriptEvent::Up)
            continue;
        int dx = -1, dy = -1;
        host::ViewToDevice(e.x, e.y, dx, dy);
        if (dx < 0 || dx >= host::kDeviceWidth || dy < 0 || dy >= host::kDeviceHeight) std::abort();
    }
    return 0;
}
