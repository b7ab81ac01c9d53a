// Taps a menu button of the 480 x 320 menu view as a finger would on the 800 x 480 screen: pressed on
// one frame, lifted two frames later, and the next tap no sooner than four frames after that.
#pragma once
#include "game/menu_iphone/ButtonMenu.h"
#include "host/Host.h"

namespace kvtest {

struct MenuTap {
    int pressedAt = -1, releasedAt = -100, now = 0;
    CButtonMenu::Button button = {};
    bool Busy() const { return pressedAt >= 0 || now < releasedAt + 4; }
    static void Touch(host::TouchPhase phase, const CButtonMenu::Button& b) {
        host::InjectTouch(phase, (b.x + b.w / 2) * 800 / 480, (b.y + b.h / 2) * 3 / 2, 0);
    }
    void Tap(const CButtonMenu::Button& b) {
        button = b;
        pressedAt = now;
        Touch(host::TOUCH_PRESSED, b);
    }
    // Called first thing in every frame.
    void OnFrame(int frame) {
        now = frame;
        if (pressedAt >= 0 && frame == pressedAt + 2) {
            releasedAt = frame;
            Touch(host::TOUCH_RELEASED, button);
            pressedAt = -1;
        }
    }
};

}  // namespace kvtest
