// Base of every menu screen.
#pragma once

class CMenu {
public:
    virtual ~CMenu() {}
    virtual void OnEnter() {}
    virtual void OnExit() {}
};
