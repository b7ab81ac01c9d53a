// A list of touch buttons of a service screen. A press selects the item under the finger (its pressed
// picture shows); the click comes at release, but never before the press has shown for six frames,
// so a quick tap still shows its button pressed. Sliding off the item cancels it.
#pragma once
#include "system/Touchpad.h"

class MenuItem;
class QMVarnetObserver;
class QMLiveStateHandler;

class Menu {
public:
    enum { SLOTS = 10, MAX_ITEMS = 9, SHOW_FRAMES = 5 };

    Menu(int originX, int originY);
    ~Menu();

    // The rectangle is moved by the menu's origin. Ignored when the menu holds nine items.
    MenuItem* AddMenuItem(QMVarnetObserver* observer, int id, const char* title, const _TouchRect& rect);
    bool HandleEvent(const _event& e);
    // One frame: a click held back until the press has shown long enough happens here.
    bool Update();
    void Repaint(QMLiveStateHandler* host);
    MenuItem* GetItem(int slot) const { return slot >= 0 && slot < SLOTS ? m_pItems[slot] : nullptr; }
    MenuItem* GetItemById(int id) const;
    int GetItemCount() const { return m_nCount; }
    int GetPressCounter() const { return m_nPressCounter; }
    void RemoveAll();

private:
    void Unselect();

    int m_nPressCounter = -1;
    int m_nOriginX, m_nOriginY;
    MenuItem* m_pItems[SLOTS] = {};
    int m_nCount = 0;
    int m_nSelected = -1;
    int m_bTouching = 0;

    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;
};
