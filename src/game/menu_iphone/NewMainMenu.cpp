/*
 * Runs the two-page title screen. Entering it ends what a match or session left behind, each
 * update steps three counters, and the drawing methods turn those counters into movement, fades
 * and flashes. GoNext acts on the cursor item together with the page, so one item number can mean
 * different things on the two pages. The page and the touch page are set together wherever either
 * changes.
 */
#include "game/menu_iphone/NewMainMenu.h"
#include <cstdio>
#include "Online/Multiplayer/Common/GameNetwork.h"
#include "game/Game.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/ASprite.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/StringInGame.h"

namespace {

using F = CMenuFactory;
// The buttons tilt a little, as the slanted frames do.
const float kTurn = 356;

}  // namespace

// Rows are pages and columns are slots, not items: on the second page text 1817 stands in slot 2
// although that button answers as item 6.
const int CNewMainMenu::kButtonText[2][BUTTONS] = {{137, 75, 1427, 99}, {71, 1745, 1817, -1}};
// Each slot stands 6 further left and 52 lower than the one before it, so the column follows the
// slant of the buttons.
const int CNewMainMenu::kButtonX[BUTTONS] = {300, 294, 288, 282};
const int CNewMainMenu::kButtonY[BUTTONS] = {64, 116, 168, 220};

CNewMainMenu::CNewMainMenu(CMenuFactory* factory) : CMenu(factory) { m_bShowBack = m_bShowNext = 0; }

// A language outside 0 to 5 falls back to the first entry: 5 gives frame 22, while 7 or -1 gives
// frame 12.
int CNewMainMenu::TitleFrame(int language) {
    static const int kFrames[6] = {12, 18, 21, 19, 20, 22};
    return kFrames[language >= 0 && language < 6 ? language : 0];
}

void CNewMainMenu::OnEnter() {
    // Coming back from the news feed skips the whole reset, so the counters run on and the opening
    // animation does not play again.
    if (m_pFactory->m_nPrevMenu == F::MENU_RSS_FEED) return;
    CTournament* store = CTournament::GetTournament();
    if (store && m_pGame) store->UnlockNewTeam(m_pGame->m_nNewTeamUnlocked);
    m_nFrame = m_nEntryFrame = m_nBlinkFrame = 0;
    m_nItemCount = ITEMS;
    // The page stays as it was left: the about page and the help come back to the second.
    m_nTouchPage = m_nPage;
    m_pFactory->m_nPurpose = F::PURPOSE_NONE;
    if (m_pGame) {
        // Off, unless the launch asked to watch the friendlies.
        m_pGame->m_bComputerMatch = m_pGame->m_bComputerMatchOption;
        // The highlights are a friendly's choice: every other road shows them.
        m_pGame->m_bHalfTimeHighlights = 1;
        if (CAIManager* ai = m_pGame->GetAIManager())
            if (ai->GetDevice()) ai->GetDevice()->InitializeNewMatchInfo(nullptr);
        // The pointer is cleared right after the delete because the next entry deletes whatever it
        // holds.
        delete m_pGame->m_pNetwork;
        m_pGame->m_pNetwork = nullptr;
    }
    if (store) store->ExitTournament();
    const int language = m_pGame ? m_pGame->GetLanguageIndex() : 0;
    m_nTitleFrame = TitleFrame(language);
    // An empty title makes DrawTitle take the name from the texts in use; only the Japanese branch
    // fills it.
    m_szTitle[0] = 0;
    if (language == CFont::LANGUAGE_JAPANESE) {
        // The game's name is written in Latin letters in every language.
        StringInGame::Load(0);
        // The name is copied into the menu's own buffer, at most 63 bytes and the end mark, so it
        // no longer depends on which language is loaded.
        std::snprintf(m_szTitle, sizeof m_szTitle, "%s", StringInGame::GetText(TEXT_TITLE));
        StringInGame::Load(language);
    }
    m_pFactory->SetCurrentAnimation(F::SPRITE_COMMON, 3, 30, true);
    // With -1 nothing is lit, and GoNext finds no case for it and opens nothing.
    m_nCurItem = -1;
}

void CNewMainMenu::Update() {
    ++m_nFrame;
    ++m_nEntryFrame;
    ++m_nBlinkFrame;
    CMenu::Update();
}

