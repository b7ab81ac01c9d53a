// What the service's screens and widgets see of their host: the screen stack, the fonts, sprites and
// graphics, and two small drawings. CQMLive is its one implementation; tests may stand in for it.
#pragma once
#include "system/Touchpad.h"

class QMLiveState;
class CQMLiveFont;
class CGraphics;
class ASprite;
class CImage;

class QMLiveStateHandler {
public:
    virtual ~QMLiveStateHandler() {}
    // Puts s on top; false when the stack is full (the host then deletes s).
    virtual bool PushQMLiveState(QMLiveState* s) = 0;
    // Takes the top screen off (deleted at the start of the next frame); switch asks the screen that
    // becomes current to react (SwitchState).
    virtual bool PopQMLiveState(bool switchState) = 0;
    virtual QMLiveState* GetCurState() = 0;
    virtual void TerminateGame() = 0;
    virtual void ClearScreen() = 0;
    virtual CQMLiveFont* GetFont(int index) = 0;
    virtual CGraphics* GetGraphics() = 0;
    virtual ASprite* GetASprite(int index) = 0;
    virtual void DrawButton(_TouchRect r) = 0;
    virtual void DrawImage(CImage* image, int x, int y, int anchor) = 0;
};
