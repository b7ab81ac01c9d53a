// Base of every menu screen: update, paint, entry and exit. The menu factory owns one object per menu
// number and runs the current one each frame of the menus, language, sound and trophy states.
#pragma once

class CMenuFactory;
class CGraphics;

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

    CMenuFactory* m_pFactory;
};
