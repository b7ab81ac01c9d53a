/*
 * Lets the user choose the kits of both sides and shows them as two turning shirts. All four kit
 * textures are built on entry, so a change of kit only picks another one to draw. Outside a
 * session the choice lives in m_nCombination and m_nKit, which must agree, and GoNext writes it
 * into the match set-up. In a session the moves go to the session's kit state instead, and each
 * update copies the set-up's kits back into this menu.
 */
#include "game/menu_iphone/prepare/StripSelectionMenu.h"
#include <GLES/gl.h>
#include "Wireless/MPM3State_SelectStrip.h"
#include "Wireless/MPM3State_SubMain.h"
#include "game/Game.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/prepare/PrepareSession.h"
#include "game/menu_iphone/prepare/StripPreview.h"
#include "gles/GlRenderer.h"
#include "m3d/M3DTexture2.h"
#include "m3d/M3DXMesh.h"
#include "system/ASprite.h"
#include "system/Font.h"
#include "system/Graphics.h"

namespace {

using F = CMenuFactory;
const int kTitle = 1660;
// The two shirts (16.16): home on the left, away on the right, both at 21 times their size.
const int kShirtX[2] = {-38011, 38011}, kShirtY = -39322, kShirtZ = -131072, kShirtScale = 1376256;

}  // namespace

// Home kit, then away kit, 0 for the first and 1 for the second. Left and right step through the
// rows in this order.
const int CStripSelectionMenu::kCombination[COMBINATIONS][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};

// OnExit has already set the textures to null if it ran, so deleting them here again does no harm.
CStripSelectionMenu::~CStripSelectionMenu() {
    delete m_pStripMesh;
    for (CM3DTexture2*& t : m_pStripTexture) delete t;
}

// The mesh is loaded once and kept until the menu is destroyed; it gets no texture of its own, as
// each shirt is drawn with one from BuildStripTexture.
int CStripSelectionMenu::Load() {
    if (!m_pStripMesh) {
        m_pStripMesh = new CM3DXMesh();
        m_pStripMesh->Load("Strip.mesh", m_pDevice, static_cast<CM3DTexture2*>(nullptr));
    }
    return 1;
}

// The way back from two kits to their row: home 0 and away 1 give 2. A pair not in the table, such
// as a kit number above 1, gives row 0.
int CStripSelectionMenu::CombinationOf(int home, int away) {
    for (int c = 0; c < COMBINATIONS; ++c)
        if (kCombination[c][0] == home && kCombination[c][1] == away) return c;
    return 0;
}

// Fills the four places as home A, home B, away A, away B, so a shirt is found at side * 2 + kit.
// Without a set-up teams 0 and 1 are shown.
void CStripSelectionMenu::BuildStripTexture() {
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    const int teams[2] = {ai && ai->GetDevice() ? ai->GetDevice()->m_NewMatchInfo.nTeamID[0] : 0,
                          ai && ai->GetDevice() ? ai->GetDevice()->m_NewMatchInfo.nTeamID[1] : 1};
    static const char* const kNames[4] = {"Strip0", "Strip1", "Strip2", "Strip3"};
    for (int i = 0; i < 4; ++i) {
        // The old texture goes first, because the new one is registered under the same name. An
        // entry is null when its kit picture is missing.
        delete m_pStripTexture[i];
        m_pStripTexture[i] = StripPreview::BuildTexture(teams[i / 2], i % 2 ? 'B' : 'A', kNames[i]);
    }
}

void CStripSelectionMenu::OnEnter() {
    SetupBackground();
    BuildStripTexture();
    // Back from the news feed the choice stands as it was; only the textures, freed by OnExit, had
    // to be built again.
    if (m_pFactory->m_nPrevMenu == F::MENU_RSS_FEED) return;
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    const _NewMatchInfo* m = ai && ai->GetDevice() ? &ai->GetDevice()->m_NewMatchInfo : nullptr;
    // A return from the strategy keeps the kits too, but unlike the feed it goes on to restart the
    // session's countdown.
    if (m_pFactory->m_nPrevMenu != F::MENU_STRATEGY) {
        // Two sides of one team would wear the same shirt: they start in different kits.
        m_nCombination = m && m->nTeamID[0] == m->nTeamID[1] ? 2 : 0;
        m_nKit[0] = kCombination[m_nCombination][0];
        m_nKit[1] = kCombination[m_nCombination][1];
    }
    m_bOffsetsCleared = 0;
    StartSessionCountDown(217, 255);
    UpdateDataFromMPManager();
}

