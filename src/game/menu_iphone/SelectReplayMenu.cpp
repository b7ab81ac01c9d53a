/*
 * Lists the used replay slots, stores the replay being shown while a match is on, and otherwise
 * loads a stored one and enters the match state to watch it. Refresh fills the entry table that
 * Update and Paint share, so it has to run again after a store. Update turns a touch into GoBack,
 * Store or Watch by the button order back, store, rows, and Paint tests the held button against
 * the same order. InMatch decides whether storing or watching is open.
 */
#include "game/menu_iphone/SelectReplayMenu.h"
#include <cstdio>
#include <vector>
#include "game/Game.h"
#include "game/Global.h"
#include "game/ReplaySave.h"
#include "game/ai/AIManager.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/ReplayRecord.h"
#include "game/ai/TeamManager.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/Display.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/SoundManager.h"

namespace {

CGame* Game() { return GameApp(); }

// Why the replay image may not be shown; null when it may.
const char* ImageFault(const _ReplayInHalfMatch& image) {
    CGame* game = Game();
    CAIManager* ai = game ? game->GetAIManager() : nullptr;
    // The manager's check is used when there is a manager; without one the free function still
    // examines the image.
    return ai && ai->m_pAnimationManager ? ai->m_pAnimationManager->CheckReplayImage(image) : ReplayImageFault(image);
}

bool InMatch() {
    CGame* game = Game();
    return game && game->GetCurrenGameState() == CGameState::GS_MATCH;
}

}  // namespace

// Rows 0 to 7 fill the left column and 8 to 15 the right: row 9 stands at x 250, y 66 + 23 * 1 =
// 89.
CButtonMenu::Button CSelectReplayMenu::GetSlotButton(int row) {
    // Two columns of eight rows.
    return {
        static_cast<short>(row < ROWS ? 20 : 250), static_cast<short>(66 + 23 * (row % ROWS)), 210, 21, -1, nullptr};
}

void CSelectReplayMenu::OnEnter() {
    m_nHeld = -1;
    m_nMessage = -1;
    Refresh();
}

void CSelectReplayMenu::Refresh() {
    m_nUsed = 0;
    CGame* game = Game();
    CReplaySave* save = game ? game->GetReplaySave() : nullptr;
    if (!save) return;
    unsigned map = save->GetSaveMap();
    for (int n = 0; n < CReplaySave::SLOT_COUNT && m_nUsed < SLOTS_SHOWN; ++n) {
        // Bit n of the map stands for slot n. Unused slots are skipped, so an entry's index and
        // its slot number can differ; e.slot keeps the number that Watch needs.
        if (!(map & (1u << n))) continue;
        Entry& e = m_Entries[m_nUsed++];
        e.slot = n;
        e.label[0] = '\0';
        std::vector<uint8_t> bytes(REPLAY_IMAGE_BYTES);
        _ReplayInHalfMatch* image = new _ReplayInHalfMatch();
        const bool read = save->GetReplay(n, bytes.data(), REPLAY_IMAGE_BYTES) != 0;
        if (read) ReadReplayImage(bytes.data(), image);
        // A failed read stops the test here, so an image that was never filled is not examined.
        e.damaged = !read || ImageFault(*image);
        if (e.damaged) {
            // Its fields are not to be trusted, not even to label it: the number, and the mark beside it.
            std::snprintf(e.label, sizeof e.label, "%d.", n + 1);
        } else {
            const char* home = CDataBase::GetTeamAbbrName(static_cast<uint8_t>(image->MatchInfo.nTeamID[0]));
            const char* away = CDataBase::GetTeamAbbrName(static_cast<uint8_t>(image->MatchInfo.nTeamID[1]));
            // Slots are shown counted from 1 and the clock in whole minutes: 540000 / 12000 gives
            // 45'.
            std::snprintf(e.label, sizeof e.label, "%d. %s %d-%d %s %d'", n + 1, home ? home : "?", image->nGoals[0],
                          image->nGoals[1], away ? away : "?", image->nClock / 12000);
        }
        delete image;
    }
}

void CSelectReplayMenu::Update() {
    Button buttons[SLOTS_SHOWN + 2];
    int n = 0;
    buttons[n++] = GetBackButton();
    const bool store = InMatch();
    // Outside a match an empty box holds the store button's place, so that the rows start at index
    // 2 in both cases and hit - 2 is the entry.
    buttons[n++] = store ? GetStoreButton() : Button{0, 0, 0, 0, -1, nullptr};
    for (int i = 0; i < m_nUsed; ++i) buttons[n++] = GetSlotButton(i);
    int hit = TouchedButton(buttons, n, &m_nHeld);
    if (hit == 0) {
        GoBack();
    } else if (hit == 1 && store) {
        // A failed store clears the message instead of leaving an earlier one standing. The list
        // is read again so that the new slot appears at once.
        m_nMessage = Store() >= 0 ? TEXT_SAVED : -1;
        Refresh();
    } else if (hit >= 2 && !store) {
        // A damaged slot is not offered: its mark says why.
        const Entry& e = m_Entries[hit - 2];
        if (!e.damaged && !Watch(e.slot)) m_nMessage = TEXT_NONE;
    }
}

