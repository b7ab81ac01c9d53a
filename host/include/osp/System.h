// System settings, runtime figures, the millisecond tick and the power manager of the platform stand-in.
#pragma once
#include "osp/Base.h"

namespace Osp {
namespace System {

class SettingInfo {
public:
    // Known key: "SilentMode" (the host's --silent option).
    static Osp::Base::result GetValue(const Osp::Base::String& key, bool& value);
};

class RuntimeInfo {
public:
    // Known keys: "AvailableMemory", "AllocatedMemory", "MaxAllocatableMemory" (bytes).
    static Osp::Base::result GetValue(const Osp::Base::String& key, int& value);
    static Osp::Base::result GetValue(const Osp::Base::String& key, long long& value);
};

class SystemTime {
public:
    // Milliseconds since the host started: real time in a window, the virtual clock headless.
    static Osp::Base::result GetTicks(long long& ticks);
};

class PowerManager {
public:
    static Osp::Base::result KeepScreenOnState(bool keepOn, bool dimming = true);
};

}  // namespace System
}  // namespace Osp
