// Drawing helpers of the match display's files: a sprite's frame or animation slot, skipped when
// the sprite or the frame is missing.
#pragma once
#include "system/ASprite.h"

namespace matchdisplay {

constexpr unsigned kWhite = 0xFFFFFFFFu;
constexpr int kLanguageFrench = 1;
constexpr int kLanguageMinuteText = 2;  // the language whose minute carries text 1710

inline void Frame(ASprite* s, CGraphics* g, int f, int x, int y, int flags = 0) {
    if (s && g && f >= 0 && f < s->GetFrameCount()) s->PaintFrame(g, f, x, y, flags, 0, 0);
}

inline int FrameWidth(ASprite* s, int f) { return s && f >= 0 && f < s->GetFrameCount() ? s->GetFrameWidth(f) : 0; }
inline int FrameHeight(ASprite* s, int f) { return s && f >= 0 && f < s->GetFrameCount() ? s->GetFrameHeight(f) : 0; }

// Animation slot n plays the sprite's animation n.
inline void Slot(ASprite* s, CGraphics* g, int n, int x, int y, int flags = 0) {
    if (!s || !g || n >= s->GetAnimCount()) return;
    if (s->GetCurrentAnimation(n) != n) s->SetCurrentAnimation(n, n, true);
    s->PaintAndUpdateCurrentAnimation(g, n, x, y, flags, 0, 0);
}

}  // namespace matchdisplay