// Takes the replay from the animation manager as an image, turns it into its byte form and hands
// that to the slot file. The image is only needed for the conversion and is freed before the
// write.
int CSelectReplayMenu::Store() {
    CGame* game = Game();
    CReplaySave* save = game ? game->GetReplaySave() : nullptr;
    CAIManager* ai = game ? game->GetAIManager() : nullptr;
    if (!save || !ai || !ai->m_pAnimationManager) return -1;
    _ReplayInHalfMatch* image = new _ReplayInHalfMatch();
    ai->m_pAnimationManager->SaveReplayInfo(image, false);
    std::vector<uint8_t> bytes(REPLAY_IMAGE_BYTES);
    WriteReplayImage(*image, bytes.data());
    delete image;
    int slot = save->SaveReplay(bytes.data(), REPLAY_IMAGE_BYTES);
    game->GetSoundManager()->PlaySFX(784, 0);
    return slot;
}

bool CSelectReplayMenu::Watch(int slot) {
    CGame* game = Game();
    CReplaySave* save = game ? game->GetReplaySave() : nullptr;
    CAIManager* ai = game ? game->GetAIManager() : nullptr;
    if (!save || !ai || !ai->m_pAnimationManager || !ai->GetDevice() || !m_pFactory) return false;
    std::vector<uint8_t> bytes(REPLAY_IMAGE_BYTES);
    if (!save->GetReplay(slot, bytes.data(), REPLAY_IMAGE_BYTES)) return false;
    // The image goes straight into the manager's saved-replay buffer. A refusal below leaves that
    // buffer overwritten, but the match set-up and the game's flags are still untouched.
    _ReplayInHalfMatch* image = ai->m_pAnimationManager->GetSavedReplayBuffer();
    ReadReplayImage(bytes.data(), image);
    // An image is outside data: one that would index past a table is not shown.
    if (ai->m_pAnimationManager->CheckReplayImage(*image)) return false;
    CDevice* device = ai->GetDevice();
    device->m_NewMatchInfo = image->MatchInfo;
    // The factory's team numbers are one higher than the image's: team 4 is kept as 5.
    for (int side = 0; side < 2; ++side) m_pFactory->m_nTeam[side] = image->MatchInfo.nTeamID[side] + 1;
    device->SetWatchMatch(true);
    game->GetSoundManager()->PlaySFX(784, 0);
    game->m_bWatchingSavedReplay = 1;
    game->m_nWatchingSavedReplayValue = slot;
    // A drill or shoot-out chosen earlier would otherwise still be set when the match state
    // starts, so both are cleared before SetGameState.
    game->m_nTrainingLesson = 0;
    game->m_bShootOutOnly = 0;
    game->SetGameState(CGameState::GS_MATCH);
    return true;
}

void CSelectReplayMenu::GoBack() {
    CGame* game = Game();
    if (!game) return;
    game->GetSoundManager()->PlaySFX(782, 0);
    if (InMatch()) {
        // The replay goes on where it was stopped.
        if (CGameState* state = game->GetCurrenState()) state->m_nRunState = CGameState::RS_RUNNING;
        return;
    }
    if (m_pFactory) m_pFactory->ChangeMenu(CMenuFactory::MENU_NEW_MAIN, 0, 0);
}

void CSelectReplayMenu::Paint(CGraphics* g) {
    g->BeginDraw2D(320, 480);
    PaintBackground(g, TEXT_TITLE, nullptr);
    CGame* game = Game();
    CFont* font = game ? game->GetFont(2) : nullptr;
    for (int i = 0; i < m_nUsed; ++i) {
        Button b = GetSlotButton(i);
        const Entry& e = m_Entries[i];
        b.words = e.label;
        if (e.damaged) b.text = TEXT_DAMAGED;
        PaintButton(g, b, m_nHeld == i + 2);
        // A damaged entry's button carries the damage text, so its number is drawn separately at
        // the left edge.
        if (e.damaged && font) {
            font->SetFontColor(CFont::COLOR_KEEP);
            g->m_nColor = 0xFF0B2A4Au;
            font->DrawString(g, e.label, b.x + 8, b.y + b.h / 2, ANCHOR_LEFT | ANCHOR_VCENTER);
        }
    }
    // A pending message wins; with an empty list and no message the text for nothing to show
    // stands here.
    if (font && (m_nUsed == 0 || m_nMessage >= 0)) {
        font->SetFontColor(CFont::COLOR_KEEP);
        g->m_nColor = 0xFFFFFFFFu;
        font->DrawString(g, m_nMessage >= 0 ? m_nMessage : TEXT_NONE, SCREEN_WIDTH / 2, 258,
                         ANCHOR_HCENTER | ANCHOR_VCENTER);
    }
    if (InMatch()) PaintButton(g, GetStoreButton(), m_nHeld == 1);
    PaintButton(g, GetBackButton(), m_nHeld == 0);
    g->EndDraw2D(false);
}
