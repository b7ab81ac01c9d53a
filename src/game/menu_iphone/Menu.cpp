#include "game/menu_iphone/Menu.h"
#include <cstdio>
#include "Online/RSSUtility.h"
#include "Wireless/MPM3State.h"
#include "Wireless/MultiPlayerManager3.h"
#include "bada/Kavrin.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/IMatchRuler.h"
#include "game/ai/CupAndLeague/STeamExDatabase.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/MenuFactory.h"
#include "osp/System.h"
#include "system/ASprite.h"
#include "system/Display.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/SoundManager.h"
#include "system/StringInGame.h"

// Menu ids looked up by DoCheckMenuListOr; they decide whether ResetCountDown keeps the running
// count and which limit it sets.
unsigned char iCheckMenuList[CMenu::CHECK_MENU_COUNT] = {7, 6, 9, 8, 107, 23};
unsigned char checkUnavailable = 0;
unsigned char noSoundEffect = 0;
unsigned char check_audio_feedback = 0;
int currentTime = 0;

// Static, so the count carries over from one menu to the next unless ResetCountDown clears it.
int CMenu::m_iCountDownCount = 0;
int CMenu::m_nMessagePos = 0;
int CMenu::m_nCurRssFeed = 0;

// Indexed by m_nNextLabel.
const int CMenu::kNextLabelText[5] = {303, 1107, 226, 1289, 238};
const int CMenu::kTouchSfx[TOUCH_SFX_COUNT] = {784, 783, 783, 783, 783, 784, 782, 783, 783, 783};

CMenu::CMenu(CMenuFactory* factory) : m_pFactory(factory) {
    if (factory) {
        m_pGame = factory->m_pGame;
        m_pDevice = factory->m_pDevice;
    }
    // The game pointer must be set by now; without a game the fonts are null, which the drawing
    // helpers check for.
    for (int i = 0; i < FONT_COUNT; ++i) m_pFonts[i] = m_pGame ? m_pGame->GetFont(i) : nullptr;
    m_pCommonSprite = Sprite(CMenuFactory::SPRITE_COMMON);
    if (m_pCommonSprite) {
        m_pCommonSprite->SetCurrentAnimation(8, 13, true);
        m_pCommonSprite->SetCurrentAnimation(9, 13, true);
    }
    // A starting value of 100 seconds in frames, 1500 at 15 frames a second, until ResetCountDown
    // sets the menu's own limit.
    m_nCountDownLimit = (m_pGame ? m_pGame->GetFpsModify() : 15) * 100;
    for (int i = 0; i < TOUCH_SFX_COUNT; ++i) m_nTouchSfx[i] = kTouchSfx[i];
}

ASprite* CMenu::Sprite(int slot) const { return m_pFactory ? m_pFactory->GetMenuSprite(slot, -1) : nullptr; }

int CMenu::ScreenWidth() const { return m_pGame ? m_pGame->m_nScreenWidth : SCREEN_WIDTH; }
int CMenu::ScreenHeight() const { return m_pGame ? m_pGame->m_nScreenHeight : SCREEN_HEIGHT; }

void CMenu::Text(CGraphics* g, int f, int p, unsigned c, const char* text, int x, int y, int anchor) {
    CFont* font = Font(f);
    if (!font || !text) return;
    font->SetFontColor(p);
    g->m_nColor = c;
    font->DrawString(g, text, x, y, anchor);
}

void CMenu::Text(CGraphics* g, int f, int p, unsigned c, int textId, int x, int y, int anchor) {
    Text(g, f, p, c, StringInGame::GetText(textId), x, y, anchor);
}

void CMenu::Page(CGraphics* g, int f, int p, unsigned c, const char* text, int width, int x, int y, int anchor) {
    CFont* font = Font(f);
    if (!font || !text) return;
    font->SetFontColor(p);
    g->m_nColor = c;
    // DrawPage is given no width, so the text has to be laid out here first.
    font->InitPage(text, width);
    font->DrawPage(g, text, x, y, anchor, 0);
}

void CMenu::Frame(CGraphics* g, int slot, int frame, int x, int y) {
    if (ASprite* s = Sprite(slot)) s->PaintFrame(g, frame, x, y, 0, 0, 0);
}

