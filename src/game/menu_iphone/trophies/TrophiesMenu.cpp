/*
 * Browses the trophies by page and place and shows the selected one as a turning model. Each move
 * changes m_nPage or m_nCup and then calls Moved, which looks up the kind in cupIndex, copies its
 * won flag and loads its model; RenderCup and DrawItems draw from that result. The won flags are
 * read from the tournament store once, on entry, and have to be there before the first load. The
 * menu owns the mesh and its texture, holds one pair at a time, and frees them before each load,
 * on exit and on destruction.
 */
#include "game/menu_iphone/trophies/TrophiesMenu.h"
#include <GLES/gl.h>
#include <cstdio>
#include <cstdlib>
#include "game/Game.h"
#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/MenuFactory.h"
#include "gles/GLTmatrix.h"
#include "gles/GlRenderer.h"
#include "m3d/M3DTexture2.h"
#include "m3d/M3DXMesh.h"
#include "m3d/M3DXPrimitive.h"
#include "system/ASprite.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/StringInGame.h"
#include "system/Touchpad.h"

namespace {

using F = CMenuFactory;
const int kClubCareerHub = 79, kLegendCareerHub = 93;
const unsigned kGold = 0xFFFD8403u;

FlagPages::Params CabinetParams() {
    FlagPages::Params p;
    p.columnX1 = CTrophiesMenu::COLUMN_X1;
    p.rowY0 = CTrophiesMenu::ROW_Y0;
    p.rowY1 = CTrophiesMenu::ROW_Y1;
    return p;
}

int Fixed(double v) { return static_cast<int>(v * 65536); }

}  // namespace

// The number of slots in use in each row of cupIndex. The shorter rows are filled up with 0, which
// is itself a real kind, so m_nCup must stay below its page's count. The counts add up to KINDS,
// and each kind from 0 to 22 has one slot.
const int CTrophiesMenu::kCupCount[PAGES] = {10, 6, 7};
const int CTrophiesMenu::cupIndex[PAGES][PAGE_SLOTS] = {
    {1, 6, 7, 8, 9, 10, 11, 12, 13, 22}, {0, 14, 2, 3, 4, 5}, {15, 16, 17, 18, 19, 20, 21}};
const int CTrophiesMenu::kTrophiesName[PAGES] = {1700, 1692, 1833};

CTrophiesMenu::CTrophiesMenu(CMenuFactory* factory) : CMenu(factory), m_Touch(CabinetParams()) { m_bShowNext = 0; }

CTrophiesMenu::~CTrophiesMenu() { FreeCup(); }

// ---- the cups ----

int CTrophiesMenu::CupScale(int kind) {
    // Used for width and height only; RenderCup keeps the depth scale at 24 for each kind.
    switch (kind) {
        case 11:
        case 12:
        case 13:
        case 20:
        case 21: return 30;
        case 16:
        case 17:
        case 22: return 48;
        case 18: return 64;
        case 19: return 36;
        default: return 24;
    }
}

int CTrophiesMenu::CupY(int kind) {
    if (kind >= 15 && kind <= 17) return -19;
    if (kind == 20 || kind == 21) return -18;
    return -21;
}

// True for kinds 0 to 10 except 5, and for 14: kind 10 passes as 11 < 12, kind 11 does not.
bool CTrophiesMenu::ScaledUV(int kind) { return (kind + 1 < 12 && kind != 5) || kind == 14; }

void CTrophiesMenu::FreeCup() {
    // Clearing the pointers lets this run again with nothing loaded, as when the destructor
    // follows OnExit.
    delete m_pCup;
    m_pCup = nullptr;
    delete m_pCupTexture;
    m_pCupTexture = nullptr;
    m_nLoadedModel = -1;
}

