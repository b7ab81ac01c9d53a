#include "game/Global.h"

extern CGame* g_pGameApp;

bool g_bEnableOrientation = false;
static CGlobal* s_pGlobal = nullptr;

void SetGlobal(CGlobal* global) { s_pGlobal = global; }
CGlobal* GetGlobal() { return s_pGlobal; }
CGame* GameApp() { return g_pGameApp; }
