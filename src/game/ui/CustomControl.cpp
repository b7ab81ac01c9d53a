#include "game/ui/CustomControl.h"

bool CCustomControl::s_bIsEditMode = false;

// Not built yet: the on-screen keyboard and the edit box; the menu work.
void CCustomControl::HandlerEvent(int, int, bool) {}
void CCustomControl::Render(CGraphics*) {}