void CTrophiesMenu::LoadCup(int kind) {
    FreeCup();
    // The old cup is already gone here, so a kind out of range leaves the cabinet without a model.
    if (kind < 0 || kind >= KINDS) return;
    char name[16];
    // File names count from 01: kind 0 reads 01.mesh and kind 22 reads 23.mesh.
    std::snprintf(name, sizeof name, "%02d.mesh", kind + 1);
    m_pCup = new CM3DXMesh();
    // A model that cannot be read draws nothing.
    if (m_pCup->Load(name, m_pDevice, static_cast<CM3DTexture2*>(nullptr)) == M3D_FAIL || !m_pCup->m_pTexCoords) {
        FreeCup();
        return;
    }
    // Shifting by 4 divides by 16, over two coordinates per vertex. It changes the mesh in place,
    // so it must run just once per load; a second pass would shrink them again.
    if (ScaledUV(kind))
        for (int i = 0; i < 2 * m_pCup->m_nVertexCount; ++i) m_pCup->m_pTexCoords[i] >>= 4;
    // A kind not won gets no texture, and RenderCup takes the missing texture as the sign to draw
    // grey.
    if (m_bWonFlags[kind]) {
        std::snprintf(name, sizeof name, "%02d.gtx", kind + 1);
        m_pCupTexture = new CM3DTexture2(name, false);
    }
    m_nLoadedModel = kind;
}

void CTrophiesMenu::RenderCup() {
    if (!m_pCup || !m_pGame) return;
    GlRenderer* r = m_pGame->GetGLRender();
    if (r) r->BeginRender();
    // Depth left by earlier drawing could otherwise hide parts of the cup.
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    glPushMatrix();
    // Size and height follow the model really loaded, which differs from m_nKind after a page up
    // or page down.
    const int kind = m_nLoadedModel >= 0 ? m_nLoadedModel : m_nKind;
    GLTmatrix t, s, ry;
    // CupY is in tenths, so -21 places the cup at -2.1.
    t.SetTranslate(Fixed(-0.32), Fixed(CupY(kind) / 10.0), Fixed(-4.0));
    s.SetScale(CupScale(kind) << 16, CupScale(kind) << 16, 24 << 16);
    ry.SetRotateY(m_nAngle);
    const GLTmatrix m = t * s * ry;
    glMultMatrixx(m.m);
    const bool lit = m_bWon && m_pCupTexture;
    if (!lit) glColor4x(Fixed(0.3), Fixed(0.3), Fixed(0.3), 65536);
    m_pCup->DrawDisplayListWithTexture(lit ? m_pCupTexture : nullptr, nullptr);
    // The GL colour stays set after the draw, so full white is put back or later drawing could
    // come out dark.
    glColor4x(65536, 65536, 65536, 65536);
    glPopMatrix();
    if (r) r->EndRender();
    // The mask wraps the angle at 4096: 4080 + 40 = 4120 becomes 24. One turn takes about 102
    // frames.
    m_nAngle = (m_nAngle + TURN_STEP) & 4095;
}

// ---- entering and leaving ----

void CTrophiesMenu::OnEnter() {
    CTournament* store = CTournament::GetTournament();
    // Trophy kinds and CL_TYPE share their numbering, hence the plain cast. Without a store no
    // kind counts as won.
    for (int k = 0; k < KINDS; ++k) m_bWonFlags[k] = store && store->HasTrophy(static_cast<CL_TYPE>(k));
    m_nPage = 0;
    m_nCup = 0;
    m_nModel = m_pFactory->m_nTrophyValue;
    m_Touch.Reset();
    SetupBackground();
    // Comes last because it needs the page, the cup and the won flags set above.
    Moved();
}

void CTrophiesMenu::OnExit() { FreeCup(); }

void CTrophiesMenu::Moved() {
    m_nKind = Kind();
    m_bWon = m_bWonFlags[m_nKind];
    LoadCup(m_nKind);
}

void CTrophiesMenu::OnItemMoveLeft() {
    m_nPage = (m_nPage + 1) % PAGES;
    // Pages differ in length, so the old place may not exist on the new page: place 9 of the first
    // is beyond the 6 cups of the second.
    m_nCup = 0;
    Moved();
    PlaySfx(SFX_MOVE);
}

void CTrophiesMenu::OnItemMoveRight() {
    // Adding 2 modulo 3 is one page back without going negative: page 0 gives 2.
    m_nPage = (m_nPage + 2) % PAGES;
    m_nCup = 0;
    Moved();
    PlaySfx(SFX_MOVE);
}