void CMenu::PlaySfx(int id) {
    if (CSoundManager* sound = m_pGame ? m_pGame->GetSoundManager() : nullptr)
        sound->PlaySFX(static_cast<unsigned>(id), 0, 0, 1);
}

// ---- the frame ----

void CMenu::Update() {
    // Mutes the effects once more than 2000 ms have passed since currentTime, which is counted
    // from gameStartTime, and then clears the flag so that this happens once per request.
    if (check_audio_feedback && static_cast<long long>(GetTickCounts()) - gameStartTime - currentTime > 2000) {
        if (CSoundManager* sound = m_pGame ? m_pGame->GetSoundManager() : nullptr) sound->SetSfxVolume(0);
        check_audio_feedback = 0;
    }
    UpdateCountDown();
    // Input is read only while no click effect runs, so a second press cannot interrupt the first.
    if (m_nClickCount < 0) {
        UpdateKeypad();
        UpdateTouchpad();
    } else if (UpdateClickEffect() == 1) {
        if (m_nPressed == PRESSED_NEXT)
            GoNext();
        else if (m_nPressed == PRESSED_BACK)
            GoBack();
        // Comes after the action, so m_nClickCount is still 0 when GoNext or GoBack is called.
        EndClickEffect();
    }
    UpdateCommandBar();
}

void CMenu::Paint(CGraphics* g) {
    g->EnableBatch(false);
    g->BeginDraw2D(SCREEN_HEIGHT, SCREEN_WIDTH);
    DrawBG(g);
    DrawTitle(g);
    DrawItems(g);
    DrawCommandBar(g);
    DrawCountDown(g);
    g->EndDraw2D(true);
    // The camera is set again on each frame, just before the 3D drawing that uses it.
    SetupBackground();
    Draw3D();
}

void CMenu::StartClickEffect() { m_nClickCount = CLICK_FRAMES; }
void CMenu::EndClickEffect() { m_nClickCount = -1; }

// Returns 0 while frames remain and 1 once they are used up: a count of 2 gives 0, 0, then 1. The
// count stays at 0 until EndClickEffect makes it -1.
int CMenu::UpdateClickEffect() {
    if (m_nClickCount < 1) return 1;
    m_nClickCount--;
    return 0;
}

void CMenu::SetupBackground() {
    // Remembered so that DrawBG can notice a change of display mode and set the camera again.
    m_nDisplayMode = m_pGame ? m_pGame->GetCurrentDisplayMode() : 0;
    if (!m_pGame) return;
    // 0.3 in 16.16 above the axis, except on the title screen.
    const int y = m_pFactory && m_pFactory->m_nCurMenu == CMenuFactory::MENU_NEW_MAIN ? 0 : 19660;
    m_pGame->GetGLCamera()->SetLookAt(GLTvec3D(0, y, 65536), GLTvec3D(0, 0, 0));
}

// ---- item moves ----

void CMenu::OnItemMoveUp() {
    // Adding the count before the modulo keeps the value from going negative: item 0 of 6 moves to
    // 5. The test keeps an empty list from dividing by zero.
    if (m_nItemCount > 0) m_nCurItem = (m_nCurItem + m_nItemCount - 1) % m_nItemCount;
}

void CMenu::OnItemMoveDown() {
    if (m_nItemCount > 0) m_nCurItem = (m_nCurItem + 1) % m_nItemCount;
}

void CMenu::OnItemPageUp() {
    if (!m_pFactory) return;
    TeamValue& t = m_pFactory->m_TeamValues[CMenuFactory::TEAM_WORKING];
    // Adding 2 modulo 3 is one step back, so area 0 goes to 2. The value belongs to the factory,
    // not to this menu.
    t.nArea = (t.nArea + 2) % 3;
    // The old index counted within the area just left.
    t.nIndex = 0;
}

void CMenu::OnItemPageDown() {
    if (!m_pFactory) return;
    TeamValue& t = m_pFactory->m_TeamValues[CMenuFactory::TEAM_WORKING];
    t.nArea = (t.nArea + 1) % 3;
    t.nIndex = 0;
}

