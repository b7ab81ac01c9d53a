// The host's own door into the platform classes: the calls only the host makes on them (input to the
// controls, media and timers pumped by the event loop, platform paths mapped to host paths). Those
// members are private to their classes, with this as friend; host/ lies outside the game's include
// path, so the game cannot reach them. Used by host/src and by tests that drive the host.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "host/Host.h"
#include "osp/Base.h"
#include "osp/Io.h"
#include "osp/Media.h"
#include "osp/Ui.h"

namespace host {

struct PlatformAccess {
    using Timer = Osp::Base::Runtime::Timer;
    using Control = Osp::Ui::Control;
    using Container = Osp::Ui::Container;
    using Frame = Osp::Ui::Controls::Frame;

    static bool IsArmed(const Timer& t) { return t.IsArmed(); }
    static int64_t DueTick(const Timer& t) { return t.DueTick(); }
    static void Fire(Timer& t) { t.Fire(); }

    static std::string ToHostPath(const std::string& path, bool forWriting) {
        return Osp::Io::File::ToHostPath(path, forWriting);
    }

    static bool FrontBufferDone(const Osp::Media::AudioOut& out) { return out.FrontBufferDone(); }
    static void OnSinkBufferDone(Osp::Media::AudioOut& out) { out.OnSinkBufferDone(); }
    static void Pump(Osp::Media::Player& p) { p.Pump(); }
    static void DetachTarget(Osp::Media::Player& p, const void* pixels) { p.DetachTarget(pixels); }

    static void DeliverTouch(const Control& c, TouchPhase phase, const Osp::Ui::Point& pos, int pointId) {
        c.DeliverTouch(phase, pos, pointId);
    }
    static void DeliverKey(const Control& c, Osp::Ui::KeyCode key, bool pressed) { c.DeliverKey(key, pressed); }
    static const Control* HitTest(const Container& c, int x, int y, int& localX, int& localY) {
        return c.HitTest(x, y, localX, localY);
    }
    static void Reset(Frame& f) { f.Reset(); }
    static bool RouteTouchToForm(Frame& f, TouchPhase phase, int viewX, int viewY, int pointId) {
        return f.RouteTouchToForm(phase, viewX, viewY, pointId);
    }
    static void RouteKey(const Frame& f, Osp::Ui::KeyCode key, bool pressed) { f.RouteKey(key, pressed); }
    static const std::vector<uint8_t>& Background(const Osp::Ui::Controls::OverlayPanel& p) { return p.Background(); }
    static void SetValueFromX(Osp::Ui::Controls::Slider& s, int localX) { s.SetValueFromX(localX); }
};

}  // namespace host