void CTrophiesMenu::OnItemMoveUp() {
    m_nCup = (m_nCup + 1) % kCupCount[m_nPage];
    Moved();
    PlaySfx(SFX_MOVE);
}

void CTrophiesMenu::OnItemMoveDown() {
    // Adding the count less one steps back and wraps: on the second page, 0 + 6 - 1 = 5, the last
    // cup.
    m_nCup = (m_nCup + kCupCount[m_nPage] - 1) % kCupCount[m_nPage];
    Moved();
    PlaySfx(SFX_MOVE);
}

// The counter runs over the 23 models (01 to 23): there is no model 24.
void CTrophiesMenu::OnItemPageDown() {
    m_nModel = (m_nModel + 1) % KINDS;
    LoadCup(m_nModel);
}

void CTrophiesMenu::OnItemPageUp() {
    m_nModel = (m_nModel + KINDS - 1) % KINDS;
    LoadCup(m_nModel);
}

void CTrophiesMenu::GoBack() {
    m_pFactory->m_nTrophyValue = 0;
    CTournament* store = CTournament::GetTournament();
    // The type is asked for only while a tournament is running; -1 matches neither career below.
    const int type = store && store->IsInTournament() ? static_cast<int>(store->GetCurTourType()) : -1;
    if (type == CL_MASTER_LEAGUE) {
        m_pFactory->ChangeMenu(kClubCareerHub, 0, 0);
    } else if (type == CL_BECOME_LEGEND) {
        m_pFactory->ChangeMenu(kLegendCareerHub, 0, 0);
    } else if (m_pFactory->m_bTrophyFromHub) {
        // Used once, so a later visit from elsewhere does not return to the cup and league menu.
        m_pFactory->m_bTrophyFromHub = 0;
        m_pFactory->ChangeMenu(F::MENU_CUP_LEAGUE_MAIN, 0, 0);
    } else {
        m_pFactory->ChangeMenu(F::MENU_GAME_MODE, 0, 0);
    }
}

// ---- touch ----

void CTrophiesMenu::UpdateTouchpad() {
    CMenu::UpdateTouchpad();
    UpdateTouchTeamPage();
    UpdateTouchFlying();
}

void CTrophiesMenu::UpdateTouchTeamPage() {
    CTouchpad* tp = m_pGame ? m_pGame->GetTouchpad() : nullptr;
    if (!tp) return;
    FlagPages::MenuMoves moves(*this);
    m_Touch.UpdateTouchTeamPage(*tp, moves, false);
}

void CTrophiesMenu::UpdateTouchFlying() {
    FlagPages::MenuMoves moves(*this);
    m_Touch.UpdateTouchFlying(moves);
}

// ---- drawing ----

void CTrophiesMenu::DrawTitle(CGraphics* g) {
    CTournament* store = CTournament::GetTournament();
    CMenu::DrawTitle(g, store && store->IsInTournament() ? TEXT_TITLE_PLAYING : TEXT_TITLE);
}

void CTrophiesMenu::DrawTeamPageTitle(CGraphics* g, int x, int y) {
    // The pages before and after the current one above and below it, the current one lit.
    for (int d = -1; d <= 1; ++d) {
        // PAGES is added so the remainder is never taken of a negative number: page 0 with d = -1
        // gives 2.
        const int page = (m_nPage + PAGES + d) % PAGES;
        const int py = y + 70 * (d + 1) + m_Touch.m_nColumnOffset;
        CKeepColor keep(g);
        if (d) g->m_nColor = 0xA0FFFFFFu;
        Frame(g, F::SPRITE_TROPHIES, 60 + page, x + 48, py + 24);
        Page(g, 0, CFont::COLOR_KEEP, d ? 0xFFFFFFFFu : kGold, StringInGame::GetText(kTrophiesName[page]), 96, x + 48,
             py + 50, ANCHOR_HCENTER | ANCHOR_TOP);
    }
}