// True whenever there is a session, even if its kit state is not the current one, so the callers
// leave the local choice alone. Left and up pass 1, right and down pass 0.
bool CStripSelectionMenu::SessionMove(int direction) {
    if (!PrepareSession::Manager(m_pGame)) return false;
    if (auto* s = PrepareSession::Phase<CMPM3State_SelectStrip>(m_pGame)) s->SwitchStripType(direction);
    return true;
}

void CStripSelectionMenu::SetCombination(int combination) {
    m_nCombination = combination;
    m_nKit[0] = kCombination[m_nCombination][0];
    m_nKit[1] = kCombination[m_nCombination][1];
}

void CStripSelectionMenu::Update() {
    CMenu::Update();
    // The base's update may already have moved on to another menu; this one must not change menus
    // after that.
    if (m_pFactory->GetCurrentMenu() == this) UpdateDataFromMPManager();
}

// Keeps a session's device in step: during the kit state it shows what the set-up holds, and once
// the team talk has begun it moves on to the start menu. No press is needed for that.
void CStripSelectionMenu::UpdateDataFromMPManager() {
    if (!PrepareSession::Manager(m_pGame)) return;
    if (PrepareSession::Phase<CMPM3State_SelectStrip>(m_pGame)) {
        // The kit state keeps the set-up's kits as the session has them.
        CAIManager* ai = m_pGame->GetAIManager();
        if (const CDevice* device = ai ? ai->GetDevice() : nullptr)
            SetCombination(CombinationOf(device->m_NewMatchInfo.nKit[0], device->m_NewMatchInfo.nKit[1]));
        return;
    }
    if (PrepareSession::Phase<CMPM3State_SubMain>(m_pGame)) m_pFactory->ChangeMenu(F::MENU_START_MATCH, 0, 0);
}

void CStripSelectionMenu::OnExit() {
    for (CM3DTexture2*& t : m_pStripTexture) {
        delete t;
        t = nullptr;
    }
}

void CStripSelectionMenu::OnItemMoveLeft() {
    // Adding COMBINATIONS - 1 steps back without going negative: from row 0 it gives 3 % 4 = 3.
    if (!SessionMove(1)) SetCombination((m_nCombination + COMBINATIONS - 1) % COMBINATIONS);
}

void CStripSelectionMenu::OnItemMoveRight() {
    if (!SessionMove(0)) SetCombination((m_nCombination + 1) % COMBINATIONS);
}

// Up changes the home kit alone and down the away kit alone. The row is looked up again
// afterwards, so a later left or right goes on from the pair on the screen.
void CStripSelectionMenu::OnItemMoveUp() {
    if (SessionMove(1)) return;
    m_nKit[0] = 1 - m_nKit[0];
    m_nCombination = CombinationOf(m_nKit[0], m_nKit[1]);
}

void CStripSelectionMenu::OnItemMoveDown() {
    if (SessionMove(0)) return;
    m_nKit[1] = 1 - m_nKit[1];
    m_nCombination = CombinationOf(m_nKit[0], m_nKit[1]);
}

void CStripSelectionMenu::GoNext() {
    if (PrepareSession::Manager(m_pGame)) {
        // The session's leader confirms its side; the session's team talk then opens the match day.
        auto* s = PrepareSession::Phase<CMPM3State_SelectStrip>(m_pGame);
        if (!s) return;
        // GoNext can come more than once while the session waits, so the formation offsets are
        // cleared only the first time after an entry.
        if (!m_bOffsetsCleared) m_pFactory->ClearPlayerFormationOffset();
        m_bOffsetsCleared = 1;
        s->SetConfirmed();
        return;
    }
    m_pFactory->ClearPlayerFormationOffset();
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    // Outside a session the choice reaches the set-up here and not before; going back leaves the
    // set-up's kits as they were.
    if (ai && ai->GetDevice()) {
        ai->GetDevice()->m_NewMatchInfo.nKit[0] = static_cast<uint16_t>(m_nKit[0]);
        ai->GetDevice()->m_NewMatchInfo.nKit[1] = static_cast<uint16_t>(m_nKit[1]);
    }
    // A penalty game has no line-up or strategy to choose, so it skips the start menu.
    if (m_pFactory->m_nPurpose == F::PURPOSE_PENALTY_GAME)
        m_pGame->SetGameState(CGameState::GS_MATCH);
    else
        m_pFactory->ChangeMenu(F::MENU_START_MATCH, 0, 0);
}