// The cursor is dropped because its number would mean another item on the new page. m_nFrame is
// left alone, so only the buttons slide in again, not the background.
void CNewMainMenu::Flip() {
    m_nPage = 1 - m_nPage;
    m_nTouchPage = m_nPage;
    m_nEntryFrame = 0;
    m_nCurItem = -1;
}

void CNewMainMenu::GoNext() {
    const int item = m_nCurItem;
    // Each press clears the flag except "more" on the first page, which sets it below; it
    // therefore lasts until the next press.
    if (!(m_nPage == 0 && item == ITEM_MORE)) noSoundEffect = 0;
    // Tested before the pages part, so this item works the same on both.
    if (item == ITEM_OTHER_GAMES) {
        m_pFactory->ChangeMenu(F::MENU_IGP, 0, 0);
        return;
    }
    if (m_nPage == 0 && item == ITEM_NEWS) {
        // With the feed off the press is still used up and nothing opens.
        if (m_pGame && m_pGame->m_bNewsFeed) m_pFactory->ChangeMenu(F::MENU_RSS_FEED, 0, 0);
        return;
    }
    if (m_nPage == 0) {
        switch (item) {
            case 0:
                if (m_pGame) m_pGame->m_nMatchType = 0;
                m_pFactory->ChangeMenu(F::MENU_TEAM_SELECTION, 0, 0);
                return;
            case 1:
                if (m_pGame) m_pGame->m_nMatchType = 0;
                m_pFactory->ChangeMenu(F::MENU_GAME_MODE, 0, 0);
                return;
            case 2:
                m_pFactory->m_nPurpose = F::PURPOSE_EDITOR;
                m_pFactory->ChangeMenu(F::MENU_EDITOR, 0, 0);
                return;
            case 3:
                m_pFactory->m_nPurpose = F::PURPOSE_QUIT;
                m_pFactory->ChangeMenu(F::MENU_CONFIRM, 0, 0);
                return;
            case ITEM_MORE:
                // The next press on the second page makes no sound of its own.
                noSoundEffect = 1;
                StartClickEffect();
                Flip();
                return;
            case ITEM_OPTIONS: m_pFactory->ChangeMenu(F::MENU_OPTIONS, 0, 0); return;
            default: return;
        }
    }
    // Only the second page gets here, as every path of the first has returned. That is why
    // ITEM_BACK can share the number 5 with ITEM_OPTIONS.
    switch (item) {
        case 0: m_pFactory->ChangeMenu(F::MENU_ABOUT, 0, 0); return;
        case 1:
            m_pFactory->ChangeMenu(F::MENU_LOADING, 0, 0);
            m_nPressed = PRESSED_NONE;
            return;
        // The multiplayer menu, where the online service and the match between two devices begin.
        case ITEM_MULTIPLAYER: m_pFactory->ChangeMenu(F::MENU_MP, 0, 0); return;
        case ITEM_BACK:
            StartClickEffect();
            Flip();
            return;
        default: return;
    }
}

// ---- drawing ----

void CNewMainMenu::DrawBG(CGraphics* g) {
    ASprite* title = Sprite(F::SPRITE_MENU_BG_01);
    ASprite* bg = Sprite(F::SPRITE_MENU_BG);
    if (title) title->PaintFrame(g, 0, 0, 0, 0, 0, 0);
    if (bg) {
        // The pieces join in turn: the ball moves from frame 9, the other two animations from
        // frame 17, and at frame 32 a fixed picture takes the ball's place.
        if (m_nFrame >= 17) {
            bg->PaintAndUpdateCurrentAnimation(g, 0, 0, 0, 0, 0, 0);
            bg->PaintAndUpdateCurrentAnimation(g, 2, 0, 0, 0, 0, 0);
        }
        // The ball flies in and stays where it landed.
        if (m_nFrame >= 32)
            bg->PaintAFrame(g, 1, 4, 0, 0, 0, 0, 0);
        else if (m_nFrame >= 9)
            bg->PaintAndUpdateCurrentAnimation(g, 1, 0, 0, 0, 0, 0);
    }
    // Painted after the background, so the title lies over the moving pieces.
    if (title) {
        title->PaintFrame(g, 25, 0, -9, 0, 0, 0);
        title->PaintFrame(g, m_nTitleFrame, 0, -9, 0, 0, 0);
    }
}

