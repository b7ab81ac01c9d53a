/*
 * Shows saved replays two rows at a time, to be played, deleted or uploaded, or to receive a new
 * recording when a match is running. ReadRow fills a row's header bytes and its validity flag, and
 * the drawing and the actions rely on both. Playing and uploading read the slot again in full
 * through ReadChosenReplay. The left and right buttons act late: the first call raises a flag, and
 * DrawItems repeats the call each frame until CountPress lets it through. Storing continues in the
 * confirm or ranking menu, and OnEnter writes the slot on a return with PURPOSE_REPLAY_RATED.
 */
#include "game/menu_iphone/replay/SelectReplayMenu.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#include "game/Game.h"
#include "game/ReplaySave.h"
#include "game/ai/AIManager.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/Device.h"
#include "game/ai/ReplayRecord.h"
#include "game/ai/TeamManager.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/front/ConfirmMenu.h"
#include "system/ASprite.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/SoundManager.h"
#include "system/StringInGame.h"
#include "system/Touchpad.h"

namespace {

using F = CMenuFactory;

// Byte offsets into a stored header. The time takes four bytes, 620 to 623, so the names start
// right behind it at 624; the two team numbers are 16-bit values at 28 and 30.
const int kTimeOffset = 620, kNameOffset = 624, kTeamOffset = 28;
// Rows are filled 73 pixels high at a step of 78, which leaves a gap of 5: row 0 covers 78 to 150
// and row 1 starts at 156.
const int kRowY = 78, kRowStep = 78;
// The rows' words, dark on the light rows.
const unsigned kRowInk = 0xFF1B2F4Fu;

// Low byte first, whatever the platform's byte order: bytes 2C 01 give 44 + 256 = 300. The result
// is never negative.
int Le16(const unsigned char* p) { return p[0] | p[1] << 8; }

}  // namespace

bool CSelectReplayMenu::InMatch() const { return m_pGame && m_pGame->GetCurrenGameState() == CGameState::GS_MATCH; }

// ---- the rows ----

void CSelectReplayMenu::ReadRow(int row) {
    // Clearing comes first, so a slot that is absent or unreadable leaves a zeroed header marked
    // invalid instead of the row's previous content.
    std::memset(m_ReplayHeaders[row], 0, HEADER_BYTES);
    m_bRowValid[row] = 0;
    CReplaySave* save = m_pGame ? m_pGame->GetReplaySave() : nullptr;
    if (!save || !save->GetReplay(Slot(row), m_ReplayHeaders[row], HEADER_BYTES)) return;
    // The set-up and names of a slot are checked before anything shows or uses them.
    std::vector<uint8_t> bytes(REPLAY_IMAGE_BYTES, 0);
    // The parser works on a buffer of full image size, so the header is padded with zeros. Only
    // the header fields of the parsed image mean anything here.
    std::memcpy(bytes.data(), m_ReplayHeaders[row], HEADER_BYTES);
    std::unique_ptr<_ReplayInHalfMatch> image(new _ReplayInHalfMatch());
    ReadReplayImage(bytes.data(), image.get());
    // A null fault means the header passed. This says nothing about the body, which
    // ReadChosenReplay checks before use.
    m_bRowValid[row] = ReplayHeaderFault(*image) == nullptr ? 1 : 0;
}

void CSelectReplayMenu::LoadAllReplayList() {
    for (int row = 0; row < ROWS; ++row) ReadRow(row);
}

// Scrolls by one slot with a single read: the row still in view is copied across and the other one
// is loaded. Callers must change m_nTopSlot first. Going from top slot 3 to 2 passes true: slot 3
// moves from row 0 to row 1, then row 0 reads slot 2.
void CSelectReplayMenu::UpdateReplayList(bool r) {
    const int row = r ? 1 : 0, other = 1 - row;
    std::memcpy(m_ReplayHeaders[row], m_ReplayHeaders[other], HEADER_BYTES);
    m_bRowValid[row] = m_bRowValid[other];
    ReadRow(other);
}

int CSelectReplayMenu::HeaderTeam(int row, int side) const {
    return Le16(m_ReplayHeaders[row] + kTeamOffset + 2 * (side ? 1 : 0));
}