// ---- drawing ----

void CMenu::DrawBG(CGraphics* g) {
    if (m_pGame && m_pGame->GetCurrentDisplayMode() != m_nDisplayMode) SetupBackground();
    ASprite* bg = Sprite(CMenuFactory::SPRITE_MENU_BG);
    if (!bg) return;
    bg->PaintFrame(g, 0, 0, 0, 0, 0, 0);
    bg->PaintFrame(g, 1, 0, 0, 0, 0, 0);
    // The animated layer is left out in the language state.
    if (!m_pGame || m_pGame->GetCurrenGameState() != CGameState::GS_LANGUAGE)
        bg->PaintAndUpdateCurrentAnimation(g, 2, 0, 0, 0, 0, 0);
}

void CMenu::DrawCommandBar(CGraphics* g) {
    ASprite* s = Sprite(CMenuFactory::SPRITE_INTERFACE);
    CFont* font = Font(1);
    if (m_bShowBack) {
        if (s) s->PaintFrame(g, m_nPressed == PRESSED_BACK ? 10 : 9, BACK_X, BAR_Y, 0, 0, 0);
        if (font) {
            font->SetFontColor(CFont::COLOR_KEEP);
            g->m_nColor = 0xFFFF8000u;
            font->DrawString(g, BACK_TEXT, 42, 282, ANCHOR_HCENTER | ANCHOR_BOTTOM);
        }
    }
    if (m_bShowNext) {
        // A label number of 5 or more falls back to the first text.
        const int label = kNextLabelText[m_nNextLabel < 5 ? m_nNextLabel : 0];
        if (s) {
            // A pressed next button plays an animation, whereas back just changes its frame.
            if (m_nPressed == PRESSED_NEXT)
                s->PaintAndUpdateCurrentAnimation(g, 0, NEXT_X, BAR_Y, 0, 0, 0);
            else
                s->PaintFrame(g, 11, NEXT_X, BAR_Y, 0, 0, 0);
        }
        if (font) {
            font->SetFontColor(CFont::COLOR_KEEP);
            g->m_nColor = 0xFFFF8000u;
            // Text 1107 is centred 7 pixels further right in language 1.
            const int x = m_pGame && m_pGame->GetLanguageIndex() == 1 && label == 1107 ? 444 : 437;
            font->DrawString(g, label, x, 282, ANCHOR_HCENTER | ANCHOR_BOTTOM);
        }
    }
}

void CMenu::DrawTitle(CGraphics* g, const char* text) {
    CFont* font = Font(5);
    if (font && text) {
        font->SetFontColor(CFont::COLOR_KEEP);
        g->m_nColor = 0xFF5C1F01u;
        // The cases are the values of GetOrientation, not the display's raw ones.
        switch (GetOrientation()) {
            case 1: font->DrawString(g, text, 6, 2, ANCHOR_LEFT | ANCHOR_TOP); break;
            case 2: font->DrawString(g, text, 6, 24, ANCHOR_LEFT | ANCHOR_TOP); break;
            case 3: font->DrawString(g, text, 314, 2, ANCHOR_RIGHT | ANCHOR_TOP); break;
            default: font->DrawString(g, text, 9, 8, ANCHOR_LEFT | ANCHOR_TOP); break;
        }
    }
    // Runs even when there was no title to draw.
    g->ResetClip();
}

void CMenu::DrawTitle(CGraphics* g, int textId) { DrawTitle(g, StringInGame::GetText(textId)); }

void CMenu::DrawWaiting(CGraphics* g, bool spinner) {
    const int w = ScreenWidth(), h = ScreenHeight();
    g->m_nColor = 0xFFFFFFFFu;
    if (m_pCommonSprite) m_pCommonSprite->PaintFrame(g, 78, 107, 107, 0, 0, 0);
    if (CFont* font = Font(2)) {
        const char* text = StringInGame::GetText(m_nWaitingTextId);
        font->SetFontColor(CFont::COLOR_KEEP);
        g->m_nColor = 0xFF004F00u;
        // Wraps the text at 240 pixels before DrawPage centres it.
        font->InitPage(text, 240);
        font->DrawPage(g, text, w / 2, h / 2 - 25, ANCHOR_HCENTER | ANCHOR_VCENTER, 0);
    }
    if (spinner)
        if (ASprite* s = Sprite(CMenuFactory::SPRITE_INTERFACE))
            s->PaintAFrame(g, 4, 0, w / 2 - 8, h / 2 + 40, 0, 0, 0);
}