void CNewMainMenu::DrawTitle(CGraphics* g) {
    ASprite* title = Sprite(F::SPRITE_MENU_BG_01);
    if (!title) return;
    // The emblem fades in over the first frames.
    {
        CKeepColor keep(g);
        const int f = m_nFrame < FADE_FRAMES ? m_nFrame : FADE_FRAMES;
        // The top byte is the opacity: frame 3 gives 3 * 255 / 7 = 109, and from frame 7 on it
        // stays at 255.
        g->m_nColor = static_cast<unsigned>(f * 255 / FADE_FRAMES) << 24 | 0xFFFFFFu;
        title->PaintFrame(g, 11, 200, 80, 0, 0, 0);
    }
    // While the finger rests on the options, the title's word flashes.
    if ((m_nTouchMask & (1u << ITEM_OPTIONS)) && m_nBlinkFrame % 10 < 5) {
        CKeepColor keep(g);
        g->m_nColor = 0xFFFFF600u;
        title->PaintFrame(g, m_nTitleFrame, 0, -9, 0, 0, 0);
    }
    const char* name = m_szTitle[0] ? m_szTitle : StringInGame::GetText(TEXT_TITLE);
    Text(g, 5, CFont::COLOR_KEEP, 0xFF5C1F01u, name, 9, 8, ANCHOR_LEFT | ANCHOR_TOP);
}

void CNewMainMenu::DrawButtons(CGraphics* g) {
    // The buttons slide in from the right and fade in after each page change.
    const int f = m_nEntryFrame < SLIDE_FRAMES ? m_nEntryFrame : SLIDE_FRAMES;
    // The offset shrinks by 30 a frame: 180 at frame 0, 90 at frame 3 and 0 from frame 6 on.
    const int slide = (SLIDE_FRAMES - f) * 30;
    for (int i = 0; i < BUTTONS; ++i) {
        const int text = kButtonText[m_nPage][i];
        if (text < 0) continue;
        // The cursor and the touch bits count items, while texts, places and frames count slots;
        // this line translates between them.
        const int item = m_nPage == 1 && i == 2 ? ITEM_MULTIPLAYER : i;
        const bool lit = item == m_nCurItem || (m_nTouchBits & (1u << item)) != 0;
        const int x = kButtonX[i] + slide, y = kButtonY[i];
        CKeepColor keep(g);
        const unsigned alpha = static_cast<unsigned>(f * 255 / SLIDE_FRAMES) << 24;
        // The turn is about the button's own centre. Empty slots are skipped before this point, so
        // each BeginTransform meets its EndScale.
        g->BeginTransform(1, 1, kTurn, x + BUTTON_W / 2, y + BUTTON_H / 2);
        g->m_nColor = alpha | 0xFFFFFFu;
        // Slots 0 to 3 use frames 1 to 4 when plain and 5 to 8 when lit.
        Frame(g, F::SPRITE_INTERFACE, (lit ? 5 : 1) + i, x, y);
        g->m_nColor = alpha | (lit ? 0x3A1000u : 0x5C1F01u);
        Text(g, 2, CFont::COLOR_KEEP, g->m_nColor, text, x + BUTTON_W / 2, y + BUTTON_H / 2,
             ANCHOR_HCENTER | ANCHOR_VCENTER);
        g->EndScale();
    }
}

void CNewMainMenu::DrawItems(CGraphics* g) {
    m_nTouchBits = m_nTouchMask;
    DrawButtons(g);
    // Bit 5 lights the options on the first page and the way back on the second, so the page must
    // be tested first.
    if (m_nPage == 0) {
        Frame(g, F::SPRITE_INTERFACE, m_nTouchBits & (1u << ITEM_MORE) ? 24 : 23, 5, 225);
        Frame(g, F::SPRITE_INTERFACE, m_nTouchBits & (1u << ITEM_OPTIONS) ? 46 : 45, 5, 265);
        if (m_pGame && m_pGame->m_bNewsFeed) DrawNewsFeedState(g, NEWS_X, NEWS_Y);
    } else {
        Frame(g, F::SPRITE_INTERFACE, m_nTouchBits & (1u << ITEM_BACK) ? 10 : 9, 0, 263);
        Text(g, 1, CFont::COLOR_KEEP, 0xFFFF8000u, BACK_TEXT, 32, 285, ANCHOR_HCENTER | ANCHOR_BOTTOM);
    }
}
