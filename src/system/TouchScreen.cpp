#include "system/TouchScreen.h"

bool g_bMousePressed = false;

void CTouchScreen::TouchBegan(_TouchPoint, int) { g_bMousePressed = true; }
void CTouchScreen::TouchMoved(_TouchPoint, int) {}
void CTouchScreen::TouchEnded(_TouchPoint, int) { g_bMousePressed = false; }