// ---- count-down ----

void CMenu::ResetCountDown() {
    const int c = m_pFactory ? m_pFactory->m_nCurMenu : 0, p = m_pFactory ? m_pFactory->m_nPrevMenu : 0;
    const bool inMatch = m_pGame && m_pGame->GetCurrenGameState() == CGameState::GS_MATCH;
    // DoCheckMenuListAnd is true for a menu that is not in the list. The count therefore restarts
    // when neither the current nor the previous menu is listed, and runs on when either is, apart
    // from the start menu in a match, which restarts it.
    if ((DoCheckMenuListAnd(c) && DoCheckMenuListAnd(p)) || (inMatch && c == CMenuFactory::MENU_START_MATCH))
        m_iCountDownCount = 0;
    const bool longer = (DoCheckMenuListOr(c) || c == CMenuFactory::MENU_START_MATCH) && !inMatch;
    // 90 seconds for the listed menus and the start menu outside a match, otherwise 60: 1350 or
    // 900 frames at 15 a second.
    m_nCountDownLimit = (m_pGame ? m_pGame->GetFpsModify() : 15) * (longer ? 90 : 60);
    m_bCountDownReach = 0;
    m_pCountDownSprite = Sprite(CMenuFactory::SPRITE_REPLAY);
    if (m_pCountDownSprite) m_pCountDownSprite->SetCurrentAnimation(10, 3, true);
}

void CMenu::StartSessionCountDown(int x, int y) {
    m_bCountDown = 0;
    if (!m_pMPManager || CGameNetwork::m_iNetworkMode == 0) return;
    m_bCountDown = 1;
    m_nCountDownX = x, m_nCountDownY = y;
}

void CMenu::UpdateCountDown() {
    if (m_bCountDown) {
        if (m_iCountDownCount < m_nCountDownLimit) m_iCountDownCount++;
        if (m_iCountDownCount >= m_nCountDownLimit) {
            // Stays set after the count-down stops, so UpdateCountDownReach runs again on later
            // updates until the flag is cleared, as ResetCountDown does.
            m_bCountDownReach = 1;
            m_bCountDown = 0;
        }
    }
    if (m_bCountDownReach) UpdateCountDownReach();
}

void CMenu::UpdateCountDownReach() {
    const bool inMatch = m_pGame && m_pGame->GetCurrenGameState() == CGameState::GS_MATCH;
    // Running out of time goes forward outside a match and on the statistics screen, and back on
    // the other screens of a match.
    if (!inMatch || (m_pFactory && m_pFactory->m_nCurMenu == CMenuFactory::MENU_STATISTICS))
        GoNext();
    else
        GoBack();
}

void CMenu::DrawCountDown(CGraphics* g) {
    if (!m_bCountDown || !m_pCountDownSprite) return;
    // The fallback also keeps a rate of zero out of the divisions below.
    const int fps = m_pGame && m_pGame->GetFpsModify() > 0 ? m_pGame->GetFpsModify() : 15;
    int s = (m_nCountDownLimit - m_iCountDownCount) / fps;
    // Team selection is held to 60 seconds by lowering the limit itself, so drawing changes when
    // the count-down ends. At 15 frames a second, a limit of 1350 with a count of 0 shows 90,
    // becomes 900 and shows 60.
    if (m_pFactory && m_pFactory->m_nCurMenu == CMenuFactory::MENU_MP_TEAM_SELECTION && s > 60) {
        m_nCountDownLimit = fps * 60;
        s = (m_nCountDownLimit - m_iCountDownCount) / fps;
    }
    // Keeps the number to two digits.
    if (s >= 100) s = 99;
    m_pCountDownSprite->PaintAndUpdateCurrentAnimation(g, 10, m_nCountDownX, m_nCountDownY, 0, 0, 0);
    if (CFont* font = Font(2)) {
        // Another font colour marks the last ten seconds.
        font->SetFontColor(s <= 10 ? 2 : 1);
        font->DrawNumber(g, s, m_nCountDownX + 22, m_nCountDownY + 16, ANCHOR_HCENTER | ANCHOR_VCENTER);
    }
}

