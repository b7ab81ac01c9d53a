// Base of every menu screen: update, paint, entry and exit. The menu factory owns one object per menu
// number and runs the current one each frame of the menus, language, sound and trophy states.
#pragma once

class CMenuFactory;
class CGraphics;
class CGame;

class CMenu {
public:
    explicit CMenu(CMenuFactory* factory = nullptr) : m_pFactory(factory) {}
    virtual ~CMenu() {}
    // Prepares the menu once; 1 when done, 0 to be asked again on the next call.
    // Defaults for a menu that needs no loading, entry, exit or drawing of its own.
    virtual int Load() { return 1; }
    virtual void OnEnter() {}
    virtual void OnExit() {}
    virtual void Update() {}
    virtual void Paint(CGraphics*) {}

    // The team (0 or 1) that the local user controls.
    static int GetTeamIDInCurrentState();

    // A button of the simple menus: its box (landscape) and its label, a text number or, when the
    // number is negative, the given words.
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

    CMenuFactory* m_pFactory;
    int m_nHeld = -1;  // the button under the finger
};