void CTrophiesMenu::DrawTeamPage(CGraphics* g, int y, bool) {
    const int count = kCupCount[m_nPage];
    for (int d = -3; d <= 3; ++d) {
        if (count < 7 && std::abs(d) > count / 2) continue;
        // Four times the count keeps the sum positive: cup 0 of 10 with d = -3 gives 37 % 10 = 7.
        const int cup = (m_nCup + d + count * 4) % count, kind = cupIndex[m_nPage][cup];
        // Icons stand 75 apart around the selected one at 290, shifted by the drag. At rest d = -2
        // lands on 140 and is drawn, while d = -3 lands on 65 and is dropped by the test below.
        const int x = 290 + 75 * d + m_Touch.m_nRowOffset;
        // The page column keeps its side.
        if (x < COLUMN_X1 + 20) continue;
        // Each step from the middle takes off a tenth: the selected icon is drawn at 0.6, the
        // third beside it at 0.7 * 0.6 = 0.42.
        const float scale = 1.0f - 0.1f * static_cast<float>(std::abs(d));
        CKeepColor keep(g);
        g->BeginScale(scale * 0.6f, scale * 0.6f, x, y);
        // Starting a scale resets the colour, so the tint goes on after it.
        if (!m_bWonFlags[kind]) g->m_nColor = 0xFF999999u;
        Frame(g, F::SPRITE_CUPS, kind, x, y);
        g->EndScale();
    }
}

void CTrophiesMenu::DrawItems(CGraphics* g) {
    DrawTeamPageTitle(g, 2, 44);
    DrawTeamPage(g, 80, true);
    char counter[16];
    std::snprintf(counter, sizeof counter, "%d/%d", m_nCup + 1, kCupCount[m_nPage]);
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, counter, 460, 44, ANCHOR_RIGHT | ANCHOR_TOP);
    // The kind's details on a panel at the right of the cup.
    Frame(g, F::SPRITE_TROPHIES, 63, PANEL_X, PANEL_Y);
    const int cx = PANEL_X + 100;
    Text(g, 2, CFont::COLOR_KEEP, kGold, TEXT_FIRST_NAME + m_nKind, cx, PANEL_Y + 18, ANCHOR_HCENTER | ANCHOR_VCENTER);
    if (!m_bWon) {
        Page(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, StringInGame::GetText(TEXT_NOT_WON), 150, cx, PANEL_Y + 60,
             ANCHOR_HCENTER | ANCHOR_TOP);
        // The winner's details below have a meaning only for a trophy that was won.
        return;
    }
    CTournament* store = CTournament::GetTournament();
    const STrophyInfo info = store ? store->GetTrophyInfo(static_cast<CL_TYPE>(m_nKind)) : STrophyInfo{0, 0, 0, 0};
    const int x0 = PANEL_X + 10, x1 = PANEL_X + 190;
    m_pFactory->DrawFlag(g, info.m_nTeamID, x0, PANEL_Y + 36);
    Page(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, CDataBase::GetTeamName(info.m_nTeamID), 120, x0 + 64, PANEL_Y + 44,
         ANCHOR_LEFT | ANCHOR_TOP);
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, 101, x0, PANEL_Y + 100, ANCHOR_LEFT | ANCHOR_VCENTER);
    // Lengths 0 to 3 use texts 22 to 25. A larger value falls back to 22, as 26 already begins the
    // difficulty texts.
    Text(g, 1, CFont::COLOR_KEEP, kGold, 22 + (info.m_nMatchLength < 4 ? info.m_nMatchLength : 0), x1, PANEL_Y + 100,
         ANCHOR_RIGHT | ANCHOR_VCENTER);
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, 102, x0, PANEL_Y + 124, ANCHOR_LEFT | ANCHOR_VCENTER);
    // Difficulties 0 to 4 use texts 26 to 30, and a larger value falls back to 26.
    Text(g, 1, CFont::COLOR_KEEP, kGold, 26 + (info.m_nDifficulty < 5 ? info.m_nDifficulty : 0), x1, PANEL_Y + 124,
         ANCHOR_RIGHT | ANCHOR_VCENTER);
}