// Each byte is widened to unsigned before shifting, because shifting a large top byte into the
// sign of an int would not be well defined.
int CSelectReplayMenu::HeaderTime(int row) const {
    const unsigned char* p = m_ReplayHeaders[row] + kTimeOffset;
    return static_cast<int>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                            static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

// A stored name may fill its field with no terminator, so one is always added; the output needs
// room for NAME_CHARS + 1.
void CSelectReplayMenu::HeaderName(int row, int which, char (&out)[NAME_CHARS + 1]) const {
    std::memcpy(out, m_ReplayHeaders[row] + kNameOffset + REPLAY_NAME_SIZE * (which ? 1 : 0), NAME_CHARS);
    out[NAME_CHARS] = '\0';
}

// ---- entering ----

void CSelectReplayMenu::OnEnter() {
    m_nPressed = PRESSED_NONE;
    m_pFactory->SetCurrentAnimation(F::SPRITE_COMMON, 0, 2, true);
    m_pFactory->SetCurrentAnimation(F::SPRITE_COMMON, 1, 3, true);
    // Coming back from this menu keeps the scroll position, the rows and any message as they were;
    // just the two animations restart.
    if (m_pFactory->m_nPrevMenu == F::MENU_RSS_FEED) return;
    m_nMessageTimer = -1;
    m_bShowBack = 1;
    m_nTouchPage = ListTouchPage();
    if (m_pFactory->m_nPurpose == F::PURPOSE_REPLAY_RATED) {
        // Back from the stars: the slot chosen before the rating is stored now.
        m_pFactory->m_nPurpose = F::PURPOSE_NONE;
        m_nCurItem = m_nSavedRow;
        // SaveReplay opens the message box, so it must run after the timer, back button and touch
        // page were reset above, and before LoadAllReplayList, which then picks up the new
        // content. m_nTopSlot is left alone in this branch because the slot is worked out from it.
        SaveReplay();
    } else {
        if (m_pFactory->m_nPurpose == F::PURPOSE_REPLAYS) m_pFactory->m_nPurpose = F::PURPOSE_NONE;
        m_nTopSlot = 0;
        m_nCurItem = 0;
    }
    m_nItemCount = ROWS;
    LoadAllReplayList();
    m_bShowNext = 0;
    m_pFactory->m_nAnimFrame = 0;
    m_bLeftPressed = m_bRightPressed = m_bUpPressed = 0;
    m_nPressFrames = 0;
    m_bPlayLatch = 0;
}

// ---- scrolling ----

void CSelectReplayMenu::OnItemPageUp() {
    if (m_nTopSlot > 0) {
        --m_nTopSlot;
        UpdateReplayList(true);
        return;
    }
    // Wrapping from the first window to the last leaves no row to reuse, so both are read again,
    // and the base class moves the highlight.
    m_nTopSlot = LAST_TOP_SLOT;
    LoadAllReplayList();
    CMenu::OnItemMoveUp();
}

void CSelectReplayMenu::OnItemPageDown() {
    if (m_nTopSlot < LAST_TOP_SLOT) {
        ++m_nTopSlot;
        UpdateReplayList(false);
        return;
    }
    m_nTopSlot = 0;
    LoadAllReplayList();
    CMenu::OnItemMoveDown();
}

// ---- the buttons ----

bool CSelectReplayMenu::CountPress(unsigned char& flag) {
    flag = 1;
    if (++m_nPressFrames < PRESS_FRAMES) return false;
    m_nPressFrames = 0;
    flag = 0;
    return true;
}

void CSelectReplayMenu::OnItemMoveLeft() {
    if (CountPress(m_bLeftPressed)) GoNext();
}

void CSelectReplayMenu::OnItemMoveRight() {
    if (!CountPress(m_bRightPressed)) return;
    // Deleting is refused during a match and on a row without a valid replay. Otherwise the slot
    // and purpose are set before the switch to the confirm menu; nothing is erased here.
    if (InMatch() || m_nCurItem < 0 || m_nCurItem >= ROWS || !m_bRowValid[m_nCurItem]) return;
    m_pFactory->m_nReplayToDelete = Slot(m_nCurItem);
    m_pFactory->m_nPurpose = F::PURPOSE_DELETE_REPLAY;
    m_pFactory->ChangeMenu(F::MENU_CONFIRM, 0, 0);
}

void CSelectReplayMenu::OnItemMoveUp() {
    if (!CountPress(m_bUpPressed)) return;
    m_bPlayLatch = 1;
    GoNext();
}

// ---- storing ----

void CSelectReplayMenu::ShowMessage(int text) {
    m_nMessageText = text;
    m_nMessageTimer = MESSAGE_SHOWN;
    m_nTouchPage = TOUCH_PAGE_MESSAGE;
    m_bShowBack = 0;
}

// Writes to the slot of m_nSavedRow, not of the highlighted row, so callers must set that first. A
// missing save store or animation manager counts as a failed write.
bool CSelectReplayMenu::SaveReplay() {
    CReplaySave* save = m_pGame ? m_pGame->GetReplaySave() : nullptr;
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    bool ok = false;
    if (save && ai && ai->m_pAnimationManager) {
        std::unique_ptr<_ReplayInHalfMatch> image(new _ReplayInHalfMatch());
        std::memset(image.get(), 0, sizeof *image);
        ai->m_pAnimationManager->SaveReplayInfo(image.get(), false);
        std::vector<uint8_t> bytes(REPLAY_IMAGE_BYTES);
        WriteReplayImage(*image, bytes.data());
        ok = save->SaveReplay(Slot(m_nSavedRow), bytes.data(), REPLAY_IMAGE_BYTES) >= 0;
    }
    // A refused write must not be reported as stored.
    ShowMessage(ok ? TEXT_SAVED : TEXT_NOT_SAVED);
    return ok;
}

// ---- leaving ----

_ReplayInHalfMatch* CSelectReplayMenu::ReadChosenReplay(int row) {
    CReplaySave* save = m_pGame ? m_pGame->GetReplaySave() : nullptr;
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    CAnimationManager* anim = ai ? ai->m_pAnimationManager : nullptr;
    if (!save || !anim || !anim->GetSavedReplayBuffer()) return nullptr;
    std::vector<uint8_t> bytes(REPLAY_IMAGE_BYTES);
    if (!save->GetReplay(Slot(row), bytes.data(), REPLAY_IMAGE_BYTES)) return nullptr;
    _ReplayInHalfMatch* image = anim->GetSavedReplayBuffer();
    ReadReplayImage(bytes.data(), image);
    // The whole image is outside data: one that would index past a table is neither played nor sent.
    if (anim->CheckReplayImage(*image)) {
        // The row now draws as empty and refuses further actions, until ReadRow judges it again by
        // its header alone.
        m_bRowValid[row] = 0;
        return nullptr;
    }
    return image;
}

void CSelectReplayMenu::UploadReplay() {
    if (InMatch() || m_nMessageTimer >= 0 || m_nCurItem < 0 || m_nCurItem >= ROWS || !m_bRowValid[m_nCurItem]) return;
    if (!ReadChosenReplay(m_nCurItem)) return;
    m_pFactory->ChangeMenu(MENU_UPLOAD, 0, 0);
}

void CSelectReplayMenu::UpdateTouchpad() {
    CTouchpad* tp = m_pGame ? m_pGame->GetTouchpad() : nullptr;
    // The upload button is tested here on release, before the base class sees the touch. The right
    // and bottom edges are exclusive.
    if (tp && tp->IsUp() && !InMatch() && m_nTouchPage == TOUCH_PAGE_LIST && tp->m_nX >= UPLOAD_X &&
        tp->m_nX < UPLOAD_X + UPLOAD_W && tp->m_nY >= UPLOAD_Y && tp->m_nY < UPLOAD_Y + UPLOAD_H) {
        PlaySfx(784);
        UploadReplay();
        return;
    }
    CMenu::UpdateTouchpad();
}

void CSelectReplayMenu::GoNext() {
    // With a message up, this press just closes it and brings the list back; no row is acted on.
    if (m_nMessageTimer >= 0) {
        m_nMessageTimer = -1;
        m_nTouchPage = ListTouchPage();
        m_bShowBack = 1;
        return;
    }
    const int row = m_nCurItem;
    if (row < 0 || row >= ROWS) {
        m_nPressed = PRESSED_NONE;
        return;
    }
    if (InMatch()) {
        m_nSavedRow = row;
        // Set before either path, since both go on to another menu: an occupied slot asks for
        // confirmation before being overwritten, an empty one goes on to the rating.
        m_pFactory->m_nReplaySelected = Slot(row);
        if (m_bRowValid[row]) {
            m_pFactory->ChangeMenu(F::MENU_CONFIRM, 0, 0);
            return;
        }
        // An empty slot is written at once; a failed write stays here with its box.
        if (!SaveReplay()) return;
        LoadAllReplayList();
        m_pFactory->ChangeMenu(F::MENU_SET_REPLAY_RANKING, 0, 0);
        return;
    }
    if (m_bPlayLatch) return;
    if (!m_bRowValid[row]) {
        m_nPressed = PRESSED_NONE;
        return;
    }
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    CDevice* device = ai ? ai->GetDevice() : nullptr;
    // The device is looked up first, so the shared replay buffer is not overwritten when playback
    // could not start. Up to this point no match setting has changed, and a failure simply stays
    // in the list.
    _ReplayInHalfMatch* image = device ? ReadChosenReplay(row) : nullptr;
    if (!image) return;
    m_pGame->m_bWatchingSavedReplay = 1;
    m_pGame->m_nWatchingSavedReplayValue = Slot(row);
    device->m_NewMatchInfo = image->MatchInfo;
    for (int side = 0; side < 2; ++side) {
        // Flag numbers are team id plus one, so team id 0 becomes flag 1.
        const int flag = image->MatchInfo.nTeamID[side] + 1;
        m_pFactory->m_TeamValues[side].team.m_nFlagIndex = static_cast<uint8_t>(flag);
        m_pFactory->m_nTeam[side] = flag;
        if (CTeamManager* tm = ai->GetTeamManager()) tm->m_Team[side].m_nGoals = image->nGoals[side];
    }
    // The replay is watched, not played.
    device->SetWatchMatch(true);
    // A lesson or shoot-out setting left from earlier play is cleared before the match state
    // starts.
    m_pGame->m_nTrainingLesson = 0;
    m_pGame->m_bShootOutOnly = 0;
    m_pGame->SetGameState(CGameState::GS_MATCH);
    m_nSavedRow = row;
    m_pFactory->m_nPurpose = F::PURPOSE_REPLAYS;
}

void CSelectReplayMenu::GoBack() {
    if (!InMatch()) {
        m_pFactory->ChangeMenu(F::MENU_GAME_MODE, 0, 0);
        return;
    }
    CGameState* state = m_pGame->GetCurrenState();
    // Leaving during a match resumes it, but a run state other than paused is kept.
    if (state && state->m_nRunState == CGameState::RS_PAUSED) state->m_nRunState = CGameState::RS_RUNNING;
    CAIManager* ai = m_pGame->GetAIManager();
    if (ai) ai->SetPaused(0, 0);
    CTeamManager* tm = ai ? ai->GetTeamManager() : nullptr;
    // Without a team manager the state counts as 0, so the music is stopped. Match states 10 and
    // 14 leave it playing.
    const int matchState = tm ? tm->m_ShareStatus.nMatchState : 0;
    if (matchState != 10 && matchState != 14)
        if (CSoundManager* sound = m_pGame->GetSoundManager()) sound->StopBGM();
}

// ---- drawing ----

void CSelectReplayMenu::DrawItem(CGraphics* g, bool, int row) {
    const int y = kRowY + kRowStep * row;
    char text[24];
    // Slots are shown from 1 in two digits: slot 0 reads 01, and the remainder turns slot 99 into
    // 00.
    std::snprintf(text, sizeof text, "%02d", (Slot(row) + 1) % 100);
    Text(g, 0, CFont::COLOR_KEEP, kRowInk, text, 55, y + 5, ANCHOR_LEFT | ANCHOR_TOP);
    if (!m_bRowValid[row]) return;
    m_pFactory->DrawFlag(g, HeaderTeam(row, 0), 75, y + 15);
    m_pFactory->DrawFlag(g, HeaderTeam(row, 1), 150, y + 15);
    CReplaySave* save = m_pGame ? m_pGame->GetReplaySave() : nullptr;
    const int stars = save ? save->GetReplayLevel(Slot(row)) : 0;
    // With three stars, the frames at x 105, 117 and 129 use 26, and those at 141 and 153 use 28.
    for (int i = 0; i < 5; ++i) Frame(g, F::SPRITE_INTERFACE, i < stars ? 26 : 28, 105 + 12 * i, y + 50);
    const int time = HeaderTime(row);
    // The time counts 200 units a second, 12000 a minute: 37400 gives 3 minutes and 1400 left
    // over, shown as 03:07.
    std::snprintf(text, sizeof text, "%02d:%02d", time / 12000 % 100, time % 12000 / 200);
    char name[NAME_CHARS + 1];
    Text(g, 0, CFont::COLOR_KEEP, kRowInk, 1496, 218, y + 15, ANCHOR_LEFT | ANCHOR_TOP);
    Text(g, 0, CFont::COLOR_KEEP, kRowInk, text, 288, y + 15, ANCHOR_LEFT | ANCHOR_TOP);
    for (int which = 0; which < 2; ++which) {
        HeaderName(row, which, name);
        // A replay of no goal keeps no names.
        if (!name[0]) continue;
        Text(g, 0, CFont::COLOR_KEEP, kRowInk, TEXT_SCORER + which, 218, y + 35 + 20 * which, ANCHOR_LEFT | ANCHOR_TOP);
        Text(g, 0, CFont::COLOR_KEEP, kRowInk, name, 288, y + 35 + 20 * which, ANCHOR_LEFT | ANCHOR_TOP);
    }
}

void CSelectReplayMenu::DrawItems(CGraphics* g) {
    const int w = ScreenWidth(), h = ScreenHeight();
    if (m_nMessageTimer >= 0) {
        m_bShowBack = 0;
        Frame(g, F::SPRITE_INTERFACE, 40, 100, 70);
        Text(g, 0, CFont::COLOR_KEEP, 0xFFFFFFFFu, 1399, 110, 90, ANCHOR_LEFT | ANCHOR_VCENTER);
        Page(g, 2, CFont::COLOR_KEEP, 0xFF006000u, StringInGame::GetText(m_nMessageText), 270, w / 2, h / 2 - 40,
             ANCHOR_HCENTER | ANCHOR_VCENTER);
        Frame(g, F::SPRITE_INTERFACE, m_nPressed == PRESSED_NEXT ? 10 : 9, 302, 160);
        Text(g, 2, CFont::COLOR_KEEP, 0xFFFF8000u, 303, 333, 184, ANCHOR_HCENTER | ANCHOR_VCENTER);
        return;
    }
    Frame(g, F::SPRITE_INTERFACE, 36, 40, 40);
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, TEXT_HEADING, 60, 58, ANCHOR_LEFT | ANCHOR_VCENTER);
    {
        CKeepColor keep(g);
        g->m_nColor = 0xFFE0E0E0u;
        for (int row = 0; row < ROWS; ++row) g->FillRect(52, kRowY + kRowStep * row, w - 100, 73);
        if (m_nCurItem >= 0 && m_nCurItem < ROWS) {
            // A triangle wave over 32 frames: 176 at frame 0, down to 128 at frame 16, then up
            // again. Combined with the C0 already in the colour, the green byte runs between 192
            // and 240 while the others stay at 192.
            const int pulse = 3 * std::abs(m_pFactory->m_nAnimFrame % 32 - 16) + 128;
            g->m_nColor = 0xFFC0C0C0u | static_cast<unsigned>(pulse) << 8;
            g->FillRoundRect(52, kRowY + 1 + kRowStep * m_nCurItem, 379, 71);
        }
    }
    ++m_pFactory->m_nAnimFrame;
    for (int row = 0; row < ROWS; ++row) DrawItem(g, row == m_nCurItem, row);
    Frame(g, F::SPRITE_COMMON, 157, 230, 60);
    Frame(g, F::SPRITE_COMMON, 159, 230, 230);
    if (InMatch()) {
        // This repeated call carries a started press forward; without it the count would stop
        // after the first frame.
        if (m_bLeftPressed) OnItemMoveLeft();
        Frame(g, F::SPRITE_COMMON, m_bLeftPressed ? 132 : 129, 220, 262);
        return;
    }
    // A press shows for its eight frames, and acts on the last.
    const bool play = m_bLeftPressed, remove = m_bRightPressed;
    Frame(g, F::SPRITE_COMMON, play ? 131 : 128, 300, 262);
    // The upload, for a row that holds a replay.
    if (m_nCurItem >= 0 && m_nCurItem < ROWS && m_bRowValid[m_nCurItem]) {
        F::FillRoundRect(g, UPLOAD_X, UPLOAD_Y + 4, UPLOAD_W, UPLOAD_H - 8, 0xE0306090u);
        Text(g, 0, CFont::COLOR_KEEP, 0xFFFFFFFFu, TEXT_UPLOAD, UPLOAD_X + UPLOAD_W / 2, UPLOAD_Y + UPLOAD_H / 2,
             ANCHOR_HCENTER | ANCHOR_VCENTER);
    }
    Frame(g, F::SPRITE_COMMON, remove ? 133 : 130, 380, 262);
    // The copies taken above keep the pressed picture on the final frame, and the actions run
    // after the drawing because they may clear the flag or change the menu.
    if (play) OnItemMoveLeft();
    if (remove) OnItemMoveRight();
}
