// Base of the screens that still lay out their own buttons instead of a touch layout (the language
// choice, the training menu, the trophy popup, the replay list): each draws and reads its buttons in its
// own Update and Paint, so the frame skeleton of CMenu does not run for them.
#pragma once
#include "game/menu_iphone/Menu.h"

class CButtonMenu : public CMenu {
public:
    explicit CButtonMenu(CMenuFactory* factory) : CMenu(factory) {}
    // These screens read and draw their buttons in Update and Paint: the slots of the skeleton stay
    // empty for them.
    int Load() override { return 1; }
    void OnEnter() override {}
    void OnExit() override {}
    void OnItemPressed() override {}
    void GoBack() override {}
    void GoNext() override {}
    void DrawTitle(CGraphics*) override {}
    void DrawItems(CGraphics*) override {}

    // A button: its box (landscape) and its label, a text number or, when the number is negative, the
    // given words.
    struct Button {
        short x, y, w, h;
        int text;
        const char* words;
    };
    // The button under a touch lifted this frame (-1 none); *held gets the one under a finger that is down.
    static int TouchedButton(const Button* buttons, int count, int* held);
    // A dark screen with a title band (title text number, or words when negative).
    static void PaintBackground(CGraphics* g, int title, const char* words);
    static void PaintButton(CGraphics* g, const Button& b, bool selected);

    int m_nHeld = -1;  // the button under the finger
};