// ---- helpers ----

int CMenu::GetOrientation() const {
    const CDisplay* d = m_pGame ? m_pGame->GetDisplay() : nullptr;
    // Turns the display's values 2, 4 and 8 into 1, 2 and 3; anything else, or no display, is 0.
    switch (d ? d->m_nOrientation : 0) {
        case 2: return 1;
        case 4: return 2;
        case 8: return 3;
        default: return 0;
    }
}

// A multiplayer state with a team of 0 or more comes first, then the current tournament match,
// where home is 0 and away 1. With neither, the answer is 0.
int CMenu::GetTeamIDInCurrentState() {
    if (CMultiPlayerManager3* mp = CMultiPlayerManager3::GetMultiPlayerManager3())
        if (const CMPM3State* state = mp->GetState(); state && state->GetTeamID() >= 0) return state->GetTeamID();
    CTournament* store = CTournament::GetTournament();
    if (store && store->IsInTournament())
        if (IMatchRuler* ruler = CTournament::GetCurTournament()) return ruler->IsHomeTeam() ? 0 : 1;
    return 0;
}

namespace {

// Byte 3 of the team's record (counted from 0).
int TeamAttribute3(unsigned short team) {
    // The cast keeps the low eight bits, so team 256 looks up team 0.
    const STeamExDatabase* t = CDataBase::GetTeamInfo(static_cast<uint8_t>(team));
    // An unknown team reads as 0, which gives texts 1650 and 1656 below.
    return t ? t->m_Record.m_nAttr56 : 0;
}

}  // namespace

int CMenu::GetPassStyle(unsigned short team) {
    // The high half of the byte: 0x7A gives 7 and so text 1652. The value 15 is grouped with the
    // lowest ones.
    const int h = TeamAttribute3(team) >> 4 & 0xF;
    if (h <= 3 || h == 15) return 1650;
    if (h <= 6) return 1651;
    if (h <= 10) return 1652;
    return 1653;
}

int CMenu::GetPlayingRegion(unsigned short team) {
    // The low half of the same byte: 0x7A gives 10 and so text 1654. Here too 15 joins the lowest
    // group.
    const int l = TeamAttribute3(team) & 0xF;
    if (l <= 4 || l == 15) return 1656;
    if (l <= 9) return 1655;
    return 1654;
}

int CMenu::GetChampionStrId(int n) {
    // Tested first, since -1 would otherwise pass the next test as less than 8.
    if (n == -1) return 1863;
    if (n < 8) return 1887;
    if (n <= 9) return 1888;
    if (n <= 11) return 1889;
    if (n == 12) return 1890;
    return 1891;
}

// The exact opposite of DoCheckMenuListOr: 1 when the id is not in the list. ResetCountDown relies
// on this sense.
int CMenu::DoCheckMenuListAnd(int id) { return DoCheckMenuListOr(id) ? 0 : 1; }

int CMenu::DoCheckMenuListOr(int id) {
    // The entries are bytes, so an id above 255 or below 0 matches none of them.
    for (unsigned char m : iCheckMenuList)
        if (m == id) return 1;
    return 0;
}

void CMenu::DrawNewsFeedState(CGraphics* g, int x, int y) {
    enum { TEXT_NEWS = 1967, TEXT_NEW = 1968, TEXT_UPDATING = 1969 };
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, TEXT_NEWS, x, y, ANCHOR_LEFT | ANCHOR_VCENTER);
    char count[48];
    if (CRSSUtility::IsBusy())
        std::snprintf(count, sizeof count, "%s", StringInGame::GetText(TEXT_UPDATING));
    else
        std::snprintf(count, sizeof count, "%d %s", CRSSUtility::GetCount(), StringInGame::GetText(TEXT_NEW));
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFFC040u, count, x, y + 18, ANCHOR_LEFT | ANCHOR_VCENTER);
}
