// The desktop window: SDL2 shows each swapped frame turned to landscape; the mouse is the touch screen.
#include <SDL2/SDL.h>
#include "HostInternal.h"

namespace host {

namespace {
SDL_Window* s_window = nullptr;
SDL_Renderer* s_renderer = nullptr;
SDL_Texture* s_texture = nullptr;
bool s_mouseDown = false;
float s_tiltStep = 0.25f;
}  // namespace

bool WindowOpen() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    s_window = SDL_CreateWindow("Kavrin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kViewWidth, kViewHeight,
                                SDL_WINDOW_RESIZABLE);
    if (!s_window) return false;
    // A software renderer keeps SDL away from the GL context the game owns.
    s_renderer = SDL_CreateRenderer(s_window, -1, SDL_RENDERER_SOFTWARE);
    if (!s_renderer) return false;
    SDL_RenderSetLogicalSize(s_renderer, kViewWidth, kViewHeight);
    s_texture = SDL_CreateTexture(s_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, kViewWidth,
                                  kViewHeight);
    return s_texture != nullptr;
}

void WindowClose() {
    if (s_texture) SDL_DestroyTexture(s_texture);
    if (s_renderer) SDL_DestroyRenderer(s_renderer);
    if (s_window) SDL_DestroyWindow(s_window);
    s_texture = nullptr;
    s_renderer = nullptr;
    s_window = nullptr;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void WindowPresent(const std::vector<uint8_t>& rgba) {
    if (!s_texture) return;
    SDL_UpdateTexture(s_texture, nullptr, rgba.data(), kViewWidth * 4);
    SDL_RenderClear(s_renderer);
    SDL_RenderCopy(s_renderer, s_texture, nullptr, nullptr);
    SDL_RenderPresent(s_renderer);
}

static void OnKey(const SDL_KeyboardEvent& k, bool down) {
    SDL_Keycode c = k.keysym.sym;
    if (down && !k.repeat) {
        if (c == SDLK_PLUS || c == SDLK_EQUALS || c == SDLK_KP_PLUS || c == SDLK_PAGEUP) InjectKey(1);
        if (c == SDLK_MINUS || c == SDLK_KP_MINUS || c == SDLK_PAGEDOWN) InjectKey(2);
        if (c == SDLK_ESCAPE) RequestQuit();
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
                    InjectTouch(0, e.button.x, e.button.y, 0);
                }
                break;
            case SDL_MOUSEMOTION:
                if (s_mouseDown) InjectTouch(1, e.motion.x, e.motion.y, 0);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && s_mouseDown) {
                    s_mouseDown = false;
                    InjectTouch(2, e.button.x, e.button.y, 0);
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