void CStripSelectionMenu::GoBack() {
    // A session never goes back.
    if (PrepareSession::Manager(m_pGame)) return;
    const CTournament* store = CTournament::GetTournament();
    // -1 stands for no competition, which leads back to the settings. The named types have menus
    // of their own; any other type, 0 included, goes to the common cup and league menu.
    const int type = store && store->IsInTournament() ? static_cast<int>(store->GetCurTourType()) : -1;
    int menu = F::MENU_SETTING;
    if (m_pFactory->m_nPurpose == F::PURPOSE_PENALTY_GAME)
        menu = F::MENU_TEAM_SELECTION;
    else if (type == CL_MASTER_LEAGUE)
        menu = F::MENU_MASTER_LEAGUE;
    else if (type == CL_BECOME_LEGEND)
        menu = F::MENU_BECOME_LEGEND;
    else if (type == CL_KV_LEAGUE)
        menu = F::MENU_KVLEAGUE_MAIN;
    else if (type >= 0)
        menu = F::MENU_CUP_LEAGUE_MAIN;
    m_pFactory->ChangeMenu(menu, 0, 0);
}

void CStripSelectionMenu::DrawBG(CGraphics* g) { CMenu::DrawBG(g); }

void CStripSelectionMenu::DrawTitle(CGraphics* g) { CMenu::DrawTitle(g, kTitle); }

void CStripSelectionMenu::DrawItems(CGraphics* g) {
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    const _NewMatchInfo* m = ai && ai->GetDevice() ? &ai->GetDevice()->m_NewMatchInfo : nullptr;
    const int panelX[2] = {60, 296};
    for (int side = 0; side < 2; ++side) {
        const int x = panelX[side];
        Frame(g, F::SPRITE_INTERFACE, 38, x, 70);
        // Without a set-up the side's number serves as the team, matching the shirts of
        // BuildStripTexture.
        const int team = m ? m->nTeamID[side] : side;
        // Scaled about the point where the flag is drawn, so its corner stays in place and only
        // its size shrinks.
        g->BeginScale(0.6f, 0.6f, x + 6, 76);
        m_pFactory->DrawFlag(g, team, x + 6, 76);
        g->EndScale();
        m_pFactory->DrawScrollingName(g, CDataBase::GetTeamName(static_cast<uint8_t>(team)), x + 38, 77, 80, 15, 1,
                                      0xFF1E5A2Au, ANCHOR_LEFT, side == 1, 0);
        Frame(g, F::SPRITE_INTERFACE, 42, x - 26, 150);
        Frame(g, F::SPRITE_INTERFACE, 43, x + 126, 150);
        // Text 182 names the first kit and 183 the second.
        Text(g, 1, CFont::COLOR_KEEP, 0xFF5C1F01u, 182 + m_nKit[side], x + 62, 244, ANCHOR_HCENTER | ANCHOR_VCENTER);
    }
}

// The away shirt turns the opposite way. Both calls of a frame advance the same angle by 20, so
// each shirt turns 40 units a frame, about 102 frames for a full turn of 4096. From 0 the home
// shirt is drawn at 0 and the away shirt at 4096 - 20 = 4076.
void CStripSelectionMenu::RenderStrip(CM3DTexture2* texture, int side) {
    const int angle = side == 0 ? m_nAngle : 4096 - m_nAngle;
    StripPreview::Render(m_pStripMesh, texture, kShirtX[side], kShirtY, kShirtZ, kShirtScale, angle);
    m_nAngle = (m_nAngle + 20) % 4096;
}

void CStripSelectionMenu::Draw3D() {
    if (!m_pGame || !m_pStripMesh) return;
    // Drops the depth left by earlier drawing, which could otherwise hide parts of the shirts.
    glClear(GL_DEPTH_BUFFER_BIT);
    GlRenderer* r = m_pGame->GetGLRender();
    r->BeginRender();
    RenderStrip(m_pStripTexture[m_nKit[0]], 0);
    // The away side's two textures follow the home side's, hence the 2.
    RenderStrip(m_pStripTexture[2 + m_nKit[1]], 1);
    r->EndRender();
}
