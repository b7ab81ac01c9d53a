#include "game/ui/CustomControl.h"

bool CCustomControl::s_bIsEditMode = false;

void CCustomControl::HandlerEvent(int, int, bool) {}
void CCustomControl::Render(CGraphics*) {}
