// The desktop window: SDL2 shows each swapped frame turned to landscape; the mouse is the touch screen.
#include <SDL2/SDL.h>
#include <cstring>
#include "HostInternal.h"

namespace host {

namespace {
SDL_Window* s_window = nullptr;
SDL_Surface* s_frame = nullptr;  // the last frame, scaled onto the window's surface when shown
bool s_mouseDown = false;
float s_tiltStep = 0.25f;
int s_stickKeys = 0;  // STICK_ bits of the held W A S D and Shift
}  // namespace

bool WindowOpen() {
    // The window surface is a plain framebuffer: SDL must not make a GL context of its own current,
    // since the game's context lives on this thread.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    s_window = SDL_CreateWindow("Kavrin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kViewWidth, kViewHeight,
                                SDL_WINDOW_RESIZABLE);
    if (!s_window) return false;
    s_frame = SDL_CreateRGBSurfaceWithFormat(0, kViewWidth, kViewHeight, 32, SDL_PIXELFORMAT_RGBA32);
    return s_frame != nullptr;
}

void WindowClose() {
    if (s_frame) SDL_FreeSurface(s_frame);
    if (s_window) SDL_DestroyWindow(s_window);
    s_frame = nullptr;
    s_window = nullptr;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void WindowPresent(const std::vector<uint8_t>& rgba) {
    if (!s_frame) return;
    SDL_Surface* target = SDL_GetWindowSurface(s_window);
    if (!target) return;
    SDL_LockSurface(s_frame);
    for (int y = 0; y < kViewHeight; ++y)
        std::memcpy(static_cast<uint8_t*>(s_frame->pixels) + y * s_frame->pitch,
                    &rgba[static_cast<size_t>(y) * kViewWidth * 4], kViewWidth * 4);
    SDL_UnlockSurface(s_frame);
    SDL_BlitScaled(s_frame, nullptr, target, nullptr);
    SDL_UpdateWindowSurface(s_window);
}

// The window may be resized: mouse positions are scaled back to the 800 x 480 view.
static void ToView(int wx, int wy, int& vx, int& vy) {
    int w = kViewWidth, h = kViewHeight;
    SDL_GetWindowSize(s_window, &w, &h);
    vx = w > 0 ? wx * kViewWidth / w : wx;
    vy = h > 0 ? wy * kViewHeight / h : wy;
}

static void OnKey(const SDL_KeyboardEvent& k, bool down) {
    SDL_Keycode c = k.keysym.sym;
    if (down && !k.repeat) {
        if (c == SDLK_PLUS || c == SDLK_EQUALS || c == SDLK_KP_PLUS || c == SDLK_PAGEUP) InjectKey(1);
        if (c == SDLK_MINUS || c == SDLK_KP_MINUS || c == SDLK_PAGEDOWN) InjectKey(2);
        if (c == SDLK_ESCAPE) InjectKey(Osp::Ui::KEY_END);
        if (c == SDLK_SPACE) InjectShake();
    }
    // W A S D hold a second finger on the stick, Shift pushes it far.
    int bit = c == SDLK_w                              ? STICK_UP
              : c == SDLK_a                            ? STICK_LEFT
              : c == SDLK_s                            ? STICK_DOWN
              : c == SDLK_d                            ? STICK_RIGHT
              : (c == SDLK_LSHIFT || c == SDLK_RSHIFT) ? STICK_FAR
                                                       : 0;
    if (bit && !k.repeat) {
        s_stickKeys = down ? (s_stickKeys | bit) : (s_stickKeys & ~bit);
        InjectStickKeys(s_stickKeys);
    }
    // Arrow keys tilt the phone while held.
    float* t = RT().tilt;
    float v = down ? s_tiltStep : 0.0f;
    if (c == SDLK_LEFT) t[0] = -v;
    if (c == SDLK_RIGHT) t[0] = v;
    if (c == SDLK_UP) t[1] = -v;
    if (c == SDLK_DOWN) t[1] = v;
}

void WindowPump(int waitMs) {
    if (!s_window) return;
    SDL_Event e;
    bool got = waitMs > 0 ? SDL_WaitEventTimeout(&e, waitMs) != 0 : SDL_PollEvent(&e) != 0;
    while (got) {
        switch (e.type) {
            case SDL_QUIT: RequestQuit(); break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    s_mouseDown = true;
                    int vx, vy;
                    ToView(e.button.x, e.button.y, vx, vy);
                    InjectTouch(TOUCH_PRESSED, vx, vy, 0);
                }
                break;
            case SDL_MOUSEMOTION:
                if (s_mouseDown) {
                    int vx, vy;
                    ToView(e.motion.x, e.motion.y, vx, vy);
                    InjectTouch(TOUCH_MOVED, vx, vy, 0);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && s_mouseDown) {
                    s_mouseDown = false;
                    int vx, vy;
                    ToView(e.button.x, e.button.y, vx, vy);
                    InjectTouch(TOUCH_RELEASED, vx, vy, 0);
                }
                break;
            case SDL_KEYDOWN: OnKey(e.key, true); break;
            case SDL_KEYUP: OnKey(e.key, false); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) InjectBackground();
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) InjectForeground();
                break;
            default: break;
        }
        got = SDL_PollEvent(&e) != 0;
    }
}

}  // namespace host
