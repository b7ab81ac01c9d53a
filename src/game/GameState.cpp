/*
 * Carries a game state through its loading steps and gives it key queries, a profile overlay and
 * image loading. Initialize calls the virtual steps that a derived state may override, keeps its
 * place in m_nLoadStep between calls and sets the run state to running after the last one. Key
 * queries go to the game object without a null check, so they need a state built with a real game.
 */
#include "game/GameState.h"
#include <cstdio>
#include "game/Game.h"
#include "game/Global.h"
#include "game/Profile.h"
#include "osp/Log.h"
#include "system/Font.h"
#include "system/GLImage.h"
#include "system/MemoryStream.h"

CGameState::CGameState(CGame* game) : m_pGame(game) {}

CGameState::~CGameState() {}

int CGameState::Initialize() {
    // Steps run in sequence within one call; a step that is not done stops the cascade until next frame.
    if (m_nLoadStep == 0 && InitiaState()) m_nLoadStep = 1;
    // If this step returns 0, m_nLoadStep stays 1, the tests below all fail and the call returns
    // 0; the next call resumes here without repeating InitiaState.
    if (m_nLoadStep == 1 && InitiaTexture()) m_nLoadStep = 2;
    if (m_nLoadStep == 2 && InitiaMeshData()) m_nLoadStep = 3;
    if (m_nLoadStep == 3 && InitiaOthers()) m_nLoadStep = 4;
    if (m_nLoadStep == 4 && InitiaMatrix()) m_nLoadStep = 5;
    if (m_nLoadStep == 5 && InitiaSound()) m_nLoadStep = 6;
    // The step stays at 6, so a later call runs no step but sets RS_RUNNING again, which would
    // also lift a pause.
    if (m_nLoadStep == 6) {
        m_nRunState = RS_RUNNING;
        return 1;
    }
    return 0;
}

bool CGameState::IsKeyPressed(int mask) const { return m_pGame->IsKeyPressed(mask); }
bool CGameState::IsKeyHold(int mask) const { return m_pGame->IsKeyHold(mask); }
bool CGameState::IsKeyReleased(int mask) const { return m_pGame->IsKeyReleased(mask); }
bool CGameState::IsAnyKeyPressed() const { return m_pGame->IsAnyKeyPressed(); }

void CGameState::DrawProfile(CGraphics* g) {
    // Nothing in the game switches the overlay on, and the profile records nothing.
    if (!m_bShowProfile || !g || !m_pGame) return;
    CProfile* profile = GetProfile();
    CFont* font = m_pGame->GetFont(0);
    if (!profile || !font) return;
    font->SetFontColor(1);
    int w = m_pGame->m_nScreenWidth;
    for (int i = 0; i < profile->GetCount(); ++i) {
        const CProfile::Entry& e = profile->GetEntry(i);
        // Row 2 lies at y 64 on a screen at least 200 wide, and at 40 on a narrower one.
        int y = w >= 200 ? 40 + 12 * i : 20 + 10 * i;
        char duration[16];
        std::snprintf(duration, sizeof duration, "%d", e.nEnd - e.nStart);
        font->DrawStringEN(g, e.szName, 5, y, 0, false);
        font->DrawStringEN(g, duration, w - 30, y, 0, false);
    }
}

CGLImage* CGameState::LoadImage(const char* name) {
    CMemoryStream stream(name);
    if (stream.GetLength() <= 0) {
        AppLogException("CGameState: %s not found", name);
        return nullptr;
    }
    CGLImage* image = new CGLImage(stream, false);
    // The object exists even when decoding fails, so width and texture are what show success. A
    // good image passes to the caller; nothing here keeps it.
    if (image->GetWidth() == 0 || image->GetTexture() == 0) {
        AppLogException("CGameState: %s cannot be read", name);
        delete image;
        return nullptr;
    }
    return image;
}
